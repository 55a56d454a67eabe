// SnapshotXmlHanlder: the snapshot record is emptied after each slot.
#include "session/xml/import/SnapshotXmlHanlder.h"

#include "session/xml/import/ImportValues.h"
#include "session/xml/import/SnapshotsXmlHanlder.h"
#include "session/store/SqliteTQSession.h"
#include "session/xml/tq_xml_utils.h"

namespace tq_session
{

// A slot is built up in m_data: the start tag sets name and number, the note reader and the rack
// handler add their parts, and the end tag stores the result and reports its id to the list
// handler.
SnapshotXmlHanlder::SnapshotXmlHanlder(ISessionXmlParser& parser, SnapshotsXmlHanlder& snapshots)
    : SessionXmlHanlder(parser), m_snapshots(snapshots)
{
    add_import_value(parser, "/TrelliqSession/Snapshots/Snapshot/Note", m_data.m_note);
}

void SnapshotXmlHanlder::startElement(char const*, char const** atts)
{
    char const* name = get_attrib_value("Name", atts);
    m_data.m_name = name != nullptr ? name : "";
    // Taken even if the slot proves empty: when only the second of three is empty, the third still
    // gets 2.
    m_data.m_number = m_snapshots.next_snapshot_number();
}

void SnapshotXmlHanlder::endElement(char const*)
{
    if (!m_data.m_racks.empty())
    {
        int id = -1;
        session().insert_snapshot(m_data, id);
        m_snapshots.add_inserted(m_data.m_number, id);
    }
    m_data.clear();
}

} // namespace tq_session
