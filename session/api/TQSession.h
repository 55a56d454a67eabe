// TQSession: the one abstract interface through which the engine reaches its session database.
// Every operation returns a ZSDBError (four return a bool); no exception ever leaves an operation.
#pragma once

#include "session/records/InfoData.h"
#include "session/api/Logger.h"
#include "session/records/SessionEnums.h"
#include "session/records/SnapShotData.h"
#include "session/api/TQSessionTypes.h"
#include "session/records/TamselInfo.h"
#include "session/records/ZSChainer.h"
#include "session/api/ZSDBError.h"
#include "session/records/ZSPlug.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace tq_session
{

// Gives callers one set of operations on the session database, behind which a store, a locking
// wrapper and a logging decorator can stand in a chain. Results come back through reference or
// pointer arguments, while the return value carries the error, so a caller has to check it before
// using them. A database is created or opened first and closed last. Many operations take several
// plain ints, racks and plugs being addressed by rack number and slot, so the argument order is
// part of the contract.
class TQSession
{
public:
    // Virtual, so that deleting through a TQSession pointer destroys the actual wrapper or
    // decorator.
    virtual ~TQSession() = default;

    // Factories, defined beside the locking wrapper: create() gives the wrapper over a new store;
    // create(logger) puts the logging decorator in front of it (the logger is not owned).
    static TQSession* create();
    // The logger has to outlive the returned session, which keeps using it without owning it.
    static TQSession* create(Logger* logger);

    // Lifecycle, format and info row
    virtual ZSDBError i_create_new_db_using_schema_path(const char* db_path, const char* script_path) = 0;
    // Takes the script itself and not its path. Both creating calls have the same argument types,
    // so the compiler does not notice a mix-up.
    virtual ZSDBError i_create_new_db_using_schema_cmd(const char* db_path, const char* script) = 0;
    virtual ZSDBError i_open(const char* db_path, const MapTQDBUpdateSchemas& schemas) = 0;
    // Returns a bare bool, so it has no way to report an error.
    virtual bool i_is_open() = 0;
    virtual ZSDBError i_close() = 0;
    virtual ZSDBError i_tqxs_import(const char* path) = 0;
    // Writes to a stream that the caller supplies and owns, whereas the import takes a path.
    virtual ZSDBError i_tqxs_export(std::ostream& out) = 0;
    virtual ZSDBError i_tune_db() = 0;
    // i_tune_db for a file that holds no statistics yet; one that holds them (tuned by the save that
    // wrote it) keeps them, and is not written.
    virtual ZSDBError i_tune_db_unless_tuned() = 0;
    // A whole copy of the open database, as it stands with its write-ahead log, made at path (missing
    // or empty) without folding the log into the file: it needs room only where path is.
    virtual ZSDBError i_copy_db_to(const char* path) = 0;
    // Major comes before minor here and in the two format version calls below; swapped numbers
    // would compile.
    virtual ZSDBError i_update_schema_to(int major, int minor) = 0;
    virtual ZSDBError i_set_file_format_version(int major, int minor) = 0;
    virtual ZSDBError i_get_file_format_version(int& major, int& minor) = 0;
    virtual ZSDBError i_set_speed_of_sound(double speed) = 0;
    virtual ZSDBError i_set_buffer_size(int size) = 0;
    virtual ZSDBError i_set_network_buffer_size(int size) = 0;
    virtual ZSDBError i_set_driver_buffer_size(int size) = 0;
    virtual ZSDBError i_get_info(InfoData& info) = 0;
    virtual ZSDBError i_set_info(const InfoData& info) = 0;

    // Process-API list
    virtual ZSDBError i_insert_zpapis(const VecZPAPIInfo& zpapis) = 0;
    // There is no call to remove a single entry, so replacing the list means deleting it whole and
    // inserting the new one.
    virtual ZSDBError i_delete_all_zpapis() = 0;
    virtual ZSDBError i_get_zpapi_info(VecZPAPIInfo& zpapis) = 0;

    // Snapshots
    virtual ZSDBError i_get_snapshots_Nos(int& count) = 0;
    virtual ZSDBError i_get_snapshots_info(VecZSTQSnapshot& snapshots) = 0;
    // No number is passed, so the record itself has to say on entry which snapshot is wanted; the
    // same goes for i_get_snapshot_data.
    virtual ZSDBError i_get_snapshot_info(ZSTQSnapshot& snapshot) = 0;
    virtual ZSDBError i_get_snapshot_data(SnapShotData& data) = 0;
    virtual ZSDBError i_new_snapshot(int number, const std::string& name, const std::string& note) = 0;
    virtual ZSDBError i_get_hot_snapshots_info(VecHotSnapshotInfo& hot_snapshots) = 0;
    // The result comes first and the key second, the reverse of i_get_rack_access_id.
    virtual ZSDBError i_get_snapshot_number_from_hot_number(int& snapshot_number, int hot_number) = 0;
    virtual ZSDBError i_get_max_snapshot_position(int& position) = 0;
    // The snapshot number comes before the hot number; both are plain ints, so a swap goes
    // unnoticed.
    virtual ZSDBError i_set_hot_snapshots_snapshot_number(int snapshot_number, int hot_number) = 0;
    virtual ZSDBError i_update_snapshot_number(const int& current_number, const int& new_number) = 0;
    // The map is not const, so the caller's own map may come back changed;
    // i_add_duplicate_snapshot takes its map in the same way.
    virtual ZSDBError i_update_snapshots_number(MapSourceDestSnapshots& numbers) = 0;
    virtual ZSDBError i_move_allsnapshot_bynumber(const int& start, const int& count) = 0;
    // With only a bool to return, a lookup that failed cannot be told from a name that is not
    // there; the same holds for the lookup by number.
    virtual bool i_is_snapshot_exist_by_name(const std::string& name) = 0;
    virtual bool i_is_snapshot_exist_by_number(int number) = 0;
    virtual ZSDBError i_add_duplicate_snapshot(MapZSTQSnapshot& snapshots) = 0;
    virtual ZSDBError i_global_paste_rack_to_snapshots(int rack_number,
                                                       const std::vector<int>& snapshots) = 0;
    // Narrower than the rack paste above: the slot limits it to one plugin of the rack.
    virtual ZSDBError i_global_paste_plugin_to_snapshots(int rack_number, int slot,
                                                         const std::vector<int>& snapshots) = 0;
    virtual ZSDBError i_update_snapshot_note(int number, const std::string& note) = 0;
    virtual ZSDBError i_rename_snapshot(int number, const std::string& name) = 0;
    // The second argument is filled for the caller and tells which racks and plugins the recall
    // touched.
    virtual ZSDBError i_select_snapshot(int number, MapRecalledSnapshotRacksPlugins& changed) = 0;
    // Gets a number and no content, so what is saved has to come from what the session already
    // holds; i_insert_snapshot is the call that brings content along.
    virtual ZSDBError i_save_snapshot(int number) = 0;
    virtual ZSDBError i_delete_snapshot(int number) = 0;
    virtual ZSDBError i_delete_multiple_snapshots(const std::vector<int>& numbers) = 0;
    // Fills a list because one name may belong to several snapshots; a caller that needs exactly
    // one has to deal with none or many.
    virtual ZSDBError i_get_snapshot_numbers_from_name(const std::string& name,
                                                       std::vector<int>& numbers) = 0;
    virtual ZSDBError i_insert_snapshot(const SnapShotData& data) = 0;

    // Racks
    virtual ZSDBError i_add_chainer(const ZSChainer& chainer, int* access_id) = 0;
    virtual ZSDBError i_delete_rack(int rack_number) = 0;
    // Selects by snapshot id, while most snapshot calls above take a number; both are ints, so the
    // compiler cannot catch one used for the other.
    virtual ZSDBError i_get_racks(VecZSTQChainer& racks, int snapshot_id) = 0;
    virtual ZSDBError i_get_tamsel_rack(ZSTQChainer& rack, int snapshot_id) = 0;
    // This call and the next copy in opposite directions and take no arguments, so picking the
    // wrong one overwrites the side meant as the source.
    virtual ZSDBError i_copy_tamsel_preset_to_plugin_preset() = 0;
    virtual ZSDBError i_copy_plugin_preset_to_tamsel_preset() = 0;
    virtual ZSDBError i_get_rack_access_id(int rack_number, int& access_id) = 0;
    virtual ZSDBError i_set_rack_in_channel(int rack_number, int channel) = 0;
    virtual ZSDBError i_set_rack_out_channel(int rack_number, int channel) = 0;
    // Takes the assignments of many racks in one call, where the two setters above change one
    // channel of one rack.
    virtual ZSDBError i_set_all_racks_assignments(const TQChainerAssignmentsVec& assignments) = 0;
    virtual ZSDBError i_set_rack_side_chain_channel(int rack_number, int channel, int side_chain_type) = 0;
    virtual ZSDBError i_set_rack_name(int rack_number, const std::string& name) = 0;
    virtual ZSDBError i_set_rack_group(int rack_number, int group_number) = 0;
    virtual ZSDBError i_set_rack_mode(int rack_number, ZERackMode mode) = 0;
    virtual ZSDBError i_set_plug_fourcc(int rack_number, int slot, std::string fourcc) = 0;
    virtual ZSDBError i_set_rack_active(int rack_number, bool active) = 0;
    virtual ZSDBError i_set_rack_recall_safe(int rack_number, bool recall_safe) = 0;
    virtual ZSDBError i_set_rack_preset(int rack_number, const std::string& preset) = 0;
    // Finds the rack by its access id, because the rack number is the very thing that changes;
    // i_get_rack_access_id gives the id for a number.
    virtual ZSDBError i_update_rack_index(int access_id, int new_rack_number) = 0;

    // Automixer window
    virtual ZSDBError i_update_tamsel_window_state_info(const TamselInfo& info) = 0;
    virtual ZSDBError i_get_tamsel_window_state_info(TamselInfo& info) = 0;

    // Plugs
    virtual ZSDBError i_add_plug(int rack_number, const ZSPlug& plug) = 0;
    virtual ZSDBError i_delete_plug(int rack_number, int slot) = 0;
    // Source slot first, then destination, both within the same rack; there is no argument for a
    // move to another rack.
    virtual ZSDBError i_move_plug(int rack_number, int from_slot, int to_slot) = 0;
    virtual ZSDBError i_set_plug_disabled(int rack_number, int slot, bool disabled) = 0;
    virtual ZSDBError i_set_plug_side_chain(int rack_number, int slot, bool side_chain) = 0;
    virtual ZSDBError i_set_plug_recall_safe(int rack_number, int slot, bool recall_safe) = 0;
    virtual ZSDBError i_set_plug_hot_plugin(int rack_number, int slot, int hot_plugin) = 0;
    virtual ZSDBError i_set_plug_bypass(int rack_number, int slot, bool bypass) = 0;
    virtual ZSDBError i_set_plug_mute(int rack_number, int slot, bool mute) = 0;
    virtual ZSDBError i_set_plug_preset(int rack_number, int slot, const std::string& preset) = 0;
    // Needs only the hot plugin number, while i_set_plug_hot_plugin, which assigns it, also needs
    // the rack and slot.
    virtual ZSDBError i_remove_hot_plugin(int hot_plugin) = 0;
    virtual ZSDBError i_get_number_of_plugins_in_rack(int rack_number, int& count) = 0;

    // Latency groups and connections
    virtual ZSDBError i_insert_groups(const VecGroupInfo& groups) = 0;
    virtual ZSDBError i_get_groups(VecGroupInfo& groups) = 0;
    virtual ZSDBError i_update_group(const GroupInfo& group) = 0;
    virtual ZSDBError i_get_connection(VecConnection& connections) = 0;
    // Connections are inserted one at a time but can only be deleted together, so changing one
    // means clearing them and inserting the set again.
    virtual ZSDBError i_delete_all_connections() = 0;
    virtual ZSDBError i_insert_connection(bool on, ZEDeviceGender src_gender, int src_assign,
                                          int src_from_channel, int src_to_channel, ZEDeviceGender dst_gender,
                                          int dst_assign, int dst_from_channel, int dst_to_channel) = 0;

    // Devices and I/O chunks
    virtual ZSDBError i_get_device_by_mac_and_gender(const std::string& mac, int gender,
                                                     SharedDevice& device) = 0;
    virtual ZSDBError i_get_devices(VecDevice& devices) = 0;
    // The MAC is an integer here and in i_assign_device but text in
    // i_get_device_by_mac_and_gender, so a caller using both has to convert.
    virtual ZSDBError i_unassign_device(unsigned long long mac) = 0;
    virtual ZSDBError i_save_device(const Device& device) = 0;
    virtual ZSDBError i_assign_device(unsigned long long mac, int assign) = 0;
    virtual ZSDBError i_delete_all_devices() = 0;
    // The chunk is a std::string, which carries its own length, so it can hold zero bytes; passing
    // it through a C string would cut it at the first one.
    virtual ZSDBError i_set_iom_chunk(int assign, int vendor_id, int device_id, const std::string& chunk) = 0;
    virtual ZSDBError i_get_iom_chunk(int assign, int& vendor_id, int& device_id, std::string& chunk) = 0;

    // Rack presets (no database access)
    virtual ZSDBError i_parse_chainer_preset(ZSChainer& chainer, const char* preset) = 0;
    // The outputs are bypass first and mute second, the reverse of the order in the method's name;
    // both are bool references, so a swap compiles.
    virtual ZSDBError i_parse_chainer_preset_for_mute_and_bypass(const char* preset, bool& bypass,
                                                                 bool& mute) = 0;

    // Batches and the update lock
    virtual ZSDBError i_begin_batch() = 0;
    // Closes what i_begin_batch opened. The interface has no call to abandon a batch, so each
    // begin needs its commit, also on a caller's error path.
    virtual ZSDBError i_commit_batch() = 0;
    virtual ZSDBError i_lock_updates() = 0;
    // Pairs with i_lock_updates; a caller that leaves early has to unlock as well, or updates stay
    // locked.
    virtual ZSDBError i_unlock_updates() = 0;
    virtual bool i_is_lock_updates() = 0;
};

} // namespace tq_session
