// CSelectable: an item of a plug-in GUI that carries a selection level inside a permitted range,
// its neighbour links in the tab ring, a mode and a small flag word.
#pragma once

#include "framework/gui/selection/ZCNeighborable.h"

#include <cstdint>

class CSelectable;

enum ESelectableFlags
{
    // The item never shares the selection with others.
    eNoMultipleSelection = 0
};

class CSelectable : public ZCNeighborable<CSelectable*>
{
public:
    CSelectable();
    CSelectable(const CSelectable& other) = default;
    CSelectable& operator=(const CSelectable& other) = default;
    ~CSelectable() override;

    int GetSelection() const { return m_Selection; }
    // Unless the item is strict and cannot take the level, stores the level clamped to the range and,
    // with notify, calls SetSelectionSelf when it changed. Returns the stored level.
    int SetSelection(int level, bool notify);
    bool CanDoSelection(int level) const;
    void GetMinMax(int* minimum, int* maximum) const;
    // minimum > maximum gives [0, 0]; the level is clamped into the range (notified when it changed).
    int SetMinMax(int minimum, int maximum);
    int MinSelect();
    int MaxSelect();

    static bool CanSwapSelections(const CSelectable* a, const CSelectable* b);
    // a takes b's former level, then b takes a's; both notified. Nothing when either is null.
    static void SwapSelections(CSelectable* a, CSelectable* b);

    // The next item along the ring in that direction that can hold this item's level, preferring the
    // highest level and stopping at one level below this one; null when none.
    CSelectable* FindNextHighestSelectable(ENeighbors direction) const;
    // Swaps the level with the item FindNextHighestSelectable finds; that item, or null.
    CSelectable* DoTab(ENeighbors direction);

    bool GetSelectableFlag(ESelectableFlags flag) const;
    void SetSelectableFlag(ESelectableFlags flag, bool on);

    unsigned GetMode() const { return m_Mode; }
    bool CanDoMode(unsigned mode) const;
    unsigned SetMode(unsigned mode);

    // The most candidates the ring search visits.
    static constexpr int kMaxRingSearch = 1001;

protected:
    virtual void SetSelectionSelf() {}
    virtual bool CanDoSelectionSelf(int) const { return true; }
    virtual bool IsStrictSelectSelf() const { return false; }
    virtual void SetModeSelf() {}
    virtual bool CanDoModeSelf(unsigned) const { return true; }
    virtual bool CanSwapSelectionsSelf(const CSelectable*) const { return true; }

private:
    int32_t m_Minimum;
    int32_t m_Maximum;
    int32_t m_Selection;
    uint32_t m_ModeMask;
    uint32_t m_Mode;
    uint32_t m_SelectableFlags;
};
