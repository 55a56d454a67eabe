// ZCTQAudioDeviceManagerClient: the one listener of a device manager (the engine core), told of
// device-list changes, stalls, overloads and device log messages.
#pragma once

class ZCTQAudioDeviceManagerClient
{
public:
    // The reasons a manager or its devices raise.
    enum NotificationReason
    {
        DeviceListChanged = 0,    // data: null
        DeviceChanged = 2,        // data: null
        SamplingRateChanged = 4,  // data: the new rate, carried in the pointer
        DeviceStalled = 8,        // data: the device's sample counter, carried in the pointer
        ProcessorOverload = 9,    // data: null
        ActiveDeviceRemoved = 10, // data: null
        DeviceLogMessage = 15     // data: a NUL-terminated text, valid during the call
    };

    virtual ~ZCTQAudioDeviceManagerClient();
    // Does nothing unless overridden.
    virtual void AudioDeviceManagerNotification(NotificationReason reason, void* data);
};
