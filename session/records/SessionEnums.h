// Small enumerations of the session records; all are stored in the database as their integer values.
#pragma once

#include <cstdint>

namespace tq_session
{

// Kind of a system-inventory device (the value of Device::gender()).
enum ZEDeviceGender : int32_t
{
    eDeviceGender_StoredKind = -1, // in a lookup: whatever kind is stored for the MAC
    eDeviceGender_IOBox = 0,
    eDeviceGender_Daw = 1,
    eDeviceGender_VXS = 2
};

// Which plug-in setup a stored state belongs to.
enum ZESetupTypes : int32_t
{
    eSetupType_A = 0,
    eSetupType_B = 1
};

// Hot-snapshot numbers: -1 the last recalled snapshot, 0 to 7 the eight hot snapshots.
enum ZEHotNumber : int32_t
{
    eHotNumber_LastRecalled = -1,
    eHotNumber_0 = 0,
    eHotNumber_1,
    eHotNumber_2,
    eHotNumber_3,
    eHotNumber_4,
    eHotNumber_5,
    eHotNumber_6,
    eHotNumber_7
};

// The engine core's rack mode number; the store writes and returns it unchanged.
enum ZERackMode : int32_t
{
    eRackMode_0 = 0,
    eRackMode_1 = 1
};

// The two channel directions of an I/O box's per-sample-rate channel counts.
enum ZEIOBoxChannelCountType : int32_t
{
    eIOBoxChannelCount_0 = 0,
    eIOBoxChannelCount_1 = 1
};

} // namespace tq_session
