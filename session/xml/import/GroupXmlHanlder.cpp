// GroupXmlHanlder: what one element of its section becomes in the store.
#include "session/xml/import/GroupXmlHanlder.h"

#include "session/xml/import/ImportValues.h"
#include "session/store/SqliteTQSession.h"
#include "session/records/GroupInfo.h"

namespace tq_session
{

GroupXmlHanlder::GroupXmlHanlder(ISessionXmlParser& parser) : SessionXmlHanlder(parser)
{
    const std::string group = "/TrelliqSession/Groups/Group";
    add_import_value(parser, group + "/Number", m_number);
    add_import_value(parser, group + "/Name", m_name);
    add_import_value(parser, group + "/LatencyType", m_latency_type);
    add_import_value(parser, group + "/LatencyValueUnit", m_latency_value_unit);
    add_import_value(parser, group + "/LatencyValue_x10", m_latency_value_x10);
}

void GroupXmlHanlder::endElement(char const*)
{
    // The stored number replaces the one read, so a later group without a number carries it on.
    m_number = m_number == 0 ? 16 : m_number - 1;
    session().insert_group(
        GroupInfo(m_number, m_name, m_latency_type, m_latency_value_unit, m_latency_value_x10));
}

} // namespace tq_session
