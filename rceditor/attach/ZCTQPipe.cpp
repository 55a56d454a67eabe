// The attach pipe on a POSIX FIFO.
#include "rceditor/attach/ZCTQPipe.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <string.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "foundation/threads/ZUThread.h"

namespace zxThread = zxZefraV9_7::zxThread;

namespace
{

// Milliseconds on the monotonic clock, so a deadline built from it is unaffected when the wall
// clock is set. 12 s and 345678901 ns give 12000 + 345 = 12345.
long long NowMs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace

// The wake-up descriptor lives as long as the object, across repeated Initialize and Uninitialize
// calls. It is non-blocking so that the drain loop in Initialize ends once the counter is empty.
ZCTQPipe::ZCTQPipe(const std::string& path)
    : m_Initialized(false), m_Fd(-1), m_Path(path), m_WakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      m_Users(0), m_ClosePending(false), m_Refused(false)
{
}

ZCTQPipe::~ZCTQPipe()
{
    // Order matters: this makes the worker leave its loop, the join then waits for it, and only
    // afterwards can the descriptor it polls be closed.
    Uninitialize();
    if (m_Thread != nullptr)
    {
        zxThread::JoinThread(m_Thread, nullptr);
        zxThread::Close(m_Thread);
        m_Thread = nullptr;
    }
    // A Read still running in another thread would be a fault of the owner; none is left here.
    if (m_WakeFd >= 0)
        close(m_WakeFd);
}

bool ZCTQPipe::Fail(const std::string& reason, bool refused)
{
    m_FailureReason = reason;
    m_Refused = refused;
    return false;
}

// Opens first and then checks the descriptor, not the path, so the object examined is the one that
// will be used. O_NONBLOCK lets a read-only open return at once without a writer. A missing path
// is the one open error not marked as refused.
bool ZCTQPipe::OpenChecked(int flags)
{
    const int fd = open(m_Path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
    {
        const int error = errno;
        if (error == ELOOP)
            return Fail("a symbolic link", true);
        return Fail(strerror(error), error != ENOENT);
    }
    struct stat st;
    if (fstat(fd, &st) != 0)
    {
        close(fd);
        return Fail(strerror(errno), true);
    }
    if (!S_ISFIFO(st.st_mode))
    {
        close(fd);
        return Fail("not a FIFO", true);
    }
    if (st.st_uid != geteuid())
    {
        close(fd);
        return Fail("a FIFO of another user", true);
    }
    std::lock_guard<std::mutex> lock(m_UseMutex);
    m_Fd = fd;
    m_ClosePending = false;
    return true;
}

bool ZCTQPipe::Initialize(bool server)
{
    if (IsInitialized())
        return true;
    m_FailureReason.clear();
    m_Refused = false;
    if (m_WakeFd < 0)
        return Fail("no wake-up descriptor", false);
    // A wake-up left from an earlier Uninitialize would end the first wait at once.
    uint64_t drained;
    // Reading an eventfd resets its counter, so the next read fails with EAGAIN and ends the loop.
    while (read(m_WakeFd, &drained, sizeof drained) > 0)
    {
    }
    if (m_Thread != nullptr)
    {
        zxThread::JoinThread(m_Thread, nullptr);
        zxThread::Close(m_Thread);
        m_Thread = nullptr;
    }
    if (server)
    {
        struct stat st;
        if (lstat(m_Path.c_str(), &st) == 0)
        {
            // Only a FIFO of our own is replaced; anything else at the path is not ours to remove.
            if (!S_ISFIFO(st.st_mode) || st.st_uid != geteuid())
                return Fail(S_ISFIFO(st.st_mode) ? "a FIFO of another user" : "not a FIFO", true);
            if (unlink(m_Path.c_str()) != 0 && errno != ENOENT)
                return Fail(strerror(errno), true);
        }
        if (mkfifo(m_Path.c_str(), 0600) != 0 && errno != EEXIST)
            return Fail(strerror(errno), false);
        // On Linux a read-write open of a FIFO succeeds with no reader present, and the server
        // then counts as a reader itself, so its writes raise no SIGPIPE.
        if (!OpenChecked(O_RDWR))
            return false;
        // Set before the thread starts, because the worker exits if it finds the pipe
        // uninitialized.
        m_Initialized.store(true, std::memory_order_release);
        m_Thread = zxThread::StartThread(&ZCTQPipe::MIDIPipeWorkerThread, this,
                                         static_cast<zxThread::ThreadPriority>(1));
        return true;
    }
    if (!OpenChecked(O_RDONLY))
        return false;
    // One read tells whether a writer holds the FIFO: without one it answers end of file.
    unsigned char first[4];
    // With a writer present but no data, the non-blocking read returns -1, which counts as
    // connected.
    const ssize_t got = read(m_Fd, first, sizeof first);
    if (got == 0)
    {
        std::lock_guard<std::mutex> lock(m_UseMutex);
        close(m_Fd);
        m_Fd = -1;
        return Fail("no writer", false);
    }
    // Must precede the Read below, since BeginUse turns callers away until the flag is set. If 3
    // bytes arrived, that Read fetches the remaining 1.
    m_Initialized.store(true, std::memory_order_release);
    // What was read is dropped; a record caught in part is completed first, so later reads keep
    // to record boundaries.
    if (got > 0 && got < static_cast<ssize_t>(sizeof first) && !Read(first + got, sizeof first - got))
    {
        Uninitialize();
        return Fail("the writer stopped in a record", false);
    }
    return true;
}

// Clears the flag before waking, so a woken waiter sees the pipe closed. With calls in progress
// the descriptor stays open and the last EndUse closes it; otherwise its number could be reused
// while another thread is still polling it.
void ZCTQPipe::Uninitialize()
{
    m_Initialized.store(false, std::memory_order_release);
    if (m_WakeFd >= 0)
    {
        const uint64_t one = 1;
        (void)!write(m_WakeFd, &one, sizeof one);
    }
    std::lock_guard<std::mutex> lock(m_UseMutex);
    if (m_Fd < 0)
        return;
    if (m_Users == 0)
    {
        close(m_Fd);
        m_Fd = -1;
    }
    else
        m_ClosePending = true;
}

// Each successful call must be paired with one EndUse; after -1 there must be none.
int ZCTQPipe::BeginUse()
{
    std::lock_guard<std::mutex> lock(m_UseMutex);
    if (m_Fd < 0 || m_ClosePending || !IsInitialized())
        return -1;
    ++m_Users;
    return m_Fd;
}

void ZCTQPipe::EndUse()
{
    std::lock_guard<std::mutex> lock(m_UseMutex);
    if (--m_Users == 0 && m_ClosePending)
    {
        close(m_Fd);
        m_Fd = -1;
        m_ClosePending = false;
    }
}

// Returns 1 when fd has an event (hang-up included), 0 on timeout, -1 on closing or error. The
// deadline is fixed once, so interrupted polls don't extend it.
int ZCTQPipe::WaitReadable(int fd, int timeoutMs)
{
    const long long deadline = NowMs() + timeoutMs;
    for (;;)
    {
        if (!IsInitialized())
            return -1;
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_WakeFd, POLLIN, 0}};
        const long long left = deadline - NowMs();
        if (left <= 0)
            return 0;
        const int ready = poll(fds, 2, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return -1;
        if (ready == 0)
            return 0;
        // Tested before the data, so closing wins even when bytes are waiting. The wake-up is left
        // unread so that other waiters see it too.
        if (fds[1].revents != 0)
            return -1;
        if (fds[0].revents != 0)
            return 1;
    }
}

// Succeeds only with all size bytes. The timeout restarts for each piece, and bytes taken before a
// failure are lost to later reads.
bool ZCTQPipe::Read(void* buffer, size_t size)
{
    if (buffer == nullptr)
        return false;
    const int fd = BeginUse();
    if (fd < 0)
        return false;
    unsigned char* bytes = static_cast<unsigned char*>(buffer);
    size_t got = 0;
    bool ok = true;
    while (ok && got < size)
    {
        if (WaitReadable(fd, kReadTimeoutMs) != 1)
        {
            ok = false;
            break;
        }
        const ssize_t n = read(fd, bytes + got, size - got);
        if (n > 0)
            got += static_cast<size_t>(n);
        else if (n == 0)
            ok = false; // end of file: the writer closed its end
        else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            ok = false;
    }
    EndUse();
    return ok;
}

// The mutex keeps the worker's keep-alives and other callers' records apart. Nothing is retried: a
// full FIFO or a partial write returns false.
bool ZCTQPipe::Write(const void* bytes, size_t length)
{
    m_WriteMutex.obtain();
    bool ok = false;
    const int fd = BeginUse();
    if (fd >= 0)
    {
        const ssize_t n = write(fd, bytes, length);
        ok = n == static_cast<ssize_t>(length);
        EndUse();
    }
    m_WriteMutex.release();
    return ok;
}

int ZCTQPipe::MIDIPipeWorkerThread(void* argument)
{
    ZCTQPipe* pipe = static_cast<ZCTQPipe*>(argument);
    static const unsigned char kKeepAlive[4] = {0, 0, 0, 0};
    for (;;)
    {
        // A failed keep-alive alone doesn't end the thread; it is dropped and another follows
        // after the interval.
        if (!pipe->Write(kKeepAlive, sizeof kKeepAlive) && !pipe->IsInitialized())
            return 1;
        // The wait ends early when the pipe closes.
        pollfd wake = {pipe->m_WakeFd, POLLIN, 0};
        if (poll(&wake, 1, kKeepAliveIntervalMs) > 0 || !pipe->IsInitialized())
            return 1;
    }
}
