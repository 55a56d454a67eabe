// The pop-up control: its items, its menu through the view manager and the chosen value.
#include "framework/gui/popups/CPopup_X.h"

#include "foundation/system/desktop/ZUCursors.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/popups/ZUPopupMenus.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "hosting/views/events/ZCEventData.h"
#include "hosting/views/records/ZCMenuCreationOptions.h"
#include "hosting/views/records/ZCNativeImage.h"

#include <cstdint>
#include <cstdlib>

using zxZefraV9_7::ZCFixedString;
using zxZefraV9_7::ZCPoint2D;
using zxZefraV9_7::ZURect;
using zxZefraV9_7::XML::CXMLElement;
namespace PVM = zxZefraV9_7::PVM;
namespace E = ZPAPI_1_Enums;

// Items ------------------------------------------------------------------------------------------

CPopup_X::ZSItemInfoWithImage::ZSItemInfoWithImage() : selectResID(-1), idleResID(-1) {}

// The two owning image pointers are left out of the initializer list and so start empty; the
// copied resource IDs are what CreatePopUpMenu needs to make them anew.
CPopup_X::ZSItemInfoWithImage::ZSItemInfoWithImage(const ZSItemInfoWithImage& other)
    : info(other.info), selectResID(other.selectResID), idleResID(other.idleResID)
{
    // The images are made again when this item's menu is built; none is shared with the original.
    info.selectedImage = nullptr;
    // The copied info still points at images the original owns, which would dangle once the
    // original is destroyed.
    info.normalImage = nullptr;
    info.menu = nullptr;
}

// Defined here because the header only forward-declares ZCNativeImage, and unique_ptr needs the
// complete type to delete it.
CPopup_X::ZSItemInfoWithImage::~ZSItemInfoWithImage() = default;

int32_t CPopup_X::ZSItemInfoWithImage::GetValue() const
{
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(info.userData));
}

// The number itself is stored in the pointer, which must never be dereferenced. Widening through
// intptr_t keeps the sign, so -1 comes back from GetValue as -1.
void CPopup_X::ZSItemInfoWithImage::SetValue(int32_t value)
{
    info.userData = reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

// Construction -----------------------------------------------------------------------------------

CPopup_X::CPopup_X(CStandardGUI_X* gui)
    : cControl_X(gui), m_PopulateFromParameter(false), m_CheckCurrent(true), m_Pressed(false), m_Menu(nullptr)
{
    SetDirection(0);
}

// m_Menu starts null because each destructor disposes its own menu; sharing the handle would
// dispose it twice. The chosen index and value are carried over.
CPopup_X::CPopup_X(const CPopup_X& other)
    : cControl_X(other), m_PopulateFromParameter(other.m_PopulateFromParameter),
      m_CheckCurrent(other.m_CheckCurrent), m_Pressed(false), m_Menu(nullptr), m_Chosen(other.m_Chosen),
      m_Items(other.m_Items)
{
    // The copy builds a menu of its own, over images of its own, at its first opening.
    m_Chosen.menu = nullptr;
    m_Chosen.normalImage = nullptr;
    m_Chosen.selectedImage = nullptr;
}

CPopup_X::~CPopup_X()
{
    // The menu is disposed only while a view manager exists to do it.
    if (m_Menu != nullptr && PVM::GetSpecificManager() != nullptr)
        PVM::DisposeMenu(m_Menu);
}

// XML --------------------------------------------------------------------------------------------

void CPopup_X::ReadFromXMLSelf(const CXMLElement* element, cALGORITHM*)
{
    if (element == nullptr)
        return;
    for (const CXMLElement* child : element->GetSubElements())
    {
        // The element's presence alone sets the flag; its content is not read.
        if (child->GetName() == "PopulateMenuFromParameter")
            m_PopulateFromParameter = true;
        else if (child->GetName() == "MenuItemList")
        {
            // With children MenuItem, Other, MenuItem the two items get positions 0 and 2, not 0
            // and 1.
            int position = 0;
            for (const CXMLElement* item : child->GetSubElements())
            {
                // The index counts every child of the list, items or not.
                if (item->GetName() == "MenuItem")
                    ReadMenuItem(item, position);
                ++position;
            }
        }
    }
}

void CPopup_X::ReadMenuItem(const CXMLElement* element, int position)
{
    ZSItemInfoWithImage item;
    item.info.text = element->GetText().c_str();
    item.info.index = static_cast<int16_t>(position);
    // The position serves as the value unless the State attribute supplies another, so plain lists
    // number themselves.
    int state = position;
    element->GetAttrib("State", state);
    item.SetValue(state);
    // Without a GUI to ask, images count as in use and their IDs are kept.
    const bool images = GetGUI() == nullptr || GetGUI()->ImagesInUse();
    for (const CXMLElement* child : element->GetSubElements())
    {
        if (!images || child->GetName() != "Image")
            continue;
        ZCFixedString<127> type;
        int id = -1;
        child->GetAttrib("Type", type);
        // An image without a ResID is skipped, leaving the item's ID at -1, which CreatePopUpMenu
        // takes as no image.
        if (!child->GetAttrib("ResID", id))
            continue;
        if (type == "SelectBitmap")
            item.selectResID = static_cast<int16_t>(id);
        else if (type == "IdleBitmap")
            item.idleResID = static_cast<int16_t>(id);
    }
    m_Items.push_back(item);
}

void CPopup_X::AppendItem(const char* text, int16_t index, int32_t value)
{
    ZSItemInfoWithImage item;
    item.info.text = text;
    item.info.index = index;
    item.SetValue(value);
    m_Items.push_back(item);
}

int CPopup_X::FinishCreateSelf()
{
    m_Pressed = false;
    SetSelectableFlag(eNoMultipleSelection, true);
    if (!m_PopulateFromParameter)
        return 0;
    // Items from the tree stay in front, since m_Items is not cleared. The index is the state
    // number, while the value is the item's place in the whole list: for one parameter with three
    // states and an empty list, both run 0, 1, 2.
    for (const ZCParamRegistrationData& registration : GetRegistrations())
    {
        if (!registration.GetRegisterFlag(eRegPopUp) && !registration.GetRegisterFlag(eRegPopUpRightButton))
            continue;
        const int32_t states = registration.GetNumStates();
        for (int32_t i = 0; i < states; ++i)
        {
            ZCFixedString<127> text;
            registration.TranslateValue(i, text);
            AppendItem(text.c_str(), static_cast<int16_t>(i), static_cast<int32_t>(m_Items.size()));
        }
    }
    return 0;
}

// The menu ---------------------------------------------------------------------------------------

int CPopup_X::CreatePopUpMenu()
{
    // An existing menu is reused as it is, so items added to m_Items after the first opening do
    // not reach it.
    if (m_Menu != nullptr)
        return 0;
    // Without a view manager there are no menus.
    if (PVM::GetSpecificManager() == nullptr)
        return -1;
    PVM::ZCMenuCreationOptions options;
    options.fontName = "Geneva";
    options.fontSize = 14;
    if (GetControlFlag(ePopupNoCheckmark))
        options.flags.SetBits(PVM::kMenuCreateNoCheck);
    ::ZSMenu* menu = nullptr;
    int err = PVM::CreatePopupMenu(options, menu);
    // Success without a menu is reported as -1, so callers can rely on 0 meaning that m_Menu is
    // set.
    if (err != 0 || menu == nullptr)
        return err != 0 ? err : -1;
    ZSPluginView* view =
        GetGUI() != nullptr ? static_cast<ZSPluginView*>(GetGUI()->GetPluginView()) : nullptr;
    for (ZSItemInfoWithImage& item : m_Items)
    {
        // An image is made only once: if adding the third item fails, a later attempt reuses the
        // images already made for the first three.
        if (item.selectResID != -1 && !item.selectImage)
        {
            item.selectImage.reset(new PVM::ZCNativeImage());
            item.selectImage->SetResID(item.selectResID);
            item.selectImage->Init(view, nullptr, ResourceContainer(), item.selectResID);
        }
        if (item.idleResID != -1 && !item.idleImage)
        {
            item.idleImage.reset(new PVM::ZCNativeImage());
            item.idleImage->SetResID(item.idleResID);
            item.idleImage->Init(view, nullptr, ResourceContainer(), item.idleResID);
        }
        // These are borrowed pointers, null where there is no image; the item keeps ownership.
        item.info.selectedImage = item.selectImage.get();
        item.info.normalImage = item.idleImage.get();
        // A copy is passed, so whatever AddMenuItem writes into its argument stays out of m_Items.
        PVM::ZCMenuItemInfo added = item.info;
        err = PVM::AddMenuItem(menu, added);
        if (err != 0)
        {
            PVM::DisposeMenu(menu);
            return err;
        }
    }
    // Stored only after every item was added. On failure the partial menu is disposed and m_Menu
    // stays null, so the next opening starts over.
    m_Menu = menu;
    return 0;
}

// Only the native menu is emptied; m_Menu and m_Items stay, and CreatePopUpMenu returns early
// while m_Menu is set.
void CPopup_X::ClearPopupItems()
{
    if (m_Menu != nullptr && PVM::GetSpecificManager() != nullptr)
        PVM::ClearMenu(m_Menu);
}

int CPopup_X::ActivatePopUpMenu(ZTEvent* event)
{
    const ZCPoint2D<short> point = zxZefraV9_7::PopupMenus::MenuPoint(*this, event);
    PVM::ZCMenuItemInfo item;
    const std::vector<ZCParamRegistrationData>& registrations = GetRegistrations();
    // Only the first registration, when bound, lets its algorithm fill in the item before the menu
    // opens.
    if (!registrations.empty() && registrations.front().IsBound())
        registrations.front().GetAlgorithm()->FillMenuItemInfo(registrations.front().GetRegisteredParam(),
                                                               item);
    ZSPluginView* view =
        GetGUI() != nullptr ? static_cast<ZSPluginView*>(GetGUI()->GetPluginView()) : nullptr;
    ::ZSMenu* chosenMenu = nullptr;
    // Result 0 means an item was chosen. -2 sets no choice but still consumes the event, and other
    // values, such as -1 without a view manager, leave the event alone.
    const int result = PVM::GetSpecificManager() != nullptr
                           ? PVM::ActivatePopup(m_Menu, view, point, chosenMenu, item, m_CheckCurrent)
                           : -1;
    // A modal menu swallows the real release, and the choice is set on mouse up: the host is asked
    // for the release at once.
    if ((result == 0 || result == -2) && event != nullptr)
        event->sendMouseUpNow = true;
    if (result == 0)
    {
        zxZefraV9_7::PopupMenus::MarkConsumed(event, m_Menu);
        m_Chosen = item;
    }
    else
    {
        // Index -1 is the mark MouseUpSelf checks before it sets any parameter.
        m_Chosen.index = -1;
        // A null user data would read as the value 0, so it becomes -1; a non-null value from an
        // earlier choice is kept.
        if (m_Chosen.userData == nullptr)
            m_Chosen.userData = reinterpret_cast<void*>(static_cast<intptr_t>(-1));
        if (result == -2)
            zxZefraV9_7::PopupMenus::MarkConsumed(event, m_Menu);
    }
    return result;
}

// Gestures ---------------------------------------------------------------------------------------

cControl_X::BUFFER_HEADER* CPopup_X::MouseDownSelf(ZTEvent* event, ZURect<double>*, bool& forced)
{
    m_Pressed = true;
    bool wanted = false;
    // One registration that asks for the menu is enough, and once one has, the rest are not
    // queried. A press outside the control opens nothing unless forced.
    if (event != nullptr && IsInside(event->GetMouseLocation()))
        for (const ZCParamRegistrationData& registration : GetRegistrations())
            wanted = wanted || zxZefraV9_7::PopupMenus::AsksForMenu(registration, event, true);
    if (wanted || forced)
    {
        zxZefraV9_7::Utils::ResetCursor();
        // Requests a redraw while m_Pressed is true, so that DrawSelf can show the selected image;
        // the second request, after the flag is cleared, brings back the idle one.
        SetRefresh();
        if (CreatePopUpMenu() != 0)
        {
            // The menu cannot be made: nothing is chosen, so mouse up sets nothing.
            m_Chosen.index = -1;
            m_Pressed = false;
            return nullptr;
        }
        ActivatePopUpMenu(event);
        m_Pressed = false;
        SetRefresh();
    }
    m_Pressed = false;
    return nullptr;
}

cControl_X::BUFFER_HEADER* CPopup_X::MouseUpSelf(ZTEvent* event)
{
    if (event != nullptr && event->GetMouseClickCount() == static_cast<E::ZEClickCount>(4))
    {
        // Forcing skips both the position test and the registrations. The menu runs within this
        // call, and the choice it leaves in m_Chosen is applied just below.
        bool forced = true;
        MouseDownSelf(event, nullptr, forced);
    }
    if (m_Chosen.index == -1 || event == nullptr)
        return nullptr;
    // Undoes SetValue: an item with value 3 yields 3.0, and the signed intptr_t keeps negative
    // values negative.
    const double value = static_cast<double>(reinterpret_cast<intptr_t>(m_Chosen.userData));
    const bool* buttons = event->GetMouseButtonPressed();
    BUFFER_HEADER* chain = nullptr;
    for (ZCParamRegistrationData& registration : GetRegistrationsRef())
    {
        // The right button wins when both are down, and it passes no key modifiers; with neither
        // down, no parameter is set.
        if (buttons[E::eMouseButtonRight])
            chain = Chain(chain, registration.SetParamValue(value, eRegPopUpRightButton, nullptr));
        else if (buttons[E::eMouseButtonLeft])
            chain = Chain(chain, registration.SetParamValue(value, eRegPopUp, event->GetKeyModifiers()));
    }
    // Holds the buffers of all registrations linked together, or null when none was added.
    return chain;
}

cControl_X::BUFFER_HEADER* CPopup_X::MouseOverSelf(ZTEvent* event, bool inside, bool)
{
    zxZefraV9_7::PopupMenus::FollowHover(*this, event, inside);
    return nullptr;
}

// Drawing ----------------------------------------------------------------------------------------

int CPopup_X::DrawSelf()
{
    if (IsDisabled())
    {
        // A disabled control draws its selection bitmap and leaves out the parameter data.
        DrawSelectionBitmap();
        return ClearRefresh();
    }
    // The image list must reach eSelSelected before either state is looked up; a shorter list
    // passes null even when idle.
    zxZefraV9_7::PopupMenus::DrawState(*this, GetSelectionImages().size() > eSelSelected
                                                  ? GetSelectionImages()[m_Pressed ? eSelSelected : eSelIdle]
                                                  : nullptr);
    DrawParamsData();
    return ClearRefresh();
}
