// CTextEntry: the control behind the automixer's channel-name fields. What is typed into it becomes
// the value string of the parameter it is bound to; the algorithm's handling of that parameter does
// the rest (for a channel name: the name goes to the host).
#pragma once

#include "framework/gui/controls/cControl_X.h"

class CTextEntry : public cControl_X
{
public:
    // The characters a name may hold: letters, digits, the space and the printable punctuation
    // but the quotes.
    static const char* const kAcceptableCharacters;

    explicit CTextEntry(CStandardGUI_X* gui);
    CTextEntry(const CTextEntry& other) = default;
    ~CTextEntry() override;

    cControl_X* Clone() const override { return new CTextEntry(*this); }

protected:
    // With the first registration: the parameter's value string becomes the text, result 1, and the
    // answer is the algorithm's buffers for the parameter at state 0. Unbound: null, result untouched.
    BUFFER_HEADER* EnterTextSelf(const zxZefraV9_7::ZCFixedStringBase& text,
                                 ETranslateTextRetType& result) override;
};
