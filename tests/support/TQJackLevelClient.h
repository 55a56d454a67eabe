// A JACK client of a test that plays a steady sine on its port "sine" and meters its port "level":
// the level in dB of what comes back against what it plays, over the last blocks of the server's
// cycle, for a test that wants to hear a sound change while the server streams.
#pragma once

#include "platform/coreaudio/JackBridge.h"
#include "platform/coreaudio/JackPipeGuard.h"

#include <jack/jack.h>

#include <math.h>

#include <atomic>
#include <string>

namespace tq_test
{

struct TQJackLevelClient
{
    static constexpr int kBlocks = 32; // metered blocks kept (a fifth of a second at 256 frames)
    jack_client_t* client = nullptr;
    jack_port_t* sine = nullptr;
    jack_port_t* level = nullptr;
    double frequency = 400.0;
    float amplitude = 0.25f;
    std::atomic<unsigned long> phase{0};
    std::atomic<unsigned> written{0}; // blocks metered so far
    std::atomic<float> meanSquares[kBlocks] = {};
    std::atomic<unsigned> frames[kBlocks] = {};

    static int Process(jack_nframes_t n, void* arg)
    {
        TQJackLevelClient* self = static_cast<TQJackLevelClient*>(arg);
        float* out = static_cast<float*>(jack_port_get_buffer(self->sine, n));
        const float* in = static_cast<const float*>(jack_port_get_buffer(self->level, n));
        unsigned long k = self->phase;
        double sum = 0;
        for (jack_nframes_t f = 0; f < n; ++f, ++k)
        {
            out[f] =
                self->amplitude * float(std::sin(2.0 * M_PI * self->frequency * double(k % 48000) / 48000.0));
            sum += double(in[f]) * in[f];
        }
        self->phase = k;
        const unsigned block = self->written % kBlocks;
        self->meanSquares[block] = n ? float(sum / n) : 0.0f;
        self->frames[block] = n;
        ++self->written;
        return 0;
    }

    bool Open()
    {
        client = tq_coreaudio::JackBridge::Get().OpenClient("tqlevel");
        if (!client)
            return false;
        const tq_coreaudio::JackPipeGuard guard; // as TQJackSineClient: a killed server is reported
        sine = jack_port_register(client, "sine", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        level = jack_port_register(client, "level", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        jack_set_process_callback(client, Process, this);
        return sine && level && jack_activate(client) == 0;
    }

    // Connects the sine to the ports `into` and the meter to the port `from`; false when one fails.
    bool Connect(const std::string& into1, const std::string& into2, const std::string& from)
    {
        const std::string mine = jack_get_client_name(client);
        return jack_connect(client, (mine + ":sine").c_str(), into1.c_str()) == 0 &&
               jack_connect(client, (mine + ":sine").c_str(), into2.c_str()) == 0 &&
               jack_connect(client, from.c_str(), (mine + ":level").c_str()) == 0;
    }

    // The level of the last blocks against the sine's, in dB; -200 while silent or nothing is metered.
    double Level() const
    {
        double sum = 0;
        unsigned long n = 0;
        for (int b = 0; b < kBlocks; ++b)
        {
            sum += double(meanSquares[b]) * frames[b];
            n += frames[b];
        }
        const double played = double(amplitude) * amplitude / 2;
        return n && sum > 0 ? 10.0 * std::log10(sum / n / played) : -200.0;
    }

    ~TQJackLevelClient()
    {
        if (client)
            tq_coreaudio::JackBridge::Get().CloseClient(client);
    }
};

} // namespace tq_test
