// ZCCustomMenuBar: the main window's menu bar, which can put its accelerator table aside and install
// it again; otherwise a plain menu bar.
#pragma once

#include <wx/accel.h>
#include <wx/menu.h>

class ZCCustomMenuBar : public wxMenuBar
{
public:
    explicit ZCCustomMenuBar(long style = 0);
    ZCCustomMenuBar(size_t count, wxMenu* menus[], const wxString titles[], long style = 0);
    ~ZCCustomMenuBar() override;

    // A valid table of the bar goes aside and the bar has none.
    void DisableAccelTable();
    // The table put aside comes back, unless it is the bar's already.
    void EnableAccelTable();

    const wxAcceleratorTable& GetSavedAccelTable() const { return m_SavedAccelTable; }

private:
    wxAcceleratorTable m_SavedAccelTable;
};
