// VXS: dispatches every visitor to its server member.
#include "session/records/VXS.h"

namespace tq_session
{

// Construction only passes its arguments on to Device; the type itself shows through gender and
// the accept overloads.
VXS::VXS(int assign, unsigned long long mac, const std::string& version, const std::string& description,
         const std::string& name, int in_channel_count, int out_channel_count)
    : Device(assign, mac, version, description, name, in_channel_count, out_channel_count)
{
}

int VXS::gender() const
{
    return 2;
}

// The visitor's static type picks the overload, and *this is typed as VXS here, so no cast is
// needed.
void VXS::accept(Visitor& visitor)
{
    visitor.visit_vxs(*this);
}

void VXS::accept(ConstVisitor& visitor) const
{
    visitor.visit_vxs(*this);
}

void VXS::accept(const ConstConstVisitor& visitor) const
{
    visitor.visit_vxs(*this);
}

} // namespace tq_session
