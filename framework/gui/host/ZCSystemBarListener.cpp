// ZCSystemBarListener: the empty reactions.
#include "framework/gui/host/ZCSystemBarListener.h"

// Gives each toolbar command an empty body, so a listener overrides just the commands it handles
// and the rest pass without effect. The parameters stay unnamed because nothing here reads them,
// and the destructor is virtual so a listener can be deleted through this base.
ZCSystemBarListener::~ZCSystemBarListener() = default;

void ZCSystemBarListener::System_ExecuteAbout() {}

void ZCSystemBarListener::System_ExecuteCopy() {}

void ZCSystemBarListener::System_ExecuteHelp() {}

void ZCSystemBarListener::System_ExecuteLoadPreset(zxZefraV9_7::ZCPoint2D<short>) {}

void ZCSystemBarListener::System_ExecuteSavePreset(zxZefraV9_7::ZCPoint2D<short>) {}

void ZCSystemBarListener::System_ExecuteNextPrevPreset(bool) {}

void ZCSystemBarListener::System_ExecutePluginSpecific(const zxZefraV9_7::ZCFixedStringBase&) {}

void ZCSystemBarListener::System_ExecuteUndo(unsigned short) {}

void ZCSystemBarListener::System_ExecuteRedo(unsigned short) {}

void ZCSystemBarListener::System_ExecuteSwitch() {}

void ZCSystemBarListener::System_ExecuteRenameSetup() {}

void ZCSystemBarListener::System_ExecuteReset() {}
