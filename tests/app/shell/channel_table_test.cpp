// The notification channels' table against the code that speaks it: the engine raises no reason by
// its number, raises exactly the rows marked raised, and the main frame has a row for every reason of
// the engine channel and every remote-control command (a handler or why not), as the rack strip has a
// case for every rack reason.
#include "app/shell/TQCommandRow.h"
#include "app/shell/TQReasonRow.h"
#include "engineapi/TQCTypes.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{

// One row of a reason table in TQCChannel.def. The name is stored without its TQC_REASON_ or
// TQC_RACK_REASON_ prefix, which is also how NamesUsed returns names, so the two can be compared
// directly.
struct Row
{
    int number;
    std::string name;
    bool raised;
};

// The macro defined just before the include turns each row of its kind into one initialiser. #name
// makes the name a text, and the comparison reduces the last column to a bool.
const std::vector<Row> kReasons = {
#define TQC_REASON(number, name, data, thread, result, raised) {number, #name, raised == TQC_RAISED},
#include "engineapi/TQCChannel.def"
};
const std::vector<Row> kRackReasons = {
#define TQC_RACK_REASON(number, name, data, thread, result, raised) {number, #name, raised == TQC_RAISED},
#include "engineapi/TQCChannel.def"
};

struct Command
{
    uint32_t code;
    std::string name;
};

// The same table read for its commands; only the code and the name are kept.
const std::vector<Command> kCommands = {
#define TQC_COMMAND(code, name, text, data, naming, editor) {code, #name},
#include "engineapi/TQCChannel.def"
};

// The path is kept for the failure messages, the text for the searches.
struct SourceFile
{
    std::string path;
    std::string text; // without comments
};

// The text with its comments blanked, so that a name in a comment is not taken for a use.
std::string WithoutComments(const std::string& text)
{
    // Built once, since compiling a regex is slow. The block form takes [\s\S] because a dot does
    // not match a line end, and stops at the first closing mark. Each comment becomes one blank,
    // so the words on either side do not grow together.
    static const std::regex comments(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    return std::regex_replace(text, comments, " ");
}

// Walks the folder and its subfolders and appends to files. It returns void because ASSERT_NE
// leaves by a plain return; a folder that cannot be opened fails the test, but the walk of its
// parent goes on.
void CollectSources(const std::string& folder, std::vector<SourceFile>& files)
{
    DIR* dir = ::opendir(folder.c_str());
    ASSERT_NE(dir, nullptr) << folder;
    while (dirent* entry = ::readdir(dir))
    {
        const std::string name = entry->d_name;
        // Following these two entries would walk the same folders without end.
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + "/" + name;
        if (entry->d_type == DT_DIR)
            CollectSources(path, files);
        else if (std::regex_search(name, std::regex(R"(\.(cpp|h)$)")))
            files.push_back({path, WithoutComments(tq_test::ReadFile(path))});
    }
    ::closedir(dir);
}

std::vector<SourceFile> EngineSources()
{
    std::vector<SourceFile> files;
    CollectSources(tq_test::SourcePath("engine"), files);
    return files;
}

// The names after the prefix that the sources use, with the first file that uses each.
std::map<std::string, std::string> NamesUsed(const std::vector<SourceFile>& files, const std::string& prefix)
{
    // The word boundary keeps the prefix from matching inside a longer identifier, and the group
    // catches what follows it: TQC_REASON_ABC would give ABC. LAST is dropped below because it is
    // the upper limit of the numbers, not a reason.
    const std::regex use("\\b" + prefix + "(\\w+)");
    std::map<std::string, std::string> names;
    for (const SourceFile& file : files)
        for (std::sregex_iterator it(file.text.begin(), file.text.end(), use), end; it != end; ++it)
            if ((*it)[1] != "LAST")
                names.emplace((*it)[1], file.path);
    return names;
}

// Checks both directions: a name found in the sources needs a row marked raised, and a row marked
// raised needs a use. Any mention of the name outside a comment counts as raising it.
void ExpectRaisedAsMarked(const std::vector<Row>& rows, const std::map<std::string, std::string>& raised,
                          const char* channel)
{
    std::map<std::string, bool> marked;
    for (const Row& row : rows)
        marked[row.name] = row.raised;
    for (const auto& [name, file] : raised)
    {
        // Must come before marked[name], which would add a missing name as false and report it as
        // a wrong mark instead of a missing row.
        ASSERT_TRUE(marked.count(name)) << channel << " reason " << name << " (" << file << ") has no row";
        EXPECT_TRUE(marked[name]) << channel << " reason " << name << " is raised in " << file
                                  << " but its row says the engine never raises it";
    }
    // A row not marked raised passes at once; the loop above has already failed it if the sources
    // use it.
    for (const Row& row : rows)
        EXPECT_TRUE(!row.raised || raised.count(row.name))
            << channel << " reason " << row.number << " " << row.name
            << " is marked raised but the engine never raises it";
}

TEST(ChannelTable, NumbersAreUniqueAndInRange)
{
    // The sets are made anew for each table, so a number or name may occur in both channels but
    // only once in each. insert(...).second is false for a repeat.
    for (const std::vector<Row>* rows : {&kReasons, &kRackReasons})
    {
        std::set<int> numbers;
        std::set<std::string> names;
        for (const Row& row : *rows)
        {
            EXPECT_TRUE(numbers.insert(row.number).second) << "two rows with number " << row.number;
            EXPECT_TRUE(names.insert(row.name).second) << "two rows named " << row.name;
        }
    }
    for (const Row& row : kReasons)
        EXPECT_TRUE(row.number >= 1 && row.number <= TQC_REASON_LAST) << row.name;
    for (const Row& row : kRackReasons)
        EXPECT_TRUE(row.number >= 1 && row.number <= TQC_RACK_REASON_LAST) << row.name;
}

TEST(ChannelTable, TheEngineRaisesReasonsByNameOnly)
{
    // Finds a digit as the first thing after the bracket, with or without blanks between, as in
    // DoCallback( 80.
    const std::regex byNumber(R"(DoCallback\(\s*[0-9])");
    for (const SourceFile& file : EngineSources())
        EXPECT_FALSE(std::regex_search(file.text, byNumber)) << file.path << " raises a reason by its number";
}

TEST(ChannelTable, TheEngineRaisesExactlyTheRowsMarkedRaised)
{
    const std::vector<SourceFile> sources = EngineSources();
    ExpectRaisedAsMarked(kReasons, NamesUsed(sources, "TQC_REASON_"), "engine channel");
    ExpectRaisedAsMarked(kRackReasons, NamesUsed(sources, "TQC_RACK_REASON_"), "rack channel");
}

TEST(ChannelTable, TheFrameHasARowForEveryEngineReason)
{
    for (const Row& row : kReasons)
    {
        const TQReasonRow* frameRow = TQFindFrameReason(row.number);
        // Stops here on null, because the row is read next.
        ASSERT_NE(frameRow, nullptr) << "the main frame has no row for reason " << row.number << " "
                                     << row.name;
        const bool why = frameRow->unhandled != nullptr && frameRow->unhandled[0] != '\0';
        // Exactly one of the two must hold: a handler without a reason, or a reason without a
        // handler. Both together fail as neither does, and an empty text counts as no reason.
        EXPECT_NE(frameRow->dispatch != nullptr, why)
            << "reason " << row.number << " " << row.name << ": a row has a handler or says why it has none";
    }
    // Nothing beyond the table, and nothing for the numbers that no row has.
    std::set<int> numbers;
    for (const Row& row : kReasons)
        numbers.insert(row.number);
    // Runs from -1 to one past the last number, so it tries the gaps in the table as well as zero
    // and both outer edges.
    for (int reason = -1; reason <= TQC_REASON_LAST + 1; ++reason)
        EXPECT_TRUE(numbers.count(reason) || TQFindFrameReason(reason) == nullptr)
            << "a frame row for reason " << reason << ", no table row";
}

TEST(ChannelTable, TheFrameHasARowForEveryCommand)
{
    std::set<uint32_t> codes;
    for (const Command& command : kCommands)
    {
        codes.insert(command.code);
        // The channel function tells a command from a reason by this bit: the value reads negative.
        EXPECT_NE(command.code & 0x80000000u, 0u) << command.name;
        // Looks up the command by its full code, top bit included.
        const TQCommandRow* frameRow = TQFindFrameCommand(command.code);
        ASSERT_NE(frameRow, nullptr) << "the main frame has no row for command " << command.name;
        const bool why = frameRow->unhandled != nullptr && frameRow->unhandled[0] != '\0';
        EXPECT_NE(frameRow->run != nullptr, why)
            << "command " << command.name << ": a row has a handler or says why it has none";
    }
    // Tries the 256 codes from 0x80000000 to 0x800000FF; a frame row for an unlisted code beyond
    // them would not be noticed here.
    for (uint32_t code = 0x80000000u; code <= 0x800000FFu; ++code)
        EXPECT_TRUE(codes.count(code) || TQFindFrameCommand(code) == nullptr)
            << "a frame row for command 0x" << std::hex << code << ", no table row";
}

// Works on the source text, not on a running rack strip. A label must be written as "case", one
// blank, the full name and the colon directly after it, and a label inside a comment does not
// count.
TEST(ChannelTable, TheRackStripHasACaseForEveryRackReason)
{
    const std::string strip =
        WithoutComments(tq_test::ReadFile(tq_test::SourcePath("app/workspace/CRackWrapper.cpp")));
    // An empty text would fail every row below; this reports it once.
    ASSERT_FALSE(strip.empty());
    for (const Row& row : kRackReasons)
        EXPECT_NE(strip.find("case TQC_RACK_REASON_" + row.name + ":"), std::string::npos)
            << "the rack strip does not answer rack reason " << row.number << " " << row.name;
}

} // namespace
