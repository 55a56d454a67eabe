// The GUI's key table, mapping-problem texts, group labels and device descriptions.
#include "app/texts/TQGuiTexts.h"

#include <cstring>

namespace
{

// Joins a command or group name to the problem text that follows it.
const char* const kSeparator = " : ";

// A one-character command name stands for a snapshot group.
wxString ConflictName(const char (&field)[64])
{
    // The character is read as a digit, so "2" becomes group 2 and the label ends in 385 - 512.
    // Any other single character falls outside 0 to 6, gets an empty range, and leaves just
    // "Recall Snapshots".
    const wxString name = TQFieldText(field);
    if (name.length() == 1)
        return "Recall Snapshots" + GetSnapshotGroupRangeString(int(name[0].GetValue()) - '0');
    return name;
}

wxString ProblemText(const ZCTQ_RC_FAILED_PARAM& entry)
{
    const wxString name = TQFieldText(entry.name);
    switch (entry.code)
    {
    case 18:
        return "MIDI Channel for Snapshot Recall is not valid!\n";
    case 19:
    {
        // The name field carries the group number as text here. The reset to -1 after a failed
        // parse matters because ToLong may leave a partial value behind; -1 yields an empty range
        // instead of a wrong one.
        long group = -1;
        if (!name.ToLong(&group))
            group = -1;
        return "Recall Snapshots" + GetSnapshotGroupRangeString(int(group)) + kSeparator +
               "Control Message for Snapshot Recall is not valid!\n";
    }
    case 20:
        return "MIDI/Keyboard Setup File not found!\n";
    case 21:
        return "MIDI/Keyboard Setup File is not in the proper format!\n";
    case 22:
        return "MIDI/Keyboard Setup File version does not match!\n";
    case 23:
        return name + kSeparator + "The MIDI/Keyboard Setup File was loaded with errors.\n";
    case 24:
        return name + kSeparator +
               "The MIDI/Keyboard Setup File was loaded with errors: Channel for command is out of range of "
               "1-16!\n";
    case 25:
        return name + kSeparator +
               "The MIDI/Keyboard Setup File was loaded with errors: Number for command is out of range of "
               "0-127!\n";
    case 26:
        return name + kSeparator +
               "The MIDI/Keyboard Setup File was loaded with errors: Param for command is out of range of "
               "(-2)-127!\n";
    case 27:
        return name + kSeparator + "The MIDI/Keyboard Setup File contains unsupported MIDI commands\n";
    case 28:
        return "The MIDI/Keyboard Setup File was loaded with errors: Conflict between commands " +
               ConflictName(entry.name) + " & " + ConflictName(entry.secondName) + "\n";
    case 29:
        return name + kSeparator + "Trelliq Remote Controller Editor: Could not open MIDI Port!\n";
    case 33:
        return name + kSeparator + "Invalid key code\n";
    default:
        return "An unknown error has occurred in getting or setting Remote Control Parameters.";
    }
}

// The entries a list really holds: its count kept within the record's 64 entries.
int EntryCount(const ZCTQ_RC_FAILED_PARAMS& problems)
{
    const int capacity = int(sizeof problems.entries / sizeof problems.entries[0]);
    // A count of 70 is read as 64 and -1 as 0, so loops over the entries stay inside the array
    // whatever the record says.
    return problems.count < 0 ? 0 : (problems.count > capacity ? capacity : problems.count);
}

} // namespace

// Translates a GUI key code to the engine's numbering, trying the single-key table first and then
// the contiguous ranges. 0 means the key has no engine code.
unsigned TQMapKeyCode(int key)
{
    static const struct
    {
        int wx;
        // Two keys may share an engine code, as 8 and 305 both give 5.
        unsigned engine;
    } kTable[] = {{27, 1},   {127, 2},  {9, 3},    {13, 4},   {8, 5},    {305, 5},
                  {370, 6},  {315, 7},  {317, 8},  {314, 9},  {316, 10}, {323, 11},
                  {313, 12}, {366, 13}, {367, 14}, {322, 15}, {312, 16}, {32, 42}};
    for (const auto& row : kTable)
        if (row.wx == key)
            return row.engine;
    // The range maps by offset: 340 gives 17 and 354 gives 31.
    if (key >= 340 && key <= 354) // F1 to F15
        return unsigned(key - 340 + 17);
    if (key >= 324 && key <= 333) // keypad 0 to 9
        return unsigned(key - 324 + 32);
    // Printable characters keep their own value, so 65 stays 65. 32 is not in this range because
    // the table has already turned it into 42.
    if (key >= 33 && key <= 126)
        return unsigned(key);
    return 0;
}

wxString GetRemoteControlErrorString(const ZCTQ_RC_FAILED_PARAMS& problems)
{
    wxString text;
    for (int i = 0, n = EntryCount(problems); i < n; ++i)
        text += ProblemText(problems.entries[i]);
    return text;
}

// The heading line is present even when both lists are empty. A section appears only if its list
// has entries, and the blank line between sections only if both do.
wxString GetRemoteControlErrorStringEx(const ZCTQ_RC_FAILED_PARAMS& midi,
                                       const ZCTQ_RC_FAILED_PARAMS& keyboard)
{
    wxString text =
        "The MIDI/Keyboard Setup File was loaded with errors. The following errors were found: \n\n";
    const bool midiPart = EntryCount(midi) > 0;
    if (midiPart)
        text += wxString("MIDI") + ":\n" + GetRemoteControlErrorString(midi);
    if (EntryCount(keyboard) > 0)
        text += wxString(midiPart ? "\n" : "") + "Keyboard" + ":\n" + GetRemoteControlErrorString(keyboard);
    return text;
}

wxString GetSnapshotGroupRangeString(int group)
{
    if (group < 0 || group > 6)
        return wxString();
    // Groups are 128 snapshots wide starting at 129: group 0 is 129 - 256, group 1 is 257 - 384.
    // Group 6 starts at 897 and is cut short at 1000.
    const int first = 129 + 128 * group;
    return wxString::Format("%5d - %-5d", first, group == 6 ? 1000 : first + 127);
}

wxString DeviceParamsToString(const ZCTQ_AUDIO_PARAMS& params, const wxString& prefix)
{
    return prefix + TQFieldText(params.DeviceName) +
           wxString::Format(", SR: %d Hz", int(params.SamplingRate)) +
           wxString::Format(", BufSize: %d Samples", int(params.BufferSize));
}

wxString DeviceInfoToString(const ZCTQ_AUDIO_DEVICE_INFO& info, const wxString& prefix)
{
    // An index past its table reads as none, like a negative one.
    auto within = [](int index, int capacity) { return index >= 0 && index < capacity; };
    // These are indexes into the record's tables, not values: a rate index of 40 prints as -1 Hz,
    // and a device index of 32 as "Unknown".
    const int device = info.currentDevice, rate = info.currentSamplingRate, size = info.currentBufferSize;
    const wxString name = within(device, 32) ? TQFieldText(info.deviceNames[device]) : wxString("Unknown");
    return prefix + name +
           wxString::Format(", SR: %d Hz", within(rate, 32) ? int(info.samplingRates[rate]) : -1) +
           wxString::Format(", BufSize: %d Samples", within(size, 256) ? int(info.bufferSizes[size]) : -1);
}

// Copies as many whole UTF-8 characters as fit and terminates the result. Bytes of the buffer
// after the terminator keep their old content.
void TQCopyUtf8Cut(char* out, size_t capacity, const wxString& text)
{
    // A zero capacity must leave here, since capacity - 1 below would wrap to a huge value.
    if (out == nullptr || capacity == 0)
        return;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    size_t length = std::strlen(utf8.data());
    if (length > capacity - 1)
    {
        // With "aé" (bytes 61 C3 A9) and capacity 3, length starts at 2, where A9 is a
        // continuation byte; it drops to 1 and only "a" is copied.
        length = capacity - 1;
        // Back off continuation bytes so the cut falls before a character's first byte.
        while (length > 0 && (static_cast<unsigned char>(utf8.data()[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(out, utf8.data(), length);
    out[length] = '\0';
}

// Reads a fixed-size field that may fill its capacity without a terminator, and drops a last
// character that was cut in the middle.
wxString TQFieldText(const char* field, size_t capacity)
{
    size_t length = strnlen(field, capacity);
    // After the loop, start - 1 is the index of the last byte that is not a continuation byte, the
    // lead of the final character.
    size_t start = length;
    while (start > 0 && (static_cast<unsigned char>(field[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start > 0)
    {
        const unsigned char lead = static_cast<unsigned char>(field[start - 1]);
        // The lead byte tells how long its character should be. For bytes 61 E2 82, E2 needs 3 but
        // only 2 are present, so length falls to 1 and "a" remains.
        const size_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (needed > 1 && length - (start - 1) < needed)
            length = start - 1;
    }
    // FromUTF8 returns an empty string for invalid input, so an incomplete tail left in place
    // would lose the whole text.
    return wxString::FromUTF8(field, length);
}
