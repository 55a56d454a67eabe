// TQSessionUpdateLock: what the locking wrapper talks to while updates are locked: reads go on to
// the store, every change answers success and does nothing.
#pragma once

#include "TQSession.h"

namespace tq_session
{

class TQSessionUpdateLock : public TQSession
{
public:
    // The store is not owned; it must outlive the update lock.
    explicit TQSessionUpdateLock(TQSession* store) : m_store(store) {}

    ZSDBError i_create_new_db_using_schema_path(const char* db_path, const char* script_path) override;
    ZSDBError i_create_new_db_using_schema_cmd(const char* db_path, const char* script) override;
    ZSDBError i_open(const char* db_path, const MapTQDBUpdateSchemas& schemas) override;
    bool i_is_open() override;
    ZSDBError i_close() override;
    ZSDBError i_tqxs_import(const char* path) override;
    ZSDBError i_tqxs_export(std::ostream& out) override;
    ZSDBError i_tune_db() override;
    ZSDBError i_update_schema_to(int major, int minor) override;
    ZSDBError i_set_file_format_version(int major, int minor) override;
    ZSDBError i_get_file_format_version(int& major, int& minor) override;
    ZSDBError i_set_speed_of_sound(double speed) override;
    ZSDBError i_set_buffer_size(int size) override;
    ZSDBError i_set_network_buffer_size(int size) override;
    ZSDBError i_set_driver_buffer_size(int size) override;
    ZSDBError i_get_info(InfoData& info) override;
    ZSDBError i_set_info(const InfoData& info) override;
    ZSDBError i_insert_zpapis(const VecZPAPIInfo& zpapis) override;
    ZSDBError i_delete_all_zpapis() override;
    ZSDBError i_get_zpapi_info(VecZPAPIInfo& zpapis) override;
    ZSDBError i_get_snapshots_Nos(int& count) override;
    ZSDBError i_get_snapshots_info(VecZSTQSnapshot& snapshots) override;
    ZSDBError i_get_snapshot_info(ZSTQSnapshot& snapshot) override;
    ZSDBError i_get_snapshot_data(SnapShotData& data) override;
    ZSDBError i_new_snapshot(int number, const std::string& name, const std::string& note) override;
    ZSDBError i_get_hot_snapshots_info(VecHotSnapshotInfo& hot_snapshots) override;
    ZSDBError i_get_snapshot_number_from_hot_number(int& snapshot_number, int hot_number) override;
    ZSDBError i_get_max_snapshot_position(int& position) override;
    ZSDBError i_set_hot_snapshots_snapshot_number(int snapshot_number, int hot_number) override;
    ZSDBError i_update_snapshot_number(const int& current_number, const int& new_number) override;
    ZSDBError i_update_snapshots_number(MapSourceDestSnapshots& numbers) override;
    ZSDBError i_move_allsnapshot_bynumber(const int& start, const int& count) override;
    bool i_is_snapshot_exist_by_name(const std::string& name) override;
    bool i_is_snapshot_exist_by_number(int number) override;
    ZSDBError i_add_duplicate_snapshot(MapZSTQSnapshot& snapshots) override;
    ZSDBError i_global_paste_rack_to_snapshots(int rack_number, const std::vector<int>& snapshots) override;
    ZSDBError i_global_paste_plugin_to_snapshots(int rack_number, int slot,
                                                 const std::vector<int>& snapshots) override;
    ZSDBError i_update_snapshot_note(int number, const std::string& note) override;
    ZSDBError i_rename_snapshot(int number, const std::string& name) override;
    ZSDBError i_select_snapshot(int number, MapRecalledSnapshotRacksPlugins& changed) override;
    ZSDBError i_save_snapshot(int number) override;
    ZSDBError i_delete_snapshot(int number) override;
    ZSDBError i_delete_multiple_snapshots(const std::vector<int>& numbers) override;
    ZSDBError i_get_snapshot_numbers_from_name(const std::string& name, std::vector<int>& numbers) override;
    ZSDBError i_insert_snapshot(const SnapShotData& data) override;
    ZSDBError i_add_chainer(const ZSChainer& chainer, int* access_id) override;
    ZSDBError i_delete_rack(int rack_number) override;
    ZSDBError i_get_racks(VecZSTQChainer& racks, int snapshot_id) override;
    ZSDBError i_get_tamsel_rack(ZSTQChainer& rack, int snapshot_id) override;
    ZSDBError i_copy_tamsel_preset_to_plugin_preset() override;
    ZSDBError i_copy_plugin_preset_to_tamsel_preset() override;
    ZSDBError i_get_rack_access_id(int rack_number, int& access_id) override;
    ZSDBError i_set_rack_in_channel(int rack_number, int channel) override;
    ZSDBError i_set_rack_out_channel(int rack_number, int channel) override;
    ZSDBError i_set_all_racks_assignments(const TQChainerAssignmentsVec& assignments) override;
    ZSDBError i_set_rack_side_chain_channel(int rack_number, int channel, int side_chain_type) override;
    ZSDBError i_set_rack_name(int rack_number, const std::string& name) override;
    ZSDBError i_set_rack_group(int rack_number, int group_number) override;
    ZSDBError i_set_rack_mode(int rack_number, ZERackMode mode) override;
    ZSDBError i_set_plug_fourcc(int rack_number, int slot, std::string fourcc) override;
    ZSDBError i_set_rack_active(int rack_number, bool active) override;
    ZSDBError i_set_rack_recall_safe(int rack_number, bool recall_safe) override;
    ZSDBError i_set_rack_preset(int rack_number, const std::string& preset) override;
    ZSDBError i_update_rack_index(int access_id, int new_rack_number) override;
    ZSDBError i_update_tamsel_window_state_info(const TamselInfo& info) override;
    ZSDBError i_get_tamsel_window_state_info(TamselInfo& info) override;
    ZSDBError i_add_plug(int rack_number, const ZSPlug& plug) override;
    ZSDBError i_delete_plug(int rack_number, int slot) override;
    ZSDBError i_move_plug(int rack_number, int from_slot, int to_slot) override;
    ZSDBError i_set_plug_disabled(int rack_number, int slot, bool disabled) override;
    ZSDBError i_set_plug_side_chain(int rack_number, int slot, bool side_chain) override;
    ZSDBError i_set_plug_recall_safe(int rack_number, int slot, bool recall_safe) override;
    ZSDBError i_set_plug_hot_plugin(int rack_number, int slot, int hot_plugin) override;
    ZSDBError i_set_plug_bypass(int rack_number, int slot, bool bypass) override;
    ZSDBError i_set_plug_mute(int rack_number, int slot, bool mute) override;
    ZSDBError i_set_plug_preset(int rack_number, int slot, const std::string& preset) override;
    ZSDBError i_remove_hot_plugin(int hot_plugin) override;
    ZSDBError i_get_number_of_plugins_in_rack(int rack_number, int& count) override;
    ZSDBError i_insert_groups(const VecGroupInfo& groups) override;
    ZSDBError i_get_groups(VecGroupInfo& groups) override;
    ZSDBError i_update_group(const GroupInfo& group) override;
    ZSDBError i_get_connection(VecConnection& connections) override;
    ZSDBError i_delete_all_connections() override;
    ZSDBError i_insert_connection(bool on, ZEDeviceGender src_gender, int src_assign, int src_from_channel,
                                  int src_to_channel, ZEDeviceGender dst_gender, int dst_assign,
                                  int dst_from_channel, int dst_to_channel) override;
    ZSDBError i_get_device_by_mac_and_gender(const std::string& mac, int gender,
                                             SharedDevice& device) override;
    ZSDBError i_get_devices(VecDevice& devices) override;
    ZSDBError i_unassign_device(unsigned long long mac) override;
    ZSDBError i_save_device(const Device& device) override;
    ZSDBError i_assign_device(unsigned long long mac, int assign) override;
    ZSDBError i_delete_all_devices() override;
    ZSDBError i_set_iom_chunk(int assign, int vendor_id, int device_id, const std::string& chunk) override;
    ZSDBError i_get_iom_chunk(int assign, int& vendor_id, int& device_id, std::string& chunk) override;
    ZSDBError i_parse_chainer_preset(ZSChainer& chainer, const char* preset) override;
    ZSDBError i_parse_chainer_preset_for_mute_and_bypass(const char* preset, bool& bypass,
                                                         bool& mute) override;
    ZSDBError i_begin_batch() override;
    ZSDBError i_commit_batch() override;
    ZSDBError i_lock_updates() override;
    ZSDBError i_unlock_updates() override;
    bool i_is_lock_updates() override;

private:
    TQSession* m_store;
};

} // namespace tq_session
