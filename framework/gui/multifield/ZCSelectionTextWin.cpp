// ZCSelectionTextWin: hit-testing characters and the inverted selection.
#include "framework/gui/multifield/ZCSelectionTextWin.h"

#include "framework/gui/ogl/ZUOGLDraw.h"

#include <string>

using namespace zxZefraV9_7;

// Turns a pixel column into a 1-based character number by measuring ever longer prefixes of the
// centred text. The selection rectangle runs that test over the columns from the left until both
// ends are found. Drawing paints the text first and then XORs white over the rectangle.
int64_t ZCSelectionTextWin::GetCharIndexFromMousePos(int h, int)
{
    const std::string text = GetText().c_str();
    const int width = TextDraw().GetTextWidth(text.c_str());
    const ZURect<short>& rect = GetDrawableRect();
    const int start = (rect.left - width + rect.right) / 2;
    const int x = h - start;
    if (x < 0 || x > width)
        return -1;
    for (size_t i = 1; i <= text.size(); ++i)
        if (TextDraw().GetTextWidth(text.substr(0, i).c_str()) > x)
            return static_cast<int64_t>(i);
    return static_cast<int64_t>(text.size());
}

ZURect<short> ZCSelectionTextWin::GetSelectionRect()
{
    if (m_First == 0 || m_Last == 0)
        return ZURect<short>();
    const ZURect<short>& rect = GetDrawableRect();
    int left = 0;
    int right = 0;
    bool reachedEnd = true;
    for (int x = rect.left; x < rect.right; ++x)
    {
        const int64_t index = GetCharIndexFromMousePos(x, 0);
        // 0 in left means not found yet. With one character selected, both tests match at the same
        // column: x = 40 gives left 39 and right 45.
        if (left == 0 && index == m_First)
            left = x - 1;
        if (index == m_Last || (left != 0 && index == -1))
        {
            right = x + 5;
            reachedEnd = false;
            break;
        }
    }
    // If the scan never met the last character, its place is estimated at 5 pixels a character:
    // m_Last = 3 and rect.left = 10 give 20.
    if (reachedEnd || right <= 0)
        right = static_cast<int>(m_Last * 5 + rect.left - 5);
    return ZURect<short>(static_cast<short>(rect.top + 2), static_cast<short>(left),
                         static_cast<short>(rect.bottom - 2), static_cast<short>(right));
}

void ZCSelectionTextWin::DrawText()
{
    ZCStaticText::DrawText();
    if (m_First == 0 || m_Last == 0)
        return;
    const ZURect<short> selection = GetSelectionRect();
    zxOGL::Draw::EnableXorMode();
    zxOGL::Draw::SetColorF(1.0f, 1.0f, 1.0f, 1.0f);
    zxOGL::Draw::DrawSolidRect(selection);
    zxOGL::Draw::DisableXorMode();
}
