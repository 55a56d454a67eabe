/*
 * Forwards its variable arguments to vprintf; a null format prints nothing and returns 0.
 */
#include "engineshared/utils/ZUDebugOutput.h"

#include <cstdarg>
#include <cstdio>

int MyOutputDebugString(const char* format, ...)
{
    if (format == nullptr)
        return 0;
    va_list args;
    va_start(args, format);
    const int written = std::vprintf(format, args);
    va_end(args);
    return written;
}
