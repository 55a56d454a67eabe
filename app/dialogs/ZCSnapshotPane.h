// ZCSnapshotPane: the snapshot pane beside the rack workspace.
#pragma once

#include <wx/panel.h>

class ZCSnapshotPane : public wxPanel
{
public:
    ZCSnapshotPane(wxWindow* parent, wxWindowID id);

    void ClearSelection();
};
