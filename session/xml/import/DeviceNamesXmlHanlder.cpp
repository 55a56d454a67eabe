// DeviceNamesXmlHanlder: names apply to devices whose sections came earlier in the file.
#include "session/xml/import/DeviceNamesXmlHanlder.h"

#include "session/records/Daw.h"
#include "session/records/IOBox.h"
#include "session/store/SqliteTQSession.h"
#include "session/errors/TQSessionErrors.h"
#include "session/records/VXS.h"
#include "session/xml/tq_xml_utils.h"

#include <boost/lexical_cast.hpp>

namespace tq_session
{

// Gives a stored device the name found in the file, or inserts a new device to carry that name.
// The start handler keeps the attributes and the end handler acts on them. The gender only selects
// the kind of device to insert; the lookup does not use it.
DeviceNamesXmlHanlder::DeviceNamesXmlHanlder(ISessionXmlParser& parser) : SessionXmlHanlder(parser) {}

void DeviceNamesXmlHanlder::startElement(char const*, char const** atts)
{
    char const* mac = get_attrib_value("MAC", atts);
    char const* gender = get_attrib_value("Gender", atts);
    char const* name = get_attrib_value("Name", atts);
    // A missing attribute comes back as null, which a std::string must not be assigned.
    m_mac = mac != nullptr ? mac : "";
    // Text that is not a whole number makes lexical_cast throw, which ends the handling of this
    // element.
    m_gender = gender != nullptr ? boost::lexical_cast<int>(gender) : -1;
    m_name = name != nullptr ? name : "";
}

void DeviceNamesXmlHanlder::endElement(char const*)
{
    SqliteTQSession& store = session();
    try
    {
        SharedDevice device;
        store.get_device_by_mac_and_gender(m_mac, -1, device);
        device->m_name = m_name;
        store.update_device(*device);
        return;
    }
    catch (const tq_session_device_not_found_error&)
    {
    }
    // Reached only when the lookup found no device; any other exception leaves the method.
    const unsigned long long mac = Device::macstr2bigint(m_mac);
    switch (m_gender)
    {
    case eDeviceGender_IOBox:
        store.insert_device(IOBox(-1, mac, "", "", m_name, 128, 128, "", -1, -1));
        break;
    case eDeviceGender_Daw:
        store.insert_device(Daw(-1, mac, "", "DAW", m_name, 128, 128, ""));
        break;
    case eDeviceGender_VXS:
        store.insert_device(VXS(-1, mac, "", "VXS", m_name, 128, 128));
        break;
    default:
        break; // a kind this file format does not know: nothing to name
    }
}

} // namespace tq_session
