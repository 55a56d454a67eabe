// The small function objects over selectables that the selection home's algorithms use: range
// tests, level comparisons, the count in a range, the range accumulator and the two resetters.
#pragma once

#include "framework/gui/selection/CSelectable.h"

#include <cstddef>

// lo <= level <= hi.
struct FIsInRange
{
    FIsInRange(int lo, int hi) : m_Lo(lo), m_Hi(hi) {}
    bool operator()(const CSelectable* item) const
    {
        const int level = item->GetSelection();
        return m_Lo <= level && level <= m_Hi;
    }
    int m_Lo, m_Hi;
};

// lo <= maximum <= hi.
struct FIsMaxInRange
{
    FIsMaxInRange(int lo, int hi) : m_Lo(lo), m_Hi(hi) {}
    bool operator()(const CSelectable* item) const
    {
        int minimum = 0, maximum = 0;
        item->GetMinMax(&minimum, &maximum);
        return m_Lo <= maximum && maximum <= m_Hi;
    }
    int m_Lo, m_Hi;
};

// a's level < b's level.
struct FIsHigherSelection
{
    bool operator()(const CSelectable* a, const CSelectable* b) const
    {
        return a->GetSelection() < b->GetSelection();
    }
};

// a's maximum <= b's maximum.
struct FCanHigherSelection
{
    bool operator()(const CSelectable* a, const CSelectable* b) const
    {
        int aMin = 0, aMax = 0, bMin = 0, bMax = 0;
        a->GetMinMax(&aMin, &aMax);
        b->GetMinMax(&bMin, &bMax);
        return aMax <= bMax;
    }
};

// The number of items in [first, last) whose level lies in [lo, hi].
template <typename It> size_t CountInRange(It first, It last, int lo, int hi)
{
    FIsInRange inRange(lo, hi);
    size_t count = 0;
    for (; first != last; ++first)
        if (inRange(*first))
            ++count;
    return count;
}

// Running count, lowest minimum and highest maximum; the first item sets both.
struct UMinMaxAccomulator
{
    void operator()(const CSelectable* item)
    {
        int minimum = 0, maximum = 0;
        item->GetMinMax(&minimum, &maximum);
        if (m_Count == 0 || minimum < m_Min)
            m_Min = minimum;
        if (m_Count == 0 || maximum > m_Max)
            m_Max = maximum;
        ++m_Count;
    }
    size_t m_Count = 0;
    int m_Min = 0;
    int m_Max = 0;
};

// An item that has the flag is set to level 0 (notified).
struct FResetSelectionIfFlagOn
{
    explicit FResetSelectionIfFlagOn(ESelectableFlags flag) : m_Flag(flag) {}
    void operator()(CSelectable* item) const
    {
        if (item->GetSelectableFlag(m_Flag))
            item->SetSelection(0, true);
    }
    ESelectableFlags m_Flag;
};

// Every item other than the given one is set to level 0 (notified).
struct FResetSelectionIfNotEqualPtr
{
    explicit FResetSelectionIfNotEqualPtr(const CSelectable* keep) : m_Keep(keep) {}
    void operator()(CSelectable* item) const
    {
        if (item != m_Keep)
            item->SetSelection(0, true);
    }
    const CSelectable* m_Keep;
};
