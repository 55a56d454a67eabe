// ZCSysExParser: collects the bytes of a System Exclusive message from the four-byte chunks in which
// PortMidi delivers it. Only short messages are of use (the remote control reads 18 bytes), so at
// most kMaxStored bytes are kept: a longer message is marked over-long and dropped at its end.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

class ZCSysExParser
{
public:
    static constexpr size_t kMaxStored = 19;
    static constexpr uint16_t kCompleted = 0x0001;
    static constexpr uint16_t kTaken = 0x0100;

    ZCSysExParser();
    // Feeds count bytes: kCompleted when a message ended during the call (it is then Completed()),
    // kTaken when at least one byte was part of a message; 0 for no bytes. 0xF8 and 0xFE are skipped
    // wherever they stand; any other status byte ends the message and stands as its 0xF7.
    uint16_t MIDIDataReceived(unsigned long count, const unsigned char* bytes);
    // The last completed message, F0 to F7; the next completion replaces it.
    const std::vector<unsigned char>& Completed() const { return m_Completed; }
    bool Collecting() const { return m_Collecting; }

private:
    bool m_Collecting;
    bool m_OverLong;
    std::vector<unsigned char> m_Collection;
    std::vector<unsigned char> m_Completed;
};
