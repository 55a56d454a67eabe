// The problem texts of one record.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "rceditor/model/ZURemoteControlErrorText.h"
#include "remote/mapping/ZURemoteFailedParams.h"

namespace
{

// One AddFailedParameter call as a table row. In these tests code 28 is the one whose text shows
// secondName, so the other rows leave it null.
struct Entry
{
    int code;
    const char* name;
    const char* secondName;
};

// Fills a record through AddFailedParameter in the order of the entries and returns its text. The
// default of -100 means the count that adding produced is kept, which leaves 0 and -3 free to be
// passed as real counts.
std::string TextOf(const std::vector<Entry>& entries, int count = -100)
{
    ZCTQ_RC_FAILED_PARAMS record;
    // The record is a plain local with no defined contents, so it is cleared to a count of 0 and
    // empty names before anything is appended.
    memset(&record, 0, sizeof record);
    for (const Entry& e : entries)
        AddFailedParameter(&record, e.code, e.name, e.secondName);
    // Set after the adding, so the entries stay filled and the count alone decides how many of
    // them are read.
    if (count != -100)
        record.count = count;
    // The buffer from utf8_str() is a temporary, so its text is copied into the returned string
    // before the statement ends.
    return GetRemoteControlErrorString(record).utf8_str().data();
}

} // namespace

TEST(ProblemTexts, OneLinePerEntry)
{
    const struct
    {
        Entry entry;
        const char* text;
    } cases[] = {
        {{23, "Store Snapshot", nullptr}, "Store Snapshot : Name of command is not valid!\n"},
        {{24, "Rack On/Off", nullptr}, "Rack On/Off : Channel for command is out of range of 1-16!\n"},
        {{25, "Input Gain", nullptr}, "Input Gain : Number for command is out of range of 0-127!\n"},
        {{26, "Output Gain", nullptr}, "Output Gain : Param for command is out of range of (-2)-127!\n"},
        {{27, "Bypass On/Off", nullptr},
         "Bypass On/Off : Message Type is other than Control/Program Change, Note On/Off!\n"},
        {{28, "Rack On/Off", "Bypass On/Off"}, "Conflict between commands  Rack On/Off & Bypass On/Off\n"},
        {{33, "Store Snapshot", nullptr}, "Store Snapshot : Invalid key code\n"},
        {{22, "ignored", nullptr}, "Unknown err : Remote Control Parameters have some problem!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextOf({c.entry}), c.text) << c.entry.code;
}

TEST(ProblemTexts, RecordsAsAWhole)
{
    EXPECT_EQ(TextOf({}), "");
    // The text of code 22 has no line end and shows no name, so whatever follows it continues on
    // the same line.
    EXPECT_EQ(TextOf({{22, nullptr, nullptr}, {22, nullptr, nullptr}}),
              "Unknown err : Remote Control Parameters have some problem!"
              "Unknown err : Remote Control Parameters have some problem!");
    EXPECT_EQ(TextOf({{22, nullptr, nullptr}, {33, "Rack On/Off", nullptr}}),
              "Unknown err : Remote Control Parameters have some problem!Rack On/Off : Invalid key code\n");
    // The count says how many entries are read, never more than the record holds.
    std::vector<Entry> full(64, Entry{33, "A", nullptr});
    std::string line = "A : Invalid key code\n";
    std::string all;
    for (int i = 0; i < 64; ++i)
        all += line;
    EXPECT_EQ(TextOf(full, 0), "");
    EXPECT_EQ(TextOf(full, -3), "");
    // A count of 65 is one past the 64 entries, and the text must still be exactly 64 lines.
    EXPECT_EQ(TextOf(full, 65), all);
    EXPECT_EQ(TextOf(full, 2), line + line);
}

TEST(ProblemTexts, NamesAsTheRecordHoldsThem)
{
    // A name of 64 characters or more is kept to 63.
    const std::string longName(80, 'n');
    EXPECT_EQ(TextOf({{23, longName.c_str(), nullptr}}),
              std::string(63, 'n') + " : Name of command is not valid!\n");
    // A name cut inside a character loses that character only.
    const std::string accented = std::string(62, 'a') + "\xC3\xA9";
    // 62 letters and a two-byte character make 64 bytes. Keeping 63 would leave the lone byte C3,
    // so the cut goes back to 62.
    EXPECT_EQ(TextOf({{23, accented.c_str(), nullptr}}),
              std::string(62, 'a') + " : Name of command is not valid!\n");
    // A record from elsewhere whose name fills its field without a NUL.
    ZCTQ_RC_FAILED_PARAMS record;
    memset(&record, 0, sizeof record);
    record.count = 1;
    record.entries[0].code = 33;
    // Filled by hand, because AddFailedParameter would stop at 63 characters and leave room for
    // the NUL. The reader has to stop at the end of the field by itself: 64 letters, then the rest
    // of the line.
    memset(record.entries[0].name, 'k', sizeof record.entries[0].name);
    EXPECT_EQ(std::string(GetRemoteControlErrorString(record).utf8_str().data()),
              std::string(64, 'k') + " : Invalid key code\n");
}
