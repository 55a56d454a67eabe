// ZCAboutBoxInfo: what an about box shows: a picture, a title, text lines, colours and its size.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/resources/records/ZTResContainerType.h"

#include <cstdint>
#include <vector>

namespace zxZefraV9_7
{
namespace PVM
{

struct ZCAboutBoxColour
{
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t alpha;
};

struct ZCAboutBoxInfo
{
    ZTResContainerType resourceUser = nullptr;
    void* parentView = nullptr; // Cocoa: the box opens at this view's origin
    void* reserved = nullptr;
    ZCFixedString<1023> imagePath;
    ZCFixedString<63> title;
    std::vector<ZCFixedString<255>> lines;
    ZCAboutBoxColour textColour{0, 0, 0, 255};
    ZCAboutBoxColour backgroundColour{204, 204, 204, 255};
    int32_t width = 300;
    int32_t height = 440;
};

} // namespace PVM
} // namespace zxZefraV9_7
