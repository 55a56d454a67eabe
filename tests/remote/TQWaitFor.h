// Waiting, within a generous limit, for something another thread does.
#pragma once

#include <chrono>
#include <thread>

namespace tq_test
{

// Polls the condition every millisecond; false when it did not hold within the limit.
template <typename Condition> bool WaitFor(Condition condition, int limitMs = 5000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace tq_test
