// The identity of a thread, for comparison: the GUI thread, the thread that made an object.
// A default reference names no thread.
#pragma once

#include <pthread.h>

namespace zxZefraV9_7
{
namespace zxThread
{

class ZCThreadState;

class ZCThreadRef
{
public:
    ZCThreadRef() noexcept : m_id(), m_valid(false), m_state(nullptr) {}
    ZCThreadRef(const ZCThreadRef& other) noexcept;
    ZCThreadRef& operator=(const ZCThreadRef& other) noexcept;
    ~ZCThreadRef();

    // The calling thread.
    static ZCThreadRef Current();

    bool IsEmpty() const { return !m_valid; }
    // Whether the thread named here is still running (false for an empty reference).
    bool IsRunning() const;

    // Identities compare as values; an empty reference sorts before every thread.
    bool operator==(const ZCThreadRef& other) const;
    bool operator!=(const ZCThreadRef& other) const { return !(*this == other); }
    bool operator<(const ZCThreadRef& other) const;
    bool operator>(const ZCThreadRef& other) const { return other < *this; }

private:
    pthread_t m_id;
    bool m_valid;
    ZCThreadState* m_state; // the thread's life record, one reference held
};

} // namespace zxThread
} // namespace zxZefraV9_7
