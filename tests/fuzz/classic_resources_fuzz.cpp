// The classic resource file reader on arbitrary bytes: the resource map parsed from memory (a map it
// accepts must be written back into one it accepts again, byte for byte the same), then the file
// opened as a resource container and every resource read.
#include "platform/carbon/ResourceMapImage.h"

#include "TQFuzzResources.h"
#include "TQFuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    ResourceMapImage image;
    if (ResourceMapImage::Parse(bytes, image) == noErr)
    {
        std::vector<uint8_t> written;
        if (image.Serialize(written) == noErr)
        {
            ResourceMapImage again;
            std::vector<uint8_t> rewritten;
            if (ResourceMapImage::Parse(written, again) != noErr || again.Serialize(rewritten) != noErr ||
                rewritten != written)
                std::abort();
        }
    }

    static const std::string file = TQFuzzScratch::Get() / "Fuzz.rsrc";
    tq_fuzz::StartResourceManager(TQFuzzScratch::Get() / "cache");
    TQFuzzScratch::Write(file, data, size);
    tq_fuzz::ReadWholeContainer(file);
    return 0;
}
