// SnapshotsXmlHanlder: the snapshot list of a session file. Snapshots are numbered by their position
// in the file; the hot snapshots and the last recalled one, named by those numbers, are set when the
// list ends.
#pragma once

#include "session/xml/handlers/SessionXmlHanlder.h"

#include <map>

namespace tq_session
{

class SnapshotsXmlHanlder : public SessionXmlHanlder
{
public:
    // Registers the handlers of the snapshots and of their racks.
    explicit SnapshotsXmlHanlder(ISessionXmlParser& parser);

    void startElement(char const* name, char const** atts) override;
    void endElement(char const* name) override;

    // The number of the next snapshot element of the file, counted from 0.
    int next_snapshot_number() { return ++m_snapshot_number; }
    // Remembers the id under which the snapshot of that number was stored.
    void add_inserted(int number, int id) { m_inserted[number] = id; }

private:
    // The stored id of a snapshot number of the file, or -1 (none, or not stored).
    int snapshot_id(int number) const;

    int m_snapshot_number = -1;
    std::map<int, int> m_inserted;
    int m_recalled = 0;
    int m_hot[8] = {};
};

} // namespace tq_session
