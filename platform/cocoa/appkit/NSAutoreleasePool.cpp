// Autorelease pools: a stack of scopes per thread.
#include <AppKit/NSAutoreleasePool.h>

#include <cstdio>

namespace
{

thread_local NSAutoreleasePool* t_Innermost = nullptr;

} // namespace

NSAutoreleasePool::NSAutoreleasePool() : m_Outer(t_Innermost)
{
    t_Innermost = this;
}

NSAutoreleasePool::~NSAutoreleasePool()
{
    // Released while the pool is still the innermost, so that what a release autoreleases lands here.
    while (!m_Objects.empty())
    {
        CFTypeRef object = m_Objects.back();
        m_Objects.pop_back();
        CFRelease(object);
    }
    t_Innermost = m_Outer;
}

CFTypeRef NSAutoreleasePool::autorelease(CFTypeRef object)
{
    if (object == nullptr)
        return nullptr;
    if (t_Innermost == nullptr)
    {
        std::fprintf(stderr, "an object was autoreleased with no pool in place; it is kept\n");
        return object;
    }
    t_Innermost->m_Objects.push_back(object);
    return object;
}

NSAutoreleasePool* NSAutoreleasePool::current()
{
    return t_Innermost;
}
