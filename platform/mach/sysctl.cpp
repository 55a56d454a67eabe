// The read-only CPU-count settings, answered from sysconf.
#include <sys/sysctl.h>

#include <errno.h>
#include <string.h>
#include <unistd.h>

extern "C" int sysctlbyname(const char* name, void* oldp, size_t* oldlenp, void* newp, size_t newlen)
{
    (void)newlen;
    if (name == nullptr || oldlenp == nullptr)
    {
        errno = EINVAL;
        return -1;
    }
    long value;
    if (strcmp(name, "hw.ncpu") == 0 || strcmp(name, "hw.activecpu") == 0 ||
        strcmp(name, "hw.logicalcpu") == 0)
    {
        value = sysconf(_SC_NPROCESSORS_ONLN);
        if (value < 1)
            value = 1;
    }
    else
    {
        errno = ENOENT;
        return -1;
    }
    if (newp != nullptr)
    {
        errno = EPERM;
        return -1;
    }
    const int result = static_cast<int>(value);
    if (oldp == nullptr)
    {
        *oldlenp = sizeof(result);
        return 0;
    }
    if (*oldlenp < sizeof(result))
    {
        errno = ENOMEM;
        return -1;
    }
    memcpy(oldp, &result, sizeof(result));
    *oldlenp = sizeof(result);
    return 0;
}
