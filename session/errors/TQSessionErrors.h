// The session store's own exception family: one class per operation, used to describe a failure of
// that operation, and the errors raised inside the store. Details travel as Boost error information.
#pragma once

#include <boost/exception/all.hpp>
#include <boost/exception_ptr.hpp>

#include <exception>
#include <string>

namespace tq_session
{

// As tags these two are only names for the compiler, so no definition is needed. They must stay
// distinct from each other and from the tags of the SQL errors, since Boost finds an attached
// detail by its tag and value type together.
struct tag_errinfo_tq_session_nested_error;
struct tag_errinfo_tq_session_err_msg_error;
// Carries a whole caught exception, as boost::current_exception captures it, inside another one.
// The inner exception can be raised again with boost::rethrow_exception, so naming the failed
// operation does not have to lose the cause.
typedef boost::error_info<tag_errinfo_tq_session_nested_error, boost::exception_ptr>
    errinfo_tq_session_nested_error;
// A reader gets this text with boost::get_error_info, which answers a null pointer when none was
// attached, so the result needs a test before use. The classes below do not override what(), so
// the text does not show up there.
typedef boost::error_info<tag_errinfo_tq_session_err_msg_error, std::string> errinfo_tq_session_err_msg_error;

// A root separate from sqlite_error_base: a handler for this type does not catch errors of the SQL
// wrapper. Code that must stop both families has to catch std::exception or boost::exception,
// which the two roots share.
struct tq_session_error_base : virtual std::exception, virtual boost::exception
{
};

// Declares one error class of the store's family; the store's sources use it for errors of their own.
#define TQ_SESSION_ERROR(name)                                                                               \
    struct name : tq_session_error_base                                                                      \
    {                                                                                                        \
    }

// Raised inside the store.
TQ_SESSION_ERROR(tq_session_database_not_open_error);
// The macro leaves out the closing semicolon, so each use supplies it. This line becomes an empty
// struct derived from tq_session_error_base, default constructible and told apart from the others
// by type alone.
TQ_SESSION_ERROR(tq_session_info_not_found_error);
TQ_SESSION_ERROR(tq_session_snapshot_not_found_error);
TQ_SESSION_ERROR(tq_session_device_not_found_error);
TQ_SESSION_ERROR(tq_session_insert_value_error);
TQ_SESSION_ERROR(tq_session_set_value_error);
// A changing operation asked for while the open batch has already failed.
TQ_SESSION_ERROR(tq_session_batch_failed_error);

// One per operation.
TQ_SESSION_ERROR(tq_session_add_chainer_error);
// Each class derives straight from the root and none from another, so the order of catch clauses
// for two of them does not matter. A clause for the root must come after them, or it takes the
// exception first.
TQ_SESSION_ERROR(tq_session_add_duplicate_snapshot_error);
TQ_SESSION_ERROR(tq_session_add_plug_error);
TQ_SESSION_ERROR(tq_session_assign_device_error);
TQ_SESSION_ERROR(tq_session_begin_batch_error);
TQ_SESSION_ERROR(tq_session_close_error);
TQ_SESSION_ERROR(tq_session_commit_batch_error);
TQ_SESSION_ERROR(tq_session_copy_tamsel_preset_to_plugin_preset_error);
TQ_SESSION_ERROR(tq_session_copy_plugin_preset_to_tamsel_preset_error);
TQ_SESSION_ERROR(tq_session_create_new_db_using_schema_cmd_error);
TQ_SESSION_ERROR(tq_session_create_new_db_using_schema_path_error);
TQ_SESSION_ERROR(tq_session_delete_all_connections_error);
TQ_SESSION_ERROR(tq_session_delete_all_devices_error);
TQ_SESSION_ERROR(tq_session_delete_all_zpapis_error);
TQ_SESSION_ERROR(tq_session_delete_multiple_snapshots_error);
TQ_SESSION_ERROR(tq_session_delete_plug_error);
TQ_SESSION_ERROR(tq_session_delete_rack_error);
TQ_SESSION_ERROR(tq_session_delete_snapshot_error);
TQ_SESSION_ERROR(tq_session_get_connection_error);
TQ_SESSION_ERROR(tq_session_get_device_by_mac_and_gender_error);
TQ_SESSION_ERROR(tq_session_get_devices_error);
TQ_SESSION_ERROR(tq_session_get_tamsel_rack_error);
TQ_SESSION_ERROR(tq_session_get_tamsel_window_state_info_error);
TQ_SESSION_ERROR(tq_session_get_file_format_version_error);
TQ_SESSION_ERROR(tq_session_get_groups_error);
TQ_SESSION_ERROR(tq_session_get_hot_snapshots_info_error);
TQ_SESSION_ERROR(tq_session_get_info_error);
TQ_SESSION_ERROR(tq_session_get_iom_chunk_error);
TQ_SESSION_ERROR(tq_session_get_max_snapshot_position_error);
TQ_SESSION_ERROR(tq_session_get_number_of_plugins_in_rack_error);
TQ_SESSION_ERROR(tq_session_get_rack_access_id_error);
TQ_SESSION_ERROR(tq_session_get_racks_error);
TQ_SESSION_ERROR(tq_session_get_snapshot_data_error);
TQ_SESSION_ERROR(tq_session_get_snapshot_info_error);
// This name and the next differ in little, yet both compile in a handler; picking the wrong one
// lets the exception pass on to an outer handler.
TQ_SESSION_ERROR(tq_session_get_snapshot_number_from_hot_number_error);
TQ_SESSION_ERROR(tq_session_get_snapshot_numbers_from_name_error);
TQ_SESSION_ERROR(tq_session_get_snapshots_Nos_error);
TQ_SESSION_ERROR(tq_session_get_snapshots_info_error);
TQ_SESSION_ERROR(tq_session_get_zpapi_info_error);
TQ_SESSION_ERROR(tq_session_global_paste_plugin_to_snapshots_error);
TQ_SESSION_ERROR(tq_session_global_paste_rack_to_snapshots_error);
TQ_SESSION_ERROR(tq_session_i_update_schema_to_error);
TQ_SESSION_ERROR(tq_session_insert_connection_error);
TQ_SESSION_ERROR(tq_session_insert_groups_error);
TQ_SESSION_ERROR(tq_session_insert_snapshot_error);
TQ_SESSION_ERROR(tq_session_insert_zpapi_error);
TQ_SESSION_ERROR(tq_session_move_allsnapshot_bynumber_error);
TQ_SESSION_ERROR(tq_session_move_plug_error);
TQ_SESSION_ERROR(tq_session_tqxs_export_error);
TQ_SESSION_ERROR(tq_session_tqxs_import_error);
TQ_SESSION_ERROR(tq_session_new_snapshot_error);
TQ_SESSION_ERROR(tq_session_open_error);
// The next class is not a special case of this one although its name extends it: a handler for
// this type does not catch the longer one.
TQ_SESSION_ERROR(tq_session_parse_chainer_preset_error);
TQ_SESSION_ERROR(tq_session_parse_chainer_preset_for_mute_and_bypass_error);
TQ_SESSION_ERROR(tq_session_remove_hot_plugin_error);
TQ_SESSION_ERROR(tq_session_rename_snapshot_error);
TQ_SESSION_ERROR(tq_session_save_device_error);
TQ_SESSION_ERROR(tq_session_save_snapshot_error);
TQ_SESSION_ERROR(tq_session_select_snapshot_error);
TQ_SESSION_ERROR(tq_session_set_all_racks_assignments_error);
TQ_SESSION_ERROR(tq_session_set_buffer_size_error);
TQ_SESSION_ERROR(tq_session_set_driver_buffer_size_error);
TQ_SESSION_ERROR(tq_session_set_file_format_version_error);
TQ_SESSION_ERROR(tq_session_set_hot_snapshots_snapshot_number_error);
TQ_SESSION_ERROR(tq_session_set_info_error);
TQ_SESSION_ERROR(tq_session_set_iom_chunk_error);
TQ_SESSION_ERROR(tq_session_set_network_buffer_size_error);
TQ_SESSION_ERROR(tq_session_set_plug_bypass_error);
TQ_SESSION_ERROR(tq_session_set_plug_disabled_error);
TQ_SESSION_ERROR(tq_session_set_plug_fourcc_error);
TQ_SESSION_ERROR(tq_session_set_plug_hot_plugin_error);
TQ_SESSION_ERROR(tq_session_set_plug_mute_error);
TQ_SESSION_ERROR(tq_session_set_plug_preset_error);
TQ_SESSION_ERROR(tq_session_set_plug_recall_safe_error);
TQ_SESSION_ERROR(tq_session_set_plug_side_chain_error);
TQ_SESSION_ERROR(tq_session_set_rack_active_error);
TQ_SESSION_ERROR(tq_session_set_rack_group_error);
TQ_SESSION_ERROR(tq_session_set_rack_in_channel_error);
TQ_SESSION_ERROR(tq_session_set_rack_mode_error);
TQ_SESSION_ERROR(tq_session_set_rack_name_error);
TQ_SESSION_ERROR(tq_session_set_rack_out_channel_error);
TQ_SESSION_ERROR(tq_session_set_rack_preset_error);
TQ_SESSION_ERROR(tq_session_set_rack_recall_safe_error);
TQ_SESSION_ERROR(tq_session_set_rack_side_chain_channel_error);
TQ_SESSION_ERROR(tq_session_set_speed_of_sound_error);
TQ_SESSION_ERROR(tq_session_tune_db_error);
TQ_SESSION_ERROR(tq_session_copy_db_to_error);
TQ_SESSION_ERROR(tq_session_unassign_device_error);
TQ_SESSION_ERROR(tq_session_update_tamsel_window_state_info_error);
TQ_SESSION_ERROR(tq_session_update_group_error);
TQ_SESSION_ERROR(tq_session_update_rack_index_error);
TQ_SESSION_ERROR(tq_session_update_snapshot_note_error);
// A new operation needs one more line like this inside the namespace, where tq_session_error_base
// is found unqualified. The name must be new: a second use with the same name in one translation
// unit is a redefinition and does not compile.
TQ_SESSION_ERROR(tq_session_update_snapshot_number_error);

} // namespace tq_session
