// ZCStConstMemObj: an owned fixed-size block.
#include "foundation/memory/ZCStConstMemObj.h"

#include "foundation/memory/ZUMemory.h"

#include <cstring>

namespace zxZefraV9_7
{
namespace Utils
{

namespace
{

// A copy of count bytes, or null (size 0) when there is nothing to copy or no memory for it.
char* CopyBytes(const void* data, unsigned long& size)
{
    if (!data || size == 0)
    {
        size = 0;
        return nullptr;
    }
    char* block = static_cast<char*>(NewZTPtr(size));
    if (!block)
    {
        size = 0; // never claim bytes that are not there
        return nullptr;
    }
    std::memcpy(block, data, size);
    return block;
}

} // namespace

ZCStConstMemObj::ZCStConstMemObj() : m_pData(nullptr), m_Size(0) {}

ZCStConstMemObj::ZCStConstMemObj(unsigned long size)
    : m_pData(static_cast<char*>(NewZTPtr(size))), m_Size(size)
{
    if (!m_pData)
        m_Size = 0;
}

ZCStConstMemObj::ZCStConstMemObj(const void* data, unsigned long size) : m_pData(nullptr), m_Size(size)
{
    m_pData = CopyBytes(data, m_Size);
}

ZCStConstMemObj::ZCStConstMemObj(const ZCStConstMemObj& other) : m_pData(nullptr), m_Size(other.m_Size)
{
    m_pData = CopyBytes(other.m_pData, m_Size);
}

ZCStConstMemObj::~ZCStConstMemObj()
{
    DisposeZTPtr(m_pData);
}

void ZCStConstMemObj::Memset(int c)
{
    if (m_pData && m_Size)
        std::memset(m_pData, c, m_Size);
}

int ZCStConstMemObj::Compare(const ZCStConstMemObj& a, const ZCStConstMemObj& b)
{
    if (a.m_Size != b.m_Size)
        return static_cast<int>(static_cast<long>(a.m_Size) - static_cast<long>(b.m_Size));
    if (a.m_Size == 0 || a.m_pData == b.m_pData)
        return 0;
    if (!a.m_pData || !b.m_pData)
        return a.m_pData ? 1 : -1;
    return std::memcmp(a.m_pData, b.m_pData, a.m_Size);
}

} // namespace Utils
} // namespace zxZefraV9_7
