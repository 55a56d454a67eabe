// Per-iteration times of a benchmark loop, kept in storage reserved beforehand (so keeping them
// allocates nothing), and the counters they give: median and p99 in microseconds and the p99's
// share of a block period.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

class TQLatencySamples
{
public:
    explicit TQLatencySamples(size_t capacity) { m_ns.reserve(capacity); }

    void Add(std::chrono::steady_clock::duration d)
    {
        if (m_ns.size() < m_ns.capacity())
            m_ns.push_back(std::chrono::duration<double, std::nano>(d).count());
    }

    // median_us, p99_us and p99_pct_of_period (and median_pct_of_period) for a period in µs;
    // returns the median in µs.
    double Report(benchmark::State& state, double periodMicroseconds, const char* prefix = "")
    {
        if (m_ns.empty())
            return 0.0;
        std::sort(m_ns.begin(), m_ns.end());
        const double median = m_ns[m_ns.size() / 2] / 1000.0;
        const double p99 = m_ns[std::min(m_ns.size() - 1, m_ns.size() * 99 / 100)] / 1000.0;
        const std::string p(prefix);
        state.counters[p + "median_us"] = median;
        state.counters[p + "p99_us"] = p99;
        state.counters[p + "median_pct_of_period"] = 100.0 * median / periodMicroseconds;
        state.counters[p + "p99_pct_of_period"] = 100.0 * p99 / periodMicroseconds;
        return median;
    }

private:
    std::vector<double> m_ns;
};
