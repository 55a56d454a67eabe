// The records of the RPC link besides integers, booleans and strings, with their defaults and their
// serialisers (the fields in the order given here). The peer sends the two batches; the engine sends
// the snapshot list and the inventory.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include <SF/Stream.hpp>

struct AudioStatistics
{
    uint32_t counters[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};

struct VXDEVICE
{
    std::string text1;
    std::string text2;
    std::string text3;
    std::string text4;
    int32_t index = -1;
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;
    bool flag4 = false;
    std::string text5;
    AudioStatistics statistics;
    int32_t value = -1;
};

struct TQ_INVENTORY_INFO
{
    int32_t value1 = 0;
    int32_t value2 = 0;
    std::string flaggedDeviceText;
    std::string headerText1;
    std::string headerText2;
    std::string headerText3;
    std::vector<VXDEVICE> gender0Devices;
    std::vector<VXDEVICE> gender1Devices;
    std::vector<VXDEVICE> gender3Devices;
    std::vector<VXDEVICE> gender2Devices;
};

// Entry k of the two lists belongs to the same snapshot.
struct SNAPSHOTS_INFO
{
    int32_t count = 0;
    std::vector<std::string> names;
    std::vector<int32_t> numbers;
};

// Entry k of the two lists belongs together.
struct SNAPSHOTS_BATCH_INFO
{
    std::vector<int32_t> numbers;
    std::vector<std::string> names;
};

struct RACKS_BATCH_INFO
{
    std::vector<int32_t> numbers;
    std::vector<std::string> names;
};

void Write(SF::OStream& out, const AudioStatistics& record);
void Read(SF::IStream& in, AudioStatistics& record);
void Write(SF::OStream& out, const VXDEVICE& record);
void Read(SF::IStream& in, VXDEVICE& record);
void Write(SF::OStream& out, const TQ_INVENTORY_INFO& record);
void Read(SF::IStream& in, TQ_INVENTORY_INFO& record);
void Write(SF::OStream& out, const SNAPSHOTS_INFO& record);
void Read(SF::IStream& in, SNAPSHOTS_INFO& record);
void Write(SF::OStream& out, const SNAPSHOTS_BATCH_INFO& record);
void Read(SF::IStream& in, SNAPSHOTS_BATCH_INFO& record);
void Write(SF::OStream& out, const RACKS_BATCH_INFO& record);
void Read(SF::IStream& in, RACKS_BATCH_INFO& record);

namespace SF
{
// Smallest encodings, so a list count is checked before anything is made.
template <> struct MinimumSize<VXDEVICE>
{
    static constexpr size_t value = 4 * 4 + 4 + 4 + 4 + 32 + 4;
};
} // namespace SF
