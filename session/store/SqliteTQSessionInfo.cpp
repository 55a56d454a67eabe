// SqliteTQSession: the info row (id 0): format version, speed of sound, buffer sizes, the rest.
#include "session/store/SqliteOperation.h"

#include "session/sqlite/SqlStatements.h"

#include <boost/throw_exception.hpp>

namespace tq_session
{

// Reads and updates the session-wide settings held in the info row with id 0. The private helpers
// work directly on the open connection and report failure by throwing; the i_ methods run them
// inside run_changing or run_reading, each with its own error type, and hand back a ZSDBError.
// Single settings go through the set_value overloads, while get_info and set_info move the whole
// record. Each statement names id 0 itself, so callers pass values and never a row.
void SqliteTQSession::set_value(const char* sql, int value)
{
    try
    {
        sql_one_shot(m_connection.handle(), sql, value);
    }
    catch (...)
    {
        // The exception being handled travels inside the new one, so the SQLite cause is still
        // there for whoever reports the error. It has to be captured here, while the handler is
        // active.
        BOOST_THROW_EXCEPTION(tq_session_set_value_error()
                              << errinfo_tq_session_nested_error(boost::current_exception()));
    }
}

// Chosen when the argument is a double, as in i_set_speed_of_sound. Through the int overload a
// speed of 343.2 would be cut to 343.
void SqliteTQSession::set_value(const char* sql, double value)
{
    try
    {
        sql_one_shot(m_connection.handle(), sql, value);
    }
    catch (...)
    {
        BOOST_THROW_EXCEPTION(tq_session_set_value_error()
                              << errinfo_tq_session_nested_error(boost::current_exception()));
    }
}

// Values are passed in the order in which the statement names its placeholders: value for the
// first, value1 for the second.
void SqliteTQSession::set_value(const char* sql, int value, int value1)
{
    try
    {
        sql_one_shot(m_connection.handle(), sql, value, value1);
    }
    catch (...)
    {
        BOOST_THROW_EXCEPTION(tq_session_set_value_error()
                              << errinfo_tq_session_nested_error(boost::current_exception()));
    }
}

void SqliteTQSession::set_value(const char* sql, const std::string& value, int value1)
{
    try
    {
        sql_one_shot(m_connection.handle(), sql, value, value1);
    }
    catch (...)
    {
        BOOST_THROW_EXCEPTION(tq_session_set_value_error()
                              << errinfo_tq_session_nested_error(boost::current_exception()));
    }
}

// Both numbers change in one UPDATE, so no reader finds a new major beside an old minor. The
// schema upgrades call this throwing form after their script, inside an operation already running;
// for format 1.2 it gets 1 and 2.
void SqliteTQSession::set_file_format_version(int major, int minor)
{
    set_value("UPDATE info SET format_version_major = :value, format_version_minor = :value1 \nWHERE id = 0",
              major, minor);
}

ZSDBError SqliteTQSession::i_set_file_format_version(int major, int minor)
{
    return run_changing<tq_session_set_file_format_version_error>(TQ_HERE, [this, major, minor]
                                                                  { set_file_format_version(major, minor); });
}

// The upgrade code presets both numbers to -1 before calling, a value that matches none of the
// formats it tests for.
ZSDBError SqliteTQSession::i_get_file_format_version(int& major, int& minor)
{
    return run_reading<tq_session_get_file_format_version_error>(
        TQ_HERE,
        [this, &major, &minor]
        {
            sql_select_one(m_connection.handle(),
                           "SELECT format_version_major, format_version_minor from info WHERE id = 0", major,
                           minor);
        });
}

ZSDBError SqliteTQSession::i_set_speed_of_sound(double speed)
{
    return run_changing<tq_session_set_speed_of_sound_error>(
        TQ_HERE,
        [this, speed] { set_value("UPDATE info SET speed_of_sound = :value \nWHERE id = 0", speed); });
}

ZSDBError SqliteTQSession::i_set_buffer_size(int size)
{
    return run_changing<tq_session_set_buffer_size_error>(
        TQ_HERE, [this, size] { set_value("UPDATE info SET buffer_size = :value \nWHERE id = 0", size); });
}

ZSDBError SqliteTQSession::i_set_network_buffer_size(int size)
{
    return run_changing<tq_session_set_network_buffer_size_error>(
        TQ_HERE,
        [this, size] { set_value("UPDATE info SET network_buffer_size = :value \nWHERE id = 0", size); });
}

ZSDBError SqliteTQSession::i_set_driver_buffer_size(int size)
{
    return run_changing<tq_session_set_driver_buffer_size_error>(
        TQ_HERE,
        [this, size] { set_value("UPDATE info SET driver_buffer_size = :value \nWHERE id = 0", size); });
}

// The output arguments follow the column order of the SELECT, so a column added or moved there
// needs the same change in the list below it.
void SqliteTQSession::get_info(InfoData& info)
{
    // The address is stored as an integer and becomes text only once the row has been found; when
    // the row is missing, the throw leaves m_master_mac as the caller had it.
    unsigned long long mac = 0;
    if (!sql_select_one(m_connection.handle(),
                        "select format_version_major, format_version_minor,\tapplication, speed_of_sound, "
                        "monitor_level, sampling_rate, buffer_size, network_buffer_size, driver_buffer_size, "
                        "voe_master_mac \nfrom info \nWHERE id = 0",
                        info.m_format_version_major, info.m_format_version_minor, info.m_application,
                        info.m_speed_of_sound, info.m_monitor_level, info.m_sampling_rate, info.m_buffer_size,
                        info.m_network_buffer_size, info.m_driver_buffer_size, mac))
        BOOST_THROW_EXCEPTION(tq_session_info_not_found_error());
    info.m_master_mac = Device::bigint2macstr(mac);
}

ZSDBError SqliteTQSession::i_get_info(InfoData& info)
{
    return run_reading<tq_session_get_info_error>(TQ_HERE, [this, &info] { get_info(info); });
}

void SqliteTQSession::update_info(const std::string& application, double speed_of_sound, double monitor_level,
                                  int sampling_rate, int buffer_size, int network_buffer_size,
                                  int driver_buffer_size, const std::string& mac)
{
    // The eight values follow the order of the placeholders, and macstr2bigint turns the address
    // back into the integer that get_info reads.
    sql_one_shot(m_connection.handle(),
                 "UPDATE info SET \n"
                 "application               = :application, \n"
                 "speed_of_sound            = :speed_of_sound,  \n"
                 "monitor_level             = :monitor_level,  \n"
                 "sampling_rate             = :sampling_rate,  \n"
                 "buffer_size               = :buffer_size, \n"
                 "network_buffer_size       = :network_buffer_size, \n"
                 "driver_buffer_size        = :driver_buffer_size, \n"
                 "voe_master_mac            = :voe_master_mac \n"
                 "WHERE id = 0",
                 application, speed_of_sound, monitor_level, sampling_rate, buffer_size, network_buffer_size,
                 driver_buffer_size, Device::macstr2bigint(mac));
}

void SqliteTQSession::set_info(const InfoData& info)
{
    update_info(info.m_application, info.m_speed_of_sound, info.m_monitor_level, info.m_sampling_rate,
                info.m_buffer_size, info.m_network_buffer_size, info.m_driver_buffer_size, info.m_master_mac);
}

ZSDBError SqliteTQSession::i_set_info(const InfoData& info)
{
    return run_changing<tq_session_set_info_error>(TQ_HERE, [this, &info] { set_info(info); });
}

} // namespace tq_session
