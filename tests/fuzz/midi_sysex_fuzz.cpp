// MIDI input on arbitrary bytes, as the ports and the MIDI front end meet it: the bytes go through a
// port's System Exclusive assembler in PortMidi's four-byte chunks (complete messages at most 19
// bytes, F0 to F7), every 18-byte message into the front end's SysEx path, and every three bytes as
// a short message into its RPN/NRPN, 14-bit and bank paths, with a mapping of every kind in force.
// Pair commands must point at a valid pair.
#include "platform/portmidi/TQPortMidiLoopback.h"
#include "remote/mapping/ZURemoteCommandNames.h"
#include "remote/midicontrol/ZCMIDIRemoteControlInterface.h"
#include "remote/midi/ZCRNRPNParser.h"
#include "remote/midi/ZCSysExParser.h"
#include "remote/midi/ZefraMidiSysExEvent.h"
#include "tests/fuzz/TQFuzzRemoteClient.h"
#include "tests/fuzz/TQFuzzScratch.h"

#include <string.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

using zxZefraV9_7::zxMIDI::MIDICommandToMidiEventType;
using zxZefraV9_7::zxMIDI::ZefraMidiEvent;

namespace
{

// The arguments go into the XML unescaped, so a name holding "<" or "&" would break the document;
// the numbers are passed as text to keep their decimal or hexadecimal spelling.
std::string Command(const char* name, const char* type, const char* channel, const char* number,
                    const char* param, const char* big)
{
    return std::string("<Command><Name>") + name + "</Name><MIDI><MessageType>" + type +
           "</MessageType><Channel>" + channel + "</Channel><Number>" + number + "</Number><Param>" + param +
           "</Param><BigNumber>" + big + "</BigNumber></MIDI></Command>";
}

// Writes a mapping file, then has a new front end load it through its settings, so the mapping
// arrives by the file path and not by direct calls.
std::unique_ptr<ZCMIDIRemoteControlInterface> MakeFrontEnd(TQFuzzRemoteClient& client, bool fourteenBit)
{
    // Each mode has its own file name, so building the second front end leaves the first one's
    // file untouched.
    const std::string path = TQFuzzScratch::Get() / (fourteenBit ? "14.tqrc" : "7.tqrc");
    const std::string text =
        std::string("<TrelliqRemoteControl><FileVersion>1.0.0.0</FileVersion><Enable14BitCC>") +
        (fourteenBit ? "1" : "0") + "</Enable14BitCC><Commands>" +
        Command("Input Gain", "Control Change", "0x00", "0x07", "-2", "0x00") +
        Command("Continuous Control #2", "Control Change", "0x00", "0x10", "-2", "0x00") +
        Command("Discrete Control #8", "Control Change", "0x01", "0x11", "-1", "0x00") +
        Command("Input Gain Rack #64", "Note On", "0x00", "0x3C", "0x40", "0x00") +
        Command("Output Gain", "RPN Control Change", "0x00", "0x00", "-2", "0x07") +
        Command("Mute On/Off Rack #3", "NRPN Control Change", "0x00", "0x00", "-2", "0x82") +
        Command("Store Snapshot", "Program Change", "0x00", "0x05", "-1", "0x00") +
        Command("Input Gain Rack #1", "System Exclusive", "0x00", "0x00", "-2", "0x00") +
        Command("Output Gain Rack #2", "System Exclusive", "0x00", "0x204081020", "-2", "0x00") +
        "</Commands></TrelliqRemoteControl>";
    TQFuzzScratch::Write(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    std::unique_ptr<ZCMIDIRemoteControlInterface> midi(new ZCMIDIRemoteControlInterface(&client));
    ZCTQ_REMOTECONTROL_PREFERENCES settings;
    // Zeroing comes first: fields not set below stay 0, and the path copied further down relies on
    // it for its terminator.
    memset(&settings, 0, sizeof settings);
    settings.MidiChannelForSnapshotRecall = 3;
    settings.MidiUtilizeBSForSnapRecall = fourteenBit;
    for (int k = 0; k < 7; ++k)
        settings.MidiCtrlMsgForSnapshotGroupNo[k] = k == 0 ? 20 : -1;
    // At most size - 1 characters are copied, so the last byte keeps the zero from memset even
    // when the path is cut.
    strncpy(settings.RemoteControlConfigFile, path.c_str(), sizeof settings.RemoteControlConfigFile - 1);
    // A mapping that fails to load ends the run, since the inputs would otherwise exercise a front
    // end without the commands above.
    if (midi->SetRemoteControlParams(&settings, nullptr) != 0)
        std::abort();
    return midi;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TQFuzzRemoteClient client;
    // Both front ends outlive the call, so the files are written and loaded once, and state left
    // by one input is still there for the next.
    static std::unique_ptr<ZCMIDIRemoteControlInterface> fronts[2];
    if (!fronts[0])
    {
        TQPortMidiLoopback::Install();
        fronts[0] = MakeFrontEnd(client, false);
        fronts[1] = MakeFrontEnd(client, true);
    }
    // The low bit of the first byte picks the front end, and that byte is still used as MIDI data:
    // an input starting with F0 gets the 7-bit one. Empty input takes the first without reading
    // data.
    ZCMIDIRemoteControlInterface& midi = *fronts[size > 0 ? data[0] & 1 : 0];

    ZCSysExParser parser;
    for (size_t at = 0; at < size; at += 4)
    {
        unsigned char chunk[4] = {0, 0, 0, 0};
        // A short tail is padded with zeros: 6 bytes give one full chunk, then two bytes and two
        // zeros.
        memcpy(chunk, data + at, size - at < 4 ? size - at : 4);
        const uint16_t result = parser.MIDIDataReceived(4, chunk);
        if (result & ZCSysExParser::kCompleted)
        {
            const auto& m = parser.Completed();
            // The size test must come first, because front() and back() are undefined on an empty
            // message.
            if (m.size() < 2 || m.size() > ZCSysExParser::kMaxStored || m.front() != 0xF0 || m.back() != 0xF7)
                std::abort();
            if (m.size() == ZefraMidiSysExEvent::kLength)
            {
                ZefraMidiSysExEvent event(m.data(), m.size());
                midi.SysExMIDIDataReceivedNotification(nullptr, &event);
            }
        }
    }

    // One or two leftover bytes are dropped; the sum avoids size - 3, which would wrap for inputs
    // under three bytes.
    for (size_t at = 0; at + 3 <= size; at += 3)
    {
        // Setting the top bit makes any byte a status byte: 0x35 becomes 0xB5, Control Change with
        // channel nibble 5. The two data bytes stay unmasked, so values above 0x7F get through
        // too.
        const unsigned char bytes[4] = {static_cast<unsigned char>(data[at] | 0x80), data[at + 1],
                                        data[at + 2], 0};
        ZefraMidiEvent event(1, 0, MIDICommandToMidiEventType(bytes[0]), bytes[0] & 0x0F, bytes, nullptr);
        midi.MIDIDataReceivedNotification(nullptr, event);
    }
    return 0;
}
