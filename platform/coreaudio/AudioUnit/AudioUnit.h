// The output audio unit of the stand-in (the HAL kind): found and opened through the component
// calls, bound to one device, and driven by that device's I/O thread once per hardware buffer.
#pragma once

#include <CoreAudio/CoreAudio.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef struct ComponentDescription
    {
        OSType componentType;
        OSType componentSubType;
        OSType componentManufacturer;
        UInt32 componentFlags;
        UInt32 componentFlagsMask;
    } ComponentDescription;

    typedef struct TQComponentStandIn* Component;
    typedef struct TQOutputUnitStandIn* ComponentInstance;
    typedef ComponentInstance AudioUnit;
    typedef UInt32 AudioUnitPropertyID;
    typedef UInt32 AudioUnitScope;
    typedef UInt32 AudioUnitElement;
    typedef UInt32 AudioUnitRenderActionFlags;

    enum
    {
        kAudioUnitType_Output = TQ_FOURCC('a', 'u', 'o', 'u'),
        kAudioUnitSubType_HALOutput = TQ_FOURCC('a', 'h', 'a', 'l'),
        kAudioUnitManufacturer_Apple = TQ_FOURCC('a', 'p', 'p', 'l'),

        kAudioUnitScope_Global = 0,
        kAudioUnitScope_Input = 1,
        kAudioUnitScope_Output = 2,

        kAudioUnitProperty_StreamFormat = 8,
        kAudioUnitProperty_MaximumFramesPerSlice = 14,
        kAudioUnitProperty_SetRenderCallback = 23,
        kAudioUnitProperty_RenderQuality = 26,
        kAudioOutputUnitProperty_CurrentDevice = 2000,
        kAudioOutputUnitProperty_EnableIO = 2003,
        kAudioOutputUnitProperty_SetInputCallback = 2005,
        // The stand-in's own (an AURenderCallbackStruct, global scope): called on the I/O thread once
        // a buffer the unit's procedure ran has been handed back to the device, with the buffer's
        // time stamp and frames and no data; what it does delays no buffer.
        kTQOutputUnitProperty_HandedBackCallback = TQ_FOURCC('t', 'q', 'h', 'b'),

        kAudioUnitErr_InvalidProperty = -10879,
        kAudioUnitErr_InvalidParameter = -10878,
        kAudioUnitErr_InvalidElement = -10877,
        kAudioUnitErr_NoConnection = -10876,
        kAudioUnitErr_FormatNotSupported = -10868,
        kAudioUnitErr_Uninitialized = -10867,
        kAudioUnitErr_InvalidScope = -10866,
        kAudioUnitErr_CannotDoInCurrentContext = -10863,
        kAudioUnitErr_InvalidPropertyValue = -10851,
        badComponentInstance = -2147450879 // 0x80008001
    };

    typedef OSStatus (*AURenderCallback)(void* inRefCon, AudioUnitRenderActionFlags* ioActionFlags,
                                         const AudioTimeStamp* inTimeStamp, UInt32 inBusNumber,
                                         UInt32 inNumberFrames, AudioBufferList* ioData);

    typedef struct AURenderCallbackStruct
    {
        AURenderCallback inputProc;
        void* inputProcRefCon;
    } AURenderCallbackStruct;

    // Only the HAL output unit exists: the first call finds it, a call after it finds nothing.
    Component FindNextComponent(Component aComponent, ComponentDescription* looking);
    OSStatus OpenAComponent(Component aComponent, ComponentInstance* aComponentInstance);
    OSStatus CloseComponent(ComponentInstance aComponentInstance);

    OSStatus AudioUnitGetProperty(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                  AudioUnitElement inElement, void* outData, UInt32* ioDataSize);
    OSStatus AudioUnitSetProperty(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                  AudioUnitElement inElement, const void* inData, UInt32 inDataSize);
    OSStatus AudioUnitInitialize(AudioUnit inUnit);
    OSStatus AudioUnitUninitialize(AudioUnit inUnit);
    OSStatus AudioOutputUnitStart(AudioUnit ci);
    OSStatus AudioOutputUnitStop(AudioUnit ci);
    OSStatus AudioUnitReset(AudioUnit inUnit, AudioUnitScope inScope, AudioUnitElement inElement);
    // Bus 1 only, and only inside the unit's own I/O procedure: copies the device inputs of the
    // current buffer into the list's first buffer (interleaved, the client format's channel count).
    OSStatus AudioUnitRender(AudioUnit inUnit, AudioUnitRenderActionFlags* ioActionFlags,
                             const AudioTimeStamp* inTimeStamp, UInt32 inOutputBusNumber,
                             UInt32 inNumberFrames, AudioBufferList* ioData);

#ifdef __cplusplus
}
#endif
