// KPAXmlHanlder: what one element of its section becomes in the store.
#include "session/xml/import/KPAXmlHanlder.h"

#include "session/xml/import/ImportValues.h"
#include "session/store/SqliteTQSession.h"
#include "session/records/VXS.h"

namespace tq_session
{

// Three children are read into members, and the server's end tag makes a device of them; a child
// left out keeps the previous server's value.
KPAXmlHanlder::KPAXmlHanlder(ISessionXmlParser& parser) : SessionXmlHanlder(parser)
{
    const std::string server = "/TrelliqSession/SystemInventory/KPAs/KPA";
    add_import_value(parser, server + "/Assign", m_assign);
    add_import_value(parser, server + "/MAC", m_mac);
    add_import_value(parser, server + "/Version", m_version);
}

void KPAXmlHanlder::endElement(char const*)
{
    // Description and channel counts are constants, so no readers are registered for them.
    session().insert_device(
        VXS(m_assign, Device::macstr2bigint(m_mac), m_version, "VXS", std::string(), 128, 128));
}

} // namespace tq_session
