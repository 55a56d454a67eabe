// A chainer's processing as the host runs it, without the bundle: the host's native process
// memory and callback under a ShellChainProcessor, and a block walked through MixerChainerProc
// between the memory's PreProcess and PostProcess, as the audio path does.
#pragma once

#include "hosting/callback/ZCCallBackNative.h"
#include "hosting/memory/ZCProcessMemoryNative.h"
#include "peers/shell/process/ShellChainProcessor.h"
#include "peers/shell/process/ShellPlugInCatalogue.h"

#include <memory>
#include <vector>

class ShellProcessHarness
{
public:
    ShellProcessHarness();

    // Allocates the chainer's memory from its request and starts the processor on the chain.
    int Start(const ShellChainDescription& chain);
    // One block over the block's descriptor table.
    void Process(ZPAPI_1::ZefraSoundBuf* buffers, int32_t numBuffers, int32_t frames);

    ShellChainProcessor& Processor() { return *m_Processor; }
    zxZefraV9_7::ZCProcessMemoryNative& Memory() { return m_Memory; }
    ZPAPI_1::ZTProcessFunc ChainerFunction() const { return m_Run; }

    // The build's test plug-ins.
    static std::shared_ptr<const ShellPlugInCatalogue> TestCatalogue();
    // The stock plug-ins of the build's shell bundle.
    static std::shared_ptr<const ShellPlugInCatalogue> StockCatalogue();
    // A slot with that plug-in of the catalogue, its values or else the defaults.
    static ShellSlotDescription Slot(const ShellPlugInCatalogue& catalogue, const char* id, uint64_t instance,
                                     std::vector<float> values = {});

private:
    zxZefraV9_7::ZCProcessMemoryNative m_Memory;
    zxZefraV9_7::ZCCallBackNative m_Callback;
    ShellHostMemory m_Host;
    std::unique_ptr<ShellChainProcessor> m_Processor;
    std::shared_ptr<ShellProcessLibrary> m_Module;
    ZPAPI_1::ZTProcessFunc m_Run = nullptr;
};

// A block's buffers: `count` channels of `frames` samples each, and their descriptor table.
struct ShellBlockBuffers
{
    ShellBlockBuffers(int count, int frames);
    float* Channel(int i) { return samples.data() + size_t(i) * size_t(frames); }
    int frames;
    std::vector<float> samples;
    std::vector<ZPAPI_1::ZefraSoundBuf> table;
};
