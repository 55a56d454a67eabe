// The engine's audio device manager: the Core Audio manager over the settings tree of the
// application's 'XZAD' 1000 resource (an empty tree, logged, when the resource is missing).
#pragma once

#include "foundation/resources/records/ZTResContainerType.h"

class ZCTQAudioDeviceManager;
class ZCTrelliqCore;

// Null when this build has no Core Audio device manager; the engine then runs without devices.
ZCTQAudioDeviceManager* CreateEngineDeviceManager(ZCTrelliqCore* engine,
                                                  zxZefraV9_7::ZTResContainerType container);
