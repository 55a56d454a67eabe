// For tests that drive a whole program from outside: waiting (up to a safety limit that only a hung
// program reaches) until a condition holds. What xdotool prints comes from tests/support/TQXdotool.h.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace tq_test
{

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
