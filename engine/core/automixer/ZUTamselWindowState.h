// The automixer window's state as the session stores it: an element "TamselWindowStates" with the
// children "OpenOrClose", "Minimized" (0 or 1), "TopPosition" and "LeftPosition" (signed decimal),
// as text. The name and the enabled flag have columns of their own and are not in the text.
#pragma once

#include "engineapi/TQCTypes.h"

#include <string>

// The element of the record's shown and minimised flags and position, as text; false when it cannot
// be written.
bool WriteTamselWindowStates(const ZCTQ_TAMSEL_WINDOW_STATE_INFO& info, std::string& text);
// The flags and positions of the children present set in the record (the others left as they are);
// an empty text sets nothing. False for a text that does not parse.
bool ReadTamselWindowStates(const std::string& text, ZCTQ_TAMSEL_WINDOW_STATE_INFO& info);
