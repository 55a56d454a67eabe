// SqliteTQSession: adding, deleting and moving the plug-ins of a rack. Slots are kept 0..n-1 without
// gaps; a slot is a property of the plug row, so a change holds in the live state and every snapshot.
//
// A bad rack number or slot is refused before anything is written: slot -1 is the rack's own row, and
// touching it would delete or displace the rack's chainer.
#include "session/store/SqliteOperation.h"

#include "session/sqlite/SqlStatements.h"
#include "session/store/SqliteRackErrors.h"

#include <boost/throw_exception.hpp>

namespace tq_session
{

namespace
{

// The select runs over the snapshot table, so one execution writes one state row per snapshot, and
// get_next_id is called inside the statement to number those rows. With three snapshot rows, a new
// plug gets three state rows that start with the same bypass, mute and preset.
const char k_insert_state_for_every_snapshot[] = "insert into snapshot_plugin ( id     ,  plug_id,  "
                                                 "snapshot_id,  bypass,  mute,  preset_id,  setup_type_id)\n"
                                                 "select get_next_id('snapshot_plugin'), :plug_id,  "
                                                 "snapshot.id, :bypass, :mute, :preset_id, :setup_type_id \n"
                                                 "from snapshot";

// The values are bound in the order the names first appear: target slot, rack number, source slot.
// i_move_plug runs it twice, once to put the plug aside at -2 and once to bring it back.
const char k_park_plug[] = "UPDATE plug SET slot = :to_slot WHERE id IN \n"
                           "(SELECT plug.id FROM rack, plug \n"
                           "WHERE \n"
                           "rack.number = :number         AND \n"
                           "rack.id     = plug.chainer_id AND \n"
                           "plug.slot   = :from_slot )";

} // namespace

// Relies on slots being gapless, so the count alone gives the valid range. With 3 plug-ins, slots
// 0..2 pass, and slot 3 passes only when slot_may_be_count is set, which allows appending. An
// empty rack has last = -1, so no slot can be deleted or moved in it, while an add at 0 is
// accepted.
void SqliteTQSession::check_rack_slot(int rack_number, int slot, bool slot_may_be_count)
{
    const int rack_id = get_rack_id(rack_number);
    if (rack_id < 0)
        BOOST_THROW_EXCEPTION(tq_session_rack_not_found_error() << errinfo_tq_session_err_msg_error(
                                  "No rack numbered " + std::to_string(rack_number)));
    const int count = count_rack_plugs(rack_id);
    const int last = slot_may_be_count ? count : count - 1;
    if (slot < 0 || slot > last)
        BOOST_THROW_EXCEPTION(tq_session_slot_out_of_range_error() << errinfo_tq_session_err_msg_error(
                                  "Slot " + std::to_string(slot) + " is outside rack " +
                                  std::to_string(rack_number) + ", which has " + std::to_string(count) +
                                  " plug-ins"));
}

// Err is the operation's own error type, so a refusal is reported as a failure of the add, delete
// or move that asked. The first bad slot in the list ends the check by throwing. Callers must look
// at the returned status before they start run_changing.
template <class Err>
ZSDBError SqliteTQSession::check_before_change(const SourceWhere& where, int rack_number,
                                               std::initializer_list<int> slots, bool slot_may_be_count)
{
    // A reading operation's shape: its failure does not roll back, so an open batch keeps its changes.
    return run_reading<Err>(where,
                            [&]
                            {
                                for (int slot : slots)
                                    check_rack_slot(rack_number, slot, slot_may_be_count);
                            });
}

// A slot equal to the present count is allowed here and appends; a smaller one pushes the plug-ins
// from that slot upwards by one.
ZSDBError SqliteTQSession::i_add_plug(int rack_number, const ZSPlug& plug)
{
    ZSDBError refused =
        check_before_change<tq_session_add_plug_error>(TQ_HERE, rack_number, {plug.m_slot}, true);
    if (!refused.ok())
        return refused;
    return run_changing<tq_session_add_plug_error>(
        TQ_HERE,
        [this, rack_number, &plug]
        {
            sqlite3* db = m_connection.handle();
            const int preset_id = insert_plugin_preset(plug.m_preset);
            const int rack_id = get_rack_id(rack_number);
            // Adding at slot 1 of 0, 1, 2 first lifts 1 and 2 to 102 and 103, then the next update
            // lowers them to 2 and 3, leaving 1 free. A direct step of one would put a row on its
            // neighbour's slot while rows change one at a time.
            sql_one_shot(db,
                         "UPDATE plug SET slot = slot + 1 + 100 WHERE \n"
                         "(plug.chainer_id = :chainer_id AND plug.slot >= :slot )",
                         rack_id, plug.m_slot);
            sql_one_shot(db,
                         "UPDATE plug SET slot = slot - 100 WHERE \n"
                         "(plug.chainer_id = :chainer_id AND plug.slot >= :slot)",
                         rack_id, plug.m_slot);
            // The row goes in only after the shift; inserted earlier, it would satisfy slot >=
            // :slot and be moved along with the others.
            const int plug_id = next_id("plug");
            insert_plug(plug_id, rack_id, plug.m_slot, plug.m_plugin_name, plug.m_plugin_id, plug.m_disabled,
                        plug.m_side_chain, plug.m_recall_safe, plug.m_hot_plugin, plug.m_vendor_name);
            sql_one_shot(db, k_insert_state_for_every_snapshot, plug_id, plug.m_bypass, plug.m_mute,
                         preset_id, plug.m_setup_type);
        });
}

// Closes the gap it makes, so the slots stay 0..n-1. The plug-ins above the deleted one are lifted
// out of the way before the delete and brought down one lower afterwards.
ZSDBError SqliteTQSession::i_delete_plug(int rack_number, int slot)
{
    ZSDBError refused =
        check_before_change<tq_session_delete_plug_error>(TQ_HERE, rack_number, {slot}, false);
    if (!refused.ok())
        return refused;
    return run_changing<tq_session_delete_plug_error>(
        TQ_HERE,
        [this, rack_number, slot]
        {
            sqlite3* db = m_connection.handle();
            sql_one_shot(
                db,
                "UPDATE plug SET slot = slot + 100 WHERE \n"
                "id IN \n"
                "(SELECT plug.id FROM rack, plug WHERE rack.number = :number AND rack.id = plug.chainer_id "
                "AND plug.slot > :slot )",
                rack_number, slot);
            sql_one_shot(
                db,
                "DELETE FROM plug WHERE \n"
                "id IN \n"
                "(SELECT plug.id FROM rack, plug WHERE rack.number = :number AND rack.id = plug.chainer_id "
                "AND plug.slot = :slot )",
                rack_number, slot);
            // Subtracts the lift of 100 and one more. Deleting slot 1 of 0..3 turns 2 and 3 into
            // 102 and 103, and here into 1 and 2. Slot 0 and the rack's own row at -1 lie below
            // the condition and stay put.
            sql_one_shot(
                db,
                "UPDATE plug SET slot = slot - 1 - 100 WHERE \n"
                "id IN \n"
                "(SELECT plug.id FROM rack, plug WHERE rack.number = :number AND rack.id = plug.chainer_id "
                "AND plug.slot > :slot )",
                rack_number, slot);
        });
}

// The plug at from_slot ends at to_slot, and the plug-ins between them move one place towards the
// slot it left. Both slots must already be occupied, so the last valid target is count - 1.
ZSDBError SqliteTQSession::i_move_plug(int rack_number, int from_slot, int to_slot)
{
    ZSDBError refused =
        check_before_change<tq_session_move_plug_error>(TQ_HERE, rack_number, {from_slot, to_slot}, false);
    // Equal slots return the successful check result without opening a change, but only after the
    // rack and slot have been checked.
    if (!refused.ok() || from_slot == to_slot)
        return refused;
    return run_changing<tq_session_move_plug_error>(
        TQ_HERE,
        [this, rack_number, from_slot, to_slot]
        {
            sqlite3* db = m_connection.handle();
            // Slot -2 is below the rack's own row at -1, so the parked plug collides with nothing
            // and falls outside both range conditions below.
            sql_one_shot(db, k_park_plug, -2, rack_number, from_slot);
            // Moving 1 to 3 takes slots 2 and 3 to -999 and -998, which the last update turns into
            // 1 and 2. Moving 3 to 1 takes slots 1 and 2 to -998 and -997, which become 2 and 3.
            if (from_slot < to_slot)
                sql_one_shot(db,
                             "UPDATE plug SET slot = slot - 1001 \n"
                             "WHERE  \n"
                             "id IN \n"
                             "(SELECT plug.id FROM rack, plug \n"
                             "WHERE \n"
                             "rack.number =  :number         AND \n"
                             "rack.id     =  plug.chainer_id AND \n"
                             "plug.slot   >  :plug_slot      AND \n"
                             "plug.slot   <= :new_slot       )",
                             rack_number, from_slot, to_slot);
            else
                sql_one_shot(db,
                             "UPDATE plug SET slot = slot - 999 \n"
                             "WHERE  \n"
                             "id IN \n"
                             "(SELECT plug.id FROM rack, plug \n"
                             "WHERE \n"
                             "rack.number =  :number         AND \n"
                             "rack.id     =  plug.chainer_id AND \n"
                             "plug.slot   <  :plug_slot      AND \n"
                             "plug.slot   >= :new_slot       )",
                             rack_number, from_slot, to_slot);
            // Must come after the shift, which empties to_slot, and before the last update, which
            // would otherwise carry the parked plug from -2 to 998.
            sql_one_shot(db, k_park_plug, to_slot, rack_number, -2);
            // There is no rack condition: it depends on no plug row resting below -1 between
            // operations, so only the rows shifted just now match.
            sql_one_shot(db, "UPDATE plug SET slot = slot + 1000 \nWHERE  plug.slot < -1 \n");
        });
}

} // namespace tq_session
