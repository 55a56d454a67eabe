// Preset menu lines.
#include "framework/model/presets/CMenuItem.h"

// Builds preset menu lines from default text, given text or another line by pointer; a null source
// leaves the line's current values alone.
CMenuItem::CMenuItem() : m_Text("Menu Item"), m_Flags(0), m_Preset(nullptr), m_Command(0) {}

CMenuItem::CMenuItem(const char* text) : m_Text(text), m_Flags(0), m_Preset(nullptr), m_Command(0) {}

CMenuItem::CMenuItem(const CMenuItem* other) : CMenuItem()
{
    if (other != nullptr)
        *this = *other;
}

CMenuItem& CMenuItem::operator=(const CMenuItem* other)
{
    if (other != nullptr)
        *this = *other;
    return *this;
}
