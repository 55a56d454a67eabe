// The engine's preferences, debug and recovery-type files ("Trelliq.preferences", "Trelliq.debug").
#include "engine/core/core/ZCTrelliqCore.h"

#include "engine/core/prefs/ZCXMLConfigFile.h"
#include "foundation/files/system/ZESystemFolders.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

using namespace zxZefraV9_7;

namespace
{
const char* const kPrefsSource = "engine/core/core/ZCTrelliqCorePrefs";

// The decimal value of a text: leading blanks and a sign allowed, anything after the digits
// ignored, 0 for no digits; clamped to the int range.
int ToInt(const std::string& text)
{
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool ToFlag(const std::string& text)
{
    return ToInt(text) != 0;
}

// Copies at most size - 1 characters and always ends with a NUL.
void CopyBounded(char* out, size_t size, const std::string& text)
{
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(out, text.data(), n);
    std::memset(out + n, 0, size - n);
}

std::string Text(const ZCXMLConfigFile& file, const char* key)
{
    std::string text;
    file.GetConfigValue(key, text);
    return text;
}

// Reads an int only when the key is present; otherwise the value keeps what it held, or takes the
// given value for absence.
void ReadPresent(const ZCXMLConfigFile& file, const char* key, int& value)
{
    std::string text;
    if (file.GetConfigValue(key, text))
        value = ToInt(text);
}

void ReadPresentOr(const ZCXMLConfigFile& file, const char* key, int& value, int absent)
{
    std::string text;
    value = file.GetConfigValue(key, text) ? ToInt(text) : absent;
}

void ReadPresent(const ZCXMLConfigFile& file, const char* key, bool& value)
{
    std::string text;
    if (file.GetConfigValue(key, text))
        value = ToFlag(text);
}

std::string Signed(int value)
{
    return std::to_string(value);
}

std::string Unsigned(int value)
{
    return std::to_string(static_cast<unsigned>(value));
}

std::string Flag(bool value)
{
    return value ? "1" : "0";
}

std::string Indexed(const char* prefix, int index)
{
    return std::string(prefix) + std::to_string(index);
}

int PortCount(int value)
{
    return value < 0 ? 0 : (value > 16 ? 16 : value);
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
    CopyBounded(prefs.RemoteControl.RemoteControlConfigFile, sizeof prefs.RemoteControl.RemoteControlConfigFile,
                mapping.c_str());
    if (!mapping.IsExist())
        GenerateDefaultRemoteControlConfigFile(versionText);
}

bool ZCTrelliqCore::ReadPreferencesInto(ZCXMLConfigFile& file)
{
    ZCTQ_APPLICATION_PREFERENCES& p = m_Prefs;
    ZCTQ_REMOTECONTROL_PREFERENCES& rc = p.RemoteControl;
    CopyBounded(m_AudioParams.DeviceName, sizeof m_AudioParams.DeviceName, Text(file, "DeviceName"));
    m_AudioParams.SamplingRate = ToInt(Text(file, "SamplingRate"));
    m_AudioParams.BufferSize = ToInt(Text(file, "BufferSize"));
    m_AudioParams.LeftMonitor = ToInt(Text(file, "LeftMonitor"));
    m_AudioParams.RightMonitor = ToInt(Text(file, "RightMonitor"));

    p.LoadLastSession = ToFlag(Text(file, "LoadLastSession"));
    if (p.LoadLastSession)
        CopyBounded(p.LastLoadedSessionFile, sizeof p.LastLoadedSessionFile, Text(file, "LastLoadedSessionFile"));
    p.ShowConfChangeAlert = ToFlag(Text(file, "ShowConfChangeAlert"));
    p.RecallFirstSnapShot = ToFlag(Text(file, "RecallFirstSnapShot"));
    p.VerboseLog = ToFlag(Text(file, "VerboseLog"));
    p.LastOperationMode = ToInt(Text(file, "LastOperationMode"));

    ReadPresent(file, "LastAppViewMode", p.LastAppViewMode);
    ReadPresent(file, "LastSnapshotPaneState", p.LastSnapshotPaneState);
    ReadPresent(file, "LastXPosition", p.LastXPosition);
    ReadPresent(file, "LastYPosition", p.LastYPosition);
    ReadPresent(file, "LastSizeWidth", p.LastSizeWidth);
    ReadPresent(file, "LastSizeHeight", p.LastSizeHeight);
    ReadPresent(file, "LastSizeMaximized", p.LastSizeMaximized);
    ReadPresent(file, "LastRacksViewMode", p.LastRacksViewMode);
    ReadPresent(file, "LastDisplayResolutionX", p.LastDisplayResolutionX);
    ReadPresent(file, "LastDisplayResolutionY", p.LastDisplayResolutionY);

    rc.NumOfMidiActivePortsToUse = PortCount(ToInt(Text(file, "NumOfMidiActivePortsToUse")));
    for (int i = 0; i < rc.NumOfMidiActivePortsToUse; ++i)
    {
        CopyBounded(rc.MidiActivePortsToUse[i], sizeof rc.MidiActivePortsToUse[i],
                    Text(file, Indexed("MidiActivePortsToUse_", i).c_str()));
        rc.MidiActiveInPortsVirtualStatus[i] = ToFlag(Text(file, Indexed("MidiActiveInPortsVirtualStatus", i).c_str()));
    }
    rc.NumOfMidiActiveOutPortsToUse = PortCount(ToInt(Text(file, "NumOfMidiActiveOutPortsToUse")));
    for (int i = 0; i < rc.NumOfMidiActiveOutPortsToUse; ++i)
        CopyBounded(rc.MidiActiveOutPortsToUse[i], sizeof rc.MidiActiveOutPortsToUse[i],
                    Text(file, Indexed("MidiActiveOutPortsToUse_", i).c_str()));

    rc.MidiChannelForSnapshotRecall = ToInt(Text(file, "MidiChannelForSnapshotRecall"));
    rc.MidiUtilizeBSForSnapRecall = ToFlag(Text(file, "MidiUtilizeBSForSnapRecall"));
    for (int i = 0; i < 7; ++i)
    {
        const std::string text = Text(file, Indexed("MidiCtrlMsgForSnapshotGroupNo_", i).c_str());
        if (!text.empty())
            rc.MidiCtrlMsgForSnapshotGroupNo[i] = ToInt(text);
    }
    rc.MidiPickupMode = ToInt(Text(file, "MidiPickupMode")) == 1 ? 1 : 0;

    CopyBounded(rc.RemoteControlConfigFile, sizeof rc.RemoteControlConfigFile, Text(file, "RemoteControlConfigFile"));
    p.ShowControllerStrip = ToFlag(Text(file, "ShowControllerStrip"));
    ReadPresentOr(file, "ControllerStripX", p.ControllerStripX, -1);
    ReadPresentOr(file, "ControllerStripY", p.ControllerStripY, -1);
    ReadPresentOr(file, "EscapeFullScreenX", p.EscapeFullScreenX, -1);
    ReadPresentOr(file, "EscapeFullScreenY", p.EscapeFullScreenY, -1);
    ReadPresent(file, "FullScreenMode", p.FullScreenMode);
    std::string recovery;
    if (file.GetConfigValue("RecoveryType", recovery))
    {
        const int type = ToInt(recovery);
        m_AudioParams.RecoveryType = (type == 0 || type == 1) ? type : 1;
    }
    p.OpenHotPluginPanel = ToFlag(Text(file, "OpenHotPluginPanel"));
    ReadPresent(file, "HotPluginPanelOrientation", p.HotPluginPanelOrientation);
    ReadPresentOr(file, "HotPluginPanelX", p.HotPluginPanelX, -1);
    ReadPresentOr(file, "HotPluginPanelY", p.HotPluginPanelY, -1);

    ZCTQ_ZPAPI_INFO entries[kMaxZpapis];
    std::memcpy(entries, m_Zpapis, sizeof entries);
    int count = m_ZpapiCount;
    if (ReadZPAPIInfo(&file.GetRoot(), entries, &count) == eNoErr)
    {
        std::memcpy(m_Zpapis, entries, sizeof entries);
        m_ZpapiCount = count < 0 ? 0 : (count > kMaxZpapis ? kMaxZpapis : count);
    }
    return true;
}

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
    const ZCTQ_APPLICATION_PREFERENCES& p = m_Prefs;
    const ZCTQ_REMOTECONTROL_PREFERENCES& rc = p.RemoteControl;
    file.SetRootName("Preferences");
    file.SetConfigValue("DeviceName", std::string(m_AudioParams.DeviceName, strnlen(m_AudioParams.DeviceName, 511)));
    file.SetConfigValue("SamplingRate", Unsigned(m_AudioParams.SamplingRate));
    file.SetConfigValue("BufferSize", Unsigned(m_AudioParams.BufferSize));
    file.SetConfigValue("LeftMonitor", Unsigned(m_AudioParams.LeftMonitor));
    file.SetConfigValue("RightMonitor", Unsigned(m_AudioParams.RightMonitor));

    file.SetConfigValue("LoadLastSession", Flag(p.LoadLastSession));
    file.SetConfigValue("LastLoadedSessionFile",
                        p.LoadLastSession ? std::string(p.LastLoadedSessionFile, strnlen(p.LastLoadedSessionFile, 511))
                                          : std::string());
    file.SetConfigValue("ShowConfChangeAlert", Flag(p.ShowConfChangeAlert));
    file.SetConfigValue("RecallFirstSnapShot", Flag(p.RecallFirstSnapShot));
    file.SetConfigValue("VerboseLog", Flag(p.VerboseLog));
    file.SetConfigValue("LastOperationMode", Signed(m_OperationMode));
    file.SetConfigValue("LastAppViewMode", Signed(p.LastAppViewMode));
    file.SetConfigValue("LastSnapshotPaneState", Flag(p.LastSnapshotPaneState));
    file.SetConfigValue("LastXPosition", Signed(p.LastXPosition));
    file.SetConfigValue("LastYPosition", Signed(p.LastYPosition));
    file.SetConfigValue("LastSizeWidth", Unsigned(p.LastSizeWidth));
    file.SetConfigValue("LastSizeHeight", Unsigned(p.LastSizeHeight));
    file.SetConfigValue("LastSizeMaximized", Flag(p.LastSizeMaximized));
    file.SetConfigValue("LastRacksViewMode", Signed(p.LastRacksViewMode));
    file.SetConfigValue("LastDisplayResolutionX", Signed(p.LastDisplayResolutionX));
    file.SetConfigValue("LastDisplayResolutionY", Signed(p.LastDisplayResolutionY));

    const int inputs = PortCount(rc.NumOfMidiActivePortsToUse);
    file.SetConfigValue("NumOfMidiActivePortsToUse", Signed(inputs));
    for (int i = 0; i < inputs; ++i)
    {
        const ZCFixedString<31> name(std::string(rc.MidiActivePortsToUse[i], strnlen(rc.MidiActivePortsToUse[i], 63)));
        file.SetConfigValue(Indexed("MidiActivePortsToUse_", i).c_str(), name.c_str());
        file.SetConfigValue(Indexed("MidiActiveInPortsVirtualStatus", i).c_str(),
                            Flag(rc.MidiActiveInPortsVirtualStatus[i]));
    }
    const int outputs = PortCount(rc.NumOfMidiActiveOutPortsToUse);
    file.SetConfigValue("NumOfMidiActiveOutPortsToUse", Signed(outputs));
    for (int i = 0; i < outputs; ++i)
    {
        const ZCFixedString<31> name(
            std::string(rc.MidiActiveOutPortsToUse[i], strnlen(rc.MidiActiveOutPortsToUse[i], 63)));
        file.SetConfigValue(Indexed("MidiActiveOutPortsToUse_", i).c_str(), name.c_str());
    }

    file.SetConfigValue("MidiChannelForSnapshotRecall", Signed(rc.MidiChannelForSnapshotRecall));
    file.SetConfigValue("MidiUtilizeBSForSnapRecall", Flag(rc.MidiUtilizeBSForSnapRecall));
    for (int i = 0; i < 7; ++i)
        file.SetConfigValue(Indexed("MidiCtrlMsgForSnapshotGroupNo_", i).c_str(),
                            Signed(rc.MidiCtrlMsgForSnapshotGroupNo[i]));
    file.SetConfigValue("MidiPickupMode", Signed(rc.MidiPickupMode));

    file.SetConfigValue("RemoteControlConfigFile",
                        std::string(rc.RemoteControlConfigFile, strnlen(rc.RemoteControlConfigFile, 511)));
    file.SetConfigValue("ShowControllerStrip", Flag(p.ShowControllerStrip));
    file.SetConfigValue("ControllerStripX", Signed(p.ControllerStripX));
    file.SetConfigValue("ControllerStripY", Signed(p.ControllerStripY));
    file.SetConfigValue("EscapeFullScreenX", Signed(p.EscapeFullScreenX));
    file.SetConfigValue("EscapeFullScreenY", Signed(p.EscapeFullScreenY));
    file.SetConfigValue("FullScreenMode", Flag(p.FullScreenMode));
    file.SetConfigValue("RecoveryType", Signed(m_AudioParams.RecoveryType));
    file.SetConfigValue("OpenHotPluginPanel", Flag(p.OpenHotPluginPanel));
    file.SetConfigValue("HotPluginPanelOrientation", Signed(p.HotPluginPanelOrientation));
    file.SetConfigValue("HotPluginPanelX", Signed(p.HotPluginPanelX));
    file.SetConfigValue("HotPluginPanelY", Signed(p.HotPluginPanelY));
}

ZTErr ZCTrelliqCore::WriteApplicationPrefs()
{
    // A new file object, not read first: the file is written whole and keys the engine does not
    // write are dropped.
    ZCXMLConfigFile file(GetPreferencesFilePath());
    if (file.GetPath().GetLastErr() != eNoErr)
        return file.GetPath().GetLastErr();
    WritePreferencesInto(file);
    XML::CXMLElement* zpapis = nullptr;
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

ZTErr ZCTrelliqCore::SetApplicationPrefs(const ZCTQ_APPLICATION_PREFERENCES* prefs, bool)
{
    if (prefs == nullptr)
        return -1;
    m_Prefs = *prefs;
    const ZTErr written = WriteApplicationPrefs();
    ZTErr result = eNoErr;
    if (m_OperationMode != 1)
        result = eNoErr; // the racks' latencies: there are no racks to align yet
    if (!m_Prefs.VerboseLog)
        m_Logger.CloseLogFile();
    else
    {
        m_Logger.SetLogFileNamePrefix(ZCLogger::kDefaultPrefix);
        if (m_Logger.OpenLogFile() != eNoErr)
            m_Prefs.VerboseLog = false;
    }
    return result != eNoErr ? result : written;
}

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
        *out = ToInt(text);
    return eNoErr;
}

bool ZCTrelliqCore::GetVerboseLogState()
{
    ZCXMLConfigFile file(GetPreferencesFilePath());
    if (file.Read() != eNoErr)
        return false;
    return ToFlag(Text(file, "VerboseLog"));
}

void ZCTrelliqCore::ReadDebugFlags()
{
    ZCXMLConfigFile file(GetDebugFilePath());
    if (file.Read() != eNoErr)
        return;
    m_MeasureSnapshotLoads = ToFlag(Text(file, "DebugMeasureSnapshotLoads"));
}

ZTErr ZCTrelliqCore::ReadZPAPIInfo(const XML::CXMLElement* root, ZCTQ_ZPAPI_INFO* entries, int* count)
{
    if (root == nullptr || entries == nullptr || count == nullptr)
        return -1;
    const XML::CXMLElement* zpapis = nullptr;
    for (const XML::CXMLElement* child : root->GetSubElements())
        if (child->GetName() == "ZPAPIs")
        {
            zpapis = child;
            break;
        }
    if (zpapis == nullptr)
        return eNoErr;
    try
    {
        std::string available;
        for (const XML::CXMLElement* child : zpapis->GetSubElements())
            if (child->GetName() == "AvailableZPAPIs")
            {
                available = child->GetText();
                break;
            }
        *count = ToInt(available);
        int filled = 0;
        for (const XML::CXMLElement* zpapi : zpapis->GetSubElements())
        {
            if (filled >= kMaxZpapis)
                break;
            if (zpapi->GetName() != "ZPAPI")
                continue;
            ZCTQ_ZPAPI_INFO& entry = entries[filled++];
            std::memset(&entry, 0, sizeof entry);
            for (const XML::CXMLElement* field : zpapi->GetSubElements())
            {
                const std::string& text = field->GetText();
                if (field->GetName() == "Description")
                    CopyBounded(entry.Description, sizeof entry.Description, text);
                else if (field->GetName() == "Version")
                    CopyBounded(entry.Version, sizeof entry.Version, text);
                else if (field->GetName() == "ZPAPIPath")
                    CopyBounded(entry.ZPAPIPath, sizeof entry.ZPAPIPath, text);
                else if (field->GetName() == "PluginsFolderPath")
                    CopyBounded(entry.PluginsFolderPath, sizeof entry.PluginsFolderPath, text);
                else if (field->GetName() == "Vendor")
                    CopyBounded(entry.Vendor, sizeof entry.Vendor, text);
                else if (field->GetName() == "Selected")
                    entry.Selected = ToFlag(text);
            }
        }
        // The count never names more entries than were read.
        if (*count < 0)
            *count = 0;
        if (*count > filled)
            *count = filled;
    }
    catch (...)
    {
        return -1;
    }
    return eNoErr;
}

ZTErr ZCTrelliqCore::WriteZPAPIInfo(XML::CXMLElement** out, const ZCTQ_ZPAPI_INFO* entries, int count)
{
    if (out == nullptr)
        return -1;
    *out = nullptr;
    try
    {
        XML::CXMLElement* zpapis = new XML::CXMLElement("ZPAPIs");
        zpapis->push_back(new XML::CXMLElement("AvailableZPAPIs", std::to_string(count).c_str()));
        for (int i = 0; entries != nullptr && i < count && i < kMaxZpapis; ++i)
        {
            const ZCTQ_ZPAPI_INFO& entry = entries[i];
            XML::CXMLElement* zpapi = new XML::CXMLElement("ZPAPI");
            zpapi->push_back(new XML::CXMLElement("Description", ZCFixedString<511>(entry.Description).c_str()));
            zpapi->push_back(new XML::CXMLElement("Version", ZCFixedString<511>(entry.Version).c_str()));
            zpapi->push_back(new XML::CXMLElement("ZPAPIPath", ZCFixedString<511>(entry.ZPAPIPath).c_str()));
            zpapi->push_back(
                new XML::CXMLElement("PluginsFolderPath", ZCFixedString<511>(entry.PluginsFolderPath).c_str()));
            zpapi->push_back(new XML::CXMLElement("Selected", entry.Selected ? "1" : "0"));
            zpapi->push_back(new XML::CXMLElement("Vendor", ZCFixedString<511>(entry.Vendor).c_str()));
            zpapis->push_back(zpapi);
        }
        *out = zpapis;
    }
    catch (...)
    {
        return -1;
    }
    return eNoErr;
}
