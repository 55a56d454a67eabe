// Loading a session: the format tests, the schema check, the XML conversion into the working file,
// the copy of a database session into it, and the rebuilding of groups and racks from its rows.
#include "engine/core/core/ZCTrelliqCore.h"

#include "engine/core/core/ZCWorkingFileSwap.h"

#include "engine/core/rack/ZCTrelliqRack.h"
#include "engine/core/rack/ZURackPresetChunk.h"
#include "engine/core/snapshots/ZCSnapshotManager.h"
#include "foundation/files/objects/ZUFileCopy.h"
#include "foundation/memory/ZCStConstMemObj.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/xml/serial/ZCXMLFile.h"
#include "session/sqlite/SqlFileUtils.h"
#include "session/sqlite/TemporaryBeside.h"

#include <boost/exception/diagnostic_information.hpp>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zxZefraV9_7;

namespace
{
const char* const kLoadSource = "engine/core/core/ZCTrelliqCoreSessionLoad";
const size_t kChainBlockReserve = 25600;

// True when both name one existing file (a link or another spelling of the working file counts).
bool SameFile(const char* a, const char* b)
{
    std::error_code ec;
    const bool same = std::filesystem::equivalent(a, b, ec);
    return !ec && same;
}

// True for a regular file holding at least one byte. Opened without waiting (a named pipe with no
// writer would hold the caller for ever) and told by what the descriptor is, not by the name.
bool IsNonEmptyRegularFile(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st;
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    ::close(fd);
    return regular;
}

// A latency batch for the life of the scope: the racks' latencies are brought up to date once, as it
// ends, however the scope is left.
class LatencyBatch
{
public:
    explicit LatencyBatch(ZCTrelliqCore& engine) : m_Engine(engine) { m_Engine.BeginLatencyBatch(); }
    ~LatencyBatch() { m_Engine.EndLatencyBatch(); }
    LatencyBatch(const LatencyBatch&) = delete;
    LatencyBatch& operator=(const LatencyBatch&) = delete;

private:
    ZCTrelliqCore& m_Engine;
};

} // namespace

void ZCTrelliqCore::LogCurrentException(const char* source, int line)
{
    try
    {
        throw;
    }
    catch (const boost::exception& e)
    {
        LogString(3, boost::diagnostic_information(e).c_str(), source, line);
    }
    catch (const std::exception& e)
    {
        LogString(3, e.what(), source, line);
    }
    catch (...)
    {
        LogString(3, "ERROR unknown exception", source, line);
    }
}

void ZCTrelliqCore::ReportProgress(int& progress, int percent)
{
    progress = percent;
    DoCallback(TQC_REASON_ProgressPercent, reinterpret_cast<void*>(static_cast<intptr_t>(percent)));
}

bool ZCTrelliqCore::IsXMLFormatSession(const char* path)
{
    return ReadXMLSessionRoot(path, nullptr);
}

bool ZCTrelliqCore::ReadXMLSessionRoot(const char* path, std::string* root)
{
    if (path == nullptr || *path == 0 || !IsNonEmptyRegularFile(path))
        return false;
    try
    {
        ZCXMLFile file{FM::ZCStPath(path)};
        if (file.Read() != eNoErr || !file.IsValid())
            return false;
        if (root != nullptr)
            *root = file.GetRoot().GetName().c_str();
        return true;
    }
    catch (...)
    {
        return false;
    }
}

bool ZCTrelliqCore::IsDBFormatSession(const char* path, int* major, int* minor)
{
    if (path == nullptr || *path == 0)
        return false;
    // A file that is not there is no session: opening would make an empty database of that name.
    if (!IsNonEmptyRegularFile(path))
        return false;
    try
    {
        std::unique_ptr<tq_session::TQSession> probe(tq_session::TQSession::create());
        if (!probe->i_open(path, m_UpgradeScripts).ok())
            return false;
        int a = -1;
        int b = -1;
        const bool read = probe->i_get_file_format_version(a, b).ok();
        probe->i_close();
        if (read)
        {
            if (major != nullptr)
                *major = a;
            if (minor != nullptr)
                *minor = b;
        }
        return read;
    }
    catch (...)
    {
        return false;
    }
}

bool ZCTrelliqCore::IsValidSessionFile(const char* path, int* major, int* minor)
{
    // An XML document of another kind is no session, though it decides the format of a load.
    std::string root;
    if (ReadXMLSessionRoot(path, &root))
        return root == kXMLSessionRoot;
    return IsDBFormatSession(path, major, minor);
}

bool ZCTrelliqCore::ValidateAndMakeDBSchemaCompatible(tq_session::TQSession* session)
{
    if (session == nullptr || !session->i_is_open())
        return false;
    int major = 1;
    int minor = 2;
    session->i_get_file_format_version(major, minor);
    if (major != 1)
        return false;
    if (minor >= 2)
        return true;
    return session->i_update_schema_to(1, 2).ok();
}

ZTErr ZCTrelliqCore::LoadGroupsFromDB()
{
    try
    {
        tq_session::VecGroupInfo groups;
        const tq_session::ZSDBError read = m_Session->i_get_groups(groups);
        if (!read.ok())
            return MapZSDBErrorToZTErr(read.code);
        for (const tq_session::GroupInfo& row : groups)
        {
            if (row.m_number < 0 || row.m_number > 16)
                continue;
            ZCTQ_GROUP_INFO& entry = m_Groups[row.m_number];
            std::memset(entry.name, 0, sizeof entry.name);
            std::snprintf(entry.name, sizeof entry.name, "%s", row.m_name.c_str());
            entry.latencyType = row.m_latency_type;
            entry.latencyUnit = row.m_latency_value_unit;
            entry.latencyValue = row.m_latency_value_x10;
        }
        return eNoErr;
    }
    catch (...)
    {
        LogCurrentException(kLoadSource, __LINE__);
    }
    return -1;
}

ZTErr ZCTrelliqCore::ImportSessionToFile(const char* path, int& progress, std::string& fresh)
{
    ZCFixedString<511> working;
    GetUntitledSessionFilePath(working);
    // The XML session is converted into a new file beside the working file, which replaces it only
    // once the import is whole: a damaged XML file leaves the working session as it was.
    tq_session::TemporaryBeside beside(working.c_str());
    if (!beside.ok())
    {
        LogString(3, "Failed to create new db using schema command.", kLoadSource, __LINE__);
        return -1;
    }
    beside.release();
    fresh = beside.path();
    std::remove(fresh.c_str()); // the schema script makes the database file itself
    std::unique_ptr<tq_session::TQSession> target(tq_session::TQSession::create());
    if (m_SchemaScript.empty() ||
        !target->i_create_new_db_using_schema_cmd(fresh.c_str(), m_SchemaScript.c_str()).ok())
    {
        LogString(3, "Failed to create new db using schema command.", kLoadSource, __LINE__);
        tq_session::safe_delete_file_if_exists(fresh.c_str());
        return -1;
    }
    ReportProgress(progress, 10);
    const bool imported = target->i_tqxs_import(path).ok();
    ReportProgress(progress, 20);
    target->i_close();
    if (!imported)
    {
        LogString(3, "Failed to import .tqxs session file.", kLoadSource, __LINE__);
        tq_session::safe_delete_file_if_exists(fresh.c_str());
        return -1;
    }
    tq_session::enable_read_write_attribute_on_file(fresh.c_str());
    return eNoErr;
}

ZTErr ZCTrelliqCore::ImportSessionToDB(const char* path, int& progress)
{
    ZCFixedString<511> working;
    GetUntitledSessionFilePath(working);
    std::string fresh;
    ZTErr result = ImportSessionToFile(path, progress, fresh);
    if (result == eNoErr)
    {
        // The engine's connection goes first, so no log file of the old database meets the new one.
        if (m_Session->i_is_open())
            m_Session->i_close();
        ZCWorkingFileSwap swap(working.c_str(), RecoveryFilePath());
        result = swap.Place(fresh, working.c_str());
        swap.Discard();
        if (result != eNoErr)
        {
            tq_session::safe_delete_file_if_exists(fresh.c_str());
            result = -1;
        }
    }
    // The engine has an open session afterwards, whatever happened.
    if (!m_Session->i_is_open())
        m_Session->i_open(working.c_str(), m_UpgradeScripts);
    return result;
}

ZTErr ZCTrelliqCore::StageSessionCopy(const char* path, std::string& staged)
{
    ZCFixedString<511> working;
    GetUntitledSessionFilePath(working);
    // Copied whole beside the working file first: only a whole copy ever takes its place.
    tq_session::TemporaryBeside beside(working.c_str());
    if (!beside.ok())
        return -1;
    const ZTErr copied =
        FM::DuplicateFile(FM::ZCStPath(path), FM::ZCStPath(beside.path().c_str()), eCreateOrOpen);
    beside.release();
    if (copied != eNoErr)
    {
        tq_session::safe_delete_file_if_exists(beside.path().c_str());
        return copied;
    }
    tq_session::enable_read_write_attribute_on_file(beside.path().c_str());
    staged = beside.path();
    return eNoErr;
}

ZTErr ZCTrelliqCore::LoadSession(const char* path, bool recovery, bool skipSnapshotState, bool, bool, bool,
                                 bool)
{
    try
    {
        if (path == nullptr)
            return -1;
        std::error_code ec;
        if (!recovery && !std::filesystem::exists(path, ec))
            return eFMFileNotFound;
        ZCFixedString<511> working;
        GetUntitledSessionFilePath(working);
        int progress = 0;
        std::string root;
        const bool xml = ReadXMLSessionRoot(path, &root);
        const bool inPlace = !xml && (recovery || SameFile(path, working.c_str()));
        const bool wasOpen = m_Session->i_is_open();
        if (xml && root != kXMLSessionRoot)
        {
            // Another kind of XML document would load as an empty session beside the racks in memory.
            LogString(3, "Unknown Session File format.", kLoadSource, __LINE__);
            return -1;
        }
        std::string staged;
        if (xml)
        {
            const ZTErr imported = ImportSessionToFile(path, progress, staged);
            if (imported != eNoErr)
                return imported;
        }
        else if (!inPlace)
        {
            // Nothing is copied that is no session of a format this program reads.
            int major = -1;
            int minor = -1;
            if (!IsDBFormatSession(path, &major, &minor) || major != 1)
            {
                LogString(3, "Unknown Session File format.", kLoadSource, __LINE__);
                return -1;
            }
            if (StageSessionCopy(path, staged) != eNoErr)
            {
                LogString(3, "Could not put the session file in place of the working file.", kLoadSource,
                          __LINE__);
                return -1;
            }
        }
        ZCWorkingFileSwap swap(working.c_str(), RecoveryFilePath());
        if (!inPlace)
        {
            // The engine's connection goes first, so no log file of the old database meets the new
            // one; the working file is put back when the new one cannot take its place.
            if (wasOpen)
                m_Session->i_close();
            const ZTErr placed = swap.Place(staged, xml ? working.c_str() : path);
            if (placed != eNoErr)
            {
                LogString(3, "Could not put the session file in place of the working file.", kLoadSource,
                          __LINE__);
                tq_session::safe_delete_file_if_exists(staged.c_str());
                if (wasOpen)
                    m_Session->i_open(working.c_str(), m_UpgradeScripts);
                return -1;
            }
            tq_session::enable_read_write_attribute_on_file(working.c_str());
            if (xml)
                DoCallback(TQC_REASON_ProgressText, const_cast<char*>(path));
        }
        ZTErr result = LoadSessionFromDB(working.c_str(), progress, recovery, skipSnapshotState);
        if (result != eNoErr && !inPlace && m_Racks.empty())
        {
            // Nothing was built from the new file: the previous working session comes back.
            m_Session->i_close();
            swap.PutBack();
            if (wasOpen)
                m_Session->i_open(working.c_str(), m_UpgradeScripts);
        }
        else
            swap.Discard();
        ReportProgress(progress, 100);
        // The placement's last write named the session already, synced: it is not written twice.
        const char* named = xml ? working.c_str() : path;
        if (result == eNoErr && !swap.NamesAlone(named))
            result = RewriteRecoveryFile(named);
        return result;
    }
    catch (...)
    {
        LogString(3, "Exception occured in ZCTrelliqCore::LoadSession()", kLoadSource, __LINE__);
        return -1;
    }
}

ZTErr ZCTrelliqCore::LoadSessionFromDB(const char* path, int& progress, bool recovery, bool skipSnapshotState)
{
    bool locked = false;
    try
    {
        m_Session->i_open(path, m_UpgradeScripts);
        if (!ValidateAndMakeDBSchemaCompatible(m_Session.get()))
        {
            LogString(3, "The session file's format cannot be read by this program.", kLoadSource, __LINE__);
            return -1;
        }
        m_SnapshotManager->SetSession(m_Session.get());
        // A file from a save holds the statistics that save made.
        m_Session->i_tune_db_unless_tuned();
        if (!recovery)
            TakeSessionZPAPISelection();
        AddZPAPIToDB();
        if (!recovery)
        {
            int major = -1;
            int minor = -1;
            if (m_Session->i_get_file_format_version(major, minor).ok() && !(major == 1 && minor == 0))
                m_Session->i_copy_tamsel_preset_to_plugin_preset();
        }
        m_Session->i_lock_updates();
        locked = true;

        tq_session::InfoData info;
        m_Session->i_get_info(info);
        long rate = info.m_sampling_rate != 0 ? long(info.m_sampling_rate) : long(m_AudioParams.SamplingRate);
        long bufferSize = info.m_buffer_size != 0 ? long(info.m_buffer_size) : long(m_AudioParams.BufferSize);
        ZCTQ_AUDIO_PARAMS params = m_AudioParams;
        params.SamplingRate = decltype(params.SamplingRate)(rate);
        params.BufferSize = decltype(params.BufferSize)(bufferSize);
        SetAudioParams(&params);
        HandleSampleRateAndLatency(rate, bufferSize);

        ReportProgress(progress, 25);
        LoadGroupsFromDB();
        ReportProgress(progress, 30);

        for (int& hot : m_HotSnapshots)
            hot = -1;
        ClearHotPlugins();

        ZTErr result = LoadRacksFromDB(progress);
        if (result == eNoErr && m_RestoreAutomixerFromDB)
            result = m_RestoreAutomixerFromDB(false);

        // A failure of the racks stays the result: the snapshot steps do not cover it.
        if (!skipSnapshotState)
        {
            int last = -1;
            const ZTErr hot = LoadHotSnapshots(&last);
            m_CurrentSnapshot = last;
            if (result == eNoErr)
                result = hot;
            if (!recovery)
            {
                m_Session->i_unlock_updates();
                const ZTErr recalled = LoadLastRecalledSnapshot(last);
                m_Session->i_lock_updates();
                if (result == eNoErr)
                    result = recalled;
            }
            ReportProgress(progress, 90);
        }
        if (result == eNoErr)
            SetSessionDirty(false);
        ResetUndoHistory();
        UpdateHotPlugins();
        if (recovery)
            DeselectAllPluginsInAllRacks(-1);
        UpdateAllChainerInputConnectedState();
        m_Session->i_unlock_updates();
        return result;
    }
    catch (...)
    {
        LogCurrentException(kLoadSource, __LINE__);
    }
    if (locked)
        m_Session->i_unlock_updates();
    return -1;
}

ZTErr ZCTrelliqCore::LoadRacksFromDB(int& progress)
{
    try
    {
        const bool dirty = m_SessionDirty.load();
        tq_session::VecZSTQChainer rows;
        const tq_session::ZSDBError read = m_Session->i_get_racks(rows, -1);
        if (!read.ok())
        {
            // Not an empty session: one the user could save over the file it came from.
            LogString(3, "Error reading the racks of the session.", kLoadSource, __LINE__);
            return MapZSDBErrorToZTErr(read.code);
        }
        if (rows.empty())
            return eNoErr;
        const int base = progress;
        const size_t n = rows.size();
        Utils::ZCStMemObj chain;
        chain.ReservePtr(kChainBlockReserve);
        ZTErr result = eNoErr;
        // Each rack made and filled asks for every rack's latency again; asked once, after the last.
        LatencyBatch latencies(*this);
        for (size_t i = 0; i < n; ++i)
        {
            const tq_session::ZSTQChainer& row = rows[i];
            ReportProgress(progress, int(double(base) + double(i) * 50.0 / double(n)));
            ZCTQ_RACK_INFO info;
            std::memset(&info, 0, sizeof info);
            std::snprintf(info.name, sizeof info.name, "%s", row.m_name.c_str());
            info.rackIndex = row.m_number;
            info.group = row.m_group_number;
            info.mode = int32_t(row.m_mode);
            info.inputChannel = row.m_in_channel;
            info.outputChannel = row.m_out_channel;
            info.active = row.m_active;
            info.bypass = row.m_bypass;
            info.mute = row.m_mute;
            info.monitor = row.m_monitor_channel;
            info.recallSafe = row.m_recall_safe;
            info.sideChainChannel = row.m_side_chain_channel;
            info.sideChainMono = row.m_side_chain_type == 0;
            // The GUI creates the rack in Setup mode, whatever mode the show is in.
            const int mode = m_OperationMode;
            m_OperationMode = 0;
            const unsigned created = DoCallback(TQC_REASON_RackLoaded, &info);
            m_OperationMode = mode;
            ZCTrelliqRack* rack = GetRack(int(created));
            if (rack == nullptr)
                continue;
            rack->SetAccessId(row.m_rack_access_id);
            chain.ResizePtr(0);
            ZTErr err = GetFullChainerPreset(row, false, chain);
            if (err == eNoErr)
                err = rack->SetPreset(Utils::ZCStConstMemObj(chain.GetPtr(), chain.GetPtrSize()));
            if (err != eNoErr)
            {
                // A later rack that loads does not hide this one: the load reports the last failure.
                LogString(3, ("Error setting preset on Rack#: " + std::to_string(i + 1)).c_str(), kLoadSource,
                          __LINE__);
                result = err;
            }
        }
        m_SessionDirty = dirty;
        return result;
    }
    catch (...)
    {
        LogCurrentException(kLoadSource, __LINE__);
    }
    return -1;
}
