// ZCTQPipe: the attach pipe, a named FIFO that carries 4-byte MIDI records from the running host to
// the editor. The server end (the host's side, and the tests' writer) creates it and writes a
// keep-alive record every 2 s; the client end (the editor) reads records and takes 3 s of silence,
// or the end of the file, as the writer gone. Both ends accept only a FIFO that the effective user
// owns, reached without following a symbolic link.
#pragma once

#include <stddef.h>

#include <atomic>
#include <mutex>
#include <string>

#include "foundation/threads/ThreadHandle.h"
#include "foundation/threads/sync/ThreadMutex.h"

class ZCTQPipe
{
public:
    static constexpr const char* kDefaultPath = "/tmp/Trelliq";
    static constexpr int kReadTimeoutMs = 3000;
    static constexpr int kKeepAliveIntervalMs = 2000;

    explicit ZCTQPipe(const std::string& path = kDefaultPath);
    // Uninitialize, then waits for the keep-alive thread.
    ~ZCTQPipe();
    ZCTQPipe(const ZCTQPipe&) = delete;
    ZCTQPipe& operator=(const ZCTQPipe&) = delete;

    // Server: replaces a FIFO of ours at the path by a new one (mode 0600), opens it and starts the
    // keep-alive thread. Client: opens the FIFO and checks that a writer holds it. True when open.
    bool Initialize(bool server);
    // Closes the pipe: a Read waiting in another thread ends at once, and the descriptor is closed
    // once no Read uses it.
    void Uninitialize();
    bool IsInitialized() const { return m_Initialized.load(std::memory_order_acquire); }

    // Reads exactly size bytes, waiting up to 3 s for each part; false on time-out, end of file,
    // error or a closed pipe (what arrived of an incomplete record is then dropped).
    bool Read(void* buffer, size_t size);
    // Writes the bytes under the write mutex; true when the pipe is open and the write did not fail.
    bool Write(const void* bytes, size_t length);

    bool IsClientPipeClosed() const { return false; }
    bool IsWaitingForClient() const { return true; }

    // Why the last Initialize failed ("no such file", "not a FIFO", ...), empty after a success.
    const std::string& FailureReason() const { return m_FailureReason; }
    // Whether that failure was a refusal of what stood at the path (not merely no pipe or no writer).
    bool FailureWasRefusal() const { return m_Refused; }
    const std::string& Path() const { return m_Path; }

    // The server's keep-alive thread; argument the pipe.
    static int MIDIPipeWorkerThread(void* pipe);

private:
    bool Fail(const std::string& reason, bool refused);
    bool OpenChecked(int flags);
    // The descriptor for one Read or Write (-1 when closed), given back with EndUse.
    int BeginUse();
    void EndUse();
    // Waits until the descriptor is readable (1), the time-out passed (0) or the pipe closes (-1).
    int WaitReadable(int fd, int timeoutMs);

    std::atomic<bool> m_Initialized;
    zxZefraV9_7::zxThread::ThreadMutex m_WriteMutex;
    int m_Fd;
    zxZefraV9_7::zxThread::ThreadHandle m_Thread;
    std::string m_Path;
    int m_WakeFd; // an eventfd signalled by Uninitialize
    std::mutex m_UseMutex;
    int m_Users;
    bool m_ClosePending;
    std::string m_FailureReason;
    bool m_Refused;
};
