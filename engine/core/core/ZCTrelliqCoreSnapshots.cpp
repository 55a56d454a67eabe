// Snapshots in the engine: the current snapshot, the hot-snapshot table, storing, recalling with the
// changed racks reloaded in parallel on the preset-loading errand threads, naming, notes, clearing,
// copying, moving and the queries of the GUI and the remote controls.
#include "engine/core/core/ZCTrelliqCore.h"

#include "audio/errands/ZCErrandManager.h"
#include "engine/core/rack/ZCRackPresetLoadShare.h"
#include "engine/core/rack/ZCRackPresetLoaderErrand.h"
#include "engine/core/rack/ZCTrelliqRack.h"
#include "engine/core/snapshots/ZCSnapshotManager.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <utility>

using namespace zxZefraV9_7;

namespace
{

// Keeps the engine's in-memory picture of the snapshots, m_CurrentSnapshot and the m_HotSnapshots
// table, in step with the store behind m_SnapshotManager. Most operations check their arguments,
// call the manager, translate its error with MapZSDBErrorToZTErr, and only then change the members
// and the dirty flags. A recall also reloads the racks that the manager reports as changed. Moves
// work out the new numbers first, write them inside one database batch and end in EndRenumbering,
// after which the hot table is read again. In both members -1 stands for no snapshot.
const char* const kSnapshotsSource = "engine/core/core/ZCTrelliqCoreSnapshots";
const int kSnapshotSlots = 1000;
const int kHotSnapshots = 8;
const size_t kNameLength = 63;
const size_t kNoteLength = 1023;
// Returned by SetSnapshotNote alone, so that a caller can tell an unused slot from the plain -1 of
// a bad parameter.
const int kEmptySlot = -11;

bool IsValidSnapshot(int number)
{
    return number >= 0 && number < kSnapshotSlots;
}

// strnlen stops at length, so the text needs no NUL within that many characters. The pointer must
// not be null; the callers test it first.
std::string Cut(const char* text, size_t length)
{
    return std::string(text, strnlen(text, length));
}

// At most size - 1 characters and a NUL.
void CopyText(char* out, size_t size, const std::string& text)
{
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

// An integer exception is the result; anything else -1.
template <typename F> ZTErr Guarded(F&& body)
{
    try
    {
        return body();
    }
    catch (int code)
    {
        return code;
    }
    catch (...)
    {
        return -1;
    }
}
} // namespace

// Writes the live state into the slot without making that slot current. The store's own error is
// reported before a failed commit, and a failed commit before a failed begin.
ZTErr ZCTrelliqCore::StoreSnapshot(int number)
{
    if (!IsValidSnapshot(number))
    {
        LogString(3, "Invalid parameter passed in StoreSnapshot()", kSnapshotsSource, __LINE__);
        return -1;
    }
    // The racks' edits of the last idle passes are part of the live state stored.
    FlushPendingDataToDB();
    const ZTErr began = BeginBatchDBOperation();
    const ZTErr stored = m_SnapshotManager->StoreSnapshot(number);
    // The commit runs before the store's result is looked at, so a failed store does not leave the
    // batch open.
    const ZTErr committed = CommitBatchDBOperation();
    if (stored != eNoErr)
    {
        LogString(3, "ZCSnapshotManager::StoreSnapshot() failed", kSnapshotsSource, __LINE__);
        return MapZSDBErrorToZTErr(stored);
    }
    if (began != eNoErr || committed != eNoErr)
        return committed != eNoErr ? committed : began;
    // Only storing into the current snapshot brings it level with the live state. Storing into
    // another slot leaves the dirty flag as it was.
    if (number == m_CurrentSnapshot)
        SetSnapshotDirty(false, true);
    return eNoErr;
}

// Lets the manager select the snapshot and fill the map of changed racks, then builds one loader
// errand for each such rack and runs them as a batch. The current number and the dirty flags
// change only after that, so an early return leaves them alone.
ZTErr ZCTrelliqCore::RecallSnapshot(int number)
{
    // Reset before anything can fail, so that a refused recall does not keep the count of the one
    // before.
    m_LastRecallReloads = 0;
    tq_session::MapRecalledSnapshotRacksPlugins changed;
    const ZTErr selected = m_SnapshotManager->RecallSnapshot(number, changed);
    if (selected != eNoErr)
    {
        // Nothing was recalled: the current snapshot, the flags and every rack stay as they are.
        LogString(3, "ZCSnapshotManager::RecallSnapshot() failed", kSnapshotsSource, __LINE__);
        // kIllegalIndex is the manager's own code and not a database error, so it goes to the
        // caller untranslated.
        return selected == ZCSnapshotManager::kIllegalIndex ? selected : MapZSDBErrorToZTErr(selected);
    }
    // The live rack records by rack number: rack numbers are GUI slots and may leave gaps.
    tq_session::VecZSTQChainer records;
    // The map points into records, so records must not grow or be destroyed while byNumber is in
    // use.
    std::map<int, tq_session::ZSTQChainer*> byNumber;
    // Read only when a rack of this engine is to be reloaded.
    bool anyRack = false;
    for (const auto& entry : changed)
        anyRack = anyRack || GetRack(entry.first) != nullptr;
    if (anyRack && m_Session->i_get_racks(records, -1).ok())
        for (tq_session::ZSTQChainer& record : records)
            byNumber[record.m_number] = &record;
    // One load a rack, each taking its record (it holds every slot's preset) instead of a copy.
    ZCRackPresetLoadShare::Batch batch;
    for (const auto& entry : changed)
    {
        ZCTrelliqRack* rack = GetRack(entry.first);
        const auto record = byNumber.find(entry.first);
        // A changed rack is passed over when the engine has no such rack, when no live record was
        // read for it, or when it is recall-safe. The null test has to come first, as
        // RackIsRecallSafe dereferences the rack.
        if (rack == nullptr || record == byNumber.end() || RackIsRecallSafe(rack))
            continue;
        // The record is moved out, which leaves the entry in records hollow. That works because
        // each rack number occurs once as a key of the map, so no record is asked for twice.
        batch.loads.emplace_back(
            new ZCRackPresetLoaderErrand(rack, std::move(*record->second), true, entry.second));
    }
    m_LastRecallReloads = int(batch.loads.size());
    TamselAfterRecall(changed); // automixer host: its preset, unless recall-safe
    if (!batch.loads.empty())
        batch.Run(m_ErrandPools[0]);
    LogString(1, "Using Errand Manager for preset loading!", kSnapshotsSource, __LINE__);
    m_CurrentSnapshot = number;
    SetSnapshotDirty(false, true);
    SetSessionDirty(true);
    return eNoErr;
}

// A number from 0 up is recalled as it is. For -1, meaning that none was recalled last, slot 0 is
// recalled if the preference asks for it; otherwise nothing happens and the result is still
// success.
ZTErr ZCTrelliqCore::LoadLastRecalledSnapshot(int number)
{
    if (number >= 0)
        return RecallSnapshot(number);
    if (number == -1 && m_Prefs.RecallFirstSnapShot)
        return RecallSnapshot(0);
    return eNoErr;
}

// Rebuilds the hot table from the store. The row with hot number -1 is no hot key: it carries the
// snapshot handed back through last, which stays untouched when there is no such row or the
// pointer is null.
ZTErr ZCTrelliqCore::LoadHotSnapshots(int* last)
{
    try
    {
        tq_session::VecHotSnapshotInfo rows;
        const ZTErr result = m_SnapshotManager->GetHotSnapshotsInfo(rows);
        // Every entry is emptied first, since the rows name only some hot numbers and an old
        // assignment would otherwise survive.
        for (int& hot : m_HotSnapshots)
            hot = -1;
        // One row for each of the eight hot numbers plus the -1 row, so nine rows at most are
        // read.
        const size_t count = std::min<size_t>(rows.size(), kHotSnapshots + 1);
        for (size_t i = 0; i < count; ++i)
        {
            const int hot = rows[i].m_hot_snapshot_number;
            if (hot == -1 && last != nullptr)
                *last = rows[i].m_snapshot_number;
            else if (hot >= 0 && hot < kHotSnapshots)
                m_HotSnapshots[hot] = rows[i].m_snapshot_number;
        }
        return result == eNoErr ? eNoErr : MapZSDBErrorToZTErr(result);
    }
    catch (const std::exception& e)
    {
        LogString(3, e.what(), kSnapshotsSource, __LINE__);
    }
    catch (...)
    {
        LogString(3, "ERROR unknown exception", kSnapshotsSource, __LINE__);
    }
    return -1;
}

// Keeps a snapshot on one hot number at most by taking it off the others before assigning it. With
// snapshot 12 on hot number 2, a call with (12, 5) empties entry 2, records an undo from 2 to 5
// and puts 12 into entry 5. A snapshot of -1 empties the given hot number.
ZTErr ZCTrelliqCore::SetHotSnapshot(int snapshot, int hot)
{
    // -1 removes the snapshot from every hot number; other numbers outside 0-7 are refused.
    if (hot < -1 || hot >= kHotSnapshots || snapshot < -1 || snapshot >= kSnapshotSlots)
        return -1;
    int previous = -1;
    // The search is skipped for -1, because -1 marks an empty entry and would match each unused
    // hot number.
    if (snapshot != -1)
        for (int j = 0; j < kHotSnapshots; ++j)
        {
            if (j == hot || m_HotSnapshots[j] != snapshot)
                continue;
            m_HotSnapshots[j] = -1;
            m_SnapshotManager->SetHotSnapshotInfo(-1, j);
            SetSessionDirty(true);
            previous = j;
        }
    if (hot == -1)
        return eNoErr;
    // Assigning what is already there records no undo command and writes nothing.
    if (m_HotSnapshots[hot] == snapshot)
        return eNoErr;
    RecordHotSnapshotUndo(previous, hot, snapshot);
    m_HotSnapshots[hot] = snapshot;
    m_SnapshotManager->SetHotSnapshotInfo(snapshot, hot);
    SetSessionDirty(true);
    return eNoErr;
}

// Asks the store and not m_HotSnapshots. For a hot number out of range the output is still set, to
// -1, next to the error.
ZTErr ZCTrelliqCore::GetSnapshotNumberForHotSnapshot(int hot, int* out)
{
    if (out == nullptr)
        return -1;
    if (hot < 0 || hot >= kHotSnapshots)
    {
        *out = -1;
        return -1;
    }
    m_SnapshotManager->GetHotSnapshotInfo(*out, hot);
    return eNoErr;
}

// Creates the snapshot under the given number and makes it current once the store has accepted it.
// A null note is stored as an empty one, while a null name is refused. The last parameter is not
// used.
ZTErr ZCTrelliqCore::AddNewSnapshot(int number, const char* name, const char* note, bool)
{
    if (!IsValidSnapshot(number) || name == nullptr)
    {
        LogString(3, "Invalid parameter passed in AddNewSnapshot()", kSnapshotsSource, __LINE__);
        return -1;
    }
    return Guarded(
        [&]() -> ZTErr
        {
            FlushPendingDataToDB();
            // The note is kept whole (up to 1023 characters), as every other note operation keeps it.
            const ZTErr result = m_SnapshotManager->CreateNewSnapshot(
                Cut(name, kNameLength), number, note != nullptr ? Cut(note, kNoteLength) : std::string());
            if (result != eNoErr)
                return MapZSDBErrorToZTErr(result);
            m_CurrentSnapshot = number;
            SetSnapshotDirty(false, true);
            return eNoErr;
        });
}

// Naming an empty slot creates a snapshot there and makes it current; naming an occupied one only
// renames it. An unchanged name writes nothing and leaves the session flag alone. The last
// parameter is not used.
ZTErr ZCTrelliqCore::SetSnapshotName(int number, const char* name, bool)
{
    if (!IsValidSnapshot(number) || name == nullptr)
    {
        LogString(3, "Invalid parameter passed in SetSnapshotName()", kSnapshotsSource, __LINE__);
        return -1;
    }
    const std::string newName = Cut(name, kNameLength);
    return Guarded(
        [&]() -> ZTErr
        {
            BeginBatchDBOperation();
            tq_session::ZSTQSnapshot info;
            if (m_SnapshotManager->GetSnapshot(info, number) != eNoErr)
                LogString(3, "GetSnapshot() failed", kSnapshotsSource, __LINE__);
            const bool empty = m_SnapshotManager->IsSnapshotEmpty(number);
            bool renamed = false;
            ZTErr written = eNoErr;
            if (empty)
            {
                FlushPendingDataToDB();
                written = m_SnapshotManager->CreateNewSnapshot(newName, number, std::string());
                if (written == eNoErr)
                {
                    m_CurrentSnapshot = number;
                    // Hot number -1 is the row that LoadHotSnapshots hands back as its last
                    // snapshot, so the new snapshot is noted there too.
                    m_SnapshotManager->SetHotSnapshotInfo(number, -1);
                    SetSnapshotDirty(false, true);
                }
            }
            else if (info.m_name != newName)
            {
                written = m_SnapshotManager->RenameSnapshot(newName, number);
                renamed = written == eNoErr;
            }
            CommitBatchDBOperation();
            tq_session::ZSTQSnapshot after;
            // The snapshot is read back after the commit, and a failure here is reported ahead of
            // an error from the write itself.
            ZTErr result = m_SnapshotManager->GetSnapshot(after, number);
            if (result != eNoErr)
            {
                LogString(3, "GetSnaphot() failed", kSnapshotsSource, __LINE__);
                result = MapZSDBErrorToZTErr(result);
            }
            else if (written != eNoErr)
                result = MapZSDBErrorToZTErr(written);
            if (renamed)
                SetSessionDirty(true);
            return result;
        });
}

// Cuts the note to 1023 characters before comparing, so a longer text whose start matches the
// stored note counts as unchanged and sets no dirty flag.
ZTErr ZCTrelliqCore::SetSnapshotNote(int number, const char* note)
{
    if (!IsValidSnapshot(number) || note == nullptr)
    {
        LogString(3, "Invalid parameter passed in SetSnapshotNote()", kSnapshotsSource, __LINE__);
        return -1;
    }
    return Guarded(
        [&]() -> ZTErr
        {
            if (m_SnapshotManager->IsSnapshotEmpty(number))
            {
                LogString(3, "SetSnapshotNote() failed, It can't set note for an empty snapshot",
                          kSnapshotsSource, __LINE__);
                return kEmptySlot;
            }
            const std::string newNote = Cut(note, kNoteLength);
            tq_session::ZSTQSnapshot info;
            if (m_SnapshotManager->GetSnapshot(info, number) == eNoErr && info.m_note == newNote)
                return eNoErr;
            if (m_SnapshotManager->UpdateSnapshotNote(number, newNote) != eNoErr)
            {
                LogString(3, "Error updating Snapshot Note.", kSnapshotsSource, __LINE__);
                return -1;
            }
            SetSnapshotDirty(true, true);
            return eNoErr;
        });
}

// The number goes to the manager unchecked, and its error is what the caller sees. The members
// change only after the delete has succeeded.
ZTErr ZCTrelliqCore::ClearSnapshot(int number)
{
    const ZTErr result = m_SnapshotManager->DeleteSnapshot(number);
    if (result != eNoErr)
        return MapZSDBErrorToZTErr(result);
    // A number of -1 must not get past this test: it would match the mark for no current snapshot
    // and the empty hot entries.
    if (IsValidSnapshot(number))
    {
        if (number == m_CurrentSnapshot)
        {
            m_CurrentSnapshot = -1;
            SetSnapshotDirty(false, true);
        }
        for (int& hot : m_HotSnapshots)
            if (hot == number)
                hot = -1;
    }
    SetSessionDirty(true);
    return eNoErr;
}

// Deletes the listed snapshots in one call to the manager. Numbers outside 0 to 999 are dropped
// without an error, and duplicates do no harm to the later steps, which look numbers up in a set.
ZTErr ZCTrelliqCore::ClearMultipleSnapshots(const int* numbers, int count)
{
    if (numbers == nullptr || count <= 0)
    {
        SetSessionDirty(true);
        return -1;
    }
    std::vector<int> list;
    for (int i = 0; i < count; ++i)
        if (IsValidSnapshot(numbers[i]))
            list.push_back(numbers[i]);
    const ZTErr result = m_SnapshotManager->DeleteMultipleSnapshots(list);
    if (result != eNoErr)
        return MapZSDBErrorToZTErr(result);
    const std::set<int> cleared(list.begin(), list.end());
    // The store keeps every other snapshot's number: so does the current snapshot when it stays.
    if (cleared.count(m_CurrentSnapshot) != 0)
    {
        m_CurrentSnapshot = -1;
        SetSnapshotDirty(false, true);
    }
    for (int& hot : m_HotSnapshots)
        if (cleared.count(hot) != 0)
            hot = -1;
    SetSessionDirty(true);
    return eNoErr;
}

// Leaves the current snapshot and the hot table alone, since the copied snapshots keep their own
// numbers.
ZTErr ZCTrelliqCore::CopySnapshot(const int* numbers, int count, int target)
{
    if (numbers == nullptr || count <= 0 || !IsValidSnapshot(target))
        return -1;
    const ZTErr result =
        m_SnapshotManager->DuplicateSnapshot(std::vector<int>(numbers, numbers + count), target);
    SetSessionDirty(true);
    return result == eNoErr ? eNoErr : MapZSDBErrorToZTErr(result);
}

// Checks the whole list before anything is written, then either inserts the snapshots at the
// target, pushing later ones up, or replaces what stands there.
ZTErr ZCTrelliqCore::MoveSnapshots(const int* numbers, int target, int count, bool insert)
{
    if (numbers == nullptr || count <= 0 || !IsValidSnapshot(target))
        return -1;
    for (int i = 0; i < count; ++i)
        if (!IsValidSnapshot(numbers[i]))
            return -1;
    const ZTErr result =
        insert ? InsertSnapshots(numbers, target, count) : ReplaceSnapshots(numbers, target, count);
    int last = -1;
    // Neither way of moving updates m_HotSnapshots, so the table is read from the store again,
    // also after a refused or failed move.
    LoadHotSnapshots(&last);
    return result;
}

// Puts the listed snapshots, in list order, into the slots from target on. For numbers {3, 4} and
// target 4, the moves are 3 to 4 and 4 to 5, and only slot 5 is cleared, because slot 4 is itself
// being moved.
ZTErr ZCTrelliqCore::ReplaceSnapshots(const int* numbers, int target, int count)
{
    // The last slot used is target + count - 1, so target 998 with two snapshots just fits and 999
    // does not.
    if (target + count > kSnapshotSlots)
        return -1;
    const std::set<int> moving(numbers, numbers + count);
    tq_session::MapSourceDestSnapshots moves;
    // Worked out on the side and handed to EndRenumbering, so that m_CurrentSnapshot keeps its
    // value if the batch fails.
    int current = m_CurrentSnapshot;
    for (int j = 0; j < count; ++j)
    {
        if (numbers[j] != target + j)
            moves[numbers[j]] = target + j;
        if (numbers[j] == m_CurrentSnapshot)
            current = target + j;
    }
    // Only targets that are not being moved themselves are cleared, in the batch of the renumbering.
    std::vector<int> cleared;
    for (int n = target; n < target + count; ++n)
        if (moving.count(n) == 0)
            cleared.push_back(n);
    if (std::find(cleared.begin(), cleared.end(), m_CurrentSnapshot) != cleared.end())
        current = -1; // the current snapshot is a replaced target
    BeginBatchDBOperation();
    if (m_SnapshotManager->DeleteMultipleSnapshots(cleared) != eNoErr)
        LogString(3, "DeleteMultipleSnapshots() failed", kSnapshotsSource, __LINE__);
    ZTErr result = moves.empty() ? eNoErr : m_SnapshotManager->MoveAllSnapshots(moves);
    if (result != eNoErr)
        LogString(3, "MoveAllSnapshots() failed", kSnapshotsSource, __LINE__);
    return EndRenumbering(result, current);
}

// Works in two steps: everything from target up is raised by count, then the listed snapshots go
// into the gap. For numbers {2, 9} and target 5, snapshot 9 is first raised to 11, and the moves
// are then 2 to 5 and 11 to 6. The slots the listed ones leave stay empty.
ZTErr ZCTrelliqCore::InsertSnapshots(const int* numbers, int target, int count)
{
    if (target + count > kSnapshotSlots)
        return -1;
    // The first listed number below the target needs the last count slots empty.
    if (numbers[0] < target)
        for (int n = kSnapshotSlots - count; n < kSnapshotSlots; ++n)
            if (!m_SnapshotManager->IsSnapshotEmpty(n))
                return -1;
    // Nor may the shift push a snapshot that is not being moved above the last slot.
    const std::set<int> moving(numbers, numbers + count);
    tq_session::VecZSTQSnapshot stored;
    if (!m_Session->i_get_snapshots_info(stored).ok())
        return -1;
    // With a count of 2, an unlisted snapshot in slot 998 refuses the insert, while one in 997 may
    // still go to 999.
    for (const tq_session::ZSTQSnapshot& each : stored)
        if (each.m_index >= target && moving.count(each.m_index) == 0 &&
            each.m_index + count >= kSnapshotSlots)
            return -1;
    BeginBatchDBOperation();
    ZTErr result = m_SnapshotManager->MoveAllSnapshotByNumber(target, count);
    tq_session::MapSourceDestSnapshots moves;
    // Follows the raise for a current snapshot that is not listed; the loop overrides it for a
    // listed one. The value -1 lies below any target and is kept.
    int current = m_CurrentSnapshot >= target ? m_CurrentSnapshot + count : m_CurrentSnapshot;
    for (int j = 0; j < count; ++j)
    {
        // The moves run after the raise, so their sources must be the raised numbers and not those
        // the caller gave.
        const int shifted = numbers[j] >= target ? numbers[j] + count : numbers[j];
        if (shifted != target + j)
            moves[shifted] = target + j;
        if (numbers[j] == m_CurrentSnapshot)
            current = target + j;
    }
    if (result == eNoErr && !moves.empty())
    {
        result = m_SnapshotManager->MoveAllSnapshots(moves);
        if (result != eNoErr)
            LogString(3, "MoveAllSnapshots() failed", kSnapshotsSource, __LINE__);
    }
    return EndRenumbering(result, current);
}

// Closes the batch that ReplaceSnapshots or InsertSnapshots opened, also after a failure. The new
// current number is taken over only when both the moves and the commit have succeeded.
ZTErr ZCTrelliqCore::EndRenumbering(ZTErr result, int current)
{
    const ZTErr committed = CommitBatchDBOperation();
    if (result != eNoErr)
        return MapZSDBErrorToZTErr(result);
    if (committed != eNoErr)
        return committed;
    m_CurrentSnapshot = current;
    SetSessionDirty(true);
    return eNoErr;
}

// Adds by to the numbers from the given slot on, with the same manager call InsertSnapshots uses
// to open its gap. The current number, the hot table and the session flag are not adjusted here.
ZTErr ZCTrelliqCore::ShiftDownSnapshots(int from, int by)
{
    const ZTErr result = m_SnapshotManager->MoveAllSnapshotByNumber(from, by);
    return result == eNoErr ? eNoErr : MapZSDBErrorToZTErr(result);
}

// Writes saved content back into a slot. With null content nothing is written, but the slot is
// still looked up; with -1 the call ends in success without a lookup.
ZTErr ZCTrelliqCore::RestoreSnapshot(int number, tq_session::SnapShotData* content, bool rename)
{
    if (number >= 0 && content != nullptr)
        m_SnapshotManager->StoreSnapshot(*content, number, rename);
    int current = -1;
    if (GetCurrentSnapshot(&current, nullptr) != eNoErr)
        LogString(3, "GetCurrentSnapshot() Failed", kSnapshotsSource, __LINE__);
    if (number == -1)
        return eNoErr;
    ZCTQ_SNAPSHOT_INFO info;
    const ZTErr result = GetSnapshotInfo(number, &info);
    if (result != eNoErr)
        LogString(3, "GetSnapshotInfo() Failed", kSnapshotsSource, __LINE__);
    // The current snapshot may not point to a slot that is empty after the restore.
    if (number == current && !info.occupied)
        m_CurrentSnapshot = -1;
    return result;
}

// The output is zeroed and given its index and a hot number of -1 before the store is asked, so a
// failed read still leaves it in a defined state.
ZTErr ZCTrelliqCore::GetSnapshotInfo(int number, ZCTQ_SNAPSHOT_INFO* out)
{
    if (out == nullptr || !IsValidSnapshot(number))
    {
        LogString(3, "Invalid parameter passed in GetSnapshotInfo()", kSnapshotsSource, __LINE__);
        return -1;
    }
    std::memset(out, 0, sizeof *out);
    out->index = number;
    out->hotNumber = -1;
    tq_session::ZSTQSnapshot info;
    const ZTErr result = m_SnapshotManager->GetSnapshot(info, number);
    if (result != eNoErr)
    {
        LogString(3, "ZCSnapshotManager::GetSnapshot() failed,uable to get snapshot for given index",
                  kSnapshotsSource, __LINE__);
        return MapZSDBErrorToZTErr(result);
    }
    // A slot counts as free here by its name, either blank or the word Empty, whereas
    // IsSnapshotInUse asks the manager.
    out->occupied = !info.m_name.empty() && info.m_name != "Empty";
    for (int h = 0; h < kHotSnapshots; ++h)
        if (m_HotSnapshots[h] == number)
            out->hotNumber = h;
    CopyText(out->name, sizeof out->name, info.m_name);
    CopyText(out->note, sizeof out->note, info.m_note);
    return eNoErr;
}

// Reads only members and never the store. A number of -1 means no current snapshot, and the dirty
// pointer may be null.
ZTErr ZCTrelliqCore::GetCurrentSnapshot(int* number, bool* dirty) const
{
    if (number == nullptr)
    {
        // The cast is needed because LogString is not const; this method itself changes no
        // snapshot state.
        const_cast<ZCTrelliqCore*>(this)->LogString(3, "Invalid parameter passed in GetCurrentSnapshot()",
                                                    kSnapshotsSource, __LINE__);
        return -1;
    }
    *number = m_CurrentSnapshot;
    if (dirty != nullptr)
        *dirty = m_SnapshotDirty.load();
    return eNoErr;
}

ZTErr ZCTrelliqCore::GetLastSnapshot(int* out)
{
    if (out == nullptr)
    {
        LogString(3, "Invalid parameter passed in GetLastSnapshot()", kSnapshotsSource, __LINE__);
        return -1;
    }
    // A store that cannot say gives -1 as the number, not a failure.
    *out = m_SnapshotManager->GetLastSnapshot();
    return eNoErr;
}

ZTErr ZCTrelliqCore::GetNumOfOccupiedSnapshots(int* out)
{
    if (out == nullptr)
        return -1;
    *out = m_SnapshotManager->GetNumOfOccupiedSnapshots();
    return eNoErr;
}

ZTErr ZCTrelliqCore::IsSnapshotInUse(int number, bool* out)
{
    if (out == nullptr || !IsValidSnapshot(number))
        return -1;
    *out = !m_SnapshotManager->IsSnapshotEmpty(number);
    return eNoErr;
}

// Both directions use id 25 and target the snapshot. Undo carries the hot number it had before, or
// -1 for none, and redo carries the new one.
void ZCTrelliqCore::RecordHotSnapshotUndo(int previousHot, int hot, int snapshot)
{
    AddUndoCommand(25, 25, previousHot, hot, snapshot, "Hot Snapshot");
}

bool ZCTrelliqCore::RackIsRecallSafe(ZCTrelliqRack* rack) const
{
    return rack->IsRecallSafe();
}
