// Mapping-file texts for the tests, written the way the mapping editor writes them.
#pragma once

#include <stdio.h>

#include <string>
#include <vector>

namespace tq_test
{

// Builds mapping files in memory as XML text: MIDICommand and KeyCommand each make one Command
// element, and MappingText wraps a list of them with header and count. Names go in unescaped, so
// they must hold no & or <.
inline std::string Hex(long long v)
{
    // Two digits are a minimum: 5 gives 0x05 and 300 gives 0x12C. A negative number is written in
    // decimal, so -1 stays -1.
    char text[32];
    if (v < 0)
        snprintf(text, sizeof text, "%lld", v);
    else
        snprintf(text, sizeof text, "0x%02llX", v);
    return text;
}

inline std::string MIDICommand(const std::string& name, const std::string& type, int channel,
                               long long number, int param, int bigNumber = 0)
{
    return "<Command><Name>" + name + "</Name><MIDI><MessageType>" + type + "</MessageType><Channel>" +
           Hex(channel) + "</Channel><Number>" + Hex(number) + "</Number><Param>" + Hex(param) +
           "</Param><BigNumber>" + Hex(bigNumber) + "</BigNumber></MIDI></Command>";
}

inline std::string KeyCommand(const std::string& name, int keyCode)
{
    // The key code is decimal, unlike the MIDI numbers, which go through Hex.
    return "<Command><Name>" + name + "</Name><KEYBOARD><KeyCode>" + std::to_string(keyCode) +
           "</KeyCode></KEYBOARD></Command>";
}

inline std::string MappingText(const std::vector<std::string>& commands, bool fourteenBit = false)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TrelliqRemoteControl>"
                       "<FileVersion>1.0.0.0</FileVersion><TrelliqVersion>1.2.0</TrelliqVersion>";
    text += std::string("<Enable14BitCC>") + (fourteenBit ? "1" : "0") + "</Enable14BitCC><Commands>";
    // Taken from the list, so the count matches the elements that follow; an empty list gives 0.
    text += "<NumberOfCommands>" + std::to_string(commands.size()) + "</NumberOfCommands>";
    for (const std::string& c : commands)
        text += c;
    return text + "</Commands></TrelliqRemoteControl>\n";
}

} // namespace tq_test
