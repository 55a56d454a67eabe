// A client that listens to nothing.
#include "audio/devices/ZCTQAudioDeviceManagerClient.h"

ZCTQAudioDeviceManagerClient::~ZCTQAudioDeviceManagerClient() = default;

void ZCTQAudioDeviceManagerClient::AudioDeviceManagerNotification(NotificationReason, void*) {}
