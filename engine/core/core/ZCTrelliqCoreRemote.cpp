// Remote-control glue: commands and notices from the remote controls go to the GUI; the GUI's
// key events and port questions go to the remote controls; the mapping-file watcher; the default
// mapping file.
#include "engine/core/core/ZCTrelliqCore.h"

#include "engine/core/prefs/ZCXMLConfigFile.h"
#include "engine/core/rack/ZCTrelliqRack.h"
#include "engine/core/remote/ZUEngineRemoteControls.h"
#include "foundation/files/system/ZESystemFolders.h"
#include "remote/keyboard/ZCKeyboardRemoteControlInterface.h"
#include "remote/midicontrol/ZCMIDIRemoteControlInterface.h"
#include "remote/watcher/ZCFileChangeNotificationManagerMac.h"

#include <cstring>

using namespace zxZefraV9_7;

namespace
{
const uint32_t kShowRackCommand = 0x80000069u;

// The caller's field must be a full 64 bytes, because all of it is written on each call.
void CopyName(char* out, const std::string& name)
{
    // At most 63 characters and a NUL in a 64-byte field.
    const size_t n = name.size() < 63 ? name.size() : 63;
    std::memcpy(out, name.data(), n);
    // Zeroing the whole rest ends the string and clears what the field held before: a 5-character
    // name is followed by 59 zero bytes, a 70-character one is cut to 63 and gets one.
    std::memset(out + n, 0, 64 - n);
}
} // namespace

int ZCTrelliqCore::RemoteControlActionReceived()
{
    return static_cast<int>(DoCallback(TQC_REASON_RemoteActionReceived, nullptr));
}

int ZCTrelliqCore::ExecuteRemoteControlCommand(const ZCTQ_REMOTECONTROL_COMMAND& command)
{
    // While the dummy rack's menu is open this command is dropped: the GUI gets no callback and
    // the sender gets 0.
    if (command.commandCode == kShowRackCommand && m_DummyRack != nullptr && m_DummyRack->IsMenuOpen())
        return 0;
    // The command code itself serves as the callback reason, so codes must not clash with the
    // TQC_REASON values. One with the top bit set, such as 0x80000069, arrives as a negative int.
    return static_cast<int>(
        DoCallback(static_cast<int>(command.commandCode), reinterpret_cast<void*>(command.commandData)));
}

int ZCTrelliqCore::GetProgressStatus()
{
    return static_cast<int>(DoCallback(TQC_REASON_RemoteProgress, nullptr));
}

void ZCTrelliqCore::FileChangedNotification()
{
    // Only the notice goes out, without a path; nothing is reloaded here.
    DoCallback(TQC_REASON_MappingFileChanged, nullptr);
}

ZTErr ZCTrelliqCore::RemoteCommandAborted(int code)
{
    EngineRPCCommandAborted(m_RPCInterface, code);
    return eNoErr;
}

ZTErr ZCTrelliqCore::HandleKeyboardEvent(const ZCTQ_KEYEVENT& event)
{
    if (m_KeyboardInterface == nullptr)
        return -12001;
    return m_KeyboardInterface->KeyboardDataReceivedNotification(event);
}

ZTErr ZCTrelliqCore::GetRemoteControlPortsInfo(const ZCTQ_REMOTECONTROL_PROTOCOL* protocol,
                                               ZCTQ_REMOTECONTROL_PORTS_INFO* info)
{
    // These cases also answer eNoErr but leave info untouched, so a caller cannot tell from the
    // result that it was filled.
    if (protocol == nullptr || info == nullptr || *protocol != ZCTQ_REMOTECONTROL_PROTOCOL_MIDI)
        return eNoErr;
    info->reserved = 0;
    info->inputPortCount = m_MIDIInterface != nullptr ? m_MIDIInterface->GetNumberOfPorts() : 0;
    if (m_MIDIInterface == nullptr)
    {
        info->outputPortCount = 0;
        return eNoErr;
    }
    // The first 16 ports of each list: name and active flag.
    auto fill = [this](const std::vector<std::string>& names, char(*out)[64], uint8_t* status, bool inputs)
    {
        // Declared outside the loop because it is also the result, the number of entries written:
        // 20 names give 16, 3 names give 3.
        int n = 0;
        for (; n < static_cast<int>(names.size()) && n < 16; ++n)
        {
            CopyName(out[n], names[n]);
            // Reset for each port, so a status query that sets nothing reports the port as
            // inactive, not with its predecessor's state.
            bool active = false;
            if (inputs)
                m_MIDIInterface->GetPortStatus(names[n], active);
            else
                m_MIDIInterface->GetOutPortStatus(names[n], active);
            status[n] = active ? 1 : 0;
        }
        return n;
    };
    fill(m_MIDIInterface->GetPortsList(), info->inputPortNames, info->inputPortStatus, true);
    info->outputPortCount =
        fill(m_MIDIInterface->GetOutPortsList(), info->outputPortNames, info->outputPortStatus, false);
    return eNoErr;
}

ZTErr ZCTrelliqCore::SetAndValidateRemoteControlParams(const ZCTQ_REMOTECONTROL_PREFERENCES* prefs,
                                                       ZCTQ_RC_FAILED_PARAMS* midiProblems,
                                                       ZCTQ_RC_FAILED_PARAMS* keyboardProblems)
{
    int a = 0;
    int b = 0;
    // Both interfaces get the preferences even if the first refuses them, so each can fill its own
    // problem list. A missing interface counts as success.
    if (m_MIDIInterface != nullptr)
        a = m_MIDIInterface->SetRemoteControlParams(prefs, midiProblems);
    if (m_KeyboardInterface != nullptr)
        b = m_KeyboardInterface->SetRemoteControlParams(prefs, keyboardProblems);
    if (a == 0 && b == 0 && prefs != nullptr)
    {
        const std::string path(prefs->RemoteControlConfigFile, strnlen(prefs->RemoteControlConfigFile, 511));
        // An empty path leaves an existing watcher on its old file.
        if (!path.empty())
        {
            if (m_FileWatcher == nullptr)
                a = ChkAndConstuctFileChangeNotificationManager(path.c_str());
            // Tested again because the creation above may have failed, in which case its error
            // stays in a. An unchanged path causes no call.
            if (m_FileWatcher != nullptr &&
                std::strncmp(m_FileWatcher->GetFilePath().c_str(), path.c_str(), 512) != 0)
                a = m_FileWatcher->ChangeFileToBeNotified(path.c_str());
        }
    }
    // The MIDI or watcher error wins: a = -3 and b = -7 return -3.
    return a != 0 ? a : b;
}

ZTErr ZCTrelliqCore::ChkAndConstuctFileChangeNotificationManager(const char* path)
{
    // An existing watcher is kept and path ignored; moving it to another file is the caller's job.
    if (m_FileWatcher != nullptr)
        return eNoErr;
    // A constructor that throws an int hands its error code to the caller; any other exception
    // becomes -1.
    try
    {
        m_FileWatcher = new ZCFileChangeNotificationManagerMac(this, path);
    }
    catch (int code)
    {
        m_FileWatcher = nullptr;
        return code;
    }
    catch (...)
    {
        m_FileWatcher = nullptr;
        return -1;
    }
    return eNoErr;
}

FM::ZCStPath ZCTrelliqCore::GetDefaultRemoteControlConfigFilePath()
{
    FM::ZCStPath path(eUserDomain, eZefraPreferencesFolder);
    path.Append(kDefaultMappingFileName);
    return path;
}

void ZCTrelliqCore::GenerateDefaultRemoteControlConfigFile(const std::string& versionText)
{
    ZCXMLConfigFile file(GetDefaultRemoteControlConfigFilePath());
    file.SetRootName("TrelliqRemoteControl");
    file.SetConfigValue("FileVersion", "1.0.0.0");
    // Keeps the text before the first space, so "1.2.3 beta" is stored as "1.2.3". Without a
    // space, find gives npos and substr keeps it all.
    file.SetConfigValue("TrelliqVersion", versionText.substr(0, versionText.find(' ')));
    file.SetConfigValue("Commands", "");
    file.Write();
}
