// SnapshotRackPluginXmlHanlder: one rack of a snapshot in a session file, read from its preset chunk
// and added to the snapshot's racks in document order.
#pragma once

#include "session/xml/handlers/SessionXmlHanlder.h"
#include "session/records/ZSTQChainer.h"

namespace tq_session
{

class SnapshotXmlHanlder;

class SnapshotRackPluginXmlHanlder : public SessionXmlHanlder
{
public:
    SnapshotRackPluginXmlHanlder(ISessionXmlParser& parser, SnapshotXmlHanlder& snapshot);

    void endElement(char const* name) override;

private:
    SnapshotXmlHanlder& m_snapshot; // owned by the parser like this handler
    ZSTQChainer m_rack;
};

} // namespace tq_session
