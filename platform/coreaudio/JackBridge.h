// The JACK servers' port sets as duplex devices of the audio hardware stand-in: each set of a
// running server's physical ports, grouped by the client that owns them, is one device named
// "JACK <client>", driven by the server's process callback.
#pragma once

#include "platform/coreaudio/HALDevice.h"

#include <jack/jack.h>

#include <sys/types.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace tq_coreaudio
{

class JackBridge : public HALDeviceDriver
{
public:
    static JackBridge& Get();

    // Lists a server that has appeared, or unlists one that has shut down; on the notification thread.
    void Probe();
    // True from the opening of a client until its server has gone and it is closed.
    bool HoldsClient();
    // Opens (without starting a server) and closes a JACK client of the program's own, as the bridge
    // does its own: on the one thread of the process that does (see JackCallThread.h), each call
    // bounded. nullptr: no server answered, or libjack did not return in time; false: the close did
    // not return in time.
    jack_client_t* OpenClient(const char* name);
    bool CloseClient(jack_client_t* client);

    OSStatus Started(AudioDeviceID device) override;
    void Stopped(AudioDeviceID device) override;

private:
    struct PortSet
    {
        std::string client;
        std::vector<std::string> capture;  // the server's ports our inputs read
        std::vector<std::string> playback; // the server's ports our outputs feed
        std::vector<jack_port_t*> inputs;
        std::vector<jack_port_t*> outputs;
        std::vector<float> inputBlock;
        std::vector<float> outputBlock;
        std::shared_ptr<HALDevice> device;
        AudioDeviceID id = 0;
    };

    // One client of ours on one server: its port sets are fixed while it is active, and it is what
    // JACK's callbacks are given, so a closing session never takes the next one's sets.
    struct Session
    {
        jack_client_t* client = nullptr;
        std::vector<std::unique_ptr<PortSet>> sets;
        std::atomic<pid_t> goneThread{0}; // the thread of libjack's that told us the server went away
        std::atomic<bool> gone{false};
    };

    static int Process(jack_nframes_t frames, void* arg);
    static void* ProcessThread(void* arg);
    static void ServerGone(void* arg);
    static int Xrun(void* arg);
    void Open();
    void Close();
    PortSet* Find(AudioDeviceID device);

    std::mutex mMutex; // the session, off the process thread
    Session* mSession = nullptr;
    // Set when a call into libjack has not returned in time: libjack is never called again.
    bool mStuck = false;
};

} // namespace tq_coreaudio
