// Request and reply bodies, and frames.
#include <RCF/Wire.hpp>

#include <RCF/Exception.hpp>

namespace RCF
{

std::string EncodeRequest(const RequestHeader& header, const std::string& arguments)
{
    SF::OStream out;
    out.WriteU8(header.protocol);
    out.WriteU8(header.oneWay ? 1 : 0);
    SF::Write(out, header.bindingName);
    SF::Write(out, header.interfaceName);
    SF::Write(out, header.methodId);
    // The arguments arrive already encoded and get no length of their own: they are whatever
    // follows the method id up to the end of the body.
    out.Bytes() += arguments;
    return out.Bytes();
}

// Reads the fields in the order EncodeRequest writes them and leaves the stream at the first
// argument byte, so the caller can go on reading from it.
RequestHeader DecodeRequestHeader(SF::IStream& in)
{
    RequestHeader header;
    header.protocol = in.ReadU8();
    const uint8_t semantics = in.ReadU8();
    if (semantics > 1)
        SF::IStream::Fail("unknown call semantics");
    header.oneWay = semantics == 1;
    SF::Read(in, header.bindingName);
    SF::Read(in, header.interfaceName);
    SF::Read(in, header.methodId);
    return header;
}

std::string EncodeReply(int errorCode, const std::string& text)
{
    SF::OStream out;
    SF::Write(out, static_cast<int32_t>(errorCode));
    // A success reply is just four zero bytes; any text passed with code 0 is dropped.
    if (errorCode != 0)
        SF::Write(out, text);
    return out.Bytes();
}

bool DecodeReply(const std::string& body, int& errorCode, std::string& text)
{
    try
    {
        SF::IStream in(body);
        int32_t code = 0;
        SF::Read(in, code);
        text.clear();
        if (code != 0)
            SF::Read(in, text);
        // Set only after the text was read, so a decoding exception leaves errorCode untouched,
        // though text may already be cleared.
        errorCode = code;
        // Leftover bytes also give false, but by then both outputs are set.
        return in.AtEnd();
    }
    catch (const Exception&)
    {
        return false;
    }
}

std::string Frame(const std::string& body)
{
    SF::OStream out;
    // The length leaves out its own four bytes: a 3-byte body makes a 7-byte frame starting 03 00
    // 00 00.
    out.WriteU32(static_cast<uint32_t>(body.size()));
    out.Bytes() += body;
    return out.Bytes();
}

std::string RequestFrame(const std::string& interfaceName, int32_t methodId, const std::string& arguments,
                         uint8_t protocol, bool oneWay, const std::string& bindingName)
{
    RequestHeader header;
    header.protocol = protocol;
    header.oneWay = oneWay;
    header.bindingName = bindingName.empty() ? interfaceName : bindingName;
    header.interfaceName = interfaceName;
    header.methodId = methodId;
    return Frame(EncodeRequest(header, arguments));
}

} // namespace RCF
