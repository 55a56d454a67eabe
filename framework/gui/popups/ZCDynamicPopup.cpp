// The dynamic pop-up control: the menu extension's menu, shown and chosen from at every click.
#include "framework/gui/popups/ZCDynamicPopup.h"

#include "foundation/system/desktop/ZUCursors.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/popups/ZUPopupMenus.h"
#include "framework/model/extensions/ZCParamExtensionMenu.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "hosting/views/events/ZCEventData.h"
#include "hosting/views/records/ZCMenuItemInfo.h"

#include <cstdint>

using zxZefraV9_7::ZCPoint2D;
using zxZefraV9_7::ZURect;
using zxZefraV9_7::XML::CXMLElement;
namespace PVM = zxZefraV9_7::PVM;
namespace E = ZPAPI_1_Enums;

// A press runs the whole menu inside one MouseDownSelf call: it finds the registration that asks,
// lets that parameter's extension prepare the menu, shows it, writes the choice to the
// registrations and reports it back to the extension. MouseUpSelf sends a touch release down the
// same path. m_Pressed is true only while that call runs, so DrawSelf shows the pushed picture for
// a redraw that happens while the menu is open.
ZCDynamicPopup::ZCDynamicPopup(CStandardGUI_X* gui)
    : cControl_X(gui), m_Menu(nullptr), m_Pressed(false),
      m_Images(ResourceContainer(), gui ? gui->GetTexturesMaster() : nullptr, 2)
{
    SetDirection(0);
    m_Images.FinishCreateImages();
}

ZCDynamicPopup::~ZCDynamicPopup() = default;

int ZCDynamicPopup::FinishCreateSelf()
{
    SetSelectableFlag(eNoMultipleSelection, true);
    return 0;
}

void ZCDynamicPopup::ReadFromXMLSelf(const CXMLElement* element, cALGORITHM*)
{
    if (element == nullptr)
        return;
    for (const CXMLElement* child : element->GetSubElements())
    {
        if (child->GetName() != "Image")
            continue;
        zxZefraV9_7::ZCFixedString<127> type;
        child->GetAttrib("Type", type);
        // The slot is tested before use, so a missing displayer, like an unknown type, skips the
        // child. Of two children with the same type, both are read into the same slot, in element
        // order.
        if (type == "Pushed" && m_Images[ePushed] != nullptr)
            m_Images[ePushed]->ReadFromXML(child);
        else if (type == "Released" && m_Images[eReleased] != nullptr)
            m_Images[eReleased]->ReadFromXML(child);
    }
}

cControl_X::BUFFER_HEADER* ZCDynamicPopup::MouseDownSelf(ZTEvent* event, ZURect<double>*, bool& forced)
{
    // Set before the hit test, so each early return below has to clear it again; a new return that
    // forgets this leaves the control drawn as pushed.
    m_Pressed = true;
    if (event == nullptr || !IsInside(event->GetMouseLocation()))
    {
        m_Pressed = false;
        return nullptr;
    }
    const ZCPoint2D<short> point = zxZefraV9_7::PopupMenus::MenuPoint(*this, event);
    // The menu comes from the extension of the first registration that asks for it; forced open
    // without one, there is no extension to ask and nothing happens.
    const ZCParamRegistrationData* asking = nullptr;
    // With false as the last argument, a registration that carries both pop-up types can ask with
    // either button.
    for (const ZCParamRegistrationData& registration : GetRegistrations())
        if (zxZefraV9_7::PopupMenus::AsksForMenu(registration, event, false))
        {
            asking = &registration;
            break;
        }
    // The extension stays null when no registration asked, when the asking one is unbound, or when
    // its parameter has another kind of extension. The bound test comes first because the
    // algorithm is dereferenced next.
    zxZefraV9_7::ZCParamExtensionMenu* extension =
        asking != nullptr && asking->IsBound()
            ? dynamic_cast<zxZefraV9_7::ZCParamExtensionMenu*>(
                  asking->GetAlgorithm()->GetParamExtension(asking->GetRegisteredParam()))
            : nullptr;
    if (extension == nullptr)
    {
        m_Pressed = false;
        forced = false;
        return nullptr;
    }
    // Hovering may have set the GUI's own cursor through FollowHover; it is dropped before the
    // menu opens.
    zxZefraV9_7::Utils::ResetCursor();
    SetRefresh();
    // This has to come before GetZCMenuRef, because the plug-in prepares the menu here and an
    // earlier reference could be to the previous one.
    extension->PrepareMenu();
    zxZefraV9_7::ZSMenuItemInfo info;
    bool check = true;
    extension->PreActivate(info, check);
    m_Menu = reinterpret_cast<::ZSMenu*>(static_cast<intptr_t>(extension->GetZCMenuRef()));

    PVM::ZCMenuItemInfo item;
    // The number itself travels in the pointer field, not an address. Widening through intptr_t
    // keeps the sign, so -1 comes back as -1 when the field is narrowed again below.
    item.userData = reinterpret_cast<void*>(static_cast<intptr_t>(info.value));
    ZSPluginView* view =
        GetGUI() != nullptr ? static_cast<ZSPluginView*>(GetGUI()->GetPluginView()) : nullptr;
    ::ZSMenu* chosenMenu = nullptr;
    // Without a view manager there are no menus: the activation fails.
    const int result = PVM::GetSpecificManager() != nullptr
                           ? PVM::ActivatePopup(m_Menu, view, point, chosenMenu, item, check)
                           : -1;
    // Results 0 and -2 both consume the event, but only 0 goes on to set parameters. Any other
    // result, such as the -1 used without a view manager, leaves the event unmarked.
    if (result == 0 || result == -2)
        zxZefraV9_7::PopupMenus::MarkConsumed(event, m_Menu);
    BUFFER_HEADER* chain = nullptr;
    if (result == 0)
    {
        info.value = static_cast<int32_t>(reinterpret_cast<intptr_t>(item.userData));
        const bool* buttons = event->GetMouseButtonPressed();
        // The value is offered to all registrations, not just the one that asked, and their
        // buffers are chained. The right button is tested first, so it wins when both are down; it
        // passes -1 without modifiers, while the left one passes the chosen value.
        for (ZCParamRegistrationData& registration : GetRegistrationsRef())
        {
            if (buttons[E::eMouseButtonRight])
                chain = Chain(chain, registration.SetParamValue(-1, eRegPopUpRightButton, nullptr));
            else if (buttons[E::eMouseButtonLeft])
                chain =
                    Chain(chain, registration.SetParamValue(info.value, eRegPopUp, event->GetKeyModifiers()));
        }
    }
    // This also runs after a menu that gave no choice. info.value is overwritten only on result 0,
    // so the extension then gets back the value from before the menu was shown.
    extension->SetCurrentState(static_cast<short>(info.value));
    extension->MenuSelect();
    SetRefresh();
    m_Pressed = false;
    forced = false;
    return chain;
}

cControl_X::BUFFER_HEADER* ZCDynamicPopup::MouseUpSelf(ZTEvent* event)
{
    if (event != nullptr && event->GetMouseClickCount() == static_cast<E::ZEClickCount>(4))
    {
        bool forced = true;
        // The limits may be null because MouseDownSelf doesn't use them. The release still has to
        // lie inside the control and find a registration that asks.
        return MouseDownSelf(event, nullptr, forced);
    }
    return nullptr;
}

cControl_X::BUFFER_HEADER* ZCDynamicPopup::MouseOverSelf(ZTEvent* event, bool inside, bool)
{
    zxZefraV9_7::PopupMenus::FollowHover(*this, event, inside);
    return nullptr;
}

int ZCDynamicPopup::DrawSelf()
{
    zxZefraV9_7::PopupMenus::DrawState(*this, m_Images[m_Pressed ? ePushed : eReleased]);
    return cControl_X::DrawSelf();
}
