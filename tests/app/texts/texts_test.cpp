// The shell's key table and texts: engine key codes, mapping-problem texts (their count kept to the
// record's 64 entries), snapshot-group ranges, blank texts and device descriptions.
#include "app/texts/TQGuiTexts.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// Two toolkit codes may share one engine code: 8 and 305 both give 5. Space is a table row of its
// own (32 gives 42), while the sampled printable characters 33, 65 and 126 come back unchanged.
TEST(KeyCodes, EveryRowOfTheTableAndNothingElse)
{
    const struct
    {
        int wx;
        unsigned engine;
    } rows[] = {{27, 1},   {127, 2},  {9, 3},    {13, 4},   {8, 5},    {305, 5},  {370, 6},
                {315, 7},  {317, 8},  {314, 9},  {316, 10}, {323, 11}, {313, 12}, {366, 13},
                {367, 14}, {322, 15}, {312, 16}, {340, 17}, {354, 31}, {324, 32}, {333, 41},
                {32, 42},  {33, 33},  {65, 65},  {126, 126}};
    for (const auto& row : rows)
        EXPECT_EQ(TQMapKeyCode(row.wx), row.engine) << row.wx;
    // Shift, Alt, Control, F16, the keypad's operators and what lies beyond the table.
    for (int key : {306, 307, 308, 355, 387, 388, 389, 390, 391, 392, 0, -1, 128, 1000})
        EXPECT_EQ(TQMapKeyCode(key), 0u) << key;
}

// Zeroes the whole record first, so count starts at 0 and doubles as the write index. Nothing
// checks the table's end here, so callers must pass no more entries than the record holds; the
// tests pass none or one.
ZCTQ_RC_FAILED_PARAMS List(std::initializer_list<ZCTQ_RC_FAILED_PARAM> entries)
{
    ZCTQ_RC_FAILED_PARAMS list;
    std::memset(&list, 0, sizeof list);
    for (const ZCTQ_RC_FAILED_PARAM& e : entries)
        list.entries[list.count++] = e;
    return list;
}

// The zeroed record together with the copy of one byte less than each field keeps both names
// terminated, even when a name is longer than its field.
ZCTQ_RC_FAILED_PARAM Entry(int code, const char* name = "", const char* second = "")
{
    ZCTQ_RC_FAILED_PARAM e;
    std::memset(&e, 0, sizeof e);
    e.code = code;
    std::strncpy(e.name, name, sizeof e.name - 1);
    std::strncpy(e.secondName, second, sizeof e.secondName - 1);
    return e;
}

// Codes 19 and 28 read a one-character name as a group index: "2" gives 129 + 2 * 128 = 385 up to
// 512. The range text brings its own padding, which explains the runs of spaces in the expected
// strings.
TEST(ProblemTexts, OneTextPerCode)
{
    const struct
    {
        ZCTQ_RC_FAILED_PARAM entry;
        const char* text;
    } rows[] = {
        {Entry(18), "MIDI Channel for Snapshot Recall is not valid!\n"},
        {Entry(19, "2"),
         "Recall Snapshots  385 - 512   : Control Message for Snapshot Recall is not valid!\n"},
        {Entry(20), "MIDI/Keyboard Setup File not found!\n"},
        {Entry(21), "MIDI/Keyboard Setup File is not in the proper format!\n"},
        {Entry(22), "MIDI/Keyboard Setup File version does not match!\n"},
        {Entry(23, "Next"), "Next : The MIDI/Keyboard Setup File was loaded with errors.\n"},
        {Entry(24, "Next"), "Next : The MIDI/Keyboard Setup File was loaded with errors: Channel for command "
                            "is out of range of 1-16!\n"},
        {Entry(25, "Next"),
         "Next : The MIDI/Keyboard Setup File was loaded with errors: Number for command is out of range of "
         "0-127!\n"},
        {Entry(26, "Next"),
         "Next : The MIDI/Keyboard Setup File was loaded with errors: Param for command is out of range of "
         "(-2)-127!\n"},
        {Entry(27, "Next"), "Next : The MIDI/Keyboard Setup File contains unsupported MIDI commands\n"},
        {Entry(28, "Next", "Prev"),
         "The MIDI/Keyboard Setup File was loaded with errors: Conflict between commands Next & Prev\n"},
        // A one-character name is a snapshot group.
        {Entry(28, "0", "Prev"),
         "The MIDI/Keyboard Setup File was loaded with errors: Conflict between commands "
         "Recall Snapshots  129 - 256   & Prev\n"},
        {Entry(29, "In"), "In : Trelliq Remote Controller Editor: Could not open MIDI Port!\n"},
        {Entry(33, "Key"), "Key : Invalid key code\n"},
        {Entry(99), "An unknown error has occurred in getting or setting Remote Control Parameters."},
    };
    // Each row goes through a list of one entry. The known codes end their text with a line break,
    // but the fallback for 99 does not.
    for (const auto& row : rows)
        EXPECT_EQ(GetRemoteControlErrorString(List({row.entry})), wxString(row.text)) << row.entry.code;
}

// Each entry with code 20 yields one line, so counting line breaks counts the entries that were
// read. Counts of 65 and 2147483647 must both stop at 64, and a negative count must read nothing.
TEST(ProblemTexts, CountsOutsideTheRecordAreKeptToIt)
{
    EXPECT_EQ(GetRemoteControlErrorString(List({})), wxString());
    ZCTQ_RC_FAILED_PARAMS list = List({});
    // The entries are written directly, leaving count at 0, so that the count can then be set to
    // values that disagree with the table.
    for (int i = 0; i < 64; ++i)
        list.entries[i] = Entry(20);
    list.count = 65;
    EXPECT_EQ(GetRemoteControlErrorString(list).Freq('\n'), 64u);
    list.count = -3;
    EXPECT_EQ(GetRemoteControlErrorString(list), wxString());
    list.count = 2147483647;
    EXPECT_EQ(GetRemoteControlErrorString(list).Freq('\n'), 64u);
}

// The heading is present even when both lists are empty. Each list adds its own title only if it
// has entries, and the blank line between the two parts appears only when both are there.
TEST(ProblemTexts, TheHeadingAndItsParts)
{
    const wxString heading =
        "The MIDI/Keyboard Setup File was loaded with errors. The following errors were found: \n\n";
    const ZCTQ_RC_FAILED_PARAMS none = List({}), midi = List({Entry(20)}), keys = List({Entry(33, "K")});
    EXPECT_EQ(GetRemoteControlErrorStringEx(none, none), heading);
    EXPECT_EQ(GetRemoteControlErrorStringEx(midi, none),
              heading + "MIDI:\nMIDI/Keyboard Setup File not found!\n");
    EXPECT_EQ(GetRemoteControlErrorStringEx(none, keys), heading + "Keyboard:\nK : Invalid key code\n");
    EXPECT_EQ(GetRemoteControlErrorStringEx(midi, keys),
              heading + "MIDI:\nMIDI/Keyboard Setup File not found!\n\nKeyboard:\nK : Invalid key code\n");
}

// Group g covers 129 + 128 * g to 256 + 128 * g, so group 5 is 769 to 896. Group 6 would run to
// 1024 but ends at 1000; it has one trailing space fewer, which keeps all three texts 13
// characters long.
TEST(GroupRanges, SevenGroupsTheLastEndingAt1000)
{
    EXPECT_EQ(GetSnapshotGroupRangeString(0), wxString("  129 - 256  "));
    EXPECT_EQ(GetSnapshotGroupRangeString(5), wxString("  769 - 896  "));
    EXPECT_EQ(GetSnapshotGroupRangeString(6), wxString("  897 - 1000 "));
    for (int group : {-1, 7, 1000})
        EXPECT_EQ(GetSnapshotGroupRangeString(group), wxString()) << group;
}

// An empty string counts as blank, and tabs count like spaces. A single other character anywhere
// makes the answer false.
TEST(Blanks, EmptyAndWhiteSpaceOnly)
{
    EXPECT_TRUE(IsStringHasSpacesOnly(""));
    EXPECT_TRUE(IsStringHasSpacesOnly(" \t  \t"));
    EXPECT_FALSE(IsStringHasSpacesOnly("  a "));
    EXPECT_FALSE(IsStringHasSpacesOnly("a"));
}

TEST(DeviceTexts, CurrentEntriesOrNone)
{
    static ZCTQ_AUDIO_DEVICE_INFO info;
    std::memset(&info, 0, sizeof info);
    std::strcpy(info.deviceNames[1], "Loopback");
    info.samplingRates[0] = 48000;
    info.bufferSizes[2] = 256;
    // The three current fields are indexes into the tables above, not values: 1 selects
    // "Loopback", 0 selects 48000 and 2 selects 256.
    info.currentDevice = 1;
    info.currentSamplingRate = 0;
    info.currentBufferSize = 2;
    EXPECT_EQ(DeviceInfoToString(info, "Now: "),
              wxString("Now: Loopback, SR: 48000 Hz, BufSize: 256 Samples"));
    info.currentDevice = info.currentSamplingRate = info.currentBufferSize = -1;
    EXPECT_EQ(DeviceInfoToString(info, ""), wxString("Unknown, SR: -1 Hz, BufSize: -1 Samples"));
    // An index beyond its table reads as none, not as what lies past the table.
    info.currentDevice = 32;
    info.currentSamplingRate = 32;
    info.currentBufferSize = 256;
    EXPECT_EQ(DeviceInfoToString(info, ""), wxString("Unknown, SR: -1 Hz, BufSize: -1 Samples"));

    // This record carries the name, rate and buffer size themselves, so its text needs no table
    // lookup.
    ZCTQ_AUDIO_PARAMS params;
    std::memset(&params, 0, sizeof params);
    std::strcpy(params.DeviceName, "JACK");
    params.SamplingRate = 44100;
    params.BufferSize = 64;
    EXPECT_EQ(DeviceParamsToString(params, "Set: "),
              wxString("Set: JACK, SR: 44100 Hz, BufSize: 64 Samples"));
}

} // namespace

// The capacity includes the terminator: "abcd" in 4 bytes keeps three letters, and a capacity of 1
// leaves only an empty string. Two three-byte characters in 5 bytes have room for 4, so just the
// first is stored.
TEST(Utf8Cut, AFieldGetsWholeCharactersOnly)
{
    const struct
    {
        const char* text;
        size_t capacity;
        const char* stored;
    } cases[] = {
        {"Desk In", 64, "Desk In"},
        {"abc", 4, "abc"},
        {"abcd", 4, "abc"},
        {"ab\xc3\xa9", 4, "ab"},                         // the two bytes of the é would not fit
        {"a\xc3\xa9z", 4, "a\xc3\xa9"},                  // they do
        {"\xe2\x82\xac\xe2\x82\xac", 5, "\xe2\x82\xac"}, // a three-byte character is not split either
        {"", 1, ""},
        {"abc", 1, ""},
    };
    for (const auto& c : cases)
    {
        char out[16];
        // With the buffer filled with x, the terminator has to come from the function itself; a
        // zeroed buffer would hide a missing one.
        std::memset(out, 'x', sizeof out);
        TQCopyUtf8Cut(out, c.capacity, wxString::FromUTF8(c.text));
        EXPECT_STREQ(out, c.stored) << c.text << " in " << c.capacity;
    }
}

// A field the engine cut at a byte count reads back up to its last whole character.
TEST(Utf8Cut, AFieldCutInsideACharacterReadsUpToTheLastWholeOne)
{
    // When reading, the capacity is only a bound and needs no room for a terminator: "abcdef" in 4
    // gives four letters, where the copy above would keep three.
    const struct
    {
        const char* field;
        size_t capacity;
        const char* text;
    } cases[] = {
        {"Desk In", 64, "Desk In"},
        {"abcdef", 4, "abcd"},                        // no terminator within the field
        {"ab\xc3", 64, "ab"},                         // the é's second byte was cut off
        {"a\xc3\xa9", 64, "a\xc3\xa9"},               // whole
        {"\xe2\x82\xac\xe2\x82", 64, "\xe2\x82\xac"}, // a three-byte character missing its last byte
        {"\xc3", 64, ""},
        {"", 64, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TQFieldText(c.field, c.capacity), wxString::FromUTF8(c.text))
            << c.field << " in " << c.capacity;
}
