// The XML session file: a hand-written file covering every section imported into a new database,
// a failing import that leaves the database as it was, the export of an empty session byte for byte,
// export -> import -> export giving the same bytes, and a failing export that keeps the old file.
#include "tests/session/SessionTestSupport.h"

#include "session/schema/SessionSchemas.h"
#include "session/store/SqliteTQSession.h"
#include "session/sqlite/TemporaryBeside.h"
#include "session/xml/export/TqxsFileExport.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

using namespace tq_session;
using namespace tq_session_test;

namespace
{

typedef std::vector<std::string> Rows;

std::string fixture_path(const std::string& name)
{
    const std::string here = tq_test::SourcePath(__FILE__);
    return here.substr(0, here.rfind('/')) + "/../../../fixtures/session/" + name;
}

// The chunk text the import keeps for a rack: without slots and without the layout between elements.
std::string stored_chunk(const std::string& name, bool bypass, bool mute, int selected)
{
    return "<PresetChunkXMLTree><Preset><PresetHeader><PluginName>Chainer</PluginName></PresetHeader>"
           "<PresetData Setup=\"SETUP_A\"><PluginSpecificXMLData><rack_name>" +
           name + "</rack_name><rack_bypass>" + (bypass ? "true" : "false") + "</rack_bypass><rack_mute>" +
           (mute ? "true" : "false") + "</rack_mute><selected_slot>" + std::to_string(selected) +
           "</selected_slot></PluginSpecificXMLData></PresetData></Preset></PresetChunkXMLTree>";
}

class TqxsTest : public ::testing::Test
{
protected:
    // A new session database in the test's folder, opened in store.
    void create(SqliteTQSession& store, const std::string& name)
    {
        const ZSDBError r = store.i_create_new_db_using_schema_cmd((m_folder / name).c_str(),
                                                                   SessionSchemas::create_script());
        ASSERT_EQ(r.code, eDB_Success) << r.msg();
    }
    void import(SqliteTQSession& store, const std::string& path)
    {
        const ZSDBError r = store.i_tqxs_import(path.c_str());
        ASSERT_EQ(r.code, eDB_Success) << r.msg();
    }
    std::string export_text(SqliteTQSession& store)
    {
        std::ostringstream out;
        const ZSDBError r = store.i_tqxs_export(out);
        EXPECT_EQ(r.code, eDB_Success) << r.msg();
        return out.str();
    }
    Rows rows(SqliteTQSession& store, const std::string& sql)
    {
        return RawDb::query_on(store.db_handle(), sql);
    }

    tq_test::TQTempFolder m_folder;
};

TEST_F(TqxsTest, HandWrittenFileImportsIntoExactRows)
{
    SqliteTQSession s;
    create(s, "a.tqdb");
    import(s, fixture_path("full_session.tqxs"));

    EXPECT_EQ(
        rows(s, "SELECT application || '|' || speed_of_sound || '|' || monitor_level || '|' || sampling_rate "
                "|| '|' || buffer_size || '|' || network_buffer_size || '|' || driver_buffer_size || '|' || "
                "voe_master_mac || '|' || format_version_major || '.' || format_version_minor FROM info"),
        (Rows{"Trelliq Vexnet|343.5|-6.5|96000|128|256|300|0|1.2"}));

    // A process-API entry without a vendor keeps the vendor of the entry before.
    EXPECT_EQ(rows(s,
                   "SELECT description || '|' || version || '|' || path || '|' || plugins_folder_path || '|' "
                   "|| selected || '|' || vendor_name FROM zpapi ORDER BY rowid"),
              (Rows{"Native & fast|1.2|/opt/zpapi/native|/opt/plugins|1|Zefra",
                    "Network|2.0|/opt/zpapi/net||0|Zefra"}));

    // Numbers 1 and 16 become 0 and 15; 0 and an empty number become 16.
    EXPECT_EQ(
        rows(s, "SELECT number || '|' || name || '|' || latency_type || '|' || latency_value_unit || '|' || "
                "latency_value_x10 FROM `group` ORDER BY rowid"),
        (Rows{"0|Drums|1|2|15", "15|Vocals|0|1|20", "16|Master|2|0|0", "16|Spare|2|0|0"}));

    // The second rack has no Mode and keeps the first rack's.
    EXPECT_EQ(
        rows(s,
             "SELECT number || '|' || rack_access_id || '|' || name || '|' || group_number || '|' || mode "
             "|| '|' || in_channel || '|' || out_channel || '|' || side_chain_channel || '|' || active || "
             "'|' || recall_safe || '|' || monitor_channel || '|' || side_chain_type FROM rack ORDER BY id"),
        (Rows{"0|1|Kick & Snare|0|1|1|2|-1|1|0|3|-1", "1|2|Vox|15|1|5|6|4|0|1|-1|-1"}));

    // The slot without a plug-in id is dropped; a slot's vendor does not carry over to the next slot.
    EXPECT_EQ(
        rows(s, "SELECT rack.number || '|' || slot || '|' || plugin_name || '|' || plugin_id || '|' || "
                "disabled || '|' || side_chain || '|' || plug.recall_safe || '|' || hot_plugin || '|' || "
                "vendor_name FROM plug JOIN rack ON rack.id = plug.chainer_id ORDER BY plug.id"),
        (Rows{"0|-1|Chainer||0|0|0|-1|Zefra", "0|0|Equaliser|Zeq1|0|0|1|2|Zefra",
              "0|1|Compressor|Zco1|1|1|0|-1|", "1|-1|Chainer||0|0|0|-1|Zefra", "1|0|Reverb|Zrv1|0|0|0|-1|"}));

    // The empty slot (1) and the slot with only a note (3) are not stored but keep their numbers.
    EXPECT_EQ(rows(s, "SELECT id || '|' || number || '|' || name || '|' || note FROM snapshot ORDER BY id"),
              (Rows{"-1|-1||", "0|0|Intro|First <song>", "1|2|Chorus|"}));
    // Hot 1 names the stored "Chorus"; 2 the empty slot, 3 is -1, 4 a slot that was not stored; absent
    // ones name the first snapshot of the file.
    EXPECT_EQ(
        rows(s, "SELECT number || '=' || ifnull(snapshot_id, 'NULL') FROM hot_snapshots ORDER BY number"),
        (Rows{"-1=1", "0=0", "1=1", "2=NULL", "3=NULL", "4=NULL", "5=0", "6=0", "7=0"}));

    const Rows states = rows(
        s, "SELECT snapshot.number || '|' || rack.number || '|' || plug.slot || '|' || setup_type_id || '|' "
           "|| bypass || '|' || mute || '|' || plugin_preset.preset FROM snapshot_plugin "
           "JOIN snapshot ON snapshot.id = snapshot_plugin.snapshot_id JOIN plug ON plug.id = "
           "snapshot_plugin.plug_id JOIN rack ON rack.id = plug.chainer_id JOIN plugin_preset ON "
           "plugin_preset.id = snapshot_plugin.preset_id ORDER BY snapshot.number, rack.number, plug.slot");
    EXPECT_EQ(states, (Rows{
                          "-1|0|-1|0|0|0|" + stored_chunk("Kick &amp; Snare", true, false, 1),
                          "-1|0|0|0|1|0|<EQ gain=\"3\"/>",
                          "-1|0|1|0|0|0|<Comp ratio=\"4\" note=\"a]]>b\"/>",
                          "-1|1|-1|0|0|0|" + stored_chunk("Vox", false, true, 0),
                          "-1|1|0|0|0|0|<Reverb size=\"9\"/>",
                          "0|0|-1|0|0|0|" + stored_chunk("Kick &amp; Snare", false, true, 0),
                          "0|0|0|0|0|0|<EQ gain=\"-2\"/>",
                          "0|0|1|0|1|0|<Comp ratio=\"2\"/>",
                          "0|1|-1|0|0|0|" + stored_chunk("Vox", false, false, 0),
                          "0|1|0|0|0|0|<Reverb size=\"3\"/>",
                          "2|0|-1|0|0|0|" + stored_chunk("Kick &amp; Snare", true, false, 1),
                          "2|0|0|0|1|0|<EQ gain=\"3\"/>",
                          "2|0|1|0|0|0|<Comp ratio=\"8\"/>",
                          "2|1|-1|0|0|0|" + stored_chunk("Vox", false, true, 0),
                          "2|1|0|0|1|0|<Reverb size=\"9\"/>",
                      }));
    // Equal texts share one preset row.
    EXPECT_EQ(rows(s, "SELECT count(*) FROM plugin_preset"), (Rows{"11"}));

    // Names apply to the devices read before them, whatever gender the name gives; an unknown MAC creates
    // an unassigned device of that gender with 128 channels; gender 5 creates nothing.
    EXPECT_EQ(
        rows(s, "SELECT id || '|' || device_gender || '|' || assign || '|' || mac || '|' || version || '|' "
                "|| description || '|' || name || '|' || in_channel_count || '|' || out_channel_count FROM "
                "device ORDER BY id"),
        (Rows{"0|0|0|" + std::to_string(0x001a2b3c4d5eULL) + "|3.1|Stage box|FOH \"box\"|32|32",
              "1|0|-2|" + std::to_string(0x001a2b3c4d5fULL) + "|3.0|Spare|Spare box|16|16",
              "2|2|1|" + std::to_string(0xfedcba987654ULL) + "|4.0|VXS||128|128", "3|1|0|161||DAW||64|64",
              "4|1|-5|178||DAW|Laptop|128|128"}));
    EXPECT_EQ(
        rows(s, "SELECT id || '|' || boot_version || '|' || vendor_id || '|' || device_id FROM device_iobox "
                "ORDER BY id"),
        (Rows{"0|1.0b|-1|-1", "1|1.0a|-1|-1"}));
    EXPECT_EQ(rows(s, "SELECT id || '|' || hostname FROM device_daw ORDER BY id"),
              (Rows{"3|studio.local", "4|"}));
    EXPECT_EQ(rows(s, "SELECT count(*) FROM device_iobox_channel_count"), (Rows{"16"}));

    EXPECT_EQ(
        rows(s, "SELECT on_off || '|' || src_device_gender || '|' || src_assign_index || '|' || "
                "src_from_channel || '|' || src_to_channel || '|' || dst_device_gender || '|' || "
                "dst_assign_index || '|' || dst_from_channel || '|' || dst_to_channel FROM view_connection "
                "ORDER BY id"),
        (Rows{"1|0|0|0|7|2|1|8|15", "0|1|0|0|1|0|0|30|31"}));
}

TEST_F(TqxsTest, FailingImportLeavesTheDatabaseAsItWas)
{
    std::string text = tq_test::ReadFile(fixture_path("full_session.tqxs"));
    const std::string number = "\t\t\t<Number>1</Number>\n\t\t\t<Name>Vox</Name>";
    ASSERT_NE(text.find(number), std::string::npos);
    text.replace(text.find(number), number.size(), "\t\t\t<Number>1a</Number>\n\t\t\t<Name>Vox</Name>");
    const std::string broken = m_folder / "broken.tqxs";
    tq_test::WriteFile(broken, text);

    SqliteTQSession s;
    create(s, "b.tqdb");
    ASSERT_EQ(s.i_set_buffer_size(64).code, eDB_Success);
    const std::string before = database_dump(s.db_handle());
    const ZSDBError r = s.i_tqxs_import(broken.c_str());
    EXPECT_EQ(r.code, eDB_Failed);
    EXPECT_NE(r.msg().find("tq_session_tqxs_import_error"), std::string::npos) << r.msg();
    EXPECT_NE(r.msg().find("bad_lexical_cast"), std::string::npos) << r.msg();
    EXPECT_EQ(database_dump(s.db_handle()), before);

    // A file that cannot be opened and a file that is no XML fail the same way.
    EXPECT_EQ(s.i_tqxs_import((m_folder / "missing.tqxs").c_str()).code, eDB_Failed);
    tq_test::WriteFile(m_folder / "cut.tqxs", text.substr(0, text.size() / 2));
    EXPECT_EQ(s.i_tqxs_import((m_folder / "cut.tqxs").c_str()).code, eDB_Failed);
    EXPECT_EQ(database_dump(s.db_handle()), before);

    // A document of another kind matches nothing and imports nothing.
    tq_test::WriteFile(m_folder / "other.tqxs",
                       "<OtherSession><Racks><Rack><Number>0</Number></Rack></Racks></OtherSession>");
    EXPECT_EQ(s.i_tqxs_import((m_folder / "other.tqxs").c_str()).code, eDB_Success);
    EXPECT_EQ(database_dump(s.db_handle()), before);
}

// Files whose content the store could not keep apart: a rack number that the next added rack would
// lower onto another's, and a snapshot listing one slot twice (which of the two plug-ins it holds
// would depend on the order of reading). Each is refused whole, with a message that says where; the
// same file without the fault imports.
TEST_F(TqxsTest, FilesTheStoreCannotKeepApartAreRefusedWhole)
{
    struct Case
    {
        const char* file;
        const char* message;
        const char* fault;
        const char* mended;
        const char* racks;
    } cases[] = {
        {"rack_number_120.tqxs", "Rack number 120 is out of range", "<Number>120</Number>",
         "<Number>1</Number>", "2"},
        {"snapshot_duplicate_slot.tqxs", "Snapshot \"Verse\", rack 0: slot 0 is listed twice",
         "<slot index=\"0\">\n\t\t\t\t\t\t\t\t\t<slot_data>\n\t\t\t\t\t\t\t\t\t\t<plugin_preset><!"
         "[CDATA[<Comp ratio=\"9\"/>",
         "<slot index=\"2\">\n\t\t\t\t\t\t\t\t\t<slot_data>\n\t\t\t\t\t\t\t\t\t\t<plugin_preset><!"
         "[CDATA[<Comp ratio=\"9\"/>",
         "1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        SqliteTQSession s;
        create(s, std::string(c.file) + ".tqdb");
        ASSERT_EQ(s.i_set_buffer_size(64).code, eDB_Success);
        const std::string before = database_dump(s.db_handle());
        const ZSDBError r = s.i_tqxs_import(fixture_path(c.file).c_str());
        EXPECT_EQ(r.code, eDB_Failed);
        EXPECT_NE(r.msg().find(c.message), std::string::npos) << r.msg();
        EXPECT_EQ(database_dump(s.db_handle()), before);

        std::string text = tq_test::ReadFile(fixture_path(c.file));
        ASSERT_NE(text.find(c.fault), std::string::npos);
        text.replace(text.find(c.fault), std::string(c.fault).size(), c.mended);
        tq_test::WriteFile((m_folder / "mended.tqxs"), text);
        import(s, (m_folder / "mended.tqxs"));
        EXPECT_EQ(rows(s, "SELECT count(*) FROM rack"), (Rows{c.racks}));
    }
}

TEST_F(TqxsTest, ImportInsideABatchBelongsToTheBatch)
{
    SqliteTQSession s;
    create(s, "c.tqdb");
    ASSERT_EQ(s.i_begin_batch().code, eDB_Success);
    import(s, fixture_path("full_session.tqxs"));
    EXPECT_EQ(sqlite3_get_autocommit(s.db_handle()), 0);
    ASSERT_EQ(s.i_commit_batch().code, eDB_Success);
    EXPECT_EQ(rows(s, "SELECT count(*) FROM rack"), (Rows{"2"}));

    // A failing import fails the whole batch: what ran before it in the batch is not stored either.
    SqliteTQSession t;
    create(t, "d.tqdb");
    ASSERT_EQ(t.i_begin_batch().code, eDB_Success);
    ASSERT_EQ(t.i_set_buffer_size(64).code, eDB_Success);
    tq_test::WriteFile(m_folder / "bad.tqxs", "<TrelliqSession><BufferSize>x</BufferSize></TrelliqSession>");
    EXPECT_NE(t.i_tqxs_import((m_folder / "bad.tqxs").c_str()).code, eDB_Success);
    EXPECT_NE(t.i_commit_batch().code, eDB_Success);
    EXPECT_EQ(rows(t, "SELECT buffer_size FROM info"), (Rows{"0"}));
}

TEST_F(TqxsTest, ExportOfAnEmptySessionIsExactlyTheFileFormat)
{
    SqliteTQSession s;
    create(s, "e.tqdb");
    std::string expected =
        "<TrelliqSession>\n"
        "\t<FileFormatVersion>2.0</FileFormatVersion>\n"
        "\t<Application>Trelliq Vexnet</Application>\n"
        "\t<ZPAPIs>\n"
        "\t\t<AvailableZPAPIs>0</AvailableZPAPIs>\n"
        "\t</ZPAPIs>\n"
        "\t<SpeedOfSound>343.000000</SpeedOfSound>\n"
        "\t<MonitorLevel>0.000000</MonitorLevel>\n"
        "\t<SamplingRate>48000</SamplingRate>\n"
        "\t<BufferSize>0</BufferSize>\n"
        "\t<Groups>\n"
        "\t\t<NumberofGroups>0</NumberofGroups>\n"
        "\t</Groups>\n"
        "\t<Racks>\n"
        "\t\t<NumberofRacks>0</NumberofRacks>\n"
        "\t</Racks>\n"
        "\t<Snapshots Hot0=\"-1\" Hot1=\"-1\" Hot2=\"-1\" Hot3=\"-1\" Hot4=\"-1\" Hot5=\"-1\" "
        "Hot6=\"-1\" Hot7=\"-1\" Recalled=\"-1\">\n";
    for (int i = 0; i < 1000; ++i)
        expected += "\t\t<Snapshot Name=\"Empty\"/>\n";
    expected += "\t</Snapshots>\n"
                "\t<SystemInventory>\n"
                "\t\t<NetworkBufferSize>0</NetworkBufferSize>\n"
                "\t\t<DriverBufferSize>80</DriverBufferSize>\n"
                "\t\t<IOBoxes/>\n"
                "\t\t<KPAs/>\n"
                "\t\t<DAWs/>\n"
                "\t</SystemInventory>\n"
                "\t<Connections>\n"
                "\t\t<SortingOrder>0</SortingOrder>\n"
                "\t\t<NumberOfConnections>0</NumberOfConnections>\n"
                "\t</Connections>\n"
                "</TrelliqSession>\n";
    EXPECT_EQ(export_text(s), expected);
}

TEST_F(TqxsTest, ExportImportExportGivesTheSameBytes)
{
    SqliteTQSession first;
    create(first, "1.tqdb");
    import(first, fixture_path("full_session.tqxs"));
    const std::string exported = m_folder / "first.tqxs";
    ASSERT_EQ(TqxsFileExport::export_to_file(first, exported).code, eDB_Success);
    const std::string text = tq_test::ReadFile(exported);

    SqliteTQSession second;
    create(second, "2.tqdb");
    import(second, exported);
    EXPECT_EQ(export_text(second), text);
    EXPECT_EQ(export_text(first), text);

    // What the file says where the database and the file count differently.
    for (const char* part : {
             "\t\t<NumberofGroups>3</NumberofGroups>\n\t\t<Group>\n\t\t\t<Number>1</Number>\n",
             "\t\t\t<Number>16</Number>\n\t\t\t<Name>Vocals</Name>\n",
             "\t\t\t<Number>0</Number>\n\t\t\t<Name>Master</Name>\n",
             "\t\t<DriverBufferSize>256</DriverBufferSize>\n",
             "<Snapshots Hot0=\"0\" Hot1=\"2\" Hot2=\"-1\" Hot3=\"-1\" Hot4=\"-1\" Hot5=\"0\" Hot6=\"0\" "
             "Hot7=\"0\" "
             "Recalled=\"2\">\n\t\t<Snapshot Name=\"Intro\">\n\t\t\t<RackPlugin>\n",
             "\t\t\t<Note>First &lt;song&gt;</Note>\n\t\t</Snapshot>\n\t\t<Snapshot "
             "Name=\"Empty\"/>\n\t\t<Snapshot "
             "Name=\"Chorus\">\n",
             "\t\t<Snapshot Name=\"Empty\"/>\n\t\t<Snapshot Name=\"Empty\"/>\n\t</Snapshots>\n",
             "\t\t\t<Name>Kick &amp; Snare</Name>\n",
             "\t\t\t<Bypassed>true</Bypassed>\n\t\t\t<Muted>false</Muted>\n",
             // The slots follow selected_slot at its level; the preset's CDATA is split around "]]>".
             "<selected_slot>0</selected_slot>\n\t\t\t\t\t\t\t\t<slot "
             "index=\"0\">\n\t\t\t\t\t\t\t\t\t<slot_data>\n"
             "\t\t\t\t\t\t\t\t\t\t<plugin_preset>\n\n\t\t\t\t\t\t\t\t\t\t\t\t<![CDATA[\n<Reverb "
             "size=\"9\"/>\n"
             "\t\t\t\t\t\t\t\t\t\t\t\t]]>\n\t\t\t\t\t\t\t\t\t\t</plugin_preset>\n",
             "<![CDATA[\n<Comp ratio=\"4\" note=\"a]]]]><![CDATA[>b\"/>\n",
             "\t\t\t\t\t\t\t\t<slot "
             "index=\"7\">\n\t\t\t\t\t\t\t\t\t<slot_recall_safe>false</slot_recall_safe>\n"
             "\t\t\t\t\t\t\t\t\t<slot_hot_plugin>-1</slot_hot_plugin>\n\t\t\t\t\t\t\t\t</slot>\n",
             "\t\t<IOBoxes>\n\t\t\t<IOBox>\n\t\t\t\t<Assign>0</Assign>\n\t\t\t\t<MAC>00:1a:2b:3c:4d:5e</"
             "MAC>\n",
             "\t\t\t\t<ChannelCount>32</ChannelCount>\n\t\t\t</IOBox>\n\t\t</IOBoxes>\n",
             "\t\t<DeviceNames>\n\t\t\t<Device MAC=\"00:1a:2b:3c:4d:5e\" Gender=\"0\" Name=\"FOH "
             "&quot;box&quot;\"/>\n"
             "\t\t\t<Device MAC=\"00:1a:2b:3c:4d:5f\" Gender=\"0\" Name=\"Spare box\"/>\n"
             "\t\t\t<Device MAC=\"00:00:00:00:00:b2\" Gender=\"1\" Name=\"Laptop\"/>\n\t\t</DeviceNames>\n",
         })
        EXPECT_NE(text.find(part), std::string::npos) << "missing:\n" << part;
    EXPECT_EQ(text.find("Spare</DeviceDescription>"), std::string::npos);
    EXPECT_EQ(text.find("Ghost"), std::string::npos);

    // The texts the second database holds are those of the first.
    EXPECT_EQ(rows(second,
                   "SELECT count(*) FROM plugin_preset WHERE preset = '<Comp ratio=\"4\" note=\"a]]>b\"/>'"),
              (Rows{"1"}));
}

// A rack preset without a selected slot (the GUI reads that as the first) keeps its plug-ins through
// export and import, in the live state and in the snapshot, empty and self-closed specific data too.
TEST_F(TqxsTest, ChunksWithoutASelectedSlotKeepTheirPluginsThroughTheExport)
{
    const std::string slot =
        "<slot index=\"0\"><slot_data><plugin_name>EQ</plugin_name><plugin_id>Zeq1</plugin_id>"
        "<plugin_preset><![CDATA[<P/>]]></plugin_preset></slot_data></slot>";
    const std::string chunk_start =
        "<PresetChunkXMLTree><Preset><PresetHeader><PluginName>Chainer</PluginName>"
        "</PresetHeader><PresetData Setup=\"SETUP_A\"><PluginSpecificXMLData>";
    const std::string chunk_end = "</PluginSpecificXMLData></PresetData></Preset></PresetChunkXMLTree>";
    for (const std::string& before : {std::string("<rack_name>Vox</rack_name>"), std::string()})
    {
        SCOPED_TRACE(before.empty() ? "nothing but the slot" : "a name and the slot");
        const std::string chunk = chunk_start + before + slot + chunk_end;
        const std::string file = m_folder / "no_selected_slot.tqxs";
        tq_test::WriteFile(file,
                           "<TrelliqSession><Racks><NumberofRacks>1</NumberofRacks><Rack><Number>0</Number>"
                           "<Name>Vox</Name><Group>0</Group><Mode>1</Mode><Preset>" +
                               chunk +
                               "</Preset></Rack></Racks><Snapshots Recalled=\"0\"><Snapshot Name=\"One\">"
                               "<RackPlugin>" +
                               chunk + "</RackPlugin></Snapshot></Snapshots></TrelliqSession>");
        SqliteTQSession first;
        create(first, "first.tqdb");
        import(first, file);
        const std::string exported = m_folder / "exported.tqxs";
        ASSERT_EQ(TqxsFileExport::export_to_file(first, exported).code, eDB_Success);
        SqliteTQSession second;
        create(second, "second.tqdb");
        import(second, exported);
        EXPECT_EQ(rows(second, "SELECT count(*) FROM plug WHERE plugin_name = 'EQ' AND slot = 0"),
                  (Rows{"1"}));
        EXPECT_EQ(rows(second, "SELECT count(*) FROM plugin_preset WHERE preset = '<P/>'"), (Rows{"1"}));
        // And the second export is the first, byte for byte.
        EXPECT_EQ(export_text(second), tq_test::ReadFile(exported));
        first.i_close();
        second.i_close();
        std::remove((m_folder / "first.tqdb").c_str());
        std::remove((m_folder / "second.tqdb").c_str());
    }
}

// A reader turns tab, CR and LF in an attribute value into blanks: written as character references,
// a snapshot name with a line break survives export -> import -> export.
TEST_F(TqxsTest, AttributeValuesKeepTheirLineBreaks)
{
    SqliteTQSession first;
    create(first, "a1.tqdb");
    import(first, fixture_path("full_session.tqxs"));
    ASSERT_EQ(first.i_rename_snapshot(0, "Verse\n\tsecond\r\nline").code, eDB_Success);
    const std::string exported = (m_folder / "a.tqxs");
    ASSERT_EQ(TqxsFileExport::export_to_file(first, exported).code, eDB_Success);
    const std::string text = tq_test::ReadFile(exported);
    EXPECT_NE(text.find("<Snapshot Name=\"Verse&#10;&#9;second&#13;&#10;line\">"), std::string::npos);

    SqliteTQSession second;
    create(second, "a2.tqdb");
    import(second, exported);
    EXPECT_EQ(rows(second, "SELECT name FROM snapshot WHERE number = 0 AND id != -1"),
              (Rows{"Verse\n\tsecond\r\nline"}));
    EXPECT_EQ(export_text(second), text);
}

TEST_F(TqxsTest, FailingExportKeepsTheOldFile)
{
    SqliteTQSession s;
    create(s, "f.tqdb");
    import(s, fixture_path("full_session.tqxs"));
    const std::string target = m_folder / "show.tqxs";
    tq_test::WriteFile(target, "the old session");
    std::vector<std::string> before = m_folder.entries();
    std::sort(before.begin(), before.end());

    // A stored rack preset that is no XML ends the export half-way.
    ASSERT_EQ(sqlite3_exec(s.db_handle(),
                           "UPDATE plugin_preset SET preset = '<Broken' WHERE id = (SELECT preset_id FROM "
                           "snapshot_plugin WHERE snapshot_id = -1 ORDER BY id LIMIT 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const ZSDBError r = TqxsFileExport::export_to_file(s, target);
    EXPECT_EQ(r.code, eDB_Failed);
    EXPECT_NE(r.msg().find("tq_session_tqxs_export_error"), std::string::npos) << r.msg();
    EXPECT_EQ(tq_test::ReadFile(target), "the old session");
    std::vector<std::string> after = m_folder.entries();
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);

    // A folder that cannot be written to fails without touching anything.
    EXPECT_EQ(TqxsFileExport::export_to_file(s, m_folder / "no/such/folder/show.tqxs").code, eDB_Failed);
}

} // namespace

// An export killed half-way leaves its temporary beside the target; the next export of that target
// removes it. A temporary that a living writer holds stays, until that writer is gone.
TEST_F(TqxsTest, KilledExportsLeaveNothingBehindForLong)
{
    SqliteTQSession s;
    create(s, "k.tqdb");
    const std::string target = (m_folder / "show.tqxs");
    ASSERT_EQ(TqxsFileExport::export_to_file(s, target).code, eDB_Success);
    const std::vector<std::string> clean = m_folder.entries();

    // Each child takes its temporary as the export does and writes into it; one is killed there,
    // the other waits there until the pipe closes.
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    auto writer = [&](bool killed)
    {
        const pid_t pid = ::fork();
        if (pid == 0)
        {
            TemporaryBeside temporary(target);
            if (!temporary.ok() || ::write(temporary.fd(), "<TrelliqSession>", 16) != 16)
                ::_exit(1);
            ::close(pipe_fds[1]);
            if (killed)
                ::kill(::getpid(), SIGKILL);
            char byte;
            while (::read(pipe_fds[0], &byte, 1) > 0)
            {
            }
            ::_exit(0);
        }
        return pid;
    };
    const pid_t dead = writer(true);
    int status = 0;
    ASSERT_EQ(::waitpid(dead, &status, 0), dead);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::vector<std::string> leftover = m_folder.entries();
    ASSERT_EQ(leftover.size(), clean.size() + 1);
    const pid_t alive = writer(false);
    ::close(pipe_fds[0]);
    std::vector<std::string> with_writer;
    for (int i = 0; i < 6000 && (with_writer = m_folder.entries()).size() < leftover.size() + 1; ++i)
        ::usleep(10000);
    ASSERT_EQ(with_writer.size(), leftover.size() + 1);

    ASSERT_EQ(TqxsFileExport::export_to_file(s, target).code, eDB_Success);
    std::vector<std::string> now = m_folder.entries();
    EXPECT_EQ(now.size(), clean.size() + 1); // the living writer's only
    for (const std::string& name : leftover)
    {
        if (std::find(clean.begin(), clean.end(), name) != clean.end())
            continue;
        EXPECT_EQ(std::find(now.begin(), now.end(), name), now.end()) << name << " was left";
    }

    ::close(pipe_fds[1]);
    ASSERT_EQ(::waitpid(alive, &status, 0), alive);
    ASSERT_EQ(TqxsFileExport::export_to_file(s, target).code, eDB_Success);
    now = m_folder.entries();
    std::vector<std::string> sorted_clean = clean;
    std::sort(now.begin(), now.end());
    std::sort(sorted_clean.begin(), sorted_clean.end());
    EXPECT_EQ(now, sorted_clean);
}
