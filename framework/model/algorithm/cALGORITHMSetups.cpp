// cALGORITHM: parameter values per setup, their updates, notifications and display, the two setups
// and their names, and the link-group map.
#include "framework/model/algorithm/cALGORITHM.h"

#include "framework/model/algorithm/CPublicAlg.h"
#include "framework/model/presets/CPresetsManager.h"

#include "foundation/threads/sync/ZCStMutexLock.h"
#include "foundation/text/ZUNumberText.h"
#include "framework/model/interfaces/ZCAlgorithmGUIInterface.h"
#include "framework/model/interfaces/ZCParamControllerInterface.h"
#include "framework/model/interfaces/ZCParamGraphDataInterface.h"
#include "hosting/views/records/ZCMenuItemInfo.h"

#include <cmath>

using namespace zxZefraV9_7;

namespace
{

// A real-world value counts as unchanged within this distance.
constexpr double kSameValue = 1e-10;

// Holds a state within the 0 to 1000 range: -5 becomes 0 and 1200 becomes 1000. A NaN fails both
// comparisons and comes back unchanged.
double Clamp1000(double state)
{
    return state < 0 ? 0 : (state > 1000 ? 1000 : state);
}

// Tests without correcting: 0 and 1000 themselves pass, while 1000.5, NaN and the infinities are
// refused.
bool IsLegalState(double state)
{
    return std::isfinite(state) && state >= 0 && state <= 1000;
}

bool HasFlag(const sCONTROL_PARAM& param, unsigned int flag)
{
    return param.flags.IsSet(flag);
}

// The drag of a "Drag" parameter moved its value since it began.
bool DragMovedValue(const sCONTROL_PARAM& param, int setup)
{
    // A start state of -1 means no drag is recorded. It lies outside the legal range, so it cannot
    // be mistaken for a real start.
    return HasFlag(param, sCONTROL_PARAM::kDrag) && param.dragStartState != -1 &&
           param.dragStartRealWorld != param.realWorld[setup];
}

} // namespace

// Setups.

EPluginSetup cALGORITHM::GetAbsoluteSetup(EPluginSetup setup) const
{
    // eActiveSetup is resolved at the moment of the call, so a result kept across a setup switch
    // still names the setup that was active before it.
    return setup == eActiveSetup ? static_cast<EPluginSetup>(m_ActiveSetup) : setup;
}

// Any value other than the two setups gives "CURRENT_SETUP", which SetupStringToSetup turns back
// into eActiveSetup.
ZCFixedString<15> cALGORITHM::SetupToSetupString(int setup)
{
    if (setup == eSetupA)
        return ZCFixedString<15>("SETUP_A");
    if (setup == eSetupB)
        return ZCFixedString<15>("SETUP_B");
    return ZCFixedString<15>("CURRENT_SETUP");
}

// Text that matches neither setup name means the active setup; there is no error result.
EPluginSetup cALGORITHM::SetupStringToSetup(const ZCFixedStringBase& text)
{
    if (text == "SETUP_A")
        return eSetupA;
    if (text == "SETUP_B")
        return eSetupB;
    return eActiveSetup;
}

const ZCFixedString<127>& cALGORITHM::GetSetupName(EPluginSetup setup) const
{
    return m_SetupNames[SetupIndex(setup)];
}

void cALGORITHM::SetSetupName(const char* name, EPluginSetup setup)
{
    const int which = SetupIndex(setup);
    // A null name is stored as an empty one.
    m_SetupNames[which] = name != nullptr ? name : "";
    // Listeners get the index from SetupIndex, not the caller's argument, together with the name
    // as stored.
    m_Broadcaster.SetupTitleChanged(static_cast<EPluginSetup>(which), m_SetupNames[which]);
}

// Unlike SetSetupName, this sends no SetupTitleChanged, so listeners are not told of the empty
// name.
void cALGORITHM::ClearSetupName(EPluginSetup setup)
{
    m_SetupNames[SetupIndex(setup)] = "";
}

// Makes another setup active and brings extensions, presets, coefficients, controls and display
// into line with it. Here eActiveSetup means "the other one": 1 - 0 gives 1 and 1 - 1 gives 0.
// Naming the setup that is already active does nothing. The return value is the index active
// afterwards.
int cALGORITHM::ToggleActiveSetup(EPluginSetup setup)
{
    const int target = setup == eActiveSetup ? 1 - m_ActiveSetup : SetupIndex(setup);
    if (target == m_ActiveSetup)
        return m_ActiveSetup;
    // Set before the steps below because they depend on it: UpdateControlsFromParams returns early
    // for a setup that is not active, and NotifyParamValue reads the state of m_ActiveSetup.
    m_ActiveSetup = target;
    // A parameter keeps one extension data pointer per setup, but its extension works on one at a
    // time. It is moved to the new setup's data before the coefficients are updated.
    for (sCONTROL_PARAM& param : m_Params)
        if (param.extension != nullptr)
            param.extension->SetDataPtr(param.extensionData[target]);
    CPresetsManager* manager = CPublicAlg(this).GetPresetsManager();
    if (manager != nullptr)
        manager->SetActiveSetup(static_cast<EPluginSetup>(target));
    UpdateDSPCoefs(true);
    UpdateControlsFromParams(static_cast<EPluginSetup>(target));
    m_Broadcaster.ActiveSetupChanged(static_cast<EPluginSetup>(target));
    if (manager != nullptr)
        m_Broadcaster.PresetLoaded(manager->GetCurrentPreset(static_cast<EPluginSetup>(target)));
    // The shown texts still belong to the setup just left, so each parameter is marked for the
    // next idle passes.
    RefreshAllParams();
    m_MeterManager.SetRefresh();
    return m_ActiveSetup;
}

// eActiveSetup is filtered out here because ToggleActiveSetup would take it as a request to flip.
// The result is true only when a switch took place.
bool cALGORITHM::ChangeActiveSetup(EPluginSetup setup)
{
    if (setup == eActiveSetup || setup == m_ActiveSetup)
        return false;
    ToggleActiveSetup(setup);
    return true;
}

// Copies the active setup over the other one, whose earlier contents are lost. The active setup
// stays selected and unchanged, so no display refresh is needed.
void cALGORITHM::CopySetup()
{
    const int from = m_ActiveSetup;
    const int to = 1 - from;
    for (sCONTROL_PARAM& param : m_Params)
        param.CopySetup(static_cast<EPluginSetup>(from), static_cast<EPluginSetup>(to));
    // Coefficients travel with the parameter values, so that the other setup's blocks match its
    // new values without being computed again.
    m_CoefsBlocks[to] = m_CoefsBlocks[from];
    m_BypassCoefsBlocks[to] = m_BypassCoefsBlocks[from];
    m_SetupNames[to] = m_SetupNames[from];
    CopySetupSelf(from, to);
    if (CPresetsManager* manager = CPublicAlg(this).GetPresetsManager())
        manager->CopySetup(static_cast<EPluginSetup>(from), static_cast<EPluginSetup>(to));
}

// Rebuilds real-world values from the states, which are taken as correct; UnscaleAllParams goes
// the opposite way.
void cALGORITHM::ScaleAllParams(EPluginSetup setup)
{
    const int which = SetupIndex(setup);
    for (sCONTROL_PARAM& param : m_Params)
        RescaleFromState(param, which);
    // The display shows the active setup, so a change to the other one needs no redraw.
    if (which == m_ActiveSetup)
        RefreshAllParams();
}

void cALGORITHM::UnscaleAllParams(EPluginSetup setup)
{
    const int which = SetupIndex(setup);
    // A parameter without an inverse scale function keeps its state, since there is nothing to
    // derive it from.
    for (sCONTROL_PARAM& param : m_Params)
        if (param.inverseScaleFunc != nullptr)
            param.state[which] = param.RealWorldToState(param.realWorld[which]);
    if (which == m_ActiveSetup)
        RefreshAllParams();
}

void cALGORITHM::RescaleFromState(sCONTROL_PARAM& param, int setup)
{
    // A real-world value that already maps back to exactly this state is kept. Recomputing it
    // could replace a precise value, such as one set through UpdateParamRealWorld, with a slightly
    // different one. Without a scale function the value stays as it is.
    if (param.RealWorldToState(param.realWorld[setup]) != param.state[setup] && param.scaleFunc != nullptr)
        param.realWorld[setup] = param.StateToRealWorld(param.state[setup]);
}

// Value updates.

cALGORITHM::BUFFER_HEADER* cALGORITHM::UpdateParamState(unsigned long index, double state)
{
    // NaN passes a range test of "above 1000 or below 0": a non-finite state is refused as well.
    if (index >= m_Params.size() || !IsLegalState(state))
        return nullptr;
    // Held until the return, so the state, the real-world value and the work of UpdateParamSelf
    // change as one step. UpdateDisplay tries the same mutex and skips its pass when it is taken.
    zxThread::ZCStMutexLock lock(m_ParamMutex);
    sCONTROL_PARAM& param = m_Params[index];
    const int setup = m_ActiveSetup;
    // Quantized before the comparison below, so that a request landing on the step already stored
    // counts as unchanged.
    if (param.IsDiscrete())
        state = param.QuantizeState(state);
    const bool displayOnly = HasFlag(param, sCONTROL_PARAM::kDisplayOnlyParam);
    const bool always = HasFlag(param, sCONTROL_PARAM::kAlwaysUpdate);
    const bool drag = HasFlag(param, sCONTROL_PARAM::kDrag);
    // DragParam has already stored the dragged state, so comparing with the stored one cannot
    // reveal the move. After a drag from 200 to 600, the final call with 600 equals the stored
    // state, but it differs from the recorded start of 200 and the update still runs.
    const bool dragging = drag && param.dragStartState != -1 && param.dragStartState != state;
    BUFFER_HEADER* buffers = nullptr;
    if (state != param.state[setup] || displayOnly || dragging || always)
    {
        param.state[setup] = state;
        // Taken before rescaling so that the effect on the value can be measured. After a drag it
        // is already the dragged value, which is why DragMovedValue is asked as well.
        const double previous = param.realWorld[setup];
        RescaleFromState(param, setup);
        const bool valueChanged = std::fabs(param.realWorld[setup] - previous) >= kSameValue;
        // The state moved but the value did not, so the coefficients still hold and a redraw is
        // enough. Display-only and always-update parameters go through UpdateParamSelf regardless.
        if (!valueChanged && !displayOnly && !DragMovedValue(param, setup) && !always)
            param.updateFlag = 3;
        else
        {
            buffers = UpdateParamSelf(index);
            if ((valueChanged && !displayOnly) || DragMovedValue(param, setup))
                m_Broadcaster.PresetModified(static_cast<EPluginSetup>(setup));
        }
    }
    // Ends the drag even when nothing was updated, so that the next DragParam records a fresh
    // start. It must follow the tests above, which still need the old start.
    if (drag)
        param.dragStartState = -1;
    return buffers;
}

// Stores the value as given, without limiting it to the parameter's range;
// UpdateParamRequestRealWorld limits first. A null result can mean a refused input, an unchanged
// value or an update that produced no buffers.
cALGORITHM::BUFFER_HEADER* cALGORITHM::UpdateParamRealWorld(unsigned long index, double value)
{
    // A non-finite value would become non-finite coefficient words.
    if (index >= m_Params.size() || !std::isfinite(value))
        return nullptr;
    zxThread::ZCStMutexLock lock(m_ParamMutex);
    sCONTROL_PARAM& param = m_Params[index];
    const int setup = m_ActiveSetup;
    const bool displayOnly = HasFlag(param, sCONTROL_PARAM::kDisplayOnlyParam);
    // An exact comparison, unlike the tolerance in UpdateParamState: even a tiny difference is
    // stored and sent on.
    const bool differs = value != param.realWorld[setup];
    if (!differs && !displayOnly && !HasFlag(param, sCONTROL_PARAM::kAlwaysUpdate))
        return nullptr;
    param.realWorld[setup] = value;
    // Keeps the state in step with the new value. Without an inverse function the old state
    // remains.
    if (param.inverseScaleFunc != nullptr)
        param.state[setup] = param.RealWorldToState(value);
    BUFFER_HEADER* buffers = UpdateParamSelf(index);
    if (differs && !displayOnly)
        m_Broadcaster.PresetModified(static_cast<EPluginSetup>(setup));
    return buffers;
}

cALGORITHM::BUFFER_HEADER* cALGORITHM::UpdateParamRequestState(unsigned long index, double state)
{
    BUFFER_HEADER* buffers = UpdateParamState(index, state);
    // Runs even when the state was refused or unchanged, so a control that already moved is set
    // back to the stored, possibly quantized, state. The lock taken inside UpdateParamState has
    // been released by now, so controls are not called under it.
    NotifyParamValue(index);
    return buffers;
}

cALGORITHM::BUFFER_HEADER* cALGORITHM::UpdateParamRequestRealWorld(unsigned long index, double value)
{
    // Tested here too because the parameter is used on the next line, before UpdateParamRealWorld
    // makes its own check.
    if (index >= m_Params.size() || !std::isfinite(value))
        return nullptr;
    m_Params[index].LimitRealWorld(value);
    BUFFER_HEADER* buffers = UpdateParamRealWorld(index, value);
    NotifyParamValue(index);
    return buffers;
}

// Tries the text as a state first and as a real-world value second; result ends up describing the
// last attempt made. When both fail, the parameter is untouched and its controls are not notified.
cALGORITHM::BUFFER_HEADER* cALGORITHM::UpdateParamFromText(unsigned long index, const ZCFixedStringBase& text,
                                                           ETranslateTextRetType& result)
{
    double state = 0;
    result = TranslateTextToState(index, text, state);
    if (result == eTextTranslated)
    {
        BUFFER_HEADER* buffers = UpdateParamState(index, state);
        NotifyParamValue(index);
        return buffers;
    }
    double value = 0;
    result = TranslateTextToRealWorld(index, text, value) ? eTextTranslated : eTextNotTranslated;
    // This route limits the value and notifies the controls itself, whereas the state route above
    // has to call NotifyParamValue separately.
    if (result == eTextTranslated)
        return UpdateParamRequestRealWorld(index, value);
    return nullptr;
}

cALGORITHM::BUFFER_HEADER* cALGORITHM::UpdateAlg()
{
    zxThread::ZCStMutexLock lock(m_ParamMutex);
    BUFFER_HEADER* buffers = UpdateAlgSelf();
    // Must come before the link update, which may rely on the group map; after the first call it
    // returns at once.
    InitLinkGroups();
    UpdateLinksFromParamsSelf(buffers != nullptr, nullptr);
    return buffers;
}

// Follows a move in progress: state, value and display change, but UpdateParamSelf and the preset
// notification are left to the UpdateParamState call that ends the drag. The result is 0 on each
// path.
int cALGORITHM::DragParam(unsigned long index, double state)
{
    if (index >= m_Params.size() || !IsLegalState(state))
        return 0;
    sCONTROL_PARAM& param = m_Params[index];
    if (HasFlag(param, sCONTROL_PARAM::kDisplayOnlyParam))
        return 0;
    const int setup = m_ActiveSetup;
    if (state != param.state[setup])
    {
        // Recorded on the first move only. Dragging 200, 400, 600 keeps 200 as the start, so the
        // whole move is measured at the end.
        if (param.dragStartState == -1)
        {
            param.dragStartState = param.state[setup];
            param.dragStartRealWorld = param.realWorld[setup];
        }
        param.state[setup] = state;
        RescaleFromState(param, setup);
        param.updateFlag = 3;
        DragParamSelf(index, state);
    }
    return 0;
}

// Notifications.

void cALGORITHM::NotifyParamValue(unsigned long index)
{
    if (index >= m_Params.size())
        return;
    // By position, so that a control that unregisters while it is told does not disturb the walk.
    const std::vector<sCONTROL_PARAM::Controller>& controllers = m_Params[index].controllers;
    // The size is read again on each pass because a control may unregister during the call. Empty
    // entries are skipped.
    for (size_t i = 0; i < controllers.size(); ++i)
        if (ZCParamControllerInterface* control = controllers[i].first)
            control->NotifySetControlValue(index, m_Params[index].state[m_ActiveSetup]);
}

void cALGORITHM::Touch(unsigned long index)
{
    TellControls(index, &ZCParamControllerInterface::NotifyTouch);
}

void cALGORITHM::Release(unsigned long index)
{
    TellControls(index, &ZCParamControllerInterface::NotifyRelease);
}

// The shared walk behind Touch and Release; the member pointer selects which notification each
// control receives.
void cALGORITHM::TellControls(unsigned long index, void (ZCParamControllerInterface::*tell)(unsigned long))
{
    if (index >= m_Params.size())
        return;
    // By position, so that a control that unregisters while it is told does not disturb the walk.
    const std::vector<sCONTROL_PARAM::Controller>& controllers = m_Params[index].controllers;
    for (size_t i = 0; i < controllers.size(); ++i)
        if (ZCParamControllerInterface* control = controllers[i].first)
            (control->*tell)(index);
}

// Sends the stored states to the controls. A setup that is not active is ignored, because
// NotifyParamValue would send the active setup's states instead.
int cALGORITHM::UpdateControlsFromParams(EPluginSetup setup)
{
    if (GetAbsoluteSetup(setup) != m_ActiveSetup)
        return 0;
    const unsigned long count = GetNumParams();
    // Three separate passes: each parameter is touched before the first value goes out and
    // released only after the last one, so the whole batch lies inside one touch.
    for (unsigned long i = 0; i < count; ++i)
        Touch(i);
    for (unsigned long i = 0; i < count; ++i)
        NotifyParamValue(i);
    for (unsigned long i = 0; i < count; ++i)
        Release(i);
    return 0;
}

// The display.

void cALGORITHM::UpdateDisplay(unsigned long index)
{
    if (index >= m_Params.size())
        return;
    // An idle pass never waits for an update in progress: the flag stays and the next pass retries.
    if (!m_ParamMutex.tryobtain())
        return;
    UpdateDisplaySelf(index);
    // Released before the display function and the controls run, so slow drawing does not hold up
    // a parameter update.
    m_ParamMutex.release();
    sCONTROL_PARAM& param = m_Params[index];
    const int setup = m_ActiveSetup;
    if (!HasFlag(param, sCONTROL_PARAM::kNoDisplay) && param.displayFunc)
    {
        // Cleared so that a display function that appends does not add to the previous text.
        // Parameters flagged kDisplayTheSame keep theirs.
        if (!HasFlag(param, sCONTROL_PARAM::kDisplayTheSame))
            param.valueString = "";
        param.displayFunc(param.state[setup], param.realWorld[setup], param.valueString);
    }
    if (m_GUI != nullptr && m_GUI->DrawsImages())
    {
        const std::vector<sCONTROL_PARAM::Controller>& controllers = param.controllers;
        for (size_t i = 0; i < controllers.size(); ++i)
            if (ZCParamControllerInterface* control = controllers[i].first)
                control->UpdatePointer(static_cast<unsigned long>(controllers[i].second));
    }
}

void cALGORITHM::DoIdle(short level)
{
    m_MeterManager.UpdateDisplay();
    const unsigned long count = GetNumParams();
    // Both bounds are needed because GetNumParams is not tied here to the size of m_Params. A flag
    // of 3 is served at levels up to 3, a flag of 1 only at level 1 or below.
    for (unsigned long i = 0; i < count && i < m_Params.size(); ++i)
        if (m_Params[i].updateFlag >= level)
            UpdateDisplay(i);
}

void cALGORITHM::RefreshAllParams()
{
    for (sCONTROL_PARAM& param : m_Params)
        param.updateFlag = 3;
}

void cALGORITHM::SetParamToUpdateFlag(unsigned long index, int value)
{
    if (index < m_Params.size())
        m_Params[index].updateFlag = value;
}

// Conversions and texts.

double cALGORITHM::StateToRealWorld(unsigned long index, double state) const
{
    // Without a scale function the result is 0, not the state itself.
    if (index >= m_Params.size() || m_Params[index].scaleFunc == nullptr)
        return 0;
    return m_Params[index].StateToRealWorld(Clamp1000(state));
}

double cALGORITHM::RealWorldToState(unsigned long index, double value) const
{
    if (index >= m_Params.size())
        return 0;
    // The result is clamped, not the input, so a value beyond the parameter's range gives an end
    // state of 0 or 1000.
    return Clamp1000(m_Params[index].RealWorldToState(value));
}

ETranslateTextRetType cALGORITHM::TranslateTextToState(unsigned long, const ZCFixedStringBase&, double&)
{
    // Declines any text and leaves the state argument alone, which sends UpdateParamFromText on to
    // its real-world attempt.
    return eTextNotTranslated;
}

bool cALGORITHM::TranslateTextToRealWorld(unsigned long index, const ZCFixedStringBase& text,
                                          double& value) const
{
    if (index >= m_Params.size())
        return false;
    const sCONTROL_PARAM& param = m_Params[index];
    value = ZUAtof(text.c_str());
    // For such a parameter "6" and "-6" both mean -6.
    if (HasFlag(param, sCONTROL_PARAM::kPositiveTextEntryToNegative))
        value = -std::fabs(value);
    // Stands for the bottom of the range, the value at state 0. It comes after the sign change so
    // that the flag above cannot alter it.
    if (text == "-Inf" || text == "-inf")
        value = param.scaleFunc != nullptr ? param.StateToRealWorld(0) : 0;
    // Checked before limiting: a value that fails is rejected outright instead of being pulled
    // into range.
    if (!param.ValidateRealWorld(value))
        return false;
    param.LimitRealWorld(value);
    return true;
}

// Gives the text for any state without changing the parameter, for example to preview a position.
// Nothing is written to out when the index is out of range or there is no display function.
void cALGORITHM::TranslateParam(unsigned long index, double state, ZCFixedStringBase& out)
{
    if (index >= m_Params.size())
        return;
    const sCONTROL_PARAM& param = m_Params[index];
    const double value = param.scaleFunc != nullptr ? param.StateToRealWorld(state) : 0;
    if (param.displayFunc)
        param.displayFunc(state, value, out);
}

// Returns a distance to add to the current state, not the new state. A direction of 0 gives 0,
// otherwise just its sign matters.
double cALGORITHM::OffsetToNextDifferentState(unsigned long index, double direction)
{
    if (direction == 0 || index >= m_Params.size())
        return 0;
    return m_Params[index].IsDiscrete() ? OffsetToNextDifferentStateDiscrete(index, direction)
                                        : OffsetToNextDifferentStateContinuouse(index, direction);
}

double cALGORITHM::OffsetToNextDifferentStateDiscrete(unsigned long index, double direction)
{
    const sCONTROL_PARAM& param = m_Params[index];
    const double step = param.stateStep != 0 ? param.stateStep : 1;
    const long states = param.numStates > 0 ? param.numStates : 1;
    const long position = static_cast<long>(param.state[m_ActiveSetup] / step);
    long next = direction > 0 ? position + 1 : position - 1;
    // Wraps at both ends. With 3 states and a step of 500, going up from 1000 turns position 2
    // into 3 % 3 = 0, an offset of -1000; going down from 0 gives -1 + 3 = 2, an offset of +1000.
    if (next < 0)
        next += states;
    else
        next %= states;
    return static_cast<double>(next - position) * step;
}

double cALGORITHM::OffsetToNextDifferentStateContinuouse(unsigned long index, double direction)
{
    const sCONTROL_PARAM& param = m_Params[index];
    const int setup = m_ActiveSetup;
    const double step = param.stateStep > 0 ? param.stateStep : 1;
    const double current = param.realWorld[setup];
    double at;
    if (direction > 0)
    {
        // Starts at the nearest grid point in the direction of travel: with a step of 1, state
        // 250.4 starts at 251 going up and 250 going down. The walk goes on while the value still
        // equals the current one, so flat stretches of the scale are passed over, and it ends at
        // the limit of the range.
        at = std::min(1000.0, std::ceil(param.state[setup] / step) * step);
        while (at < 1000 && std::fabs(param.StateToRealWorld(at) - current) <= kSameValue)
            at += step;
    }
    else
    {
        at = std::max(0.0, std::floor(param.state[setup] / step) * step);
        while (at > 0 && std::fabs(param.StateToRealWorld(at) - current) <= kSameValue)
            at -= step;
    }
    // Converted to a real-world value and back, so that the offset leads to the state that belongs
    // to the value reached.
    return param.RealWorldToState(param.StateToRealWorld(at)) - param.state[setup];
}

void cALGORITHM::GetParamValueString(unsigned long index, ZCFixedStringBase& out) const
{
    if (index < m_Params.size())
        out = m_Params[index].valueString;
}

void cALGORITHM::SetParamValueString(unsigned long index, const ZCFixedStringBase& text)
{
    if (index < m_Params.size())
        m_Params[index].valueString = text;
}

void cALGORITHM::GetParamUnitsString(unsigned long index, ZCFixedStringBase& out) const
{
    if (index < m_Params.size())
        out = m_Params[index].units;
}

void cALGORITHM::GetParamLabelString(unsigned long index, ZCFixedStringBase& out) const
{
    // Cleared first, so an index out of range gives an empty label. GetParamValueString and
    // GetParamUnitsString leave out as it was in that case.
    out = "";
    if (index < m_Params.size())
        out = m_Params[index].label;
}

// Accessors.

long cALGORITHM::GetParamIDFromName(const char* name) const
{
    if (name == nullptr)
        return -1;
    // With duplicate names the lowest index wins.
    for (size_t i = 0; i < m_Params.size(); ++i)
        if (m_Params[i].name == name)
            return static_cast<long>(i);
    return -1;
}

double cALGORITHM::GetParamState(unsigned long index) const
{
    // An index out of range gives 0, which cannot be told apart from a parameter whose state is 0.
    return index < m_Params.size() ? m_Params[index].state[m_ActiveSetup] : 0;
}

double cALGORITHM::GetParamRealWorld(unsigned long index) const
{
    return index < m_Params.size() ? m_Params[index].realWorld[m_ActiveSetup] : 0;
}

void cALGORITHM::GetParamCurrentImageIndex(unsigned long index, int& image, int& subImage) const
{
    image = m_Params[index].currentImageIndex;
    subImage = m_Params[index].currentImageSubIndex;
}

ZCParamGraphDataInterface* cALGORITHM::GetParamGraphData(unsigned long index) const
{
    return m_Params[index].GetGraphDataObject(static_cast<EPluginSetup>(m_ActiveSetup));
}

size_t cALGORITHM::GetParamGraphSize(unsigned long index) const
{
    const ZCParamGraphDataInterface* graph = GetParamGraphData(index);
    // A parameter without a graph object has size 0.
    return graph != nullptr ? graph->GetGraphSize() : 0;
}

void cALGORITHM::SetParamGraphData(unsigned long index, const ZCParamGraphDataInterface& graph,
                                   EPluginSetup setup)
{
    m_Params[index].SetGraphDataObject(static_cast<EPluginSetup>(SetupIndex(setup)), graph);
}

double cALGORITHM::UpdateMouseDeltaStep(unsigned long index, double delta) const
{
    const ZTMouseDeltaFunc function = m_Params[index].mouseDeltaFunc;
    // A parameter's own function takes the place of the default curve entirely.
    return function != nullptr ? function(delta) : DefaultMouseDelta(delta);
}

void cALGORITHM::FillMenuItemInfo(unsigned long index, PVM::ZCMenuItemInfo& item)
{
    if (index < m_Params.size())
    {
        item.flags.SetBits(PVM::kMenuItemChecked | PVM::kMenuItemExclusive);
        const sCONTROL_PARAM& param = m_Params[index];
        // The state that matches the current value, cut to a whole number: 333.3 becomes 333. It
        // travels in userData as a number, so the pointer must not be dereferenced.
        const long value = static_cast<long>(param.RealWorldToState(param.realWorld[m_ActiveSetup]));
        item.userData = reinterpret_cast<void*>(value);
    }
    // Called for an index out of range as well, so FillMenuItemInfoSelf cannot assume that the
    // fields above were filled.
    FillMenuItemInfoSelf(index, item);
}

// Link groups.

void cALGORITHM::InitLinkGroups()
{
    // The map is built once; later changes to a parameter's linkGroups have no effect on it while
    // the flag stays set.
    if (m_LinkGroupsBuilt)
        return;
    m_LinkGroups.clear();
    // A parameter listed in groups 1 and 2 becomes a member of both. Members end up in ascending
    // index order.
    for (size_t i = 0; i < m_Params.size(); ++i)
        for (int32_t group : m_Params[i].linkGroups)
            m_LinkGroups[group].members.push_back(static_cast<unsigned long>(i));
    m_LinkGroupsBuilt = true;
}

void cALGORITHM::AddLinkGroup(int group)
{
    // Assigns a fresh record, so naming a group that already exists empties it.
    m_LinkGroups[group] = LinkGroupInfo();
}
