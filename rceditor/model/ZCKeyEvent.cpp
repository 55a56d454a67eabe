// The key event of a mapping command.
#include "rceditor/model/ZCKeyEvent.h"

#include "foundation/xml/tree/ZUXMLSubElements.h"
#include "remote/mapping/ZURemoteMappingForms.h"
#include "remote/mapping/ZURemoteNumberText.h"

using zxZefraV9_7::XML::CXMLElement;

ZCKeyEvent::ZCKeyEvent(const CXMLElement* element) : m_KeyCode(0)
{
    if (!SetKeyEventFromXMLElement(element))
        throw static_cast<int>(kNoElement);
    if (ValidateKeyEvent())
        throw static_cast<int>(kBadKeyCode);
}

void ZCKeyEvent::SetKeyEvent(long keyCode)
{
    m_KeyCode = keyCode;
    if (ValidateKeyEvent())
        throw static_cast<int>(kBadKeyCode);
}

bool ZCKeyEvent::ValidateKeyEvent() const
{
    return m_KeyCode < 33 || m_KeyCode > 126;
}

wxString ZCKeyEvent::GetKeyEventString() const
{
    return wxString::Format("%c", static_cast<int>(m_KeyCode));
}

CXMLElement* ZCKeyEvent::GetKeyEventInXMLElment() const
{
    return NewRemoteKeyboardPart(m_KeyCode);
}

bool ZCKeyEvent::SetKeyEventFromXMLElement(const CXMLElement* element)
{
    if (element == nullptr)
        return false;
    m_KeyCode =
        static_cast<long>(ReadRemoteDecimalNumber(zxZefraV9_7::XML::SubElementValue(element, "KeyCode")));
    return true;
}
