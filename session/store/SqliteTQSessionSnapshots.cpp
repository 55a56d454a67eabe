// SqliteTQSession: the numbered snapshots and the hot-snapshot assignments.
//
// A snapshot has a permanent id and a number, its position in the user's list; its state rows and the
// hot rows refer to the id, so they follow it through renumbering. The live state is the snapshot row
// with id -1; listing, counting and deleting leave it out.
#include "session/store/SqliteOperation.h"

#include "session/errors/SqliteErrors.h"
#include "session/records/ZSTQChainer.h"
#include "session/sqlite/ColumMembers.h"
#include "session/sqlite/SqlStatements.h"
#include "session/store/SqliteSnapshotErrors.h"

#include <boost/throw_exception.hpp>

#include <set>
#include <utility>
#include <vector>

namespace tq_session
{

namespace
{

// Renumbering passes through numbers below minus this offset, out of reach of every real number.
const int k_temp_location = 10000;

// No id filter here, unlike the select and exists queries below: the live state's number is looked
// up like any other, so callers can get back id -1.
const char k_select_id_from_number[] = "SELECT id FROM snapshot WHERE number = :number";
const char k_select_id_from_number_indexed[] =
    "SELECT id FROM snapshot INDEXED BY snapshot_number WHERE number = :number";

// Parameters are bound by position, in the order in which their names first appear in the text. A
// reordered VALUES list needs the same change in the arguments of insert_snapshot.
const char k_insert_snapshot[] = "insert into snapshot ( id,  number,  name,  note)\n"
                                 "values               (:id, :number, :name, :note)";

// get_next_id runs inside the SELECT, so each copied row draws its own id. It is not built into
// SQLite: the statement prepares only on a connection that has the function registered. The preset
// ids are copied as they are, so the new rows refer to the same presets as the live ones.
const char k_copy_live_rows[] =
    "insert into snapshot_plugin ( id, plug_id, snapshot_id, bypass, mute, preset_id, setup_type_id)\n"
    "select get_next_id('snapshot_plugin'), plug_id, :snapshot_id, bypass, mute, preset_id, setup_type_id\n"
    "from snapshot_plugin where snapshot_id = -1";

// The target id is the first parameter and the source id the second, because :snapshot_id appears
// earlier in the text.
const char k_copy_snapshot_rows[] =
    "insert into snapshot_plugin ( id, plug_id, snapshot_id, bypass, mute, preset_id, setup_type_id)\n"
    "select get_next_id('snapshot_plugin'), plug_id, :snapshot_id, bypass, mute, preset_id, setup_type_id\n"
    "from snapshot_plugin where snapshot_id = :source_id";

// Finds the plug and writes the row in one statement. The parameters of the select list come
// first, then rack number and slot. With no matching plug the SELECT is empty and nothing is
// inserted; limit 1 keeps several matches from inserting more than one row.
const char k_insert_row_by_rack_slot[] =
    "insert into snapshot_plugin ( id, plug_id, snapshot_id, bypass, mute, preset_id, setup_type_id)\n"
    "select :id, plug.id, :snapshot_id, :bypass, :mute, :preset_id, :setup_type_id\n"
    "from rack, plug\n"
    "where rack.number = :rack_number and plug.chainer_id = rack.id and plug.slot = :slot\n"
    "limit 1";

// The plug the statement above joins to, for the same rack number and slot.
const char k_select_plug_by_rack_slot[] = "select plug.id\n"
                                          "from rack, plug\n"
                                          "where rack.number = :rack_number and plug.chainer_id = rack.id "
                                          "and plug.slot = :slot\n"
                                          "limit 1";

// There is no id filter on snapshot, so the live state gets a row along with the numbered
// snapshots. All the new rows share the one :preset_id that is bound.
const char k_insert_row_for_every_snapshot[] = "insert into snapshot_plugin ( id     ,  plug_id,  "
                                               "snapshot_id,  bypass,  mute,  preset_id,  setup_type_id)\n"
                                               "select get_next_id('snapshot_plugin'), :plug_id,  "
                                               "snapshot.id, :bypass, :mute, :preset_id, :setup_type_id \n"
                                               "from snapshot";

const char k_insert_row[] =
    "insert into snapshot_plugin ( id,  plug_id,  snapshot_id,  bypass,  mute, preset_id,  setup_type_id)\n"
    "values                      (:id, :plug_id, :snapshot_id, :bypass, :mute, :preset_id, :setup_type_id)";

// The automixer's state has its own table, with ids drawn under that table's name and no plug_id
// column.
const char k_insert_tamsel_row[] =
    "insert into snapshot_tamsel_plugin ( id, snapshot_id, bypass, mute, preset_id, setup_type_id)\n"
    "values (get_next_id('snapshot_tamsel_plugin'), :snapshot_id, :bypass, :mute, :preset_id, "
    ":setup_type_id)";

// No ORDER BY: the rows come in whatever order SQLite finds them, and a caller that wants list
// order has to sort by number.
const char k_select_snapshots[] = "SELECT name, number, note from snapshot WHERE id != -1";
const char k_select_snapshot[] =
    "SELECT name, number, note from snapshot WHERE id != -1 AND number = :number";
const char k_select_snapshot_indexed[] = "SELECT name, number, note from snapshot INDEXED BY snapshot_number "
                                         "WHERE id != -1 AND number = :number";
// The constant 1 is never read; whether a row comes back is the answer.
const char k_snapshot_exists[] = "SELECT 1 from snapshot WHERE id != -1 AND number = :number";
const char k_snapshot_exists_indexed[] =
    "SELECT 1 from snapshot INDEXED BY snapshot_number WHERE id != -1 AND number = :number";
// The inner join leaves out hot numbers whose snapshot_id is NULL, so an unassigned hot number is
// absent from the result instead of appearing with a placeholder.
const char k_select_hot_snapshots[] = "SELECT hot_snapshots.number, snapshot.number \n"
                                      "FROM hot_snapshots, snapshot \n"
                                      "WHERE hot_snapshots.snapshot_id = snapshot.id";
const char k_update_hot[] = "UPDATE hot_snapshots SET snapshot_id = :snapshot_id WHERE number = :number";
const char k_update_number[] = "UPDATE snapshot SET number = :newValue WHERE number = :currentValue";
// Renumbering by id still hits the right row after another row has taken the same number, which
// k_update_number cannot promise. The batch renumbering depends on this.
const char k_update_number_by_id[] = "UPDATE snapshot SET number = :newValue WHERE id = :id";
const char k_delete_snapshot[] = "DELETE FROM snapshot WHERE number = :number and id != -1";

// These three are handed to the select templates in the column order of the queries: name, number,
// note. Changing a SELECT list means changing the order at each call that uses it.
typedef ColumStrMember<ZSTQSnapshot, &ZSTQSnapshot::m_name> SnapshotName;
typedef ColumMember<int, ZSTQSnapshot, &ZSTQSnapshot::m_index, -999> SnapshotNumber;
typedef ColumStrMember<ZSTQSnapshot, &ZSTQSnapshot::m_note> SnapshotNote;

ZSDBError not_found()
{
    ZSDBError result;
    result.code = eDB_NotFound;
    return result;
}

// Returns a list because the query may match several rows; it is empty when no row has the number.
// All rows are read before returning, so callers can change the numbers afterwards without
// disturbing the scan.
std::vector<int> ids_from_number(sqlite3* db, int number)
{
    std::vector<int> ids;
    SqlStmt::Ptr stmt = sql_prepare(db, k_select_id_from_number);
    sql_values::bind_all(*stmt, 1, number);
    while (stmt->step_raw())
        ids.push_back(stmt->column_int(0));
    return ids;
}

} // namespace

// Store helpers ----------------------------------------------------------------------------------

bool SqliteTQSession::get_snapshot_id_from_number(int number, int& id)
{
    // The result tells whether a row was found; id is meaningful only when it is true.
    return sql_select_one_from_one(
        snapshot_by_number(k_select_id_from_number_indexed, k_select_id_from_number), number, id);
}

void SqliteTQSession::insert_snapshot(int id, int number, const std::string& name, const std::string& note)
{
    sql_one_shot(statement(k_insert_snapshot), id, number, name, note);
}

// Writes the snapshot row alone, under a fresh id. m_index supplies the number, and no state rows
// are created.
void SqliteTQSession::insert_snapshot(const ZSTQSnapshot& snapshot)
{
    insert_snapshot(next_id("snapshot"), snapshot.m_index, snapshot.m_name, snapshot.m_note);
}

// Captures the current state: the snapshot row goes in first, then a copy of each live plugin row
// under the new id. If the live state has 12 rows in snapshot_plugin, the new snapshot gets 12 as
// well.
void SqliteTQSession::new_snapshot(int number, const std::string& name, const std::string& note)
{
    const int id = next_id("snapshot");
    insert_snapshot(id, number, name, note);
    sql_one_shot(m_connection.handle(), k_copy_live_rows, id);
}

void SqliteTQSession::insert_snapshot(const SnapShotData& data, int& id)
{
    // The check comes before an id is drawn or a row is written, so data with a repeated slot is
    // refused with nothing stored and id untouched.
    check_snapshot_slots(data);
    id = next_id("snapshot");
    insert_snapshot(id, data.m_number, data.m_name, data.m_note);
    insert_snapshot_racks(id, data.m_racks);
}

// A plug is identified by slot and setup type together: slot 3 may be listed once for each setup
// type, but twice for the same one throws. The set is created anew for each rack, so equal slots
// in different racks do not clash.
void SqliteTQSession::check_snapshot_slots(const SnapShotData& data)
{
    int position = 0;
    for (const ZSTQChainer& rack : data.m_racks)
    {
        // position advances only for user racks, because the conditional skips the increment for
        // the automixer. This must count the same way as insert_snapshot_racks, or the message
        // would name the wrong rack.
        const int number = rack.m_number == kTamselRackNumber ? kTamselRackNumber : position++;
        std::set<std::pair<int, int>> seen;
        for (const ZSPlug& plug : rack.m_plugs)
            if (!seen.insert(std::make_pair(plug.m_slot, int(plug.m_setup_type))).second)
                BOOST_THROW_EXCEPTION(
                    tq_session_duplicate_snapshot_slot_error() << errinfo_tq_session_err_msg_error(
                        "Snapshot \"" + data.m_name + "\", rack " + std::to_string(number) + ": slot " +
                        std::to_string(plug.m_slot) + " is listed twice"));
    }
}

void SqliteTQSession::insert_snapshot_racks(int snapshot_id, const std::vector<ZSTQChainer>& racks)
{
    // User racks are matched by their place among the user racks, not by their own numbers; the
    // automixer's record may stand anywhere in the list without moving the others.
    int position = 0;
    // For racks listed as first user rack, automixer, second user rack, the numbers passed on are
    // 0, kTamselRackNumber and 1.
    for (const ZSTQChainer& rack : racks)
    {
        if (rack.m_number == kTamselRackNumber)
            insert_snapshot_rack(snapshot_id, kTamselRackNumber, rack);
        else
            insert_snapshot_rack(snapshot_id, position++, rack);
    }
}

void SqliteTQSession::insert_snapshot_rack(int snapshot_id, int rack_number, const ZSTQChainer& rack)
{
    const int row_id = next_id("snapshot_plugin");
    const int preset_id = insert_plugin_preset(rack.m_preset);
    // The rack's own state is stored as a plug row at slot -1, with bypass and mute off and setup
    // type A. The preset has to be inserted first because the row refers to its id.
    insert_snapshot_plugin_by_rack_slot(row_id, snapshot_id, false, false, preset_id, eSetupType_A,
                                        rack_number, -1);
    insert_snapshot_rack_plugs(snapshot_id, rack_number, rack.m_plugs);
}

void SqliteTQSession::insert_snapshot_rack_plugs(int snapshot_id, int rack_number,
                                                 const std::vector<ZSPlug>& plugs)
{
    for (const ZSPlug& plug : plugs)
        insert_snapshot_plug(snapshot_id, rack_number, plug);
}

void SqliteTQSession::insert_snapshot_plug(int snapshot_id, int rack_number, const ZSPlug& plug)
{
    const int row_id = next_id("snapshot_plugin");
    const int preset_id = insert_plugin_preset(plug.m_preset);
    insert_snapshot_plugin_by_rack_slot(row_id, snapshot_id, plug.m_bypass, plug.m_mute, preset_id,
                                        plug.m_setup_type, rack_number, plug.m_slot);
}

void SqliteTQSession::insert_snapshot_plugin_by_rack_slot(int id, int snapshot_id, bool bypass, bool mute,
                                                          int preset_id, ZESetupTypes setup, int rack_number,
                                                          int slot)
{
    // No plug at that rack and slot: nothing is written, and that is no error.
    if (!m_statements.enabled())
    {
        sql_one_shot(m_connection.handle(), k_insert_row_by_rack_slot, id, snapshot_id, bypass, mute,
                     preset_id, setup, rack_number, slot);
        return;
    }
    // An import writes tens of thousands of these rows against a handful of plugs: the join is
    // answered once per rack and slot and its answer kept until a rack or plug row is written.
    const auto key = std::make_pair(rack_number, slot);
    // The answers stay valid only while rack and plug rows are unchanged. Code that writes such a
    // row has to empty this map, or later inserts would use an outdated plug id.
    auto found = m_import_plug_ids.find(key);
    if (found == m_import_plug_ids.end())
    {
        int plug_id = -1;
        const bool exists =
            sql_select_one_from_two(statement(k_select_plug_by_rack_slot), rack_number, slot, plug_id);
        // A missing plug is remembered too, as (false, -1), so repeated rows for an empty slot do
        // not run the query again. The -1 is never written, since the insert below depends on the
        // flag.
        found = m_import_plug_ids.emplace(key, std::make_pair(exists, plug_id)).first;
    }
    if (found->second.first)
        sql_one_shot(statement(k_insert_row), id, found->second.second, snapshot_id, bypass, mute, preset_id,
                     setup);
}

// Gives one plug the same state in all snapshots at once, the live state included. The parameters
// take preset_id before bypass while the statement wants it after mute, so the call reorders them.
// Ints and bools convert silently, and a swapped pair would still compile.
void SqliteTQSession::insert_snapshot_plugin(int plug_id, int preset_id, bool bypass, bool mute,
                                             ZESetupTypes setup)
{
    sql_one_shot(m_connection.handle(), k_insert_row_for_every_snapshot, plug_id, bypass, mute, preset_id,
                 setup);
}

// Writes a single row for a plug and snapshot the caller already knows by id. It differs from the
// overload above in its leading ids and in taking preset_id after mute.
void SqliteTQSession::insert_snapshot_plugin(int id, int plug_id, int snapshot_id, bool bypass, bool mute,
                                             int preset_id, ZESetupTypes setup)
{
    sql_one_shot(m_connection.handle(), k_insert_row, id, plug_id, snapshot_id, bypass, mute, preset_id,
                 setup);
}

void SqliteTQSession::insert_snapshot_tamsel_plugin(int snapshot_id, int preset_id, bool bypass, bool mute,
                                                    ZESetupTypes setup)
{
    // preset_id moves behind bypass and mute here, to match the parameter order of the statement.
    sql_one_shot(m_connection.handle(), k_insert_tamsel_row, snapshot_id, bypass, mute, preset_id, setup);
}

void SqliteTQSession::get_snapshots_info(VecZSTQSnapshot& snapshots)
{
    sql_select_many<VecZSTQSnapshot, SnapshotName, SnapshotNumber, SnapshotNote>(
        m_connection.handle(), k_select_snapshots, snapshots);
}

void SqliteTQSession::get_hot_snapshots_info(VecHotSnapshotInfo& hot_snapshots)
{
    // Entries left over from an earlier call are dropped, so the vector describes the current
    // assignments alone.
    hot_snapshots.clear();
    sql_select_many<VecHotSnapshotInfo,
                    ColumMember<int, HotSnapshotInfo, &HotSnapshotInfo::m_hot_snapshot_number, -1>,
                    ColumMember<int, HotSnapshotInfo, &HotSnapshotInfo::m_snapshot_number, -1>>(
        m_connection.handle(), k_select_hot_snapshots, hot_snapshots);
}

// IntOrNull lets an assignment be cleared: the column holds NULL for a hot number without a
// snapshot. This is an UPDATE, so a hot number that has no row yet is not added.
void SqliteTQSession::update_hot(ZEHotNumber hot, int snapshot_id)
{
    sql_one_shot(statement(k_update_hot), IntOrNull(snapshot_id), hot);
}

// A tuning pass (ANALYZE) on a new session records a snapshot table of one row, and SQLite then
// scans the table instead of searching the index, however many snapshots were added since: the
// number lookups name their index, so each stays one search.
SqlStmt::Ptr SqliteTQSession::snapshot_by_number(const char* indexed, const char* plain)
{
    // One failed attempt is remembered, and later lookups go straight to the plain text instead of
    // raising and catching an exception each time.
    if (!m_number_index_missing)
    {
        // SQLite refuses to prepare a statement whose INDEXED BY names a missing index; it does
        // not fall back to another plan by itself. The catch supplies that fallback, and both
        // texts must therefore select the same columns and rows.
        try
        {
            return kept_statement(indexed);
        }
        catch (const sqlite_stmt_error&)
        {
            m_number_index_missing = true; // a file before the format that added the index
        }
    }
    return kept_statement(plain);
}

bool SqliteTQSession::is_snapshot_exist_by_number(int number)
{
    return sql_select_one_from_one(snapshot_by_number(k_snapshot_exists_indexed, k_snapshot_exists), number);
}

// Interface operations ---------------------------------------------------------------------------

ZSDBError SqliteTQSession::i_get_snapshots_Nos(int& count)
{
    return run_reading<tq_session_get_snapshots_Nos_error>(
        TQ_HERE,
        [&] {
            // An aggregate without GROUP BY yields one row even when nothing matches, so a session
            // without snapshots gives 0.
            sql_select_one(m_connection.handle(), "SELECT count(*) as count from snapshot WHERE id != -1",
                           count);
        });
}

ZSDBError SqliteTQSession::i_get_snapshots_info(VecZSTQSnapshot& snapshots)
{
    return run_reading<tq_session_get_snapshots_info_error>(TQ_HERE, [&] { get_snapshots_info(snapshots); });
}

// m_index is the input, the number to look up; the other fields are filled from the row found.
ZSDBError SqliteTQSession::i_get_snapshot_info(ZSTQSnapshot& snapshot)
{
    return run_reading<tq_session_get_snapshot_info_error>(
        TQ_HERE,
        [&]
        {
            // Reading into a local list leaves the caller's snapshot as it was when the number is
            // unknown. If several rows matched, the first would be taken.
            VecZSTQSnapshot found;
            sql_select_many_from_one<VecZSTQSnapshot, SnapshotName, SnapshotNumber, SnapshotNote>(
                snapshot_by_number(k_select_snapshot_indexed, k_select_snapshot), snapshot.m_index, found);
            if (found.empty())
                return not_found();
            snapshot = found.front();
            return ZSDBError();
        });
}

// data.m_number selects the snapshot. Name and note are overwritten, while racks are appended to
// those already in data.m_racks, so the caller should pass an empty list to get this snapshot's
// racks alone.
ZSDBError SqliteTQSession::i_get_snapshot_data(SnapShotData& data)
{
    return run_reading<tq_session_get_snapshot_data_error>(
        TQ_HERE,
        [&]
        {
            std::string name;
            std::string note;
            int id = 0;
            if (!sql_select_one_from_one(
                    m_connection.handle(),
                    "SELECT name, id,note from snapshot WHERE id != -1 AND number = :number", data.m_number,
                    name, id, note))
                return not_found();
            data.m_name = name;
            data.m_note = note;
            VecZSTQChainer racks;
            get_racks(racks, id);
            data.m_racks.insert(data.m_racks.end(), racks.begin(), racks.end());
            ZSTQChainer tamsel;
            // The automixer's record goes last, after the user racks, and only if there is one.
            // insert_snapshot_racks recognises it by its number, so the list can be fed back to
            // i_insert_snapshot in this order.
            if (get_tamsel_rack(tamsel, id))
                data.m_racks.push_back(tamsel);
            return ZSDBError();
        });
}

ZSDBError SqliteTQSession::i_new_snapshot(int number, const std::string& name, const std::string& note)
{
    return run_changing<tq_session_new_snapshot_error>(TQ_HERE, [&] { new_snapshot(number, name, note); });
}

ZSDBError SqliteTQSession::i_insert_snapshot(const SnapShotData& data)
{
    return run_changing<tq_session_insert_snapshot_error>(TQ_HERE,
                                                          [&]
                                                          {
                                                              // The helper reports the new id through this
                                                              // variable; it is not passed on to the caller.
                                                              int id = -1;
                                                              insert_snapshot(data, id);
                                                          });
}

// Each map key is the number of a new copy; the value's m_index is the number to copy from, and
// its name and note go to the copy. With {5 from 2, 6 from 5}, number 6 gets the state of the
// snapshot that held 5 before the call, not of the copy just made there.
ZSDBError SqliteTQSession::i_add_duplicate_snapshot(MapZSTQSnapshot& snapshots)
{
    return run_changing<tq_session_add_duplicate_snapshot_error>(
        TQ_HERE,
        [&]
        {
            sqlite3* db = m_connection.handle();
            // The sources are the snapshots as they were before this call: a copy made here under a
            // number that a later entry copies from must not be copied again.
            std::vector<std::vector<int>> sources;
            // One list per entry, in map order. The second loop walks the same unchanged map, so
            // sources[i] belongs to its i-th entry.
            for (const auto& entry : snapshots)
                sources.push_back(ids_from_number(db, entry.second.m_index));
            std::size_t i = 0;
            for (const auto& entry : snapshots)
            {
                const int id = next_id("snapshot");
                insert_snapshot(id, entry.first, entry.second.m_name, entry.second.m_note);
                // An empty list still leaves the new snapshot row, just without state rows. The
                // copies keep the preset ids of their source instead of duplicating the presets.
                for (int source_id : sources[i])
                    sql_one_shot(db, k_copy_snapshot_rows, id, source_id);
                ++i;
            }
        });
}

ZSDBError SqliteTQSession::i_rename_snapshot(int number, const std::string& name)
{
    // One statement, but a changing operation all the same: a failure inside a batch must fail the
    // batch, or its commit would store the changes around the lost one.
    return run_changing<tq_session_rename_snapshot_error>(
        TQ_HERE,
        [&]
        {
            sql_one_shot(m_connection.handle(), "UPDATE snapshot SET name = :name WHERE number = :number",
                         name, number);
        });
}

ZSDBError SqliteTQSession::i_update_snapshot_note(int number, const std::string& note)
{
    return run_changing<tq_session_update_snapshot_note_error>(
        TQ_HERE,
        [&]
        {
            sql_one_shot(m_connection.handle(), "UPDATE snapshot SET note = :note WHERE number = :number",
                         note, number);
        });
}

ZSDBError SqliteTQSession::i_update_snapshot_number(const int& current_number, const int& new_number)
{
    const int from = current_number;
    const int to = new_number;
    // The statement names the new number first, hence to before from. Every row holding the old
    // number is changed.
    return run_changing<tq_session_update_snapshot_number_error>(
        TQ_HERE, [&] { sql_one_shot(m_connection.handle(), k_update_number, to, from); });
}

ZSDBError SqliteTQSession::i_update_snapshots_number(MapSourceDestSnapshots& numbers)
{
    return run_changing<tq_session_update_snapshot_number_error>(
        TQ_HERE,
        [&]
        {
            // Every entry renumbers the snapshots that held its current number before the call, so
            // that {1 -> 2, 2 -> 3} moves two snapshots instead of merging both into 3.
            sqlite3* db = m_connection.handle();
            // All ids are collected before the first update. With {1 -> 2, 2 -> 3} and ids 10 and
            // 11, the list is (10, 2), (11, 3); the same method lets {1 -> 2, 2 -> 1} swap two
            // snapshots.
            std::vector<std::pair<int, int>> moves; // (id, new number)
            for (const auto& entry : numbers)
                for (int id : ids_from_number(db, entry.first))
                    moves.emplace_back(id, entry.second);
            SqlStmt::Ptr stmt = sql_prepare(db, k_update_number_by_id);
            for (const auto& move : moves)
            {
                // The pair is stored as (id, new number) but bound the other way round, since
                // :newValue comes first in the statement.
                sql_values::bind_all(*stmt, 1, move.second, move.first);
                stmt->step_done();
                // SQLite does not accept new bindings on a statement that has been stepped and not
                // reset, so the reset must come before the next round.
                stmt->reset();
                stmt->clear_bindings();
            }
        });
}

// Shifts all snapshots numbered start or higher by count, which may be negative. Two passes are
// used so that a row does not land on a number whose holder is still waiting to move.
ZSDBError SqliteTQSession::i_move_allsnapshot_bynumber(const int& start, const int& count)
{
    const int from = start;
    const int by = count;
    // A move that would carry the live state or push a snapshot below 0 is refused before anything
    // is written: the second statement would not bring such a row back from the temporary range.
    ZSDBError refused = run_reading<tq_session_move_allsnapshot_bynumber_error>(
        TQ_HERE,
        [&]
        {
            int bad = 0;
            // The limit is 0 because 0 is the lowest result the second pass recovers: number 3
            // moved by -3 becomes -10000, which matches its condition, while 3 moved by -4 becomes
            // -9999, which does not.
            sql_select_one_from_two(m_connection.handle(),
                                    "SELECT count(*) FROM snapshot WHERE number >= :start AND "
                                    "(id = -1 OR number + :count < 0)",
                                    from, by, bad);
            if (bad > 0)
                BOOST_THROW_EXCEPTION(
                    tq_session_snapshot_number_out_of_range_error() << errinfo_tq_session_err_msg_error(
                        "Moving the snapshots from " + std::to_string(from) + " by " + std::to_string(by) +
                        " would move the live state or give a snapshot a negative number"));
        });
    // Returning here means the changing operation is never begun for a refused move.
    if (!refused.ok())
        return refused;
    return run_changing<tq_session_move_allsnapshot_bynumber_error>(
        TQ_HERE,
        [&]
        {
            sqlite3* db = m_connection.handle();
            // With start 3 and count 2, number 4 becomes -(10000 + 4 + 2) = -10006. Numbers below
            // start are not touched.
            sql_one_shot(
                db, "UPDATE snapshot SET number = -(:tempLocation + number + :count) WHERE number >= :start",
                k_temp_location, by, from);
            // Undoes the offset: -10006 becomes 10006 - 10000 = 6. :tempLocation1 occurs twice but
            // is one parameter to SQLite, so a single value is bound.
            sql_one_shot(db,
                         "UPDATE snapshot SET number = (number * -1) - :tempLocation1 WHERE number <= "
                         "-:tempLocation1",
                         k_temp_location);
        });
}

// The id condition in the statement protects the live state: passing its number deletes nothing.
// The numbers of the remaining snapshots are not closed up here.
ZSDBError SqliteTQSession::i_delete_snapshot(int number)
{
    return run_changing<tq_session_delete_snapshot_error>(
        TQ_HERE, [&] { sql_one_shot(m_connection.handle(), k_delete_snapshot, number); });
}

ZSDBError SqliteTQSession::i_delete_multiple_snapshots(const std::vector<int>& numbers)
{
    return run_changing<tq_session_delete_multiple_snapshots_error>(
        TQ_HERE,
        [&]
        {
            SqlStmt::Ptr stmt = sql_prepare(m_connection.handle(), k_delete_snapshot);
            // The loop does not renumber between deletions, so all the numbers mean positions as
            // they were at the call: {2, 3} removes the snapshots at 2 and 3. A number listed
            // twice finds nothing the second time.
            for (int number : numbers)
            {
                sql_values::bind_all(*stmt, 1, number);
                stmt->step_done();
                stmt->reset();
                stmt->clear_bindings();
            }
        });
}

ZSDBError SqliteTQSession::i_get_snapshot_numbers_from_name(const std::string& name,
                                                            std::vector<int>& numbers)
{
    return run_reading<tq_session_get_snapshot_numbers_from_name_error>(
        TQ_HERE,
        [&]
        {
            // Names are not assumed to be unique, so all matching numbers are collected, in no
            // particular order.
            sql_select_many_from_one(m_connection.handle(),
                                     "SELECT number FROM snapshot WHERE id != -1 AND name = :name", name,
                                     numbers);
        });
}

bool SqliteTQSession::i_is_snapshot_exist_by_name(const std::string& name)
{
    try
    {
        // The check sits inside the try block so that a session that is not open answers false, as
        // a failed query does. A false result therefore does not prove that the name is free.
        check_open();
        int id = 0;
        return sql_select_one_from_one(m_connection.handle(),
                                       "SELECT id from snapshot WHERE id != -1 AND name = :name", name, id);
    }
    catch (...)
    {
        return false;
    }
}

bool SqliteTQSession::i_is_snapshot_exist_by_number(int number)
{
    try
    {
        // Errors also become false here. The live state's number gives false as well, because the
        // query leaves out id -1.
        check_open();
        return is_snapshot_exist_by_number(number);
    }
    catch (...)
    {
        return false;
    }
}

ZSDBError SqliteTQSession::i_get_max_snapshot_position(int& position)
{
    return run_reading<tq_session_get_max_snapshot_position_error>(
        TQ_HERE,
        [&] {
            // Unlike the count, this query includes the live state, so with no numbered snapshots
            // the result is the live state's own number.
            sql_select_one(m_connection.handle(), "SELECT Max(number) as MaxNumber from snapshot", position);
        });
}

ZSDBError SqliteTQSession::i_get_hot_snapshots_info(VecHotSnapshotInfo& hot_snapshots)
{
    return run_reading<tq_session_get_hot_snapshots_info_error>(TQ_HERE, [&]
                                                                { get_hot_snapshots_info(hot_snapshots); });
}

ZSDBError SqliteTQSession::i_get_snapshot_number_from_hot_number(int& snapshot_number, int hot_number)
{
    return run_reading<tq_session_get_snapshot_number_from_hot_number_error>(
        TQ_HERE,
        [&]
        {
            sqlite3* db = m_connection.handle();
            SqlStmt::Ptr stmt =
                sql_prepare(db, "SELECT snapshot_id FROM hot_snapshots WHERE number = :number");
            sql_values::bind_all(*stmt, 1, hot_number);
            // A hot number without a row is reported as not found, whereas a row holding NULL
            // succeeds with -1. Callers have to tell these two cases apart.
            if (!stmt->step_raw())
                return not_found();
            // An unassigned hot number holds NULL: it names no snapshot (read as an id, 0 would name one).
            if (stmt->column_type(0) == SQLITE_NULL)
            {
                snapshot_number = -1;
                return ZSDBError();
            }
            const int id = stmt->column_int(0);
            // This resets the pointer, not the statement, so the first query is released before
            // the second one runs. The id has to be read before this.
            stmt.reset();
            sql_select_one_from_one(db, "SELECT number FROM snapshot WHERE id = :id", id, snapshot_number);
            return ZSDBError();
        });
}

ZSDBError SqliteTQSession::i_set_hot_snapshots_snapshot_number(int snapshot_number, int hot_number)
{
    // A changing operation for the reason i_rename_snapshot gives.
    return run_changing<tq_session_set_hot_snapshots_snapshot_number_error>(
        TQ_HERE,
        [&]
        {
            int id = 0;
            // An unknown snapshot number leaves the hot number's present assignment in place, and
            // the operation still ends without an error.
            if (!get_snapshot_id_from_number(snapshot_number, id))
                return;
            sql_one_shot(m_connection.handle(), k_update_hot, id, hot_number);
        });
}

} // namespace tq_session
