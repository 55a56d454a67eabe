// ZCShellView: each box is a scissored clear, so the drawing needs no state but the viewport.
#include "peers/shell/ZCShellView.h"

#include "peers/shell/ZCShellChainer.h"

#include <GL/gl.h>
#include <GL/glx.h>

namespace
{

void Clear(uint32_t colour)
{
    glClearColor(((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, (colour & 0xFF) / 255.0f,
                 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

} // namespace

void ZCShellView::Draw(const ZCShellChainer& chainer)
{
    if (glXGetCurrentContext() == nullptr)
        return;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
    Clear(kBackground);
    for (int s = 0; s < ZCShellChainer::kSlots; ++s)
    {
        short left, top, right, bottom;
        ZCShellChainer::SlotBox(s, left, top, right, bottom);
        // View points run down from the top; the context's rows run up from the bottom.
        glScissor(viewport[0] + left, viewport[1] + viewport[3] - bottom, right - left, bottom - top);
        Clear(chainer.SelectedSlot() == s ? kSelectedSlot
              : chainer.Slot(s).populated ? kFullSlot
                                          : kEmptySlot);
    }
    if (!scissored)
        glDisable(GL_SCISSOR_TEST);
    glFinish();
}
