// Daw: dispatches every visitor to its DAW member.
#include "session/records/Daw.h"

namespace tq_session
{

Daw::Daw(int assign, unsigned long long mac, const std::string& version, const std::string& description,
         const std::string& name, int in_channel_count, int out_channel_count, const std::string& hostname)
    : Device(assign, mac, version, description, name, in_channel_count, out_channel_count),
      m_hostname(hostname)
{
}

int Daw::gender() const
{
    // Equals eDeviceGender_Daw; these values are stored in the database, so the number must stay
    // in step with that enumeration.
    return 1;
}

void Daw::accept(Visitor& visitor)
{
    // Inside this override *this is a Daw, so the visitor receives the concrete type without a
    // cast.
    visitor.visit_daw(*this);
}

void Daw::accept(ConstVisitor& visitor) const
{
    visitor.visit_daw(*this);
}

void Daw::accept(const ConstConstVisitor& visitor) const
{
    visitor.visit_daw(*this);
}

} // namespace tq_session
