// TQSessionLogger: every forwarding call sits on its own line, so a report names the operation's line
// in this file. Reports are made after the wrapper below has released its lock.
#include "TQSessionLogger.h"

namespace tq_session
{

TQSessionLogger::TQSessionLogger(TQSession* target, Logger* logger) : m_target(target), m_logger(logger) {}

TQSessionLogger::~TQSessionLogger()
{
    delete m_target;
}

ZSDBError TQSessionLogger::log_if_error(ZSDBError result, const char* file, int line)
{
    if (result.code != eDB_Success && result.code != eDB_NotFound && m_logger != nullptr)
        m_logger->log_error(result.msg().c_str(), file, line);
    return result;
}

ZSDBError TQSessionLogger::i_create_new_db_using_schema_path(const char* db_path, const char* script_path)
{
    return log_if_error(m_target->i_create_new_db_using_schema_path(db_path, script_path), __FILE__,
                        __LINE__);
}

ZSDBError TQSessionLogger::i_create_new_db_using_schema_cmd(const char* db_path, const char* script)
{
    return log_if_error(m_target->i_create_new_db_using_schema_cmd(db_path, script), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_open(const char* db_path, const MapTQDBUpdateSchemas& schemas)
{
    return log_if_error(m_target->i_open(db_path, schemas), __FILE__, __LINE__);
}

bool TQSessionLogger::i_is_open()
{
    return m_target->i_is_open();
}

ZSDBError TQSessionLogger::i_close()
{
    return log_if_error(m_target->i_close(), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_tqxs_import(const char* path)
{
    return log_if_error(m_target->i_tqxs_import(path), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_tqxs_export(std::ostream& out)
{
    return log_if_error(m_target->i_tqxs_export(out), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_tune_db()
{
    return log_if_error(m_target->i_tune_db(), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_update_schema_to(int major, int minor)
{
    return log_if_error(m_target->i_update_schema_to(major, minor), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_file_format_version(int major, int minor)
{
    return log_if_error(m_target->i_set_file_format_version(major, minor), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_get_file_format_version(int& major, int& minor)
{
    return log_if_error(m_target->i_get_file_format_version(major, minor), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_speed_of_sound(double speed)
{
    return log_if_error(m_target->i_set_speed_of_sound(speed), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_buffer_size(int size)
{
    return log_if_error(m_target->i_set_buffer_size(size), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_network_buffer_size(int size)
{
    return log_if_error(m_target->i_set_network_buffer_size(size), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_driver_buffer_size(int size)
{
    return log_if_error(m_target->i_set_driver_buffer_size(size), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_get_info(InfoData& info)
{
    return log_if_error(m_target->i_get_info(info), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_info(const InfoData& info)
{
    return log_if_error(m_target->i_set_info(info), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_insert_zpapis(const VecZPAPIInfo& zpapis)
{
    return log_if_error(m_target->i_insert_zpapis(zpapis), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_delete_all_zpapis()
{
    return log_if_error(m_target->i_delete_all_zpapis(), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_get_zpapi_info(VecZPAPIInfo& zpapis)
{
    return log_if_error(m_target->i_get_zpapi_info(zpapis), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_get_snapshots_Nos(int& count)
{
    return log_if_error(m_target->i_get_snapshots_Nos(count), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_get_snapshots_info(VecZSTQSnapshot& snapshots)
{
    return log_if_error(m_target->i_get_snapshots_info(snapshots), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_get_snapshot_info(ZSTQSnapshot& snapshot)
{
    return log_if_error(m_target->i_get_snapshot_info(snapshot), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_get_snapshot_data(SnapShotData& data)
{
    return log_if_error(m_target->i_get_snapshot_data(data), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_new_snapshot(int number, const std::string& name, const std::string& note)
{
    return log_if_error(m_target->i_new_snapshot(number, name, note), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_get_hot_snapshots_info(VecHotSnapshotInfo& hot_snapshots)
{
    return log_if_error(m_target->i_get_hot_snapshots_info(hot_snapshots), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_get_snapshot_number_from_hot_number(int& snapshot_number, int hot_number)
{
    return log_if_error(m_target->i_get_snapshot_number_from_hot_number(snapshot_number, hot_number),
                        __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_get_max_snapshot_position(int& position)
{
    return log_if_error(m_target->i_get_max_snapshot_position(position), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_hot_snapshots_snapshot_number(int snapshot_number, int hot_number)
{
    return log_if_error(m_target->i_set_hot_snapshots_snapshot_number(snapshot_number, hot_number), __FILE__,
                        __LINE__);
}

ZSDBError TQSessionLogger::i_update_snapshot_number(const int& current_number, const int& new_number)
{
    return log_if_error(m_target->i_update_snapshot_number(current_number, new_number), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_update_snapshots_number(MapSourceDestSnapshots& numbers)
{
    return log_if_error(m_target->i_update_snapshots_number(numbers), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_move_allsnapshot_bynumber(const int& start, const int& count)
{
    return log_if_error(m_target->i_move_allsnapshot_bynumber(start, count), __FILE__, __LINE__);
}

bool TQSessionLogger::i_is_snapshot_exist_by_name(const std::string& name)
{
    return m_target->i_is_snapshot_exist_by_name(name);
}

bool TQSessionLogger::i_is_snapshot_exist_by_number(int number)
{
    return m_target->i_is_snapshot_exist_by_number(number);
}

ZSDBError TQSessionLogger::i_add_duplicate_snapshot(MapZSTQSnapshot& snapshots)
{
    return log_if_error(m_target->i_add_duplicate_snapshot(snapshots), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_global_paste_rack_to_snapshots(int rack_number,
                                                            const std::vector<int>& snapshots)
{
    return log_if_error(m_target->i_global_paste_rack_to_snapshots(rack_number, snapshots), __FILE__,
                        __LINE__);
}

ZSDBError TQSessionLogger::i_global_paste_plugin_to_snapshots(int rack_number, int slot,
                                                              const std::vector<int>& snapshots)
{
    return log_if_error(m_target->i_global_paste_plugin_to_snapshots(rack_number, slot, snapshots), __FILE__,
                        __LINE__);
}

ZSDBError TQSessionLogger::i_update_snapshot_note(int number, const std::string& note)
{
    return log_if_error(m_target->i_update_snapshot_note(number, note), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_rename_snapshot(int number, const std::string& name)
{
    return log_if_error(m_target->i_rename_snapshot(number, name), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_select_snapshot(int number, MapRecalledSnapshotRacksPlugins& changed)
{
    return log_if_error(m_target->i_select_snapshot(number, changed), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_save_snapshot(int number)
{
    return log_if_error(m_target->i_save_snapshot(number), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_delete_snapshot(int number)
{
    return log_if_error(m_target->i_delete_snapshot(number), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_delete_multiple_snapshots(const std::vector<int>& numbers)
{
    return log_if_error(m_target->i_delete_multiple_snapshots(numbers), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_get_snapshot_numbers_from_name(const std::string& name,
                                                            std::vector<int>& numbers)
{
    return log_if_error(m_target->i_get_snapshot_numbers_from_name(name, numbers), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_insert_snapshot(const SnapShotData& data)
{
    return log_if_error(m_target->i_insert_snapshot(data), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_add_chainer(const ZSChainer& chainer, int* access_id)
{
    return log_if_error(m_target->i_add_chainer(chainer, access_id), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_delete_rack(int rack_number)
{
    return log_if_error(m_target->i_delete_rack(rack_number), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_get_racks(VecZSTQChainer& racks, int snapshot_id)
{
    return log_if_error(m_target->i_get_racks(racks, snapshot_id), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_get_tamsel_rack(ZSTQChainer& rack, int snapshot_id)
{
    return log_if_error(m_target->i_get_tamsel_rack(rack, snapshot_id), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_copy_tamsel_preset_to_plugin_preset()
{
    return log_if_error(m_target->i_copy_tamsel_preset_to_plugin_preset(), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_copy_plugin_preset_to_tamsel_preset()
{
    return log_if_error(m_target->i_copy_plugin_preset_to_tamsel_preset(), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_get_rack_access_id(int rack_number, int& access_id)
{
    return log_if_error(m_target->i_get_rack_access_id(rack_number, access_id), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_rack_in_channel(int rack_number, int channel)
{
    return log_if_error(m_target->i_set_rack_in_channel(rack_number, channel), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_rack_out_channel(int rack_number, int channel)
{
    return log_if_error(m_target->i_set_rack_out_channel(rack_number, channel), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_all_racks_assignments(const TQChainerAssignmentsVec& assignments)
{
    return log_if_error(m_target->i_set_all_racks_assignments(assignments), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_rack_side_chain_channel(int rack_number, int channel, int side_chain_type)
{
    return log_if_error(m_target->i_set_rack_side_chain_channel(rack_number, channel, side_chain_type),
                        __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_rack_name(int rack_number, const std::string& name)
{
    return log_if_error(m_target->i_set_rack_name(rack_number, name), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_rack_group(int rack_number, int group_number)
{
    return log_if_error(m_target->i_set_rack_group(rack_number, group_number), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_rack_mode(int rack_number, ZERackMode mode)
{
    return log_if_error(m_target->i_set_rack_mode(rack_number, mode), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_plug_fourcc(int rack_number, int slot, std::string fourcc)
{
    return log_if_error(m_target->i_set_plug_fourcc(rack_number, slot, fourcc), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_rack_active(int rack_number, bool active)
{
    return log_if_error(m_target->i_set_rack_active(rack_number, active), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_rack_recall_safe(int rack_number, bool recall_safe)
{
    return log_if_error(m_target->i_set_rack_recall_safe(rack_number, recall_safe), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_rack_preset(int rack_number, const std::string& preset)
{
    return log_if_error(m_target->i_set_rack_preset(rack_number, preset), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_update_rack_index(int access_id, int new_rack_number)
{
    return log_if_error(m_target->i_update_rack_index(access_id, new_rack_number), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_update_tamsel_window_state_info(const TamselInfo& info)
{
    return log_if_error(m_target->i_update_tamsel_window_state_info(info), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_get_tamsel_window_state_info(TamselInfo& info)
{
    return log_if_error(m_target->i_get_tamsel_window_state_info(info), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_add_plug(int rack_number, const ZSPlug& plug)
{
    return log_if_error(m_target->i_add_plug(rack_number, plug), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_delete_plug(int rack_number, int slot)
{
    return log_if_error(m_target->i_delete_plug(rack_number, slot), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_move_plug(int rack_number, int from_slot, int to_slot)
{
    return log_if_error(m_target->i_move_plug(rack_number, from_slot, to_slot), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_plug_disabled(int rack_number, int slot, bool disabled)
{
    return log_if_error(m_target->i_set_plug_disabled(rack_number, slot, disabled), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_plug_side_chain(int rack_number, int slot, bool side_chain)
{
    return log_if_error(m_target->i_set_plug_side_chain(rack_number, slot, side_chain), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_plug_recall_safe(int rack_number, int slot, bool recall_safe)
{
    return log_if_error(m_target->i_set_plug_recall_safe(rack_number, slot, recall_safe), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_plug_hot_plugin(int rack_number, int slot, int hot_plugin)
{
    return log_if_error(m_target->i_set_plug_hot_plugin(rack_number, slot, hot_plugin), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_plug_bypass(int rack_number, int slot, bool bypass)
{
    return log_if_error(m_target->i_set_plug_bypass(rack_number, slot, bypass), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_plug_mute(int rack_number, int slot, bool mute)
{
    return log_if_error(m_target->i_set_plug_mute(rack_number, slot, mute), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_plug_preset(int rack_number, int slot, const std::string& preset)
{
    return log_if_error(m_target->i_set_plug_preset(rack_number, slot, preset), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_remove_hot_plugin(int hot_plugin)
{
    return log_if_error(m_target->i_remove_hot_plugin(hot_plugin), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_get_number_of_plugins_in_rack(int rack_number, int& count)
{
    return log_if_error(m_target->i_get_number_of_plugins_in_rack(rack_number, count), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_insert_groups(const VecGroupInfo& groups)
{
    return log_if_error(m_target->i_insert_groups(groups), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_get_groups(VecGroupInfo& groups)
{
    return log_if_error(m_target->i_get_groups(groups), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_update_group(const GroupInfo& group)
{
    return log_if_error(m_target->i_update_group(group), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_get_connection(VecConnection& connections)
{
    return log_if_error(m_target->i_get_connection(connections), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_delete_all_connections()
{
    return log_if_error(m_target->i_delete_all_connections(), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_insert_connection(bool on, ZEDeviceGender src_gender, int src_assign,
                                               int src_from_channel, int src_to_channel,
                                               ZEDeviceGender dst_gender, int dst_assign,
                                               int dst_from_channel, int dst_to_channel)
{
    return log_if_error(m_target->i_insert_connection(on, src_gender, src_assign, src_from_channel,
                                                      src_to_channel, dst_gender, dst_assign,
                                                      dst_from_channel, dst_to_channel),
                        __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_get_device_by_mac_and_gender(const std::string& mac, int gender,
                                                          SharedDevice& device)
{
    return log_if_error(m_target->i_get_device_by_mac_and_gender(mac, gender, device), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_get_devices(VecDevice& devices)
{
    return log_if_error(m_target->i_get_devices(devices), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_unassign_device(unsigned long long mac)
{
    return log_if_error(m_target->i_unassign_device(mac), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_save_device(const Device& device)
{
    return log_if_error(m_target->i_save_device(device), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_assign_device(unsigned long long mac, int assign)
{
    return log_if_error(m_target->i_assign_device(mac, assign), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_delete_all_devices()
{
    return log_if_error(m_target->i_delete_all_devices(), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_set_iom_chunk(int assign, int vendor_id, int device_id, const std::string& chunk)
{
    return log_if_error(m_target->i_set_iom_chunk(assign, vendor_id, device_id, chunk), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_get_iom_chunk(int assign, int& vendor_id, int& device_id, std::string& chunk)
{
    return log_if_error(m_target->i_get_iom_chunk(assign, vendor_id, device_id, chunk), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_parse_chainer_preset(ZSChainer& chainer, const char* preset)
{
    return log_if_error(m_target->i_parse_chainer_preset(chainer, preset), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_parse_chainer_preset_for_mute_and_bypass(const char* preset, bool& bypass,
                                                                      bool& mute)
{
    return log_if_error(m_target->i_parse_chainer_preset_for_mute_and_bypass(preset, bypass, mute), __FILE__,
                        __LINE__);
}

ZSDBError TQSessionLogger::i_begin_batch()
{
    return log_if_error(m_target->i_begin_batch(), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_commit_batch()
{
    return log_if_error(m_target->i_commit_batch(), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_lock_updates()
{
    return log_if_error(m_target->i_lock_updates(), __FILE__, __LINE__);
}

ZSDBError TQSessionLogger::i_unlock_updates()
{
    return log_if_error(m_target->i_unlock_updates(), __FILE__, __LINE__);
}

bool TQSessionLogger::i_is_lock_updates()
{
    return m_target->i_is_lock_updates();
}

} // namespace tq_session
