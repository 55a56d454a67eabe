// Port sets of a running JACK server as devices of the audio hardware stand-in.
#include "platform/coreaudio/JackBridge.h"

#include "platform/coreaudio/HALSystem.h"
#include "platform/coreaudio/JackCallThread.h"
#include "platform/coreaudio/JackPipeGuard.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <string>
#include <thread>

namespace tq_coreaudio
{

namespace
{

void Quiet(const char*) {}

// Long enough for a loaded machine's server to answer; a call that takes longer is taken as a
// libjack that will never answer.
constexpr auto kCallLimit = std::chrono::seconds(30);

bool CallWithin(std::function<void()> call, std::chrono::seconds limit)
{
    return JackCallThread::Get().Call(std::move(call), limit);
}

// Opens a client on the call thread; false when libjack has not returned in time.
bool OpenWithin(const std::string& name, jack_client_t** client)
{
    auto opened = std::make_shared<std::atomic<jack_client_t*>>(nullptr);
    const bool returned = CallWithin(
        [opened, name]
        {
            jack_status_t status;
            opened->store(jack_client_open(name.c_str(), JackNoStartServer, &status));
        },
        kCallLimit);
    *client = opened->load();
    return returned;
}

// Waits, up to limit, until thread (of this process) has ended.
void WaitForThreadEnd(pid_t thread, std::chrono::milliseconds limit)
{
    const std::string task = "/proc/self/task/" + std::to_string(thread);
    const auto until = std::chrono::steady_clock::now() + limit;
    while (access(task.c_str(), F_OK) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

} // namespace

JackBridge& JackBridge::Get()
{
    static JackBridge* bridge = new JackBridge; // lives as long as the system object
    return *bridge;
}

void JackBridge::Probe()
{
    const JackPipeGuard guard; // the server may go in the middle of an opening
    std::lock_guard<std::mutex> lock(mMutex);
    if (mSession && mSession->gone)
        Close();
    if (!mSession && !mStuck)
        Open();
}

jack_client_t* JackBridge::OpenClient(const char* name)
{
    std::lock_guard<std::mutex> environment(HALSystem::EnvironmentMutex());
    jack_client_t* client = nullptr;
    OpenWithin(name, &client);
    return client;
}

bool JackBridge::CloseClient(jack_client_t* client)
{
    return CallWithin([client] { jack_client_close(client); }, kCallLimit);
}

bool JackBridge::HoldsClient()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mSession != nullptr;
}

// Called with mMutex held. The server is named by JACK_DEFAULT_SERVER, as libjack reads it.
void JackBridge::Open()
{
    jack_set_error_function(Quiet);
    jack_set_info_function(Quiet);
    jack_client_t* client = nullptr;
    if (!OpenWithin("Trelliq", &client))
    {
        mStuck = true;
        return;
    }
    if (!client)
        return;
    std::unique_ptr<Session> session(new Session);
    session->client = client;
    jack_nframes_t rate = jack_get_sample_rate(client);
    jack_nframes_t frames = jack_get_buffer_size(client);

    std::map<std::string, std::unique_ptr<PortSet>> sets;
    std::vector<std::string> order;
    if (const char** ports = jack_get_ports(client, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsPhysical))
    {
        for (const char** p = ports; *p; ++p)
        {
            std::string name = *p;
            std::string owner = name.substr(0, name.find(':'));
            jack_port_t* port = jack_port_by_name(client, *p);
            if (!port)
                continue;
            auto& set = sets[owner];
            if (!set)
            {
                set.reset(new PortSet);
                set->client = owner;
                order.push_back(owner);
            }
            // The server's capture ports are outputs of its client, its playback ports inputs.
            if (jack_port_flags(port) & JackPortIsOutput)
                set->capture.push_back(name);
            else
                set->playback.push_back(name);
        }
        jack_free(ports);
    }
    for (const std::string& owner : order)
    {
        std::unique_ptr<PortSet>& set = sets[owner];
        for (size_t i = 0; i < set->capture.size(); ++i)
            set->inputs.push_back(jack_port_register(client, (owner + "_in_" + std::to_string(i + 1)).c_str(),
                                                     JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0));
        for (size_t i = 0; i < set->playback.size(); ++i)
            set->outputs.push_back(jack_port_register(client,
                                                      (owner + "_out_" + std::to_string(i + 1)).c_str(),
                                                      JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0));
        if (std::find(set->inputs.begin(), set->inputs.end(), nullptr) != set->inputs.end() ||
            std::find(set->outputs.begin(), set->outputs.end(), nullptr) != set->outputs.end())
            continue;
        size_t blockFrames = std::max<size_t>(frames, 4096);
        set->inputBlock.assign(blockFrames * std::max<size_t>(1, set->capture.size()), 0.0f);
        set->outputBlock.assign(blockFrames * std::max<size_t>(1, set->playback.size()), 0.0f);
        session->sets.push_back(std::move(set));
    }

    // The devices are made before the process callback can run; a unit started before the client
    // is active is refused (Started finds no client yet).
    for (auto& set : session->sets)
    {
        VirtualDeviceSpec spec;
        spec.name = "JACK " + set->client;
        spec.uid = "com.trelliq.jack." + set->client;
        spec.inputs = UInt32(set->capture.size());
        spec.outputs = UInt32(set->playback.size());
        // The server's settings are its own: its rate and size are the only ones offered or taken.
        spec.rateRanges = {{double(rate), double(rate)}};
        spec.acceptedRates = {double(rate)};
        spec.rate = rate;
        spec.frameSizeRange = {double(frames), double(frames)};
        spec.acceptedSizes = {UInt32(frames)};
        spec.frameSize = frames;
        spec.clockDomain = TQ_FOURCC('J', 'A', 'C', 'K');
        set->id = HALSystem::Get().Add(spec, this);
        set->device = HALSystem::Get().Find(set->id);
    }
    // The server's process thread is each device's I/O thread: it runs at their priority, also
    // under a server that runs without real-time scheduling itself.
    jack_set_thread_init_callback(
        client, [](void*) { HALDevice::RunAtIOPriority(); }, nullptr);
    jack_set_process_thread(client, ProcessThread, session.get());
    jack_on_shutdown(client, ServerGone, session.get());
    jack_set_xrun_callback(client, Xrun, session.get());
    if (jack_activate(client) != 0)
    {
        for (auto& set : session->sets)
            HALSystem::Get().Remove(set->id);
        if (!CloseClient(client))
        {
            mStuck = true;
            session.release(); // libjack may still call it
        }
        return;
    }
    mSession = session.release();
}

// Called with mMutex held, once the server has gone: the devices leave the list ('dev#') and the
// client is closed here, on the probe thread. A dead client left open is closed by libjack itself
// at the next jack_client_open in the process, which cancels the client's threads wherever they
// are, the one still reporting the shutdown among them: a lock it held is then never released and
// every later call into libjack waits forever. So the close waits until the reporting thread has
// finished, and the devices leave only after it, so that whoever saw them leave opens no client
// before ours is gone.
void JackBridge::Close()
{
    Session* session = mSession;
    mSession = nullptr;
    if (const pid_t reporter = session->goneThread.load())
        WaitForThreadEnd(reporter, std::chrono::seconds(5));
    jack_client_t* client = session->client;
    const bool closed = CloseClient(client);
    for (auto& set : session->sets)
        HALSystem::Get().Remove(set->id);
    if (closed)
        delete session;
    else
        mStuck = true; // the session stays: libjack may still call its process callback
}

JackBridge::PortSet* JackBridge::Find(AudioDeviceID device)
{
    if (!mSession)
        return nullptr;
    for (auto& set : mSession->sets)
        if (set->id == device)
            return set.get();
    return nullptr;
}

OSStatus JackBridge::Started(AudioDeviceID device)
{
    const JackPipeGuard guard;
    std::lock_guard<std::mutex> lock(mMutex);
    PortSet* set = Find(device);
    if (!set || mSession->gone)
        return kAudioHardwareBadDeviceError;
    jack_client_t* client = mSession->client;
    for (size_t i = 0; i < set->capture.size(); ++i)
        jack_connect(client, set->capture[i].c_str(), jack_port_name(set->inputs[i]));
    for (size_t i = 0; i < set->playback.size(); ++i)
        jack_connect(client, jack_port_name(set->outputs[i]), set->playback[i].c_str());
    return kAudioHardwareNoError;
}

void JackBridge::Stopped(AudioDeviceID device)
{
    const JackPipeGuard guard; // the server may have gone before libjack has seen it
    std::lock_guard<std::mutex> lock(mMutex);
    PortSet* set = Find(device);
    if (!set || mSession->gone)
        return;
    jack_client_t* client = mSession->client;
    for (size_t i = 0; i < set->capture.size(); ++i)
        jack_disconnect(client, set->capture[i].c_str(), jack_port_name(set->inputs[i]));
    for (size_t i = 0; i < set->playback.size(); ++i)
        jack_disconnect(client, jack_port_name(set->outputs[i]), set->playback[i].c_str());
}

// JACK's process thread: the port buffers are interleaved into the blocks made at opening.
__attribute__((hot)) int JackBridge::Process(jack_nframes_t frames, void* arg)
{
    Session* session = static_cast<Session*>(arg);
    for (auto& set : session->sets)
    {
        size_t ins = set->inputs.size(), outs = set->outputs.size();
        bool fits = frames * std::max<size_t>(1, ins) <= set->inputBlock.size() &&
                    frames * std::max<size_t>(1, outs) <= set->outputBlock.size();
        if (fits)
        {
            for (size_t c = 0; c < ins; ++c)
            {
                const float* in = static_cast<const float*>(jack_port_get_buffer(set->inputs[c], frames));
                for (jack_nframes_t f = 0; f < frames; ++f)
                    set->inputBlock[f * ins + c] = in[f];
            }
            set->device->RunExternal(frames, set->inputBlock.data(), set->outputBlock.data());
        }
        for (size_t c = 0; c < outs; ++c)
        {
            float* out = static_cast<float*>(jack_port_get_buffer(set->outputs[c], frames));
            for (jack_nframes_t f = 0; f < frames; ++f)
                out[f] = fits ? set->outputBlock[f * outs + c] : 0.0f;
        }
    }
    return 0;
}

// JACK's process thread, a cycle at a time: the buffers are handed back to the server (which runs
// the clients after us) before the units hear that their buffer has gone, so that what they do then
// delays no buffer. A server that goes away ends the thread inside libjack's wait.
__attribute__((hot)) void* JackBridge::ProcessThread(void* arg)
{
    Session* session = static_cast<Session*>(arg);
    for (;;)
    {
        const jack_nframes_t frames = jack_cycle_wait(session->client);
        if (frames == 0)
            return nullptr;
        jack_cycle_signal(session->client, Process(frames, session));
        for (auto& set : session->sets)
            set->device->HandedBackExternal();
    }
}

// libjack's notification thread, once for each xrun the server reports: a processor overload of
// every device that runs a unit on the server, as the hardware reports one when a buffer was
// dropped. A server that is going raises nothing more.
int JackBridge::Xrun(void* arg)
{
    Session* session = static_cast<Session*>(arg);
    if (session->gone)
        return 0;
    for (auto& set : session->sets)
        if (set->device->Running())
            HALSystem::Get().Raise(set->id, kAudioDeviceProcessorOverload);
    return 0;
}

void JackBridge::ServerGone(void* arg)
{
    Session* session = static_cast<Session*>(arg);
    session->goneThread = gettid();
    session->gone = true;
    HALSystem::Get().RequestProbe();
}

} // namespace tq_coreaudio
