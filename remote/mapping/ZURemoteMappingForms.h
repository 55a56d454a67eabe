// The mapping file's fixed texts and the written forms of its elements: what the mapping editor
// writes and both mapping readers accept.
#pragma once

#include <stdint.h>

#include <string>

#include "remote/mapping/ZERemoteMIDIMessageType.h"

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}
} // namespace zxZefraV9_7

// The root element's name and the one "FileVersion" a reader accepts.
extern const char kRemoteMappingRootName[];
extern const char kRemoteMappingFileVersion[];

// The "MessageType" text of a type ("" for none), and the type a text names exactly (none otherwise).
const char* RemoteMIDIMessageTypeName(ZERemoteMIDIMessageType type);
ZERemoteMIDIMessageType RemoteMIDIMessageTypeOf(const std::string& text);

// A new root "TrelliqRemoteControl" with "FileVersion", "TrelliqVersion" and "Enable14BitCC"; the
// caller owns it and appends "Commands".
zxZefraV9_7::XML::CXMLElement* NewRemoteMappingRoot(const std::string& applicationVersion,
                                                    bool enable14BitCC);
// A new "Commands" element holding "NumberOfCommands" with the count in decimal.
zxZefraV9_7::XML::CXMLElement* NewRemoteCommandList(long count);
// A new "Command" element holding its "Name".
zxZefraV9_7::XML::CXMLElement* NewRemoteCommand(const char* name);
// A new "MIDI" part: "MessageType", "Channel" and "BigNumber" in hexadecimal ("0x" and at least two
// digits), "Number" likewise (every digit of a System Exclusive key, the low 32 bits otherwise) and
// "Param" in hexadecimal, or in decimal with its sign for the special values -1 and -2.
zxZefraV9_7::XML::CXMLElement* NewRemoteMIDIPart(const char* messageType, int32_t channel, int64_t number,
                                                 int16_t param, int16_t bigNumber);
// A new "KEYBOARD" part whose "KeyCode" is the code in decimal.
zxZefraV9_7::XML::CXMLElement* NewRemoteKeyboardPart(long keyCode);
