// The scroll and zoom buttons.
#include "framework/gui/scroll/CScrollerButton.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/scroll/ZUScrollRegistrations.h"

using namespace zxZefraV9_7;

// The button turns its step into a new real-world value for either the zoom or the scroll
// parameter and requests that value from the algorithm. Reading the XML sets the kind, and
// FinishCreateSelf finds the registrations once the base class has finished; UpdateValue depends
// on both. Until then the kind is eKindNone and the indices are kNoRegistration, so UpdateValue
// returns null.
CScrollerButton::CScrollerButton(CStandardGUI_X* gui)
    : CIncDec(gui), m_Kind(eKindNone), m_ScrollRegistration(Scroll::kNoRegistration),
      m_ZoomRegistration(Scroll::kNoRegistration)
{
}

CScrollerButton::~CScrollerButton() = default;

int CScrollerButton::FinishCreateSelf()
{
    const int result = CIncDec::FinishCreateSelf();
    m_ScrollRegistration = Scroll::FindScrollRegistration(GetRegistrations());
    m_ZoomRegistration = Scroll::FindZoomRegistration(GetRegistrations());
    // Only the base class decides the result; a missing scroll or zoom registration is no failure.
    return result;
}

void CScrollerButton::ReadFromXMLSelf(const XML::CXMLElement* element, cALGORITHM* algorithm)
{
    if (element == nullptr)
        return;
    // If both elements are present the later one wins, and with neither the kind stays as it was.
    // The base class then reads its own settings from the same element.
    for (const XML::CXMLElement* child : element->GetSubElements())
    {
        if (child->GetName() == "IncDecTypeScroll")
            m_Kind = eKindScroll;
        else if (child->GetName() == "IncDecTypeZoom")
            m_Kind = eKindZoom;
    }
    CIncDec::ReadFromXMLSelf(element, algorithm);
}

void CScrollerButton::WriteToXMLSelf(XML::CXMLElement* element, cALGORITHM* algorithm) const
{
    if (element == nullptr)
        return;
    // eKindNone writes no element, which a new button reads back as eKindNone.
    if (m_Kind == eKindScroll)
        element->push_back(new XML::CXMLElement("IncDecTypeScroll"));
    else if (m_Kind == eKindZoom)
        element->push_back(new XML::CXMLElement("IncDecTypeZoom"));
    CIncDec::WriteToXMLSelf(element, algorithm);
}

CScrollerButton::BUFFER_HEADER* CScrollerButton::UpdateValue()
{
    const std::vector<ZCParamRegistrationData>& registrations = GetRegistrations();
    // The zoom factor is read for both kinds, because the scroll distance depends on it too. It is
    // a positive number, so it can be divided by.
    const double zoom = Scroll::ZoomFactor(registrations, m_ZoomRegistration);
    const double position = Scroll::ScrollRealWorld(registrations, m_ScrollRegistration);
    const double step = GetStep();
    const ZCParamRegistrationData* target = nullptr;
    double value = 0;
    if (m_Kind == eKindZoom)
    {
        target = Scroll::RegistrationAt(registrations, m_ZoomRegistration);
        // The step is a multiplier here: factor 4 with step 2 requests 8, and with step 0.5 it
        // requests 2.
        value = zoom * step;
    }
    else if (m_Kind == eKindScroll)
    {
        target = Scroll::RegistrationAt(registrations, m_ScrollRegistration);
        // At position 100 with step 10 and factor 5, step / factor is 2 and the request is 100 +
        // (2 + 1) x 2 = 106. At factor 10 it is 100 + (1 + 1) x 1 = 102, so a closer view moves
        // less.
        value = position + (step / zoom + 1) * step / zoom;
    }
    // The target is null for eKindNone and for a registration that is missing or unbound, so the
    // algorithm is reached only through a bound one.
    if (target == nullptr)
        return nullptr;
    return target->GetAlgorithm()->UpdateParamRequestRealWorld(target->GetRegisteredParam(), value);
}
