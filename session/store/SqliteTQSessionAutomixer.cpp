// SqliteTQSession: the automixer moves between its own tables (tamsel, tamsel_plugin_preset,
// snapshot_tamsel_plugin), which a saved file keeps, and rack 501 of the rack tables, which an open
// working session keeps so that snapshots store and recall it like any rack. Digests travel with
// their preset texts and are never computed again.
#include "session/store/SqliteOperation.h"

#include "session/records/ZSTQChainer.h"
#include "session/sqlite/SqlStatements.h"

#include <boost/throw_exception.hpp>

namespace tq_session
{

namespace
{

TQ_SESSION_ERROR(tq_session_tamsel_upgrade_error);

} // namespace

ZSDBError SqliteTQSession::i_copy_tamsel_preset_to_plugin_preset()
{
    // Most files have no automixer rows to convert: looked for first, so that such a file is not
    // made to take a write (and its journal switch and sync) for nothing.
    bool automixer = false;
    const ZSDBError looked = run_reading<tq_session_copy_tamsel_preset_to_plugin_preset_error>(
        TQ_HERE,
        [this, &automixer]
        {
            ZSTQChainer tamsel;
            automixer = get_tamsel_data_to_create_tamsel_rack(tamsel);
        });
    if (looked.code != eDB_Success || !automixer)
        return looked;
    return run_changing<tq_session_copy_tamsel_preset_to_plugin_preset_error>(
        TQ_HERE,
        [this]
        {
            ZSTQChainer tamsel;
            if (!get_tamsel_data_to_create_tamsel_rack(tamsel))
                return; // no automixer: nothing to convert
            int access_id = -1;
            add_chainer(tamsel, &access_id);
            const int plug_id = get_plug_id(kTamselRackNumber, -1);

            VecSnapshot_Plugin_Info states;
            get_snapshot_tamsel_plugin_infos_for_tamsel(states);
            sqlite3* db = m_connection.handle();
            for (const Snapshot_Plugin_Info& state : states)
            {
                const int preset_id =
                    insert_plugin_preset(state.m_plug_preset, state.m_plug_preset_hash_value);
                sql_one_shot(
                    db,
                    "UPDATE snapshot_plugin SET bypass = :bypass, mute = :mute, preset_id = :preset_id \n"
                    "WHERE plug_id = :plug_id AND setup_type_id = :setup_type_id AND snapshot_id = "
                    ":snapshot_id",
                    state.m_bypass, state.m_mute, preset_id, plug_id, state.m_setup_type_id,
                    state.m_snapshot_id);
            }
            sql_one_shot(db, "DELETE FROM snapshot_tamsel_plugin");
        });
}

ZSDBError SqliteTQSession::i_copy_plugin_preset_to_tamsel_preset()
{
    ZSTQChainer tamsel;
    bool found = false;
    ZSDBError result = run_reading<tq_session_copy_plugin_preset_to_tamsel_preset_error>(
        TQ_HERE, [this, &tamsel, &found] { found = get_tamsel_rack(tamsel, -1); });
    if (!result.ok() || !found)
        return result;

    return run_changing<tq_session_copy_plugin_preset_to_tamsel_preset_error>(
        TQ_HERE,
        [this, &tamsel]
        {
            sqlite3* db = m_connection.handle();
            int major = -1;
            int minor = -1;
            if (i_get_file_format_version(major, minor).ok() && major == 1 && minor == 0)
            {
                // A 1.0 file has no automixer tables yet. Without them nothing of the automixer could
                // be saved, so a failed upgrade fails the conversion rather than dropping it unseen.
                boost::exception_ptr cause;
                if (!update_db_schema_to_1_1(cause))
                {
                    tq_session_tamsel_upgrade_error error;
                    error << errinfo_tq_session_err_msg_error(
                        "The session file could not be upgraded to format 1.1 for the automixer's tables");
                    if (cause)
                        error << errinfo_tq_session_nested_error(cause);
                    BOOST_THROW_EXCEPTION(error);
                }
            }
            sql_one_shot(db, "DELETE FROM tamsel_plugin_preset");
            sql_one_shot(db, "DELETE FROM snapshot_tamsel_plugin");
            sql_one_shot(db,
                         "UPDATE tamsel SET number = :number, active = :active, recall_safe = :recall_safe, "
                         "meter_value = :meter_value",
                         tamsel.m_number, tamsel.m_active, tamsel.m_recall_safe, tamsel.m_group_number);

            VecSnapshot_Plugin_Info states;
            get_snapshot_plugin_infos_for_tamsel(states);
            for (const Snapshot_Plugin_Info& state : states)
            {
                const int preset_id =
                    insert_tamsel_plugin_preset(state.m_plug_preset, state.m_plug_preset_hash_value);
                sql_one_shot(db,
                             "insert into snapshot_tamsel_plugin ( id     ,  snapshot_id,  bypass,  mute,  "
                             "preset_id,  setup_type_id)\n"
                             "select get_next_id('snapshot_tamsel_plugin'),  :snapshot_id, :bypass, :mute, "
                             ":preset_id, :setup_type_id \n",
                             state.m_snapshot_id, state.m_bypass, state.m_mute, preset_id,
                             state.m_setup_type_id);
            }
            sql_one_shot(db, "DELETE FROM rack WHERE number = :number", kTamselRackNumber);
        });
}

} // namespace tq_session
