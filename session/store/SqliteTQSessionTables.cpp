// SqliteTQSession: the small tables beside the racks: audio connections, latency groups, the list of
// DSP process APIs, the last I/O chunk per assignment index and the automixer's rack and window state.
//
// The lists are read without a transaction; a failing read never undoes the changes of an open batch.
#include "session/store/SqliteOperation.h"

#include "session/records/ZSTQChainer.h"
#include "session/xml/chunks/ChainerMuteBypassPresetParser.h"
#include "session/sqlite/ColumMembers.h"
#include "session/sqlite/SqlStatements.h"

namespace tq_session
{

namespace
{

// Reads and writes the session's small tables through the SQL texts held here. Most i_ methods
// wrap a plain method or a lambda in run_changing or run_reading, each with its own error type,
// and hand back a ZSDBError; the plain methods do the SQL on m_connection and leave the wrapping
// to their caller. Parameters are bound by position, in the order their names first appear in the
// statement, and result columns are read by position from 0. A change to a statement's order must
// therefore be matched where it is bound or read.
const char k_insert_connection[] = "insert into `connection` ( id,  on_off)\n"
                                   "values                   (:id, :on_off)";

// One row describes one end of a connection, so a connection takes two rows with the same
// connection_id, told apart by conection_type. That spelling is the column's name in the statement
// and has to agree with the schema.
const char k_insert_connection_channel[] = "insert into connection_channel ( connection_id,  conection_type, "
                                           "device_gender,   assign,  from_channel,  "
                                           "to_channel)\n"
                                           "values                         (:connection_id, :conection_type, "
                                           ":device_gender, :assign, :from_channel, "
                                           ":to_channel)";

// Both ends of a connection arrive in one row. get_connection reads these ten columns as 0 to 9,
// and without an ORDER BY the order of the rows is not fixed.
const char k_select_connections[] = "SELECT                      \n"
                                    "  id,                       \n"
                                    "  on_off,                   \n"
                                    "  src_device_gender,        \n"
                                    "  src_assign_index,         \n"
                                    "  src_from_channel,         \n"
                                    "  src_to_channel,           \n"
                                    "  dst_device_gender,        \n"
                                    "  dst_assign_index,         \n"
                                    "  dst_from_channel,         \n"
                                    "  dst_to_channel            \n"
                                    "FROM view_connection";

// The table name is quoted because GROUP is an SQL keyword.
const char k_insert_group[] =
    "insert into `group` ( number,  name,  latency_type,  latency_value_unit , latency_value_x10)\n"
    "values              (:number, :name, :latency_type, :latency_value_unit, :latency_value_x10)";

// The number only selects the row and comes last in the text, so it is bound last. SQLite does not
// treat a number that matches no row as an error.
const char k_update_group[] = "UPDATE `group` \n"
                              "SET name = :name, latency_type = :latency_type, latency_value_unit = "
                              ":latency_value_unit, latency_value_x10 = :latency_value_x10 \n"
                              "WHERE number = :number ";

// The condition drops negative numbers and also a NULL number, since NULL >= 0 is not true. SQLite
// ignores the case of table names, so this is the same table as in the insert.
const char k_select_groups[] = "SELECT \n"
                               "  number, name, latency_type, latency_value_unit, latency_value_x10 \n"
                               "FROM \n"
                               "  `Group` Where number >= 0 Order by number";

const char k_delete_all_zpapis[] = "delete from zpapi";

// The last parameter is called :vendor while its column is vendor_name. Binding goes by position,
// so only its place as the seventh value matters.
const char k_insert_zpapi[] =
    "insert into zpapi ( id,  description,  version,  path,  plugins_folder_path,  selected,  vendor_name)\n"
    "values            (:id, :description, :version, :path, :plugins_folder_path, :selected, :vendor)";

// The path comes first here but fourth in the insert. get_zpapi_info passes the columns on in this
// order, and as five of them are text, a swap would still compile.
const char k_select_zpapis[] =
    "select path, description, version, plugins_folder_path, selected, vendor_name From zpapi";

// This changes an existing row and never adds one, so a chunk is stored only for an assign index
// that already has its row.
const char k_update_iom_chunk[] = "UPDATE last_assigned_iom_chunks SET vendor_id = :vendor_id, device_id = "
                                  ":device_id, iom_chunk = :iom_chunk WHERE assign = :assign";

const char k_select_iom_chunk[] =
    "Select vendor_id, device_id, iom_chunk From last_assigned_iom_chunks Where assign = :assign";

// Finds the preset in steps: the rack number gives the rack, the rack its plug in slot -1, and
// that plug with the snapshot id gives the preset row. These are inner joins, so if one link is
// missing there is no row at all. :rack_number is parameter 1 and :snpshotId is parameter 2.
const char k_select_tamsel_rack[] =
    "SELECT \n"
    " rack.number, rack.name, rack.group_number,  \n"
    " rack.active, rack.recall_safe, plugin_preset.preset, plug.plugin_name \n"
    "FROM \n"
    " rack, plugin_preset, plug, snapshot_plugin \n"
    "WHERE \n"
    " rack.id                     = plug.chainer_id         AND \n"
    " rack.number                 = :rack_number            AND \n"
    " plug.slot                   = -1                      AND \n"
    " plug.id                     = snapshot_plugin.plug_id AND \n"
    " snapshot_plugin.snapshot_id = :snpshotId              AND \n"
    " snapshot_plugin.preset_id   = plugin_preset.id        \n"
    "ORDER BY \n"
    " rack.number ASC";

// Here the snapshot is fixed at -1 and the rack number is the only parameter. No condition ties
// the tamsel row to the preset row: the number picks one and the snapshot the other, and the
// reader takes the first row of the result.
const char k_select_tamsel_rack_data[] =
    "SELECT \n"
    " d.number, d.name, d.meter_value,  \n"
    " d.active, d.recall_safe, dp.preset \n"
    "FROM \n"
    " tamsel AS d, tamsel_plugin_preset AS dp, snapshot_tamsel_plugin AS sdp \n"
    "WHERE \n"
    " d.number        = :rack_number  AND \n"
    " sdp.snapshot_id = -1   AND \n"
    " sdp.preset_id   = dp.id  \n";

// The window state lives in the single row with id 0. The name is not selected, although the
// update below writes it.
const char k_select_window_state[] = "Select enabled, top, left, width, height, preset \n"
                                     "From tamsel \n"
                                     "WHERE id = 0";

const char k_update_window_state[] = "UPDATE Tamsel SET name = :name, enabled = :enabled, \n"
                                     "top = :top, left = :left, width = :width, height = :height, preset = "
                                     ":preset Where id = 0";

// SQLite turns NULL into 0 when it is read as an integer, so the type is tested before the value.
// With a null_value of 0, NULL gives 0 and a stored 120 gives 120.
int int_or(SqlStmt& stmt, int column, int null_value)
{
    return stmt.column_type(column) == SQLITE_NULL ? null_value : stmt.column_int(column);
}

// NULL counts as false and every other integer but 0 as true, so 1, 2 and -1 all set the flag.
bool flag(SqlStmt& stmt, int column)
{
    return stmt.column_type(column) != SQLITE_NULL && stmt.column_int(column) != 0;
}

// Both flags are false unless the preset says otherwise. A rack stored without a preset text has no
// flags to read; any other text must be a rack preset, and malformed XML fails the read.
void read_mute_and_bypass(ZSTQChainer& rack)
{
    // Cleared before the preset is looked at, because the parser is skipped for an empty preset
    // and a rack object used before would otherwise keep its old flags.
    rack.m_bypass = false;
    rack.m_mute = false;
    // The parser fills the flags by reference, bypass first and mute second. Both are flags, so
    // exchanging the two arguments would go unnoticed by the compiler.
    if (!rack.m_preset.empty())
        ChainerMuteBypassPresetParser::parse(rack.m_preset.c_str(), rack.m_bypass, rack.m_mute);
}

// Reports a missing row as a returned value rather than an exception, so a lambda under
// run_reading can give it back as its result.
ZSDBError not_found()
{
    ZSDBError result;
    result.code = eDB_NotFound;
    return result;
}

} // namespace

// Connections ------------------------------------------------------------------------------------

void SqliteTQSession::insert_connection(int id, bool on)
{
    sql_one_shot(m_connection.handle(), k_insert_connection, id, on);
}

// The caller supplies the id of a connection row; insert_connection writes that row first and then
// calls this once for each side.
void SqliteTQSession::insert_connection_channel(int connection_id, ZEConnectionType side, int from_channel,
                                                int to_channel, ZEDeviceGender gender, int assign)
{
    // Bound in the statement's column order, which differs from the argument order.
    sql_one_shot(m_connection.handle(), k_insert_connection_channel, connection_id, side, gender, assign,
                 from_channel, to_channel);
}

void SqliteTQSession::insert_connection(bool on, ZEDeviceGender src_gender, int src_assign,
                                        int src_from_channel, int src_to_channel, ZEDeviceGender dst_gender,
                                        int dst_assign, int dst_from_channel, int dst_to_channel)
{
    // The id is taken once and shared by all three rows. With id 7, connection gets row 7 and
    // connection_channel gets two rows with connection_id 7, one for the source and one for the
    // destination.
    const int id = next_id("connection");
    // The connection row goes in before the two side rows that refer to it.
    insert_connection(id, on);
    insert_connection_channel(id, eConnectionType_Source, src_from_channel, src_to_channel, src_gender,
                              src_assign);
    insert_connection_channel(id, eConnectionType_Destination, dst_from_channel, dst_to_channel, dst_gender,
                              dst_assign);
}

void SqliteTQSession::get_connection(VecConnection& connections)
{
    // Cleared before the statement is prepared, so a failure there leaves an empty list and not
    // the caller's old entries. A failure while stepping leaves the rows read so far.
    connections.clear();
    SqlStmt::Ptr stmt = sql_prepare(m_connection.handle(), k_select_connections);
    while (stmt->step_raw())
    {
        Connection c;
        // The indexes follow the column list of k_select_connections: 2 to 5 are the source side
        // and 6 to 9 the destination side.
        c.m_id = stmt->column_int(0);
        c.m_on_off = stmt->column_int(1) != 0;
        c.m_src_device_gender = stmt->column_int(2);
        c.m_src_assign_index = stmt->column_int(3);
        c.m_src_from_channel = stmt->column_int(4);
        c.m_src_to_channel = stmt->column_int(5);
        c.m_dst_device_gender = stmt->column_int(6);
        c.m_dst_assign_index = stmt->column_int(7);
        c.m_dst_from_channel = stmt->column_int(8);
        c.m_dst_to_channel = stmt->column_int(9);
        connections.push_back(c);
    }
}

ZSDBError SqliteTQSession::i_insert_connection(bool on, ZEDeviceGender src_gender, int src_assign,
                                               int src_from_channel, int src_to_channel,
                                               ZEDeviceGender dst_gender, int dst_assign,
                                               int dst_from_channel, int dst_to_channel)
{
    // All three inserts run inside one run_changing call, so they belong to the same transaction
    // and are not committed one by one.
    return run_changing<tq_session_insert_connection_error>(
        TQ_HERE,
        [&]
        {
            insert_connection(on, src_gender, src_assign, src_from_channel, src_to_channel, dst_gender,
                              dst_assign, dst_from_channel, dst_to_channel);
        });
}

ZSDBError SqliteTQSession::i_get_connection(VecConnection& connections)
{
    return run_reading<tq_session_get_connection_error>(TQ_HERE, [&] { get_connection(connections); });
}

ZSDBError SqliteTQSession::i_delete_all_connections()
{
    // The schema removes each connection's two side rows with it.
    return run_changing<tq_session_delete_all_connections_error>(
        TQ_HERE, [this] { m_connection.exec("Delete From Connection"); });
}

// Latency groups ---------------------------------------------------------------------------------

void SqliteTQSession::insert_group(const GroupInfo& group)
{
    sql_one_shot(m_connection.handle(), k_insert_group, group.m_number, group.m_name, group.m_latency_type,
                 group.m_latency_value_unit, group.m_latency_value_x10);
}

void SqliteTQSession::get_groups(VecGroupInfo& groups)
{
    groups.clear();
    // The members are listed in the order of the selected columns, from m_number for the first to
    // m_latency_value_x10 for the fifth. Reordering the select means reordering this list too.
    sql_select_many<VecGroupInfo, ColumMember<int, GroupInfo, &GroupInfo::m_number, -1>,
                    ColumStrMember<GroupInfo, &GroupInfo::m_name>,
                    ColumMember<int, GroupInfo, &GroupInfo::m_latency_type, 0>,
                    ColumMember<int, GroupInfo, &GroupInfo::m_latency_value_unit, 0>,
                    ColumMember<int, GroupInfo, &GroupInfo::m_latency_value_x10, 0>>(m_connection.handle(),
                                                                                     k_select_groups, groups);
}

ZSDBError SqliteTQSession::i_insert_groups(const VecGroupInfo& groups)
{
    return run_changing<tq_session_insert_groups_error>(TQ_HERE,
                                                        [&]
                                                        {
                                                            // An exception from one insert ends the loop and
                                                            // reaches run_changing, which covers the whole list.
                                                            // An empty list inserts nothing.
                                                            for (const GroupInfo& group : groups)
                                                                insert_group(group);
                                                        });
}

ZSDBError SqliteTQSession::i_update_group(const GroupInfo& group)
{
    return run_changing<tq_session_update_group_error>(
        TQ_HERE,
        [&]
        {
            // The number goes last to match the WHERE clause. Bound first, as in insert_group, it
            // would land in the name.
            sql_one_shot(m_connection.handle(), k_update_group, group.m_name, group.m_latency_type,
                         group.m_latency_value_unit, group.m_latency_value_x10, group.m_number);
        });
}

ZSDBError SqliteTQSession::i_get_groups(VecGroupInfo& groups)
{
    return run_reading<tq_session_get_groups_error>(TQ_HERE, [&] { get_groups(groups); });
}

// Process-API list -------------------------------------------------------------------------------

void SqliteTQSession::insert_zpapi(const std::string& description, const std::string& version,
                                   const std::string& path, const std::string& plugins_folder_path,
                                   bool selected, const std::string& vendor_name)
{
    // The statement is kept for reuse, since i_insert_zpapis runs it once per entry, while next_id
    // is asked again for each row. The stored id is not part of the entry passed in.
    sql_one_shot(kept_statement(k_insert_zpapi), next_id("zpapi"), description, version, path,
                 plugins_folder_path, selected, vendor_name);
}

void SqliteTQSession::get_zpapi_info(VecZPAPIInfo& zpapis)
{
    zpapis.clear();
    SqlStmt::Ptr stmt = sql_prepare(m_connection.handle(), k_select_zpapis);
    // Each row is built in place from the columns in select order. A NULL in selected reads as
    // false through flag.
    while (stmt->step_raw())
        zpapis.emplace_back(stmt->column_text(0), stmt->column_text(1), stmt->column_text(2),
                            stmt->column_text(3), flag(*stmt, 4), stmt->column_text(5));
}

ZSDBError SqliteTQSession::i_insert_zpapis(const VecZPAPIInfo& zpapis)
{
    return run_changing<tq_session_insert_zpapi_error>(TQ_HERE,
                                                       [&]
                                                       {
                                                           // Entries are inserted in list order, but
                                                           // k_select_zpapis has no ORDER BY, so reading them
                                                           // back in that order is not promised.
                                                           for (const ZPAPIInfo& z : zpapis)
                                                               insert_zpapi(z.m_description, z.m_version,
                                                                            z.m_path, z.m_plugins_folder_path,
                                                                            z.m_selected, z.m_vendor_name);
                                                       });
}

ZSDBError SqliteTQSession::i_get_zpapi_info(VecZPAPIInfo& zpapis)
{
    return run_reading<tq_session_get_zpapi_info_error>(TQ_HERE, [&] { get_zpapi_info(zpapis); });
}

ZSDBError SqliteTQSession::i_delete_all_zpapis()
{
    return run_changing<tq_session_delete_all_zpapis_error>(
        TQ_HERE, [this] { sql_one_shot(kept_statement(k_delete_all_zpapis)); });
}

// I/O chunks -------------------------------------------------------------------------------------

ZSDBError SqliteTQSession::i_set_iom_chunk(int assign, int vendor_id, int device_id, const std::string& chunk)
{
    // An unassigned device has no chunk row: nothing to write, and no transaction for it.
    if (assign < 0)
        return run_reading<tq_session_set_iom_chunk_error>(TQ_HERE, [] {});
    // Index 0 is the lowest that reaches the update. The assign index is the first argument of
    // this method but is bound last, where the WHERE clause needs it.
    return run_changing<tq_session_set_iom_chunk_error>(
        TQ_HERE, [&]
        { sql_one_shot(m_connection.handle(), k_update_iom_chunk, vendor_id, device_id, chunk, assign); });
}

ZSDBError SqliteTQSession::i_get_iom_chunk(int assign, int& vendor_id, int& device_id, std::string& chunk)
{
    return run_reading<tq_session_get_iom_chunk_error>(
        TQ_HERE,
        [&]
        {
            // A negative index is answered without a query and with a default ZSDBError, and the
            // three outputs keep the caller's values.
            if (assign < 0)
                return ZSDBError();
            // The row is read into locals first, so vendor_id, device_id and chunk change together
            // and only once a row has been found.
            int vendor = 0;
            int device = 0;
            std::string text;
            // No row for a valid index gives eDB_NotFound, unlike the negative index above. Every
            // return in this lambda must have the type ZSDBError, as its return type is deduced.
            if (!sql_select_one_from_one(m_connection.handle(), k_select_iom_chunk, assign, vendor, device,
                                         text))
                return not_found();
            vendor_id = vendor;
            device_id = device;
            chunk = text;
            return ZSDBError();
        });
}

// The automixer ----------------------------------------------------------------------------------

bool SqliteTQSession::get_tamsel_rack(ZSTQChainer& rack, int snapshot_id)
{
    SqlStmt::Ptr stmt = sql_prepare(m_connection.handle(), k_select_tamsel_rack);
    // SQLite numbers parameters from 1, so the rack number goes to 1 and the snapshot id to 2.
    sql_values::bind_all(*stmt, 1, kTamselRackNumber, snapshot_id);
    // Without a matching row the rack has not been touched yet and stays as the caller passed it.
    if (!stmt->step_raw())
        return false;
    rack.m_number = stmt->column_int(0);
    rack.m_name = stmt->column_text(1);
    rack.m_group_number = stmt->column_int(2);
    rack.m_active = flag(*stmt, 3);
    rack.m_recall_safe = flag(*stmt, 4);
    rack.m_preset = stmt->column_text(5);
    rack.m_plug_name = stmt->column_text(6);
    // The statement is released before the XML is parsed, so the read is over even if a malformed
    // preset makes the next call throw.
    stmt.reset();
    // This works on rack.m_preset and so has to come after the column has been stored there.
    read_mute_and_bypass(rack);
    return true;
}

// Fills the rack from the automixer's own tables instead of the rack tables. m_plug_name is not
// set here, as the select has no such column, so it keeps the caller's value.
bool SqliteTQSession::get_tamsel_data_to_create_tamsel_rack(ZSTQChainer& rack)
{
    SqlStmt::Ptr stmt = sql_prepare(m_connection.handle(), k_select_tamsel_rack_data);
    sql_values::bind_all(*stmt, 1, kTamselRackNumber);
    if (!stmt->step_raw())
        return false;
    rack.m_number = stmt->column_int(0);
    rack.m_name = stmt->column_text(1);
    rack.m_group_number = stmt->column_int(2); // the automixer's meter value travels here
    rack.m_active = flag(*stmt, 3);
    rack.m_recall_safe = flag(*stmt, 4);
    rack.m_preset = stmt->column_text(5);
    stmt.reset();
    read_mute_and_bypass(rack);
    return true;
}

// The bool of get_tamsel_rack is not passed on: when no row matches, the rack comes back unchanged
// and the result does not say so.
ZSDBError SqliteTQSession::i_get_tamsel_rack(ZSTQChainer& rack, int snapshot_id)
{
    return run_reading<tq_session_get_tamsel_rack_error>(TQ_HERE,
                                                         [&] { get_tamsel_rack(rack, snapshot_id); });
}

ZSDBError SqliteTQSession::i_get_tamsel_window_state_info(TamselInfo& info)
{
    return run_reading<tq_session_get_tamsel_window_state_info_error>(
        TQ_HERE,
        [&]
        {
            SqlStmt::Ptr stmt = sql_prepare(m_connection.handle(), k_select_window_state);
            // Without the row the lambda returns early and info keeps the values the caller gave
            // it.
            if (!stmt->step_raw())
                return;
            info.m_enabled = flag(*stmt, 0);
            // A NULL position or size becomes 0. info.m_name is not filled, because the select
            // does not fetch it.
            info.m_top = int_or(*stmt, 1, 0);
            info.m_left = int_or(*stmt, 2, 0);
            info.m_width = int_or(*stmt, 3, 0);
            info.m_height = int_or(*stmt, 4, 0);
            info.m_preset = stmt->column_text(5);
        });
}

ZSDBError SqliteTQSession::i_update_tamsel_window_state_info(const TamselInfo& info)
{
    return run_changing<tq_session_update_tamsel_window_state_info_error>(
        TQ_HERE,
        [&]
        {
            // Seven values in the order of the SET list; the row id 0 is written into the
            // statement and needs no binding.
            sql_one_shot(m_connection.handle(), k_update_window_state, info.m_name, info.m_enabled,
                         info.m_top, info.m_left, info.m_width, info.m_height, info.m_preset);
        });
}

} // namespace tq_session
