// ZCSystemBarListener: told of the toolbar's commands (about box, copy A/B, help, preset menus, next
// and previous preset, plug-in specific buttons, undo, redo, A/B switch, rename, reset); every
// operation does nothing unless overridden (the standard GUI overrides them).
#pragma once

#include "foundation/types/ZCPoint2D.h"

namespace zxZefraV9_7
{
class ZCFixedStringBase;
}

class ZCSystemBarListener
{
public:
    virtual ~ZCSystemBarListener();
    virtual void System_ExecuteAbout();
    virtual void System_ExecuteCopy();
    virtual void System_ExecuteHelp();
    virtual void System_ExecuteLoadPreset(zxZefraV9_7::ZCPoint2D<short> where);
    virtual void System_ExecuteSavePreset(zxZefraV9_7::ZCPoint2D<short> where);
    virtual void System_ExecuteNextPrevPreset(bool next);
    virtual void System_ExecutePluginSpecific(const zxZefraV9_7::ZCFixedStringBase& command);
    virtual void System_ExecuteUndo(unsigned short steps);
    virtual void System_ExecuteRedo(unsigned short steps);
    virtual void System_ExecuteSwitch();
    virtual void System_ExecuteRenameSetup();
    virtual void System_ExecuteReset();
};
