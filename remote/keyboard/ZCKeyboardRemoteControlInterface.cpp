// The keyboard front end's table and key translation.
#include "remote/keyboard/ZCKeyboardRemoteControlInterface.h"

#include <string.h>

#include "remote/mapping/ZURemoteFailedParams.h"
#include "remote/mapping/ZCRemoteControlMappingFile.h"

// Turns key events into remote-control commands by way of a table built from the mapping file.
// SetRemoteControlParams copies the settings and rebuilds m_Keys; each key event is then looked up
// there and a copy of its entry goes to ExecuteCommand. Entries for continuous and discrete
// controls carry the address of an element of m_ContinuousPairs or m_DiscretePairs, so those
// commands must not outlive this object. The methods take no lock, so a rebuild and a key event
// must not overlap. A keyboard has no ports, hence the fixed answers of the port methods.
ZCKeyboardRemoteControlInterface::ZCKeyboardRemoteControlInterface(ZCGenericRemoteControlClient* client)
    : ZCGenericRemoteControlInterface(client), m_NumberOfCommands(0)
{
    memset(&m_Settings, 0, sizeof m_Settings);
    memset(m_ContinuousPairs, 0, sizeof m_ContinuousPairs);
    memset(m_DiscretePairs, 0, sizeof m_DiscretePairs);
}

ZCKeyboardRemoteControlInterface::~ZCKeyboardRemoteControlInterface()
{
    m_Keys.clear();
}

int ZCKeyboardRemoteControlInterface::SetRemoteControlParams(const void* settings, void* problems)
{
    // Null settings count as success and leave the current settings and key table as they were.
    if (settings == nullptr)
        return 0;
    memcpy(&m_Settings, settings, sizeof m_Settings);
    return BuildCommandMappingTable(static_cast<ZCTQ_RC_FAILED_PARAMS*>(problems));
}

int ZCKeyboardRemoteControlInterface::ValidateRemoteControlParams()
{
    return 0;
}

int ZCKeyboardRemoteControlInterface::GetNumberOfPorts()
{
    return 0;
}

std::vector<std::string> ZCKeyboardRemoteControlInterface::GetPortsList()
{
    return std::vector<std::string>();
}

int ZCKeyboardRemoteControlInterface::SetPortStatus(const std::string&, bool)
{
    return 0;
}

int ZCKeyboardRemoteControlInterface::GetPortStatus(const std::string&, bool&)
{
    return 0;
}

int ZCKeyboardRemoteControlInterface::BuildCommandMappingTable(ZCTQ_RC_FAILED_PARAMS* problems)
{
    try
    {
        // Cleared before anything can fail, so a failed read leaves no keys of the previous file
        // behind.
        m_Keys.clear();
        // One byte longer than the field, so a path that fills the field without a NUL still gets
        // one.
        char path[sizeof m_Settings.RemoteControlConfigFile + 1];
        memcpy(path, m_Settings.RemoteControlConfigFile, sizeof m_Settings.RemoteControlConfigFile);
        path[sizeof path - 1] = '\0';
        if (path[0] == '\0')
            return 0;
        ZCRemoteControlMappingFile file;
        if (file.Read(path, problems) != 0)
            return -1;
        m_NumberOfCommands = file.NumberOfCommands();
        int result = 0;
        for (const auto* command : file.Commands())
        {
            if (ZCRemoteControlMappingFile::KeyboardPart(command) == nullptr)
                continue;
            const std::string name = ZCRemoteControlMappingFile::CommandName(command);
            int key = 0;
            ZSRemoteCommandName found{0, 0, false};
            const int problem = ZCRemoteControlMappingFile::CheckKeyboardPart(command, key, found);
            // A bad command is recorded and skipped while the rest still enter the table, so -1
            // can come with a partly filled table.
            if (problem != 0)
            {
                AddFailedParameter(problems, problem, name.c_str(), nullptr);
                result = -1;
                continue;
            }
            ZCTQ_REMOTECONTROL_COMMAND entry;
            memset(&entry, 0, sizeof entry);
            entry.commandCode = found.code;
            entry.commandData = -1;
            strncpy(entry.commandName, name.c_str(), sizeof entry.commandName - 1);
            if (found.code == TQRC_CONTINUOUS_CONTROL || found.code == TQRC_DISCRETE_CONTROL)
            {
                // A keyboard lookup gives n from 1 to 8 for a numbered name, which fits the eight
                // elements: "Continuous Control #3" uses element 2. Two keys with the same command
                // share that element.
                ZCTQ_RC_PLUGIN_CONTROL_PARAM& pair =
                    (found.code == TQRC_CONTINUOUS_CONTROL ? m_ContinuousPairs
                                                           : m_DiscretePairs)[found.number - 1];
                pair.index = found.number - 1;
                pair.value = -1;
                entry.commandData = reinterpret_cast<intptr_t>(&pair);
            }
            else if (found.number > 0)
                entry.commandData = found.number - 1;
            // emplace keeps the entry already there: the first command of a key wins, and a later
            // one is recorded with its own name first and the holder's name second.
            auto inserted = m_Keys.emplace(key, entry);
            if (!inserted.second)
            {
                AddFailedParameter(problems, eRCDuplicateKey, name.c_str(),
                                   inserted.first->second.commandName);
                result = -1;
            }
        }
        return result;
    }
    catch (...)
    {
        // Entries added before the exception stay in the table.
        return -1;
    }
}

int ZCKeyboardRemoteControlInterface::KeyboardDataReceivedNotification(const ZCTQ_KEYEVENT& event)
{
    ZCTQ_REMOTECONTROL_COMMAND command;
    memset(&command, 0, sizeof command);
    const int parsed = ParseKeyboardEventIntoCommand(event, command);
    if (parsed != 0)
        return parsed;
    ExecuteCommand(command);
    return 0;
}

int ZCKeyboardRemoteControlInterface::ParseKeyboardEventIntoCommand(const ZCTQ_KEYEVENT& event,
                                                                    ZCTQ_REMOTECONTROL_COMMAND& command)
{
    auto it = m_Keys.find(event.keyCode);
    if (it == m_Keys.end())
        return kKeyNotMapped;
    command = it->second;
    return 0;
}
