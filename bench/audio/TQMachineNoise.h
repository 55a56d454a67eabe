// What the machine itself does to a benchmark of the audio path: the load average, and the round
// trip of waking a sleeping thread that wakes the caller back (the cost every hand-off between
// threads pays), so a reader can tell a noisy machine from a slow path.
#pragma once

#include <stdio.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace tq_bench
{

// The one-minute load average; 0 when it cannot be read.
inline double LoadAverage()
{
    double load = 0.0;
    if (FILE* f = fopen("/proc/loadavg", "r"))
    {
        if (fscanf(f, "%lf", &load) != 1)
            load = 0.0;
        fclose(f);
    }
    return load;
}

struct WakeRoundTrip
{
    double p50Micros = 0.0;
    double p99Micros = 0.0;
};

// `rounds` round trips to a thread that sleeps on a condition variable between them.
inline WakeRoundTrip MeasureWakeRoundTrip(int rounds = 1000)
{
    std::mutex mutex;
    std::condition_variable there, back;
    int sent = 0, answered = 0;
    bool stop = false;
    std::thread peer(
        [&]
        {
            std::unique_lock<std::mutex> lock(mutex);
            for (;;)
            {
                there.wait(lock, [&] { return stop || sent != answered; });
                if (stop)
                    return;
                answered = sent;
                back.notify_one();
            }
        });
    std::vector<double> micros;
    micros.reserve(size_t(rounds));
    for (int i = 0; i < rounds; ++i)
    {
        std::this_thread::sleep_for(std::chrono::microseconds(100)); // the peer is asleep
        const auto start = std::chrono::steady_clock::now();
        std::unique_lock<std::mutex> lock(mutex);
        ++sent;
        there.notify_one();
        back.wait(lock, [&] { return answered == sent; });
        lock.unlock();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
    }
    there.notify_one();
    peer.join();
    std::sort(micros.begin(), micros.end());
    WakeRoundTrip result;
    result.p50Micros = micros[micros.size() / 2];
    result.p99Micros = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    return result;
}

} // namespace tq_bench
