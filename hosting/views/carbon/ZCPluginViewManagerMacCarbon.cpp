/*
 * Implements the plug-in view and menu operations on top of the view layer and the Carbon menu
 * calls. A view travels as an opaque pointer to a heap handle, and operations look the live view
 * object up from it again, so a view that went with its window shows up as null instead of a stale
 * pointer. Menus are the platform's own references under another type, with no handle in between.
 * A popup ties the menu half together: the current item is found by its user data, checked along
 * its chain of parents, and the platform's answer is turned back into a menu and an item
 * description.
 */
#include "hosting/views/carbon/ZCPluginViewManagerMacCarbon.h"

#include "foundation/base/ZUErrorConversion.h"
#include "hosting/views/ZCPluginViewCreateOptions.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "hosting/views/carbon/ZCHIPluginView.h"
#include "hosting/views/carbon/ZCPluginViewMacCarbon.h"
#include "hosting/views/carbon/ZUCarbonTextBox.h"
#include "hosting/views/carbon/ZUCarbonAboutBox.h"
#include "hosting/views/records/ZCGetUserTextCreateOpts.h"
#include "hosting/views/records/ZCMenuCreationOptions.h"
#include "hosting/views/records/ZCMenuItemInfo.h"
#include "hosting/views/records/ZCMessageBoxCreateOptions.h"
#include "hosting/views/records/ZCNativeImage.h"

#include <Carbon/Menus.h>

#include <string>
#include <vector>

namespace zxZefraV9_7
{
namespace PVM
{

namespace
{

// The pointer is one that CreatePluginView handed out; it is valid until DisposePluginView deletes
// the handle.
ZCPluginViewMacCarbon* Handle(ZSPluginView* view)
{
    return reinterpret_cast<ZCPluginViewMacCarbon*>(view);
}

// Null both for a null handle and for one whose native view is gone, so callers need a single test
// for the two cases.
ZCHIPluginView* ViewOf(ZSPluginView* view)
{
    return view ? Handle(view)->View() : nullptr;
}

MenuRef MenuOf(ZSMenu* menu)
{
    return reinterpret_cast<MenuRef>(menu);
}

ZSMenu* AsMenu(MenuRef menu)
{
    return reinterpret_cast<ZSMenu*>(menu);
}

// What the procedure slot holds while the window handler is installed: the handler itself is the
// view's HandleWindowInput, which the layer calls.
OSStatus WindowEventHandler(void*, void*, void*)
{
    return eventNotHandledErr;
}

// Success becomes 0 here; ConvertErrorOSX is asked about failures only.
ZTErr Converted(OSStatus status)
{
    return status == noErr ? 0 : ConvertErrorOSX(status);
}

// A view handle, or a native view given in its place (the window handler passes native views).
ZCHIPluginView* ViewOfHandleOrNative(ZSPluginView* view)
{
    if (!view)
        return nullptr;
    // The native reading has to come first: treating a native view as a handle would read its
    // memory as another type.
    if (ZCHIPluginView* native = dynamic_cast<ZCHIPluginView*>(TView::FromNative(view)))
        return native;
    return ViewOf(view);
}

} // namespace

// The checks run before anything is allocated, and out is written on success only. A missing or
// unsuitable parent gives -13003; no display, a failed registration or a failed creation gives
// -13004. The caller gives the handle back through DisposePluginView.
ZTErr ZCPluginViewManagerMacCarbon::CreatePluginView(const ZCPluginViewCreateOptions& options,
                                                     ZSPluginView*& out)
{
    // These two values reach the view only when constrained is set, and then both have been
    // replaced; otherwise the view keeps its own limits.
    HISize minimum{0, 0};
    HISize maximum{8192, 8192};
    bool constrained = false;
    if (!options.parent)
        return -13003;
    if (!TQHasDisplay())
        return -13004;
    if (!TView::IsHostWindow(options.parent))
        return -13003;
    if (options.flags.IsAnySet(kPluginViewConstraints))
    {
        maximum = HISize{static_cast<float>(options.maxSize.h), static_cast<float>(options.maxSize.v)};
        minimum = HISize{static_cast<float>(options.minSize.h), static_cast<float>(options.minSize.v)};
        constrained = true;
    }
    // The view class is registered with the first view of the process; without it no view is made.
    if (ZCHIPluginView::RegisterClass() != noErr)
        return -13004;
    auto* view = new ZCHIPluginView;
    HIRect frame{{static_cast<float>(options.origin.h), static_cast<float>(options.origin.v)},
                 {static_cast<float>(options.size.h), static_cast<float>(options.size.v)}};
    // The view starts with an empty frame because centring needs the superview's size, which is
    // read through the view once it is in its parent.
    if (view->Create(options.parent, HIRect{{0, 0}, {0, 0}}) != noErr)
    {
        delete view;
        return -13004;
    }
    const HIRect parent = view->GetSuperviewBounds();
    // Centring overrides the requested origin for its axis: a view 200 high in a parent 600 high
    // gets y = (600 - 200) * 0.5 = 200. A view larger than its parent gets a negative origin.
    if (options.flags.IsAnySet(kPluginViewCentreY))
        frame.origin.y = static_cast<float>((parent.size.height - frame.size.height) * 0.5);
    if (options.flags.IsAnySet(kPluginViewCentreX))
        frame.origin.x = static_cast<float>((parent.size.width - frame.size.width) * 0.5);
    view->SetFrame(frame);
    view->SetProportionalScaling(options.flags.IsAnySet(kPluginViewProportional));
    if (constrained)
        view->SetSizeConstraints(minimum, maximum);
    view->SetCentringBinding(options.flags.IsAnySet(kPluginViewCentreX),
                             options.flags.IsAnySet(kPluginViewCentreY));
    // Until here the view's callback pointers are null, so the steps above cannot reach the owner.
    view->SetOwner(options.eventCallback, options.drawCallback, options.ownerData);
    // The handle's constructor records the calling thread, which GetThreadWhereViewWasCreated
    // reports later.
    auto* handle = new ZCPluginViewMacCarbon;
    handle->view = view->GetNativeView();
    out = reinterpret_cast<ZSPluginView*>(handle);
    return 0;
}

zxThread::ZCThreadRef ZCPluginViewManagerMacCarbon::GetThreadWhereViewWasCreated(ZSPluginView* view)
{
    return view ? Handle(view)->thread : zxThread::ZCThreadRef();
}

// Cuts the view off from its owner, hides it and deletes the handle. The result is 0 on each path,
// so it does not tell whether the handle was deleted; after a passed thread check the pointer must
// not be used again.
ZTErr ZCPluginViewManagerMacCarbon::DisposePluginView(ZSPluginView* view)
{
    if (!view)
        return 0;
    try
    {
        // A failed check arrives as a thrown int and ends the call quietly; exceptions of other
        // types pass through to the caller.
        ThrowIfNotInCorrectThread(view);
    }
    catch (int)
    {
        return 0; // the handle stays with its thread
    }
    // The native view stays in its parent, which owns it; it no longer draws or reports to the owner,
    // which may be gone before it.
    if (ZCHIPluginView* v = ViewOf(view))
    {
        v->SetOwner(&DoNothingEventCallback, nullptr, nullptr);
        v->SetVisible(false);
    }
    // This runs even when the view object is gone already, because the handle lives apart from it.
    delete Handle(view);
    return 0;
}

// A view that is gone already counts as success here, while calls such as GetViewBounds answer -1
// for it.
ZTErr ZCPluginViewManagerMacCarbon::ShowPluginView(ZSPluginView* view)
{
    if (ZCHIPluginView* v = ViewOf(view))
        v->SetVisible(true);
    return 0;
}

ZTErr ZCPluginViewManagerMacCarbon::HidePluginView(ZSPluginView* view)
{
    if (ZCHIPluginView* v = ViewOf(view))
        v->SetVisible(false);
    return 0;
}

ZTErr ZCPluginViewManagerMacCarbon::GetNativeView(ZSPluginView* view, void*& out)
{
    out = view ? Handle(view)->view : nullptr;
    return 0;
}

// A missing view gives null together with a 0 result, so callers have to test the output and not
// the return value.
ZTErr ZCPluginViewManagerMacCarbon::GetNativeParentView(ZSPluginView* view, void*& out)
{
    ZCHIPluginView* v = ViewOf(view);
    out = v ? v->GetNativeParent() : nullptr;
    return 0;
}

ZTErr ZCPluginViewManagerMacCarbon::GetViewBounds(ZSPluginView* view, ZURect<int>& out)
{
    ZCHIPluginView* v = ViewOf(view);
    if (!v)
        return -1;
    const HIRect f = v->GetFrame();
    // Each edge is cut to a whole number by itself: an origin of 10.5 and a width of 20.7 give
    // left 10 and right 31, so the difference of the edges can deviate from the real size.
    out.top = static_cast<short>(f.origin.y);
    out.left = static_cast<short>(f.origin.x);
    out.bottom = static_cast<short>(f.origin.y + f.size.height);
    out.right = static_cast<short>(f.origin.x + f.size.width);
    return 0;
}

ZTErr ZCPluginViewManagerMacCarbon::InvalidateRect(ZSPluginView* view, const ZURect<int>& r)
{
    ZCHIPluginView* v = ViewOf(view);
    if (!v)
        return -1;
    // Edges become origin and size: left 10 and right 30 are passed as x 10 and width 20.
    v->SetNeedsDisplayInRect(
        HIRect{{static_cast<float>(r.left), static_cast<float>(r.top)},
               {static_cast<float>(r.right - r.left), static_cast<float>(r.bottom - r.top)}});
    return 0;
}

ZTErr ZCPluginViewManagerMacCarbon::RenderNow(ZSPluginView* view)
{
    ZCHIPluginView* v = ViewOf(view);
    if (!v)
        return -1;
    return Converted(v->Render());
}

ZTErr ZCPluginViewManagerMacCarbon::RepositionView(ZSPluginView* view, const ZCPoint2D<short>& origin,
                                                   bool centreX, bool centreY, bool redraw)
{
    ZCHIPluginView* v = ViewOf(view);
    if (!v)
        return -1;
    float x = origin.h;
    float y = origin.v;
    // Each axis is decided separately, and the passed origin counts only where its axis is not
    // centred: a view 300 wide in a parent 500 wide gets x = 100 whatever origin.h says.
    if (centreX || centreY)
    {
        const HIRect parent = v->GetSuperviewBounds();
        const HIRect frame = v->GetFrame();
        if (centreY)
            y = (parent.size.height - frame.size.height) / 2;
        if (centreX)
            x = (parent.size.width - frame.size.width) / 2;
    }
    const OSStatus status = v->PlaceInSuperviewAt(x, y);
    if (status == noErr && redraw)
        v->SetNeedsDisplay();
    return Converted(status);
}

// Writes the current frame back with a new size, so the origin stays. The size is not compared
// with the view's constraints here.
ZTErr ZCPluginViewManagerMacCarbon::ResizeView(ZSPluginView* view, uint16_t width, uint16_t height,
                                               bool redraw)
{
    ZCHIPluginView* v = ViewOf(view);
    if (!v)
        return -1;
    HIRect frame = v->GetFrame();
    frame.size = HISize{static_cast<float>(width), static_cast<float>(height)};
    const OSStatus status = v->SetFrame(frame);
    if (status == noErr && redraw)
        v->SetNeedsDisplay();
    return Converted(status);
}

// The procedure slot doubles as the installed flag: if it is filled, the call changes nothing. A
// missing view or slot also gives 0, so the slot, not the result, tells whether window input was
// switched on.
ZTErr ZCPluginViewManagerMacCarbon::StartEvents(ZSPluginView* const& view, void** procedureSlot,
                                                void** referenceSlot)
{
    ZCHIPluginView* v = ViewOf(view);
    // Installed at most once per slot pair.
    if (!v || !procedureSlot || *procedureSlot)
        return 0;
    v->SetWindowInputEnabled(true);
    *procedureSlot = reinterpret_cast<void*>(&WindowEventHandler);
    // StopEvents switches window input off only when it finds this slot filled, so the same pair
    // of slots belongs in both calls.
    if (referenceSlot)
        *referenceSlot = v;
    return 0;
}

ZTErr ZCPluginViewManagerMacCarbon::StopEvents(ZSPluginView* const& view, void** procedureSlot,
                                               void** referenceSlot)
{
    if (!view)
        return 0;
    // The stored pointer serves as a flag only. The view is looked up again through the handle,
    // since the object may have gone with its window in the meantime.
    if (referenceSlot && *referenceSlot)
    {
        if (ZCHIPluginView* v = ViewOf(view))
            v->SetWindowInputEnabled(false);
        *referenceSlot = nullptr;
    }
    // An empty procedure slot is what allows a later StartEvents to install again.
    if (procedureSlot)
        *procedureSlot = nullptr;
    return 0;
}

// Goes from screen to window by subtracting the window's structure origin, then from window to
// view: with the window at (100, 50), the global point (130, 90) is (30, 40) in the window. A
// missing view leaves local untouched and still gives 0.
ZTErr ZCPluginViewManagerMacCarbon::GlobalToLocal(ZSPluginView* view, const ZCPoint2D<short>& global,
                                                  ZCPoint2D<short>& local)
{
    ZCHIPluginView* v = ViewOfHandleOrNative(view);
    if (!v)
        return 0;
    const HIRect s = v->GetWindowStructureBounds();
    const HIPoint p = v->ConvertFromWindow(HIPoint{global.h - s.origin.x, global.v - s.origin.y});
    local = ZCPoint2D<short>(static_cast<short>(p.x), static_cast<short>(p.y));
    return 0;
}

// Undoes GlobalToLocal in the opposite order: view to window first, then the structure origin is
// added, so (30, 40) in a window at (100, 50) becomes (130, 90). A missing view is an error here.
ZTErr ZCPluginViewManagerMacCarbon::LocalToGlobal(ZSPluginView* view, const ZCPoint2D<short>& local,
                                                  ZCPoint2D<short>& global)
{
    ZCHIPluginView* v = ViewOfHandleOrNative(view);
    if (!v)
        return eMemNullPointer;
    const HIPoint w = v->ConvertToWindow(HIPoint{static_cast<float>(local.h), static_cast<float>(local.v)});
    const HIRect s = v->GetWindowStructureBounds();
    global = ZCPoint2D<short>(static_cast<short>(w.x + s.origin.x), static_cast<short>(w.y + s.origin.y));
    return 0;
}

// The position is in the view's coordinates, while the box is a window of its own and needs global
// ones. The call returns when the modal box has ended; the last argument is not used.
ZTErr ZCPluginViewManagerMacCarbon::ActivateTextBox(ZSPluginView* view, const ZCPoint2D<short>& position,
                                                    const ZCPoint2D<short>& size, ZCFixedStringBase& text,
                                                    ZefraTextDismissalKey* dismissal, bool selectAll,
                                                    const char* legalCharacters, unsigned)
{
    // Without this test a missing view would be reported as eMemNullPointer by LocalToGlobal
    // instead of as -13003.
    if (!ViewOfHandleOrNative(view))
        return -13003;
    ZCPoint2D<short> g;
    const ZTErr err = LocalToGlobal(view, position, g);
    if (err != 0)
        return err;
    return CarbonTextBox::Run(g, size, text, dismissal, selectAll, legalCharacters);
}

ZTErr ZCPluginViewManagerMacCarbon::ActivateAboutBox(const ZCAboutBoxInfo& info, void*)
{
    return CarbonAboutBox::Run(info);
}

// Maps the options onto a message box, with the message as header and the information as body. The
// return value is 0 whichever button ends it; the choice is in options.result.
ZTErr ZCPluginViewManagerMacCarbon::AlertBox(ZCGetUserTextCreateOpts& options)
{
    ZCMessageBoxCreateOptions box;
    box.header = options.message;
    box.message = options.information;
    box.defaultButtonTitle = "OK";
    if (options.withCancel)
        box.alternateButtonTitle = "Cancel";
    options.result = DisplayMessageBox(box);
    return 0;
}

// Menus. Item numbers of the platform count from 1, indexes of the interface from 0.

namespace
{

// Describes item index of the menu into the description; the platform's error as it is.
OSStatus DescribeItem(MenuRef menu, uint16_t index, ZCMenuItemInfo& item)
{
    const MenuItemIndex number = static_cast<MenuItemIndex>(index + 1);
    std::string title;
    // Reading the title doubles as the test that the item exists. On failure nothing in the
    // description has been written, and after success the results of the queries below are not
    // examined.
    OSStatus status = CopyMenuItemText(menu, number, title);
    if (status != noErr)
        return status;
    MenuItemAttributes attributes = 0;
    GetMenuItemAttributes(menu, number, &attributes);
    MenuRef sub = nullptr;
    GetMenuItemHierarchicalMenu(menu, number, &sub);
    void* refCon = nullptr;
    GetMenuItemRefCon(menu, number, &refCon);
    MenuCommand command = 0;
    GetMenuItemCommandID(menu, number, &command);
    const UInt16 mark = GetItemMark(menu, number);
    // Titles longer than 511 bytes come back shortened.
    item.text = title.substr(0, 511).c_str();
    item.index = static_cast<int16_t>(index);
    item.menu = AsMenu(menu);
    // Without a sub-menu the field keeps what the record held before, so kMenuItemHasSubMenu is
    // the thing to test.
    if (sub)
        item.subMenu = AsMenu(sub);
    // AddMenuItem packed the parent id and the index at insertion into the command id. Only the
    // parent id is taken from it, because later insertions and removals can have moved the item.
    uint16_t high = 0;
    uint16_t low = 0;
    UnPack(command, high, low);
    item.parentID = static_cast<int16_t>(high);
    // Icons are not read back. Passing this record to UpdateMenuItem keeps the icon of an ordinary
    // item, since a null image changes nothing there.
    item.normalImage = nullptr;
    item.selectedImage = nullptr;
    item.userData = refCon;
    item.flags.SetBits(kMenuItemSeparator, (attributes & kMenuItemAttrSeparator) != 0);
    item.flags.SetBits(kMenuItemHasSubMenu, sub != nullptr);
    item.flags.SetBits(kMenuItemDisabled, !IsMenuItemEnabled(menu, number));
    item.flags.SetBits(kMenuItemUnderlined, (GetItemStyle(menu, number) & underline) != 0);
    // Any mark counts as checked, so a bulleted item carries both the checked and the bullet flag.
    item.flags.SetBits(kMenuItemChecked, mark != kMenuNoMark);
    item.flags.SetBits(kMenuItemBullet, mark == kMenuBulletMark);
    return noErr;
}

// Covers one level only; CleanAllChecked_Carbon is the one that descends. An empty menu starts at
// n = 0 and skips the loop.
void UncheckAll(MenuRef menu)
{
    for (MenuItemIndex n = CountMenuItems(menu); n >= 1; --n)
        CheckMenuItem(menu, n, false);
}

// Callers take a null result as no icon to set.
CGImageRef IconOf(const ZCNativeImage* image)
{
    return image ? static_cast<CGImageRef>(image->GetNativeImage()) : nullptr;
}

// Menus found by id from the top menu: itself, else its sub-menus from the last item to the first.
MenuRef MenuRefForMenuID(MenuRef menu, MenuID id)
{
    if (!menu)
        return nullptr;
    if (GetMenuID(menu) == id)
        return menu;
    for (MenuItemIndex n = CountMenuItems(menu); n >= 1; --n)
    {
        MenuRef sub = nullptr;
        // The search goes depth first and the first match wins, so ids have to be unique within
        // the tree; CreatePopupMenu picks them with that in mind.
        if (GetMenuItemHierarchicalMenu(menu, n, &sub) == noErr && sub)
            if (MenuRef found = MenuRefForMenuID(sub, id))
                return found;
    }
    return nullptr;
}

// Clears the marks of the whole tree, so that ActivatePopup can mark the current item and its
// parents afresh.
void CleanAllChecked_Carbon(MenuRef menu)
{
    const UInt16 count = CountMenuItems(menu);
    for (uint16_t i = 0; i < count; ++i)
    {
        // A new record for each item keeps the sub-menu of an earlier item from showing up in a
        // later one.
        ZCMenuItemInfo item;
        if (DescribeItem(menu, i, item) != noErr)
            continue;
        CheckMenuItem(menu, static_cast<MenuItemIndex>(i + 1), false);
        if (item.flags.IsAnySet(kMenuItemHasSubMenu) && item.subMenu)
            CleanAllChecked_Carbon(MenuOf(item.subMenu));
    }
}

} // namespace

// The menu's id matters because ActivatePopup finds the menu of a choice by the id in the
// platform's answer. out is written on success only, and DisposeMenu releases the menu.
ZTErr ZCPluginViewManagerMacCarbon::CreatePopupMenu(const ZCMenuCreationOptions& options, ZSMenu*& out)
{
    MenuRef menu = nullptr;
    const MenuAttributes attributes =
        options.flags.IsAnySet(kMenuCreateNoCheck) ? kMenuAttrExcludesMarkColumn : 0;
    if (::CreateNewMenu(0, attributes, &menu) != noErr || !menu)
        return -13501;
    // The first free id, counting up from the low half of the menu's address.
    MenuID id = static_cast<MenuID>(reinterpret_cast<uintptr_t>(menu) & 0xFFFF);
    // Id 0 is passed over because an answer of 0 means no choice. An address ending in 4A30 hex
    // tries that id first, then 4A31.
    while (GetMenuHandle(id) != nullptr || id == 0)
        ++id;
    SetMenuID(menu, id);
    // The caller has not received the menu yet, so a failure has to release it here.
    if (SetMenuFont(menu, GetFNum(options.fontName.c_str()), static_cast<UInt16>(options.fontSize)) != noErr)
    {
        ReleaseMenu(menu);
        return -13502;
    }
    out = AsMenu(menu);
    return 0;
}

ZTErr ZCPluginViewManagerMacCarbon::DisposeMenu(ZSMenu* menu)
{
    if (menu)
        ReleaseMenu(MenuOf(menu));
    return 0;
}

ZTErr ZCPluginViewManagerMacCarbon::ClearMenu(ZSMenu* menu)
{
    return Converted(DeleteMenuItems(MenuOf(menu), 1, CountMenuItems(MenuOf(menu))));
}

ZTErr ZCPluginViewManagerMacCarbon::GetMenuItemCount(ZSMenu* menu, uint16_t& out)
{
    out = CountMenuItems(MenuOf(menu));
    return 0;
}

// Inserts behind the platform item numbered item.index, which makes item.index the new item's own
// index: index 2 goes behind item 2 and becomes item 3. The record is completed on the way with
// the menu and, where missing, the index and user data.
ZTErr ZCPluginViewManagerMacCarbon::AddMenuItem(ZSMenu* zmenu, ZCMenuItemInfo& item)
{
    MenuRef menu = MenuOf(zmenu);
    item.menu = zmenu;
    const bool separator = item.flags.IsAnySet(kMenuItemSeparator);
    const std::string title = separator ? "-" : item.text.empty() ? " " : item.text.c_str();
    // An index of -1 appends: in a menu of four items it becomes 4, and the new item is number 5.
    if (item.index == -1)
        item.index = static_cast<int16_t>(CountMenuItems(menu));
    // The index stands in for missing user data, which lets CheckOneItem_Carbon find a parent by
    // its id. This has to follow the line that settles the index, or -1 would be stored.
    if (!item.userData)
        item.userData = reinterpret_cast<void*>(static_cast<intptr_t>(item.index));
    uint32_t command = 0;
    // UpdateMenuItem does not rewrite the command id, so an item's parent id stays as given at
    // insertion.
    Pack(static_cast<uint16_t>(item.parentID), static_cast<uint16_t>(item.index), command);
    // Ignoring meta characters keeps signs such as a slash or a parenthesis in an ordinary title
    // as plain text.
    InsertMenuItemText(menu, title, static_cast<MenuItemIndex>(item.index),
                       separator ? kMenuItemAttrSeparator : kMenuItemAttrIgnoreMeta, command);
    if (!separator)
    {
        const MenuItemIndex number = static_cast<MenuItemIndex>(item.index + 1);
        const bool checked = item.flags.IsAnySet(kMenuItemChecked | kMenuItemBullet);
        SetMenuItemRefCon(menu, number, item.userData);
        // A checked item takes the selected image only; there is no fallback to the normal one.
        if (CGImageRef icon = IconOf(checked ? item.selectedImage : item.normalImage))
            SetMenuItemIconImage(menu, number, icon);
        if (item.flags.IsAnySet(kMenuItemUnderlined))
            SetItemStyle(menu, number, underline);
        if (item.flags.IsAnySet(kMenuItemDisabled))
            DisableMenuItem(menu, number);
        if (checked)
        {
            // The others are cleared before this item is marked, since the opposite order would
            // remove the new mark too.
            if (item.flags.IsAnySet(kMenuItemExclusive))
                UncheckAll(menu);
            CheckMenuItem(menu, number, true);
            // The bullet comes after CheckMenuItem because it replaces the check mark set there.
            if (item.flags.IsAnySet(kMenuItemBullet))
                SetItemMark(menu, number, kMenuBulletMark);
        }
    }
    return 0;
}

ZTErr ZCPluginViewManagerMacCarbon::RemoveMenuItem(ZSMenu* menu, uint16_t index)
{
    // The sum is formed as an int, so index 65535 gives 65536 and is refused instead of wrapping
    // to 0.
    if (index + 1 > CountMenuItems(MenuOf(menu)))
        return -13007;
    DeleteMenuItem(MenuOf(menu), static_cast<MenuItemIndex>(index + 1));
    return 0;
}

// The item is added first because that settles item.index when -1 was passed, and the sub-menu is
// attached by that index. If attaching fails, the item stays in the menu.
ZTErr ZCPluginViewManagerMacCarbon::AddSubMenu(ZSMenu* menu, ZCMenuItemInfo& item, ZSMenu* subMenu)
{
    if (!menu || !subMenu)
        return -13009;
    if (AddMenuItem(menu, item) != 0)
        return -13007;
    const OSStatus status = SetMenuItemHierarchicalMenu(
        MenuOf(menu), static_cast<MenuItemIndex>(item.index + 1), MenuOf(subMenu));
    if (status != noErr)
        return Converted(status);
    // On success the record names the attached sub-menu, not the menu that holds the item.
    item.menu = subMenu;
    return 0;
}

ZTErr ZCPluginViewManagerMacCarbon::GetMenuItemByIndex(ZSMenu* menu, uint16_t index, ZCMenuItemInfo& item)
{
    return Converted(DescribeItem(MenuOf(menu), index, item));
}

// Searches this level only, from item.index upwards, and the first equal title wins. Callers set
// the index to 0 to search the whole menu; titles that cannot be read are passed over.
ZTErr ZCPluginViewManagerMacCarbon::GetMenuItemByTitle(ZSMenu* zmenu, const ZCFixedString<255>& title,
                                                       ZCMenuItemInfo& item)
{
    MenuRef menu = MenuOf(zmenu);
    // An index of -1 counts as 65535: beyond every item.
    const unsigned first = static_cast<uint16_t>(item.index);
    const UInt16 count = CountMenuItems(menu);
    for (unsigned i = first; i < count; ++i)
    {
        std::string text;
        if (CopyMenuItemText(menu, static_cast<MenuItemIndex>(i + 1), text) == noErr && title == text)
            return Converted(DescribeItem(menu, static_cast<uint16_t>(i), item));
    }
    return -13007;
}

ZTErr ZCPluginViewManagerMacCarbon::GetSubMenuByIndex(ZSMenu* menu, uint16_t index, ZCMenuItemInfo& item,
                                                      ZSMenu*& subMenu)
{
    // The description is filled even when the item turns out to have no sub-menu and -13008 is
    // returned; subMenu is untouched then.
    const OSStatus status = DescribeItem(MenuOf(menu), index, item);
    if (status != noErr)
        return Converted(status);
    MenuRef sub = nullptr;
    if (GetMenuItemHierarchicalMenu(MenuOf(menu), static_cast<MenuItemIndex>(index + 1), &sub) != noErr ||
        !sub)
        return -13008;
    subMenu = AsMenu(sub);
    item.menu = subMenu;
    return 0;
}

ZTErr ZCPluginViewManagerMacCarbon::GetSubMenuByTitle(ZSMenu* menu, const ZCFixedString<255>& title,
                                                      ZCMenuItemInfo& item, ZSMenu*& subMenu)
{
    const ZTErr err = GetMenuItemByTitle(menu, title, item);
    if (err != 0)
        return err;
    MenuRef sub = nullptr;
    if (GetMenuItemHierarchicalMenu(MenuOf(menu), static_cast<MenuItemIndex>(item.index + 1), &sub) !=
            noErr ||
        !sub)
        return -13008;
    // Here item.menu still names the menu holding the item, while GetSubMenuByIndex changes it to
    // the sub-menu.
    subMenu = AsMenu(sub);
    return 0;
}

ZTErr ZCPluginViewManagerMacCarbon::UpdateMenuItem(ZSMenu* zmenu, uint16_t index, ZCMenuItemInfo& item)
{
    MenuRef menu = MenuOf(zmenu);
    const MenuItemIndex number = static_cast<MenuItemIndex>(index + 1);
    std::string oldTitle;
    // The old title is not used; reading it tells a missing menu (-13009) from a missing item
    // (-13007) before anything is changed.
    const OSStatus status = CopyMenuItemText(menu, number, oldTitle);
    if (status == menuNotFoundErr || status == menuInvalidErr)
        return -13009;
    if (status == menuItemNotFoundErr)
        return -13007;
    if (status != noErr)
        return -1;
    if (item.flags.IsAnySet(kMenuItemSeparator))
    {
        // Strips what an ordinary item may have carried before: style, mark, icon and sub-menu.
        ChangeMenuItemAttributes(menu, number, kMenuItemAttrSeparator, 0);
        SetMenuItemText(menu, number, "-");
        DisableMenuItem(menu, number);
        SetItemStyle(menu, number, normal);
        SetItemMark(menu, number, kMenuNoMark);
        SetMenuItemIconImage(menu, number, nullptr);
        SetMenuItemHierarchicalMenu(menu, number, nullptr);
    }
    else
    {
        ChangeMenuItemAttributes(menu, number, 0, kMenuItemAttrSeparator);
        if (item.flags.IsAnySet(kMenuItemDisabled))
            DisableMenuItem(menu, number);
        else
            EnableMenuItem(menu, number);
        SetMenuItemText(menu, number, item.text.empty() ? " " : item.text.c_str());
        SetItemStyle(menu, number, item.flags.IsAnySet(kMenuItemUnderlined) ? underline : normal);
        // The bullet is tested first because DescribeItem reports a bulleted item with both flags,
        // and the bullet would otherwise turn into a check mark.
        const UInt16 mark = item.flags.IsAnySet(kMenuItemBullet)    ? UInt16(kMenuBulletMark)
                            : item.flags.IsAnySet(kMenuItemChecked) ? UInt16(kMenuCheckMark)
                                                                    : UInt16(kMenuNoMark);
        // An exclusive item that is being unmarked leaves the marks of the others alone.
        if (mark != kMenuNoMark && item.flags.IsAnySet(kMenuItemExclusive))
            UncheckAll(menu);
        SetItemMark(menu, number, mark);
        // The later image wins; the old icon stays when neither is given.
        if (CGImageRef icon = IconOf(item.normalImage))
            SetMenuItemIconImage(menu, number, icon);
        if (CGImageRef icon = IconOf(item.selectedImage))
            SetMenuItemIconImage(menu, number, icon);
    }
    // Null is stored as it is, unlike in AddMenuItem, where the index takes its place.
    SetMenuItemRefCon(menu, number, item.userData);
    return 0;
}

// The hit is reported through item.index, as the return value is 0 either way. The record has to
// come in with index -1, because any other value reads as a hit after a sub-menu was searched.
ZTErr ZCPluginViewManagerMacCarbon::GetMenuItemByUserData(ZSMenu* zmenu, const void* userData,
                                                          ZCMenuItemInfo& item)
{
    MenuRef menu = MenuOf(zmenu);
    const UInt16 count = CountMenuItems(menu);
    for (MenuItemIndex n = 1; n <= count; ++n)
    {
        MenuRef sub = nullptr;
        GetMenuItemHierarchicalMenu(menu, n, &sub);
        void* refCon = nullptr;
        GetMenuItemRefCon(menu, n, &refCon);
        if (sub)
        {
            // A sub-menu is searched before the item that opens it, so with equal user data the
            // deeper item wins.
            GetMenuItemByUserData(AsMenu(sub), userData, item);
            if (item.index != -1)
                return 0;
        }
        if (refCon == userData)
        {
            DescribeItem(menu, static_cast<uint16_t>(n - 1), item);
            return 0;
        }
    }
    return 0;
}

namespace
{

// Checks the item and, up the chain of parent ids, each parent item.
void CheckOneItem_Carbon(ZSMenu* top, const ZCMenuItemInfo& start, ZCPluginViewManagerMacCarbon& manager)
{
    ZCMenuItemInfo item = start;
    // Remembers the visited items so that parent ids forming a circle end the walk. An item with
    // user data 2 and parent id 2 can find itself as its parent; it is checked once and the loop
    // stops.
    std::vector<std::pair<ZSMenu*, int16_t>> done;
    for (;;)
    {
        CheckMenuItem(MenuOf(item.menu), static_cast<MenuItemIndex>(item.index + 1), true);
        done.emplace_back(item.menu, item.index);
        ZCMenuItemInfo parent;
        // The parent id is looked up as user data from the top menu down, so a parent is found
        // only if its user data equals that id.
        manager.GetMenuItemByUserData(top, reinterpret_cast<void*>(static_cast<intptr_t>(item.parentID)),
                                      parent);
        if (parent.index == -1)
            return;
        for (const auto& d : done)
            if (d.first == parent.menu && d.second == parent.index)
                return;
        item = parent;
    }
}

} // namespace

// Returns when the menu has closed. On a cancel chosenMenu is not written, but item may already
// have been changed by the lookup of the current item.
ZTErr ZCPluginViewManagerMacCarbon::ActivatePopup(ZSMenu* zmenu, ZSPluginView* const& view,
                                                  const ZCPoint2D<short>& point, ZSMenu*& chosenMenu,
                                                  ZCMenuItemInfo& item, bool checkCurrent)
{
    MenuRef menu = MenuOf(zmenu);
    if (!menu)
        return -13009;
    if (checkCurrent)
    {
        // The record comes in naming the current item by its user data and is overwritten with the
        // description found. Old marks are cleared only if it then has a title and an index.
        GetMenuItemByUserData(zmenu, item.userData, item);
        if (!item.text.empty() && item.index != -1)
        {
            CleanAllChecked_Carbon(menu);
            CheckOneItem_Carbon(zmenu, item, *this);
        }
    }
    // Without a view the point is taken as global already.
    ZCPoint2D<short> global = point;
    if (ViewOfHandleOrNative(view))
        LocalToGlobal(view, point, global);
    // The platform takes the vertical coordinate before the horizontal one.
    const SInt32 answer = PopUpMenuSelect(menu, global.v, global.h, 0);
    // The answer holds the menu id in its high half and the item number in its low half:
    // 0x00050003 is item 3, index 2, of the menu with id 5.
    const MenuID id = static_cast<MenuID>(answer >> 16);
    const uint16_t number = static_cast<uint16_t>(answer & 0xFFFF);
    MenuRef chosen = answer == 0 ? nullptr : MenuRefForMenuID(menu, id);
    // Leaving the menu without a choice is a cancel, as under Cocoa.
    if (!chosen || number == 0)
        return eUserCanceled;
    // The record may still describe the current item, and DescribeItem does not overwrite every
    // field.
    item.clear();
    const OSStatus status = DescribeItem(chosen, static_cast<uint16_t>(number - 1), item);
    if (status != noErr)
        return Converted(status);
    chosenMenu = AsMenu(chosen);
    item.menu = chosenMenu;
    return 0;
}

} // namespace PVM
} // namespace zxZefraV9_7
