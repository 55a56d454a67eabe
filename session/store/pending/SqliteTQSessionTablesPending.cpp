// SqliteTQSession: process-API list, latency groups, connections, I/O chunks and the automixer state.
// Not built yet: each operation answers 5 (not implemented) after the usual open check.
#include "SqliteOperation.h"

namespace tq_session
{

// Process-API, rack, window-state, group, connection and I/O chunk operations all take one path:
// the body hands run_reading its own error type, the call place TQ_HERE and a lambda, then returns
// what comes back. The parameters are unnamed and never reach run_reading, so nothing passed in is
// read or kept, and reference arguments come back as the caller left them. Callers must therefore
// test the returned ZSDBError before using any result.
ZSDBError SqliteTQSession::i_insert_zpapis(const VecZPAPIInfo&)
{
    return run_reading<tq_session_insert_zpapi_error>(TQ_HERE,
                                                      [this] { return not_implemented("i_insert_zpapis"); });
}

ZSDBError SqliteTQSession::i_delete_all_zpapis()
{
    // The error type is the template argument, so a body copied for another operation needs its
    // own type here as well as its own name in the text.
    return run_reading<tq_session_delete_all_zpapis_error>(
        TQ_HERE, [this] { return not_implemented("i_delete_all_zpapis"); });
}

// The vector is neither filled nor cleared: a caller passing one with 3 entries still has those 3
// afterwards.
ZSDBError SqliteTQSession::i_get_zpapi_info(VecZPAPIInfo&)
{
    return run_reading<tq_session_get_zpapi_info_error>(TQ_HERE, [this]
                                                        { return not_implemented("i_get_zpapi_info"); });
}

ZSDBError SqliteTQSession::i_get_tamsel_rack(ZSTQChainer&, int)
{
    return run_reading<tq_session_get_tamsel_rack_error>(TQ_HERE, [this]
                                                         { return not_implemented("i_get_tamsel_rack"); });
}

ZSDBError SqliteTQSession::i_update_tamsel_window_state_info(const TamselInfo&)
{
    return run_reading<tq_session_update_tamsel_window_state_info_error>(
        TQ_HERE, [this] { return not_implemented("i_update_tamsel_window_state_info"); });
}

ZSDBError SqliteTQSession::i_get_tamsel_window_state_info(TamselInfo&)
{
    return run_reading<tq_session_get_tamsel_window_state_info_error>(
        TQ_HERE, [this] { return not_implemented("i_get_tamsel_window_state_info"); });
}

ZSDBError SqliteTQSession::i_insert_groups(const VecGroupInfo&)
{
    return run_reading<tq_session_insert_groups_error>(TQ_HERE,
                                                       [this] { return not_implemented("i_insert_groups"); });
}

// An empty vector after this call does not mean that there are no groups; only the returned error
// tells the two apart.
ZSDBError SqliteTQSession::i_get_groups(VecGroupInfo&)
{
    return run_reading<tq_session_get_groups_error>(TQ_HERE,
                                                    [this] { return not_implemented("i_get_groups"); });
}

ZSDBError SqliteTQSession::i_update_group(const GroupInfo&)
{
    return run_reading<tq_session_update_group_error>(TQ_HERE,
                                                      [this] { return not_implemented("i_update_group"); });
}

ZSDBError SqliteTQSession::i_get_connection(VecConnection&)
{
    return run_reading<tq_session_get_connection_error>(TQ_HERE, [this]
                                                        { return not_implemented("i_get_connection"); });
}

ZSDBError SqliteTQSession::i_delete_all_connections()
{
    return run_reading<tq_session_delete_all_connections_error>(
        TQ_HERE, [this] { return not_implemented("i_delete_all_connections"); });
}

// Each ZEDeviceGender is followed by three plain ints, so the compiler accepts swapped values
// without a word; keep the order in step with the declaration.
ZSDBError SqliteTQSession::i_insert_connection(bool, ZEDeviceGender, int, int, int, ZEDeviceGender, int, int,
                                               int)
{
    return run_reading<tq_session_insert_connection_error>(
        TQ_HERE, [this] { return not_implemented("i_insert_connection"); });
}

ZSDBError SqliteTQSession::i_set_iom_chunk(int, int, int, const std::string&)
{
    return run_reading<tq_session_set_iom_chunk_error>(TQ_HERE,
                                                       [this] { return not_implemented("i_set_iom_chunk"); });
}

// The first int is taken by value, the other three are results. Passing 7, -1, -1 and "x" leaves
// -1, -1 and "x" in place.
ZSDBError SqliteTQSession::i_get_iom_chunk(int, int&, int&, std::string&)
{
    return run_reading<tq_session_get_iom_chunk_error>(TQ_HERE,
                                                       [this] { return not_implemented("i_get_iom_chunk"); });
}

} // namespace tq_session
