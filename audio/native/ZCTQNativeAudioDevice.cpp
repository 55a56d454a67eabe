// Buffer-size fallback and the making of native connections.
#include "audio/native/ZCTQNativeAudioDevice.h"

#include "audio/chain/ZCZefraProcChainElemBase.h"
#include "audio/errands/ZCErrandManager.h"
#include "audio/mixer/ZCMixerNativeAudioConnection.h"
#include "audio/mixer/ZSMixerConnectionParams.h"
#include "audio/native/ZCTQNativeAudioConnection.h"

#include <algorithm>

namespace
{

// Picks a block size for an in-process device and builds its connections. Channel lists are cut
// and checked first, then a connection is constructed around this device, and only a finished one
// goes into the connection list, so a throwing constructor ends in null with nothing added. The
// connections share the one worker pool made with the device, so the pool is deleted after them.
const int kFallbackBufferSize = 512;

// The indexes before the first -1; false for an index below -1 or not below limit.
bool ReadChannels(const std::vector<int>& given, int limit, std::vector<int>& channels)
{
    // Entries after the first -1 are not checked: with limit 32, {3, -1, 99} gives {3} and true,
    // while {3, 99} gives false with 3 already in channels.
    for (int index : given)
    {
        if (index == -1)
            break;
        if (index < -1 || index >= limit)
            return false;
        channels.push_back(index);
    }
    return true;
}

} // namespace

ZCTQNativeAudioDevice::ZCTQNativeAudioDevice(ZCTQAudioDeviceManager* manager, bool processWithThreads,
                                             bool noCopy)
    : ZCTQAudioDevice(manager), m_ProcessWithThreads(processWithThreads), m_NoCopy(noCopy),
      m_Workers(new ZCErrandManager(-1, processWithThreads))
{
}

ZCTQNativeAudioDevice::~ZCTQNativeAudioDevice()
{
    // Each connection deletes its errand, which leaves its worker, before the pool goes.
    ReleaseConnections();
    delete m_Workers;
}

int ZCTQNativeAudioDevice::SetCurrentBufferSize(int size)
{
    const std::vector<int>& sizes = BufferSizes();
    if (std::find(sizes.begin(), sizes.end(), size) != sizes.end())
    {
        m_CurrentBufferSize = size;
        return 0;
    }
    m_CurrentBufferSize = kFallbackBufferSize;
    // Walking from the back finds the largest fitting size only while the list ascends. With 32 to
    // 1024 offered in powers of two, a request for 300 skips 1024 and stores 512, not the nearer
    // 256.
    for (auto it = sizes.rbegin(); it != sizes.rend(); ++it)
    {
        if (*it <= kFallbackBufferSize)
        {
            m_CurrentBufferSize = *it;
            break;
        }
    }
    return 0;
}

ZCTQAudioConnection* ZCTQNativeAudioDevice::CreateConnection(const std::vector<int>& inputs,
                                                             const std::vector<int>& outputs,
                                                             const std::vector<int>& sideChain,
                                                             void* chainElement)
{
    if (inputs.empty() && outputs.empty())
        return nullptr;
    const int inputCount = static_cast<int>(InputChannels().size());
    const int outputCount = static_cast<int>(OutputChannels().size());
    std::vector<int> in, out, side;
    // Side-chain channels are device inputs too, so they share the input limit.
    if (!ReadChannels(inputs, inputCount, in) || !ReadChannels(outputs, outputCount, out) ||
        !ReadChannels(sideChain, inputCount, side))
    {
        return nullptr;
    }
    // A list such as {-1} passes the first check yet reads as empty, so emptiness is tested again.
    if (in.empty() && out.empty())
        return nullptr;
    ZCTQNativeAudioConnection* connection = nullptr;
    try
    {
        // The cast checks nothing: the void pointer must have been made from a
        // ZCZefraProcChainElemBase pointer, since a derived object's own address could differ.
        ZCZefraProcChainElemBase* element = static_cast<ZCZefraProcChainElemBase*>(chainElement);
        connection = element != nullptr ? new ZCTQNativeAudioConnection(this, element, in, out, side)
                                        : new ZCTQNativeAudioConnection(this, in, out, side);
    }
    catch (...)
    {
        return nullptr;
    }
    AddConnection(connection);
    return connection;
}

ZCTQAudioConnection* ZCTQNativeAudioDevice::CreateMixerConnection(void* params)
{
    const ZSMixerConnectionParams* record = static_cast<const ZSMixerConnectionParams*>(params);
    if (record == nullptr)
        return nullptr;
    ZCMixerNativeAudioConnection* connection = nullptr;
    try
    {
        connection = new ZCMixerNativeAudioConnection(this, record->chainElement, record->firstInput,
                                                      record->inputCount, record->firstOutput,
                                                      record->outputCount, record->matrix);
    }
    catch (...)
    {
        return nullptr;
    }
    AddConnection(connection);
    return connection;
}

int ZCTQNativeAudioDevice::CurrentDriverBlockSize() const
{
    // Zero is the answer for a device that does not override this.
    return 0;
}
