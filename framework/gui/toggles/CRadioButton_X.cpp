// CRadioButton_X: grid and division radio buttons.
#include "framework/gui/toggles/CRadioButton_X.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/model/algorithm/cALGORITHM.h"
#include "hosting/views/events/ZCEventData.h"

#include <cstdlib>
#include <string>

using zxZefraV9_7::ZCPoint2D;
using zxZefraV9_7::ZURect;
using zxZefraV9_7::XML::CXMLElement;
namespace E = ZPAPI_1_Enums;

namespace
{

bool IsEmptyRect(const ZURect<short>& r)
{
    // Edges that touch count as empty, so a default rectangle with all sides 0 is empty too.
    return r.left >= r.right || r.top >= r.bottom;
}

// The cell of a coordinate: count x offset / extent, kept inside 0 .. count - 1.
uint32_t CellOf(uint32_t count, int offset, int extent)
{
    // Without this test a control of no width or height would divide by zero.
    if (extent <= 0 || count == 0)
        return 0;
    const long cell = static_cast<long>(static_cast<double>(count) * offset / extent);
    if (cell < 0)
        return 0;
    // With 4 cells over 100 pixels, offset 50 gives cell 2, while offset 100 gives 4 and is
    // brought back to 3.
    return cell >= static_cast<long>(count) ? count - 1 : static_cast<uint32_t>(cell);
}

} // namespace

CRadioButton_X::CRadioButton_X(CStandardGUI_X* gui)
    : cControl_X(gui), m_CellHeight(0), m_CellWidth(0), m_Rows(0), m_Columns(0), m_Selected(0)
{
    SetDirection(0);
}

CRadioButton_X::~CRadioButton_X() = default;

void CRadioButton_X::ReadFromXMLSelf(const CXMLElement* element, cALGORITHM*)
{
    if (!element)
        return;
    for (const CXMLElement* child : element->GetSubElements())
    {
        // Text that is not a number gives 0 here, and FinishCreateSelf later raises that to 1.
        if (child->GetName() == "NumVertDivisions")
            m_Rows = static_cast<uint32_t>(std::strtoul(child->GetText().c_str(), nullptr, 10));
        else if (child->GetName() == "NumHorizDivisions")
            m_Columns = static_cast<uint32_t>(std::strtoul(child->GetText().c_str(), nullptr, 10));
        else if (child->GetName() == "ButtonsDrawArea")
            zxZefraV9_7::XML::ReadFromXML_ZURect(child, m_ButtonsArea);
        else if (child->GetName() == "DivisionList")
        {
            // A new list replaces the old divisions entirely; it is not merged with them.
            m_Divisions.clear();
            for (const CXMLElement* item : child->GetSubElements())
                if (item->GetName() == "Division")
                {
                    RadioButtonDivision division(ResourceContainer(),
                                                 GetGUI() ? GetGUI()->GetTexturesMaster() : nullptr);
                    division.ReadFromXML(item);
                    m_Divisions.push_back(division);
                }
        }
    }
}

void CRadioButton_X::UpdateFromXMLSelf(const CXMLElement* element, cALGORITHM* algorithm)
{
    // ReadFromXMLSelf sets the area only when the XML has one. Emptying it first drops the old
    // area, and FinishCreateSelf then puts the drawable rectangle in place of an empty one.
    m_ButtonsArea = ZURect<short>();
    ReadFromXMLSelf(element, algorithm);
}

void CRadioButton_X::WriteToXMLSelf(CXMLElement* element, cALGORITHM*) const
{
    if (!element)
        return;
    // Only one of the two forms is written: the grid counts when there are no divisions, otherwise
    // the division list.
    if (m_Divisions.empty())
    {
        element->push_back(new CXMLElement("NumVertDivisions", std::to_string(m_Rows)));
        element->push_back(new CXMLElement("NumHorizDivisions", std::to_string(m_Columns)));
        return;
    }
    CXMLElement* list = new CXMLElement("DivisionList");
    for (const RadioButtonDivision& division : m_Divisions)
    {
        CXMLElement* item = new CXMLElement("Division");
        division.WriteToXML(item);
        list->push_back(item);
    }
    element->push_back(list);
}

// The order matters: the counts must be at least 1 and the area filled in before the cell sizes
// are divided out. The sizes stay fractional, so 100 pixels in 3 columns give 33.33 and rounding
// does not add up from cell to cell.
int CRadioButton_X::FinishCreateSelf()
{
    if (m_Rows == 0)
        m_Rows = 1;
    if (m_Columns == 0)
        m_Columns = 1;
    if (IsEmptyRect(m_ButtonsArea))
        m_ButtonsArea = GetDrawableRect();
    m_CellHeight = static_cast<double>(m_ButtonsArea.bottom - m_ButtonsArea.top) / m_Rows;
    m_CellWidth = static_cast<double>(m_ButtonsArea.right - m_ButtonsArea.left) / m_Columns;
    FindNeighbors();
    const std::vector<ZCParamRegistrationData>& registrations = GetRegistrations();
    // The starting selection comes from the registrations that update the graphics; if several
    // carry the radio button flag, the last one decides.
    for (size_t i = 0; i < registrations.size(); ++i)
        if (registrations[i].GetUpdateGraphics())
            UpdatePointerSelf(i);
    return 0;
}

// Each call can change only self, as other is const, so every division is compared with all the
// others in its own turn. One neighbour given beforehand is enough to skip the search for all four
// sides.
void CRadioButton_X::FindNeighbors()
{
    for (RadioButtonDivision& self : m_Divisions)
    {
        // Neighbours the GUI tree gave are kept as they are.
        if (self.HasAnyNeighbor())
            continue;
        for (const RadioButtonDivision& other : m_Divisions)
        {
            if (&other == &self)
                continue;
            self.CheckAndUpdateAboveNeighbor(other);
            self.CheckAndUpdateDownNeighbor(other);
            self.CheckAndUpdateRightNeighbor(other);
            self.CheckAndUpdateLeftNeighbor(other);
        }
    }
}

void CRadioButton_X::UpdatePointerSelf(unsigned long index)
{
    const std::vector<ZCParamRegistrationData>& registrations = GetRegistrations();
    if (index >= registrations.size() || !registrations[index].GetRegisterFlag(eRegRadioButton))
        return;
    const double state = registrations[index].GetValue();
    // A negative state becomes 0, because converting it to an unsigned number is undefined. A
    // fraction is dropped, so 2.7 selects 2.
    m_Selected = state > 0 ? static_cast<uint32_t>(state) : 0;
}

int CRadioButton_X::DrawSelf()
{
    const ZURect<short>& control = GetDrawableRect();
    const ZCPoint2D<short> corner(control.left, control.top);
    if (m_Divisions.empty())
    {
        const uint32_t columns = m_Columns ? m_Columns : 1;
        // Undoes the numbering used in MouseDownSelf: with 3 columns, selection 5 is row 1, column
        // 2.
        const uint32_t row = m_Selected / columns;
        const uint32_t column = m_Selected % columns;
        ZURect<short> source;
        // The source rectangle is measured from the control's corner, not the window's. With the
        // area's top at 20, the control's at 10 and cells 30 high, row 1 starts at 20 + 30 - 10 =
        // 40.
        source.top =
            static_cast<short>(m_ButtonsArea.top + static_cast<int>(row * m_CellHeight) - control.top);
        source.bottom = static_cast<short>(source.top + m_CellHeight + 1);
        source.left =
            static_cast<short>(m_ButtonsArea.left + static_cast<int>(column * m_CellWidth) - control.left);
        // The extra pixel makes up for dropped fractions. With 3 columns over 100 pixels from the
        // control's left edge, column 2 runs from 66 to 100; without it the cell would end at 99.
        source.right = static_cast<short>(source.left + m_CellWidth + 1);
        if (zxZefraV9_7::CZXImageDisplayer* background = BackgroundImagesRef().GetCurrentImage())
            background->DrawImage(corner);
        zxZefraV9_7::CZXImageDisplayer* foreground = ForegroundImagesRef().GetCurrentImage();
        // Only the selected cell of the foreground is drawn, at its own place over the full
        // background, so the other cells show the background.
        if (foreground && source.Width() > 0 && source.Height() > 0)
            foreground->DrawImageClipped(ZCPoint2D<short>(static_cast<short>(control.left + source.left),
                                                          static_cast<short>(control.top + source.top)),
                                         source);
    }
    else
    {
        // A state past the end shows the last division. The member itself is changed, so an arrow
        // key afterwards starts from the division shown.
        if (m_Selected >= m_Divisions.size())
            m_Selected = static_cast<uint32_t>(m_Divisions.size() - 1);
        m_Divisions[m_Selected].Image().DrawImage(corner);
    }
    DrawParamsData();
    DrawSelectionBitmap();
    return ClearRefresh();
}

cControl_X::BUFFER_HEADER* CRadioButton_X::MouseDownSelf(ZTEvent* event, ZURect<double>*, bool&)
{
    if (!event)
        return nullptr;
    const bool* modifiers = event->GetKeyModifiers();
    if (modifiers[eModAlt] || modifiers[eModPrimary] || modifiers[eModSecondary])
        return nullptr;
    if (event->GetMouseButtonPressed()[E::eMouseButtonRight])
    {
        // Other right clicks are ignored. The flag is cleared in the event itself, so whoever
        // reads the same event later sees no right press either.
        const int clicks = static_cast<int>(event->GetMouseClickCount());
        if (clicks != 4 && clicks != 5)
            return nullptr;
        // A touch: handled as a left press.
        event->SetMouseButtonPressed(E::eMouseButtonRight, false);
    }
    const ZURect<short>& control = GetDrawableRect();
    const ZCPoint2D<short>& p = event->GetMouseLocation();
    if (m_Divisions.empty())
    {
        const uint32_t columns = m_Columns ? m_Columns : 1;
        const uint32_t rows = m_Rows ? m_Rows : 1;
        const uint32_t column = CellOf(columns, p.h - control.left, control.right - control.left);
        const uint32_t row = CellOf(rows, p.v - control.top, control.bottom - control.top);
        m_Selected = column + columns * row;
    }
    else
    {
        // Division rectangles are relative to the control's corner, so the mouse point is moved to
        // match.
        const ZCPoint2D<short> relative(static_cast<short>(p.h - control.left),
                                        static_cast<short>(p.v - control.top));
        for (const RadioButtonDivision& division : m_Divisions)
        {
            const ZURect<short>& r = division.GetRect();
            // The right and bottom edges are left out, so two divisions that share an edge cannot
            // both match. A click outside all of them keeps the selection.
            if (relative.h >= r.left && relative.h < r.right && relative.v >= r.top && relative.v < r.bottom)
            {
                // The division's ID is stored here, but DrawSelf and KeySelf use m_Selected as a
                // position in the list, so the IDs must follow the list order from 0.
                m_Selected = division.GetID() > 0 ? static_cast<uint32_t>(division.GetID()) : 0;
                break;
            }
        }
    }
    // The value is sent even if the click did not change the selection.
    BUFFER_HEADER* chain = nullptr;
    for (ZCParamRegistrationData& registration : GetRegistrationsRef())
        chain = Chain(chain, registration.SetParamValue(m_Selected, eRegRadioButton, modifiers));
    return chain;
}

cControl_X::BUFFER_HEADER* CRadioButton_X::KeySelf(ZTEvent* event, bool&)
{
    if (!event)
        return nullptr;
    const int code = static_cast<int>(event->GetKeyCode());
    if (code < E::eKeyUpArrow || code > E::eKeyRightArrow)
        return nullptr;
    uint32_t index = m_Selected;
    if (!m_Divisions.empty() && m_Selected < m_Divisions.size())
    {
        // The table is indexed by the distance from the up arrow's code, so it relies on the codes
        // running up, down, left, right without a gap.
        static const ENeighbors kSide[4] = {eTop, eBottom, eLeft, eRight};
        const int neighbor = m_Divisions[m_Selected].GetNeighbor(kSide[code - E::eKeyUpArrow]);
        // A negative neighbour means there is none on that side; the index then stays and the key
        // does nothing.
        if (neighbor >= 0)
            index = static_cast<uint32_t>(neighbor);
    }
    else
    {
        const uint32_t cells = (m_Rows ? m_Rows : 1) * (m_Columns ? m_Columns : 1);
        // In a grid, up and left both go back one cell and down and right go forward one, wrapping
        // at the ends. With 6 cells, up from 0 gives 5 and down from 5 gives 0; a selection beyond
        // the grid wraps in the same way.
        if (code == E::eKeyUpArrow || code == E::eKeyLeftArrow)
            index = m_Selected == 0 || m_Selected >= cells ? cells - 1 : m_Selected - 1;
        else
            index = m_Selected + 1 >= cells ? 0 : m_Selected + 1;
    }
    // Leaving before Touch means a key that moves nothing sends no request.
    if (index == m_Selected)
        return nullptr;
    Touch();
    m_Selected = index;
    const bool* modifiers = event->GetKeyModifiers();
    BUFFER_HEADER* chain = nullptr;
    // IsBound has to be tested first, since the algorithm pointer is used without a check. Nothing
    // may return between Touch and Release, or the touch would stay open.
    for (ZCParamRegistrationData& registration : GetRegistrationsRef())
        if (registration.IsBound() && registration.IsRegisteredToType(eRegRadioButton, modifiers))
            chain = Chain(chain, registration.GetAlgorithm()->UpdateParamRequestState(
                                     registration.GetRegisteredParam(), static_cast<double>(m_Selected)));
    Release();
    return chain;
}
