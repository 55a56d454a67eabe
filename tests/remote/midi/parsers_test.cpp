// The RPN/NRPN and System Exclusive assemblers.
#include <gtest/gtest.h>

#include <vector>

#include "remote/midi/ZCRNRPNParser.h"
#include "remote/midi/ZCSysExParser.h"

using zxZefraV9_7::zxMIDI::ZefraMidiEvent;

namespace
{

// Feeds the two assemblers piece by piece and checks after which piece a result appears. Both keep
// state between calls: the RPN/NRPN parser remembers a half-entered sequence for a channel, the
// System Exclusive parser the bytes collected so far. Their answers also tell the caller whether
// the input was taken by the parser or is left to be handled as an ordinary message. A test
// therefore uses a new parser and sends its pieces in order.
ZefraMidiEvent Controller(unsigned ch, unsigned number, unsigned value)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(0xB0 | ch), static_cast<unsigned char>(number),
                                    static_cast<unsigned char>(value), 0};
    return ZefraMidiEvent(1, 0, zxZefraV9_7::zxMIDI::eMidiControlChange, static_cast<int>(ch), bytes,
                          nullptr);
}

} // namespace

TEST(RNRPNParser, RPNSequenceCompletesOnTheDataLSB)
{
    ZCRNRPNParser parser;
    bool consumed = false;
    // Controllers 101 and 100 give the upper and lower seven bits of the parameter number, 6 the
    // upper half of the value. None of them yields a result yet, but they are consumed, so that
    // they do not also act as ordinary controllers.
    const unsigned steps[3][2] = {{101, 0}, {100, 7}, {6, 64}};
    for (const auto& s : steps)
    {
        EXPECT_EQ(ZCRNRPNParser::eNone, parser.MIDIDataReceived(Controller(2, s[0], s[1]), consumed).kind);
        EXPECT_TRUE(consumed);
    }
    ZCRNRPNParser::Result r = parser.MIDIDataReceived(Controller(2, 38, 5), consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(ZCRNRPNParser::eRPN, r.kind);
    EXPECT_EQ(2, r.channel);
    EXPECT_EQ(7, r.parameterNumber);
    // 64 * 128 + 5 = 8197, which is 0x2005.
    EXPECT_EQ(0x2005, r.value);
    // After a completed value a lone data entry is an ordinary controller.
    EXPECT_EQ(ZCRNRPNParser::eNone, parser.MIDIDataReceived(Controller(2, 6, 1), consumed).kind);
    EXPECT_FALSE(consumed);
}

TEST(RNRPNParser, NRPNIncrementAndDecrement)
{
    for (unsigned step : {96u, 97u})
    {
        // A new parser for each step, so that the second cannot lean on the parameter number left
        // by the first.
        ZCRNRPNParser parser;
        bool consumed = false;
        parser.MIDIDataReceived(Controller(5, 99, 1), consumed);
        parser.MIDIDataReceived(Controller(5, 98, 2), consumed);
        ZCRNRPNParser::Result r = parser.MIDIDataReceived(Controller(5, step, 0), consumed);
        EXPECT_TRUE(consumed);
        EXPECT_EQ(ZCRNRPNParser::eNRPN, r.kind);
        EXPECT_EQ(5, r.channel);
        // 1 * 128 + 2 = 130. Increment and decrement complete the sequence at once, without a data
        // entry.
        EXPECT_EQ(130, r.parameterNumber);
        // A 14-bit value ends at 0x3FFF, so these two results cannot be mistaken for a transmitted
        // value.
        EXPECT_EQ(step == 96 ? 0x4000 : 0x4001, r.value);
    }
}

TEST(RNRPNParser, OtherControllerResetsAndIsNotConsumed)
{
    ZCRNRPNParser parser;
    bool consumed = false;
    parser.MIDIDataReceived(Controller(0, 101, 0), consumed);
    parser.MIDIDataReceived(Controller(0, 7, 100), consumed);
    EXPECT_FALSE(consumed);
    // The sequence is gone: its LSB is now an ordinary controller.
    parser.MIDIDataReceived(Controller(0, 100, 7), consumed);
    EXPECT_FALSE(consumed);
    // Another channel's sequence is its own.
    parser.MIDIDataReceived(Controller(1, 101, 0), consumed);
    EXPECT_TRUE(consumed);
    // Channel 1 has an open sequence, yet the data entry on channel 0 is not consumed.
    EXPECT_EQ(ZCRNRPNParser::eNone, parser.MIDIDataReceived(Controller(0, 6, 1), consumed).kind);
    EXPECT_FALSE(consumed);
}

TEST(SysExParser, ChunksWithClockCompleteOnTheEnd)
{
    ZCSysExParser parser;
    const unsigned char a[4] = {0xF0, 0x43, 0x10, 0x3E};
    // 0xF8 may arrive in the middle of a message; it is left out of the collected bytes and does
    // not end it.
    const unsigned char b[4] = {0x11, 0xF8, 0x01, 0x02};
    const unsigned char c[4] = {0x03, 0xF7, 0x00, 0x00};
    EXPECT_EQ(ZCSysExParser::kTaken, parser.MIDIDataReceived(4, a));
    EXPECT_EQ(ZCSysExParser::kTaken, parser.MIDIDataReceived(4, b));
    // The two flags are combined in one answer. The bytes after F7 are padding and do not enter
    // the message.
    EXPECT_EQ(ZCSysExParser::kTaken | ZCSysExParser::kCompleted, parser.MIDIDataReceived(4, c));
    const std::vector<unsigned char> expected = {0xF0, 0x43, 0x10, 0x3E, 0x11, 0x01, 0x02, 0x03, 0xF7};
    EXPECT_EQ(expected, parser.Completed());
}

TEST(SysExParser, StatusByteEndsTheMessage)
{
    ZCSysExParser parser;
    const unsigned char a[4] = {0xF0, 0x01, 0x02, 0x90};
    EXPECT_EQ(ZCSysExParser::kTaken | ZCSysExParser::kCompleted, parser.MIDIDataReceived(4, a));
    // 0x90 ends the message but is not part of it; the missing F7 is added, so a completed message
    // has the same form either way.
    EXPECT_EQ((std::vector<unsigned char>{0xF0, 0x01, 0x02, 0xF7}), parser.Completed());
    EXPECT_FALSE(parser.Collecting());
    const unsigned char none[4] = {0x90, 0x40, 0x7F, 0x00};
    // Outside a message the answer is 0, which leaves the chunk to the caller. An empty chunk gets
    // the same answer.
    EXPECT_EQ(0, parser.MIDIDataReceived(4, none));
    EXPECT_EQ(0, parser.MIDIDataReceived(0, none));
}

TEST(SysExParser, EndlessMessageStaysBoundedAndIsDropped)
{
    ZCSysExParser parser;
    const unsigned char start[4] = {0xF0, 0x01, 0x01, 0x01};
    parser.MIDIDataReceived(4, start);
    const unsigned char data[4] = {0x10, 0x20, 0x30, 0x40};
    // About 400,000 bytes without an end. The chunks are still answered as taken, so the data
    // cannot leak out as short messages while storage stays within kMaxStored.
    for (int i = 0; i < 100000; ++i)
        EXPECT_EQ(ZCSysExParser::kTaken, parser.MIDIDataReceived(4, data));
    EXPECT_LE(parser.Completed().capacity(), ZCSysExParser::kMaxStored);
    const unsigned char end[4] = {0xF7, 0, 0, 0};
    EXPECT_EQ(ZCSysExParser::kTaken, parser.MIDIDataReceived(4, end)); // over-long: not completed
    EXPECT_TRUE(parser.Completed().empty());
    // A message cut short by another F0 is lost with it; the next one is read whole.
    const unsigned char cut[4] = {0xF0, 0x05, 0xF0, 0x06};
    // The second F0 closes the first message as another status byte would, giving F0 05 F7. It
    // opens no new one: 0x06 is discarded and the parser is idle afterwards.
    EXPECT_EQ(ZCSysExParser::kTaken | ZCSysExParser::kCompleted, parser.MIDIDataReceived(4, cut));
    EXPECT_EQ((std::vector<unsigned char>{0xF0, 0x05, 0xF7}), parser.Completed());
    EXPECT_FALSE(parser.Collecting());
}
