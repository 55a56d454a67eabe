// A scope in which files may not grow past a few bytes (RLIMIT_FSIZE, which holds for root too), so
// that a write fails part-way; SIGXFSZ is ignored meanwhile, and both are restored at the end.
#pragma once

#include <signal.h>
#include <sys/resource.h>

class TQFileSizeLimit
{
public:
    explicit TQFileSizeLimit(rlim_t bytes)
    {
        m_Saved = ::getrlimit(RLIMIT_FSIZE, &m_Old) == 0;
        m_Previous = ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tiny = m_Old;
        tiny.rlim_cur = bytes;
        m_Set = m_Saved && ::setrlimit(RLIMIT_FSIZE, &tiny) == 0;
    }
    ~TQFileSizeLimit()
    {
        if (m_Saved)
            ::setrlimit(RLIMIT_FSIZE, &m_Old);
        ::signal(SIGXFSZ, m_Previous);
    }
    TQFileSizeLimit(const TQFileSizeLimit&) = delete;
    TQFileSizeLimit& operator=(const TQFileSizeLimit&) = delete;

    bool ok() const { return m_Set; }

private:
    struct rlimit m_Old;
    void (*m_Previous)(int);
    bool m_Saved;
    bool m_Set;
};
