// The import tests' fixture: the session tests' engine and scripted GUI (reason 1 creates the rack,
// 22 releases it unless told to keep it), racks given distinct chains, other session files written
// with a session object of their own from the engine's stored racks and snapshots, and the
// notifications the engine raised read back in order.
#pragma once

#include "tests/engine/core/core/TQSessionFixture.h"

#include "session/api/TQSession.h"
#include "session/records/SnapShotData.h"
#include "session/records/ZSTQChainer.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace tq_import_test
{

class ImportTest : public tq_session_test::SessionTest
{
protected:
    // A stereo rack with a gain of `gain` in slot 0 and, for odd `variant`, a delay in slot 1.
    void* ChainRack(int gain, int variant = 0)
    {
        void* rack = CreateRack(2);
        EXPECT_NE(rack, nullptr);
        if (rack == nullptr)
            return nullptr;
        Run(rack, "insert 0 TGAN");
        Run(rack, "param 0 0 " + std::to_string(gain));
        if (variant % 2 == 1)
            Run(rack, "insert 1 TDLY");
        return rack;
    }

    tq_session::VecZSTQChainer StoredRacks()
    {
        tq_session::VecZSTQChainer racks;
        EXPECT_TRUE(m_Core->Session()->i_get_racks(racks, -1).ok());
        return racks;
    }

    // The live plug rows of the rack: slot → plug-in code.
    std::map<int, std::string> PlugRows(int rackIndex)
    {
        std::map<int, std::string> rows;
        for (const tq_session::ZSTQChainer& rack : StoredRacks())
            if (rack.m_number == rackIndex)
                for (const tq_session::ZSPlug& plug : rack.m_plugs)
                    rows[plug.m_slot] = plug.m_plugin_id;
        return rows;
    }

    tq_session::SnapShotData StoredSnapshot(int number)
    {
        tq_session::SnapShotData content;
        content.m_number = number;
        EXPECT_TRUE(m_Core->Session()->i_get_snapshot_data(content).ok());
        return content;
    }

    // How many times the rack's chainer was given a preset.
    int SetPresets(void* rack)
    {
        const std::string line = Line(Dump(rack), "getpreset ");
        const size_t at = line.find(" setpreset ");
        return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 11);
    }

    // A database session file at path with the racks (numbered as they are) and snapshots given.
    std::string WriteDatabase(const std::string& name, const tq_session::VecZSTQChainer& racks,
                              std::vector<tq_session::SnapShotData> snapshots = {}, int major = 1,
                              int minor = 2)
    {
        const std::string path = m_Folder / name;
        std::unique_ptr<tq_session::TQSession> other(tq_session::TQSession::create());
        const std::string schema =
            tq_test::ReadFile(std::string(TQ_APP_BUNDLE) + "/Contents/Resources/SQLR/1000.sql");
        EXPECT_TRUE(other->i_create_new_db_using_schema_cmd(path.c_str(), schema.c_str()).ok());
        for (const tq_session::ZSTQChainer& rack : racks)
        {
            int id = -1;
            EXPECT_TRUE(other->i_add_chainer(rack, &id).ok()); // with its plug list
        }
        for (tq_session::SnapShotData& content : snapshots)
            EXPECT_TRUE(other->i_insert_snapshot(content).ok());
        if (major != 1 || minor != 2)
        {
            EXPECT_TRUE(other->i_set_file_format_version(major, minor).ok());
        }
        EXPECT_TRUE(other->i_close().ok());
        return path;
    }

    // The same racks exported as an XML session file.
    std::string WriteXMLSession(const std::string& name, const tq_session::VecZSTQChainer& racks)
    {
        const std::string database = WriteDatabase(name + ".tqdb", racks);
        std::unique_ptr<tq_session::TQSession> other(tq_session::TQSession::create());
        EXPECT_TRUE(other->i_open(database.c_str(), tq_session::MapTQDBUpdateSchemas()).ok());
        std::ostringstream text;
        EXPECT_TRUE(other->i_tqxs_export(text).ok());
        other->i_close();
        const std::string path = m_Folder / name;
        tq_test::WriteFile(path, text.str());
        return path;
    }

    // The data of every notification of that reason since the calls were last cleared.
    std::vector<intptr_t> Data(int reason) const
    {
        std::vector<intptr_t> values;
        for (const tq_engine_test::Call& call : m_GUI.calls)
            if (call.reason == reason)
                values.push_back(call.data);
        return values;
    }
};

} // namespace tq_import_test
