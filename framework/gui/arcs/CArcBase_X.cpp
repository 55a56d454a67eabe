// The common part of the arc controls: the angle table, colours, geometry and hover.
#include "framework/gui/arcs/CArcBase_X.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/ogl/ZUOGLDraw.h"

#include <cmath>

using zxZefraV9_7::ZCPoint2D;
using zxZefraV9_7::ZURect;
using zxZefraV9_7::XML::CXMLElement;

// Holds the geometry the arc controls share and converts between degrees, table points and pixels.
// The first FinishCreateSelf fills the static table, and later controls reuse it. ReadFromXMLSelf
// stores angles and sizes, from which FinishCreateSelf derives shape, span, centre and mark angle,
// so a later change to an angle does not reach the span. PushTableTransformation takes table
// points to the screen; AngleOfPoint gives hit tests the angle of a pixel.
ZCPoint2D<short> CArcBase_X::sm_Arc[CArcBase_X::kTableEntries];
bool CArcBase_X::sm_bTableInitialized = false;

CArcBase_X::CArcBase_X(CStandardGUI_X* gui)
    : CVectorControl_X(gui, "Arc", 1), m_StartAngle(5), m_EndAngle(355), m_Span(0), m_ArcThickness(5),
      m_MarkThickness(3), m_MarkLength(6), m_MarkHalfAngle(0)
{
}

CArcBase_X::~CArcBase_X() = default;

void CArcBase_X::FillTable()
{
    // The angle is accumulated, one degree per entry.
    const double step = M_PI / 180.0;
    double angle = 0;
    for (int d = 0; d < kTableEntries; ++d)
    {
        // Rounded to the nearest unit within 0 to 16384, which fits a short. Entry 90 gives (0,
        // 8192), the left end; entry 180 gives (8192, 16384), the top.
        sm_Arc[d].h = static_cast<short>(std::floor((1.0 - std::sin(angle)) * 8192.0 + 0.5));
        sm_Arc[d].v = static_cast<short>(std::floor((1.0 - std::cos(angle)) * 8192.0 + 0.5));
        angle += step;
    }
    sm_bTableInitialized = true;
}

const ZCPoint2D<short>* CArcBase_X::GetArcTable()
{
    return sm_Arc;
}

ZCPoint2D<short> CArcBase_X::TableEntry(long angle)
{
    // Keeps the read in bounds: 400 and -1 both give entry 360, the bottom of the ellipse.
    if (angle < 0 || angle > kTableEntries - 1)
        angle = kTableEntries - 1;
    return sm_Arc[angle];
}

int CArcBase_X::FinishCreateSelf()
{
    if (!sm_bTableInitialized)
        FillTable();
    m_Shape = GetGeneralRect1();
    if (m_Shape.left >= m_Shape.right || m_Shape.top >= m_Shape.bottom)
    {
        // Leaves room for half the line's thickness on each side; 5 gives floor(3.0) = 3.
        const short inset = static_cast<short>(std::floor(m_ArcThickness * 0.5 + 0.5));
        const ZURect<short>& rect = GetDrawableRect();
        m_Shape =
            ZURect<short>(static_cast<short>(rect.top + inset), static_cast<short>(rect.left + inset),
                          static_cast<short>(rect.bottom - inset), static_cast<short>(rect.right - inset));
    }
    m_Colors.Complete();
    // Signed, so an end angle below the start gives a negative span.
    m_Span = static_cast<int16_t>(m_EndAngle - m_StartAngle);
    m_Centre = ZCPoint2D<short>(static_cast<short>((m_Shape.left + m_Shape.right) >> 1),
                                static_cast<short>((m_Shape.top + m_Shape.bottom) >> 1));
    // This is the mean radius. A 100 by 100 shape gives 50, and a mark 3 thick then gets atan(3 /
    // 50), about 3.43 degrees.
    const double size = (static_cast<double>(m_Shape.Width()) + m_Shape.Height()) * 0.25;
    m_MarkHalfAngle =
        size > 0 ? static_cast<float>(std::atan(m_MarkThickness / size) * 360.0 / (2 * M_PI)) : 0.0f;
    return 0;
}

void CArcBase_X::ReadFromXMLSelf(const CXMLElement* element, cALGORITHM*)
{
    if (element == nullptr)
        return;
    for (const CXMLElement* child : element->GetSubElements())
    {
        if (m_Colors.ReadFromXML(child))
            continue;
        const zxZefraV9_7::ZCFixedString<31>& name = child->GetName();
        if (name == "ArcStartDeg")
            zxZefraV9_7::XML::ReadFromXML_Int(child, m_StartAngle);
        else if (name == "ArcEndDeg")
            zxZefraV9_7::XML::ReadFromXML_Int(child, m_EndAngle);
        else if (name == "ArcThickness")
            zxZefraV9_7::XML::ReadFromXML_Float(child, m_ArcThickness);
        else if (name == "MarkThickness")
            zxZefraV9_7::XML::ReadFromXML_Float(child, m_MarkThickness);
        else if (name == "MarkLength")
            zxZefraV9_7::XML::ReadFromXML_Float(child, m_MarkLength);
    }
}

double CArcBase_X::AngleOfPoint(const ZCPoint2D<short>& point) const
{
    // The argument order puts 0 straight down: a point left of the centre gives 90, one to its
    // right -90, which becomes 270 below.
    double b =
        std::atan2(static_cast<double>(m_Centre.h) - point.h, static_cast<double>(point.v) - m_Centre.v) *
        180.0 / M_PI;
    if (b < 0)
        b += 360.0;
    return b;
}

void CArcBase_X::PushTableTransformation() const
{
    zxOGL::Draw::SaveTransformationState();
    // Points are scaled first, then shifted. The height is negated because table v grows upwards
    // and screen v downwards.
    zxOGL::Draw::Translated(m_Shape.left + 0.5, m_Shape.bottom + 0.5, 0);
    zxOGL::Draw::Scaled(static_cast<double>(m_Shape.Width()) / kTableUnits,
                        -static_cast<double>(m_Shape.Height()) / kTableUnits, 1);
}
