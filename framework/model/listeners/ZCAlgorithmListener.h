// ZCAlgorithmListener: told of an algorithm's preset and setup events by its broadcaster; every
// operation does nothing unless overridden (the GUI and the shell listener override them).
#pragma once

#include "framework/model/types/EPluginSetup.h"

class CPresetInfo;
namespace zxZefraV9_7
{
class ZCFixedStringBase;
}

class ZCAlgorithmListener
{
public:
    virtual ~ZCAlgorithmListener();
    virtual void PresetLoaded(const CPresetInfo& preset);
    virtual void PresetModified(EPluginSetup setup);
    virtual void ActiveSetupChanged(EPluginSetup setup);
    virtual void SetupTitleChanged(EPluginSetup setup);
    virtual void SetupTitleChangedWithString(EPluginSetup setup, const zxZefraV9_7::ZCFixedStringBase& title);
};
