// The readers of the engine's imports from another session file, on arbitrary file bytes: the rack
// presets of an XML session's "Racks", and a database opened beside the session for its stored racks
// (each rebuilt into a chain preset) and its snapshots, each read by name and stored into a fresh
// target session only when it was read whole. A snapshot that cannot be read (an unknown name among
// them) leaves the target without a snapshot.
#include "TQFuzzScratch.h"
#include "TQFuzzSession.h"

#include "engine/core/imports/ZUSessionImports.h"
#include "engine/core/rack/ZURackPresetChunk.h"
#include "engine/core/snapshots/ZCSnapshotManager.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/xml/serial/ZCXMLFile.h"
#include "session/api/TQSession.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace zxZefraV9_7;

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

int SnapshotCount(tq_session::TQSession& session)
{
    int count = -1;
    if (!session.i_get_snapshots_Nos(count).ok())
        Fail("the target session cannot count its snapshots");
    return count;
}

void ReadAsXMLSession(const std::string& path)
{
    ZCXMLFile file{FM::ZCStPath(path.c_str())};
    if (file.Read() != eNoErr)
        return;
    std::vector<ZSImportedRackPreset> presets;
    size_t children = 0;
    if (ReadTQXSRackPresets(file.GetRoot(), presets, children) != eNoErr)
    {
        if (!presets.empty() || children != 0)
            Fail("a file without Racks gave rack presets");
        return;
    }
    size_t last = 0;
    for (const ZSImportedRackPreset& entry : presets)
    {
        if (entry.child >= children || entry.child < last)
            Fail("a rack preset outside the children of Racks, or out of order");
        last = entry.child;
    }
}

void ReadAsDatabase(const std::string& path, tq_fuzz::FreshSession& target)
{
    std::unique_ptr<tq_session::TQSession> other =
        OpenSessionForImport(path.c_str(), tq_session::MapTQDBUpdateSchemas());
    if (!other)
        return;
    int major = 0;
    int minor = 0;
    other->i_get_file_format_version(major, minor);
    tq_session::VecZSTQChainer racks;
    if (other->i_get_racks(racks, -1).ok())
        for (const tq_session::ZSTQChainer& rack : racks)
        {
            Utils::ZCStMemObj block;
            GetFullChainerPreset(rack, false, block);
        }
    tq_session::VecZSTQSnapshot listed;
    other->i_get_snapshots_info(listed);
    ZCSnapshotManager import(std::move(other), 1000);
    tq_session::SqliteTQSession& store = target.Reset();
    ZCSnapshotManager into(&store, 1000);
    // A name no snapshot has gives nothing to store.
    tq_session::SnapShotData content;
    if (ReadSnapshotForImport(import, "\x01 no such snapshot \x01", content) == eNoErr)
        Fail("an unknown snapshot name was read");
    if (!content.m_racks.empty() || !content.m_name.empty())
        Fail("a failed read left content behind");
    int stored = 0;
    for (size_t i = 0; i < listed.size() && i < 8; ++i)
    {
        const ZTErr read = ReadSnapshotForImport(import, listed[i].m_name.c_str(), content);
        if (read != eNoErr)
        {
            if (SnapshotCount(store) != stored)
                Fail("a snapshot that could not be read was stored");
            continue;
        }
        if (into.StoreSnapshot(content, static_cast<int>(i), false) == eNoErr)
            ++stored;
        if (SnapshotCount(store) != stored)
            Fail("the target's snapshots do not follow the stores");
    }
    import.Session()->i_close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static tq_fuzz::FreshSession target("target.tqdb");
    static const std::string input = TQFuzzScratch::Get() / "other_session";
    TQFuzzScratch::Write(input, data, size);
    std::remove((input + "-journal").c_str());
    ReadAsXMLSession(input);
    ReadAsDatabase(input, target);
    return 0;
}
