// ZCChannelUseCounts: how many users (racks) registered each device channel of a mixer source or
// sink. Changed with atomic additions on the main thread, read without a lock on the audio thread.
// An audio thread that marks its blocks makes Remove wait out the block in progress, so that a
// channel no longer used is the caller's to clear when Remove returns.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

class ZCChannelUseCounts
{
public:
    explicit ZCChannelUseCounts(int channels);

    // -1 sets every count to 1; a channel from 0 to n-1 counts one more. 0, or -19 for another index.
    int Add(int channel);
    // -1 sets every count to 0; a channel in range counts one less unless it is 0. Returns once a
    // marked block that began before the change has ended. 0, or -19.
    int Remove(int channel);
    int Count(int channel) const
    {
        return channel >= 0 && channel < m_Channels ? m_Counts[channel].load(std::memory_order_seq_cst) : 0;
    }
    int Channels() const { return m_Channels; }

    // The audio thread, around a block that reads the counts and the channels they name.
    void BlockBegins() { m_BlockEpoch.fetch_add(1, std::memory_order_seq_cst); }
    void BlockEnds() { m_BlockEpoch.fetch_add(1, std::memory_order_seq_cst); }

private:
    void SetAll(int count);
    void WaitOutBlock() const;

    int m_Channels;
    std::unique_ptr<std::atomic<int>[]> m_Counts;
    std::atomic<uint64_t> m_BlockEpoch{0}; // odd while a marked block runs
};
