// The batch, snapshot-list and inventory conversions of the RPC link.
#include "remote/rpc/ZURPCRecordConversion.h"

#include <algorithm>
#include <cstring>

namespace ZURPCRecordConversion
{

// Translates between the link's strings and lists and the engine's fixed-size records. Batches
// from the peer go inward through FillBatch, which zeroes the record and copies as many entries as
// fit; the snapshot list and the inventory go outward, with each text read through FieldText and
// each count clamped before it is used as a loop bound. The functions keep no state, so they can
// be called in any order.
std::string FieldText(const char* field, size_t width)
{
    // The search stops at width, so a field without a NUL is taken whole and not read beyond its
    // end.
    const void* end = std::memchr(field, '\0', width);
    return std::string(field, end != nullptr ? static_cast<const char*>(end) - field : width);
}

void CopyName(const std::string& text, char* field, size_t width)
{
    // std::string::copy appends no NUL; the zeroed field supplies it and clears the bytes after a
    // short text.
    std::memset(field, 0, width);
    // With width 64, a 70-character name gives 63 characters and byte 63 stays 0. The width must
    // be at least 1, since width - 1 would wrap round at 0.
    text.copy(field, std::min(text.size(), width - 1));
}

void CopyText(const std::string& text, char* field, size_t width)
{
    std::memset(field, 0, width);
    // Unlike CopyName this may use the last byte, so a reader of the field has to limit itself to
    // the width.
    text.copy(field, std::min(text.size(), width));
}

// Capacity is deduced from the record's own arrays, so the limit follows the record's declaration.
// Both arrays must have the same length.
template <class Batch, class Record, size_t Capacity>
static void FillBatch(const Batch* batch, Record& record, int32_t (&numbers)[Capacity],
                      char (&names)[Capacity][64])
{
    // This must come before the copying, because numbers and names are arrays inside this record.
    std::memset(&record, 0, sizeof(record));
    if (batch == nullptr)
        return;
    // Five numbers with three names give three entries; the unpaired numbers are dropped.
    const size_t count = std::min({batch->numbers.size(), batch->names.size(), Capacity});
    record.count = static_cast<int32_t>(count);
    for (size_t k = 0; k < count; ++k)
    {
        numbers[k] = batch->numbers[k];
        CopyName(batch->names[k], names[k], sizeof(names[k]));
    }
}

void FillSnapshotsBatch(const SNAPSHOTS_BATCH_INFO* batch, ZCTQ_SNAPSHOTS_BATCH_INFO& record)
{
    FillBatch(batch, record, record.snapshotNumbers, record.names);
}

void FillRacksBatch(const RACKS_BATCH_INFO* batch, ZCTQ_RACKS_BATCH_INFO& record)
{
    FillBatch(batch, record, record.rackNumbers, record.names);
}

SNAPSHOTS_INFO SnapshotsInfoFrom(const ZCTQ_OCCUPIED_SNAPSHOTS& occupied)
{
    SNAPSHOTS_INFO info;
    // A count of -1 becomes 0 and 1200 becomes 1000. The clamped count is also the one sent, so it
    // matches the length of both lists.
    info.count = std::max(0, std::min(occupied.count, 1000));
    for (int32_t k = 0; k < info.count; ++k)
    {
        info.names.push_back(FieldText(occupied.names[k], sizeof(occupied.names[k])));
        info.numbers.push_back(occupied.numbers[k]);
    }
    return info;
}

static bool CurrentValue(const ZSVXValueList& list, int32_t& value)
{
    // On false the value is left untouched, which lets InventoryFrom ignore the result and keep
    // the record's default of 0.
    if (list.selectedIndex < 0 || list.selectedIndex > 255)
        return false;
    value = list.values[list.selectedIndex];
    return true;
}

TQ_INVENTORY_INFO InventoryFrom(const ZSVXInventoryInfo& inventory)
{
    TQ_INVENTORY_INFO info;
    info.headerText1 = FieldText(inventory.headerTextA, sizeof(inventory.headerTextA));
    info.headerText2 = FieldText(inventory.headerTextB, sizeof(inventory.headerTextB));
    info.headerText3 = FieldText(inventory.headerTextC, sizeof(inventory.headerTextC));
    CurrentValue(inventory.firstList, info.value1);
    CurrentValue(inventory.secondList, info.value2);
    const int32_t count = std::max(0, std::min(inventory.deviceCount, 64));
    for (int32_t k = 0; k < count; ++k)
    {
        const ZSVXDeviceEntry& entry = inventory.devices[k];
        VXDEVICE device;
        device.text2 = FieldText(entry.text2, sizeof(entry.text2));
        device.text1 = FieldText(entry.text1, sizeof(entry.text1));
        // Indexes go out one higher, so 0 becomes 1; -1 stays -1 through the default of VXDEVICE.
        if (entry.index != -1)
            device.index = entry.index + 1;
        device.flag1 = entry.flag1 != 0;
        device.flag2 = entry.flag2 != 0;
        device.text3 = FieldText(entry.text3, sizeof(entry.text3));
        device.text4 = FieldText(entry.text4, sizeof(entry.text4));
        // Swaps two pairs on the way: wire counter 4 comes from entry counter 5 and 5 from 4, and
        // likewise 6 from 7 and 7 from 6.
        static const int order[8] = {0, 1, 2, 3, 5, 4, 7, 6};
        for (int c = 0; c < 8; ++c)
            device.statistics.counters[c] = entry.counters[order[c]];
        // Done before the gender is looked at, so a device that goes into no list can still set
        // it. If several are flagged, the last one wins.
        if (entry.flag4 != 0)
            info.flaggedDeviceText = device.text2;
        switch (entry.gender)
        {
        case 0:
            device.flag3 = entry.flag3 != 0;
            device.flag4 = entry.flag4 != 0;
            device.text5 = FieldText(entry.text5, sizeof(entry.text5));
            info.gender0Devices.push_back(device);
            break;
        case 1:
            // Only gender 1 carries this value; devices in the other lists keep -1.
            device.value = entry.value;
            info.gender1Devices.push_back(device);
            break;
        case 2:
            info.gender2Devices.push_back(device);
            break;
        case 3:
            info.gender3Devices.push_back(device);
            break;
        // A device of any other gender is left out of the answer.
        default:
            break;
        }
    }
    return info;
}

} // namespace ZURPCRecordConversion
