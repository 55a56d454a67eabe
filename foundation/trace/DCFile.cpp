// DCFile: appending writes to a trace file.
#include "foundation/trace/DCFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zxZefraV9_7
{

// Appends bytes to one file through a raw descriptor that is opened on demand. OpenAndWrite
// retries a failed open on its next call, because the descriptor then stays negative.
void DCFile::Open()
{
    if (IsOpen() || m_Path.empty())
        return;
    m_FD = ::open(m_Path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

void DCFile::Write(const void* data, unsigned long length)
{
    const char* bytes = static_cast<const char*>(data);
    while (IsOpen() && bytes != nullptr && length > 0)
    {
        ssize_t done = ::write(m_FD, bytes, length);
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return;
        // A short write continues with the rest: 60 of 100 bytes written leaves 40.
        bytes += done;
        length -= static_cast<unsigned long>(done);
    }
}

void DCFile::Write(const char* text)
{
    if (text != nullptr)
        Write(text, static_cast<unsigned long>(std::strlen(text)));
}

void DCFile::OpenAndWrite(const void* data, unsigned long length)
{
    Open();
    Write(data, length);
}

void DCFile::Close()
{
    if (IsOpen())
        ::close(m_FD);
    m_FD = -1;
}

} // namespace zxZefraV9_7
