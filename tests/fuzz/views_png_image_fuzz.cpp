// libFuzzer harness: a plug-in's "PNG_" resource decoded for a menu icon or an about-box picture.
// A damaged file must give no image and never a crash; a decoded one holds exactly its pixels.
#include <Carbon/CGImage.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The decoder reads files: each run writes the input to one file of this process.
    static const std::string path = "/tmp/tq_png_fuzz_" + std::to_string(::getpid()) + ".png";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    if (size && std::fwrite(data, 1, size, f) != size)
    {
        std::fclose(f);
        return 0;
    }
    std::fclose(f);
    CGImageRef image = CGImageCreateWithPNGFile(path.c_str());
    if (image)
    {
        const size_t w = CGImageGetWidth(image);
        const size_t h = CGImageGetHeight(image);
        const unsigned char* px = CGImageGetRGBA(image);
        if (w == 0 || h == 0 || !px)
            std::abort();
        // Touch the last pixel: the buffer must hold every row.
        volatile unsigned char last = px[w * h * 4 - 1];
        (void)last;
        CGImageRelease(image);
    }
    ::unlink(path.c_str());
    return 0;
}
