// The input steps that the arc, bar and control-button classes share: the drag that keeps the
// event's modifiers as they are (a drag with the Primary key held moves only the registrations that
// name it), and the release test for a click that places no cursor.
#pragma once

#include "framework/gui/controls/cControl_X.h"

#include <functional>

namespace zxZefraV9_7
{
namespace VectorControls
{

typedef std::function<cControl_X::BUFFER_HEADER*(cControl_X::BUFFER_HEADER*, cControl_X::BUFFER_HEADER*)>
    ZTChain;

// For every registration in order: the vertical delta as "MouseVertical", then the horizontal one as
// "MouseHorizontal", each with the event's own modifiers; then the control's MouseDragSelf; the
// buffers joined through the chain.
cControl_X::BUFFER_HEADER* DragWithEventModifiers(cControl_X& control, cControl_X::ZTEvent* event, double dh,
                                                  double dv, ZURect<double>* limits, const ZTChain& chain);

// A release that leaves the cursor where it is: a double click, or Alt held with the mouse inside the
// control's value text rectangle.
bool KeepsCursorOnRelease(const cControl_X& control, const cControl_X::ZTEvent* event);

} // namespace VectorControls
} // namespace zxZefraV9_7
