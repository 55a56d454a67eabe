// A rack's chain preset rebuilt from its stored record: the rack's own chunk as the session keeps
// it, with the rack's mute and bypass and a "slot" element per slot put back from the plug list;
// for a full load (slots 0-7) or a snapshot recall (the changed slots, marked "Snapshot").
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZTErr.h"

#include <string>
#include <vector>

namespace zxZefraV9_7
{
namespace Utils
{
class ZCStMemObj;
class ZCStConstMemObj;
} // namespace Utils
namespace XML
{
class CXMLElement;
}
} // namespace zxZefraV9_7

namespace tq_session
{
class TQSession;
class ZSTQChainer;
} // namespace tq_session

// Slots 0 to 7; the snapshot flag adds "Snapshot" (every full load passes false). A stored chunk
// that is not XML gives the tree builder's error and leaves out empty.
zxZefraV9_7::ZTErr GetFullChainerPreset(const tq_session::ZSTQChainer& rack, bool snapshot,
                                        zxZefraV9_7::Utils::ZCStMemObj& out);
// Only the listed slots, in list order.
zxZefraV9_7::ZTErr GetPartialChainerPreset(const tq_session::ZSTQChainer& rack, bool snapshot,
                                           zxZefraV9_7::Utils::ZCStMemObj& out,
                                           const std::vector<int>& slots);
// The text of element/"Preset"/"PresetHeader"/"ActiveSetup"; out unchanged when one is missing.
void GetActiveSetupFromPresetChunk(const zxZefraV9_7::XML::CXMLElement& element, std::string& out);
// The session record of a chain preset: the preset wrapped in "Channel" and read by the session's
// chunk parser into an empty record (its plug list and the rack's own chunk).
zxZefraV9_7::ZTErr ChainerRecordFromPreset(tq_session::TQSession& session,
                                           const zxZefraV9_7::Utils::ZCStConstMemObj& preset,
                                           tq_session::ZSTQChainer& out);

// An element whose name equals the held one (up to 31 characters); never for an empty name.
class FCompareByElementName
{
public:
    explicit FCompareByElementName(const char* name);
    bool operator()(const zxZefraV9_7::XML::CXMLElement* element) const;

private:
    zxZefraV9_7::ZCFixedString<31> m_Name;
};
