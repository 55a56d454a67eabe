// SqliteTQSession: storing the live state into a snapshot, recalling a snapshot into the live state,
// and pasting one rack's or plug-in's live state into many snapshots.
//
// Store and recall pair the live rows with the snapshot's rows by their key (plug id, setup type),
// walking both lists in key order. A snapshot need not hold a row for every live row (an imported one
// often does not), so pairing by position would apply the wrong rows after the first gap. Only rows
// that differ are written: a recall during a show touches as little as it can.
#include "session/store/SqliteOperation.h"

#include "session/records/ZSTQChainer.h"
#include "session/sqlite/SqlStatements.h"
#include "session/store/SqliteSnapshotErrors.h"

#include <boost/throw_exception.hpp>

#include <algorithm>

namespace tq_session
{

namespace
{

typedef SqliteTQSession::PluginSnapshotInfo Row;
typedef SqliteTQSession::VecPluginSnapshotInfo Rows;

const char k_select_rows[] = "SELECT plug_id, bypass, mute, preset_id, setup_type_id \n"
                             "FROM snapshot_plugin \n"
                             "WHERE snapshot_id = :snapshot_id \n"
                             "ORDER BY plug_id ASC, setup_type_id ASC";

const char k_select_recall_rows[] =
    "SELECT sp.plug_id, sp.bypass, sp.mute, sp.preset_id, sp.setup_type_id, \n"
    "       plug.slot, rack.number, sp.id \n"
    "FROM snapshot_plugin AS sp, plug, rack \n"
    "WHERE sp.snapshot_id = :snapshot_id AND plug.id = sp.plug_id AND \n"
    "      rack.id = plug.chainer_id AND rack.recall_safe = 0 AND \n"
    "      plug.recall_safe = 0 \n"
    "ORDER BY sp.plug_id ASC, sp.setup_type_id ASC";

const char k_update_row[] =
    "UPDATE snapshot_plugin SET bypass = :bypass, mute = :mute, preset_id = :preset_id \n"
    "WHERE plug_id = :plug_id AND setup_type_id = :setup_type_id AND "
    "snapshot_id = :snapshot_id";

const char k_update_live_row[] = "UPDATE snapshot_plugin SET bypass = :bypass, mute = :mute, preset_id = "
                                 ":preset_id \n"
                                 "WHERE plug_id = :plug_id AND setup_type_id = :setup_type_id AND "
                                 "snapshot_id = -1";

// The same for a live row known by its own id, when no other live row has its key.
const char k_update_live_row_by_id[] =
    "UPDATE snapshot_plugin SET bypass = :bypass, mute = :mute, preset_id = :preset_id WHERE id = :id";

const char k_insert_row[] =
    "insert into snapshot_plugin ( id,  plug_id,  snapshot_id,  bypass,  mute, preset_id,  setup_type_id)\n"
    "values                      (:id, :plug_id, :snapshot_id, :bypass, :mute, :preset_id, :setup_type_id)";

// Written only when it names another snapshot: recalling the current one again writes nothing.
const char k_update_last_recalled[] = "UPDATE hot_snapshots SET snapshot_id = (SELECT id from snapshot WHERE "
                                      "number = :number) WHERE number = -1 AND snapshot_id IS NOT "
                                      "(SELECT id from snapshot WHERE number = :number)";

const char k_select_rack_live_rows[] =
    "SELECT sp.plug_id, sp.bypass, sp.mute, sp.preset_id, sp.setup_type_id \n"
    "FROM rack, plug, snapshot_plugin AS sp \n"
    "WHERE rack.number = :rack_number AND plug.chainer_id = rack.id AND \n"
    "      sp.plug_id = plug.id AND sp.snapshot_id = -1";

const char k_select_plug_live_rows[] =
    "SELECT sp.plug_id, sp.bypass, sp.mute, sp.preset_id, sp.setup_type_id \n"
    "FROM rack, plug, snapshot_plugin AS sp \n"
    "WHERE rack.number = :rack_number AND plug.chainer_id = rack.id AND \n"
    "      plug.slot = :slot AND sp.plug_id = plug.id AND sp.snapshot_id = -1";

const char k_update_row_in_snapshot[] =
    "UPDATE snapshot_plugin SET bypass = :bypass, mute = :mute, preset_id = :preset_id \n"
    "WHERE snapshot_id = (SELECT DISTINCT id from snapshot WHERE number = :number) AND \n"
    "      plug_id = :plug_id AND setup_type_id = :setup_type_id";

const char k_select_tamsel_preset_rows[] =
    "SELECT sdp.snapshot_id, sdp.bypass, sdp.mute, sdp.setup_type_id, dp.preset, dp.hash \n"
    "FROM snapshot_tamsel_plugin AS sdp, tamsel_plugin_preset AS dp \n"
    "WHERE sdp.preset_id = dp.id \n"
    "ORDER BY sdp.snapshot_id ASC, sdp.setup_type_id ASC";

const char k_select_tamsel_rack_preset_rows[] =
    "SELECT sp.snapshot_id, sp.bypass, sp.mute, sp.setup_type_id, pp.preset, pp.hash \n"
    "FROM rack, plug, snapshot_plugin AS sp, plugin_preset AS pp \n"
    "WHERE rack.number = :rack_number AND plug.chainer_id = rack.id AND sp.plug_id = plug.id AND \n"
    "      sp.preset_id = pp.id \n"
    "ORDER BY sp.snapshot_id ASC, sp.setup_type_id ASC";

// What a NULL integer column reads as: no id, slot or setup type is ever this.
const int k_missing_int = -999;

int int_or_missing(SqlStmt& stmt, int column)
{
    return stmt.column_type(column) == SQLITE_NULL ? k_missing_int : stmt.column_int(column);
}

bool flag(SqlStmt& stmt, int column)
{
    return stmt.column_type(column) != SQLITE_NULL && stmt.column_int(column) != 0;
}

// Columns plug_id, bypass, mute, preset_id, setup_type_id and, with `placed`, slot, rack number and
// the row's id, of the row the statement stands on.
Row read_row(SqlStmt& stmt, bool placed)
{
    Row row;
    row.m_plug_id = int_or_missing(stmt, 0);
    row.m_bypass = flag(stmt, 1);
    row.m_mute = flag(stmt, 2);
    row.m_preset_id = int_or_missing(stmt, 3);
    row.m_setup_type_id = int_or_missing(stmt, 4);
    if (placed)
    {
        row.m_slot = int_or_missing(stmt, 5);
        row.m_rack_number = int_or_missing(stmt, 6);
        row.m_row_id = int_or_missing(stmt, 7);
    }
    return row;
}

void read_rows(SqlStmt& stmt, Rows& rows, bool placed)
{
    while (stmt.step_raw())
        rows.push_back(read_row(stmt, placed));
}

// Columns snapshot_id, bypass, mute, setup_type_id, preset and hash of every row.
void read_preset_rows(SqlStmt& stmt, SqliteTQSession::VecSnapshot_Plugin_Info& rows)
{
    while (stmt.step_raw())
    {
        SqliteTQSession::Snapshot_Plugin_Info info;
        info.m_snapshot_id = int_or_missing(stmt, 0);
        info.m_bypass = flag(stmt, 1);
        info.m_mute = flag(stmt, 2);
        info.m_setup_type_id = int_or_missing(stmt, 3);
        info.m_plug_preset = stmt.column_text(4);
        info.m_plug_preset_hash_value = stmt.column_text(5);
        rows.push_back(info);
    }
}

bool key_less(const Row& a, const Row& b)
{
    return a.m_plug_id < b.m_plug_id || (a.m_plug_id == b.m_plug_id && a.m_setup_type_id < b.m_setup_type_id);
}

// SQL already returns the rows in key order; this only guards the merge against a row order it did
// not expect (NULL keys read as k_missing_int, for one).
void sort_by_key(Rows& rows)
{
    if (!std::is_sorted(rows.begin(), rows.end(), key_less))
        std::stable_sort(rows.begin(), rows.end(), key_less);
}

// Walks `walked` in key order and hands each row with the row of `other` that has its key, or null.
// Rows of `other` without a partner are passed over; `other` is never read past its end.
template <class OnRow> void pair_by_key(const Rows& walked, const Rows& other, OnRow&& on_row)
{
    std::size_t j = 0;
    for (const Row& row : walked)
    {
        while (j < other.size() && key_less(other[j], row))
            ++j;
        const bool match = j < other.size() && !key_less(row, other[j]);
        on_row(row, match ? &other[j] : nullptr);
    }
}

bool state_differs(const Row& a, const Row& b)
{
    return a.m_mute != b.m_mute || a.m_bypass != b.m_bypass || a.m_preset_id != b.m_preset_id;
}

void run_reused(SqlStmt& stmt)
{
    stmt.step_done();
    stmt.reset();
    stmt.clear_bindings();
}

void throw_live_state(const char* what)
{
    BOOST_THROW_EXCEPTION(tq_session_live_state_snapshot_error() << errinfo_tq_session_err_msg_error(
                              std::string("The live state (snapshot id -1) cannot be ") + what +
                              " itself; name a stored snapshot"));
}

ZSDBError not_found()
{
    ZSDBError result;
    result.code = eDB_NotFound;
    return result;
}

} // namespace

// Row readers ------------------------------------------------------------------------------------

void SqliteTQSession::get_snapshot_plugin_info_from_snapshot_id(int snapshot_id, VecPluginSnapshotInfo& rows)
{
    SqlStmt::Ptr stmt = kept_statement(k_select_recall_rows);
    sql_values::bind_all(*stmt, 1, snapshot_id);
    read_rows(*stmt, rows, true);
}

bool SqliteTQSession::get_racks_plugin_snapshot_info(int rack_number, VecPluginSnapshotInfo& rows)
{
    rows.clear();
    SqlStmt::Ptr stmt = sql_prepare(m_connection.handle(), k_select_rack_live_rows);
    sql_values::bind_all(*stmt, 1, rack_number);
    read_rows(*stmt, rows, false);
    return !rows.empty();
}

bool SqliteTQSession::get_plug_plugin_snapshot_info(int rack_number, int slot, PluginSnapshotInfo& row)
{
    SqlStmt::Ptr stmt = sql_prepare(m_connection.handle(), k_select_plug_live_rows);
    sql_values::bind_all(*stmt, 1, rack_number, slot);
    if (!stmt->step_raw())
        return false;
    row = read_row(*stmt, false);
    return true;
}

void SqliteTQSession::get_snapshot_tamsel_plugin_infos_for_tamsel(VecSnapshot_Plugin_Info& rows)
{
    SqlStmt::Ptr stmt = sql_prepare(m_connection.handle(), k_select_tamsel_preset_rows);
    read_preset_rows(*stmt, rows);
}

void SqliteTQSession::get_snapshot_plugin_infos_for_tamsel(VecSnapshot_Plugin_Info& rows)
{
    SqlStmt::Ptr stmt = sql_prepare(m_connection.handle(), k_select_tamsel_rack_preset_rows);
    sql_values::bind_all(*stmt, 1, kTamselRackNumber);
    read_preset_rows(*stmt, rows);
}

// Store ------------------------------------------------------------------------------------------

void SqliteTQSession::copy_snapshot_from_to(int source_id, int destination_id)
{
    check_open();
    if (destination_id == -1)
        throw_live_state("stored over");
    sqlite3* db = m_connection.handle();

    Rows destination;
    Rows source;
    SqlStmt::Ptr select = sql_prepare(db, k_select_rows);
    sql_values::bind_all(*select, 1, destination_id);
    read_rows(*select, destination, false);
    select->reset();
    select->clear_bindings();
    sql_values::bind_all(*select, 1, source_id);
    read_rows(*select, source, false);
    select.reset();
    sort_by_key(destination);
    sort_by_key(source);

    SqlStmt::Ptr update = sql_prepare(db, k_update_row);
    SqlStmt::Ptr insert;
    pair_by_key(source, destination,
                [&](const Row& s, const Row* d)
                {
                    if (d != nullptr)
                    {
                        if (!state_differs(s, *d))
                            return;
                        sql_values::bind_all(*update, 1, s.m_bypass, s.m_mute, s.m_preset_id, s.m_plug_id,
                                             s.m_setup_type_id, destination_id);
                        run_reused(*update);
                        return;
                    }
                    // The snapshot has no row for this plug and setup (an imported snapshot may lack
                    // some): after a store it must hold the whole live state, so the row is added.
                    if (!insert)
                        insert = sql_prepare(db, k_insert_row);
                    sql_values::bind_all(*insert, 1, next_id("snapshot_plugin"), s.m_plug_id, destination_id,
                                         s.m_bypass, s.m_mute, s.m_preset_id, s.m_setup_type_id);
                    run_reused(*insert);
                });
}

void SqliteTQSession::save_snapshot(int number)
{
    int id = 0;
    if (!get_snapshot_id_from_number(number, id))
        BOOST_THROW_EXCEPTION(tq_session_snapshot_not_found_error());
    copy_snapshot_from_to(-1, id);
}

ZSDBError SqliteTQSession::i_save_snapshot(int number)
{
    // Naming the live state is refused before anything is written, so an open batch goes on.
    ZSDBError refused = run_reading<tq_session_save_snapshot_error>(
        TQ_HERE,
        [&]
        {
            int id = 0;
            if (get_snapshot_id_from_number(number, id) && id == -1)
                throw_live_state("stored over");
        });
    if (!refused.ok())
        return refused;
    return run_changing<tq_session_save_snapshot_error>(TQ_HERE, [&] { save_snapshot(number); });
}

// Recall -----------------------------------------------------------------------------------------

ZSDBError SqliteTQSession::i_select_snapshot(int number, MapRecalledSnapshotRacksPlugins& changed)
{
    changed.clear();
    int id = 0;
    bool found = false;
    ZSDBError looked_up =
        run_reading<tq_session_select_snapshot_error>(TQ_HERE,
                                                      [&]
                                                      {
                                                          found = get_snapshot_id_from_number(number, id);
                                                          if (found && id == -1)
                                                              throw_live_state("recalled into");
                                                      });
    // An unknown number recalls nothing and is no failure.
    if (!looked_up.ok() || !found)
        return looked_up;

    // Its own transaction's commit does not wait for the disk (set_log_sync_waits).
    m_log_sync_deferred_next = true;
    ZSDBError result = run_changing<tq_session_select_snapshot_error>(
        TQ_HERE,
        [&]
        {
            m_log_sync_deferred_next = false;
            // Both lists are read before anything is written.
            Rows snapshot;
            Rows live;
            get_snapshot_plugin_info_from_snapshot_id(id, snapshot);
            get_snapshot_plugin_info_from_snapshot_id(-1, live);
            sort_by_key(snapshot);
            sort_by_key(live);

            SqlStmt::Ptr update = kept_statement(k_update_live_row);
            SqlStmt::Ptr update_by_id = kept_statement(k_update_live_row_by_id);
            pair_by_key(snapshot, live,
                        [&](const Row& a, const Row* l)
                        {
                            if (l == nullptr)
                                return; // no live row for it: nothing to recall into
                            // A rack's own row carries the chain preset; its flags are not compared.
                            const bool differs =
                                a.m_slot == -1 ? a.m_preset_id != l->m_preset_id : state_differs(a, *l);
                            if (!differs)
                                return;
                            // The partner is the first live row with its key (they are sorted); only
                            // a key that no other live row shares is written by the row's id alone.
                            const std::size_t at = static_cast<std::size_t>(l - live.data());
                            const bool shared = at + 1 < live.size() && !key_less(*l, live[at + 1]);
                            if (!shared && l->m_row_id != k_missing_int)
                            {
                                sql_values::bind_all(*update_by_id, 1, a.m_bypass, a.m_mute, a.m_preset_id,
                                                     l->m_row_id);
                                run_reused(*update_by_id);
                            }
                            else
                            {
                                sql_values::bind_all(*update, 1, a.m_bypass, a.m_mute, a.m_preset_id,
                                                     a.m_plug_id, a.m_setup_type_id);
                                run_reused(*update);
                            }
                            std::vector<int>& slots = changed[a.m_rack_number];
                            if (a.m_slot != -1 &&
                                std::find(slots.begin(), slots.end(), a.m_slot) == slots.end())
                                slots.push_back(a.m_slot);
                        });
            sql_one_shot(kept_statement(k_update_last_recalled), number);
        });
    m_log_sync_deferred_next = false; // also when the store refused before it began
    if (!result.ok())
        changed.clear();
    return result;
}

// Global paste -----------------------------------------------------------------------------------

void SqliteTQSession::update_plugin_snapshot_table(const std::vector<int>& numbers,
                                                   const VecPluginSnapshotInfo& rows)
{
    SqlStmt::Ptr stmt = sql_prepare(m_connection.handle(), k_update_row_in_snapshot);
    for (int number : numbers)
        for (const Row& row : rows)
        {
            sql_values::bind_all(*stmt, 1, row.m_bypass, row.m_mute, row.m_preset_id, number, row.m_plug_id,
                                 row.m_setup_type_id);
            run_reused(*stmt);
        }
}

void SqliteTQSession::update_plugin_snapshot_table(const std::vector<int>& numbers,
                                                   const PluginSnapshotInfo& row)
{
    update_plugin_snapshot_table(numbers, VecPluginSnapshotInfo(1, row));
}

ZSDBError SqliteTQSession::i_global_paste_rack_to_snapshots(int rack_number,
                                                            const std::vector<int>& snapshots)
{
    if (snapshots.empty())
        return run_reading<tq_session_global_paste_rack_to_snapshots_error>(TQ_HERE, [] {});
    return run_changing<tq_session_global_paste_rack_to_snapshots_error>(
        TQ_HERE,
        [&]
        {
            Rows rows;
            if (!get_racks_plugin_snapshot_info(rack_number, rows))
                return not_found();
            update_plugin_snapshot_table(snapshots, rows);
            return ZSDBError();
        });
}

ZSDBError SqliteTQSession::i_global_paste_plugin_to_snapshots(int rack_number, int slot,
                                                              const std::vector<int>& snapshots)
{
    if (snapshots.empty())
        return run_reading<tq_session_global_paste_plugin_to_snapshots_error>(TQ_HERE, [] {});
    return run_changing<tq_session_global_paste_plugin_to_snapshots_error>(
        TQ_HERE,
        [&]
        {
            Row row;
            if (!get_plug_plugin_snapshot_info(rack_number, slot, row))
                return not_found();
            update_plugin_snapshot_table(snapshots, row);
            return ZSDBError();
        });
}

} // namespace tq_session
