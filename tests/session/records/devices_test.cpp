// The system inventory in the store: saving I/O boxes, DAW hosts and servers, re-saving, lookups by
// MAC and kind, lists, assignment and deletion, against a real session database.
#include "tests/session/RackTestSupport.h"

#include "session/records/Daw.h"
#include "session/records/IOBox.h"
#include "session/records/VXS.h"

#include <gtest/gtest.h>

using namespace tq_session;
using tq_session_test::StoreTest;

namespace
{

// MAC addresses as 48-bit integers, first byte highest: this one is 00:1a:2b:3c:4d:5e. The
// database holds the number, so the expected rows use its decimal form.
const unsigned long long k_box_mac = 0x001a2b3c4d5eULL;
const unsigned long long k_daw_mac = 0x0000000000a1ULL;
const unsigned long long k_vxs_mac = 0xfedcba987654ULL;

// The output count is one more than the input count, 17 for 16, so that swapping the two columns
// anywhere would show.
IOBox box(int assign, const std::string& version = "1.0", int channels = 16)
{
    return IOBox(assign, k_box_mac, version, "Stage box", "", channels, channels + 1, "boot 2", 7, 9);
}

Daw daw(int assign, unsigned long long mac = k_daw_mac)
{
    return Daw(assign, mac, "", "DAW", "Recorder", 32, 34, "studio.local");
}

// Both channel counts are given as 0, yet the tests that read a server back expect 128 for each.
VXS server(int assign, unsigned long long mac = k_vxs_mac)
{
    return VXS(assign, mac, "4.1", "VXS", "Rack server", 0, 0);
}

class DevicesTest : public StoreTest
{
protected:
    // The ASSERT returns from save() only, so a test goes on after a failed save. The store's
    // message is printed with the failure.
    void save(const Device& d)
    {
        const ZSDBError r = m_store.i_save_device(d);
        ASSERT_EQ(r.code, eDB_Success) << r.msg();
    }
    // Puts the device table into one string, a "...;" group per row in id order, so that a test
    // can compare it before and after a call. In SQLite a NULL operand makes the whole || result
    // NULL, so these columns need to be non-null for the row text to appear.
    std::string device_rows()
    {
        std::string all;
        for (const std::string& row :
             rows("SELECT id || ',' || device_gender || ',' || assign || ',' || mac || ',' || version || ',' "
                  "|| "
                  "description || ',' || name || ',' || in_channel_count || ',' || out_channel_count "
                  "FROM device ORDER BY id"))
            all += row + ";";
        return all;
    }
};

// A first save writes one device row, one device_iobox row and eight channel rows: two channel
// types times four sample rates. Each of the eight holds 64, regardless of the 16 and 17 channels
// of the box itself.
TEST_F(DevicesTest, IOBoxSaveWritesDeviceKindAndChannelRowsInOrder)
{
    save(box(2));
    EXPECT_EQ(device_rows(), "0,0,2," + std::to_string(k_box_mac) + ",1.0,Stage box,,16,17;");
    EXPECT_EQ(
        value("SELECT id || ',' || boot_version || ',' || vendor_id || ',' || device_id FROM device_iobox"),
        "0,boot 2,7,9");
    // Sorting by rowid checks the order in which the rows were inserted, not just which rows
    // exist.
    EXPECT_EQ(rows("SELECT id || ',' || channel_type || ',' || sample_rate || ',' || channel_count "
                   "FROM device_iobox_channel_count ORDER BY rowid"),
              (std::vector<std::string>{"0,0,44100,64", "0,0,48000,64", "0,0,88200,64", "0,0,96000,64",
                                        "0,1,44100,64", "0,1,48000,64", "0,1,88200,64", "0,1,96000,64"}));
}

TEST_F(DevicesTest, ResaveUpdatesFieldsButNeitherKindNorChannelRows)
{
    save(box(2));
    // The same MAC makes this an update of row 0 instead of a new device.
    IOBox changed(5, k_box_mac, "2.0", "Front box", "FOH", 8, 9, "boot 3", 11, 12);
    save(changed);
    EXPECT_EQ(device_rows(), "0,0,5," + std::to_string(k_box_mac) + ",2.0,Front box,FOH,8,9;");
    EXPECT_EQ(value("SELECT boot_version || ',' || vendor_id || ',' || device_id FROM device_iobox"),
              "boot 3,11,12");
    // Still eight rows of 64, although the box now has 8 and 9 channels: a re-save neither adds
    // channel rows nor rewrites them.
    EXPECT_EQ(value("SELECT count(*) FROM device_iobox_channel_count WHERE id = 0 AND channel_count = 64"),
              "8");
    EXPECT_EQ(value("SELECT count(*) FROM device_iobox"), "1");

    DevicesTest::save(daw(0));
    // The DAW is row 1, so asking for -1 stores the complement of 1, which is -2.
    Daw renamed = daw(-1);
    renamed.m_hostname = "new.local";
    save(renamed);
    EXPECT_EQ(value("SELECT assign || ',' || hostname FROM device JOIN device_daw USING (id) WHERE id = 1"),
              "-2,new.local");
}

// A negative assignment is stored as -id - 1, so id 3 gives -4 and id 2 gives -3. The value passed
// in does not matter: -5 and -9 both end up as -4. An assignment of zero or more is stored as it
// is.
TEST_F(DevicesTest, UnassignedDevicesStoreTheComplementOfTheirId)
{
    // Rows 0..2 first, so that the server gets id 3.
    save(box(0));
    save(daw(1));
    // A MAC of its own, since a second save with k_daw_mac would update row 1 and the server would
    // get id 2.
    save(daw(-1, 0x0b));
    save(server(-5));
    EXPECT_EQ(value("SELECT assign FROM device WHERE id = 3"), "-4");
    EXPECT_EQ(value("SELECT assign FROM device WHERE id = 2"), "-3");
    save(server(-9));
    EXPECT_EQ(value("SELECT assign FROM device WHERE id = 3"), "-4");
    save(server(4));
    EXPECT_EQ(value("SELECT assign FROM device WHERE id = 3"), "4");
}

// The kind of a stored MAC is fixed. Saving a DAW over the box fails with both an error name and
// the stored kind in its text, and leaves the device row and the device_daw table as they were.
TEST_F(DevicesTest, SaveOfAnotherKindOverAStoredMacIsRefused)
{
    save(box(2));
    const std::string before = device_rows();
    const ZSDBError r = m_store.i_save_device(Daw(3, k_box_mac, "", "DAW", "", 2, 2, "host"));
    EXPECT_EQ(r.code, eDB_Failed);
    EXPECT_NE(r.msg().find("tq_session_device_kind_mismatch_error"), std::string::npos) << r.msg();
    EXPECT_NE(r.msg().find("is stored as I/O box"), std::string::npos) << r.msg();
    EXPECT_EQ(device_rows(), before);
    EXPECT_EQ(value("SELECT count(*) FROM device_daw"), "0");

    // Inside a batch the refusal leaves the batch and its earlier changes alone.
    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    save(server(1));
    EXPECT_EQ(m_store.i_save_device(VXS(0, k_box_mac, "", "VXS", "", 0, 0)).code, eDB_FailedInBatch);
    EXPECT_FALSE(m_store.batch_failed());
    ASSERT_EQ(m_store.i_commit_batch().code, eDB_Success);
    // The box from before the batch and the server saved within it; the refused save adds no third
    // row.
    EXPECT_EQ(value("SELECT count(*) FROM device"), "2");
}

TEST_F(DevicesTest, AFailingSaveLeavesNothingBehind)
{
    // Without this table the channel rows cannot be written, so the save fails part of the way
    // through, and the device and device_iobox rows must not remain.
    exec("DROP TABLE device_iobox_channel_count");
    const ZSDBError r = m_store.i_save_device(box(1));
    EXPECT_EQ(r.code, eDB_Failed);
    EXPECT_NE(r.msg().find("tq_session_save_device_error"), std::string::npos);
    EXPECT_NE(r.msg().find("tq_session_insert_value_error"), std::string::npos);
    EXPECT_EQ(value("SELECT count(*) FROM device"), "0");
    EXPECT_EQ(value("SELECT count(*) FROM device_iobox"), "0");
    // Nonzero autocommit means that SQLite has no transaction open, so the failed save has closed
    // its own.
    EXPECT_NE(sqlite3_get_autocommit(m_store.db_handle()), 0);
}

TEST_F(DevicesTest, SaveInsideABatchIsPartOfTheBatchTransaction)
{
    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    save(box(1));
    // Zero autocommit means the batch transaction is still open: a save inside a batch must not
    // commit it.
    EXPECT_EQ(sqlite3_get_autocommit(m_store.db_handle()), 0);
    ASSERT_EQ(m_store.i_commit_batch().code, eDB_Success);
    EXPECT_NE(sqlite3_get_autocommit(m_store.db_handle()), 0);
    EXPECT_EQ(value("SELECT count(*) FROM device"), "1");
}

// Runs each kind through a search with gender -1, which matches any kind, and with its own number
// (0 box, 1 DAW, 2 server). A known MAC with the wrong gender is not found, just like an unknown
// MAC.
TEST_F(DevicesTest, LookupByMacAndGender)
{
    save(box(1));
    save(daw(2));
    save(server(3));
    struct Case
    {
        unsigned long long mac;
        int gender;
        ZEDB_Error_Codes code;
        int found_gender; // -1: the pointer is left as it was
        std::string name;
    };
    const Case cases[] = {
        {k_box_mac, -1, eDB_Success, 0, ""},
        {k_box_mac, 0, eDB_Success, 0, ""},
        {k_daw_mac, -1, eDB_Success, 1, "Recorder"},
        {k_daw_mac, 1, eDB_Success, 1, "Recorder"},
        {k_vxs_mac, -1, eDB_Success, 2, "Rack server"},
        {k_vxs_mac, 2, eDB_Success, 2, "Rack server"},
        {k_daw_mac, 0, eDB_NotFound, -1, ""},
        {k_box_mac, 2, eDB_NotFound, -1, ""},
        {k_box_mac, 5, eDB_NotFound, -1, ""},
        {0x0c, -1, eDB_NotFound, -1, ""},
        {0x0c, 1, eDB_NotFound, -1, ""},
    };
    for (const Case& c : cases)
    {
        // A recognisable device put into the output pointer first. On not found the pointer must
        // still refer to this very object, which the comparison of pointers below checks.
        SharedDevice sentinel(new VXS(99, 99, "", "", "sentinel", 0, 0));
        SharedDevice out = sentinel;
        const ZSDBError r =
            m_store.i_get_device_by_mac_and_gender(Device::bigint2macstr(c.mac), c.gender, out);
        const std::string what = std::to_string(c.mac) + "/" + std::to_string(c.gender);
        EXPECT_EQ(r.code, c.code) << what << ": " << r.msg();
        // Not found comes without a message, as success does.
        EXPECT_FALSE(r.has_msg()) << what;
        if (c.found_gender < 0)
        {
            EXPECT_EQ(out, sentinel) << what;
            continue;
        }
        ASSERT_NE(out, sentinel) << what;
        EXPECT_EQ(out->gender(), c.found_gender) << what;
        EXPECT_EQ(out->m_mac, c.mac) << what;
        EXPECT_EQ(out->m_name, c.name) << what;
    }

    SharedDevice found;
    // The address is accepted in upper case, although bigint2macstr writes lower case.
    ASSERT_EQ(m_store.i_get_device_by_mac_and_gender("00:1A:2B:3C:4D:5E", 0, found).code, eDB_Success);
    const IOBox* b = dynamic_cast<const IOBox*>(found.get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_boot_version, "boot 2");
    EXPECT_EQ(b->m_vendor_id, 7);
    EXPECT_EQ(b->m_in_channel_count, 16);
    ASSERT_EQ(m_store.i_get_device_by_mac_and_gender(Device::bigint2macstr(k_vxs_mac), 2, found).code,
              eDB_Success);
    // The server was saved with 0 channels and is read back with 128 each way.
    EXPECT_EQ(found->m_in_channel_count, 128);
    EXPECT_EQ(found->m_out_channel_count, 128);
}

TEST_F(DevicesTest, ListGivesServersThenDawsThenIOBoxes)
{
    // Starts with three null entries, so that an empty result proves the call clears the vector
    // instead of appending to it.
    VecDevice devices(3);
    ASSERT_EQ(m_store.i_get_devices(devices).code, eDB_Success);
    EXPECT_TRUE(devices.empty());

    save(box(1));
    save(daw(2));
    save(server(-1));
    ASSERT_EQ(m_store.i_get_devices(devices).code, eDB_Success);
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_EQ(devices[0]->gender(), 2);
    // The list gives a server an empty name, while the lookup by MAC returns "Rack server" for the
    // same kind of record.
    EXPECT_EQ(devices[0]->m_name, "");
    EXPECT_EQ(devices[0]->m_in_channel_count, 128);
    EXPECT_EQ(devices[0]->m_out_channel_count, 128);
    // The server was saved third and has id 2, so its unassigned value is -3.
    EXPECT_EQ(devices[0]->m_assign, -3);
    EXPECT_EQ(devices[0]->m_description, "VXS");
    EXPECT_EQ(devices[1]->gender(), 1);
    EXPECT_EQ(dynamic_cast<const Daw&>(*devices[1]).m_hostname, "studio.local");
    EXPECT_EQ(devices[1]->m_out_channel_count, 34);
    EXPECT_EQ(devices[2]->gender(), 0);
    EXPECT_EQ(devices[2]->m_mac, k_box_mac);
}

TEST_F(DevicesTest, AssignAndUnassign)
{
    save(box(1));
    save(daw(2));
    ASSERT_EQ(m_store.i_assign_device(k_box_mac, 6).code, eDB_Success);
    EXPECT_EQ(value("SELECT assign FROM device WHERE id = 0"), "6");
    ASSERT_EQ(m_store.i_assign_device(k_box_mac, -1).code, eDB_Success);
    // Row 0 stores -1 when unassigned, which looks like the argument passed in; row 1 below, with
    // -2, shows that it is the complement of the id.
    EXPECT_EQ(value("SELECT assign FROM device WHERE id = 0"), "-1");
    ASSERT_EQ(m_store.i_unassign_device(k_daw_mac).code, eDB_Success);
    EXPECT_EQ(value("SELECT assign FROM device WHERE id = 1"), "-2");
    const std::string before = device_rows();
    // Assigning or unassigning an unknown MAC reports success and changes no row, unlike the
    // lookup, which answers not found.
    EXPECT_EQ(m_store.i_unassign_device(0x0c).code, eDB_Success);
    EXPECT_EQ(m_store.i_assign_device(0x0c, 3).code, eDB_Success);
    EXPECT_EQ(device_rows(), before);
}

TEST_F(DevicesTest, DeleteAllRemovesKindRowsAndTheCounterGoesOn)
{
    save(box(1));
    save(daw(2));
    ASSERT_EQ(m_store.i_delete_all_devices().code, eDB_Success);
    EXPECT_EQ(value("SELECT count(*) FROM device"), "0");
    EXPECT_EQ(value("SELECT count(*) FROM device_iobox"), "0");
    EXPECT_EQ(value("SELECT count(*) FROM device_daw"), "0");
    EXPECT_EQ(value("SELECT count(*) FROM device_iobox_channel_count"), "0");
    save(server(-1));
    // Ids 0 and 1 are not used again after the deletion: the new server gets 2, and with it the
    // unassigned value -3.
    EXPECT_EQ(value("SELECT id || ',' || assign FROM device"), "2,-3");
}

} // namespace
