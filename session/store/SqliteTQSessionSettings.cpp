// SqliteTQSession: single properties of racks and plug-in slots, set one at a time as the user edits
// them. Rack and plug rows are shared by the live state and every snapshot; bypass, mute and preset
// live in the state rows, and these setters change only the live state's (snapshot -1).
//
// A rack or slot that matches no row is no failure: the statement touches nothing.
#include "session/store/SqliteOperation.h"

#include "session/sqlite/SqlStatements.h"

#include <boost/throw_exception.hpp>

namespace tq_session
{

namespace
{

// Shared by the rack and slot preset setters. It has no setup_type_id condition, so when a plug
// has live rows for several setup types, all of them take the new preset id. Snapshot rows keep
// theirs, because their snapshot_id is not -1.
const char k_set_live_preset[] =
    "UPDATE snapshot_plugin SET preset_id = :preset_id WHERE plug_id = :plug_id AND snapshot_id = -1";

} // namespace

// Rack properties

ZSDBError SqliteTQSession::i_set_rack_name(int rack_number, const std::string& name)
{
    // The template argument selects the error type that reports a failure of this setter. The
    // lambda may hold name by reference because it has finished by the time the result is
    // returned.
    return run_changing<tq_session_set_rack_name_error>(
        TQ_HERE,
        [this, rack_number, &name]
        {
            // Values are passed in the order their placeholders appear in the SQL, so the new
            // value comes first and the rack number last. The name is bound, not pasted into the
            // text, so quotes in it are plain data.
            sql_one_shot(m_connection.handle(), "UPDATE rack SET name = :name WHERE number = :number", name,
                         rack_number);
        });
}

ZSDBError SqliteTQSession::i_set_rack_mode(int rack_number, ZERackMode mode)
{
    return run_changing<tq_session_set_rack_mode_error>(
        TQ_HERE,
        [this, rack_number, mode]
        {
            sql_one_shot(m_connection.handle(), "UPDATE rack SET mode = :mode WHERE number = :number", mode,
                         rack_number);
        });
}

ZSDBError SqliteTQSession::i_set_rack_group(int rack_number, int group_number)
{
    return run_changing<tq_session_set_rack_group_error>(
        TQ_HERE,
        [this, rack_number, group_number]
        {
            sql_one_shot(m_connection.handle(),
                         "UPDATE rack SET group_number = :group_number WHERE number = :number", group_number,
                         rack_number);
        });
}

ZSDBError SqliteTQSession::i_set_rack_in_channel(int rack_number, int channel)
{
    return run_changing<tq_session_set_rack_in_channel_error>(
        TQ_HERE,
        [this, rack_number, channel]
        {
            sql_one_shot(m_connection.handle(),
                         "UPDATE rack SET in_channel = :in_channel WHERE number = :number", channel,
                         rack_number);
        });
}

ZSDBError SqliteTQSession::i_set_rack_out_channel(int rack_number, int channel)
{
    return run_changing<tq_session_set_rack_out_channel_error>(
        TQ_HERE,
        [this, rack_number, channel]
        {
            sql_one_shot(m_connection.handle(),
                         "UPDATE rack SET out_channel = :out_channel WHERE number = :number", channel,
                         rack_number);
        });
}

// Channel and type are written by one statement, so a rack never holds the new channel with the
// old type.
ZSDBError SqliteTQSession::i_set_rack_side_chain_channel(int rack_number, int channel, int side_chain_type)
{
    return run_changing<tq_session_set_rack_side_chain_channel_error>(
        TQ_HERE,
        [this, rack_number, channel, side_chain_type]
        {
            sql_one_shot(m_connection.handle(),
                         "UPDATE rack SET side_chain_channel = :side_chain_channel, side_chain_type = "
                         ":side_chain_type WHERE number = :number",
                         channel, side_chain_type, rack_number);
        });
}

// Recall does not look at this flag: an inactive rack's rows are still paired and written when a
// snapshot is selected. Only the recall_safe flags keep rows out.
ZSDBError SqliteTQSession::i_set_rack_active(int rack_number, bool active)
{
    return run_changing<tq_session_set_rack_active_error>(
        TQ_HERE,
        [this, rack_number, active]
        {
            sql_one_shot(m_connection.handle(), "UPDATE rack SET active = :active WHERE number = :number",
                         active, rack_number);
        });
}

// Recall reads only rows whose rack and plug both have recall_safe 0. Setting it on the rack
// therefore shields all its slots and its own chain preset, even where a slot's flag is 0. Storing
// a snapshot ignores the flag, so the rack's live state is still saved.
ZSDBError SqliteTQSession::i_set_rack_recall_safe(int rack_number, bool recall_safe)
{
    return run_changing<tq_session_set_rack_recall_safe_error>(
        TQ_HERE,
        [this, rack_number, recall_safe]
        {
            sql_one_shot(m_connection.handle(),
                         "UPDATE rack SET recall_safe = :recall_safe WHERE number = :number", recall_safe,
                         rack_number);
        });
}

// All racks are written within one run_changing call, so the list counts as one change. Racks not
// named keep their channels, an empty list writes nothing, and if a number occurs twice the later
// entry wins.
ZSDBError SqliteTQSession::i_set_all_racks_assignments(const TQChainerAssignmentsVec& assignments)
{
    return run_changing<tq_session_set_all_racks_assignments_error>(
        TQ_HERE,
        [this, &assignments]
        {
            for (const ZSTQChainerAssignments& a : assignments)
                sql_one_shot(
                    m_connection.handle(),
                    "UPDATE rack SET in_channel = :in_channel, out_channel = :out_channel WHERE number = "
                    ":number",
                    a.m_in_channel, a.m_out_channel, a.m_number);
        });
}

// The rack is found by its access id because its number is the value being replaced. Plug rows
// refer to the rack by its id, not its number, so the slots and their states follow the rack
// without being rewritten.
ZSDBError SqliteTQSession::i_update_rack_index(int access_id, int new_rack_number)
{
    // The number is checked under run_reading, so a bad one is reported without rolling back an
    // open batch.
    ZSDBError refused = run_reading<tq_session_update_rack_index_error>(
        TQ_HERE, [new_rack_number] { check_rack_number(new_rack_number); });
    if (!refused.ok())
        return refused;
    return run_changing<tq_session_update_rack_index_error>(
        TQ_HERE,
        [this, access_id, new_rack_number]
        {
            sql_one_shot(m_connection.handle(),
                         "UPDATE rack SET number = :number WHERE rack_access_id  = :rack_access_id",
                         new_rack_number, access_id);
        });
}

ZSDBError SqliteTQSession::i_set_rack_preset(int rack_number, const std::string& preset)
{
    // The document is read before the transaction: a document that cannot be read is bad input and
    // must not cost an open batch its changes.
    ZSChainer rack;
    ZSDBError refused = run_reading<tq_session_set_rack_preset_error>(TQ_HERE, [this, &preset, &rack]
                                                                      { read_rack_preset(preset, rack); });
    if (!refused.ok())
        return refused;
    return run_changing<tq_session_set_rack_preset_error>(
        TQ_HERE,
        [this, rack_number, &rack]
        {
            // Only the chain preset is taken from the document that was read; its other fields are
            // not applied here. The preset must be inserted first, since the live row refers to it
            // by id.
            const int preset_id = insert_plugin_preset(rack.m_preset);
            // Slot -1 is the rack's own plug row, which carries the chain preset; plug-ins sit in
            // the other slots.
            sql_one_shot(m_connection.handle(), k_set_live_preset, preset_id, get_plug_id(rack_number, -1));
        });
}

// Slot properties

ZSDBError SqliteTQSession::i_set_plug_disabled(int rack_number, int slot, bool disabled)
{
    return run_changing<tq_session_set_plug_disabled_error>(
        TQ_HERE,
        [this, rack_number, slot, disabled]
        {
            // The slot is resolved to its plug row inside the lambda, so a failure of that lookup
            // is reported as this setter's error too.
            sql_one_shot(m_connection.handle(), "UPDATE plug SET disabled = :disabled WHERE id = :id",
                         disabled, get_plug_id(rack_number, slot));
        });
}

ZSDBError SqliteTQSession::i_set_plug_side_chain(int rack_number, int slot, bool side_chain)
{
    return run_changing<tq_session_set_plug_side_chain_error>(
        TQ_HERE,
        [this, rack_number, slot, side_chain]
        {
            sql_one_shot(m_connection.handle(), "UPDATE plug SET side_chain = :side_chain WHERE id = :id",
                         side_chain, get_plug_id(rack_number, slot));
        });
}

// Shields one slot from recall while the rest of its rack still follows the snapshot. With rack
// flag 0, slot 2 set to 1 and slot 3 at 0, a recall can change slot 3 only.
ZSDBError SqliteTQSession::i_set_plug_recall_safe(int rack_number, int slot, bool recall_safe)
{
    return run_changing<tq_session_set_plug_recall_safe_error>(
        TQ_HERE,
        [this, rack_number, slot, recall_safe]
        {
            sql_one_shot(m_connection.handle(), "UPDATE plug SET recall_safe = :recall_safe WHERE id = :id",
                         recall_safe, get_plug_id(rack_number, slot));
        });
}

// A value of -1 means the slot has no hot plug-in; i_remove_hot_plugin writes the same value.
ZSDBError SqliteTQSession::i_set_plug_hot_plugin(int rack_number, int slot, int hot_plugin)
{
    return run_changing<tq_session_set_plug_hot_plugin_error>(
        TQ_HERE,
        [this, rack_number, slot, hot_plugin]
        {
            sql_one_shot(m_connection.handle(), "UPDATE plug SET hot_plugin = :hot_plugin WHERE id = :id",
                         hot_plugin, get_plug_id(rack_number, slot));
        });
}

ZSDBError SqliteTQSession::i_set_plug_fourcc(int rack_number, int slot, std::string fourcc)
{
    return run_changing<tq_session_set_plug_fourcc_error>(
        TQ_HERE,
        [this, rack_number, slot, &fourcc]
        {
            // Here the statement finds the plug itself, by slot and rack number, instead of
            // through get_plug_id. The placeholder :plug_id receives the fourcc text for
            // plugin_id, not the id of a plug row. For an unknown rack the subquery yields NULL,
            // which equals nothing, so no row changes.
            sql_one_shot(
                m_connection.handle(),
                "UPDATE plug SET plugin_id = :plug_id \nWHERE slot = :slot AND \nchainer_id = (select id "
                "FROM rack WHERE number = :rack_number)",
                fourcc, slot, rack_number);
        });
}

// Clears the number from every slot that holds it, in whatever rack, so the caller need not know
// where it was assigned.
ZSDBError SqliteTQSession::i_remove_hot_plugin(int hot_plugin)
{
    return run_changing<tq_session_remove_hot_plugin_error>(
        TQ_HERE,
        [this, hot_plugin]
        {
            sql_one_shot(
                m_connection.handle(),
                "UPDATE plug SET hot_plugin = -1 WHERE id IN \n(SELECT id FROM plug WHERE hot_plugin = "
                ":hot_plugin)",
                hot_plugin);
        });
}

// Live state of a slot

ZSDBError SqliteTQSession::i_set_plug_bypass(int rack_number, int slot, bool bypass)
{
    return run_changing<tq_session_set_plug_bypass_error>(
        TQ_HERE,
        [this, rack_number, slot, bypass]
        {
            // The change reaches a snapshot only when the live state is stored or pasted into it.
            // Until then, recalling a snapshot with the other value overwrites it, unless the slot
            // or its rack is recall safe.
            sql_one_shot(
                m_connection.handle(),
                "UPDATE snapshot_plugin SET bypass = :bypass WHERE plug_id = :plug_id AND snapshot_id = -1",
                bypass, get_plug_id(rack_number, slot));
        });
}

// For slot -1 a changed mute alone is not undone by a recall, which compares only the preset id on
// a rack's own row.
ZSDBError SqliteTQSession::i_set_plug_mute(int rack_number, int slot, bool mute)
{
    return run_changing<tq_session_set_plug_mute_error>(
        TQ_HERE,
        [this, rack_number, slot, mute]
        {
            sql_one_shot(
                m_connection.handle(),
                "UPDATE snapshot_plugin SET mute = :mute WHERE plug_id = :plug_id AND snapshot_id = -1", mute,
                get_plug_id(rack_number, slot));
        });
}

ZSDBError SqliteTQSession::i_set_plug_preset(int rack_number, int slot, const std::string& preset)
{
    return run_changing<tq_session_set_plug_preset_error>(
        TQ_HERE,
        [this, rack_number, slot, &preset]
        {
            // The text is stored as given, without the parsing a rack preset goes through. A new
            // id is then put in the live row, so snapshots that refer to the former preset still
            // find it.
            const int preset_id = insert_plugin_preset(preset);
            sql_one_shot(m_connection.handle(), k_set_live_preset, preset_id, get_plug_id(rack_number, slot));
        });
}

// Queries

ZSDBError SqliteTQSession::i_get_rack_access_id(int rack_number, int& access_id)
{
    // Set before the query, so the caller gets -1 rather than a stale id when the rack is missing
    // or the read fails.
    access_id = -1;
    return run_reading<tq_session_get_rack_access_id_error>(
        TQ_HERE,
        [this, rack_number, &access_id]
        {
            ZSDBError result;
            // Unlike the setters, a query for an unknown rack number has no answer to give, so it
            // returns eDB_NotFound.
            if (!sql_select_one_from_one(m_connection.handle(),
                                         "SELECT rack_access_id FROM rack WHERE number = :number",
                                         rack_number, access_id))
                result.code = eDB_NotFound;
            return result;
        });
}

ZSDBError SqliteTQSession::i_get_number_of_plugins_in_rack(int rack_number, int& count)
{
    count = 0;
    // A count only reads: its failure must not roll back an open batch.
    return run_reading<tq_session_get_number_of_plugins_in_rack_error>(
        TQ_HERE,
        [this, rack_number, &count]
        {
            ZSDBError result;
            // The rack's own row at slot -1 is not a plug-in and is left out: slots -1, 0, 1 and 2
            // give a count of 3. Disabled slots are counted. Count(*) yields a row even when
            // nothing matches, so an unknown rack gives 0 and not eDB_NotFound.
            if (!sql_select_one_from_one(
                    m_connection.handle(),
                    "SELECT Count(*) FROM plug WHERE slot != -1 AND chainer_id IN \n(SELECT "
                    "id FROM rack WHERE number = :number)",
                    rack_number, count))
                result.code = eDB_NotFound;
            return result;
        });
}

} // namespace tq_session
