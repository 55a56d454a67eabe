// IOBox: an I/O box of the system inventory (gender 0), with its boot version and module identity.
#pragma once

#include "session/records/Device.h"

namespace tq_session
{

class IOBox : public Device
{
public:
    IOBox(int assign, unsigned long long mac, const std::string& version, const std::string& description,
          const std::string& name, int in_channel_count, int out_channel_count,
          const std::string& boot_version, int vendor_id, int device_id);

    int gender() const override;
    void accept(Visitor& visitor) override;
    void accept(ConstVisitor& visitor) const override;
    void accept(const ConstConstVisitor& visitor) const override;

    std::string m_boot_version;
    int m_vendor_id;
    int m_device_id;
};

} // namespace tq_session
