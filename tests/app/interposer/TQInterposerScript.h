// The interposer's script: which engine calls it answers itself, delays, or precedes with a
// notification. One rule a line:
//   <function> <n | n-m | *> return <code> | after <code> | delay <ms> | until <file> |
//                            raise <reason> <data> [thread]
// n counts the calls of that function from 1. return answers without the engine; after calls it and
// then answers the code (out values kept); delay waits, then goes on; until waits until the file
// exists (a test's word to go on, at most ten minutes), then goes on; raise sends the notification
// through the callback given to TQCInit (on a new thread with "thread"), then goes on. The data of a
// raise is a number, or a text (in double quotes when it holds blanks). Blank lines and lines that
// begin with # are ignored.
#pragma once

#include <string>
#include <vector>

namespace tq_interposer
{

struct Rule
{
    enum Action
    {
        Return,
        After,
        Delay,
        Until,
        Raise
    };
    std::string function;
    long first = 1;
    long last = 1; // -1: every call from first on
    Action action = Return;
    long value = 0; // the code, the milliseconds or the reason
    bool dataIsText = false;
    long dataNumber = 0;
    std::string dataText; // of a raise; the file of an until
    bool onThread = false;

    bool Matches(const std::string& name, long call) const
    {
        return name == function && call >= first && (last < 0 || call <= last);
    }
};

// The rules of a script, in order; false with the line's number and a reason for a bad line (the
// rules before it are kept).
bool ParseScript(const std::string& text, std::vector<Rule>& rules, std::string& error);

} // namespace tq_interposer
