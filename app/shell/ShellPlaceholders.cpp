// Stand-ins for the shell's operations whose windows are not built yet: each logs that it is not
// built and lets its caller go on (a handler skips its event; a function answers 0, false, null, or
// true where it is asked whether to go on).
#include "app/shell/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"

#include <wx/event.h>

namespace
{

void NotBuiltYet(const char* operation)
{
    TQ_SHELL_LOG(gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr, 3,
                 wxString(operation) + " not built yet");
}

} // namespace

void TrelliqFrm::OnMenuOpen(wxMenuEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnMenuOpen");
    event.Skip();
}

void TrelliqFrm::OnMenuUpdate(wxUpdateUIEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnMenuUpdate");
    event.Skip();
}

void TrelliqFrm::MnuAddRackClick(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuAddRackClick");
    event.Skip();
}

void TrelliqFrm::MnuUndo(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuUndo");
    event.Skip();
}

void TrelliqFrm::MnuRedo(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuRedo");
    event.Skip();
}

void TrelliqFrm::MnuCut(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuCut");
    event.Skip();
}

void TrelliqFrm::MnuCopy(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuCopy");
    event.Skip();
}

void TrelliqFrm::MnuPaste(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuPaste");
    event.Skip();
}

void TrelliqFrm::MnuDuplicate(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuDuplicate");
    event.Skip();
}

void TrelliqFrm::MnuDelete(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuDelete");
    event.Skip();
}

void TrelliqFrm::MnuSelectAll(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuSelectAll");
    event.Skip();
}

void TrelliqFrm::MnuDeselectAll(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuDeselectAll");
    event.Skip();
}

void TrelliqFrm::MnuAutoRouteAllRacksClick(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuAutoRouteAllRacksClick");
    event.Skip();
}

void TrelliqFrm::MnuActivateRacks(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuActivateRacks");
    event.Skip();
}

void TrelliqFrm::MnuBypassRacks(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuBypassRacks");
    event.Skip();
}

void TrelliqFrm::MnuMuteRacks(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuMuteRacks");
    event.Skip();
}

void TrelliqFrm::MnuMoveSnapshotTo(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuMoveSnapshotTo");
    event.Skip();
}

void TrelliqFrm::DoRenameSnapshot(int, const wxString&)
{
    NotBuiltYet("TrelliqFrm::DoRenameSnapshot");
}

int TrelliqFrm::DoDeleteSnapshot(const std::vector<int>&)
{
    NotBuiltYet("TrelliqFrm::DoDeleteSnapshot");
    return 0;
}

int TrelliqFrm::DoDuplicateSnapshot(int)
{
    NotBuiltYet("TrelliqFrm::DoDuplicateSnapshot");
    return 0;
}

int TrelliqFrm::DoRenameSnapshot(ZCTQ_SNAPSHOTS_BATCH_INFO*)
{
    NotBuiltYet("TrelliqFrm::DoRenameSnapshot");
    return 0;
}

int TrelliqFrm::DoSnapshotMove(int, int)
{
    NotBuiltYet("TrelliqFrm::DoSnapshotMove");
    return 0;
}

void TrelliqFrm::ImportSnapshot()
{
    NotBuiltYet("TrelliqFrm::ImportSnapshot");
}

bool TrelliqFrm::ConfirmOperationOnSelectedItems(int)
{
    NotBuiltYet("TrelliqFrm::ConfirmOperationOnSelectedItems");
    return true;
}

wxString TrelliqFrm::GetTextForSelectedItem()
{
    NotBuiltYet("TrelliqFrm::GetTextForSelectedItem");
    return wxString();
}

void TrelliqFrm::HandleCopyOperation(bool)
{
    NotBuiltYet("TrelliqFrm::HandleCopyOperation");
}

void TrelliqFrm::HandleDeleteOperation(bool)
{
    NotBuiltYet("TrelliqFrm::HandleDeleteOperation");
}

bool TrelliqFrm::IsRestrictedUndoRedoMenuItemInRackMode(const wxString&)
{
    NotBuiltYet("TrelliqFrm::IsRestrictedUndoRedoMenuItemInRackMode");
    return false;
}

bool TrelliqFrm::IsRestrictedUndoRedoMenuItemInShowMode(const wxString&)
{
    NotBuiltYet("TrelliqFrm::IsRestrictedUndoRedoMenuItemInShowMode");
    return false;
}

bool TrelliqFrm::ShouldFreezeContainer(const wxString&)
{
    NotBuiltYet("TrelliqFrm::ShouldFreezeContainer");
    return false;
}

void TrelliqFrm::AdjustTamselMenuStateAndText(wxMenu*)
{
    NotBuiltYet("TrelliqFrm::AdjustTamselMenuStateAndText");
}
