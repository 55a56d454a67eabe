// ZCShellView: the chainer's view, drawn into the host's current OpenGL context: a box per slot,
// coloured by what the slot holds and whether it is selected.
#pragma once

#include <cstdint>

class ZCShellChainer;

class ZCShellView
{
public:
    static constexpr uint32_t kBackground = 0x202020;
    static constexpr uint32_t kEmptySlot = 0x505050;
    static constexpr uint32_t kFullSlot = 0x3366CC;
    static constexpr uint32_t kSelectedSlot = 0xE0A020;

    // Nothing without a current context.
    static void Draw(const ZCShellChainer& chainer);
};
