// ZCKeyEvent: the computer key that triggers a command of the mapping; a printable character
// other than the blank (33 to 126).
#pragma once

#include <wx/string.h>

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}
} // namespace zxZefraV9_7

class ZCKeyEvent
{
public:
    // Codes thrown by the checking constructor and setter.
    enum
    {
        kBadKeyCode = 1,
        kNoElement = 2
    };

    // Stores the code unchecked.
    explicit ZCKeyEvent(long keyCode = 0) : m_KeyCode(keyCode) {}
    // Reads the "KEYBOARD" element; throws kNoElement for a null element and kBadKeyCode for a code
    // outside 33 to 126.
    explicit ZCKeyEvent(const zxZefraV9_7::XML::CXMLElement* element);

    // Stores the code, then throws kBadKeyCode when it is outside 33 to 126 (it stays stored).
    void SetKeyEvent(long keyCode);
    // True when the code is NOT a valid one.
    bool ValidateKeyEvent() const;
    long GetKeyCode() const { return m_KeyCode; }
    void Clear() { m_KeyCode = 0; }
    bool operator==(const ZCKeyEvent& other) const { return m_KeyCode == other.m_KeyCode; }

    // The character itself.
    wxString GetKeyEventString() const;
    // A new "KEYBOARD" element, owned by the caller.
    zxZefraV9_7::XML::CXMLElement* GetKeyEventInXMLElment() const;
    // The code of the element's "KeyCode" in decimal (0 without one); false for a null element.
    bool SetKeyEventFromXMLElement(const zxZefraV9_7::XML::CXMLElement* element);

private:
    long m_KeyCode;
};
