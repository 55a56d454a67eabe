// CSlider_X: the fader, its thumb geometry, slit, shadow and the texts that follow the thumb.
#include "framework/gui/sliders/CSlider_X.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/meters/CVuMeter_X.h"
#include "framework/gui/text/ZCStaticText.h"
#include "hosting/views/events/ZCEventData.h"

#include <cmath>

using zxZefraV9_7::ZCFixedString;
using zxZefraV9_7::ZCPoint2D;
using zxZefraV9_7::ZURect;
using zxZefraV9_7::XML::CXMLElement;

namespace
{

// Turns a parameter state from 0 to 1000 into a pixel position for a thumb picture, then draws and
// hit-tests the control around it. The XML readers fill the rectangles and pictures,
// FinishCreateSelf settles the rectangles, and CalcThumbSize derives from them the ends of the
// travel and the pixel scale. After that UpdatePointerSelf maps each new state to a position and
// SetThumbRect moves the thumb, its centre and its windows there. Drawing, hit tests and mouse
// handling all read this shared geometry, so it must be sized before a thumb can appear.
zxOGL::Draw::ZCNonSharedTexturesMaster* TexturesOf(CStandardGUI_X* gui)
{
    return gui ? gui->GetTexturesMaster() : nullptr;
}

// A rectangle turned inside out counts as empty too, so the cut of two areas that do not meet is
// caught: left 50 and right 40 is empty.
bool IsEmptyRect(const ZURect<short>& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

// The right and bottom edges are outside: left 10 and right 20 hold the pixels 10 to 19, so
// adjoining rectangles never share a point.
bool Contains(const ZURect<short>& r, const ZCPoint2D<short>& p)
{
    return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
}

// The rectangle's constructor takes top, left, bottom, right, so the vertical delta goes with the
// first and third values.
ZURect<short> Shifted(const ZURect<short>& r, int dh, int dv)
{
    return ZURect<short>(static_cast<short>(r.top + dv), static_cast<short>(r.left + dh),
                         static_cast<short>(r.bottom + dv), static_cast<short>(r.right + dh));
}

// Looks at direct children only and gives null when none matches; the element itself must not be
// null.
const CXMLElement* FirstChild(const CXMLElement* element, const char* name)
{
    for (const CXMLElement* child : element->GetSubElements())
        if (child->GetName() == name)
            return child;
    return nullptr;
}

// The list is allocated here and handed over: the caller has to attach it to a parent element.
CXMLElement* ImageListOf(const zxZefraV9_7::ZCZXImagesVector& images)
{
    CXMLElement* list = new CXMLElement("ImageList");
    images.WriteToXML(list);
    return list;
}

void AppendRect(CXMLElement* parent, const char* name, const ZURect<short>& rect)
{
    CXMLElement* e = new CXMLElement(name);
    zxZefraV9_7::XML::WriteToXML_ZURect(rect, e);
    parent->push_back(e);
}

// Indexed by selection slot when the slit is written, so the order here decides the type name each
// slot gets in the XML.
const char* const kSelectionTypes[] = {"Idle", "Automated", "Selected", "Active", "Disabled"};

} // namespace

// The halves start at zero, which DrawSelf takes as "not sized yet". A null GUI is accepted here
// and gives the pictures a null textures master.
CSlider_X::CSlider_X(CStandardGUI_X* gui)
    : cControl_X(gui), m_State0End(0), m_State1000End(0), m_Travel(0), m_ThumbPosition(0),
      m_UnitsPerVPixel(0), m_UnitsPerHPixel(0), m_ThumbWidth(0), m_ThumbHeight(0), m_Halves{0, 0, 0, 0},
      m_Shadow(ResourceContainer(), TexturesOf(gui)), m_SlitBackground(ResourceContainer(), TexturesOf(gui)),
      m_SlitForeground(ResourceContainer(), TexturesOf(gui)),
      m_SlitSelection(ResourceContainer(), TexturesOf(gui), eNumSelectionStates), m_SlitLevel(0)
{
    SetDirection(1);
}

CSlider_X::~CSlider_X() = default;

// Without a valid lead registration the axis is horizontal. The answer is worked out anew on each
// call, while the stored ends fit only the axis CalcThumbSize saw, so a change of these flags
// calls for a new CalcThumbSize.
bool CSlider_X::IsVerticalAxis() const
{
    const uint64_t lead = GetLeadRegistrationIndex();
    const std::vector<ZCParamRegistrationData>& registrations = GetRegistrations();
    if (lead >= registrations.size())
        return false;
    return registrations[lead].GetRegisterFlag(eRegMouseVertical) ||
           registrations[lead].GetRegisterFlag(eRegMouseDrawHorizontal);
}

// XML ----------------------------------------------------------------------------------------------

void CSlider_X::ReadFromXMLSliderSlit(const CXMLElement* element)
{
    for (const CXMLElement* child : element->GetSubElements())
    {
        // Each slit part is a wrapper around an "ImageList" element; a wrapper without one is
        // passed over and its pictures stay as they were.
        const CXMLElement* list = FirstChild(child, "ImageList");
        if (!list)
            continue;
        if (child->GetName() == "ForeGroundImageList")
            m_SlitForeground.ReadFromXML(list);
        else if (child->GetName() == "BackGroundImageList")
            m_SlitBackground.ReadFromXML(list);
        else if (child->GetName() == "SelectionImageList")
        {
            // The selection pictures sit one level deeper than the other two, and only the first
            // item of the list is looked at.
            const std::vector<CXMLElement*>& items = list->GetSubElements();
            if (!items.empty() && items.front()->GetName() == "Selection")
                ReadFromXMLSelectionImageList(items.front(), m_SlitSelection);
        }
    }
}

// Builds the same nesting that ReadFromXMLSliderSlit expects. The foreground is written without a
// check because WriteToXMLSelf calls this only when it is valid.
void CSlider_X::WriteToXMLSliderSlit(CXMLElement* element) const
{
    CXMLElement* slit = new CXMLElement("Slit");
    CXMLElement* foreground = new CXMLElement("ForeGroundImageList");
    foreground->push_back(ImageListOf(m_SlitForeground));
    slit->push_back(foreground);
    if (m_SlitBackground.IsValid())
    {
        CXMLElement* background = new CXMLElement("BackGroundImageList");
        background->push_back(ImageListOf(m_SlitBackground));
        slit->push_back(background);
    }
    if (m_SlitSelection.HasAValidImage())
    {
        CXMLElement* selection = new CXMLElement("Selection");
        for (size_t slot = 0; slot < m_SlitSelection.size() && slot < eNumSelectionStates; ++slot)
        {
            const zxZefraV9_7::CZXImageDisplayer* image = m_SlitSelection[slot];
            // Slots can be left out without shifting the others, since each written picture
            // carries its slot's type name.
            if (!image || !image->IsValid())
                continue;
            CXMLElement* e = new CXMLElement(image->IsSequence() ? "Animation" : "Image");
            e->AddAttrib("Type", kSelectionTypes[slot]);
            image->WriteToXML(e);
            selection->push_back(e);
        }
        CXMLElement* list = new CXMLElement("ImageList");
        list->push_back(selection);
        CXMLElement* holder = new CXMLElement("SelectionImageList");
        holder->push_back(list);
        slit->push_back(holder);
    }
    element->push_back(slit);
}

// Fields whose element is absent keep their value, and unknown element names are ignored. That is
// why UpdateFromXMLSelf empties the two area rectangles before it calls this.
void CSlider_X::ReadFromXMLSelf(const CXMLElement* element, cALGORITHM*)
{
    if (!element)
        return;
    for (const CXMLElement* child : element->GetSubElements())
    {
        const ZCFixedString<31>& name = child->GetName();
        if (name == "Slit")
            ReadFromXMLSliderSlit(child);
        else if (name == "ThumbMovementArea")
            zxZefraV9_7::XML::ReadFromXML_ZURect(child, m_MovementArea);
        else if (name == "BackGroundPictRect")
            zxZefraV9_7::XML::ReadFromXML_ZURect(child, m_BackgroundRect);
        else if (name == "TextWindowRelativeToThumb")
            zxZefraV9_7::XML::ReadFromXML_ZURect(child, m_TextOffsetRect);
        else if (name == "Image")
        {
            // Only the image marked as the shadow is taken here; images of another type are left
            // alone.
            ZCFixedString<31> type;
            if (child->GetAttrib("Type", type) && type == "Shadow")
                m_Shadow.ReadFromXML(child);
        }
    }
}

void CSlider_X::WriteToXMLSelf(CXMLElement* element, cALGORITHM*) const
{
    if (!element)
        return;
    // The foreground decides for the whole slit, as in DrawSelf, which draws no slit without it.
    if (m_SlitForeground.IsValid())
        WriteToXMLSliderSlit(element);
    const ZURect<short>& control = GetDrawableRect();
    // The area reads back as the control's rectangle cut to the background's: it is written unless
    // that gives it again. One cut to nothing would read back as the control's and is left out.
    if ((m_MovementArea != control || m_BackgroundRect != control) && !IsEmptyRect(m_MovementArea))
        AppendRect(element, "ThumbMovementArea", m_MovementArea);
    // A background equal to the control's rectangle is left out, because FinishCreateSelf puts
    // that rectangle in place of an empty one.
    if (m_BackgroundRect != control)
        AppendRect(element, "BackGroundPictRect", m_BackgroundRect);
    if (m_TextOffsetRect.Width() > 0)
        AppendRect(element, "TextWindowRelativeToThumb", m_TextOffsetRect);
    if (m_Shadow.GetResID() != -1)
    {
        CXMLElement* shadow = new CXMLElement("Image");
        shadow->AddAttrib("Type", "Shadow");
        m_Shadow.WriteToXML(shadow);
        element->push_back(shadow);
    }
}

// Clearing the areas first keeps old values from surviving when the new tree leaves them out; they
// then stay empty until FinishCreateSelf fills them. The text offset and the slit are not cleared
// and keep their values if absent.
void CSlider_X::UpdateFromXMLSelf(const CXMLElement* element, cALGORITHM* algorithm)
{
    m_MovementArea = ZURect<short>();
    m_BackgroundRect = ZURect<short>();
    ReadFromXMLSelf(element, algorithm);
    m_Shadow.FinishCreate();
}

// Geometry -----------------------------------------------------------------------------------------

int CSlider_X::FinishCreateSelf()
{
    const ZURect<short>& control = GetDrawableRect();
    // The defaults have to be set before the cut below, or an empty background would cut the
    // movement area to nothing.
    if (IsEmptyRect(m_MovementArea))
        m_MovementArea = control;
    if (IsEmptyRect(m_BackgroundRect))
        m_BackgroundRect = control;
    // The area is cut to the background: an area from left 0 to right 200 on a background from 20
    // to 150 becomes 20 to 150. If the two do not meet the result is inside out, and CalcThumbSize
    // then refuses to place a thumb.
    m_MovementArea = ZURect<short>(std::max(m_MovementArea.top, m_BackgroundRect.top),
                                   std::max(m_MovementArea.left, m_BackgroundRect.left),
                                   std::min(m_MovementArea.bottom, m_BackgroundRect.bottom),
                                   std::min(m_MovementArea.right, m_BackgroundRect.right));
    // The thumb starts as the whole area because SetThumbRect writes only the two edges along the
    // axis; the edges across it come from here and from CalcThumbSize.
    m_ThumbRect = m_MovementArea;
    std::vector<ZCParamRegistrationData>& registrations = GetRegistrationsRef();
    // An existing value window is kept. A new one is made before CalcThumbSize, whose first
    // placement of the thumb can then put the lead's window in its place too.
    if (GetControlFlag(eSliderTextFollowKnob) && !registrations.empty() &&
        !registrations.front().GetValueWin())
    {
        registrations.front().SetValueWin(new ZCStaticText(ResourceContainer(), TexturesOf(GetGUI())));
        registrations.front().UpdateValue();
    }
    CalcThumbSize();
    return 0;
}

// Each early return leaves the size as it was. While a half is still zero DrawSelf calls this
// again, so a picture that becomes valid later still gets its thumb placed.
void CSlider_X::CalcThumbSize()
{
    const zxZefraV9_7::ZCZXImagesVector& selection = GetSelectionImages();
    zxZefraV9_7::CZXImageDisplayer* thumb = selection.empty() ? nullptr : selection.front();
    if (!thumb || !thumb->IsValid())
        return;
    const int width = thumb->GetWidth();
    const int height = thumb->GetHeight();
    // A thumb needs a picture with a size and an area to travel in (one turned inside out has none).
    if (width <= 0 || height <= 0 || IsEmptyRect(m_MovementArea))
        return;
    m_ThumbWidth = static_cast<short>(width);
    m_ThumbHeight = static_cast<short>(height);
    // The two halves of an odd size differ by one and still add up to the full size: a width of 15
    // gives 7 and 8.
    m_Halves[0] = static_cast<short>(m_ThumbWidth / 2);
    m_Halves[1] = static_cast<short>(m_ThumbHeight / 2);
    m_Halves[2] = static_cast<short>(m_ThumbWidth - m_ThumbWidth / 2);
    m_Halves[3] = static_cast<short>(m_ThumbHeight - m_ThumbHeight / 2);
    const ZURect<short>& area = m_MovementArea;
    if (IsVerticalAxis())
    {
        // State 1000 is at the top. With an area from 0 to 200 and a thumb 20 high, the ends for
        // the centre are 10 and 190 and the travel is 180.
        m_State1000End = area.top + m_Halves[1];
        m_State0End = area.bottom - m_Halves[3];
        m_Travel = m_State0End - m_State1000End;
        m_ThumbPosition = m_State1000End;
        m_ThumbRect.right = static_cast<short>(m_ThumbRect.left + m_ThumbWidth);
    }
    else
    {
        // State 0 is at the left, and the larger half goes on that side as in SetThumbRect. An
        // area from 10 to 110 with a thumb 15 wide gives the ends 18 and 103, a travel of 85.
        m_State0End = area.left + m_Halves[2];
        m_State1000End = area.right - m_Halves[0];
        m_Travel = m_State1000End - m_State0End;
        m_ThumbPosition = m_State0End;
        m_ThumbRect.bottom = static_cast<short>(m_ThumbRect.top + m_ThumbHeight);
    }
    // Both scales are kept, whatever the axis, because GetDelta answers for both directions. The
    // lower limit of 1 prevents a division by zero or a negative scale when the thumb fills the
    // area; 180 free pixels give about 5.56 states per pixel.
    const int vertical = area.Height() - m_ThumbHeight;
    const int horizontal = area.Width() - m_ThumbWidth;
    m_UnitsPerVPixel = 1000.0 / (vertical > 1 ? vertical : 1);
    m_UnitsPerHPixel = 1000.0 / (horizontal > 1 ? horizontal : 1);
    // This comes last because it needs the size, the ends and the travel set above to put the
    // thumb on the current state.
    UpdatePointerSelf(0);
}

// The index matters only for the slit's foreground picture. The thumb and the slit's level follow
// the first registration, whichever one has changed.
void CSlider_X::UpdatePointerSelf(unsigned long index)
{
    std::vector<ZCParamRegistrationData>& registrations = GetRegistrationsRef();
    double v = registrations.empty() ? 0 : registrations.front().GetValue();
    // NaN counts as state 0.
    v = v > 0 ? (v > 1000 ? 1000 : v) : 0;
    if (m_SlitForeground.IsValid())
    {
        if (index < registrations.size() && registrations[index].GetRegisterFlag(eRegDisplayOnly))
        {
            // For a display-only registration the state is itself the picture number: 2.7 selects
            // picture 2, and a negative state or NaN selects picture 0.
            const double state = registrations[index].GetValue();
            m_SlitForeground.SetCurrentImage(state > 0 ? static_cast<uint64_t>(state) : 0);
        }
        m_SlitLevel = CVuMeter_X::CalculateVUValueByParamValue(v);
    }
    // Without a thumb picture there is nothing to place.
    if (m_ThumbWidth == 0 && m_ThumbHeight == 0)
        return;
    double f = v / 1000.0;
    // The logarithmic curve is (1001^(v/1000) - 1) / 1000. It keeps both ends, 0 and 1, but state
    // 500 gives about 0.031, so the thumb has then covered only some 3 percent of its travel.
    if (GetControlFlag(eSliderLogResolution))
        f = (std::pow(10.0, v * 0.001 * std::log10(1001.0)) - 1) / 1000.0;
    // The vertical fraction is turned round because state 1000 is at the top. State 250 with a
    // travel of 180 and the upper end at 10 gives 135 + 10 = 145; horizontally, a travel of 85
    // from 18 gives 21 + 18 = 39, the fraction of a pixel being dropped.
    const int position = IsVerticalAxis() ? static_cast<int>((1 - f) * m_Travel) + m_State1000End
                                          : static_cast<int>(f * m_Travel) + m_State0End;
    SetThumbRect(position);
}

// Only the edges along the axis are rewritten, so a shift across it must already be in the thumb
// rectangle, as Move arranges. The position is not limited to the travel here.
void CSlider_X::SetThumbRect(int position)
{
    m_ThumbPosition = position;
    if (IsVerticalAxis())
    {
        m_ThumbRect.top = static_cast<short>(position - m_Halves[1]);
        m_ThumbRect.bottom = static_cast<short>(position + m_Halves[3]);
    }
    else
    {
        m_ThumbRect.left = static_cast<short>(position - m_Halves[2]);
        m_ThumbRect.right = static_cast<short>(position + m_Halves[0]);
    }
    // For an odd size the centre can lie one pixel before the position: at position 39 a thumb 15
    // wide spans 31 to 46, and its centre is 38. The mouse handling measures from this centre.
    m_ThumbCentre = ZCPoint2D<short>(static_cast<short>((m_ThumbRect.left + m_ThumbRect.right) / 2),
                                     static_cast<short>((m_ThumbRect.top + m_ThumbRect.bottom) / 2));
    ZCParamRegistrationData* lead = GetLeadRegistration();
    if (lead && GetControlFlag(eSliderIconFollowKnob))
        lead->SetBitmapWin(m_ThumbRect);
    if (lead && GetControlFlag(eSliderTextFollowKnob) && lead->GetValueWin())
    {
        ZURect<short> text = m_ThumbRect;
        // All four offsets count from the thumb's top left corner, so the offset rectangle also
        // gives the window its size: offsets 5 to 45 with the thumb's left at 31 give 36 to 76.
        // Without offsets the text covers the thumb.
        if (!IsEmptyRect(m_TextOffsetRect))
            text = ZURect<short>(static_cast<short>(m_ThumbRect.top + m_TextOffsetRect.top),
                                 static_cast<short>(m_ThumbRect.left + m_TextOffsetRect.left),
                                 static_cast<short>(m_ThumbRect.top + m_TextOffsetRect.bottom),
                                 static_cast<short>(m_ThumbRect.left + m_TextOffsetRect.right));
        lead->GetValueWin()->SetTextWinRect(text);
        lead->GetValueWin()->SetDrawableRect(text);
    }
    // With this flag the control's own rectangle shrinks to the thumb and travels with it, so hit
    // tests against that rectangle follow the thumb as well.
    if (GetControlFlag(eSliderMouseTrackKnob))
        SetDrawableRect(m_ThumbRect);
}

void CSlider_X::Move(int left, int top)
{
    // A copy is needed here: the base move changes the rectangle, and the deltas are measured from
    // its old corner.
    const ZURect<short> before = GetDrawableRect();
    cControl_X::Move(left, top);
    const int dh = left - before.left;
    const int dv = top - before.top;
    m_ThumbCentre =
        ZCPoint2D<short>(static_cast<short>(m_ThumbCentre.h + dh), static_cast<short>(m_ThumbCentre.v + dv));
    m_BackgroundRect = Shifted(m_BackgroundRect, dh, dv);
    m_MovementArea = Shifted(m_MovementArea, dh, dv);
    // The whole thumb is shifted although SetThumbRect follows, because that call would leave the
    // edges across the axis at the old place.
    m_ThumbRect = Shifted(m_ThumbRect, dh, dv);
    // The ends move along, or the next value change would put the thumb back where it was.
    const int along = IsVerticalAxis() ? dv : dh;
    m_State0End += along;
    m_State1000End += along;
    // Stores the shifted position and carries the lead's picture and text windows along; without a
    // sized thumb there is nothing to place.
    if (m_ThumbWidth != 0 || m_ThumbHeight != 0)
        SetThumbRect(m_ThumbPosition + along);
}

// Drawing ------------------------------------------------------------------------------------------

int CSlider_X::DrawSelf()
{
    // The slit is drawn first and so lies beneath the background, the thumb and the texts.
    if (m_SlitForeground.IsValid())
        CVuMeter_X::DrawVUMeter(GetDrawableRect(), m_SlitBackground, m_SlitForeground, m_SlitSelection,
                                GetDirection(), m_SlitLevel, IsDisabled());
    if (m_Halves[0] == 0 || m_Halves[1] == 0 || m_Halves[2] == 0 || m_Halves[3] == 0)
        CalcThumbSize();
    if (!GetControlFlag(eSliderNoBackground))
    {
        // The erase flag restores the GUI's base pictures under the background rectangle;
        // otherwise the control's own current background picture is drawn at its corner.
        if (GetControlFlag(eEraseWithBackground))
        {
            if (GetGUI())
                GetGUI()->DrawBasePicts(m_BackgroundRect);
        }
        else if (zxZefraV9_7::CZXImageDisplayer* background = BackgroundImagesRef().GetCurrentImage())
            background->DrawImage(ZCPoint2D<short>(m_BackgroundRect.left, m_BackgroundRect.top));
    }
    // A thumb that has no size yet has no place: neither it nor its shadow is drawn.
    const bool placed = m_ThumbWidth != 0 || m_ThumbHeight != 0;
    // The flag swaps the order: what is drawn second covers the first, so here the thumb ends up
    // above the parameter texts.
    if (GetControlFlag(eDrawSelectionAboveControl))
    {
        DrawParamsData();
        if (placed)
            DrawSelectionBitmap();
    }
    else
    {
        if (placed)
            DrawSelectionBitmap();
        DrawParamsData();
    }
    // Drawn last so that it lies over the thumb, at the same top left corner.
    if (placed && m_Shadow.IsValid())
        m_Shadow.DrawImage(ZCPoint2D<short>(m_ThumbRect.left, m_ThumbRect.top));
    return ClearRefresh();
}

// Mouse --------------------------------------------------------------------------------------------

cControl_X::BUFFER_HEADER* CSlider_X::MouseDownSelf(ZTEvent* event, ZURect<double>* limits, bool& hideCursor)
{
    BUFFER_HEADER* chain = cControl_X::MouseDownSelf(event, limits, hideCursor);
    if (event)
    {
        const ZCPoint2D<short>& mouse = event->GetMouseLocation();
        // Remembers where the thumb was grabbed: a centre at (38, 50) and a press at (42, 47) give
        // the offset (4, -3).
        m_HoldOffset = ZCPoint2D<short>(static_cast<short>(mouse.h - m_ThumbCentre.h),
                                        static_cast<short>(mouse.v - m_ThumbCentre.v));
        // The press point stands as the release point until MouseUpSelf replaces it.
        m_ReleasePoint = mouse;
    }
    return chain;
}

// When the release point is left alone, the cursor returns to where it was pressed. Otherwise it
// is the thumb's present centre plus the grab offset: a centre that has moved to 80 with an offset
// of 4 gives 84.
cControl_X::BUFFER_HEADER* CSlider_X::MouseUpSelf(ZTEvent* event)
{
    if (!event || event->GetMouseClickCount() == ZPAPI_1_Enums::eClickDouble)
        return nullptr;
    const ZCPoint2D<short>& mouse = event->GetMouseLocation();
    if (!(Contains(GetValueRect(), mouse) && event->GetKeyModifiers()[eModAlt]))
        m_ReleasePoint = ZCPoint2D<short>(static_cast<short>(m_ThumbCentre.h + m_HoldOffset.h),
                                          static_cast<short>(m_ThumbCentre.v + m_HoldOffset.v));
    return nullptr;
}

void CSlider_X::GetDelta(const ZCPoint2D<short>& current, const ZCPoint2D<short>& previous, double& dh,
                         double& dv) const
{
    dh = (current.h - previous.h) * m_UnitsPerHPixel;
    // Pixels count downwards while states rise upwards, hence the minus sign: 9 pixels up at 1000
    // / 180 states per pixel add 50 states.
    dv = -(current.v - previous.v) * m_UnitsPerVPixel;
}

// The result is not limited to the thumb: a point to its left or above it gives negative values.
ZCPoint2D<short> CSlider_X::CalcRelativeClickPoint(const ZCPoint2D<short>& point) const
{
    return ZCPoint2D<short>(static_cast<short>(point.h - m_ThumbRect.left),
                            static_cast<short>(point.v - m_ThumbRect.top));
}

bool CSlider_X::IsPointInsideSelf(const ZCPoint2D<short>& point, const void* event) const
{
    const zxZefraV9_7::CZXImage& alpha = GetAlphaSelectionImage();
    if (!IsLoaded(alpha))
        return cControl_X::IsPointInsideSelf(point, event);
    if (Contains(GetDrawableRect(), point))
    {
        const ZCPoint2D<short> relative = CalcRelativeClickPoint(point);
        if (!alpha.IsPixelTransparent(relative))
            return true;
        const zxZefraV9_7::CZXImage& marks = GetScaleMarksMask();
        if (GetControlFlag(eJumpToScaleMarks) && IsLoaded(marks) && !marks.IsPixelTransparent(relative))
            return true;
    }
    // The flag switches off the picture windows below as well as the text windows.
    if (GetControlFlag(eIgnoreMouseOnTextWin))
        return false;
    for (const ZCParamRegistrationData& registration : GetRegistrations())
    {
        if (registration.GetValueWin() && Contains(registration.GetValueWin()->GetDrawableRect(), point))
            return true;
        const ZURect<short>& window = registration.GetBitmapWin();
        // A picture window as large as the control is passed over; it would otherwise accept the
        // transparent pixels just refused above.
        if (!IsEmptyRect(window) && window != GetDrawableRect() && Contains(window, point))
            return true;
    }
    return false;
}

// Tests the thumb rather than the whole control. The rectangles are compared first, and the alpha
// picture is consulted only when they overlap.
bool CSlider_X::DoYouIntersectSelf(const ZURect<short>& rect, const void*) const
{
    if (!rect.IsIntersecting(m_ThumbRect))
        return false;
    if (!IsLoaded(GetAlphaSelectionImage()))
        return true;
    return AnalyzeIfSelectRectTouchesAlphaSelection(rect, &m_ThumbRect);
}
