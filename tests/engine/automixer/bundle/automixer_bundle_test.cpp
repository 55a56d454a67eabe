// The engine's automixer host on the automixer bundle itself, loaded from disk: its entry points bound
// by name, a TMX8 instance initialised for native processing on the hosting library's process memory
// (ProcessFunc64 of nativeTamselMixer, blocks of 6N + 9 and 7N + 3 words), its channels named and
// connected from the racks, a name entered in a channel-name field coming back to the rack as
// message 4, and the racks' audio through the automixer's process in the mixer path.
#include "tests/engine/automixer/TQAutomixerFixture.h"

#include "engine/shared/mixmatrix/OfsetCalculator.h"
#include "hosting/loader/ZCZefraAPIFuncPtrs.h"
#include "hosting/memory/ZCProcessMemoryNative.h"
#include "hosting/objects/CZefraPlugin.h"
#include "hosting/objects/CZefraPluginLoader.h"
#include "hosting/objects/ProcessObjects.h"
#include "hosting/process/ZCNativeProcessFunc.h"
#include "pluginapi/ZPPluginAPIConstants.h"
#include "process/api/TamselBlockLayout.h"
#include "tests/support/TQTestFiles.h"

#include <dlfcn.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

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
    const CPluginInterface::ProcessObjects& Objects() const { return *Host()->Plugin()->Loader()->GetProcessObjects(); }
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
    // The plug-in's idle through its bound entry point, as the viewer's timer calls it.
    void PluginIdle()
    {
        typedef int (*Idle)(PluginInstance*);
        Idle idle = Proxy().GetLoader().GetFuncPtrs().GetSlotAs<Idle>(ZCZefraAPIFuncPtrs::eZP_DoIdle);
        ASSERT_NE(idle, nullptr);
        EXPECT_EQ(idle(&Proxy().GetPluginInstance()), 0);
    }
    // The description of every GUI control, as the host asks the plug-in for it.
    std::vector<ControllerAutomationInfoVer9> Controls() const
    {
        std::vector<ControllerAutomationInfoVer9> controls;
        unsigned int count = 0;
        EXPECT_EQ(Proxy().GetPluginInfo(kGetPluginInfoType_GetNumControls, count, 0), 0);
        for (unsigned int i = 0; i < count; ++i)
        {
            ControllerAutomationInfoVer9 info;
            info.PresetForQuery(int32_t(i));
            if (Proxy().GetPluginInfo(kGetPluginInfoType_ControlAutomationInfo, static_cast<void*>(&info), 0) != 0)
                info.fParamIndex = -1;
            controls.push_back(info);
        }
        return controls;
    }
    // The value text of the first control bound to each parameter, by the parameter's index.
    std::map<long, std::string> ControlTexts() const
    {
        std::map<long, std::string> texts;
        for (const ControllerAutomationInfoVer9& info : Controls())
            if (info.fParamIndex >= 0)
                texts.emplace(info.fParamIndex, info.fValueText);
        return texts;
    }
    // The index of the first control bound to the parameter, -1 when none.
    int ControlOf(long param) const
    {
        const std::vector<ControllerAutomationInfoVer9> controls = Controls();
        for (size_t i = 0; i < controls.size(); ++i)
            if (controls[i].fParamIndex == param)
                return int(i);
        return -1;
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
    EXPECT_EQ(tq_test::ReadFile(library), tq_test::ReadFile(TQ_NATIVE_MIXER)) << library << " is the native module";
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

TEST_F(AutomixerBundleTest, RacksNameAndConnectTheirChannelsAndANameEnteredComesBackAsMessage4)
{
    void* stereo = CreateRack(2);
    void* mono = CreateRack(1);
    ASSERT_NE(stereo, nullptr);
    ASSERT_NE(mono, nullptr);
    ASSERT_EQ(TQCSetRackName(stereo, "Lead Vox"), 0);
    ASSERT_EQ(TQCSetRackName(mono, "Kick"), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(stereo, 0, 0, 0, 2), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(mono, 0, 2, 0, 5), 0);
    // Made after the racks: the names reach it with 'talr'. One idle of the plug-in, as its viewer's
    // timer runs it, shows the first bank of channels (view 0) with their name fields.
    ASSERT_EQ(CreateAutomixer(), 0);
    PluginIdle();

    // A named channel is connected: its summing word 1.0 and its weight in its group; the others 0.
    for (int c : {2, 3, 5})
    {
        EXPECT_EQ(Coefficient(L::SumGain(N, c)), 1.0f) << c;
        EXPECT_GT(Coefficient(L::Weight(N, 0, c)), 0.0f) << c;
    }
    for (int c : {0, 4, 6, 63})
    {
        EXPECT_EQ(Coefficient(L::SumGain(N, c)), 0.0f) << c;
        EXPECT_EQ(Coefficient(L::Weight(N, 0, c)), 0.0f) << c;
    }
    const std::map<long, std::string> texts = ControlTexts();
    ASSERT_EQ(texts.count(kNameParam + 5), 1u) << "the first bank's name fields";
    EXPECT_EQ(texts.at(kNameParam + 5), "Kick");
    EXPECT_EQ(texts.at(kNameParam + 2), "Lead Vox");
    EXPECT_EQ(texts.at(kNameParam + 3), "Lead Vox");
    EXPECT_EQ(texts.at(kNameParam + 4), "");

    // A rename goes as one entry ('tsir'); moving a rack sends all names again.
    ASSERT_EQ(TQCSetRackName(mono, "Kick In"), 0);
    EXPECT_EQ(ControlTexts().at(kNameParam + 5), "Kick In");
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(mono, 0, 2, 0, 7), 0);
    EXPECT_EQ(ControlTexts().at(kNameParam + 7), "Kick In");
    EXPECT_EQ(Coefficient(L::SumGain(N, 7)), 1.0f);

    // A name entered in the automixer's field of channel 7 (the text-entry control) is message 4:
    // the rack of that channel takes it. A stereo rack's name is sent back for its second channel.
    const int field = ControlOf(kNameParam + 7);
    ASSERT_GE(field, 0);
    int handled = 0;
    ASSERT_EQ(Proxy().SetControllerValueFromText(field, ZCFixedString<63>("Floor Tom"), handled), 0);
    EXPECT_EQ(handled, 1);
    EXPECT_STREQ(Rack(mono)->GetRackName(), "Floor Tom");
    const int stereoField = ControlOf(kNameParam + 2);
    ASSERT_GE(stereoField, 0);
    ASSERT_EQ(Proxy().SetControllerValueFromText(stereoField, ZCFixedString<63>("Choir"), handled), 0);
    EXPECT_STREQ(Rack(stereo)->GetRackName(), "Choir");
    EXPECT_EQ(ControlTexts().at(kNameParam + 3), "Choir");
    // A channel without a rack renames nothing.
    const int spare = ControlOf(kNameParam + 6);
    ASSERT_GE(spare, 0);
    ASSERT_EQ(Proxy().SetControllerValueFromText(spare, ZCFixedString<63>("Nobody"), handled), 0);
    EXPECT_STREQ(Rack(mono)->GetRackName(), "Floor Tom");
    EXPECT_STREQ(Rack(stereo)->GetRackName(), "Choir");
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
