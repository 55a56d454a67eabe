// ZCStMemObj: an owned growable block.
#include "foundation/memory/ZCStMemObj.h"

#include "foundation/base/ZTErr.h"
#include "foundation/memory/ZUMemory.h"

#include <cstring>

namespace zxZefraV9_7
{
namespace Utils
{

ZCStMemObj::ZCStMemObj() : m_Allocated(0) {}

// The base is built first and sets m_Size to 0 when it gets no memory, so taking m_Allocated from
// m_Size, not from the argument, keeps it true to the block.
ZCStMemObj::ZCStMemObj(unsigned long size) : ZCStConstMemObj(size), m_Allocated(m_Size) {}

ZCStMemObj::ZCStMemObj(const void* data, unsigned long size)
    : ZCStConstMemObj(data, size), m_Allocated(m_Size)
{
}

// Only the used bytes are copied, not the spare room: a source with size 10 and allocation 100
// gives a copy with 10 and 10.
ZCStMemObj::ZCStMemObj(const ZCStMemObj& other) : ZCStConstMemObj(other), m_Allocated(m_Size) {}

ZCStMemObj::ZCStMemObj(const ZCStConstMemObj& other) : ZCStConstMemObj(other), m_Allocated(m_Size) {}

ZCStMemObj::~ZCStMemObj() = default;

int ZCStMemObj::Grow(unsigned long size)
{
    // This also catches size 0, which ResizeZTPtr would answer by freeing the block.
    if (m_Allocated >= size)
        return eNoErr;
    // ResizeZTPtr needs a void* reference, so it works on a local. The members change only after
    // success; on failure the old block is still valid and owned here.
    void* block = m_pData;
    int err = ResizeZTPtr(block, size);
    if (err != eNoErr)
        return err;
    m_pData = static_cast<char*>(block);
    m_Allocated = size;
    return eNoErr;
}

ZCStMemObj& ZCStMemObj::operator=(const ZCStMemObj& other)
{
    // The cast selects the overload below; without it this operator would call itself.
    return *this = static_cast<const ZCStConstMemObj&>(other);
}

ZCStMemObj& ZCStMemObj::operator=(const ZCStConstMemObj& other)
{
    if (this != &other)
        Assign(other.GetPtr(), other.GetPtrSize());
    return *this;
}

int ZCStMemObj::ResizePtr(unsigned long size)
{
    // Bytes gained are not initialised: going from size 40 to 60 exposes 20 bytes of whatever the
    // block holds.
    int err = Grow(size);
    if (err == eNoErr)
        m_Size = size;
    return err;
}

int ZCStMemObj::ReservePtr(unsigned long size)
{
    return Grow(size);
}

int ZCStMemObj::Append(const void* data, unsigned long n)
{
    if (!data || n == 0)
        return eNoErr;
    // The source may lie inside this block, which growing can move: remember its offset.
    const char* source = static_cast<const char*>(data);
    const bool inside = m_pData && source >= m_pData && source < m_pData + m_Allocated;
    // With the block at 1000 and the source at 1004 the offset is 4; if growing moves the block to
    // 2000, the source becomes 2004.
    const unsigned long offset = inside ? static_cast<unsigned long>(source - m_pData) : 0;
    // Growth is exact, so many small appends may each reallocate. Calling ReservePtr with the
    // final total first avoids that.
    int err = Grow(m_Size + n);
    if (err != eNoErr)
        return err;
    if (inside)
        source = m_pData + offset;
    std::memmove(m_pData + m_Size, source, n);
    m_Size += n;
    return eNoErr;
}

int ZCStMemObj::Append(const ZCStConstMemObj& other)
{
    return Append(other.GetPtr(), other.GetPtrSize());
}

int ZCStMemObj::Assign(const void* data, unsigned long n)
{
    if (!data || n == 0)
    {
        m_Size = 0;
        return eNoErr;
    }
    const char* source = static_cast<const char*>(data);
    const bool inside = m_pData && source >= m_pData && source < m_pData + m_Allocated;
    const unsigned long offset = inside ? static_cast<unsigned long>(source - m_pData) : 0;
    int err = Grow(n);
    if (err != eNoErr)
        return err;
    if (inside)
        source = m_pData + offset;
    // Source and target can overlap, hence memmove: assigning bytes 4 to 9 of this block to its
    // start writes 0 to 5, and 4 and 5 belong to both.
    std::memmove(m_pData, source, n);
    m_Size = n;
    return eNoErr;
}

int ZCStMemObj::Assign(const void* begin, const void* end)
{
    const char* b = static_cast<const char*>(begin);
    const char* e = static_cast<const char*>(end);
    // A reversed or empty range, or a null end, empties the object and keeps its allocation.
    if (!b || !e || e <= b)
        return Assign(nullptr, 0ul);
    return Assign(b, static_cast<unsigned long>(e - b));
}

void ZCStMemObj::DisposePtr()
{
    DisposeZTPtr(m_pData);
    m_Size = 0;
    m_Allocated = 0;
}

void ZCStMemObj::GiveAway(void*& data, unsigned long& size)
{
    // The block can be larger than the size reported, and can be non-null with size 0 after
    // ReservePtr alone; the caller must free it then too.
    data = m_pData;
    size = m_Size;
    m_pData = nullptr;
    m_Size = 0;
    m_Allocated = 0;
}

void ZCStMemObj::TakeOver(ZCStMemObj& other)
{
    // Without this check, DisposePtr would free the very block that is to be taken over.
    if (this == &other)
        return;
    DisposePtr();
    // This object is empty by now, so the exchange leaves the other one empty. No bytes are copied
    // and nothing can fail.
    Swap(*this, other);
}

void ZCStMemObj::Swap(ZCStMemObj& a, ZCStMemObj& b)
{
    char* data = a.m_pData;
    unsigned long size = a.m_Size;
    unsigned long allocated = a.m_Allocated;
    a.m_pData = b.m_pData;
    a.m_Size = b.m_Size;
    a.m_Allocated = b.m_Allocated;
    b.m_pData = data;
    b.m_Size = size;
    b.m_Allocated = allocated;
}

} // namespace Utils
} // namespace zxZefraV9_7
