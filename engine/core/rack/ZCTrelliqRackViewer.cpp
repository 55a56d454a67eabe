// ZCTrelliqRack: the chainer's viewer inside the GUI's rack view: placing, showing and hiding it
// at each idle pass, and the GUI queries about the rack's view.
#include "engine/core/rack/ZCTrelliqRack.h"

#include "engine/core/core/ZCTrelliqCore.h"
#include "hosting/objects/CZefraPlugin.h"
#include "hosting/objects/CZefraPluginCore.h"
#include "hosting/objects/CZefraPluginViewer.h"

#include <Carbon/HIView.h>

using namespace zxZefraV9_7;

namespace
{
struct ZSRackPlace
{
    int x;
    int y;
    int width;
    int height;
    int topLimit;
};
} // namespace

int ZCTrelliqRack::UpdatePluginViewer(bool forceIdle)
{
    // Viewer draws in progress on the main thread, for every rack: a draw that leads back into a
    // viewer update (a plug-in resizing itself while it draws) must not draw again inside the first.
    static int callingViewerDraw = 0;
    if (m_Chainer == nullptr || m_Callback == nullptr)
        return -1;
    CZefraPluginViewer* viewer = m_Chainer->Viewer();
    ZSRackPlace place = {0, 0, 0, 0, 0};
    const unsigned visible = DoCallback(TQC_RACK_REASON_Visible, &place);
    if (visible == 0 || m_ForceHideViewer)
    {
        if (m_ViewerShown)
        {
            if (m_HideCountdown > 0)
                --m_HideCountdown;
            else
            {
                viewer->Hide();
                m_ViewerShown = false;
            }
        }
        return eNoErr;
    }
    if (!HIViewIsDrawingEnabled(m_ParentView))
        place.x += kOffScreenShift;
    if (place.x < 0)
        place.width -= place.x;
    short scrollV = 0;
    if (place.y < place.topLimit)
    {
        scrollV = static_cast<short>(place.y - place.topLimit);
        place.y = place.topLimit;
    }
    ZURect<short> rect;
    rect.top = static_cast<short>(place.y);
    rect.left = static_cast<short>(place.x);
    rect.bottom = static_cast<short>(place.y + place.height);
    rect.right = static_cast<short>(place.x + place.width);
    const short scrollH = 0;
    if (m_ViewerShown)
    {
        if (rect.top == m_ViewerRect.top && rect.left == m_ViewerRect.left &&
            rect.bottom == m_ViewerRect.bottom && rect.right == m_ViewerRect.right &&
            scrollH == m_ViewerScrollH && scrollV == m_ViewerScrollV)
            return eNoErr;
        m_ViewerRect = rect;
        m_ViewerScrollH = scrollH;
        m_ViewerScrollV = scrollV;
        viewer->MoveView(ZCPoint2D<short>(rect.left, rect.top));
        viewer->ResizeView(static_cast<unsigned short>(rect.right - rect.left),
                           static_cast<unsigned short>(rect.bottom - rect.top), true);
        viewer->ScrollView(ZCPoint2D<short>(m_ViewerScrollH, m_ViewerScrollV));
        viewer->SetRefresh();
        return eNoErr;
    }
    m_ViewerRect = rect;
    const int err = viewer->Show(HIViewGetWindow(m_ParentView), ZCPoint2D<short>(rect.left, rect.top));
    if (err != eNoErr)
        return err;
    if (forceIdle)
        m_Chainer->Core()->ForceDoIdle();
    viewer->ResizeView(static_cast<unsigned short>(rect.right - rect.left),
                       static_cast<unsigned short>(rect.bottom - rect.top), true);
    m_ViewerShown = true;
    m_HideCountdown = kViewerHideDelay;
    // Forgotten, so that the next pass moves, resizes and scrolls the viewer again.
    m_ViewerRect = ZURect<short>{0, 0, 0, 0};
    m_ViewerScrollH = 0;
    m_ViewerScrollV = 0;
    if (callingViewerDraw == 0)
    {
        ++callingViewerDraw;
        viewer->Draw();
        --callingViewerDraw;
    }
    return eNoErr;
}

int ZCTrelliqRack::InvalidateRack()
{
    if (m_ViewerShown)
        UpdatePluginViewer(false);
    return eNoErr;
}

int ZCTrelliqRack::Draw(bool forceIdle)
{
    // The automixer's window resizes before its racks are placed; without one the viewer is placed now.
    if (m_Engine == nullptr || m_Engine->IsTamselResizeComplete())
        UpdatePluginViewer(forceIdle);
    return eNoErr;
}

int ZCTrelliqRack::SetRefresh()
{
    return m_Chainer != nullptr ? m_Chainer->Viewer()->SetRefresh() : -1;
}

bool ZCTrelliqRack::IsThisRackVisible()
{
    ZSRackPlace place = {0, 0, 0, 0, 0};
    return DoCallback(TQC_RACK_REASON_Visible, &place) != 0;
}

bool ZCTrelliqRack::IsThisRackSelected()
{
    return m_Engine != nullptr &&
           m_Engine->DoCallback(TQC_REASON_IsCurrentRack,
                                reinterpret_cast<void*>(static_cast<intptr_t>(m_RackIndex))) == 1;
}

bool ZCTrelliqRack::IsRackViewMode()
{
    if (m_Engine == nullptr)
        return false;
    int mode = 0;
    m_Engine->DoCallback(TQC_REASON_ViewMode, &mode);
    return mode == 1;
}
