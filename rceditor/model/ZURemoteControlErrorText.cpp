// Problem records as the editor's texts.
#include "rceditor/model/ZURemoteControlErrorText.h"

#include <string.h>

#include "remote/mapping/ZURemoteFailedParams.h"

namespace
{

// Turns the problem records of a mapping read into text for the user.
// GetRemoteControlErrorStringEx writes the heading and calls GetRemoteControlErrorString for each
// record that holds entries. That function limits the count through EntryCountOf, looks each code
// up in a constant table and decodes the stored names through Name. The records are only read, so
// the same ones can be shown again.
struct ProblemText
{
    int code;
    const char* text;
};

const ProblemText kProblemTexts[] = {
    {eRCUnknownCommandName, "Name of command is not valid!"},
    {eRCChannelOutOfRange, "Channel for command is out of range of 1-16!"},
    {eRCNumberOutOfRange, "Number for command is out of range of 0-127!"},
    {eRCParamOutOfRange, "Param for command is out of range of (-2)-127!"},
    {eRCUnknownMessageType, "Message Type is other than Control/Program Change, Note On/Off!"},
    {eRCKeyCodeOutOfRange, "Invalid key code"},
};

// A name field, which need not end in a NUL when the record came from elsewhere. A name cut inside
// a character loses that character; bytes that are no UTF-8 at all are taken one character each.
wxString Name(const char (&field)[64])
{
    const size_t length = strnlen(field, sizeof field);
    // Tries the full text, then up to three bytes less, since a cut UTF-8 character leaves at most
    // three bytes behind. FromUTF8 gives an empty string for invalid input: 63 bytes ending in two
    // bytes of a three-byte character fail at cut 0 and 1 and succeed with 61 bytes. An empty
    // field returns at once.
    for (size_t cut = 0; cut < 4 && cut <= length; ++cut)
    {
        wxString name = wxString::FromUTF8(field, length - cut);
        if (!name.empty() || cut == length)
            return name;
    }
    return wxString::From8BitData(field, length);
}

} // namespace

int32_t EntryCountOf(const ZCTQ_RC_FAILED_PARAMS& problems)
{
    const int32_t capacity = static_cast<int32_t>(sizeof problems.entries / sizeof problems.entries[0]);
    // Protects the loops from a bad count: -3 becomes 0 and 70 becomes 64.
    return problems.count < 0 ? 0 : problems.count > capacity ? capacity : problems.count;
}

wxString GetRemoteControlErrorString(const ZCTQ_RC_FAILED_PARAMS& problems)
{
    const int32_t count = EntryCountOf(problems);
    wxString text;
    for (int32_t i = 0; i < count; ++i)
    {
        const ZCTQ_RC_FAILED_PARAM& entry = problems.entries[i];
        // Handled apart from the table because a conflict names two commands.
        if (entry.code == eRCDuplicateKey)
        {
            text << "Conflict between commands "
                 << " " << Name(entry.name) << " & " << Name(entry.secondName) << "\n";
            continue;
        }
        const char* known = nullptr;
        for (const ProblemText& p : kProblemTexts)
            if (p.code == entry.code)
                known = p.text;
        if (known != nullptr)
            text << Name(entry.name) << " : " << known << "\n";
        else
            text << "Unknown err : Remote Control Parameters have some problem!";
    }
    return text;
}

wxString GetRemoteControlErrorStringEx(const ZCTQ_RC_FAILED_PARAMS& midiProblems,
                                       const ZCTQ_RC_FAILED_PARAMS& keyProblems)
{
    // The heading is returned even when both records are empty, so callers should check for
    // entries first.
    wxString text = "Following problems found when setting Remote Control Parameters: \n\n";
    const bool midi = EntryCountOf(midiProblems) > 0;
    if (midi)
        text << "MIDI"
             << ":\n"
             << GetRemoteControlErrorString(midiProblems);
    // The extra line break separates the two parts and is left out when no MIDI part precedes.
    if (EntryCountOf(keyProblems) > 0)
        text << (midi ? "\n" : "") << "Keyboard"
             << ":\n"
             << GetRemoteControlErrorString(keyProblems);
    return text;
}
