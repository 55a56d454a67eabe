// The text knob with the modifier-keeping drag.
#include "framework/gui/arcs/CButton_CTRL_X.h"

#include "framework/gui/arcs/ZUVectorControls.h"

// A text knob that takes its drags through the shared vector-control helper, handing over its own
// Chain as a callback because the helper joins buffers only through the function it receives.
CButton_CTRL_X::CButton_CTRL_X(CStandardGUI_X* gui) : CButton_X(gui) {}

CButton_CTRL_X::~CButton_CTRL_X() = default;

cControl_X::BUFFER_HEADER* CButton_CTRL_X::MouseDrag(ZTEvent* event, double dh, double dv,
                                                     zxZefraV9_7::ZURect<double>* limits)
{
    return zxZefraV9_7::VectorControls::DragWithEventModifiers(
        *this, event, dh, dv, limits, [this](BUFFER_HEADER* a, BUFFER_HEADER* b) { return Chain(a, b); });
}
