// The read-only CPU-count settings: the CPUs this process may run on (its affinity mask, as a
// taskset or a container leaves it), else the online CPUs from sysconf.
#include <sys/sysctl.h>

#include <errno.h>
#include <sched.h>
#include <string.h>
#include <unistd.h>

namespace
{
long UsableCPUs()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    return sysconf(_SC_NPROCESSORS_ONLN);
}
} // namespace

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
        value = UsableCPUs();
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
