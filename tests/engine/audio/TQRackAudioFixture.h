// The engine on the built Trelliq.app with the chainer stand-in, the stand-in's test plug-ins in the
// process-API installation of the chainer's version, and a stepped virtual device of 16 inputs and 16
// outputs: racks are made through the API, their chainers driven with the stand-in's test control,
// and a 1 kHz sine on every device input streams through the device.
#pragma once

#include "tests/engine/core/TQEngineFixture.h"
#include "tests/platform/shell/TQShellFixture.h"
#include "tests/platform/shell/audio/ShellLoopbackRig.h"

#include "audio/devices/ZCTQAudioDevice.h"
#include "audio/mixer/ZCMixerAudioSink.h"
#include "audio/mixer/ZCMixerAudioSource.h"
#include "audio/mixer/ZCMixerNativeAudioConnection.h"
#include "engine/core/core/ZCTrelliqCore.h"
#include "engine/core/rack/ZCTrelliqRack.h"
#include "foundation/bundles/ZCInnerProcessDictionaryClient.h"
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

// One value of the stand-in's dump line that starts with `line`, after `key=`: "offsets inputs=4,5".
inline std::string DumpValue(const std::string& dump, const std::string& line, const std::string& key)
{
    const size_t start = dump.find(line + " ");
    if (start == std::string::npos)
        return std::string();
    const size_t end = dump.find('\n', start);
    const std::string text = dump.substr(start, end - start);
    const size_t at = text.find(" " + key + "=");
    if (at == std::string::npos)
        return std::string();
    const size_t from = at + key.size() + 2;
    return text.substr(from, text.find(' ', from) - from);
}

class RackAudioTest : public tq_engine_test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (std::string(TQ_SHELL_BUNDLE).empty() || !std::filesystem::exists(TQ_SHELL_BUNDLE))
            GTEST_SKIP() << "this build has no chainer stand-in";
        const std::string root = m_Folder / "data/Zefra/ZPAPI";
        tq_test::WriteFile(root + "/Main/Installation.xml", tq_shell_test::InstallationXML("Main plug-ins", "9.7.0.0"));
        const std::string plugins = TQ_SHELL_TEST_PLUGINS;
        const auto copy = std::filesystem::copy_options::recursive;
        std::filesystem::create_directories(root + "/Main/Plug-Ins");
        for (const char* bundle : {"ShellGain.bundle", "ShellDelay.bundle", "ShellCompressor.bundle"})
            std::filesystem::copy(plugins + "/" + bundle, root + "/Main/Plug-Ins/" + bundle, copy);
        const std::string module = TQ_DICTIONARY_MODULE;
        zxZefraV9_7::Utils::ZCInnerProcessDictionaryClient::SetModuleFolder(
            zxZefraV9_7::FM::ZCStPath(module.substr(0, module.rfind('/')).c_str()));
        tq_coreaudio::ResetVirtualDevices();
        tq_coreaudio::VirtualDeviceSpec spec;
        spec.name = kDeviceName;
        spec.inputs = kChannels;
        spec.outputs = kChannels;
        spec.stepped = true;
        m_Device = tq_coreaudio::AddVirtualDevice(spec);
        AddDevices();
        ASSERT_EQ(Start(TQ_APP_BUNDLE), 0);
        m_Core = static_cast<ZCTrelliqCore*>(m_Engine);
    }

    void TearDown() override
    {
        if (m_Engine != nullptr)
        {
            for (void* rack : m_Racks)
                TQCReleaseRack(m_Engine, rack);
            m_Racks.clear();
            Stop();
        }
        tq_coreaudio::ResetVirtualDevices();
        EngineTest::TearDown();
    }

    // Devices a test wants listed beside the test device, before the engine starts.
    virtual void AddDevices() {}

    // The test device at 48 kHz, 256 frames.
    int SelectDevice(const char* name = kDeviceName)
    {
        ZCTQ_AUDIO_PARAMS params = {};
        std::snprintf(params.DeviceName, sizeof params.DeviceName, "%s", name);
        params.SamplingRate = 48000;
        params.BufferSize = kBlock;
        params.LeftMonitor = 1;
        params.RightMonitor = 2;
        params.RecoveryType = 1;
        return TQCSetAudioParams(m_Engine, &params);
    }

    // A rack of the mode (1 mono, 2 stereo, 3 mono-to-stereo) through the API, kept for release.
    void* CreateRack(int mode, int* result = nullptr)
    {
        void* rack = nullptr;
        const ZCTQ_RECT rect = {0, 0, 400, 300};
        const int err = TQCCreateRack(m_Engine, &rack, &m_HostView, rect, mode, &tq_engine_test::RecordingGUI::Notify,
                                      &m_RackGUI);
        if (result != nullptr)
            *result = err;
        if (rack != nullptr)
            m_Racks.push_back(rack);
        return rack;
    }

    void ReleaseRack(void* rack)
    {
        for (auto it = m_Racks.begin(); it != m_Racks.end(); ++it)
            if (*it == rack)
            {
                m_Racks.erase(it);
                break;
            }
        EXPECT_EQ(TQCReleaseRack(m_Engine, rack), 0);
    }

    static ZCTrelliqRack* Rack(void* handle) { return static_cast<ZCTrelliqRack*>(handle); }

    // The stand-in's instance of the rack's chainer: the last one made before the rack was made.
    int Instance(void* rack) const
    {
        for (size_t i = 0; i < m_Racks.size(); ++i)
            if (m_Racks[i] == rack)
                return m_FirstInstance + int(i);
        return -1;
    }

    std::string Dump(void* rack) { return m_Control.Dump(Instance(rack)); }
    std::string Run(void* rack, const std::string& line)
    {
        int result = -1;
        const std::string reply = m_Control.Run(Instance(rack), line, &result);
        EXPECT_EQ(result, 0) << line << ": " << reply;
        return reply;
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

    ZCTrelliqCore* m_Core = nullptr;
    AudioDeviceID m_Device = 0;
    int m_HostView = 0; // any non-null view: no viewer is shown here
    tq_engine_test::RecordingGUI m_RackGUI;
    std::vector<void*> m_Racks;
    tq_shell_test::TestControl m_Control;
    int m_FirstInstance = 1; // the dummy rack's chainer is instance 0
    size_t m_Fed = 0;
};

} // namespace tq_rack_audio_test
