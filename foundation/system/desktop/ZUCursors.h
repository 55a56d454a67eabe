// The mouse cursor (position, visibility, cursors made from 'Crsr' resources) and the screens'
// geometry, for plug-in GUIs and the plug-in scanner's window. They stand on the desktop services.
#pragma once

#include "foundation/types/ZCPoint2D.h"
#include "foundation/base/ZTErr.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "foundation/base/ZURect.h"

#include <vector>

namespace zxZefraV9_7
{
namespace Utils
{

// An opaque cursor of the desktop.
class ZCCursorClass;

// Once: binds the pointer-warping service when the desktop has one. Always 0.
ZTErr InitCursor();
// Moves the pointer to (h, v), global coordinates with the origin at the main screen's top left, once
// InitCursor has bound the warping service (otherwise nothing happens). Always 0.
ZTErr MoveCursor(const ZCPoint2D<int>& point);
// The pointer position in the same coordinates, each truncated to a whole number; (0, 0) without a
// desktop. Always 0.
ZTErr GetCursorPos(ZCPoint2D<int>& out);
ZTErr HideCursor();
ZTErr ShowCursor();

// A new cursor (owned by the caller) from the image file of the container's resource 'Crsr' with the
// id, its hot spot at (h, v); null when there is no such resource or image.
ZCCursorClass* NewCursor(ZTResContainerType container, short id, const ZCPoint2D<int>& hotSpot);
// Animated cursors are not supported: always null.
ZCCursorClass* NewAniCursor(ZTResContainerType container, short id);
// Releases a cursor made by NewCursor; null is ignored. Always 0.
ZTErr DisposeCursor(ZCCursorClass* cursor);
// The cursor the desktop shows now (lent).
ZCCursorClass* GetCurrentCursor();
// Makes the cursor current unless it is already the one last made current here. Always 0.
ZTErr SetCursor(ZCCursorClass* cursor);
// Makes the arrow current. Always 0.
ZTErr ResetCursor();

// Appends one rectangle per screen, the main screen first: the visible part of each screen with the
// origin at the main screen's top left.
void GetAllScreensRectsInPixels(std::vector<ZURect<short>>& out);
// Leaves the rectangle unchanged.
void GetScreenRectInPixels(ZURect<short>& out);

} // namespace Utils
} // namespace zxZefraV9_7
