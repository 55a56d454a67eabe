// A scope that releases the CoreFoundation objects given to it when it ends; pools nest per thread.
#pragma once

#include <CoreFoundation/CFBase.h>

#include <cstddef>
#include <vector>

class NSAutoreleasePool
{
public:
    NSAutoreleasePool();
    // Releases every object given to it, last given first.
    ~NSAutoreleasePool();
    NSAutoreleasePool(const NSAutoreleasePool&) = delete;
    NSAutoreleasePool& operator=(const NSAutoreleasePool&) = delete;

    // Hands one reference of the object to the thread's innermost pool and returns the object.
    // Without a pool the reference is kept for the rest of the process (and a warning printed).
    static CFTypeRef autorelease(CFTypeRef object);
    // The thread's innermost pool; null when none is open.
    static NSAutoreleasePool* current();
    size_t count() const { return m_Objects.size(); }

private:
    std::vector<CFTypeRef> m_Objects;
    NSAutoreleasePool* m_Outer;
};
