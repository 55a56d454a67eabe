// ZCResKey: the name of a resource, a type text of up to 31 characters and a 16-bit number.
// Keys sort by type (byte-wise) and then by number.
#pragma once

#include "foundation/base/ZCFixedString.h"

namespace zxZefraV9_7
{
namespace RM
{

typedef ZCFixedString<31> ZTResTypeText;

class ZCResKey
{
public:
    ZCResKey() : m_ID(0) {}
    ZCResKey(const ZCFixedStringBase& type, short id) : m_Type(type), m_ID(id) {}
    ZCResKey(const ZCResKey& other) : m_Type(other.m_Type), m_ID(other.m_ID) {}
    ZCResKey& operator=(const ZCResKey& other)
    {
        m_Type = other.m_Type;
        m_ID = other.m_ID;
        return *this;
    }

    const ZTResTypeText& GetType() const { return m_Type; }
    short GetID() const { return m_ID; }

    bool operator<(const ZCResKey& other) const;
    bool operator==(const ZCResKey& other) const
    {
        return m_ID == other.m_ID && m_Type.compare(other.m_Type) == 0;
    }

protected:
    ZTResTypeText m_Type;
    short m_ID;
};

} // namespace RM
} // namespace zxZefraV9_7
