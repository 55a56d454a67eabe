// CIORail: the input (side 1) or output (side 2) rail beside the racks, one element per slot.
#pragma once

#include <wx/panel.h>

class CIORail : public wxPanel
{
public:
    CIORail(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    void SetRailSide(int side);
    void AddIORailElement(int rackMode, bool empty, int yOffset);
    void RemoveIORailElement(int slot);
    void SetElementEmpty(int slot, bool empty);
    int GetElementCount() const;
    void SetDeviceName(int slot, const wxString& name, bool refresh);
    void ReorderIndexNumbers();
    void SwitchMode(int mode, int slot);
    void ShowTrelliqModeReturnButton(bool show);
    void ShowSCEnableButton(bool shown, bool on);
};
