// ZCStConstMemObj: an owned block of bytes whose size is fixed at construction ("const" is the size,
// not the bytes). Freed by its destructor.
#pragma once

namespace zxZefraV9_7
{
namespace Utils
{

class ZCStConstMemObj
{
public:
    // Empty: no block, size 0.
    ZCStConstMemObj();
    // An uninitialised block of the size.
    explicit ZCStConstMemObj(unsigned long size);
    // A copy of the bytes; a null pointer gives an empty object.
    ZCStConstMemObj(const void* data, unsigned long size);
    // A copy of the other's bytes; an empty source gives an empty object.
    ZCStConstMemObj(const ZCStConstMemObj& other);
    // The size never changes, so there is nothing to assign to.
    ZCStConstMemObj& operator=(const ZCStConstMemObj&) = delete;
    ~ZCStConstMemObj();

    char* GetPtr() const { return m_pData; }
    unsigned long GetPtrSize() const { return m_Size; }

    // True when the size is 0 or there is no block.
    bool Empty() const { return m_Size == 0 || m_pData == nullptr; }

    // Fills the whole block with the byte.
    void Memset(int c);

    // Equal sizes: the memcmp result over the bytes; different sizes: size of a minus size of b.
    static int Compare(const ZCStConstMemObj& a, const ZCStConstMemObj& b);

protected:
    char* m_pData;
    unsigned long m_Size;
};

} // namespace Utils
} // namespace zxZefraV9_7
