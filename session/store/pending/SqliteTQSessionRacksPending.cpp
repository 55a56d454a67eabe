// SqliteTQSession: racks, their settings and the automixer rack conversion.
// Not built yet: each operation answers 5 (not implemented) after the usual open check.
#include "SqliteOperation.h"

namespace tq_session
{

ZSDBError SqliteTQSession::i_copy_tamsel_preset_to_plugin_preset()
{
    return run_reading<tq_session_copy_tamsel_preset_to_plugin_preset_error>(
        TQ_HERE, [this] { return not_implemented("i_copy_tamsel_preset_to_plugin_preset"); });
}

ZSDBError SqliteTQSession::i_copy_plugin_preset_to_tamsel_preset()
{
    return run_reading<tq_session_copy_plugin_preset_to_tamsel_preset_error>(
        TQ_HERE, [this] { return not_implemented("i_copy_plugin_preset_to_tamsel_preset"); });
}

ZSDBError SqliteTQSession::i_get_rack_access_id(int, int&)
{
    return run_reading<tq_session_get_rack_access_id_error>(
        TQ_HERE, [this] { return not_implemented("i_get_rack_access_id"); });
}

ZSDBError SqliteTQSession::i_set_rack_in_channel(int, int)
{
    return run_reading<tq_session_set_rack_in_channel_error>(
        TQ_HERE, [this] { return not_implemented("i_set_rack_in_channel"); });
}

ZSDBError SqliteTQSession::i_set_rack_out_channel(int, int)
{
    return run_reading<tq_session_set_rack_out_channel_error>(
        TQ_HERE, [this] { return not_implemented("i_set_rack_out_channel"); });
}

ZSDBError SqliteTQSession::i_set_all_racks_assignments(const TQChainerAssignmentsVec&)
{
    return run_reading<tq_session_set_all_racks_assignments_error>(
        TQ_HERE, [this] { return not_implemented("i_set_all_racks_assignments"); });
}

ZSDBError SqliteTQSession::i_set_rack_side_chain_channel(int, int, int)
{
    return run_reading<tq_session_set_rack_side_chain_channel_error>(
        TQ_HERE, [this] { return not_implemented("i_set_rack_side_chain_channel"); });
}

ZSDBError SqliteTQSession::i_set_rack_name(int, const std::string&)
{
    return run_reading<tq_session_set_rack_name_error>(TQ_HERE,
                                                       [this] { return not_implemented("i_set_rack_name"); });
}

ZSDBError SqliteTQSession::i_set_rack_group(int, int)
{
    return run_reading<tq_session_set_rack_group_error>(TQ_HERE, [this]
                                                        { return not_implemented("i_set_rack_group"); });
}

ZSDBError SqliteTQSession::i_set_rack_mode(int, ZERackMode)
{
    return run_reading<tq_session_set_rack_mode_error>(TQ_HERE,
                                                       [this] { return not_implemented("i_set_rack_mode"); });
}

ZSDBError SqliteTQSession::i_set_rack_active(int, bool)
{
    return run_reading<tq_session_set_rack_active_error>(TQ_HERE, [this]
                                                         { return not_implemented("i_set_rack_active"); });
}

ZSDBError SqliteTQSession::i_set_rack_recall_safe(int, bool)
{
    return run_reading<tq_session_set_rack_recall_safe_error>(
        TQ_HERE, [this] { return not_implemented("i_set_rack_recall_safe"); });
}

ZSDBError SqliteTQSession::i_set_rack_preset(int, const std::string&)
{
    return run_reading<tq_session_set_rack_preset_error>(TQ_HERE, [this]
                                                         { return not_implemented("i_set_rack_preset"); });
}

ZSDBError SqliteTQSession::i_update_rack_index(int, int)
{
    return run_reading<tq_session_update_rack_index_error>(
        TQ_HERE, [this] { return not_implemented("i_update_rack_index"); });
}

} // namespace tq_session
