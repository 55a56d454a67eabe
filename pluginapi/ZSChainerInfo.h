// The chainer-information record: what a hosted chainer and its rack hand each other with change
// notifications, shell-information queries and the chainer-information selectors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zxZefraV9_7
{
namespace Utils
{
class ZCStMemObj;
}
} // namespace zxZefraV9_7

struct ZSChainerInfo
{
    int32_t fKind;       // kind or plain value; the only content of the hot plug-in clear and mask codes
    int32_t fSlot;       // 0-7
    int32_t fSecondSlot; // destination of a move
    int32_t fSpare;      // -1 when the rack builds the record
    int32_t fSubCode;    // what changed in a slot
    int32_t fFirstValue;
    int32_t fSecondValue;
    char fText[64];       // undo command name; answer text of the clipboard query
    char fSecondText[64]; // undo command name of a chain edit
    // The chain preset before a chain edit. The pointer follows the texts at its natural alignment,
    // so the 64-bit record is 168 bytes where the 32-bit one is 160.
    zxZefraV9_7::Utils::ZCStMemObj* fMemObj;

    // A hot plug-in change places an int at offset 28 and a double at offset 140, over the two texts;
    // the undo command reads them back. They are unaligned there, so they go through memcpy.
    static constexpr size_t kOverlaidIntOffset = 28;
    static constexpr size_t kOverlaidDoubleOffset = 140;

    int32_t GetOverlaidInt() const
    {
        int32_t value;
        std::memcpy(&value, reinterpret_cast<const char*>(this) + kOverlaidIntOffset, sizeof value);
        return value;
    }
    void SetOverlaidInt(int32_t value)
    {
        std::memcpy(reinterpret_cast<char*>(this) + kOverlaidIntOffset, &value, sizeof value);
    }
    double GetOverlaidDouble() const
    {
        double value;
        std::memcpy(&value, reinterpret_cast<const char*>(this) + kOverlaidDoubleOffset, sizeof value);
        return value;
    }
    void SetOverlaidDouble(double value)
    {
        std::memcpy(reinterpret_cast<char*>(this) + kOverlaidDoubleOffset, &value, sizeof value);
    }
};

static_assert(offsetof(ZSChainerInfo, fKind) == 0, "chainer info layout");
static_assert(offsetof(ZSChainerInfo, fSlot) == 4, "chainer info layout");
static_assert(offsetof(ZSChainerInfo, fSecondSlot) == 8, "chainer info layout");
static_assert(offsetof(ZSChainerInfo, fSpare) == 12, "chainer info layout");
static_assert(offsetof(ZSChainerInfo, fSubCode) == 16, "chainer info layout");
static_assert(offsetof(ZSChainerInfo, fFirstValue) == 20, "chainer info layout");
static_assert(offsetof(ZSChainerInfo, fSecondValue) == 24, "chainer info layout");
static_assert(offsetof(ZSChainerInfo, fText) == 28, "chainer info layout");
static_assert(offsetof(ZSChainerInfo, fSecondText) == 92, "chainer info layout");
static_assert(offsetof(ZSChainerInfo, fMemObj) == 160, "chainer info layout");
static_assert(sizeof(ZSChainerInfo) == 168, "chainer info layout");
static_assert(ZSChainerInfo::kOverlaidDoubleOffset + sizeof(double) <= offsetof(ZSChainerInfo, fMemObj),
              "the overlaid double stays inside the texts");
