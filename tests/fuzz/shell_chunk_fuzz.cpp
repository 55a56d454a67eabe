// The plug-in shell's chunk reader: any bytes as a chainer's chunk. What reads must write a chunk
// that reads again and writes the same bytes, with a chain without gaps; what does not read leaves the
// chain as it was.
#include "peers/shell/ZCShellChainer.h"
#include "peers/shell/ZCShellRackChunk.h"

#include "foundation/memory/ZCStMemObj.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZCShellChainer chainer(0x54514353); // 'TQCS', no host
    const std::string empty = ZCShellRackChunk::Write(chainer);
    if (chainer.SetPreset(data, static_cast<unsigned long>(size)) != 0)
    {
        if (ZCShellRackChunk::Write(chainer) != empty)
            std::abort();
        return 0;
    }
    for (int slot = 1; slot < ZCShellChainer::kSlots; ++slot)
        if (chainer.Slot(slot).populated && !chainer.Slot(slot - 1).populated)
            std::abort();
    const std::string first = ZCShellRackChunk::Write(chainer);
    ZCShellChainer again(0x54514353);
    if (again.SetPreset(first.data(), static_cast<unsigned long>(first.size())) != 0)
        std::abort();
    if (ZCShellRackChunk::Write(again) != first)
        std::abort();
    for (int slot = 0; slot < ZCShellChainer::kSlots; ++slot)
    {
        zxZefraV9_7::Utils::ZCStMemObj child;
        chainer.GetChildChunk(slot, child);
    }
    return 0;
}
