// The GUI tree of the standard GUI: name expansion, the control order with its placeholders and
// flags, the tab ring, view rectangles and pictures, GUI flags, filtering by component, writing and
// reading back, the diagnostic dump and leaving the algorithm, on bundle folders made by the tests
// and on the test plug-in's own.
#include "framework/gui/host/CStandardGUI_X.h"

#include "tests/framework/gui/TQTestGUI.h"
#include "tests/framework/model/AlgorithmTestSupport.h"
#include "tests/framework/model/TQModelTestSupport.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "foundation/xml/parse/ZUXMLWriter.h"
#include "framework/gui/controls/CDummyControl.h"
#include "framework/gui/host/ZUGUITreeNames.h"
#include "framework/gui/host/ZUStandardGUIFactory.h"
#include "framework/gui/images/CZXImage.h"
#include "framework/gui/images/ZCZXImagesVector.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace zxZefraV9_7;
using namespace tq_framework_test;
using XML::CXMLElement;

// Wraps the children in a root element. The version defaults to "4", the only value the reader
// accepts, so a test that wants its tree dropped has to pass another one. The children are pasted
// in unescaped, which lets a test write any XML it likes.
std::string Tree(const std::string& children, const char* version = "4")
{
    return std::string("<GUITree version=\"") + version + "\">" + children + "</GUITree>";
}

// The extra text lands directly behind the closing quote of the name, so it has to begin with a
// space: Control("K", " Num=\"2\"") gives an element with Name="K" Num="2". The type is the class
// name by which the GUI decides what object to make.
std::string Control(const std::string& name, const std::string& extra = "", const char* type = "TestControl")
{
    return "<cCONTROLLER Name=\"" + name + "\"" + extra + "><Class Type=\"" + type + "\"/></cCONTROLLER>";
}

// Names come in the GUI's own list order, and placeholders show up as "Dummy", so one comparison
// checks order, count and placeholders together.
std::vector<std::string> Names(const CStandardGUI_X& gui)
{
    std::vector<std::string> names;
    for (const cControl_X* control : gui.GetControls())
        names.push_back(control->GetNamePtr().c_str());
    return names;
}

// Serialises the element so that two written trees can be compared as plain strings.
std::string Text(const CXMLElement& element)
{
    std::string text;
    XML::AppendXMLToString(text, element, false, false, 0);
    return text;
}

// Owns at most one algorithm and one GUI at a time. Read feeds a tree straight to the GUI with no
// algorithm, so nothing is filtered or put in order. Build goes through a bundle, the resource
// container and InitDefaultGUI. Both replace m_GUI, so a reference returned by an earlier call
// dangles after the next one.
class GUITreeTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // The counter is static and outlives a test. Starting from zero keeps controls leaked by
        // one test from failing the tests after it.
        TQTestControl::Live() = 0;
    }
    void TearDown() override
    {
        // The GUI goes first because its destructor signs off from the algorithm, which must still
        // exist then. The live count is checked only after both are gone, when no control has an
        // owner left.
        m_GUI.reset();
        m_Algorithm.reset();
        ModelTest::TearDown();
        EXPECT_EQ(TQTestControl::Live(), 0) << "a control was not deleted";
    }

    // A GUI that read the tree text directly.
    TQTestGUI& Read(const std::string& text)
    {
        // The new GUI is constructed before the old one is deleted, so for a moment both exist.
        // The parsed document is a temporary that dies at the end of the ReadFromXML statement.
        m_GUI = std::make_unique<TQTestGUI>(m_Container, nullptr);
        m_GUI->ReadFromXML(ParseXML(text).get());
        return *m_GUI;
    }
    // A GUI that read the tree text as its resources' "GUIXML" 1000, through InitDefaultGUI.
    TQTestGUI& Build(const std::string& text, const std::string& name = "GUI")
    {
        // The bundle has to be on disk before Open, and Open has to come before the GUI is made,
        // because the GUI is handed the container. A test that builds more than once passes a
        // different name each time, so each tree gets a folder of its own.
        const std::string bundle = MakeBundle(name, text);
        Open(bundle);
        m_Algorithm = MakeAlgorithm(TestComponent(kNativeCompType4CC, bundle));
        m_GUI = std::make_unique<TQTestGUI>(m_Container, nullptr);
        m_GUI->InitDefaultGUI(m_Algorithm.get());
        return *m_GUI;
    }
    // Writes the tree byte for byte as resource "GUIXML" 1000, with a minimal property list next
    // to it. Nothing checks the text, so damaged trees can be stored as well. Calling it again
    // with the same name rewrites these two files and leaves others in the bundle alone.
    std::string MakeBundle(const std::string& name, const std::string& tree)
    {
        const std::string bundle = m_Folder.path() + "/Plugins/" + name + ".bundle";
        tq_test::WriteFile(bundle + "/Contents/Info.plist",
                           "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict></dict></plist>\n");
        tq_test::WriteFile(bundle + "/Contents/Resources/GUIXML/1000", tree);
        return bundle;
    }

    // Members are destroyed in reverse order, so the GUI would go before the algorithm, and the
    // folder last, even without the resets in TearDown.
    tq_test::TQTempFolder m_Folder;
    std::unique_ptr<TQTestAlgorithm> m_Algorithm;
    std::unique_ptr<TQTestGUI> m_GUI;
};

// Runs the name expansion on single elements, without any GUI.
TEST(GUITreeNames, RepeatedEntriesExpandByIndex)
{
    struct Case
    {
        const char* attributes;
        std::vector<std::string> names;
        // Tells whether the entry's name was formed with a number, which every entry of one
        // element must agree on.
        bool fromIndex;
    };
    // Numbering needs both a count above 1 and a start index of at least 0. The number then
    // replaces the word ReplaceByIndex, or is appended where that word is absent: Num 3 from 1
    // gives Band1 to Band3. A count of 1 ignores the start index, so 5 does not give "Band5". A
    // start of -1 still yields two entries, but both keep the plain name and are not marked as
    // numbered.
    const Case cases[] = {
        {"Name=\"Gain ReplaceByIndex dB\" Num=\"3\" InitIndex=\"1\"",
         {"Gain 1 dB", "Gain 2 dB", "Gain 3 dB"},
         true},
        {"Name=\"Band\" Num=\"3\" InitIndex=\"1\"", {"Band1", "Band2", "Band3"}, true},
        {"Name=\"Band\" Num=\"2\" InitIndex=\"0\"", {"Band0", "Band1"}, true},
        {"Name=\"Band\" Num=\"3\"", {"Band"}, false},
        {"Name=\"Band\" Num=\"1\" InitIndex=\"5\"", {"Band"}, false},
        {"Name=\"Band\" Num=\"2\" InitIndex=\"-1\"", {"Band", "Band"}, false},
        {"Name=\"Band\"", {"Band"}, false},
    };
    for (const Case& c : cases)
    {
        // The attributes are tried on an element called Control, not cCONTROLLER: the expansion
        // looks at the attributes, and the order and tab lists use it for their Control entries
        // too.
        const auto element = ParseXML(std::string("<Control ") + c.attributes + "/>");
        std::vector<std::string> names;
        for (const GUITree::ZSExpandedName& entry : GUITree::ReadXML_IdenticalControlAttr(element.get()))
        {
            names.push_back(entry.m_Name.c_str());
            EXPECT_EQ(entry.m_FromIndex, c.fromIndex) << c.attributes;
        }
        EXPECT_EQ(names, c.names) << c.attributes;
    }
    // A damaged count is bounded.
    const auto huge = ParseXML("<Control Name=\"X\" Num=\"2000000000\" InitIndex=\"2147483000\"/>");
    // Two billion entries are asked for, starting only 647 below the largest 32-bit int, so this
    // tries both the cap on the count and the arithmetic of the numbers.
    const auto entries = GUITree::ReadXML_IdenticalControlAttr(huge.get());
    // An assertion that stops the test, since back() on an empty list below would be undefined.
    ASSERT_EQ(entries.size(), size_t(GUITree::kMaxRepeatedEntries));
    // The last number is start + count - 1. The LL suffix makes the sum 64 bits wide, because it
    // would pass the int range as soon as the cap is above 648.
    EXPECT_STREQ(entries.back().m_Name.c_str(),
                 ("X" + std::to_string(2147483000LL + GUITree::kMaxRepeatedEntries - 1)).c_str());
}

TEST_F(GUITreeTest, ControlsAreMadeByClassNumberedAndNamed)
{
    // Of the entries here, the unknown class, the controller without a Class element and the
    // foreign element make nothing. They also use up no number: three knobs, the dummy and "Last"
    // are numbered 1 to 5 without a gap.
    TQTestGUI& gui =
        Read(Tree("<Control_List>" + Control("Knob ReplaceByIndex", " Num=\"3\" InitIndex=\"1\"") +
                  Control("Unknown", "", "NoSuchClass") + "<cCONTROLLER Name=\"NoClass\"/><Other/>" +
                  Control("Dummy", "", "Dummy") + Control("Last") + "</Control_List>"));
    EXPECT_EQ(Names(gui), (std::vector<std::string>{"Knob 1", "Knob 2", "Knob 3", "Dummy", "Last"}));
    for (size_t i = 0; i < gui.GetControls().size(); ++i)
        EXPECT_EQ(gui.GetControl(i)->GetConstructionID(), i + 1);
    EXPECT_NE(dynamic_cast<CDummyControl*>(gui.GetControl(3)), nullptr);
    EXPECT_EQ(gui.GetControlIndexByName("Knob 2"), 1);
    EXPECT_EQ(gui.GetControlIndexByName(nullptr), -1);
    // With five controls, index 5 is the first one out of range. The error code -3515 keeps it
    // apart from a valid control with no registrations, which answers 0.
    EXPECT_EQ(gui.GetNumRegisteredParamsForControl(5), -3515);
    // A stranger is not deleted; an own control is, by position.
    TQTestControl stranger(&gui);
    // The stranger lives on the stack, so a GUI that deleted it would corrupt the test. It was
    // made with this GUI as its owner argument, yet is not in the control list, and that list is
    // what decides.
    EXPECT_EQ(gui.DeleteControl(&stranger, true), -1);
    EXPECT_EQ(gui.GetNumControllers(), 5u);
    // Index 1 is "Knob 2". The controls behind it move down by one, so positions taken before the
    // call are no longer valid, while the order of the rest stays.
    EXPECT_EQ(gui.DeleteControl(gui.GetControl(1), true), 0);
    EXPECT_EQ(Names(gui), (std::vector<std::string>{"Knob 1", "Knob 3", "Dummy", "Last"}));
    // The GUI takes over the raw pointer, and the live count in TearDown would show if it did not
    // delete it. Four controls were left, so the selectable list has to hold five, which shows
    // that it follows both deletions and additions.
    EXPECT_EQ(gui.AddNewControl(new TQTestControl(&gui), true), 0);
    EXPECT_EQ(gui.GetSelectableList().size(), 5u);
}

TEST_F(GUITreeTest, ControlElementEdgeCases)
{
    // Builds a fresh GUI for each call, so the returned reference is good only until the next
    // call. "Other" comes first to give the control under test index 1 and to be there as a target
    // that a dependent can name.
    auto make = [this](const std::string& children) -> cControl_X&
    {
        TQTestGUI& gui = Read(Tree("<Control_List>" + Control("Other") +
                                   "<cCONTROLLER Name=\"Nine char\"><Class Type=\"TestControl\"/>" +
                                   children + "</cCONTROLLER></Control_List>"));
        for (cControl_X* control : gui.GetControls())
            control->FinishCreate();
        return *gui.GetControl(1);
    };
    // A flag element switches the flag on by merely being there; Value="OFF" is how a tree names a
    // flag and still leaves it off.
    EXPECT_FALSE(make("<Flags><Hidden Value=\"OFF\"/></Flags>").IsHidden());
    EXPECT_TRUE(make("<Flags><Hidden/></Flags>").IsHidden());
    // Some flags have more than one spelling in the tree. This name sets eEraseWithBackground, and
    // the flag is written back under the name EraseWithBackground.
    EXPECT_TRUE(make("<Flags><SliderCopyFromBackground/></Flags>").GetControlFlag(eEraseWithBackground));
    EXPECT_TRUE(make("<Flags><CanAttachToMIDI/></Flags>").GetControlFlag(eSaveMIDIAttachment));
    // An unknown flag name is skipped without setting a neighbouring flag or spoiling the rest of
    // the control.
    EXPECT_FALSE(make("<Flags><NoSuchFlag/></Flags>").GetControlFlag(eSaveMIDIAttachment));
    {
        cControl_X& c = make(
            "<DependentsList><Dependent>Nobody</Dependent><Dependent>Other</Dependent></DependentsList>");
        // Two dependents are named but "Nobody" matches no control, so it is dropped and leaves no
        // null entry in the list. The assertion also guards the index below.
        ASSERT_EQ(c.GetDependents().size(), 1u);
        EXPECT_STREQ(c.GetDependents()[0]->GetNamePtr().c_str(), "Other");
        EXPECT_EQ(c.GetFather(), nullptr);
    }
    {
        cControl_X& c = make("<ControlSurface Type=\"Rotary\"><LedsPosition Orientation=\"MinRightMaxLeft\" "
                             "Display=\"Wrap\"/></ControlSurface>"
                             "<ControlSurface Type=\"Rotary\"><LedsPosition "
                             "Orientation=\"MinLeftMaxRight\"/></ControlSurface>");
        EXPECT_EQ(c.GetControlSurfaceDisplay(), 8 + 16);
    }
    {
        // The map goes from the Value attribute to the state that the Name stands for, and the tag
        // name of the entries does not matter.
        cControl_X& c = make("<ControlSurface Type=\"Switch\"><L Name=\"LowShelf\" Value=\"1\"/><L "
                             "Name=\"Notch\" Value=\"1\"/>"
                             "<L Name=\"Unknown\" Value=\"2\"/><L Value=\"3\"/></ControlSurface>");
        // Both LowShelf and Notch claim value 1. Notch stands for 5, as the round trip test shows,
        // so the answer 1 means that the first entry stays and a later duplicate is ignored.
        EXPECT_EQ(c.GetLedValueFromMap(1), 1);
        // An unrecognised name does not drop the entry: it falls back to 5, the same state that
        // Notch gives.
        EXPECT_EQ(c.GetLedValueFromMap(2), 5);
        // An entry without a name is not stored, so its value is looked up in vain and gives -1,
        // as any unmapped value does.
        EXPECT_EQ(c.GetLedValueFromMap(3), -1);
    }
    {
        cControl_X& c = make("<Direction>sideways</Direction>");
        // A direction word that is not known reads as -1.
        EXPECT_EQ(c.GetDirection(), -1);
        char out[300];
        // Filling the buffer with a visible character shows afterwards which bytes the call wrote
        // and which it left alone.
        std::memset(out, 'x', sizeof out);
        c.GetControlNameOfLength(5, out);
        // The length counts characters without the terminator: 5 takes "Nine " and puts the zero
        // at index 5, so the caller's buffer needs one byte more than the length.
        EXPECT_STREQ(out, "Nine ");
        std::memset(out, 'x', sizeof out);
        // At 256 no name is copied, and just the terminator is set at index 256. The first byte
        // keeps its old content, so a caller has to provide 257 bytes and cannot expect a usable
        // string.
        c.GetControlNameOfLength(256, out);
        EXPECT_EQ(out[0], 'x');
        EXPECT_EQ(out[256], '\0');
    }
}

TEST_F(GUITreeTest, OnlyVersionFourIsRead)
{
    // The version is matched as text, not as a number, which is why "4.0" is refused like "3" and
    // the empty string.
    for (const char* version : {"3", "", "4.0"})
    {
        TQTestGUI& gui =
            Read(Tree("<ViewRect_List><Rect left=\"0\" top=\"0\" width=\"10\" height=\"10\"/></ViewRect_List>"
                      "<Control_List>" +
                          Control("A") + "</Control_List>",
                      version));
        EXPECT_TRUE(gui.GetControls().empty()) << version;
        // The view rectangle stays at its default too, so the whole tree is passed over, not just
        // its controls.
        EXPECT_EQ(gui.GetViewRect(), ZURect<short>()) << version;
    }
    // A root with no version attribute at all counts as a wrong version.
    EXPECT_TRUE(
        Read("<GUITree><Control_List>" + Control("A") + "</Control_List></GUITree>").GetControls().empty());
}

TEST_F(GUITreeTest, ControlOrder)
{
    const std::string controls =
        "<Control_List>" + Control("A") + Control("B") + Control("C") + "</Control_List>";
    struct Case
    {
        const char* what;
        std::string order;
        std::vector<std::string> names;
    };
    // An order is applied only if it has at least as many names as there are controls, here three.
    // Names are counted after expansion and whether or not they match: C, A, Nobody makes three,
    // so the order holds and B is dropped. Z with Num 2 counts as Z1 and Z2, which with B and A
    // makes four, so C is dropped. Two names for three controls leave the list as it was.
    // IgnoreControlOrder counts as set when present, unless its value is OFF.
    const Case cases[] = {
        {"complete, with a placeholder",
         "<Control Name=\"C\"/><Dummy/><Control Name=\"A\"/><Control Name=\"B\"/>",
         {"C", "Dummy", "A", "B"}},
        {"fewer names than controls keeps the list's order",
         "<Control Name=\"C\"/><Control Name=\"A\"/>",
         {"A", "B", "C"}},
        {"a left-out control is gone",
         "<Control Name=\"C\"/><Control Name=\"A\"/><Control Name=\"Nobody\"/>",
         {"C", "A"}},
        {"expanded names",
         "<Control Name=\"Z\" Num=\"2\" InitIndex=\"1\"/><Control Name=\"B\"/><Control Name=\"A\"/>",
         {"B", "A"}},
        {"IgnoreControlOrder",
         "<Flags><IgnoreControlOrder/></Flags><Control Name=\"C\"/><Control Name=\"B\"/><Control "
         "Name=\"A\"/>",
         {"A", "B", "C"}},
        {"IgnoreControlOrder on",
         "<Flags><IgnoreControlOrder Value=\"on\"/></Flags><Control Name=\"C\"/><Control "
         "Name=\"B\"/><Control Name=\"A\"/>",
         {"A", "B", "C"}},
        {"IgnoreControlOrder OFF",
         "<Flags><IgnoreControlOrder Value=\"OFF\"/></Flags><Control Name=\"C\"/><Control "
         "Name=\"B\"/><Control Name=\"A\"/>",
         {"C", "B", "A"}},
    };
    for (const Case& c : cases)
    {
        TQTestGUI& gui = Read(Tree(controls + "<ControlOrder_List><ControlOrder>" + c.order +
                                   "</ControlOrder></ControlOrder_List>"));
        // Reading only stores the order; this call sorts the controls, inserts placeholders and
        // removes what the order leaves out.
        gui.PrepareControlOrder();
        EXPECT_EQ(Names(gui), c.names) << c.what;
        // The stored order is used up in each case, also where it was ignored.
        EXPECT_TRUE(gui.GetControlOrderList().empty()) << c.what;
        m_GUI.reset();
        // Controls that an order leaves out have to be deleted, not just taken off the list.
        // Otherwise "B" in the left-out case would still be alive after the GUI is gone.
        EXPECT_EQ(TQTestControl::Live(), 0) << c.what;
    }
}

TEST_F(GUITreeTest, TabRing)
{
    const std::string controls =
        "<Control_List>" + Control("A") + Control("B") + Control("C") + "</Control_List>";
    auto withMax = [](const std::string& name)
    {
        return "<cCONTROLLER Name=\"" + name +
               "\"><Class Type=\"TestControl\"/><MaxSelection>3</MaxSelection></cCONTROLLER>";
    };
    {
        TQTestGUI& gui =
            Read(Tree("<Control_List>" + withMax("A") + withMax("B") +
                      "</Control_List>"
                      "<TabOrder_List><TabHORIZ><Control Name=\"B\"/></TabHORIZ></TabOrder_List>"));
        gui.PrepareTabOrder();
        cControl_X* b = gui.GetControl(1);
        // Tab neighbours are stored as construction numbers, which start at 1, so B has number 2.
        // A ring of one control points at itself, and with no vertical list at all the vertical
        // neighbours are filled the same way.
        for (auto which : {cControl_X::eTabPrevHoriz, cControl_X::eTabPrevVert, cControl_X::eTabNextHoriz,
                           cControl_X::eTabNextVert})
            EXPECT_EQ(b->GetTabNeighborID(which), 2u);
        for (ENeighbors direction : {eLeft, eTop, eRight, eBottom})
        {
            EXPECT_EQ(b->GetNeighbor(direction), b);
            // Asked of the GUI itself, each direction gives the start control, which is the first
            // entry of the tab order.
            EXPECT_EQ(gui.GetNeighbor(direction), b);
            // A control without tab entry points at the start control.
            EXPECT_EQ(gui.GetControl(0)->GetNeighbor(direction), b);
        }
    }
    {
        // Two different rings: A, B, C across and C, A down. Each one closes on itself, so left of
        // A is C, right of C is A, and below A is C again.
        TQTestGUI& gui =
            Read(Tree("<Control_List>" + withMax("A") + withMax("B") + withMax("C") +
                      "</Control_List>"
                      "<TabOrder_List><TabHORIZ><Control Name=\"A\"/><Control Name=\"B\"/><Control "
                      "Name=\"C\"/></TabHORIZ>"
                      "<TabVERT><Control Name=\"C\"/><Control Name=\"A\"/></TabVERT></TabOrder_List>"));
        gui.PrepareTabOrder();
        cControl_X* a = gui.GetControl(0);
        cControl_X* b = gui.GetControl(1);
        cControl_X* c = gui.GetControl(2);
        EXPECT_EQ(a->GetNeighbor(eRight), b);
        EXPECT_EQ(a->GetNeighbor(eLeft), c);
        EXPECT_EQ(c->GetNeighbor(eRight), a);
        EXPECT_EQ(a->GetNeighbor(eBottom), c);
        EXPECT_EQ(c->GetNeighbor(eBottom), a);
        // B has no vertical entry: no vertical ids, so its vertical neighbours are the start control.
        EXPECT_EQ(b->GetTabNeighborID(cControl_X::eTabNextVert), 0u);
        // The start control is A, the head of the horizontal list, although the vertical list
        // begins with C.
        EXPECT_EQ(b->GetNeighbor(eBottom), a);
    }
    (void)controls;
}

TEST_F(GUITreeTest, ViewRectanglesPicturesAndFlags)
{
    // The order of the elements matters here. Lists of the same kind may appear several times and
    // are read in turn: pictures and resource numbers add up over both picture lists, while a
    // later view rectangle replaces the earlier one.
    TQTestGUI& gui = Read(Tree(
        "<Pict_List><Image Type=\"Base\" ResID=\"2000\"/><Image Type=\"About\" ResID=\"77\"/></Pict_List>"
        "<ViewRect_List><Rect left=\"0\" top=\"0\" width=\"100\" height=\"50\"/></ViewRect_List>"
        "<ViewRect_List><Rect left=\"0\" top=\"0\" width=\"400\" height=\"300\"/></ViewRect_List>"
        "<Pict_List><Image Type=\"Base\" ResID=\"2001\"/><Image Type=\"Icon\" ResID=\"78\"/>"
        "<AdditionalImageList><Image Type=\"Base\" ResID=\"2002\"/></AdditionalImageList></Pict_List>"
        "<Flag_List><NoAlwaysDraw/><DropBaseImage/><Unknown/></Flag_List>"));
    // The rectangle's arguments are top, left, bottom, right, so width 400 and height 300 become
    // bottom 300 and right 400.
    EXPECT_EQ(gui.GetViewRect(), ZURect<short>(0, 0, 300, 400));
    EXPECT_EQ(gui.GetAboutResID(), 77);
    EXPECT_EQ(gui.GetIconResID(), 78);
    // Compared for equality, so the unknown flag must not have set a bit of its own.
    EXPECT_EQ(gui.GetGUIFlags(), uint32_t(CStandardGUI_X::eNoAlwaysDraw | CStandardGUI_X::eDropBaseImage));
    const CStandardGUI_X::ZTImageSet* set = gui.GetCurrentImageSet();
    ASSERT_NE(set, nullptr);
    // The first group holds the base pictures of both lists, 2000 and 2001. The additional list
    // opens a second group with 2002. The About and Icon pictures are kept as resource numbers and
    // are in neither group.
    ASSERT_EQ(set->size(), 2u);
    ASSERT_EQ((*set)[0]->size(), 2u);
    // The picture read before any view rectangle has the view's rectangle of then: none.
    EXPECT_EQ((*(*set)[0])[0]->GetBoundRect(), ZURect<short>());
    EXPECT_EQ((*(*set)[0])[1]->GetBoundRect(), ZURect<short>(0, 0, 300, 400));
    EXPECT_EQ(static_cast<const CZXImage*>((*(*set)[1])[0])->GetResID(), 2002);
    // No "Pict_List": no image set.
    EXPECT_EQ(Read(Tree("<Control_List/>")).GetCurrentImageSet(), nullptr);
}

TEST_F(GUITreeTest, WrittenTreeReadsBackTheSame)
{
    TQTestGUI& gui = Read(
        Tree("<ViewRect_List><Rect left=\"0\" top=\"0\" width=\"400\" height=\"300\"/></ViewRect_List>"
             "<Pict_List><Image Type=\"About\" ResID=\"77\"/><Image Type=\"Base\" ResID=\"2000\"/>"
             "<Image Type=\"Base\" ResID=\"2001\"><PositionRect left=\"10\" top=\"20\" width=\"30\" "
             "height=\"40\"/></Image>"
             "<AdditionalImageList><Image Type=\"Base\" ResID=\"2002\"/></AdditionalImageList></Pict_List>"
             "<Control_List>" +
             Control("K ReplaceByIndex", " Num=\"2\" InitIndex=\"1\"") +
             "<cCONTROLLER Name=\"Fancy\"><Class Type=\"TestControl\"/><MaxSelection>3</MaxSelection>"
             "<Direction>horizontal</Direction><ControlRect left=\"5\" top=\"6\" width=\"7\" height=\"8\"/>"
             "<FatherControl>K 1</FatherControl><DependentsList><Dependent>K 2</Dependent></DependentsList>"
             "<ControlSurface Type=\"Switch\"><LedsPosition Value=\"2\" Name=\"Notch\"/><LedsPosition "
             "Value=\"1\" Name=\"LowPass\"/></ControlSurface>"
             "<Flags><Automatable/><SliderCopyFromBackground/><NoMultipleSelection/></Flags></cCONTROLLER>" +
             Control("Dummy", "", "Dummy") +
             "</Control_List>"
             "<ControlOrder_List><ControlOrder><Control Name=\"Fancy\"/><Dummy/><Control Name=\"K 1\"/>"
             "<Control Name=\"K 2\"/></ControlOrder></ControlOrder_List>"));
    // The order is applied before FinishCreate, and the second GUI below goes through the same two
    // calls in the same order, so the two written texts can be compared.
    gui.PrepareControlOrder();
    gui.FinishCreate();
    CXMLElement first("GUITree");
    gui.WriteToXML(&first);
    const std::string text = Text(first);
    // The tree was read with SliderCopyFromBackground but is written with the flag's other name.
    // The first output therefore differs from the input, and the test compares the first output
    // with the second instead.
    EXPECT_NE(text.find("<EraseWithBackground"), std::string::npos) << text;
    // The writer adds the dependent's class as an attribute, though the input had none; the reader
    // must cope with both forms.
    EXPECT_NE(text.find("<Dependent Class=\"TestControl\">K 2</Dependent>"), std::string::npos) << text;
    // The placeholder is in the order, never in the control list.
    EXPECT_NE(text.find("<Dummy"), std::string::npos);
    EXPECT_EQ(text.find("Name=\"Dummy\""), std::string::npos) << text;

    // This deletes the first GUI, so gui must not be used from here on. Only the text copied out
    // of it is still needed.
    TQTestGUI& again = Read(text);
    again.PrepareControlOrder();
    again.FinishCreate();
    EXPECT_EQ(Names(again), (std::vector<std::string>{"Fancy", "Dummy", "K 1", "K 2"}));
    CXMLElement second("GUITree");
    again.WriteToXML(&second);
    EXPECT_EQ(Text(second), text);
    // The order put "Fancy" first, the placeholder at index 1 and "K 1" at index 2, and the father
    // is looked for at that place below.
    const cControl_X* fancy = again.GetControl(0);
    EXPECT_EQ(fancy->GetDirection(), 2);
    EXPECT_EQ(fancy->GetLedValueFromMap(2), 5);
    EXPECT_EQ(fancy->GetFather(), again.GetControl(2));
    EXPECT_TRUE(fancy->GetControlFlag(eAutomatable));
    // This flag sits among the same Flags elements in the tree but is kept with the selectable
    // flags, so it needs the other getter.
    EXPECT_TRUE(fancy->GetSelectableFlag(eNoMultipleSelection));
}

TEST_F(GUITreeTest, FilteredByComponentThroughTheResource)
{
    // No call to PrepareControlOrder is needed here, as InitDefaultGUI applies the order itself.
    // Entries with a foreign SubComp are skipped, for controls and orders alike, and entries
    // without one belong to any component. Taking the first order by mistake would put B in front
    // of A or leave the list without its placeholder.
    TQTestGUI& gui =
        Build(Tree("<ViewRect_List><Rect left=\"0\" top=\"0\" width=\"400\" height=\"300\"/></ViewRect_List>"
                   "<Control_List>" +
                   Control("A") + Control("B") + Control("OnlyOther", " SubComp=\"XXXX\"") +
                   "</Control_List>"
                   "<ControlOrder_List><ControlOrder SubComp=\"XXXX\"><Control Name=\"B\"/><Control "
                   "Name=\"A\"/></ControlOrder>"
                   "<ControlOrder SubComp=\"TQTA\"><Control Name=\"A\"/><Dummy/><Control "
                   "Name=\"B\"/></ControlOrder></ControlOrder_List>"));
    EXPECT_EQ(Names(gui), (std::vector<std::string>{"A", "Dummy", "B"}));
    EXPECT_EQ(gui.GetViewRect(), ZURect<short>(0, 0, 300, 400));
    EXPECT_TRUE(gui.IsInitialised());
}

TEST_F(GUITreeTest, MissingOrDamagedResourceGivesAnEmptyGUI)
{
    for (const char* text : {"", "<GUITree version=\"4\"><Control_List>", "not xml at all"})
    {
        // The text lengths 0, 35 and 14 give each round its own bundle name.
        TQTestGUI& gui = Build(text, std::string("Bad") + std::to_string(std::string(text).size()));
        EXPECT_TRUE(gui.GetControls().empty());
        EXPECT_EQ(gui.GetCurrentImageSet(), nullptr);
        // An empty GUI is still a usable one: it finishes without an error.
        EXPECT_EQ(gui.FinishCreate(), 0);
        // GUI and algorithm are released before the container they were made with is closed. The
        // pointer is cleared because the closed container must not be used again, and the next
        // round opens its own.
        m_GUI.reset();
        m_Algorithm.reset();
        RM::CloseResContainer(m_Container);
        m_Container = nullptr;
    }
}

TEST_F(GUITreeTest, DisposeAndDeleteLeaveTheAlgorithm)
{
    // The GUI may be disposed and then deleted, or deleted straight away, and both ways must leave
    // the algorithm without a pointer to it.
    for (bool dispose : {true, false})
    {
        TQTestGUI& gui =
            Build(Tree("<Control_List>" + Control("A") + "</Control_List>"), dispose ? "D1" : "D2");
        ASSERT_EQ(gui.FinishCreate(), 0);
        // SetGUI gives the algorithm its pointer to the GUI. The listener entry is a second link,
        // and both are checked again after the deletion.
        m_Algorithm->SetGUI(&gui);
        EXPECT_TRUE(m_Algorithm->Broadcaster().HasListener(&gui));
        if (dispose)
        {
            gui.Dispose();
            EXPECT_TRUE(gui.GetControls().empty());
            // Dispose deletes the controls while the GUI object itself lives on, so the destructor
            // that follows has to cope with an already emptied GUI.
            EXPECT_EQ(TQTestControl::Live(), 0);
        }
        m_GUI.reset();
        EXPECT_EQ(m_Algorithm->GetGUI(), nullptr);
        EXPECT_TRUE(m_Algorithm->Broadcaster().GetListeners().empty());
        // Events reach nobody deleted.
        m_Algorithm->Broadcaster().PresetModified(eSetupA);
        m_Algorithm.reset();
        RM::CloseResContainer(m_Container);
        m_Container = nullptr;
    }
}

// An algorithm with a control class of its own.
class AlgorithmWithControls : public TQTestAlgorithm
{
public:
    using TQTestAlgorithm::TQTestAlgorithm;
    // Returning null means that the class is not the algorithm's own, and the GUI then goes on to
    // the toolkit's classes. The GUI owns the control it is given.
    cControl_X* CreateSpecificControls(CStandardGUI_X* gui, const ZCFixedStringBase& className) override
    {
        return className == "AlgControl" ? new TQTestControl(gui) : nullptr;
    }
};

TEST_F(GUITreeTest, TheStandardGUIAsksTheAlgorithmForItsOwnControls)
{
    const std::string bundle =
        MakeBundle("Own", Tree("<Control_List>" + Control("Mine", "", "AlgControl") +
                               Control("Plain", "", "TestControl") +
                               Control("Placeholder", "", "CDummyControl") + "</Control_List>"));
    Open(bundle);
    // Declared before the GUI so that it is destroyed after it, as the GUI's sign-off needs a
    // living algorithm.
    AlgorithmWithControls algorithm(TestComponent(kNativeCompType4CC, bundle), m_Container);
    // The plain standard GUI is used on purpose: the test GUI would make "TestControl" by itself
    // and hide where each class comes from.
    CStandardGUI_X gui(m_Container, nullptr);
    gui.InitDefaultGUI(&algorithm);
    // The algorithm's class, then the toolkit's; "TestControl" is only the test GUI's.
    EXPECT_EQ(Names(gui), (std::vector<std::string>{"Mine", "Placeholder"}));
    // Only "Mine" is counted, since the placeholder is of the toolkit's class, which does not take
    // part in this counter.
    EXPECT_EQ(TQTestControl::Live(), 1);
    gui.Dispose();
}

TEST_F(GUITreeTest, IndexCallsOutOfRangeAndVisitors)
{
    TQTestGUI& gui =
        Read(Tree("<Control_List>" + Control("A") + Control("B") + Control("C") + "</Control_List>"));
    // Start values that no call is expected to produce, so that an untouched output can be told
    // from a written one.
    unsigned long param = 77;
    int led = 5;
    double state = 9;
    struct Case
    {
        unsigned long index;
        int lead, ledResult, stateResult;
    } cases[] = {{0, -19, 0, -19}, {2, -19, 0, -19}, {3, -19, -19, -19}, {~0ul, -19, -19, -19}};
    for (const Case& c : cases)
    {
        // A control without registrations has no lead parameter; only the index counts for the LED map.
        EXPECT_EQ(gui.ControlLeadParamID(c.index, param), c.lead) << c.index;
        EXPECT_EQ(gui.ControlLedStateFromMap(c.index, 1, led), c.ledResult) << c.index;
        EXPECT_EQ(gui.ControlStateFromRealWorldValue(c.index, 0.5, state), c.stateResult) << c.index;
    }
    EXPECT_EQ(param, 77u);
    // The two valid indices succeeded and wrote -1 for the missing entry. The two calls out of
    // range came later and left it as it was.
    EXPECT_EQ(led, -1) << "an empty LED map has no state";
    EXPECT_EQ(gui.GetNumRegisteredParamsForControl(3), -3515);
    EXPECT_EQ(gui.GetNumRegisteredParamsForControl(0), 0);

    std::string visited;
    gui.DoOnAllControls([&visited](cControl_X* control) { visited += control->GetNamePtr().c_str(); });
    // The second function is the filter. The first pass adds "ABC", and this one skips B and adds
    // "AC", which makes "ABCAC".
    gui.DoOnSomeControls([&visited](cControl_X* control) { visited += control->GetNamePtr().c_str(); },
                         [](cControl_X* control) { return control->GetNamePtr() != "B"; });
    int registrations = 0;
    gui.DoOnControlRegistrationsByControlName([&registrations](cControl_X*, ZCParamRegistrationData&)
                                              { ++registrations; },
                                              [](const ZCFixedStringBase&) { return true; });
    EXPECT_EQ(visited, "ABCAC");
    EXPECT_EQ(registrations, 0);
    // An empty function is not checked for beforehand. The exception comes from calling it on the
    // first control, so a GUI without controls would have nothing to call it on.
    EXPECT_THROW(gui.DoOnAllControls(CStandardGUI_X::ZTControlFunc()), std::bad_function_call);
}

TEST_F(GUITreeTest, ToolbarButtonsAreMadeByTypeWrittenBackAndGivenTheirTexts)
{
    // Five children, but only the ones with a known type become buttons. The unknown type, the
    // missing type and the foreign element are passed over.
    TQTestGUI& gui = Read(Tree("<ToolBarControl_List><ToolButton type=\"Switch\" Name=\"S\"/>"
                               "<ToolButton type=\"NoSuchType\"/><ToolButton Name=\"NoType\"/><Other/>"
                               "<ToolButton type=\"Copy\" Name=\"C\"/></ToolBarControl_List>"
                               "<Control_List>" +
                               Control("A") + "</Control_List>"));
    ASSERT_EQ(gui.GetToolbarButtons().size(), 2u);
    EXPECT_EQ(gui.GetControls().size(), 1u) << "toolbar buttons are not controls";
    // Despite its name, the search goes by the button's type: "Copy" finds the button whose Name
    // is "C". A miss or a null name gives the end iterator, which a caller has to test before
    // using it.
    EXPECT_EQ(gui.GetToolBarControlIterByName("Copy") - gui.GetToolbarButtons().begin(), 1);
    EXPECT_EQ(gui.GetToolBarControlIterByName("Help"), gui.GetToolbarButtons().end());
    EXPECT_EQ(gui.GetToolBarControlIterByName(nullptr), gui.GetToolbarButtons().end());
    auto* switchButton = static_cast<TQTestToolButton*>(gui.GetToolbarButtons()[0]);
    // The text goes to the button of the given type. "Help" has no button, so the second call must
    // change nothing and the switch keeps "Setup A".
    gui.NotifyToolbar_update("Switch", ZCFixedString<127>("Setup A"));
    gui.NotifyToolbar_update("Help", ZCFixedString<127>("nobody"));
    EXPECT_EQ(switchButton->m_Text, "Setup A");
    // Marks: a rectangle over nothing marks no button, the whole toolbar marks both.
    for (cControl_X* button : gui.GetToolbarButtons())
        button->ClearRefresh();
    gui.RefreshToolButtons();
    EXPECT_TRUE(gui.GetToolbarButtons()[1]->NeedRefresh());

    CXMLElement written("GUITree");
    gui.WriteToXML(&written);
    // The written list holds the two buttons in their old order and nothing of the three children
    // that were passed over.
    EXPECT_NE(Text(written).find("<ToolBarControl_List>\n<ToolButton type=\"Switch\" Name=\"S\"/>\n"
                                 "<ToolButton type=\"Copy\" Name=\"C\"/>\n</ToolBarControl_List>"),
              std::string::npos)
        << Text(written);
    // A separate GUI instead of Read, because Read would delete the one that is still used further
    // down.
    TQTestGUI again(m_Container, nullptr);
    again.ReadFromXML(&written);
    EXPECT_EQ(again.GetToolbarButtons().size(), 2u);
    gui.Dispose();
    EXPECT_TRUE(gui.GetToolbarButtons().empty());
    // Without buttons there is no list.
    CXMLElement bare("GUITree");
    gui.WriteToXML(&bare);
    EXPECT_EQ(Text(bare).find("ToolBarControl_List"), std::string::npos);
}

TEST_F(GUITreeTest, TheUndoManagerIsMadeAtTheFirstActivationAndGoesWithDispose)
{
    TQTestGUI& gui = Build(Tree("<Control_List>" + Control("A") + "</Control_List>"), "Undo");
    ASSERT_EQ(gui.FinishCreate(), 0);
    EXPECT_EQ(gui.GetUndoManager(), nullptr);
    // Only the address counts; it stands in for the host's window.
    int view = 0;
    gui.ActivateWindow(&view);
    zxUndo::ZTUndoManagerType manager = gui.GetUndoManager();
    ASSERT_NE(manager, nullptr);
    // The first state, "Initial Settings", is recorded at once.
    EXPECT_EQ(zxUndo::API::GetNumEvents(manager), 0u);
    uint64_t level = 0;
    EXPECT_EQ(zxUndo::API::GetUndoLevel(manager, level), 0);
    // The recorded state carries the algorithm's present undo level, so manager and algorithm
    // start out in step.
    EXPECT_EQ(level, m_Algorithm->GetUndoLevel());
    EXPECT_TRUE(zxUndo::API::IsPresetCommand(manager));
    gui.DeactivateWindow();
    gui.ActivateWindow(&view);
    EXPECT_EQ(gui.GetUndoManager(), manager) << "one manager for the GUI's life";
    // Nothing pending: nothing recorded.
    const unsigned long before = zxUndo::API::GetUndoStackSize(manager);
    // The stack size is compared before and after because the initial state is already recorded,
    // so a fixed zero would be the wrong measure.
    gui.RecordUndo(zxUndo::eInsertPush, 2);
    EXPECT_EQ(zxUndo::API::GetUndoStackSize(manager), before);
    gui.Dispose();
    EXPECT_EQ(gui.GetUndoManager(), nullptr);
}

struct HostCall
{
    int selector;
    long refCon;
    ZURect<short> rect;
};
// Global because the host callback is a plain function pointer and has no object to store its
// calls in.
std::vector<HostCall> gHostCalls;

// A non-null first argument is read as a rectangle, so this recorder suits only requests that pass
// a rectangle or nothing there. The rectangle is copied, as the pointer need not outlive the call.
// Returning 0 tells the GUI that the host agreed.
int RecordHostCall(int selector, long refCon, void* first, void*, void*)
{
    gHostCalls.push_back({selector, refCon, first ? *static_cast<ZURect<short>*>(first) : ZURect<short>()});
    return 0;
}

TEST_F(GUITreeTest, HostIsAskedForIdleCallsAndViewSizes)
{
    const std::string bundle = MakeBundle(
        "Host",
        Tree("<ViewRect_List><Rect left=\"0\" top=\"0\" width=\"40\" height=\"30\"/></ViewRect_List>"));
    Open(bundle);
    m_Algorithm = MakeAlgorithm(TestComponent(kNativeCompType4CC, bundle));
    // The number is handed back with every call, so the test can tell that the callback got its
    // own reference and not some other value.
    m_Algorithm->SetExecCallBack(&RecordHostCall, 4711);
    m_GUI = std::make_unique<TQTestGUI>(m_Container, nullptr);
    m_GUI->InitDefaultGUI(m_Algorithm.get());
    // Drops whatever was sent while the GUI was set up, so that the indices below count from the
    // calls made here.
    gHostCalls.clear();
    EXPECT_EQ(m_GUI->ForceDoIdle(), 0);
    EXPECT_EQ(m_GUI->ResizePluginView(ZURect<short>(0, 0, 30, 40)), 0); // the view's own: nothing sent
    EXPECT_EQ(m_GUI->ResizePluginView(ZURect<short>(0, 0, 60, 80)), 0);
    // Three calls to the GUI but two to the host: 34 for the idle request and 52 for the new size.
    // Asking for the size the view already has stays inside the GUI.
    ASSERT_EQ(gHostCalls.size(), 2u);
    EXPECT_EQ(gHostCalls[0].selector, 34);
    EXPECT_EQ(gHostCalls[0].refCon, 4711);
    EXPECT_EQ(gHostCalls[1].selector, 52);
    EXPECT_EQ(gHostCalls[1].rect, ZURect<short>(0, 0, 60, 80));
    // The GUI takes over the new size once the host has answered with 0.
    EXPECT_EQ(m_GUI->GetViewRect(), ZURect<short>(0, 0, 60, 80));
}

TEST_F(GUITreeTest, RefreshBookkeeping)
{
    // A covers 10 to 20 in both directions, and B lies to its right from 50 to 60 at the same
    // height, so a small rectangle can hit one without the other.
    TQTestGUI& gui = Read(Tree(
        "<Control_List><cCONTROLLER Name=\"A\"><Class Type=\"TestControl\"/>"
        "<ControlRect left=\"10\" top=\"10\" width=\"10\" height=\"10\"/></cCONTROLLER>"
        "<cCONTROLLER Name=\"B\"><Class Type=\"TestControl\"/>"
        "<ControlRect left=\"50\" top=\"10\" width=\"10\" height=\"10\"/></cCONTROLLER></Control_List>"));
    // Top 12, left 12, bottom 14, right 14 lies inside A alone, so A is marked at once and B is
    // not.
    gui.SetRefresh(ZURect<short>(12, 12, 14, 14));
    EXPECT_TRUE(gui.IsRefreshPending());
    EXPECT_TRUE(gui.GetControl(0)->NeedRefresh());
    EXPECT_FALSE(gui.GetControl(1)->NeedRefresh());
    EXPECT_EQ(gui.GetRectToLimitDrawWithScissors(), ZURect<short>(12, 12, 12, 12));
    // With the whole view marked, a rectangle is only recorded.
    gui.RefreshWholeView();
    // This one lies inside B. As the whole view is already marked, B gets no mark of its own until
    // SetRefreshInternal hands the recorded rectangle on to the controls.
    gui.SetRefresh(ZURect<short>(12, 52, 14, 54));
    EXPECT_EQ(gui.GetRefreshRect(), ZURect<short>(12, 52, 14, 54));
    EXPECT_FALSE(gui.GetControl(1)->NeedRefresh());
    gui.SetRefreshInternal();
    EXPECT_TRUE(gui.GetControl(1)->NeedRefresh());
}

TEST_F(GUITreeTest, DefaultPageTable)
{
    const std::string bundle =
        MakeBundle("Pages", Tree("<Control_List>"
                                 "<cCONTROLLER Name=\"Band\" Num=\"2\" InitIndex=\"1\"><Class "
                                 "Type=\"TestControl\"/><Flags><Automatable/></Flags></cCONTROLLER>"
                                 "<cCONTROLLER Name=\"Quiet\"><Class Type=\"TestControl\"/></cCONTROLLER>"
                                 "<cCONTROLLER Name=\"Other\" SubComp=\"XXXX\"><Class "
                                 "Type=\"TestControl\"/><Flags><Automatable/></Flags></cCONTROLLER>"
                                 "</Control_List>"));
    Open(bundle);
    // No algorithm is attached, so there is no component to filter by. The call below reads the
    // tree from the container by itself.
    m_GUI = std::make_unique<TQTestGUI>(m_Container, nullptr);
    CXMLElement out("Tables");
    // One control per page: "Master Bypass" always leads as page 1, then the automatable controls
    // follow in list order under their expanded names. "Quiet" lacks the flag and gets no page,
    // and the numbers run on without a gap.
    EXPECT_EQ(m_GUI->WriteDefaultPageTablesToXML(&out), 0);
    // Unfiltered: the other component's control is listed too.
    EXPECT_EQ(Text(out),
              "<Tables>\n<PTLayout name=\"PageTable 1\">\n<PageTable pgsz=\"1\" type=\"PgTL\">\n"
              "<Page num=\"1\">\n<ID>Master Bypass</ID>\n</Page>\n<Page num=\"2\">\n<ID>Band1</ID>\n</Page>\n"
              "<Page num=\"3\">\n<ID>Band2</ID>\n</Page>\n<Page num=\"4\">\n<ID>Other</ID>\n</Page>\n"
              "</PageTable>\n</PTLayout>\n</Tables>\n");
    // The controls read for the table are not kept, so writing it leaves the GUI as empty as
    // before.
    EXPECT_TRUE(m_GUI->GetControls().empty());
    m_GUI.reset();
    RM::CloseResContainer(m_Container);
    m_Container = nullptr;
    // No controls: a page table without pages.
    Open(MakeBundle("NoPages", Tree("<Control_List/>")));
    m_GUI = std::make_unique<TQTestGUI>(m_Container, nullptr);
    CXMLElement empty("Tables");
    // With no controls at all, even the "Master Bypass" page is left out.
    EXPECT_EQ(m_GUI->WriteDefaultPageTablesToXML(&empty), 0);
    EXPECT_EQ(Text(empty), "<Tables>\n<PTLayout name=\"PageTable 1\">\n<PageTable pgsz=\"1\" "
                           "type=\"PgTL\"/>\n</PTLayout>\n</Tables>\n");
}

TEST_F(GUITreeTest, DefaultDiscreteControlList)
{
    // The control's name and its parameter's name are given separately, because the list is chosen
    // by the parameter but written with the control's name.
    auto control = [](const char* name, const char* param, bool automatable)
    {
        return std::string("<cCONTROLLER Name=\"") + name + "\"><Class Type=\"TestControl\"/>" +
               (automatable ? "<Flags><Automatable/></Flags>" : "") + "<ParameterList><Param Name=\"" +
               param +
               "\" UpdateGraphics=\"true\" "
               "LeadParam=\"true\"><RegisterType>MouseVertical</RegisterType></Param>"
               "</ParameterList></cCONTROLLER>";
    };
    // Only automatable controls on a parameter with states, never "Dummy"; "Master Bypass" first.
    const std::string bundle =
        MakeBundle("Discrete", Tree("<Control_List>" + control("Level", "Gain", true) +
                                    control("Mode", "Mode", true) + control("Dummy", "Mode", true) +
                                    control("Quiet", "Mode", false) + "</Control_List>"));
    Open(bundle);
    m_Algorithm = MakeAlgorithm(TestComponent(kNativeCompType4CC, bundle));
    // "Gain" is continuous, "Mode" has four states.
    m_Algorithm->GetParams().push_back(LinearParam("Gain", -60, 12, 0.072));
    m_Algorithm->GetParams().push_back(ToggleParam("Mode", 4));
    m_Algorithm->FinishCreate();
    m_GUI = std::make_unique<TQTestGUI>(m_Container, nullptr);
    m_GUI->InitDefaultGUI(m_Algorithm.get());
    TQTestGUI& gui = *m_GUI;
    CXMLElement out("Tables");
    EXPECT_EQ(gui.WriteDefaultPageTablesDiscCtrlsToXML(&out), 0);
    // "Level" drops out as its parameter is continuous, "Quiet" as it is not automatable, and
    // "Dummy" by its name alone, though it has both the flag and a parameter with states.
    EXPECT_EQ(Text(out),
              "<Tables>\n<DiscCtrls>\n<CtrlID>Master Bypass</CtrlID>\n<CtrlID>Mode</CtrlID>\n</DiscCtrls>\n"
              "</Tables>\n");
    gui.Dispose();
}

TEST_F(GUITreeTest, AlgorithmsMakeTheStandardGUI)
{
    RegisterStandardGUIFactory();
    m_Algorithm = MakeAlgorithm();
    // The caller owns the GUI it gets. As a local it is deleted at the end of the test, before
    // TearDown releases the algorithm.
    std::unique_ptr<ZCAlgorithmGUIInterface> gui(m_Algorithm->CreateGUI(m_Container));
    EXPECT_NE(dynamic_cast<CStandardGUI_X*>(gui.get()), nullptr);
}

TEST_F(GUITreeTest, DumpInTheDiagnosticsFolder)
{
    // The folder has to be there before Build, since the dump is written while the GUI is set up.
    tq_test::MakeFolders(m_Folder.path() + "/Diagnostics/dump_xmls");
    const std::string tree =
        Tree("<ViewRect_List><Rect left=\"0\" top=\"0\" width=\"40\" height=\"30\"/></ViewRect_List>"
             "<Control_List>" +
             Control("A") + "</Control_List>");
    const std::string bundle = MakeBundle("Dumped", tree);
    tq_test::WriteFile(bundle + "/Contents/Resources/Presets/1000", "<Presets/>");
    // Makes the same bundle a second time under the same name. That rewrites the tree and keeps
    // the presets file added in between, so the container opened here has both resources.
    Build(tree, "Dumped");
    const std::string stem = m_Folder.path() + "/Diagnostics/dump_xmls/TQTA_Zefr";
    // The presets resource is copied to the dump unchanged.
    EXPECT_EQ(tq_test::ReadFile(stem + "_Presets.xml"), "<Presets/>");
    const std::string dumped = tq_test::ReadFile(stem + "_GUI.xml");
    // The dumped GUI has to be a complete tree with its version, or reading it back would give no
    // controls and an empty view rectangle.
    TQTestGUI& again = Read(dumped);
    EXPECT_EQ(Names(again), (std::vector<std::string>{"A"}));
    EXPECT_EQ(again.GetViewRect(), ZURect<short>(0, 0, 30, 40));
}

} // namespace
