// Use counts of a mixer source's or sink's channels.
#include "audio/mixer/ZCChannelUseCounts.h"

#include <chrono>
#include <thread>

ZCChannelUseCounts::ZCChannelUseCounts(int channels)
    : m_Channels(channels > 0 ? channels : 0), m_Counts(new std::atomic<int>[m_Channels > 0 ? m_Channels : 1])
{
    SetAll(0);
}

void ZCChannelUseCounts::SetAll(int count)
{
    for (int j = 0; j < m_Channels; ++j)
        m_Counts[j].store(count);
}

int ZCChannelUseCounts::Add(int channel)
{
    if (channel == -1)
    {
        SetAll(1);
        return 0;
    }
    if (channel < 0 || channel >= m_Channels)
        return -19;
    m_Counts[channel].fetch_add(1);
    return 0;
}

int ZCChannelUseCounts::Remove(int channel)
{
    if (channel == -1)
    {
        SetAll(0);
        WaitOutBlock();
        return 0;
    }
    if (channel < 0 || channel >= m_Channels)
        return -19;
    int count = m_Counts[channel].load();
    while (count > 0 && !m_Counts[channel].compare_exchange_weak(count, count - 1))
    {
    }
    WaitOutBlock();
    return 0;
}

// A block that read the count before the change may still read its channel: it ends first (a block
// that begins later reads the new count).
void ZCChannelUseCounts::WaitOutBlock() const
{
    const uint64_t epoch = m_BlockEpoch.load(std::memory_order_seq_cst);
    if ((epoch & 1) == 0)
        return;
    while (m_BlockEpoch.load(std::memory_order_acquire) == epoch)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
}
