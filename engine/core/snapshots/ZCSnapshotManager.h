// ZCSnapshotManager: the thin layer between the engine and a session's snapshot operations. Each
// operation checks the snapshot number against the slot count, calls one session operation and
// answers the session's code (or -7971 for a number outside the slots where said). It also makes the
// unique names of pasted and duplicated snapshots. It logs nothing and throws nothing.
#pragma once

#include "foundation/base/ZTErr.h"
#include "session/api/TQSessionTypes.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tq_session
{
class TQSession;
class SnapShotData;
} // namespace tq_session

class ZCSnapshotManager
{
public:
    static constexpr zxZefraV9_7::ZTErr kIllegalIndex = -7971; // eIllegalChunkIndex
    static constexpr size_t kNameLength = 63;

    // Works on a session it does not own (the engine's).
    ZCSnapshotManager(tq_session::TQSession* session, int slots);
    // Works on a session it owns (an import's).
    ZCSnapshotManager(std::unique_ptr<tq_session::TQSession> session, int slots);
    ~ZCSnapshotManager();
    ZCSnapshotManager(const ZCSnapshotManager&) = delete;
    ZCSnapshotManager& operator=(const ZCSnapshotManager&) = delete;

    void SetSession(tq_session::TQSession* session);
    tq_session::TQSession* Session() const { return m_Session; }
    int SlotCount() const { return m_Slots; }
    bool IsValidNumber(int number) const { return number >= 0 && number < m_Slots; }

    bool IsSnapshotEmpty(int number);
    bool isSnapshotExist(const std::string& name);
    int IndexFromName(const std::string& name);
    int GetNumOfOccupiedSnapshots();
    int GetLastSnapshot();

    // The snapshot's number, name and note; an empty slot answers 0 with the record untouched.
    zxZefraV9_7::ZTErr GetSnapshot(tq_session::ZSTQSnapshot& info, int number);
    // The whole content of snapshot number.
    zxZefraV9_7::ZTErr GetSnapshot(tq_session::SnapShotData& content, int number);
    zxZefraV9_7::ZTErr CreateNewSnapshot(const std::string& name, int number, const std::string& note);
    zxZefraV9_7::ZTErr RenameSnapshot(const std::string& name, int number);
    zxZefraV9_7::ZTErr UpdateSnapshotNote(int number, const std::string& note);
    // The live state over snapshot number.
    zxZefraV9_7::ZTErr StoreSnapshot(int number);
    // The content put in at number; with rename its name is first made unique.
    zxZefraV9_7::ZTErr StoreSnapshot(tq_session::SnapShotData& content, int number, bool rename);
    zxZefraV9_7::ZTErr RecallSnapshot(int number, tq_session::MapRecalledSnapshotRacksPlugins& changed);
    zxZefraV9_7::ZTErr DeleteSnapshot(int number);
    zxZefraV9_7::ZTErr DeleteMultipleSnapshots(const std::vector<int>& numbers);
    zxZefraV9_7::ZTErr MoveAllSnapshots(tq_session::MapSourceDestSnapshots& numbers);
    zxZefraV9_7::ZTErr MoveAllSnapshotByNumber(int from, int by);
    zxZefraV9_7::ZTErr GetHotSnapshotsInfo(tq_session::VecHotSnapshotInfo& list);
    zxZefraV9_7::ZTErr GetHotSnapshotInfo(int& snapshot, int hot);
    zxZefraV9_7::ZTErr SetHotSnapshotInfo(int snapshot, int hot);
    zxZefraV9_7::ZTErr PropagateRackToSnapshots(int rack, const std::vector<int>& snapshots);
    zxZefraV9_7::ZTErr PropagatePluginToSnapshots(int rack, int slot, const std::vector<int>& snapshots);
    // Copies of the listed snapshots at target, target + 1, ... under new names; a source outside
    // the slots, without a snapshot, or meeting a target outside the slots is skipped without using
    // up a target.
    zxZefraV9_7::ZTErr DuplicateSnapshot(const std::vector<int>& sources, int target);
    // name + " Copy", then " Copy 2", " Copy 3" ... until no stored snapshot has it, the base cut
    // so that the whole stays within 63 characters.
    void UpdateNewNameForPasteAndDuplicate(std::string& name);

private:
    void MakeUniqueName(std::string& name, const std::set<std::string>* taken);

    tq_session::TQSession* m_Session;
    std::unique_ptr<tq_session::TQSession> m_Owned;
    int m_Slots;
};
