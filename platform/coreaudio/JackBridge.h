// The JACK servers' port sets as duplex devices of the audio hardware stand-in: each set of a
// running server's physical ports, grouped by the client that owns them, is one device named
// "JACK <client>", driven by the server's process callback.
#pragma once

#include "platform/coreaudio/HALDevice.h"

#include <jack/jack.h>

#include <memory>

namespace tq_coreaudio
{

class JackBridge : public HALDeviceDriver
{
public:
    static JackBridge& Get();

    // Lists a server that has appeared, or unlists one that has shut down; on the notification thread.
    void Probe();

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

    static int Process(jack_nframes_t frames, void* arg);
    static void ServerGone(void* arg);
    void Open();
    void Close();
    PortSet* Find(AudioDeviceID device);

    std::mutex mMutex; // the client and the sets, off the process thread
    jack_client_t* mClient = nullptr;
    std::vector<std::unique_ptr<PortSet>> mSets; // fixed while the client is active
    std::atomic<bool> mServerGone{false};
};

} // namespace tq_coreaudio
