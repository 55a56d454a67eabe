// CTextEntry: typed text into a parameter's value string.
#include "plugins/automixer/CTextEntry.h"

#include "framework/gui/controls/ZCParamRegistrationData.h"
#include "framework/model/algorithm/cALGORITHM.h"

// Turns text typed into a name field into the value string of the bound parameter. The constructor
// hands the framework the permitted characters; EnterTextSelf passes the text to the first
// registration's algorithm, then has it update that parameter.
const char* const CTextEntry::kAcceptableCharacters = "abcdefghijklmnopqrstuvwxyz"
                                                      "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                      "0123456789"
                                                      " !@#$%^&*()_+-=~`;:?,.|<>[]{}\\/";

CTextEntry::CTextEntry(CStandardGUI_X* gui) : cControl_X(gui)
{
    SetAcceptableCharactersForTextEntry(kAcceptableCharacters);
}

CTextEntry::~CTextEntry() = default;

cControl_X::BUFFER_HEADER* CTextEntry::EnterTextSelf(const zxZefraV9_7::ZCFixedStringBase& text,
                                                     ETranslateTextRetType& result)
{
    // Without a registration or algorithm, result stays as the caller set it, so the caller must
    // initialise it.
    if (GetRegistrations().empty())
        return nullptr;
    const ZCParamRegistrationData& registration = GetRegistrations().front();
    cALGORITHM* algorithm = registration.GetAlgorithm();
    if (algorithm == nullptr)
        return nullptr;
    const unsigned long param = registration.GetRegisteredParam();
    // The string is stored before UpdateParamState runs, so the update works with the new text.
    algorithm->SetParamValueString(param, text);
    result = eTextTranslated;
    return algorithm->UpdateParamState(param, 0.0);
}
