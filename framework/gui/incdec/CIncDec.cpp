// The increment/decrement button.
#include "framework/gui/incdec/CIncDec.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "hosting/views/events/ZCEventData.h"

#include <ios>

using namespace zxZefraV9_7;

// Steps the registered parameters on a left press and goes on stepping while the button is held.
// The press takes the first step and starts the timer, drags only record the pointer's place, and
// each timer tick compares that place with the control's rectangle to set the look and decide
// whether to step. Release stops the timer. Buffers from the press go back to the caller, while
// those from a tick are sent or freed here.
CIncDec::CIncDec(CStandardGUI_X* gui)
    : CToggle_X(gui), ZCTimer(kInterval), m_Step(1.0), m_InsideBefore(false), m_InsideNow(false),
      m_TickCount(0), m_LastLocation(0, 0)
{
    m_ControlClass = "IncDec";
}

CIncDec::CIncDec(const CIncDec& other)
    : CToggle_X(other), ZCTimer(kInterval), m_Step(other.m_Step), m_InsideBefore(other.m_InsideBefore),
      m_InsideNow(other.m_InsideNow), m_TickCount(other.m_TickCount), m_LastLocation(other.m_LastLocation)
{
}

CIncDec::~CIncDec()
{
    // Stopped first, so that no tick is left to call into a destroyed control.
    Stop();
}

int CIncDec::FinishCreateSelf()
{
    const int result = CToggle_X::FinishCreateSelf();
    SetPressed(false);
    return result;
}

void CIncDec::ReadFromXMLSelf(const XML::CXMLElement* element, cALGORITHM* algorithm)
{
    if (element == nullptr)
        return;
    // Without a "Constant" child the step stays as it was, 1.0 for a new control.
    for (const XML::CXMLElement* child : element->GetSubElements())
        if (child->GetName() == "Constant")
            XML::ReadFromXML_Float(child, m_Step);
    CToggle_X::ReadFromXMLSelf(element, algorithm);
}

void CIncDec::WriteToXMLSelf(XML::CXMLElement* element, cALGORITHM* algorithm) const
{
    if (element == nullptr)
        return;
    element->push_back(new XML::CXMLElement("Constant", m_Step, std::fixed));
    CToggle_X::WriteToXMLSelf(element, algorithm);
}

CIncDec::BUFFER_HEADER* CIncDec::MouseDownSelf(ZTEvent* event, ZURect<double>*, bool&)
{
    if (event == nullptr || !event->GetMouseButtonPressed()[ZPAPI_1_Enums::eMouseButtonLeft])
        return nullptr;
    m_LastLocation = event->GetMouseLocation();
    m_InsideBefore = false;
    // Taken as inside from the start, so the first tick redraws only if the pointer has left.
    m_InsideNow = true;
    SetPressed(true);
    SetRefresh();
    BUFFER_HEADER* chain = UpdateValue();
    Start();
    m_TickCount = 0;
    return chain;
}

CIncDec::BUFFER_HEADER* CIncDec::MouseDragSelf(ZTEvent* event, double, double, ZURect<double>*)
{
    if (event != nullptr)
        m_LastLocation = event->GetMouseLocation();
    return nullptr;
}

CIncDec::BUFFER_HEADER* CIncDec::MouseUpSelf(ZTEvent*)
{
    Stop();
    SetPressed(false);
    SetRefresh();
    return nullptr;
}

CIncDec::BUFFER_HEADER* CIncDec::UpdateValue()
{
    static const bool kNone[4] = {false, false, false, false};
    BUFFER_HEADER* chain = nullptr;
    // Chain() joins each registration's buffers to those before, so the caller has one list to
    // send or free.
    for (ZCParamRegistrationData& registration : GetRegistrationsRef())
        chain = Chain(chain, registration.OffsetParamValueToNextDifferentValue(m_Step, eRegNone, kNone));
    return chain;
}

void CIncDec::YourCallbackFunc()
{
    m_InsideBefore = m_InsideNow;
    // Counts ticks outside the control too: a pointer that returns after the seventh tick steps
    // again on the next one, with no new delay.
    ++m_TickCount;
    const ZURect<short>& rect = GetDrawableRect();
    // Left and top belong to the control, right and bottom do not: from left 10 to right 30, 10 to
    // 29 are inside.
    m_InsideNow = m_LastLocation.h >= rect.left && m_LastLocation.h < rect.right &&
                  m_LastLocation.v >= rect.top && m_LastLocation.v < rect.bottom;
    SetPressed(m_InsideNow);
    if (m_InsideNow != m_InsideBefore)
        SetRefresh();
    // Ticks 1 to 6 only update the look; the count was raised above, so the seventh tick, at 7 x
    // 0.1 s, is the first to step.
    if (!m_InsideNow || m_TickCount < kFirstRepeatTick)
        return;
    // A tick has no caller to take the buffers, so the GUI executes and disposes of them, or
    // without a GUI the algorithm frees them.
    BUFFER_HEADER* chain = UpdateValue();
    if (CStandardGUI_X* gui = GetGUI())
        gui->ExecuteAndDisposeBuffer(&chain);
    else if (chain != nullptr)
        if (cALGORITHM* algorithm = AlgorithmOf())
            algorithm->FreeBuffers(chain);
}
