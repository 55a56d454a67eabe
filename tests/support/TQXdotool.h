// xdotool for the GUI tests, run without a shell: each argument reaches it as it is given, quotes and
// blanks included, so a typed text can never become a command.
#pragma once

#include <string>
#include <vector>

namespace tq_test
{

// Runs xdotool with these arguments, its output discarded, and waits for it: its exit status, -1
// when it could not run.
int Xdotool(const std::vector<std::string>& arguments);
// The same with the arguments written as one line, split at its blanks ("click --repeat 2 1"); a
// text with blanks of its own goes through Xdotool instead.
int XdotoolWords(const std::string& words);
// Runs xdotool with these arguments and waits for it: what it wrote to its standard output, one
// line each ("search" gives a window a line), nothing when it could not run. Its errors are dropped.
std::vector<std::string> XdotoolLines(const std::vector<std::string>& arguments);

} // namespace tq_test
