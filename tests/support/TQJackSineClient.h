// A JACK client of a test: plays a sine on its port "sine" and records its port "record", frame by
// frame of the server's cycle, until it has two seconds of each.
#pragma once

#include "platform/coreaudio/JackBridge.h"
#include "platform/coreaudio/JackPipeGuard.h"

#include <jack/jack.h>

#include <math.h>

#include <atomic>
#include <vector>

namespace tq_test
{

struct TQJackSineClient
{
    static constexpr size_t kLength = 48000 * 2;
    jack_client_t* client = nullptr;
    jack_port_t* sine = nullptr;
    jack_port_t* record = nullptr;
    std::vector<float> recorded = std::vector<float>(kLength);
    std::atomic<size_t> frame{0};

    static float Sine(size_t k)
    {
        return 0.25f * std::sin(float(2.0 * M_PI * 440.0 * double(k) / 48000.0) + 0.3f);
    }

    static int Process(jack_nframes_t frames, void* arg)
    {
        TQJackSineClient* self = static_cast<TQJackSineClient*>(arg);
        float* out = static_cast<float*>(jack_port_get_buffer(self->sine, frames));
        const float* in = static_cast<const float*>(jack_port_get_buffer(self->record, frames));
        size_t k = self->frame;
        for (jack_nframes_t f = 0; f < frames; ++f, ++k)
        {
            out[f] = Sine(k);
            if (k < kLength)
                self->recorded[k] = in[f];
        }
        self->frame = k;
        return 0;
    }

    bool Open()
    {
        client = tq_coreaudio::JackBridge::Get().OpenClient("tqtest");
        if (!client)
            return false;
        // libjack's process thread, started by the activation, keeps SIGPIPE blocked: a server
        // killed under it is reported, not the end of the test program.
        const tq_coreaudio::JackPipeGuard guard;
        sine = jack_port_register(client, "sine", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        record = jack_port_register(client, "record", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        jack_set_process_callback(client, Process, this);
        return sine && record && jack_activate(client) == 0;
    }

    // Blocks of the second second that are not the sine times gain, late by a whole number of
    // periods (block by block: an overrun of a loaded machine may move the delay by a period).
    size_t MismatchedBlocks(float gain, size_t period = 256) const
    {
        size_t bad = 0;
        for (size_t block = kLength / 2; block + period <= kLength; block += period)
        {
            bool matched = false;
            for (size_t delay = 0; delay <= 8 * period && !matched; delay += period)
            {
                matched = true;
                for (size_t k = block; k < block + period && matched; ++k)
                    matched = std::fabs(recorded[k] - gain * Sine(k - delay)) < 1e-5f;
            }
            if (!matched)
                ++bad;
        }
        return bad;
    }

    ~TQJackSineClient()
    {
        if (client)
            tq_coreaudio::JackBridge::Get().CloseClient(client);
    }
};

} // namespace tq_test
