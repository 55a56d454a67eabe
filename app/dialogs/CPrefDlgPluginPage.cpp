// The preferences dialog's "Plug-In Manager" page: one check-list row per plug-in process-API entry;
// and the one handler of the dialog's three check lists, which keeps each row's check mark and
// selection equal.
#include "app/dialogs/CPrefDlg.h"

#include "app/dialogs/CPrefDlgIds.h"
#include "app/dialogs/wxCheckListBoxEx.h"
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/base/TQFrameFace.h"
#include "app/texts/TQGuiTexts.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "engineapi/TQCApi.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstring>

namespace
{

// The engine's process-API entries (at most ten); false, logged, when they cannot be read.
bool ReadEntries(void* engine, ZCTQ_ZPAPI_INFO (&entries)[10], int& count)
{
    // Cleared first, so the entries the engine does not fill have empty texts and are not
    // selected.
    std::memset(entries, 0, sizeof entries);
    count = 0;
    if (TQCGetZPAPIInfos(engine, entries, &count) != 0)
    {
        TQ_SHELL_LOG(engine, 3, "TQCGetZPAPIInfos() failed, Failed to get ZPAPI information!");
        return false;
    }
    // The callers loop up to this count over an array of ten, so it is forced into that range: 12
    // becomes 10 and -1 becomes 0.
    count = std::min(std::max(count, 0), 10);
    return true;
}

} // namespace

void CPrefDlg::CreatePluginManagerPage(const wxFont& font)
{
    m_pPluginPage =
        new wxPanel(m_pNotebook, wxID_ANY, wxPoint(4, 24), wxSize(423, 530), wxTAB_TRAVERSAL | wxNO_BORDER);
    m_pPluginPage->SetFont(font);
    m_pNotebook->AddPage(m_pPluginPage, "Plug-In Manager", false);
    CreateHeading(m_pPluginPage, "Select the Plug-in versions Trelliq will use", wxPoint(15, 15),
                  wxSize(390, 20), font);
    // Rows end with a folder path and can be wider than the list, hence the horizontal scroll bar.
    m_pCheckListZPAPI =
        new wxCheckListBoxEx(m_pPluginPage, TQPrefIds::kZPAPI, wxPoint(30, 49), wxSize(365, 95),
                             wxArrayString(), wxLB_MULTIPLE | wxLB_NEEDED_SB | wxHSCROLL);
    m_pCheckListZPAPI->SetFont(font);
}

// Only the part of the version before the first dot is shown: vendor "Zefra" with version "3.2"
// gives "Trelliq-compatible plug-ins v3". SetZPAPIsIfChanged finds a row's entry by comparing this
// text, so both places must build it here.
void CPrefDlg::FormatZPAPIDescription(const ZCTQ_ZPAPI_INFO& entry, wxString& text)
{
    const wxString vendor = TQFieldText(entry.Vendor);
    const wxString version = TQFieldText(entry.Version);
    text = vendor + ": " + TQFieldText(entry.Description) + " ";
    if (!version.empty())
        text +=
            (vendor == "Zefra" ? "Trelliq-compatible plug-ins v" : "plug-ins v") + version.BeforeFirst('.');
    text += "   " + TQFieldText(entry.PluginsFolderPath);
}

// Appends to the list without clearing it, so it expects an empty one. False means the entries
// could not be read and no row was added.
bool CPrefDlg::FillPluginList()
{
    ZCTQ_ZPAPI_INFO entries[10];
    int count = 0;
    if (!ReadEntries(m_pCore, entries, count))
        return false;
    for (int i = 0; i < count; ++i)
    {
        // Entries without a version get no row, so a row number is not an index into the entries.
        if (entries[i].Version[0] == '\0')
            continue;
        wxString text;
        FormatZPAPIDescription(entries[i], text);
        const int row = m_pCheckListZPAPI->Append(text);
        if (entries[i].Selected)
        {
            m_pCheckListZPAPI->Check(row, true);
            m_pCheckListZPAPI->SetSelection(row);
        }
    }
    return true;
}

// Reads the entries afresh, carries over the check marks that differ and sends the array to the
// engine only if at least one did.
void CPrefDlg::SetZPAPIsIfChanged()
{
    ZCTQ_ZPAPI_INFO entries[10];
    int count = 0;
    if (!ReadEntries(m_pCore, entries, count))
        return;
    bool changed = false, switchedOff = false;
    for (unsigned row = 0; row < m_pCheckListZPAPI->GetCount(); ++row)
        for (int i = 0; i < count; ++i)
        {
            wxString text;
            FormatZPAPIDescription(entries[i], text);
            const bool checked = m_pCheckListZPAPI->IsChecked(row);
            // Goes on only for an entry that has this row's text and a different state; entries
            // left out of the list keep their setting.
            if (entries[i].Version[0] == '\0' || text != m_pCheckListZPAPI->GetString(row) ||
                entries[i].Selected == checked)
                continue;
            entries[i].Selected = checked;
            changed = true;
            switchedOff = switchedOff || !checked;
        }
    if (!changed)
        return;
    // The rack container is hidden during the update only when an entry was switched off; newly
    // selected entries alone leave it visible.
    CTrelliqContainer* container = TQTheFrame() != nullptr ? TQTheFrame()->m_pRackContainer : nullptr;
    if (switchedOff && container != nullptr)
        container->Hide();
    int result = 0;
    if (gpTheApp != nullptr)
        gpTheApp->CreateWaitMsgDlg(this, "Updating Plug-in List", "Plug-in list is being updated...");
    try
    {
        // The whole array goes to the engine, including the entries that did not change.
        result = TQCSetZPAPIInfos(m_pCore, entries, count);
    }
    catch (...)
    {
        // The exception ends here so that the wait dialog is still closed and the container shown
        // again.
        TQ_SHELL_LOG(m_pCore, 3, "TQCSetZPAPIInfos failed");
    }
    if (gpTheApp != nullptr)
        gpTheApp->DisposeWaitMsgDlg();
    if (switchedOff && container != nullptr)
    {
        container->Show();
        // Freezing the frame holds back repainting until every rack has been drawn. The inner
        // block ends the busy cursor before the thaw.
        TQTheFrame()->Freeze();
        {
            wxBusyCursor busy;
            CTrelliqView* view = container->m_pTrelliqView;
            for (int slot = 0; view != nullptr && slot < view->GetSlotCount(); ++slot)
            {
                CRackWrapper* wrapper = view->GetRackWrapper(slot);
                if (wrapper != nullptr && !wrapper->IsEmptySlot())
                    TQCDrawRack(wrapper->GetRackHandle(), true);
            }
        }
        TQTheFrame()->Thaw();
    }
    if (result != 0)
    {
        TQ_SHELL_LOG(m_pCore, 3, "TQCSetZPAPIInfos() failed, Failed to set application preferences!");
        TQWxMsgBox("Failed to set application preferences!", "Zefra Trelliq", wxOK | wxICON_ERROR, nullptr);
    }
}

// Finds the list by the event's id, which lets one handler serve several lists. The clicked row is
// toggled as a whole, mark and selection together.
void CPrefDlg::OnCheckListBoxSelected(wxCommandEvent& event)
{
    wxCheckListBoxEx* list = dynamic_cast<wxCheckListBoxEx*>(FindWindow(event.GetId()));
    if (list == nullptr)
        return;
    const int row = event.GetInt();
    if (row >= 0 && row < static_cast<int>(list->GetCount()))
    {
        if (event.GetEventType() == wxEVT_LISTBOX)
        {
            // For a selection event the check mark still tells the state before the click, so the
            // new state is its opposite: an unmarked row ends up marked and selected.
            const bool checked = list->IsChecked(row);
            list->Check(row, !checked);
            if (checked)
                list->Deselect(row);
            else
                list->SetSelection(row);
        }
        else
        {
            // For the other event it is the selection that tells the earlier state, and the mark
            // is set to its opposite.
            const bool selected = list->IsSelected(row);
            list->Check(row, !selected);
            if (selected)
                list->Deselect(row);
            else
                list->SetSelection(row);
        }
    }
    // Clears both in any row where they still disagree, so a row counts as chosen only when it is
    // marked and selected. The clicked row already agrees and is not affected.
    for (unsigned i = 0; i < list->GetCount(); ++i)
        if (list->IsChecked(i) != list->IsSelected(static_cast<int>(i)))
        {
            list->Check(i, false);
            list->Deselect(static_cast<int>(i));
        }
    m_pApplyButton->Enable(true);
}
