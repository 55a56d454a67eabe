/*
 * Creates and drives plug-in views, pop-up menus and small modal boxes for a host, over Carbon
 * menus and the ZCZefraView and TQModalWindow classes. View calls turn the handle into a
 * ZCZefraView through ViewOf and act on that object. Menu calls cast the handle to a MenuRef;
 * callers count items from 0 and the Menu Manager from 1, so index + 1 recurs throughout.
 * AddMenuItem hangs a heap record on a non-separator item, Describe reads it back for the lookups,
 * and removal must free it before the item goes. The modal boxes run to their end inside one call.
 */
#include "hosting/views/cocoa/ZCPluginViewManagerMacCocoa.h"

#include "foundation/files/paths/ZCStPath.h"
#include "hosting/views/ZCPluginViewCreateOptions.h"
#include "hosting/views/cocoa/ZCZefraTextFormatter.h"
#include "hosting/views/cocoa/ZCZefraView.h"
#include "hosting/views/records/ZCAboutBoxInfo.h"
#include "hosting/views/records/ZCGetUserTextCreateOpts.h"
#include "hosting/views/records/ZCMenuCreationOptions.h"
#include "hosting/views/records/ZCMenuItemInfo.h"
#include "hosting/views/records/ZCNativeImage.h"
#include "hosting/views/records/ZefraTextDismissalKey.h"

#include <Carbon/CGImage.h>
#include <Carbon/Menus.h>
#include <Carbon/TQModalWindow.h>

#include <cstdio>
#include <memory>
#include <string>

namespace zxZefraV9_7
{
namespace PVM
{

namespace
{

// Under this manager a view handle is the view's native window, as an NSView is its own handle.
ZCZefraView* ViewOf(ZSPluginView* view)
{
    // Null comes back both for a null handle and for a native window that belongs to some other
    // kind of TView, so callers need one test for either.
    return view ? dynamic_cast<ZCZefraView*>(TView::FromNative(view)) : nullptr;
}

// The handle is the MenuRef itself under another type, so there is no table to look in and null
// stays null; AsMenu is the way back.
MenuRef MenuOf(ZSMenu* menu)
{
    return reinterpret_cast<MenuRef>(menu);
}

ZSMenu* AsMenu(MenuRef menu)
{
    return reinterpret_cast<ZSMenu*>(menu);
}

// What every non-separator item carries (the represented object).
struct ZCZefraMenuItemData
{
    // The flags as the caller gave them to AddMenuItem; Describe lays the menu's live state over
    // them.
    unsigned flags = 0;
    // The images, the sub-menu and the user data are plain pointers: FreeItemData deletes this
    // record and nothing it points to.
    ZCNativeImage* normalImage = nullptr;
    ZCNativeImage* selectedImage = nullptr;
    ZSMenu* subMenuRef = nullptr;
    void* userData = nullptr;
};

// An item without a record, such as a separator from AddMenuItem, gives null, so callers test the
// result. The number counts from 1.
ZCZefraMenuItemData* DataOf(MenuRef menu, MenuItemIndex number)
{
    void* refCon = nullptr;
    GetMenuItemRefCon(menu, number, &refCon);
    return static_cast<ZCZefraMenuItemData*>(refCon);
}

// Must run before DeleteMenuItem, since the item's reference constant is the only pointer to the
// record. A separator has null there, which delete accepts.
void FreeItemData(MenuRef menu, MenuItemIndex number)
{
    delete DataOf(menu, number);
    // The cleared constant keeps a later DataOf from returning the deleted record.
    SetMenuItemRefCon(menu, number, nullptr);
}

bool IsSeparator(MenuRef menu, MenuItemIndex number)
{
    MenuItemAttributes a = 0;
    GetMenuItemAttributes(menu, number, &a);
    return (a & kMenuItemAttrSeparator) != 0;
}

// fillZCMenuItemInfo:fromItem:
void Describe(MenuRef menu, uint16_t index, ZCMenuItemInfo& item)
{
    // Index 2 for the caller is item 3 for the Menu Manager.
    const MenuItemIndex number = static_cast<MenuItemIndex>(index + 1);
    item.clear();
    item.menu = AsMenu(menu);
    if (IsSeparator(menu, number))
    {
        // AddMenuItem gives a separator no record and no tag of use, so it leaves with only its
        // menu and this flag; its index is not filled in.
        item.flags.SetBits(kMenuItemSeparator);
        return;
    }
    MenuCommand tag = 0;
    GetMenuItemCommandID(menu, number, &tag);
    uint16_t high = 0;
    uint16_t low = 0;
    UnPack(tag, high, low);
    // Only the parent half of the tag is used. The index comes from the argument, because
    // inserting or deleting items moves the others while their tags stay as they were.
    item.parentID = static_cast<int16_t>(high);
    item.index = static_cast<int16_t>(index);
    std::string title;
    CopyMenuItemText(menu, number, title);
    item.text = title.c_str();
    if (const ZCZefraMenuItemData* data = DataOf(menu, number))
    {
        item.normalImage = data->normalImage;
        item.selectedImage = data->selectedImage;
        item.subMenu = data->subMenuRef;
        item.userData = data->userData;
        // The stored flags go in first; the SetBits calls below then overwrite the bits the menu
        // itself knows, such as a check mark changed since by CleanAllChecked.
        item.flags.Set(data->flags);
    }
    MenuRef sub = nullptr;
    GetMenuItemHierarchicalMenu(menu, number, &sub);
    item.flags.SetBits(kMenuItemDisabled, !IsMenuItemEnabled(menu, number));
    item.flags.SetBits(kMenuItemHasSubMenu, sub != nullptr);
    item.flags.SetBits(kMenuItemChecked, GetItemMark(menu, number) != kMenuNoMark);
    // Marks are counted over the whole menu, so the exclusive flag tells that exactly one item is
    // marked, not that it is this one: with a mark on item 4 alone, item 1 gets the flag too.
    int on = 0;
    for (MenuItemIndex n = 1; n <= CountMenuItems(menu); ++n)
        if (GetItemMark(menu, n) != kMenuNoMark)
            ++on;
    item.flags.SetBits(kMenuItemExclusive, on == 1);
}

// Clears the marks of the menu and, by recursion, of the sub-menus below it, so that ActivatePopup
// can mark a single path afresh.
void CleanAllChecked(MenuRef menu)
{
    for (MenuItemIndex n = 1; n <= CountMenuItems(menu); ++n)
    {
        CheckMenuItem(menu, n, false);
        MenuRef sub = nullptr;
        if (GetMenuItemHierarchicalMenu(menu, n, &sub) == noErr && sub)
            CleanAllChecked(sub);
    }
}

// The item of the top menu's tree whose sub-menu is the given menu.
bool ParentItem(MenuRef top, MenuRef child, MenuRef& parentMenu, MenuItemIndex& parentNumber)
{
    // Goes depth first: a sub-menu is compared and then searched before the next item is looked
    // at. Both outputs stay as they were when nothing is found, which is also the outcome when the
    // child is the top menu itself.
    for (MenuItemIndex n = 1; n <= CountMenuItems(top); ++n)
    {
        MenuRef sub = nullptr;
        if (GetMenuItemHierarchicalMenu(top, n, &sub) != noErr || !sub)
            continue;
        if (sub == child)
        {
            parentMenu = top;
            parentNumber = n;
            return true;
        }
        if (ParentItem(sub, child, parentMenu, parentNumber))
            return true;
    }
    return false;
}

CGImageRef IconOf(const ZCNativeImage* image)
{
    return image ? static_cast<CGImageRef>(image->GetNativeImage()) : nullptr;
}

} // namespace

ZTErr ZCPluginViewManagerMacCocoa::CreatePluginView(const ZCPluginViewCreateOptions& options,
                                                    ZSPluginView*& out)
{
    if (!options.parent)
        return -1; // the view's error object, converted: this manager's domain gives -1
    if (!TQHasDisplay())
        return -1;
    if (!TView::IsHostWindow(options.parent))
        return -1;
    // The view starts with an empty frame: the centring below asks the view itself for its
    // parent's bounds, so it has to be in the parent first.
    auto* view = new ZCZefraView;
    if (view->Create(options.parent, HIRect{{0, 0}, {0, 0}}) != noErr)
    {
        delete view;
        return -1;
    }
    const HIRect parent = view->GetSuperviewBounds();
    float x = options.origin.h;
    float y = options.origin.v;
    // Each axis is centred on its own. A parent 800 wide and a view 600 wide give x = 100; a view
    // wider than the parent gives a negative x. The parent's bounds were read before it takes the
    // view's size below.
    if (options.flags.IsAnySet(kPluginViewCentreX))
        x = static_cast<float>((parent.size.width - options.size.h) * 0.5);
    if (options.flags.IsAnySet(kPluginViewCentreY))
        y = static_cast<float>((parent.size.height - options.size.v) * 0.5);
    view->SetFrame(HIRect{{x, y}, {static_cast<float>(options.size.h), static_cast<float>(options.size.v)}});
    // The parent takes the view's size, whatever it had.
    view->SetSuperviewSize(options.size.h, options.size.v);
    view->SetFollowsParentSize(true);
    view->SetVisible(true);
    view->SetAcceptsKeys(true);
    view->SetProportionalScaling(options.flags.IsAnySet(kPluginViewProportional));
    view->SetOwner(options.eventCallback, options.drawCallback, options.lockCallback, options.ownerData);
    view->SetPrivateLockFocus(options.flags.IsAnySet(kPluginViewPrivateLockFocus));
    // Set only here, so a failed call leaves the caller's handle as it was.
    out = static_cast<ZSPluginView*>(view->GetNativeView());
    return 0;
}

// A handle that names no view gives a default-made thread reference, not an error.
zxThread::ZCThreadRef ZCPluginViewManagerMacCocoa::GetThreadWhereViewWasCreated(ZSPluginView* view)
{
    ZCZefraView* v = ViewOf(view);
    return v ? v->GetCreationThread() : zxThread::ZCThreadRef();
}

ZTErr ZCPluginViewManagerMacCocoa::DisposePluginView(ZSPluginView* view)
{
    // The parent keeps the view until it goes itself; it no longer draws or reports to the owner,
    // which may be gone before it.
    if (ZCZefraView* v = ViewOf(view))
    {
        // The event callback gets a do-nothing function in place of null, while the draw and lock
        // callbacks and the owner's data are dropped.
        v->SetOwner(&DoNothingEventCallback, nullptr, nullptr, nullptr);
        v->SetVisible(false);
    }
    return 0;
}

// Answers 0 whether or not the handle names a view, as do hiding, locking, unlocking and
// rendering.
ZTErr ZCPluginViewManagerMacCocoa::ShowPluginView(ZSPluginView* view)
{
    if (ZCZefraView* v = ViewOf(view))
        v->SetVisible(true);
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::HidePluginView(ZSPluginView* view)
{
    if (ZCZefraView* v = ViewOf(view))
        v->SetVisible(false);
    return 0;
}

// Goes to the view's private focus lock, which kPluginViewPrivateLockFocus switches on or off at
// creation.
ZTErr ZCPluginViewManagerMacCocoa::LockPluginView(ZSPluginView* view)
{
    if (ZCZefraView* v = ViewOf(view))
        v->LockFocusPrivate();
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::UnlocPluginView(ZSPluginView* view)
{
    if (ZCZefraView* v = ViewOf(view))
        v->UnlockFocusPrivate();
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::GetNativeView(ZSPluginView* view, void*& out)
{
    out = view;
    return 0;
}

// Unlike GetNativeView, this needs the view object; without one the output is null and the result
// still 0.
ZTErr ZCPluginViewManagerMacCocoa::GetNativeParentView(ZSPluginView* view, void*& out)
{
    ZCZefraView* v = ViewOf(view);
    out = v ? v->GetNativeParent() : nullptr;
    return 0;
}

// Without a view the output stays untouched although the result is 0, so a caller can't learn from
// the result that nothing was written.
ZTErr ZCPluginViewManagerMacCocoa::GetViewBounds(ZSPluginView* view, ZURect<int>& out)
{
    ZCZefraView* v = ViewOf(view);
    if (!v)
        return 0;
    const HIRect f = v->GetFrame();
    out.top = static_cast<int>(f.origin.y);
    out.left = static_cast<int>(f.origin.x);
    // Origin and size are cut to whole numbers apart and then added, so the width doesn't depend
    // on the origin: x 10.6 and width 50.6 give left 10 and right 60, where cutting the sum would
    // give 61.
    out.bottom = static_cast<int>(f.size.height) + static_cast<int>(f.origin.y);
    out.right = static_cast<int>(f.size.width) + static_cast<int>(f.origin.x);
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::InvalidateRect(ZSPluginView* view, const ZURect<int>& r)
{
    // The rectangle is given top-down; the layer's views are flipped like this manager's, so it
    // stands as it is.
    if (ZCZefraView* v = ViewOf(view))
        v->SetNeedsDisplayInRect(
            HIRect{{static_cast<float>(r.left), static_cast<float>(r.top)},
                   {static_cast<float>(r.right - r.left), static_cast<float>(r.bottom - r.top)}});
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::RenderNow(ZSPluginView* view)
{
    if (ZCZefraView* v = ViewOf(view))
        v->Render();
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::RepositionView(ZSPluginView* view, const ZCPoint2D<short>& origin,
                                                  bool centreX, bool centreY, bool redraw)
{
    ZCZefraView* v = ViewOf(view);
    if (!v)
        return 0;
    float x = origin.h;
    float y = origin.v;
    const HIRect parent = v->GetSuperviewBounds();
    const HIRect frame = v->GetFrame();
    // Centring replaces the given coordinate on its axis alone, using the view's present size: a
    // parent 400 high and a view 300 high give y = 50 whatever origin.v says.
    if (centreY)
        y = static_cast<float>((parent.size.height - frame.size.height) * 0.5);
    if (centreX)
        x = static_cast<float>((parent.size.width - frame.size.width) * 0.5);
    v->PlaceInSuperviewAt(x, y);
    if (redraw)
        v->SetNeedsDisplay();
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::ResizeView(ZSPluginView* view, uint16_t width, uint16_t height,
                                              bool redraw)
{
    ZCZefraView* v = ViewOf(view);
    if (!v)
        return 0;
    // The parent is resized first and the frame read after it, so the origin kept is the one the
    // view has once the parent has changed; only the size is then replaced.
    v->SetSuperviewSize(width, height);
    HIRect frame = v->GetFrame();
    frame.size = HISize{static_cast<float>(width), static_cast<float>(height)};
    v->SetFrame(frame);
    if (redraw)
        v->SetNeedsDisplay();
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::GlobalToLocal(ZSPluginView* view, const ZCPoint2D<short>& global,
                                                 ZCPoint2D<short>& local)
{
    ZCZefraView* v = ViewOf(view);
    if (!v)
        return -13010;
    // Screen to window goes by subtracting the corner of the window's whole structure, title bar
    // included: with the window at (100, 50), global (300, 200) becomes (200, 150).
    // ConvertFromWindow goes the rest of the way.
    const HIRect s = v->GetWindowStructureBounds();
    const HIPoint p = v->ConvertFromWindow(HIPoint{global.h - s.origin.x, global.v - s.origin.y});
    // The casts cut towards zero, so 12.9 becomes 12 and -0.5 becomes 0.
    local = ZCPoint2D<short>(static_cast<short>(p.x), static_cast<short>(p.y));
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::LocalToGlobal(ZSPluginView* view, const ZCPoint2D<short>& local,
                                                 ZCPoint2D<short>& global)
{
    ZCZefraView* v = ViewOf(view);
    if (!v)
        return -13010;
    // The steps of GlobalToLocal in reverse. The window's corner is added before the cut to short,
    // so the fractions of both parts count.
    const HIPoint w = v->ConvertToWindow(HIPoint{static_cast<float>(local.h), static_cast<float>(local.v)});
    const HIRect s = v->GetWindowStructureBounds();
    global = ZCPoint2D<short>(static_cast<short>(w.x + s.origin.x), static_cast<short>(w.y + s.origin.y));
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::ActivateTextBox(ZSPluginView* view, const ZCPoint2D<short>& position,
                                                   const ZCPoint2D<short>& size, ZCFixedStringBase& text,
                                                   ZefraTextDismissalKey* dismissal, bool selectAll,
                                                   const char* legalCharacters, unsigned maximumLength)
{
    // Set before the first possible failure, so an early return leaves a defined key.
    if (dismissal)
        *dismissal = eTextDismissNone;
    ZCZefraView* v = ViewOf(view);
    if (!v)
        return -13003;
    ZCPoint2D<short> g;
    // The field is a window of its own and needs a screen position, while the caller's position is
    // in the view.
    LocalToGlobal(view, position, g);
    TQModalWindow field("",
                        HIRect{{static_cast<float>(g.h), static_cast<float>(g.v)},
                               {static_cast<float>(size.h), static_cast<float>(size.v)}},
                        false);
    if (!field.GetNativeWindow())
        return -13003;
    const ZCZefraTextFormatter formatter(legalCharacters, maximumLength);
    int dismissalCode = 0;
    field.AddEditField(text.c_str());
    if (selectAll)
        field.SetEditSelection(0, -1);
    // The three handlers hold references to locals of this method, so they are meant for the time
    // RunModal runs and must be set before it. This filter lets control characters through
    // unchecked, so that editing keys such as Backspace (8) reach the field.
    field.SetKeyFilter(
        [&](unsigned c)
        {
            if (c < 32 || c == 127)
                return true;
            // The field's text after the character went in (a selection is replaced by it).
            const std::string partial = (field.HasEditSelection() ? std::string() : field.GetEditText()) +
                                        static_cast<char>(c <= 255 ? c : '?');
            // The formatter gets the whole would-be text, not just the new character, because it
            // has a maximum length to keep as well as a legal set. A character above 255 is judged
            // as '?'.
            std::string error;
            if (formatter.IsPartialStringValid(partial, error))
                return true;
            std::fprintf(stderr, "didFailToValidatePartialString: %s\n", error.c_str());
            return false;
        });
    field.SetKeyHandler(
        [&](const TQInputEvent& in)
        {
            if (in.kind != kTQInputKeyDown)
                return false;
            // The end of editing by a movement key, and the cancel action (Escape) which records none.
            switch (in.virtualKey)
            {
            // Both codes record the same dismissal, so the caller can't tell the two keys apart.
            case 0x24:
            case 0x4C:
                dismissalCode = eTextDismissReturn;
                break;
            case 0x30:
                dismissalCode = (in.modifiers & shiftKey) ? eTextDismissBackTab : eTextDismissTab;
                break;
            case 0x7E:
                dismissalCode = eTextDismissUp;
                break;
            case 0x7D:
                dismissalCode = eTextDismissDown;
                break;
            case 0x35:
                dismissalCode = eTextDismissNone;
                break;
            // A key without a case is reported as not handled and the box stays open.
            default:
                return false;
            }
            field.EndModal(0);
            return true;
        });
    // The view's height turns a top-down y into one counted from the bottom: in a view 200 high a
    // press at 50 becomes 150.
    const float H = v->GetFrame().size.height;
    bool outside = false;
    field.SetPressHandler(
        [&](const TQInputEvent& in)
        {
            // The press in the view's coordinates, with y measured upwards as the window gives it.
            ZCPoint2D<short> local;
            GlobalToLocal(view,
                          ZCPoint2D<short>(static_cast<short>(in.global.x), static_cast<short>(in.global.y)),
                          local);
            const float x = local.h;
            const float y = H - local.v;
            const bool inside = x > position.h && x < position.h + size.h && y > H - position.v - 20 &&
                                y < H - position.v + size.v + 20;
            if (inside)
                return false;
            // Kept apart from dismissalCode, which only the key handler sets; the flag takes
            // precedence when the key is written after RunModal.
            outside = true;
            field.EndModal(0);
            return true;
        });
    field.RunModal("textbox");
    // Escape ends as eTextDismissNone and a press outside as eTextDismissCancel, so the two ways
    // out stay distinct for the caller.
    if (dismissal)
        *dismissal = outside ? eTextDismissCancel : static_cast<ZefraTextDismissalKey>(dismissalCode);
    // The field's text goes back however the box ended, after Escape or an outside press too, so
    // the dismissal is what tells the caller whether to use it.
    text = field.GetEditText();
    return 0;
}

// The return value is 0 whichever button was pressed. The answer is in options.result, which stays
// as it was if the box ends with a code other than the two buttons'.
ZTErr ZCPluginViewManagerMacCocoa::AlertBox(ZCGetUserTextCreateOpts& options)
{
    TQModalWindow alert("", HIRect{{0, 0}, {420, 130}}, true);
    alert.AddStaticText(options.message.c_str(), HIRect{{20, 16}, {380, 24}});
    alert.AddStaticText(options.information.c_str(), HIRect{{20, 44}, {380, 40}});
    // In the box of width 420 Ok covers 320 to 400 and Cancel 230 to 310, which leaves a gap of 10
    // and a right margin of 20. Without Cancel, Ok keeps its place.
    alert.AddButton("Ok", HIRect{{320, 92}, {80, 28}}, 1000);
    if (options.withCancel)
        alert.AddButton("Cancel", HIRect{{230, 92}, {80, 28}}, 1001);
    const int answer = alert.RunModal("alert");
    if (answer == 1000)
        options.result = 0;
    else if (answer == 1001)
        options.result = eUserCanceled;
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::ActivateAboutBox(const ZCAboutBoxInfo& info, void*)
{
    TQModalWindow panel(info.title.c_str(),
                        HIRect{{0, 0}, {static_cast<float>(info.width), static_cast<float>(info.height)}},
                        true);
    // A panel that can't be made is not reported: the caller gets 0 as after a normal showing.
    if (!panel.GetNativeWindow())
        return 0;
    panel.SetBackground(info.backgroundColour.red, info.backgroundColour.green, info.backgroundColour.blue);
    // The holder releases the image when the method ends, after RunModal has returned, so it lasts
    // as long as the panel is shown.
    std::unique_ptr<CGImage, void (*)(CGImage*)> image(CGImageCreateWithPNGFile(info.imagePath.c_str()),
                                                       CGImageRelease);
    const float ih = static_cast<float>(CGImageGetHeight(image.get()));
    // The image view's top sits ih + 8 below the panel's top edge counted upwards: 8 above it.
    if (image)
        panel.AddImage(image.get(), 4, -8);
    // Empty lines are left out and leave no gap; a line that is kept ends in a line break.
    std::string text;
    for (const auto& line : info.lines)
        if (!line.empty())
            (text += line.c_str()) += "\n";
    // The text starts at the image's height and takes what is left: a panel 300 high with an image
    // 120 high leaves 180. The width less 8 gives a margin of 4 on both sides.
    panel.AddStaticText(
        text, HIRect{{4, ih}, {static_cast<float>(info.width - 8), static_cast<float>(info.height) - ih}},
        11);
    panel.EndOnPress(0);
    panel.RunModal("aboutbox");
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::CreatePopupMenu(const ZCMenuCreationOptions& options, ZSMenu*& out)
{
    MenuRef menu = nullptr;
    CreateNewMenu(0, options.flags.IsAnySet(kMenuCreateNoCheck) ? kMenuAttrExcludesMarkColumn : 0, &menu);
    // The ID has to be unique, as ActivatePopup finds the chosen menu again by the ID in the
    // selection's answer. The search starts from the low 16 bits of the menu's address and steps
    // past IDs in use and past 0.
    MenuID id = static_cast<MenuID>(reinterpret_cast<uintptr_t>(menu) & 0xFFFF);
    while (GetMenuHandle(id) != nullptr || id == 0)
        ++id;
    SetMenuID(menu, id);
    out = AsMenu(menu);
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::DisposeMenu(ZSMenu* menu)
{
    // The items go first, because releasing the menu would not free the records that AddMenuItem
    // allocated.
    ClearMenu(menu);
    ReleaseMenu(MenuOf(menu));
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::ClearMenu(ZSMenu* menu)
{
    // Deleting item 1 moves the others down, so the next one is item 1 again and the loop ends at
    // an empty menu. The items inside a sub-menu are not visited.
    while (CountMenuItems(MenuOf(menu)) > 0)
    {
        FreeItemData(MenuOf(menu), 1);
        DeleteMenuItem(MenuOf(menu), 1);
    }
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::GetMenuItemCount(ZSMenu* menu, uint16_t& out)
{
    // Separators count too, so the number agrees with the indexes GetMenuItemByIndex accepts.
    out = CountMenuItems(MenuOf(menu));
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::AddMenuItem(ZSMenu* zmenu, ZCMenuItemInfo& item)
{
    item.menu = zmenu;
    MenuRef menu = MenuOf(zmenu);
    if (!menu)
        return -13009;
    const UInt16 count = CountMenuItems(menu);
    // An index of -1 appends. An index equal to the count is accepted and comes to the same place;
    // with 3 items, 3 is allowed and 4 refused.
    if (item.index != -1 && count < item.index)
        return -13007;
    // This is the number of the item to insert after, which equals the new item's index from 0:
    // index 2 goes after item 2 and becomes item 3.
    const MenuItemIndex after = item.index == -1 ? count : static_cast<MenuItemIndex>(item.index);
    if (item.flags.IsAnySet(kMenuItemSeparator))
    {
        // A separator gets no record, and the lookups by title and by user data pass over it.
        InsertMenuItemText(menu, "-", after, kMenuItemAttrSeparator, 0);
        if (item.index == -1)
            item.index = static_cast<int16_t>(after);
        return 0;
    }
    uint32_t tag = 0;
    // The tag carries the parent ID for Describe to read back.
    Pack(static_cast<uint16_t>(item.parentID), static_cast<uint16_t>(item.index), tag);
    // With the ignore-meta attribute, characters such as / or ( in a title are shown and not taken
    // as menu commands.
    InsertMenuItemText(menu, item.text.c_str(), after, kMenuItemAttrIgnoreMeta, tag);
    const MenuItemIndex number = static_cast<MenuItemIndex>(after + 1);
    // The normal image wins when both are given.
    CGImageRef icon = IconOf(item.selectedImage);
    if (IconOf(item.normalImage))
        icon = IconOf(item.normalImage);
    if (icon)
        SetMenuItemIconImage(menu, number, icon);
    if (item.flags.IsAnySet(kMenuItemDisabled))
        DisableMenuItem(menu, number);
    if (item.flags.IsAnySet(kMenuItemChecked | kMenuItemBullet))
        CheckMenuItem(menu, number, true);
    // An appended item's position is written back here. Without user data of its own it takes that
    // position, so index 3 gets the pointer value 3; an item put in at a given index keeps its
    // null.
    if (item.index == -1)
    {
        item.index = static_cast<int16_t>(after);
        if (!item.userData)
            item.userData = reinterpret_cast<void*>(static_cast<intptr_t>(item.index));
    }
    // Filled once the user data is settled, since the record is a copy of the caller's values. The
    // menu item holds it until FreeItemData deletes it.
    auto* data = new ZCZefraMenuItemData;
    data->flags = item.flags.Get();
    data->normalImage = item.normalImage;
    data->selectedImage = item.selectedImage;
    data->subMenuRef = item.subMenu;
    data->userData = item.userData;
    SetMenuItemRefCon(menu, number, data);
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::GetMenuItemByIndex(ZSMenu* menu, uint16_t index, ZCMenuItemInfo& item)
{
    // Valid indexes run from 0 to the count less 1, so an empty menu refuses even 0.
    if (index >= CountMenuItems(MenuOf(menu)))
        return -13007;
    Describe(MenuOf(menu), index, item);
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::GetMenuItemByTitle(ZSMenu* zmenu, const ZCFixedString<255>& title,
                                                      ZCMenuItemInfo& item)
{
    MenuRef menu = MenuOf(zmenu);
    // Looks through this menu alone, not its sub-menus, and the first equal title wins.
    for (MenuItemIndex n = 1; n <= CountMenuItems(menu); ++n)
    {
        std::string text;
        if (!IsSeparator(menu, n) && CopyMenuItemText(menu, n, text) == noErr && title == text)
        {
            Describe(menu, static_cast<uint16_t>(n - 1), item);
            return 0;
        }
    }
    return -13007;
}

ZTErr ZCPluginViewManagerMacCocoa::RemoveMenuItem(ZSMenu* menu, uint16_t index)
{
    if (index >= CountMenuItems(MenuOf(menu)))
        return -13007;
    // Both calls must name the same item in this order: after the deletion the number belongs to
    // the next item.
    FreeItemData(MenuOf(menu), static_cast<MenuItemIndex>(index + 1));
    DeleteMenuItem(MenuOf(menu), static_cast<MenuItemIndex>(index + 1));
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::GetSubMenuByIndex(ZSMenu* menu, uint16_t index, ZCMenuItemInfo& item,
                                                     ZSMenu*& subMenu)
{
    if (index >= CountMenuItems(MenuOf(menu)))
        return -13007;
    MenuRef sub = nullptr;
    GetMenuItemHierarchicalMenu(MenuOf(menu), static_cast<MenuItemIndex>(index + 1), &sub);
    // Tested before Describe, so the item is untouched when there is no sub-menu;
    // GetSubMenuByTitle has already filled it in by then.
    if (!sub)
        return -13008;
    Describe(MenuOf(menu), index, item);
    subMenu = AsMenu(sub);
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::GetSubMenuByTitle(ZSMenu* menu, const ZCFixedString<255>& title,
                                                     ZCMenuItemInfo& item, ZSMenu*& subMenu)
{
    const ZTErr err = GetMenuItemByTitle(menu, title, item);
    if (err != 0)
        return err;
    MenuRef sub = nullptr;
    // The search has set item.index, counted from 0 in this same menu, hence the + 1.
    GetMenuItemHierarchicalMenu(MenuOf(menu), static_cast<MenuItemIndex>(item.index + 1), &sub);
    if (!sub)
        return -13008;
    subMenu = AsMenu(sub);
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::UpdateMenuItem(ZSMenu* zmenu, uint16_t index, ZCMenuItemInfo& item)
{
    MenuRef menu = MenuOf(zmenu);
    if (index >= CountMenuItems(menu))
        return -13007;
    // An update inserts the new item in front of the old and then deletes the old. For index 2 the
    // new one becomes item 3 and pushes the old to item 4, hence index + 2 below. A failed
    // insertion leaves the old item in place.
    MenuRef oldSub = nullptr;
    GetMenuItemHierarchicalMenu(menu, static_cast<MenuItemIndex>(index + 1), &oldSub);
    item.index = static_cast<int16_t>(index);
    // Without user data the index stands in, the rule AddMenuItem has for appended items; it has
    // to be applied here because the index passed on is not -1.
    if (!item.userData)
        item.userData = reinterpret_cast<void*>(static_cast<intptr_t>(index));
    const ZTErr err = AddMenuItem(zmenu, item);
    if (err != 0)
        return err;
    // The old sub-menu goes over only to an item that says it has one and is no separator.
    if (oldSub && item.flags.IsAnySet(kMenuItemHasSubMenu) && !item.flags.IsAnySet(kMenuItemSeparator))
    {
        // Attached before the old item is deleted, so the sub-menu has a parent item throughout.
        // The record is then brought in line, since Describe reports the sub-menu from there.
        SetMenuItemHierarchicalMenu(menu, static_cast<MenuItemIndex>(index + 1), oldSub);
        if (ZCZefraMenuItemData* data = DataOf(menu, static_cast<MenuItemIndex>(index + 1)))
            data->subMenuRef = AsMenu(oldSub);
    }
    FreeItemData(menu, static_cast<MenuItemIndex>(index + 2));
    DeleteMenuItem(menu, static_cast<MenuItemIndex>(index + 2));
    return 0;
}

ZTErr ZCPluginViewManagerMacCocoa::AddSubMenu(ZSMenu* menu, ZCMenuItemInfo& item, ZSMenu* subMenu)
{
    // Set before the item is added, so that AddMenuItem copies it into the record.
    item.subMenu = subMenu;
    const ZTErr err = AddMenuItem(menu, item);
    if (err == 0)
    {
        // AddMenuItem has turned an index of -1 into the real position, so index + 1 names the new
        // item only after it has succeeded.
        SetMenuItemHierarchicalMenu(MenuOf(menu), static_cast<MenuItemIndex>(item.index + 1),
                                    MenuOf(subMenu));
        item.menu = menu;
    }
    return err;
}

ZTErr ZCPluginViewManagerMacCocoa::GetMenuItemByUserData(ZSMenu* zmenu, const void* userData,
                                                         ZCMenuItemInfo& item)
{
    MenuRef menu = MenuOf(zmenu);
    ZTErr result = -13007;
    // An item is tested before its sub-menu is searched, so the first match from top to bottom
    // wins, at whatever depth. item.menu then names the menu that holds it.
    for (uint16_t i = 0; i < CountMenuItems(menu); ++i)
    {
        ZCMenuItemInfo found;
        Describe(menu, i, found);
        // Describe fills in no user data for a separator, so a search for null must not stop at
        // one.
        if (!found.flags.IsAnySet(kMenuItemSeparator) && found.userData == userData)
        {
            // Saved because the assignment overwrites them; the caller's bits are then added to
            // those of the item found.
            const unsigned callerFlags = item.flags.Get();
            item = found;
            item.flags.SetBits(callerFlags);
            return 0;
        }
        MenuRef sub = nullptr;
        GetMenuItemHierarchicalMenu(menu, static_cast<MenuItemIndex>(i + 1), &sub);
        if (sub)
        {
            result = GetMenuItemByUserData(AsMenu(sub), userData, item);
            if (result == 0)
                return 0;
        }
    }
    return result;
}

ZTErr ZCPluginViewManagerMacCocoa::ActivatePopup(ZSMenu* zmenu, ZSPluginView* const& view,
                                                 const ZCPoint2D<short>& point, ZSMenu*& chosenMenu,
                                                 ZCMenuItemInfo& item, bool checkCurrent)
{
    MenuRef menu = MenuOf(zmenu);
    if (!menu)
        return -13009;
    if (checkCurrent)
    {
        ZCMenuItemInfo current;
        // Marks change only when the current item is found and has a title, and a menu made
        // without a mark column is left alone.
        if (GetMenuItemByUserData(zmenu, item.userData, current) == 0 && !current.text.empty() &&
            current.index != -1 && !(GetMenuAttributes(menu) & kMenuAttrExcludesMarkColumn))
        {
            CleanAllChecked(menu);
            MenuRef m = MenuOf(current.menu);
            MenuItemIndex n = static_cast<MenuItemIndex>(current.index + 1);
            // Marks the current item and then the item above it at each level. For item 2 of a
            // sub-menu under item 5 of this menu, it marks 2 there, then 5 here, and stops because
            // the top menu has no parent item. The guard caps the climb at 64 levels.
            for (int guard = 0; guard < 64; ++guard)
            {
                CheckMenuItem(m, n, true);
                MenuRef pm = nullptr;
                MenuItemIndex pn = 0;
                if (!ParentItem(menu, m, pm, pn))
                    break;
                m = pm;
                n = pn;
            }
        }
    }
    // Without a view the point is taken as a global one and is not raised.
    ZCPoint2D<short> global = point;
    // The pop-up opens 20 pixels above the point, as the pop-up cell's frame puts it.
    if (ViewOf(view))
        LocalToGlobal(view, ZCPoint2D<short>(point.h, static_cast<short>(point.v - 20)), global);
    const SInt32 answer = PopUpMenuSelect(menu, global.v, global.h, 0);
    // On a cancel the chosen menu and the item keep the values they came with.
    if (answer == 0)
        return eUserCanceled;
    // The high word holds the menu ID and the low word the item number from 1: 0x12340003 is item
    // 3 of menu 0x1234, described as index 2. The ID may be that of a sub-menu.
    MenuRef chosen = GetMenuHandle(static_cast<MenuID>(answer >> 16));
    const uint16_t number = static_cast<uint16_t>(answer & 0xFFFF);
    if (!chosen || number == 0)
        return eUserCanceled;
    chosenMenu = AsMenu(chosen);
    Describe(chosen, static_cast<uint16_t>(number - 1), item);
    return 0;
}

} // namespace PVM
} // namespace zxZefraV9_7
