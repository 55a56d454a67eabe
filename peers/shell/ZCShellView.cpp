// ZCShellView: boxes are rectangles and texts the framework's text drawers, both in the host's
// projection; one drawer per place in the view, so a drawer renders its texture again only when the
// text at its place changes. The drawers read their text as Mac Roman, so the view's own texts keep
// to ASCII.
#include "peers/shell/ZCShellView.h"

#include "peers/shell/ZCShellChainer.h"
#include "peers/shell/ZCShellEditorPanel.h"

#include "foundation/base/ZCFixedString.h"
#include "framework/gui/text/ZCTextDraw.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

using zxOGL::Draw::ZCTextDraw;
using zxZefraV9_7::ZCPoint2D;
using zxZefraV9_7::ZCRGBAColor;

namespace
{

constexpr uint32_t kText = 0xF2F2F2;
constexpr uint32_t kMissingText = 0xFFB0B0;
constexpr uint32_t kBypassText = 0xFFD040;
constexpr uint32_t kDarkText = 0x101010;

// The text drawers of one chainer's view, by place.
typedef std::map<std::string, std::unique_ptr<ZCTextDraw>> ZTTexts;

std::map<const ZCShellChainer*, ZTTexts>& Texts()
{
    static std::map<const ZCShellChainer*, ZTTexts> texts;
    return texts;
}

struct Canvas
{
    ZTTexts* texts = nullptr;

    // A rectangle in view points, which run down from the top, as the host's projection places them.
    void Fill(int left, int top, int right, int bottom, uint32_t colour) const
    {
        if (right <= left || bottom <= top)
            return;
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glColor4ub(GLubyte(colour >> 16), GLubyte(colour >> 8), GLubyte(colour), 255);
        glRecti(left, top, right, bottom);
    }

    // The text at its place, cut to the width with an ellipsis.
    void Text(const std::string& place, const std::string& text, int x, int y, int width, uint32_t colour,
              int size = 10) const
    {
        std::unique_ptr<ZCTextDraw>& draw = (*texts)[place];
        if (!draw)
        {
            draw.reset(new ZCTextDraw);
            draw->Font().m_Size = uint16_t(size);
            draw->UpdateFont();
        }
        draw->SetTextColor(ZCRGBAColor(uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour), 255));
        zxZefraV9_7::ZCFixedString<255> cut;
        draw->TruncateStringToPixelsSize(text.c_str(), "...", int16_t(width), zxOGL::Draw::eTruncTextToEnd,
                                         cut);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        draw->DrawText(cut.c_str(), ZCPoint2D<short>(short(x), short(y)));
        glDisable(GL_BLEND);
    }
};

// How far down the host's view reaches, in view points: the drawable's lower edge taken back through
// the host's viewport and projection; unknown without a drawable.
int VisibleBottom()
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (display == nullptr || drawable == 0)
        return 0x7FFF;
    unsigned height = 0;
    glXQueryDrawable(display, drawable, GLX_HEIGHT, &height);
    GLint viewport[4] = {0, 0, 0, 0};
    GLdouble projection[16] = {0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    if (height == 0 || viewport[3] <= 0 || projection[5] == 0.0)
        return 0x7FFF;
    const double ndc = -2.0 * viewport[1] / viewport[3] - 1.0;
    return int((ndc - projection[13]) / projection[5] + 0.5);
}

void DrawSlots(const ZCShellChainer& chainer, const Canvas& canvas)
{
    for (int s = 0; s < ZCShellChainer::kSlots; ++s)
    {
        const ZSShellSlot& slot = chainer.Slot(s);
        short left, top, right, bottom;
        ZCShellChainer::SlotBox(s, left, top, right, bottom);
        const bool missing = slot.populated && !slot.plugIn;
        const bool selected = chainer.SelectedSlot() == s;
        canvas.Fill(left, top, right, bottom,
                    selected         ? ZCShellView::kSelectedSlot
                    : missing        ? ZCShellView::kMissingSlot
                    : slot.populated ? ZCShellView::kFullSlot
                                     : ZCShellView::kEmptySlot);
        if (!slot.populated)
            continue;
        const std::string at = "slot" + std::to_string(s);
        const uint32_t ink = selected ? kDarkText : kText;
        const int width = right - left - 8;
        canvas.Text(at + ".name", slot.name, left + 4, top + 4, width, ink, 11);
        if (missing)
            canvas.Text(at + ".missing", "missing", left + 4, top + 22, width,
                        selected ? kDarkText : kMissingText);
        if (slot.bypass)
            canvas.Text(at + ".bypass", "bypass", left + 4, bottom - 18, width,
                        selected ? kDarkText : kBypassText);
        if (slot.disabled)
            canvas.Text(at + ".disabled", "off", right - 22, bottom - 18, 20, ink);
    }
}

void DrawEditor(const ZCShellChainer& chainer, const Canvas& canvas)
{
    typedef ZCShellEditorPanel P;
    const int shown = chainer.ShownSlot();
    if (shown < 0 || shown >= ZCShellChainer::kSlots)
        return;
    const ZSShellSlot& slot = chainer.Slot(shown);
    if (!slot.populated || !slot.plugIn)
        return;
    const std::vector<ShellPlugInControl>& controls = slot.plugIn->controls;
    const int count = int(controls.size());
    const int first = chainer.FirstShownRow();
    const int fit = chainer.RowsThatFit();
    canvas.Fill(0, P::kTop, ZCShellChainer::kViewWidth, P::Height(count), ZCShellView::kPanel);
    const std::string title = "Slot " + std::to_string(shown + 1) + ": " + slot.name + " - " + slot.vendor;
    if (first > 0 || fit < count)
    {
        // Not every row fits: which are shown; the wheel on the names scrolls them.
        canvas.Text("editor.title", title, P::kNameLeft, P::kTop + 5, P::kWidgetRight - P::kNameLeft, kText,
                    11);
        canvas.Text("editor.rows",
                    "rows " + std::to_string(first + 1) + "-" + std::to_string(std::min(count, first + fit)) +
                        " of " + std::to_string(count),
                    P::kValueLeft + 4, P::kTop + 5, P::kValueRight - P::kValueLeft - 8, kText);
    }
    else
        canvas.Text("editor.title", title, P::kNameLeft, P::kTop + 5, P::kValueRight - P::kNameLeft, kText,
                    11);
    for (int n = first; n < count; ++n)
    {
        const size_t i = size_t(n);
        const ShellPlugInControl& c = controls[i];
        const double value = i < slot.values.size() ? slot.values[i] : c.defaultValue;
        const int top = P::RowTop(n - first);
        const std::string at = "row" + std::to_string(i);
        canvas.Text(at + ".name", c.name, P::kNameLeft, top + 3, P::kWidgetLeft - P::kNameLeft - 8, kText);
        const int middle = top + P::kRowHeight / 2;
        switch (P::KindOf(c))
        {
        case ShellPlugInControl::Kind::Toggle:
        {
            const bool on = P::Position(c, value) >= 0.5;
            canvas.Fill(P::kWidgetLeft, top + 3, P::kWidgetLeft + 16, top + 17, ZCShellView::kTrack);
            if (on)
                canvas.Fill(P::kWidgetLeft + 3, top + 6, P::kWidgetLeft + 13, top + 14, ZCShellView::kLevel);
            break;
        }
        case ShellPlugInControl::Kind::Enumeration:
            canvas.Fill(P::kWidgetLeft, top + 2, P::kWidgetLeft + 160, top + 18, ZCShellView::kTrack);
            canvas.Text(at + ".menu", P::Text(c, value) + " v", P::kWidgetLeft + 4, top + 3, 152, kText);
            break;
        default:
        {
            const int level =
                P::kWidgetLeft + int(P::Position(c, value) * (P::kWidgetRight - P::kWidgetLeft) + 0.5);
            canvas.Fill(P::kWidgetLeft, middle - 2, P::kWidgetRight, middle + 2, ZCShellView::kTrack);
            canvas.Fill(P::kWidgetLeft, middle - 2, level, middle + 2, ZCShellView::kLevel);
            canvas.Fill(level - 3, top + 3, level + 3, top + 17, kText);
            break;
        }
        }
        if (chainer.TypingControl() == int(i))
        {
            canvas.Fill(P::kValueLeft, top + 2, P::kValueRight, top + 18, ZCShellView::kTyping);
            canvas.Text(at + ".value", chainer.TypedText() + "|", P::kValueLeft + 4, top + 3,
                        P::kValueRight - P::kValueLeft - 8, kDarkText);
        }
        else
            canvas.Text(at + ".value", P::Text(c, value), P::kValueLeft + 4, top + 3,
                        P::kValueRight - P::kValueLeft - 8, kText);
    }
}

} // namespace

void ZCShellView::Draw(ZCShellChainer& chainer)
{
    if (glXGetCurrentContext() == nullptr)
        return;
    // Drawn in the host's projection, in view points: the host places the view's top row, scrolls it
    // and hands the presses over in the same points.
    chainer.SetVisibleBottom(VisibleBottom());
    Canvas canvas;
    canvas.texts = &Texts()[&chainer];
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT);
    // The whole drawable, also where the host's view is wider than the chainer's.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(((kBackground >> 16) & 0xFF) / 255.0f, ((kBackground >> 8) & 0xFF) / 255.0f,
                 (kBackground & 0xFF) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawSlots(chainer, canvas);
    DrawEditor(chainer, canvas);
    glPopAttrib();
    glFinish();
}

void ZCShellView::Forget(const ZCShellChainer& chainer)
{
    Texts().erase(&chainer);
}
