// ZCShellView: the chainer's view, drawn into the host's current OpenGL context: a box per slot,
// coloured by what the slot holds and whether it is selected, with the plug-in's name, its bypass
// and disabled marks and "missing" for a plug-in no installation has; below the row the editor of
// the slot shown, a row per control.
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
    static constexpr uint32_t kMissingSlot = 0x804040;
    static constexpr uint32_t kPanel = 0x2C2C2C;
    static constexpr uint32_t kTrack = 0x505050;
    static constexpr uint32_t kLevel = 0x3F8FE0;
    static constexpr uint32_t kTyping = 0xF0F0F0;

    // Nothing without a current context. The draw tells the chainer how much of its view the host
    // shows.
    static void Draw(ZCShellChainer& chainer);
    // Lets go of what the view kept for the chainer's drawing (its texts).
    static void Forget(const ZCShellChainer& chainer);
};
