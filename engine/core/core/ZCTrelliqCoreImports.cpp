// Material taken from another session file into the open session: the racks' presets from an XML
// session or a database, and single snapshots from a database whose racks match the open session's.
// The other file is opened with a session object of its own; the engine's session is the only one
// changed.
#include "engine/core/core/ZCTrelliqCore.h"

#include "audio/errands/ZCErrandManager.h"
#include "engine/core/automixer/ZCTamselPlugin.h"
#include "engine/core/imports/ZCReadXMLErrand.h"
#include "engine/core/imports/ZUSessionImports.h"
#include "engine/core/rack/ZCTrelliqRack.h"
#include "engine/core/rack/ZURackPresetChunk.h"
#include "engine/core/snapshots/ZCSnapshotManager.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/xml/serial/ZCXMLFile.h"
#include "session/api/TQSession.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <thread>

using namespace zxZefraV9_7;

namespace
{
const char* const kImportsSource = "engine/core/core/ZCTrelliqCoreImports";
// Limits the manager built in LoadSessionForImport and the numbers accepted by
// GetSnapshotInfoForImport, so valid numbers run from 0 to 999.
const int kImportSnapshotSlots = 1000;

} // namespace

// The XML test comes first and the database test second; a file that passes neither gives -1.
// Exceptions from either import end here as -1, but racks already given a preset by then keep it.
ZTErr ZCTrelliqCore::ImportPresetsFromSession(const char* path)
{
    try
    {
        if (path == nullptr || !FM::ZCStPath(path).IsExist())
        {
            LogString(3, "File requested for Importing Presets does Not exist.", kImportsSource, __LINE__);
            return eFMFileNotFound;
        }
        if (IsXMLFormatSession(path))
            return ImportPresetsFromTQXS(path);
        int major = 0;
        int minor = 0;
        if (IsDBFormatSession(path, &major, &minor))
            return ImportPresetsFromDB(path);
        return -1;
    }
    catch (...)
    {
        LogString(3, "Exception occured in ZCTrelliqCore::ImportPresetsFromSession()", kImportsSource,
                  __LINE__);
        return -1;
    }
}

// Presets are first collected from the whole file and only then applied, so a file without a racks
// section changes no rack. A single refused preset is logged and does not alter the eNoErr result.
ZTErr ZCTrelliqCore::ImportPresetsFromTQXS(const char* path)
{
    int progress = 0;
    ReportProgress(progress, 10);
    // The read runs on the XML-reading pool; this thread sleeps between looks.
    ZCXMLFile file{FM::ZCStPath(path)};
    ZCErrandManager* readers = m_ErrandPools[1];
    // If there is no pool or it does not accept the errand, the file is read on this thread
    // instead.
    if (readers != nullptr && readers->AddErrand(new ZCReadXMLErrand(&file), -1) == 0)
    {
        readers->StartErrands();
        // The errand holds a pointer to the local file object, so this function must not go on or
        // return before the read is done.
        while (!readers->AreAllErrandsDone())
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    else
        file.Read();
    const XML::CXMLElement root(file.GetRoot());
    std::vector<ZSImportedRackPreset> presets;
    size_t children = 0;
    if (ReadTQXSRackPresets(root, presets, children) != eNoErr)
    {
        LogString(3, "TQXS file does Not have 'Racks' section in it.", kImportsSource, __LINE__);
        ReportProgress(progress, 100);
        return eXMLElementMissing;
    }
    ReportProgress(progress, 20);
    // This index moves through the presets once while j moves through the children, which relies
    // on the presets being in child order. One child may have several presets or none.
    size_t next = 0;
    for (size_t j = 0; j < children; ++j)
    {
        for (; next < presets.size() && presets[next].child == j; ++next)
        {
            ZCTrelliqRack* rack = GetRack(presets[next].number);
            if (rack == nullptr)
                continue; // racks the open session does not have are passed over
            const std::string& text = presets[next].preset;
            const Utils::ZCStConstMemObj block(text.data(), static_cast<unsigned long>(text.size()));
            if (rack->SetPreset(block) != eNoErr)
                LogString(2, "Imported rack preset not applied.", kImportsSource, __LINE__);
            OnRackCmdLoadRackPreset(rack);
        }
        // Progress follows children rather than presets. With 4 children it reports 20, 40, 60 and
        // 80, and the call after the loop adds 100. With no children the loop is skipped, so
        // nothing is divided by zero.
        ReportProgress(progress, 20 + static_cast<int>((80 * j) / children));
    }
    ReportProgress(progress, 100);
    return eNoErr;
}

// Racks and automixer are handled independently: failing to read one is remembered in the result
// but does not stop the other. Presets that cannot be applied are only logged.
ZTErr ZCTrelliqCore::ImportPresetsFromDB(const char* path)
{
    std::unique_ptr<tq_session::TQSession> other = OpenSessionForImport(path, m_UpgradeScripts);
    if (!other)
    {
        LogString(3, "Failed to open DB file for import.", kImportsSource, __LINE__);
        return -1;
    }
    int progress = 0;
    // A file of another major version imports nothing, and says so.
    if (!ValidateAndMakeDBSchemaCompatible(other.get()))
    {
        LogString(3, "Incompatible schema of DB file for import.", kImportsSource, __LINE__);
        other->i_close();
        return -1;
    }
    ZTErr result = eNoErr;
    tq_session::VecZSTQChainer records;
    if (!other->i_get_racks(records, -1).ok())
    {
        LogString(3, "Failed to get Racks from DB file for import.", kImportsSource, __LINE__);
        result = -1;
    }
    else
    {
        ReportProgress(progress, 20);
        // Records are paired with racks by position, not by their stored number, and the shorter
        // list sets the limit: 8 records and 5 racks give 5 imports.
        const size_t n = records.size() < m_Racks.size() ? records.size() : m_Racks.size();
        Utils::ZCStMemObj block;
        // One block is reserved before the loop and reused for each rack.
        block.ReservePtr(ZCTrelliqRack::kChainPresetReserve);
        for (size_t j = 0; j < n; ++j)
        {
            if (ZCTrelliqRack* rack = GetRack(static_cast<int>(j)))
            {
                if (GetFullChainerPreset(records[j], false, block) != eNoErr ||
                    rack->SetPreset(block) != eNoErr)
                    LogString(2, "Imported rack preset not applied.", kImportsSource, __LINE__);
                OnRackCmdLoadRackPreset(rack);
            }
            ReportProgress(progress, 20 + static_cast<int>((80 * j) / n));
        }
    }
    // The automixer's stored preset goes to the automixer host object when the engine has one.
    if (ZCTamselPlugin* automixer = TamselPlugin())
    {
        tq_session::ZSTQChainer record;
        if (!other->i_get_tamsel_rack(record, -1).ok())
        {
            LogString(3, "Failed to get Tamsel rack preset from DB file for import.", kImportsSource,
                      __LINE__);
            // The result is only ever set to failure here, so an earlier rack error is not lost
            // when the automixer succeeds.
            result = -1;
        }
        else if (record.m_number == ZCTamselPlugin::kRackNumber)
        {
            Utils::ZCStMemObj block;
            if (GetFullChainerPreset(record, false, block) != eNoErr || automixer->SetPreset(block) != eNoErr)
                LogString(2, "Imported automixer preset not applied.", kImportsSource, __LINE__);
        }
    }
    ReportProgress(progress, 100);
    other->i_close();
    return result;
}

// On success the caller owns the manager and hands it back through
// ReleaseSnapshotManagerForImport. *out is cleared early so that later failures leave it null.
ZTErr ZCTrelliqCore::LoadSessionForImport(ZCSnapshotManager** out, const char* path)
{
    try
    {
        if (out == nullptr)
            return -1;
        *out = nullptr;
        int major = 0;
        int minor = 0;
        if (path == nullptr || !IsDBFormatSession(path, &major, &minor))
            return -1;
        // For another major version the callback is made and eNoErr is returned with *out still
        // null, so callers must test the pointer as well as the result.
        if (major != 1)
        {
            DoCallback(TQC_REASON_ImportSessionOpened, nullptr);
            return eNoErr;
        }
        // Ownership of the opened session moves into the manager, which is why nothing closes it
        // here.
        std::unique_ptr<tq_session::TQSession> other = OpenSessionForImport(path, m_UpgradeScripts);
        if (!other)
            return -1;
        *out = new ZCSnapshotManager(std::move(other), kImportSnapshotSlots);
        return eNoErr;
    }
    catch (...)
    {
        return -1;
    }
}

// Returns 0 when import is possible, 34 when the other session has no occupied snapshots, 35 when
// its racks differ, and -1 without a manager. The cheaper count is tested before the full
// comparison.
int ZCTrelliqCore::CanImportSnapshotFromSession(ZCSnapshotManager* import)
{
    if (import == nullptr)
        return -1;
    if (import->GetNumOfOccupiedSnapshots() == 0)
        return 34;
    return IsConfigurationMatching(import) ? 0 : 35;
}

// A match needs the same number of racks and, for each rack, the same mode, plug-in count and
// plug-in code in each stored slot. One difference or a failed query gives false.
bool ZCTrelliqCore::IsConfigurationMatching(ZCSnapshotManager* import)
{
    if (import == nullptr)
        return false;
    tq_session::VecZSTQChainer records;
    if (!import->Session()->i_get_racks(records, -1).ok() || records.size() != m_Racks.size())
        return false;
    for (ZCTrelliqRack* rack : m_Racks)
    {
        const tq_session::ZSTQChainer* record = nullptr;
        // Records are looked up by rack number, so the order in which the store returns them does
        // not matter.
        for (const tq_session::ZSTQChainer& r : records)
            if (r.m_number == rack->GetRackIndex())
            {
                record = &r;
                break;
            }
        // Starts at -1, which no record size can equal.
        int plugins = -1;
        if (record == nullptr || static_cast<int>(record->m_mode) != rack->GetRackMode() ||
            rack->GetNumberOfPluginsInRack(&plugins) != eNoErr ||
            plugins != static_cast<int>(record->m_plugs.size()))
            return false;
        for (const tq_session::ZSPlug& plug : record->m_plugs)
        {
            // The counts already agree, so walking the stored plugs also covers the open rack's
            // plugs as long as no slot is repeated.
            ZCFixedString<4> code;
            rack->GetPlugFourCC(plug.m_slot, code);
            if (plug.m_plugin_id != code.c_str())
                return false;
        }
    }
    return true;
}

ZTErr ZCTrelliqCore::GetSnapshotInfoForImport(ZCSnapshotManager* import, int number, ZCTQ_SNAPSHOT_INFO* out)
{
    if (import == nullptr || out == nullptr || number < 0 || number >= kImportSnapshotSlots)
        return -1;
    std::memset(out, 0, sizeof *out);
    tq_session::ZSTQSnapshot info;
    // Accepted numbers are never negative, so if the lookup leaves this field alone the slot is
    // reported as not occupied.
    info.m_index = -1;
    const ZTErr result = import->GetSnapshot(info, number);
    if (result == eNoErr)
    {
        out->occupied = info.m_index == number;
        // Long names and notes are cut to the field and still terminated. The "%s" keeps percent
        // signs in the text from being taken as formatting.
        std::snprintf(out->name, sizeof out->name, "%s", info.m_name.c_str());
        std::snprintf(out->note, sizeof out->note, "%s", info.m_note.c_str());
    }
    return result;
}

// The order is target check, read, store, then dirty mark, so a failure at any stage leaves the
// session unmarked.
ZTErr ZCTrelliqCore::ImportSnapshot(ZCSnapshotManager* import, const char* name, int target)
{
    if (import == nullptr)
        return -1;
    // Only a valid number that is already in use is stopped here; a number the manager calls
    // invalid is passed on to StoreSnapshot.
    try
    {
        // The store would put a second snapshot under an occupied number, one that no number finds.
        if (m_SnapshotManager->IsValidNumber(target) && !m_SnapshotManager->IsSnapshotEmpty(target))
        {
            LogString(3, "Snapshot import target is occupied.", kImportsSource, __LINE__);
            return -1;
        }
    }
    catch (...)
    {
        LogString(3, "Exception occured in ZCTrelliqCore::ImportSnapshot()", kImportsSource, __LINE__);
        return -1;
    }
    tq_session::SnapShotData content;
    const ZTErr read = ReadSnapshotForImport(*import, name, content);
    if (read != eNoErr)
    {
        // Nothing is stored: an unknown name or an unreadable snapshot is no empty snapshot.
        LogString(
            3, read == -1 ? "Snapshot to import not found by name." : "Failed to read snapshot for import.",
            kImportsSource, __LINE__);
        // Positive codes are database errors and are translated; anything else becomes -1.
        return read > 0 ? MapZSDBErrorToZTErr(read) : -1;
    }
    const ZTErr stored = m_SnapshotManager->StoreSnapshot(content, target, false);
    // Here codes of zero or below are passed on unchanged, unlike after the read.
    if (stored != eNoErr)
        return stored > 0 ? MapZSDBErrorToZTErr(stored) : stored;
    SetSessionDirty(true);
    return eNoErr;
}

// Null is accepted and gives eNoErr. The session is closed before the manager is deleted, and the
// caller's pointer must not be used afterwards.
ZTErr ZCTrelliqCore::ReleaseSnapshotManagerForImport(ZCSnapshotManager* import)
{
    if (import != nullptr)
    {
        if (import->Session() != nullptr)
            import->Session()->i_close();
        delete import;
    }
    return eNoErr;
}
