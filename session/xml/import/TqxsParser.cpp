// TqxsParser: the section handlers, registered in the order the sections are known.
#include "session/xml/import/TqxsParser.h"

#include "session/xml/import/ConnectionXmlHanlder.h"
#include "session/xml/import/DAWXmlHanlder.h"
#include "session/xml/import/DeviceNamesXmlHanlder.h"
#include "session/xml/import/GroupXmlHanlder.h"
#include "session/xml/import/IOBoxXmlHanlder.h"
#include "session/xml/import/KPAXmlHanlder.h"
#include "session/xml/import/RackXmlHanlder.h"
#include "session/xml/import/SnapshotsXmlHanlder.h"
#include "session/xml/import/TrelliqSessionXmlHanlder.h"
#include "session/xml/import/ZPAPIXmlHanlder.h"

namespace tq_session
{

// Session files are imported by element path: a parser living for one call registers its section
// handlers on construction, then runs the file through them. The handlers receive the parser
// itself, both to register readers for their child elements and to reach the store through
// session().
void TqxsParser::parse(SqliteTQSession& store, char const* path)
{
    TqxsParser parser(store);
    parser.parse_xml_file(path);
}

// Only a reference is kept, so the store must outlive the parser. It is bound before the body
// hands out *this, so session() is already usable there.
TqxsParser::TqxsParser(SqliteTQSession& store) : m_store(store)
{
    // The root's end tag is the last in the document, so the session info is written after the
    // sections' records.
    add_handler("/TrelliqSession", new TrelliqSessionXmlHanlder(*this), false);
    add_handler("/TrelliqSession/ZPAPIs/ZPAPI", new ZPAPIXmlHanlder(*this), false);
    add_handler("/TrelliqSession/Groups/Group", new GroupXmlHanlder(*this), false);
    add_handler("/TrelliqSession/SystemInventory/IOBoxes/IOBox", new IOBoxXmlHanlder(*this), false);
    add_handler("/TrelliqSession/SystemInventory/KPAs/KPA", new KPAXmlHanlder(*this), false);
    add_handler("/TrelliqSession/SystemInventory/DAWs/DAW", new DAWXmlHanlder(*this), false);
    add_handler("/TrelliqSession/Connections/Connection", new ConnectionXmlHanlder(*this), false);
    add_handler("/TrelliqSession/Racks/Rack", new RackXmlHanlder(*this), false);
    // This constructor also registers the handlers for the single snapshots and their racks, which
    // is why they are not listed here.
    add_handler("/TrelliqSession/Snapshots", new SnapshotsXmlHanlder(*this), false);
    add_handler("/TrelliqSession/SystemInventory/DeviceNames/Device", new DeviceNamesXmlHanlder(*this),
                false);
}

} // namespace tq_session
