// Pop-up menu extension.
#include "framework/model/extensions/ZCParamExtensionMenu.h"

namespace zxZefraV9_7
{

// Keeps the menu reference and the current state in per-setup data, so switching the data pointer
// switches both together. MenuData yields null for missing data or data of another kind, and the
// getters then answer 0 and -1.
ZCParamExtensionMenu::Data* ZCParamExtensionMenu::Data::CreateCopy() const
{
    return new Data(*this);
}

void ZCParamExtensionMenu::Data::CopyContent(ZCParamExtension::Data* target) const
{
    if (Data* same = dynamic_cast<Data*>(target))
        *same = *this;
}

ZCParamExtensionMenu::ZCParamExtensionMenu(ZTResContainerType& container,
                                           zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : ZCParamExtension(container, master)
{
}

ZCParamExtension* ZCParamExtensionMenu::CreateCopy() const
{
    return new ZCParamExtensionMenu(*this);
}

ZCParamExtension::Data* ZCParamExtensionMenu::CreateData() const
{
    return new Data;
}

void ZCParamExtensionMenu::PreActivate(ZSMenuItemInfo&, bool& checkCurrent)
{
    // The item info is left as the caller passed it; only the flag is set.
    checkCurrent = true;
}

ZCParamExtensionMenu::Data* ZCParamExtensionMenu::MenuData() const
{
    return dynamic_cast<Data*>(GetDataPtr());
}

int64_t ZCParamExtensionMenu::GetZCMenuRef() const
{
    Data* data = MenuData();
    return data ? data->menuRef : 0;
}

void ZCParamExtensionMenu::SetCurrentState(short state)
{
    // Without data the state is dropped, and GetCurrentState goes on returning -1.
    if (Data* data = MenuData())
        data->currentState = state;
}

short ZCParamExtensionMenu::GetCurrentState() const
{
    Data* data = MenuData();
    return data ? data->currentState : -1;
}

} // namespace zxZefraV9_7
