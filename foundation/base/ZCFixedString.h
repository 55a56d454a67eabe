// ZCFixedString<N>: a text of at most N characters stored inline (N + 1 chars with the NUL); building,
// copying and formatting it never touches the heap, so it is safe on audio and real-time threads.
#pragma once

#include "foundation/base/ZCFixedStringBase.h"

namespace zxZefraV9_7
{

template <unsigned long N> class ZCFixedString : public ZCFixedStringBase
{
public:
    ZCFixedString() : ZCFixedStringBase(m_storage, N) {}
    ZCFixedString(const char* text) : ZCFixedStringBase(m_storage, N) { *this += text; }
    ZCFixedString(const std::string& text) : ZCFixedStringBase(m_storage, N) { *this += text; }
    ZCFixedString(const ZCFixedString& other) : ZCFixedStringBase(m_storage, N) { *this += other; }
    ZCFixedString(const ZCFixedStringBase& other) : ZCFixedStringBase(m_storage, N) { *this += other; }

    ZCFixedString& operator=(const ZCFixedString& other)
    {
        ZCFixedStringBase::operator=(other);
        return *this;
    }
    ZCFixedString& operator=(const ZCFixedStringBase& other)
    {
        ZCFixedStringBase::operator=(other);
        return *this;
    }
    ZCFixedString& operator=(const char* text)
    {
        ZCFixedStringBase::operator=(text);
        return *this;
    }
    ZCFixedString& operator=(const std::string& text)
    {
        ZCFixedStringBase::operator=(text);
        return *this;
    }

private:
    char m_storage[N + 1];
};

} // namespace zxZefraV9_7
