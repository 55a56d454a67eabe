// The session's result record and plain records: message ownership, MAC conversions, copies.
#include "session/records/Daw.h"
#include "session/records/IOBox.h"
#include "session/records/SnapShotData.h"
#include "session/records/VXS.h"
#include "session/api/ZSDBError.h"
#include "session/records/ZSTQChainer.h"

#include <gtest/gtest.h>

using namespace tq_session;

// Goes through the cases where text ownership can go wrong: no text, empty text, a copy that
// outlives its source, assignment over an old text, and self-assignment.
TEST(ZSDBErrorTest, MessageIsOwnedAndAbsentByDefault)
{
    const ZSDBError none;
    EXPECT_EQ(none.code, eDB_Success);
    EXPECT_FALSE(none.has_msg());
    EXPECT_EQ(none.msg(), "");

    // An empty message still counts as a message. Only has_msg() tells it from an absent one,
    // since msg() returns "" for both.
    const ZSDBError empty(eDB_FailedInBatch, "");
    EXPECT_TRUE(empty.has_msg());
    EXPECT_EQ(empty.msg(), "");

    ZSDBError* first = new ZSDBError(eDB_Failed, "boom");
    ZSDBError copy(*first);
    // The source is deleted before the copy is read, so a copy that merely shared the pointer
    // would now dangle.
    delete first;
    EXPECT_EQ(copy.code, eDB_Failed);
    EXPECT_EQ(copy.msg(), "boom");

    ZSDBError target(eDB_NoDatabaseOpen, "old");
    target = none;
    EXPECT_FALSE(target.has_msg());
    EXPECT_EQ(target.code, eDB_Success);

    ZSDBError self(eDB_Failed, "same");
    ZSDBError& alias = self;
    // An assignment that released its own text before copying from the source would lose "same"
    // here.
    self = alias;
    EXPECT_EQ(self.msg(), "same");
}

TEST(DeviceMacTest, TextAndIntegerConvertBothWays)
{
    const unsigned long long mac = Device::macstr2bigint("00:1A:2b:3C:4d:5E");
    EXPECT_EQ(mac, 0x001A2B3C4D5EULL);
    EXPECT_EQ(Device::bigint2macstr(mac), "00:1a:2b:3c:4d:5e");
    // Only the low 48 bits count, so the leading FFFF is dropped.
    EXPECT_EQ(Device::bigint2macstr(0xFFFF001A2B3C4D5EULL), "00:1a:2b:3c:4d:5e");
    EXPECT_EQ(Device::bigint2macstr(0), "");

    // Bad text gives 0, so a caller cannot tell it from the all-zero address. Accepted are just
    // six two-digit groups joined by colons, with no leading space and no seventh group.
    for (const char* bad : {"00:1a:2b:3c:4d", "00-1a-2b-3c-4d-5e", "001a2b3c4d5e", " 00:1a:2b:3c:4d:5e",
                            "0:1a:2b:3c:4d:5e", "00:1a:2b:3c:4d:5e:6f", "00:1a:2b:3c:4d:5g", ""})
        EXPECT_EQ(Device::macstr2bigint(bad), 0u) << bad;
}

TEST(DeviceMacTest, DeviceKindsKeepTheirFieldsAndMac)
{
    VXS server(-1, 0, "v", "d", "n", 128, 128);
    // mac_str() writes out a zero address in full, whereas bigint2macstr(0) gives an empty string.
    EXPECT_EQ(server.mac_str(), "00:00:00:00:00:00");
    server.set_mac("aa:bb:cc:dd:ee:ff");
    EXPECT_EQ(server.m_mac, 0xAABBCCDDEEFFULL);
    server.set_mac("not a mac");
    // Unreadable text resets the address to 0; the previous one is not kept.
    EXPECT_EQ(server.m_mac, 0u);

    IOBox box(3, 0x010203040506ULL, "1.0", "box", "Stage", 32, 16, "boot", 7, 9);
    Daw daw(0, 1, "2.0", "daw", "Host", 2, 2, "host.local");
    EXPECT_EQ(box.gender(), 0);
    EXPECT_EQ(daw.gender(), 1);
    EXPECT_EQ(server.gender(), 2);
    EXPECT_EQ(box.mac_str(), "01:02:03:04:05:06");

    // Recorder overrides the visits for boxes and DAWs only, so the server accepts it and leaves
    // nothing in seen.
    struct Recorder : Device::ConstVisitor
    {
        std::string seen;
        void visit_iobox(const IOBox& d) override { seen += "iobox:" + d.m_boot_version + " "; }
        void visit_daw(const Daw& d) override { seen += "daw:" + d.m_hostname + " "; }
    } recorder;
    const Device* devices[] = {&box, &daw, &server};
    for (const Device* d : devices)
        d->accept(recorder);
    EXPECT_EQ(recorder.seen, "iobox:boot daw:host.local ");
}

TEST(SessionRecordsTest, ClearCopyAndDefaults)
{
    ZSTQChainer rack;
    // Unset numbers are -1 because 0 is a valid rack number and slot.
    EXPECT_EQ(rack.m_number, -1);
    EXPECT_EQ(rack.m_side_chain_type, -1);
    rack.m_name = "Vocals";
    rack.m_preset = "<Channel/>";
    rack.m_plug_name = "Chainer";
    ZSPlug plug;
    EXPECT_EQ(plug.m_slot, -1);
    EXPECT_EQ(plug.m_hot_plugin, -1);
    EXPECT_EQ(plug.m_skip, 0);
    plug.m_slot = 0;
    rack.m_plugs.push_back(plug);

    // The copy has a plug list of its own: changing and extending it leaves the one plug of the
    // original at slot 0.
    ZSTQChainer copy = rack;
    copy.m_plugs[0].m_slot = 5;
    copy.m_plugs.push_back(plug);
    EXPECT_EQ(rack.m_plugs.size(), 1u);
    EXPECT_EQ(rack.m_plugs[0].m_slot, 0);

    rack.clear();
    EXPECT_TRUE(rack.m_name.empty());
    EXPECT_TRUE(rack.m_preset.empty());
    EXPECT_TRUE(rack.m_plugs.empty());
    // clear() empties the name, the preset and the plugs but keeps m_plug_name, so a reused record
    // still carries it.
    EXPECT_EQ(rack.m_plug_name, "Chainer");

    SnapShotData data;
    EXPECT_EQ(data.m_number, -1);
    EXPECT_TRUE(data.m_racks.empty());
    data.m_number = 4;
    data.m_racks.push_back(copy);
    data.clear();
    EXPECT_EQ(data.m_number, -1);
    EXPECT_TRUE(data.m_racks.empty());
}
