// SqliteTQSession: plug-in slots of racks and their settings.
// Not built yet: each operation answers 5 (not implemented) after the usual open check.
#include "SqliteOperation.h"

namespace tq_session
{

// Answers the plug-in slot operations with a fixed result and leaves the stored slots alone. Every
// method has the same shape: run_reading with the method's own error type around a lambda that
// returns not_implemented for the method's name. No argument is looked at, so a slot or rack
// number out of range gets the same answer as a valid one.
ZSDBError SqliteTQSession::i_set_plug_fourcc(int, int, std::string)
{
    return run_reading<tq_session_set_plug_fourcc_error>(TQ_HERE, [this]
                                                         { return not_implemented("i_set_plug_fourcc"); });
}

ZSDBError SqliteTQSession::i_set_plug_disabled(int, int, bool)
{
    return run_reading<tq_session_set_plug_disabled_error>(
        TQ_HERE, [this] { return not_implemented("i_set_plug_disabled"); });
}

ZSDBError SqliteTQSession::i_set_plug_side_chain(int, int, bool)
{
    return run_reading<tq_session_set_plug_side_chain_error>(
        TQ_HERE, [this] { return not_implemented("i_set_plug_side_chain"); });
}

ZSDBError SqliteTQSession::i_set_plug_recall_safe(int, int, bool)
{
    // The error type belongs to this one operation, so a failure raised by the wrapper can be told
    // from that of the other setters.
    return run_reading<tq_session_set_plug_recall_safe_error>(
        TQ_HERE, [this] { return not_implemented("i_set_plug_recall_safe"); });
}

ZSDBError SqliteTQSession::i_set_plug_hot_plugin(int, int, int)
{
    return run_reading<tq_session_set_plug_hot_plugin_error>(
        TQ_HERE, [this] { return not_implemented("i_set_plug_hot_plugin"); });
}

ZSDBError SqliteTQSession::i_set_plug_bypass(int, int, bool)
{
    return run_reading<tq_session_set_plug_bypass_error>(TQ_HERE, [this]
                                                         { return not_implemented("i_set_plug_bypass"); });
}

ZSDBError SqliteTQSession::i_set_plug_mute(int, int, bool)
{
    return run_reading<tq_session_set_plug_mute_error>(TQ_HERE,
                                                       [this] { return not_implemented("i_set_plug_mute"); });
}

ZSDBError SqliteTQSession::i_set_plug_preset(int, int, const std::string&)
{
    // The preset text is neither parsed nor stored, so malformed XML is not noticed here.
    return run_reading<tq_session_set_plug_preset_error>(TQ_HERE, [this]
                                                         { return not_implemented("i_set_plug_preset"); });
}

ZSDBError SqliteTQSession::i_remove_hot_plugin(int)
{
    return run_reading<tq_session_remove_hot_plugin_error>(
        TQ_HERE, [this] { return not_implemented("i_remove_hot_plugin"); });
}

ZSDBError SqliteTQSession::i_get_number_of_plugins_in_rack(int, int&)
{
    // The int& keeps the value the caller put in, so the result has to be checked before the count
    // is used.
    return run_reading<tq_session_get_number_of_plugins_in_rack_error>(
        TQ_HERE, [this] { return not_implemented("i_get_number_of_plugins_in_rack"); });
}

} // namespace tq_session
