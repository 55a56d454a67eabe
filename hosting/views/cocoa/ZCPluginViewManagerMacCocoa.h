// ZCPluginViewManagerMacCocoa: the view manager for hosts that run it in Cocoa mode (Init with the
// Cocoa bit alone, as the plug-in framework does): ZCZefraView views, menus with tags and item data,
// the in-place text box with its formatter, the alert with "Ok" and "Cancel", and the about panel.
#pragma once

#include "hosting/views/ZCPluginViewManagerMacBase.h"

namespace zxZefraV9_7
{
namespace PVM
{

// Has no fields of its own: view state lives in the ZCZefraView behind the handle, menu state in
// the menu and its item records. Menu failures come back as codes: -13007 for an index or item not
// found, -13008 for an item without a sub-menu, -13009 for a null menu in AddMenuItem and
// ActivatePopup.
class ZCPluginViewManagerMacCocoa : public ZCPluginViewManagerMacBase
{
public:
    int GetRuntimeEnviron() override { return 2; }
    ZTErr CreatePluginView(const ZCPluginViewCreateOptions& options, ZSPluginView*& out) override;
    zxThread::ZCThreadRef GetThreadWhereViewWasCreated(ZSPluginView* view) override;
    // Hides the view and cuts its ties with the owner; the view object is not deleted here.
    ZTErr DisposePluginView(ZSPluginView* view) override;
    ZTErr ShowPluginView(ZSPluginView* view) override;
    ZTErr HidePluginView(ZSPluginView* view) override;
    ZTErr LockPluginView(ZSPluginView* view) override;
    ZTErr UnlocPluginView(ZSPluginView* view) override;
    ZTErr GetNativeView(ZSPluginView* view, void*& out) override;
    ZTErr GetNativeParentView(ZSPluginView* view, void*& out) override;
    ZTErr GetViewBounds(ZSPluginView* view, ZURect<int>& out) override;
    ZTErr InvalidateRect(ZSPluginView* view, const ZURect<int>& rect) override;
    ZTErr RenderNow(ZSPluginView* view) override;
    ZTErr RepositionView(ZSPluginView* view, const ZCPoint2D<short>& origin, bool centreX, bool centreY,
                         bool redraw) override;
    ZTErr ResizeView(ZSPluginView* view, uint16_t width, uint16_t height, bool redraw) override;
    // Blocks until the box ends. The dismissal pointer may be null. Without a view or a native
    // window the result is -13003 and the text is unchanged.
    ZTErr ActivateTextBox(ZSPluginView* view, const ZCPoint2D<short>& position, const ZCPoint2D<short>& size,
                          ZCFixedStringBase& text, ZefraTextDismissalKey* dismissal, bool selectAll,
                          const char* legalCharacters, unsigned maximumLength) override;
    ZTErr ActivateAboutBox(const ZCAboutBoxInfo& info, void* options) override;
    ZTErr GetMenuItemByUserData(ZSMenu* menu, const void* userData, ZCMenuItemInfo& item) override;
    ZTErr AlertBox(ZCGetUserTextCreateOpts& options) override;
    ZTErr CreatePopupMenu(const ZCMenuCreationOptions& options, ZSMenu*& out) override;
    ZTErr DisposeMenu(ZSMenu* menu) override;
    ZTErr ClearMenu(ZSMenu* menu) override;
    // Writes to the item: its menu is set even on a failure, and an index of -1 is replaced by the
    // position taken.
    ZTErr AddMenuItem(ZSMenu* menu, ZCMenuItemInfo& item) override;
    ZTErr GetMenuItemCount(ZSMenu* menu, uint16_t& out) override;
    ZTErr GetMenuItemByIndex(ZSMenu* menu, uint16_t index, ZCMenuItemInfo& item) override;
    ZTErr GetMenuItemByTitle(ZSMenu* menu, const ZCFixedString<255>& title, ZCMenuItemInfo& item) override;
    // The native item is replaced, not edited, so its old record is gone afterwards. The item's
    // index is overwritten with the argument.
    ZTErr UpdateMenuItem(ZSMenu* menu, uint16_t index, ZCMenuItemInfo& item) override;
    ZTErr RemoveMenuItem(ZSMenu* menu, uint16_t index) override;
    ZTErr AddSubMenu(ZSMenu* menu, ZCMenuItemInfo& item, ZSMenu* subMenu) override;
    ZTErr GetSubMenuByIndex(ZSMenu* menu, uint16_t index, ZCMenuItemInfo& item, ZSMenu*& subMenu) override;
    ZTErr GetSubMenuByTitle(ZSMenu* menu, const ZCFixedString<255>& title, ZCMenuItemInfo& item,
                            ZSMenu*& subMenu) override;
    // The item is input and output: with checkCurrent its userData picks the entry to mark, and
    // after a choice it describes the chosen one.
    ZTErr ActivatePopup(ZSMenu* menu, ZSPluginView* const& view, const ZCPoint2D<short>& point,
                        ZSMenu*& chosenMenu, ZCMenuItemInfo& item, bool checkCurrent) override;
    // Both conversions return -13010 and leave the output alone when the handle names no view.
    ZTErr GlobalToLocal(ZSPluginView* view, const ZCPoint2D<short>& global, ZCPoint2D<short>& local) override;
    ZTErr LocalToGlobal(ZSPluginView* view, const ZCPoint2D<short>& local, ZCPoint2D<short>& global) override;
};

} // namespace PVM
} // namespace zxZefraV9_7
