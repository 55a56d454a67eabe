// CSelectableHome: the head of a GUI's tab ring; keeps the ordered list of its selectables and the
// current, selected and idle levels, and moves the selection on clicks, Tab and deselection. It is
// current itself whenever no member is.
#pragma once

#include "framework/gui/selection/CSelectable.h"

#include <cstddef>
#include <vector>

typedef std::vector<CSelectable*> ZTSelectableVec;

class CSelectableHome : public CSelectable
{
public:
    CSelectableHome();
    CSelectableHome(const CSelectableHome& other) = default;
    CSelectableHome& operator=(const CSelectableHome& other) = default;
    ~CSelectableHome() override;

    // Empties the member list, then lets BuildSelectableListSelf fill it.
    void BuildSelectableList();
    bool IsThisYours(const CSelectable* item) const;
    bool IsSelected(const CSelectable* item) const;
    size_t GetNumSelectedControls(int lo, int hi) const;
    // The lowest minimum and highest maximum of the members; 0 and 0 without members.
    void GetListMinMax(int& minimum, int& maximum) const;
    void ResetSelectedList();
    // Every member to the idle level, then the home to the current level (notified).
    void GoHome(bool notify);
    // The first member of highest level when that level is above the home's, else the home.
    CSelectable* CurrMaxSelected() const;

    // The tab direction from an event's key modifiers (index 2 Shift, index 3 Alt): Tab right,
    // Shift-Tab left, Alt-Tab bottom, Alt-Shift-Tab top.
    virtual ENeighbors DirectionFromTabModifiers(const bool keyModifiers[4]) const;

    // Makes the exclusive items of the list give way (or the others, when the top one is exclusive).
    void AdjustSelectionToSelectableFlags(const ZTSelectableVec& items);
    // A click on the hit items (in control order); only Shift (index 2) of the modifiers is read.
    // Without Shift the hits that can be selected are left in hits, the last in control order first.
    // True for a Shift-click on items, false otherwise.
    bool AdjustSelectionToClick(ZTSelectableVec& hits, const bool keyModifiers[4]);

    void SetLevels(int current, int selected, int idle)
    {
        m_CurrentLevel = current;
        m_SelectedLevel = selected;
        m_IdleLevel = idle;
    }
    int GetCurrentLevel() const { return m_CurrentLevel; }
    int GetSelectedLevel() const { return m_SelectedLevel; }
    int GetIdleLevel() const { return m_IdleLevel; }
    const ZTSelectableVec& GetSelectableList() const { return m_Members; }

protected:
    // Appends the members in the GUI's control order; nothing in the base.
    virtual void BuildSelectableListSelf() {}
    ZTSelectableVec& SelectableList() { return m_Members; }

private:
    int32_t m_CurrentLevel;
    int32_t m_SelectedLevel;
    int32_t m_IdleLevel;
    ZTSelectableVec m_Members;
};
