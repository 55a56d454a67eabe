// ZSControlsData: one entry of a control-template batch: the name of a template control and the
// template control it found (not owned).
#pragma once

#include "foundation/base/ZCFixedString.h"

class cControl_X;

struct ZSControlsData
{
    zxZefraV9_7::ZCFixedString<63> m_TemplateName;
    cControl_X* m_TemplateControl = nullptr;
};
