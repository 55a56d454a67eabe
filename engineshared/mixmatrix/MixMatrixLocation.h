// The channel slots of the shared audio buffer: five regions, one per location type, and a location
// (type, application, channel) inside them.
#pragma once

namespace MixMatrix
{

enum LocationType
{
    eDeviceInput = 0,
    eDummyInput = 1,
    eInternal = 2,
    eDummyOutput = 3,
    eDeviceOutput = 4,
};

inline constexpr unsigned kLocationTypeCount = 5;
inline constexpr unsigned kChannelSlotCount = 4096;
inline constexpr unsigned kMaxApplications = 2;

// Size of a type's region: 256, 256, 3072, 256, 256; 0 for a type above 4.
constexpr unsigned get_max_channels(unsigned type)
{
    return type == eInternal ? 3072u : (type < kLocationTypeCount ? 256u : 0u);
}

// First slot of a type's region (the sizes of the regions below it).
constexpr unsigned get_region_start(unsigned type)
{
    unsigned start = 0;
    for (unsigned t = 0; t < type && t < kLocationTypeCount; ++t)
        start += get_max_channels(t);
    return start;
}

struct Location
{
    LocationType type = eDeviceInput;
    unsigned app = 0;
    unsigned channel = 0;
    bool valid = false; // set from test_is_valid once the other fields are filled

    Location() = default;
    Location(LocationType inType, unsigned inApp, unsigned inChannel)
        : type(inType), app(inApp), channel(inChannel), valid(test_is_valid())
    {
    }

    bool test_is_valid() const
    {
        return unsigned(type) < kLocationTypeCount && app < kMaxApplications &&
               channel < get_max_channels(type);
    }
};

} // namespace MixMatrix
