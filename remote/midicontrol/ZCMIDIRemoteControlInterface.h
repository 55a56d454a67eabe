// ZCMIDIRemoteControlInterface: the MIDI front end. It opens the configured MIDI ports, builds its
// lookup tables from the settings and the mapping file, and turns each MIDI event delivered from the
// idle pass into a remote-control command for its client.
#pragma once

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "engineapi/TQCTypes.h"
#include "remote/command/ZCGenericRemoteControlInterface.h"
#include "remote/midi/ZCRNRPNParser.h"
#include "remote/midi/ZCTQMIDIInPortManagerClient.h"

class ZCTQMIDIInPortManager;

class ZCMIDIRemoteControlInterface : public ZCGenericRemoteControlInterface,
                                     public ZCTQMIDIInPortManagerClient
{
public:
    static constexpr unsigned kQueueLimit = 100;
    static constexpr unsigned kIdleBudgetMs = 50;

    // Throws -4001 when PortMidi cannot be initialised.
    explicit ZCMIDIRemoteControlInterface(ZCGenericRemoteControlClient* client);
    ~ZCMIDIRemoteControlInterface() override;

    int SetRemoteControlParams(const void* settings, void* problems) override;
    int ValidateRemoteControlParams() override;
    int DoIdle() override;
    int GetNumberOfPorts() override;
    std::vector<std::string> GetPortsList() override;
    int SetPortStatus(const std::string& name, bool active) override;
    int GetPortStatus(const std::string& name, bool& active) override;

    // Deactivates every port and activates the configured ones: 29 (with the port's name) for one
    // that fails; 30 when inputs were configured and none opened.
    virtual int InitializePorts(ZCTQ_RC_FAILED_PARAMS* problems);
    // Rebuilds the three lookup tables from the settings and the mapping file.
    virtual int BuildCommandMappingTable(ZCTQ_RC_FAILED_PARAMS* problems);
    void MIDIDataReceivedNotification(ZCTQMIDIInPort* port,
                                      zxZefraV9_7::zxMIDI::ZefraMidiEvent event) override;
    // 0 when the event gives a command (filled in).
    virtual int ParseRemoteControlEventIntoCommand(const zxZefraV9_7::zxMIDI::ZefraMidiEvent& event,
                                                   ZCTQ_REMOTECONTROL_COMMAND& command);
    void SysExMIDIDataReceivedNotification(ZCTQMIDIInPort* port,
                                           zxZefraV9_7::zxMIDI::ZefraMidiEvent* event) override;
    virtual std::vector<std::string> GetOutPortsList();
    virtual int SetOutPortStatus(const std::string& name, bool active);
    virtual int GetOutPortStatus(const std::string& name, bool& active);

    int ParseSysExEventIntoCommand(const zxZefraV9_7::zxMIDI::ZefraMidiEvent* event,
                                   ZCTQ_REMOTECONTROL_COMMAND& command);

    ZCTQMIDIInPortManager* PortManager() const { return m_Ports; }
    bool Is14BitMode() const { return m_14BitMode; }
    size_t ShortMessageEntries() const { return m_ShortTable.size(); }
    size_t SysExEntries() const { return m_SysExTable.size(); }
    size_t RPNEntries() const { return m_RPNTable.size(); }

private:
    // The settings fields this interface keeps, up to the mapping-file path.
    typedef ZCTQ_REMOTECONTROL_PREFERENCES Settings;

    // Adds a template; 28 (with the earlier name) when the key is taken.
    template <typename Key>
    int Enter(std::map<Key, ZCTQ_REMOTECONTROL_COMMAND>& table, Key key,
              const ZCTQ_REMOTECONTROL_COMMAND& entry, ZCTQ_RC_FAILED_PARAMS* problems);
    // Points commandData at the family's pair, holding {index, value}.
    void HandPair(ZCTQ_REMOTECONTROL_COMMAND& command, bool sysEx, int32_t value);

    ZCTQMIDIInPortManager* m_Ports;
    Settings m_Settings;
    std::map<uint32_t, ZCTQ_REMOTECONTROL_COMMAND> m_ShortTable;
    std::map<uint64_t, ZCTQ_REMOTECONTROL_COMMAND> m_SysExTable;
    std::map<uint32_t, ZCTQ_REMOTECONTROL_COMMAND> m_RPNTable;
    int32_t m_NumberOfCommands;
    ZCTQ_RC_PLUGIN_CONTROL_PARAM* m_ControlPair;
    ZCTQ_RC_PLUGIN_CONTROL_PARAM* m_SysExPair;
    bool m_14BitMode;
    uint16_t m_MSB[16][32];
    ZCRNRPNParser m_RNRPN;
    uint16_t m_Bank[16];
};
