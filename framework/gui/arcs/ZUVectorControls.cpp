// The shared steps of the arc, bar and control-button classes.
#include "framework/gui/arcs/ZUVectorControls.h"

#include "hosting/views/events/ZCEventData.h"

namespace zxZefraV9_7
{
namespace VectorControls
{

// Turns a drag into parameter offsets for each registration and decides whether a release leaves
// the cursor alone. Buffers accumulate through the caller's chain function, starting from null, so
// that function has to cope with a null first argument.
cControl_X::BUFFER_HEADER* DragWithEventModifiers(cControl_X& control, cControl_X::ZTEvent* event, double dh,
                                                  double dv, ZURect<double>* limits, const ZTChain& chain)
{
    const bool none[4] = {false, false, false, false};
    // Without an event the offsets run as if no modifier key were held.
    const bool* modifiers = event != nullptr ? event->GetKeyModifiers() : none;
    cControl_X::BUFFER_HEADER* buffers = nullptr;
    for (ZCParamRegistrationData& registration : control.GetRegistrationsRef())
    {
        buffers = chain(buffers, registration.OffsetParamValue(dv, eRegMouseVertical, modifiers));
        buffers = chain(buffers, registration.OffsetParamValue(dh, eRegMouseHorizontal, modifiers));
    }
    return chain(buffers, control.MouseDragSelf(event, dh, dv, limits));
}

bool KeepsCursorOnRelease(const cControl_X& control, const cControl_X::ZTEvent* event)
{
    if (event == nullptr)
        return false;
    if (event->GetMouseClickCount() == ZPAPI_1_Enums::eClickDouble)
        return true;
    if (!event->GetKeyModifiers()[eModAlt])
        return false;
    const ZURect<short> value = control.GetValueRect();
    const ZCPoint2D<short>& at = event->GetMouseLocation();
    // Left and top edges count as inside, right and bottom do not: a rectangle from 10 to 20
    // accepts 10 to 19.
    return at.h >= value.left && at.h < value.right && at.v >= value.top && at.v < value.bottom;
}

} // namespace VectorControls
} // namespace zxZefraV9_7
