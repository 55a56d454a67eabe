// The all-controls GUI of the test plug-in's bundle ("GUIXML" 1100: every control class and toolbar
// type of the toolkit's factories) on the test plug-in's algorithm, connected to the fake host: the
// bundle's tree and pictures copied into a bundle of the test's own as its GUI tree, the parameters
// the tree names made in code.
#pragma once

#include "framework/gui/controls/ZUControlFactories.h"
#include "tests/framework/gui/TQTestGUI.h"
#include "tests/framework/model/AlgorithmTestSupport.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "framework/model/textures/ZCNonSharedTexturesMaster.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <dirent.h>
#include <memory>
#include <string>
#include <vector>

namespace tq_all_controls
{

using namespace zxZefraV9_7;
using tq_framework_test::LinearParam;
using tq_framework_test::ToggleParam;

// The class names of the factories' tables, in their order.
inline const std::vector<std::string>& ControlClassNames()
{
    // Built on the first call and shared afterwards, since callers get a reference to it. The
    // golden test looks up each of these names among the classes the tree produced, so order does
    // not matter there. The control factory also makes CDummyControl, which is left out here, so
    // the tree need not contain one.
    static const std::vector<std::string> names = {"TextKnob",
                                                   "MFTextKnob",
                                                   "Toggle",
                                                   "Slider",
                                                   "Popup",
                                                   "DynamicPopup",
                                                   "Marker",
                                                   "Graph",
                                                   "VU",
                                                   "RotationKnob",
                                                   "RotationKnobMeter",
                                                   "RadioButton",
                                                   "DigitDisplay",
                                                   "IncDec",
                                                   "ScrollerButton",
                                                   "Scrollbar",
                                                   "LRB",
                                                   "ZoomVerticesGraph",
                                                   "MultiThumbSlider",
                                                   "ControlForAutomation",
                                                   "AutoTrim",
                                                   "FixedStateToggleWithOff",
                                                   "NoGUI",
                                                   "Arc",
                                                   "ArcMarker",
                                                   "Bar",
                                                   "BarMarker"};
    return names;
}
inline const std::vector<std::string>& ToolbarTypes()
{
    // Here the order counts: the golden test compares this whole vector with the types of the
    // built toolbar buttons, so a new type must stand where the tree has its button.
    static const std::vector<std::string> types = {"Switch",         "Copy",  "Save",       "Load",
                                                   "About",          "Undo",  "Redo",       "Help",
                                                   "PluginSpecific", "Reset", "PrevPreset", "NextPreset"};
    return types;
}

// The parameters the tree names.
enum EParam
{
    // The values start at 0 and serve as indices into the vector from Params() and into the
    // algorithm's parameters. A parameter added here needs its entry at the same place there.
    kFader,
    kThumb,
    kLevel,
    kKnob,
    kSteps,
    kToggle,
    kFixed,
    kRadio,
    kArc,
    kArcMark,
    kBar,
    kBarMark,
    kChoice,
    kDynamic,
    kChannel,
    kTime,
    kText,
    kTrim,
    kAuto,
    kHidden,
    kCount,
    kScroll,
    kZoom,
    kCurve,
    kDotH,
    kDotV,
    kNumParams
};

// Returns a new vector on each call, so a test may change its copy without touching another's.
inline std::vector<sCONTROL_PARAM> Params()
{
    // One entry per EParam value, in the same order: Fader is 0, Steps is 4, DotV is 25, which
    // makes kNumParams 26. Swapping two entries would give a control the range and text of another
    // parameter.
    std::vector<sCONTROL_PARAM> params = {
        LinearParam("Fader", 0, 1, 0.001), LinearParam("Thumb", 0, 1, 0.001),
        LinearParam("Level", 0, 1, 0.001), LinearParam("Knob", 0, 1, 0.001),
        ToggleParam("Steps", 8),           ToggleParam("Toggle", 2),
        ToggleParam("Fixed", 3),           ToggleParam("Radio", 4),
        LinearParam("Arc", 0, 1, 0.001),   LinearParam("ArcMark", 0, 1, 0.001),
        LinearParam("Bar", 0, 1, 0.001),   LinearParam("BarMark", 0, 1, 0.001),
        ToggleParam("Choice", 4),          ToggleParam("Dynamic", 4),
        ToggleParam("Channel", 2),         LinearParam("Time", 0, 1000, 1),
        LinearParam("Text", -20, 20, 0.1), LinearParam("Trim", -20, 20, 0.1),
        LinearParam("Auto", 0, 1, 0.001),  LinearParam("Hidden", 0, 1, 0.001),
        LinearParam("Count", 0, 100, 1),   LinearParam("Scroll", 0, 1, 0.001),
        LinearParam("Zoom", 1, 8, 0.01),   LinearParam("Curve", 0, 1, 0.001),
        LinearParam("DotH", 0, 1, 0.001),  LinearParam("DotV", 0, 1, 0.001)};
    // Shows seconds as minutes and seconds: 65 gives 01:05, and the top of the range, 1000, gives
    // 16:40.
    params[kTime].displayFunc = [](double, double seconds, ZCFixedStringBase& text)
    {
        char shown[16];
        // The cast cuts towards zero, so adding 0.5 first rounds to the nearest second: 64.6
        // becomes 65. That works because the range starts at 0 and has no negative values.
        const int s = static_cast<int>(seconds + 0.5);
        std::snprintf(shown, sizeof shown, "%02d:%02d", s / 60, s % 60);
        text = shown;
    };
    // Both run from -20 to 20 and show one decimal, so they share one display function.
    for (int p : {kText, kTrim})
        params[static_cast<size_t>(p)].displayFunc = [](double, double value, ZCFixedStringBase& text)
        {
            char shown[16];
            std::snprintf(shown, sizeof shown, "%.1f", value);
            text = shown;
        };
    return params;
}

// The states the pictures show.
inline void SetStates(cALGORITHM& algorithm)
{
    // States are positions, not real values: kText gets 750 although its values only reach 20.
    // Toggles take the index of a position, so kSteps at 5 is the sixth of eight. kAuto, kHidden
    // and kCurve are not listed and keep the state they were created with.
    const std::vector<std::pair<int, double>> states = {
        {kFader, 700}, {kThumb, 300},  {kLevel, 650}, {kKnob, 400},    {kSteps, 5},  {kToggle, 1},
        {kFixed, 2},   {kRadio, 2},    {kArc, 600},   {kArcMark, 250}, {kBar, 450},  {kBarMark, 800},
        {kChoice, 2},  {kDynamic, 1},  {kChannel, 1}, {kTime, 65},     {kText, 750}, {kTrim, 350},
        {kCount, 30},  {kScroll, 400}, {kZoom, 200},  {kDotH, 500},    {kDotV, 500}};
    for (const auto& [param, state] : states)
        for (int setup = 0; setup < 2; ++setup)
        {
            // The record is written directly, so nothing else derives its values: both entries of
            // state and realWorld must be set together, or the parameter would hold two different
            // values.
            sCONTROL_PARAM& record = algorithm.GetParams()[static_cast<size_t>(param)];
            record.state[setup] = state;
            record.realWorld[setup] = record.StateToRealWorld(state);
        }
    // Runs for every parameter, the unlisted ones too, and only after all states are in place.
    for (unsigned long i = 0; i < algorithm.GetNumParams(); ++i)
        algorithm.UpdateDisplay(i);
}

// A bundle in the folder whose GUI tree and pictures are the test plug-in's all-controls ones.
inline std::string MakeBundle(const std::string& folder)
{
    const std::string bundle = folder + "/AllControls.bundle";
    const std::string from = std::string(TQ_TEST_PLUGIN_BUNDLE) + "/Contents/Resources/";
    const std::string to = bundle + "/Contents/Resources/";
    // An Info.plist with an empty dictionary is enough for the container the tests open.
    tq_test::WriteFile(bundle + "/Contents/Info.plist",
                       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict></dict></plist>\n");
    tq_test::WriteFile(to + "extensions.txt", "PNG_ .png\n");
    // The tree changes its number from 1100 to 1000 on the way; its content is copied unchanged.
    tq_test::WriteFile(to + "GUIXML/1000", tq_test::ReadFile(from + "GUIXML/1100"));
    // Without a picture folder opendir returns null, and the bundle is made with the tree alone.
    if (DIR* pictures = ::opendir((from + "PNG_").c_str()))
    {
        while (dirent* entry = ::readdir(pictures))
        {
            // The entry belongs to the directory stream and may be overwritten by the next
            // readdir, so the name is copied.
            const std::string name = entry->d_name;
            // The length test comes first because size() - 4 would wrap around for shorter names
            // such as "." and "..". The comparison is case-sensitive, so a name ending in .PNG is
            // passed over.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
                tq_test::WriteFile(to + "PNG_/" + name, tq_test::ReadFile(from + "PNG_/" + name));
        }
        ::closedir(pictures);
    }
    return bundle;
}

// The GUI on the bundle, finished; its textures in the registry given.
class AllControlsTest : public tq_framework_test::ModelTest
{
protected:
    // The texture registry may be null, as in the pointer test. Where one is given, the caller
    // keeps it alive longer than the GUI and releases its textures afterwards.
    void Build(zxOGL::Draw::ZCNonSharedTexturesMaster* textures)
    {
        Open(MakeBundle(folder.path()));
        algorithm = std::make_unique<tq_framework_test::TQTestAlgorithm>(
            tq_framework_test::TestComponent(kNativeCompType4CC, folder.path() + "/AllControls.bundle"),
            m_Container);
        tq_framework_test::ConnectToFakeHost(*algorithm, host, Params(), 64, 64,
                                             &tq_framework_test::TQFakeFrameworkHost::CallBack);
        // Must follow the connection, which brings in the parameters that SetStates indexes, and
        // comes before the GUI is made, so the controls are built on the final states.
        SetStates(*algorithm);
        gui = std::make_unique<tq_framework_test::TQTestGUI>(m_Container, textures);
        ASSERT_EQ(0, gui->InitDefaultGUI(algorithm.get()));
        algorithm->SetGUI(gui.get());
        ASSERT_EQ(0, gui->FinishCreate());
        // SetStates updated the displays before there was a GUI; this second round runs with the
        // GUI attached and finished.
        for (unsigned long i = 0; i < algorithm->GetNumParams(); ++i)
            algorithm->UpdateDisplay(i);
    }
    void TearDown() override
    {
        // gui is null when the test was skipped before Build or has already released it. The GUI
        // goes before the algorithm it was initialised with, and both go before the base class
        // tears down the container.
        if (gui)
            gui->Dispose();
        gui.reset();
        algorithm.reset();
        tq_framework_test::ModelTest::TearDown();
    }
    // The control of that name (null for none).
    cControl_X* Control(const char* name) const { return gui->GetControlPtrByName(name); }

    // Members are destroyed in reverse order, so the folder is declared first to outlast
    // everything built from the bundle in it, and the host outlasts the algorithm connected to it.
    tq_test::TQTempFolder folder;
    tq_framework_test::TQFakeFrameworkHost host{64};
    std::unique_ptr<tq_framework_test::TQTestAlgorithm> algorithm;
    std::unique_ptr<tq_framework_test::TQTestGUI> gui;
};

} // namespace tq_all_controls
