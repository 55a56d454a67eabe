// The main frame's execution of remote-control commands (MIDI, keys and the RPC peer): the command
// table, the session, rack-name and snapshot commands with their answers written into the
// engine's parameter blocks, and the remote shut-down.
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "engineapi/TQCApi.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

const int kSnapshotCount = 1000;

void* Core()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

int MaxRacks()
{
    return gpTheApp != nullptr ? gpTheApp->m_nMaxRacks : 32;
}

bool SlotInRange(int slot)
{
    return slot >= 0 && slot < MaxRacks();
}

// A text field of the engine's records: up to its NUL, never beyond the field.
std::string FieldText(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

// The text into a name field of 64 bytes, cut to 63 characters and NUL-terminated.
void CopyName(char* out, const wxString& name)
{
    const wxScopedCharBuffer utf8 = name.utf8_str();
    const size_t n = std::min(utf8.length(), size_t(TQC_NAME_SIZE - 1));
    std::memcpy(out, utf8.data(), n);
    std::memset(out + n, 0, TQC_NAME_SIZE - n);
}

int IntArgument(void* data)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

} // namespace

int TrelliqFrm::RemoteControlCallback(int command, void* data)
{
    CTrelliqView* view = m_pRackContainer != nullptr ? m_pRackContainer->m_pTrelliqView : nullptr;
    auto strip = [view](int slot) { return view != nullptr ? view->GetRackWrapper(slot) : nullptr; };
    auto selectedStrips = [view]
    {
        std::vector<CRackWrapper*> strips;
        if (view != nullptr)
            for (int slot : view->GetSelectedRackIndexes())
                if (CRackWrapper* s = view->GetRackWrapper(slot))
                    strips.push_back(s);
        return strips;
    };

    switch (static_cast<uint32_t>(command))
    {
    case TQRC_RACK_ON_OFF:
        for (CRackWrapper* s : selectedStrips())
            s->SetActive(!s->IsActive(), true);
        return 0;
    case TQRC_BYPASS_ON_OFF:
        for (CRackWrapper* s : selectedStrips())
            s->SetBypass(!s->IsBypass(), true);
        return 0;
    case TQRC_RACK_MUTE_ON_OFF:
        for (CRackWrapper* s : selectedStrips())
            s->SetMute(!s->IsMute(), true);
        return 0;
    case TQRC_NEXT_RACK:
        NavigateRack(ZCTQ_RC_RACK_NAVIGATION_NEXT);
        return 0;
    case TQRC_PREVIOUS_RACK:
        NavigateRack(ZCTQ_RC_RACK_NAVIGATION_PREVIOUS);
        return 0;
    case TQRC_INPUT_GAIN:
        MoveGainSlider(ZCTQ_GAIN_TYPE_INPUT, IntArgument(data));
        return 0;
    case TQRC_OUTPUT_GAIN:
        MoveGainSlider(ZCTQ_GAIN_TYPE_OUTPUT, IntArgument(data));
        return 0;
    case TQRC_RECALL_NEXT_SNAPSHOT:
        DoRecallNext();
        return 0;
    case TQRC_RECALL_PREVIOUS_SNAPSHOT:
        DoRecallPrev();
        return 0;
    case TQRC_RECALL_SNAPSHOT_NUMBER:
        DoRecallSnapshot(IntArgument(data), false);
        return 0;
    case TQRC_RECALL_HOT_SNAPSHOT:
        RecallHotSnapshotNumber(IntArgument(data));
        return 0;
    case TQRC_STORE_SNAPSHOT:
        // The engine's result: the peer's store must not report success when nothing was stored.
        return DoStoreSnapshot(true);
    case TQRC_NEXT_PLUGIN:
        RemoteControlPlugNavigation(ZCTQ_RC_PLUG_NAVIGATION_NEXT);
        return 0;
    case TQRC_PREVIOUS_PLUGIN:
        RemoteControlPlugNavigation(ZCTQ_RC_PLUG_NAVIGATION_PREVIOUS);
        return 0;
    case TQRC_OPEN_CLOSE_PLUGIN_GUI:
        OpenOrCloseSelectedPluginGUI(false);
        return 0;
    case TQRC_CONTINUOUS_CONTROL:
        if (data != nullptr)
            SetControllerValueByMidi(static_cast<ZCTQ_RC_PLUGIN_CONTROL_PARAM*>(data),
                                     ZCTQ_RC_CONTROL_TYPE_CONTINUOUS);
        return 0;
    case TQRC_DISCRETE_CONTROL:
        if (data != nullptr)
            SetControllerValueByMidi(static_cast<ZCTQ_RC_PLUGIN_CONTROL_PARAM*>(data),
                                     ZCTQ_RC_CONTROL_TYPE_DISCRETE);
        return 0;
    case TQRC_NEXT_PAGE:
        HandlePageNavigation(ZCTQ_RC_PAGE_NAVIGATION_NEXT);
        return 0;
    case TQRC_PREVIOUS_PAGE:
        HandlePageNavigation(ZCTQ_RC_PAGE_NAVIGATION_PREVIOUS);
        return 0;
    case TQRC_RECALL_HOT_PLUGIN:
        return RecallHotPlugin(IntArgument(data));
    case TQRC_SHUTDOWN:
        if (IntArgument(data) == 1)
        {
            // At once, as after a crash: no close handling, and the marker stays for the next start.
            TQ_SHELL_LOG(Core(), 2, "Remote shutdown: the process ends now.");
            _exit(0);
        }
        TQWxPostCustomEvent(this, wxEVT_TRELLIQ_BREAK_MIRROR, GetId(), nullptr);
        TQWxPostCustomEvent(this, wxEVT_TRELLIQ_REMOTE_SHUTDOWN, GetId(), nullptr);
        return 0;
    case TQRC_LOAD_SESSION:
    {
        auto* request = static_cast<ZCTQ_RC_LOAD_SESSION_PARAM*>(data);
        if (request == nullptr)
            return 0;
        const std::string path = FieldText(request->sessionPath, sizeof request->sessionPath);
        if (LoadSessionFile(path.c_str(), request->remote))
            return 0;
        NewSession(false, true);
        return 40;
    }
    case TQRC_SAVE_SESSION:
    {
        auto* request = static_cast<ZCTQ_RC_SAVE_SESSION_PARAM*>(data);
        if (request == nullptr)
            return 0;
        std::string path = FieldText(request->sessionPath, sizeof request->sessionPath);
        if (path.empty())
            path = m_strSessionPath.utf8_str().data();
        if (path.empty())
            return 43;
        return SaveSession(path.c_str(), false, false, request->flag, ZCTQ_SESSION_FILE_FORMAT_DATABASE) ? 0
                                                                                                         : 43;
    }
    case TQRC_NEW_SESSION:
        return NewSession(false, true) ? 0 : 42;
    case TQRC_CLOSE_SESSION:
    {
        auto* request = static_cast<ZCTQ_RC_CLOSE_SESSION_PARAM*>(data);
        if (request == nullptr)
            return 0;
        if (request->saveFirst)
        {
            std::string path = FieldText(request->pathToSaveTo, sizeof request->pathToSaveTo);
            if (path.empty())
                path = m_strSessionPath.utf8_str().data();
            if (path.empty() ||
                !SaveSession(path.c_str(), false, false, true, ZCTQ_SESSION_FILE_FORMAT_DATABASE))
                return 43;
        }
        m_bRemoteCommandActive = true;
        const bool made = NewSession(false, true);
        m_bRemoteCommandActive = false;
        return made ? 0 : 42;
    }
    case TQRC_RECALL_SNAPSHOT:
        return DoRecallSnapshot(IntArgument(data), true);
    case TQRC_SET_OPERATION_MODE:
    {
        const int mode = IntArgument(data);
        if (mode != 0 && mode != 1)
            return 26;
        SetOperationMode(mode);
        return 0;
    }
    case TQRC_SET_RACK_NAME:
    {
        auto* batch = static_cast<ZCTQ_RACKS_BATCH_INFO*>(data);
        if (batch == nullptr)
            return 0;
        const int count = std::max(0, std::min(int(batch->count), std::min(MaxRacks(), 32)));
        int result = 0;
        for (int i = 0; i < count; ++i)
        {
            const int slot = batch->rackNumbers[i];
            if (!SlotInRange(slot))
                continue;
            CRackWrapper* s = strip(slot);
            if (s == nullptr)
            {
                TQ_SHELL_LOG(Core(), 3, "Failed to get Rack Wrapper.");
                continue;
            }
            const std::string name = FieldText(batch->names[i], sizeof batch->names[i]);
            result = s->RackName(wxString::FromUTF8(name.c_str()), false);
            if (result != 0)
                TQ_SHELL_LOG(Core(), 3, "Failed to set Rack Name.");
        }
        return result;
    }
    case TQRC_GET_RACK_NAME:
    {
        auto* query = static_cast<ZCTQ_RC_INDEX_AND_NAME_PARAM*>(data);
        if (query == nullptr)
            return 0;
        if (!SlotInRange(query->index))
            return 41;
        // The trailing empty slot holds no rack and so no name.
        CRackWrapper* s = strip(query->index);
        if (s == nullptr || s->GetRackHandle() == nullptr)
            return 1;
        CopyName(query->name, s->GetRackNameText());
        return 0;
    }
    case TQRC_SET_SNAPSHOT_NAME:
        return data != nullptr ? DoRenameSnapshot(static_cast<ZCTQ_SNAPSHOTS_BATCH_INFO*>(data)) : 0;
    case TQRC_GET_SNAPSHOT_NAME:
    {
        auto* query = static_cast<ZCTQ_RC_INDEX_AND_NAME_PARAM*>(data);
        if (query == nullptr)
            return 0;
        // Any number of the list: with gaps, stored snapshots lie above the count of stored ones.
        if (query->index < 0 || query->index >= kSnapshotCount)
            return 37;
        ZCTQ_SNAPSHOT_INFO info;
        std::memset(&info, 0, sizeof info);
        if (TQCGetSnapshotInfo(Core(), query->index, &info) != 0)
        {
            TQ_SHELL_LOG(Core(), 3, "TQCGetSnapshotInfo() failed, Error retrieving snapshot info");
            return 39;
        }
        if (!info.occupied)
            return 38;
        std::memcpy(query->name, info.name, TQC_NAME_SIZE);
        query->name[TQC_NAME_SIZE - 1] = '\0';
        return 0;
    }
    case TQRC_GET_LIST_OF_SNAPSHOTS:
    {
        auto* list = static_cast<ZCTQ_OCCUPIED_SNAPSHOTS*>(data);
        if (list == nullptr)
            return 0;
        std::memset(list, 0, sizeof *list);
        // Any failed read is reported; the list keeps every snapshot that was read.
        int status = 0;
        for (int n = 0; n < kSnapshotCount; ++n)
        {
            ZCTQ_SNAPSHOT_INFO info;
            std::memset(&info, 0, sizeof info);
            if (TQCGetSnapshotInfo(Core(), n, &info) != 0)
            {
                TQ_SHELL_LOG(Core(), 3, "TQCGetSnapshotInfo() failed, Error retrieving snapshot info");
                status = 39;
                continue;
            }
            if (!info.occupied)
                continue;
            list->numbers[list->count] = n;
            std::memcpy(list->names[list->count], info.name, TQC_NAME_SIZE);
            list->names[list->count][TQC_NAME_SIZE - 1] = '\0';
            ++list->count;
        }
        return status;
    }
    case TQRC_CHANGE_CONTROLLER_VALUE:
        return data != nullptr ? UpdatePluginController(*static_cast<int32_t*>(data), 1) : 0;
    case TQRC_SWITCH_CONTROLLER_VALUE:
        return UpdatePluginController(1, 2);
    case TQRC_TURN_AUDIO_ON_OFF:
        if (data != nullptr)
            AudioStreamingOnOff(*static_cast<bool*>(data));
        return 0;
    case TQRC_SET_RACK_TYPE:
    {
        auto* request = static_cast<ZCTQ_RC_RACK_TYPE_PARAM*>(data);
        if (request == nullptr)
            return 0;
        if (!SlotInRange(request->rackIndex))
            return 41;
        if (request->rackType < 1 || request->rackType > 3)
            return 44;
        CRackWrapper* s = strip(request->rackIndex);
        if (s == nullptr || s->GetRackHandle() == nullptr)
            return 0;
        return s->SetRackMode(s->GetRackMode(), request->rackType, s->GetRackIndex());
    }
    case TQRC_GET_RACK_TYPE:
    {
        auto* query = static_cast<ZCTQ_RC_RACK_TYPE_PARAM*>(data);
        if (query == nullptr)
            return 0;
        if (!SlotInRange(query->rackIndex))
            return 41;
        CRackWrapper* s = strip(query->rackIndex);
        if (s != nullptr && s->GetRackHandle() != nullptr)
            query->rackType = s->GetRackMode();
        return 0;
    }
    case TQRC_STORE_SNAPSHOT_AS:
        return data != nullptr ? DoStoreAsSnapshot(static_cast<ZCTQ_SNAPSHOTS_BATCH_INFO*>(data)) : 0;
    case TQRC_INSERT_SNAPSHOT:
    {
        auto* request = static_cast<ZCTQ_RC_INDEX_AND_NAME_PARAM*>(data);
        return request != nullptr ? DoInsertSnapshot(request->index, request->name) : 0;
    }
    case TQRC_DELETE_SNAPSHOT:
    {
        // No list at all is the caller's fault (3); an empty one has nothing to delete.
        auto* numbers = static_cast<std::vector<int32_t>*>(data);
        if (numbers == nullptr)
            return 3;
        return numbers->empty() ? 0 : DoDeleteSnapshot(*numbers);
    }
    case TQRC_MOVE_SNAPSHOT:
    {
        auto* request = static_cast<ZCTQ_RC_MOVE_SNAPSHOT_PARAM*>(data);
        return request != nullptr ? DoSnapshotMove(request->from, request->to) : 0;
    }
    case TQRC_DUPLICATE_SNAPSHOT:
        return data != nullptr ? DoDuplicateSnapshot(*static_cast<int32_t*>(data)) : 0;
    case TQRC_HIGHLIGHT_SNAPSHOT:
    {
        const int number = IntArgument(data);
        int occupied = 0;
        TQCGetNumOfOccupiedSnapshots(Core(), &occupied);
        if (occupied <= 0)
            return 48;
        if (number < -1 || number >= kSnapshotCount)
            return 37;
        if (m_pSnapshotPane != nullptr)
        {
            if (number == -1)
                m_pSnapshotPane->ReallyClearSelection();
            else
            {
                m_pSnapshotPane->MakeSnapshotVisible(number);
                m_pSnapshotPane->SelectSnapshot(number);
            }
        }
        return 0;
    }
    case TQRC_SHOW_RACK:
    {
        const int slot = IntArgument(data);
        return SlotInRange(slot) ? ShowRack(slot) : 41;
    }
    case TQRC_GET_OPERATION_MODE:
        return data != nullptr ? TQCGetOperationMode(Core(), static_cast<int*>(data)) : 0;
    case 0x8000006Cu:
        HandleRackState(static_cast<RACK_STATE*>(data));
        return 0;
    case 0x8000006Du:
        HandleVerboseLog(IntArgument(data) != 0);
        return 0;
    case TQRC_INPUT_GAIN_RACK:
    case TQRC_OUTPUT_GAIN_RACK:
    {
        auto* request = static_cast<ZCTQ_RC_PLUGIN_CONTROL_PARAM*>(data);
        if (request != nullptr)
            MoveGainSlider(static_cast<unsigned>(request->index),
                           static_cast<uint32_t>(command) == TQRC_INPUT_GAIN_RACK ? ZCTQ_GAIN_TYPE_INPUT
                                                                                  : ZCTQ_GAIN_TYPE_OUTPUT,
                           request->value);
        return 0;
    }
    case TQRC_MUTE_ON_OFF_RACK:
    {
        auto* request = static_cast<ZCTQ_RC_PLUGIN_CONTROL_PARAM*>(data);
        CRackWrapper* s = request != nullptr ? strip(request->index) : nullptr;
        if (s != nullptr && !s->IsEmptySlot())
            s->SetMute(!s->IsMute(), true);
        return 0;
    }
    case TQRC_LOAD_SESSION_EX:
    {
        auto* request = static_cast<ZCTQ_RC_LOAD_SESSION_EX_PARAM*>(data);
        if (request == nullptr)
            return 0;
        const std::string path = FieldText(request->sessionPath, sizeof request->sessionPath);
        m_pRemoteCommandData = request;
        m_bRemoteCommandActive = true;
        int result = 0;
        if (!LoadSessionFile(path.c_str(), false))
        {
            NewSession(false, true);
            result = 40;
        }
        m_pRemoteCommandData = nullptr;
        m_bRemoteCommandActive = false;
        return result;
    }
    default:
        return 0;
    }
}

void TrelliqFrm::OnTrelliqBreakMirror(wxCommandEvent&) {}

void TrelliqFrm::OnTrelliqRemoteShutdown(wxCommandEvent&)
{
    if (gpTheApp == nullptr || gpTheApp->m_pCore == nullptr)
        return;
    if (IsModalDialogOpen())
    {
        TQCRemoteCommandAborted(Core(), static_cast<int>(TQRC_SHUTDOWN));
        return;
    }
    m_bRemoteCloseInProgress = true;
    // A close that goes through destroys the frame only from the next idle pass.
    const bool closed = Close(false);
    m_bRemoteCloseInProgress = false;
    if (!closed)
        TQCRemoteCommandAborted(Core(), static_cast<int>(TQRC_SHUTDOWN));
}

int TrelliqFrm::VerifiedSnapshotIndexForConsole(int position, int& occupied)
{
    occupied = 0;
    TQCGetNumOfOccupiedSnapshots(Core(), &occupied);
    if (occupied >= kSnapshotCount)
        return 46;
    if (occupied == 0)
        return position > 0 ? 45 : 0;
    return position > occupied ? 47 : 0;
}

void TrelliqFrm::HandleRackState(RACK_STATE* state)
{
    if (state == nullptr || m_pRackContainer == nullptr || m_pRackContainer->m_pTrelliqView == nullptr)
        return;
    CRackWrapper* s = m_pRackContainer->m_pTrelliqView->GetRackWrapper(state->rackIndex);
    if (s == nullptr)
        return;
    switch (state->kind)
    {
    case RACK_STATE::kBypass:
        s->SetBypass(state->flag, true);
        break;
    case RACK_STATE::kMute:
        s->SetMute(state->flag, true);
        break;
    case RACK_STATE::kName:
        s->RackName(state->name != nullptr ? wxString::FromUTF8(state->name->c_str()) : wxString(), false);
        break;
    case RACK_STATE::kRackMode:
        s->SetRackMode(s->GetRackMode(), state->rackMode, -1);
        break;
    default:
        break;
    }
}

void TrelliqFrm::HandleVerboseLog(bool on)
{
    auto prefs = std::make_unique<ZCTQ_APPLICATION_PREFERENCES>();
    std::memset(prefs.get(), 0, sizeof *prefs);
    if (TQCGetApplicationPrefs(Core(), prefs.get()) != 0)
    {
        TQ_SHELL_LOG(Core(), 3, "Failed to get application preferences");
        return;
    }
    prefs->VerboseLog = on;
    if (TQCSetApplicationPrefs(Core(), prefs.get(), true) != 0)
        TQ_SHELL_LOG(Core(), 3, "Failed to set application preferences");
}
