// ZCAutoTrimButton: the auto-trim toggle.
#include "framework/gui/automation/ZCAutoTrimButton.h"

#include "foundation/base/ZCFixedString.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/text/ZCStaticText.h"
#include "framework/model/algorithm/cALGORITHM.h"
#include "framework/model/display/ZUDisplayFunctions.h"
#include "framework/model/meters/ZCMeterManager.h"

// Runs the meter manager's auto-trim on a press and prints its amount as text on each drawing. The
// manager is borrowed from the GUI's algorithm, so press and drawing both fetch it through
// GetMeterManager and go on without it when there is none.
ZCAutoTrimButton::ZCAutoTrimButton(CStandardGUI_X* gui)
    : CToggle_X(gui),
      m_MeterManager(gui && gui->GetAlgorithm() ? &gui->GetAlgorithm()->GetMeterManager() : nullptr)
{
}

ZCAutoTrimButton::~ZCAutoTrimButton() = default;

ZCMeterManager* ZCAutoTrimButton::GetMeterManager()
{
    // The lookup repeats until an algorithm exists; after that the found pointer is kept and not
    // refreshed.
    if (!m_MeterManager && GetGUI() && GetGUI()->GetAlgorithm())
        m_MeterManager = &GetGUI()->GetAlgorithm()->GetMeterManager();
    return m_MeterManager;
}

cControl_X::BUFFER_HEADER*
ZCAutoTrimButton::MouseDownSelf(ZTEvent* event, zxZefraV9_7::ZURect<double>* limits, bool& hideCursor)
{
    if (ZCMeterManager* meters = GetMeterManager())
        meters->AutoTrimExecute();
    // This calls the cControl_X handler directly, passing over CToggle_X, and the step's buffers
    // are joined to its result.
    BUFFER_HEADER* chain = cControl_X::MouseDownSelf(event, limits, hideCursor);
    return Chain(chain, StepRegistrations(event));
}

int ZCAutoTrimButton::DrawSelf()
{
    const int result = CToggle_X::DrawSelf();
    ZCParamRegistrationData* lead = GetLeadRegistration();
    ZCMeterManager* meters = GetMeterManager();
    if (meters && lead && lead->GetValueWin())
    {
        zxZefraV9_7::ZCFixedString<31> text;
        zxZefraV9_7::DisplayFloat1(0, meters->GetAutoTrimAmount(), text);
        lead->GetValueWin()->SetText(text.c_str());
    }
    SetRefresh();
    return result;
}
