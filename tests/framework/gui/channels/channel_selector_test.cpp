// The left/right channel selector read from a GUI-tree snippet with its dependents on the test
// algorithm: the boxes and their edges, linking, unlinking and switching as one sequence of clicks,
// "Gain" dependents, a graph as first dependent, odd registration counts, a second finish (a skin
// applied) that keeps the entries, and the images.
#include "tests/framework/gui/arcs/TQControlsTestGUI.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "tests/framework/gui/ogl/TQDrawTestSupport.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tq_controls_test
{
namespace
{

// Switches the parameter registrations of dependent controls between a left and a right channel by
// clicks on a selector, and compares the resulting parameter lists, state and pixels. These values
// are at once the indices into kNames and the parameter numbers of the algorithm, because SetUp
// adds the parameters in this order. The fixture builds dependents and selector from XML, clicks
// the selector directly and reads back what each dependent is registered for.
enum
{
    kSel,
    kL1,
    kL2,
    kR1,
    kR2,
    kGainL,
    kGainR,
    kCount
};

// Must stay in the order of the enum. With a name too few the last entries would be null pointers,
// which SetUp would pass on as names.
const char* const kNames[kCount] = {"Sel", "L1", "L2", "R1", "R2", "GainL", "GainR"};

class ChannelSelectorTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // Filled completely before Start, which hands the list to the algorithm.
        std::vector<zxZefraV9_7::sCONTROL_PARAM> params;
        for (const char* name : kNames)
            params.push_back(tq_framework_test::LinearParam(name, 0, 1, 0.001));
        Start(params);
    }
    // The order of the parameters given is the order of the registrations, and the selector splits
    // them by position, not by name: the first half counts as one channel, the second as the
    // other.
    static std::string Dependent(const char* name, std::vector<const char*> params,
                                 const char* type = "TestControl")
    {
        std::string list;
        for (const char* p : params)
            list += Param(p, {"MouseVertical"});
        return Controller(name, type, "", Rect(100, 0, 150, 50), list);
    }
    // The selector with the dependents named, after the dependents' own elements.
    CLRB_X* Selector(const std::string& dependents, const std::vector<const char*>& names,
                     bool ownParam = true, const std::string& images = "")
    {
        // Names go into the list as given, also ones without a control, so a test can check how
        // they are skipped.
        std::string list = "<DependentsList>";
        for (const char* name : names)
            list += std::string("<Dependent>") + name + "</Dependent>";
        list += "</DependentsList>";
        // The boxes span 0 to 20 and 40 to 60 horizontally. No link box is given; the selector
        // derives it from the gap between them.
        const std::string boxes = "<LeftBox left=\"0\" top=\"0\" right=\"20\" bottom=\"20\"/>"
                                  "<RightBox left=\"40\" top=\"0\" right=\"60\" bottom=\"20\"/>";
        // Null when the control read is not a selector, so the tests assert the result before
        // using it. Without ownParam the selector has no registration and hence no algorithm.
        return dynamic_cast<CLRB_X*>(
            Read(dependents + Controller("LR", "LRB", boxes + images, Rect(0, 0, 60, 20),
                                         ownParam ? Param("Sel", {"DisplayOnly"}) : "", list)));
    }
    // Returns the registrations in their current order, which shows both the channel (which half
    // comes first) and the link (whether the other half is there). The control must exist, as the
    // pointer is used unchecked.
    std::vector<unsigned long> Params(const char* control) const
    {
        std::vector<unsigned long> out;
        for (const ZCParamRegistrationData& r : gui->GetControlPtrByName(control)->GetRegistrations())
            out.push_back(r.GetRegisteredParam());
        return out;
    }
    // Calls the selector's own handler directly, so a point outside its boxes still reaches it and
    // its own edge tests decide.
    void Click(CLRB_X& selector, short h, short v)
    {
        zxZefraV9_7::PVM::ZCEventData down = Event(h, v);
        bool hide = false;
        EXPECT_EQ(nullptr, selector.MouseDownSelf(&down, nullptr, hide)) << "no buffers";
    }
};

TEST_F(ChannelSelectorTest, LinkingUnlinkingAndSwitchingTheDependents)
{
    // Four, two and three registrations give an n of 2, 1 and 1, n being half the count. "Missing"
    // stands between the others to show that a skipped name does not disturb those after it.
    CLRB_X* selector =
        Selector(Dependent("Knob", {"L1", "L2", "R1", "R2"}) + Dependent("GainKnob", {"GainL", "GainR"}) +
                     Dependent("Odd", {"L1", "R1", "L2"}),
                 {"Knob", "Missing", "GainKnob", "Odd"});
    ASSERT_NE(nullptr, selector);
    // In the order top, left, bottom, right: 20 to 40 horizontally, the full height of the boxes.
    EXPECT_EQ(ZURect<short>(0, 20, 20, 40), selector->GetLinkBox()) << "the strip between the boxes";
    EXPECT_EQ(algorithm.get(), selector->GetAlgorithm());
    ASSERT_EQ(3u, selector->GetEntries().size()) << "a name that resolves to no control is skipped";
    EXPECT_EQ(2, selector->GetEntries()[0].n);
    EXPECT_EQ(1, selector->GetEntries()[2].n) << "three registrations: n rounded down";
    EXPECT_TRUE(selector->IsLinked());
    EXPECT_EQ(0, selector->GetCurrentChannel());

    typedef std::vector<unsigned long> P;
    struct Step
    {
        const char* what;
        short h, v; // the click; -1: the selector finished again (a skin applied)
        bool linked;
        int channel;
        P knob, gain, odd;
    };
    // The steps run in order on one selector, so each row's expectation depends on the rows before
    // it. "Odd" shows the rules best: stored as L1, R1, L2 with n 1, going right swaps the first
    // two and leaves L2 in place. Unlinking drops L1 and keeps R1, L2; going left turns R1 into
    // L1. Linking again appends R1 at the end, giving L1, L2, R1, and the next switch swaps L1 and
    // R1 where they now stand. "GainKnob" never swaps, but unlinking still cuts it to its first n,
    // GainL, although right is current.
    const Step steps[] = {
        {"the left box while left is current changes nothing",
         5,
         10,
         true,
         0,
         {kL1, kL2, kR1, kR2},
         {kGainL, kGainR},
         {kL1, kR1, kL2}},
        {"the right box's right edge is outside",
         60,
         10,
         true,
         0,
         {kL1, kL2, kR1, kR2},
         {kGainL, kGainR},
         {kL1, kR1, kL2}},
        {"the left box's bottom edge is outside",
         10,
         20,
         true,
         0,
         {kL1, kL2, kR1, kR2},
         {kGainL, kGainR},
         {kL1, kR1, kL2}},
        {"linked, to the right (its left edge is inside): the halves swap, Gain stays",
         40,
         0,
         true,
         1,
         {kR1, kR2, kL1, kL2},
         {kGainL, kGainR},
         {kR1, kL1, kL2}},
        {"a second finish (a skin applied) keeps the entries and the bindings",
         -1,
         -1,
         true,
         1,
         {kR1, kR2, kL1, kL2},
         {kGainL, kGainR},
         {kR1, kL1, kL2}},
        {"unlinked: the first n stay", 30, 10, false, 1, {kR1, kR2}, {kGainL}, {kR1, kL2}},
        {"unlinked, to the left: the other channel's n", 5, 10, false, 0, {kL1, kL2}, {kGainL}, {kL1, kL2}},
        {"linked again: the other channel's n appended in stored order",
         20,
         19,
         true,
         0,
         {kL1, kL2, kR1, kR2},
         {kGainL, kGainR},
         {kL1, kL2, kR1}},
        {"after it every change rebinds once: to the right",
         50,
         10,
         true,
         1,
         {kR1, kR2, kL1, kL2},
         {kGainL, kGainR},
         {kR1, kL2, kL1}},
        {"and back", 0, 0, true, 0, {kL1, kL2, kR1, kR2}, {kGainL, kGainR}, {kL1, kL2, kR1}},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        if (s.h < 0)
        {
            // The skin moves the selector and a dependent; every control it names is finished again.
            auto skin = tq_framework_test::ParseXML(
                "<Skin><Control_List>" + Controller("LR", "LRB", "", Rect(0, 0, 60, 21), "") +
                Controller("Knob", "TestControl", "", Rect(100, 0, 150, 51), "") + "</Control_List></Skin>");
            // The skin makes both rectangles one unit higher than before, so the two checks below
            // prove that it really arrived and that the unchanged entries are not due to a skin
            // without effect.
            gui->UpdateFromSkinXML(skin.get());
            EXPECT_EQ(ZURect<short>(0, 0, 21, 60), selector->GetDrawableRect())
                << "the skin reached the selector";
            EXPECT_EQ(ZURect<short>(0, 100, 51, 150), gui->GetControlPtrByName("Knob")->GetDrawableRect());
            EXPECT_EQ(3u, selector->GetEntries().size()) << "not appended again";
        }
        else
            Click(*selector, s.h, s.v);
        // Compared after a skin step as well as after a click, since finishing again must not
        // reset the link or the channel.
        EXPECT_EQ(s.linked, selector->IsLinked());
        EXPECT_EQ(s.channel, selector->GetCurrentChannel());
        EXPECT_EQ(s.knob, Params("Knob"));
        EXPECT_EQ(s.gain, Params("GainKnob"));
        EXPECT_EQ(s.odd, Params("Odd"));
        EXPECT_TRUE(selector->NeedRefresh());
    }
    // The entries still hold the registrations as they stood at the first finish.
    const CLRB_X::LRB_List& knob = selector->GetEntries()[0];
    // An entry keeps more than the parameter number: the graphics update flag and the registered
    // types are stored with it.
    ASSERT_EQ(4u, knob.stored.size());
    EXPECT_EQ(kR2, knob.stored[3].param);
    EXPECT_EQ(1, knob.stored[0].updateGraphics);
    EXPECT_TRUE(knob.stored[0].info.m_Types.Get() & ZCRegisterInfo::Bit(eRegMouseVertical));
}

// Three special dependents and one plain one under a single click to the right. "Gai" is the
// control case: it has the same shape as "Gain" but does get its halves swapped, which shows that
// the name makes the difference.
TEST_F(ChannelSelectorTest, GainNamesGraphsAndNoAlgorithm)
{
    // "Gain" and any name beginning with it is never switched; "Gai" is.
    CLRB_X* selector = Selector(Dependent("Curve", {"L1"}, "Graph") + Dependent("Gain", {"GainL", "GainR"}) +
                                    Dependent("Gainful", {"GainL", "GainR"}) + Dependent("Gai", {"L1", "R1"}),
                                {"Curve", "Gain", "Gainful", "Gai"});
    ASSERT_NE(nullptr, selector);
    EXPECT_EQ(gui->GetControlPtrByName("Curve"), selector->GetGraphDependent());
    // Position 0 in the list is the graph, which is held apart, so switching starts at 1.
    EXPECT_EQ(1, selector->GetFirstSwitchedDependent());
    EXPECT_EQ(3u, selector->GetEntries().size()) << "the graph has no entry";
    cControl_X* graph = gui->GetControlPtrByName("Curve");
    // One call may not be enough to clear the request, so it is repeated, with a limit that keeps
    // the loop finite. The graph has to be clear before the click, or the later check would prove
    // nothing.
    for (int i = 0; i < 5 && graph->NeedRefresh(); ++i)
        graph->ClearRefresh();
    ASSERT_FALSE(graph->NeedRefresh());
    Click(*selector, 50, 10);
    EXPECT_EQ((std::vector<unsigned long>{kGainL, kGainR}), Params("Gain"));
    EXPECT_EQ((std::vector<unsigned long>{kGainL, kGainR}), Params("Gainful"));
    EXPECT_EQ((std::vector<unsigned long>{kR1, kL1}), Params("Gai"));
    EXPECT_EQ((std::vector<unsigned long>{kL1}), Params("Curve")) << "the graph is never rebound";
    EXPECT_TRUE(graph->NeedRefresh()) << "but refreshed after the switch";

    // Without a registration of its own the selector has no algorithm: the clicks change its state
    // and its drawing only.
    CLRB_X* bare = Selector(Dependent("Knob2", {"L1", "L2", "R1", "R2"}), {"Knob2"}, false);
    ASSERT_NE(nullptr, bare);
    EXPECT_EQ(nullptr, bare->GetAlgorithm());
    // To the right, then unlink. With an algorithm the knob would end as R1, R2; here it keeps its
    // four registrations in their first order, while link and channel do change.
    Click(*bare, 50, 10);
    Click(*bare, 30, 10);
    EXPECT_FALSE(bare->IsLinked());
    EXPECT_EQ(1, bare->GetCurrentChannel());
    EXPECT_EQ((std::vector<unsigned long>{kL1, kL2, kR1, kR2}), Params("Knob2"));
}

// Covers what a second read leaves alone, then how images are held, written and cloned. The click
// in the first part leaves the selector unlinked, which the clone check at the end relies on.
TEST_F(ChannelSelectorTest, AKeptLinkBoxWinsOverABoxAndImagesWriteBack)
{
    CLRB_X* selector =
        Selector(Dependent("Knob", {"L1", "R1"}), {"Knob"}, true,
                 "<Image Type=\"LRB_LEFT_ON\" ResID=\"4001\"/><Image Type=\"LRB_nCHANS_OFF\" ResID=\"4002\"/>"
                 "<Image Type=\"LRB_SIDEWAYS\" ResID=\"4003\"/>");
    ASSERT_NE(nullptr, selector);
    // A skin widens the left box over the link box; finished again, the derived link box is kept and a
    // click in both toggles the link only.
    auto skin = tq_framework_test::ParseXML(
        "<Class><LeftBox left=\"0\" top=\"0\" right=\"30\" bottom=\"20\"/></Class>");
    // Read straight into the selector and followed by FinishCreate, the step in which a link box
    // would be derived.
    selector->ReadFromXMLSelf(skin.get(), algorithm.get());
    selector->FinishCreate();
    // Derived anew, the strip would start at 30, the widened box's right edge, and the click at 25
    // would hit the left box alone.
    EXPECT_EQ(ZURect<short>(0, 20, 20, 40), selector->GetLinkBox());
    Click(*selector, 25, 10);
    EXPECT_FALSE(selector->IsLinked());
    EXPECT_EQ(0, selector->GetCurrentChannel());
    // One parameter is left because n is 1 and the link is off; L1 shows that the channel did not
    // change.
    EXPECT_EQ((std::vector<unsigned long>{kL1}), Params("Knob"));

    // Slots without an image element hold images without a resource.
    auto* leftOn = dynamic_cast<zxZefraV9_7::CZXImage*>(selector->GetPairImage(CLRB_X::eLeft, 1));
    auto* rightOn = dynamic_cast<zxZefraV9_7::CZXImage*>(selector->GetPairImage(CLRB_X::eRight, 1));
    ASSERT_NE(nullptr, leftOn);
    ASSERT_NE(nullptr, rightOn);
    EXPECT_EQ(4001, leftOn->GetResID());
    EXPECT_EQ(-1, rightOn->GetResID());
    // Only the slots read are written back, "Type" last.
    zxZefraV9_7::XML::CXMLElement written("Class");
    selector->WriteToXMLSelf(&written, algorithm.get());
    std::vector<std::string> types;
    for (const zxZefraV9_7::XML::CXMLElement* child : written.GetSubElements())
    {
        std::string type;
        child->GetAttrib("Type", type);
        types.push_back(type);
    }
    // "LRB_SIDEWAYS" names no slot, so it is neither kept nor written.
    EXPECT_EQ((std::vector<std::string>{"LRB_LEFT_ON", "LRB_nCHANS_OFF"}), types);
    // A clone shares the pairs.
    std::unique_ptr<cControl_X> copy(selector->Clone());
    auto* copied = dynamic_cast<CLRB_X*>(copy.get());
    // Equal pointers: the images are the same objects in both selectors.
    EXPECT_EQ(selector->GetPairImage(CLRB_X::eLeft, 1), copied->GetPairImage(CLRB_X::eLeft, 1));
    EXPECT_EQ(selector->GetEntries().size(), copied->GetEntries().size());
    // The clone takes over the current state; a newly built selector would be linked.
    EXPECT_FALSE(copied->IsLinked());
}

// The selector's pictures read back from the frame buffer: each box shows its channel's ON picture
// when current and its OFF picture otherwise, the link box its linked or unlinked picture.
class ChannelSelectorDrawingTest : public ChannelSelectorTest
{
protected:
    // Skipping returns at once, before the base set-up, and the test body is not run. TearDown is
    // still called, so it also has to work without that set-up.
    void SetUp() override
    {
        if (!tq_gl::Ready())
            GTEST_SKIP() << "no OpenGL window";
        // Pairs of a bright ON and a dark OFF colour for left, right and link, in the order of the
        // resources from 4001 to 4006. Six distinct colours make a mixed-up box or state visible.
        const int colours[6][3] = {{255, 0, 0}, {128, 0, 0}, {0, 255, 0},
                                   {0, 128, 0}, {0, 0, 255}, {0, 0, 128}};
        for (int i = 0; i < 6; ++i)
            bundle.Add(static_cast<short>(4001 + i),
                       tq_draw::SolidRGBA(20, 20, static_cast<uint8_t>(colours[i][0]),
                                          static_cast<uint8_t>(colours[i][1]),
                                          static_cast<uint8_t>(colours[i][2])));
        // Opened once the pictures are in, and set before the base set-up, which starts the
        // algorithm.
        m_Container = bundle.Open();
        ChannelSelectorTest::SetUp();
    }
    void TearDown() override
    {
        // The base goes first, while the container is still open; the pointer is cleared
        // afterwards.
        ChannelSelectorTest::TearDown();
        m_Container = nullptr; // the bundle closes it
    }
    // The colour at the middle of each box: left, link, right.
    std::vector<std::vector<int>> Boxes(CLRB_X& selector)
    {
        // A new frame for each call, so no pixel from an earlier draw can be taken for a picture.
        tq_gl::BeginFrame(80, 30);
        selector.DrawSelf();
        const tq_gl::Pixels p = tq_gl::ReadPixels();
        std::vector<std::vector<int>> out;
        // The boxes are 20 wide and start at 0, 20 and 40, so their middles are at 10, 30 and 50.
        for (int x : {10, 30, 50})
            out.push_back({p.at(x, 10)[0], p.at(x, 10)[1], p.at(x, 10)[2]});
        return out;
    }
    // A member, so it outlives TearDown and the container stays open until the base is done with
    // it.
    tq_draw::PictureBundle bundle;
};

TEST_F(ChannelSelectorDrawingTest, EachBoxShowsItsState)
{
    const std::string images =
        "<Image Type=\"LRB_LEFT_ON\" ResID=\"4001\"/><Image Type=\"LRB_LEFT_OFF\" ResID=\"4002\"/>"
        "<Image Type=\"LRB_RIGHT_ON\" ResID=\"4003\"/><Image Type=\"LRB_RIGHT_OFF\" ResID=\"4004\"/>"
        "<Image Type=\"LRB_nCHANS_ON\" ResID=\"4005\"/><Image Type=\"LRB_nCHANS_OFF\" ResID=\"4006\"/>";
    CLRB_X* selector = Selector(Dependent("Knob", {"L1", "R1"}), {"Knob"}, true, images);
    ASSERT_NE(nullptr, selector);
    typedef std::vector<std::vector<int>> C;
    // Left shows its ON red, the link its ON blue, right its OFF dark green. The click to the
    // right exchanges bright and dark in the outer boxes and leaves the link alone; the click at
    // 30 then darkens the link only.
    EXPECT_EQ((C{{255, 0, 0}, {0, 0, 255}, {0, 128, 0}}), Boxes(*selector)) << "left current, linked";
    Click(*selector, 50, 10);
    EXPECT_EQ((C{{128, 0, 0}, {0, 0, 255}, {0, 255, 0}}), Boxes(*selector)) << "right current";
    Click(*selector, 30, 10);
    EXPECT_EQ((C{{128, 0, 0}, {0, 0, 128}, {0, 255, 0}}), Boxes(*selector)) << "unlinked";
}

} // namespace
} // namespace tq_controls_test
