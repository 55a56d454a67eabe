// TrelliqSessionXmlHanlder: what one element of its section becomes in the store.
#include "session/xml/import/TrelliqSessionXmlHanlder.h"

#include "session/xml/import/ImportValues.h"
#include "session/store/SqliteTQSession.h"

namespace tq_session
{

TrelliqSessionXmlHanlder::TrelliqSessionXmlHanlder(ISessionXmlParser& parser) : SessionXmlHanlder(parser)
{
    const std::string root = "/TrelliqSession";
    add_import_value(parser, root + "/Application", m_application);
    add_import_value(parser, root + "/SpeedOfSound", m_speed_of_sound);
    add_import_value(parser, root + "/MonitorLevel", m_monitor_level);
    add_import_value(parser, root + "/SamplingRate", m_sampling_rate);
    add_import_value(parser, root + "/BufferSize", m_buffer_size);
    add_import_value(parser, root + "/SystemInventory/NetworkBufferSize", m_network_buffer_size);
    add_import_value(parser, root + "/SystemInventory/DriverBufferSize", m_driver_buffer_size);
}

void TrelliqSessionXmlHanlder::endElement(char const*)
{
    // The file names no master device; the format version of the database stays as it is.
    session().update_info(m_application, m_speed_of_sound, m_monitor_level, m_sampling_rate, m_buffer_size,
                          m_network_buffer_size, m_driver_buffer_size, std::string());
}

} // namespace tq_session
