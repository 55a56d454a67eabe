// SnapshotRackPluginXmlHanlder: only the chunk's parts are read; the rack's other fields keep their
// initial values, since a snapshot's racks are matched by position.
#include "session/xml/import/SnapshotRackPluginXmlHanlder.h"

#include "session/xml/chunks/PresetChunkXmlHanlder.h"
#include "session/xml/import/SnapshotXmlHanlder.h"

#include <utility>
#include <vector>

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
    // Moved rather than copied; what the next rack must not inherit is emptied below, and the
    // chainer name is kept as a copy would have kept it.
    std::vector<ZSTQChainer>& racks = m_snapshot.data().m_racks;
    racks.push_back(std::move(m_rack));
    m_rack.m_plug_name = racks.back().m_plug_name;
    m_rack.m_name.clear();
    m_rack.m_preset.clear();
    m_rack.m_plugs.clear();
}

} // namespace tq_session
