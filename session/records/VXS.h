// VXS: a networked DSP server of the system inventory (gender 2); it adds no fields.
#pragma once

#include "session/records/Device.h"

namespace tq_session
{

class VXS : public Device
{
public:
    VXS(int assign, unsigned long long mac, const std::string& version, const std::string& description,
        const std::string& name, int in_channel_count, int out_channel_count);

    int gender() const override;
    void accept(Visitor& visitor) override;
    void accept(ConstVisitor& visitor) const override;
    void accept(const ConstConstVisitor& visitor) const override;
};

} // namespace tq_session
