// Reading the parts of another session file that an import takes.
#include "engine/core/imports/ZUSessionImports.h"

#include "engine/core/snapshots/ZCSnapshotManager.h"
#include "foundation/base/ZCFixedString.h"
#include "foundation/xml/parse/ZUXMLWriter.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "session/api/TQSession.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

using namespace zxZefraV9_7;

namespace
{
// Compares names exactly and gives the first match among the direct children, so a repeated
// element counts once and deeper ones are not seen. Null when there is none.
const XML::CXMLElement* Child(const XML::CXMLElement& parent, const char* name)
{
    for (const XML::CXMLElement* e : parent.GetSubElements())
        if (e != nullptr && std::strcmp(e->GetName().c_str(), name) == 0)
            return e;
    return nullptr;
}

// A decimal number with nothing but blanks around it.
bool DecimalNumber(const std::string& text, int& out)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not reset it, so a value left from an earlier call
    // would reject a good number.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    // No digits leaves end at begin. The int limits matter where long is wider than int; where it
    // is not, errno reports the overflow.
    if (end == begin || errno != 0 || value < INT_MIN || value > INT_MAX)
        return false;
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n')
        ++end;
    // Anything left after the blanks rejects the text: "12 " gives 12, "12a" fails, and out is
    // then untouched.
    if (*end != 0)
        return false;
    out = static_cast<int>(value);
    return true;
}
} // namespace

// For children Rack (Number 2), Note, Rack (Number x), Rack (Number 5), out gets entries with
// child 0 and 3, and children is 4.
ZTErr ReadTQXSRackPresets(const XML::CXMLElement& root, std::vector<ZSImportedRackPreset>& out,
                          size_t& children)
{
    out.clear();
    children = 0;
    const XML::CXMLElement* racks = Child(root, "Racks");
    if (racks == nullptr)
        return eXMLElementMissing;
    children = racks->GetSubElementCount();
    for (size_t j = 0; j < children; ++j)
    {
        const XML::CXMLElement* rack = racks->GetSubElement(j);
        if (rack == nullptr || std::strcmp(rack->GetName().c_str(), "Rack") != 0)
            continue;
        const XML::CXMLElement* number = Child(*rack, "Number");
        ZSImportedRackPreset entry;
        entry.child = j;
        if (number == nullptr || !DecimalNumber(number->GetText(), entry.number))
            continue;
        const XML::CXMLElement* preset = Child(*rack, "Preset");
        const XML::CXMLElement* first = preset != nullptr ? preset->GetSubElement(0) : nullptr;
        if (first != nullptr)
            XML::AppendXMLToString(entry.preset, *first, true, true, 0);
        out.push_back(std::move(entry));
    }
    return eNoErr;
}

std::unique_ptr<tq_session::TQSession> OpenSessionForImport(const char* path,
                                                            const tq_session::MapTQDBUpdateSchemas& scripts)
{
    // Opening a path where no file is would make an empty database there.
    std::error_code ec;
    // With ec the check does not throw: a path that cannot be examined counts as no file.
    if (path == nullptr || !std::filesystem::is_regular_file(path, ec))
        return nullptr;
    std::unique_ptr<tq_session::TQSession> session(tq_session::TQSession::create());
    if (!session || !session->i_open(path, scripts).ok())
        return nullptr;
    return session;
}

ZTErr ReadSnapshotForImport(ZCSnapshotManager& manager, const char* name, tq_session::SnapShotData& out)
{
    out.clear();
    ZCFixedString<63> wanted;
    // A null name is looked up as an empty one.
    wanted = name != nullptr ? name : "";
    const int number = manager.IndexFromName(wanted.c_str());
    if (number < 0)
        return -1;
    const ZTErr read = manager.GetSnapshot(out, number);
    if (read != eNoErr)
    {
        // A failed read may have filled part of out; clearing it keeps partial content from the
        // caller.
        out.clear();
        return read;
    }
    return eNoErr;
}
