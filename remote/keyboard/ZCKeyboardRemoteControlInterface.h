// ZCKeyboardRemoteControlInterface: the keyboard front end. Single keys (engine key codes 33 to 126)
// mapped in the "KEYBOARD" parts of the mapping file become remote-control commands.
#pragma once

#include <stdint.h>

#include <map>

#include "engineapi/TQCTypes.h"
#include "remote/command/ZCGenericRemoteControlInterface.h"

class ZCKeyboardRemoteControlInterface : public ZCGenericRemoteControlInterface
{
public:
    // The answer for a key without a mapping (the GUI then uses the key itself).
    static constexpr int kKeyNotMapped = -12001;

    explicit ZCKeyboardRemoteControlInterface(ZCGenericRemoteControlClient* client);
    ~ZCKeyboardRemoteControlInterface() override;

    int SetRemoteControlParams(const void* settings, void* problems) override;
    int ValidateRemoteControlParams() override;
    int GetNumberOfPorts() override;
    std::vector<std::string> GetPortsList() override;
    int SetPortStatus(const std::string& name, bool active) override;
    int GetPortStatus(const std::string& name, bool& active) override;

    // Rebuilds the key table from the mapping file.
    virtual int BuildCommandMappingTable(ZCTQ_RC_FAILED_PARAMS* problems);
    // Sends the key's command to the client: 0, or kKeyNotMapped (the client is not called).
    virtual int KeyboardDataReceivedNotification(const ZCTQ_KEYEVENT& event);
    virtual int ParseKeyboardEventIntoCommand(const ZCTQ_KEYEVENT& event,
                                              ZCTQ_REMOTECONTROL_COMMAND& command);

    size_t Entries() const { return m_Keys.size(); }

private:
    ZCTQ_REMOTECONTROL_PREFERENCES m_Settings;
    std::map<int32_t, ZCTQ_REMOTECONTROL_COMMAND> m_Keys;
    int32_t m_NumberOfCommands;
    ZCTQ_RC_PLUGIN_CONTROL_PARAM m_ContinuousPairs[8];
    ZCTQ_RC_PLUGIN_CONTROL_PARAM m_DiscretePairs[8];
};
