// SF::OStream and SF::IStream: the kit's binary serialisation. Integers little-endian two's
// complement, a bool one byte (0 or 1), a string a 32-bit length and its bytes, a vector a 32-bit
// count and its elements. Reading checks every length against the bytes left before it allocates,
// and throws RCF::Exception (RcfError_Decoding) on anything it cannot read. A record is serialised
// by Write/Read overloads of its own, declared beside it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace SF
{

class OStream
{
public:
    void WriteBytes(const void* data, size_t size);
    void WriteU8(uint8_t value) { m_Bytes.push_back(static_cast<char>(value)); }
    void WriteU32(uint32_t value);
    void WriteU64(uint64_t value);
    const std::string& Bytes() const { return m_Bytes; }
    std::string& Bytes() { return m_Bytes; }

private:
    std::string m_Bytes;
};

class IStream
{
public:
    IStream(const void* data, size_t size)
        : m_Next(static_cast<const unsigned char*>(data)), m_End(m_Next + size)
    {
    }
    explicit IStream(const std::string& bytes) : IStream(bytes.data(), bytes.size()) {}

    size_t Remaining() const { return static_cast<size_t>(m_End - m_Next); }
    // The bytes not read yet.
    const void* Next() const { return m_Next; }
    bool AtEnd() const { return m_Next == m_End; }
    uint8_t ReadU8();
    uint32_t ReadU32();
    uint64_t ReadU64();
    // size bytes into out; throws when fewer are left.
    void ReadBytes(void* out, size_t size);
    // A count of elements of at least minimumSize bytes each, checked against what is left.
    uint32_t ReadCount(size_t minimumSize);
    [[noreturn]] static void Fail(const char* what);

private:
    const unsigned char* m_Next;
    const unsigned char* m_End;
};

inline void Write(OStream& out, bool value)
{
    out.WriteU8(value ? 1 : 0);
}
inline void Write(OStream& out, int32_t value)
{
    out.WriteU32(static_cast<uint32_t>(value));
}
inline void Write(OStream& out, uint32_t value)
{
    out.WriteU32(value);
}
inline void Write(OStream& out, long long value)
{
    out.WriteU64(static_cast<uint64_t>(value));
}
void Write(OStream& out, const std::string& value);

void Read(IStream& in, bool& value);
inline void Read(IStream& in, int32_t& value)
{
    value = static_cast<int32_t>(in.ReadU32());
}
inline void Read(IStream& in, uint32_t& value)
{
    value = in.ReadU32();
}
inline void Read(IStream& in, long long& value)
{
    value = static_cast<long long>(in.ReadU64());
}
void Read(IStream& in, std::string& value);

// The smallest encoding of one element, so that a count is checked before anything is made.
template <typename T> struct MinimumSize
{
    static constexpr size_t value = 1;
};
template <> struct MinimumSize<int32_t>
{
    static constexpr size_t value = 4;
};
template <> struct MinimumSize<uint32_t>
{
    static constexpr size_t value = 4;
};
template <> struct MinimumSize<std::string>
{
    static constexpr size_t value = 4;
};

template <typename T> void Write(OStream& out, const std::vector<T>& values)
{
    out.WriteU32(static_cast<uint32_t>(values.size()));
    for (const T& value : values)
        Write(out, value);
}

template <typename T> void Read(IStream& in, std::vector<T>& values)
{
    const uint32_t count = in.ReadCount(MinimumSize<T>::value);
    values.clear();
    values.reserve(count);
    for (uint32_t k = 0; k < count; ++k)
    {
        values.emplace_back();
        Read(in, values.back());
    }
}

} // namespace SF
