// The mapping file's written forms.
#include "remote/mapping/ZURemoteMappingForms.h"

#include <stdio.h>

#include "foundation/xml/tree/CXMLElement.h"

using zxZefraV9_7::XML::CXMLElement;

// Builds the XML elements of a mapping file and translates message types to and from their texts.
// Read compares with the same root name and version constants, so writer and reader change
// together. Each New function returns a separate element made with new; the caller joins them as
// the reader expects: "Commands" under the root, "Command" in the list, "MIDI" or "KEYBOARD" in
// the command.
const char kRemoteMappingRootName[] = "TrelliqRemoteControl";
const char kRemoteMappingFileVersion[] = "1.0.0.0";

namespace
{

struct MessageTypeName
{
    const char* text;
    ZERemoteMIDIMessageType type;
};

// Serves both directions, so each text and each type may appear only once. Matching is exact:
// "Note on" is read as eRCMsgNone, which CheckMIDIPart refuses.
const MessageTypeName kMessageTypes[] = {
    {"Control Change", eRCMsgControlChange},
    {"Program Change", eRCMsgProgramChange},
    {"Note On", eRCMsgNoteOn},
    {"Note Off", eRCMsgNoteOff},
    {"RPN Control Change", eRCMsgRPN},
    {"NRPN Control Change", eRCMsgNRPN},
    {"System Exclusive", eRCMsgSystemExclusive},
};

// At least two upper-case digits: 5 becomes "0x05", 300 becomes "0x12C". The longest result, 18
// characters, fits the buffer.
std::string Hex(unsigned long long value)
{
    char text[32];
    snprintf(text, sizeof text, "0x%.2llX", value);
    return text;
}

// A 32-bit field as "0x%.2X" prints it: negative values as their two's complement.
std::string Hex32(int32_t value)
{
    // Without the cast, -1 would be widened to sixteen F digits instead of "0xFFFFFFFF".
    return Hex(static_cast<uint32_t>(value));
}

} // namespace

const char* RemoteMIDIMessageTypeName(ZERemoteMIDIMessageType type)
{
    for (const MessageTypeName& m : kMessageTypes)
        if (m.type == type)
            return m.text;
    return "";
}

ZERemoteMIDIMessageType RemoteMIDIMessageTypeOf(const std::string& text)
{
    for (const MessageTypeName& m : kMessageTypes)
        if (text == m.text)
            return m.type;
    return eRCMsgNone;
}

CXMLElement* NewRemoteMappingRoot(const std::string& applicationVersion, bool enable14BitCC)
{
    CXMLElement* root = new CXMLElement(kRemoteMappingRootName);
    root->push_back(new CXMLElement("FileVersion", kRemoteMappingFileVersion));
    root->push_back(new CXMLElement("TrelliqVersion", applicationVersion));
    root->push_back(new CXMLElement("Enable14BitCC", enable14BitCC ? "1" : "0"));
    return root;
}

CXMLElement* NewRemoteCommandList(long count)
{
    CXMLElement* list = new CXMLElement("Commands");
    // Written as given; adding commands later does not update it.
    list->push_back(new CXMLElement("NumberOfCommands", std::to_string(count)));
    return list;
}

CXMLElement* NewRemoteCommand(const char* name)
{
    CXMLElement* command = new CXMLElement("Command");
    command->push_back(new CXMLElement("Name", name != nullptr ? name : ""));
    return command;
}

CXMLElement* NewRemoteMIDIPart(const char* messageType, int32_t channel, int64_t number, int16_t param,
                               int16_t bigNumber)
{
    const std::string type = messageType != nullptr ? messageType : "";
    CXMLElement* midi = new CXMLElement("MIDI");
    midi->push_back(new CXMLElement("MessageType", type));
    midi->push_back(new CXMLElement("Channel", Hex32(channel)));
    const bool sysEx = RemoteMIDIMessageTypeOf(type) == eRCMsgSystemExclusive;
    // Only System Exclusive keeps the full 64 bits; other types are cut to the low 32.
    midi->push_back(new CXMLElement("Number", sysEx ? Hex(static_cast<uint64_t>(number))
                                                    : Hex(static_cast<uint32_t>(number))));
    // The two marker values stay decimal, "-1" and "-2"; 127 becomes "0x7F".
    midi->push_back(
        new CXMLElement("Param", param == -1 || param == -2 ? std::to_string(param) : Hex32(param)));
    midi->push_back(new CXMLElement("BigNumber", Hex32(bigNumber)));
    return midi;
}

CXMLElement* NewRemoteKeyboardPart(long keyCode)
{
    CXMLElement* keyboard = new CXMLElement("KEYBOARD");
    // Decimal, unlike the MIDI fields, because CheckKeyboardPart reads it as decimal.
    keyboard->push_back(new CXMLElement("KeyCode", std::to_string(keyCode)));
    return keyboard;
}
