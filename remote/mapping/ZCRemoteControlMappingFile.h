// ZCRemoteControlMappingFile: one read of a remote-control mapping file (.tqrc): the file-level checks
// that both mapping readers make, the file's settings and its "Command" elements, and the checks of a
// command's "MIDI" and "KEYBOARD" parts.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "engineapi/TQCTypes.h"
#include "remote/mapping/ZERemoteMIDIMessageType.h"
#include "remote/mapping/ZURemoteCommandNames.h"

namespace zxZefraV9_7
{
class ZCXMLFile;
namespace XML
{
class CXMLElement;
}
} // namespace zxZefraV9_7

// A command's "MIDI" part that passed its checks.
struct ZSRemoteMIDIMapping
{
    ZERemoteMIDIMessageType type = eRCMsgNone;
    int channel = 0;
    int number = 0;           // controller, program or note
    uint64_t sysExNumber = 0; // System Exclusive: the packed message key
    int param = 0;            // -1 trigger, -2 continuous, 0 to 127 at that value
    int bigNumber = 0;        // RPN/NRPN parameter number
    ZSRemoteCommandName command{0, 0, false};
};

class ZCRemoteControlMappingFile
{
public:
    ZCRemoteControlMappingFile();
    ~ZCRemoteControlMappingFile();
    ZCRemoteControlMappingFile(const ZCRemoteControlMappingFile&) = delete;
    ZCRemoteControlMappingFile& operator=(const ZCRemoteControlMappingFile&) = delete;

    // Reads and checks the file: a missing file records 20, another root 21, another "FileVersion"
    // 22 (no names), and answers -1; 0 when the file can be used. A document that does not parse
    // leaves an empty tree, which fails the root check.
    int Read(const char* path, ZCTQ_RC_FAILED_PARAMS* problems);

    // After a successful Read: "Enable14BitCC" is not 0; "NumberOfCommands" (informational); the
    // "Command" elements of "Commands" in document order (none without "Commands").
    bool Enable14BitCC() const;
    int NumberOfCommands() const;
    std::vector<const zxZefraV9_7::XML::CXMLElement*> Commands() const;
    // After a successful Read: the "Commands" element itself (null without one), and the text of
    // "TrelliqVersion" (empty without one).
    const zxZefraV9_7::XML::CXMLElement* CommandList() const;
    std::string ApplicationVersion() const;

    // The command's "Name" text.
    static std::string CommandName(const zxZefraV9_7::XML::CXMLElement* command);
    // The command's "MIDI" part, or null; the same for "KEYBOARD".
    static const zxZefraV9_7::XML::CXMLElement* MIDIPart(const zxZefraV9_7::XML::CXMLElement* command);
    static const zxZefraV9_7::XML::CXMLElement* KeyboardPart(const zxZefraV9_7::XML::CXMLElement* command);
    // Checks a "MIDI" part in the file's order of checks; 0 with the mapping filled, or the problem
    // code of the first check that fails (27, 24, 25, 26 or 23).
    static int CheckMIDIPart(const zxZefraV9_7::XML::CXMLElement* command, ZSRemoteMIDIMapping& mapping);
    // Checks a "KEYBOARD" part; 0 with the key code and command filled, or 33 or 23.
    static int CheckKeyboardPart(const zxZefraV9_7::XML::CXMLElement* command, int& keyCode,
                                 ZSRemoteCommandName& found);

private:
    const zxZefraV9_7::XML::CXMLElement* Root() const;

    std::unique_ptr<zxZefraV9_7::ZCXMLFile> m_File;
};
