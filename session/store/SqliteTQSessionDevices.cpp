// SqliteTQSession: the system inventory of devices. Every device has one row in table device, found
// by its MAC; I/O boxes and DAW hosts have a second row of their own kind, and an I/O box eight fixed
// channel-count rows. An unassigned device stores -id - 1, so no two unassigned devices collide.
//
// A device's kind is fixed when its row is inserted: a save of another kind over the same MAC is
// refused before anything is written, and a lookup of a kind the MAC is not stored as finds nothing.
#include "session/store/SqliteOperation.h"

#include "session/records/Daw.h"
#include "session/records/IOBox.h"
#include "session/sqlite/SqlStatements.h"
#include "session/store/SqliteDeviceErrors.h"
#include "session/records/VXS.h"

#include <boost/throw_exception.hpp>

namespace tq_session
{

namespace
{

// The VXS queries select no channel counts, so read_vxs passes this number for both directions,
// whatever the device row holds.
const int k_vxs_channel_count = 128;

// The column order is a contract with read_iobox, which reads by position: assign is 0, mac 1, and
// so on up to device_id at 9. The lookup by MAC goes through the same reader, so a column added or
// moved here must change there and in the reader too.
const char k_select_iobox_list[] =
    "SELECT \n"
    "  assign, mac, version, description, name, \n"
    "  in_channel_count, out_channel_count, boot_version, vendor_id, device_id \n"
    "FROM view_iobox";
const char k_select_daw_list[] = "SELECT  assign, mac, version, description, name, in_channel_count, "
                                 "out_channel_count, hostname FROM view_daw";
// This list has no fifth column, so read_vxs must be told not to read a name from it.
const char k_select_vxs_list[] = "SELECT assign, mac, version, description FROM view_vxs";

const char k_select_iobox_by_mac[] =
    "SELECT \n"
    "  assign, mac, version, description, name, \n"
    "  in_channel_count, out_channel_count, boot_version, vendor_id, device_id \n"
    "FROM view_iobox \n"
    "WHERE mac = :Mac";
const char k_select_daw_by_mac[] =
    "select assign, mac, version, description, name, in_channel_count, out_channel_count, hostname \n"
    "From view_daw \n"
    "WHERE mac = :Mac";
// Unlike the list, this query ends with name at position 4, which read_vxs reads when with_name is
// true.
const char k_select_vxs_by_mac[] = "select assign, mac, version, description, name \n"
                                   "From view_vxs \n"
                                   "WHERE mac = :Mac";

const char k_assign[] = "UPDATE device SET assign = :assign \nWHERE mac = :mac";
// SQLite computes the value from each row's own id, so no lookup is needed first: the row with id
// 0 gets -1 and the row with id 7 gets -8. For ids from 0 upwards the result is below zero and
// cannot be mistaken for a real assignment, which starts at 0.
const char k_unassign[] = "UPDATE device SET assign = -id - 1 \nWHERE mac = :mac";

// The eight channel-count rows of an I/O box, in the order they are written.
const int k_channel_count_rates[] = {44100, 48000, 88200, 96000};

// A NULL column reads as 0, so a view row that lacks a number still yields a device.
int int_column(SqlStmt& stmt, int column)
{
    return stmt.column_type(column) == SQLITE_NULL ? 0 : stmt.column_int(column);
}

// SQLite integers are signed 64-bit. The cast brings the stored bits back as the unsigned type
// that devices use for their MAC.
unsigned long long mac_column(SqlStmt& stmt, int column)
{
    return static_cast<unsigned long long>(stmt.column_int64(column));
}

// Builds the device from the statement's current row and hands it to the shared pointer at once.
// The positions are those of the two I/O box queries; the caller must have stepped onto a row.
SharedDevice read_iobox(SqlStmt& s)
{
    return SharedDevice(new IOBox(int_column(s, 0), mac_column(s, 1), s.column_text(2), s.column_text(3),
                                  s.column_text(4), int_column(s, 5), int_column(s, 6), s.column_text(7),
                                  int_column(s, 8), int_column(s, 9)));
}

// Positions 0 to 6 match the I/O box layout, but 7 is the hostname here and the boot version
// there, so the two readers cannot be swapped.
SharedDevice read_daw(SqlStmt& s)
{
    return SharedDevice(new Daw(int_column(s, 0), mac_column(s, 1), s.column_text(2), s.column_text(3),
                                s.column_text(4), int_column(s, 5), int_column(s, 6), s.column_text(7)));
}

// The list reads no name; the lookup reads the stored one. Servers always have 128 channels each way.
SharedDevice read_vxs(SqlStmt& s, bool with_name)
{
    return SharedDevice(new VXS(int_column(s, 0), mac_column(s, 1), s.column_text(2), s.column_text(3),
                                with_name ? s.column_text(4) : std::string(), k_vxs_channel_count,
                                k_vxs_channel_count));
}

// Runs the query and adds one device per row behind what the vector already holds. It does not
// clear the vector, which lets i_get_devices gather three kinds in one list. If a row fails to
// read, the devices added before it stay in the vector.
template <class Read> void append_rows(sqlite3* db, const char* sql, VecDevice& devices, Read read)
{
    SqlStmt::Ptr stmt = sql_prepare(db, sql);
    while (stmt->step_raw())
        devices.push_back(read(*stmt));
}

// Used for error messages: an empty text from the conversion is shown as zeros, so the message
// still has something in the place of the MAC.
std::string mac_text(unsigned long long mac)
{
    const std::string text = Device::bigint2macstr(mac);
    return text.empty() ? std::string("00:00:00:00:00:00") : text;
}

// The texts go into error messages. The default branch matters because the number can come
// straight from a stored row and need not be one of the three kinds.
const char* gender_name(int gender)
{
    switch (gender)
    {
    case eDeviceGender_IOBox:
        return "I/O box";
    case eDeviceGender_Daw:
        return "DAW host";
    case eDeviceGender_VXS:
        return "VXS server";
    default:
        return "unknown kind";
    }
}

} // namespace

// Insert path: one insert operation per kind.
class SqliteTQSession::DeviceInsertVisitor : public Device::ConstVisitor
{
public:
    // The store is borrowed, not owned. The visitor lives on the stack of insert_device for the
    // length of one accept call.
    explicit DeviceInsertVisitor(SqliteTQSession* store) : m_store(store) {}
    void visit_iobox(const IOBox& device) override { m_store->insert_iobox_devices(device); }
    void visit_daw(const Daw& device) override { m_store->insert_daw_devices(device); }
    void visit_vxs(const VXS& device) override { m_store->insert_vxs_devices(device); }

private:
    SqliteTQSession* m_store;
};

// Update path: one update operation per kind.
class SqliteTQSession::DeviceUpdateVisitor : public Device::ConstConstVisitor
{
public:
    // The visit methods are const so that update_device can pass a temporary visitor. They may
    // still change the store, because constness of the visitor does not reach through the pointer.
    explicit DeviceUpdateVisitor(SqliteTQSession* store) : m_store(store) {}
    void visit_iobox(const IOBox& device) const override { m_store->update_iobox_devices(device); }
    void visit_daw(const Daw& device) const override { m_store->update_daw_devices(device); }
    void visit_vxs(const VXS& device) const override { m_store->update_vxs_devices(device); }

private:
    SqliteTQSession* m_store;
};

// Lets the device pick the insert for its own kind through accept. It does not look for an
// existing row; update_device comes here after its update has found none for the MAC.
void SqliteTQSession::insert_device(const Device& device)
{
    DeviceInsertVisitor visitor(this);
    device.accept(visitor);
}

// Saves by updating first and inserting when the MAC is unknown. This works because the not-found
// error is thrown before any UPDATE has run and reaches this handler with its type intact. Other
// errors, a kind mismatch among them, pass through and cause no insert.
void SqliteTQSession::update_device(const Device& device)
{
    try
    {
        device.accept(DeviceUpdateVisitor(this));
    }
    catch (const tq_session_device_not_found_error&)
    {
        insert_device(device);
    }
}

// Writes the row common to all kinds and returns its id, which the caller needs as the key of the
// second row.
int SqliteTQSession::insert_into_devices_table_return_id(const Device& device)
{
    // The id must be known before the row is written, since an unassigned device's value is
    // derived from it. With id 7, a device with m_assign -1 is stored with assign -8, while one
    // with m_assign 0 counts as assigned and keeps 0.
    const int id = next_id("device");
    const int assign = device.m_assign >= 0 ? device.m_assign : -id - 1;
    sql_one_shot(m_connection.handle(),
                 "INSERT INTO device ( id,  device_gender,  assign,  mac,  version,  description, name, "
                 "in_channel_count, out_channel_count) \n"
                 "VALUES             (:id, :device_gender, :assign, :mac, :version, :description, :name, "
                 ":in_channel_count, :out_channel_count)",
                 id, device.gender(), assign, device.m_mac, device.m_version, device.m_description,
                 device.m_name, device.m_in_channel_count, device.m_out_channel_count);
    return id;
}

void SqliteTQSession::insert_vxs_devices(const VXS& device)
{
    try
    {
        insert_into_devices_table_return_id(device);
    }
    catch (...)
    {
        // The original error travels inside the new one, so the diagnostic text still shows what
        // SQLite or the store reported.
        BOOST_THROW_EXCEPTION(tq_session_insert_value_error()
                              << errinfo_tq_session_nested_error(boost::current_exception()));
    }
}

void SqliteTQSession::insert_daw_devices(const Daw& device)
{
    try
    {
        // The common row comes first because it supplies the id; device_daw repeats that id, and
        // update_daw_devices later finds the row by it.
        const int id = insert_into_devices_table_return_id(device);
        sql_one_shot(m_connection.handle(),
                     "INSERT INTO device_daw ( id, hostname) \nVALUES                 (:id, :hostname)", id,
                     device.m_hostname);
    }
    catch (...)
    {
        BOOST_THROW_EXCEPTION(tq_session_insert_value_error()
                              << errinfo_tq_session_nested_error(boost::current_exception()));
    }
}

void SqliteTQSession::insert_iobox_devices(const IOBox& device)
{
    try
    {
        sqlite3* db = m_connection.handle();
        const int id = insert_into_devices_table_return_id(device);
        sql_one_shot(db,
                     "INSERT INTO device_iobox ( id,  boot_version,  vendor_id,  device_id) \n"
                     "VALUES                   (:id, :boot_version, :vendor_id, :device_id)",
                     id, device.m_boot_version, device.m_vendor_id, device.m_device_id);
        // Two channel types times four rates give the eight rows, each with a count of 64. The
        // device's own in and out counts go into the common row and play no part here.
        for (ZEIOBoxChannelCountType type : {eIOBoxChannelCount_0, eIOBoxChannelCount_1})
            for (int rate : k_channel_count_rates)
                sql_one_shot(db,
                             "INSERT INTO device_iobox_channel_count ( id,  channel_type,  sample_rate,  "
                             "channel_count) \n"
                             "VALUES                                 (:id, :channel_type, :sample_rate, "
                             ":channel_count)",
                             id, type, rate, 64);
    }
    catch (...)
    {
        BOOST_THROW_EXCEPTION(tq_session_insert_value_error()
                              << errinfo_tq_session_nested_error(boost::current_exception()));
    }
}

// Throws when a row with this MAC holds another kind. A MAC without a row passes, which is what
// lets a new device through to the insert.
void SqliteTQSession::check_stored_device_gender(unsigned long long mac, int gender)
{
    SqlStmt::Ptr stmt =
        sql_prepare(m_connection.handle(), "SELECT device_gender FROM device WHERE mac = :mac");
    // SQLite numbers statement parameters from 1, not 0.
    sql_values::bind_all(*stmt, 1, mac);
    while (stmt->step_raw())
    {
        const int stored = stmt->column_int(0);
        if (stored != gender)
            BOOST_THROW_EXCEPTION(tq_session_device_kind_mismatch_error() << errinfo_tq_session_err_msg_error(
                                      "Device " + mac_text(mac) + " is stored as " + gender_name(stored) +
                                      " and cannot be saved as " + gender_name(gender)));
    }
}

// Updates the common row and returns its id for the kind's own table. The order matters: the
// lookup and the kind check both come before the UPDATE, so an unknown MAC or a wrong kind leaves
// the row as it was.
int SqliteTQSession::update_only_devices_table_return_id(const Device& device)
{
    sqlite3* db = m_connection.handle();
    int id = -1;
    // The error carries no text because it serves as a signal: update_device catches it and
    // inserts the device instead.
    if (!sql_select_one_from_one(db, "SELECT id FROM device WHERE mac = :mac", device.m_mac, id))
        BOOST_THROW_EXCEPTION(tq_session_device_not_found_error());
    // Writing one kind's fields over another kind's row would lose them without a word.
    check_stored_device_gender(device.m_mac, device.gender());
    // Two statements are needed because an unassigned value is computed in SQL from the row's id,
    // while a real one is bound. For the row with id 4, any negative m_assign is stored as -5, so
    // saving an unassigned device again does not change its value.
    if (device.m_assign < 0)
        sql_one_shot(db,
                     "UPDATE device \n"
                     "SET  assign = -id - 1, version = :version, description = :description, \n"
                     "name = :name, in_channel_count = :in_channel_count, out_channel_count = "
                     ":out_channel_count \n"
                     "WHERE mac = :mac",
                     device.m_version, device.m_description, device.m_name, device.m_in_channel_count,
                     device.m_out_channel_count, device.m_mac);
    else
        sql_one_shot(db,
                     "UPDATE device SET assign = :assign, version = :version, description = :description, \n"
                     "name = :name, in_channel_count = :in_channel_count, out_channel_count = "
                     ":out_channel_count \n"
                     "WHERE mac = :mac",
                     device.m_assign, device.m_version, device.m_description, device.m_name,
                     device.m_in_channel_count, device.m_out_channel_count, device.m_mac);
    return id;
}

void SqliteTQSession::update_vxs_devices(const VXS& device)
{
    try
    {
        update_only_devices_table_return_id(device);
    }
    catch (const tq_session_device_not_found_error&)
    {
        // Must leave unwrapped: update_device recognises a new device by this type. Wrapped as a
        // set-value error like the rest, it would turn the first save of a device into a failure.
        throw;
    }
    catch (...)
    {
        BOOST_THROW_EXCEPTION(tq_session_set_value_error()
                              << errinfo_tq_session_nested_error(boost::current_exception()));
    }
}

void SqliteTQSession::update_daw_devices(const Daw& device)
{
    try
    {
        const int id = update_only_devices_table_return_id(device);
        // The arguments follow the order in which the parameters appear in the text, so the
        // hostname comes before the id, the reverse of the insert.
        sql_one_shot(m_connection.handle(), "UPDATE device_daw SET hostname = :hostname WHERE id = :id",
                     device.m_hostname, id);
    }
    catch (const tq_session_device_not_found_error&)
    {
        // Passed on with its type so that update_device can insert the DAW host.
        throw;
    }
    catch (...)
    {
        BOOST_THROW_EXCEPTION(tq_session_set_value_error()
                              << errinfo_tq_session_nested_error(boost::current_exception()));
    }
}

void SqliteTQSession::update_iobox_devices(const IOBox& device)
{
    try
    {
        const int id = update_only_devices_table_return_id(device);
        // The eight channel-count rows written at insert are left alone; an update touches the
        // common row and this one.
        sql_one_shot(
            m_connection.handle(),
            "UPDATE device_iobox SET boot_version = :boot_version, vendor_id = :vendor_id, device_id "
            "= :device_id WHERE id = :id",
            device.m_boot_version, device.m_vendor_id, device.m_device_id, id);
    }
    catch (const tq_session_device_not_found_error&)
    {
        // Kept apart from the handler below, which would hide the type that leads to the insert.
        throw;
    }
    catch (...)
    {
        BOOST_THROW_EXCEPTION(tq_session_set_value_error()
                              << errinfo_tq_session_nested_error(boost::current_exception()));
    }
}

void SqliteTQSession::get_vxs_devices(VecDevice& devices)
{
    // The list query selects no name, so devices from the list carry an empty one; a lookup by MAC
    // returns the stored name.
    append_rows(m_connection.handle(), k_select_vxs_list, devices,
                [](SqlStmt& s) { return read_vxs(s, false); });
}

void SqliteTQSession::get_daw_devices(VecDevice& devices)
{
    append_rows(m_connection.handle(), k_select_daw_list, devices, read_daw);
}

void SqliteTQSession::get_iobox_devices(VecDevice& devices)
{
    append_rows(m_connection.handle(), k_select_iobox_list, devices, read_iobox);
}

// Finds one device by its MAC and either the kind asked for or the kind stored. The caller's
// pointer is assigned only once a row has been read; otherwise the not-found error is thrown and
// the pointer keeps its old value.
void SqliteTQSession::get_device_by_mac_and_gender(const std::string& mac, int gender, SharedDevice& device)
{
    sqlite3* db = m_connection.handle();
    const unsigned long long value = Device::macstr2bigint(mac);
    // The stored kind is read into the by-value parameter gender, so the switch below works on the
    // real kind. For a specific kind the first test is false and this query is not run at all.
    if (gender == eDeviceGender_StoredKind &&
        !sql_select_one_from_one(db, "SELECT device_gender FROM device WHERE mac = :mac", value, gender))
        BOOST_THROW_EXCEPTION(tq_session_device_not_found_error()
                              << errinfo_tq_session_err_msg_error("No device with MAC " + mac));

    const char* sql = nullptr;
    switch (gender)
    {
    case eDeviceGender_IOBox:
        sql = k_select_iobox_by_mac;
        break;
    case eDeviceGender_Daw:
        sql = k_select_daw_by_mac;
        break;
    case eDeviceGender_VXS:
        sql = k_select_vxs_by_mac;
        break;
    // A number that is none of the three kinds leaves sql null and ends in the not-found error
    // below.
    default:
        break;
    }
    // No device of that kind: the caller is told so rather than handed back its own pointer.
    if (sql != nullptr)
    {
        SqlStmt::Ptr stmt = sql_prepare(db, sql);
        sql_values::bind_all(*stmt, 1, value);
        // The first matching row is enough; the statement is released on return.
        if (stmt->step_raw())
        {
            if (gender == eDeviceGender_IOBox)
                device = read_iobox(*stmt);
            else if (gender == eDeviceGender_Daw)
                device = read_daw(*stmt);
            else
                device = read_vxs(*stmt, true);
            return;
        }
    }
    // Reached both when the kind is unknown and when the view has no row for the MAC, for example
    // when a DAW host is asked for under an I/O box's MAC.
    BOOST_THROW_EXCEPTION(tq_session_device_not_found_error() << errinfo_tq_session_err_msg_error(
                              "No " + std::string(gender_name(gender)) + " with MAC " + mac));
}

// To SQLite an UPDATE that matches no row is a success, so an unknown MAC is not reported by the
// statement itself.
void SqliteTQSession::unassign_device(unsigned long long mac)
{
    sql_one_shot(m_connection.handle(), k_unassign, mac);
}

ZSDBError SqliteTQSession::i_save_device(const Device& device)
{
    // A save of the wrong kind is refused before anything is written, so an open batch goes on.
    ZSDBError refused = run_reading<tq_session_save_device_error>(
        TQ_HERE, [this, &device] { check_stored_device_gender(device.m_mac, device.gender()); });
    // A new MAC passes the check and is inserted by update_device. The same check runs again
    // inside the update, just before the row is written.
    if (!refused.ok())
        return refused;
    return run_changing<tq_session_save_device_error>(TQ_HERE, [this, &device] { update_device(device); });
}

// Replaces the contents of the vector with VXS servers first, then DAW hosts, then I/O boxes.
// After a failure the vector may hold just the kinds read so far.
ZSDBError SqliteTQSession::i_get_devices(VecDevice& devices)
{
    return run_reading<tq_session_get_devices_error>(TQ_HERE,
                                                     [this, &devices]
                                                     {
                                                         devices.clear();
                                                         get_vxs_devices(devices);
                                                         get_daw_devices(devices);
                                                         get_iobox_devices(devices);
                                                     });
}

// Has its own handlers because a missing device must come back as eDB_NotFound, a plain answer the
// caller can test for. Neither handler calls rollback, so a failed lookup does not mark an open
// batch as failed.
ZSDBError SqliteTQSession::i_get_device_by_mac_and_gender(const std::string& mac, int gender,
                                                          SharedDevice& device)
{
    try
    {
        check_open();
        get_device_by_mac_and_gender(mac, gender, device);
        return ZSDBError();
    }
    catch (const tq_session_device_not_found_error&)
    {
        // Sets the code alone and bypasses failure_result, which would report eDB_Failed, or
        // eDB_FailedInBatch inside a batch.
        ZSDBError not_found;
        not_found.code = eDB_NotFound;
        return not_found;
    }
    catch (...)
    {
        // A closed database also lands here, through check_open, and failure_result then picks
        // eDB_NoDatabaseOpen.
        tq_session_get_device_by_mac_and_gender_error error;
        return failure_result(error, TQ_HERE);
    }
}

ZSDBError SqliteTQSession::i_assign_device(unsigned long long mac, int assign)
{
    return run_changing<tq_session_assign_device_error>(TQ_HERE,
                                                        [this, mac, assign]
                                                        {
                                                            // The sign alone decides: 0 and above is stored as
                                                            // given, while any negative number means unassign
                                                            // and is itself discarded. Calling with -3 for the
                                                            // device with id 7 stores -8.
                                                            if (assign >= 0)
                                                                sql_one_shot(m_connection.handle(), k_assign,
                                                                             assign, mac);
                                                            else
                                                                unassign_device(mac);
                                                        });
}

ZSDBError SqliteTQSession::i_unassign_device(unsigned long long mac)
{
    return run_changing<tq_session_unassign_device_error>(TQ_HERE, [this, mac] { unassign_device(mac); });
}

ZSDBError SqliteTQSession::i_delete_all_devices()
{
    return run_changing<tq_session_delete_all_devices_error>(
        TQ_HERE, [this] { sql_one_shot(m_connection.handle(), "Delete From device"); });
}

} // namespace tq_session
