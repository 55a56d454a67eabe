// CDummyControl: a plain base control named "Dummy".
#include "framework/gui/controls/CDummyControl.h"

CDummyControl::CDummyControl(CStandardGUI_X* gui) : cControl_X(gui)
{
    m_Name = "Dummy";
}

CDummyControl::~CDummyControl() = default;
