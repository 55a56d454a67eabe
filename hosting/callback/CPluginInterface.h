// CPluginInterface: the plug-in object's interfaces. Here CListener, through which an instance
// reports to its owner (window resizing, control touches and changes, MIDI, chainer notifications),
// and CMeters, through which the owner reads the instance's meters.
#pragma once

#include "foundation/base/ZURect.h"
#include "pluginapi/ZefraMeterInfo.h"

namespace ZPAPI_1
{
struct ZefraMidiEvent;
}

namespace zxZefraV9_7
{

class ZCPluginInstanceProxy;

class CPluginInterface
{
public:
    // Implemented by the owner of a plug-in object (the rack, the automixer host); every operation
    // does nothing unless overridden.
    class CListener
    {
    public:
        virtual ~CListener() = default;
        virtual void GetChainerAudioAssignmentsNum(char*, unsigned long*) {}
        virtual void GetChainerAudioAssignments(char*, char*) {}
        virtual void SetMixerStructToMixer(char*, bool*) {}
        virtual void SetCInfoToMixer(char*, char*) {}
        virtual void IsLegalAssignment(char*, bool*) {}
        virtual void ChangeSkinRequest() {}
        virtual void ResizeWindowRequest(const ZURect<short>&) {}
        virtual void DoInGraphicContext(long (*)(long), long) {}
        virtual void FinishCreateRequest(ZCPluginInstanceProxy*) {}
        virtual void MIDIEvent(ZPAPI_1::ZefraMidiEvent*) {}
        virtual void RewireActive(int*) {}
        virtual void ChangeLoopCycleActive(bool) {}
        virtual void TouchControl(int) {}
        virtual void ControlValueWasChanged(int, double) {}
        virtual void ReleaseControl(int) {}
        virtual void NotifyParamChange() {}
        virtual void NotifyPresetMessage(unsigned int, int) {}
        virtual void NotifyChainerInfoChanged(unsigned int, void*) {}
        virtual void ProvideShellInfo(unsigned int, void*) {}
        virtual void ChangeLoopPosition(double, double) {}
        virtual void ChangePlaybackPosition(double) {}
    };

    // The meters of a hosted instance; every result is a ZTErr.
    class CMeters
    {
    public:
        virtual ~CMeters() = default;
        virtual int MetersGetInfo(int meter, ZefraMeterInfo& info) = 0;
        virtual int MetersGetValue(int meter, double* value, int* clip) = 0;
        virtual int MetersResetClip(int meter) = 0;
        virtual int MetersReadFromDSP() = 0;
        virtual int MetersGetNumber(unsigned int& count) = 0;
    };
};

} // namespace zxZefraV9_7
