// CStandardGUI_X: what the host and the algorithm ask of the GUI by control index or for the whole
// view: automation records, controller values and texts, selection, MIDI control with MIDI learn,
// the MIDI attachments kept in presets, and the sending of coefficient buffers.
#include "framework/gui/host/CStandardGUI_X.h"

#include "foundation/midi/ZefraMidiEvent.h"
#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/images/CZXImage.h"
#include "framework/gui/images/ZCZXImagesVector.h"
#include "framework/model/presets/CPresetInfo.h"
#include "framework/model/presets/sPresetData.h"
#include "pluginapi/ControllerAutomationInfoVer9.h"
#include "pluginapi/ZCDrawNode.h"

#include <cmath>

using zxZefraV9_7::ZCFixedStringBase;
using zxZefraV9_7::ZURect;
namespace zxMIDI = zxZefraV9_7::zxMIDI;

namespace
{

// Turns requests that name a control by its index in m_Controls into calls on that control, and
// carries the results back to the host. Value changes share one path: the control returns a chain
// of buffers, which ExecuteAndDisposeBuffer sends through m_ExecCallBack and gives back. MIDI
// events are first reduced to a number and a value, then matched against the event type and number
// stored in each control; learn mode, AttachMIDIToLearnMode and preset loading fill in those
// stored fields. A bad index mostly yields kIndexOutOfRange, though a few methods return quietly
// instead.
constexpr int kIndexOutOfRange = -5016;

} // namespace

// Buffers ----------------------------------------------------------------------------------------

int CStandardGUI_X::ExecuteAndDisposeBuffer(BUFFER_HEADER** chain)
{
    // An empty chain counts as success, so callers can pass on whatever a control returned without
    // testing it for null.
    if (!chain || !*chain)
        return 0;
    // With no callback nothing is sent, and the caller's pointer stays as it was; it is nulled
    // only after the host has taken the chain back.
    if (!m_ExecCallBack)
        return -1;
    const long refCon = m_Algorithm ? m_Algorithm->GetExecRefcon() : 0;
    // The order matters: selector 0 executes the chain, and selector 4 then returns it to the
    // host's pool, after which it must not be touched.
    m_ExecCallBack(0, refCon, *chain, nullptr, nullptr);
    const int result = m_ExecCallBack(4, refCon, *chain, nullptr, nullptr);
    *chain = nullptr;
    return result;
}

CStandardGUI_X::BUFFER_HEADER* CStandardGUI_X::ChainBuffers(BUFFER_HEADER* first, BUFFER_HEADER* second)
{
    return ChainThroughHost(m_ExecCallBack, m_Algorithm ? m_Algorithm->GetExecRefcon() : 0, first, second);
}

CStandardGUI_X::BUFFER_HEADER* CStandardGUI_X::ChainThroughHost(ZTExecCallBack callback, long refCon,
                                                                BUFFER_HEADER* first, BUFFER_HEADER* second)
{
    // Joining with a null side needs no host call: the other side is already the whole chain, and
    // two nulls give null.
    if (!first)
        return second;
    if (!second || !callback)
        return first;
    BUFFER_HEADER* joined = nullptr;
    // Selector 3 writes the combined chain to joined and reports success with 0. From then on the
    // caller uses only the returned pointer, not first or second.
    if (callback(3, refCon, first, second, &joined) == 0)
        return joined;
    // The host could not join them: both go back to its pool, and the gesture goes on without them.
    callback(4, refCon, first, nullptr, nullptr);
    callback(4, refCon, second, nullptr, nullptr);
    return nullptr;
}

// The pieces the input code borrows -------------------------------------------------------------

const CStandardGUI_X::ZTControls& CStandardGUI_X::InputToolbarButtons() const
{
    return m_ToolbarButtons;
}

zxUndo::ZTUndoManagerType CStandardGUI_X::InputUndoManager() const
{
    return m_UndoManager;
}

// By control index -------------------------------------------------------------------------------

void CStandardGUI_X::GetViewRect(ZURect<short>* rect) const
{
    if (rect)
        *rect = GetDrawableRect();
}

// Fills root with the view's size and one child per visible item, in a fixed order: base pictures,
// toolbar buttons, then controls. Each child is allocated here and handed to root through
// AddChild.
int CStandardGUI_X::GetDrawInstructions(zxOGL::Utils::ZCDrawNode& root)
{
    const ZURect<short>& view = GetDrawableRect();
    if (m_Algorithm)
        root.m_NodeName = m_Algorithm->GetPluginName().c_str();
    root.m_Width = view.right - view.left;
    root.m_Height = view.bottom - view.top;
    // The picture vector is looked up only if a set exists, the current index lies inside it and
    // that entry is not null; otherwise the view simply gets no picture nodes.
    if (m_CurrentImageSet && m_CurrentBasePictVec < m_CurrentImageSet->size() &&
        (*m_CurrentImageSet)[m_CurrentBasePictVec])
        for (zxZefraV9_7::CZXImageDisplayer* picture : *(*m_CurrentImageSet)[m_CurrentBasePictVec])
        {
            // The cast gives null for displayers that are not a CZXImage. Those, and images whose
            // resource ID is -1, have no ID to put in a node and are left out.
            const auto* image = dynamic_cast<const zxZefraV9_7::CZXImage*>(picture);
            if (!image || image->GetResID() == -1)
                continue;
            const ZURect<short> bounds = picture->GetBoundRect();
            auto* child = new zxOGL::Utils::ZCDrawNode();
            child->m_NodeName = "BasePict";
            child->m_X = bounds.left;
            child->m_Y = bounds.top;
            child->m_Width = bounds.right - bounds.left;
            child->m_Height = bounds.bottom - bounds.top;
            child->m_ResID = image->GetResID();
            root.AddChild(child);
        }
    for (cControl_X* button : m_ToolbarButtons)
        if (!button->GetControlFlag(eHidden))
        {
            auto* child = new zxOGL::Utils::ZCDrawNode();
            button->GetDrawInstructions(*child);
            root.AddChild(child);
        }
    // Controls flagged eChildControl are skipped at this level, so they get no node of their own
    // directly under root.
    for (cControl_X* control : m_Controls)
        if (!control->GetControlFlag(eHidden) && !control->GetControlFlag(eChildControl))
        {
            auto* child = new zxOGL::Utils::ZCDrawNode();
            control->GetDrawInstructions(*child);
            root.AddChild(child);
        }
    return 0;
}

int CStandardGUI_X::GetControlDrawInstructions(unsigned long index, zxOGL::Utils::ZCDrawNode& node)
{
    if (index >= m_Controls.size())
        return kIndexOutOfRange;
    return m_Controls[index]->GetDrawInstructions(node);
}

// Builds the control's full node first, then keeps only the direct children that have vertices.
// Deeper levels are not examined, so a child without vertices of its own is dropped whatever lies
// beneath it.
int CStandardGUI_X::GetGraphDrawInstructions(unsigned long index, zxOGL::Utils::ZCDrawNode& node)
{
    const int result = GetControlDrawInstructions(index, node);
    if (result != 0)
        return result;
    zxOGL::Utils::ZCDrawNode::ChildVec kept;
    // Each child ends up either in kept or deleted, and the swap then replaces the old list.
    // Without the swap, m_Children would still hold pointers to deleted nodes.
    for (zxOGL::Utils::ZCDrawNode* child : node.m_Children)
        if (child && child->m_VertexCount > 0)
            kept.push_back(child);
        else
            delete child;
    node.m_Children.swap(kept);
    return 0;
}

int CStandardGUI_X::GetControlAutomationInfo(ControllerAutomationInfoVer9* info)
{
    // The version is checked before any other field is read, and a null record gets the same -5017
    // as an unsupported version.
    if (!info || !cControl_X::IsControlAutomationInfoVersionSupported(info->fVersion))
        return -5017;
    // fControlIndex is signed, so negative values are refused before the cast to size_t.
    if (info->fControlIndex < 0 || static_cast<size_t>(info->fControlIndex) >= m_Controls.size())
        return kIndexOutOfRange;
    return m_Controls[static_cast<size_t>(info->fControlIndex)]->GetControlAutomationInfo(info);
}

int CStandardGUI_X::SetControllerValue(unsigned index, double value)
{
    if (index >= m_Controls.size())
        return kIndexOutOfRange;
    BUFFER_HEADER* chain = m_Controls[index]->SetControllerValue(value);
    // The outcome of the send is not passed on: 0 from this method means only that the index was
    // valid. A control that returns no chain is fine too.
    ExecuteAndDisposeBuffer(&chain);
    return 0;
}

int CStandardGUI_X::TranslateController(unsigned index, double value, ZCFixedStringBase& text)
{
    if (index >= m_Controls.size())
        return kIndexOutOfRange;
    return m_Controls[index]->TranslateController(value, text);
}

int CStandardGUI_X::SetControllerValueFromText(unsigned index, const ZCFixedStringBase& text,
                                               ETranslateTextRetType& result)
{
    if (index >= m_Controls.size())
        return kIndexOutOfRange;
    // How the text was received comes back through result, which EnterText takes; the return value
    // covers only the index.
    BUFFER_HEADER* chain = m_Controls[index]->EnterText(text, result);
    ExecuteAndDisposeBuffer(&chain);
    return 0;
}

int CStandardGUI_X::SetAutomationRefCons(unsigned index, long first, long second)
{
    if (index >= m_Controls.size())
        return kIndexOutOfRange;
    m_Controls[index]->SetAutomationRefCons(first, second);
    return 0;
}

int CStandardGUI_X::SetControlHighlightInfo(unsigned index, bool selected, bool highlight)
{
    if (index >= m_Controls.size())
        return kIndexOutOfRange;
    m_Controls[index]->SetControlHighlightInfo(selected, highlight);
    return 0;
}

void CStandardGUI_X::GetControlNameOfLength(unsigned index, int length, char* buffer) const
{
    if (index < m_Controls.size() && buffer)
        m_Controls[index]->GetControlNameOfLength(length, buffer);
}

// Finds the index by comparing addresses: each control is converted to its CSelectable base and
// compared with what CurrMaxSelected returns. -1 means the view is not initialised or the selected
// object is not one of m_Controls, for example when it is the view itself.
int CStandardGUI_X::GetSelectedController() const
{
    if (!m_Initialised)
        return -1;
    const CSelectable* top = CurrMaxSelected();
    for (size_t i = 0; i < m_Controls.size(); ++i)
        if (static_cast<const CSelectable*>(m_Controls[i]) == top)
            return static_cast<int>(i);
    return -1;
}

int CStandardGUI_X::GetNumSelectedControllers() const
{
    if (!m_Initialised)
        return 0;
    return static_cast<int>(GetNumSelectedControls(GetSelectedLevel(), GetCurrentLevel()));
}

int CStandardGUI_X::SelectControl(unsigned index)
{
    // Unlike its neighbours, this method answers a bad index with 0 and leaves the selection
    // alone.
    if (index >= m_Controls.size())
        return 0;
    // GoHome runs before the swap test, so CanSwapSelections and GetCurrentLevel see the state it
    // leaves behind. The selected list is prepared last, once the new selection is in place.
    GoHome(true);
    cControl_X* control = m_Controls[index];
    if (CSelectable::CanSwapSelections(this, control))
        CSelectable::SwapSelections(this, control);
    else
        control->SetSelection(GetCurrentLevel(), true);
    PrepereCurrSelectedList();
    return 0;
}

// MIDI -------------------------------------------------------------------------------------------

bool CStandardGUI_X::IsMIDIAttachable(const cControl_X* control)
{
    // The lead registration stands for the control towards MIDI; without one there is no parameter to
    // read, so the control takes no attachment.
    return control && control->HasValidLeadParam();
}

// Reduces an event to a number for matching and a value from 0 to 1000, returning false for other
// event types. A control change with data byte 64 gives 64 * 1000 / 127 = 503.9, cut to 503, and
// 127 gives exactly 1000.
bool CStandardGUI_X::MIDIEventNumberAndValue(const zxMIDI::ZefraMidiEvent& event, int& number, double& value)
{
    const unsigned char* bytes = event.m_message;
    switch (event.m_eventType)
    {
    case zxMIDI::eMidiNoteOn:
    case zxMIDI::eMidiControlChange:
        number = bytes[1] & 0x7F;
        value = std::trunc(bytes[2] * 1000.0 / 127.0);
        return true;
    case zxMIDI::eMidiPitchWheelChange:
        // The wheel carries no controller number, so 0 stands in for it. Matching also compares
        // the event type, which keeps it apart from note 0 and controller 0.
        number = 0;
        // 16385, not 16383: the highest wheel position gives 999.88.
        value = std::trunc((bytes[2] * 128.0 + bytes[1]) * 1000.0 / 16385.0);
        return true;
    default:
        return false;
    }
}

// Works out the new state for a parameter with discrete states. Notes and switch controllers step
// to the next state, while other controllers pick a state by position. On false, value is
// untouched and the event should change nothing. m_Algorithm is used unchecked, so callers test it
// first.
bool CStandardGUI_X::MIDIDiscreteValue(const zxMIDI::ZefraMidiEvent& event, unsigned long param, int number,
                                       double& value) const
{
    const int g = event.m_message[2];
    const int states = m_Algorithm->GetParamNumStates(param);
    const bool noteOn = event.m_eventType == zxMIDI::eMidiNoteOn;
    const bool controlSwitch = event.m_eventType == zxMIDI::eMidiControlChange &&
                               (number == 64 || number == 65 || number == 66 || number == 67 || number == 69);
    const bool isSwitch = noteOn || controlSwitch;
    // A note is on with any non-zero velocity, a switch controller from data value 64 up, because
    // only bit 0x40 is tested.
    bool on = noteOn ? (g & 0x7F) != 0 : (controlSwitch ? (g & 0x40) != 0 : true);
    // Two-state parameters replace that threshold: any non-zero data byte toggles them, so a
    // switch controller sending 10 flips two states but does not step three. Zero is ignored, so a
    // release does not toggle back.
    if (states == 2)
    {
        if ((g & 0x7F) == 0)
            return false;
        on = true;
    }
    if (isSwitch || states == 2)
    {
        if (!on || states <= 0)
            return false;
        // Stepping wraps around: with three states, state 2 gives fmod(3, 3) = 0.
        value = std::fmod(m_Algorithm->GetParamState(param) + 1, states);
        return true;
    }
    // Spreads the data byte over the states: with five states, 64 gives 64 / 127 * 4 = 2.02,
    // rounded to state 2, and 127 gives state 4.
    value = std::round((g & 0x7F) / 127.0 * (states - 1));
    return true;
}

// Returns the index of the first control in learn mode, not a flag. Index 0 is a valid answer, so
// callers must test for >= 0.
int CStandardGUI_X::IsInMIDILearnMode() const
{
    for (size_t i = 0; i < m_Controls.size(); ++i)
        if (m_Controls[i]->GetMIDILearnMode())
            return static_cast<int>(i);
    return -1;
}

int CStandardGUI_X::MidiProcessControlChange(zxMIDI::ZefraMidiEvent& event)
{
    bool consumed = false;
    return MidiProcessControlChange(event, consumed);
}

// Handles one event in one of two ways: while a control is learning, the event can only become its
// attachment; otherwise it sets every control attached to it. consumed turns true only when an
// attachment was made or a value was set.
int CStandardGUI_X::MidiProcessControlChange(zxMIDI::ZefraMidiEvent& event, bool& consumed)
{
    consumed = false;
    int number = 0;
    double v = 0;
    if (!m_Algorithm || !MIDIEventNumberAndValue(event, number, v))
        return 0;
    const int learning = IsInMIDILearnMode();
    if (learning >= 0)
    {
        cControl_X* control = m_Controls[static_cast<size_t>(learning)];
        // A control that already has an attachment is not overwritten; the event is left
        // unconsumed and learn mode stays on.
        if (!IsMIDIAttachable(control) || control->GetMIDIControlID() != -1)
            return 0;
        const unsigned long lead = static_cast<unsigned long>(control->GetLeadParamIndex());
        // Type 0 marks the parameters handled by MIDIDiscreteValue. Notes may attach only to
        // those, since a note steps through states; for other types the control keeps waiting for
        // a different event.
        if (m_Algorithm->GetParamType(lead) != 0 && event.m_eventType == zxMIDI::eMidiNoteOn)
            return 0;
        control->SetMIDIControlID(number);
        control->SetMIDIEventType(static_cast<int>(event.m_eventType));
        control->SetMIDIChannel(0);
        control->SetMIDILearnMode(false);
        consumed = true;
        return 0;
    }
    int result = 0;
    for (size_t i = 0; i < m_Controls.size(); ++i)
    {
        cControl_X* control = m_Controls[i];
        // Several controls may share one event, so the loop continues after a match. The stored
        // channel takes no part in the comparison.
        if (control->GetMIDIEventType() != static_cast<int>(event.m_eventType) ||
            control->GetMIDIControlID() != number || !IsMIDIAttachable(control))
            continue;
        const unsigned long lead = static_cast<unsigned long>(control->GetLeadParamIndex());
        double f = v;
        // Discrete parameters replace the 0 to 1000 value with a state number. When the event
        // gives no new state, the control is skipped without being counted as consumed.
        if (m_Algorithm->GetParamType(lead) == 0 && !MIDIDiscreteValue(event, lead, number, f))
            continue;
        consumed = true;
        result = SetControllerValue(static_cast<unsigned>(i), f);
        // Touch and Release must stay paired around the notification; leaving the loop body
        // between them would leave the parameter touched.
        m_Algorithm->Touch(lead);
        m_Algorithm->NotifyParamValue(lead);
        m_Algorithm->Release(lead);
    }
    return result;
}

// Reports which controls an event would reach and the value it would give, without changing any of
// them. Matches are appended, so indexes keeps whatever the caller had in it. There is one value
// for all matches, so the last control to supply one wins.
int CStandardGUI_X::GetMIDIEventControls(const zxMIDI::ZefraMidiEvent& event, std::vector<unsigned>& indexes,
                                         double& value, bool& toggle)
{
    int number = 0;
    double v = 0;
    if (!m_Algorithm || !MIDIEventNumberAndValue(event, number, v))
        return 0;
    if (event.m_eventType != zxMIDI::eMidiPitchWheelChange && number == 127)
        return 0;
    for (size_t i = 0; i < m_Controls.size(); ++i)
    {
        cControl_X* control = m_Controls[i];
        if (control->GetMIDIEventType() != static_cast<int>(event.m_eventType) ||
            control->GetMIDIControlID() != number || !IsMIDIAttachable(control))
            continue;
        // The index is recorded before the value is worked out, so a control is listed even when
        // the event gives it no new state.
        indexes.push_back(static_cast<unsigned>(i));
        const unsigned long lead = static_cast<unsigned long>(control->GetLeadParamIndex());
        if (m_Algorithm->GetParamType(lead) != 0)
        {
            value = v;
            continue;
        }
        // toggle is both input and output. The caller passes true to have discrete states worked
        // out; a zero data byte on a two-state parameter turns it false, and discrete controls
        // later in the loop are then skipped as well.
        if (!toggle)
            continue;
        if (m_Algorithm->GetParamNumStates(lead) == 2 && (event.m_message[2] & 0x7F) == 0)
        {
            toggle = false;
            continue;
        }
        double f = value;
        if (MIDIDiscreteValue(event, lead, number, f))
            value = f;
    }
    return 0;
}

// Attaches an event type and number directly, without waiting for an event or requiring learn
// mode. Only a bad index is reported; an existing attachment, or a note for a parameter that is
// not discrete, leaves the control unchanged and returns 0.
int CStandardGUI_X::AttachMIDIToLearnMode(unsigned eventType, int number, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_Controls.size())
        return kIndexOutOfRange;
    cControl_X* control = m_Controls[static_cast<size_t>(index)];
    if (!m_Algorithm || !IsMIDIAttachable(control) || control->GetMIDIControlID() != -1)
        return 0;
    const unsigned long lead = static_cast<unsigned long>(control->GetLeadParamIndex());
    if (m_Algorithm->GetParamType(lead) == 0 || eventType != zxMIDI::eMidiNoteOn)
    {
        control->SetMIDIControlID(number);
        control->SetMIDIEventType(static_cast<int>(eventType));
        control->SetMIDIChannel(0);
        control->SetMIDILearnMode(false);
    }
    return 0;
}

// An ID of -1 is what marks a control as unattached. The event type and channel may keep old
// values, because event numbers run from 0 to 127 and so never match -1.
void CStandardGUI_X::ClearMidiControlsAttachment()
{
    for (cControl_X* control : m_Controls)
        control->SetMIDIControlID(-1);
}

// The preset is not consulted: all controls lose their attachment.
void CStandardGUI_X::ClearMidiControlsAttachment(CPresetInfo*)
{
    ClearMidiControlsAttachment();
}

// Appends one record for each attached control that carries eSaveMIDIAttachment, without emptying
// m_Controls in data first. Records identify controls by name rather than index, which is how
// LoadControlsFromPreset finds them again.
int CStandardGUI_X::SaveControlsToPreset(sPresetData& data, EPluginSetup, EPluginSetup)
{
    for (const cControl_X* control : m_Controls)
    {
        if (control->GetMIDIControlID() == -1 || !control->GetControlFlag(eSaveMIDIAttachment))
            continue;
        sPresetControlData record;
        record.m_ControlName = control->GetNamePtr().c_str();
        record.m_MIDIChannel = control->GetMIDIChannel();
        record.m_MIDIEventType = control->GetMIDIEventType();
        record.m_MIDIControlID = control->GetMIDIControlID();
        data.m_Controls.push_back(record);
    }
    return 0;
}

int CStandardGUI_X::SaveControlsToPreset(CPresetInfo* preset)
{
    // Only the last data block receives the records, so it must exist before this call; with no
    // block, nothing is saved and 0 is returned.
    if (!preset || preset->m_PresetData.empty() || !preset->m_PresetData.back())
        return 0;
    sPresetData& block = *preset->m_PresetData.back();
    return SaveControlsToPreset(block, block.m_Setup, block.m_Setup);
}

// Applies records on top of the present state: controls the preset does not mention keep their
// attachments, so clear them first if only the preset's should remain. If two records name the
// same control, the later one wins.
int CStandardGUI_X::LoadControlsFromPreset(const sPresetData* data, EPluginSetup, EPluginSetup)
{
    if (!data)
        return 0;
    for (const sPresetControlData& record : data->m_Controls)
    {
        // A name that matches no control may come back as null; IsMIDIAttachable tests for that
        // before looking for a lead parameter.
        cControl_X* control = GetControlPtrByName(record.m_ControlName.c_str());
        // Preset files come from outside: a name that belongs to a control without a parameter to
        // stand for it attaches nothing.
        if (!IsMIDIAttachable(control))
            continue;
        control->SetMIDIControlID(record.m_MIDIControlID);
        control->SetMIDIChannel(record.m_MIDIChannel);
        control->SetMIDIEventType(record.m_MIDIEventType);
    }
    return 0;
}

int CStandardGUI_X::LoadControlsFromPreset(CPresetInfo*, sPresetData* data, EPluginSetup setup)
{
    return LoadControlsFromPreset(data, setup, setup);
}
