// Selection levels, the tab ring and the selection home's moves on clicks, Tab and exclusive items.
#include "framework/gui/selection/CSelectableHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

// An item that counts its notifications.
class TestItem : public CSelectable
{
public:
    int m_Notified = 0;

protected:
    // Runs only when a level really changes and notification was asked for, or when a new range
    // forces the level to move.
    void SetSelectionSelf() override { ++m_Notified; }
};

// A home over the test's items, with the levels and range the standard GUI gives it.
class TestHome : public CSelectableHome
{
public:
    // The home keeps a reference, not a copy: items added later are picked up by the next list
    // build, and the vector has to outlive the home. The home is selectable too, so it needs a
    // range of its own that reaches the highest level, 3.
    explicit TestHome(std::vector<std::unique_ptr<TestItem>>& items) : m_Items(items)
    {
        SetLevels(3, 2, 0);
        SetMinMax(0, 3);
    }

protected:
    void BuildSelectableListSelf() override
    {
        // The list holds plain pointers. They stay valid when the vector grows, because only the
        // owning pointers move, not the items.
        for (auto& item : m_Items)
            SelectableList().push_back(item.get());
    }

private:
    std::vector<std::unique_ptr<TestItem>>& m_Items;
};

// In these arrays index 2 is Shift and index 3 is Alt.
const bool kNoModifiers[4] = {false, false, false, false};
const bool kShift[4] = {false, false, true, false};

TEST(Selectable, LevelsStayInsideTheirRangeAndNotifyOnlyOnChange)
{
    TestItem item;
    EXPECT_EQ(0, item.SetMinMax(5, 2)); // a reversed range becomes [0, 0]
    int minimum = -1, maximum = -1;
    item.GetMinMax(&minimum, &maximum);
    EXPECT_EQ(0, minimum);
    EXPECT_EQ(0, maximum);

    item.SetMinMax(0, 3);
    EXPECT_EQ(0, item.m_Notified); // level unchanged
    // 7 is clamped to 3 and the level does change, but false as the second argument keeps it
    // silent.
    EXPECT_EQ(3, item.SetSelection(7, false));
    EXPECT_EQ(0, item.m_Notified);
    EXPECT_EQ(3, item.SetSelection(7, true)); // no change, no notification
    EXPECT_EQ(0, item.m_Notified);
    EXPECT_EQ(1, item.SetMinMax(0, 1)); // clamps: one notification
    EXPECT_EQ(1, item.m_Notified);
    // -4 is clamped to the minimum, 0. That is a change from 1, so it is announced.
    EXPECT_EQ(0, item.SetSelection(-4, true));
    EXPECT_EQ(2, item.m_Notified);
    EXPECT_FALSE(item.CanDoSelection(2));
    EXPECT_TRUE(item.CanDoSelection(1));

    item.SetSelectableFlag(eNoMultipleSelection, true);
    EXPECT_TRUE(item.GetSelectableFlag(eNoMultipleSelection));
    item.SetSelectableFlag(eNoMultipleSelection, false);
    EXPECT_FALSE(item.GetSelectableFlag(eNoMultipleSelection));
    // The mode mask stays 0: modes never change.
    EXPECT_EQ(0u, item.SetMode(1));
}

// A swap needs each range to hold the other's level. With a at 3 and b limited to 2 it is refused,
// even though a could take b's level.
TEST(Selectable, SwapsOnlyWhenBothCanTakeTheOthersLevel)
{
    TestItem a, b;
    a.SetMinMax(0, 3);
    b.SetMinMax(0, 2);
    a.SetSelection(3, false);
    EXPECT_FALSE(CSelectable::CanSwapSelections(&a, &b)); // b cannot hold 3
    b.SetMinMax(0, 3);
    b.SetSelection(1, false);
    EXPECT_TRUE(CSelectable::CanSwapSelections(&a, &b));
    CSelectable::SwapSelections(&a, &b);
    EXPECT_EQ(1, a.GetSelection());
    EXPECT_EQ(3, b.GetSelection());
    // A null partner must leave the first item as it is.
    CSelectable::SwapSelections(&a, nullptr); // nothing
    EXPECT_EQ(1, a.GetSelection());
}

TEST(Selectable, FindsNothingWithoutAUsefulNeighbour)
{
    TestItem item, other;
    item.SetMinMax(0, 3);
    other.SetMinMax(0, 2);
    item.SetSelection(3, false);
    EXPECT_EQ(nullptr, item.FindNextHighestSelectable(eRight)); // null neighbour
    item.SetNeighbor(eRight, &item);
    EXPECT_EQ(nullptr, item.FindNextHighestSelectable(eRight)); // itself
    // The two items now form a ring, but the other one stops at level 2, so the search comes back
    // round to the start with nothing. The tab then has to leave both levels alone.
    item.SetNeighbor(eRight, &other);
    other.SetNeighbor(eRight, &item);
    EXPECT_EQ(nullptr, item.FindNextHighestSelectable(eRight)); // no one can take level 3
    EXPECT_EQ(nullptr, item.DoTab(eRight));
    EXPECT_EQ(3, item.GetSelection());
    EXPECT_EQ(0, other.GetSelection());
    // A direction outside the enumeration gives null instead of an entry.
    EXPECT_EQ(nullptr, item.GetNeighbor(static_cast<ENeighbors>(9)));
}

// The search takes the highest level below the current one, and the first item among equals,
// within a limited number of steps. Item 0 holds 3 and one far item holds 2. At position 1001 it
// is the last candidate looked at and wins; at 1002 it is out of reach, so the first item at level
// 0, ring[1], is found.
TEST(Selectable, SearchesARingOverItsFirst1001CandidatesOnly)
{
    for (int position : {1001, 1002})
    {
        // With 1101 items the ring is longer than the limit, so the search ends by its count and
        // not by coming back to item 0.
        std::vector<std::unique_ptr<TestItem>> ring(1101);
        for (auto& item : ring)
        {
            item.reset(new TestItem);
            item->SetMinMax(0, 3);
        }
        for (size_t i = 0; i < ring.size(); ++i)
            ring[i]->SetNeighbor(eRight, ring[(i + 1) % ring.size()].get());
        ring[0]->SetSelection(3, false);
        ring[position]->SetSelection(2, false); // the position-th candidate after item 0
        CSelectable* found = ring[0]->FindNextHighestSelectable(eRight);
        EXPECT_EQ(position == 1001 ? ring[1001].get() : ring[1].get(), found) << position;
    }
}

TEST(SelectableHome, ListQueriesOnEmptyAndFilledLists)
{
    std::vector<std::unique_ptr<TestItem>> items;
    TestHome home(items);
    home.BuildSelectableList();
    int minimum = -1, maximum = -1;
    // An empty list reports 0 for both ends, overwriting the -1 markers, and the home itself
    // stands in as the current item.
    home.GetListMinMax(minimum, maximum);
    EXPECT_EQ(0, minimum);
    EXPECT_EQ(0, maximum);
    EXPECT_EQ(&home, home.CurrMaxSelected());

    // The ranges become [0, 2], [0, 3] and [1, 1]. Together they span 0 to 3, which is what the
    // list reports further down.
    for (int max : {2, 3, 1})
    {
        items.emplace_back(new TestItem);
        items.back()->SetMinMax(max == 1 ? 1 : 0, max);
    }
    home.BuildSelectableList();
    home.GoHome(true);
    EXPECT_EQ(3, home.GetSelection());
    home.GetListMinMax(minimum, maximum);
    EXPECT_EQ(0, minimum);
    EXPECT_EQ(3, maximum);
    // Members at or below the home's level: the home is the current one.
    EXPECT_EQ(&home, home.CurrMaxSelected());
    // The home has to be lowered first: left at 3 it would still outrank items at level 2.
    home.SetSelection(0, true);
    items[0]->SetSelection(2, true);
    items[1]->SetSelection(2, true);
    EXPECT_EQ(items[0].get(), home.CurrMaxSelected()); // the first of equal levels
    // Counts the members whose level lies from 2 to 3. The third item's range ends at 1, so it is
    // neither counted here nor selected below.
    EXPECT_EQ(2u, home.GetNumSelectedControls(2, 3));
    EXPECT_TRUE(home.IsThisYours(items[2].get()));
    EXPECT_FALSE(home.IsThisYours(&home));
    EXPECT_TRUE(home.IsSelected(items[1].get()));
    EXPECT_FALSE(home.IsSelected(items[2].get()));
}

// Shift reverses the direction and Alt turns it from horizontal to vertical. No items are needed,
// since the answer depends on the modifiers alone.
TEST(SelectableHome, TabDirectionsFromTheModifiers)
{
    std::vector<std::unique_ptr<TestItem>> items;
    TestHome home(items);
    const bool alt[4] = {false, false, false, true};
    const bool altShift[4] = {false, false, true, true};
    EXPECT_EQ(eRight, home.DirectionFromTabModifiers(kNoModifiers));
    EXPECT_EQ(eLeft, home.DirectionFromTabModifiers(kShift));
    EXPECT_EQ(eBottom, home.DirectionFromTabModifiers(alt));
    EXPECT_EQ(eTop, home.DirectionFromTabModifiers(altShift));
}

// One case: the items' levels (and the home's) before, the operation, and the levels after.
struct SelectionCase
{
    const char* name;
    // One entry for each item, as in the levels before and after. The minimum is 0 for all of
    // them.
    std::vector<int> maxima;
    std::vector<int> levels;
    int homeLevel;
    int exclusive; // the item with "NoMultipleSelection", or -1
    // Receives the home and the items after both are fully set up, so a row can click, tab or go
    // home.
    std::function<void(TestHome&, std::vector<std::unique_ptr<TestItem>>&)> operation;
    std::vector<int> after;
    int homeAfter;
};

// Turns item indexes into the list of controls under the pointer. Their order matters, as the last
// one becomes current, and an empty list stands for a click on empty space.
void Click(TestHome& home, std::vector<std::unique_ptr<TestItem>>& items, std::vector<int> hits, bool shift)
{
    ZTSelectableVec selectables;
    for (int hit : hits)
        selectables.push_back(items[static_cast<size_t>(hit)].get());
    home.AdjustSelectionToClick(selectables, shift ? kShift : kNoModifiers);
}

// The tab starts from whichever selectable holds the highest level, since that is the level to be
// passed on.
void Tab(TestHome& home, const bool modifiers[4])
{
    home.CurrMaxSelected()->DoTab(home.DirectionFromTabModifiers(modifiers));
}

// Runs every row on a fresh ring and home, and compares all the levels afterwards, so an item that
// should have stayed untouched is checked as well.
TEST(SelectableHome, MovesTheSelectionOnClicksTabAndExclusiveItems)
{
    using Items = std::vector<std::unique_ptr<TestItem>>;
    // Level 3 marks the current one, 2 the rest of the selection and 0 idle. Each row has exactly
    // one holder of 3 before and after, either an item or the home. In the first row the tab from
    // item 0 passes item 1 at 0, finds item 2 at 2 and swaps: 3, 0, 2 becomes 2, 0, 3. Leftwards
    // it meets item 4 first.
    const std::vector<SelectionCase> cases = {
        {"tab moves the current level to the first item one level below",
         {3, 3, 3, 3, 3},
         {3, 0, 2, 0, 2},
         0,
         -1,
         [](TestHome& h, Items&) { Tab(h, kNoModifiers); },
         {2, 0, 3, 0, 2},
         0},
        {"shift-tab goes the other way round the ring",
         {3, 3, 3, 3, 3},
         {3, 0, 2, 0, 2},
         0,
         -1,
         [](TestHome& h, Items&) { Tab(h, kShift); },
         {2, 0, 2, 0, 3},
         0},
        {"tab where no item can hold the current level changes nothing",
         {3, 2, 2},
         {3, 0, 2},
         0,
         -1,
         [](TestHome& h, Items&) { Tab(h, kNoModifiers); },
         {3, 0, 2},
         0},
        {"click on empty space deselects everything",
         {3, 3, 3},
         {3, 2, 0},
         0,
         -1,
         [](TestHome& h, Items& i) { Click(h, i, {}, false); },
         {0, 0, 0},
         3},
        {"shift-click on empty space changes nothing",
         {3, 3, 3},
         {3, 2, 0},
         0,
         -1,
         [](TestHome& h, Items& i) { Click(h, i, {}, true); },
         {3, 2, 0},
         0},
        {"shift-click on the only selected control deselects everything",
         {3, 3, 3},
         {3, 0, 0},
         0,
         -1,
         [](TestHome& h, Items& i) { Click(h, i, {0}, true); },
         {0, 0, 0},
         3},
        {"shift-click on the current one of a selection passes the current level on",
         {3, 3, 3},
         {3, 2, 0},
         0,
         -1,
         [](TestHome& h, Items& i) { Click(h, i, {0}, true); },
         {0, 3, 0},
         0},
        {"shift-click on an idle control adds it to the selection",
         {3, 3, 3},
         {3, 0, 0},
         0,
         -1,
         [](TestHome& h, Items& i) { Click(h, i, {1}, true); },
         {3, 2, 0},
         0},
        {"shift-click on an idle control while none is current makes it current",
         {3, 3, 3},
         {0, 0, 0},
         3,
         -1,
         [](TestHome& h, Items& i) { Click(h, i, {1}, true); },
         {0, 3, 0},
         0},
        {"click on two overlapping controls makes the later one current",
         {3, 3, 3},
         {0, 0, 0},
         3,
         -1,
         [](TestHome& h, Items& i) {
             // Neither was selected before. The later hit gets 3, the earlier one stays in the
             // selection at 2, and the home gives up its 3.
             Click(h, i, {0, 1}, false);
         },
         {2, 3, 0},
         0},
        {"click outside the selection clears it first",
         {3, 3, 3},
         {3, 2, 0},
         0,
         -1,
         [](TestHome& h, Items& i) { Click(h, i, {2}, false); },
         {0, 0, 3},
         0},
        {"click on a member of the selection keeps the selection",
         {3, 3, 3},
         {3, 2, 0},
         0,
         -1,
         [](TestHome& h, Items& i) { Click(h, i, {1}, false); },
         {2, 3, 0},
         0},
        {"click on a control that cannot be selected deselects everything",
         {0, 3, 3},
         {0, 3, 2},
         0,
         -1,
         [](TestHome& h, Items& i) { Click(h, i, {0}, false); },
         {0, 0, 0},
         3},
        {"an exclusive item of highest level sends the others to 0",
         {3, 3, 3},
         {0, 0, 0},
         3,
         2,
         [](TestHome& h, Items& i) {
             // Item 2 is the exclusive one and, as the last hit, reaches 3. The earlier hits may
             // not stay selected beside it, so they end at 0 instead of 2.
             Click(h, i, {0, 1, 2}, false);
         },
         {0, 0, 3},
         0},
        {"an exclusive item below the highest goes to 0 itself",
         {3, 3, 3},
         {0, 0, 0},
         3,
         0,
         [](TestHome& h, Items& i) {
             // Here the exclusive item is the first hit and would only be at 2, below item 2 at 3.
             // It drops out alone, and item 1 keeps its 2.
             Click(h, i, {0, 1, 2}, false);
         },
         {0, 2, 3},
         0},
        {"go home puts every member idle and the home current",
         {3, 3, 3},
         {3, 2, 2},
         0,
         -1,
         [](TestHome& h, Items&) { h.GoHome(true); },
         {0, 0, 0},
         3},
    };
    for (const SelectionCase& c : cases)
    {
        Items items;
        for (size_t k = 0; k < c.levels.size(); ++k)
        {
            items.emplace_back(new TestItem);
            // The range goes in before the level, because a level is clamped to the range in force
            // at the time.
            items[k]->SetMinMax(0, c.maxima[k]);
            items[k]->SetSelection(c.levels[k], false);
        }
        // The ring: right is the next item, left the previous one.
        for (size_t k = 0; k < items.size(); ++k)
        {
            items[k]->SetNeighbor(eRight, items[(k + 1) % items.size()].get());
            // The size is added before 1 is taken off because the index is unsigned. For item 0 of
            // 5 this gives 4, the last item, where 0 - 1 would wrap round to a huge number.
            items[k]->SetNeighbor(eLeft, items[(k + items.size() - 1) % items.size()].get());
        }
        if (c.exclusive >= 0)
            items[static_cast<size_t>(c.exclusive)]->SetSelectableFlag(eNoMultipleSelection, true);
        TestHome home(items);
        // The home knows its members only once the list is built, so this has to come before the
        // operation.
        home.BuildSelectableList();
        // Set silently to the row's starting level: 3 where no item is current, otherwise 0.
        home.SetSelection(c.homeLevel, false);
        c.operation(home, items);
        std::vector<int> after;
        for (auto& item : items)
            after.push_back(item->GetSelection());
        EXPECT_EQ(c.after, after) << c.name;
        EXPECT_EQ(c.homeAfter, home.GetSelection()) << c.name;
    }
}

} // namespace
