// Carbon modifier bits of a wxWidgets keyboard state. Internal to this library.
#pragma once

#include <Carbon/HIViewLayer.h>

class wxKeyboardState;

// wxWidgets' command modifier is Ctrl on GTK, so Ctrl stands for Command and Super for Control.
UInt32 TQModifiersOf(const wxKeyboardState& state);
