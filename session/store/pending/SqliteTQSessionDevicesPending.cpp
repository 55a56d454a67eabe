// SqliteTQSession: the system inventory of devices.
// Not built yet: each operation answers 5 (not implemented) after the usual open check.
#include "SqliteOperation.h"

namespace tq_session
{

// Answers the device operations without touching a table. Each passes run_reading an error type of
// its own and a lambda that calls not_implemented with the method's name, so the name must be
// changed along with the method. The parameters are unnamed and unused, which leaves output
// references as the caller set them.
ZSDBError SqliteTQSession::i_get_device_by_mac_and_gender(const std::string&, int, SharedDevice&)
{
    return run_reading<tq_session_get_device_by_mac_and_gender_error>(
        TQ_HERE, [this] { return not_implemented("i_get_device_by_mac_and_gender"); });
}

ZSDBError SqliteTQSession::i_get_devices(VecDevice&)
{
    return run_reading<tq_session_get_devices_error>(TQ_HERE,
                                                     [this] { return not_implemented("i_get_devices"); });
}

ZSDBError SqliteTQSession::i_unassign_device(unsigned long long)
{
    // Nothing is written, so run_reading is enough and no transaction is opened.
    return run_reading<tq_session_unassign_device_error>(TQ_HERE, [this]
                                                         { return not_implemented("i_unassign_device"); });
}

ZSDBError SqliteTQSession::i_save_device(const Device&)
{
    return run_reading<tq_session_save_device_error>(TQ_HERE,
                                                     [this] { return not_implemented("i_save_device"); });
}

ZSDBError SqliteTQSession::i_assign_device(unsigned long long, int)
{
    return run_reading<tq_session_assign_device_error>(TQ_HERE,
                                                       [this] { return not_implemented("i_assign_device"); });
}

ZSDBError SqliteTQSession::i_delete_all_devices()
{
    // The lambda returns the ZSDBError, and run_reading hands that result on to the caller.
    return run_reading<tq_session_delete_all_devices_error>(
        TQ_HERE, [this] { return not_implemented("i_delete_all_devices"); });
}

} // namespace tq_session
