// SnapshotsXmlHanlder: an absent hot attribute counts as 0, which names the first snapshot.
#include "session/xml/import/SnapshotsXmlHanlder.h"

#include "session/xml/import/SnapshotXmlHanlder.h"
#include "session/xml/import/SnapshotRackPluginXmlHanlder.h"
#include "session/store/SqliteTQSession.h"

#include <boost/lexical_cast.hpp>

#include <cstring>

namespace tq_session
{

// File positions are translated into database ids here. The list's start tag names the hot and
// recalled snapshots before any of them is stored, so the numbers are kept, each stored snapshot
// adds its id, and the end tag looks them up.
SnapshotsXmlHanlder::SnapshotsXmlHanlder(ISessionXmlParser& parser) : SessionXmlHanlder(parser)
{
    // Created first because the rack handler adds its racks to this very object.
    SnapshotXmlHanlder* snapshot = new SnapshotXmlHanlder(parser, *this);
    parser.add_handler("/TrelliqSession/Snapshots/Snapshot", snapshot, false);
    parser.add_handler("/TrelliqSession/Snapshots/Snapshot/RackPlugin",
                       new SnapshotRackPluginXmlHanlder(parser, *snapshot), false);
}

void SnapshotsXmlHanlder::startElement(char const*, char const** atts)
{
    m_recalled = 0;
    for (int& hot : m_hot)
        hot = 0;
    // Names and values alternate up to a null, hence the step of two. Hot0 to Hot7 match, Hot8 and
    // Hot10 do not; a value that is no integer throws.
    for (char const** a = atts; a != nullptr && a[0] != nullptr; a += 2)
    {
        char const* name = a[0];
        if (std::strcmp(name, "Recalled") == 0)
            m_recalled = boost::lexical_cast<int>(a[1]);
        else if (std::strncmp(name, "Hot", 3) == 0 && name[3] >= '0' && name[3] <= '7' && name[4] == '\0')
            m_hot[name[3] - '0'] = boost::lexical_cast<int>(a[1]);
    }
}

int SnapshotsXmlHanlder::snapshot_id(int number) const
{
    // If only positions 0 and 2 were stored, 1 gives -1.
    const auto found = m_inserted.find(number);
    return found != m_inserted.end() ? found->second : -1;
}

void SnapshotsXmlHanlder::endElement(char const*)
{
    SqliteTQSession& store = session();
    store.update_hot(eHotNumber_LastRecalled, snapshot_id(m_recalled));
    // Every hot number is written, so one naming an empty slot is set to -1.
    for (int hot = 0; hot < 8; ++hot)
        store.update_hot(static_cast<ZEHotNumber>(hot), snapshot_id(m_hot[hot]));
}

} // namespace tq_session
