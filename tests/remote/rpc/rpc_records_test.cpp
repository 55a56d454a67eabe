// The RPC wire records: their encoding round trip, and the conversions to and from the engine's
// fixed records, which never read or write past those records.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <RCF/Exception.hpp>

#include "remote/rpc/ZURPCRecordConversion.h"

using namespace ZURPCRecordConversion;

namespace
{

// The end-of-stream check catches a Read that takes fewer bytes than Write produced, which
// comparing fields alone could miss. It is an EXPECT, so the decoded record is still returned and
// the caller's own checks run as well.
template <class T> T RoundTrip(const T& record)
{
    SF::OStream out;
    Write(out, record);
    SF::IStream in(out.Bytes());
    T back;
    Read(in, back);
    EXPECT_TRUE(in.AtEnd());
    return back;
}

// Both from and size are offsets from the start of the record: size is the end of the range, not
// its length. An empty range, with from at or beyond size, counts as zero.
bool AllZeroFrom(const void* record, size_t from, size_t size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(record);
    for (size_t k = from; k < size; ++k)
        if (bytes[k] != 0)
            return false;
    return true;
}

TEST(RpcRecords, DefaultsAndEncodingRoundTrip)
{
    VXDEVICE device;
    EXPECT_EQ(device.index, -1);
    EXPECT_EQ(device.value, -1);
    TQ_INVENTORY_INFO inventory;
    EXPECT_EQ(inventory.value1, 0);
    inventory.headerText2 = "B";
    device.text2 = "ü text";
    device.flag4 = true;
    // With all 32 bits set, a counter that was narrowed or lost bits on the way would come back
    // different.
    device.statistics.counters[7] = 0xFFFFFFFFu;
    inventory.gender2Devices.push_back(device);
    const TQ_INVENTORY_INFO back = RoundTrip(inventory);
    // An ASSERT, because the lines below index the first device and must not run on an empty list.
    ASSERT_EQ(back.gender2Devices.size(), 1u);
    EXPECT_EQ(back.gender2Devices[0].text2, "ü text");
    EXPECT_TRUE(back.gender2Devices[0].flag4);
    EXPECT_EQ(back.gender2Devices[0].statistics.counters[7], 0xFFFFFFFFu);
    EXPECT_EQ(back.headerText2, "B");

    SNAPSHOTS_INFO empty;
    const SNAPSHOTS_INFO emptyBack = RoundTrip(empty);
    EXPECT_EQ(emptyBack.count, 0);
    EXPECT_TRUE(emptyBack.names.empty() && emptyBack.numbers.empty());

    // An inventory count far beyond the bytes is refused before anything is made.
    SF::OStream out;
    Write(out, TQ_INVENTORY_INFO());
    std::string bytes = out.Bytes();
    // Four bytes replace four, so the stream keeps its length and only the count is wrong. Read
    // low byte first they are 0x0FFFFFFF, or 268,435,455, which stays positive even as a signed
    // number. The offset is counted from the end of an encoded empty inventory, so encoding
    // another field at the end would move the target.
    bytes.replace(bytes.size() - 16, 4, std::string("\xff\xff\xff\x0f", 4));
    SF::IStream in(bytes);
    TQ_INVENTORY_INFO damaged;
    EXPECT_THROW(Read(in, damaged), RCF::Exception);
}

TEST(RpcRecords, ABatchFillsAZeroedEngineRecord)
{
    SNAPSHOTS_BATCH_INFO batch;
    batch.numbers = {5, 9};
    batch.names = {"A", "B"};
    std::unique_ptr<ZCTQ_SNAPSHOTS_BATCH_INFO> record(new ZCTQ_SNAPSHOTS_BATCH_INFO);
    // The filler makes any byte that FillSnapshotsBatch leaves untouched show up in the comparison
    // below.
    std::memset(record.get(), 0xAB, sizeof(*record));
    FillSnapshotsBatch(&batch, *record);
    EXPECT_EQ(record->count, 2);
    EXPECT_EQ(record->snapshotNumbers[0], 5);
    EXPECT_EQ(record->snapshotNumbers[1], 9);
    EXPECT_STREQ(record->names[0], "A");
    EXPECT_STREQ(record->names[1], "B");
    // Every other byte is zero.
    ZCTQ_SNAPSHOTS_BATCH_INFO expected;
    // Clearing with memset also zeroes any padding, which memcmp compares along with the fields.
    std::memset(&expected, 0, sizeof(expected));
    expected.count = 2;
    expected.snapshotNumbers[0] = 5;
    expected.snapshotNumbers[1] = 9;
    expected.names[0][0] = 'A';
    expected.names[1][0] = 'B';
    EXPECT_EQ(std::memcmp(record.get(), &expected, sizeof(expected)), 0);
}

TEST(RpcRecords, BatchesNeverRunPastTheRecordOrTheNames)
{
    // Each case gives the sizes of the two input lists and the counts expected in the records. The
    // expected count is the smallest of numbers, names and the record's room, 1000 for snapshots
    // and 32 for racks: 33 entries give 33 and 32, while 10 numbers with 4 names give 4 and 4.
    struct Case
    {
        const char* what;
        size_t numbers;
        size_t names;
        size_t nameLength;
        int32_t snapshotCount;
        int32_t rackCount;
    } cases[] = {
        {"1001 entries", 1001, 1001, 3, 1000, 32},    {"33 entries", 33, 33, 3, 33, 32},
        {"fewer names than numbers", 10, 4, 3, 4, 4}, {"names of 64 characters", 2, 2, 64, 2, 2},
        {"names of 65 characters", 2, 2, 65, 2, 2},   {"no entries", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SNAPSHOTS_BATCH_INFO snapshots;
        RACKS_BATCH_INFO racks;
        for (size_t k = 0; k < c.numbers; ++k)
        {
            snapshots.numbers.push_back(static_cast<int32_t>(k));
            racks.numbers.push_back(static_cast<int32_t>(k));
        }
        for (size_t k = 0; k < c.names; ++k)
        {
            snapshots.names.push_back(std::string(c.nameLength, 'n'));
            racks.names.push_back(std::string(c.nameLength, 'r'));
        }
        std::unique_ptr<ZCTQ_SNAPSHOTS_BATCH_INFO> snapshotRecord(new ZCTQ_SNAPSHOTS_BATCH_INFO);
        ZCTQ_RACKS_BATCH_INFO rackRecord;
        // Neither record is cleared beforehand, so the checks below rely on what the two fill
        // functions write.
        FillSnapshotsBatch(&snapshots, *snapshotRecord);
        FillRacksBatch(&racks, rackRecord);
        EXPECT_EQ(snapshotRecord->count, c.snapshotCount) << c.what;
        EXPECT_EQ(rackRecord.count, c.rackCount) << c.what;
        // A name keeps at most 63 characters, leaving the 64th byte for the NUL: lengths 64 and 65
        // both come out as 63, and length 3 stays 3.
        for (int32_t k = 0; k < snapshotRecord->count; ++k)
            EXPECT_EQ(std::strlen(snapshotRecord->names[k]), std::min<size_t>(c.nameLength, 63)) << c.what;
        for (int32_t k = 0; k < rackRecord.count; ++k)
            EXPECT_EQ(rackRecord.names[k][63], '\0') << c.what;
        // A full rack record has no unused names to check. With 4 racks the zero range starts 256
        // bytes into the names and runs to the end of the record.
        if (c.rackCount < 32)
        {
            EXPECT_TRUE(AllZeroFrom(&rackRecord, offsetof(ZCTQ_RACKS_BATCH_INFO, names) + 64 * c.rackCount,
                                    sizeof(rackRecord)))
                << c.what;
        }
    }
    // A null batch is an empty one.
    ZCTQ_RACKS_BATCH_INFO rackRecord;
    // Starting from nonzero bytes proves that the null call clears the record rather than
    // returning early.
    std::memset(&rackRecord, 0x55, sizeof(rackRecord));
    FillRacksBatch(nullptr, rackRecord);
    EXPECT_TRUE(AllZeroFrom(&rackRecord, 0, sizeof(rackRecord)));
}

TEST(RpcRecords, OccupiedSnapshotsAreReadWithinTheRecord)
{
    std::unique_ptr<ZCTQ_OCCUPIED_SNAPSHOTS> occupied(new ZCTQ_OCCUPIED_SNAPSHOTS());
    EXPECT_EQ(SnapshotsInfoFrom(*occupied).count, 0);
    EXPECT_TRUE(SnapshotsInfoFrom(*occupied).names.empty());

    occupied->count = 2;
    std::strcpy(occupied->names[0], "First");
    std::memset(occupied->names[1], 'x', 64); // fills its field: no NUL
    occupied->numbers[0] = 7;
    occupied->numbers[1] = 999;
    SNAPSHOTS_INFO info = SnapshotsInfoFrom(*occupied);
    ASSERT_EQ(info.count, 2);
    EXPECT_EQ(info.names[0], "First");
    // All 64 characters are kept here, unlike in the batch records, so the reader has to stop at
    // the field's size instead of looking for a NUL.
    EXPECT_EQ(info.names[1], std::string(64, 'x'));
    EXPECT_EQ(info.numbers[1], 999);

    // A count outside the record is clamped at either end, 1001 to 1000 and -3 to 0. Entries after
    // the first two are still zero, yet they are listed too, so both lists match the count.
    for (int32_t count : {1001, -3})
    {
        occupied->count = count;
        info = SnapshotsInfoFrom(*occupied);
        EXPECT_EQ(info.count, count > 0 ? 1000 : 0);
        EXPECT_EQ(info.names.size(), static_cast<size_t>(info.count));
        EXPECT_EQ(info.numbers.size(), static_cast<size_t>(info.count));
    }
}

TEST(RpcRecords, TheInventoryConversionTable)
{
    std::unique_ptr<ZSVXInventoryInfo> inventory(new ZSVXInventoryInfo());
    // All zeros: the first values of both lists, no texts, no devices.
    TQ_INVENTORY_INFO info = InventoryFrom(*inventory);
    EXPECT_EQ(info.value1, 0);
    EXPECT_TRUE(info.headerText1.empty() && info.flaggedDeviceText.empty());
    EXPECT_TRUE(info.gender0Devices.empty() && info.gender2Devices.empty());

    inventory->firstList.selectedIndex = 3;
    inventory->firstList.values[3] = 44;
    inventory->secondList.selectedIndex = 256; // outside the list: counts as none
    std::strcpy(inventory->headerTextA, "head A");
    std::memset(inventory->headerTextC, 'c', sizeof(inventory->headerTextC));
    // Entries 0 to 3 go to the lists for genders 0, 1, 3 and 2, one each. Entry 4 has a gender
    // without a list, and entry 5 would make a second gender-0 device if it were read.
    const int genders[] = {0, 1, 3, 2, 7, 0};
    for (int k = 0; k < 6; ++k)
    {
        ZSVXDeviceEntry& entry = inventory->devices[k];
        entry.index = k == 1 ? -1 : k;
        entry.gender = genders[k];
        entry.value = 100 + k;
        snprintf(entry.text2, sizeof(entry.text2), "device %d", k);
        std::strcpy(entry.text5, "five");
        entry.flag3 = 1;
        entry.flag4 = k == 2 || k == 4 ? 1 : 0;
        for (int c = 0; c < 8; ++c)
            entry.counters[c] = 10 + c;
    }
    inventory->deviceCount = 5; // the sixth is not read
    info = InventoryFrom(*inventory);
    EXPECT_EQ(info.value1, 44);
    EXPECT_EQ(info.value2, 0);
    EXPECT_EQ(info.headerText1, "head A");
    EXPECT_EQ(info.headerText3, std::string(19, 'c'));
    // The last flagged entry wins, whatever its gender (the gender-7 one is listed nowhere).
    EXPECT_EQ(info.flaggedDeviceText, "device 4");
    ASSERT_EQ(info.gender0Devices.size(), 1u);
    ASSERT_EQ(info.gender1Devices.size(), 1u);
    ASSERT_EQ(info.gender3Devices.size(), 1u);
    ASSERT_EQ(info.gender2Devices.size(), 1u);
    const VXDEVICE& first = info.gender0Devices[0];
    // The converted index is one higher than the engine's, so entry 0 becomes 1, while -1 stays -1
    // for entry 1 below.
    EXPECT_EQ(first.index, 1);
    EXPECT_TRUE(first.flag3);
    EXPECT_EQ(first.text5, "five");
    EXPECT_EQ(first.value, -1);
    // The last two pairs of counters change places: the engine's counters 4 and 5 (14, 15) arrive
    // as 15, 14, and 6 and 7 (16, 17) as 17, 16.
    const uint32_t swapped[8] = {10, 11, 12, 13, 15, 14, 17, 16};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(first.statistics.counters[c], swapped[c]);
    EXPECT_EQ(info.gender1Devices[0].index, -1);
    EXPECT_EQ(info.gender1Devices[0].value, 101);
    // A gender-2 device keeps its text2 but not the rest: its entry had flag3 set, "five" in text5
    // and the value 103, and none of these come through.
    const VXDEVICE& gender2 = info.gender2Devices[0];
    EXPECT_EQ(gender2.text2, "device 3");
    EXPECT_FALSE(gender2.flag3 || gender2.flag4);
    EXPECT_TRUE(gender2.text5.empty());
    EXPECT_EQ(gender2.value, -1);
    EXPECT_EQ(info.gender3Devices[0].text2, "device 2");

    // A device count above 64 reads 64 entries only.
    inventory->deviceCount = 1000;
    // With one gender for all entries, the size of a single list tells how many were read.
    for (int k = 0; k < 64; ++k)
        inventory->devices[k].gender = 1;
    EXPECT_EQ(InventoryFrom(*inventory).gender1Devices.size(), 64u);
}

} // namespace
