// The binary encoding of the fundamental types.
#include <SF/Stream.hpp>

#include <cstring>

#include <RCF/Exception.hpp>

namespace SF
{

void OStream::WriteBytes(const void* data, size_t size)
{
    m_Bytes.append(static_cast<const char*>(data), size);
}

// Shifting instead of copying memory puts the low byte first whatever the host's byte order:
// 0x01020304 goes out as 04 03 02 01.
void OStream::WriteU32(uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        WriteU8(static_cast<uint8_t>(value >> (8 * k)));
}

void OStream::WriteU64(uint64_t value)
{
    for (int k = 0; k < 8; ++k)
        WriteU8(static_cast<uint8_t>(value >> (8 * k)));
}

void IStream::Fail(const char* what)
{
    throw RCF::Exception(RCF::RcfError_Decoding, std::string("Cannot decode the message: ") + what + ".");
}

uint8_t IStream::ReadU8()
{
    if (m_Next == m_End)
        Fail("it ends too early");
    return *m_Next++;
}

uint32_t IStream::ReadU32()
{
    // Checked before a byte is taken, so a failed read leaves the position where it was.
    if (Remaining() < 4)
        Fail("it ends too early");
    uint32_t value = 0;
    for (int k = 0; k < 4; ++k)
        value |= static_cast<uint32_t>(m_Next[k]) << (8 * k);
    m_Next += 4;
    return value;
}

uint64_t IStream::ReadU64()
{
    if (Remaining() < 8)
        Fail("it ends too early");
    uint64_t value = 0;
    // Each byte is widened to 64 bits before the shift, because an int cannot be shifted by 32 or
    // more.
    for (int k = 0; k < 8; ++k)
        value |= static_cast<uint64_t>(m_Next[k]) << (8 * k);
    m_Next += 8;
    return value;
}

void IStream::ReadBytes(void* out, size_t size)
{
    if (Remaining() < size)
        Fail("a length runs past its end");
    std::memcpy(out, m_Next, size);
    m_Next += size;
}

uint32_t IStream::ReadCount(size_t minimumSize)
{
    const uint32_t count = ReadU32();
    // Dividing what is left, instead of multiplying the count, cannot overflow. With 10 bytes left
    // and a minimum of 4, a count of 2 passes and 3 fails. A minimum of zero turns the check off.
    if (minimumSize != 0 && count > Remaining() / minimumSize)
        Fail("a count runs past its end");
    return count;
}

void Write(OStream& out, const std::string& value)
{
    out.WriteU32(static_cast<uint32_t>(value.size()));
    out.WriteBytes(value.data(), value.size());
}

void Read(IStream& in, bool& value)
{
    const uint8_t byte = in.ReadU8();
    if (byte > 1)
        IStream::Fail("a bool is neither 0 nor 1");
    value = byte == 1;
}

void Read(IStream& in, std::string& value)
{
    // The length is treated as a count of one-byte elements, so an oversized one throws before
    // resize and value keeps its old content.
    const uint32_t size = in.ReadCount(1);
    value.resize(size);
    in.ReadBytes(&value[0], size);
}

} // namespace SF
