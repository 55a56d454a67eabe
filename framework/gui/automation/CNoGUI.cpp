// CNoGUI: the control without a look.
#include "framework/gui/automation/CNoGUI.h"

CNoGUI::~CNoGUI() = default;
