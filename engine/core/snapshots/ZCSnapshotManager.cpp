// The snapshot manager: number checks around the session's snapshot operations, and unique names.
#include "engine/core/snapshots/ZCSnapshotManager.h"

#include "session/api/TQSession.h"

#include <set>
#include <utility>

using namespace zxZefraV9_7;

namespace
{
// The session's code is passed on by number, so callers of this class may get database codes as
// well as ZTErr values.
ZTErr Code(const tq_session::ZSDBError& result)
{
    return static_cast<ZTErr>(result.code);
}

// base + suffix, the base cut so that the whole keeps within a snapshot name's length.
std::string Candidate(const std::string& base, const std::string& suffix)
{
    if (base.size() + suffix.size() <= ZCSnapshotManager::kNameLength)
        return base + suffix;
    // Only the base is cut, so the ending that tells copies apart stays whole. The suffix must not
    // exceed kNameLength, or the unsigned subtraction wraps.
    return base.substr(0, ZCSnapshotManager::kNameLength - suffix.size()) + suffix;
}
} // namespace

// The session is borrowed here: the caller keeps it alive for as long as the manager uses it.
ZCSnapshotManager::ZCSnapshotManager(tq_session::TQSession* session, int slots)
    : m_Session(session), m_Slots(slots)
{
}

// The raw pointer must be read before the move empties the parameter, which relies on m_Session
// being declared ahead of m_Owned.
ZCSnapshotManager::ZCSnapshotManager(std::unique_ptr<tq_session::TQSession> session, int slots)
    : m_Session(session.get()), m_Owned(std::move(session)), m_Slots(slots)
{
}

ZCSnapshotManager::~ZCSnapshotManager() = default;

void ZCSnapshotManager::SetSession(tq_session::TQSession* session)
{
    // Passing the owned session again keeps it; a different one, or null, destroys it, and the new
    // session is only borrowed.
    if (m_Owned && m_Owned.get() != session)
        m_Owned.reset();
    m_Session = session;
}

bool ZCSnapshotManager::IsSnapshotEmpty(int number)
{
    return !m_Session->i_is_snapshot_exist_by_number(number);
}

bool ZCSnapshotManager::isSnapshotExist(const std::string& name)
{
    return m_Session->i_is_snapshot_exist_by_name(name);
}

int ZCSnapshotManager::IndexFromName(const std::string& name)
{
    std::vector<int> numbers;
    // A failed lookup and an unknown name both give -2; when several snapshots share the name, the
    // first number listed wins.
    if (!m_Session->i_get_snapshot_numbers_from_name(name, numbers).ok() || numbers.empty())
        return -2;
    return numbers.front();
}

int ZCSnapshotManager::GetNumOfOccupiedSnapshots()
{
    int count = 0;
    // A failed count reads as 0, the same as a session without snapshots.
    if (!m_Session->i_get_snapshots_Nos(count).ok())
        return 0;
    return count;
}

int ZCSnapshotManager::GetLastSnapshot()
{
    int position = -1;
    if (!m_Session->i_get_max_snapshot_position(position).ok())
        return -1;
    // Position 4 gives 5, and a successful lookup that leaves -1 gives 0, which keeps it apart
    // from the -1 of a failure.
    return position + 1;
}

ZTErr ZCSnapshotManager::GetSnapshot(tq_session::ZSTQSnapshot& info, int number)
{
    if (!IsValidNumber(number))
        return kIllegalIndex;
    // The read goes into a local record, so info changes only on success. A snapshot that isn't
    // found still returns eNoErr with info untouched.
    tq_session::ZSTQSnapshot found;
    found.m_index = number;
    const tq_session::ZSDBError result = m_Session->i_get_snapshot_info(found);
    if (result.code == tq_session::eDB_NotFound)
        return eNoErr;
    if (result.ok())
        info = found;
    return Code(result);
}

ZTErr ZCSnapshotManager::GetSnapshot(tq_session::SnapShotData& content, int number)
{
    content.m_number = number;
    return Code(m_Session->i_get_snapshot_data(content));
}

ZTErr ZCSnapshotManager::CreateNewSnapshot(const std::string& name, int number, const std::string& note)
{
    // An out-of-range number is ignored and reported as success, unlike the kIllegalIndex of
    // GetSnapshot, so eNoErr alone does not prove that a snapshot was made.
    if (!IsValidNumber(number))
        return eNoErr;
    return Code(m_Session->i_new_snapshot(number, name, note));
}

ZTErr ZCSnapshotManager::RenameSnapshot(const std::string& name, int number)
{
    if (!IsValidNumber(number))
        return eNoErr;
    return Code(m_Session->i_rename_snapshot(number, name));
}

ZTErr ZCSnapshotManager::UpdateSnapshotNote(int number, const std::string& note)
{
    return Code(m_Session->i_update_snapshot_note(number, note));
}

ZTErr ZCSnapshotManager::StoreSnapshot(int number)
{
    return Code(m_Session->i_save_snapshot(number));
}

ZTErr ZCSnapshotManager::StoreSnapshot(tq_session::SnapShotData& content, int number, bool rename)
{
    if (!IsValidNumber(number))
        return kIllegalIndex;
    // The caller's content is changed: it keeps the new name and number even if the insert fails.
    // The range check comes first, so an illegal number leaves it as it was.
    if (rename)
        UpdateNewNameForPasteAndDuplicate(content.m_name);
    content.m_number = number;
    return Code(m_Session->i_insert_snapshot(content));
}

ZTErr ZCSnapshotManager::RecallSnapshot(int number, tq_session::MapRecalledSnapshotRacksPlugins& changed)
{
    if (!IsValidNumber(number))
        return kIllegalIndex;
    return Code(m_Session->i_select_snapshot(number, changed));
}

ZTErr ZCSnapshotManager::DeleteSnapshot(int number)
{
    if (!IsValidNumber(number))
        return eNoErr;
    return Code(m_Session->i_delete_snapshot(number));
}

ZTErr ZCSnapshotManager::DeleteMultipleSnapshots(const std::vector<int>& numbers)
{
    if (numbers.empty())
        return eNoErr;
    return Code(m_Session->i_delete_multiple_snapshots(numbers));
}

ZTErr ZCSnapshotManager::MoveAllSnapshots(tq_session::MapSourceDestSnapshots& numbers)
{
    return Code(m_Session->i_update_snapshots_number(numbers));
}

ZTErr ZCSnapshotManager::MoveAllSnapshotByNumber(int from, int by)
{
    return Code(m_Session->i_move_allsnapshot_bynumber(from, by));
}

ZTErr ZCSnapshotManager::GetHotSnapshotsInfo(tq_session::VecHotSnapshotInfo& list)
{
    return Code(m_Session->i_get_hot_snapshots_info(list));
}

ZTErr ZCSnapshotManager::GetHotSnapshotInfo(int& snapshot, int hot)
{
    return Code(m_Session->i_get_snapshot_number_from_hot_number(snapshot, hot));
}

ZTErr ZCSnapshotManager::SetHotSnapshotInfo(int snapshot, int hot)
{
    return Code(m_Session->i_set_hot_snapshots_snapshot_number(snapshot, hot));
}

ZTErr ZCSnapshotManager::PropagateRackToSnapshots(int rack, const std::vector<int>& snapshots)
{
    if (snapshots.empty())
        return eNoErr;
    return Code(m_Session->i_global_paste_rack_to_snapshots(rack, snapshots));
}

ZTErr ZCSnapshotManager::PropagatePluginToSnapshots(int rack, int slot, const std::vector<int>& snapshots)
{
    if (snapshots.empty())
        return eNoErr;
    return Code(m_Session->i_global_paste_plugin_to_snapshots(rack, slot, snapshots));
}

// Gathers the copies in a map keyed by target number, then hands them to the session in one call.
// With valid numbers, sources 3, 5 and 7, 5 being empty, and target 10, snapshot 3 goes to 10 and
// 7 to 11.
ZTErr ZCSnapshotManager::DuplicateSnapshot(const std::vector<int>& sources, int target)
{
    tq_session::MapZSTQSnapshot copies;
    std::set<std::string> taken;
    for (int source : sources)
    {
        // The target is checked on each pass because it grows; once it leaves the range the
        // remaining sources are skipped, while copies already gathered are still added.
        if (!IsValidNumber(source) || !IsValidNumber(target))
            continue;
        tq_session::ZSTQSnapshot info;
        info.m_index = source;
        // An empty source has nothing to copy: it uses up no target.
        if (!m_Session->i_get_snapshot_info(info).ok())
            continue;
        // Copies made by this call count as taken too: two sources of one name get two names.
        MakeUniqueName(info.m_name, &taken);
        taken.insert(info.m_name);
        copies[target] = info;
        ++target;
    }
    if (copies.empty())
        return eNoErr;
    return Code(m_Session->i_add_duplicate_snapshot(copies));
}

void ZCSnapshotManager::UpdateNewNameForPasteAndDuplicate(std::string& name)
{
    // With no set of pending names, only names already in the session count as taken.
    MakeUniqueName(name, nullptr);
}

// The suffix is added even when the name itself is free. With "Intro Copy" taken, "Intro" becomes
// "Intro Copy 2".
void ZCSnapshotManager::MakeUniqueName(std::string& name, const std::set<std::string>* taken)
{
    const std::string base = name.substr(0, 1023);
    std::string suffix = " Copy";
    std::string candidate = Candidate(base, suffix);
    int tries = 1;
    int counter = 2;
    // The pending names are looked up first, which spares a session query when one matches.
    const auto exists = [&](const std::string& text)
    { return (taken != nullptr && taken->count(text) != 0) || m_Session->i_is_snapshot_exist_by_name(text); };
    // At most m_Slots candidates are tried, so the loop ends even if every name is taken.
    while (tries < m_Slots && exists(candidate))
    {
        suffix = " Copy " + std::to_string(counter);
        // Each try starts again from the base, so suffixes do not pile up and the cut is worked
        // out anew as the counter gains digits.
        candidate = Candidate(base, suffix);
        ++tries;
        ++counter;
    }
    name = candidate;
}
