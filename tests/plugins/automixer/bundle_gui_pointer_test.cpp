// The bundle's GUI entry points and the algorithm's own GUI pointer: ZP_InitGUI gives the algorithm its
// GUI for the view switch and the window state; ZP_DisposeGUI and a second ZP_CreateGUI take it back
// before that GUI is deleted, so a later view change or 'twsc' reaches no deleted GUI. The entry points'
// source is compiled in, on the algorithm of the fake host and a GUI that records what reaches it.
#include "tests/plugins/automixer/TamselTestSupport.h"

#include "framework/gui/host/CStandardGUI_X.h"
#include "hosting/shared/components/PluginInstance.h"
#include "plugins/automixer/ZCTamselMixerGUIInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

extern "C" int ZP_InitGUI(zxZefraV9_7::PluginInstance* instance, bool withoutImages);
extern "C" int ZP_DisposeGUI(zxZefraV9_7::PluginInstance* instance);
extern "C" int ZP_CreateGUI(zxZefraV9_7::PluginInstance* instance);

namespace
{

using namespace tq_automixer_test;

// What reached any recording GUI, alive or not: kept outside the GUIs.
std::vector<std::string>& Reached()
{
    static std::vector<std::string> calls;
    return calls;
}

class RecordingWindow : public ZCTamselMixerGUIInterface
{
public:
    int ReplaceSubView(const std::vector<unsigned long>& from, const std::vector<unsigned long>& to) override
    {
        Reached().push_back("view " + std::to_string(long(from.at(0))) + " " +
                            std::to_string(long(to.at(0))));
        return 0;
    }
    void ShowMaximizeButton(int state) override { Reached().push_back("window " + std::to_string(state)); }
};

class RecordingGUI : public CStandardGUI_X, public RecordingWindow
{
public:
    explicit RecordingGUI(zxZefraV9_7::ZTResContainerType& container) : CStandardGUI_X(container, nullptr) {}
    ~RecordingGUI() override { Reached().push_back("deleted"); }
};

class TamselGUIPointer : public TamselAlgorithmTest<cTamselMixer_AlgT<3, 64>>
{
protected:
    void SetUp() override
    {
        TamselAlgorithmTest::SetUp();
        Reached().clear();
        m_Instance.fAlgorithm = algorithm.get();
    }
    void TearDown() override
    {
        ZP_DisposeGUI(&m_Instance);
        m_Instance.fAlgorithm = nullptr;
    }
    // A GUI as ZP_CreateGUI leaves it, then ZP_InitGUI.
    RecordingGUI* MakeGUI()
    {
        auto* gui = new RecordingGUI(m_Container);
        m_Instance.fGUI = static_cast<CStandardGUI_X*>(gui);
        algorithm->SetGUI(gui);
        EXPECT_EQ(ZP_InitGUI(&m_Instance, true), 0);
        return gui;
    }
    void SwitchView(double view)
    {
        Change(cTamselMixer_ALG::kView, view);
        algorithm->UpdateDisplay(cTamselMixer_ALG::kView);
    }
    void WindowState(int state) { algorithm->SetPluginInfo_int32_t(0x74777363 /* 'twsc' */, state, 0); }

    zxZefraV9_7::PluginInstance m_Instance;
    zxZefraV9_7::ZTResContainerType m_Container = nullptr;
};

TEST_F(TamselGUIPointer, DisposingOfTheGUITakesItFromTheAlgorithmFirst)
{
    RecordingGUI* gui = MakeGUI();
    EXPECT_EQ(algorithm->GetTamselGUI(), static_cast<ZCTamselMixerGUIInterface*>(gui));
    SwitchView(3);
    WindowState(1);
    EXPECT_EQ(Reached(), (std::vector<std::string>{"view -1 3", "window 1"}));
    EXPECT_EQ(ZP_DisposeGUI(&m_Instance), 0);
    EXPECT_EQ(m_Instance.fGUI, nullptr);
    EXPECT_EQ(algorithm->GetTamselGUI(), nullptr);
    // The view and the window state change with no GUI: nothing reaches the deleted one.
    SwitchView(5);
    WindowState(0);
    EXPECT_EQ(Reached(), (std::vector<std::string>{"view -1 3", "window 1", "deleted"}));
}

TEST_F(TamselGUIPointer, MakingTheGUIAgainTakesTheOldOneFromTheAlgorithmFirst)
{
    MakeGUI();
    // No bundle to attach the new GUI's resources from: the old GUI is gone all the same.
    EXPECT_NE(ZP_CreateGUI(&m_Instance), 0);
    EXPECT_EQ(m_Instance.fGUI, nullptr);
    EXPECT_EQ(algorithm->GetTamselGUI(), nullptr);
    SwitchView(2);
    WindowState(1);
    EXPECT_EQ(Reached(), (std::vector<std::string>{"deleted"}));
}

} // namespace
