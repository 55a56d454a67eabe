// Saving and clearing a session: the database save (a whole copy of the working file with the
// automixer presets converted), the XML export, the flush of deferred writes, the recovery-file
// rewrite, and the clearing of every rack through the GUI.
#include "engine/core/core/ZCTrelliqCore.h"

#include "engine/core/core/ZCWorkingFileSwap.h"

#include "engine/core/rack/ZCTrelliqRack.h"
#include "foundation/files/objects/ZUFileCopy.h"
#include "session/sqlite/SqlFileUtils.h"
#include "session/sqlite/TemporaryBeside.h"
#include "session/xml/export/TqxsFileExport.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

using namespace zxZefraV9_7;

namespace
{
const char* const kSaveSource = "engine/core/core/ZCTrelliqCoreSessionSave";

// True when path names the working file (also through another spelling or a link).
bool IsWorkingFile(const char* path, const char* working)
{
    std::error_code ec;
    if (std::filesystem::equivalent(path, working, ec) && !ec)
        return true;
    const std::filesystem::path a = std::filesystem::weakly_canonical(path, ec);
    if (ec)
        return false;
    const std::filesystem::path b = std::filesystem::weakly_canonical(working, ec);
    return !ec && a == b;
}
} // namespace

ZTErr ZCTrelliqCore::RewriteRecoveryFile(const char* sessionPath)
{
    if (!g_recoveryFilePath.IsValid())
        return eNoErr;
    // Only a recovery file that can be opened for writing is rewritten.
    const std::string recovery = RecoveryFilePath();
    if (!ZCWorkingFileSwap::RecoveryIsWritable(recovery))
        return eNoErr;
    const ZTErr err = WriteRecoveryFile(sessionPath);
    if (err != eNoErr)
        LogString(3, ("Could not write recovery file: " + recovery).c_str(), kSaveSource, __LINE__);
    return err;
}

void ZCTrelliqCore::FlushPendingDataToDB()
{
    for (ZCTrelliqRack* rack : m_Racks)
        rack->FlushPendingPresetUpdateToDB();
    if (m_FlushAutomixerPreset)
        m_FlushAutomixerPreset();
}

ZTErr ZCTrelliqCore::SaveSessionDB(const char* path, bool journal)
{
    std::string temporary;
    try
    {
        ZCFixedString<511> working;
        GetUntitledSessionFilePath(working);
        if (path == nullptr || *path == 0 || IsWorkingFile(path, working.c_str()))
        {
            LogString(3, "A session cannot be saved onto its own working file.", kSaveSource, __LINE__);
            return -1;
        }
        FlushPendingDataToDB();
        m_Session->i_tune_db();
        // The copy is made and converted beside the target and renamed over it only when whole: a
        // failure at any step keeps what the target held.
        // What killed saves to this place left goes first.
        tq_session::TemporaryBeside::remove_stale(path);
        tq_session::TemporaryBeside beside(path);
        if (!beside.ok())
        {
            LogString(3,
                      ("Cannot write beside the session file: " + std::string(std::strerror(beside.error())))
                          .c_str(),
                      kSaveSource, __LINE__);
            return -1;
        }
        beside.release();
        temporary = beside.path();
        // Copied through the session, log included: a disk too full to fold the log into the working
        // file still lets the session be saved elsewhere.
        const bool copied = m_Session->i_is_open()
                                ? m_Session->i_copy_db_to(temporary.c_str()).ok()
                                : FM::DuplicateFile(FM::ZCStPath(working.c_str()),
                                                    FM::ZCStPath(temporary.c_str()), eCreateOrOpen) == eNoErr;
        if (!copied)
        {
            LogString(3, "Failed to copy the working file for saving.", kSaveSource, __LINE__);
            tq_session::safe_delete_file_if_exists(temporary.c_str());
            return -1;
        }
        {
            std::unique_ptr<tq_session::TQSession> copy(tq_session::TQSession::create());
            if (!copy->i_open(temporary.c_str(), m_UpgradeScripts).ok())
            {
                LogString(3, "Failed to open DB file for Tamsel schema modification.", kSaveSource, __LINE__);
                tq_session::safe_delete_file_if_exists(temporary.c_str());
                return -1;
            }
            const tq_session::ZSDBError converted = copy->i_copy_plugin_preset_to_tamsel_preset();
            const tq_session::ZSDBError closed = copy->i_close();
            if (!converted.ok() || !closed.ok())
            {
                // A saved file with stale automixer tables would give the next load old presets.
                LogString(3, converted.ok() ? closed.msg().c_str() : converted.msg().c_str(), kSaveSource,
                          __LINE__);
                LogString(3, "Failed to convert the automixer presets of the saved session.", kSaveSource,
                          __LINE__);
                tq_session::safe_delete_file_if_exists(temporary.c_str());
                return -1;
            }
        }
        tq_session::enable_read_write_attribute_on_file(temporary.c_str());
        // The rename is the save's commit point, and the recovery file's rewrite comes after it. Over
        // the rename the recovery file keeps the session it named with the copy pending: a start
        // after a kill finds the copy still there (the old session holds) or gone into path's place
        // (the saved one does), and the recovery file names that one again.
        const std::string recovery = RecoveryFilePath();
        std::error_code ec;
        const std::string pending = std::filesystem::absolute(temporary, ec).string();
        journal =
            journal && !ec && g_recoveryFilePath.IsValid() && ZCWorkingFileSwap::RecoveryIsWritable(recovery);
        const std::string previous = journal ? ZCWorkingFileSwap::ReadRecovery(recovery) : std::string();
        // A journal that cannot be written is left out: the rewrite after the rename reports the
        // recovery file's failure.
        if (journal && ZCWorkingFileSwap::WriteRecovery(recovery, previous, pending) != eNoErr)
            journal = false;
        if (std::rename(temporary.c_str(), path) != 0)
        {
            LogString(3, "Failed to put the saved session in place.", kSaveSource, __LINE__);
            // Before the copy goes: a copy missing from a pending recovery file means it was renamed.
            if (journal)
                ZCWorkingFileSwap::WriteRecovery(recovery, previous, "");
            tq_session::safe_delete_file_if_exists(temporary.c_str());
            return -1;
        }
        return eNoErr;
    }
    catch (...)
    {
        LogCurrentException(kSaveSource, __LINE__);
    }
    if (!temporary.empty())
        tq_session::safe_delete_file_if_exists(temporary.c_str());
    return -1;
}

ZTErr ZCTrelliqCore::SaveSession(const char* path, bool markClean, int format, bool keepRecovery1,
                                 bool keepRecovery2)
{
    if (path == nullptr || *path == 0)
        return -1;
    ZTErr result = -1;
    const bool rewriteRecovery = !keepRecovery1 && !keepRecovery2;
    if (format == ZCTQ_SESSION_FILE_FORMAT_DATABASE)
        result = SaveSessionDB(path, rewriteRecovery);
    else if (format == ZCTQ_SESSION_FILE_FORMAT_XML)
    {
        ZCFixedString<511> working;
        GetUntitledSessionFilePath(working);
        if (IsWorkingFile(path, working.c_str()))
            LogString(3, "A session cannot be saved onto its own working file.", kSaveSource, __LINE__);
        else
        {
            // The edits of the last idle passes are in the file too.
            FlushPendingDataToDB();
            const tq_session::ZSDBError exported =
                tq_session::TqxsFileExport::export_to_file(*m_Session, path);
            if (!exported.ok())
                LogString(3, exported.msg().c_str(), kSaveSource, __LINE__);
            result = exported.ok() ? eNoErr : -1;
        }
    }
    else
    {
        LogString(3, "Unknown Session File format.", kSaveSource, __LINE__);
        result = -1;
    }
    if (result != eNoErr)
    {
        LogString(3, ("Unable to save session file: " + std::string(path)).c_str(), kSaveSource, __LINE__);
        return result;
    }
    if (markClean)
        SetSessionDirty(false);
    LogString(1, ("Successfully saved to file: " + std::string(path)).c_str(), kSaveSource, __LINE__);
    if (format == ZCTQ_SESSION_FILE_FORMAT_DATABASE && rewriteRecovery)
        return RewriteRecoveryFile(path);
    return eNoErr;
}

bool ZCTrelliqCore::ReleaseAllRacksThroughGUI(const char* operation)
{
    while (!m_Racks.empty())
    {
        const size_t before = m_Racks.size();
        DoCallback(TQC_REASON_RemoveRack,
                   reinterpret_cast<void*>(static_cast<intptr_t>(m_Racks.front()->GetRackIndex())));
        if (m_Racks.size() == before)
        {
            // A GUI that keeps the rack would be asked forever.
            LogString(3,
                      (std::string(operation != nullptr ? operation : "") +
                       ": the GUI did not release a rack it was asked to remove.")
                          .c_str(),
                      kSaveSource, __LINE__);
            return false;
        }
    }
    return true;
}

ZTErr ZCTrelliqCore::ClearSession(bool)
{
    try
    {
        m_Session->i_lock_updates();
        m_CurrentSnapshot = -1;
        for (int& hot : m_HotSnapshots)
            hot = -1;
        const int mode = m_OperationMode;
        m_OperationMode = 0;
        StartBufferCleaningBatch(nullptr, 0);
        const ZTErr result = ReleaseAllRacksThroughGUI("ClearSession") ? eNoErr : -1;
        m_Session->i_unlock_updates();
        m_OperationMode = mode;
        InitDefaultGroupInfo();
        ClearHotPlugins();
        SetSessionDirty(false);
        ResetUndoHistory();
        if (m_Session->i_is_open())
            m_Session->i_close();
        return result;
    }
    catch (...)
    {
        LogString(3, "Exception occured in ZCTrelliqCore::ClearSession()", kSaveSource, __LINE__);
        return -1;
    }
}
