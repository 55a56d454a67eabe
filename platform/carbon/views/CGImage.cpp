/*
 * Decodes a PNG file through libpng's simplified API into one heap object that holds the size and
 * tightly packed RGBA bytes. The create call hands ownership to the caller, and the release call
 * ends it. The getters accept null and answer 0 or null.
 */
#include <Carbon/CGImage.h>

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

struct CGImage
{
    size_t width = 0;
    size_t height = 0;
    std::vector<unsigned char> rgba;
};

namespace
{
struct FileCloser
{
    void operator()(FILE* f) const { std::fclose(f); }
};
} // namespace

CGImageRef CGImageCreateWithPNGFile(const char* path)
{
    if (!path || !*path)
        return nullptr;
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file)
        return nullptr;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&image, file.get()))
        return nullptr;
    image.format = PNG_FORMAT_RGBA;
    // Bound the size before allocating: a damaged header must not ask for gigabytes.
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384)
    {
        // png_image_begin_read_from_stdio has allocated read state in image, so leaving before the
        // finish call must free it here.
        png_image_free(&image);
        return nullptr;
    }
    auto result = std::make_unique<CGImage>();
    result->width = image.width;
    result->height = image.height;
    // Four bytes per pixel: a 640 by 480 picture takes 1,228,800 bytes. The zero row stride passed
    // below means rows without padding.
    result->rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, result->rgba.data(), 0, nullptr))
    {
        png_image_free(&image);
        return nullptr;
    }
    return result.release();
}

void CGImageRelease(CGImageRef image)
{
    delete image;
}

size_t CGImageGetWidth(CGImageRef image)
{
    return image ? image->width : 0;
}

size_t CGImageGetHeight(CGImageRef image)
{
    return image ? image->height : 0;
}

const unsigned char* CGImageGetRGBA(CGImageRef image)
{
    return image && !image->rgba.empty() ? image->rgba.data() : nullptr;
}
