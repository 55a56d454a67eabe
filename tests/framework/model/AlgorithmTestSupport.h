// Helpers of the algorithm tests: parameters made in code, a listener, a control and a GUI that
// record what the algorithm tells them, and an algorithm connected to the fake host with its
// process memory laid out like the test plug-in's.
#pragma once

#include "tests/framework/model/TQModelTestSupport.h"
#include "tests/framework/support/TQFakeFrameworkHost.h"

#include "framework/model/interfaces/ZCAlgorithmGUIInterface.h"
#include "framework/model/interfaces/ZCParamControllerInterface.h"
#include "framework/model/listeners/ZCAlgorithmListener.h"
#include "framework/model/params/sCONTROL_PARAM.h"
#include "hosting/shared/process/SProcessorSpec.h"

#include <string>
#include <vector>

namespace tq_framework_test
{

// A continuous linear parameter of min..max, a resolution and a state count, at state 0.
inline zxZefraV9_7::sCONTROL_PARAM LinearParam(const char* name, double min, double max, double resolution,
                                               int states = 1001, unsigned flags = 0)
{
    zxZefraV9_7::sCONTROL_PARAM param;
    param.name = name;
    param.SetScale(min, max, resolution, states, 0, zxZefraV9_7::ZCFixedString<127>("linear"), nullptr,
                   nullptr, {}, {});
    param.SetFlags(zxZefraV9_7::TBitVector<unsigned int>(flags));
    for (int s = 0; s < 2; ++s)
    {
        param.state[s] = 0;
        param.realWorld[s] = param.StateToRealWorld(0);
    }
    return param;
}

// A discrete parameter of that many positions (0 .. positions - 1), at state 0.
inline zxZefraV9_7::sCONTROL_PARAM ToggleParam(const char* name, int positions, unsigned flags = 0)
{
    zxZefraV9_7::sCONTROL_PARAM param;
    param.name = name;
    param.SetScale(0, 0, positions, positions, 0, zxZefraV9_7::ZCFixedString<127>("toggle"), nullptr, nullptr,
                   {}, {});
    param.SetFlags(zxZefraV9_7::TBitVector<unsigned int>(flags));
    for (int s = 0; s < 2; ++s)
    {
        param.state[s] = 0;
        param.realWorld[s] = param.StateToRealWorld(0);
    }
    return param;
}

// Every event as a line: "modified 0", "active 1", "title 1 Verse", "loaded".
class RecordingListener : public ZCAlgorithmListener
{
public:
    void PresetLoaded(const CPresetInfo&) override { events.push_back("loaded"); }
    void PresetModified(EPluginSetup setup) override
    {
        events.push_back("modified " + std::to_string(setup));
    }
    void ActiveSetupChanged(EPluginSetup setup) override
    {
        events.push_back("active " + std::to_string(setup));
    }
    void SetupTitleChangedWithString(EPluginSetup setup, const zxZefraV9_7::ZCFixedStringBase& title) override
    {
        events.push_back("title " + std::to_string(setup) + " " + title.c_str());
    }
    std::vector<std::string> events;
};

// Every call as a line: "value 2 500", "touch 2", "release 2", "pointer 7".
class LoggingControl : public ZCParamControllerInterface
{
public:
    void NotifySetControlValue(unsigned long index, double state) override
    {
        calls.push_back("value " + std::to_string(index) + " " + std::to_string(static_cast<int>(state)));
    }
    void NotifyTouch(unsigned long index) override { calls.push_back("touch " + std::to_string(index)); }
    void NotifyRelease(unsigned long index) override { calls.push_back("release " + std::to_string(index)); }
    void UpdatePointer(unsigned long registration) override
    {
        calls.push_back("pointer " + std::to_string(registration));
    }
    void UpdateDisabledMode(unsigned long index) override
    {
        calls.push_back("disabled " + std::to_string(index));
    }
    std::vector<std::string> calls;
};

// A GUI with or without images that counts the MIDI events offered to its controls.
class FakeGUI : public ZCAlgorithmGUIInterface
{
public:
    explicit FakeGUI(bool images = true) : m_Images(images) {}
    bool DrawsImages() const override { return m_Images; }
    int MidiProcessControlChange(zxZefraV9_7::zxMIDI::ZefraMidiEvent&, bool& consumed) override
    {
        ++midiEvents;
        consumed = true;
        return 0;
    }
    int SaveControlsToPreset(CPresetInfo*) override { return 0; }
    void ClearMidiControlsAttachment(CPresetInfo*) override {}
    int LoadControlsFromPreset(CPresetInfo*, sPresetData*, EPluginSetup) override { return 0; }
    void RefreshWholeView() override {}
    void* GetPluginView() const override { return nullptr; }
    int midiEvents = 0;

private:
    bool m_Images;
};

// The parameters into the algorithm (without resources the table stays as given: FinishCreate scales
// it and registers its meters), then the fake host's memory with a margin, the callback (the fake's
// or one that passes on to it), that many coefficient and state words at offset 4, and the process
// made active when asked; the host's calls are cleared.
inline void ConnectToFakeHost(cALGORITHM& algorithm, TQFakeFrameworkHost& host,
                              std::vector<zxZefraV9_7::sCONTROL_PARAM> params, int coefs, int states,
                              ZTExecCallBack callback, bool active = true)
{
    for (zxZefraV9_7::sCONTROL_PARAM& param : params)
        algorithm.GetParams().push_back(param);
    algorithm.FinishCreate();
    host.SetUpMemory(static_cast<size_t>(coefs + 8), static_cast<size_t>(states + 8));
    algorithm.SetExecCallBack(callback, host.RefCon());
    zxZefraV9_7::SDSPReqRes& requirements = algorithm.GetDSPReqResRef();
    requirements.fInternalY = coefs;
    requirements.fInternalX = states;
    requirements.fMaxSampleRate = 96000;
    algorithm.InitData();
    algorithm.SetCoefsOfs(4);
    algorithm.SetStatesOfs(4);
    if (active)
        algorithm.SetProcessActive(true);
    host.ClearCalls();
}

// An algorithm without resources whose requirements are set in code: 32 coefficient and 64 state
// words at the offsets the host chose, connected to the fake host and initialised.
class ConnectedAlgorithmTest : public ModelTest
{
protected:
    static constexpr int kCoefs = 32;
    static constexpr int kStates = 64;

    // The algorithm of the test plug-in's component, or of the one given (its own bundle path).
    void Connect(std::vector<zxZefraV9_7::sCONTROL_PARAM> params = {}, bool active = true,
                 const zxZefraV9_7::ZefraComponentInfo& info = TestComponent())
    {
        algorithm = MakeAlgorithm(info);
        ConnectToFakeHost(*algorithm, host, std::move(params), kCoefs, kStates,
                          &TQFakeFrameworkHost::CallBack, active);
    }

    // The coefficient word i of the host's active bank as the fraction the plug-in wrote.
    double ActiveCoef(int i)
    {
        double value = 0;
        algorithm->GetConverters().fDSPToFrac(&host.Bank(host.ActiveBank())[size_t(4 + i)], &value);
        return value;
    }

    TQFakeFrameworkHost host{64};
    std::unique_ptr<TQTestAlgorithm> algorithm;
};

} // namespace tq_framework_test
