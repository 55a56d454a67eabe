// ZPAPIXmlHanlder: what one element of its section becomes in the store.
#include "session/xml/import/ZPAPIXmlHanlder.h"

#include "session/xml/import/ImportValues.h"
#include "session/store/SqliteTQSession.h"

namespace tq_session
{

// The readers collect an entry's values, and its end tag passes them to the store in one call. An
// entry lacking a Vendor element repeats the vendor before it, while an empty element gives an
// empty text.
ZPAPIXmlHanlder::ZPAPIXmlHanlder(ISessionXmlParser& parser) : SessionXmlHanlder(parser)
{
    const std::string entry = "/TrelliqSession/ZPAPIs/ZPAPI";
    add_import_value(parser, entry + "/Description", m_description);
    add_import_value(parser, entry + "/Version", m_version);
    add_import_value(parser, entry + "/ZPAPIPath", m_path);
    add_import_value(parser, entry + "/PluginsFolderPath", m_plugins_folder_path);
    add_import_value(parser, entry + "/Selected", m_selected);
    add_import_value(parser, entry + "/Vendor", m_vendor_name);
}

void ZPAPIXmlHanlder::endElement(char const*)
{
    // Selected is read as a number: 1 and 2 both count as selected, 0 or an empty element does
    // not.
    session().insert_zpapi(m_description, m_version, m_path, m_plugins_folder_path, m_selected != 0,
                           m_vendor_name);
}

} // namespace tq_session
