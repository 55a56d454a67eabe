// ZCStMemObj: an owned, growable block of bytes. It grows to exactly the size asked for and never
// shrinks while it lives, so a block reused for data of similar sizes stops allocating.
#pragma once

#include "foundation/memory/ZCStConstMemObj.h"

namespace zxZefraV9_7
{
namespace Utils
{

class ZCStMemObj : public ZCStConstMemObj
{
public:
    ZCStMemObj();
    // A block of the size (uninitialised); size = allocated = the size.
    explicit ZCStMemObj(unsigned long size);
    // A copy of the bytes.
    ZCStMemObj(const void* data, unsigned long size);
    ZCStMemObj(const ZCStMemObj& other);
    explicit ZCStMemObj(const ZCStConstMemObj& other);
    ~ZCStMemObj();

    // Copies the other's bytes, growing when needed; self-assignment does nothing.
    ZCStMemObj& operator=(const ZCStMemObj& other);
    ZCStMemObj& operator=(const ZCStConstMemObj& other);

    unsigned long GetAllocatedPtrSize() const { return m_Allocated; }

    // Every operation below answers 0, or eMemNewFailed when the block had to grow and the system had
    // no memory; the object is then left exactly as it was.

    // Grows the allocation to exactly size when it is smaller (contents kept); then size = size, also
    // when that is smaller than before.
    int ResizePtr(unsigned long size);
    // Grows the allocation to exactly size when it is smaller; the size is unchanged.
    int ReservePtr(unsigned long size);
    // Copies n bytes after the current contents.
    int Append(const void* data, unsigned long n);
    int Append(const ZCStConstMemObj& other);
    // Replaces the contents with n bytes; null data or n = 0 empties the object keeping the allocation.
    int Assign(const void* data, unsigned long n);
    int Assign(const void* begin, const void* end);
    // Counts of other integer types, so that Assign(p, 0) is not mistaken for the range form.
    int Assign(const void* data, int n) { return Assign(data, n < 0 ? 0ul : static_cast<unsigned long>(n)); }
    int Assign(const void* data, unsigned int n) { return Assign(data, static_cast<unsigned long>(n)); }
    int Assign(const void* data, long n) { return Assign(data, n < 0 ? 0ul : static_cast<unsigned long>(n)); }

    // Frees the block: no data, size 0, allocated 0.
    void DisposePtr();
    // Hands the block and its size to the caller (who frees it with DisposeZTPtr); this object is
    // left empty.
    void GiveAway(void*& data, unsigned long& size);
    // Frees its own block and takes the other's; the other is left empty.
    void TakeOver(ZCStMemObj& other);
    // Exchanges the blocks, sizes and allocations of the two objects.
    static void Swap(ZCStMemObj& a, ZCStMemObj& b);

private:
    int Grow(unsigned long size);

    unsigned long m_Allocated;
};

} // namespace Utils
} // namespace zxZefraV9_7
