// What an import takes from another session file, read apart from the engine: the rack presets of an
// XML session's "Racks", the session of its own that a database import opens, and one snapshot's
// content by name.
#pragma once

#include "foundation/base/ZTErr.h"
#include "session/api/TQSessionTypes.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}
} // namespace zxZefraV9_7

namespace tq_session
{
class TQSession;
class SnapShotData;
} // namespace tq_session

class ZCSnapshotManager;

// One "Rack" of an XML session's "Racks".
struct ZSImportedRackPreset
{
    size_t child = 0;   // its place among the children of "Racks"
    int number = -1;    // its "Number"
    std::string preset; // the first child of its "Preset" as XML text; empty without one
};

// eXMLElementMissing when the root has no "Racks"; else 0, one entry for every "Rack" child whose
// "Number" is a decimal number (a "Rack" without one names no rack and is left out), and children set
// to the count of all children of "Racks".
zxZefraV9_7::ZTErr ReadTQXSRackPresets(const zxZefraV9_7::XML::CXMLElement& root,
                                       std::vector<ZSImportedRackPreset>& out, size_t& children);

// The file opened with a session object of its own (no logging decorator; opening never upgrades),
// or null when it does not open.
std::unique_ptr<tq_session::TQSession> OpenSessionForImport(const char* path,
                                                            const tq_session::MapTQDBUpdateSchemas& scripts);

// The whole content of the first snapshot of that name: -1 when no snapshot has the name, the
// session's code when its content cannot be read; out is cleared on every failure.
zxZefraV9_7::ZTErr ReadSnapshotForImport(ZCSnapshotManager& manager, const char* name,
                                         tq_session::SnapShotData& out);
