// ZCTrelliqRack: the controller strip (entries 0-15 are the chainer's automation controls 10-25),
// the gain sliders, MIDI pick-up and the selected plug-in control.
#include "engine/core/rack/ZCTrelliqRack.h"

#include "engine/core/core/ZCTrelliqCore.h"
#include "engineshared/utils/ZUMidiControlValue.h"
#include "hosting/objects/CZefraPlugin.h"
#include "hosting/objects/CZefraPluginAutomation.h"
#include "hosting/objects/CZefraPluginCore.h"
#include "pluginapi/ZSChainerInfo.h"

#include <cmath>
#include <cstring>

using namespace zxZefraV9_7;

namespace
{
// Links the strip's sixteen entries, the two gain sliders and the selected plug-in control to the
// chainer's automation. Names and states are read through the chainer's automation object; changes
// go back through SetControl or as records handed to the core's SetChainerInfo.
// HandlePageTableControls must have filled an entry before SetControllerValue will move it. MIDI
// pick-up keeps a takeover state per strip entry and per gain, and TakeoverStep holds incoming
// positions back until they meet the control's current value.
const int kFirstStripControl = 10;
const int kStripEntries = 16;
// The two step codes lie just above kMidiMax (0x4000 is 16384), so they cannot be mistaken for a
// slider position.
const int kStepUp = 0x4000;
const int kStepDown = 0x4001;
const int kMidiMax = 16383;
// The selector decides what SetChainerInfo is handed below: a ControllerAutomationInfoVer9 for 1,
// a ZSChainerInfo for 9, and a null pointer for 3 and 8.
const unsigned kSelectorSelectedValue = 1;
const unsigned kSelectorClearSelected = 3;
const unsigned kSelectorDeselectControls = 8;
const unsigned kSelectorControllerValue = 9;

bool ValidEntry(int n)
{
    return n >= 0 && n < kStripEntries;
}

double Clamp(double v, double lo, double hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}
} // namespace

// Resets the entries in place and leaves the list's length alone, so methods that insist on
// sixteen entries still accept it afterwards.
void ZCTrelliqRack::ClearAutomationControlInfoList()
{
    for (ZCTQ_AUTOMATABLE_CONTROL_NAME_INFO& entry : m_ControlNames)
        entry = ZCTQ_AUTOMATABLE_CONTROL_NAME_INFO();
}

// The record is emptied before the chainer is tested, so a caller that ignores the -1 still reads
// defined values rather than those of an earlier query.
int ZCTrelliqRack::QueryControlInfo(int control, ControllerAutomationInfoVer9& info)
{
    info = EmptyControlInfo();
    if (m_Chainer == nullptr)
        return -1;
    const int err = m_Chainer->Automation()->GetControlAutomationInfo(control, &info);
    if (err != eNoErr)
        Log("Automation()->GetControlAutomationInfo() failed", __LINE__);
    return err;
}

int ZCTrelliqRack::SetControl(int control, double value)
{
    return m_Chainer != nullptr ? m_Chainer->Automation()->SetControllerValue(control, value) : -1;
}

// Serves two purposes by the entry's state: the first successful call for a control stores its
// names, and later calls report a changed value to the engine's callback. Control 10 maps to entry
// 0 and control 25 to entry 15; control 26 would give 16 and is refused.
int ZCTrelliqRack::HandlePageTableControls(int control)
{
    const int n = control - kFirstStripControl;
    if (!ValidEntry(n) || m_Chainer == nullptr)
        return -1;
    if (m_ControlNames.size() != size_t(kStripEntries))
        m_ControlNames.resize(kStripEntries);
    ControllerAutomationInfoVer9 info = EmptyControlInfo();
    const int err = QueryControlInfo(control, info);
    ZCTQ_AUTOMATABLE_CONTROL_NAME_INFO& entry = m_ControlNames[size_t(n)];
    // A change that does not come from SetControllerValue makes the slider's position out of date,
    // so pick-up starts again. While that method is setting the value, the takeover state must
    // survive, or each MIDI move would undo its own pick-up.
    if (!m_SettingControllerValue)
        entry.takeover = 0;
    // A named entry keeps its names; the callback gets the strip index, not the control number.
    if (entry.valid)
    {
        int index = n;
        m_Engine->DoCallback(TQC_REASON_ControlValueChanged, &index);
        return err;
    }
    // With no name to store the entry stays invalid, so a later call for the same control tries
    // again.
    if (err != eNoErr || info.fName[0] == 0)
        return err;
    char* shortName = nullptr;
    CZefraPluginAutomation* automation = m_Chainer->Automation();
    // Asks for a short name of 4 characters, then 3, then 1. The pointer is nulled before each
    // retry, so a value left by a failed call is not taken for a name.
    if (automation->GetControlNameOfLength(control, 4, &shortName) != eNoErr || shortName == nullptr)
    {
        shortName = nullptr;
        if (automation->GetControlNameOfLength(control, 3, &shortName) != eNoErr || shortName == nullptr)
        {
            shortName = nullptr;
            if (automation->GetControlNameOfLength(control, 1, &shortName) != eNoErr || shortName == nullptr)
            {
                Log("Automation()->GetControlNameOfLength() FAILED, Unable to retrieve control's short name",
                    __LINE__);
                return eNoErr;
            }
        }
    }
    // Copying at most 31 characters into a zeroed buffer of 32 guarantees the terminator, so
    // longer names are cut.
    char name[32] = {0};
    std::strncpy(name, info.fName, sizeof name - 1);
    entry.valid = true;
    entry.fullName = name;
    char cut[32] = {0};
    std::strncpy(cut, shortName, sizeof cut - 1);
    entry.shortName = cut;
    entry.takeover = 0;
    return eNoErr;
}

// The caller's buffer must hold 32 bytes: strncpy fills the full width, padding a short name with
// zeros.
int ZCTrelliqRack::GetControlFullNameFromIndex(int n, char* out)
{
    if (out == nullptr || !ValidEntry(n) || m_ControlNames.size() != size_t(kStripEntries))
        return -1;
    std::strncpy(out, m_ControlNames[size_t(n)].fullName.c_str(), 32);
    out[31] = 0;
    return eNoErr;
}

// Each argument must point to eight rows of 33 characters. Entries 0-7 go to the first block and
// 8-15 to the second, so entry 11 lands in second[3].
int ZCTrelliqRack::GetControlsShortNames(char (*first)[33], char (*second)[33])
{
    if (first == nullptr || second == nullptr || m_ControlNames.size() != size_t(kStripEntries))
        return -1;
    for (int n = 0; n < kStripEntries; ++n)
    {
        char* slot = n < 8 ? first[n] : second[n - 8];
        std::memset(slot, 0, 33);
        std::strncpy(slot, m_ControlNames[size_t(n)].shortName.c_str(), 32);
    }
    return eNoErr;
}

// An index outside the strip is not an error here: the caller gets eNoErr with -1.0 as the mark
// for no value.
int ZCTrelliqRack::GetControllerValue(int n, double* out)
{
    if (out == nullptr)
        return -1;
    *out = -1.0;
    if (!ValidEntry(n))
        return eNoErr;
    ControllerAutomationInfoVer9 info = EmptyControlInfo();
    const int err = QueryControlInfo(n + kFirstStripControl, info);
    *out = err == eNoErr ? info.fCurrentState : -1.0;
    return err;
}

// Both buffers must hold 32 bytes. The result is that of the translation; a failed query only
// shows in the log and in the texts.
int ZCTrelliqRack::GetControlValueAndUnit(int n, char* valueText, char* unitText)
{
    if (!ValidEntry(n) || valueText == nullptr || unitText == nullptr || m_Chainer == nullptr)
        return -1;
    ControllerAutomationInfoVer9 info = EmptyControlInfo();
    QueryControlInfo(n + kFirstStripControl, info);
    char text[32] = {0};
    const int err =
        m_Chainer->Automation()->TranslateController(n + kFirstStripControl, info.fCurrentState, text, 31);
    if (err != eNoErr)
        Log("Automation()->TranslateController() failed", __LINE__);
    text[31] = 0;
    std::strcpy(valueText, text);
    std::memset(unitText, 0, 32);
    std::strncpy(unitText, info.fUnits, 31);
    return err;
}

// Width, in MIDI steps, of the zone in which a slider counts as having met the control. Two states
// give ceil(8191.5) = 8192, while a control without states gets 16.383.
double ZCTrelliqRack::PickUpWindow(int states)
{
    return states > 0 ? std::ceil(double(kMidiMax) / states) : double(kMidiMax) / 1000.0;
}

// State 0 is undecided, 1 waits for the slider to come down, 2 waits for it to come up, and 3
// means picked up. With current 8000 and window 16.383, a first position of 8010 gives 3, 9000
// gives 1 and 7000 gives 2; from state 1 the slider must then reach 8000 or less.
int ZCTrelliqRack::TakeoverStep(int state, int current, double window, int incoming)
{
    switch (state)
    {
    case 0:
        if (current <= incoming && incoming < current + window)
            return 3;
        return incoming >= current + window ? 1 : 2;
    case 1:
        return incoming <= current ? 3 : 1;
    case 2:
        return incoming >= current ? 3 : 2;
    default:
        return 3;
    }
}

bool ZCTrelliqRack::MidiPickUpOn() const
{
    return m_Engine != nullptr && m_Engine->GetMidiPickupMode() == 1;
}

// Moves a strip control from a MIDI position or a step code. An entry without stored names is
// passed over with eNoErr.
int ZCTrelliqRack::SetControllerValue(int n, int midiValue, bool pickUp)
{
    if (!ValidEntry(n) || m_ControlNames.size() != size_t(kStripEntries) || !m_ControlNames[size_t(n)].valid)
        return eNoErr;
    ZCTQ_AUTOMATABLE_CONTROL_NAME_INFO& entry = m_ControlNames[size_t(n)];
    const int control = n + kFirstStripControl;
    ControllerAutomationInfoVer9 info = EmptyControlInfo();
    const int queried = QueryControlInfo(control, info);
    const int states = info.fNumberOfStates;
    double value = -1.0;
    if (midiValue == kStepUp || midiValue == kStepDown)
    {
        value = info.fCurrentState + (midiValue == kStepUp ? 1 : -1);
        // Adding the number of states before the remainder keeps a step down from going negative.
        // With 5 states, 4 up gives 10 % 5 = 0 and 0 down gives 4 % 5 = 4. Controls without states
        // stop at 0 and 1000 instead.
        if (states > 0)
            value = double((int(value) + states) % states);
        else
            value = Clamp(value, 0.0, 1000.0);
    }
    else
    {
        ConvertMidiDataToControlValue(states, midiValue, value);
        // Step codes never get here, since they are relative and need no pick-up. Once the state
        // is 3, positions pass straight through until HandlePageTableControls resets it.
        if (MidiPickUpOn() && entry.takeover != 3 && pickUp)
        {
            int current = 0;
            ConvertControlValueToMidiData(states, int(info.fCurrentState), current);
            entry.takeover = TakeoverStep(entry.takeover, current, PickUpWindow(states), midiValue);
            if (entry.takeover != 3)
                return queried;
        }
    }
    // The flag stays up until after ReleaseControl, so a change notice arriving during either call
    // leaves the takeover state alone.
    m_SettingControllerValue = true;
    const int err = SetControl(control, value);
    if (err != eNoErr)
        Log("Automation()->SetControllerValue() failed, Failed to set control value", __LINE__);
    else
        ReleaseControl(control);
    m_SettingControllerValue = false;
    return err;
}

// Each key press moves the control to its next value and returns to 0 after the last one.
int ZCTrelliqRack::SetControlValueByKeyboard(int n)
{
    if (!ValidEntry(n) || m_Chainer == nullptr)
        return -1;
    const int control = n + kFirstStripControl;
    ControllerAutomationInfoVer9 info = EmptyControlInfo();
    QueryControlInfo(control, info);
    const int s = info.fNumberOfStates;
    const double v = info.fCurrentState;
    double value = 0.0;
    if (s == 2)
        value = v == 0.0 ? 1000.0 : 0.0;
    else if (s == 0)
        value = v >= 1000.0 ? 0.0 : Clamp(double(int(v + 8)), 0.0, 1000.0);
    else if (s == 1)
        value = -1.0;
    else
    {
        // Takes the current state as an index and computes the next one's place on the 0 to 1000
        // scale. With 5 states, index 2 gives 500 + 250 = 750, and index 4 gives 1250, which wraps
        // to 0.
        value = double(int(v * 1000.0 / (s - 1) + (1000 / (s - 1))));
        if (value > 1000.0)
            value = 0.0;
    }
    const int err = SetControl(control, value);
    if (err == eNoErr)
    {
        int index = n;
        m_Engine->DoCallback(TQC_REASON_ControlValueChanged, &index);
    }
    return err;
}

// A midiValue of -1 toggles the gain between 0 and 1000, the step codes move it by one, and other
// values are slider positions subject to pick-up.
int ZCTrelliqRack::MoveGainSlider(int gainType, int midiValue)
{
    if (gainType != 1 && gainType != 2)
        return eNoErr;
    if (m_Chainer == nullptr)
        return -1;
    const int control = GetAutoControl(gainType == 1 ? "Input Gain" : "Output Gain");
    // The references select one gain's own pick-up state, so the code below serves both sliders
    // without mixing them.
    int& takeover = gainType == 1 ? m_InputGainTakeover : m_OutputGainTakeover;
    double& last = gainType == 1 ? m_LastInputGain : m_LastOutputGain;
    ControllerAutomationInfoVer9 info = EmptyControlInfo();
    const int queried = QueryControlInfo(control, info);
    const int states = info.fNumberOfStates;
    double value = 0.0;
    const bool ordinary = midiValue != -1 && midiValue != kStepUp && midiValue != kStepDown;
    if (midiValue == -1)
        value = info.fCurrentState > 0.0 ? 0.0 : 1000.0;
    else if (!ordinary)
        value = info.fCurrentState + (midiValue == kStepUp ? 1 : -1);
    else
        ConvertMidiDataToControlValue(states, midiValue, value);
    if (ordinary && MidiPickUpOn())
    {
        int current = 0;
        ConvertControlValueToMidiData(states, int(info.fCurrentState), current);
        // A state that differs from the last value sent from here means the gain was moved some
        // other way, so the slider must meet it again: last 400 and now 650 drops takeover from 3
        // to 0.
        if (info.fCurrentState != last && takeover == 3)
            takeover = 0;
        takeover = TakeoverStep(takeover, current, PickUpWindow(states), midiValue);
        if (takeover != 3)
            return queried;
        const int err = SetControl(control, value);
        last = value;
        return err;
    }
    return SetControl(control, value);
}

int ZCTrelliqRack::InitializeGainThrasholds()
{
    if (MidiPickUpOn())
    {
        m_InputGainTakeover = 0;
        m_OutputGainTakeover = 0;
        m_LastInputGain = -1.0;
        m_LastOutputGain = -1.0;
    }
    return eNoErr;
}

// Compares up to the full width of the name field, so a mere prefix does not match. The first
// match wins, and -1 means no such control.
int ZCTrelliqRack::GetAutoControl(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (const ControllerAutomationInfoVer9& info : m_AutomatableControls)
        if (std::strncmp(info.fName, name, sizeof info.fName) == 0)
            return info.fControlIndex;
    return -1;
}

int ZCTrelliqRack::SendControllerValueDirect(const char* name, double value, long reference)
{
    if (m_Chainer == nullptr)
        return -1;
    const int control = GetAutoControl(name);
    if (control < 0)
        return -1;
    // The reference is set before the value, so it is already in place when the change takes
    // effect.
    m_Chainer->Automation()->SetAutomationRefCons(control, reference, 0);
    return SetControl(control, value);
}

int ZCTrelliqRack::SendControllerValue(int value, int slot)
{
    if (m_Chainer == nullptr)
        return -1;
    ZSChainerInfo record{};
    record.fKind = 1;
    record.fSlot = slot;
    record.fSecondSlot = -1;
    record.fSpare = -1;
    record.fSubCode = -1;
    record.fFirstValue = value;
    record.fSecondValue = -1;
    record.fMemObj = nullptr;
    return m_Chainer->Core()->SetChainerInfo(kSelectorControllerValue, &record);
}

int ZCTrelliqRack::DeselectControls()
{
    return m_Chainer != nullptr ? m_Chainer->Core()->SetChainerInfo(kSelectorDeselectControls, nullptr) : -1;
}

int ZCTrelliqRack::ClearSelectedControls()
{
    return m_Chainer != nullptr ? m_Chainer->Core()->SetChainerInfo(kSelectorClearSelected, nullptr) : -1;
}

// Starts from an empty record, so having no chainer, no selection or a failed query does not leave
// the previously selected control behind.
void ZCTrelliqRack::RefreshSelectedControlInfo()
{
    m_SelectedControl = EmptyControlInfo();
    if (m_Chainer == nullptr)
        return;
    int control = -1;
    if (m_Chainer->Automation()->GetSelectedControl(control) != eNoErr || control < 0)
        return;
    ControllerAutomationInfoVer9 info = EmptyControlInfo();
    if (m_Chainer->Automation()->GetControlAutomationInfo(control, &info) == eNoErr)
    {
        m_SelectedControl = info;
        // The index is set from the selection itself because UpdateSelectedPluginParameter
        // addresses the control by it.
        m_SelectedControl.fControlIndex = control;
    }
}

int ZCTrelliqRack::GetTypeOfSelectedPluginControl(int* out)
{
    if (out == nullptr || m_Chainer == nullptr)
        return -1;
    RefreshSelectedControlInfo();
    const int states = m_SelectedControl.fNumberOfStates;
    *out = states == 0 ? 1 : states == 2 ? 2 : 3;
    return eNoErr;
}

int ZCTrelliqRack::UpdateSelectedPluginParameter(int delta)
{
    if (m_Chainer == nullptr)
        return -1;
    RefreshSelectedControlInfo();
    const int states = m_SelectedControl.fNumberOfStates;
    double value = m_SelectedControl.fCurrentState + delta;
    // Going up wraps and going down stops at 0: with 5 states, 4 + 1 gives 5 % 5 = 0, while 0 - 1
    // leaves a remainder of -1, which the clamp raises to 0.
    if (states > 1)
        value = Clamp(double(int(value) % states), 0.0, double(states - 1));
    else
        value = Clamp(value, 0.0, 1000.0);
    // Only the control's index, its reference and the new value are filled in; the rest of the
    // record is sent as zeros.
    ControllerAutomationInfoVer9 record;
    std::memset(&record, 0, sizeof record);
    record.fControlIndex = m_SelectedControl.fControlIndex;
    record.fAutomationRef2 = m_SelectedControl.fAutomationRef2;
    record.fCurrentState = value;
    m_UpdatingSelectedParameter = true;
    m_Chainer->Core()->SetChainerInfo(kSelectorSelectedValue, &record);
    m_UpdatingSelectedParameter = false;
    return eNoErr;
}
