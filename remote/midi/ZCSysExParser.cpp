// System Exclusive assembly, bounded.
#include "remote/midi/ZCSysExParser.h"

ZCSysExParser::ZCSysExParser() : m_Collecting(false), m_OverLong(false)
{
    m_Collection.reserve(kMaxStored);
    m_Completed.reserve(kMaxStored);
}

uint16_t ZCSysExParser::MIDIDataReceived(unsigned long count, const unsigned char* bytes)
{
    uint16_t result = 0;
    if (bytes == nullptr)
        return result;
    for (unsigned long i = 0; i < count; ++i)
    {
        const unsigned char b = bytes[i];
        if (b == 0xF8 || b == 0xFE)
            continue;
        if (!m_Collecting)
        {
            if (b == 0xF0)
            {
                m_Collecting = true;
                m_OverLong = false;
                m_Collection.clear();
                m_Collection.push_back(b);
                result |= kTaken;
            }
            continue;
        }
        result |= kTaken;
        if (b < 0x80)
        {
            // F7 must still fit behind the stored bytes.
            if (m_Collection.size() + 1 < kMaxStored)
                m_Collection.push_back(b);
            else
                m_OverLong = true;
            continue;
        }
        // Any status byte ends the message; one other than F7 is dropped and F7 stands in its place.
        m_Collecting = false;
        if (!m_OverLong)
        {
            m_Collection.push_back(0xF7);
            m_Completed.swap(m_Collection);
            result |= kCompleted;
        }
        m_Collection.clear();
        m_OverLong = false;
    }
    return result;
}
