// ZCCallBackNativeProxy: the host callback of one hosted instance: memory messages as its native
// parent does, window, control and chainer messages to the owner's listener.
#pragma once

#include "hosting/callback/CPluginInterface.h"
#include "hosting/callback/ZCCallBackNative.h"

namespace zxZefraV9_7
{

class ZCCallBackNativeProxy : public ZCCallBackNative
{
public:
    // The sample rate turns the plug-in's millisecond positions into samples; it is asked afresh
    // for every position through SampleRate().
    ZCCallBackNativeProxy(ZCProcessMemoryNative& memory, CPluginInterface::CListener* listener)
        : ZCCallBackNative(memory), m_Listener(listener)
    {
    }

    void SetSampleRate(int rate) { m_SampleRate = rate; }
    virtual int SampleRate() const { return m_SampleRate; }

    void ResizeWindow(ZURect<short>* rect) override;
    void OptimalViewSizeChanged(ZURect<short>* rect) override;
    void DoInGraphicContext(long (*function)(long), long argument) override;
    void SetSkinEvent(ZURect<short>* rect) override;
    void SetRefreshEvent() override {}
    // Does nothing: an early idle call is not made.
    void ForceDoIdleEvent() override {}
    void ChangeLoopCycleActive(bool active) override;
    void ChangeLoopPosition(double startMs, double endMs) override;
    void ChangePlaybackPosition(double milliseconds) override;
    void RewireActive(int* active) override;
    void SendMIDIEvent(ZPAPI_1::ZefraMidiEvent* event) override;
    void TouchControl(int control) override;
    void ControlValueWasChanged(int control, double value) override;
    void ReleaseControl(int control) override;
    void NotifyParamChange() override;
    void NotifyPresetMessage(int first, int second) override;
    void GetChainerAudioAssignmentsNum(char* text, unsigned long* count) override;
    void GetChainerAudioAssignments(char* text, char* data) override;
    void SetMixerStructToMixer(char* text, bool* result) override;
    void SetCInfoToMixer(char* text, char* data) override;
    void IsLegalAssignment(char* text, bool* legal) override;
    void NotifyChainerInfoChanged(unsigned int selector, void* data) override;
    void ProvideShellInfo(unsigned int selector, void* data) override;

private:
    CPluginInterface::CListener* m_Listener;
    int m_SampleRate = 48000;
};

} // namespace zxZefraV9_7
