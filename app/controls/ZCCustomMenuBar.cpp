/*
 * Moves a menu bar's accelerator table between the bar and a member, so its shortcuts can be
 * switched off and on again.
 */
#include "app/controls/ZCCustomMenuBar.h"

ZCCustomMenuBar::ZCCustomMenuBar(long style) : wxMenuBar(style), m_SavedAccelTable(wxNullAcceleratorTable) {}

ZCCustomMenuBar::ZCCustomMenuBar(size_t count, wxMenu* menus[], const wxString titles[], long style)
    : wxMenuBar(count, menus, titles, style), m_SavedAccelTable(wxNullAcceleratorTable)
{
}

ZCCustomMenuBar::~ZCCustomMenuBar()
{
    m_SavedAccelTable = wxNullAcceleratorTable;
}

void ZCCustomMenuBar::DisableAccelTable()
{
    const wxAcceleratorTable* current = GetAcceleratorTable();
    // A second call in a row returns here, which keeps the null table from replacing the saved
    // one.
    if (current == nullptr || !current->IsOk())
        return;
    // The tables share their entries: nothing is copied.
    m_SavedAccelTable = *current;
    SetAcceleratorTable(wxNullAcceleratorTable);
}

void ZCCustomMenuBar::EnableAccelTable()
{
    if (!m_SavedAccelTable.IsOk())
        return;
    const wxAcceleratorTable* current = GetAcceleratorTable();
    if (current != nullptr && current->IsSameAs(m_SavedAccelTable))
        return;
    SetAcceleratorTable(m_SavedAccelTable);
    // Cleared once installed, so a further call returns at the first test.
    m_SavedAccelTable = wxNullAcceleratorTable;
}
