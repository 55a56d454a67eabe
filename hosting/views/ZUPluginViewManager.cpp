/*
 * Holds the one process-wide view manager and passes view, menu and dialog calls on to it. Init
 * chooses the Carbon or Cocoa manager, InstallManager swaps in another, and Dispose deletes
 * whichever is current. Most forwarders use the pointer without testing it, so a manager has to be
 * in place before they are called; GetRuntimeEnviron, DisplayMessageBox and ActivateWindowDialog
 * also work without one. Drawing, moving and resizing first check that the caller is on the view's
 * own thread. Errors from the manager are returned unchanged.
 */
#include "hosting/views/ZUPluginViewManager.h"

#include "hosting/views/ZCPluginViewManagerMacBase.h"
#include "hosting/views/carbon/ZCPluginViewManagerMacCarbon.h"
#include "hosting/views/cocoa/ZCPluginViewManagerMacCocoa.h"
#include "hosting/views/records/ZCGetUserTextCreateOpts.h"
#include "hosting/views/records/ZCMenuItemInfo.h"
#include "hosting/views/records/ZCMessageBoxCreateOptions.h"

#include <Carbon/TQModal.h>

namespace zxZefraV9_7
{
namespace PVM
{

namespace
{
// Written by Init and Dispose only, before and after every other use.
ZCPluginViewManagerMacBase* specificMacPVM = nullptr;
} // namespace

ZTErr Init(ZTNativeDLLRefType*, uint64_t flags)
{
    // Also refuses when the current manager came from InstallManager; Dispose, or installing null,
    // has to come first.
    if (specificMacPVM)
        return -17;
    // Carbon is tested first, so flags of 0x6, with both bits set, give the Carbon manager. With
    // neither bit the pointer stays null and a later Init can still succeed.
    if (flags & kInitCarbonViewManager)
        specificMacPVM = new ZCPluginViewManagerMacCarbon;
    else if (flags & kInitCocoaViewManager)
        specificMacPVM = new ZCPluginViewManagerMacCocoa;
    else
        return -13001;
    return 0;
}

ZTErr Dispose()
{
    // Deleting null does nothing, so a second Dispose is harmless. A manager put in place by
    // InstallManager is deleted here as well, so its installer must take it out first if it wants
    // to keep it.
    delete specificMacPVM;
    // Lets Init run again and makes GetRuntimeEnviron answer 0.
    specificMacPVM = nullptr;
    return 0;
}

int GetRuntimeEnviron()
{
    // Tests for null because callers may ask before Init or after Dispose.
    return specificMacPVM ? specificMacPVM->GetRuntimeEnviron() : 0;
}

ZCPluginViewManagerMacBase* GetSpecificManager()
{
    return specificMacPVM;
}

ZCPluginViewManagerMacBase* InstallManager(ZCPluginViewManagerMacBase* manager)
{
    ZCPluginViewManagerMacBase* previous = specificMacPVM;
    // Nothing is deleted in the swap. Passing null is allowed and leaves the process without a
    // manager; passing the returned pointer back later restores the earlier state.
    specificMacPVM = manager;
    return previous;
}

void ThrowIfNotInCorrectThread(ZSPluginView* view)
{
    // The cast matters: a thrown enumerator would keep its enum type and slip past a handler
    // written as catch (int).
    if (specificMacPVM->GetThreadWhereViewWasCreated(view) != zxThread::ZCThreadRef::Current())
        throw static_cast<int>(eGMWrongThread);
}

ZTErr CreatePluginView(const ZCPluginViewCreateOptions& options, ZSPluginView*& out)
{
    return specificMacPVM->CreatePluginView(options, out);
}

// Serves callers that want to compare threads themselves without the exception of
// ThrowIfNotInCorrectThread.
zxThread::ZCThreadRef GetThreadWhereViewWasCreated(ZSPluginView* view)
{
    return specificMacPVM->GetThreadWhereViewWasCreated(view);
}

ZTErr DisposePluginView(ZSPluginView* view)
{
    return specificMacPVM->DisposePluginView(view);
}

ZTErr ShowPluginView(ZSPluginView* view)
{
    return specificMacPVM->ShowPluginView(view);
}

ZTErr HidePluginView(ZSPluginView* view)
{
    return specificMacPVM->HidePluginView(view);
}

ZTErr LockPluginView(ZSPluginView* view)
{
    return specificMacPVM->LockPluginView(view);
}

ZTErr UnlocPluginView(ZSPluginView* view)
{
    return specificMacPVM->UnlocPluginView(view);
}

ZTErr GetNativeView(ZSPluginView* view, void*& out)
{
    return specificMacPVM->GetNativeView(view, out);
}

ZTErr GetNativeParentView(ZSPluginView* view, void*& out)
{
    return specificMacPVM->GetNativeParentView(view, out);
}

ZTErr GetViewBounds(ZSPluginView* view, ZURect<int>& out)
{
    return specificMacPVM->GetViewBounds(view, out);
}

ZTErr InvalidateRect(ZSPluginView* view, const ZURect<int>& rect)
{
    return specificMacPVM->InvalidateRect(view, rect);
}

ZTErr RenderNow(ZSPluginView* view)
{
    // Checked before the manager is reached, so on the wrong thread nothing has been drawn when
    // the exception leaves. RepositionView and ResizeView follow the same order.
    ThrowIfNotInCorrectThread(view);
    return specificMacPVM->RenderNow(view);
}

ZTErr RepositionView(ZSPluginView* view, const ZCPoint2D<short>& origin, bool centreX, bool centreY,
                     bool redraw)
{
    ThrowIfNotInCorrectThread(view);
    return specificMacPVM->RepositionView(view, origin, centreX, centreY, redraw);
}

ZTErr ResizeView(ZSPluginView* view, uint16_t width, uint16_t height, bool redraw)
{
    ThrowIfNotInCorrectThread(view);
    return specificMacPVM->ResizeView(view, width, height, redraw);
}

// Virtual like the rest: the base class's version runs unless the current manager overrides it.
ZTErr CopyToAPI_1_ZCWindow(ZSPluginView* view, ZPAPI_1::ZCWindow& out)
{
    return specificMacPVM->CopyToAPI_1_ZCWindow(view, out);
}

ZTErr CopyFromZCWindow_API_1(const ZPAPI_1::ZCWindow& window, ZSPluginView*& out)
{
    return specificMacPVM->CopyFromZCWindow_API_1(window, out);
}

ZTErr StartEvents(ZSPluginView* const& view, void** procedureSlot, void** referenceSlot)
{
    return specificMacPVM->StartEvents(view, procedureSlot, referenceSlot);
}

ZTErr StopEvents(ZSPluginView* const& view, void** procedureSlot, void** referenceSlot)
{
    return specificMacPVM->StopEvents(view, procedureSlot, referenceSlot);
}

ZTErr ActivateTextBox(ZSPluginView* view, const ZCPoint2D<short>& position, const ZCPoint2D<short>& size,
                      ZCFixedStringBase& text, ZefraTextDismissalKey* dismissal, bool selectAll,
                      const char* legalCharacters, unsigned maximumLength)
{
    return specificMacPVM->ActivateTextBox(view, position, size, text, dismissal, selectAll, legalCharacters,
                                           maximumLength);
}

// Succeeds without reaching the manager, so it can be called when no text box is open.
ZTErr QuitTextBox()
{
    return 0;
}

ZTErr ActivateAboutBox(const ZCAboutBoxInfo& info, void* options)
{
    return specificMacPVM->ActivateAboutBox(info, options);
}

ZTErr GetMenuItemByUserData(ZSMenu* menu, const void* userData, ZCMenuItemInfo& item)
{
    return specificMacPVM->GetMenuItemByUserData(menu, userData, item);
}

ZTErr AlertBox(ZCGetUserTextCreateOpts& options)
{
    return specificMacPVM->AlertBox(options);
}

ZTErr CreatePopupMenu(const ZCMenuCreationOptions& options, ZSMenu*& out)
{
    return specificMacPVM->CreatePopupMenu(options, out);
}

ZTErr DisposeMenu(ZSMenu* menu)
{
    return specificMacPVM->DisposeMenu(menu);
}

ZTErr ClearMenu(ZSMenu* menu)
{
    return specificMacPVM->ClearMenu(menu);
}

ZTErr AddMenuItem(ZSMenu* menu, ZCMenuItemInfo& item)
{
    return specificMacPVM->AddMenuItem(menu, item);
}

ZTErr GetMenuItemCount(ZSMenu* menu, uint16_t& out)
{
    return specificMacPVM->GetMenuItemCount(menu, out);
}

// The last argument is ignored and not passed on; the manager's method has no such parameter.
ZTErr GetMenuItemByIndex(ZSMenu* menu, uint16_t index, ZCMenuItemInfo& item, bool)
{
    return specificMacPVM->GetMenuItemByIndex(menu, index, item);
}

ZTErr GetMenuItemByTitle(ZSMenu* menu, const ZCFixedString<255>& title, ZCMenuItemInfo& item)
{
    return specificMacPVM->GetMenuItemByTitle(menu, title, item);
}

ZTErr UpdateMenuItem(ZSMenu* menu, uint16_t index, ZCMenuItemInfo& item)
{
    return specificMacPVM->UpdateMenuItem(menu, index, item);
}

ZTErr RemoveMenuItem(ZSMenu* menu, uint16_t index)
{
    return specificMacPVM->RemoveMenuItem(menu, index);
}

ZTErr AddSubMenu(ZSMenu* menu, ZCMenuItemInfo& item, ZSMenu* subMenu)
{
    return specificMacPVM->AddSubMenu(menu, item, subMenu);
}

ZTErr GetSubMenuByIndex(ZSMenu* menu, uint16_t index, ZCMenuItemInfo& item, ZSMenu*& subMenu)
{
    return specificMacPVM->GetSubMenuByIndex(menu, index, item, subMenu);
}

ZTErr GetSubMenuByTitle(ZSMenu* menu, const ZCFixedString<255>& title, ZCMenuItemInfo& item, ZSMenu*& subMenu)
{
    return specificMacPVM->GetSubMenuByTitle(menu, title, item, subMenu);
}

ZTErr ActivatePopup(ZSMenu* menu, ZSPluginView* const& view, const ZCPoint2D<short>& point,
                    ZSMenu*& chosenMenu, ZCMenuItemInfo& item, bool checkCurrent)
{
    return specificMacPVM->ActivatePopup(menu, view, point, chosenMenu, item, checkCurrent);
}

// The prefixed names differ from the manager's own GlobalToLocal and LocalToGlobal, to which these
// two forward.
ZTErr PVMGlobalToLocal(ZSPluginView* view, const ZCPoint2D<short>& global, ZCPoint2D<short>& local)
{
    return specificMacPVM->GlobalToLocal(view, global, local);
}

ZTErr PVMLocalToGlobal(ZSPluginView* view, const ZCPoint2D<short>& local, ZCPoint2D<short>& global)
{
    return specificMacPVM->LocalToGlobal(view, local, global);
}

// Answered here for either manager; overriding SetCapture or ReleaseCapture in a manager does not
// change what this function and PVMReleaseCapture do.
ZTErr PVMSetCapture(ZSPluginView*)
{
    return 0;
}

ZTErr PVMReleaseCapture()
{
    return 0;
}

// Walks the menu depth first, calling itself for each sub-menu. The entry that opens a sub-menu is
// not counted, only what lies inside: two plain items and a sub-menu of three give 1 + 1 + 3 = 5,
// and an empty sub-menu adds 0.
ZTErr GetMenuItemCountRecursive(ZSMenu* menu, uint16_t& out)
{
    // Set first, so a menu whose count cannot be read leaves 0 in out.
    out = 0;
    uint16_t count = 0;
    ZTErr err = GetMenuItemCount(menu, count);
    if (err != 0)
        return err;
    uint16_t sum = 0;
    for (uint16_t i = 0; i < count; ++i)
    {
        ZCMenuItemInfo item;
        err = GetMenuItemByIndex(menu, i, item);
        // An entry that cannot be read is left out of the sum and the walk goes on with the next.
        if (err != 0)
            continue;
        // Both signs are required: an entry with the flag but no menu has nothing to descend into,
        // and one with a menu but no flag counts as a single leaf.
        if (item.subMenu && item.flags.IsAnySet(kMenuItemHasSubMenu))
        {
            uint16_t inner = 0;
            err = GetMenuItemCountRecursive(item.subMenu, inner);
            // The addition is done in int, hence the cast back to 16 bits.
            sum = static_cast<uint16_t>(sum + inner);
        }
        else
            sum = static_cast<uint16_t>(sum + 1);
    }
    out = sum;
    return err;
}

ZTErr DisplayMessageBox(const ZCMessageBoxCreateOptions& options)
{
    // Goes straight to the modal box without the manager. The strings are lent through c_str(),
    // and options outlives the call.
    const int answer =
        TQRunMessageBox(options.header.c_str(), options.message.c_str(), options.defaultButtonTitle.c_str(),
                        options.alternateButtonTitle.c_str(), options.iconPath.c_str());
    // Any answer other than 0 becomes the same cancel code, so a caller cannot tell the alternate
    // button from another way of closing.
    return answer == 0 ? 0 : eUserCanceled;
}

ZTErr ActivateWindowDialog(ZTResContainerType container, ZCGetUserTextCreateOpts& options, bool& accepted)
{
    // A manager may show a panel of its own; without one the shared panel is run directly, which
    // is why RunPresetNamePanel is static.
    if (specificMacPVM)
        return specificMacPVM->ActivateWindowDialog(container, options, accepted);
    return ZCPluginViewManagerMacBase::RunPresetNamePanel(container, options, accepted);
}

} // namespace PVM
} // namespace zxZefraV9_7
