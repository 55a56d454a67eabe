// The engine on the built Trelliq.app with the chainer stand-in, the stand-in's test plug-ins in the
// process-API installation of the chainer's version, and a stepped virtual device of 16 inputs and 16
// outputs: racks are made through the API, their chainers driven with the stand-in's test control,
// and a 1 kHz sine on every device input streams through the device.
#pragma once

#include "tests/engine/core/rack/TQRackFixture.h"
#include "tests/peers/shell/audio/ShellLoopbackRig.h"

#include "audio/devices/ZCTQAudioDevice.h"
#include "audio/mixer/ZCMixerAudioSink.h"
#include "audio/mixer/ZCMixerAudioSource.h"
#include "audio/mixer/ZCMixerNativeAudioConnection.h"
#include "engine/core/core/ZCTrelliqCore.h"
#include "engine/core/rack/ZCTrelliqRack.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace tq_rack_audio_test
{

constexpr const char* kDeviceName = "Rack Test Device";
constexpr int kChannels = 16;
constexpr int kBlock = 256;

// Every device channel as fed and as it came out.
struct Streamed
{
    std::vector<float> in[kChannels], out[kChannels];

    // Inputs a and b against outputs x and y, in the shell rig's form.
    ShellStreamed Pair(int a, int b, int x, int y) const
    {
        ShellStreamed s;
        s.in[0] = in[a];
        s.in[1] = in[b];
        s.out[0] = out[x];
        s.out[1] = out[y];
        return s;
    }
};

class RackAudioTest : public tq_rack_test::RackTest
{
protected:
    void SetUp() override
    {
        // The device is listed before the engine starts (the device manager lists devices then).
        tq_coreaudio::ResetVirtualDevices();
        tq_coreaudio::VirtualDeviceSpec spec;
        spec.name = kDeviceName;
        spec.inputs = kChannels;
        spec.outputs = kChannels;
        spec.stepped = true;
        m_Device = tq_coreaudio::AddVirtualDevice(spec);
        RackTest::SetUp();
    }

    void TearDown() override
    {
        if (m_Engine != nullptr)
            for (const auto& entry : m_ApiRacks)
                TQCReleaseRack(m_Engine, entry.first);
        m_ApiRacks.clear();
        RackTest::TearDown();
        tq_coreaudio::ResetVirtualDevices();
    }

    // The test device at 48 kHz, 256 frames (or `frames`).
    int SelectDevice(const char* name = kDeviceName, int frames = kBlock)
    {
        ZCTQ_AUDIO_PARAMS params = {};
        std::snprintf(params.DeviceName, sizeof params.DeviceName, "%s", name);
        params.SamplingRate = 48000;
        params.BufferSize = frames;
        params.LeftMonitor = 1;
        params.RightMonitor = 2;
        params.RecoveryType = 1;
        return TQCSetAudioParams(m_Engine, &params);
    }

    // A rack of the mode (1 mono, 2 stereo, 3 mono-to-stereo) through the API, released at the end.
    void* CreateRack(int mode, int* result = nullptr)
    {
        void* rack = nullptr;
        const ZCTQ_RECT rect = {0, 0, 640, 96};
        const int err = TQCCreateRack(m_Engine, &rack, &m_FakeView, rect, mode,
                                      &tq_rack_test::RackGUI::Notify, &m_RackGUI);
        if (result != nullptr)
            *result = err;
        if (rack != nullptr)
            m_ApiRacks.emplace_back(rack, LastInstance());
        return rack;
    }

    void ReleaseRack(void* rack)
    {
        for (auto it = m_ApiRacks.begin(); it != m_ApiRacks.end(); ++it)
            if (it->first == rack)
            {
                m_ApiRacks.erase(it);
                break;
            }
        EXPECT_EQ(TQCReleaseRack(m_Engine, rack), 0);
    }

    static ZCTrelliqRack* Rack(void* handle) { return static_cast<ZCTrelliqRack*>(handle); }

    // The stand-in's instance of the rack's chainer.
    int Instance(void* rack) const
    {
        for (const auto& entry : m_ApiRacks)
            if (entry.first == rack)
                return entry.second;
        return -1;
    }
    std::string Dump(void* rack) const { return RackTest::Dump(Instance(rack)); }
    std::string Run(void* rack, const std::string& line) const { return RackTest::Run(Instance(rack), line); }
    // "4,5" of "offsets inputs=4,5 ...".
    std::string Offsets(void* rack, const std::string& key) const
    {
        const std::string line = Line(Dump(rack), "offsets");
        const size_t at = line.find(" " + key + "=");
        if (at == std::string::npos)
            return std::string();
        const size_t from = at + key.size() + 2;
        return line.substr(from, line.find(' ', from) - from);
    }

    // `blocks` blocks of the sine on every device input (channel c has phase c), continuing.
    Streamed Stream(int blocks, float amplitude = 0.5f)
    {
        Streamed s;
        const size_t frames = size_t(blocks) * kBlock;
        std::vector<float> input(frames * kChannels);
        for (size_t k = 0; k < frames; ++k)
            for (int c = 0; c < kChannels; ++c)
            {
                const double phase = 2.0 * 3.14159265358979323846 * 1000.0 * double(m_Fed + k) / 48000.0 + c;
                input[kChannels * k + size_t(c)] = float(amplitude * std::sin(phase));
                s.in[c].push_back(input[kChannels * k + size_t(c)]);
            }
        m_Fed += frames;
        EXPECT_TRUE(tq_coreaudio::FeedInput(m_Device, input));
        EXPECT_TRUE(tq_coreaudio::Step(m_Device, unsigned(blocks)));
        const std::vector<float> output = tq_coreaudio::TakeOutput(m_Device);
        EXPECT_EQ(output.size(), input.size());
        for (size_t k = 0; kChannels * k + kChannels - 1 < output.size(); ++k)
            for (int c = 0; c < kChannels; ++c)
                s.out[c].push_back(output[kChannels * k + size_t(c)]);
        return s;
    }

    ZCMixerNativeAudioConnection* Connection() const { return m_Core->MixerConnection(); }

    AudioDeviceID m_Device = 0;
    std::vector<std::pair<void*, int>> m_ApiRacks; // rack, its chainer's instance
    size_t m_Fed = 0;
};

// A rack test whose GUI double answers through the test's own script first.
class ScriptedRackAudioTest : public RackAudioTest
{
protected:
    void SetUp() override
    {
        RackAudioTest::SetUp();
        if (m_Engine == nullptr)
            return;
        m_GUI.script = [this](void*, int reason, void* data, unsigned& answer)
        { return Answer(reason, data, answer); };
        m_GUI.calls.clear();
    }

    void TearDown() override
    {
        m_GUI.script = nullptr;
        RackAudioTest::TearDown();
    }

    // True when the script answered the reason (answer set); false leaves it to the double.
    virtual bool Answer(int reason, void* data, unsigned& answer) = 0;
};

} // namespace tq_rack_audio_test
