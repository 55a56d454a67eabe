// The MIDI and key events of a mapping: validation, display texts, comparison, what a command may
// take, and their XML forms.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rceditor/model/ZCCommandManager.h"
#include "rceditor/model/ZCKeyEvent.h"
#include "rceditor/model/ZCMIDIEvent.h"
#include "tests/rceditor/TQEditorXML.h"

using zxZefraV9_7::XML::CXMLElement;

namespace
{

// A "MIDI" element of these texts, parsed as a file would be.
std::unique_ptr<CXMLElement> MIDIPart(const std::string& type, const std::string& channel,
                                      const std::string& number, const std::string& param,
                                      const std::string& bigNumber)
{
    // The texts are put in unescaped, so they must not contain characters that XML treats as
    // markup. Channel comes before Number here, while the constructor that takes plain values has
    // the number first and the channel fourth.
    return tq_test::Parse("<MIDI><MessageType>" + type + "</MessageType><Channel>" + channel +
                          "</Channel><Number>" + number + "</Number><Param>" + param + "</Param><BigNumber>" +
                          bigNumber + "</BigNumber></MIDI>");
}

// The code the checking constructor throws, 0 when it does not.
template <class Make> int Thrown(Make make)
{
    // Int exceptions alone are caught. An exception of another type passes through and fails the
    // test that called this.
    try
    {
        make();
    }
    catch (int code)
    {
        return code;
    }
    return 0;
}

} // namespace

// The codes are 1 for the message type, 2 for the number or the big number, 3 for the param, 4 for
// the channel and 5 for a null element. In the last two rows the big number of -1 is not what gets
// reported: the param comes first, then the channel.
TEST(MIDIEvent, Validation)
{
    const struct
    {
        const char* type;
        // 64 bits wide, so that 0x100000003 reaches the parser whole. Cut to 32 bits it would be
        // 3, a channel that is accepted.
        int64_t channel; // as the file gives it
        const char* number;
        // -2 is the lowest accepted value. 0xFFFE must be refused although its 16 bits read as
        // signed are -2, and 0x10000 although its low 16 bits are 0.
        const char* param;
        const char* bigNumber;
        int code;
    } cases[] = {
        {"Control Change", 0, "0x07", "-2", "0x00", 0},
        {"System Exclusive", 15, "0x7F7F7F7F7F7F", "-2", "0x00", 0},
        {"NRPN Control Change", 1, "0x00", "-2", "0x3FFF", 0},
        {"Pitch Wheel Change", 0, "0x07", "-2", "0x00", 1},
        {"control change", 0, "0x07", "-2", "0x00", 1},
        {"", 0, "0x07", "-2", "0x00", 1},
        {"Control Change", 0, "-0x01", "-2", "0x00", 2},
        {"Control Change", 0, "0x07", "-3", "0x00", 3},
        {"Control Change", 16, "0x07", "-2", "0x00", 4},
        {"Control Change", -1, "0x07", "-2", "0x00", 4},
        {"RPN Control Change", 0, "0x00", "-2", "-0x01", 2},
        // Too wide for the field: judged before narrowing, never wrapped into range.
        {"Control Change", 0, "0x07", "0x10000", "0x00", 3},
        {"Control Change", 0, "0x07", "0xFFFE", "0x00", 3},
        {"RPN Control Change", 0, "0x00", "-2", "0x10000", 2},
        {"Control Change", 0x100000003LL, "0x07", "-2", "0x00", 4},
        {"Control Change", 0, "0x07", "-2", "0x00", 0},
        // The first problem in the order of the checks.
        {"Bad", 99, "-1", "-9", "-1", 1},
        {"Note On", 99, "-1", "-9", "-1", 2},
        {"Note On", 99, "0x01", "-9", "-1", 3},
        {"Note On", 99, "0x01", "0x00", "-1", 4},
    };
    for (const auto& c : cases)
    {
        char channel[32];
        // Negative channels are written in decimal, the others in hexadecimal: -1 becomes "-1" and
        // 16 becomes "0x10". In hexadecimal, -1 would come out as sixteen F digits instead of a
        // negative number.
        snprintf(channel, sizeof channel, c.channel < 0 ? "%lld" : "0x%llX",
                 static_cast<long long>(c.channel));
        std::unique_ptr<CXMLElement> part = MIDIPart(c.type, channel, c.number, c.param, c.bigNumber);
        EXPECT_EQ(Thrown([&] { ZCMIDIEvent event(part.get()); }), c.code)
            << c.type << " " << channel << " " << c.number << " " << c.param << " " << c.bigNumber;
    }
    // The cast gives the null pointer a type, so the constructor taking an element is the one
    // chosen. It answers with a code of its own.
    EXPECT_EQ(Thrown([] { ZCMIDIEvent event(static_cast<const CXMLElement*>(nullptr)); }), 5);
    // The arguments are type, number, param, channel and big number. Channels run from 0 to 15, so
    // 16 is the first one refused.
    EXPECT_EQ(Thrown([] { ZCMIDIEvent event("Control Change", 7, -2, 16, 0); }), 4);
    EXPECT_EQ(Thrown([] { ZCMIDIEvent event("Program Change", 255, 0, 15, 0); }), 0);

    ZCMIDIEvent cleared("Control Change", 7, -2, 0, 0);
    // Clearing leaves an event that is not valid: the channel becomes -1, and validation already
    // stops at the message type with code 1.
    cleared.Clear();
    EXPECT_EQ(cleared.GetChannel(), -1);
    EXPECT_EQ(cleared.ValidateMIDIEvent(), 1);
    cleared.SetData2W(5);
    // A refused param throws before it is stored, so the 5 set above is still there.
    // ZCKeyEvent::SetKeyEvent differs: it keeps the code it refuses.
    EXPECT_EQ(Thrown([&] { cleared.SetData2W(-3); }), 3);
    EXPECT_EQ(cleared.GetParam(), 5);
    EXPECT_EQ(Thrown(
                  []
                  {
                      ZCMIDIEvent e;
                      e.SetMIDIEvent("Control Change", 7, -2, 0, 0);
                      // The event is valid after the first call, and the second is still judged on
                      // its own values: channel -1 gives code 4.
                      e.SetMIDIEvent("Control Change", 7, -2, -1, 0);
                  }),
              4);
}

// A note is shown as its name and octave, where octave is number / 12 - 2. 62 is 5 * 12 + 2, so D
// and 5 - 2 = 3; 143 is 11 * 12 + 11, so B9. Number 200 is shown as a plain number. The RPN and
// NRPN texts take the big number in place of the number, and System Exclusive has no text although
// such an event is valid.
TEST(MIDIEvent, DisplayTexts)
{
    const struct
    {
        const char* type;
        uint8_t number;
        int32_t channel;
        int16_t bigNumber;
        const char* text;
    } cases[] = {
        {"Note On", 62, 0, 0, "Note 0/D3"},
        {"Note Off", 0, 15, 0, "Note 15/C-2"},
        {"Note On", 60, 2, 0, "Note 2/C3"},
        {"Note On", 143, 2, 0, "Note 2/B9"},
        {"Note On", 200, 0, 0, "Note 0/200"},
        {"Program Change", 12, 3, 0, "PB 3/12"},
        {"Control Change", 7, 0, 0, "CC 0/7"},
        {"RPN Control Change", 0, 4, 5, "RP 4/5"},
        {"NRPN Control Change", 0, 1, 1000, "NR 1/1000"},
        {"System Exclusive", 5, 0, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZCMIDIEvent(c.type, c.number, -1, c.channel, c.bigNumber).GetMIDIEventString(),
                  wxString(c.text))
            << c.text;
    EXPECT_EQ(ZCMIDIEvent().GetMIDIEventString(), wxString());
}

// The second argument of Compare says whether a different param counts as a difference. The type,
// number, channel and big number count either way, as the last four rows show by changing one of
// them at a time. The == operator gives the same answer as a comparison with the param.
TEST(MIDIEvent, CompareWithAndWithoutParam)
{
    const ZCMIDIEvent a("Control Change", 7, -2, 0, 0);
    const struct
    {
        ZCMIDIEvent other;
        bool withoutParam;
        bool withParam;
    } cases[] = {
        {ZCMIDIEvent("Control Change", 7, -2, 0, 0), true, true},
        {ZCMIDIEvent("Control Change", 7, 5, 0, 0), true, false},
        {ZCMIDIEvent("Control Change", 8, -2, 0, 0), false, false},
        {ZCMIDIEvent("Control Change", 7, -2, 1, 0), false, false},
        {ZCMIDIEvent("Control Change", 7, -2, 0, 1), false, false},
        {ZCMIDIEvent("Note On", 7, -2, 0, 0), false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(a.Compare(c.other, false), c.withoutParam) << c.other.GetMIDIEventString();
        EXPECT_EQ(a.Compare(c.other, true), c.withParam) << c.other.GetMIDIEventString();
        EXPECT_EQ(a == c.other, c.withParam);
    }
}

// Of the seven types, Program Change and Note On depend on the command: a toggle or continuous
// command refuses them, a relative command or one of no kind takes them. Note Off and the rest are
// accepted for all five commands.
TEST(MIDIEvent, AllowedForEachKindOfCommand)
{
    ZCCommandManager manager;
    const char* const types[] = {"Control Change",     "Program Change",   "Note On",
                                 "Note Off",           "System Exclusive", "RPN Control Change",
                                 "NRPN Control Change"};
    const struct
    {
        const char* name;
        // One flag serves both restricted types, because they are accepted or refused together.
        bool programChangeAndNoteOn;
    } commands[] = {
        {"Recall Next Snapshot", true}, // relative
        {"Rack On/Off", false},         // toggle
        {"Input Gain", false},          // continuous
        {"Output Gain Rack #5", false}, // system exclusive: continuous
        {"Store Snapshot", true},       // no kind
    };
    for (const auto& c : commands)
    {
        for (const char* type : types)
        {
            // The std::string makes this a comparison of texts; two const char pointers would be
            // compared by address.
            const bool restricted = std::string(type) == "Program Change" || std::string(type) == "Note On";
            EXPECT_EQ(manager.IsMIDIEventAllowedForCommand(ZCMIDIEvent(type, 1, -1, 0, 0), c.name),
                      restricted ? c.programChangeAndNoteOn : true)
                << c.name << " / " << type;
        }
    }
}

// The accepted codes are 33 to 126, the printable ASCII characters without the blank. The rows
// stand on both sides of each limit and add 0 and a negative code.
TEST(KeyEvent, CodesAndTexts)
{
    const struct
    {
        long code;
        bool valid;
    } cases[] = {{32, false}, {33, true}, {126, true}, {127, false}, {0, false}, {-65, false}};
    for (const auto& c : cases)
    {
        ZCKeyEvent key(c.code); // stored unchecked
        // Validation returns 0 for a good code, so it is compared with the negated flag: 33 gives
        // 0 and 127 gives 1.
        EXPECT_EQ(key.ValidateKeyEvent(), !c.valid) << c.code;
        ZCKeyEvent set;
        EXPECT_EQ(Thrown([&] { set.SetKeyEvent(c.code); }), c.valid ? 0 : 1) << c.code;
        EXPECT_EQ(set.GetKeyCode(), c.code); // kept even when refused

        CXMLElement part("KEYBOARD");
        // The code is written in decimal. The constructor that reads it must reach the same
        // verdict as SetKeyEvent for the same code.
        part.push_back(new CXMLElement("KeyCode", std::to_string(c.code)));
        EXPECT_EQ(Thrown([&] { ZCKeyEvent read(&part); }), c.valid ? 0 : 1) << c.code;
    }
    EXPECT_EQ(ZCKeyEvent(114).GetKeyEventString(), wxString("r"));
    EXPECT_EQ(ZCKeyEvent(126).GetKeyEventString(), wxString("~"));
    EXPECT_EQ(Thrown([] { ZCKeyEvent read(static_cast<const CXMLElement*>(nullptr)); }), 2);
    // An element without KeyCode is refused for its code with 1, while a null element gives 2.
    CXMLElement noCode("KEYBOARD");
    EXPECT_EQ(Thrown([&] { ZCKeyEvent read(&noCode); }), 1); // 0
}

// Values from 0 up are written in hexadecimal with at least two digits and no padding beyond that:
// 5 is 0x05 and 1000 is 0x3E8. Negative params are written in decimal, as -1 or -2. A key code is
// decimal throughout.
TEST(Events, ExactXMLForms)
{
    EXPECT_EQ(tq_test::OneLine(ZCMIDIEvent("Control Change", 5, 5, 9, 0).GetMIDIEventInXMLElment()),
              "<MIDI><MessageType>Control Change</MessageType><Channel>0x09</Channel><Number>0x05</Number>"
              "<Param>0x05</Param><BigNumber>0x00</BigNumber></MIDI>");
    EXPECT_EQ(
        tq_test::OneLine(ZCMIDIEvent("NRPN Control Change", 0, -1, 15, 1000).GetMIDIEventInXMLElment()),
        "<MIDI><MessageType>NRPN Control Change</MessageType><Channel>0x0F</Channel><Number>0x00</Number>"
        "<Param>-1</Param><BigNumber>0x3E8</BigNumber></MIDI>");
    // A System Exclusive key keeps every digit; one read back from its text.
    std::unique_ptr<CXMLElement> sysEx = MIDIPart("System Exclusive", "0x00", "0x7F7F7F7F7F7F", "-2", "0x00");
    // The number needs 47 bits, so a 32-bit step on the way in or out would lose its upper digits.
    const ZCMIDIEvent event(sysEx.get());
    EXPECT_EQ(event.GetNumber(), 0x7F7F7F7F7F7FLL);
    EXPECT_EQ(tq_test::OneLine(event.GetMIDIEventInXMLElment()),
              "<MIDI><MessageType>System Exclusive</MessageType><Channel>0x00</Channel>"
              "<Number>0x7F7F7F7F7F7F</Number><Param>-2</Param><BigNumber>0x00</BigNumber></MIDI>");
    EXPECT_EQ(tq_test::OneLine(ZCMIDIEvent("System Exclusive", 5, -2, 0, 0).GetMIDIEventInXMLElment()),
              "<MIDI><MessageType>System Exclusive</MessageType><Channel>0x00</Channel><Number>0x05</Number>"
              "<Param>-2</Param><BigNumber>0x00</BigNumber></MIDI>");
    EXPECT_EQ(tq_test::OneLine(ZCKeyEvent(114).GetKeyEventInXMLElment()),
              "<KEYBOARD><KeyCode>114</KeyCode></KEYBOARD>");

    // A whole command: its name, then MIDI, then KEYBOARD.
    ZCCommandManager manager;
    // The param goes in as 5 and comes out below as -2: adding the event to this toggle command
    // replaces the param. The same event written on its own, at the top of this test, keeps its 5.
    ASSERT_NE(manager.AddCommand("Rack On/Off", ZCMIDIEvent("Control Change", 5, 5, 9, 0)), nullptr);
    // The name is already in the list, so the key event joins the existing command, and
    // GetCommand(0) holds both events.
    ASSERT_NE(manager.AddCommand("Rack On/Off", ZCKeyEvent(114)), nullptr);
    EXPECT_EQ(
        tq_test::OneLine(manager.GetCommand(0)->GetCommandInXMLElment()),
        "<Command><Name>Rack On/Off</Name><MIDI><MessageType>Control Change</MessageType>"
        "<Channel>0x09</Channel><Number>0x05</Number><Param>-2</Param><BigNumber>0x00</BigNumber></MIDI>"
        "<KEYBOARD><KeyCode>114</KeyCode></KEYBOARD></Command>");
}
