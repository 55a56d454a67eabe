// Deadline-bounded socket I/O and the ownership checks of the local sockets.
#include "platform/rcf/LocalSocket.h"

#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace RCF
{
namespace LocalSocket
{

// Deadlines are sums on this clock, which setting the wall clock does not move. 5 s and 250000000
// ns give 5250.
int64_t NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

static bool WaitFor(int fd, short events, int64_t deadlineMs)
{
    for (;;)
    {
        // Recomputed on each round, so a wait interrupted by signals does not start its full time
        // again.
        const int64_t left = deadlineMs - NowMs();
        if (left <= 0)
            return false;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, static_cast<int>(left));
        // Errors and hang-ups count as ready too; the caller's next send or recv finds out which
        // it is.
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
    }
}

bool SendAll(int fd, const std::string& bytes, int64_t deadlineMs)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE, which by
        // default ends the process. A short write just advances done.
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0)
        {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // The deadline is looked at only when the socket's buffer is full; while bytes are
        // accepted, sending goes on.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd, POLLOUT, deadlineMs))
            continue;
        return false;
    }
    return true;
}

static ReadResult ReadExactly(int fd, char* out, size_t size, int64_t deadlineMs)
{
    size_t done = 0;
    while (done < size)
    {
        const ssize_t n = ::recv(fd, out + done, size - done, MSG_DONTWAIT);
        if (n > 0)
        {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n == 0)
            return Read_Closed;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
        {
            // WaitFor returns false for a passed deadline and for a failed poll alike, so the
            // clock decides which result is reported.
            if (!WaitFor(fd, POLLIN, deadlineMs))
                return NowMs() >= deadlineMs ? Read_Timeout : Read_Error;
            continue;
        }
        return errno == ECONNRESET ? Read_Closed : Read_Error;
    }
    return Read_Ok;
}

ReadResult ReadFrame(int fd, std::string& body, size_t maxLength, int64_t deadlineMs, uint32_t* announced)
{
    unsigned char prefix[4];
    ReadResult result = ReadExactly(fd, reinterpret_cast<char*>(prefix), 4, deadlineMs);
    if (result != Read_Ok)
        return result;
    // Lowest byte first: 2C 01 00 00 is 44 + 1 * 256 = 300. The casts come before the shifts
    // because a byte of 0x80 or more shifted by 24 would not fit a signed int.
    const uint32_t length = static_cast<uint32_t>(prefix[0]) | static_cast<uint32_t>(prefix[1]) << 8 |
                            static_cast<uint32_t>(prefix[2]) << 16 | static_cast<uint32_t>(prefix[3]) << 24;
    // Set before the length check, so a caller that gets Read_TooLong still learns the size.
    if (announced != nullptr)
        *announced = length;
    if (length > maxLength)
        return Read_TooLong;
    body.resize(length);
    // The body shares the prefix's deadline. An empty body is complete already and needs no read.
    return length == 0 ? Read_Ok : ReadExactly(fd, &body[0], length, deadlineMs);
}

bool PeerUid(int fd, uid_t& uid)
{
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof(credentials))
        return false;
    uid = credentials.uid;
    return true;
}

std::string CheckOwnSocket(const std::string& path)
{
    struct stat info
    {
    };
    // lstat does not follow a link at the path's end, without which the symbolic link test below
    // could never match.
    if (::lstat(path.c_str(), &info) != 0)
        return "no socket at " + path;
    if (S_ISLNK(info.st_mode))
        return path + " is a symbolic link";
    if (!S_ISSOCK(info.st_mode))
        return path + " is not a socket";
    if (info.st_uid != ::geteuid())
        return path + " belongs to user " + std::to_string(info.st_uid);
    return std::string();
}

} // namespace LocalSocket
} // namespace RCF
