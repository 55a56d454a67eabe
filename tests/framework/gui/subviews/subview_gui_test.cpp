// The sub-view GUI: preparation from the GUI tree, showing and hiding sub-views by path, the number of
// controllers, index-based host operations that reach ordinary controls by list position and copies by
// automation index, the placeholder controls of the control order, and disposal.
#include "tests/framework/gui/subviews/TQSubViewTestSupport.h"

#include "framework/gui/controls/CDummyControl.h"
#include "pluginapi/ControllerAutomationInfoVer9.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using namespace zxZefraV9_7;
using namespace tq_framework_test;

// Ten ordinary controls "C0" … "C9"; a strip batch of three entries (gain, mute and a label that is
// not automatable); the sub-views given.
std::string StripTree(const std::string& subViews, const std::string& extra = "")
{
    // The ordinary controls are 10 high and 20 apart, so they never overlap. Each strip adds three
    // controls, of which only the gain and the mute are automatable and bound to an array; the
    // label makes list positions and automation indices differ.
    std::string controls;
    for (int i = 0; i < 10; ++i)
        controls += TreeControl("C" + std::to_string(i), 0, 20 * i);
    return SubViewTree(controls,
                       TreeControl("Gain", 0, 0, "Gain") + TreeControl("Mute", 0, 20, "Mute") +
                           TreeControl("Label", 0, 40, "", false),
                       TreeBatch("Strip", 50, 100, {"Gain", "Mute", "Label"}), subViews, extra);
}

// Four top sub-views of one strip each; the third has a child of one more strip.
std::string FourViews()
{
    // Strips are named in creation order, a view's own before its child's: View 0 gets 1, View 1
    // gets 2, View 2 gets 3, Inner gets 4 and View 3 gets 5. The names expected in the tests below
    // rest on this.
    std::string views;
    for (int k = 0; k < 4; ++k)
        views += TreeSubView("View " + std::to_string(k), 0, 0, 400, 300, "Strip", 1, "",
                             k == 2 ? TreeSubView("Inner", 0, 0, 400, 300, "Strip", 1) : "");
    return StripTree(views);
}

class SubViewGUI : public SubViewGUITest
{
protected:
    // Names of the controls behind the ten ordinary ones of StripTree. It fits only while the list
    // still starts with those ten, since shown copies are appended after them.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> names;
        for (size_t i = 10; i < m_GUI->GetControls().size(); ++i)
            names.push_back(m_GUI->GetControl(i)->GetNamePtr().c_str());
        return names;
    }
};

TEST_F(SubViewGUI, EdgeCases)
{
    struct Case
    {
        const char* what;
        std::function<void()> check;
    };
    // Each check builds its own GUI, so the cases do not depend on each other. An ASSERT that
    // fails inside a lambda leaves only that lambda, and the remaining cases still run.
    const Case cases[] = {
        {"before preparation the first index is all ones: every index goes to the control list",
         [this]
         {
             // Read skips the preparation, so no index can reach the sub-view side: index 10 is
             // simply one past the ten listed controls and gives -5016.
             TQSubViewGUI& gui = Read(StripTree(TreeSubView("V", 0, 0, 400, 300, "Strip", 4)));
             EXPECT_EQ(gui.GetFirstSubViewIndex(), ~uint64_t(0));
             EXPECT_EQ(gui.SetControllerValue(3, 100), 0);
             EXPECT_EQ(gui.SetControllerValue(10, 100), -5016);
             EXPECT_EQ(gui.SetControlHighlightInfo(9, true, false), 0);
             EXPECT_EQ(gui.SetControlHighlightInfo(10, true, false), -5016);
             ControllerAutomationInfoVer9 info;
             info.PresetForQuery(9);
             EXPECT_EQ(gui.GetControlAutomationInfo(&info), 0);
             EXPECT_STREQ(info.fName, "C9");
             EXPECT_EQ(gui.GetControlPtrControlIndex(4), gui.GetControl(4));
             EXPECT_TRUE(gui.GetTopSubViews()[0]->GetRows().empty()) << "nothing created yet";
         }},
        {"22 controllers while the 12 copies are hidden, 34 once shown",
         [this]
         {
             // Four copies of three controls make 12. The controller count is the list length plus
             // all copies in the tree, so hidden it is 10 + 12 = 22. Showing the copies lengthens
             // the list to 22 while the tree still counts them, which gives 34.
             TQSubViewGUI& gui = Build(StripTree(TreeSubView("V", 0, 0, 400, 300, "Strip", 4)));
             EXPECT_EQ(gui.GetFirstSubViewIndex(), 10u);
             EXPECT_EQ(gui.GetControls().size(), 10u);
             EXPECT_EQ(gui.GetNumControllers(), 22u);
             EXPECT_EQ(gui.AddSubViewControls({0}), 0);
             EXPECT_EQ(gui.GetControls().size(), 22u);
             EXPECT_EQ(gui.GetNumControllers(), 34u);
             EXPECT_EQ(gui.GetSelectableList().size(), 22u) << "the selection list is rebuilt";
         }},
        {"ReplaceSubView {2} by {2} does nothing; {2} by {3} swaps the controls",
         [this]
         {
             // View 2 brings its own strip and that of its child, 10 + 6 = 16 controls. Swapping
             // it for View 3 takes out six and adds three, so the selection list ends at 13.
             TQSubViewGUI& gui = Build(FourViews());
             ASSERT_EQ(gui.AddSubViewControls({2}), 0);
             EXPECT_EQ(Shown(), (std::vector<std::string>{"Gain 3", "Mute 3", "Label 3", "Gain 4", "Mute 4",
                                                          "Label 4"}))
                 << "with the child";
             EXPECT_EQ(gui.ReplaceSubView({2}, {2}), 0);
             EXPECT_EQ(gui.GetControls().size(), 16u);
             EXPECT_EQ(gui.ReplaceSubView({2}, {3}), 0);
             EXPECT_EQ(Shown(), (std::vector<std::string>{"Gain 5", "Mute 5", "Label 5"}));
             EXPECT_EQ(gui.GetSelectableList().size(), 13u);
             // From no view ({-1}) to one, and a path into a child.
             EXPECT_EQ(gui.ReplaceSubView({3}, {~0ul}), 0);
             EXPECT_EQ(gui.GetControls().size(), 10u);
             // The first path element picks the top sub-view and the next one its child, so {2, 0}
             // shows Inner alone, without the strip of View 2 itself.
             EXPECT_EQ(gui.ReplaceSubView({~0ul}, {2, 0}), 0);
             EXPECT_EQ(Shown(), (std::vector<std::string>{"Gain 4", "Mute 4", "Label 4"}));
         }},
        {"adding a shown sub-view adds nothing and still rebuilds the selection list",
         [this]
         {
             TQSubViewGUI& gui = Build(FourViews());
             ASSERT_EQ(gui.AddSubViewControls({1}), 0);
             // The qualified call goes past the sub-view GUI's own version to the base class. The
             // list now has 14 controls but the selection list still 13, which lets the next call
             // prove that it rebuilds even when it adds nothing.
             gui.CStandardGUI_X::AddNewControl(new TQTestControl(&gui), false);
             EXPECT_EQ(gui.GetSelectableList().size(), 13u);
             EXPECT_EQ(gui.AddSubViewControls({1}), 0);
             EXPECT_EQ(gui.GetControls().size(), 14u);
             EXPECT_EQ(gui.GetSelectableList().size(), 14u);
             EXPECT_EQ(gui.AddSubViewControls({7}), 0) << "beyond the top sub-views: nothing added";
             EXPECT_EQ(gui.GetControls().size(), 14u);
         }},
        {"AddNewControl while copies are shown moves the first index to the new length",
         [this]
         {
             // Ten ordinary controls, three copies and the new control make 14. Showing copies
             // alone had left the first index at 10; adding or deleting a control sets it to the
             // list length.
             TQSubViewGUI& gui = Build(FourViews());
             ASSERT_EQ(gui.AddSubViewControls({0}), 0);
             EXPECT_EQ(gui.GetFirstSubViewIndex(), 10u);
             EXPECT_EQ(gui.AddNewControl(new TQTestControl(&gui), true), 0);
             EXPECT_EQ(gui.GetFirstSubViewIndex(), 14u);
             EXPECT_EQ(gui.DeleteControl(gui.GetControl(0), true), 0);
             EXPECT_EQ(gui.GetFirstSubViewIndex(), 13u);
             // With C0 gone, C1 to C9 fill positions 0 to 8, so position 9 holds the first shown
             // copy. The refused deletion leaves the list at 13.
             EXPECT_EQ(gui.DeleteControl(gui.GetControl(9), true), -1) << "a copy belongs to its sub-view";
             EXPECT_EQ(gui.GetControls().size(), 13u);
         }},
        {"a control order naming Dummy twice inserts two placeholders",
         [this]
         {
             // A placeholder goes before C3 and another before C7. The first one shifts all that
             // follows by one, so the second lands at position 8 and C7 at 9.
             std::string order = "<ControlOrder_List><ControlOrder>";
             for (int i = 0; i < 10; ++i)
                 order += (i == 3 || i == 7 ? "<Dummy/>" : "") + std::string("<Control Name=\"C") +
                          std::to_string(i) + "\"/>";
             order += "</ControlOrder></ControlOrder_List>";
             TQSubViewGUI& gui = Build(StripTree(TreeSubView("V", 0, 0, 400, 300, "Strip", 2), order));
             ASSERT_EQ(gui.GetControls().size(), 12u);
             EXPECT_NE(dynamic_cast<CDummyControl*>(gui.GetControl(3)), nullptr);
             EXPECT_NE(dynamic_cast<CDummyControl*>(gui.GetControl(8)), nullptr);
             EXPECT_STREQ(gui.GetControl(8)->GetNamePtr().c_str(), "Dummy");
             EXPECT_STREQ(gui.GetControl(9)->GetNamePtr().c_str(), "C7");
             EXPECT_EQ(gui.GetFirstSubViewIndex(), 12u) << "placeholders count as ordinary controls";
             // A placeholder takes up a position but is registered for no parameter.
             EXPECT_TRUE(gui.GetControl(3)->GetRegistrations().empty());
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.check();
        // Shown and hidden copies live as long as the GUI, so it must be gone before the live
        // count can be 0.
        m_GUI.reset();
        EXPECT_EQ(TQTestControl::Live(), 0) << c.what;
    }
}

TEST_F(SubViewGUI, HostOperationsReachCopiesByAutomationIndex)
{
    // No view is shown in this test, so the list keeps its ten controls and indices from 10 on are
    // found through the sub-views alone.
    TQSubViewGUI& gui = Build(FourViews());
    EXPECT_EQ(gui.SetAutomationRefConsToSubViews(), 0);
    // Two automatable controls per strip; view 2 numbers its child first.
    const ZCSubView& view2 = *gui.GetTopSubViews()[2];
    // Labels get no index. View 0 takes 10 and 11, View 1 takes 12 and 13, Inner 14 and 15, View 2
    // itself 16 and 17, View 3 18 and 19; 20 is the first index without a control.
    EXPECT_EQ(gui.GetControlPtrControlIndex(10), gui.GetTopSubViews()[0]->GetRows()[0][0]);
    EXPECT_EQ(gui.GetControlPtrControlIndex(14), view2.GetChildren()[0]->GetRows()[0][0]);
    EXPECT_EQ(gui.GetControlPtrControlIndex(16), view2.GetRows()[0][0]);
    EXPECT_EQ(gui.GetControlPtrControlIndex(5), gui.GetControl(5));
    EXPECT_EQ(gui.GetControlPtrControlIndex(20), nullptr);

    ControllerAutomationInfoVer9 info;
    // Index 17 is the mute of View 2's own strip. That strip was created third, although it is
    // numbered after its child, and names count from 1 while array elements count from 0: "Mute 3"
    // is bound to "Mute_2".
    info.PresetForQuery(17);
    EXPECT_EQ(gui.GetControlAutomationInfo(&info), 0);
    EXPECT_STREQ(info.fName, "Mute 3");
    EXPECT_EQ(info.fParamIndex, static_cast<long>(ParamIndex("Mute_2")));
    info.PresetForQuery(3);
    EXPECT_EQ(gui.GetControlAutomationInfo(&info), 0);
    EXPECT_STREQ(info.fName, "C3");
    info.PresetForQuery(20);
    EXPECT_EQ(gui.GetControlAutomationInfo(&info), -5016);

    // A host value reaches the copy's parameter, hidden or shown.
    const unsigned long gain3 = ParamIndex("Gain_2");
    // Index 16 is the gain of the same strip. The value is read back from the algorithm's active
    // setup, so the test covers the whole way from the host index to the parameter.
    EXPECT_EQ(gui.SetControllerValue(16, 500), 0);
    EXPECT_EQ(m_Algorithm->GetParams()[gain3].state[m_Algorithm->GetActiveSetup()], 500);
    EXPECT_EQ(gui.SetControllerValue(20, 500), -5016);
    EXPECT_EQ(gui.SetControlHighlightInfo(16, false, true), 0);
    EXPECT_EQ(gui.SetControlHighlightInfo(20, false, true), -5016);

    // By row, entry and path.
    EXPECT_EQ(gui.GetSubViewControlPtr(0, 1, {2, 0}), view2.GetChildren()[0]->GetRows()[0][1]);
    // A strip has entries 0 to 2 and each view only row 0. An empty path names no view, and {4}
    // lies behind the last top view.
    EXPECT_EQ(gui.GetSubViewControlPtr(0, 3, {2}), nullptr);
    EXPECT_EQ(gui.GetSubViewControlPtr(1, 0, {2}), nullptr);
    EXPECT_EQ(gui.GetSubViewControlPtr(0, 0, {}), nullptr);
    EXPECT_EQ(gui.GetSubViewControlPtr(0, 0, {4}), nullptr);
    uint64_t param = 0;
    EXPECT_EQ(gui.GetSubViewLeadParamID(0, 0, {1}, param), 0);
    EXPECT_EQ(param, ParamIndex("Gain_1"));
    // The two failures differ: -19 means the control exists but is bound to nothing, -1 means
    // there is no control at that entry.
    EXPECT_EQ(gui.GetSubViewLeadParamID(0, 2, {1}, param), -19) << "the label has no registration";
    EXPECT_EQ(gui.GetSubViewLeadParamID(0, 3, {1}, param), -1);
}

TEST_F(SubViewGUI, DisposalDeletesEveryControlOnce)
{
    {
        TQSubViewGUI& gui = Build(FourViews());
        // An empty path stands for the whole tree: five strips of three controls join the ten
        // ordinary ones. Hiding View 2 then takes out two strips, since its child goes with it.
        ASSERT_EQ(gui.AddSubViewControls({}), 0);
        EXPECT_EQ(gui.GetControls().size(), 25u) << "every sub-view and its descendants";
        EXPECT_EQ(gui.RemoveSubViewControls({2}), 0);
        EXPECT_EQ(gui.GetControls().size(), 19u);
        // At this point nine copies are shown and six hidden, and both kinds must be deleted. The
        // GUI object itself stays until the next Build resets it, so its destructor also runs
        // after an explicit Dispose.
        gui.Dispose();
        EXPECT_TRUE(gui.GetTopSubViews().empty());
        EXPECT_TRUE(gui.GetBatches().empty());
        EXPECT_EQ(TQTestControl::Live(), 0);
    }
    // Without Dispose, the destructor takes the shown copies out of the list before the base deletes it.
    TQSubViewGUI& gui = Build(FourViews());
    ASSERT_EQ(gui.AddSubViewControls({1}), 0);
    // The three shown copies are in the control list and in their sub-view at once, so two owners
    // could delete them.
    m_GUI.reset();
    EXPECT_EQ(TQTestControl::Live(), 0);
}

} // namespace
