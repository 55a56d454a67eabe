// Device: MAC text conversions. The pattern is compiled once, on first use, for the whole process.
#include "session/records/Device.h"

#include <boost/regex.hpp>

#include <cstdio>
#include <cstdlib>

namespace tq_session
{

namespace
{

std::string format_mac(unsigned long long mac)
{
    char text[32];
    // Shifts of 40 down to 0 take the bytes from the top, and the masks drop bits above the 48th:
    // 0x001a2b3c4d5e becomes "00:1a:2b:3c:4d:5e". That is 17 characters plus the terminator, well
    // within the buffer.
    std::snprintf(text, sizeof text, "%2.2x:%2.2x:%2.2x:%2.2x:%2.2x:%2.2x",
                  static_cast<unsigned>((mac >> 40) & 0xff), static_cast<unsigned>((mac >> 32) & 0xff),
                  static_cast<unsigned>((mac >> 24) & 0xff), static_cast<unsigned>((mac >> 16) & 0xff),
                  static_cast<unsigned>((mac >> 8) & 0xff), static_cast<unsigned>(mac & 0xff));
    return text;
}

} // namespace

Device::Device(int assign, unsigned long long mac, const std::string& version, const std::string& description,
               const std::string& name, int in_channel_count, int out_channel_count)
    : m_assign(assign), m_mac(mac), m_version(version), m_description(description), m_name(name),
      m_in_channel_count(in_channel_count), m_out_channel_count(out_channel_count)
{
}

Device::~Device() = default;

unsigned long long Device::macstr2bigint(const std::string& mac)
{
    // A function-local static is built once, and safely when several threads arrive first.
    static const boost::regex pattern("^([a-fA-F0-9]{2}):([a-fA-F0-9]{2}):([a-fA-F0-9]{2}):"
                                      "([a-fA-F0-9]{2}):([a-fA-F0-9]{2}):([a-fA-F0-9]{2})$");
    boost::smatch groups;
    // The whole text must match, so other separators or trailing characters give 0, the same
    // result as an all-zero MAC.
    if (!boost::regex_match(mac, groups, pattern))
        return 0;
    unsigned long long value = 0;
    // Group 0 is the whole match, so the pairs start at 1. For "00:1a:2b:..." value runs 0, 0x1a,
    // 0x1a2b.
    for (int k = 1; k <= 6; ++k)
        value = (value << 8) | std::strtoull(groups[k].str().c_str(), nullptr, 16);
    return value;
}

std::string Device::bigint2macstr(unsigned long long mac)
{
    // The empty text converts back to 0 in macstr2bigint, so the round trip holds.
    if (mac == 0)
        return std::string();
    return format_mac(mac);
}

std::string Device::mac_str() const
{
    return format_mac(m_mac);
}

void Device::set_mac(const std::string& mac)
{
    // Text that does not parse replaces the previous MAC with 0, without any signal to the caller.
    m_mac = macstr2bigint(mac);
}

} // namespace tq_session
