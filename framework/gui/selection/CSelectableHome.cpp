// CSelectableHome: the member list and the moves of the selection on clicks and deselection.
#include "framework/gui/selection/CSelectableHome.h"

#include "framework/gui/selection/ZUSelectableFunctors.h"

#include <algorithm>

namespace
{

// Moves the selection of a GUI between the listed members and the home, which takes the current
// level when the members go idle. AdjustSelectionToClick handles Shift-clicks and plain clicks
// separately, changes levels through the CSelectable setters and ends by letting exclusive items
// give way. Levels from idle + 1 to current count as selected there, so SetLevels and
// BuildSelectableList must have run before clicks are handled. The home's own range must also
// admit the current level, or GoHome cannot store it unchanged.
const int kShiftModifier = 2;
const int kAltModifier = 3;

// The first item of highest level, or null for an empty list.
CSelectable* FirstOfHighestLevel(const ZTSelectableVec& items)
{
    CSelectable* best = nullptr;
    // True when the first argument's level is strictly below the second's, so of equal levels the
    // earlier item stays.
    FIsHigherSelection lower;
    for (CSelectable* item : items)
        if (item != nullptr && (best == nullptr || lower(best, item)))
            best = item;
    return best;
}

} // namespace

CSelectableHome::CSelectableHome() : m_CurrentLevel(0), m_SelectedLevel(0), m_IdleLevel(0) {}

CSelectableHome::~CSelectableHome() = default;

void CSelectableHome::BuildSelectableList()
{
    m_Members.clear();
    BuildSelectableListSelf();
}

bool CSelectableHome::IsThisYours(const CSelectable* item) const
{
    return std::find(m_Members.begin(), m_Members.end(), item) != m_Members.end();
}

bool CSelectableHome::IsSelected(const CSelectable* item) const
{
    return item != nullptr && item->GetSelection() >= m_SelectedLevel;
}

size_t CSelectableHome::GetNumSelectedControls(int lo, int hi) const
{
    return CountInRange(m_Members.begin(), m_Members.end(), lo, hi);
}

void CSelectableHome::GetListMinMax(int& minimum, int& maximum) const
{
    // for_each works on its own copy of the accumulator, so the totals must be taken from its
    // return value.
    UMinMaxAccomulator range = std::for_each(m_Members.begin(), m_Members.end(), UMinMaxAccomulator());
    minimum = range.m_Min;
    maximum = range.m_Max;
}

void CSelectableHome::ResetSelectedList()
{
    // Only the members change; unlike in GoHome, the home keeps its level.
    for (CSelectable* item : m_Members)
        item->SetSelection(m_IdleLevel, true);
}

void CSelectableHome::GoHome(bool notify)
{
    // notify governs the members only. A member whose range leaves out the idle level ends at its
    // nearest bound, or keeps its level if it is strict.
    for (CSelectable* item : m_Members)
        item->SetSelection(m_IdleLevel, notify);
    SetSelection(m_CurrentLevel, true);
}

CSelectable* CSelectableHome::CurrMaxSelected() const
{
    CSelectable* best = FirstOfHighestLevel(m_Members);
    // On a tie the home wins, so callers can compare the result with this to learn that no member
    // stands above it.
    if (best != nullptr && best->GetSelection() > GetSelection())
        return best;
    return const_cast<CSelectableHome*>(this);
}

ENeighbors CSelectableHome::DirectionFromTabModifiers(const bool keyModifiers[4]) const
{
    const bool shift = keyModifiers != nullptr && keyModifiers[kShiftModifier];
    const bool alt = keyModifiers != nullptr && keyModifiers[kAltModifier];
    // Alt adds 1 and a missing Shift adds 2: plain Tab gives 2 (eRight), Alt with Shift gives 1
    // (eTop). The sum stays within 0 to 3, so the cast yields a valid direction.
    return static_cast<ENeighbors>((alt ? 1 : 0) + (shift ? 0 : 2));
}

void CSelectableHome::AdjustSelectionToSelectableFlags(const ZTSelectableVec& items)
{
    if (items.size() < 2)
        return;
    CSelectable* top = FirstOfHighestLevel(items);
    if (top == nullptr)
        return;
    // Both resetters dereference each entry, so the list must hold no null; AdjustSelectionToClick
    // removes them beforehand.
    if (top->GetSelectableFlag(eNoMultipleSelection))
        std::for_each(items.begin(), items.end(), FResetSelectionIfNotEqualPtr(top));
    else
        std::for_each(items.begin(), items.end(), FResetSelectionIfFlagOn(eNoMultipleSelection));
}

bool CSelectableHome::AdjustSelectionToClick(ZTSelectableVec& hits, const bool keyModifiers[4])
{
    // Null entries are not items of the GUI; they take no part.
    hits.erase(std::remove(hits.begin(), hits.end(), nullptr), hits.end());
    const bool shift = keyModifiers != nullptr && keyModifiers[kShiftModifier];
    if (hits.empty())
    {
        // A plain click on empty space clears the selection; with Shift held it is left alone.
        if (!shift)
            GoHome(true);
        return false;
    }
    const int current = m_CurrentLevel, selected = m_SelectedLevel, idle = m_IdleLevel;
    CSelectable* top = CurrMaxSelected();
    // With idle 0 and current 2, this counts members at level 1 or 2. It is taken once, before any
    // level changes.
    const size_t inSelection = CountInRange(m_Members.begin(), m_Members.end(), idle + 1, current);

    if (shift)
    {
        for (CSelectable* hit : hits)
        {
            const int level = hit->GetSelection();
            if (level == idle)
            {
                // With the home on top, the hit takes the home's level and the home drops to idle.
                // Otherwise the hit joins at the selected level and the top keeps its own.
                if (top == this)
                    SwapSelections(this, hit);
                else
                    hit->SetSelection(selected, true);
            }
            else if (level == current)
            {
                // This is the only selected member, so there is none to hand the current level to
                // and the home takes over.
                if (inSelection < 2)
                {
                    GoHome(true);
                    continue;
                }
                // The current level must be handed on before the hit is lowered. With levels 0, 1
                // and 2, a neighbour at 1 rises to 2, the hit gets 1, and MinSelect then clears
                // that.
                hit->DoTab(eRight);
                hit->MinSelect();
            }
            else
                hit->MinSelect();
        }
        AdjustSelectionToSelectableFlags(hits);
        return true;
    }

    // hits is also the result: it is refilled below with just the items that can be selected.
    ZTSelectableVec copy(hits);
    hits.clear();
    FIsMaxInRange canBeSelected(idle + 1, current);
    FIsInRange isSelected(idle + 1, current);
    size_t eligible = 0, alreadySelected = 0;
    for (CSelectable* hit : copy)
        if (canBeSelected(hit))
        {
            ++eligible;
            if (isSelected(hit))
                ++alreadySelected;
        }
    // A click outside the present selection clears it; one on a member of it keeps it.
    if (eligible == 0 || alreadySelected != eligible)
    {
        GoHome(true);
        // GoHome has changed the levels, so the top found earlier no longer holds.
        top = CurrMaxSelected();
    }
    // Walking backwards gives the last hit in control order the first chance to become current.
    std::reverse(copy.begin(), copy.end());
    bool madeCurrent = false;
    for (CSelectable* hit : copy)
    {
        int minimum = 0, maximum = 0;
        hit->GetMinMax(&minimum, &maximum);
        if (maximum <= idle)
            continue;
        if (hit == top)
        {
            // keeps its level
        }
        else if (madeCurrent)
            hit->SetSelection(selected, true);
        else
        {
            hit->MaxSelect();
            // The former top gives way so that two items do not share the highest level. With
            // current 2 and selected 1, the hit rises to 2 and the old top falls from 2 to 1.
            if (top == this)
                MinSelect();
            else if (hit->GetSelection() == top->GetSelection())
                top->SetSelection(selected, true);
            top = hit;
            madeCurrent = true;
        }
        hits.push_back(hit);
    }
    AdjustSelectionToSelectableFlags(hits);
    return false;
}
