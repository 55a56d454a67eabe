// A recursive mutex that is usable from construction on.
#pragma once

#include "foundation/threads/sync/ThreadMutexInited.h"

namespace zxZefraV9_7
{
namespace zxThread
{

class ThreadMutex : public ThreadMutexInited
{
public:
    ThreadMutex() { init(); }
};

} // namespace zxThread
} // namespace zxZefraV9_7
