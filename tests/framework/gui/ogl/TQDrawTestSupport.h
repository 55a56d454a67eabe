// What the drawing tests share: PNG files written with libpng in any of its formats, bundle folders
// with "PNG_" resources, the resource manager opened on them and an injected GUI clock.
#pragma once

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/clock/ZUGuiClock.h"
#include "tests/framework/model/TQModelTestSupport.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <png.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tq_draw
{

// A PNG of the format (PNG_FORMAT_...) from pixels of that format; colormap for palette formats.
inline std::string EncodePNG(int width, int height, uint32_t format, const void* pixels,
                             const void* colormap = nullptr, int colormapEntries = 0)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    image.colormap_entries = static_cast<png_uint_32>(colormapEntries);
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, colormap))
        return std::string();
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, &out[0], &size, 0, pixels, 0, colormap))
        return std::string();
    out.resize(size);
    return out;
}

// An interlaced (Adam7) 8-bit RGB picture of one colour, through libpng's writer.
inline std::string InterlacedRGB(int width, int height, uint8_t r, uint8_t g, uint8_t b)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n)
        { static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n); },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < pixels.size(); i += 3)
    {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = &pixels[static_cast<size_t>(y) * width * 3];
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// An RGBA picture whose pixel (x, y) is (x, y, x + y, alpha(x, y)) in the low bytes.
inline std::string PatternRGBA(int width, int height, uint8_t (*alpha)(int, int))
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = static_cast<uint8_t>(x + y);
            p[3] = alpha(x, y);
        }
    return EncodePNG(width, height, PNG_FORMAT_RGBA, pixels.data());
}

inline std::string SolidRGBA(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = a;
    }
    return EncodePNG(width, height, PNG_FORMAT_RGBA, pixels.data());
}

// A bundle folder of the test's own with the "PNG_" resources (id, bytes), opened for reading.
class PictureBundle
{
public:
    PictureBundle()
    {
        zxZefraV9_7::RM::Init(zxZefraV9_7::RM::eInit_RM, "drawing tests");
        m_Path = m_Folder.path() + "/Pictures.bundle";
        tq_test::WriteFile(m_Path + "/Contents/Info.plist",
                           "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict></dict></plist>\n");
    }
    ~PictureBundle() { Close(); }
    void Add(short id, const std::string& bytes)
    {
        tq_test::WriteFile(m_Path + "/Contents/Resources/PNG_/" + std::to_string(id), bytes);
    }
    zxZefraV9_7::ZTResContainerType& Open()
    {
        if (m_Container == nullptr)
            zxZefraV9_7::RM::OpenResContainer(zxZefraV9_7::FM::ZCStPath(m_Path.c_str()),
                                              zxZefraV9_7::ePermRead, m_Container);
        return m_Container;
    }
    void Close()
    {
        if (m_Container != nullptr)
            zxZefraV9_7::RM::CloseResContainer(m_Container);
        m_Container = nullptr;
    }
    const std::string& path() const { return m_Path; }

private:
    tq_test::TQTempFolder m_Folder{"tq_pictures"};
    std::string m_Path;
    zxZefraV9_7::ZTResContainerType m_Container = nullptr;
};

using tq_framework_test::ParseXML;

// The GUI clock at a time the test sets, for the life of the object.
class InjectedClock
{
public:
    InjectedClock()
    {
        zxZefraV9_7::Utils::SetGuiSecondsClock([] { return Now(); });
    }
    ~InjectedClock() { zxZefraV9_7::Utils::SetGuiSecondsClock(nullptr); }
    void Set(double seconds) { Now() = seconds; }

private:
    static double& Now()
    {
        static double now = 0;
        return now;
    }
};

} // namespace tq_draw
