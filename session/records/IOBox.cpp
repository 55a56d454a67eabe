// IOBox: dispatches every visitor to its I/O-box member.
#include "session/records/IOBox.h"

namespace tq_session
{

IOBox::IOBox(int assign, unsigned long long mac, const std::string& version, const std::string& description,
             const std::string& name, int in_channel_count, int out_channel_count,
             const std::string& boot_version, int vendor_id, int device_id)
    : Device(assign, mac, version, description, name, in_channel_count, out_channel_count),
      m_boot_version(boot_version), m_vendor_id(vendor_id), m_device_id(device_id)
{
}

int IOBox::gender() const
{
    // Matches eDeviceGender_IOBox, the value stored for this kind of device.
    return 0;
}

void IOBox::accept(Visitor& visitor)
{
    // The virtual accept picks the device kind and the virtual visit_iobox picks the action, so
    // callers need no switch on gender().
    visitor.visit_iobox(*this);
}

void IOBox::accept(ConstVisitor& visitor) const
{
    visitor.visit_iobox(*this);
}

// The visitor is taken by const reference, so a temporary can be passed directly.
void IOBox::accept(const ConstConstVisitor& visitor) const
{
    visitor.visit_iobox(*this);
}

} // namespace tq_session
