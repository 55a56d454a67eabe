// ZCChannelUseCounts: how many users (racks) registered each device channel of a mixer source or
// sink. Changed with atomic additions on the main thread, read without a lock on the audio thread.
#pragma once

#include <atomic>
#include <memory>

class ZCChannelUseCounts
{
public:
    explicit ZCChannelUseCounts(int channels);

    // -1 sets every count to 1; a channel from 0 to n-1 counts one more. 0, or -19 for another index.
    int Add(int channel);
    // -1 sets every count to 0; a channel in range counts one less unless it is 0. 0, or -19.
    int Remove(int channel);
    int Count(int channel) const
    {
        return channel >= 0 && channel < m_Channels ? m_Counts[channel].load(std::memory_order_relaxed) : 0;
    }
    int Channels() const { return m_Channels; }

private:
    void SetAll(int count);

    int m_Channels;
    std::unique_ptr<std::atomic<int>[]> m_Counts;
};
