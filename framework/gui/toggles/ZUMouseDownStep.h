// The click step of the toggles and meters: every registration that the click does not reset moves
// one state on for "MouseDown" (round its list of states), and the buffers come back as one chain.
#pragma once

#include "framework/gui/controls/cControl_X.h"

#include <functional>

namespace zxZefraV9_7
{

// How a control joins two chains (its own Chain, which goes through its GUI).
typedef std::function<cControl_X::BUFFER_HEADER*(cControl_X::BUFFER_HEADER*, cControl_X::BUFFER_HEADER*)>
    ZTChainFunc;

// The +1 "MouseDown" step of every registration of the control that NeedToResetParam leaves alone,
// with the event's modifiers; the joined buffers (null when nothing changed).
cControl_X::BUFFER_HEADER* StepMouseDownRegistrations(cControl_X& control, cControl_X::ZTEvent* event,
                                                      const ZTChainFunc& chain);

} // namespace zxZefraV9_7
