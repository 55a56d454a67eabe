// Serialisers of the RPC wire records: every field in record order.
#include "remote/rpc/ZSRPCWireRecords.h"

using SF::Read;
using SF::Write;

// Puts the link's compound records on the stream and takes them back field by field, with no tags
// between the fields. The inventory holds lists of VXDEVICE, each of which carries its
// AudioStatistics, and the plain fields end in the SF overloads. A Write and its Read must name
// the same fields in the same order, because these functions check nothing that would reveal a
// mismatch.
void Write(SF::OStream& out, const AudioStatistics& record)
{
    // The eight counters go out with no count in front, so a change to the array's length changes
    // the wire format and the 32 bytes that MinimumSize<VXDEVICE> allows for them.
    for (uint32_t counter : record.counters)
        Write(out, counter);
}

void Read(SF::IStream& in, AudioStatistics& record)
{
    for (uint32_t& counter : record.counters)
        Read(in, counter);
}

void Write(SF::OStream& out, const VXDEVICE& record)
{
    Write(out, record.text1);
    Write(out, record.text2);
    Write(out, record.text3);
    Write(out, record.text4);
    Write(out, record.index);
    Write(out, record.flag1);
    Write(out, record.flag2);
    Write(out, record.flag3);
    Write(out, record.flag4);
    Write(out, record.text5);
    Write(out, record.statistics);
    Write(out, record.value);
}

void Read(SF::IStream& in, VXDEVICE& record)
{
    Read(in, record.text1);
    Read(in, record.text2);
    Read(in, record.text3);
    Read(in, record.text4);
    Read(in, record.index);
    Read(in, record.flag1);
    Read(in, record.flag2);
    Read(in, record.flag3);
    Read(in, record.flag4);
    Read(in, record.text5);
    Read(in, record.statistics);
    Read(in, record.value);
}

void Write(SF::OStream& out, const TQ_INVENTORY_INFO& record)
{
    Write(out, record.value1);
    Write(out, record.value2);
    Write(out, record.flaggedDeviceText);
    Write(out, record.headerText1);
    Write(out, record.headerText2);
    Write(out, record.headerText3);
    Write(out, record.gender0Devices);
    Write(out, record.gender1Devices);
    // Gender 3 goes before gender 2, here and in the reader. The lists share one type, so a swap
    // on one side would still compile and would file devices under the wrong gender.
    Write(out, record.gender3Devices);
    Write(out, record.gender2Devices);
}

void Read(SF::IStream& in, TQ_INVENTORY_INFO& record)
{
    Read(in, record.value1);
    Read(in, record.value2);
    Read(in, record.flaggedDeviceText);
    Read(in, record.headerText1);
    Read(in, record.headerText2);
    Read(in, record.headerText3);
    Read(in, record.gender0Devices);
    Read(in, record.gender1Devices);
    Read(in, record.gender3Devices);
    Read(in, record.gender2Devices);
}

void Write(SF::OStream& out, const SNAPSHOTS_INFO& record)
{
    Write(out, record.count);
    // Names come before numbers here, while both batch records send the numbers first.
    Write(out, record.names);
    Write(out, record.numbers);
}

void Read(SF::IStream& in, SNAPSHOTS_INFO& record)
{
    Read(in, record.count);
    Read(in, record.names);
    Read(in, record.numbers);
}

void Write(SF::OStream& out, const SNAPSHOTS_BATCH_INFO& record)
{
    Write(out, record.numbers);
    Write(out, record.names);
}

void Read(SF::IStream& in, SNAPSHOTS_BATCH_INFO& record)
{
    Read(in, record.numbers);
    Read(in, record.names);
}

void Write(SF::OStream& out, const RACKS_BATCH_INFO& record)
{
    Write(out, record.numbers);
    Write(out, record.names);
}

void Read(SF::IStream& in, RACKS_BATCH_INFO& record)
{
    Read(in, record.numbers);
    Read(in, record.names);
}
