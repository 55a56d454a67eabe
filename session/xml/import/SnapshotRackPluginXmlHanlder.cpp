// SnapshotRackPluginXmlHanlder: only the chunk's parts are read; the rack's other fields keep their
// initial values, since a snapshot's racks are matched by position.
#include "session/xml/import/SnapshotRackPluginXmlHanlder.h"

#include "session/xml/chunks/PresetChunkXmlHanlder.h"
#include "session/xml/import/SnapshotXmlHanlder.h"

namespace tq_session
{

SnapshotRackPluginXmlHanlder::SnapshotRackPluginXmlHanlder(ISessionXmlParser& parser,
                                                           SnapshotXmlHanlder& snapshot)
    : SessionXmlHanlder(parser), m_snapshot(snapshot)
{
    parser.add_handler("/TrelliqSession/Snapshots/Snapshot/RackPlugin/PresetChunkXMLTree",
                       new PresetChunkXmlHanlder(m_rack), true);
}

void SnapshotRackPluginXmlHanlder::endElement(char const*)
{
    m_snapshot.data().m_racks.push_back(m_rack);
    m_rack.m_name.clear();
    m_rack.m_preset.clear();
    m_rack.m_plugs.clear();
}

} // namespace tq_session
