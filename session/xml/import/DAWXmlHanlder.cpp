// DAWXmlHanlder: what one element of its section becomes in the store.
#include "session/xml/import/DAWXmlHanlder.h"

#include "session/xml/import/ImportValues.h"
#include "session/store/SqliteTQSession.h"
#include "session/records/Daw.h"

namespace tq_session
{

// Reads one DAW entry and inserts it as a device. The constructor ties the four child paths to
// members, and the end handler builds the record from them once the entry is complete.
DAWXmlHanlder::DAWXmlHanlder(ISessionXmlParser& parser) : SessionXmlHanlder(parser)
{
    const std::string host = "/TrelliqSession/SystemInventory/DAWs/DAW";
    add_import_value(parser, host + "/Assign", m_assign);
    add_import_value(parser, host + "/MAC", m_mac);
    add_import_value(parser, host + "/Hostname", m_hostname);
    add_import_value(parser, host + "/ChannelCount", m_channel_count);
}

void DAWXmlHanlder::endElement(char const*)
{
    // The file carries a single channel count, which fills both count arguments; the MAC text is
    // converted to its numeric form.
    session().insert_device(Daw(m_assign, Device::macstr2bigint(m_mac), std::string(), "DAW", std::string(),
                                m_channel_count, m_channel_count, m_hostname));
}

} // namespace tq_session
