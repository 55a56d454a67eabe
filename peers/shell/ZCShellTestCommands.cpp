// ZCShellChainer's test-control commands: one line, the command and its arguments separated by
// blanks; the reply is "ok" (with a query's record) or "error" and the reason.
#include "peers/shell/ZCShellChainer.h"

#include "peers/shell/ZCShellRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

namespace
{

bool ToInt(const std::string& text, int& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (!end || *end != 0)
        return false;
    value = int(v);
    return true;
}

// The whole text must be a number: "0.5" passes, "0.5dB" does not. Unlike ToInt it writes value
// even when it refuses, so value may be used only after true.
bool ToDouble(const std::string& text, double& value)
{
    // With no digits strtod stops where it began, which in an empty text is the terminator;
    // without this test "" would pass as 0.
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end && *end == 0;
}

// The text comes last because it may hold blanks, which would blur the fields after it. strnlen
// bounds the read in case fText fills its array without a terminator.
std::string RecordText(const ZSChainerInfo& r)
{
    std::ostringstream out;
    out << r.fKind << " " << r.fSlot << " " << r.fSecondSlot << " " << r.fSpare << " " << r.fSubCode << " "
        << r.fFirstValue << " " << r.fSecondValue << " "
        << std::string(r.fText, strnlen(r.fText, sizeof r.fText));
    return out.str();
}

} // namespace

// Returns 0 or the error code, and sets reply on either way out.
int ZCShellChainer::Command(const std::string& line, std::string& reply)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    // Sets the reply and hands the code back, so a branch can refuse in a single return statement.
    auto fail = [&reply](const std::string& why, int code)
    {
        reply = "error " + why;
        return code;
    };
    if (words.empty())
        return fail("empty command", -50);
    const std::string& verb = words[0];
    // Runs parallel to words: n[i] is the number read from words[i], and n[0] stays unused for the
    // verb.
    std::vector<int> n(words.size(), 0);
    // Demands exactly count numbers from word first on, with nothing after them. For "move 2 5",
    // ints(1, 2) sees three words and sets n[1] to 2 and n[2] to 5. Testing the size first keeps
    // the loop inside both vectors.
    auto ints = [&](size_t first, size_t count)
    {
        if (words.size() != first + count)
            return false;
        for (size_t i = first; i < first + count; ++i)
            if (!ToInt(words[i], n[i]))
                return false;
        return true;
    };
    int err = 0;
    if (verb == "insert" || verb == "replace")
    {
        // The id is a single word, so one containing a blank is refused here as a wrong argument
        // count.
        if (words.size() != 3 || !ToInt(words[1], n[1]))
            return fail("usage: " + verb + " SLOT ID", -50);
        err = verb == "insert" ? Insert(n[1], words[2]) : Replace(n[1], words[2]);
    }
    else if (verb == "delete" || verb == "enable" || verb == "bypass" || verb == "sidechain" ||
             verb == "recallsafe" || verb == "select" || verb == "copy")
    {
        if (!ints(1, 1))
            return fail("usage: " + verb + " SLOT", -50);
        const int s = n[1];
        // The slot number goes on as typed; a method that refuses it reports that through err.
        err = verb == "delete"       ? Delete(s)
              : verb == "enable"     ? ToggleEnable(s)
              : verb == "bypass"     ? ToggleBypass(s)
              : verb == "sidechain"  ? ToggleSideChain(s)
              : verb == "recallsafe" ? ToggleRecallSafe(s)
              : verb == "select"     ? SelectSlot(s, true)
                                     : Copy(s);
    }
    else if (verb == "move" || verb == "hot" || verb == "paste")
    {
        if (!ints(1, 2))
            return fail("usage: " + verb + " SLOT VALUE", -50);
        err = verb == "move" ? Move(n[1], n[2]) : verb == "hot" ? SetHot(n[1], n[2]) : Paste(n[1], n[2]);
    }
    else if (verb == "param")
    {
        double value = 0.0;
        if (words.size() != 4 || !ToInt(words[1], n[1]) || !ToInt(words[2], n[2]) ||
            !ToDouble(words[3], value))
            return fail("usage: param SLOT INDEX VALUE", -50);
        err = ChangeParam(n[1], n[2], value);
    }
    else if (verb == "instance")
    {
        // The instance the plug-in of a slot of the active setup runs as: its process memory.
        if (!ints(1, 1) || !ValidSlot(n[1]))
            return fail("usage: instance SLOT", -50);
        // Slot may be called only because ValidSlot has already passed the number above. An empty
        // slot gets an error of its own, as it runs no instance.
        if (!Slot(n[1]).populated)
            return fail("slot " + words[1] + " is empty", -1);
        reply = "ok " + std::to_string(Slot(n[1]).childKey);
        return 0;
    }
    else if (verb == "idle")
    {
        // The idle work without the view's drawing (which needs the host's GL context).
        FollowLatency();
        FollowPlugInWindows();
    }
    else if (verb == "menu")
    {
        if (!ints(1, 1))
            return fail("usage: menu 0|1", -50);
        // Sets only the flag, so the chainer can be put in its menu-open state without a real
        // pop-up.
        m_MenuOpen = n[1] != 0;
    }
    else if (verb == "menu-choose" || verb == "menu-tree")
    {
        // menu-choose SLOT TITLE > TITLE > ...: the slot menu's item as the pop-up would answer it.
        if (words.size() < 2 || !ToInt(words[1], n[1]) || (verb == "menu-choose") == (words.size() == 2))
            return fail("usage: " + verb + " SLOT" + (verb == "menu-choose" ? " TITLE > TITLE > ..." : ""),
                        -50);
        // The tree takes several lines, so it starts on the line after "ok".
        if (verb == "menu-tree")
        {
            reply = "ok\n" + DescribeMenu(n[1]);
            return 0;
        }
        // Titles contain blanks, which the split into words has lost, so the rest is read again
        // from the raw line after skipping the verb and the slot.
        std::istringstream tail(line);
        std::string skip, rest;
        tail >> skip >> skip >> std::ws;
        std::getline(tail, rest);
        std::vector<std::string> titles;
        size_t from = 0;
        // Cuts at " > " with its blanks, so a ">" inside a title does not split it. "Insert > EQ >
        // Name" gives "Insert" and "EQ" here, and the piece after the last separator is added
        // below.
        for (size_t at; (at = rest.find(" > ", from)) != std::string::npos; from = at + 3)
            titles.push_back(rest.substr(from, at - from));
        titles.push_back(rest.substr(from));
        // The reply and the code are both left to ChooseMenuItem; the shared ending is not used.
        return ChooseMenuItem(n[1], titles, reply);
    }
    else if (verb == "press")
    {
        if (!ints(1, 3))
            return fail("usage: press X Y CLICKS", -50);
        err = Press(n[1], n[2], n[3]);
    }
    else if (verb == "resize-in-draw")
    {
        if (words.size() != 1)
            return fail("usage: resize-in-draw", -50);
        // Only raises the flag; nothing is resized while the command runs.
        m_ResizeInDraw = true;
    }
    else if (verb == "fail")
    {
        if (words.size() != 3 || !ToInt(words[2], n[2]))
            return fail("usage: fail ENTRY CODE", -50);
        // Code 0 removes the entry rather than storing a 0. This is the chainer's own table; the
        // process-wide one in ZCShellRegistry is not touched.
        if (n[2] == 0)
            m_Failures.erase(words[1]);
        else
            m_Failures[words[1]] = n[2];
    }
    else if (verb == "notify" || verb == "query")
    {
        // CODE [kind slot second spare sub first second [text]]
        if (words.size() < 2 || words.size() > 10 || !ToInt(words[1], n[1]))
            return fail("usage: " + verb + " CODE [KIND SLOT SECOND SPARE SUB FIRST SECOND [TEXT]]", -50);
        // Starts from the chainer's own record, so fields left off the command keep the values
        // Record() gave them.
        ZSChainerInfo record = Record();
        // The order must match the usage text and RecordText: word 2 fills fKind and word 8
        // fSecondValue.
        int32_t* fields[7] = {&record.fKind,    &record.fSlot,       &record.fSecondSlot, &record.fSpare,
                              &record.fSubCode, &record.fFirstValue, &record.fSecondValue};
        for (size_t i = 2; i < words.size() && i < 9; ++i)
        {
            int v = 0;
            if (!ToInt(words[i], v))
                return fail("not a number: " + words[i], -50);
            *fields[i - 2] = v;
        }
        // The text is one word, cut to fit fText and always terminated.
        if (words.size() == 10)
            std::snprintf(record.fText, sizeof record.fText, "%s", words[9].c_str());
        if (verb == "notify")
            Notify(unsigned(n[1]), record);
        else
            Query(unsigned(n[1]), record);
        // Printed after the call, so anything the call wrote into the record shows in the reply.
        reply = "ok " + RecordText(record);
        return 0;
    }
    else
        return fail("unknown command: " + verb, -50);
    // If Insert returned -3, the reply would be "error insert failed -3" and the same -3 would be
    // returned.
    if (err != 0)
        return fail(verb + " failed " + std::to_string(err), err);
    reply = "ok";
    return 0;
}
