// The sub-view GUI's preparation results and a GUI without sub-views: the template-name map refuses a
// name met twice, the batch binding answers the last batch's result, and an index beyond the control
// list that no sub-view can know is refused rather than reported as handled.
#include "tests/framework/gui/subviews/TQSubViewTestSupport.h"

#include "pluginapi/ControllerAutomationInfoVer9.h"

#include <gtest/gtest.h>

namespace
{

using namespace zxZefraV9_7;
using namespace tq_framework_test;

class SubViewPreparation : public SubViewGUITest
{
};

TEST_F(SubViewPreparation, TemplateNamesAndBatchResults)
{
    {
        // This tree holds no templates and nothing is prepared, so the map starts empty and holds
        // only what the two direct calls put in.
        TQSubViewGUI& gui = Read("<GUITree version=\"4\"/>");
        // The controls live on the stack and outlast the GUI, which is reset at the end of the
        // block, so the map may refer to them but must not delete them.
        TQTestControl a(&gui), b(&gui), again(&gui);
        a.SetName(ZCFixedString<63>("Gain"));
        b.SetName(ZCFixedString<63>("Mute"));
        again.SetName(ZCFixedString<63>("Gain"));
        EXPECT_EQ(gui.CreateMapTemplateControlNameToData({&a, &b}), 0);
        EXPECT_EQ(gui.CreateMapTemplateControlNameToData({&again}), -1) << "already in the map";
        EXPECT_EQ(gui.GetTemplateMap().size(), 2u);
        // Entering a template is not a copy: the count starts at 0 and rises only when sub-views
        // clone it.
        EXPECT_EQ(gui.GetTemplateMap().at(ZCFixedString<63>("Gain")).m_Count, 0u);
        m_GUI.reset();
    }
    struct Case
    {
        const char* what;
        std::string batches;
        int result;
    };
    const std::string good = TreeBatch("Good", 50, 100, {"Gain"});
    const std::string broken = TreeBatch("Broken", 50, 100, {"Gain", "Nobody"});
    // "Nobody" has no template control, so "Broken" fails with -1. A good batch after it turns the
    // answer back to 0, so a 0 does not prove that every batch was bound.
    const Case cases[] = {
        {"no batches", "", 0},
        {"a broken batch before a good one", broken + good, 0},
        {"a good batch before a broken one", good + broken, -1},
    };
    for (const Case& c : cases)
    {
        // Build drops the result of InitDefaultGUI, so the binding is called once more here to see
        // its answer.
        TQSubViewGUI& gui = Build(SubViewTree("", TreeControl("Gain", 0, 0, "Gain"), c.batches, ""));
        EXPECT_EQ(gui.PrepareControlsBatches(), c.result) << c.what;
    }
}

TEST_F(SubViewPreparation, WithoutSubViewsAnIndexBeyondTheListIsRefused)
{
    // The list fills indices 0 and 1, so 2 is the first index that would belong to a sub-view.
    TQSubViewGUI& gui = Build(SubViewTree(TreeControl("C0", 0, 0) + TreeControl("C1", 0, 20), "", "", ""));
    ASSERT_EQ(gui.GetFirstSubViewIndex(), 2u);
    EXPECT_EQ(gui.GetNumControllers(), 2u);
    EXPECT_EQ(gui.SetControllerValue(1, 100), 0);
    EXPECT_EQ(gui.SetControllerValue(2, 100), ZCSubView::kIndexOutOfRange);
    EXPECT_EQ(gui.SetControlHighlightInfo(2, true, true), ZCSubView::kIndexOutOfRange);
    ControllerAutomationInfoVer9 info;
    info.PresetForQuery(2);
    EXPECT_EQ(gui.GetControlAutomationInfo(&info), ZCSubView::kIndexOutOfRange);
    EXPECT_EQ(gui.GetControlPtrControlIndex(2), nullptr);
    // With no sub-views there is nothing to number, show, hide or swap: paths that lead nowhere
    // still give 0 and the list keeps its two controls.
    EXPECT_EQ(gui.SetAutomationRefConsToSubViews(), 0);
    EXPECT_EQ(gui.AddSubViewControls({}), 0);
    EXPECT_EQ(gui.RemoveSubViewControls({}), 0);
    EXPECT_EQ(gui.ReplaceSubView({0}, {1}), 0);
    EXPECT_EQ(gui.GetControls().size(), 2u);
}

} // namespace
