// IOBoxXmlHanlder: what one element of its section becomes in the store.
#include "session/xml/import/IOBoxXmlHanlder.h"

#include "session/xml/import/ImportValues.h"
#include "session/store/SqliteTQSession.h"
#include "session/records/IOBox.h"

namespace tq_session
{

// Six value readers fill the members while the box's children are parsed, and the box's own end
// tag then turns them into one device. Nothing is reset in between, so a box without a Version is
// stored with that of the box before.
IOBoxXmlHanlder::IOBoxXmlHanlder(ISessionXmlParser& parser) : SessionXmlHanlder(parser)
{
    const std::string box = "/TrelliqSession/SystemInventory/IOBoxes/IOBox";
    add_import_value(parser, box + "/Assign", m_assign);
    add_import_value(parser, box + "/MAC", m_mac);
    add_import_value(parser, box + "/DeviceDescription", m_description);
    add_import_value(parser, box + "/Version", m_version);
    add_import_value(parser, box + "/BootVersion", m_boot_version);
    add_import_value(parser, box + "/ChannelCount", m_channel_count);
}

void IOBoxXmlHanlder::endElement(char const*)
{
    // The single channel count serves both count arguments: a box read with 16 passes 16 and 16.
    session().insert_device(IOBox(m_assign, Device::macstr2bigint(m_mac), m_version, m_description,
                                  std::string(), m_channel_count, m_channel_count, m_boot_version, -1, -1));
}

} // namespace tq_session
