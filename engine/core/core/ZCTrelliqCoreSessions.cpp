// The working session file, the recovery file and the engine's bridge to the session database:
// batches, the info row, the process-API rows and the latency groups.
#include "engine/core/core/ZCTrelliqCore.h"

#include "engine/core/core/ZCWorkingFileSwap.h"

#include "audio/devices/ZCTQAudioDevice.h"
#include "foundation/files/io/ZUWholeFile.h"
#include "foundation/files/objects/ZUFileSystemObjects.h"
#include "foundation/files/system/ZESystemFolders.h"
#include "foundation/memory/ZCStMemObj.h"
#include "session/sqlite/SqlFileUtils.h"
#include "session/sqlite/TemporaryBeside.h"

#include <cstdio>
#include <cstring>
#include <memory>

using namespace zxZefraV9_7;

namespace
{
const char* const kSessionSource = "engine/core/core/ZCTrelliqCoreSessions";
// GetRecoveryFile looks at no more than this many bytes of the recovery file, so a longer text is
// cut there.
const size_t kRecoveryTextLimit = 1023;
} // namespace

// A failure inside a batch keeps a code of its own, -15501, so that callers can tell it from the
// other database errors, which all become -1.
ZTErr ZCTrelliqCore::MapZSDBErrorToZTErr(int code)
{
    return code == tq_session::eDB_FailedInBatch ? -15501 : -1;
}

// Opens a transaction that CommitBatchDBOperation must end. AddZPAPIToDB puts its delete and its
// insert between the two so that they are stored together.
ZTErr ZCTrelliqCore::BeginBatchDBOperation()
{
    const tq_session::ZSDBError result = m_Session->i_begin_batch();
    return result.ok() ? eNoErr : MapZSDBErrorToZTErr(result.code);
}

ZTErr ZCTrelliqCore::CommitBatchDBOperation()
{
    const tq_session::ZSDBError result = m_Session->i_commit_batch();
    return result.ok() ? eNoErr : MapZSDBErrorToZTErr(result.code);
}

// Builds the path of the working file and creates its folder when that is not there yet. A folder
// that cannot be created is only logged and out still gets the path, so a caller learns of the
// trouble when it uses the file.
void ZCTrelliqCore::GetUntitledSessionFilePath(ZCFixedString<511>& out)
{
    FM::ZCStPath folder(eUserDomain, eZefraAppDataFolder);
    if (!folder.IsExist() && FM::CreateFolder(folder) != eNoErr)
        LogString(3, "Failed to create appDirPath(eUserDomain, eZefraAppDataFolder) dir", kSessionSource,
                  __LINE__);
    folder.Append("Untitled_native.tqdb");
    out = folder.GetNativePathString();
}

// Either reopens the working file as it stands, or builds an empty database and fills it. The
// reopening path returns early: it adds no groups, ignores addPreferenceItems and leaves the
// recovery file alone.
ZTErr ZCTrelliqCore::CreateNewSession(bool openExisting, bool addPreferenceItems)
{
    ZCFixedString<511> path;
    GetUntitledSessionFilePath(path);
    // When openExisting is set but there is no working file, control falls through to the creation
    // below.
    if (openExisting && FM::ZCStPath(path.c_str()).IsExist())
    {
        const tq_session::ZSDBError opened = m_Session->i_open(path.c_str(), m_UpgradeScripts);
        if (!opened.ok())
        {
            LogString(3, opened.msg().c_str(), kSessionSource, __LINE__);
            return -1;
        }
        return eNoErr;
    }
    // Without a creation script there is nothing to create the database from: the old file stays.
    // The new database is made beside the working file and takes its place with the recovery file
    // naming it, so that no moment pairs the new file with the name of the session it replaced.
    std::string fresh;
    bool created = false;
    if (!m_SchemaScript.empty())
    {
        tq_session::TemporaryBeside beside(path.c_str());
        if (beside.ok())
        {
            // From here on this method cleans up after itself: the failure branch below deletes
            // the file by the name kept in fresh.
            beside.release();
            fresh = beside.path();
            std::remove(fresh.c_str()); // the schema script makes the database file itself
            std::unique_ptr<tq_session::TQSession> target(tq_session::TQSession::create());
            // The new database has to be both created and closed before it counts, because the
            // file is moved into place afterwards.
            created = target->i_create_new_db_using_schema_cmd(fresh.c_str(), m_SchemaScript.c_str()).ok() &&
                      target->i_close().ok();
        }
    }
    if (created)
    {
        // The current session is closed only now that its replacement is complete, so a failed
        // build leaves it open. The same session object is then reopened on the new file.
        if (m_Session->i_is_open())
            m_Session->i_close();
        ZCWorkingFileSwap swap(path.c_str(), RecoveryFilePath());
        created = swap.Place(fresh, path.c_str()) == eNoErr;
        swap.Discard();
        // The file is opened only if it was put in place. A failed opening also clears created and
        // so ends in the failure branch.
        created = created && m_Session->i_open(path.c_str(), m_UpgradeScripts).ok();
    }
    // Shared exit for a missing schema script, an unavailable temporary, and a failed build, swap
    // or opening. fresh is empty if no temporary was made, and then there is nothing to delete.
    if (!created)
    {
        if (!fresh.empty())
            tq_session::safe_delete_file_if_exists(fresh.c_str());
        LogString(3, "Failed to create Untitled session file using schema.", kSessionSource, __LINE__);
        return -1;
    }
    // The groups are the required part: without them the result is -1, and both the recovery file
    // and the tuning are skipped. A failure of the preference items does not change the result.
    ZTErr result = AddGroupsToDB();
    if (result != eNoErr)
    {
        LogString(3, "Error adding Groups to New Session.", kSessionSource, __LINE__);
        result = -1;
    }
    if (addPreferenceItems)
        AddPreferenceItemsToDB();
    if (result == eNoErr)
    {
        // The new session has no saved file yet, so the recovery file names the working file
        // itself. This failure and one of the tuning below are only logged; the session still
        // counts as created.
        if (WriteRecoveryFile(path.c_str()) != eNoErr)
            LogString(3, "Error adding session file path to recovery file.", kSessionSource, __LINE__);
        if (!m_Session->i_tune_db().ok())
            LogString(3, "Failed to run database tuning operations.", kSessionSource, __LINE__);
    }
    return result;
}

// Gives an empty string when no valid recovery path is set; callers that need a real path test
// g_recoveryFilePath themselves.
std::string ZCTrelliqCore::RecoveryFilePath() const
{
    return g_recoveryFilePath.IsValid() ? std::string(g_recoveryFilePath.GetNativePathString().c_str())
                                        : std::string();
}

// The empty last argument says that no copy is pending. SaveSessionDB is the one that passes a
// pending path, for the time around its rename.
ZTErr ZCTrelliqCore::WriteRecoveryFile(const char* sessionPath)
{
    if (!g_recoveryFilePath.IsValid())
        return eFMIllegalPathRef;
    return ZCWorkingFileSwap::WriteRecovery(RecoveryFilePath(), sessionPath, "");
}

// Copies the start of the recovery text into buffer, cut to fit. With a non-null buffer and a
// length of 0 or less nothing is copied, and the result only tells whether there is a text: eNoErr
// if so, eFMFileNotFound if not.
ZTErr ZCTrelliqCore::GetRecoveryFile(char* buffer, int length)
{
    if (buffer == nullptr)
        return -1;
    // Emptied first, so that the failure returns below leave a valid empty string.
    if (length > 0)
        buffer[0] = 0;
    if (!g_recoveryFilePath.IsValid())
        return eFMFileNotFound;
    Utils::ZCStMemObj block;
    if (FM::ReadFileToZCStMemObj(g_recoveryFilePath, block) != eNoErr || block.GetPtrSize() == 0)
        return eFMFileNotFound;
    size_t size = block.GetPtrSize() < kRecoveryTextLimit ? block.GetPtrSize() : kRecoveryTextLimit;
    // The file need not hold a NUL, so the search for one is bounded by the bytes read. A file
    // that starts with a NUL counts as having no text.
    size = strnlen(block.GetPtr(), size);
    if (size == 0)
        return eFMFileNotFound;
    if (length <= 0)
        return eNoErr;
    // At most length - 1 characters and a NUL: the buffer is never written past its size.
    const size_t n = size < static_cast<size_t>(length - 1) ? size : static_cast<size_t>(length - 1);
    // With length 10, a text of 25 characters gives n = 9 and the NUL goes to buffer[9]; a text of
    // 5 is copied whole and the NUL goes to buffer[5].
    std::memcpy(buffer, block.GetPtr(), n);
    buffer[n] = 0;
    return eNoErr;
}

// Returns -8 when the session is not open and -1 when the row cannot be written, so a caller can
// tell the two apart.
ZTErr ZCTrelliqCore::AddInfoToDB()
{
    if (m_Session && !m_Session->i_is_open())
        return -8;
    tq_session::InfoData info;
    info.m_application = "Trelliq Native";
    info.m_speed_of_sound = m_SpeedOfSound;
    info.m_monitor_level = double(m_MonitorGain);
    // Without a current device the row gets a rate of 44100 and a buffer of 512.
    info.m_sampling_rate = m_CurrentDevice != nullptr ? m_CurrentDevice->CurrentSamplingRate() : 44100;
    info.m_buffer_size = m_CurrentDevice != nullptr ? m_CurrentDevice->CurrentBufferSize() : 512;
    info.m_network_buffer_size = 40;
    info.m_driver_buffer_size = 256;
    if (!m_Session->i_set_info(info).ok())
    {
        LogString(3, "Error setting Info in DB.", kSessionSource, __LINE__);
        return -1;
    }
    return eNoErr;
}

ZTErr ZCTrelliqCore::AddZPAPIToDB()
{
    tq_session::VecZPAPIInfo rows;
    for (int i = 0; i < m_ZpapiCount; ++i)
    {
        const ZCTQ_ZPAPI_INFO& e = m_Zpapis[i];
        // Each text ends at its first NUL or after 512 characters, whichever comes first.
        rows.emplace_back(std::string(e.ZPAPIPath, strnlen(e.ZPAPIPath, 512)),
                          std::string(e.Description, strnlen(e.Description, 512)),
                          std::string(e.Version, strnlen(e.Version, 512)),
                          std::string(e.PluginsFolderPath, strnlen(e.PluginsFolderPath, 512)), e.Selected,
                          std::string(e.Vendor, strnlen(e.Vendor, 512)));
    }
    // A session opened on the machine that saved it most often stores this very list: it is not
    // written again (nor the file synced for it).
    tq_session::VecZPAPIInfo stored;
    // A list that cannot be read counts as different, so it is written anew.
    if (m_Session->i_get_zpapi_info(stored).ok() && stored == rows)
        return eNoErr;
    // The list is replaced in one transaction: one commit for the rows removed and written, and a
    // write that fails leaves the stored list as it was.
    BeginBatchDBOperation();
    ZTErr err = eNoErr;
    if (!m_Session->i_delete_all_zpapis().ok())
    {
        LogString(3, "Error deleting ZPAPIs from DB.", kSessionSource, __LINE__);
        err = -1;
    }
    // An empty list is stored by the deletion alone. After a failed deletion nothing is inserted,
    // so new rows are not mixed with old ones.
    if (err == eNoErr && !rows.empty() && !m_Session->i_insert_zpapis(rows).ok())
    {
        LogString(3, "Error inserting ZPAPIs in DB.", kSessionSource, __LINE__);
        err = -1;
    }
    // The commit is called after a failure too, because the batch begun above has to be ended. Its
    // own error is logged only if no earlier step has reported one.
    if (CommitBatchDBOperation() != eNoErr && err == eNoErr)
    {
        LogString(3, "Error storing ZPAPIs in DB.", kSessionSource, __LINE__);
        err = -1;
    }
    return err;
}

// The info row goes first, and if it fails the process-API rows are not tried. The first error met
// is returned.
ZTErr ZCTrelliqCore::AddPreferenceItemsToDB()
{
    ZTErr err = AddInfoToDB();
    if (err != eNoErr)
    {
        LogString(3, "Error adding Info to New Session.", kSessionSource, __LINE__);
        return err;
    }
    err = AddZPAPIToDB();
    if (err != eNoErr)
        LogString(3, "Error adding ZPAPI to New Session.", kSessionSource, __LINE__);
    return err;
}

// Stores 17 rows, numbered 0 to 16, in one insert.
ZTErr ZCTrelliqCore::AddGroupsToDB()
{
    tq_session::VecGroupInfo groups;
    for (int number = 0; number <= 16; ++number)
    {
        ZCTQ_GROUP_INFO info;
        // Row 16 holds the group that GetGroupInfo knows as -1; rows 0 to 15 are asked for under
        // their own numbers.
        GetGroupInfo(number == 16 ? -1 : number, &info);
        // The name is read no further than its array, even if it fills that without a NUL.
        groups.emplace_back(number, std::string(info.name, strnlen(info.name, sizeof info.name)),
                            info.latencyType, info.latencyUnit, info.latencyValue);
    }
    if (!m_Session->i_insert_groups(groups).ok())
    {
        LogString(3, "Error inserting Groups in DB.", kSessionSource, __LINE__);
        return -1;
    }
    return eNoErr;
}
