/*
 * Tests the four modifiers independently and joins their bits: Ctrl with Shift gives cmdKey |
 * shiftKey, none gives 0.
 */
#include "TQKeyModifiers.h"

#include <wx/kbdstate.h>

UInt32 TQModifiersOf(const wxKeyboardState& state)
{
    UInt32 m = 0;
    if (state.RawControlDown())
        m |= cmdKey;
    if (state.ShiftDown())
        m |= shiftKey;
    if (state.AltDown())
        m |= optionKey;
    if (state.MetaDown())
        m |= controlKey;
    return m;
}
