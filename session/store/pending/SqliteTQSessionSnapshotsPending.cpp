// SqliteTQSession: snapshots, hot snapshots, recall and global paste.
// Not built yet: each operation answers 5 (not implemented) after the usual open check.
#include "SqliteOperation.h"

namespace tq_session
{

// Answers the snapshot operations without reading or changing a snapshot. The methods that return
// a ZSDBError go through run_reading, whose lambda returns not_implemented with the method's name.
// The two existence checks return a bool and skip that path altogether. Output parameters are
// never assigned, so callers have to look at the result before they use them.
ZSDBError SqliteTQSession::i_get_snapshots_Nos(int&)
{
    return run_reading<tq_session_get_snapshots_Nos_error>(
        TQ_HERE, [this] { return not_implemented("i_get_snapshots_Nos"); });
}

ZSDBError SqliteTQSession::i_get_snapshots_info(VecZSTQSnapshot&)
{
    // The vector is not cleared, unlike the lists in the small-table readers, so entries already
    // in it remain.
    return run_reading<tq_session_get_snapshots_info_error>(
        TQ_HERE, [this] { return not_implemented("i_get_snapshots_info"); });
}

ZSDBError SqliteTQSession::i_get_snapshot_info(ZSTQSnapshot&)
{
    return run_reading<tq_session_get_snapshot_info_error>(
        TQ_HERE, [this] { return not_implemented("i_get_snapshot_info"); });
}

ZSDBError SqliteTQSession::i_get_snapshot_data(SnapShotData&)
{
    return run_reading<tq_session_get_snapshot_data_error>(
        TQ_HERE, [this] { return not_implemented("i_get_snapshot_data"); });
}

ZSDBError SqliteTQSession::i_new_snapshot(int, const std::string&, const std::string&)
{
    // No snapshot row is created, so no transaction is needed and run_reading will do.
    return run_reading<tq_session_new_snapshot_error>(TQ_HERE,
                                                      [this] { return not_implemented("i_new_snapshot"); });
}

ZSDBError SqliteTQSession::i_get_hot_snapshots_info(VecHotSnapshotInfo&)
{
    return run_reading<tq_session_get_hot_snapshots_info_error>(
        TQ_HERE, [this] { return not_implemented("i_get_hot_snapshots_info"); });
}

ZSDBError SqliteTQSession::i_get_snapshot_number_from_hot_number(int&, int)
{
    // The int& comes first and the plain int second. The reference is left as it was passed.
    return run_reading<tq_session_get_snapshot_number_from_hot_number_error>(
        TQ_HERE, [this] { return not_implemented("i_get_snapshot_number_from_hot_number"); });
}

ZSDBError SqliteTQSession::i_get_max_snapshot_position(int&)
{
    return run_reading<tq_session_get_max_snapshot_position_error>(
        TQ_HERE, [this] { return not_implemented("i_get_max_snapshot_position"); });
}

ZSDBError SqliteTQSession::i_set_hot_snapshots_snapshot_number(int, int)
{
    // Both arguments are plain int, so the compiler cannot catch them being passed in the wrong
    // order.
    return run_reading<tq_session_set_hot_snapshots_snapshot_number_error>(
        TQ_HERE, [this] { return not_implemented("i_set_hot_snapshots_snapshot_number"); });
}

ZSDBError SqliteTQSession::i_update_snapshot_number(const int&, const int&)
{
    return run_reading<tq_session_update_snapshot_number_error>(
        TQ_HERE, [this] { return not_implemented("i_update_snapshot_number"); });
}

ZSDBError SqliteTQSession::i_update_snapshots_number(MapSourceDestSnapshots&)
{
    // Uses the same error type as i_update_snapshot_number, so the type alone does not tell the
    // two apart; the name given to not_implemented does.
    return run_reading<tq_session_update_snapshot_number_error>(
        TQ_HERE, [this] { return not_implemented("i_update_snapshots_number"); });
}

ZSDBError SqliteTQSession::i_move_allsnapshot_bynumber(const int&, const int&)
{
    return run_reading<tq_session_move_allsnapshot_bynumber_error>(
        TQ_HERE, [this] { return not_implemented("i_move_allsnapshot_bynumber"); });
}

// A bool has no room for an error code, so this does not go through run_reading. The answer is
// false for every name, whether or not the database is open.
bool SqliteTQSession::i_is_snapshot_exist_by_name(const std::string&)
{
    return false;
}

bool SqliteTQSession::i_is_snapshot_exist_by_number(int)
{
    // Fixed like the check by name, so false says nothing about the stored snapshots.
    return false;
}

ZSDBError SqliteTQSession::i_add_duplicate_snapshot(MapZSTQSnapshot&)
{
    // The map is taken by non-const reference but is neither read nor changed.
    return run_reading<tq_session_add_duplicate_snapshot_error>(
        TQ_HERE, [this] { return not_implemented("i_add_duplicate_snapshot"); });
}

ZSDBError SqliteTQSession::i_global_paste_rack_to_snapshots(int, const std::vector<int>&)
{
    return run_reading<tq_session_global_paste_rack_to_snapshots_error>(
        TQ_HERE, [this] { return not_implemented("i_global_paste_rack_to_snapshots"); });
}

ZSDBError SqliteTQSession::i_global_paste_plugin_to_snapshots(int, int, const std::vector<int>&)
{
    // The vector is not walked, so an empty one and a full one give the same result.
    return run_reading<tq_session_global_paste_plugin_to_snapshots_error>(
        TQ_HERE, [this] { return not_implemented("i_global_paste_plugin_to_snapshots"); });
}

ZSDBError SqliteTQSession::i_update_snapshot_note(int, const std::string&)
{
    return run_reading<tq_session_update_snapshot_note_error>(
        TQ_HERE, [this] { return not_implemented("i_update_snapshot_note"); });
}

ZSDBError SqliteTQSession::i_rename_snapshot(int, const std::string&)
{
    return run_reading<tq_session_rename_snapshot_error>(TQ_HERE, [this]
                                                         { return not_implemented("i_rename_snapshot"); });
}

ZSDBError SqliteTQSession::i_select_snapshot(int, MapRecalledSnapshotRacksPlugins&)
{
    // The map of recalled racks and plug-ins stays as the caller passed it, so it may still hold
    // entries from an earlier recall.
    return run_reading<tq_session_select_snapshot_error>(TQ_HERE, [this]
                                                         { return not_implemented("i_select_snapshot"); });
}

ZSDBError SqliteTQSession::i_save_snapshot(int)
{
    return run_reading<tq_session_save_snapshot_error>(TQ_HERE,
                                                       [this] { return not_implemented("i_save_snapshot"); });
}

ZSDBError SqliteTQSession::i_delete_snapshot(int)
{
    return run_reading<tq_session_delete_snapshot_error>(TQ_HERE, [this]
                                                         { return not_implemented("i_delete_snapshot"); });
}

ZSDBError SqliteTQSession::i_delete_multiple_snapshots(const std::vector<int>&)
{
    // The numbers are not checked, so duplicates or unknown ones make no difference.
    return run_reading<tq_session_delete_multiple_snapshots_error>(
        TQ_HERE, [this] { return not_implemented("i_delete_multiple_snapshots"); });
}

ZSDBError SqliteTQSession::i_get_snapshot_numbers_from_name(const std::string&, std::vector<int>&)
{
    // An unchanged vector here does not mean that the name has no snapshots; only the returned
    // ZSDBError tells the caller that no search took place.
    return run_reading<tq_session_get_snapshot_numbers_from_name_error>(
        TQ_HERE, [this] { return not_implemented("i_get_snapshot_numbers_from_name"); });
}

ZSDBError SqliteTQSession::i_insert_snapshot(const SnapShotData&)
{
    return run_reading<tq_session_insert_snapshot_error>(TQ_HERE, [this]
                                                         { return not_implemented("i_insert_snapshot"); });
}

} // namespace tq_session
