// TQSessionLogger: every operation has a line of its own in this file, and a report names that line.
// Reports are made after the wrapper below has released its lock.
#include "session/logging/TQSessionLogger.h"

namespace tq_session
{

namespace
{

// The bodies below are expanded inside the operations list, where __FILE__ names that list.
const char* const this_file = __FILE__;

} // namespace

// Both pointers are stored as given. Each forwarded operation dereferences the target without a
// check, so it must not be null, while the logger is tested before use. The logger is held as a
// raw pointer and must therefore outlive this object.
TQSessionLogger::TQSessionLogger(TQSession* target, Logger* logger) : m_target(target), m_logger(logger) {}

TQSessionLogger::~TQSessionLogger()
{
    // The override on this class's destructor compiles only because TQSession's destructor is
    // virtual, so deleting through the base pointer runs the concrete session's destructor too.
    // Copying is deleted in the header, which keeps two wrappers from deleting the same target.
    delete m_target;
}

// The forwarding bodies pass the target's call as the first argument, so the operation has
// finished before this runs. Returning the result lets a body report and return in one expression.
ZSDBError TQSessionLogger::log_if_error(ZSDBError result, const char* file, int line)
{
    // "Not found" counts as an answer to a lookup, so it stays out of the log. The text pointer is
    // meant for the duration of log_error only; a Logger that keeps the message must copy it.
    if (result.code != eDB_Success && result.code != eDB_NotFound && m_logger != nullptr)
        m_logger->log_error(result.msg().c_str(), file, line);
    return result;
}

// A failed result is reported with this file and the line below that names its operation, so every
// operation keeps a line of its own here. An operation missing from this list does not compile.
namespace report_line
{
// The enumerators share their names with the member functions, so the bodies need the
// report_line:: qualifier to reach the number instead of the method. The enum is unscoped, which
// lets a value convert to the int parameter of log_if_error. Writing __LINE__ in the macro bodies
// instead would give the position of the entry in the operations list.
enum : int
{
    // Values follow the layout: i_open, two lines further down, is this value plus 2. Adding or
    // moving entries shifts the numbers, so a logged number has to be read against the source it
    // was built from.
    i_create_new_db_using_schema_path = __LINE__,
    i_create_new_db_using_schema_cmd = __LINE__,
    i_open = __LINE__,
    i_close = __LINE__,
    i_tqxs_import = __LINE__,
    i_tqxs_export = __LINE__,
    i_tune_db = __LINE__,
    i_tune_db_unless_tuned = __LINE__,
    i_copy_db_to = __LINE__,
    i_update_schema_to = __LINE__,
    i_set_file_format_version = __LINE__,
    i_get_file_format_version = __LINE__,
    i_set_speed_of_sound = __LINE__,
    i_set_buffer_size = __LINE__,
    i_set_network_buffer_size = __LINE__,
    i_set_driver_buffer_size = __LINE__,
    i_get_info = __LINE__,
    i_set_info = __LINE__,
    i_insert_zpapis = __LINE__,
    i_delete_all_zpapis = __LINE__,
    i_get_zpapi_info = __LINE__,
    i_get_snapshots_Nos = __LINE__,
    i_get_snapshots_info = __LINE__,
    i_get_snapshot_info = __LINE__,
    i_get_snapshot_data = __LINE__,
    i_new_snapshot = __LINE__,
    i_get_hot_snapshots_info = __LINE__,
    i_get_snapshot_number_from_hot_number = __LINE__,
    i_get_max_snapshot_position = __LINE__,
    i_set_hot_snapshots_snapshot_number = __LINE__,
    i_update_snapshot_number = __LINE__,
    i_update_snapshots_number = __LINE__,
    i_move_allsnapshot_bynumber = __LINE__,
    i_add_duplicate_snapshot = __LINE__,
    i_global_paste_rack_to_snapshots = __LINE__,
    i_global_paste_plugin_to_snapshots = __LINE__,
    i_update_snapshot_note = __LINE__,
    i_rename_snapshot = __LINE__,
    i_select_snapshot = __LINE__,
    i_save_snapshot = __LINE__,
    i_delete_snapshot = __LINE__,
    i_delete_multiple_snapshots = __LINE__,
    i_get_snapshot_numbers_from_name = __LINE__,
    i_insert_snapshot = __LINE__,
    i_add_chainer = __LINE__,
    i_delete_rack = __LINE__,
    i_get_racks = __LINE__,
    i_get_tamsel_rack = __LINE__,
    i_copy_tamsel_preset_to_plugin_preset = __LINE__,
    i_copy_plugin_preset_to_tamsel_preset = __LINE__,
    i_get_rack_access_id = __LINE__,
    i_set_rack_in_channel = __LINE__,
    i_set_rack_out_channel = __LINE__,
    i_set_all_racks_assignments = __LINE__,
    i_set_rack_side_chain_channel = __LINE__,
    i_set_rack_name = __LINE__,
    i_set_rack_group = __LINE__,
    i_set_rack_mode = __LINE__,
    i_set_plug_fourcc = __LINE__,
    i_set_rack_active = __LINE__,
    i_set_rack_recall_safe = __LINE__,
    i_set_rack_preset = __LINE__,
    i_update_rack_index = __LINE__,
    i_update_tamsel_window_state_info = __LINE__,
    i_get_tamsel_window_state_info = __LINE__,
    i_add_plug = __LINE__,
    i_delete_plug = __LINE__,
    i_move_plug = __LINE__,
    i_set_plug_disabled = __LINE__,
    i_set_plug_side_chain = __LINE__,
    i_set_plug_recall_safe = __LINE__,
    i_set_plug_hot_plugin = __LINE__,
    i_set_plug_bypass = __LINE__,
    i_set_plug_mute = __LINE__,
    i_set_plug_preset = __LINE__,
    i_remove_hot_plugin = __LINE__,
    i_get_number_of_plugins_in_rack = __LINE__,
    i_insert_groups = __LINE__,
    i_get_groups = __LINE__,
    i_update_group = __LINE__,
    i_get_connection = __LINE__,
    i_delete_all_connections = __LINE__,
    i_insert_connection = __LINE__,
    i_get_device_by_mac_and_gender = __LINE__,
    i_get_devices = __LINE__,
    i_unassign_device = __LINE__,
    i_save_device = __LINE__,
    i_assign_device = __LINE__,
    i_delete_all_devices = __LINE__,
    i_set_iom_chunk = __LINE__,
    i_get_iom_chunk = __LINE__,
    i_parse_chainer_preset = __LINE__,
    i_parse_chainer_preset_for_mute_and_bypass = __LINE__,
    i_begin_batch = __LINE__,
    i_commit_batch = __LINE__,
    i_lock_updates = __LINE__,
    i_unlock_updates = __LINE__,
};
} // namespace report_line

// Every operation forwards to the target; a ZSDBError result is reported when it failed, a bool
// answer is passed on unreported.
#define TQ_LOGGER_ZSDBError(name, params, args)                                                              \
    ZSDBError TQSessionLogger::name params                                                                   \
    {                                                                                                        \
        return log_if_error(m_target->name args, this_file, report_line::name);                              \
    }
// A bool carries no code or message, so there is nothing to hand to log_if_error. Only the
// ZSDBError form looks up report_line::name, so the compile-time check on the list covers that
// form.
#define TQ_LOGGER_bool(name, params, args)                                                                   \
    bool TQSessionLogger::name params                                                                        \
    {                                                                                                        \
        return m_target->name args;                                                                          \
    }
// The return type is pasted onto the macro name: an entry with ret ZSDBError and name X becomes
// TQ_LOGGER_ZSDBError(X, ...), whose body calls m_target->X. A new return type thus needs its own
// TQ_LOGGER_ macro. params and args must bring their own parentheses, as they are placed directly
// after the name; kind is ignored here.
#define TQ_SESSION_OP(ret, name, params, args, kind) TQ_LOGGER_##ret(name, params, args)
#include "session/api/TQSessionOperations.def"
#undef TQ_SESSION_OP
#undef TQ_LOGGER_bool
#undef TQ_LOGGER_ZSDBError

} // namespace tq_session
