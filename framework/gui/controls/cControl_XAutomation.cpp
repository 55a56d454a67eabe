// cControl_X: host automation (touch, value and release messages, the automation record),
// controller values and texts from the host, and the MIDI context menu.
#include "framework/gui/controls/cControl_X.h"

#include "foundation/text/ZUTextUtils.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "hosting/views/events/ZCEventData.h"
#include "hosting/views/records/ZCMenuCreationOptions.h"
#include "hosting/views/records/ZCMenuItemInfo.h"
#include "pluginapi/ControllerAutomationInfoVer9.h"

#include <cmath>
#include <cstdio>

using zxZefraV9_7::ZCFixedString;
using zxZefraV9_7::ZCFixedStringBase;

namespace
{

// Host-callback selectors of the automation messages.
enum
{
    kControlValueChanged = 16,
    kTouchControl = 17,
    kReleaseControl = 18
};

// Brings a state into the range 0 to 1000: -5 gives 0, 1200 gives 1000. A NaN fails both
// comparisons and comes back unchanged, which is why SetControllerValueSelf rejects non-finite
// input first.
double Clamp1000(double state)
{
    return state < 0 ? 0 : (state > 1000 ? 1000 : state);
}

} // namespace

// The control's own callback wins over the algorithm's; with neither, the message is dropped
// silently. Without an algorithm the reference value sent is 0.
void cControl_X::SendToHost(int selector, void* first, void* second) const
{
    cALGORITHM* algorithm = AlgorithmOf();
    ZTExecCallBack callback =
        m_ExecCallBack ? m_ExecCallBack : (algorithm ? algorithm->GetExecCallBack() : nullptr);
    if (callback)
        callback(selector, algorithm ? algorithm->GetExecRefcon() : 0, first, second, nullptr);
}

// Leaves m_Touched alone: that flag is set in NotifyTouch, once the host has been told.
void cControl_X::Touch()
{
    for (const ZCParamRegistrationData& registration : m_Registrations)
        if (!registration.GetRegisterFlag(eRegDisplayOnly))
            registration.Touch();
}

// The filter must stay the same as in Touch, so that each registration touched there is released
// here.
void cControl_X::Release()
{
    SetMouseUpOnHover();
    for (const ZCParamRegistrationData& registration : m_Registrations)
        if (!registration.GetRegisterFlag(eRegDisplayOnly))
            registration.Release();
}

// The range test has to come first, since it guards the indexing; with no registrations it fails
// for every index.
bool cControl_X::HasValidLeadParam() const
{
    return m_LeadRegistration < m_Registrations.size() && m_Registrations[m_LeadRegistration].IsBound();
}

// m_Touched lets repeated touches of the lead parameter through as one message, until
// NotifyRelease clears it. The second reference and the parameter index travel as pointer-sized
// numbers, not as addresses.
void cControl_X::NotifyTouch(unsigned long param)
{
    if (m_AutomationRef1 == 0 || m_Touched || GetLeadParamIndex() != static_cast<long>(param))
        return;
    SendToHost(kTouchControl, reinterpret_cast<void*>(m_AutomationRef2), reinterpret_cast<void*>(param));
    m_Touched = true;
}

// Sends only after a touch message went out, so the host does not get a release without its touch.
void cControl_X::NotifyRelease(unsigned long param)
{
    if (m_AutomationRef1 == 0 || !m_Touched || GetLeadParamIndex() != static_cast<long>(param))
        return;
    SendToHost(kReleaseControl, reinterpret_cast<void*>(m_AutomationRef2), reinterpret_cast<void*>(param));
    m_Touched = false;
}

void cControl_X::NotifySetControlValue(unsigned long param, double value)
{
    if (m_AutomationRef1 == 0 || GetLeadParamIndex() != static_cast<long>(param))
        return;
    // Unlike the parameter index in the touch messages, the value goes by address; the pointer is
    // valid only until the callback returns.
    double sent = value;
    SendToHost(kControlValueChanged, reinterpret_cast<void*>(m_AutomationRef2), &sent);
}

void cControl_X::SetAutomationRefCons(long first, long second)
{
    m_AutomationRef1 = first;
    m_AutomationRef2 = second;
    // -1 lies outside the 0 to 1000 states, so it marks that no controller value has arrived since
    // the references were set.
    m_LastControllerValue = -1.0;
}

// With selected false nothing is deselected; only the highlight changes.
void cControl_X::SetControlHighlightInfo(bool selected, bool highlight)
{
    m_AutomatedHighlight = highlight;
    if (selected)
        SetSelectionSelf();
}

// Fills the record in two stages: first what the control knows itself, then what needs a bound
// lead registration. Without registrations it returns 0 after the first stage, and the units,
// value text, state and parameter fields keep what the caller had in them. The first stage is also
// written when the result is -1.
int cControl_X::GetControlAutomationInfo(ControllerAutomationInfoVer9* info)
{
    // The version is read before anything is written, because it tells whether the caller's record
    // has the layout filled here.
    if (!info || !IsControlAutomationInfoVersionSupported(info->fVersion))
        return -5017;
    // Whole states from 0 to 1000 inclusive make 1001 steps.
    info->fNumberOfSteps = 1001;
    info->fSelectionLevel = GetSelection();
    info->fControlSurfaceDisplay = m_ControlSurfaceDisplay;
    info->fAutomationRef1 = m_AutomationRef1;
    info->fAutomationRef2 = m_AutomationRef2;
    zxZefraV9_7::ZUSafeStrcpy(info->fName, m_Name.c_str(), 31);
    info->fAutomatable = GetControlFlag(eAutomatable) && m_LeadRegistration < m_Registrations.size();
    info->fFlag = false;
    info->fStickyTouch = GetControlFlag(eStickyTouch);
    if (m_LeadRegistration >= m_Registrations.size())
        return 0;
    const ZCParamRegistrationData& lead = m_Registrations[m_LeadRegistration];
    if (!lead.IsBound())
        return -1;
    cALGORITHM* algorithm = lead.GetAlgorithm();
    const unsigned long param = lead.GetRegisteredParam();
    // One buffer serves both strings, so the units must be copied out before the value text
    // overwrites them.
    ZCFixedString<255> text;
    algorithm->GetParamUnitsString(param, text);
    zxZefraV9_7::ZUSafeStrcpy(info->fUnits, text.c_str(), 31);
    algorithm->GetParamValueString(param, text);
    zxZefraV9_7::ZUSafeStrcpy(info->fValueText, text.c_str(), 31);
    info->fNumberOfStates = algorithm->GetParamType(param) == 0 ? lead.GetNumStates() : 0;
    info->fInitialState = lead.GetInitialState();
    info->fCurrentState = lead.GetValue();
    info->fRealWorldValue = algorithm->GetParamRealWorld(param);
    info->fParamIndex = static_cast<long>(param);
    return 0;
}

// Controller values ------------------------------------------------------------------------------

cControl_X::BUFFER_HEADER* cControl_X::SetControllerValue(double value)
{
    if (m_LeadRegistration >= m_Registrations.size())
        return nullptr;
    SetKeyOnHover();
    return SetControllerValueSelf(value);
}

// Sets the lead parameter to the value and moves the others by the same distance. With the lead at
// 400 and a value of 600, a registration at 300 goes to 500.
cControl_X::BUFFER_HEADER* cControl_X::SetControllerValueSelf(double value)
{
    if (m_LeadRegistration >= m_Registrations.size() || !std::isfinite(value))
        return nullptr;
    ZCParamRegistrationData& lead = m_Registrations[m_LeadRegistration];
    // Must be read before the lead is updated; afterwards the distance for the other registrations
    // would come out as 0.
    const double before = lead.GetValue();
    const double x = Clamp1000(value);
    m_LastControllerValue = x;
    BUFFER_HEADER* chain = nullptr;
    if (lead.IsBound())
        chain = lead.GetAlgorithm()->UpdateParamState(lead.GetRegisteredParam(), x);
    for (size_t i = 0; i < m_Registrations.size(); ++i)
    {
        ZCParamRegistrationData& registration = m_Registrations[i];
        if (i == m_LeadRegistration || registration.GetRegisterFlag(eRegDisplayOnly) ||
            !registration.IsBound())
            continue;
        // Each target is clamped on its own, so spacing can be lost at the ends: 900 moved by 200
        // stops at 1000, and moving back by 200 gives 800.
        const double target = Clamp1000(registration.GetValue() + (x - before));
        // The lead's buffers stay first, and the caller gets a single chain to send and free.
        chain = Chain(
            chain, registration.GetAlgorithm()->UpdateParamState(registration.GetRegisteredParam(), target));
    }
    return chain;
}

// On -1 the text is left untouched.
int cControl_X::TranslateController(double value, ZCFixedStringBase& text)
{
    if (m_LeadRegistration >= m_Registrations.size())
        return -1;
    m_Registrations[m_LeadRegistration].TranslateValue(value, text);
    return 0;
}

// The MIDI context menu ---------------------------------------------------------------------------

void cControl_X::DoControlPopupMenuSelf(ZTEvent* event)
{
    namespace PVM = zxZefraV9_7::PVM;
    PVM::ZCMenuCreationOptions options;
    options.fontSize = 14;
    options.flags.Set(PVM::kMenuCreateNoCheck);
    ::ZSMenu* menu = nullptr;
    // The manager is tested before the menu call that depends on it. Leaving here does not mark
    // the event as consumed.
    if (!PVM::GetSpecificManager() || PVM::CreatePopupMenu(options, menu) != 0 || !menu)
        return;
    const bool attached = m_MIDIControlID != -1;
    // The first item that fails turns this false; later items are then skipped and the popup is
    // not shown, so an incomplete menu never appears, but the menu is still disposed of at the
    // end.
    bool ok = true;
    auto add = [&](const char* text, unsigned flags)
    {
        if (!ok)
            return;
        PVM::ZCMenuItemInfo item;
        item.text = text;
        if (flags)
            item.flags.Set(flags);
        ok = PVM::AddMenuItem(menu, item) == 0;
    };
    add(m_Name.c_str(), PVM::kMenuItemDisabled);
    if (attached)
    {
        char text[64] = "";
        if (m_MIDIEventType == 7)
            std::snprintf(text, sizeof text, "MIDI Pitch Bend");
        else if (m_MIDIEventType == 4)
            std::snprintf(text, sizeof text, "MIDI Control ID: %d", m_MIDIControlID);
        else if (m_MIDIEventType == 2)
            std::snprintf(text, sizeof text, "MIDI Note ID: %d", m_MIDIControlID);
        add(text, 0);
    }
    add("", PVM::kMenuItemSeparator);
    // The label is picked from the same two members that decide the action after the popup, so
    // both places must change together.
    add(attached ? "Clear" : (m_MIDILearnMode ? "Cancel Learn" : "Learn"), 0);
    if (ok)
    {
        // The mouse location less the view offset gives the point in the view: 250 with an offset
        // of 100 becomes 150. Without an event the default point is used.
        zxZefraV9_7::ZCPoint2D<short> at;
        if (event)
            at = zxZefraV9_7::ZCPoint2D<short>(
                static_cast<short>(event->GetMouseLocation().h - event->viewOffset.h),
                static_cast<short>(event->GetMouseLocation().v - event->viewOffset.v));
        ::ZSPluginView* view = m_GUI ? static_cast<::ZSPluginView*>(m_GUI->GetPluginView()) : nullptr;
        ::ZSMenu* chosen = nullptr;
        PVM::ZCMenuItemInfo item;
        // Closing the popup without a choice changes nothing.
        if (PVM::ActivatePopup(menu, view, at, chosen, item, false) == 0 && chosen)
        {
            if (attached)
            {
                // The control ID alone decides whether the control counts as attached, so the
                // event type can keep its old value. The channel returns to its initial 0.
                m_MIDIControlID = -1;
                m_MIDIChannel = 0;
            }
            else
                m_MIDILearnMode = !m_MIDILearnMode;
        }
    }
    // The event is consumed: the GUI passes it to no further control.
    if (event)
        event->SetMenuRef(menu);
    PVM::DisposeMenu(menu);
}
