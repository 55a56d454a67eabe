// The socket chores the server and the clients share: deadlines, whole writes, frame reads, the
// peer's user id and the checks a socket path must pass.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>

#include <string>

namespace RCF
{
namespace LocalSocket
{

// Milliseconds on the monotonic clock.
int64_t NowMs();

// Writes every byte before the deadline; false on a failure, a hang-up or the deadline.
bool SendAll(int fd, const std::string& bytes, int64_t deadlineMs);

enum ReadResult
{
    Read_Ok,
    Read_Closed, // the peer hung up (possibly mid-frame)
    Read_Timeout,
    Read_TooLong, // the length prefix is above the maximum; the body was not read
    Read_Error
};
// Reads one frame's body; the length prefix is checked against the maximum before the body is read.
ReadResult ReadFrame(int fd, std::string& body, size_t maxLength, int64_t deadlineMs,
                     uint32_t* announced = nullptr);

// The effective user id of the process at the other end; false when the system cannot say.
bool PeerUid(int fd, uid_t& uid);

// Empty when the path is a socket (not a symbolic link) owned by this process's effective user; else
// why it is not.
std::string CheckOwnSocket(const std::string& path);

} // namespace LocalSocket
} // namespace RCF
