// The sub-view tree and the control-template batches: layout along one axis, the batch rectangle,
// the sub-view element, copies placed, named across the tree and bound to consecutive parameters of
// their arrays, showing and hiding in a control list, automation numbering and deep copies.
#include "tests/framework/gui/subviews/TQSubViewTestSupport.h"

#include "pluginapi/ControllerAutomationInfoVer9.h"

#include <gtest/gtest.h>

namespace
{

using namespace zxZefraV9_7;
using namespace tq_framework_test;

// The function turns the space from start to end into the position of the first copy and the step
// to the next one. It is static and works on plain numbers, so no GUI is needed.
TEST(SubViewLayout, CalculateDiffAlongOneAxis)
{
    struct Case
    {
        const char* what;
        ZEAllignmentType alignment;
        uint16_t count, size, start, end, gap;
        int32_t result;
        double step;
        int16_t first;
    };
    // Unchanged outputs are marked by the sentinels -7 and -99.
    const Case cases[] = {
        {"left", eAllignLeft, 3, 50, 100, 500, 0, 0, 50, 100},
        {"top with a gap", eAllignTop, 3, 50, 100, 500, 4, 0, 54, 100},
        {"right", eAllignRight, 3, 50, 100, 500, 0, 0, 50, 350},
        {"bottom with a gap", eAllignBottom, 3, 50, 100, 500, 5, 0, 55, 340},
        {"spread", eAllignSpread, 3, 50, 100, 500, 0, 0, 175, 100},
        {"spread, more than the space", eAllignSpread, 4, 50, 0, 150, 0, 0, 0, 0},
        {"center", eAllignCenter, 3, 50, 100, 500, 0, 0, 0, 275},
        {"center, no room", eAllignCenter, 1, 50, 100, 130, 0, 0, 0, 100},
        {"end equal to start", eAllignLeft, 3, 50, 100, 100, 0, -1, -7, -99},
        {"end before start", eAllignLeft, 3, 50, 200, 100, 0, -1, -7, -99},
        {"no copies", eAllignSpread, 0, 50, 100, 500, 0, -1, -7, -99},
        {"unknown alignment", static_cast<ZEAllignmentType>(6), 3, 50, 100, 500, 0, 0, -7, -99},
    };
    for (const Case& c : cases)
    {
        // Set anew for each case, to values no case computes, so an output left untouched can be
        // told from one that was written. An empty space or no copies gives -1, but an unknown
        // alignment gives 0 and still writes nothing: a caller that checks only the result must
        // set both outputs beforehand.
        double step = -7;
        int16_t first = -99;
        EXPECT_EQ(ZCSubView::CalculateDiff(c.alignment, c.count, c.size, c.start, c.end, c.gap, step, first),
                  c.result)
            << c.what;
        EXPECT_EQ(step, c.step) << c.what;
        EXPECT_EQ(first, c.first) << c.what;
    }
}

// Reading needs neither a GUI nor an algorithm, so these cases run on a bare sub-view.
TEST(SubViewElement, ReadingEdgeCases)
{
    struct Case
    {
        const char* what;
        std::string element;
        std::string batch;
        uint64_t copies;
        ZEAllignmentType vertical, horizontal;
        ZURect<short> rect;
        size_t children;
    };
    // The rectangle type takes top, left, bottom, right, while the element is written left, top,
    // right, bottom. Both lines describe the same rectangle.
    const ZURect<short> r(20, 10, 60, 110);
    const std::string rect = "<Rect left=\"10\" top=\"20\" right=\"110\" bottom=\"60\"/>";
    // The two batch attributes behave differently. An element without a name clears the name read
    // before and its count is not taken, so 3 stays and 5 is dropped. Counts are held between 0
    // and kMaxCopies, which keeps a damaged tree from asking for billions of controls. "left" is
    // no value for the vertical axis, so the earlier "top" stays.
    const Case cases[] = {
        {"defaults", "<SubViewRect/>", "", 0, eAllignSpread, eAllignSpread, ZURect<short>(), 0},
        {"batch name without a count",
         "<SubViewRect><Control_Template_Batch_Data Name=\"Strip\"/></SubViewRect>", "Strip", 0,
         eAllignSpread, eAllignSpread, ZURect<short>(), 0},
        {"count without a name",
         "<SubViewRect><Control_Template_Batch_Data Name=\"Strip\" Num=\"3\"/>"
         "<Control_Template_Batch_Data Num=\"5\"/></SubViewRect>",
         "", 3, eAllignSpread, eAllignSpread, ZURect<short>(), 0},
        {"negative count", "<SubViewRect><Control_Template_Batch_Data Name=\"S\" Num=\"-4\"/></SubViewRect>",
         "S", 0, eAllignSpread, eAllignSpread, ZURect<short>(), 0},
        {"damaged huge count",
         "<SubViewRect><Control_Template_Batch_Data Name=\"S\" Num=\"2000000000\"/></SubViewRect>", "S",
         ZCSubView::kMaxCopies, eAllignSpread, eAllignSpread, ZURect<short>(), 0},
        {"alignments, a later one overrides, unknown values keep",
         "<SubViewRect><Alignment vertical=\"top\" horizontal=\"right\"/><Alignment vertical=\"left\" "
         "horizontal=\"sideways\"/>"
         "</SubViewRect>",
         "", 0, eAllignTop, eAllignRight, ZURect<short>(), 0},
        {"centre on both axes",
         "<SubViewRect><Alignment vertical=\"center\" horizontal=\"center\"/></SubViewRect>", "", 0,
         eAllignCenter, eAllignCenter, ZURect<short>(), 0},
        {"a later rectangle overrides",
         "<SubViewRect><Rect left=\"1\" top=\"1\" right=\"2\" bottom=\"2\"/>" + rect + "</SubViewRect>", "",
         0, eAllignSpread, eAllignSpread, r, 0},
        {"every list adds children, other children ignored",
         "<SubViewRect><SubViewRect_List><SubViewRect/><Other/><SubViewRect/></SubViewRect_List><Bogus/>"
         "<SubViewRect_List><SubViewRect/></SubViewRect_List></SubViewRect>",
         "", 0, eAllignSpread, eAllignSpread, ZURect<short>(), 3},
    };
    for (const Case& c : cases)
    {
        ZCSubView sub;
        // The parsed document is a temporary that ends with this statement, so the sub-view must
        // have taken over all it needs before the getters are called.
        sub.ReadFromXML(ParseXML(c.element).get());
        EXPECT_STREQ(sub.GetBatchName().c_str(), c.batch.c_str()) << c.what;
        EXPECT_EQ(sub.GetNumCopies(), c.copies) << c.what;
        EXPECT_EQ(sub.GetVerticalAlignment(), c.vertical) << c.what;
        EXPECT_EQ(sub.GetHorizontalAlignment(), c.horizontal) << c.what;
        EXPECT_TRUE(sub.GetRect() == c.rect) << c.what;
        EXPECT_EQ(sub.GetChildren().size(), c.children) << c.what;
    }
}

class SubViewTreeTest : public SubViewGUITest
{
};

TEST_F(SubViewTreeTest, BatchRectangleFromTheTemplateControls)
{
    struct Case
    {
        const char* what;
        int width;
        std::vector<std::string> entries;
        int32_t result;
        ZURect<short> rect;
    };
    // Rectangles are top, left, bottom, right. The two template controls together cover (10, 20,
    // 40, 110), 90 wide and 30 high. That fits a declared width of 100, so the declared size is
    // used from the origin. It does not fit 50, so the covered size is taken and moved to the
    // negated origin: top -10, left -20, bottom -10 + 30 = 20, right -20 + 90 = 70. The declared
    // height of 50 is then dropped as well.
    const Case cases[] = {
        {"fits the declared size: own offsets", 100, {"A", "B"}, 0, ZURect<short>(0, 0, 50, 100)},
        {"wider than declared: the negated origin", 50, {"A", "B"}, 0, ZURect<short>(-10, -20, 20, 70)},
        {"an entry without a template control", 100, {"A", "Nobody"}, -1, ZURect<short>(0, 0, 50, 100)},
        {"no entries", 80, {}, 0, ZURect<short>(0, 0, 50, 80)},
    };
    TQSubViewGUI& gui = Read("<GUITree version=\"4\"/>");
    // These controls are only looked up by name, so the names must be set before the batches are
    // bound.
    TQTestControl a(&gui), b(&gui);
    a.SetDrawableRect(ZURect<short>(10, 20, 40, 60));
    b.SetDrawableRect(ZURect<short>(10, 70, 40, 110));
    a.SetName(ZCFixedString<63>("A"));
    b.SetName(ZCFixedString<63>("B"));
    for (const Case& c : cases)
    {
        ZCControlsBatch batch;
        batch.ReadFromXML(ParseXML(TreeBatch("Strip", c.width, 50, c.entries)).get());
        EXPECT_EQ(batch.SetByControls({&a, &b}), c.result) << c.what;
        EXPECT_TRUE(batch.GetRect() == c.rect)
            << c.what << ": " << batch.GetRect().top << " " << batch.GetRect().left << " "
            << batch.GetRect().bottom << " " << batch.GetRect().right;
        // An entry whose template is missing still counts as an entry. The index just behind the
        // last one gives null.
        EXPECT_EQ(batch.GetControlsNum(), c.entries.size()) << c.what;
        EXPECT_EQ(batch.GetTemplateControlPtr(c.entries.size()), nullptr) << c.what;
    }
}

TEST_F(SubViewTreeTest, CopiesArePlacedAlongBothAxes)
{
    struct Case
    {
        const char* what;
        std::string alignment;
        std::vector<short> lefts;
        std::vector<short> tops;
    };
    // Sub-view left 100 .. 500, top 10 .. 400; copies 50 wide and 100 high; the template sits at
    // offset (3, 2) inside a copy.
    const Case cases[] = {
        {"left, top", "vertical=\"top\" horizontal=\"left\"", {103, 153, 203}, {12, 112, 212}},
        {"right, bottom", "vertical=\"bottom\" horizontal=\"right\"", {353, 403, 453}, {102, 202, 302}},
        {"spread on both", "vertical=\"spread\" horizontal=\"spread\"", {103, 278, 453}, {12, 157, 302}},
        {"centre on both", "vertical=\"center\" horizontal=\"center\"", {278, 278, 278}, {157, 157, 157}},
    };
    for (const Case& c : cases)
    {
        // The alignment is applied while the copies are created, so every case needs a newly built
        // GUI.
        TQSubViewGUI& gui =
            Build(SubViewTree("", TreeControl("Gain", 3, 2, "Gain"), TreeBatch("Strip", 50, 100, {"Gain"}),
                              TreeSubView("Strips", 100, 10, 500, 400, "Strip", 3, c.alignment)));
        ASSERT_EQ(gui.GetTopSubViews().size(), 1u);
        std::vector<cControl_X*> copies = Copies(*gui.GetTopSubViews()[0]);
        ASSERT_EQ(copies.size(), 3u) << c.what;
        std::vector<short> lefts, tops;
        for (cControl_X* copy : copies)
        {
            lefts.push_back(copy->GetDrawableRect().left);
            tops.push_back(copy->GetDrawableRect().top);
            // Placing a copy moves it and keeps the template's width of 20.
            EXPECT_EQ(copy->GetDrawableRect().Width(), 20) << c.what;
        }
        EXPECT_EQ(lefts, c.lefts) << c.what;
        EXPECT_EQ(tops, c.tops) << c.what;
    }
}

TEST_F(SubViewTreeTest, CopiesAreNamedAcrossTheTreeAndBoundToConsecutiveParameters)
{
    // Two top sub-views of two strips each, the second holding a child of one more strip; a strip is
    // a gain and a mute control.
    TQSubViewGUI& gui = Build(SubViewTree(
        TreeControl("Master", 0, 0), TreeControl("Gain", 0, 0, "Gain") + TreeControl("Mute", 0, 20, "Mute"),
        TreeBatch("Strip", 50, 100, {"Gain", "Mute"}),
        TreeSubView("A", 0, 0, 100, 100, "Strip", 2, "horizontal=\"left\"") +
            TreeSubView("B", 100, 0, 300, 100, "Strip", 2, "horizontal=\"left\"",
                        TreeSubView("B child", 0, 200, 50, 300, "Strip", 1))));
    ASSERT_EQ(gui.GetTopSubViews().size(), 2u);
    const ZCSubView& a = *gui.GetTopSubViews()[0];
    const ZCSubView& b = *gui.GetTopSubViews()[1];
    ASSERT_EQ(b.GetChildren().size(), 1u);
    // The numbers run on across the whole tree, own rows before children: A takes 1 and 2, B takes
    // 3 and 4, and B's child 5.
    EXPECT_EQ(Names(Copies(a)), (std::vector<std::string>{"Gain 1", "Mute 1", "Gain 2", "Mute 2"}));
    EXPECT_EQ(Names(Copies(b)), (std::vector<std::string>{"Gain 3", "Mute 3", "Gain 4", "Mute 4"}));
    EXPECT_EQ(Names(Copies(*b.GetChildren()[0])), (std::vector<std::string>{"Gain 5", "Mute 5"}));
    // The count is kept per template and shared by all sub-views; that is what keeps the names
    // unique across the tree.
    EXPECT_EQ(gui.GetTemplateMap().at(ZCFixedString<63>("Gain")).m_Count, 5u);
    // Layout order is the parameter order: copy k of the tree takes element k of each array.
    std::vector<cControl_X*> all = Copies(a);
    for (cControl_X* c : Copies(b))
        all.push_back(c);
    for (cControl_X* c : Copies(*b.GetChildren()[0]))
        all.push_back(c);
    for (size_t k = 0; k < 5; ++k)
    {
        EXPECT_EQ(all[2 * k]->GetLeadParamIndex(), static_cast<long>(ParamIndex("Gain_0") + k)) << k;
        EXPECT_EQ(all[2 * k + 1]->GetLeadParamIndex(), static_cast<long>(ParamIndex("Mute_0") + k)) << k;
    }
    // Five of the 16 elements are taken, 0 to 4, so the next copy would get element 5.
    EXPECT_EQ(m_Algorithm->GetParamArrays().at(ZCFixedString<127>("Gain")).nextFreeElement, 5u);
    // The sub-view path and the copy's place are kept with the parameter.
    const auto& param = m_Algorithm->GetParams()[ParamIndex("Gain_4")];
    EXPECT_EQ(param.subViewPath, (std::vector<int64_t>{1, 0}));
    EXPECT_EQ(param.subViewBinding[0], 0);
    EXPECT_EQ(param.subViewBinding[1], 0);
    EXPECT_EQ(m_Algorithm->GetParams()[ParamIndex("Mute_3")].subViewBinding[1], 1);
    // Found by name, children first; nothing for a null name or an unknown one.
    EXPECT_EQ(gui.GetSubViewsControlPtrByName("Mute 5"), Copies(*b.GetChildren()[0])[1]);
    EXPECT_EQ(gui.GetSubViewsControlPtrByName(nullptr), nullptr);
    // A copy answers only to its numbered name. The bare "Gain" is the template's name, and the
    // template is not part of any sub-view.
    EXPECT_EQ(gui.GetSubViewsControlPtrByName("Gain"), nullptr);
}

TEST_F(SubViewTreeTest, CreationFailuresAndDeepCopies)
{
    // One sub-view that works and three that fail in different ways: a batch with an unknown
    // entry, a batch name that does not exist, and no batch name. A failure leaves that sub-view
    // without rows and does not touch the good one.
    TQSubViewGUI& gui = Build(SubViewTree(
        "", TreeControl("Gain", 0, 0, "Gain"),
        TreeBatch("Strip", 50, 100, {"Gain"}) + TreeBatch("Broken", 50, 100, {"Gain", "Nobody"}),
        TreeSubView("Good", 0, 0, 200, 100, "Strip", 2) + TreeSubView("Broken", 0, 0, 200, 100, "Broken", 2) +
            TreeSubView("No batch", 0, 0, 200, 100, "Missing", 2) +
            TreeSubView("Empty name", 0, 0, 200, 100, "", 2)));
    ASSERT_EQ(gui.GetTopSubViews().size(), 4u);
    EXPECT_EQ(gui.GetTopSubViews()[0]->GetRows().size(), 2u);
    EXPECT_TRUE(gui.GetTopSubViews()[1]->GetRows().empty()) << "the row being built is discarded";
    EXPECT_TRUE(gui.GetTopSubViews()[2]->GetRows().empty());
    EXPECT_TRUE(gui.GetTopSubViews()[3]->GetRows().empty());
    // The broken batch's first entry was cloned, then deleted with its row.
    EXPECT_EQ(TQTestControl::Live(), 1 + 2);
    ZCControlsBatch broken(*gui.GetBatches()[1]);
    ZTControlTemplateMap names;
    // This sub-view stands outside the GUI, so the result of the creation can be seen directly.
    // Without an element read, it asks for 0 copies, and the broken batch does no harm.
    ZCSubView direct;
    EXPECT_EQ(direct.CreateViewControlsFromBatch(nullptr, {}, broken, names), 0)
        << "no copies asked: nothing fails";
    direct.ReadFromXML(
        ParseXML("<SubViewRect><Control_Template_Batch_Data Name=\"Broken\" Num=\"2\"/></SubViewRect>")
            .get());
    // With two copies asked, the same batch fails. No row stays behind and the live count is still
    // 3, so a failed creation leaks no clone.
    EXPECT_EQ(direct.CreateViewControlsFromBatch(nullptr, {}, broken, names), -4003);
    EXPECT_TRUE(direct.GetRows().empty());
    EXPECT_EQ(TQTestControl::Live(), 3);

    // A deep copy clones every control; its automation map starts empty.
    ZCSubView& good = *gui.GetTopSubViews()[0];
    // Numbering from 0 returns the next free index, 2, and fills the map of the original. Only
    // then does an empty map in the copy show that it was not taken over.
    EXPECT_EQ(good.SetAutomationRefCons(0), 2u);
    {
        // The copy owns its two clones: they raise the live count to 5 and go away with the copy
        // at the end of the block. They keep the names of the originals and are not numbered
        // again.
        ZCSubView copy(good);
        EXPECT_EQ(TQTestControl::Live(), 3 + 2);
        ASSERT_EQ(copy.GetRows().size(), 2u);
        EXPECT_NE(copy.GetRows()[0][0], good.GetRows()[0][0]);
        EXPECT_STREQ(copy.GetRows()[1][0]->GetNamePtr().c_str(), "Gain 2");
        EXPECT_TRUE(copy.GetAutomationMap().empty());
        EXPECT_EQ(good.GetAutomationMap().size(), 2u);
    }
    EXPECT_EQ(TQTestControl::Live(), 3);
}

TEST_F(SubViewTreeTest, ShowingAndHidingInAControlList)
{
    TQSubViewGUI& gui =
        Build(SubViewTree("", TreeControl("Gain", 0, 0, "Gain"), TreeBatch("Strip", 50, 100, {"Gain"}),
                          TreeSubView("Top", 0, 0, 400, 100, "Strip", 2, "",
                                      TreeSubView("Child", 0, 0, 400, 100, "Strip", 1))));
    ZCSubView& top = *gui.GetTopSubViews()[0];
    ZCSubView& child = *top.GetChildren()[0];
    // A control that belongs to no sub-view and has no name. It appears as the empty string in the
    // lists below and must survive every removal.
    TQTestControl other(&gui);
    ZCSubView::ZTControls list{&other};
    size_t first = 0, last = 0;
    ZCSubView empty;
    // Three answers must be told apart: -9 when the sub-view has no controls, 0 when neither its
    // first nor its last control is listed, and -1 when only one of them is.
    EXPECT_EQ(empty.GetFirstAndLastControls(list, first, last), -9);
    EXPECT_EQ(top.GetFirstAndLastControls(list, first, last), 0) << "neither found";
    EXPECT_FALSE(top.IsVisibleCurrentSubView(list));

    // The number after the path is the depth already walked. An empty path at depth 0 means this
    // sub-view with everything below it.
    EXPECT_EQ(top.AddSubViewControls({}, 0, list), 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"", "Gain 1", "Gain 2", "Gain 3"}))
        << "own rows, then the child";
    EXPECT_TRUE(top.IsVisibleCurrentSubView(list));
    // Shown already: nothing added, not even the child's.
    EXPECT_EQ(top.AddSubViewControls({}, 0, list), 0);
    EXPECT_EQ(list.size(), 4u);
    // A path beyond the children: nothing.
    EXPECT_EQ(top.AddSubViewControls({0, 5}, 1, list), 0);
    EXPECT_EQ(top.RemoveSubViewControls({0, 5}, 1, list), 0);
    EXPECT_EQ(list.size(), 4u);
    // The child alone by its path.
    EXPECT_EQ(top.RemoveSubViewControls({0, 0}, 1, list), 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"", "Gain 1", "Gain 2"}));
    EXPECT_EQ(top.AddSubViewControls({0, 0}, 1, list), 0);
    EXPECT_EQ(list.size(), 4u);

    // Only the first control of the sub-view in the list: nothing removed, -1.
    ZCSubView::ZTControls partial{&other, top.GetRows()[0][0]};
    EXPECT_EQ(top.GetFirstAndLastControls(partial, first, last), -1);
    EXPECT_EQ(top.RemoveSubViewControls({}, 0, partial), -1);
    EXPECT_EQ(partial.size(), 2u);
    // The whole sub-view with its child.
    EXPECT_EQ(top.RemoveSubViewControls({}, 0, list), 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{""}));

    // Out-of-range addresses give null.
    EXPECT_EQ(top.GetControl(1, 0, {}, 0), top.GetRows()[1][0]);
    EXPECT_EQ(top.GetControl(0, 0, {0, 0}, 1), child.GetRows()[0][0]);
    EXPECT_EQ(top.GetControl(2, 0, {}, 0), nullptr);
    EXPECT_EQ(top.GetControl(0, 1, {}, 0), nullptr);
    EXPECT_EQ(top.GetControl(0, 0, {0, 1}, 1), nullptr);
    // Two own copies and one of the child. All have been taken out of the list by now, so the
    // count comes from the tree and not from what is shown.
    EXPECT_EQ(top.GetNumControllers(), 3u);
}

TEST_F(SubViewTreeTest, AutomationNumberingChildrenFirst)
{
    // One child of 2 automatable copies and 3 own ones, and one copy that is not automatable.
    TQSubViewGUI& gui =
        Build(SubViewTree("", TreeControl("Gain", 0, 0, "Gain") + TreeControl("Plain", 0, 20, "Mute", false),
                          TreeBatch("Strip", 50, 100, {"Gain"}) + TreeBatch("Plain", 50, 100, {"Plain"}),
                          TreeSubView("Top", 0, 0, 400, 100, "Strip", 3, "",
                                      TreeSubView("Child", 0, 0, 400, 100, "Strip", 2) +
                                          TreeSubView("Plain", 0, 0, 400, 100, "Plain", 1))));
    ZCSubView& top = *gui.GetTopSubViews()[0];
    // Numbering starts at the given index and returns the next free one. The child takes 10 and
    // 11, the plain copy none, and the three own copies 12 to 14, so a caller can go on with 15
    // for its next sub-view.
    EXPECT_EQ(top.SetAutomationRefCons(10), 15u);
    const ZCSubView& child = *top.GetChildren()[0];
    EXPECT_EQ(child.GetRows()[0][0]->GetAutomationRef2(), 10);
    EXPECT_EQ(child.GetRows()[1][0]->GetAutomationRef2(), 11);
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(top.GetRows()[k][0]->GetAutomationRef1(), -1);
        EXPECT_EQ(top.GetRows()[k][0]->GetAutomationRef2(), 12 + k);
    }
    EXPECT_EQ(top.GetChildren()[1]->GetRows()[0][0]->GetAutomationRef2(), 0)
        << "not automatable: not numbered";
    // Dispatch by automation index, children first.
    EXPECT_EQ(top.GetControlPtrControlIndex(11), child.GetRows()[1][0]);
    EXPECT_EQ(top.GetControlPtrControlIndex(14), top.GetRows()[2][0]);
    EXPECT_EQ(top.GetControlPtrControlIndex(15), nullptr);
    EXPECT_EQ(top.GetControlPtrControlIndex(-1), nullptr);
    ControllerAutomationInfoVer9 info;
    // Index 13 is the second own copy, as 12 is the first. Numbering goes children first but
    // naming goes own rows first, so index and name do not run in parallel: the child's copies are
    // "Gain 4" and "Gain 5" at 10 and 11.
    info.PresetForQuery(13);
    EXPECT_EQ(top.GetControlAutomationInfo(&info), 0);
    EXPECT_STREQ(info.fName, "Gain 2") << "own copies are made before the children's";
    // Index 9 lies just below the numbered range. It must be refused and not taken for a position
    // in the sub-view.
    info.PresetForQuery(9);
    EXPECT_EQ(top.GetControlAutomationInfo(&info), ZCSubView::kIndexOutOfRange);
    EXPECT_EQ(top.SetControlHighlightInfo(16, true, true), ZCSubView::kIndexOutOfRange);
    EXPECT_EQ(top.SetControllerValue(16, 500), ZCSubView::kIndexOutOfRange);
    // Numbering again keeps the map entries of the first numbering.
    EXPECT_EQ(top.SetAutomationRefCons(10), 15u);
    // The map holds only the three own copies. The child keeps its two in its own map, which is
    // why a lookup has to go through the children as well.
    EXPECT_EQ(top.GetAutomationMap().size(), 3u);
}

} // namespace
