// Reading the interposer's script.
#include "tests/app/interposer/TQInterposerScript.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace tq_interposer
{

namespace
{

// Reads the whole word as a decimal number, sign included: "-7" gives -7, while "12x" fails
// because strtol stops at the x. On failure out may already hold a partial or clipped value, so a
// caller must look at the answer first.
bool Number(const std::string& word, long& out)
{
    if (word.empty())
        return false;
    char* end = nullptr;
    // strtol tells of an overflow only by setting errno and does not clear it, so an ERANGE left
    // by an earlier call would make a good number fail here.
    errno = 0;
    out = std::strtol(word.c_str(), &end, 10);
    return errno == 0 && end != nullptr && *end == '\0';
}

// The words of a line; a word in double quotes may hold blanks.
bool Words(const std::string& line, std::vector<std::string>& words)
{
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size())
            break;
        std::string word;
        if (line[i] == '"')
        {
            // The next quote closes the word whatever follows it, so "a"b gives the two words a
            // and b. There is no escape for a quote inside, and "" gives an empty word, which
            // ParseLine has to refuse where it matters.
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos)
                return false;
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        }
        else
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        words.push_back(word);
    }
    return true;
}

// Fills the rule's call range: "3" gives 3 to 3, "2-4" gives 2 to 4. "0" and "4-2" fail the
// bounds, and "-5" fails because nothing stands before the dash.
bool Calls(const std::string& word, Rule& rule)
{
    if (word == "*")
    {
        rule.first = 1;
        // Matches reads a negative last as no upper end.
        rule.last = -1;
        return true;
    }
    const size_t dash = word.find('-');
    // The comma expression copies first into last and yields true; it runs only once the number
    // has passed both checks.
    if (dash == std::string::npos)
        return Number(word, rule.first) && rule.first >= 1 && (rule.last = rule.first, true);
    return Number(word.substr(0, dash), rule.first) && Number(word.substr(dash + 1), rule.last) &&
           rule.first >= 1 && rule.last >= rule.first;
}

// Answers null for a good line, else a fixed text with the reason. The rule may then be half
// filled, so ParseScript keeps it only after a null.
const char* ParseLine(const std::vector<std::string>& w, Rule& rule)
{
    // Function, calls, action and one operand are the least that an action takes; w[0] to w[3] can
    // be indexed from here on.
    if (w.size() < 4)
        return "too few words";
    if (w[0].empty())
        return "a function name expected";
    rule.function = w[0];
    if (!Calls(w[1], rule))
        return "bad call numbers";
    const std::string& action = w[2];
    if (action == "return" || action == "after" || action == "delay")
    {
        if (w.size() != 4 || !Number(w[3], rule.value))
            return "a number expected";
        rule.action = action == "return" ? Rule::Return : action == "after" ? Rule::After : Rule::Delay;
        if (rule.action == Rule::Delay && (rule.value < 0 || rule.value > 600000))
            return "a delay of 0 to 600000 ms expected";
        return nullptr;
    }
    if (action == "until")
    {
        if (w.size() != 4 || w[3].empty())
            return "until <file> expected";
        rule.action = Rule::Until;
        rule.dataText = w[3];
        return nullptr;
    }
    if (action == "raise")
    {
        if (w.size() < 5 || w.size() > 6 || !Number(w[3], rule.value))
            return "raise <reason> <data> [thread] expected";
        rule.action = Rule::Raise;
        // The number is tried first, and Words has already taken the quotes off, so a quoted "80"
        // counts as a number too. The text is kept in both cases; dataNumber means something only
        // when dataIsText is false.
        rule.dataIsText = !Number(w[4], rule.dataNumber);
        rule.dataText = w[4];
        if (w.size() == 6)
        {
            if (w[5] != "thread")
                return "only \"thread\" may follow the data";
            rule.onThread = true;
        }
        return nullptr;
    }
    return "unknown action";
}

} // namespace

// Appends to rules without clearing them, and leaves error alone when every line is good.
bool ParseScript(const std::string& text, std::vector<Rule>& rules, std::string& error)
{
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
    {
        std::vector<std::string> words;
        if (!Words(line, words))
        {
            error = "line " + std::to_string(number) + ": unended quote";
            return false;
        }
        // An empty quoted first word passes this test, since indexing an empty string at 0 reads
        // its NUL; ParseLine then refuses it for the missing function name.
        if (words.empty() || words[0][0] == '#')
            continue;
        Rule rule;
        if (const char* reason = ParseLine(words, rule))
        {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
        rules.push_back(rule);
    }
    return true;
}

} // namespace tq_interposer
