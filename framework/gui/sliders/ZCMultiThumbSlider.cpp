// ZCMultiThumbSlider: the container of several thumbs.
#include "framework/gui/sliders/ZCMultiThumbSlider.h"

#include "framework/gui/host/CStandardGUI_X.h"

// Groups other controls under one background: FinishCreateSelf makes itself the father of its
// dependents, and DrawSelf paints the background before them so that they stay on top.
ZCMultiThumbSlider::ZCMultiThumbSlider(CStandardGUI_X* gui) : cControl_X(gui)
{
    SetDirection(1);
}

ZCMultiThumbSlider::~ZCMultiThumbSlider() = default;

int ZCMultiThumbSlider::FinishCreateSelf()
{
    for (cControl_X* dependent : GetDependents())
        if (dependent && dependent != this)
            dependent->SetFather(this);
    return 0;
}

int ZCMultiThumbSlider::DrawSelf()
{
    const zxZefraV9_7::ZURect<short>& rect = GetDrawableRect();
    if (BackgroundImagesRef().empty())
    {
        if (GetGUI())
            GetGUI()->DrawBasePicts(rect);
    }
    else if (zxZefraV9_7::CZXImageDisplayer* background = BackgroundImagesRef().GetCurrentImage())
        background->DrawImage(zxZefraV9_7::ZCPoint2D<short>(rect.left, rect.top));
    for (cControl_X* dependent : GetDependents())
        if (dependent && dependent != this && !dependent->IsHidden())
            dependent->DrawSelf();
    return ClearRefresh();
}
