// TQSessionWrapper: each operation holds the lock of its mode for exactly the call to its target.
// The lock count and the target change only under the exclusive lock and are read under either.
#include "TQSessionWrapper.h"

#include <boost/interprocess/sync/scoped_lock.hpp>
#include <boost/interprocess/sync/sharable_lock.hpp>

namespace tq_session
{

namespace
{

typedef boost::interprocess::interprocess_upgradable_mutex Mutex;
typedef boost::interprocess::scoped_lock<Mutex> ExclusiveLock;
typedef boost::interprocess::sharable_lock<Mutex> SharedLock;

} // namespace

TQSessionWrapper::TQSessionWrapper() : TQSessionWrapper(std::unique_ptr<SqliteTQSession>(new SqliteTQSession))
{
}

TQSessionWrapper::TQSessionWrapper(std::unique_ptr<SqliteTQSession> store)
    : m_store(std::move(store)), m_update_lock(m_store.get()), m_target(m_store.get())
{
}

// The update lock goes first, then the store, whose connection closes any open database.
TQSessionWrapper::~TQSessionWrapper() = default;

ZSDBError TQSessionWrapper::i_lock_updates()
{
    ExclusiveLock lock(m_mutex);
    ++m_lock_count;
    m_target = &m_update_lock;
    return ZSDBError();
}

ZSDBError TQSessionWrapper::i_unlock_updates()
{
    ExclusiveLock lock(m_mutex);
    if (m_lock_count == 0)
        return ZSDBError(eDB_UnlockWithoutLock, "unlock update without lock");
    if (--m_lock_count == 0)
        m_target = m_store.get();
    return ZSDBError();
}

bool TQSessionWrapper::i_is_lock_updates()
{
    SharedLock lock(m_mutex);
    return m_lock_count > 0;
}

ZSDBError TQSessionWrapper::i_create_new_db_using_schema_path(const char* db_path, const char* script_path)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_create_new_db_using_schema_path(db_path, script_path);
}

ZSDBError TQSessionWrapper::i_create_new_db_using_schema_cmd(const char* db_path, const char* script)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_create_new_db_using_schema_cmd(db_path, script);
}

ZSDBError TQSessionWrapper::i_open(const char* db_path, const MapTQDBUpdateSchemas& schemas)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_open(db_path, schemas);
}

bool TQSessionWrapper::i_is_open()
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_is_open();
}

ZSDBError TQSessionWrapper::i_close()
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_close();
}

ZSDBError TQSessionWrapper::i_tqxs_import(const char* path)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_tqxs_import(path);
}

ZSDBError TQSessionWrapper::i_tqxs_export(std::ostream& out)
{
    SharedLock lock(m_mutex);
    return m_target->i_tqxs_export(out);
}

ZSDBError TQSessionWrapper::i_tune_db()
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_tune_db();
}

ZSDBError TQSessionWrapper::i_update_schema_to(int major, int minor)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_update_schema_to(major, minor);
}

ZSDBError TQSessionWrapper::i_set_file_format_version(int major, int minor)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_file_format_version(major, minor);
}

ZSDBError TQSessionWrapper::i_get_file_format_version(int& major, int& minor)
{
    SharedLock lock(m_mutex);
    return m_target->i_get_file_format_version(major, minor);
}

ZSDBError TQSessionWrapper::i_set_speed_of_sound(double speed)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_speed_of_sound(speed);
}

ZSDBError TQSessionWrapper::i_set_buffer_size(int size)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_buffer_size(size);
}

ZSDBError TQSessionWrapper::i_set_network_buffer_size(int size)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_network_buffer_size(size);
}

ZSDBError TQSessionWrapper::i_set_driver_buffer_size(int size)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_driver_buffer_size(size);
}

ZSDBError TQSessionWrapper::i_get_info(InfoData& info)
{
    SharedLock lock(m_mutex);
    return m_target->i_get_info(info);
}

ZSDBError TQSessionWrapper::i_set_info(const InfoData& info)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_info(info);
}

ZSDBError TQSessionWrapper::i_insert_zpapis(const VecZPAPIInfo& zpapis)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_insert_zpapis(zpapis);
}

ZSDBError TQSessionWrapper::i_delete_all_zpapis()
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_delete_all_zpapis();
}

ZSDBError TQSessionWrapper::i_get_zpapi_info(VecZPAPIInfo& zpapis)
{
    SharedLock lock(m_mutex);
    return m_target->i_get_zpapi_info(zpapis);
}

ZSDBError TQSessionWrapper::i_get_snapshots_Nos(int& count)
{
    SharedLock lock(m_mutex);
    return m_target->i_get_snapshots_Nos(count);
}

ZSDBError TQSessionWrapper::i_get_snapshots_info(VecZSTQSnapshot& snapshots)
{
    SharedLock lock(m_mutex);
    return m_target->i_get_snapshots_info(snapshots);
}

ZSDBError TQSessionWrapper::i_get_snapshot_info(ZSTQSnapshot& snapshot)
{
    SharedLock lock(m_mutex);
    return m_target->i_get_snapshot_info(snapshot);
}

ZSDBError TQSessionWrapper::i_get_snapshot_data(SnapShotData& data)
{
    SharedLock lock(m_mutex);
    return m_target->i_get_snapshot_data(data);
}

ZSDBError TQSessionWrapper::i_new_snapshot(int number, const std::string& name, const std::string& note)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_new_snapshot(number, name, note);
}

ZSDBError TQSessionWrapper::i_get_hot_snapshots_info(VecHotSnapshotInfo& hot_snapshots)
{
    SharedLock lock(m_mutex);
    return m_target->i_get_hot_snapshots_info(hot_snapshots);
}

ZSDBError TQSessionWrapper::i_get_snapshot_number_from_hot_number(int& snapshot_number, int hot_number)
{
    SharedLock lock(m_mutex);
    return m_target->i_get_snapshot_number_from_hot_number(snapshot_number, hot_number);
}

ZSDBError TQSessionWrapper::i_get_max_snapshot_position(int& position)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_get_max_snapshot_position(position);
}

ZSDBError TQSessionWrapper::i_set_hot_snapshots_snapshot_number(int snapshot_number, int hot_number)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_hot_snapshots_snapshot_number(snapshot_number, hot_number);
}

ZSDBError TQSessionWrapper::i_update_snapshot_number(const int& current_number, const int& new_number)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_update_snapshot_number(current_number, new_number);
}

ZSDBError TQSessionWrapper::i_update_snapshots_number(MapSourceDestSnapshots& numbers)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_update_snapshots_number(numbers);
}

ZSDBError TQSessionWrapper::i_move_allsnapshot_bynumber(const int& start, const int& count)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_move_allsnapshot_bynumber(start, count);
}

bool TQSessionWrapper::i_is_snapshot_exist_by_name(const std::string& name)
{
    SharedLock lock(m_mutex);
    return m_target->i_is_snapshot_exist_by_name(name);
}

bool TQSessionWrapper::i_is_snapshot_exist_by_number(int number)
{
    SharedLock lock(m_mutex);
    return m_target->i_is_snapshot_exist_by_number(number);
}

ZSDBError TQSessionWrapper::i_add_duplicate_snapshot(MapZSTQSnapshot& snapshots)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_add_duplicate_snapshot(snapshots);
}

ZSDBError TQSessionWrapper::i_global_paste_rack_to_snapshots(int rack_number,
                                                             const std::vector<int>& snapshots)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_global_paste_rack_to_snapshots(rack_number, snapshots);
}

ZSDBError TQSessionWrapper::i_global_paste_plugin_to_snapshots(int rack_number, int slot,
                                                               const std::vector<int>& snapshots)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_global_paste_plugin_to_snapshots(rack_number, slot, snapshots);
}

ZSDBError TQSessionWrapper::i_update_snapshot_note(int number, const std::string& note)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_update_snapshot_note(number, note);
}

ZSDBError TQSessionWrapper::i_rename_snapshot(int number, const std::string& name)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_rename_snapshot(number, name);
}

ZSDBError TQSessionWrapper::i_select_snapshot(int number, MapRecalledSnapshotRacksPlugins& changed)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_select_snapshot(number, changed);
}

ZSDBError TQSessionWrapper::i_save_snapshot(int number)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_save_snapshot(number);
}

ZSDBError TQSessionWrapper::i_delete_snapshot(int number)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_delete_snapshot(number);
}

ZSDBError TQSessionWrapper::i_delete_multiple_snapshots(const std::vector<int>& numbers)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_delete_multiple_snapshots(numbers);
}

ZSDBError TQSessionWrapper::i_get_snapshot_numbers_from_name(const std::string& name,
                                                             std::vector<int>& numbers)
{
    SharedLock lock(m_mutex);
    return m_target->i_get_snapshot_numbers_from_name(name, numbers);
}

ZSDBError TQSessionWrapper::i_insert_snapshot(const SnapShotData& data)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_insert_snapshot(data);
}

ZSDBError TQSessionWrapper::i_add_chainer(const ZSChainer& chainer, int* access_id)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_add_chainer(chainer, access_id);
}

ZSDBError TQSessionWrapper::i_delete_rack(int rack_number)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_delete_rack(rack_number);
}

ZSDBError TQSessionWrapper::i_get_racks(VecZSTQChainer& racks, int snapshot_id)
{
    SharedLock lock(m_mutex);
    return m_target->i_get_racks(racks, snapshot_id);
}

ZSDBError TQSessionWrapper::i_get_tamsel_rack(ZSTQChainer& rack, int snapshot_id)
{
    SharedLock lock(m_mutex);
    return m_target->i_get_tamsel_rack(rack, snapshot_id);
}

ZSDBError TQSessionWrapper::i_copy_tamsel_preset_to_plugin_preset()
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_copy_tamsel_preset_to_plugin_preset();
}

ZSDBError TQSessionWrapper::i_copy_plugin_preset_to_tamsel_preset()
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_copy_plugin_preset_to_tamsel_preset();
}

ZSDBError TQSessionWrapper::i_get_rack_access_id(int rack_number, int& access_id)
{
    SharedLock lock(m_mutex);
    return m_target->i_get_rack_access_id(rack_number, access_id);
}

ZSDBError TQSessionWrapper::i_set_rack_in_channel(int rack_number, int channel)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_rack_in_channel(rack_number, channel);
}

ZSDBError TQSessionWrapper::i_set_rack_out_channel(int rack_number, int channel)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_rack_out_channel(rack_number, channel);
}

ZSDBError TQSessionWrapper::i_set_all_racks_assignments(const TQChainerAssignmentsVec& assignments)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_all_racks_assignments(assignments);
}

ZSDBError TQSessionWrapper::i_set_rack_side_chain_channel(int rack_number, int channel, int side_chain_type)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_rack_side_chain_channel(rack_number, channel, side_chain_type);
}

ZSDBError TQSessionWrapper::i_set_rack_name(int rack_number, const std::string& name)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_rack_name(rack_number, name);
}

ZSDBError TQSessionWrapper::i_set_rack_group(int rack_number, int group_number)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_rack_group(rack_number, group_number);
}

ZSDBError TQSessionWrapper::i_set_rack_mode(int rack_number, ZERackMode mode)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_rack_mode(rack_number, mode);
}

ZSDBError TQSessionWrapper::i_set_plug_fourcc(int rack_number, int slot, std::string fourcc)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_plug_fourcc(rack_number, slot, fourcc);
}

ZSDBError TQSessionWrapper::i_set_rack_active(int rack_number, bool active)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_rack_active(rack_number, active);
}

ZSDBError TQSessionWrapper::i_set_rack_recall_safe(int rack_number, bool recall_safe)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_rack_recall_safe(rack_number, recall_safe);
}

ZSDBError TQSessionWrapper::i_set_rack_preset(int rack_number, const std::string& preset)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_rack_preset(rack_number, preset);
}

ZSDBError TQSessionWrapper::i_update_rack_index(int access_id, int new_rack_number)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_update_rack_index(access_id, new_rack_number);
}

ZSDBError TQSessionWrapper::i_update_tamsel_window_state_info(const TamselInfo& info)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_update_tamsel_window_state_info(info);
}

ZSDBError TQSessionWrapper::i_get_tamsel_window_state_info(TamselInfo& info)
{
    SharedLock lock(m_mutex);
    return m_target->i_get_tamsel_window_state_info(info);
}

ZSDBError TQSessionWrapper::i_add_plug(int rack_number, const ZSPlug& plug)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_add_plug(rack_number, plug);
}

ZSDBError TQSessionWrapper::i_delete_plug(int rack_number, int slot)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_delete_plug(rack_number, slot);
}

ZSDBError TQSessionWrapper::i_move_plug(int rack_number, int from_slot, int to_slot)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_move_plug(rack_number, from_slot, to_slot);
}

ZSDBError TQSessionWrapper::i_set_plug_disabled(int rack_number, int slot, bool disabled)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_plug_disabled(rack_number, slot, disabled);
}

ZSDBError TQSessionWrapper::i_set_plug_side_chain(int rack_number, int slot, bool side_chain)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_plug_side_chain(rack_number, slot, side_chain);
}

ZSDBError TQSessionWrapper::i_set_plug_recall_safe(int rack_number, int slot, bool recall_safe)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_plug_recall_safe(rack_number, slot, recall_safe);
}

ZSDBError TQSessionWrapper::i_set_plug_hot_plugin(int rack_number, int slot, int hot_plugin)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_plug_hot_plugin(rack_number, slot, hot_plugin);
}

ZSDBError TQSessionWrapper::i_set_plug_bypass(int rack_number, int slot, bool bypass)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_plug_bypass(rack_number, slot, bypass);
}

ZSDBError TQSessionWrapper::i_set_plug_mute(int rack_number, int slot, bool mute)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_plug_mute(rack_number, slot, mute);
}

ZSDBError TQSessionWrapper::i_set_plug_preset(int rack_number, int slot, const std::string& preset)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_plug_preset(rack_number, slot, preset);
}

ZSDBError TQSessionWrapper::i_remove_hot_plugin(int hot_plugin)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_remove_hot_plugin(hot_plugin);
}

ZSDBError TQSessionWrapper::i_get_number_of_plugins_in_rack(int rack_number, int& count)
{
    SharedLock lock(m_mutex);
    return m_target->i_get_number_of_plugins_in_rack(rack_number, count);
}

ZSDBError TQSessionWrapper::i_insert_groups(const VecGroupInfo& groups)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_insert_groups(groups);
}

ZSDBError TQSessionWrapper::i_get_groups(VecGroupInfo& groups)
{
    SharedLock lock(m_mutex);
    return m_target->i_get_groups(groups);
}

ZSDBError TQSessionWrapper::i_update_group(const GroupInfo& group)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_update_group(group);
}

ZSDBError TQSessionWrapper::i_get_connection(VecConnection& connections)
{
    SharedLock lock(m_mutex);
    return m_target->i_get_connection(connections);
}

ZSDBError TQSessionWrapper::i_delete_all_connections()
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_delete_all_connections();
}

ZSDBError TQSessionWrapper::i_insert_connection(bool on, ZEDeviceGender src_gender, int src_assign,
                                                int src_from_channel, int src_to_channel,
                                                ZEDeviceGender dst_gender, int dst_assign,
                                                int dst_from_channel, int dst_to_channel)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_insert_connection(on, src_gender, src_assign, src_from_channel, src_to_channel,
                                         dst_gender, dst_assign, dst_from_channel, dst_to_channel);
}

ZSDBError TQSessionWrapper::i_get_device_by_mac_and_gender(const std::string& mac, int gender,
                                                           SharedDevice& device)
{
    SharedLock lock(m_mutex);
    return m_target->i_get_device_by_mac_and_gender(mac, gender, device);
}

ZSDBError TQSessionWrapper::i_get_devices(VecDevice& devices)
{
    SharedLock lock(m_mutex);
    return m_target->i_get_devices(devices);
}

ZSDBError TQSessionWrapper::i_unassign_device(unsigned long long mac)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_unassign_device(mac);
}

ZSDBError TQSessionWrapper::i_save_device(const Device& device)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_save_device(device);
}

ZSDBError TQSessionWrapper::i_assign_device(unsigned long long mac, int assign)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_assign_device(mac, assign);
}

ZSDBError TQSessionWrapper::i_delete_all_devices()
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_delete_all_devices();
}

ZSDBError TQSessionWrapper::i_set_iom_chunk(int assign, int vendor_id, int device_id,
                                            const std::string& chunk)
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_set_iom_chunk(assign, vendor_id, device_id, chunk);
}

ZSDBError TQSessionWrapper::i_get_iom_chunk(int assign, int& vendor_id, int& device_id, std::string& chunk)
{
    SharedLock lock(m_mutex);
    return m_target->i_get_iom_chunk(assign, vendor_id, device_id, chunk);
}

// The two preset parses touch no database and no state of the wrapper: they take no lock.
ZSDBError TQSessionWrapper::i_parse_chainer_preset(ZSChainer& chainer, const char* preset)
{
    return m_store->i_parse_chainer_preset(chainer, preset);
}

ZSDBError TQSessionWrapper::i_parse_chainer_preset_for_mute_and_bypass(const char* preset, bool& bypass,
                                                                       bool& mute)
{
    return m_store->i_parse_chainer_preset_for_mute_and_bypass(preset, bypass, mute);
}

ZSDBError TQSessionWrapper::i_begin_batch()
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_begin_batch();
}

ZSDBError TQSessionWrapper::i_commit_batch()
{
    ExclusiveLock lock(m_mutex);
    return m_target->i_commit_batch();
}

} // namespace tq_session
