// The frames of the RPC link. A frame is a 4-byte little-endian body length and the body.
// A request body: protocol (1 byte; 1 is the only one served), semantics (1 byte: 0 two-way,
// 1 one-way), binding name and interface name (strings), method id (signed 32-bit), then the
// arguments in declaration order. A reply body: 0 for success, or an error code (signed 32-bit) and
// its text. Method id -1 is a ping, answered before dispatch.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

#include <SF/Stream.hpp>

namespace RCF
{

const uint8_t SerializationProtocol = 1;
const int32_t PingMethodId = -1;
const size_t DefaultMaxMessageLength = 102400;

struct RequestHeader
{
    uint8_t protocol = SerializationProtocol;
    bool oneWay = false;
    std::string bindingName;
    std::string interfaceName;
    int32_t methodId = 0;
};

// The request body for the header followed by the encoded arguments.
std::string EncodeRequest(const RequestHeader& header, const std::string& arguments);
// Reads the header off the front of a request body; throws RCF::Exception on a damaged one.
RequestHeader DecodeRequestHeader(SF::IStream& in);

std::string EncodeReply(int errorCode, const std::string& text);
// Reads a reply body; false when it is damaged.
bool DecodeReply(const std::string& body, int& errorCode, std::string& text);

// The 4-byte length prefix and the body.
std::string Frame(const std::string& body);

// A whole request frame (test peers and tools build theirs with it).
std::string RequestFrame(const std::string& interfaceName, int32_t methodId, const std::string& arguments,
                         uint8_t protocol = SerializationProtocol, bool oneWay = false,
                         const std::string& bindingName = std::string());

} // namespace RCF
