// The engine's preferences, debug and recovery-type files ("Trelliq.preferences", "Trelliq.debug").
#include "engine/core/core/ZCTrelliqCore.h"

#include "engine/core/prefs/ZCXMLConfigFile.h"
#include "engine/core/prefs/ZUPreferenceRecords.h"
#include "foundation/files/system/ZESystemFolders.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <cstring>

using namespace zxZefraV9_7;

namespace
{
// Moves the engine's settings between its members and XML files on disk. Defaults are laid down
// first, reading puts the file's values over the preferences, audio parameters and ZPAPI table,
// and writing builds the whole file from the same members. The getters for recovery type and
// verbose logging open the file themselves and leave the members alone, so they answer from what
// was last saved.
const char* const kPrefsSource = "engine/core/core/ZCTrelliqCorePrefs";

// Copies at most size - 1 characters and always ends with a NUL.
void CopyBounded(char* out, size_t size, const std::string& text)
{
    // The size includes the NUL and must be at least 1, since size - 1 would wrap around at 0.
    // With size 8, a text of 10 characters keeps 7, and a text of 3 is followed by 5 zero bytes.
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(out, text.data(), n);
    std::memset(out + n, 0, size - n);
}
} // namespace

FM::ZCStPath ZCTrelliqCore::GetPreferencesFilePath()
{
    FM::ZCStPath path(eUserDomain, eZefraPreferencesFolder);
    path.Append(kPreferencesFileName);
    return path;
}

FM::ZCStPath ZCTrelliqCore::GetDebugFilePath()
{
    FM::ZCStPath path(eUserDomain, eZefraPreferencesFolder);
    path.Append(kDebugFileName);
    return path;
}

// Resets more than the record passed in: the ZPAPI table and the audio parameters of the engine
// itself go back to their defaults too. Call it before reading the file, or the loaded values are
// lost.
void ZCTrelliqCore::GetDefaultPref(ZCTQ_APPLICATION_PREFERENCES& prefs, const std::string& versionText)
{
    std::memset(m_Zpapis, 0, sizeof m_Zpapis);
    m_ZpapiCount = 0;
    std::memset(m_CurrentZpapiVersion, 0, sizeof m_CurrentZpapiVersion);
    std::memset(&m_AudioParams, 0, sizeof m_AudioParams);
    m_AudioParams.SamplingRate = 44100;
    m_AudioParams.BufferSize = 1024;
    m_AudioParams.LeftMonitor = 1;
    m_AudioParams.RightMonitor = 2;
    m_AudioParams.RecoveryType = 1;

    // Fields not set below stay 0 or false from this call, so a new field with another default
    // needs its own line after it. Clearing by bytes also means the record must stay plain data,
    // without members such as std::string.
    std::memset(&prefs, 0, sizeof prefs);
    prefs.ShowConfChangeAlert = true;
    prefs.LastAppViewMode = 1;
    prefs.LastXPosition = -1;
    prefs.LastYPosition = -1;
    prefs.LastDisplayResolutionX = -1;
    prefs.LastDisplayResolutionY = -1;
    prefs.LastRacksViewMode = 1;
    prefs.RemoteControl.MidiChannelForSnapshotRecall = -1;
    for (int32_t& group : prefs.RemoteControl.MidiCtrlMsgForSnapshotGroupNo)
        group = -1;
    prefs.ControllerStripX = -1;
    prefs.ControllerStripY = -1;
    prefs.EscapeFullScreenX = -1;
    prefs.EscapeFullScreenY = -1;
    prefs.HotPluginPanelX = -1;
    prefs.HotPluginPanelY = -1;

    const FM::ZCStPath mapping = GetDefaultRemoteControlConfigFilePath();
    CopyBounded(prefs.RemoteControl.RemoteControlConfigFile,
                sizeof prefs.RemoteControl.RemoteControlConfigFile, mapping.c_str());
    // The mapping file is generated only when there is none, so an existing one keeps its content.
    if (!mapping.IsExist())
        GenerateDefaultRemoteControlConfigFile(versionText);
}

// The values go from the file into the engine's members, not the other way, and the result is true
// in every case.
bool ZCTrelliqCore::ReadPreferencesInto(ZCXMLConfigFile& file)
{
    ReadPreferenceRecords(file, m_Prefs, m_AudioParams, m_Zpapis, m_ZpapiCount);
    return true;
}

// Any failed read is reported as eFMFileNotFound and leaves the members as they were. After a
// crash the values are still loaded, but they are not added to the database.
ZTErr ZCTrelliqCore::ReadApplicationPrefs(bool crashed)
{
    ZCXMLConfigFile file(GetPreferencesFilePath());
    if (file.Read() != eNoErr)
        return eFMFileNotFound;
    ReadPreferencesInto(file);
    if (crashed)
        return eNoErr;
    return AddPreferenceItemsToDB();
}

void ZCTrelliqCore::WritePreferencesInto(ZCXMLConfigFile& file) const
{
    WritePreferenceRecords(file, m_Prefs, m_AudioParams, m_OperationMode);
}

ZTErr ZCTrelliqCore::WriteApplicationPrefs()
{
    // A new file object, not read first: the file is written whole and keys the engine does not
    // write are dropped.
    ZCXMLConfigFile file(GetPreferencesFilePath());
    // The path is checked before anything is built, so a bad path returns its own error and
    // nothing is written.
    if (file.GetPath().GetLastErr() != eNoErr)
        return file.GetPath().GetLastErr();
    WritePreferencesInto(file);
    XML::CXMLElement* zpapis = nullptr;
    // When the ZPAPI element cannot be built, the file is still written, just without it.
    if (WriteZPAPIInfo(&zpapis, m_Zpapis, m_ZpapiCount) == eNoErr)
        file.AppendElement(zpapis);
    const ZTErr err = file.Write();
    if (err != eNoErr)
        LogString(3, "Failed to write the preferences file", kPrefsSource, __LINE__);
    return err;
}

ZTErr ZCTrelliqCore::GetApplicationPrefs(ZCTQ_APPLICATION_PREFERENCES* out) const
{
    if (out == nullptr)
        return -1;
    *out = m_Prefs;
    return eNoErr;
}

// The file is written before the latencies and the log are brought in line, and a failed write
// does not stop those steps. If both the write and the latency update fail, the latency error is
// returned.
ZTErr ZCTrelliqCore::SetApplicationPrefs(const ZCTQ_APPLICATION_PREFERENCES* prefs, bool)
{
    if (prefs == nullptr)
        return -1;
    m_Prefs = *prefs;
    const ZTErr written = WriteApplicationPrefs();
    ZTErr result = eNoErr;
    if (m_OperationMode != 1)
        result = UpdateRackLatencies(); // ---- latency ----
    if (!m_Prefs.VerboseLog)
        m_Logger.CloseLogFile();
    else
    {
        m_Logger.SetLogFileNamePrefix(ZCLogger::kDefaultPrefix);
        // A log that cannot be opened switches verbose logging off in memory only. The file was
        // written earlier and keeps the value that was asked for.
        if (m_Logger.OpenLogFile() != eNoErr)
            m_Prefs.VerboseLog = false;
    }
    return result != eNoErr ? result : written;
}

// The answer is 1, the same as the default recovery type, when the file cannot be read or has no
// such key. Only the unreadable file is also reported as an error.
ZTErr ZCTrelliqCore::GetRecoveryType(int* out)
{
    if (out == nullptr)
        return -1;
    *out = 1;
    ZCXMLConfigFile file(GetPreferencesFilePath());
    if (file.Read() != eNoErr)
        return eFMFileNotFound;
    std::string text;
    if (file.GetConfigValue("RecoveryType", text))
        *out = PreferenceInt(text);
    return eNoErr;
}

// Needs no loaded preferences, because it reads the file itself. A file that cannot be read counts
// as verbose logging switched off.
bool ZCTrelliqCore::GetVerboseLogState()
{
    ZCXMLConfigFile file(GetPreferencesFilePath());
    if (file.Read() != eNoErr)
        return false;
    return PreferenceInt(PreferenceText(file, "VerboseLog")) != 0;
}

void ZCTrelliqCore::ReadDebugFlags()
{
    ZCXMLConfigFile file(GetDebugFilePath());
    // Without a debug file the flag keeps the value it had.
    if (file.Read() != eNoErr)
        return;
    m_MeasureSnapshotLoads = PreferenceInt(PreferenceText(file, "DebugMeasureSnapshotLoads")) != 0;
}

ZTErr ZCTrelliqCore::ReadZPAPIInfo(const XML::CXMLElement* root, ZCTQ_ZPAPI_INFO* entries, int* count)
{
    return ReadZPAPIElement(root, entries, count);
}

ZTErr ZCTrelliqCore::WriteZPAPIInfo(XML::CXMLElement** out, const ZCTQ_ZPAPI_INFO* entries, int count)
{
    return WriteZPAPIElement(out, entries, count);
}
