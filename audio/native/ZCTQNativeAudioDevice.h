// ZCTQNativeAudioDevice: the in-process layer of a device: its processing modes (worker threads
// or not, copying or not), the worker pool its connections run on, buffer-size fallback and the
// making of native connections.
#pragma once

#include "audio/blocks/ZSStreamInfo.h"
#include "audio/blocks/ZUSampleChunk.h"
#include "audio/devices/ZCTQAudioDevice.h"

class ZCErrandManager;

class ZCTQNativeAudioDevice : public ZCTQAudioDevice
{
public:
    // The pool has one worker per CPU, real-time when the device processes with threads.
    ZCTQNativeAudioDevice(ZCTQAudioDeviceManager* manager, bool processWithThreads, bool noCopy);
    // Releases the connections still held, then stops and joins the pool.
    ~ZCTQNativeAudioDevice() override;

    // A size the device offers is stored as it is; otherwise the largest offered size not above
    // 512, else 512. Returns 0.
    int SetCurrentBufferSize(int size) override;
    // Inputs, outputs and side-chain channels are read up to their end or their first -1; null for
    // an index out of range or below -1, for no input and no output, or when the connection
    // cannot be made (a side chain its chain element cannot take, among others). chainElement is
    // a ZCZefraProcChainElemBase or null; it stays its creator's and must outlive the connection.
    ZCTQAudioConnection* CreateConnection(const std::vector<int>& inputs, const std::vector<int>& outputs,
                                          const std::vector<int>& sideChain, void* chainElement) override;

    // The engine's mixer connection from a ZSMixerConnectionParams record, added to the connection
    // list under the device mutex; null for no record or when it cannot be made.
    virtual ZCTQAudioConnection* CreateMixerConnection(void* params);

    // Fills the chunk's channels from the device inputs of those indexes; 0 on success.
    virtual int GetSampleData(ZUSampleChunk<float*>& chunk, ZSStreamInfo& info,
                              const std::vector<int>& inputs) = 0;
    virtual int CurrentDriverBlockSize() const;

    bool ProcessesWithThreads() const { return m_ProcessWithThreads; }
    bool NoCopy() const { return m_NoCopy; }
    ZCErrandManager* ErrandManager() const { return m_Workers; }

private:
    bool m_ProcessWithThreads;
    bool m_NoCopy;
    ZCErrandManager* m_Workers;
};
