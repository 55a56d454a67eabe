// ZCPluginViewMacCarbon: the Carbon manager's view handle: the native view and the thread that made
// the handle.
#pragma once

#include "foundation/threads/ZCThreadRef.h"

namespace zxZefraV9_7
{
namespace PVM
{

class ZCHIPluginView;

struct ZCPluginViewMacCarbon
{
    ZCPluginViewMacCarbon() : thread(zxThread::ZCThreadRef::Current()) {}

    // The view object while its native view lives (it goes with the host window), else null.
    ZCHIPluginView* View() const;

    void* view = nullptr; // the native view
    zxThread::ZCThreadRef thread;
};

} // namespace PVM
} // namespace zxZefraV9_7
