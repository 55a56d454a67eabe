// The engine's automixer host on the automixer bundle itself, loaded from disk: its entry points bound
// by name, a TMX8 instance initialised for native processing on the hosting library's process memory
// (ProcessFunc64 of nativeTamselMixer, blocks of 6N + 9 and 7N + 3 words), its channels named and so
// connected from the racks (seen in the coefficient words), and the racks' audio through the
// automixer's process in the mixer path. A name typed into the automixer's window reaching the
// engine is automixer_window_guitest.cpp's.
#include "tests/engine/core/automixer/TQAutomixerFixture.h"

#include "engineshared/mixmatrix/OfsetCalculator.h"
#include "hosting/loader/ZCZefraAPIFuncPtrs.h"
#include "hosting/memory/ZCProcessMemoryNative.h"
#include "hosting/objects/CZefraPlugin.h"
#include "hosting/objects/CZefraPluginLoader.h"
#include "hosting/objects/ProcessObjects.h"
#include "hosting/shared/process/ZCNativeProcessFunc.h"
#include "pluginapi/ZPPluginAPIConstants.h"
#include "process/api/TamselBlockLayout.h"
#include "tests/support/TQTestFiles.h"

#include <dlfcn.h>

#include <cstring>
#include <string>

using namespace tq_automixer_test;
using namespace zxZefraV9_7;

namespace
{

namespace L = TamselBlockLayout;
constexpr int N = 64;
constexpr int kNameParam = 144; // channel-name parameters 144 + c
constexpr int kBundleEntryPoints = 84;

class AutomixerBundleTest : public AutomixerTest
{
protected:
    ZCChainerInstanceProxy& Proxy() const { return Host()->Plugin()->Loader()->GetProxy(); }
    const CPluginInterface::ProcessObjects& Objects() const
    {
        return *Host()->Plugin()->Loader()->GetProcessObjects();
    }
    const int32_t* Coefficients() const
    {
        return reinterpret_cast<const int32_t*>(Objects().memory->GetActiveCoefsPtr());
    }
    float Coefficient(int word) const
    {
        float value;
        std::memcpy(&value, Coefficients() + word, sizeof value);
        return value;
    }
    float State(int word) const
    {
        float value;
        std::memcpy(&value, Objects().memory->GetStatesPtr() + 4 * word, sizeof value);
        return value;
    }
};

TEST_F(AutomixerBundleTest, TheBundleIsLoadedFromDiskItsEntryPointsBoundByNameAndATMX8InstanceMade)
{
    EXPECT_EQ(TQCGetTamselPluginState(m_Engine), 3);
    ASSERT_EQ(CreateAutomixer(), 0);
    void* bundle = ::dlopen(Executable().c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(bundle, nullptr) << "the engine loaded " << Executable();

    // Every slot the bundle exports is bound to that export, the others stay empty.
    const ZCZefraAPIFuncPtrs& table = Proxy().GetLoader().GetFuncPtrs();
    int bound = 0;
    for (size_t i = 0; i < ZCZefraAPIFuncPtrs::kNumEntries; ++i)
    {
        const char* name = ZCZefraAPIFuncPtrs::GetEntryName(i);
        void* exported = ::dlsym(bundle, name);
        EXPECT_EQ(reinterpret_cast<void*>(table.GetSlot(i)), exported) << name;
        bound += table.GetSlot(i) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(bound, kBundleEntryPoints);
    ::dlclose(bundle);

    // The 64-channel component, its process function bound from the native module by the name the
    // plug-in gave, and process memory of its block sizes.
    EXPECT_EQ(Proxy().SubComponentType(), ZCFourCC::stored_from_iter("TMX8"));
    EXPECT_TRUE(Proxy().IsInitComplete());
    ASSERT_NE(Objects().processFunction, nullptr);
    const std::string library = Objects().processFunction->GetLibraryPath().c_str();
    EXPECT_EQ(tq_test::ReadFile(library), tq_test::ReadFile(TQ_NATIVE_MIXER))
        << library << " is the native module";
    void* module = ::dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(module, nullptr) << "the host loaded " << library;
    EXPECT_EQ(reinterpret_cast<void*>(Objects().processFunction->GetMainProcessFunc()),
              ::dlsym(module, "ProcessFunc64"));
    ::dlclose(module);
    ASSERT_NE(Objects().memory, nullptr);
    const ZSProcessMemoryRequest& request = Objects().memory->GetProcessMemoryRequest();
    EXPECT_EQ(request.fCoefficientWords, L::CoefficientWords(N));
    EXPECT_EQ(request.fStateWords, L::StateWords(N));
    // Initialised: every state word 0.0, the whole coefficient block in the bank with the output
    // offset the host gave and the automixer on.
    for (int k = 0; k < L::StateWords(N); ++k)
        EXPECT_EQ(State(k), 0.0f) << k;
    int offset = -7;
    m_Core->BufferLayout().get_offset(MixMatrix::Location(MixMatrix::eDeviceOutput, 0, 0), offset);
    EXPECT_EQ(Coefficients()[L::FirstBuffer(N)], offset);
    EXPECT_EQ(Coefficients()[L::On(N)], 1);
    EXPECT_GT(Coefficient(L::Leak(N)), 0.0f);
    EXPECT_GT(Coefficient(L::Attack(N)), 0.0f);
    EXPECT_LT(Coefficient(L::Attack(N)), 1.0f);

    // Deleting the automixer deletes the instance; a second one loads again.
    ASSERT_EQ(TQCDeleteTamselPlugin(m_Engine), 0);
    ASSERT_EQ(CreateAutomixer(), 0);
    EXPECT_TRUE(Proxy().IsInitComplete());
}

TEST_F(AutomixerBundleTest, RacksNameTheirChannelsWhichConnectsThem)
{
    void* stereo = CreateRack(2);
    void* mono = CreateRack(1);
    ASSERT_NE(stereo, nullptr);
    ASSERT_NE(mono, nullptr);
    ASSERT_EQ(TQCSetRackName(stereo, "Lead Vox"), 0);
    ASSERT_EQ(TQCSetRackName(mono, "Kick"), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(stereo, 0, 0, 0, 62), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(mono, 0, 2, 0, 5), 0);
    // Made after the racks: the names reach it with 'talr'. A named channel is connected: its summing
    // word is 1.0 and its weight in its group (0) is set; a channel without a name has both 0.
    ASSERT_EQ(CreateAutomixer(), 0);
    auto connected = [this](int c)
    {
        const bool sum = Coefficient(L::SumGain(N, c)) == 1.0f;
        EXPECT_EQ(sum, Coefficient(L::Weight(N, 0, c)) > 0.0f) << c;
        return sum;
    };
    for (int c = 0; c < N; ++c)
        EXPECT_EQ(connected(c), c == 5 || c == 62 || c == 63) << c;

    // A rename goes as one entry ('tsir'): an empty name disconnects the channel, a name connects it
    // again; a stereo rack's entry names both of its channels.
    ASSERT_EQ(TQCSetRackName(mono, ""), 0);
    EXPECT_FALSE(connected(5));
    ASSERT_EQ(TQCSetRackName(mono, "Kick In"), 0);
    EXPECT_TRUE(connected(5));
    ASSERT_EQ(TQCSetRackName(stereo, ""), 0);
    EXPECT_FALSE(connected(62));
    EXPECT_FALSE(connected(63));
    ASSERT_EQ(TQCSetRackName(stereo, "Choir"), 0);
    EXPECT_TRUE(connected(62));
    EXPECT_TRUE(connected(63));
    // Moving a rack sends all names again ('talr'): its old channel has none left.
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(mono, 0, 2, 0, 9), 0);
    EXPECT_TRUE(connected(9));
    EXPECT_FALSE(connected(5));
    // After a rack is released the next idle pass sends all names again.
    ReleaseRack(mono);
    Idle(1);
    EXPECT_FALSE(connected(9));
    EXPECT_TRUE(connected(62));
}

TEST_F(AutomixerBundleTest, TheRacksAudioRunsThroughTheAutomixersProcessInTheMixerPath)
{
    void* rack = CreateRack(2);
    ASSERT_NE(rack, nullptr);
    ASSERT_EQ(TQCSetRackName(rack, "Lead Vox"), 0);
    ASSERT_EQ(TQCSetRackActive(rack, true, false, false), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(rack, 0, 0, 0, 2), 0);
    ASSERT_EQ(CreateAutomixer(), 0);
    ASSERT_EQ(SelectDevice(), 0);
    // Connecting the audio: the automixer's "On Main" is on, so it joins the processing.
    ASSERT_EQ(TQCConnectAudio(m_Engine), 0);
    ASSERT_TRUE(Host()->IsProcessing());
    const tq_rack_audio_test::Streamed streamed = Stream(40);

    // The rack's two channels 2 and 3 reached the automixer: their peaks, envelopes and gains are in
    // its state block; a channel without a rack saw nothing.
    for (int c : {2, 3})
    {
        SCOPED_TRACE(c);
        EXPECT_NEAR(State(L::InputPeak(N, c)), 0.5f, 0.01f);
        EXPECT_GT(State(L::Envelope(N, c)), Coefficient(L::Leak(N)));
        EXPECT_GT(State(L::AppliedGain(N, c)), 0.0f);
        EXPECT_LE(State(L::AppliedGain(N, c)), 1.0f);
        EXPECT_GT(State(L::OutputPeak(N, c)), 0.0f);
    }
    EXPECT_EQ(State(L::InputPeak(N, 10)), 0.0f);
    EXPECT_GT(State(L::GroupLevel(N, 0)), Coefficient(L::Leak(N)));
    // The device's outputs are the automixer's: the last sample of each channel is the rack's times
    // the gain applied to it.
    for (int c : {2, 3})
    {
        const float in = streamed.in[c - 2].back();
        ASSERT_NE(in, 0.0f);
        EXPECT_NEAR(streamed.out[c].back(), in * State(L::AppliedGain(N, c)), 1e-5) << c;
    }

    // Out of the processing, the state block stays as it was.
    ASSERT_EQ(Host()->RemoveFromProcessing(), 0);
    const float peak = State(L::InputPeak(N, 2));
    Stream(4);
    EXPECT_EQ(State(L::InputPeak(N, 2)), peak);
    ASSERT_EQ(TQCDisconnectAudio(m_Engine), 0);
}

} // namespace
