// Drawables and the hover state on an injected clock, and the graph-data containers: their
// "DrawClass" XML, sizes, clones, and a parameter description that makes one by name for both setups.
#include "framework/gui/drawables/CDrawable.h"
#include "framework/gui/drawables/ZCMouseHover.h"
#include "framework/gui/extensions/ZUToolkitNameTables.h"
#include "framework/gui/graphs/ZCGraphData.h"
#include "framework/model/params/ZUParameterTable.h"
#include "framework/model/params/sCONTROL_PARAM.h"
#include "tests/framework/gui/ogl/TQDrawTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using namespace zxZefraV9_7;
using XML::CXMLElement;

// Null container shared by the drawables and graphs below, which are therefore built with no
// container behind them.
ZTResContainerType g_NoContainer = nullptr;

TEST(Drawables, RefreshCountdownOverlapAndHiding)
{
    CDrawable drawable(g_NoContainer);
    EXPECT_FALSE(drawable.NeedRefresh());
    EXPECT_TRUE(drawable.IsDrawable());
    drawable.SetDrawableRect(ZURect<short>(10, 10, 20, 20));
    drawable.SetRefresh();
    std::vector<int> counts;
    std::vector<bool> marks;
    // One SetRefresh() outlasts several clears. The returned count reaches 0 on the third call
    // while NeedRefresh() is still true, and only the fourth call drops the mark.
    for (int i = 0; i < 4; ++i)
    {
        counts.push_back(drawable.ClearRefresh());
        marks.push_back(drawable.NeedRefresh());
    }
    EXPECT_EQ((std::vector<int>{2, 1, 0, 0}), counts);
    EXPECT_EQ((std::vector<bool>{true, true, true, false}), marks);

    // The drawable covers 10 to 20 on both axes. Sharing just a corner or an edge is no overlap,
    // whereas starting at 19 reaches one unit inside and counts.
    struct Case
    {
        ZURect<short> rect;
        bool overlaps;
    } cases[] = {{ZURect<short>(0, 0, 10, 10), false},   // touches the corner
                 {ZURect<short>(20, 10, 30, 20), false}, // touches the lower edge
                 {ZURect<short>(19, 19, 30, 30), true},
                 {ZURect<short>(12, 12, 14, 14), true}};
    for (const Case& c : cases)
    {
        // The mark is set first so that a false result means something: the call with a rectangle
        // that misses the drawable has to withdraw a refresh that was already pending.
        drawable.SetRefresh();
        drawable.SetRefresh(c.rect);
        EXPECT_EQ(c.overlaps, drawable.NeedRefresh());
    }
    drawable.SetRefresh();
    EXPECT_TRUE(drawable.ToDraw());
    // Hiding makes ToDraw() false although a refresh was just requested, and after Show() it is
    // true again without another SetRefresh() here.
    drawable.Hide();
    EXPECT_FALSE(drawable.ToDraw());
    drawable.Show();
    EXPECT_TRUE(drawable.ToDraw());
}

TEST(Drawables, HoverStatesFollowTheClock)
{
    // Time moves only through Set(), so the delays below are exact and need no real waiting.
    // Values are in seconds.
    tq_draw::InjectedClock clock;
    clock.Set(100);
    ZCMouseHover hover(false);
    hover.SetMouseHover();
    EXPECT_EQ(1, hover.GetState());
    // Hovering began at 100, so at 100.9 the one-second delay is still running and at 101.01 it
    // has passed. State 1 is the pending hover and 2 the shown one.
    clock.Set(100.9);
    EXPECT_FALSE(hover.GetHoverVisibility());
    clock.Set(101.01);
    EXPECT_TRUE(hover.GetHoverVisibility());
    EXPECT_EQ(2, hover.GetState());
    hover.ClearMouseHover();
    EXPECT_TRUE(hover.IsHoverToBeCleaned());

    // The constructor argument true removes the delay: the value is visible although the clock has
    // not moved since SetMouseHover().
    ZCMouseHover atOnce(true);
    atOnce.SetMouseHover();
    EXPECT_TRUE(atOnce.GetHoverVisibility());

    // A key press while away shows the value for a second, then hides it.
    ZCMouseHover key(false);
    clock.Set(200);
    key.SetKeyOnHover();
    EXPECT_EQ(3, key.GetState());
    key.ClearMouseHover(); // leaving does not hide it
    EXPECT_EQ(3, key.GetState());
    EXPECT_TRUE(key.GetHoverVisibility());
    // The key press was at 200, so 1.5 seconds have gone by and the display has run out.
    // Visibility is queried before the state is expected to be back at 0.
    clock.Set(201.5);
    EXPECT_FALSE(key.GetHoverVisibility());
    EXPECT_EQ(0, key.GetState());
    EXPECT_TRUE(key.IsHoverToBeCleaned());

    // A press while pending shows at once; the release after a press from 0 keeps it a second.
    ZCMouseHover press(false);
    // The clock stays at 201.5 from here on, so the step from state 1 to 2 can come only from the
    // press, not from the delay running out.
    press.SetMouseHover();
    press.SetMouseDownOnHover();
    EXPECT_EQ(2, press.GetState());
    press.SetMouseUpOnHover();
    EXPECT_EQ(2, press.GetState()); // the press started from 1
    // This object was never hovered, so the press starts from 0 and the release ends in 3, the
    // same timed state that a key press gives.
    ZCMouseHover click(false);
    click.SetMouseDownOnHover();
    click.SetMouseUpOnHover();
    EXPECT_EQ(3, click.GetState());

    // Disabled: hovering shows at once, without the delay.
    ZCMouseHover disabled(false);
    // The constructor got false, which normally means a delay, yet state 2 follows directly once
    // the object is disabled.
    disabled.SetEnabled(false);
    disabled.SetMouseHover();
    EXPECT_EQ(2, disabled.GetState());
}

typedef ZCGraphData<ZCPoint2D<float>> FloatGraph;

TEST(GraphData, DataSizeTypeColourAndRectangle)
{
    FloatGraph graph(g_NoContainer, nullptr);
    graph.ResizeGraph(128);
    graph.Data()[3] = ZCPoint2D<float>(1, 2);
    CXMLElement written("DrawClass");
    graph.WriteToXML(&written);
    // The size is expected as the last child, after whatever else was written. The index relies on
    // there being at least one child.
    const CXMLElement* size = written.GetSubElement(written.GetSubElementCount() - 1);
    EXPECT_STREQ("DataSize", size->GetName().c_str());
    EXPECT_EQ("128", size->GetText());
    for (const CXMLElement* child : written.GetSubElements())
        EXPECT_STRNE("PositionRect", child->GetName().c_str()); // an all-zero rectangle is left out
    FloatGraph reread(g_NoContainer, nullptr);
    reread.ReadFromXML(&written);
    // Fatal, because Data()[3] is read below and needs a graph of sufficient size.
    ASSERT_EQ(128u, reread.GetGraphSize());
    EXPECT_EQ(128u * sizeof(ZCPoint2D<float>), reread.GetGraphSizeInBytes());
    // The source held (1, 2) at this index; the reread graph has the right length but zeroed
    // points.
    EXPECT_EQ(0.0f, reread.Data()[3].h); // values are not part of the format
    EXPECT_TRUE(reread.GetDrawableRect() == ZURect<short>());

    // Repeated children are allowed and the last one wins: 10 then 20 gives 20, and the second
    // colour replaces the first. An element without children is skipped whole, so even its Type
    // stays unread. Text that is not a number gives size 0.
    struct Case
    {
        const char* xml;
        size_t size;
        const char* type;
        ZCRGBAColor color;
    } cases[] = {
        {"<DrawClass Type=\"GraphData\" "
         "DataType=\"Point\"><DataSize>10</DataSize><DataSize>20</DataSize></DrawClass>",
         20, "GraphData", ZCRGBAColor()},
        {"<DrawClass Type=\"X\"><GraphColor red=\"1\" green=\"2\" blue=\"3\" alpha=\"4\"/>"
         "<GraphColor red=\"5\" green=\"6\" blue=\"7\" alpha=\"8\"/></DrawClass>",
         7, "X", ZCRGBAColor(5, 6, 7, 8)},
        {"<DrawClass Type=\"NoChildren\"/>", 7, "", ZCRGBAColor()},
        {"<DrawClass Type=\"Y\"><DataSize>none</DataSize></DrawClass>", 0, "Y", ZCRGBAColor()},
    };
    for (const Case& c : cases)
    {
        ZCGraphData<ZCPoint2D<short>> g(g_NoContainer, nullptr);
        // Starting from 7 separates "left alone" from "set": a case without DataSize keeps 7,
        // while the unreadable size really changes it to 0.
        g.ResizeGraph(7);
        // The parsed tree lives only until the end of this statement, so the checks below depend
        // on what the graph took over during the read.
        g.ReadFromXML(tq_draw::ParseXML(c.xml).get());
        EXPECT_EQ(c.size, g.GetGraphSize()) << c.xml;
        EXPECT_STREQ(c.type, g.GetTypeName().c_str()) << c.xml;
        EXPECT_EQ(c.color, g.GetColor()) << c.xml;
        // The data pointer is null exactly when the size is 0.
        EXPECT_EQ(c.size == 0, g.GetGraphData() == nullptr) << c.xml;
    }
}

TEST(GraphData, ClonesCopyTheirData)
{
    ZCGraphData<sLineDescription> lines(g_NoContainer, nullptr);
    lines.ResizeGraph(3);
    // A fresh line is opaque black, not fully transparent.
    EXPECT_EQ(ZCRGBAColor(0, 0, 0, 255), lines.Data()[0].color);
    lines.Data()[1].start = ZCPoint2D<short>(4, 5);
    lines.Data()[1].color = ZCRGBAColor(9, 9, 9, 9);
    // Clone() hands back an object that the caller owns, hence the unique_ptr.
    std::unique_ptr<ZCGraphData<sLineDescription>> clone(lines.Clone());
    ASSERT_EQ(3u, clone->GetGraphSize());
    EXPECT_TRUE(clone->Data()[1] == lines.Data()[1]);
    // Changing and then shrinking the clone must not reach the original, which keeps 3 lines and
    // its start of 4. The write comes first because index 1 is out of range once the size is 1.
    clone->Data()[1].start = ZCPoint2D<short>(0, 0);
    clone->ResizeGraph(1);
    EXPECT_EQ(3u, lines.GetGraphSize());
    EXPECT_EQ(4, lines.Data()[1].start.h);

    ZCGraphData<sTextDescription> texts(g_NoContainer, nullptr);
    texts.ResizeGraph(2);
    texts.Data()[0].text = "Left";
    std::unique_ptr<ZCGraphData<sTextDescription>> textClone(texts.Clone());
    EXPECT_TRUE(CompareTextDescription(texts.Data()[0], textClone->Data()[0]));
    EXPECT_FALSE(CompareTextDescription(texts.Data()[0], textClone->Data()[1]));
    // The byte size counts the description structs alone; the characters of "Left" add nothing to
    // it.
    EXPECT_EQ(2 * sizeof(sTextDescription), texts.GetGraphSizeInBytes());
}

TEST(GraphData, MadeByNameFromAParameterDescription)
{
    ZSParamNameTables tables;
    // The name table has to be filled before the XML is read, since the graph is made by looking
    // up its names there.
    AddToolkitDrawClasses(tables.drawClasses);
    EXPECT_EQ(11u, tables.drawClasses.size());
    auto root = tq_draw::ParseXML(
        "<ParamXML><Parameter Name=\"Curve\"><DrawClass Type=\"GraphData\" DataType=\"dPoint\">"
        "<DataSize>5</DataSize></DrawClass></Parameter></ParamXML>");
    std::vector<sCONTROL_PARAM> params;
    ZTParamArrayMap arrays;
    ZTResContainerType container = nullptr;
    ASSERT_EQ(0, ReadParametersXML(*root, tables, container, nullptr, params, arrays));
    ASSERT_EQ(1u, params.size());
    sCONTROL_PARAM& p = params[0];
    // The cast checks the element type as well: it gives null unless "dPoint" produced a graph of
    // double points.
    auto* a = dynamic_cast<ZCGraphData<ZCPoint2D<double>>*>(p.GetGraphDataObject(eSetupA));
    auto* b = dynamic_cast<ZCGraphData<ZCPoint2D<double>>*>(p.GetGraphDataObject(eSetupB));
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    // Each setup has its own graph object, so editing one does not by itself change the other.
    EXPECT_NE(a, b);
    EXPECT_EQ(5u, a->GetGraphSize());
    EXPECT_STREQ("GraphData", a->GetTypeName().c_str());
    a->Data()[2] = ZCPoint2D<double>(0.5, 0.25);
    p.CopySetup(eSetupA, eSetupB);
    // The pointer is fetched again instead of reused, so the check holds whether the copy refills
    // setup B's graph or replaces it. The 0.25 written through setup A must then show up in B.
    b = dynamic_cast<ZCGraphData<ZCPoint2D<double>>*>(p.GetGraphDataObject(eSetupB));
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(0.25, b->Data()[2].v);
}

} // namespace
