// Port sets of a running JACK server as devices of the audio hardware stand-in.
#include "platform/coreaudio/JackBridge.h"

#include "platform/coreaudio/HALSystem.h"

#include <algorithm>
#include <map>

namespace tq_coreaudio
{

namespace
{

void Quiet(const char*) {}

} // namespace

JackBridge& JackBridge::Get()
{
    static JackBridge* bridge = new JackBridge; // lives as long as the system object
    return *bridge;
}

void JackBridge::Probe()
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mSession && mSession->gone)
        Close();
    if (!mSession)
        Open();
}

// Called with mMutex held. The server is named by JACK_DEFAULT_SERVER, as libjack reads it.
void JackBridge::Open()
{
    jack_set_error_function(Quiet);
    jack_set_info_function(Quiet);
    jack_status_t status;
    jack_client_t* client = jack_client_open("Trelliq", JackNoStartServer, &status);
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
    jack_set_process_callback(client, Process, session.get());
    jack_on_shutdown(client, ServerGone, session.get());
    if (jack_activate(client) != 0)
    {
        jack_client_close(client);
        for (auto& set : session->sets)
            HALSystem::Get().Remove(set->id);
        return;
    }
    mSession = session.release();
}

// Called with mMutex held, once the server has gone: the devices leave the list ('dev#').
void JackBridge::Close()
{
    for (auto& set : mSession->sets)
        HALSystem::Get().Remove(set->id);
    // A client whose server has gone is never closed: libjack's close of such a client blocks or
    // crashes now and then. It is a zombie that costs a little memory, kept for the process's life.
    mGoneSessions.push_back(mSession);
    mSession = nullptr;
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
int JackBridge::Process(jack_nframes_t frames, void* arg)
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

void JackBridge::ServerGone(void* arg)
{
    static_cast<Session*>(arg)->gone = true;
    HALSystem::Get().RequestProbe();
}

} // namespace tq_coreaudio
