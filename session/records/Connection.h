// Connection: one audio connection between two devices, both ends side by side (view_connection).
#pragma once

namespace tq_session
{

struct Connection
{
    int m_id;
    bool m_on_off;
    int m_src_device_gender; // ZEDeviceGender
    int m_src_assign_index;
    int m_src_from_channel;
    int m_src_to_channel;
    int m_dst_device_gender; // ZEDeviceGender
    int m_dst_assign_index;
    int m_dst_from_channel;
    int m_dst_to_channel;
};

} // namespace tq_session
