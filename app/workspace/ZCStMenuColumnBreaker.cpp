/*
 * Finds the height of the display that shows the window, then breaks the menu into a new column
 * whenever the entries since the last break plus those to come would exceed it.
 */
#include "app/workspace/ZCStMenuColumnBreaker.h"

#include <wx/display.h>
#include <wx/menu.h>

ZCStMenuColumnBreaker::ZCStMenuColumnBreaker(wxMenu* menu, wxWindow* window)
    : m_pMenu(menu), m_nCountAtLastBreak(0), m_nUsableHeight(0), m_nEntryHeight(0)
{
    const int index = window != nullptr ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
    if (index != wxNOT_FOUND)
        m_nUsableHeight = wxDisplay(static_cast<unsigned>(index)).GetGeometry().GetHeight();
    else
        m_nUsableHeight = wxDisplay().GetGeometry().GetHeight();
}

void ZCStMenuColumnBreaker::BreakIfNeeded(int entriesToCome)
{
    if (m_pMenu == nullptr)
        return;
    const int count = static_cast<int>(m_pMenu->GetMenuItemCount());
    // With a usable height of 1000 and entries 20 high, 50 entries still fit (1000), while 51 give
    // 1020 and break.
    if ((entriesToCome + count - m_nCountAtLastBreak) * m_nEntryHeight > m_nUsableHeight)
    {
        m_pMenu->Break();
        m_nCountAtLastBreak = count;
    }
}
