// ZCSelectionTextWin: the value text of a multi-field entry: a static text that inverts the selected
// characters and finds the character under a point.
#pragma once

#include "framework/gui/text/ZCStaticText.h"

#include <cstdint>

class ZCSelectionTextWin : public ZCStaticText
{
public:
    using ZCStaticText::ZCStaticText;
    // A copy of the window's text settings and rectangle, without a selection.
    explicit ZCSelectionTextWin(const ZCStaticText& window) : ZCStaticText(window) {}

    // 1-based first and last selected characters; 0 and 0 is no selection.
    void SetSelection(int64_t first, int64_t last)
    {
        m_First = first;
        m_Last = last;
    }
    void ClearSelection() { SetSelection(0, 0); }
    int64_t GetSelectionFirst() const { return m_First; }
    int64_t GetSelectionLast() const { return m_Last; }

    // The 1-based index of the character under the column h of the centred text; -1 outside the
    // text. v is not used.
    int64_t GetCharIndexFromMousePos(int h, int v);
    // The text, then the selected characters inverted.
    void DrawText() override;
    // The pixel rectangle DrawText inverts (empty without a selection).
    zxZefraV9_7::ZURect<short> GetSelectionRect();

private:
    int64_t m_First = 0;
    int64_t m_Last = 0;
};
