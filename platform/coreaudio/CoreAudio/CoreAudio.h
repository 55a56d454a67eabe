// The audio hardware stand-in as one include.
#pragma once

#include <CoreAudio/CoreAudioTypes.h>
#include <CoreAudio/AudioHardware.h>
#include <CoreAudio/HostTime.h>
