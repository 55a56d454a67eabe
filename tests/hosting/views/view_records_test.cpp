// The view managers' records, event record, key tables, manager choice, menus and modal rules,
// without a display: nothing here needs a window.
#include "hosting/views/ZCPluginViewCreateOptions.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "hosting/views/carbon/ZUCarbonTextBox.h"
#include "hosting/views/cocoa/ZCZefraTextFormatter.h"
#include "hosting/views/cocoa/ZCZefraView.h"
#include "hosting/views/events/ZCEventData.h"
#include "hosting/views/events/ZUKeyCodes.h"
#include "hosting/views/records/ZCGetUserTextCreateOpts.h"
#include "hosting/views/records/ZCMenuCreationOptions.h"
#include "hosting/views/records/ZCMenuItemInfo.h"
#include "hosting/views/records/ZCMessageBoxCreateOptions.h"
#include "hosting/views/records/ZCNativeImage.h"
#include "pluginapi/ZCEventData.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <Carbon/CGImage.h>
#include <Carbon/TQModal.h>

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using namespace zxZefraV9_7;
using namespace zxZefraV9_7::PVM;
namespace E = ZPAPI_1_Enums;

namespace
{

// Makes an opaque pointer out of a plain number, so that a menu item's user data can be told apart
// by value, such as UD(202). The tests compare these pointers and never read through them.
void* UD(intptr_t v)
{
    return reinterpret_cast<void*>(v);
}

// One manager for the test, disposed after it.
class ManagerTest : public ::testing::TestWithParam<uint64_t>
{
protected:
    // The parameter is the flag word itself: 0x2 starts the Carbon manager, 0x4 the Cocoa one. The
    // assertion is fatal here, so when Init fails, googletest skips the test body but still runs
    // TearDown.
    void SetUp() override { ASSERT_EQ(0, Init(nullptr, GetParam())); }
    // The manager is one state for the whole process. Left running, it would make the Init of the
    // next test answer -17.
    void TearDown() override { Dispose(); }

    // Creates an empty menu that the calling test must hand to DisposeMenu. If creation fails, the
    // expectation only records it and the caller gets null.
    ZSMenu* NewMenu()
    {
        ZSMenu* menu = nullptr;
        EXPECT_EQ(0, CreatePopupMenu(ZCMenuCreationOptions(), menu));
        return menu;
    }
    // Adds an item and lets the default index of -1 append it. When userData stays null,
    // AddMenuItem stores the item's index there, as the appending test below checks. A failed
    // assertion only leaves this helper, not the test that called it.
    void Add(ZSMenu* menu, const char* text, int16_t index = -1, void* userData = nullptr)
    {
        ZCMenuItemInfo item;
        item.text = text;
        item.index = index;
        item.userData = userData;
        ASSERT_EQ(0, AddMenuItem(menu, item));
    }
    // Joins the titles in index order with commas, so one string comparison checks order and count
    // together: inserting "new" at 1 into A, B, C gives "A,new,B,C".
    std::string Titles(ZSMenu* menu)
    {
        uint16_t count = 0;
        GetMenuItemCount(menu, count);
        std::string out;
        for (uint16_t i = 0; i < count; ++i)
        {
            ZCMenuItemInfo item;
            GetMenuItemByIndex(menu, i, item);
            out += (i ? "," : "") + std::string(item.text.c_str());
        }
        return out;
    }
};

// Global because the modal script is a plain function pointer that can't capture anything; a test
// sets it before opening a box.
int gScriptAnswer = 0;
std::string gScriptKind;
// Takes the place of the user at a modal box: it notes which kind of box asked and returns the
// prepared answer at once, so no display is needed.
int Answer(const char* kind, void*, void*)
{
    gScriptKind = kind;
    return gScriptAnswer;
}

} // namespace

TEST(ViewRecords, TagPackingAndClearedItem)
{
    // The first number goes into the upper 16 bits: 3 * 65536 + 65535 = 262143. A low half of all
    // ones shows that it doesn't spill into the upper one when unpacked.
    uint32_t packed = 0;
    Pack(3, 0xFFFF, packed);
    EXPECT_EQ(262143u, packed);
    uint16_t high = 0;
    uint16_t low = 0;
    UnPack(packed, high, low);
    EXPECT_EQ(3, high);
    EXPECT_EQ(0xFFFF, low);

    // The fields get values other than their defaults first, since clear() must bring back -1 for
    // both index and parentID. Zero would be a real position in a menu.
    ZCMenuItemInfo item;
    item.text = "x";
    item.index = 4;
    item.parentID = 2;
    item.flags.Set(0xFF);
    item.clear();
    EXPECT_EQ(-1, item.index);
    EXPECT_EQ(-1, item.parentID);
    EXPECT_TRUE(item.text.empty());
    EXPECT_EQ(0u, item.flags.Get());
    EXPECT_EQ(nullptr, item.userData);

    const ZCPluginViewCreateOptions options;
    EXPECT_EQ(0x0Cu, options.flags.Get());
}

TEST(ViewRecords, EventRecordDeltaTranslateResetAndFlatCopy)
{
    ZCEventData e;
    EXPECT_EQ(E::eMouseWheelNone, e.GetMouseWheelAxis());
    EXPECT_EQ(E::eClickNone, e.GetMouseClickCount());
    // The first location has nothing before it to be measured from, so the delta stays zero rather
    // than becoming (10, 10).
    e.SetMouselocation(ZCPoint2D<short>(10, 10));
    EXPECT_EQ(ZCPoint2D<short>(0, 0), e.GetMouseDelta());
    // Across, the delta is new minus old, 13 - 10 = 3; down, it is old minus new, 10 - 7 = 3.
    e.SetMouselocation(ZCPoint2D<short>(13, 7));
    EXPECT_EQ(ZCPoint2D<short>(3, 3), e.GetMouseDelta()); // upward movement is positive

    ZCEventData t;
    t.SetMouselocation(ZCPoint2D<short>(20, 30));
    t.SetMouseDownLocation(ZCPoint2D<short>(20, 30));
    // Written directly and after SetMouselocation, because that call computes the delta itself and
    // would overwrite this one.
    t.mouseDelta = ZCPoint2D<short>(1, 2);
    // Moves both stored locations by the same offset: 20 - 5 = 15 and 30 - 8 = 22. The delta is a
    // distance between two points, so a shift of the origin must not change it.
    t.Translate(ZCPoint2D<short>(-5, -8));
    EXPECT_EQ(ZCPoint2D<short>(15, 22), t.GetMouseLocation());
    EXPECT_EQ(ZCPoint2D<short>(15, 22), t.GetMouseDownLocation());
    EXPECT_EQ(ZCPoint2D<short>(1, 2), t.GetMouseDelta());

    // Reset keeps the press location and the view offset.
    t.viewOffset = ZCPoint2D<short>(4, 4);
    t.SetMouseButtonPressed(E::eMouseButtonRight, true);
    t.SetKeyModifier(E::eModifierNone, true); // ignored
    t.Reset();
    EXPECT_EQ(ZCPoint2D<short>(15, 22), t.GetMouseDownLocation());
    EXPECT_EQ(ZCPoint2D<short>(4, 4), t.viewOffset);
    EXPECT_FALSE(t.GetMouseButtonPressed()[E::eMouseButtonRight]);

    // The flat form carries every field, the leading words untouched.
    ZCEventData full;
    // The fields get values that differ from one another where they can, so that a lost or swapped
    // one shows up after the copy.
    full.eventRect = ZURect<short>(1, 2, 3, 4);
    full.spare0 = 5;
    full.SetMouseDownLocation(ZCPoint2D<short>(6, 7));
    full.SetMouselocation(ZCPoint2D<short>(8, 9));
    full.viewOffset = ZCPoint2D<short>(-1, -2);
    full.SetMouseWheelAxis(E::eMouseWheelHorizontal);
    full.SetMouseWheelDelta(-3);
    full.SetMouseButtonPressed(E::eMouseButtonMiddle, true);
    full.SetKeyModifier(E::eModifierOption, true);
    full.SetKeyChar('q');
    full.SetKeyCode(E::eKeySpace);
    full.SetMouseClickCount(E::eClickDouble);
    full.sendMouseUpNow = true;
    // Any recognisable address will do here; the record's own is at hand and is only carried
    // along.
    full.SetMenuRef(&full);
    ZPAPI_1::ZCEventData flat{};
    // The copy must leave this word as the caller set it, so it gets a value that is easy to
    // recognise.
    flat.reserved0 = &flat;
    full.CopyToZPAPI_1(flat);
    EXPECT_EQ(&flat, flat.reserved0);
    EXPECT_EQ(-1, flat.viewOffset.x);
    EXPECT_EQ(8, flat.mouseLocation.x);
    // The round trip goes flat to back to again. A field that either direction drops would differ
    // between the two flat records, even if it isn't checked by name here.
    ZCEventData back;
    back.InitFromZPAPI_1(flat);
    ZPAPI_1::ZCEventData again{};
    // The comparison below covers raw bytes, including the word that the copy doesn't write, so
    // both records need the same value in it.
    again.reserved0 = &flat;
    back.CopyToZPAPI_1(again);
    EXPECT_EQ(0, std::memcmp(&flat, &again, sizeof flat));
}

TEST(ViewRecords, KeyCodeTables)
{
    // The column order is the same for both tables below, although the second one is read from
    // right to left, from code to virtual key.
    struct Row
    {
        int virtualKey;
        int code;
    };
    // Two virtual keys, 0x34 and 0x4C, share code 6. A key without a code gives 0, and so does
    // 300, a number larger than a byte holds.
    const Row toCode[] = {{0x34, 6},  {0x4C, 6},  {0x35, 1},  {0x7E, 7}, {0x7A, 17}, {0x71, 31},
                          {0x52, 32}, {0x5C, 41}, {0x31, 42}, {0x00, 0}, {300, 0}};
    for (const Row& r : toCode)
        EXPECT_EQ(r.code, ConvertSystemKeyCodeToZEKeyCode(static_cast<uint16_t>(r.virtualKey)))
            << r.virtualKey;
    // Converting back is not a full inverse: code 6 gives 0x4C, so a key that came in as 0x34
    // returns as another one. Codes without a key, -1 among them, give 0.
    const Row toKey[] = {{0x4C, 6}, {0x33, 2}, {0x75, 15}, {0, 45}, {0, 48}, {0, -1}};
    for (const Row& r : toKey)
        EXPECT_EQ(r.virtualKey, ConvertZEKeyCodeToKeyCodeSystem(r.code)) << r.code;
    // Counts above two fall together, so 7 gives the same value as 3 would.
    EXPECT_EQ(E::eClickTripleOrMore, MapClickCount(7));
    EXPECT_EQ(E::eClickDouble, MapClickCount(2));
}

TEST(ViewRecords, CocoaKeyCharacters)
{
    struct Row
    {
        unsigned character;
        bool pad;
        int code;
    };
    // The pad flag is part of the look-up, not a detail: character 3 has code 6 away from the pad
    // and none on it. Values from 0xF700 up are AppKit's characters for function keys, and a plain
    // letter such as 'a' has no code.
    const Row rows[] = {{'5', true, 37},     {0xF700, true, 7},   {0xF703, true, 10},  {3, true, 0},
                        {3, false, 6},       {127, false, 15},    {0xF728, false, 2},  {13, false, 4},
                        {0xF704, false, 17}, {0xF712, false, 31}, {0xF72D, false, 14}, {27, false, 0},
                        {'a', false, 0}};
    for (const Row& r : rows)
        EXPECT_EQ(r.code, ZCZefraView::KeyCodeOfCharacter(r.character, r.pad)) << r.character;
}

TEST(ViewManagerInit, FlagRulesAndRuntime)
{
    // The runtime is 0 while no manager runs, 1 for Carbon and 2 for Cocoa.
    EXPECT_EQ(0, GetRuntimeEnviron());
    // The word names neither manager, so Init refuses it and the runtime stays 0.
    EXPECT_EQ(-13001, Init(nullptr, 0x100));
    EXPECT_EQ(0, GetRuntimeEnviron());
    // With both bits set, Carbon is chosen: 0x6 = 0x2 + 0x4 gives runtime 1.
    ASSERT_EQ(0, Init(nullptr, 0x6));
    EXPECT_EQ(1, GetRuntimeEnviron());
    // A second Init is refused even with a valid word, and the running manager stays in place.
    // Changing managers takes a Dispose first.
    EXPECT_EQ(-17, Init(nullptr, 0x4));
    EXPECT_EQ(1, GetRuntimeEnviron());
    EXPECT_EQ(0, Dispose());
    ASSERT_EQ(0, Init(nullptr, 0x4));
    EXPECT_EQ(2, GetRuntimeEnviron());
    EXPECT_EQ(0, Dispose());
    // This word contains the 0x100 bit that was refused on its own above; with 0x2 beside it, it
    // is accepted.
    ASSERT_EQ(0, Init(nullptr, 0x1F02)); // the engine's word
    EXPECT_EQ(1, GetRuntimeEnviron());
    Dispose();
}

TEST_P(ManagerTest, WithoutDisplayViewsFailAndConversionsRefuse)
{
    ::unsetenv("DISPLAY");
    // Its address stands for a parent that is not null and yet no window, which Carbon reports
    // differently from a missing parent.
    int notAWindow = 0;
    ZCPluginViewCreateOptions options;
    ZSPluginView* view = nullptr;
    // Without a parent Carbon answers -13003, and with one that is no window -13004. Cocoa gives
    // -1 for both.
    EXPECT_EQ(GetParam() == 0x2 ? -13003 : -1, CreatePluginView(options, view));
    options.parent = &notAWindow;
    options.size = ZCPoint2D<short>(300, 200);
    EXPECT_EQ(GetParam() == 0x2 ? -13004 : -1, CreatePluginView(options, view));
    EXPECT_EQ(nullptr, view);
    // A value that no conversion would produce from (1, 1) by chance, so a write to the output can
    // be seen.
    ZCPoint2D<short> out(7, 7);
    if (GetParam() == 0x2)
    {
        // Carbon treats the two directions differently for a null view: local to global is an
        // error, global to local reports success. The check of the output comes after both calls
        // and so shows that neither wrote to it.
        EXPECT_EQ(eMemNullPointer, PVMLocalToGlobal(nullptr, ZCPoint2D<short>(1, 1), out));
        EXPECT_EQ(0, PVMGlobalToLocal(nullptr, ZCPoint2D<short>(1, 1), out));
        EXPECT_EQ(ZCPoint2D<short>(7, 7), out);
    }
    else
    {
        // Cocoa refuses both directions with the same code.
        EXPECT_EQ(-13010, PVMLocalToGlobal(nullptr, ZCPoint2D<short>(1, 1), out));
        EXPECT_EQ(-13010, PVMGlobalToLocal(nullptr, ZCPoint2D<short>(1, 1), out));
    }
    // Releasing the capture or quitting the text box with nothing active counts as success, so
    // clean-up code may call these without asking first.
    EXPECT_EQ(0, PVMSetCapture(nullptr));
    EXPECT_EQ(0, PVMReleaseCapture());
    EXPECT_EQ(0, QuitTextBox());
    ZCFixedString<63> text("abc");
    ZefraTextDismissalKey key = eTextDismissTab;
    EXPECT_EQ(-13003, ActivateTextBox(nullptr, ZCPoint2D<short>(), ZCPoint2D<short>(50, 20), text, &key,
                                      false, nullptr, 10));
}

TEST_P(ManagerTest, InsertingAppendingAndRemovingItems)
{
    ZSMenu* menu = NewMenu();
    Add(menu, "A");
    Add(menu, "B");
    Add(menu, "C");
    ZCMenuItemInfo item;
    item.text = "new";
    // An index inside the menu inserts before the item now there, so B and C move up by one.
    item.index = 1;
    ASSERT_EQ(0, AddMenuItem(menu, item));
    EXPECT_EQ("A,new,B,C", Titles(menu));
    // The index is left at its default, which appends. AddMenuItem also writes to the caller's
    // record: after four items the new one gets index 4, and the null user data becomes that same
    // number.
    ZCMenuItemInfo appended;
    appended.text = "D";
    ASSERT_EQ(0, AddMenuItem(menu, appended));
    EXPECT_EQ(4, appended.index);
    EXPECT_EQ(UD(4), appended.userData);
    // Five items have the indices 0 to 4, so 5 is the first one refused.
    EXPECT_EQ(-13007, RemoveMenuItem(menu, 5));
    EXPECT_EQ(0, RemoveMenuItem(menu, 1));
    EXPECT_EQ("A,B,C,D", Titles(menu));
    ZCMenuItemInfo third;
    third.text = "Z";
    third.index = -1;
    ZSMenu* three = NewMenu();
    Add(three, "A");
    Add(three, "B");
    Add(three, "C");
    ASSERT_EQ(0, AddMenuItem(three, third));
    EXPECT_EQ(3, third.index);
    EXPECT_EQ(0, ClearMenu(menu));
    // Starts at a wrong number, so that the zero below must have been written by the call.
    uint16_t count = 9;
    GetMenuItemCount(menu, count);
    EXPECT_EQ(0, count);
    DisposeMenu(menu);
    DisposeMenu(three);
}

TEST_P(ManagerTest, LookUpsSubMenusAndLeafCount)
{
    ZSMenu* top = NewMenu();
    ZSMenu* sub = NewMenu();
    Add(top, "one", -1, UD(101));
    Add(top, "two", -1, UD(102));
    Add(sub, "x", -1, UD(201));
    Add(sub, "y", -1, UD(202));
    Add(sub, "z", -1, UD(203));
    // A separator needs no title, but it takes up an index and is counted like an item.
    ZCMenuItemInfo separator;
    separator.flags.Set(kMenuItemSeparator);
    ASSERT_EQ(0, AddMenuItem(sub, separator));
    ZCMenuItemInfo holder;
    holder.text = "more";
    holder.userData = UD(103);
    ASSERT_EQ(0, AddSubMenu(top, holder, sub));
    uint16_t leaves = 0;
    // Counts the items that open nothing: "one" and "two" in the top menu, then x, y, z and the
    // separator in the other, which makes 6. The holder "more" is not counted itself.
    EXPECT_EQ(0, GetMenuItemCountRecursive(top, leaves));
    EXPECT_EQ(6, leaves);

    ZCMenuItemInfo found;
    // The Carbon manager begins a title search at this index, so it must be set to 0 to cover the
    // whole menu; the default of -1 would find nothing.
    found.index = 0;
    EXPECT_EQ(0, GetMenuItemByTitle(top, "two", found));
    EXPECT_EQ(1, found.index);
    EXPECT_EQ(UD(102), found.userData);
    ZCMenuItemInfo missing;
    EXPECT_EQ(-13007, GetMenuItemByTitle(top, "absent", missing));

    // The search by user data goes down into sub-menus. The index it gives is the position within
    // the menu that holds the item, so it means something only together with the menu field.
    ZCMenuItemInfo byData;
    EXPECT_EQ(0, GetMenuItemByUserData(top, UD(202), byData));
    EXPECT_EQ(1, byData.index);
    EXPECT_EQ(sub, byData.menu);

    ZSMenu* got = nullptr;
    ZCMenuItemInfo subItem;
    EXPECT_EQ(0, GetSubMenuByIndex(top, 2, subItem, got));
    EXPECT_EQ(sub, got);
    // The item exists but opens no menu, which has its own code, -13008, apart from -13007 for an
    // item that isn't there.
    EXPECT_EQ(-13008, GetSubMenuByIndex(top, 0, subItem, got));
    // Set again before the title search, which under Carbon starts at this index; the look-ups
    // above have used the same record.
    subItem.index = 0;
    EXPECT_EQ(0, GetSubMenuByTitle(top, "more", subItem, got));
    EXPECT_EQ(sub, got);

    ZCMenuItemInfo nothing;
    EXPECT_EQ(-13009, AddSubMenu(nullptr, nothing, sub));
    // Attaching a menu doesn't relieve the test of disposing it: both menus get their own call,
    // the attached one first.
    DisposeMenu(sub);
    DisposeMenu(top);
}

TEST_P(ManagerTest, MessageBoxAndAlertAnsweredFromScript)
{
    // From here on a modal box asks Answer instead of waiting for a user.
    TQSetModalScript(Answer, nullptr);
    ZCMessageBoxCreateOptions box;
    box.header = "Header";
    box.defaultButtonTitle = "OK";
    box.alternateButtonTitle = "Cancel";
    // Answer 0 is the default button and gives 0. The alternate button (1) and a box that ends
    // without a choice (-1) both come back as -2, so a caller can't tell these two apart.
    gScriptAnswer = 0;
    EXPECT_EQ(0, DisplayMessageBox(box));
    gScriptAnswer = 1;
    EXPECT_EQ(-2, DisplayMessageBox(box));
    gScriptAnswer = -1;
    EXPECT_EQ(-2, DisplayMessageBox(box));
    // The script belongs to the process, not to the manager, so Dispose can't be counted on to
    // remove it for the next test.
    TQSetModalScript(nullptr, nullptr);
}

// Runs the ManagerTest cases once for each flag word. The name function makes the result read
// "Carbon" or "Cocoa" instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Managers, ManagerTest, ::testing::Values(uint64_t(0x2), uint64_t(0x4)),
                         [](const ::testing::TestParamInfo<uint64_t>& info)
                         { return info.param == 0x2 ? std::string("Carbon") : std::string("Cocoa"); });

// Carbon only.
TEST(CarbonMenus, TitleSearchFromTheIndexAndMissingUserData)
{
    ASSERT_EQ(0, Init(nullptr, 0x2));
    ZSMenu* menu = nullptr;
    ASSERT_EQ(0, CreatePopupMenu(ZCMenuCreationOptions(), menu));
    // The title "A" appears twice, at 0 and 2, so the result shows where the search began.
    for (const char* t : {"A", "B", "A"})
    {
        ZCMenuItemInfo item;
        item.text = t;
        AddMenuItem(menu, item);
    }
    ZCMenuItemInfo item;
    item.index = -1;
    EXPECT_EQ(-13007, GetMenuItemByTitle(menu, "A", item)); // -1 counts as beyond every item
    item.index = 0;
    EXPECT_EQ(0, GetMenuItemByTitle(menu, "A", item));
    EXPECT_EQ(0, item.index);
    // The start index is included in the search: from 0 it finds item 0 itself, while from 1 it
    // passes over B and finds the second "A" at 2.
    item.index = 1;
    EXPECT_EQ(0, GetMenuItemByTitle(menu, "A", item));
    EXPECT_EQ(2, item.index);

    // Under Carbon an unknown user data value still returns 0 and leaves the record as it was. A
    // caller must therefore look at the record to learn whether something was found; Cocoa answers
    // -13007 instead.
    ZCMenuItemInfo untouched;
    untouched.text = "keep";
    untouched.index = 5;
    EXPECT_EQ(0, GetMenuItemByUserData(menu, UD(999), untouched));
    EXPECT_EQ(5, untouched.index);
    EXPECT_TRUE(untouched.text == "keep");
    DisposeMenu(menu);
    Dispose();
}

TEST(CarbonMenus, SeparatorDropsSubMenuRenamingKeepsIt)
{
    ASSERT_EQ(0, Init(nullptr, 0x2));
    ZSMenu* top = nullptr;
    ZSMenu* sub = nullptr;
    CreatePopupMenu(ZCMenuCreationOptions(), top);
    CreatePopupMenu(ZCMenuCreationOptions(), sub);
    // The same menu hangs under two items, so one of them can be renamed and the other turned into
    // a separator. It is still disposed only once at the end.
    for (int i = 0; i < 2; ++i)
    {
        ZCMenuItemInfo holder;
        holder.text = "holder";
        AddSubMenu(top, holder, sub);
    }
    // The description doesn't mention the sub-menu, and Carbon keeps it all the same. Cocoa drops
    // it in this case, as the Cocoa test below shows.
    ZCMenuItemInfo renamed;
    renamed.text = "renamed";
    EXPECT_EQ(0, UpdateMenuItem(top, 0, renamed));
    ZCMenuItemInfo d;
    GetMenuItemByIndex(top, 0, d);
    EXPECT_TRUE(d.text == "renamed");
    EXPECT_TRUE(d.flags.IsAnySet(kMenuItemHasSubMenu));
    ZCMenuItemInfo separator;
    separator.flags.Set(kMenuItemSeparator);
    EXPECT_EQ(0, UpdateMenuItem(top, 1, separator));
    ZCMenuItemInfo s;
    GetMenuItemByIndex(top, 1, s);
    EXPECT_TRUE(s.flags.IsAnySet(kMenuItemSeparator));
    EXPECT_FALSE(s.flags.IsAnySet(kMenuItemHasSubMenu));
    // Two items exist, so index 7 has no item to update; a null menu is reported with a code of
    // its own.
    ZCMenuItemInfo any;
    EXPECT_EQ(-13007, UpdateMenuItem(top, 7, any));
    EXPECT_EQ(-13009, UpdateMenuItem(nullptr, 0, any));

    // Checked items: the exclusive one unchecks the others; the bullet is its own mark.
    ZCMenuItemInfo a;
    a.text = "a";
    a.flags.Set(kMenuItemChecked);
    AddMenuItem(top, a);
    ZCMenuItemInfo b;
    b.text = "b";
    // Adding an exclusive item changes items already in the menu: the check mark of "a" goes away
    // without a call that names "a".
    b.flags.Set(kMenuItemBullet | kMenuItemExclusive);
    AddMenuItem(top, b);
    ZCMenuItemInfo da;
    GetMenuItemByIndex(top, 2, da);
    ZCMenuItemInfo db;
    GetMenuItemByIndex(top, 3, db);
    EXPECT_FALSE(da.flags.IsAnySet(kMenuItemChecked));
    EXPECT_TRUE(db.flags.IsAnySet(kMenuItemChecked | kMenuItemBullet));
    DisposeMenu(sub);
    DisposeMenu(top);
    Dispose();
}

TEST(CocoaMenus, IndexBeyondTheItemsAddsNothing)
{
    ASSERT_EQ(0, Init(nullptr, 0x4));
    ZSMenu* menu = nullptr;
    CreatePopupMenu(ZCMenuCreationOptions(), menu);
    for (const char* t : {"A", "B", "C"})
    {
        ZCMenuItemInfo item;
        item.text = t;
        AddMenuItem(menu, item);
    }
    ZCMenuItemInfo five;
    five.text = "five";
    // Three items leave 0 to 3 as usable indices, since 3 means the end. With 5 the call fails and
    // the count must stay 3.
    five.index = 5;
    EXPECT_EQ(-13007, AddMenuItem(menu, five));
    uint16_t count = 0;
    GetMenuItemCount(menu, count);
    EXPECT_EQ(3, count);
    ZCMenuItemInfo three;
    three.text = "three";
    // An index equal to the count is still accepted and appends.
    three.index = 3;
    EXPECT_EQ(0, AddMenuItem(menu, three));
    ZCMenuItemInfo last;
    GetMenuItemByIndex(menu, 3, last);
    EXPECT_TRUE(last.text == "three");
    EXPECT_EQ(-13009, AddMenuItem(nullptr, three));
    ZCMenuItemInfo unknown;
    // Unlike Carbon, Cocoa reports unknown user data as an error.
    EXPECT_EQ(-13007, GetMenuItemByUserData(menu, UD(4242), unknown));
    EXPECT_EQ(-13007, GetMenuItemByIndex(menu, 4, last));

    // Replacing an item keeps its sub-menu only when the description says it has one.
    ZSMenu* sub = nullptr;
    CreatePopupMenu(ZCMenuCreationOptions(), sub);
    ZCMenuItemInfo holder;
    holder.text = "holder";
    AddSubMenu(menu, holder, sub);
    // The holder was appended at index 4. Its replacement carries no sub-menu flag, so the item
    // survives but no longer opens a menu, and looking for one gives -13008.
    ZCMenuItemInfo plain;
    plain.text = "plain";
    EXPECT_EQ(0, UpdateMenuItem(menu, 4, plain));
    ZSMenu* got = nullptr;
    ZCMenuItemInfo d;
    EXPECT_EQ(-13008, GetSubMenuByIndex(menu, 4, d, got));
    DisposeMenu(sub);
    DisposeMenu(menu);
    Dispose();
}

TEST(CarbonTextBox, KeyFilter)
{
    const std::string sixtyThree(63, '1');
    // One key press: the character set and whether there is one, the character, the length of the
    // text so far and whether part of it is selected.
    struct Row
    {
        bool hasSet;
        const char* accepted;
        unsigned c;
        unsigned long length;
        bool selection;
        bool passes;
    };
    // At 62 characters one more fits and at 63 none does, unless there is a selection, which the
    // new character replaces. The control characters 8 and 27 pass whatever the set says, and 8
    // does so even at length 70, as it must still be possible to shorten the text. Without a set
    // the digit is refused.
    const Row rows[] = {
        {true, "0123456789.+-", '7', 0, false, true},
        {true, "0123456789.+-", 'a', 0, false, false},
        {true, "0123456789.+-", 8, 70, false, true},
        {true, "0123456789.+-", 27, 0, false, true},
        {true, "0123456789.+-", '1', 62, false, true},
        {true, "0123456789.+-", '1', 63, false, false},
        {true, "0123456789.+-", '1', 63, true, true},
        {false, "", '7', 0, false, false},
        {true, "", 'a', 0, false, true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.passes,
                  CarbonTextBox::TextEditKeyFilter(r.hasSet, r.accepted, r.c, r.length, r.selection))
            << r.c << " at " << r.length;
}

TEST(CarbonTextBox, DismissalTable)
{
    // The first four fields describe the event, the last three what the box must make of it.
    struct Row
    {
        int type;
        E::ZEKeyCode key;
        bool shift;
        bool control;
        bool ends;
        ZefraTextDismissalKey dismissal;
        const char* text;
    };
    // For the tab key the modifiers choose the direction: shift alone goes back, control alone
    // down, both together up, neither forward. The space key is the row that doesn't end the box;
    // its result, never filled in, is translated as a cancel.
    const Row rows[] = {
        {E::eKeyDown, E::eKeyEscape, false, false, true, eTextDismissCancel, ""},
        {E::eKeyDown, E::eKeyTab, true, false, true, eTextDismissBackTab, "typed"},
        {E::eKeyDown, E::eKeyTab, false, false, true, eTextDismissTab, "typed"},
        {E::eKeyDown, E::eKeyTab, true, true, true, eTextDismissUp, "typed"},
        {E::eKeyDown, E::eKeyTab, false, true, true, eTextDismissDown, "typed"},
        {E::eKeyDown, E::eKeyEnter, false, false, true, eTextDismissEnter, "typed"},
        {E::eKeyDown, E::eKeyReturn, false, false, true, eTextDismissReturn, "typed"},
        {E::eMouseDownOutsideTextBox, E::eKeyNone, false, false, true, eTextDismissCancel, ""},
        {E::eKeyDown, E::eKeySpace, false, false, false, eTextDismissCancel, ""},
    };
    for (const Row& r : rows)
    {
        // A new result for each row, so that nothing from the row before can pass for an answer.
        TextInputResult result;
        bool quit = false;
        ZCEventData record;
        record.SetKeyCode(r.key);
        record.SetKeyModifier(E::eModifierShift, r.shift);
        record.SetKeyModifier(E::eModifierControl, r.control);
        // The callback only decides whether the box ends and what it returns; turning that into
        // the caller's text and key is the separate step below.
        CarbonTextBox::TextInputCallBack("typed", r.type, &record, result, quit);
        EXPECT_EQ(r.ends, quit) << r.key;
        ZCFixedString<63> text("before");
        // No row expects this value, so a translation that forgets to write the key fails in all
        // of them.
        ZefraTextDismissalKey key = eTextDismissNone;
        CarbonTextBox::TranslateTextInputResult(result, text, &key);
        EXPECT_EQ(r.dismissal, key) << r.key;
        EXPECT_TRUE(text == r.text) << r.key << " " << text.c_str();
    }
}

TEST(CocoaTextFormatter, RefusalsWhileTyping)
{
    // The null set stands for the number characters: "1.5" passes while a letter doesn't. The
    // limit is 4 characters.
    const ZCZefraTextFormatter digits(nullptr, 4);
    std::string error;
    EXPECT_TRUE(digits.IsPartialStringValid("1.5", error));
    // Digits only, so nothing but the length can be the reason; "1a" below is short, so there it
    // can only be the letter.
    EXPECT_FALSE(digits.IsPartialStringValid("12345", error));
    EXPECT_EQ("Text exceeded maximum size!", error);
    EXPECT_FALSE(digits.IsPartialStringValid("1a", error));
    EXPECT_EQ("Illegal character typed", error);
    const ZCZefraTextFormatter letters("ab", 255);
    EXPECT_TRUE(letters.IsPartialStringValid("abba", error));
}

TEST(NativeImage, MissingOrDamagedPngGivesNoImage)
{
    EXPECT_EQ(nullptr, CGImageCreateWithPNGFile("/nonexistent/picture.png"));
    // The folder and the file in it have to exist, so that the null image below comes from the
    // content and not from a missing path.
    tq_test::TQTempFolder folder("tq_damaged");
    ASSERT_TRUE(folder.ok());
    const unsigned char header[] = {0x89, 'P',  'N',  'G',  '\r', '\n', 0x1A, '\n', 0,    0,
                                    0,    13,   'I',  'H',  'D',  'R',  0x7F, 0xFF, 0xFF, 0xFF,
                                    0x7F, 0xFF, 0xFF, 0xFF, 8,    6,    0,    0,    0};
    const std::string path = folder / "damaged.png";
    // The length is passed along because the bytes contain zeros, at which a string built from the
    // pointer alone would end.
    ASSERT_TRUE(tq_test::WriteFile(path, std::string(reinterpret_cast<const char*>(header), sizeof header)));
    EXPECT_EQ(nullptr, CGImageCreateWithPNGFile(path.c_str()));

    ZCNativeImage holder;
    // A failed Init returns something other than 0 and leaves the holder empty, so asking it for
    // the image still gives null.
    EXPECT_NE(0, holder.Init(nullptr, nullptr, nullptr, 128));
    EXPECT_EQ(nullptr, holder.GetNativeImage());
}

TEST(NativeImage, RealPngDecodesAndTheHolderReplacesIt)
{
    tq_test::TQTempFolder folder("tq_picture");
    ASSERT_TRUE(folder.ok());
    const std::string path = folder / "red.png";
    // 3 x 2 pixels of opaque red, written with libpng.
    std::vector<unsigned char> red(3 * 2 * 4, 0);
    // Four bytes per pixel: pixel 2, for example, has its red at 8 and its alpha at 11. Green and
    // blue keep the zeros from the vector's construction.
    for (size_t p = 0; p < 6; ++p)
    {
        red[p * 4] = 255;
        red[p * 4 + 3] = 255;
    }
    png_image out{};
    // libpng's simplified interface checks this field and refuses the structure without it.
    out.version = PNG_IMAGE_VERSION;
    out.width = 3;
    out.height = 2;
    out.format = PNG_FORMAT_RGBA;
    // The zero after the pixel data is the row stride, which lets libpng work it out from width
    // and format.
    ASSERT_TRUE(png_image_write_to_file(&out, path.c_str(), 0, red.data(), 0, nullptr));
    CGImageRef image = CGImageCreateWithPNGFile(path.c_str());
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(3u, CGImageGetWidth(image));
    EXPECT_EQ(2u, CGImageGetHeight(image));
    EXPECT_EQ(255, CGImageGetRGBA(image)[0]);
    EXPECT_EQ(0, CGImageGetRGBA(image)[1]);
    ZCNativeImage holder;
    // The holder takes over the reference, so the test doesn't release the image itself.
    holder.SetNativeImage(image);
    holder.SetNativeImage(nullptr); // releases the first (the leak checker sees it otherwise)
    EXPECT_EQ(nullptr, holder.GetNativeImage());
}
