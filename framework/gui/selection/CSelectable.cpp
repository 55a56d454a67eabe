// CSelectable: levels, ranges, swapping and the search along the tab ring.
#include "framework/gui/selection/CSelectable.h"

// Keeps an integer level inside a permitted range and passes levels between items linked in a
// ring. SetSelection and SetMinMax both clamp, so the stored level stays within the range, while
// subclasses narrow what is permitted and react to changes through the Self hooks. DoTab chains
// the ring search, the mutual check and the swap. A new item has the range [0, 0], so its range
// must be set before it can hold any other level.
CSelectable::CSelectable()
    : m_Minimum(0), m_Maximum(0), m_Selection(0), m_ModeMask(0), m_Mode(0), m_SelectableFlags(0)
{
}

CSelectable::~CSelectable() = default;

int CSelectable::SetSelection(int level, bool notify)
{
    // With the range [0, 3] and level 5, a strict item keeps what it has, while any other item
    // goes on and stores 3.
    if (IsStrictSelectSelf() && !CanDoSelection(level))
        return m_Selection;
    const int before = m_Selection;
    m_Selection = level < m_Minimum ? m_Minimum : (level > m_Maximum ? m_Maximum : level);
    // The hook runs after the store, so an override already reads the new level.
    if (notify && m_Selection != before)
        SetSelectionSelf();
    return m_Selection;
}

bool CSelectable::CanDoSelection(int level) const
{
    return m_Minimum <= level && level <= m_Maximum && CanDoSelectionSelf(level);
}

void CSelectable::GetMinMax(int* minimum, int* maximum) const
{
    if (minimum != nullptr)
        *minimum = m_Minimum;
    if (maximum != nullptr)
        *maximum = m_Maximum;
}

int CSelectable::SetMinMax(int minimum, int maximum)
{
    if (minimum > maximum)
        minimum = maximum = 0;
    m_Minimum = minimum;
    m_Maximum = maximum;
    const int before = m_Selection;
    // Clamped here and not through SetSelection, because a strict item would refuse its old level
    // once that lies outside the new range, and would keep it.
    m_Selection = m_Selection < m_Minimum ? m_Minimum : (m_Selection > m_Maximum ? m_Maximum : m_Selection);
    if (m_Selection != before)
        SetSelectionSelf();
    return m_Selection;
}

int CSelectable::MinSelect()
{
    return SetSelection(m_Minimum, true);
}

int CSelectable::MaxSelect()
{
    return SetSelection(m_Maximum, true);
}

bool CSelectable::CanSwapSelections(const CSelectable* a, const CSelectable* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    return a->CanDoSelection(b->GetSelection()) && b->CanDoSelection(a->GetSelection()) &&
           a->CanSwapSelectionsSelf(b) && b->CanSwapSelectionsSelf(a);
}

void CSelectable::SwapSelections(CSelectable* a, CSelectable* b)
{
    if (a == nullptr || b == nullptr)
        return;
    // Both levels are read first, since setting a overwrites the level that b is to receive.
    const int levelA = a->GetSelection();
    const int levelB = b->GetSelection();
    // Nothing is checked here: a level outside the receiver's range is clamped or refused, so ask
    // CanSwapSelections first where a true exchange matters.
    a->SetSelection(levelB, true);
    b->SetSelection(levelA, true);
}

CSelectable* CSelectable::FindNextHighestSelectable(ENeighbors direction) const
{
    const int level = m_Selection;
    CSelectable* first = GetNeighbor(direction);
    CSelectable* best = nullptr;
    CSelectable* candidate = first;
    // The limit ends a walk whose links loop without meeting this item or the first candidate
    // again.
    for (int visited = 0; candidate != nullptr && candidate != this && visited < kMaxRingSearch; ++visited)
    {
        if (visited > 0 && candidate == first)
            break; // the ring closed without passing this item
        if (candidate->CanDoSelection(level))
        {
            // The strict comparison lets the item met first win a tie. From level 3, candidates at
            // 0, 1 and 1 give the first 1, while one at 2 ends the search at once.
            if (best == nullptr || candidate->GetSelection() > best->GetSelection())
            {
                best = candidate;
                if (best->GetSelection() == level - 1)
                    return best;
            }
        }
        candidate = candidate->GetNeighbor(direction);
    }
    return best;
}

CSelectable* CSelectable::DoTab(ENeighbors direction)
{
    // The search only made sure that the target can hold this item's level; CanSwapSelections also
    // asks the reverse.
    CSelectable* target = FindNextHighestSelectable(direction);
    if (target == nullptr || !CanSwapSelections(this, target))
        return nullptr;
    SwapSelections(this, target);
    return target;
}

bool CSelectable::GetSelectableFlag(ESelectableFlags flag) const
{
    // The remainder keeps the shift below 32, as shifting a 32-bit word further is undefined.
    return (m_SelectableFlags >> (static_cast<unsigned>(flag) % 32u)) & 1u;
}

void CSelectable::SetSelectableFlag(ESelectableFlags flag, bool on)
{
    const uint32_t bit = 1u << (static_cast<unsigned>(flag) % 32u);
    m_SelectableFlags = on ? (m_SelectableFlags | bit) : (m_SelectableFlags & ~bit);
}

bool CSelectable::CanDoMode(unsigned mode) const
{
    return (m_ModeMask & mode) != 0 && CanDoModeSelf(mode);
}

unsigned CSelectable::SetMode(unsigned mode)
{
    if (CanDoMode(mode))
    {
        m_Mode = mode;
        SetModeSelf();
    }
    return m_Mode;
}
