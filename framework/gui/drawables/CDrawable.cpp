// The drawable.
#include "framework/gui/drawables/CDrawable.h"

// Runs the repaint countdown: after a full SetRefresh, three calls of ClearRefresh lower the count
// from 3 to 0 and the fourth removes the mark.
CDrawable::~CDrawable() = default;

void CDrawable::SetRefresh()
{
    m_RefreshCount = 3;
    m_Refresh = true;
}

void CDrawable::SetRefresh(const zxZefraV9_7::ZURect<short>& rect)
{
    // A rectangle that misses this one also takes away a mark already set.
    m_Refresh = rect.IsIntersecting(m_Rect);
}

int32_t CDrawable::ClearRefresh()
{
    if (m_RefreshCount <= 0)
    {
        m_Refresh = false;
        return m_RefreshCount;
    }
    return --m_RefreshCount;
}
