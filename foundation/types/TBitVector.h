// TBitVector<T>: a set of flags held in one integer of type T (option words, reject reasons, masks).
// The bits are the caller's; the word is read and written directly.
#pragma once

namespace zxZefraV9_7
{

template <typename T> class TBitVector
{
public:
    TBitVector(T bits = 0) : m_bits(bits) {}

    T Get() const { return m_bits; }
    void Set(T bits) { m_bits = bits; }
    operator T() const { return m_bits; }

    // Masks: every bit of the mask is tested, set or cleared at once.
    bool IsSet(T mask) const { return (m_bits & mask) == mask && mask != 0; }
    bool IsAnySet(T mask) const { return (m_bits & mask) != 0; }
    void SetBits(T mask) { m_bits = static_cast<T>(m_bits | mask); }
    void ClearBits(T mask) { m_bits = static_cast<T>(m_bits & ~mask); }
    void SetBits(T mask, bool on) { on ? SetBits(mask) : ClearBits(mask); }
    bool IsEmpty() const { return m_bits == 0; }
    void Clear() { m_bits = 0; }

    bool operator==(const TBitVector& o) const { return m_bits == o.m_bits; }
    bool operator!=(const TBitVector& o) const { return m_bits != o.m_bits; }

private:
    T m_bits;
};

} // namespace zxZefraV9_7
