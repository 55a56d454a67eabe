// The Carbon manager's inline text box: a small modal window with an edit field over the given place,
// its key filter, its key handler and its own event loop, and the translation of how it ended.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZTErr.h"
#include "foundation/types/ZCPoint2D.h"
#include "hosting/views/records/ZefraTextDismissalKey.h"

#include <cstdint>

namespace zxZefraV9_7
{
namespace PVM
{

class ZCEventData;

struct TextInputResult
{
    ZCFixedString<63> text;
    // 0 cancelled, 1 Enter, 2 Return, 3 Tab, 4 Shift-Tab, 5 Shift-Control-Tab, 6 Control-Tab
    int32_t kind = 0;
};

namespace CarbonTextBox
{

// The key filter: whether a typed character reaches the field. Without an accepted set every
// character is refused; the field holds at most 63 characters unless typing replaces a selection.
bool TextEditKeyFilter(bool hasAcceptedSet, const char* accepted, unsigned character,
                       unsigned long textLength, bool hasSelection);
// Ends the box on Escape, Tab, Return and Enter (type 4) and on a press outside (type 10); the answer
// is whether the event counts as handled. quit is set when the box ends.
bool TextInputCallBack(const char* fieldText, int eventType, const ZCEventData* record,
                       TextInputResult& result, bool& quit);
// The caller's text becomes the result's; the dismissal key from the kind. Returns the kind.
int32_t TranslateTextInputResult(const TextInputResult& result, ZCFixedStringBase& text,
                                 ZefraTextDismissalKey* dismissal);

// The whole box at the global position; the platform's error as it is on a failure.
ZTErr Run(const ZCPoint2D<short>& globalPosition, const ZCPoint2D<short>& size, ZCFixedStringBase& text,
          ZefraTextDismissalKey* dismissal, bool selectAll, const char* legalCharacters);

} // namespace CarbonTextBox
} // namespace PVM
} // namespace zxZefraV9_7
