// TQSessionUpdateLock: reads pass to the store; changes, batches included, succeed without a trace,
// leaving their out-arguments as the caller passed them.
#include "TQSessionUpdateLock.h"

namespace tq_session
{

ZSDBError TQSessionUpdateLock::i_create_new_db_using_schema_path(const char*, const char*)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_create_new_db_using_schema_cmd(const char*, const char*)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_open(const char*, const MapTQDBUpdateSchemas&)
{
    return ZSDBError();
}

bool TQSessionUpdateLock::i_is_open()
{
    return m_store->i_is_open();
}

ZSDBError TQSessionUpdateLock::i_close()
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_tqxs_import(const char*)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_tqxs_export(std::ostream& out)
{
    return m_store->i_tqxs_export(out);
}

ZSDBError TQSessionUpdateLock::i_tune_db()
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_update_schema_to(int, int)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_file_format_version(int, int)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_get_file_format_version(int& major, int& minor)
{
    return m_store->i_get_file_format_version(major, minor);
}

ZSDBError TQSessionUpdateLock::i_set_speed_of_sound(double)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_buffer_size(int)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_network_buffer_size(int)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_driver_buffer_size(int)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_get_info(InfoData& info)
{
    return m_store->i_get_info(info);
}

ZSDBError TQSessionUpdateLock::i_set_info(const InfoData&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_insert_zpapis(const VecZPAPIInfo&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_delete_all_zpapis()
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_get_zpapi_info(VecZPAPIInfo& zpapis)
{
    return m_store->i_get_zpapi_info(zpapis);
}

ZSDBError TQSessionUpdateLock::i_get_snapshots_Nos(int& count)
{
    return m_store->i_get_snapshots_Nos(count);
}

ZSDBError TQSessionUpdateLock::i_get_snapshots_info(VecZSTQSnapshot& snapshots)
{
    return m_store->i_get_snapshots_info(snapshots);
}

ZSDBError TQSessionUpdateLock::i_get_snapshot_info(ZSTQSnapshot& snapshot)
{
    return m_store->i_get_snapshot_info(snapshot);
}

ZSDBError TQSessionUpdateLock::i_get_snapshot_data(SnapShotData& data)
{
    return m_store->i_get_snapshot_data(data);
}

ZSDBError TQSessionUpdateLock::i_new_snapshot(int, const std::string&, const std::string&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_get_hot_snapshots_info(VecHotSnapshotInfo& hot_snapshots)
{
    return m_store->i_get_hot_snapshots_info(hot_snapshots);
}

ZSDBError TQSessionUpdateLock::i_get_snapshot_number_from_hot_number(int& snapshot_number, int hot_number)
{
    return m_store->i_get_snapshot_number_from_hot_number(snapshot_number, hot_number);
}

ZSDBError TQSessionUpdateLock::i_get_max_snapshot_position(int& position)
{
    return m_store->i_get_max_snapshot_position(position);
}

ZSDBError TQSessionUpdateLock::i_set_hot_snapshots_snapshot_number(int, int)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_update_snapshot_number(const int&, const int&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_update_snapshots_number(MapSourceDestSnapshots&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_move_allsnapshot_bynumber(const int&, const int&)
{
    return ZSDBError();
}

bool TQSessionUpdateLock::i_is_snapshot_exist_by_name(const std::string& name)
{
    return m_store->i_is_snapshot_exist_by_name(name);
}

bool TQSessionUpdateLock::i_is_snapshot_exist_by_number(int number)
{
    return m_store->i_is_snapshot_exist_by_number(number);
}

ZSDBError TQSessionUpdateLock::i_add_duplicate_snapshot(MapZSTQSnapshot&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_global_paste_rack_to_snapshots(int, const std::vector<int>&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_global_paste_plugin_to_snapshots(int, int, const std::vector<int>&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_update_snapshot_note(int, const std::string&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_rename_snapshot(int, const std::string&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_select_snapshot(int, MapRecalledSnapshotRacksPlugins&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_save_snapshot(int)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_delete_snapshot(int)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_delete_multiple_snapshots(const std::vector<int>&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_get_snapshot_numbers_from_name(const std::string& name,
                                                                std::vector<int>& numbers)
{
    return m_store->i_get_snapshot_numbers_from_name(name, numbers);
}

ZSDBError TQSessionUpdateLock::i_insert_snapshot(const SnapShotData&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_add_chainer(const ZSChainer&, int*)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_delete_rack(int)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_get_racks(VecZSTQChainer& racks, int snapshot_id)
{
    return m_store->i_get_racks(racks, snapshot_id);
}

ZSDBError TQSessionUpdateLock::i_get_tamsel_rack(ZSTQChainer& rack, int snapshot_id)
{
    return m_store->i_get_tamsel_rack(rack, snapshot_id);
}

ZSDBError TQSessionUpdateLock::i_copy_tamsel_preset_to_plugin_preset()
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_copy_plugin_preset_to_tamsel_preset()
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_get_rack_access_id(int rack_number, int& access_id)
{
    return m_store->i_get_rack_access_id(rack_number, access_id);
}

ZSDBError TQSessionUpdateLock::i_set_rack_in_channel(int, int)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_rack_out_channel(int, int)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_all_racks_assignments(const TQChainerAssignmentsVec&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_rack_side_chain_channel(int, int, int)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_rack_name(int, const std::string&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_rack_group(int, int)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_rack_mode(int, ZERackMode)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_plug_fourcc(int, int, std::string)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_rack_active(int, bool)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_rack_recall_safe(int, bool)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_rack_preset(int, const std::string&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_update_rack_index(int, int)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_update_tamsel_window_state_info(const TamselInfo&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_get_tamsel_window_state_info(TamselInfo& info)
{
    return m_store->i_get_tamsel_window_state_info(info);
}

ZSDBError TQSessionUpdateLock::i_add_plug(int, const ZSPlug&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_delete_plug(int, int)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_move_plug(int, int, int)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_plug_disabled(int, int, bool)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_plug_side_chain(int, int, bool)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_plug_recall_safe(int, int, bool)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_plug_hot_plugin(int, int, int)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_plug_bypass(int, int, bool)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_plug_mute(int, int, bool)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_plug_preset(int, int, const std::string&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_remove_hot_plugin(int)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_get_number_of_plugins_in_rack(int rack_number, int& count)
{
    return m_store->i_get_number_of_plugins_in_rack(rack_number, count);
}

ZSDBError TQSessionUpdateLock::i_insert_groups(const VecGroupInfo&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_get_groups(VecGroupInfo& groups)
{
    return m_store->i_get_groups(groups);
}

ZSDBError TQSessionUpdateLock::i_update_group(const GroupInfo&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_get_connection(VecConnection& connections)
{
    return m_store->i_get_connection(connections);
}

ZSDBError TQSessionUpdateLock::i_delete_all_connections()
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_insert_connection(bool, ZEDeviceGender, int, int, int, ZEDeviceGender, int,
                                                   int, int)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_get_device_by_mac_and_gender(const std::string& mac, int gender,
                                                              SharedDevice& device)
{
    return m_store->i_get_device_by_mac_and_gender(mac, gender, device);
}

ZSDBError TQSessionUpdateLock::i_get_devices(VecDevice& devices)
{
    return m_store->i_get_devices(devices);
}

ZSDBError TQSessionUpdateLock::i_unassign_device(unsigned long long)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_save_device(const Device&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_assign_device(unsigned long long, int)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_delete_all_devices()
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_set_iom_chunk(int, int, int, const std::string&)
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_get_iom_chunk(int assign, int& vendor_id, int& device_id, std::string& chunk)
{
    return m_store->i_get_iom_chunk(assign, vendor_id, device_id, chunk);
}

ZSDBError TQSessionUpdateLock::i_parse_chainer_preset(ZSChainer& chainer, const char* preset)
{
    return m_store->i_parse_chainer_preset(chainer, preset);
}

ZSDBError TQSessionUpdateLock::i_parse_chainer_preset_for_mute_and_bypass(const char* preset, bool& bypass,
                                                                          bool& mute)
{
    return m_store->i_parse_chainer_preset_for_mute_and_bypass(preset, bypass, mute);
}

ZSDBError TQSessionUpdateLock::i_begin_batch()
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_commit_batch()
{
    return ZSDBError();
}

ZSDBError TQSessionUpdateLock::i_lock_updates()
{
    return ZSDBError(eDB_NotImplemented, "lock update not implemented");
}

ZSDBError TQSessionUpdateLock::i_unlock_updates()
{
    return ZSDBError(eDB_NotImplemented, "unlock updates not implemented");
}

bool TQSessionUpdateLock::i_is_lock_updates()
{
    return false;
}

} // namespace tq_session
