// Daw: a DAW host of the system inventory (gender 1), with its host name.
#pragma once

#include "session/records/Device.h"

namespace tq_session
{

class Daw : public Device
{
public:
    Daw(int assign, unsigned long long mac, const std::string& version, const std::string& description,
        const std::string& name, int in_channel_count, int out_channel_count, const std::string& hostname);

    int gender() const override;
    void accept(Visitor& visitor) override;
    void accept(ConstVisitor& visitor) const override;
    void accept(const ConstConstVisitor& visitor) const override;

    std::string m_hostname;
};

} // namespace tq_session
