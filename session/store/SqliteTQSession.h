// SqliteTQSession: the session store, keeping a whole session in one SQLite database file.
// Changing operations run in their own transaction unless a batch is open; every failure becomes
// the result record of the operation that met it.
//
// What the store keeps true, and where. A change that must hold one of these goes through the place
// named; a new one is added here with its place.
// 1. A change runs in its own transaction unless a batch is open; a failing change inside a batch
//    rolls the batch back and refuses later changes until its outermost commit reports the failure
//    (run_changing, SqliteTQSessionBatch.cpp).
// 2. No exception leaves the store: a failure becomes the result record (ZSDBError) of the operation
//    that met it, with where it was formed (run_changing and run_reading, SqliteTQSessionBatch.cpp).
// 3. A new database replaces its target only once its schema script has run completely, and an open
//    file is locked against other processes (SqliteTQSessionLifecycle.cpp).
// 4. User racks are numbered 0..n-1 without gaps; the automixer's rack is kTamselRackNumber and never
//    renumbered; each rack has its own plug row at slot -1, which plug-in edits never touch, and its
//    plug-ins' slots run 0..n-1 without gaps (SqliteTQSessionRacks.cpp, SqliteTQSessionPlugs.cpp).
// 5. A snapshot's id never changes and its number is its position in the list; the live state is
//    the snapshot row with id -1, which lists, counts and deletes leave out
//    (SqliteTQSessionSnapshots.cpp).
// 6. A preset text is stored once, found by the 32 raw bytes of its Shabal-256 digest
//    (SqliteTQSessionPresets.cpp).
// 7. A device's kind is fixed when its row is inserted (SqliteTQSessionDevices.cpp).
// 8. A recall changes no recall-safe rack or plug-in. The rule is the store's recall query
//    (k_select_recall_rows, SqliteTQSessionSnapshotRecall.cpp): it leaves their rows out of the
//    live-state update and so out of the map of recalled racks and slots that i_select_snapshot
//    answers. Two places rely on that map: the engine's RecallSnapshot
//    (engine/core/core/ZCTrelliqCoreSnapshots.cpp) reloads only the racks it names, skipping as well
//    a rack whose live flag is set, and the automixer's after-recall step (TamselAfterRecall,
//    engine/core/core/ZCTrelliqCoreAutomixer.cpp) loads its preset only when it names
//    kTamselRackNumber and its own flag is clear. Those flags reach the store through
//    i_set_rack_recall_safe and i_set_plug_recall_safe, so they agree with the query's.
#pragma once

#include "session/sqlite/NextId.h"
#include "session/sqlite/SqlStmtCache.h"
#include "session/sqlite/SqliteConection.h"
#include "session/api/TQSession.h"

#include <atomic>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <utility>

// Only named by reference here; the files that throw, catch or rethrow include Boost's headers.
namespace boost
{
class exception;
class exception_ptr;
} // namespace boost

namespace tq_session
{

class Daw;
class IOBox;
class VXS;

// Where a failure result is formed: the operation's signature, source file and line.
struct SourceWhere
{
    const char* function;
    const char* file;
    int line;
};

class SqliteTQSession : public TQSession
{
public:
    SqliteTQSession();
    ~SqliteTQSession() override;

    ZSDBError i_create_new_db_using_schema_path(const char* db_path, const char* script_path) override;
    ZSDBError i_create_new_db_using_schema_cmd(const char* db_path, const char* script) override;
    ZSDBError i_open(const char* db_path, const MapTQDBUpdateSchemas& schemas) override;
    bool i_is_open() override;
    ZSDBError i_close() override;
    ZSDBError i_tqxs_import(const char* path) override;
    ZSDBError i_tqxs_export(std::ostream& out) override;
    ZSDBError i_tune_db() override;
    ZSDBError i_tune_db_unless_tuned() override;
    ZSDBError i_copy_db_to(const char* path) override;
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

    // Reads the info row; throws tq_session_info_not_found_error when it is missing.
    virtual void get_info(InfoData& info);

    // Preset texts, kept once per Shabal-256 digest (32 raw bytes, zeros included). These helpers run
    // inside the caller's transaction and throw the SQL layer's errors.
    std::string hash_preset(const std::string& preset) const;
    bool find_plugin_preset_by_hash(const std::string& hash, int& id);
    void insert_plugin_preset(int id, const std::string& hash, const std::string& preset);
    // Find-or-insert: the id of the row with this digest, added when there is none.
    int insert_plugin_preset(const std::string& preset, const std::string& hash);
    int insert_plugin_preset(const std::string& preset);
    bool find_tamsel_plugin_preset_by_hash(const std::string& hash, int& id);
    void insert_tamsel_plugin_preset(int id, const std::string& hash, const std::string& preset);
    int insert_tamsel_plugin_preset(const std::string& preset, const std::string& hash);

    // Racks and their plug rows, inside the caller's transaction.
    // Inserts a rack (a ZSTQChainer) at its number, renumbering the racks from there on.
    void add_chainer(const ZSChainer& chainer, int* access_id);
    // Stores an imported rack as it is numbered, with live-state rows only.
    void insert_rack(const ZSTQChainer& rack);
    void insert_rack(int id, int number, int access_id, const std::string& name, int group_number,
                     ZERackMode mode, int in_channel, int out_channel, int side_chain_channel, bool active,
                     bool recall_safe, int monitor_channel);
    void insert_plug(int id, int chainer_id, int slot, const std::string& plugin_name,
                     const std::string& plugin_id, bool disabled, bool side_chain, bool recall_safe,
                     int hot_plugin, const std::string& vendor_name);
    void insert_rack_plugs(int rack_id, const std::vector<ZSPlug>& plugs);
    // The plug row of the plug-in's slot: the one already written for this rack (slot_plugs maps
    // slots to their rows), else a new row, so every setup entry of a slot shares one plug row.
    int slot_plug_id(int rack_id, const ZSPlug& plug, std::map<int, int>& slot_plugs);
    // The user racks (below 501) with their plug-ins as they are in a snapshot (-1: the live state).
    virtual void get_racks(VecZSTQChainer& racks, int snapshot_id);
    // The plug row of a rack's slot, or -1.
    virtual int get_plug_id(int rack_number, int slot);

    // Connections, latency groups, the process-API list and the automixer rack, inside the caller's
    // transaction.
    enum ZEConnectionType
    {
        eConnectionType_Source = 0,
        eConnectionType_Destination = 1
    };
    void insert_connection(bool on, ZEDeviceGender src_gender, int src_assign, int src_from_channel,
                           int src_to_channel, ZEDeviceGender dst_gender, int dst_assign,
                           int dst_from_channel, int dst_to_channel);
    void insert_connection(int id, bool on);
    void insert_connection_channel(int connection_id, ZEConnectionType side, int from_channel, int to_channel,
                                   ZEDeviceGender gender, int assign);
    void get_connection(VecConnection& connections);
    void insert_group(const GroupInfo& group);
    void get_groups(VecGroupInfo& groups);
    virtual void insert_zpapi(const std::string& description, const std::string& version,
                              const std::string& path, const std::string& plugins_folder_path, bool selected,
                              const std::string& vendor_name);
    void get_zpapi_info(VecZPAPIInfo& zpapis);
    // The automixer rack (number 501) as stored for a snapshot; false, record untouched, when none.
    bool get_tamsel_rack(ZSTQChainer& rack, int snapshot_id);
    // The automixer's rack fields from its own tables and its live preset; false when none.
    bool get_tamsel_data_to_create_tamsel_rack(ZSTQChainer& rack);

    // Snapshots, inside the caller's transaction. Ids never change; numbers are list positions.
    void new_snapshot(int number, const std::string& name, const std::string& note);
    virtual void insert_snapshot(int id, int number, const std::string& name, const std::string& note);
    virtual void insert_snapshot(const ZSTQSnapshot& snapshot);
    // Stores a snapshot's content; racks are matched by their position in the list (501 stays 501).
    void insert_snapshot(const SnapShotData& data, int& id);
    // Throws tq_session_duplicate_snapshot_slot_error when a rack of the snapshot lists a slot twice
    // for one setup.
    static void check_snapshot_slots(const SnapShotData& data);
    void insert_snapshot_racks(int snapshot_id, const std::vector<ZSTQChainer>& racks);
    void insert_snapshot_rack(int snapshot_id, int rack_number, const ZSTQChainer& rack);
    void insert_snapshot_rack_plugs(int snapshot_id, int rack_number, const std::vector<ZSPlug>& plugs);
    void insert_snapshot_plug(int snapshot_id, int rack_number, const ZSPlug& plug);
    // The first id carrying the number, the live row included; false and id untouched when none.
    bool get_snapshot_id_from_number(int number, int& id);
    void get_snapshots_info(VecZSTQSnapshot& snapshots);
    void get_hot_snapshots_info(VecHotSnapshotInfo& hot_snapshots);
    // A snapshot id of -1 clears the hot row.
    void update_hot(ZEHotNumber hot, int snapshot_id);
    bool is_snapshot_exist_by_number(int number);
    void insert_snapshot_plugin(int plug_id, int preset_id, bool bypass, bool mute, ZESetupTypes setup);
    void insert_snapshot_plugin(int id, int plug_id, int snapshot_id, bool bypass, bool mute, int preset_id,
                                ZESetupTypes setup);
    void insert_snapshot_plugin_by_rack_slot(int id, int snapshot_id, bool bypass, bool mute, int preset_id,
                                             ZESetupTypes setup, int rack_number, int slot);
    void insert_snapshot_tamsel_plugin(int snapshot_id, int preset_id, bool bypass, bool mute,
                                       ZESetupTypes setup);

    // One state row with its plug's slot and rack number (NULL integers read -999, flags false).
    struct PluginSnapshotInfo
    {
        int m_plug_id = -1;
        bool m_bypass = false;
        bool m_mute = false;
        int m_preset_id = -1;
        int m_setup_type_id = -1;
        int m_slot = -2;
        int m_rack_number = -1;
        int m_row_id = -1; // the state row's own id, where the read names it
    };
    typedef std::vector<PluginSnapshotInfo> VecPluginSnapshotInfo;
    // One automixer state row with its preset text and digest.
    struct Snapshot_Plugin_Info
    {
        int m_snapshot_id = -1;
        bool m_bypass = false;
        bool m_mute = false;
        int m_setup_type_id = -1;
        std::string m_plug_preset;
        std::string m_plug_preset_hash_value;
    };
    typedef std::vector<Snapshot_Plugin_Info> VecSnapshot_Plugin_Info;

    // Store, recall and paste, inside the caller's transaction. Rows are paired by (plug, setup).
    void save_snapshot(int number);
    void copy_snapshot_from_to(int source_id, int destination_id);
    // Appends the rows of a snapshot outside recall-safe racks and plugs, by plug id, then setup.
    void get_snapshot_plugin_info_from_snapshot_id(int snapshot_id, VecPluginSnapshotInfo& rows);
    bool get_racks_plugin_snapshot_info(int rack_number, VecPluginSnapshotInfo& rows);
    bool get_plug_plugin_snapshot_info(int rack_number, int slot, PluginSnapshotInfo& row);
    void update_plugin_snapshot_table(const std::vector<int>& numbers, const VecPluginSnapshotInfo& rows);
    void update_plugin_snapshot_table(const std::vector<int>& numbers, const PluginSnapshotInfo& row);
    void get_snapshot_tamsel_plugin_infos_for_tamsel(VecSnapshot_Plugin_Info& rows);
    void get_snapshot_plugin_infos_for_tamsel(VecSnapshot_Plugin_Info& rows);

    // The system inventory, inside the caller's transaction. A save updates the device stored under
    // its MAC and inserts it when there is none; lookups and lists build new records of their kind.
    class DeviceInsertVisitor;
    class DeviceUpdateVisitor;
    void insert_device(const Device& device);
    virtual void update_device(const Device& device);
    int insert_into_devices_table_return_id(const Device& device);
    void insert_vxs_devices(const VXS& device);
    void insert_daw_devices(const Daw& device);
    void insert_iobox_devices(const IOBox& device);
    // Throws tq_session_device_not_found_error when no row holds the MAC.
    int update_only_devices_table_return_id(const Device& device);
    void update_vxs_devices(const VXS& device);
    void update_daw_devices(const Daw& device);
    void update_iobox_devices(const IOBox& device);
    // Throws tq_session_device_kind_mismatch_error when a row with the MAC is of another kind.
    void check_stored_device_gender(unsigned long long mac, int gender);
    void get_vxs_devices(VecDevice& devices);
    void get_daw_devices(VecDevice& devices);
    void get_iobox_devices(VecDevice& devices);
    // Gender -1 reads the stored kind; throws tq_session_device_not_found_error when the MAC holds no
    // device of the kind asked for.
    void get_device_by_mac_and_gender(const std::string& mac, int gender, SharedDevice& device);
    void unassign_device(unsigned long long mac);

    // A rack preset document ("PresetChunkXMLTree" or "PresetXMLTree" at its root) into a rack
    // record: the rack's preset text, the chainer's name and the plugs of its slots.
    void parse_rack_xml_chunk(const std::string& preset, ZSChainer& rack);
    // The same, refusing (tq_session_bad_rack_preset_error) a document that holds no rack preset.
    void read_rack_preset(const std::string& preset, ZSChainer& rack);
    // Reads an XML session file into the open database, inside the caller's transaction.
    void tqxs_import(const char* path);
    // Writes the session values of the info row; an empty MAC text stores 0.
    void update_info(const std::string& application, double speed_of_sound, double monitor_level,
                     int sampling_rate, int buffer_size, int network_buffer_size, int driver_buffer_size,
                     const std::string& mac);

    // The next row id for a table (shared with the SQL function get_next_id).
    int next_id(const std::string& table_name);
    // A statement for the text on the open database: prepared once and reused while an import runs,
    // prepared anew otherwise.
    SqlStmt::Ptr statement(const char* sql) { return m_statements.get(m_connection.handle(), sql); }
    // A statement for the text prepared once for as long as the file stays open: the texts a
    // snapshot recall runs, the rack reads that follow it and the lookups of a snapshot by number.
    // Readers of several threads may ask at once: a statement another holder still runs is not handed
    // out again (the caller gets a fresh one).
    SqlStmt::Ptr kept_statement(const char* sql)
    {
        std::lock_guard<std::mutex> lock(m_kept_mutex);
        return m_kept_statements.get(m_connection.handle(), sql);
    }
    // A kept statement that reads snapshot rows by number through the number index, or the same
    // without the index on a file of a format that has none.
    SqlStmt::Ptr snapshot_by_number(const char* indexed, const char* plain);
    // Finalises every statement kept for reuse: before the connection closes or changes its journal.
    void clear_statements();
    // The SQLite handle of the open database (null while closed), for the store's readers and tests.
    sqlite3* db_handle() const { return m_connection.handle(); }
    int batch_depth() const { return m_batch_depth; }
    // Whether changes may switch the open file to the write-ahead log (the default); turned off, the
    // rollback journal is put back at once unless a transaction is open. For measurements and tests
    // that compare the journals.
    void set_write_ahead_log_allowed(bool allowed);
    // True from a failing change inside a batch until the outermost i_commit_batch.
    bool batch_failed() const { return m_batch_failed; }

protected:
    // The shapes every operation follows; defined in SqliteOperation.h.
    template <class Err, class Body> ZSDBError run_changing(const SourceWhere& where, Body&& body);
    template <class Err, class Body> ZSDBError run_reading(const SourceWhere& where, Body&& body);
    // A changing operation that keeps the rollback journal (see KeepRollbackJournal), put back first.
    template <class Err, class Body>
    ZSDBError run_changing_with_rollback_journal(const SourceWhere& where, Body&& body);

    // Inside a catch block: attaches the caught exception and the location to the operation's error
    // and forms the result (1 closed, 3 inside a batch, -1 otherwise, unless a code is forced).
    ZSDBError failure_result(boost::exception& error, const SourceWhere& where, int forced_code = 0);
    ZSDBError not_implemented(const char* operation) const;

    void check_open() const;
    void check_batch_usable() const;
    void close();
    void begin();
    void commit();
    void rollback();

    void apply_pragma_settings();
    void take_file_lock();
    // While the session is open its commits go to a write-ahead log beside the file (one file sync
    // each instead of the rollback journal's four); whenever the file may leave this connection's
    // hands (closed, tuned before the engine copies it, exported) or an upgrade is to leave it as it
    // was on failure, the rollback journal is put back: the log checkpointed into the file and
    // deleted, the header as every stored session file has it. A changing operation outside a batch,
    // or the batch's start, switches to the log (once per open: a file that refuses keeps the
    // rollback journal). Neither can switch inside a transaction.
    void use_write_ahead_log();
    // A recall writes into the live rows only what a stored snapshot holds, and it is the step a
    // show waits for: the commit of its own transaction into the write-ahead log does not wait for
    // the disk (the longest and least steady part of a recall on a busy machine). The next commit
    // that waits, a checkpoint or the close takes it to the disk with its own; a power loss before
    // then finds the session whole as it was before the recall, and nothing else is lost. The
    // synchronous setting cannot change inside a transaction, so begin() sets it for each
    // transaction of the store's own: waiting, unless m_log_sync_deferred_next asks otherwise for
    // a change outside a batch on a file in write-ahead-log mode.
    void set_log_sync_waits(bool waits);
    // Throws when SQLite cannot put the rollback journal back; the log then stays beside the file
    // and the next open takes it in.
    void restore_rollback_journal();
    // The whole database through this connection into a new file at path (i_copy_db_to).
    void copy_db_to(const std::string& path);
    bool in_transaction() const;
    // Whether the path still names the file opened (the engine replaces its working file by a copy
    // of another one before it opens that): a journal written beside a stranger would be played
    // back into it.
    bool file_is_still_ours() const;
    // The store's close that reports a rollback journal it could not put back (after closing all the
    // same); close() itself never throws.
    void close_restoring_journal();
    // While one lives, changing operations keep the rollback journal: an upgrade, so a failed one
    // leaves the file byte for byte, and an import, whose rows would otherwise be written twice.
    class KeepRollbackJournal
    {
    public:
        explicit KeepRollbackJournal(SqliteTQSession& store) : m_store(store)
        {
            ++m_store.m_keep_rollback_journal;
        }
        ~KeepRollbackJournal() { --m_store.m_keep_rollback_journal; }
        KeepRollbackJournal(const KeepRollbackJournal&) = delete;
        KeepRollbackJournal& operator=(const KeepRollbackJournal&) = delete;

    private:
        SqliteTQSession& m_store;
    };
    void analyze_db();
    // ANALYZE (unless_tuned: only for a file that holds no statistics yet), then the rollback
    // journal back outside a batch; an error names the operation at `where`.
    ZSDBError tune_db(const SourceWhere& where, bool unless_tuned);
    void open_existing(const char* db_path);
    template <class Err, class Fill>
    ZSDBError create_new_db_using_function(const SourceWhere& where, const char* db_path, Fill&& fill);
    void build_new_db(const std::string& db_path, const std::function<void()>& fill);

    bool update_db_schema_to_1_1(boost::exception_ptr& cause);
    bool update_db_schema_to_1_2(boost::exception_ptr& cause);
    void set_file_format_version(int major, int minor);
    void set_info(const InfoData& info);

    // The row id of the rack with this number, or -1; and the number of plug-ins in a rack.
    int get_rack_id(int rack_number);
    int count_rack_plugs(int rack_id);
    // Throws tq_session_rack_not_found_error or tq_session_slot_out_of_range_error unless the rack
    // exists and 0 <= slot < count of its plug-ins (+1 when slot_may_be_count, for an insertion).
    void check_rack_slot(int rack_number, int slot, bool slot_may_be_count);
    // Throws tq_session_rack_number_out_of_range_error for a rack number of 100 or more: making room
    // for a rack moves the later ones by 100 and back, which only numbers below 100 survive (the
    // engine keeps at most 64 racks).
    static void check_rack_number(int rack_number);
    // The refusal of a bad rack or slot: an error result that leaves an open batch untouched.
    template <class Err>
    ZSDBError check_before_change(const SourceWhere& where, int rack_number, std::initializer_list<int> slots,
                                  bool slot_may_be_count);

    void set_value(const char* sql, int value);
    void set_value(const char* sql, double value);
    void set_value(const char* sql, int value, int value1);
    void set_value(const char* sql, const std::string& value, int value1);

    void attach_next_id_function_to_db();
    void init_next_id(sqlite3* db);
    void sqlite3_next_id(sqlite3_context* context, int argc, sqlite3_value** argv);
    static void s_sqlite3_next_id(sqlite3_context* context, int argc, sqlite3_value** argv);

    SqliteConection m_connection;
    SqlStmtCache m_statements;      // emptied before m_connection closes
    SqlStmtCache m_kept_statements; // always on; emptied with m_statements
    std::mutex m_kept_mutex;        // around every hand-out of a kept statement
    // Readers run side by side on the one connection: the first in opens the rack-read transaction
    // they share, the last out ends it.
    std::mutex m_rack_read_mutex;
    int m_rack_readers = 0;
    bool m_rack_read_own = false;
    // The rack flags last read out of each rack's preset text, by rack number: a rack read takes them
    // again for a text that is unchanged instead of parsing it once more.
    struct RackFlags
    {
        std::string preset;
        bool bypass = false;
        bool mute = false;
    };
    std::map<int, RackFlags> m_rack_flags;
    std::mutex m_rack_flags_mutex;
    std::atomic<bool> m_number_index_missing{false}; // the open file has no snapshot number index
    // While an import runs: whether a plug row stands at (rack number, slot), and its id; forgotten
    // whenever a rack or plug row is written and when the import ends.
    std::map<std::pair<int, int>, std::pair<bool, int>> m_import_plug_ids;
    NextId m_next_id;
    int m_batch_depth = 0;
    MapTQDBUpdateSchemas m_update_schemas;
    bool m_batch_failed = false;
    std::string m_batch_failure;      // message of the change that failed the batch
    bool m_write_ahead = false;       // the open file is in write-ahead-log mode
    bool m_write_ahead_tried = false; // the switch was asked for since the open or the last restore
    int m_keep_rollback_journal = 0;  // KeepRollbackJournal scopes alive
    bool m_write_ahead_allowed = true;
    bool m_log_sync_waits = true;          // the connection's commits wait for the disk
    bool m_log_sync_deferred_next = false; // the next transaction begun is a recall's own
    unsigned long long m_file_device = 0;  // of the file opened, for file_is_still_ours()
    unsigned long long m_file_inode = 0;
    unsigned long long m_log_inode = 0; // of the log SQLite made for it (same folder, same device)
};

} // namespace tq_session
