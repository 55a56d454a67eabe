// ShellProcessHarness: the memory set up as the host sets up a plug-in's.
#include "ShellProcessHarness.h"

#include "hosting/callback/ZCCallBackCommon.h"
#include "peers/shell/process/ShellProcessPaths.h"

#include <cstring>

// Puts a chain processor on native host memory and calls the chainer module's process function on
// it. The memory backs the callback and the host holds the callback's address, so the members are
// declared in that order and the processor is destroyed before them. Start has to come before
// Process, since it allocates the memory whose pointers each block hands to the module.
ShellProcessHarness::ShellProcessHarness()
    : m_Callback(m_Memory), m_Host(&zxZefraV9_7::CommonCallBack, reinterpret_cast<long>(&m_Callback))
{
    m_Processor = std::make_unique<ShellChainProcessor>(m_Host, ShellProcessPaths::ChainerModule(),
                                                        ShellProcessPaths::TestDSP());
    m_Module = ShellProcessLibrary::Open(ShellProcessPaths::ChainerModule());
    if (m_Module)
        m_Run = m_Module->Function("MixerChainerProc");
}

int ShellProcessHarness::Start(const ShellChainDescription& chain)
{
    // The request has to be filled and set before allocation, because it tells the memory what to
    // allocate. When allocation fails the processor is not started.
    ZSProcessMemoryRequest request;
    m_Processor->FillProcessMemoryRequest(request);
    m_Memory.SetProcessMemoryRequest(request);
    if (m_Memory.AllocateProcessMemory() != 0)
        return -100;
    return m_Processor->Start(chain);
}

void ShellProcessHarness::Process(ZPAPI_1::ZefraSoundBuf* buffers, int32_t numBuffers, int32_t frames)
{
    ZPAPI_1::sNativeShellInfo info;
    info.fBlockSize = frames;
    int32_t result = 0;
    m_Memory.PreProcess();
    // One table serves as input and output, so the chain picks its channels by buffer index.
    m_Run(buffers, numBuffers, frames, buffers, numBuffers, &result, m_Memory.GetActiveCoefsPtr(),
          m_Memory.GetStatesPtr(), m_Memory.GetExternsPtr(0), &info);
    m_Memory.PostProcess();
}

std::shared_ptr<const ShellPlugInCatalogue> ShellProcessHarness::TestCatalogue()
{
    return ShellPlugInCatalogue::Scan({ShellProcessPaths::TestPlugIns()});
}

std::shared_ptr<const ShellPlugInCatalogue> ShellProcessHarness::StockCatalogue()
{
    return ShellPlugInCatalogue::Scan({ShellProcessPaths::StockPlugIns()});
}

ShellSlotDescription ShellProcessHarness::Slot(const ShellPlugInCatalogue& catalogue, const char* id,
                                               uint64_t instance, std::vector<float> values)
{
    ShellSlotDescription s;
    s.plugIn = catalogue.Find(id);
    s.instance = instance;
    // An unknown id with no values gives a null plug-in and empty values, not a dereference.
    s.values = values.empty() && s.plugIn ? s.plugIn->DefaultValues() : std::move(values);
    return s;
}

ShellBlockBuffers::ShellBlockBuffers(int count, int frames_)
    : frames(frames_), samples(size_t(count) * size_t(frames_), 0.0f)
{
    table.resize(size_t(count));
    for (int i = 0; i < count; ++i)
    {
        std::memset(&table[size_t(i)], 0, sizeof table[0]);
        // Points into samples, which must not be resized afterwards.
        table[size_t(i)].fData = Channel(i);
        table[size_t(i)].fStride = 1;
        table[size_t(i)].fCount = 1;
    }
}
