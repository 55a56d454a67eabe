// Cursors and screens on the desktop services.
#include "foundation/system/desktop/ZUCursors.h"

#include "platform/gtk/TQDesktop.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/manager/ZUResourceManager.h"

#include <atomic>

namespace zxZefraV9_7
{
namespace Utils
{

namespace
{

// The bound warping service (false until InitCursor finds one) and the cursor last made current here.
std::atomic<bool> sMoveCursorProcPtr{false};
std::atomic<ZCCursorClass*> sCurrCursorHandle{nullptr};

tqdesktop::TQDesktop& Desktop()
{
    return tqdesktop::TQDesktop::Current();
}

} // namespace

ZTErr InitCursor()
{
    static std::atomic<bool> done{false};
    if (!done.exchange(true))
        sMoveCursorProcPtr = Desktop().CanWarpPointer();
    return eNoErr;
}

ZTErr MoveCursor(const ZCPoint2D<int>& point)
{
    if (sMoveCursorProcPtr)
        Desktop().WarpPointer(point.h, point.v);
    return eNoErr;
}

ZTErr GetCursorPos(ZCPoint2D<int>& out)
{
    double x = 0, y = 0;
    if (!Desktop().GetPointer(x, y))
        x = y = 0;
    out.h = static_cast<int>(x);
    out.v = static_cast<int>(y);
    return eNoErr;
}

ZTErr HideCursor()
{
    Desktop().HideCursor();
    return eNoErr;
}

ZTErr ShowCursor()
{
    Desktop().ShowCursor();
    return eNoErr;
}

ZCCursorClass* NewCursor(ZTResContainerType container, short id, const ZCPoint2D<int>& hotSpot)
{
    FM::ZCStPath image;
    if (RM::GetPathToActualFile(container, "Crsr", id, image) != eNoErr || !image.IsFile())
        return nullptr;
    return static_cast<ZCCursorClass*>(Desktop().NewCursorFromImage(image.c_str(), hotSpot.h, hotSpot.v));
}

ZCCursorClass* NewAniCursor(ZTResContainerType, short)
{
    return nullptr;
}

ZTErr DisposeCursor(ZCCursorClass* cursor)
{
    if (cursor == nullptr)
        return eNoErr;
    // A later cursor may be given the same address: it must not be taken for the one already current.
    ZCCursorClass* expected = cursor;
    sCurrCursorHandle.compare_exchange_strong(expected, nullptr);
    Desktop().DisposeCursor(cursor);
    return eNoErr;
}

ZCCursorClass* GetCurrentCursor()
{
    return static_cast<ZCCursorClass*>(Desktop().GetCurrentCursor());
}

ZTErr SetCursor(ZCCursorClass* cursor)
{
    if (sCurrCursorHandle.exchange(cursor) != cursor)
        Desktop().SetCursor(cursor);
    return eNoErr;
}

ZTErr ResetCursor()
{
    ZCCursorClass* arrow = static_cast<ZCCursorClass*>(Desktop().ArrowCursor());
    Desktop().SetCursor(arrow);
    sCurrCursorHandle = arrow;
    return eNoErr;
}

void GetAllScreensRectsInPixels(std::vector<ZURect<short>>& out)
{
    std::vector<tqdesktop::TQScreen> screens = Desktop().GetScreens();
    if (screens.empty())
        return;
    // The frames have their origin at the main screen's bottom left with y upwards: measured from the
    // main screen's top instead, y grows downwards.
    const double top = screens[0].frame.y + screens[0].frame.height;
    for (const tqdesktop::TQScreen& screen : screens)
    {
        const tqdesktop::TQScreenFrame& f = screen.visibleFrame;
        const long x = static_cast<long>(f.x), y = static_cast<long>(f.y);
        const long width = static_cast<long>(f.width), height = static_cast<long>(f.height);
        ZURect<short> rect;
        rect.left = static_cast<short>(x);
        rect.right = static_cast<short>(x + width);
        rect.bottom = static_cast<short>(static_cast<long>(top) - y);
        rect.top = static_cast<short>(rect.bottom - height);
        out.push_back(rect);
    }
}

void GetScreenRectInPixels(ZURect<short>&) {}

} // namespace Utils
} // namespace zxZefraV9_7
