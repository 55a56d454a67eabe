// ConnectionXmlHanlder: what one element of its section becomes in the store.
#include "session/xml/import/ConnectionXmlHanlder.h"

#include "session/xml/import/ImportValues.h"
#include "session/store/SqliteTQSession.h"

namespace tq_session
{

// Collects the values of one connection and stores them as a single record. The constructor
// registers a member for each value's full path, the prefix keeping apart the two ends, whose
// child elements have the same names. The end handler then passes all members to the store
// together.
ConnectionXmlHanlder::ConnectionXmlHanlder(ISessionXmlParser& parser) : SessionXmlHanlder(parser)
{
    const std::string source = "/TrelliqSession/Connections/Connection/SourceDevice";
    const std::string destination = "/TrelliqSession/Connections/Connection/DestinationDevice";
    add_import_value(parser, "/TrelliqSession/Connections/Connection/OnOff", m_on_off);
    add_import_value(parser, source + "/DeviceGender", m_src_gender);
    add_import_value(parser, source + "/DeviceIndex", m_src_index);
    add_import_value(parser, source + "/FromChannel", m_src_from_channel);
    add_import_value(parser, source + "/ToChannel", m_src_to_channel);
    add_import_value(parser, destination + "/DeviceGender", m_dst_gender);
    add_import_value(parser, destination + "/DeviceIndex", m_dst_index);
    add_import_value(parser, destination + "/FromChannel", m_dst_from_channel);
    add_import_value(parser, destination + "/ToChannel", m_dst_to_channel);
}

// Children end before their parent, so the values of both ends have been read by the time the
// connection's own end tag arrives.
void ConnectionXmlHanlder::endElement(char const*)
{
    // Any nonzero OnOff counts as on. The source values go before the destination values, and
    // since most are plain ints, the compiler would not notice a swapped pair.
    session().insert_connection(m_on_off != 0, static_cast<ZEDeviceGender>(m_src_gender), m_src_index,
                                m_src_from_channel, m_src_to_channel,
                                static_cast<ZEDeviceGender>(m_dst_gender), m_dst_index, m_dst_from_channel,
                                m_dst_to_channel);
}

} // namespace tq_session
