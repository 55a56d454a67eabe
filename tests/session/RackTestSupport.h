// Helpers for the rack, plug-in, preset and wrapper tests: rack preset texts, rack records and a
// store on a new session database in a private temporary folder.
#pragma once

#include "tests/session/SessionTestSupport.h"

#include "session/schema/SessionSchemas.h"
#include "session/store/SqliteTQSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tq_session_test
{

// A rack preset chunk as the chainer writes it, with the rack's own flags.
inline std::string rack_chunk(bool bypass, bool mute, const std::string& extra = std::string())
{
    return std::string(
               "<PresetChunkXMLTree><Preset><PresetHeader><PluginName>Chainer</PluginName></PresetHeader>"
               "<PresetData><PluginSpecificXMLData><rack_bypass>") +
           (bypass ? "true" : "false") + "</rack_bypass><rack_mute>" + (mute ? "1" : "0") + "</rack_mute>" +
           extra + "</PluginSpecificXMLData></PresetData></Preset></PresetChunkXMLTree>";
}

inline tq_session::ZSPlug plug(int slot, const std::string& name,
                               tq_session::ZESetupTypes setup = tq_session::eSetupType_A)
{
    tq_session::ZSPlug p;
    p.m_slot = slot;
    p.m_plugin_name = name;
    p.m_plugin_id = "Zq" + std::to_string(slot % 10) + "x";
    p.m_vendor_name = "Vendor " + name;
    p.m_setup_type = setup;
    p.m_preset = "<Preset of=\"" + name + "\" setup=\"" + std::to_string(int(setup)) + "\"/>";
    return p;
}

inline tq_session::ZSTQChainer rack(int number, const std::string& name, int plug_count = 0)
{
    tq_session::ZSTQChainer r;
    r.m_number = number;
    r.m_name = name;
    r.m_plug_name = "Chainer";
    r.m_preset = rack_chunk(false, false, "<rack_name>" + name + "</rack_name>");
    r.m_group_number = 3;
    r.m_mode = tq_session::eRackMode_1;
    r.m_in_channel = 1;
    r.m_out_channel = 2;
    r.m_side_chain_channel = 5;
    r.m_active = true;
    r.m_monitor_channel = 7;
    for (int s = 0; s < plug_count; ++s)
        r.m_plugs.push_back(plug(s, name + "." + std::to_string(s)));
    return r;
}

// The store reaches its internals for the tests through this subclass.
class TestStore : public tq_session::SqliteTQSession
{
public:
    using tq_session::SqliteTQSession::get_rack_id;
};

// A store on a new session database, with raw SQL on the same connection (the file is locked).
class StoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const tq_session::ZSDBError r = m_store.i_create_new_db_using_schema_cmd(
            (m_folder / "s.tqdb").c_str(), tq_session::SessionSchemas::create_script());
        ASSERT_EQ(r.code, tq_session::eDB_Success) << r.msg();
    }

    std::vector<std::string> rows(const std::string& sql)
    {
        return RawDb::query_on(m_store.db_handle(), sql);
    }
    std::string value(const std::string& sql)
    {
        const std::vector<std::string> v = rows(sql);
        return v.empty() ? std::string("<no row>") : v.front();
    }
    void exec(const std::string& sql)
    {
        char* message = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(m_store.db_handle(), sql.c_str(), nullptr, nullptr, &message))
            << (message ? message : "");
    }

    // Adds snapshot rows 0..n-1 (ids = numbers) beside the live state.
    void add_snapshots(int n)
    {
        for (int i = 0; i < n; ++i)
            exec("INSERT INTO snapshot (id, number, name) VALUES (" + std::to_string(i) + ", " +
                 std::to_string(i) + ", 's" + std::to_string(i) + "')");
    }

    void add_rack(const tq_session::ZSTQChainer& r, int* access_id = nullptr)
    {
        const tq_session::ZSDBError e = m_store.i_add_chainer(r, access_id);
        ASSERT_EQ(e.code, tq_session::eDB_Success) << e.msg();
    }

    tq_session::VecZSTQChainer racks(int snapshot_id = -1)
    {
        tq_session::VecZSTQChainer list;
        const tq_session::ZSDBError e = m_store.i_get_racks(list, snapshot_id);
        EXPECT_EQ(e.code, tq_session::eDB_Success) << e.msg();
        return list;
    }

    std::vector<std::string> rack_names(int snapshot_id = -1)
    {
        std::vector<std::string> names;
        for (const auto& r : racks(snapshot_id))
            names.push_back(std::to_string(r.m_number) + ":" + r.m_name);
        return names;
    }

    // "slot:name" of every plug-in of a rack, in list order.
    std::vector<std::string> plug_names(int rack_number, int snapshot_id = -1)
    {
        std::vector<std::string> names;
        for (const auto& r : racks(snapshot_id))
            if (r.m_number == rack_number)
                for (const auto& p : r.m_plugs)
                    names.push_back(std::to_string(p.m_slot) + ":" + p.m_plugin_name);
        return names;
    }

    tq_test::TQTempFolder m_folder;
    TestStore m_store;
};

} // namespace tq_session_test
