// ZCCallBackNativeProxy: notifications to the owner's listener.
#include "hosting/callback/ZCCallBackNativeProxy.h"

namespace zxZefraV9_7
{

// Passes window, transport, control and chainer messages to m_Listener, and drops them when there
// is no listener. Most go through unchanged; positions are first turned from milliseconds into
// samples. Answers are written by the listener into the caller's variables, so without a listener
// those variables keep their old contents.
void ZCCallBackNativeProxy::ResizeWindow(ZURect<short>* rect)
{
    // The listener takes the rectangle by reference, so a null rect has to be stopped here before
    // it is dereferenced.
    if (m_Listener && rect)
        m_Listener->ResizeWindowRequest(*rect);
}

void ZCCallBackNativeProxy::OptimalViewSizeChanged(ZURect<short>* rect)
{
    // Treated as an ordinary resize request. The call is virtual, so a subclass that overrides
    // ResizeWindow changes this message too.
    ResizeWindow(rect);
}

void ZCCallBackNativeProxy::DoInGraphicContext(long (*function)(long), long argument)
{
    if (m_Listener)
        m_Listener->DoInGraphicContext(function, argument);
}

// The rectangle is ignored, as the listener's request takes none.
void ZCCallBackNativeProxy::SetSkinEvent(ZURect<short>*)
{
    if (m_Listener)
        m_Listener->ChangeSkinRequest();
}

void ZCCallBackNativeProxy::ChangeLoopCycleActive(bool active)
{
    if (m_Listener)
        m_Listener->ChangeLoopCycleActive(active);
}

void ZCCallBackNativeProxy::ChangeLoopPosition(double startMs, double endMs)
{
    // Start and end are converted separately: at 48000 samples per second, 500 ms and 2000 ms
    // become 24000 and 96000. SampleRate() is virtual and asked for each value, so an override
    // decides the rate.
    if (m_Listener)
        m_Listener->ChangeLoopPosition(startMs / 1000.0 * SampleRate(), endMs / 1000.0 * SampleRate());
}

void ZCCallBackNativeProxy::ChangePlaybackPosition(double ms)
{
    // Dividing by 1000.0 keeps fractions of a second: 1500 ms gives 1.5 s, or 72000 samples at a
    // rate of 48000.
    if (m_Listener)
        m_Listener->ChangePlaybackPosition(ms / 1000.0 * SampleRate());
}

void ZCCallBackNativeProxy::RewireActive(int* active)
{
    if (m_Listener)
        m_Listener->RewireActive(active);
}
void ZCCallBackNativeProxy::SendMIDIEvent(ZPAPI_1::ZefraMidiEvent* event)
{
    if (m_Listener)
        m_Listener->MIDIEvent(event);
}
void ZCCallBackNativeProxy::TouchControl(int control)
{
    if (m_Listener)
        m_Listener->TouchControl(control);
}

void ZCCallBackNativeProxy::ControlValueWasChanged(int control, double value)
{
    if (m_Listener)
        m_Listener->ControlValueWasChanged(control, value);
}

void ZCCallBackNativeProxy::ReleaseControl(int control)
{
    if (m_Listener)
        m_Listener->ReleaseControl(control);
}
void ZCCallBackNativeProxy::NotifyParamChange()
{
    if (m_Listener)
        m_Listener->NotifyParamChange();
}

void ZCCallBackNativeProxy::NotifyPresetMessage(int first, int second)
{
    // The cast changes how a negative first is seen: -1 reaches the listener as the largest
    // unsigned int.
    if (m_Listener)
        m_Listener->NotifyPresetMessage(static_cast<unsigned int>(first), second);
}

void ZCCallBackNativeProxy::GetChainerAudioAssignmentsNum(char* text, unsigned long* count)
{
    if (m_Listener)
        m_Listener->GetChainerAudioAssignmentsNum(text, count);
}

void ZCCallBackNativeProxy::GetChainerAudioAssignments(char* text, char* data)
{
    if (m_Listener)
        m_Listener->GetChainerAudioAssignments(text, data);
}

void ZCCallBackNativeProxy::SetMixerStructToMixer(char* text, bool* result)
{
    if (m_Listener)
        m_Listener->SetMixerStructToMixer(text, result);
}

void ZCCallBackNativeProxy::SetCInfoToMixer(char* text, char* data)
{
    if (m_Listener)
        m_Listener->SetCInfoToMixer(text, data);
}
void ZCCallBackNativeProxy::IsLegalAssignment(char* text, bool* legal)
{
    // Without a listener *legal is not written, so the caller should set it beforehand.
    if (m_Listener)
        m_Listener->IsLegalAssignment(text, legal);
}

void ZCCallBackNativeProxy::NotifyChainerInfoChanged(unsigned int selector, void* data)
{
    if (m_Listener)
        m_Listener->NotifyChainerInfoChanged(selector, data);
}

void ZCCallBackNativeProxy::ProvideShellInfo(unsigned int selector, void* data)
{
    if (m_Listener)
        m_Listener->ProvideShellInfo(selector, data);
}

} // namespace zxZefraV9_7
