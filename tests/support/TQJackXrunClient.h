// A JACK client of a test that counts the xruns its server reports, as a plain client of the same
// server hears them, and that can make the server's cycle late itself (in a server that runs its
// clients in its cycle); with the moment its count and a test's own have settled.
#pragma once

#include "platform/coreaudio/JackBridge.h"
#include "platform/coreaudio/JackPipeGuard.h"

#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace tq_test
{

struct TQJackXrunClient
{
    jack_client_t* client = nullptr;
    std::atomic<int> xruns{0};
    std::atomic<int> lateCycles{0}; // cycles still to come that each sleep lateMicros first
    int lateMicros = 0;

    bool Open()
    {
        client = tq_coreaudio::JackBridge::Get().OpenClient("tqxruns");
        if (!client)
            return false;
        jack_set_xrun_callback(
            client,
            [](void* arg)
            {
                ++static_cast<TQJackXrunClient*>(arg)->xruns;
                return 0;
            },
            this);
        jack_set_process_callback(
            client,
            [](jack_nframes_t, void* arg)
            {
                TQJackXrunClient* self = static_cast<TQJackXrunClient*>(arg);
                if (self->lateCycles.load() > 0)
                {
                    --self->lateCycles;
                    std::this_thread::sleep_for(std::chrono::microseconds(self->lateMicros));
                }
                return 0;
            },
            this);
        const tq_coreaudio::JackPipeGuard guard; // as TQJackSineClient: a killed server is reported
        return jack_activate(client) == 0;
    }

    // Waits until this count and `other` have both stayed the same for `quiet` (an xrun reported to
    // one of two clients and not yet to the other is never taken as settled); false after `seconds`.
    bool Settled(const std::function<int()>& other, std::chrono::milliseconds quiet, int seconds = 20)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int mine = xruns, theirs = other();
        auto since = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() < until)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const int m = xruns, t = other();
            if (m != mine || t != theirs)
            {
                mine = m;
                theirs = t;
                since = std::chrono::steady_clock::now();
            }
            else if (std::chrono::steady_clock::now() - since >= quiet)
                return true;
        }
        return false;
    }

    ~TQJackXrunClient()
    {
        if (client)
            tq_coreaudio::JackBridge::Get().CloseClient(client);
    }
};

} // namespace tq_test
