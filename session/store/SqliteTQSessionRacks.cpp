// SqliteTQSession: racks and their chains. User racks are numbered 0..n-1 without gaps, the
// automixer's rack is 501 and never renumbered; each rack has a plug row of its own at slot -1 whose
// state rows carry the rack preset of every snapshot.
#include "session/store/SqliteOperation.h"

#include "session/records/ZSTQChainer.h"
#include "session/xml/chunks/ChainerMuteBypassPresetParser.h"
#include "session/sqlite/SqlStatements.h"
#include "session/store/SqliteRackErrors.h"

#include <boost/throw_exception.hpp>

#include <map>
#include <string>
#include <utility>

namespace tq_session
{

namespace
{

// Keeps user racks clear of the range add_chainer uses while it renumbers: numbers 0 to 99 are
// lifted to 101 to 200, above every resting user number and still below the automixer's 501.
const int k_rack_number_limit = 100;
// Only a first reservation for a rack's plug-in list in get_racks, not a limit; a longer chain
// makes the vector grow.
const std::size_t k_slots = 8;

// A state row for every snapshot, the live state (-1) included.
const char k_insert_state_for_every_snapshot[] = "insert into snapshot_plugin ( id     ,  plug_id,  "
                                                 "snapshot_id,  bypass,  mute,  preset_id,  setup_type_id)\n"
                                                 "select get_next_id('snapshot_plugin'), :plug_id,  "
                                                 "snapshot.id, :bypass, :mute, :preset_id, :setup_type_id \n"
                                                 "from snapshot";

// Unlike the statement above, this writes a single row for the snapshot named by the caller. The
// import uses it with snapshot -1, the live state.
const char k_insert_state_row[] =
    "insert into snapshot_plugin ( id,  plug_id,  snapshot_id,  bypass,  mute, preset_id,  setup_type_id)\n"
    "values                      (:id, :plug_id, :snapshot_id, :bypass, :mute, :preset_id, :setup_type_id)";

// get_racks reads the columns by position and binds the rack number limit before the snapshot id,
// so a change of order here must be made there too. All joins are inner: a rack appears only if it
// has a plug row at slot -1, with a state row in the requested snapshot and a preset row for that
// state.
const char k_select_racks[] =
    "SELECT rack.number, rack.rack_access_id, rack.name, rack.group_number, rack.mode, rack.in_channel,\n"
    "       rack.out_channel, rack.side_chain_channel, rack.active, rack.recall_safe, rack.monitor_channel,\n"
    "       plugin_preset.preset, plug.plugin_name, rack.side_chain_type\n"
    "FROM rack, plugin_preset, plug, snapshot_plugin\n"
    "WHERE plug.chainer_id = rack.id AND plug.slot = -1 AND rack.number < :tamsel_rack_number\n"
    "  AND snapshot_plugin.plug_id = plug.id AND snapshot_plugin.snapshot_id = :snpshotId\n"
    "  AND plugin_preset.id = snapshot_plugin.preset_id\n"
    "ORDER BY rack.number ASC";

// A slot may hold state rows for several setups, and only those of setup type 0 are returned. The
// automixer's rack is not filtered out here; get_racks drops its plug-ins because their rack is
// not in its list. The sort by slot is what puts each rack's plug-ins in chain order.
const char k_select_rack_plugs[] =
    "SELECT rack.number, plug.slot, plug.plugin_name, plug.plugin_id, plug.disabled, plug.side_chain,\n"
    "       plug.recall_safe, plug.hot_plugin, plug.vendor_name, snapshot_plugin.bypass, "
    "snapshot_plugin.mute,\n"
    "       plugin_preset.preset\n"
    "FROM rack, plug, snapshot_plugin, plugin_preset\n"
    "WHERE plug.slot > -1 AND plug.chainer_id = rack.id\n"
    "  AND snapshot_plugin.plug_id = plug.id AND snapshot_plugin.snapshot_id = :snpshotId\n"
    "  AND snapshot_plugin.setup_type_id = 0 AND plugin_preset.id = snapshot_plugin.preset_id\n"
    "ORDER BY rack.number ASC, plug.slot ASC";

// SQLite reads a NULL as the integer 0, so the type is tested first to keep an unset column apart
// from a stored 0.
int int_column(SqlStmt& stmt, int column, int null_value)
{
    return stmt.column_type(column) == SQLITE_NULL ? null_value : stmt.column_int(column);
}

// NULL counts as false and every non-zero number as true.
bool bool_column(SqlStmt& stmt, int column)
{
    return stmt.column_type(column) != SQLITE_NULL && stmt.column_int(column) != 0;
}

} // namespace

// The id starts at -1, which stands for "no such rack"; check_rack_slot and i_delete_rack both
// test for a negative result.
int SqliteTQSession::get_rack_id(int rack_number)
{
    int id = -1;
    sql_select_one_from_one(m_connection.handle(), "SELECT id FROM rack WHERE number = :number", rack_number,
                            id);
    return id;
}

// Leaves out the rack's own row at slot -1. Because slots have no gaps, the count is also the slot
// at which the next plug-in would be appended.
int SqliteTQSession::count_rack_plugs(int rack_id)
{
    int count = 0;
    sql_select_one_from_one(m_connection.handle(),
                            "SELECT count(*) FROM plug WHERE chainer_id = :chainer_id AND slot >= 0", rack_id,
                            count);
    return count;
}

// Returns -1 when the rack or the slot does not exist. Passing slot -1 finds the rack's own plug
// row, so the result must not be confused with the slot.
int SqliteTQSession::get_plug_id(int rack_number, int slot)
{
    int id = -1;
    if (!sql_select_one_from_two(m_connection.handle(),
                                 "SELECT plug.id FROM rack, plug WHERE rack.number = :number AND rack.id = "
                                 "plug.chainer_id AND plug.slot = :slot",
                                 rack_number, slot, id))
        return -1;
    return id;
}

void SqliteTQSession::insert_rack(int id, int number, int access_id, const std::string& name,
                                  int group_number, ZERackMode mode, int in_channel, int out_channel,
                                  int side_chain_channel, bool active, bool recall_safe, int monitor_channel)
{
    // Emptied before the new row is written, here and in insert_plug, so nothing it holds outlives
    // a change to the rack or plug rows.
    m_import_plug_ids.clear();
    sql_one_shot(
        m_connection.handle(),
        "insert into rack ( id,  number,  rack_access_id,  name,  group_number,  mode,  in_channel,  "
        "out_channel,  side_chain_channel,  active,  recall_safe,  monitor_channel)\n"
        "values           (:id, :number, :rack_access_id, :name, :group_number, :mode, :in_channel, "
        ":out_channel, :side_chain_channel, :active, :recall_safe, :monitor_channel)",
        id, number, access_id, name, group_number, mode, in_channel, out_channel, side_chain_channel, active,
        recall_safe, monitor_channel);
}

void SqliteTQSession::insert_plug(int id, int chainer_id, int slot, const std::string& plugin_name,
                                  const std::string& plugin_id, bool disabled, bool side_chain,
                                  bool recall_safe, int hot_plugin, const std::string& vendor_name)
{
    m_import_plug_ids.clear();
    sql_one_shot(
        m_connection.handle(),
        "insert into plug ( id,  chainer_id,  slot,  plugin_name,  plugin_id,  disabled,  side_chain,  "
        "recall_safe,  hot_plugin, vendor_name)\n"
        "values           (:id, :chainer_id, :slot, :plugin_name, :plugin_id, :disabled, :side_chain, "
        ":recall_safe, :hot_plugin, :vendor_name)",
        id, chainer_id, slot, plugin_name, plugin_id, disabled, side_chain, recall_safe, hot_plugin,
        vendor_name);
}

// Inserts a rack in the middle of the numbering and gives it state in every snapshot, whereas the
// insert_rack taking a record writes the live state only and renumbers nothing. The work spans
// many statements, so it must run inside a change, as i_add_chainer arranges; a record of another
// type throws before anything is written.
void SqliteTQSession::add_chainer(const ZSChainer& chainer, int* access_id)
{
    const ZSTQChainer* rack = dynamic_cast<const ZSTQChainer*>(&chainer);
    if (rack == nullptr)
        BOOST_THROW_EXCEPTION(tq_session_insert_value_error() << errinfo_tq_session_err_msg_error(
                                  "A rack must be given as a ZSTQChainer record"));
    sqlite3* db = m_connection.handle();

    // Make room at the new rack's position; the detour by 100 keeps two racks from ever sharing a number.
    sql_one_shot(
        db,
        "UPDATE rack SET number = number + 1 + 100 WHERE number >= :number AND number < :tamsel_rack_number",
        rack->m_number, kTamselRackNumber);
    // Adding at number 1 of 0, 1, 2 lifts 1 and 2 to 102 and 103 above, and here they become 2 and
    // 3. The condition finds the lifted racks by number > 100 alone. For the automixer's own
    // number neither update matches a rack it should not, since both stop below it.
    sql_one_shot(db,
                 "UPDATE rack SET number = number - 100 WHERE number > 100 AND number < :tamsel_rack_number",
                 kTamselRackNumber);

    const int rack_id = next_id("rack");
    // The access id is the row id plus one, so row 7 has access id 8. The same sum is returned
    // through access_id at the end, and the two must stay equal.
    insert_rack(rack_id, rack->m_number, rack_id + 1, rack->m_name, rack->m_group_number, rack->m_mode,
                rack->m_in_channel, rack->m_out_channel, rack->m_side_chain_channel, rack->m_active,
                rack->m_recall_safe, rack->m_monitor_channel);

    // Without this row, its state rows and their preset, k_select_racks would not return the rack
    // at all.
    const int chainer_plug_id = next_id("plug");
    insert_plug(chainer_plug_id, rack_id, -1, rack->m_plug_name, std::string(), false, false, false, -1,
                "Zefra");
    const int rack_preset_id = insert_plugin_preset(rack->m_preset);
    // The two false values are not the rack's real flags: get_racks takes a rack's bypass and mute
    // from its preset text.
    sql_one_shot(db, k_insert_state_for_every_snapshot, chainer_plug_id, false, false, rack_preset_id,
                 eSetupType_A);

    // One plug row per slot; each setup entry of a slot adds that slot's state rows.
    std::map<int, int> slot_plugs;
    for (const ZSPlug& plug : rack->m_plugs)
    {
        const int plug_id = slot_plug_id(rack_id, plug, slot_plugs);
        const int preset_id = insert_plugin_preset(plug.m_preset);
        sql_one_shot(db, k_insert_state_for_every_snapshot, plug_id, plug.m_bypass, plug.m_mute, preset_id,
                     plug.m_setup_type);
    }

    // Set last, so an exception from any insert leaves the caller's variable as it was. A null
    // pointer means the caller does not want the id.
    if (access_id != nullptr)
        *access_id = rack_id + 1;
}

// 99 passes and 100 is refused. The automixer's number would fail this check, so callers must
// leave its rack out before calling.
void SqliteTQSession::check_rack_number(int rack_number)
{
    if (rack_number >= k_rack_number_limit)
        BOOST_THROW_EXCEPTION(tq_session_rack_number_out_of_range_error() << errinfo_tq_session_err_msg_error(
                                  "Rack number " + std::to_string(rack_number) +
                                  " is out of range: racks are numbered below " +
                                  std::to_string(k_rack_number_limit)));
}

// Takes the number from the record as it is, without making room among the racks already stored,
// so the records of an import must bring numbers that fit together.
void SqliteTQSession::insert_rack(const ZSTQChainer& rack)
{
    // The import's one transaction then leaves nothing of the file; the automixer's rack keeps its
    // fixed number, which no renumbering touches.
    if (rack.m_number != kTamselRackNumber)
        check_rack_number(rack.m_number);
    const int rack_id = next_id("rack");
    const int chainer_plug_id = next_id("plug");
    insert_rack(rack_id, rack.m_number, rack_id + 1, rack.m_name, rack.m_group_number, rack.m_mode,
                rack.m_in_channel, rack.m_out_channel, rack.m_side_chain_channel, rack.m_active,
                rack.m_recall_safe, rack.m_monitor_channel);
    insert_plug(chainer_plug_id, rack_id, -1, rack.m_plug_name, std::string(), false, false, false, -1,
                "Zefra");
    const int rack_preset_id = insert_plugin_preset(rack.m_preset);
    // Snapshot -1 is the live state; rows for other snapshots are not created here.
    sql_one_shot(m_connection.handle(), k_insert_state_row, next_id("snapshot_plugin"), chainer_plug_id, -1,
                 false, false, rack_preset_id, eSetupType_A);
    insert_rack_plugs(rack_id, rack.m_plugs);
}

// The slot map lives for one call, because slot numbers repeat from rack to rack and a shared map
// would tie one rack's plug-ins to another's rows.
void SqliteTQSession::insert_rack_plugs(int rack_id, const std::vector<ZSPlug>& plugs)
{
    std::map<int, int> slot_plugs;
    for (const ZSPlug& plug : plugs)
    {
        const int plug_id = slot_plug_id(rack_id, plug, slot_plugs);
        const int preset_id = insert_plugin_preset(plug.m_preset);
        sql_one_shot(m_connection.handle(), k_insert_state_row, next_id("snapshot_plugin"), plug_id, -1,
                     plug.m_bypass, plug.m_mute, preset_id, plug.m_setup_type);
    }
}

// The first entry seen for a slot creates the plug row, and later entries get its id back. Entries
// for slots 0, 0 and 1 therefore make two plug rows. Name, vendor and the other plug columns come
// from the first entry; later ones contribute only the state their caller writes.
int SqliteTQSession::slot_plug_id(int rack_id, const ZSPlug& plug, std::map<int, int>& slot_plugs)
{
    auto found = slot_plugs.find(plug.m_slot);
    if (found != slot_plugs.end())
        return found->second;
    const int plug_id = next_id("plug");
    slot_plugs[plug.m_slot] = plug_id;
    insert_plug(plug_id, rack_id, plug.m_slot, plug.m_plugin_name, plug.m_plugin_id, plug.m_disabled,
                plug.m_side_chain, plug.m_recall_safe, plug.m_hot_plugin, plug.m_vendor_name);
    return plug_id;
}

// Works in three passes: the rack rows, then the flags from their preset texts, then the plug-ins
// attached to the racks found. The two selects must see the same state of the file, which the
// transaction held by i_get_racks provides. An exception can leave the list partly filled.
void SqliteTQSession::get_racks(VecZSTQChainer& racks, int snapshot_id)
{
    racks.clear();
    // Plug-ins are placed by their rack's number; a number seen twice keeps its first rack.
    std::map<int, std::size_t> position_of;

    SqlStmt::Ptr stmt = kept_statement(k_select_racks);
    sql_values::bind_all(*stmt, 1, kTamselRackNumber, snapshot_id);
    while (stmt->step_raw())
    {
        ZSTQChainer rack;
        rack.m_number = int_column(*stmt, 0, -999);
        rack.m_rack_access_id = int_column(*stmt, 1, -1);
        rack.m_name = stmt->column_text(2);
        rack.m_group_number = int_column(*stmt, 3, -1);
        // A NULL mode becomes 1, not the -1 used for the neighbouring columns, and the stored
        // number is cast without a range check.
        rack.m_mode = static_cast<ZERackMode>(int_column(*stmt, 4, 1));
        rack.m_in_channel = int_column(*stmt, 5, -1);
        rack.m_out_channel = int_column(*stmt, 6, -1);
        rack.m_side_chain_channel = int_column(*stmt, 7, -1);
        rack.m_active = bool_column(*stmt, 8);
        rack.m_recall_safe = bool_column(*stmt, 9);
        rack.m_monitor_channel = int_column(*stmt, 10, -1);
        rack.m_preset = stmt->column_text(11);
        rack.m_plug_name = stmt->column_text(12);
        rack.m_side_chain_type = int_column(*stmt, 13, -1);
        if (position_of.count(rack.m_number) != 0)
            continue;
        // An index is kept instead of a pointer, because push_back may move the records when the
        // vector grows. The size before the push is the position the rack is about to take.
        position_of[rack.m_number] = racks.size();
        racks.push_back(std::move(rack));
    }
    // The finished select is let go before the parsing starts, not held until the variable takes
    // the second one.
    stmt.reset();

    // A rack stored without a preset text has no flags to read; any other text must be a rack preset.
    // One reader serves every rack, and only for a text that differs from the one last read for that
    // rack (a recall reads every rack but changes few rack texts) and from those read for the racks
    // before it in this reading (racks often store the same text). A text that fails to read is not
    // remembered, so it fails again on the next read.
    bool bypass = false;
    // The reader is built on these two variables, and each read leaves its result in them; they
    // must outlive it and be copied out before the next read.
    bool mute = false;
    ChainerMuteBypassPresetParser flags(bypass, mute);
    std::map<std::string, std::pair<bool, bool>> read_now;
    // Protects m_rack_flags, which outlives the call and is shared by concurrent readers. The
    // guard lasts to the end of the function, so the second select runs under it too. The mutex
    // for counting readers is not held meanwhile.
    std::lock_guard<std::mutex> remembered(m_rack_flags_mutex);
    for (ZSTQChainer& rack : racks)
    {
        rack.m_bypass = false;
        rack.m_mute = false;
        if (rack.m_preset.empty())
            continue;
        // A rack seen for the first time gets an empty entry, which cannot equal the non-empty
        // text and so forces a read. Entries are keyed by rack number, yet renumbering cannot make
        // them wrong: the flags depend on the text alone, and a different text is read again.
        RackFlags& last = m_rack_flags[rack.m_number];
        if (last.preset != rack.m_preset)
        {
            // Stays empty if the read below throws, and the new text is stored only once its flags
            // are known.
            last.preset.clear();
            auto known = read_now.find(rack.m_preset);
            if (known == read_now.end())
            {
                flags.read(rack.m_preset.c_str());
                // Three racks with the same new text cause one read; the second and third find the
                // pair here.
                known = read_now.emplace(rack.m_preset, std::make_pair(bypass, mute)).first;
            }
            last.preset = rack.m_preset;
            last.bypass = known->second.first;
            last.mute = known->second.second;
        }
        rack.m_bypass = last.bypass;
        rack.m_mute = last.mute;
    }

    stmt = kept_statement(k_select_rack_plugs);
    sql_values::bind_all(*stmt, 1, snapshot_id);
    while (stmt->step_raw())
    {
        auto position = position_of.find(stmt->column_int(0));
        if (position == position_of.end())
            continue; // the automixer's plug-ins, or a rack without a state row in this snapshot
        // The reference stays valid while it is used, since no rack is added to the list any more.
        std::vector<ZSPlug>& plugs = racks[position->second].m_plugs;
        if (plugs.empty())
            plugs.reserve(k_slots); // each rack's plug-ins taken without moving them again
        ZSPlug plug;
        plug.m_slot = int_column(*stmt, 1, -1);
        plug.m_plugin_name = stmt->column_text(2);
        plug.m_plugin_id = stmt->column_text(3);
        plug.m_disabled = bool_column(*stmt, 4);
        plug.m_side_chain = bool_column(*stmt, 5);
        plug.m_recall_safe = bool_column(*stmt, 6);
        plug.m_hot_plugin = int_column(*stmt, 7, -1);
        plug.m_vendor_name = stmt->column_text(8);
        plug.m_bypass = bool_column(*stmt, 9);
        plug.m_mute = bool_column(*stmt, 10);
        plug.m_preset = stmt->column_text(11);
        plugs.push_back(std::move(plug));
    }
}

ZSDBError SqliteTQSession::i_add_chainer(const ZSChainer& chainer, int* access_id)
{
    // Refused as a reading operation would be: nothing is written, so an open batch goes on.
    const ZSTQChainer* rack = dynamic_cast<const ZSTQChainer*>(&chainer);
    // A record that is not a ZSTQChainer leaves rack null and passes this check; add_chainer
    // refuses it inside the change.
    ZSDBError refused = run_reading<tq_session_add_chainer_error>(TQ_HERE,
                                                                  [rack]
                                                                  {
                                                                      // The automixer's rack keeps its
                                                                      // fixed number, as in an import.
                                                                      if (rack != nullptr &&
                                                                          rack->m_number != kTamselRackNumber)
                                                                          check_rack_number(rack->m_number);
                                                                  });
    if (!refused.ok())
        return refused;
    return run_changing<tq_session_add_chainer_error>(TQ_HERE, [this, &chainer, access_id]
                                                      { add_chainer(chainer, access_id); });
}

// The body returns a status instead of throwing, so a missing rack is an ordinary result and does
// not take the failure path.
ZSDBError SqliteTQSession::i_delete_rack(int rack_number)
{
    return run_changing<tq_session_delete_rack_error>(
        TQ_HERE,
        [this, rack_number]
        {
            // A missing rack is "not found", inside a batch as well: nothing was written, so nothing of
            // the batch needs undoing.
            if (get_rack_id(rack_number) < 0)
            {
                ZSDBError not_found;
                not_found.code = eDB_NotFound;
                return not_found;
            }
            sqlite3* db = m_connection.handle();
            sql_one_shot(db, "DELETE FROM rack WHERE number = :number", rack_number);
            // Closes the gap: deleting rack 1 of 0..3 turns 2 and 3 into 1 and 2. The automixer's
            // rack also has a higher number, so it has to be excluded by name to stay at 501.
            sql_one_shot(db,
                         "UPDATE rack SET number = number -1 WHERE number > :number AND number != :number1",
                         rack_number, kTamselRackNumber);
            return ZSDBError();
        });
}

// If A starts and B joins, the count goes to 1 and then 2; A leaving brings it to 1 and ends
// nothing, and B leaving brings it to 0 and ends the transaction. The count and the ownership flag
// are touched only under m_rack_read_mutex, while the reading itself runs outside it.
ZSDBError SqliteTQSession::i_get_racks(VecZSTQChainer& racks, int snapshot_id)
{
    return run_reading<tq_session_get_racks_error>(
        TQ_HERE,
        [this, &racks, snapshot_id]
        {
            // The racks and their plug-ins are read in one transaction, from one state of the file;
            // inside a batch, in the batch's own. Readers that meet share one: the first opens it,
            // the last ends it.
            {
                std::lock_guard<std::mutex> lock(m_rack_read_mutex);
                if (m_rack_readers++ == 0)
                {
                    // Records whether this group of readers opened the transaction. When one was
                    // already open, the flag stays false and leaving neither commits nor rolls
                    // back the batch's work.
                    m_rack_read_own = !in_transaction();
                    if (m_rack_read_own)
                    {
                        try
                        {
                            // Begun while the mutex is still held, so a second reader cannot join
                            // and read before the transaction exists.
                            m_connection.begin();
                        }
                        catch (...)
                        {
                            // Zero is exact here: the count was zero on entry and the mutex has
                            // kept others out. Left at one, it would make the next reader believe
                            // a transaction was already open.
                            m_rack_readers = 0;
                            m_rack_read_own = false;
                            throw;
                        }
                    }
                }
            }
            // Called exactly once by each reader that got in. Only the last one ends the
            // transaction, and its own outcome decides between commit and rollback.
            auto leave = [this](bool failed)
            {
                std::lock_guard<std::mutex> lock(m_rack_read_mutex);
                if (--m_rack_readers != 0 || !m_rack_read_own)
                    return;
                // Cleared before the transaction is ended, so that an exception from commit or
                // rollback does not leave the group marked as owner.
                m_rack_read_own = false;
                if (failed)
                    m_connection.rollback();
                else
                    m_connection.commit();
            };
            try
            {
                get_racks(racks, snapshot_id);
            }
            catch (...)
            {
                // The reader leaves before the error travels on; otherwise the count would never
                // return to zero and the shared transaction would stay open.
                leave(true);
                throw;
            }
            // Kept outside the try block: if the commit throws, the catch must not call leave
            // again and lower the count twice.
            leave(false);
        });
}

} // namespace tq_session
