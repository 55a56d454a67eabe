// SnapshotXmlHanlder: one snapshot slot of a session file. A slot with racks is stored as a snapshot;
// an empty one only takes its number.
#pragma once

#include "session/xml/handlers/SessionXmlHanlder.h"
#include "session/records/SnapShotData.h"

namespace tq_session
{

class SnapshotsXmlHanlder;

class SnapshotXmlHanlder : public SessionXmlHanlder
{
public:
    SnapshotXmlHanlder(ISessionXmlParser& parser, SnapshotsXmlHanlder& snapshots);

    void startElement(char const* name, char const** atts) override;
    void endElement(char const* name) override;

    // The snapshot being read; its rack handler adds the racks.
    SnapShotData& data() { return m_data; }

private:
    SnapshotsXmlHanlder& m_snapshots; // owned by the parser like this handler
    SnapShotData m_data;
};

} // namespace tq_session
