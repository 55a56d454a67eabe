// The MIDI front end: settings, tables and the translation of events into commands.
#include "remote/midicontrol/ZCMIDIRemoteControlInterface.h"

#include <stdio.h>
#include <string.h>

#include "remote/mapping/ZURemoteFailedParams.h"
#include "remote/mapping/ZCRemoteControlMappingFile.h"
#include "remote/mapping/ZURemoteCommandNames.h"
#include "remote/midi/ZCTQMIDIInPort.h"
#include "remote/midi/ZCTQMIDIInPortManager.h"
#include "remote/midi/ZCTQMIDIOutPort.h"

using zxZefraV9_7::zxMIDI::ZefraMidiEvent;
namespace zxMIDI = zxZefraV9_7::zxMIDI;

namespace
{

// Incoming MIDI is matched against three maps of ready command templates: short messages, System
// Exclusive, and RPN/NRPN. SetRemoteControlParams stores the settings, opens the ports and fills
// the maps. DoIdle empties the port manager's queue, which calls the two notification methods;
// they parse the event, copy the matching template, put in the event's value and call
// ExecuteCommand. Parsing short messages keeps state between events (coarse controller halves,
// banks, the RPN parser), so they have to be parsed in arrival order.
const int kNoSuchPort = -1;

ZCTQ_REMOTECONTROL_COMMAND Template(uint32_t code, intptr_t data, int32_t kind, int32_t stored,
                                    const char* name)
{
    ZCTQ_REMOTECONTROL_COMMAND t;
    memset(&t, 0, sizeof t);
    t.commandCode = code;
    t.commandData = data;
    t.valueKind = kind;
    t.storedValue = stored;
    // One byte less than the field is copied at most, so the zero left by memset ends even a
    // truncated name.
    if (name != nullptr)
        strncpy(t.commandName, name, sizeof t.commandName - 1);
    return t;
}

template <typename Port> std::vector<std::string> PortNames(const std::vector<Port*>& ports)
{
    std::vector<std::string> names;
    for (const Port* port : ports)
        names.push_back(port->PortName());
    return names;
}

int SetStatus(ZCTQMIDIPort* port, bool active)
{
    // An unknown name and a port that cannot be opened both give -1.
    return port != nullptr ? port->SetActive(active) : kNoSuchPort;
}

int GetStatus(const ZCTQMIDIPort* port, bool& active)
{
    // An unknown name leaves active unwritten, so the caller has to test the result first.
    if (port == nullptr)
        return kNoSuchPort;
    active = port->Active();
    return 0;
}

// Activates the first count named ports that exist (names of 64 characters, maybe without a NUL):
// 29 with the name for one that fails, 0 for one that opens, as the result so far. The number opened.
template <typename Find>
int ActivateConfigured(const char (*names)[64], int count, Find find, ZCTQ_RC_FAILED_PARAMS* problems,
                       int& result)
{
    int opened = 0;
    char name[65];
    // At most 16 names are read whatever the count says; a count of 20 tries names 0 to 15.
    for (int i = 0; i < count && i < 16; ++i)
    {
        memcpy(name, names[i], 64);
        name[64] = '\0';
        ZCTQMIDIPort* port = find(name);
        // A device that is not connected leaves no problem record; for inputs, the caller notices
        // it from the number opened.
        if (port == nullptr)
            continue;
        if (port->SetActive(true) != 0)
        {
            AddFailedParameter(problems, eRCPortNotOpened, name, nullptr);
            result = eRCPortNotOpened;
        }
        else
        {
            ++opened;
            result = 0;
        }
    }
    return opened;
}

uint32_t ShortKey(unsigned status, unsigned number)
{
    // The status byte, channel included, sits above the 7-bit number: status 0xB2 with number 7
    // gives 0xB207.
    return ((status & 0xFF) << 8) | (number & 0x7F);
}

uint32_t RPNKey(unsigned channel, bool nrpn, unsigned parameter)
{
    // The parameter takes bits 0 to 13, the NRPN flag bit 14 and the channel the bits from 15 up,
    // so the fields cannot collide. Channel 1, NRPN, parameter 5 gives 0xC005.
    return ((channel & 0x0F) << 15) | (nrpn ? (1u << 14) : 0u) | (parameter & 0x3FFF);
}

} // namespace

ZCMIDIRemoteControlInterface::ZCMIDIRemoteControlInterface(ZCGenericRemoteControlClient* client)
    : ZCGenericRemoteControlInterface(client), m_Ports(nullptr), m_NumberOfCommands(0),
      m_ControlPair(nullptr), m_SysExPair(nullptr), m_14BitMode(false)
{
    memset(&m_Settings, 0, sizeof m_Settings);
    // -1 stands for no recall channel and, below, for no group controller. The 0 left by memset
    // would be a real channel or controller number.
    m_Settings.MidiChannelForSnapshotRecall = -1;
    for (int32_t& g : m_Settings.MidiCtrlMsgForSnapshotGroupNo)
        g = -1;
    memset(m_MSB, 0, sizeof m_MSB);
    memset(m_Bank, 0, sizeof m_Bank);
    try
    {
        // Queued delivery makes the notifications run inside DoIdle and not on the timer thread,
        // so the tables, banks and pairs need no lock.
        m_Ports = new ZCTQMIDIInPortManager(this, ZCTQMIDIInPortManager::eNotifyQueued, false, kQueueLimit);
    }
    catch (...)
    {
        m_Ports = nullptr;
    }
    if (m_Ports == nullptr)
        throw -4001;
}

ZCMIDIRemoteControlInterface::~ZCMIDIRemoteControlInterface()
{
    // The manager's callbacks fill the pairs, so its reference is dropped before they are freed.
    if (m_Ports != nullptr)
        m_Ports->Release();
    m_Ports = nullptr;
    delete m_ControlPair;
    delete m_SysExPair;
}

int ZCMIDIRemoteControlInterface::SetRemoteControlParams(const void* settings, void* problems)
{
    if (settings == nullptr)
        return 0;
    // The whole structure is copied, so the caller's pointer has to cover a full
    // ZCTQ_REMOTECONTROL_PREFERENCES.
    memcpy(&m_Settings, settings, sizeof m_Settings);
    auto* record = static_cast<ZCTQ_RC_FAILED_PARAMS*>(problems);
    const int a = InitializePorts(record);
    // With no configured input open the tables are not rebuilt and keep their earlier entries.
    if (a == eRCNoInputPortOpened)
        return a;
    const int b = BuildCommandMappingTable(record);
    // A mapping problem outranks a port problem: eRCPortNotOpened from the ports and -1 from the
    // tables returns -1.
    return b != 0 ? b : a;
}

int ZCMIDIRemoteControlInterface::ValidateRemoteControlParams()
{
    return 0;
}

int ZCMIDIRemoteControlInterface::DoIdle()
{
    // Queued MIDI is delivered from this call. If it comes too rarely, the queue passes its limit
    // of 100 and loses its oldest events.
    return m_Ports != nullptr ? m_Ports->DoIdle(kIdleBudgetMs) : 0;
}

int ZCMIDIRemoteControlInterface::GetNumberOfPorts()
{
    return m_Ports != nullptr ? static_cast<int>(m_Ports->InPorts().size()) : 0;
}

std::vector<std::string> ZCMIDIRemoteControlInterface::GetPortsList()
{
    return m_Ports != nullptr ? PortNames(m_Ports->InPorts()) : std::vector<std::string>();
}

std::vector<std::string> ZCMIDIRemoteControlInterface::GetOutPortsList()
{
    return m_Ports != nullptr ? PortNames(m_Ports->OutPorts()) : std::vector<std::string>();
}

int ZCMIDIRemoteControlInterface::SetPortStatus(const std::string& name, bool active)
{
    return SetStatus(m_Ports != nullptr ? m_Ports->FindInPortByName(name) : nullptr, active);
}

int ZCMIDIRemoteControlInterface::GetPortStatus(const std::string& name, bool& active)
{
    return GetStatus(m_Ports != nullptr ? m_Ports->FindInPortByName(name) : nullptr, active);
}

int ZCMIDIRemoteControlInterface::SetOutPortStatus(const std::string& name, bool active)
{
    return SetStatus(m_Ports != nullptr ? m_Ports->FindOutPortByName(name) : nullptr, active);
}

int ZCMIDIRemoteControlInterface::GetOutPortStatus(const std::string& name, bool& active)
{
    return GetStatus(m_Ports != nullptr ? m_Ports->FindOutPortByName(name) : nullptr, active);
}

int ZCMIDIRemoteControlInterface::InitializePorts(ZCTQ_RC_FAILED_PARAMS* problems)
{
    if (m_Ports == nullptr)
        return 0;
    // Closing every port first keeps one that was dropped from the settings from staying open.
    for (ZCTQMIDIInPort* port : m_Ports->InPorts())
        port->SetActive(false);
    for (ZCTQMIDIOutPort* port : m_Ports->OutPorts())
        port->SetActive(false);
    // Half-received controllers, banks and RPN state from before would otherwise combine with the
    // first messages of the newly opened ports.
    memset(m_MSB, 0, sizeof m_MSB);
    memset(m_Bank, 0, sizeof m_Bank);
    m_RNRPN.Clear();

    int result = 0;
    // The low 16 bits alone are the count: 0x10002 means 2 inputs.
    const int inputs = m_Settings.NumOfMidiActivePortsToUse & 0xFFFF;
    const int opened = ActivateConfigured(
        m_Settings.MidiActivePortsToUse, inputs,
        [this](const char* n) { return m_Ports->FindInPortByName(n); }, problems, result);
    ActivateConfigured(
        m_Settings.MidiActiveOutPortsToUse, m_Settings.NumOfMidiActiveOutPortsToUse,
        [this](const char* n) { return m_Ports->FindOutPortByName(n); }, problems, result);
    // For inputs the counts decide, because result holds just the outcome of the last port tried.
    // With 3 configured, 2 opened and one absent, result may be 0 here and becomes
    // eRCPortNotOpened.
    if (inputs > 0)
    {
        if (opened == 0)
            result = eRCNoInputPortOpened;
        else if (opened != inputs)
            result = eRCPortNotOpened;
    }
    return result;
}

template <typename Key>
int ZCMIDIRemoteControlInterface::Enter(std::map<Key, ZCTQ_REMOTECONTROL_COMMAND>& table, Key key,
                                        const ZCTQ_REMOTECONTROL_COMMAND& entry,
                                        ZCTQ_RC_FAILED_PARAMS* problems)
{
    // emplace leaves an existing entry alone, so the first command to claim a key keeps it and the
    // later one is just reported.
    auto inserted = table.emplace(key, entry);
    if (inserted.second)
        return 0;
    AddFailedParameter(problems, eRCDuplicateKey, entry.commandName, inserted.first->second.commandName);
    return eRCDuplicateKey;
}

int ZCMIDIRemoteControlInterface::BuildCommandMappingTable(ZCTQ_RC_FAILED_PARAMS* problems)
{
    try
    {
        // Clearing comes before anything can fail, so no entry from the earlier settings survives
        // an error.
        m_ShortTable.clear();
        m_SysExTable.clear();
        m_RPNTable.clear();
        int result = 0;

        // The extra byte ends a path that fills the whole settings field.
        char path[sizeof m_Settings.RemoteControlConfigFile + 1];
        memcpy(path, m_Settings.RemoteControlConfigFile, sizeof m_Settings.RemoteControlConfigFile);
        path[sizeof path - 1] = '\0';
        ZCRemoteControlMappingFile file;
        bool fileUsable = false;
        if (path[0] != '\0')
        {
            if (file.Read(path, problems) == 0)
            {
                fileUsable = true;
                // The mode has to be known before the snapshot entries are made, since their
                // offsets depend on it.
                m_14BitMode = file.Enable14BitCC();
            }
            else
                result = -1;
        }

        const int c = m_Settings.MidiChannelForSnapshotRecall;
        if (c < -1 || c > 15)
        {
            AddFailedParameter(problems, eRCSnapshotRecallChannel, nullptr, nullptr);
            result = -1;
        }
        else if (c >= 0)
        {
            char name[64];
            for (int n = 0; n < 128; ++n)
            {
                snprintf(name, sizeof name, "Recall Snapshot %d", n);
                // The table is still empty and the numbers differ, so no key can clash here.
                // Entered ahead of the file's commands, these win: with channel 2, a file command
                // on program 5 finds key 0xC205 taken and is reported as a duplicate.
                m_ShortTable.emplace(ShortKey(0xC0 | c, n),
                                     Template(TQRC_RECALL_SNAPSHOT_NUMBER, n, 1, 0, name));
            }
            // Group controllers are entered just when bank select is not in use, as each is
            // another way to reach numbers above 127.
            if (!m_Settings.MidiUtilizeBSForSnapRecall)
            {
                for (int k = 0; k < 7; ++k)
                {
                    const int g = m_Settings.MidiCtrlMsgForSnapshotGroupNo[k];
                    if (g == -1)
                        continue;
                    snprintf(name, sizeof name, "%d", k);
                    if (g < -1 || g > 127)
                    {
                        AddFailedParameter(problems, eRCSnapshotGroupController, name, nullptr);
                        result = -1;
                        continue;
                    }
                    // Each group starts 128 snapshots after the one before. Without 14-bit mode
                    // the offset is 128 times larger because the notification shifts the sum right
                    // by 7: k = 1 with value 5 gives 32768 + 645 = 33413, and shifted 261, which
                    // is 2 * 128 + 5.
                    const int32_t stored = m_14BitMode ? 128 * (k + 1) : 16384 * (k + 1);
                    if (Enter(m_ShortTable, ShortKey(0xB0 | c, g),
                              Template(TQRC_RECALL_SNAPSHOT_NUMBER, 0, 2, stored, name), problems) != 0)
                        result = -1;
                }
            }
        }

        // The snapshot entries need no mapping file, so they stay usable when none could be read.
        if (!fileUsable)
            return result;
        m_NumberOfCommands = file.NumberOfCommands();
        for (const auto* command : file.Commands())
        {
            // A command without a MIDI part is no problem and is passed over, though
            // NumberOfCommands has counted it.
            if (ZCRemoteControlMappingFile::MIDIPart(command) == nullptr)
                continue;
            const std::string name = ZCRemoteControlMappingFile::CommandName(command);
            ZSRemoteMIDIMapping m;
            const int problem = ZCRemoteControlMappingFile::CheckMIDIPart(command, m);
            // A faulty command is reported and skipped, and the rest of the file is still entered.
            if (problem != 0)
            {
                AddFailedParameter(problems, problem, name.c_str(), nullptr);
                result = -1;
                continue;
            }
            // A param of -1 keeps the fixed argument, -2 takes the value from the event, and
            // another number has to equal the event's value for the command to fire.
            const int32_t kind = m.param == -1 ? 1 : m.param == -2 ? 2 : 3;
            const int32_t stored = kind == 3 ? m.param : 0;
            // Numbers in the file count from 1 and the argument from 0: 3 becomes 2, while 0 or
            // less becomes 0.
            const intptr_t data = m.command.number > 0 ? m.command.number - 1 : 0;
            const ZCTQ_REMOTECONTROL_COMMAND entry =
                Template(m.command.code, data, kind, stored, name.c_str());
            int entered = 0;
            switch (m.type)
            {
            case eRCMsgRPN:
            case eRCMsgNRPN:
                entered =
                    Enter(m_RPNTable, RPNKey(m.channel, m.type == eRCMsgNRPN, m.bigNumber), entry, problems);
                break;
            case eRCMsgSystemExclusive:
                entered = Enter(m_SysExTable, m.sysExNumber, entry, problems);
                break;
            default:
            {
                // A type not named here is entered as note off, 0x80. Note on for channel 0,
                // number 60, gives key 0x903C.
                const unsigned status = m.type == eRCMsgControlChange   ? 0xB0
                                        : m.type == eRCMsgProgramChange ? 0xC0
                                        : m.type == eRCMsgNoteOn        ? 0x90
                                                                        : 0x80;
                entered =
                    Enter(m_ShortTable, ShortKey(status | (m.channel & 0x0F), m.number), entry, problems);
                break;
            }
            }
            if (entered != 0)
                result = -1;
        }
        return result;
    }
    catch (...)
    {
        return -1;
    }
}

void ZCMIDIRemoteControlInterface::MIDIDataReceivedNotification(ZCTQMIDIInPort*, ZefraMidiEvent event)
{
    // This runs ahead of the filters, so an event that maps to no command still counts as
    // activity.
    ActionReceived();
    if (event.m_eventType != zxMIDI::eMidiNoteOn && event.m_eventType != zxMIDI::eMidiControlChange &&
        event.m_eventType != zxMIDI::eMidiProgramChange)
        return;
    ZCTQ_REMOTECONTROL_COMMAND command;
    memset(&command, 0, sizeof command);
    if (ParseRemoteControlEventIntoCommand(event, command) != 0)
        return;
    if (command.commandCode == TQRC_RECALL_SNAPSHOT_NUMBER)
    {
        const int c = m_Settings.MidiChannelForSnapshotRecall;
        if (m_Settings.MidiUtilizeBSForSnapRecall)
        {
            // The bank is the recall channel's, whichever channel the event came on. Bank 2 and
            // program 5 give 2 * 128 + 5 = 261.
            if (c >= 0 && c <= 15)
                command.commandData += static_cast<intptr_t>(m_Bank[c]) * 128;
        }
        else if (!m_14BitMode && command.valueKind == 2)
            command.commandData >>= 7;
    }
    ExecuteCommand(command);
}

void ZCMIDIRemoteControlInterface::HandPair(ZCTQ_REMOTECONTROL_COMMAND& command, bool sysEx, int32_t value)
{
    ZCTQ_RC_PLUGIN_CONTROL_PARAM*& pair = sysEx ? m_SysExPair : m_ControlPair;
    // The pair is made on first use and then reused, so a receiver has to read it before the next
    // command of the same family overwrites it.
    if (pair == nullptr)
        pair = new ZCTQ_RC_PLUGIN_CONTROL_PARAM();
    // The index has to be taken before commandData is replaced by the pointer.
    pair->index = static_cast<int32_t>(command.commandData);
    pair->value = value;
    command.commandData = reinterpret_cast<intptr_t>(pair);
}

int ZCMIDIRemoteControlInterface::ParseRemoteControlEventIntoCommand(const ZefraMidiEvent& event,
                                                                     ZCTQ_REMOTECONTROL_COMMAND& command)
{
    const unsigned char* bytes = event.GetEventData();
    if (bytes == nullptr)
        return -1;
    bool consumed = false;
    // The RPN parser sees the event first. A message it consumes without completing a value ends
    // here, so it cannot also fire as an ordinary controller.
    const ZCRNRPNParser::Result assembled = m_RNRPN.MIDIDataReceived(event, consumed);
    const bool completed = assembled.kind != ZCRNRPNParser::eNone;
    if (consumed && !completed)
        return -1;

    unsigned status = bytes[0];
    unsigned d1 = bytes[1] & 0x7F;
    const unsigned d2 = bytes[2] & 0x7F;
    const unsigned ch = status & 0x0F;
    const bool controlChange = (status & 0xF0) == 0xB0;
    // Multiplying by 129 repeats the 7 bits in both halves, so the full range is reached: 0 stays
    // 0, 64 gives 8256 and 127 gives 16383.
    uint32_t v = (d2 * 129) & 0x3FFF;
    bool fourteenBit = false;

    if (!completed && controlChange)
    {
        // Controllers 0 to 31 are coarse halves that are stored without firing; 32 to 63 complete
        // them and are looked up under the coarse number. Controller 7 with 100, then 39 with 5,
        // gives 12800 + 5 = 12805 for controller 7.
        if (m_14BitMode && d1 <= 63)
        {
            if (d1 <= 31)
            {
                m_MSB[ch][d1] = static_cast<uint16_t>((d2 << 7) & 0x3F80);
                return -1;
            }
            v = (m_MSB[ch][d1 - 32] & 0x3F80) | d2;
            d1 -= 32;
            fourteenBit = true;
            if (d1 == 0)
                m_Bank[ch] = static_cast<uint16_t>(v);
        }
        else if (!m_14BitMode)
        {
            // Controller 0 starts a new bank with its fine half cleared and 32 adds that half:
            // values 1, then 2, give 130. Both go on to the lookup, so they can be mapped as well.
            if (d1 == 0)
                m_Bank[ch] = static_cast<uint16_t>((d2 << 7) & 0x3F80);
            else if (d1 == 32)
                m_Bank[ch] |= static_cast<uint16_t>(d2);
        }
    }
    // By MIDI convention a note on with velocity 0 is a note off. Just the key changes; bytes[0]
    // stays 0x90, so the value rules further down still apply.
    if ((status & 0xF0) == 0x90 && d2 == 0)
        status = 0x80 | ch;

    const ZCTQ_REMOTECONTROL_COMMAND* found = nullptr;
    // A completed RPN or NRPN is looked up in its own table, not under the controller that
    // finished it.
    if (completed)
    {
        v = assembled.value & 0x7FFF;
        fourteenBit = true;
        auto it = m_RPNTable.find(
            RPNKey(assembled.channel, assembled.kind == ZCRNRPNParser::eNRPN, assembled.parameterNumber));
        if (it != m_RPNTable.end())
            found = &it->second;
    }
    else
    {
        auto it = m_ShortTable.find(ShortKey(status, d1));
        if (it != m_ShortTable.end())
            found = &it->second;
    }
    if (found == nullptr)
        return -1;
    // The template is copied because the steps below change the argument. Some of them still
    // return -1 afterwards, so the caller has to go by the result and not by the contents of
    // command.
    command = *found;

    const unsigned type = bytes[0] & 0xF0;
    if (type != 0x90 && type != 0xB0)
    {
        // Program change: the template's argument stands (a pair command still gets its pair).
        if (RemoteCommandCarriesPair(command.commandCode))
            HandPair(command,
                     !(command.commandCode == TQRC_CONTINUOUS_CONTROL ||
                       command.commandCode == TQRC_DISCRETE_CONTROL),
                     0);
        return 0;
    }
    const bool pair = RemoteCommandCarriesPair(command.commandCode);
    // Continuous and discrete control share one pair; other pair commands use the System Exclusive
    // one, even when a short message triggers them.
    const bool controlPair =
        command.commandCode == TQRC_CONTINUOUS_CONTROL || command.commandCode == TQRC_DISCRETE_CONTROL;
    switch (command.valueKind)
    {
    // Any value fires a fixed argument, so controller 64 sending 127 and then 0 executes the
    // command twice.
    case 1:
        if (pair)
            HandPair(command, !controlPair, 0);
        return 0;
    case 3:
    {
        // A 7-bit message is compared by its raw byte: a stored 64 matches velocity 64, where the
        // spread value 8256 would not.
        const uint32_t compared = fourteenBit ? v : d2;
        if (compared != static_cast<uint32_t>(command.storedValue))
            return -1;
        if (pair)
            HandPair(command, !controlPair, 0);
        return 0;
    }
    case 2:
        if (pair)
            HandPair(command, !controlPair, static_cast<int32_t>(v));
        else
            command.commandData = static_cast<intptr_t>(v) + command.storedValue;
        return 0;
    default:
        return -1;
    }
}

void ZCMIDIRemoteControlInterface::SysExMIDIDataReceivedNotification(ZCTQMIDIInPort*, ZefraMidiEvent* event)
{
    ActionReceived();
    // The event is just read and not freed here, as it belongs to the manager.
    if (event == nullptr || event->m_eventType != zxMIDI::eMidiSystemExclusive)
        return;
    ZCTQ_REMOTECONTROL_COMMAND command;
    memset(&command, 0, sizeof command);
    if (ParseSysExEventIntoCommand(event, command) == 0)
        ExecuteCommand(command);
}

int ZCMIDIRemoteControlInterface::ParseSysExEventIntoCommand(const ZefraMidiEvent* event,
                                                             ZCTQ_REMOTECONTROL_COMMAND& command)
{
    if (event == nullptr || event->GetEventData() == nullptr || event->GetEventDataLength() < 18)
        return -1;
    const unsigned char* b = event->GetEventData();
    // These fixed bytes select the messages handled here; bytes 2, 5 and 12 play no part in the
    // match.
    if (b[1] != 0x43 || b[3] != 0x3E || b[4] != 0x11)
        return -1;
    // Six 7-bit bytes form a 42-bit key with byte 6 highest, the form the table's sysExNumber has
    // to have. Bytes ending in 1, 2 after four zeros give 130.
    const uint64_t key =
        (static_cast<uint64_t>(b[6] & 0x7F) << 35) | (static_cast<uint64_t>(b[7] & 0x7F) << 28) |
        (static_cast<uint64_t>(b[8] & 0x7F) << 21) | (static_cast<uint64_t>(b[9] & 0x7F) << 14) |
        (static_cast<uint64_t>(b[10] & 0x7F) << 7) | static_cast<uint64_t>(b[11] & 0x7F);
    auto it = m_SysExTable.find(key);
    if (it == m_SysExTable.end())
        return -1;
    // Four bytes make a 28-bit number, and the shift by 4 moves its top bit into the sign
    // position. Four bytes of 0x7F give 0xFFFFFFF0, which is -16, and a last byte of 1 alone gives
    // 16.
    const uint32_t raw = ((static_cast<uint32_t>(b[13]) << 21) | (static_cast<uint32_t>(b[14] & 0x7F) << 14) |
                          (static_cast<uint32_t>(b[15] & 0x7F) << 7) | static_cast<uint32_t>(b[16] & 0x7F))
                         << 4;
    const int32_t value = static_cast<int32_t>(raw);
    // Just entries that take their value from the event fire here; a fixed or compared argument is
    // refused.
    if (it->second.valueKind != 2)
        return -1;
    command = it->second;
    // Here even continuous and discrete control use the System Exclusive pair. Without a pair the
    // value replaces the template's argument.
    if (RemoteCommandCarriesPair(command.commandCode))
        HandPair(command, true, value);
    else
        command.commandData = value;
    return 0;
}
