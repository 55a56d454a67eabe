// ZCParamExtensionMenu: a pop-up menu that the parameter's dynamic pop-up control builds at click
// time; a plug-in's subclass fills the menu (PrepareMenu) and reacts to the choice (MenuSelect).
#pragma once

#include "framework/model/extensions/ZCParamExtension.h"

#include <cstdint>

namespace zxZefraV9_7
{

// What the menu reports about the item to mark and the item chosen.
struct ZSMenuItemInfo
{
    int32_t value = 0;
};

class ZCParamExtensionMenu : public ZCParamExtension
{
public:
    class Data : public ZCParamExtension::Data
    {
    public:
        Data* CreateCopy() const override;
        void CopyContent(ZCParamExtension::Data* target) const override;

        int64_t menuRef = 0; // the menu to show; 0 for none
        short currentState = -1;
    };

    ZCParamExtensionMenu(ZTResContainerType& container, zxOGL::Draw::ZCNonSharedTexturesMaster* master);

    ZCParamExtension* CreateCopy() const override;
    ZCParamExtension::Data* CreateData() const override;

    virtual void PrepareMenu() {}
    // Sets the check-current flag.
    virtual void PreActivate(ZSMenuItemInfo& info, bool& checkCurrent);
    virtual void MenuSelect() {}

    // The current setup's menu and state (nothing without data).
    int64_t GetZCMenuRef() const;
    void SetCurrentState(short state);
    short GetCurrentState() const;

private:
    Data* MenuData() const;
};

} // namespace zxZefraV9_7
