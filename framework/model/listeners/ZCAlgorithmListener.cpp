// ZCAlgorithmListener: the empty reactions.
#include "framework/model/listeners/ZCAlgorithmListener.h"

// Empty bodies let a listener override just the events it needs; ZCAlgorithmBroadcaster sends
// titles through SetupTitleChangedWithString, not SetupTitleChanged.
ZCAlgorithmListener::~ZCAlgorithmListener() = default;

void ZCAlgorithmListener::PresetLoaded(const CPresetInfo&) {}

void ZCAlgorithmListener::PresetModified(EPluginSetup) {}

void ZCAlgorithmListener::ActiveSetupChanged(EPluginSetup) {}

void ZCAlgorithmListener::SetupTitleChanged(EPluginSetup) {}

void ZCAlgorithmListener::SetupTitleChangedWithString(EPluginSetup, const zxZefraV9_7::ZCFixedStringBase&) {}
