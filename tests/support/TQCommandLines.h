// For tests that drive a whole program from outside: the lines a shell command prints, and waiting
// (up to a safety limit that only a hung program reaches) until a condition holds.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace tq_test
{

// The lines the command prints on its standard output, without their line ends.
inline std::vector<std::string> Lines(const std::string& command)
{
    std::vector<std::string> lines;
    if (FILE* pipe = ::popen(command.c_str(), "r"))
    {
        char line[1024];
        while (std::fgets(line, sizeof line, pipe) != nullptr)
        {
            std::string text(line);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                text.pop_back();
            lines.push_back(text);
        }
        ::pclose(pipe);
    }
    return lines;
}

// Polls the condition every 50 ms; false when it did not hold within the limit.
inline bool Eventually(const std::function<bool()>& done, int limitSeconds = 120)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

} // namespace tq_test
