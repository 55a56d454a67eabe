// The main frame's execution of remote-control commands (MIDI, keys and the RPC peer): the command
// table, the session, rack-name and snapshot commands with their answers written into the
// engine's parameter blocks, and the remote shut-down.
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TQCommandRow.h"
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
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace
{

// Snapshot numbers run from 0 to 999. The name query, the listing and the highlight command all
// use this bound, and VerifiedSnapshotIndexForConsole treats a count that reaches it as full.
const int kSnapshotCount = 1000;

// Gives null while there is no application object, so a caller needs no test of its own before
// reading the handle through gpTheApp.
void* Core()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

// Without an application object the limit falls back to 32, so slot checks still have a bound to
// work with.
int MaxRacks()
{
    return gpTheApp != nullptr ? gpTheApp->m_nMaxRacks : 32;
}

// Slots count from 0: with a limit of 32, slot 31 passes while 32 and -1 fail. Handlers call this
// before Strip when a bad slot has to be answered with 41.
bool SlotInRange(int slot)
{
    return slot >= 0 && slot < MaxRacks();
}

// A text field of the engine's records: up to its NUL, never beyond the field.
std::string FieldText(const char* field, size_t size)
{
    // strnlen stops at the field's size, so a field filled to its last byte without a NUL still
    // gives a proper string.
    return std::string(field, strnlen(field, size));
}

// The text into a name field of 64 bytes, cut to 63 characters and NUL-terminated.
void CopyName(char* out, const wxString& name)
{
    // The converted buffer has to stay in a named variable, because the copy below reads from its
    // memory.
    const wxScopedCharBuffer utf8 = name.utf8_str();
    const size_t n = std::min(utf8.length(), size_t(TQC_NAME_SIZE - 1));
    std::memcpy(out, utf8.data(), n);
    // n is at most 63, so at least one zero is written. A 4-byte name is followed by 60 zeros,
    // which leaves nothing of the field's earlier content behind.
    std::memset(out + n, 0, TQC_NAME_SIZE - n);
}

// For commands with a single number, the number travels in the pointer value itself and nothing is
// dereferenced: null reads as 0, and a -1 cast to a pointer comes back as -1. Other commands pass
// a real address, as DuplicateSnapshot does, so a handler must read its argument in the form its
// sender uses.
int IntArgument(void* data)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

// Commands of the GUI's own, with no sender among the remote front ends.
const uint32_t kRackStateCommand = 0x8000006Cu;
const uint32_t kVerboseLogCommand = 0x8000006Du;

CTrelliqView* View(TrelliqFrm& frame)
{
    return frame.m_pRackContainer != nullptr ? frame.m_pRackContainer->m_pTrelliqView : nullptr;
}

// Null means either that there is no view or that the view has no wrapper for the slot; callers
// test the result before using it.
CRackWrapper* Strip(TrelliqFrm& frame, int slot)
{
    CTrelliqView* view = View(frame);
    return view != nullptr ? view->GetRackWrapper(slot) : nullptr;
}

// The strips are collected before any of them is changed, so the toggles below walk a fixed list
// even if a change were to alter the selection. Slots without a wrapper are left out, so the
// pointers need no further test.
std::vector<CRackWrapper*> SelectedStrips(TrelliqFrm& frame)
{
    std::vector<CRackWrapper*> strips;
    if (CTrelliqView* view = View(frame))
        for (int slot : view->GetSelectedRackIndexes())
            if (CRackWrapper* s = view->GetRackWrapper(slot))
                strips.push_back(s);
    return strips;
}

// A member of the frame that is the command's whole work, with no argument: its answer, or 0.
template <auto Member> int Done(TrelliqFrm& frame, void*)
{
    // The choice is made at compile time: returning the result of a void member from a function
    // that answers int would not compile, so that branch must be dropped for such members.
    if constexpr (std::is_void_v<decltype((frame.*Member)())>)
    {
        (frame.*Member)();
        return 0;
    }
    else
        return (frame.*Member)();
}

// A command the GUI takes and does nothing for.
int Nothing(TrelliqFrm&, void*)
{
    return 0;
}

// Each strip is flipped from its own state, not set to a common one: with one active and one
// inactive strip selected, the two swap. The bypass and mute toggles below work the same way.
int ToggleActive(TrelliqFrm& frame, void*)
{
    for (CRackWrapper* s : SelectedStrips(frame))
        s->SetActive(!s->IsActive(), true);
    return 0;
}

int ToggleBypass(TrelliqFrm& frame, void*)
{
    for (CRackWrapper* s : SelectedStrips(frame))
        s->SetBypass(!s->IsBypass(), true);
    return 0;
}

int ToggleMute(TrelliqFrm& frame, void*)
{
    for (CRackWrapper* s : SelectedStrips(frame))
        s->SetMute(!s->IsMute(), true);
    return 0;
}

// The direction is a template argument so that every instance keeps the plain (frame, data)
// signature a table row needs, and one body serves both directions.
template <ZCTQ_RC_RACK_NAVIGATION_DIRECTION Direction> int NavigateRack(TrelliqFrm& frame, void*)
{
    frame.NavigateRack(Direction);
    return 0;
}

// No slot is named here, so the frame decides which slider moves; MoveRackGain is the form that
// carries a rack index.
template <ZCTQ_GAIN_TYPE Type> int MoveGain(TrelliqFrm& frame, void* data)
{
    frame.MoveGainSlider(Type, IntArgument(data));
    return 0;
}

// Answers 0 whatever the recall does. RecallSnapshot takes the same kind of number but passes true
// and hands back the frame's result.
int RecallSnapshotNumber(TrelliqFrm& frame, void* data)
{
    frame.DoRecallSnapshot(IntArgument(data), false);
    return 0;
}

int RecallHotSnapshot(TrelliqFrm& frame, void* data)
{
    frame.RecallHotSnapshotNumber(IntArgument(data));
    return 0;
}

// The engine's result: the peer's store must not report success when nothing was stored.
int StoreSnapshot(TrelliqFrm& frame, void*)
{
    return frame.DoStoreSnapshot(true);
}

template <ZCTQ_RC_PLUG_NAVIGATION_DIRECTION Direction> int NavigatePlugin(TrelliqFrm& frame, void*)
{
    frame.RemoteControlPlugNavigation(Direction);
    return 0;
}

int OpenOrClosePluginGUI(TrelliqFrm& frame, void*)
{
    frame.OpenOrCloseSelectedPluginGUI(false);
    return 0;
}

// Here data is the address of a parameter block rather than a number, so null is ignored instead
// of being read as 0.
template <ZCTQ_RC_CONTROL_TYPE Type> int SetControl(TrelliqFrm& frame, void* data)
{
    if (data != nullptr)
        frame.SetControllerValueByMidi(static_cast<ZCTQ_RC_PLUGIN_CONTROL_PARAM*>(data), Type);
    return 0;
}

template <ZCTQ_RC_PAGE_NAVIGATION_DIRECTION Direction> int NavigatePage(TrelliqFrm& frame, void*)
{
    frame.HandlePageNavigation(Direction);
    return 0;
}

int RecallHotPlugin(TrelliqFrm& frame, void* data)
{
    return frame.RecallHotPlugin(IntArgument(data));
}

// An argument of 1 ends the process on the spot; any other value asks for an orderly close. In the
// second case the answer 0 means only that the request was posted: OnTrelliqRemoteShutdown does
// the closing later and reports a refusal through TQCRemoteCommandAborted.
int Shutdown(TrelliqFrm& frame, void* data)
{
    if (IntArgument(data) == 1)
    {
        // At once, as after a crash: no close handling, and the marker stays for the next start.
        TQ_SHELL_LOG(Core(), 2, "Remote shutdown: the process ends now.");
        // _exit runs no destructors and no atexit handlers, so nothing that relies on normal
        // process exit takes place, and no answer is returned to the sender.
        _exit(0);
    }
    TQWxPostCustomEvent(&frame, wxEVT_TRELLIQ_BREAK_MIRROR, frame.GetId(), nullptr);
    TQWxPostCustomEvent(&frame, wxEVT_TRELLIQ_REMOTE_SHUTDOWN, frame.GetId(), nullptr);
    return 0;
}

// The answer is 0 for a loaded session and 40 for a failed load. A missing request also answers 0,
// with the current session left alone.
int LoadSession(TrelliqFrm& frame, void* data)
{
    auto* request = static_cast<ZCTQ_RC_LOAD_SESSION_PARAM*>(data);
    if (request == nullptr)
        return 0;
    const std::string path = FieldText(request->sessionPath, sizeof request->sessionPath);
    if (frame.LoadSessionFile(path.c_str(), request->remote))
        return 0;
    // After a failed load the frame is put on a new session. The result of that step is not looked
    // at, so the sender still learns of the load failure as 40.
    frame.NewSession(false, true);
    return 40;
}

// The request's path, or the session's own when the request names none.
std::string SavePath(TrelliqFrm& frame, const char* field, size_t size)
{
    // The result can still be empty when the session has no path of its own either, so both
    // callers test for that and answer 43 before trying to save.
    std::string path = FieldText(field, size);
    if (path.empty())
        path = frame.m_strSessionPath.utf8_str().data();
    return path;
}

// 43 covers both a save with no path to write to and a save that failed; the sender cannot tell
// the two apart.
int SaveSession(TrelliqFrm& frame, void* data)
{
    auto* request = static_cast<ZCTQ_RC_SAVE_SESSION_PARAM*>(data);
    if (request == nullptr)
        return 0;
    const std::string path = SavePath(frame, request->sessionPath, sizeof request->sessionPath);
    if (path.empty())
        return 43;
    return frame.SaveSession(path.c_str(), false, false, request->flag, ZCTQ_SESSION_FILE_FORMAT_DATABASE)
               ? 0
               : 43;
}

int NewSession(TrelliqFrm& frame, void*)
{
    return frame.NewSession(false, true) ? 0 : 42;
}

// Closing means replacing the session with a new one. When a save is asked for first and fails,
// the method answers 43 before touching the session, so unsaved work stays open; 42 means the save
// step was passed but no new session could be made.
int CloseSession(TrelliqFrm& frame, void* data)
{
    auto* request = static_cast<ZCTQ_RC_CLOSE_SESSION_PARAM*>(data);
    if (request == nullptr)
        return 0;
    if (request->saveFirst)
    {
        const std::string path = SavePath(frame, request->pathToSaveTo, sizeof request->pathToSaveTo);
        if (path.empty() ||
            !frame.SaveSession(path.c_str(), false, false, true, ZCTQ_SESSION_FILE_FORMAT_DATABASE))
            return 43;
    }
    // The flag is up only while NewSession runs and is lowered before the result is returned, so
    // later work on the frame does not see it still set.
    frame.m_bRemoteCommandActive = true;
    const bool made = frame.NewSession(false, true);
    frame.m_bRemoteCommandActive = false;
    return made ? 0 : 42;
}

int RecallSnapshot(TrelliqFrm& frame, void* data)
{
    return frame.DoRecallSnapshot(IntArgument(data), true);
}

// Only modes 0 and 1 are passed on; any other number answers 26 and leaves the mode unchanged.
int SetOperationMode(TrelliqFrm& frame, void* data)
{
    const int mode = IntArgument(data);
    if (mode != 0 && mode != 1)
        return 26;
    frame.SetOperationMode(mode);
    return 0;
}

int SetRackNames(TrelliqFrm& frame, void* data)
{
    auto* batch = static_cast<ZCTQ_RACKS_BATCH_INFO*>(data);
    if (batch == nullptr)
        return 0;
    // The count comes from the sender, so it is held between 0 and the smaller of the rack limit
    // and 32: a count of 40 with 64 racks gives 32, and a count of -3 gives 0, which skips the
    // loop.
    const int count = std::max(0, std::min(int(batch->count), std::min(MaxRacks(), 32)));
    int result = 0;
    for (int i = 0; i < count; ++i)
    {
        const int slot = batch->rackNumbers[i];
        // A bad slot number costs only its own entry; the rest of the batch is still worked
        // through.
        if (!SlotInRange(slot))
            continue;
        CRackWrapper* s = Strip(frame, slot);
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

// The name field is written only on success: 41 means the slot is out of range, 1 that it has no
// rack, and both leave the sender's block as it was.
int GetRackName(TrelliqFrm& frame, void* data)
{
    auto* query = static_cast<ZCTQ_RC_INDEX_AND_NAME_PARAM*>(data);
    if (query == nullptr)
        return 0;
    if (!SlotInRange(query->index))
        return 41;
    // The trailing empty slot holds no rack and so no name.
    CRackWrapper* s = Strip(frame, query->index);
    if (s == nullptr || s->GetRackHandle() == nullptr)
        return 1;
    CopyName(query->name, s->GetRackNameText());
    return 0;
}

int SetSnapshotNames(TrelliqFrm& frame, void* data)
{
    return data != nullptr ? frame.DoRenameSnapshot(static_cast<ZCTQ_SNAPSHOTS_BATCH_INFO*>(data)) : 0;
}

// Answers 37 for a number outside the list, 39 when the engine cannot read the entry, and 38 when
// the entry is empty. The read result must be tested before the occupied flag, since the record
// holds only zeros or partial data after a failed read.
int GetSnapshotName(TrelliqFrm&, void* data)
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
    // The whole field is copied, then its last byte is forced to NUL, so the answer ends properly
    // even if the engine's name fills all its bytes.
    std::memcpy(query->name, info.name, TQC_NAME_SIZE);
    query->name[TQC_NAME_SIZE - 1] = '\0';
    return 0;
}

// Packs the occupied snapshots to the front of the list, with the number and name of one snapshot
// at the same index. If only 2 and 7 are stored, numbers starts with 2, 7 and count is 2.
int GetListOfSnapshots(TrelliqFrm&, void* data)
{
    auto* list = static_cast<ZCTQ_OCCUPIED_SNAPSHOTS*>(data);
    if (list == nullptr)
        return 0;
    // Clearing the block also sets count to 0, which matters because count is the write index in
    // the loop below.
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
            // The status is never set back to 0, so one failed entry is still reported after later
            // entries have been read without trouble.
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

// Both controller commands end in UpdatePluginController and differ in its second argument: 1 here
// with the sender's value, 2 in SwitchControllerValue with a fixed 1.
int ChangeControllerValue(TrelliqFrm& frame, void* data)
{
    return data != nullptr ? frame.UpdatePluginController(*static_cast<int32_t*>(data), 1) : 0;
}

int SwitchControllerValue(TrelliqFrm& frame, void*)
{
    return frame.UpdatePluginController(1, 2);
}

// The switch comes by address, so a missing argument can be told from "off" and changes nothing.
int TurnAudioOnOff(TrelliqFrm& frame, void* data)
{
    if (data != nullptr)
        frame.AudioStreamingOnOff(*static_cast<bool*>(data));
    return 0;
}

// The slot is checked first (41), then the type, which must be 1 to 3 (44). A valid request for a
// slot without a rack changes nothing and answers 0.
int SetRackType(TrelliqFrm& frame, void* data)
{
    auto* request = static_cast<ZCTQ_RC_RACK_TYPE_PARAM*>(data);
    if (request == nullptr)
        return 0;
    if (!SlotInRange(request->rackIndex))
        return 41;
    if (request->rackType < 1 || request->rackType > 3)
        return 44;
    CRackWrapper* s = Strip(frame, request->rackIndex);
    if (s == nullptr || s->GetRackHandle() == nullptr)
        return 0;
    // SetRackMode takes the present mode along with the wanted one, so the current mode is read
    // from the strip at the moment of the call.
    return s->SetRackMode(s->GetRackMode(), request->rackType, s->GetRackIndex());
}

// For a slot without a rack the answer is 0 and rackType keeps the value the sender put there, so
// a sender can recognise that case by presetting it.
int GetRackType(TrelliqFrm& frame, void* data)
{
    auto* query = static_cast<ZCTQ_RC_RACK_TYPE_PARAM*>(data);
    if (query == nullptr)
        return 0;
    if (!SlotInRange(query->rackIndex))
        return 41;
    CRackWrapper* s = Strip(frame, query->rackIndex);
    if (s != nullptr && s->GetRackHandle() != nullptr)
        query->rackType = s->GetRackMode();
    return 0;
}

int StoreSnapshotAs(TrelliqFrm& frame, void* data)
{
    return data != nullptr ? frame.DoStoreAsSnapshot(static_cast<ZCTQ_SNAPSHOTS_BATCH_INFO*>(data)) : 0;
}

int InsertSnapshot(TrelliqFrm& frame, void* data)
{
    auto* request = static_cast<ZCTQ_RC_INDEX_AND_NAME_PARAM*>(data);
    return request != nullptr ? frame.DoInsertSnapshot(request->index, request->name) : 0;
}

int DeleteSnapshots(TrelliqFrm& frame, void* data)
{
    // No list at all is the caller's fault (3); an empty one has nothing to delete.
    auto* numbers = static_cast<std::vector<int32_t>*>(data);
    if (numbers == nullptr)
        return 3;
    return numbers->empty() ? 0 : frame.DoDeleteSnapshot(*numbers);
}

int MoveSnapshot(TrelliqFrm& frame, void* data)
{
    auto* request = static_cast<ZCTQ_RC_MOVE_SNAPSHOT_PARAM*>(data);
    return request != nullptr ? frame.DoSnapshotMove(request->from, request->to) : 0;
}

int DuplicateSnapshot(TrelliqFrm& frame, void* data)
{
    return data != nullptr ? frame.DoDuplicateSnapshot(*static_cast<int32_t*>(data)) : 0;
}

// Takes 0 to 999 to select a snapshot or -1 to clear the selection. With nothing stored the answer
// is 48 for any number, even -1, because that test comes before the range test that gives 37.
int HighlightSnapshot(TrelliqFrm& frame, void* data)
{
    const int number = IntArgument(data);
    // Starting from 0 means that a count the engine does not fill in is treated as no snapshots at
    // all.
    int occupied = 0;
    TQCGetNumOfOccupiedSnapshots(Core(), &occupied);
    if (occupied <= 0)
        return 48;
    if (number < -1 || number >= kSnapshotCount)
        return 37;
    if (frame.m_pSnapshotPane != nullptr)
    {
        if (number == -1)
            frame.m_pSnapshotPane->ReallyClearSelection();
        else
        {
            frame.m_pSnapshotPane->MakeSnapshotVisible(number);
            frame.m_pSnapshotPane->SelectSnapshot(number);
        }
    }
    return 0;
}

int ShowRack(TrelliqFrm& frame, void* data)
{
    const int slot = IntArgument(data);
    return SlotInRange(slot) ? frame.ShowRack(slot) : 41;
}

// The mode goes out through the sender's int, while the return value is the engine's own result
// code.
int GetOperationMode(TrelliqFrm&, void* data)
{
    return data != nullptr ? TQCGetOperationMode(Core(), static_cast<int*>(data)) : 0;
}

// A null state needs no test here because HandleRackState makes it.
int SetRackState(TrelliqFrm& frame, void* data)
{
    frame.HandleRackState(static_cast<RACK_STATE*>(data));
    return 0;
}

int SetVerboseLog(TrelliqFrm& frame, void* data)
{
    frame.HandleVerboseLog(IntArgument(data) != 0);
    return 0;
}

template <ZCTQ_GAIN_TYPE Type> int MoveRackGain(TrelliqFrm& frame, void* data)
{
    auto* request = static_cast<ZCTQ_RC_PLUGIN_CONTROL_PARAM*>(data);
    if (request != nullptr)
        frame.MoveGainSlider(static_cast<unsigned>(request->index), Type, request->value);
    return 0;
}

// Works on the slot named in the block, whatever is selected. A missing block, a slot without a
// wrapper and an empty slot are all passed over with the answer 0.
int ToggleRackMute(TrelliqFrm& frame, void* data)
{
    auto* request = static_cast<ZCTQ_RC_PLUGIN_CONTROL_PARAM*>(data);
    CRackWrapper* s = request != nullptr ? Strip(frame, request->index) : nullptr;
    if (s != nullptr && !s->IsEmptySlot())
        s->SetMute(!s->IsMute(), true);
    return 0;
}

// Does the same load and fallback as LoadSession, but keeps the request reachable through the
// frame while it runs, so code called during the load can read the extra fields.
int LoadSessionEx(TrelliqFrm& frame, void* data)
{
    auto* request = static_cast<ZCTQ_RC_LOAD_SESSION_EX_PARAM*>(data);
    if (request == nullptr)
        return 0;
    const std::string path = FieldText(request->sessionPath, sizeof request->sessionPath);
    // The frame only borrows this pointer from the sender. It stays set through the fallback
    // NewSession as well.
    frame.m_pRemoteCommandData = request;
    frame.m_bRemoteCommandActive = true;
    int result = 0;
    if (!frame.LoadSessionFile(path.c_str(), false))
    {
        frame.NewSession(false, true);
        result = 40;
    }
    // Both members must be reset on the success and the failure path alike, since the sender's
    // block need not outlive this call; that is why the result is kept in a variable instead of
    // being returned early.
    frame.m_pRemoteCommandData = nullptr;
    frame.m_bRemoteCommandActive = false;
    return result;
}

// One row per command of the channel's table, by its code: what the GUI carries out, or why it does
// nothing. A code without a row, or one the GUI leaves alone, does nothing and answers 0.
const char* const kHardwareRequest =
    "a request to the I/O hardware's mirroring, inventory, clock, driver or modules, which this "
    "system has none of: the GUI does nothing and answers 0, the out value left as it starts";
// A row has either a handler or a null handler with the reason for it. The search takes the first
// match, so a second row with the same code would never be reached.
const TQCommandRow kRemoteCommands[] = {
    {TQRC_RACK_ON_OFF, ToggleActive},
    {TQRC_BYPASS_ON_OFF, ToggleBypass},
    {TQRC_RACK_MUTE_ON_OFF, ToggleMute},
    {TQRC_NEXT_RACK, NavigateRack<ZCTQ_RC_RACK_NAVIGATION_NEXT>},
    {TQRC_PREVIOUS_RACK, NavigateRack<ZCTQ_RC_RACK_NAVIGATION_PREVIOUS>},
    {TQRC_INPUT_GAIN, MoveGain<ZCTQ_GAIN_TYPE_INPUT>},
    {TQRC_OUTPUT_GAIN, MoveGain<ZCTQ_GAIN_TYPE_OUTPUT>},
    {TQRC_RECALL_NEXT_SNAPSHOT, Done<&TrelliqFrm::DoRecallNext>},
    {TQRC_RECALL_PREVIOUS_SNAPSHOT, Done<&TrelliqFrm::DoRecallPrev>},
    {TQRC_RECALL_SNAPSHOT_NUMBER, RecallSnapshotNumber},
    {TQRC_RECALL_HOT_SNAPSHOT, RecallHotSnapshot},
    {TQRC_STORE_SNAPSHOT, StoreSnapshot},
    {TQRC_NEXT_PLUGIN, NavigatePlugin<ZCTQ_RC_PLUG_NAVIGATION_NEXT>},
    {TQRC_PREVIOUS_PLUGIN, NavigatePlugin<ZCTQ_RC_PLUG_NAVIGATION_PREVIOUS>},
    {TQRC_OPEN_CLOSE_PLUGIN_GUI, OpenOrClosePluginGUI},
    {TQRC_CONTINUOUS_CONTROL, SetControl<ZCTQ_RC_CONTROL_TYPE_CONTINUOUS>},
    {TQRC_DISCRETE_CONTROL, SetControl<ZCTQ_RC_CONTROL_TYPE_DISCRETE>},
    {TQRC_NEXT_PAGE, NavigatePage<ZCTQ_RC_PAGE_NAVIGATION_NEXT>},
    {TQRC_PREVIOUS_PAGE, NavigatePage<ZCTQ_RC_PAGE_NAVIGATION_PREVIOUS>},
    {TQRC_RECALL_HOT_PLUGIN, RecallHotPlugin},
    {TQRC_MESSAGEBOX_DEFAULT_BUTTON, Nothing},
    {TQRC_TAB_KEY_NAVIGATION, Nothing},
    {TQRC_SHUTDOWN, Shutdown},
    {TQRC_LOAD_SESSION, LoadSession},
    {TQRC_SAVE_SESSION, SaveSession},
    {TQRC_NEW_SESSION, NewSession},
    {TQRC_CLOSE_SESSION, CloseSession},
    {TQRC_RECALL_SNAPSHOT, RecallSnapshot},
    {TQRC_SET_OPERATION_MODE, SetOperationMode},
    {TQRC_SET_RACK_NAME, SetRackNames},
    {TQRC_GET_RACK_NAME, GetRackName},
    {TQRC_SET_SNAPSHOT_NAME, SetSnapshotNames},
    {TQRC_GET_SNAPSHOT_NAME, GetSnapshotName},
    {TQRC_GET_LIST_OF_SNAPSHOTS, GetListOfSnapshots},
    {TQRC_CHANGE_CONTROLLER_VALUE, ChangeControllerValue},
    {TQRC_SWITCH_CONTROLLER_VALUE, SwitchControllerValue},
    {TQRC_TURN_AUDIO_ON_OFF, TurnAudioOnOff},
    {TQRC_SET_RACK_TYPE, SetRackType},
    {TQRC_GET_RACK_TYPE, GetRackType},
    {TQRC_STORE_SNAPSHOT_AS, StoreSnapshotAs},
    {TQRC_INSERT_SNAPSHOT, InsertSnapshot},
    {TQRC_DELETE_SNAPSHOT, DeleteSnapshots},
    {TQRC_MOVE_SNAPSHOT, MoveSnapshot},
    {TQRC_DUPLICATE_SNAPSHOT, DuplicateSnapshot},
    {TQRC_HIGHLIGHT_SNAPSHOT, HighlightSnapshot},
    {TQRC_SHOW_RACK, ShowRack},
    {TQRC_GET_OPERATION_MODE, GetOperationMode},
    {kRackStateCommand, SetRackState},
    {kVerboseLogCommand, SetVerboseLog},
    {TQRC_INPUT_GAIN_RACK, MoveRackGain<ZCTQ_GAIN_TYPE_INPUT>},
    {TQRC_OUTPUT_GAIN_RACK, MoveRackGain<ZCTQ_GAIN_TYPE_OUTPUT>},
    {TQRC_MUTE_ON_OFF_RACK, ToggleRackMute},
    {TQRC_LOAD_SESSION_EX, LoadSessionEx},
    {TQRC_SET_MIRRORING_MODE, nullptr, kHardwareRequest},
    {TQRC_GET_MIRRORING_MODE, nullptr, kHardwareRequest},
    {TQRC_ADD_MIRROR, nullptr, kHardwareRequest},
    {TQRC_REMOVE_MIRROR, nullptr, kHardwareRequest},
    {TQRC_GET_INVENTORY_INFOS, nullptr, kHardwareRequest},
    {TQRC_GET_CPU_USAGE, nullptr, kHardwareRequest},
    {TQRC_SET_VOE_MASTER, nullptr, kHardwareRequest},
    {TQRC_GET_SAMPLE_RATE, nullptr, kHardwareRequest},
    {TQRC_SET_SAMPLE_RATE, nullptr, kHardwareRequest},
    {TQRC_LAUNCH_IO_MODULE_APP, nullptr, kHardwareRequest},
    {TQRC_SET_CLOCK_SOURCE, nullptr, kHardwareRequest},
    {TQRC_ASSIGN_INVENTORY_ITEM, nullptr, kHardwareRequest},
    {TQRC_GET_CLOCK_SOURCE_TYPES, nullptr, kHardwareRequest},
    {TQRC_CLOSE_IO_MODULE_APP, nullptr, kHardwareRequest},
    {TQRC_RESET_AUDIO_STATISTICS, nullptr, kHardwareRequest},
    {TQRC_GET_IOM_PATH, nullptr, kHardwareRequest},
    {TQRC_LOAD_IO_MODULE_SETTINGS, nullptr, kHardwareRequest},
    {TQRC_SET_DRIVER_CHANNEL_COUNT, nullptr, kHardwareRequest},
    {TQRC_SET_DRIVER_LATENCY, nullptr, kHardwareRequest},
    {TQRC_SET_NETWORK_LATENCY, nullptr, kHardwareRequest}};

} // namespace

// Searches the table from the top and returns a pointer into it. The table is static, so the
// pointer stays valid for the whole run and must not be freed; null means the code has no row.
const TQCommandRow* TQFindFrameCommand(uint32_t code)
{
    for (const TQCommandRow& row : kRemoteCommands)
        if (row.code == code)
            return &row;
    return nullptr;
}

int TrelliqFrm::RemoteControlCallback(int command, void* data)
{
    // The code arrives as a signed int, and codes with the top bit set, such as 0x8000006C, are
    // negative in that form. The cast restores the unsigned value that the table holds.
    const TQCommandRow* row = TQFindFrameCommand(static_cast<uint32_t>(command));
    return row != nullptr && row->run != nullptr ? row->run(*this, data) : 0;
}

// Shutdown posts this event ahead of the shutdown event; handling it takes no work here.
void TrelliqFrm::OnTrelliqBreakMirror(wxCommandEvent&) {}

// Second half of the orderly shut-down, run from the event that Shutdown posted. Without an engine
// there is nobody to report to and it returns at once; otherwise the frame either closes or the
// engine is told that the command was aborted.
void TrelliqFrm::OnTrelliqRemoteShutdown(wxCommandEvent&)
{
    if (gpTheApp == nullptr || gpTheApp->m_pCore == nullptr)
        return;
    // With a modal dialog open, no close is tried: the request is given up and reported, and the
    // dialog stays as it is.
    if (IsModalDialogOpen())
    {
        TQCRemoteCommandAborted(Core(), static_cast<int>(TQRC_SHUTDOWN));
        return;
    }
    // Raised only around Close, so that handlers running inside it can tell a remote close from
    // one made by the user.
    m_bRemoteCloseInProgress = true;
    // A close that goes through destroys the frame only from the next idle pass.
    const bool closed = Close(false);
    m_bRemoteCloseInProgress = false;
    if (!closed)
        TQCRemoteCommandAborted(Core(), static_cast<int>(TQRC_SHUTDOWN));
}

// Checks a position against the number of stored snapshots and hands that number back through
// occupied. With 5 stored, positions up to 5 answer 0 and 6 answers 47; with none stored, 0 is
// accepted and 1 answers 45. A full list answers 46 whatever the position.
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

// Applies one change to one rack, with kind deciding which field of the state is read. An unknown
// kind, a missing view or a slot without a wrapper leaves everything unchanged, and the sender is
// not told.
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
        // A null name is turned into an empty string before it reaches RackName, so the pointer is
        // never followed when it is missing.
        s->RackName(state->name != nullptr ? wxString::FromUTF8(state->name->c_str()) : wxString(), false);
        break;
    case RACK_STATE::kRackMode:
        s->SetRackMode(s->GetRackMode(), state->rackMode, -1);
        break;
    default:
        break;
    }
}

// Changes one setting by reading the whole preferences record, altering the one field and writing
// the record back, so the other preferences keep their values.
void TrelliqFrm::HandleVerboseLog(bool on)
{
    auto prefs = std::make_unique<ZCTQ_APPLICATION_PREFERENCES>();
    std::memset(prefs.get(), 0, sizeof *prefs);
    if (TQCGetApplicationPrefs(Core(), prefs.get()) != 0)
    {
        TQ_SHELL_LOG(Core(), 3, "Failed to get application preferences");
        // Leaving here is essential: going on would write the zeroed record over the user's real
        // preferences.
        return;
    }
    prefs->VerboseLog = on;
    if (TQCSetApplicationPrefs(Core(), prefs.get(), true) != 0)
        TQ_SHELL_LOG(Core(), 3, "Failed to set application preferences");
}
