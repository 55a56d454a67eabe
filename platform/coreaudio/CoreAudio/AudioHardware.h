// The audio hardware layer of the stand-in: the system object, devices and their properties,
// property listeners (called on the stand-in's notification thread), and the aggregate-device plug-in.
#pragma once

#include <CoreAudio/CoreAudioTypes.h>
#include <CoreFoundation/CFString.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef UInt32 AudioObjectID;
    typedef AudioObjectID AudioDeviceID;
    typedef UInt32 AudioHardwarePropertyID;
    typedef UInt32 AudioDevicePropertyID;
    typedef UInt32 AudioObjectPropertySelector;
    typedef UInt32 AudioObjectPropertyScope;
    typedef UInt32 AudioObjectPropertyElement;

    typedef struct AudioObjectPropertyAddress
    {
        AudioObjectPropertySelector mSelector;
        AudioObjectPropertyScope mScope;
        AudioObjectPropertyElement mElement;
    } AudioObjectPropertyAddress;

#define TQ_FOURCC(a, b, c, d)                                                                                \
    ((UInt32)(((UInt32)(a) << 24) | ((UInt32)(b) << 16) | ((UInt32)(c) << 8) | (UInt32)(d)))

    enum
    {
        kAudioObjectUnknown = 0,
        kAudioObjectSystemObject = 1,
        kAudioDevicePropertyMasterChannel = 0, // kAudioObjectPropertyElementMaster
        kAudioObjectPropertyElementMaster = 0,
        kAudioObjectPropertyScopeGlobal = TQ_FOURCC('g', 'l', 'o', 'b'),
        kAudioObjectPropertyScopeInput = TQ_FOURCC('i', 'n', 'p', 't'),
        kAudioObjectPropertyScopeOutput = TQ_FOURCC('o', 'u', 't', 'p'),

        // Results.
        kAudioHardwareNoError = 0,
        kAudioHardwareNotRunningError = TQ_FOURCC('s', 't', 'o', 'p'),
        kAudioHardwareUnspecifiedError = TQ_FOURCC('w', 'h', 'a', 't'),
        kAudioHardwareUnknownPropertyError = TQ_FOURCC('w', 'h', 'o', '?'),
        kAudioHardwareBadPropertySizeError = TQ_FOURCC('!', 's', 'i', 'z'),
        kAudioHardwareIllegalOperationError = TQ_FOURCC('n', 'o', 'p', 'e'),
        kAudioHardwareBadObjectError = TQ_FOURCC('!', 'o', 'b', 'j'),
        kAudioHardwareBadDeviceError = TQ_FOURCC('!', 'd', 'e', 'v'),
        kAudioHardwareUnsupportedOperationError = TQ_FOURCC('u', 'n', 'o', 'p'),

        // The system object.
        kAudioHardwarePropertyDevices = TQ_FOURCC('d', 'e', 'v', '#'),
        kAudioHardwarePropertyRunLoop = TQ_FOURCC('r', 'n', 'l', 'p'),
        kAudioHardwarePropertyPlugInForBundleID = TQ_FOURCC('p', 'l', 'i', 'b'),
        kAudioHardwarePropertyDeviceForUID = TQ_FOURCC('d', 'u', 'i', 'd'),

        // Devices.
        kAudioDevicePropertyDeviceName = TQ_FOURCC('n', 'a', 'm', 'e'),
        kAudioDevicePropertyStreamConfiguration = TQ_FOURCC('s', 'l', 'a', 'y'),
        kAudioDevicePropertyNominalSampleRate = TQ_FOURCC('n', 's', 'r', 't'),
        kAudioDevicePropertyAvailableNominalSampleRates = TQ_FOURCC('n', 's', 'r', '#'),
        kAudioDevicePropertyBufferFrameSize = TQ_FOURCC('f', 's', 'i', 'z'),
        kAudioDevicePropertyBufferFrameSizeRange = TQ_FOURCC('f', 's', 'z', '#'),
        kAudioDevicePropertyConfigurationApplication = TQ_FOURCC('c', 'a', 'p', 'p'),
        kAudioDevicePropertyDeviceUID = TQ_FOURCC(' ', 'u', 'i', 'd'),
        kAudioDevicePropertyRelatedDevices = TQ_FOURCC('a', 'k', 'i', 'n'),
        kAudioDevicePropertyClockDomain = TQ_FOURCC('c', 'l', 'k', 'd'),
        kAudioDevicePropertyDeviceHasChanged = TQ_FOURCC('d', 'i', 'f', 'f'),
        kAudioDeviceProcessorOverload = TQ_FOURCC('o', 'v', 'e', 'r'),
        kAudioObjectPropertyClass = TQ_FOURCC('c', 'l', 'a', 's'),
        kAudioDeviceClassID = TQ_FOURCC('a', 'd', 'e', 'v'),

        // Aggregates and the plug-in that makes them.
        kAudioAggregateDeviceClassID = TQ_FOURCC('a', 'a', 'g', 'g'),
        kAudioAggregateDevicePropertyFullSubDeviceList = TQ_FOURCC('g', 'r', 'u', 'p'),
        kAudioAggregateDevicePropertyMasterSubDevice = TQ_FOURCC('a', 'm', 's', 't'),
        kAudioPlugInCreateAggregateDevice = TQ_FOURCC('c', 'g', 'g', 'a'),
        kAudioPlugInDestroyAggregateDevice = TQ_FOURCC('d', 'g', 'g', 'a')
    };

    typedef OSStatus (*AudioHardwarePropertyListenerProc)(AudioHardwarePropertyID inPropertyID,
                                                          void* inClientData);
    typedef OSStatus (*AudioDevicePropertyListenerProc)(AudioDeviceID inDevice, UInt32 inChannel,
                                                        Boolean isInput, AudioDevicePropertyID inPropertyID,
                                                        void* inClientData);

    // The system object: 'dev#' (AudioDeviceID array), 'rnlp' (written only; a null run loop means
    // notifications on the stand-in's own thread, the only way it notifies), 'plib' and 'duid'
    // (AudioValueTranslation from a CFStringRef to an AudioObjectID).
    OSStatus AudioHardwareGetPropertyInfo(AudioHardwarePropertyID inPropertyID, UInt32* outSize,
                                          Boolean* outWritable);
    OSStatus AudioHardwareGetProperty(AudioHardwarePropertyID inPropertyID, UInt32* ioPropertyDataSize,
                                      void* outPropertyData);
    OSStatus AudioHardwareSetProperty(AudioHardwarePropertyID inPropertyID, UInt32 inPropertyDataSize,
                                      const void* inPropertyData);
    OSStatus AudioHardwareAddPropertyListener(AudioHardwarePropertyID inPropertyID,
                                              AudioHardwarePropertyListenerProc inProc, void* inClientData);
    OSStatus AudioHardwareRemovePropertyListener(AudioHardwarePropertyID inPropertyID,
                                                 AudioHardwarePropertyListenerProc inProc);

    // Device properties. 'name' (C text), 'slay' (AudioBufferList of the direction's streams),
    // 'nsrt' (Float64), 'nsr#' (AudioValueRange array), 'fsiz' (UInt32), 'fsz#' (AudioValueRange),
    // 'capp' and ' uid' (CFStringRef, the caller releases it), 'akin' (AudioDeviceID array),
    // 'clkd' (UInt32), 'clas' (UInt32), 'grup' (CFStringRef array of sub-device uids), 'amst'
    // (CFStringRef).
    OSStatus AudioDeviceGetPropertyInfo(AudioDeviceID inDevice, UInt32 inChannel, Boolean isInput,
                                        AudioDevicePropertyID inPropertyID, UInt32* outSize,
                                        Boolean* outWritable);
    OSStatus AudioDeviceGetProperty(AudioDeviceID inDevice, UInt32 inChannel, Boolean isInput,
                                    AudioDevicePropertyID inPropertyID, UInt32* ioPropertyDataSize,
                                    void* outPropertyData);
    OSStatus AudioDeviceSetProperty(AudioDeviceID inDevice, const AudioTimeStamp* inWhen, UInt32 inChannel,
                                    Boolean isInput, AudioDevicePropertyID inPropertyID,
                                    UInt32 inPropertyDataSize, const void* inPropertyData);
    OSStatus AudioDeviceAddPropertyListener(AudioDeviceID inDevice, UInt32 inChannel, Boolean isInput,
                                            AudioDevicePropertyID inPropertyID,
                                            AudioDevicePropertyListenerProc inProc, void* inClientData);
    OSStatus AudioDeviceRemovePropertyListener(AudioDeviceID inDevice, UInt32 inChannel, Boolean isInput,
                                               AudioDevicePropertyID inPropertyID,
                                               AudioDevicePropertyListenerProc inProc);

    // Objects in general (devices, the plug-in). On the plug-in, 'cgga' reads a new aggregate's
    // device ID with its description as qualifier (a CFStringRef array: name, uid); 'dgga' destroys
    // the aggregate whose AudioDeviceID is read in place.
    OSStatus AudioObjectGetPropertyDataSize(AudioObjectID inObjectID,
                                            const AudioObjectPropertyAddress* inAddress,
                                            UInt32 inQualifierDataSize, const void* inQualifierData,
                                            UInt32* outDataSize);
    OSStatus AudioObjectGetPropertyData(AudioObjectID inObjectID, const AudioObjectPropertyAddress* inAddress,
                                        UInt32 inQualifierDataSize, const void* inQualifierData,
                                        UInt32* ioDataSize, void* outData);
    OSStatus AudioObjectSetPropertyData(AudioObjectID inObjectID, const AudioObjectPropertyAddress* inAddress,
                                        UInt32 inQualifierDataSize, const void* inQualifierData,
                                        UInt32 inDataSize, const void* inData);

#ifdef __cplusplus
}
#endif
