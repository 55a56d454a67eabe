// Reading and checking the mapping file.
#include "remote/mapping/ZCRemoteControlMappingFile.h"

#include <sys/stat.h>

#include "foundation/xml/serial/ZCXMLFile.h"
#include "foundation/xml/tree/ZUXMLSubElements.h"
#include "remote/mapping/ZURemoteFailedParams.h"
#include "remote/mapping/ZURemoteMappingForms.h"
#include "remote/mapping/ZURemoteNumberText.h"

using zxZefraV9_7::XML::CXMLElement;
using zxZefraV9_7::XML::SubElement;
using zxZefraV9_7::XML::SubElementValue;

namespace
{

// Loads a mapping file into an XML tree, checks it as a whole and then hands out its settings and
// commands. Read comes first: it fills m_File, which the other members reach through Root(), and
// every failure leaves m_File empty. The element pointers handed out point into that tree, so they
// end with the next Read or with this object. The static checks need no loaded object; they take
// one command element, turn its texts into numbers and stop at the first problem.
const uint64_t kHighestSysExNumber = 0x7F7F7F7F7F7FULL;

} // namespace

ZCRemoteControlMappingFile::ZCRemoteControlMappingFile() {}

// Defined here, where ZCXMLFile is a complete type; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
ZCRemoteControlMappingFile::~ZCRemoteControlMappingFile() {}

int ZCRemoteControlMappingFile::Read(const char* path, ZCTQ_RC_FAILED_PARAMS* problems)
{
    m_File.reset();
    struct stat info;
    // Asked before parsing, so a missing file gets its own code instead of ending as an empty tree
    // with the wrong root.
    if (path == nullptr || path[0] == '\0' || ::stat(path, &info) != 0)
    {
        AddFailedParameter(problems, eRCFileNotFound, nullptr, nullptr);
        return -1;
    }
    m_File.reset(new zxZefraV9_7::ZCXMLFile(zxZefraV9_7::FM::ZCStPath(path)));
    // A document that does not parse to its end counts as an empty tree (another root): a file cut
    // short must not enter the commands it still holds, half of them read.
    if (m_File->Read() != 0)
        m_File->GetRoot().Clear();
    const CXMLElement* root = Root();
    if (root == nullptr || !(root->GetName() == kRemoteMappingRootName))
    {
        AddFailedParameter(problems, eRCWrongRoot, nullptr, nullptr);
        m_File.reset();
        return -1;
    }
    // The text must match exactly: "1.0" is refused although it looks like the same version.
    if (SubElementValue(root, "FileVersion") != kRemoteMappingFileVersion)
    {
        AddFailedParameter(problems, eRCWrongFileVersion, nullptr, nullptr);
        m_File.reset();
        return -1;
    }
    return 0;
}

const CXMLElement* ZCRemoteControlMappingFile::Root() const
{
    return m_File ? &m_File->GetRoot() : nullptr;
}

bool ZCRemoteControlMappingFile::Enable14BitCC() const
{
    return ReadRemoteDecimalNumber(SubElementValue(Root(), "Enable14BitCC")) != 0;
}

int ZCRemoteControlMappingFile::NumberOfCommands() const
{
    int64_t n = ReadRemoteDecimalNumber(SubElementValue(SubElement(Root(), "Commands"), "NumberOfCommands"));
    // Clamped before the cast, since the text can hold more than an int: 3000000000 becomes
    // 2147483647.
    return n < INT32_MIN ? INT32_MIN : n > INT32_MAX ? INT32_MAX : static_cast<int>(n);
}

std::vector<const CXMLElement*> ZCRemoteControlMappingFile::Commands() const
{
    std::vector<const CXMLElement*> commands;
    const CXMLElement* list = CommandList();
    if (list == nullptr)
        return commands;
    // The list also holds "NumberOfCommands", so children are picked by name and the result can
    // differ from the number written there.
    for (const CXMLElement* child : list->GetSubElements())
        if (child != nullptr && child->GetName() == "Command")
            commands.push_back(child);
    return commands;
}

const CXMLElement* ZCRemoteControlMappingFile::CommandList() const
{
    return SubElement(Root(), "Commands");
}

std::string ZCRemoteControlMappingFile::ApplicationVersion() const
{
    return SubElementValue(Root(), "TrelliqVersion");
}

std::string ZCRemoteControlMappingFile::CommandName(const CXMLElement* command)
{
    return SubElementValue(command, "Name");
}

const CXMLElement* ZCRemoteControlMappingFile::MIDIPart(const CXMLElement* command)
{
    return SubElement(command, "MIDI");
}

const CXMLElement* ZCRemoteControlMappingFile::KeyboardPart(const CXMLElement* command)
{
    return SubElement(command, "KEYBOARD");
}

int ZCRemoteControlMappingFile::CheckMIDIPart(const CXMLElement* command, ZSRemoteMIDIMapping& mapping)
{
    const CXMLElement* midi = MIDIPart(command);
    // Reset first, so after a failed check the fields not yet reached hold their defaults and
    // nothing from an earlier command.
    mapping = ZSRemoteMIDIMapping();
    mapping.type = RemoteMIDIMessageTypeOf(SubElementValue(midi, "MessageType"));
    if (mapping.type == eRCMsgNone)
        return eRCUnknownMessageType;
    const int64_t channel = ReadRemoteHexNumber(SubElementValue(midi, "Channel"));
    if (channel < 0 || channel > 15)
        return eRCChannelOutOfRange;
    mapping.channel = static_cast<int>(channel);
    const std::string numberText = SubElementValue(midi, "Number");
    // System Exclusive fills sysExNumber and leaves number at 0; the other types do the reverse.
    if (mapping.type == eRCMsgSystemExclusive)
    {
        mapping.sysExNumber = ReadRemoteHexNumber64(numberText);
        // The limit is six bytes of 0x7F, the highest value of a MIDI data byte.
        if (mapping.sysExNumber > kHighestSysExNumber)
            return eRCParamOutOfRange;
    }
    else
    {
        const int64_t number = ReadRemoteHexNumber(numberText);
        if (number < 0 || number > 127)
            return eRCNumberOutOfRange;
        mapping.number = static_cast<int>(number);
    }
    const int64_t param = ReadRemoteHexNumber(SubElementValue(midi, "Param"));
    if (param < -2 || param > 16383)
        return eRCParamOutOfRange;
    mapping.param = static_cast<int>(param);
    // Checked for every message type, not just RPN and NRPN. 16383 is the highest 14-bit value,
    // 127 * 128 + 127.
    const int64_t bigNumber = ReadRemoteHexNumber(SubElementValue(midi, "BigNumber"));
    if (bigNumber < 0 || bigNumber > 16383)
        return eRCNumberOutOfRange;
    mapping.bigNumber = static_cast<int>(bigNumber);
    if (!LookUpRemoteCommandName(CommandName(command), true, mapping.command))
        return eRCUnknownCommandName;
    // Params of 128 to 16383 pass the range check above and are answered here, after the name
    // lookup: 128 gives code 23, 16384 gives 26.
    if (mapping.param > 127)
        return eRCUnknownCommandName;
    return 0;
}

int ZCRemoteControlMappingFile::CheckKeyboardPart(const CXMLElement* command, int& keyCode,
                                                  ZSRemoteCommandName& found)
{
    const int64_t key = ReadRemoteDecimalNumber(SubElementValue(KeyboardPart(command), "KeyCode"));
    if (key < 33 || key > 126)
        return eRCKeyCodeOutOfRange;
    // Written before the name is checked, so the caller must go by the result and not by keyCode.
    keyCode = static_cast<int>(key);
    // With false the per-rack names are not matched, so a key mapped to one of them is answered as
    // an unknown name.
    if (!LookUpRemoteCommandName(CommandName(command), false, found))
        return eRCUnknownCommandName;
    return 0;
}
