/*
 * Runs a small modal text entry and reports the text together with the way it was ended. Run
 * installs three closures that share one result and one quit flag: the key filter decides which
 * characters reach the field, the key handler turns ending keys into a result through
 * TextInputCallBack, and the press handler does the same for a press outside the box. After the
 * modal loop TranslateTextInputResult copies the result to the caller.
 */
#include "hosting/views/carbon/ZUCarbonTextBox.h"

#include "hosting/views/carbon/ZCHIPluginView.h"
#include "hosting/views/events/ZCEventData.h"
#include "hosting/views/events/ZUKeyCodes.h"

#include <Carbon/TQModalWindow.h>

#include <cstring>
#include <string>

namespace zxZefraV9_7
{
namespace PVM
{
namespace CarbonTextBox
{

namespace
{
const char* const kDefaultAccepted = "0123456789.+-";
} // namespace

// True lets the character through. Editing keys pass before the set and the length are looked at,
// so they work in a full field too. The limit is 63 characters: at 62, 62 + 1 < 64 holds; at 63
// only a selection, which typing replaces, lets another one in.
bool TextEditKeyFilter(bool hasAcceptedSet, const char* accepted, unsigned c, unsigned long length,
                       bool hasSelection)
{
    if (!hasAcceptedSet)
        return false;
    // Forward delete, then Enter, backspace, Return, Escape and the left and right arrows.
    if (c == 127 || c == 3 || c == 8 || c == 13 || c == 27 || c == 28 || c == 29)
        return true;
    // The range is tested before strchr, which converts its argument to char: 304 would otherwise
    // pass as 48, the digit 0.
    if (accepted && *accepted && (c > 255 || !std::strchr(accepted, static_cast<int>(c))))
        return false;
    if (length + 1 < 64)
        return true;
    return hasSelection;
}

// quit tells whether the box ends, the return value whether the event was consumed; an ending key
// sets quit and still returns false.
bool TextInputCallBack(const char* fieldText, int eventType, const ZCEventData* record,
                       TextInputResult& result, bool& quit)
{
    auto copyText = [&]
    {
        if (fieldText)
            result.text = fieldText;
    };
    if (eventType == ZPAPI_1_Enums::eMouseDownOutsideTextBox)
    {
        result.kind = 0;
        quit = true;
        return true;
    }
    if (eventType != ZPAPI_1_Enums::eKeyDown || !record)
        return false;
    const bool shift = record->keyModifiers[ZPAPI_1_Enums::eModifierShift];
    const bool control = record->keyModifiers[ZPAPI_1_Enums::eModifierControl];
    switch (record->keyCode)
    {
    case ZPAPI_1_Enums::eKeyEscape:
        result.kind = 0;
        break;
    case ZPAPI_1_Enums::eKeyTab:
        // Both modifiers are tested first, since the test for shift alone would catch that case.
        // Later 5 becomes up and 6 down.
        result.kind = shift && control ? 5 : shift ? 4 : control ? 6 : 3;
        copyText();
        break;
    case ZPAPI_1_Enums::eKeyReturn:
        result.kind = 2;
        copyText();
        break;
    case ZPAPI_1_Enums::eKeyEnter:
        result.kind = 1;
        copyText();
        break;
    default:
        return false;
    }
    quit = true;
    return false;
}

int32_t TranslateTextInputResult(const TextInputResult& result, ZCFixedStringBase& text,
                                 ZefraTextDismissalKey* dismissal)
{
    // This happens on a cancel as well, so the caller's text is replaced then too.
    text = result.text;
    ZefraTextDismissalKey key = eTextDismissCancel;
    switch (result.kind)
    {
    case 1:
        key = eTextDismissEnter;
        break;
    case 2:
        key = eTextDismissReturn;
        break;
    case 3:
        key = eTextDismissTab;
        break;
    case 4:
        key = eTextDismissBackTab;
        break;
    case 5:
        key = eTextDismissUp;
        break;
    case 6:
        key = eTextDismissDown;
        break;
    default:
        break;
    }
    if (dismissal)
        *dismissal = key;
    return result.kind;
}

ZTErr Run(const ZCPoint2D<short>& g, const ZCPoint2D<short>& size, ZCFixedStringBase& text,
          ZefraTextDismissalKey* dismissal, bool selectAll, const char* legalCharacters)
{
    TextInputResult result;
    bool quit = false;
    const HIRect box{{static_cast<float>(g.h), static_cast<float>(g.v)},
                     {static_cast<float>(size.h), static_cast<float>(size.v)}};
    TQModalWindow window("", box, false);
    if (!window.GetNativeWindow())
        return errCouldNotMakeView;
    // An empty set counts as none given. The local string keeps the filter's pointer valid during
    // the modal run.
    const std::string accepted =
        std::string(legalCharacters && *legalCharacters ? legalCharacters : kDefaultAccepted).substr(0, 255);
    window.AddEditField(text.c_str());
    if (selectAll)
        window.SetEditSelection(0, -1);
    else
        window.SetEditSelection(-2, -2);
    window.SetKeyFilter(
        [&](unsigned c)
        {
            return TextEditKeyFilter(true, accepted.c_str(), c, window.GetEditText().size(),
                                     window.HasEditSelection());
        });
    window.SetKeyHandler(
        [&](const TQInputEvent& in)
        {
            if (in.kind != kTQInputKeyDown)
                return false;
            ZCEventData record;
            ZCHIPluginView::SetModifiers(record, in.modifiers);
            record.SetKeyCode(ConvertSystemKeyCodeToZEKeyCode(in.virtualKey));
            // The filter judges typed characters, not the text the field started with, so the
            // length is cut here again.
            const std::string current = window.GetEditText().substr(0, 63);
            const bool handled =
                TextInputCallBack(current.c_str(), ZPAPI_1_Enums::eKeyDown, &record, result, quit);
            if (quit)
                window.EndModal(0);
            return handled;
        });
    window.SetPressHandler(
        [&](const TQInputEvent& in)
        {
            // Only a press outside the box ends it; presses inside go to the field.
            const bool inside = in.global.x >= box.origin.x && in.global.x < box.origin.x + box.size.width &&
                                in.global.y >= box.origin.y && in.global.y < box.origin.y + box.size.height;
            if (inside)
                return false;
            TextInputCallBack(nullptr, ZPAPI_1_Enums::eMouseDownOutsideTextBox, nullptr, result, quit);
            window.EndModal(0);
            return true;
        });
    const int answer = window.RunModal("textbox");
    // A result already set by a key or a press is kept.
    if (answer == kTQModalQuit && !quit)
    {
        // The application's loop was told to quit: the box ends as a cancel.
        result = TextInputResult();
    }
    TranslateTextInputResult(result, text, dismissal);
    return 0;
}

} // namespace CarbonTextBox
} // namespace PVM
} // namespace zxZefraV9_7
