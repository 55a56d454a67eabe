// CVuMeter_X: the level meter and its drawing routine.
#include "framework/gui/meters/CVuMeter_X.h"

#include "framework/gui/images/CZXImage.h"
#include "framework/gui/meters/ZUUpdateImageIndex.h"
#include "framework/gui/toggles/ZUMouseDownStep.h"

using zxZefraV9_7::ZCPoint2D;
using zxZefraV9_7::ZCZXImagesVector;
using zxZefraV9_7::ZURect;

// Shows a parameter's state as a partly revealed picture. UpdatePointerSelf turns the first
// registration's value into a level from 0 to 1 and stores it; DrawSelf later passes it to
// DrawVUMeter, which clips the lit picture to that share. FinishCreateSelf fills in a missing lit
// picture before any of this and starts the level at 0.
CVuMeter_X::CVuMeter_X(CStandardGUI_X* gui) : cControl_X(gui), m_Level(0)
{
    SetDirection(1);
}

CVuMeter_X::~CVuMeter_X() = default;

// A state of 250 gives 0.25. NaN passes both comparisons and comes out as NaN, which DrawVUMeter
// turns into 0.
double CVuMeter_X::CalculateVUValueByParamValue(double state)
{
    if (state < 0)
        return 0;
    if (state > 1000)
        return 1;
    return state * 0.001;
}

void CVuMeter_X::DrawVUMeter(ZURect<short> rect, ZCZXImagesVector& background, ZCZXImagesVector& foreground,
                             ZCZXImagesVector& selection, int32_t direction, double level, bool disabled)
{
    if (zxZefraV9_7::CZXImageDisplayer* back = background.GetCurrentImage())
        back->DrawImage(ZCPoint2D<short>(rect.left, rect.top));
    // A rectangle turned inside out has nothing to reveal.
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // NaN shows as empty; the level is a share of the picture.
    if (!(level > 0))
        level = 0;
    if (level > 1)
        level = 1;
    // The source rectangle is in the picture's own coordinates, height passed before width, and
    // starts as the full size.
    ZURect<short> source(0, 0, rect.Height(), rect.Width());
    ZCPoint2D<short> at(rect.left, rect.top);
    if (direction == 1)
    {
        // The cast cuts the fraction off the hidden part: height 10 at level 0.25 skips 7 rows and
        // lights 3, while width 10 in the other direction lights 2 columns.
        const short skip = static_cast<short>(rect.Height() * (1 - level));
        source.top = skip;
        // The target moves down by the rows skipped, so the lit rows stay in line with the
        // background.
        at.v = static_cast<short>(rect.top + skip);
    }
    else
        source.right = static_cast<short>(rect.Width() * level);
    // Level 0 ends here, as it leaves no row or column.
    if (source.Width() <= 0 || source.Height() <= 0)
        return;
    zxZefraV9_7::CZXImageDisplayer* lit = nullptr;
    if (!disabled)
        lit = foreground.GetCurrentImage();
    else if (selection.size() > eSelDisabled)
        lit = selection[eSelDisabled];
    if (lit && lit->IsValid())
        lit->DrawImageClipped(at, source);
}

int CVuMeter_X::FinishCreateSelf()
{
    zxZefraV9_7::ZCZXImagesVector& foreground = ForegroundImagesRef();
    const zxZefraV9_7::ZCZXImagesVector& selection = GetSelectionImages();
    // The list is tested before it is indexed, and an image of another class casts to null, which
    // skips the defaulting below.
    auto* idle = selection.empty() ? nullptr : dynamic_cast<zxZefraV9_7::CZXImage*>(selection[eSelIdle]);
    if (idle && idle->GetResID() != -1)
    {
        auto* lit = dynamic_cast<zxZefraV9_7::CZXImage*>(foreground.GetCurrentImage());
        if (foreground.empty())
        {
            // No lit picture in the tree: the idle one serves.
            foreground.LoadBitmap(idle->GetResID());
        }
        else if (lit && lit->GetResID() == -1)
            lit->SetResID(idle->GetResID());
    }
    const ZURect<short>& general = GetGeneralRect1();
    if (general.left < general.right && general.top < general.bottom)
        SetDrawableRect(general);
    m_Level = 0;
    return 0;
}

void CVuMeter_X::UpdatePointerSelf(unsigned long)
{
    std::vector<ZCParamRegistrationData>& registrations = GetRegistrationsRef();
    if (registrations.empty())
        return;
    // The first registration alone drives the meter; an unbound one reads as level 0.
    const ZCParamRegistrationData& first = registrations.front();
    m_Level = CalculateVUValueByParamValue(first.IsBound() ? first.GetValue() : 0);
    UpdateImageIndex(first, BackgroundImagesRef());
    UpdateImageIndex(first, ForegroundImagesRef());
}

int CVuMeter_X::DrawSelf()
{
    // The meter goes first so that the value texts lie on top of it.
    DrawVUMeter(GetDrawableRect(), BackgroundImagesRef(), ForegroundImagesRef(), SelectionImagesRef(),
                GetDirection(), m_Level, IsDisabled());
    DrawParamsData();
    return ClearRefresh();
}

cControl_X::BUFFER_HEADER* CVuMeter_X::MouseDownSelf(ZTEvent* event, ZURect<double>* limits, bool& hideCursor)
{
    // The base class handles the click first, and its chain is then joined with the one from the
    // stepped registrations.
    BUFFER_HEADER* chain = cControl_X::MouseDownSelf(event, limits, hideCursor);
    return Chain(chain, zxZefraV9_7::StepMouseDownRegistrations(*this, event,
                                                                [this](BUFFER_HEADER* a, BUFFER_HEADER* b)
                                                                { return Chain(a, b); }));
}
