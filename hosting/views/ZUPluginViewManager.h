// The view manager's free functions: the one place through which the engine and the plug-in
// framework reach plug-in views, menus and the small modal pieces. Each forwards to the process-wide
// manager that Init made (Carbon or Cocoa).
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZTErr.h"
#include "foundation/base/ZURect.h"
#include "foundation/bundles/ZTNativeDLLRefType.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "foundation/threads/ZCThreadRef.h"
#include "foundation/types/ZCPoint2D.h"
#include "hosting/views/records/ZSPluginViewHandles.h"

#include <cstdint>

namespace ZPAPI_1
{
struct ZCWindow;
}

namespace zxZefraV9_7
{
namespace PVM
{

class ZCMenuItemInfo;
class ZCPluginViewManagerMacBase;
struct ZCMenuCreationOptions;
struct ZCGetUserTextCreateOpts;
struct ZCAboutBoxInfo;
struct ZCMessageBoxCreateOptions;
struct ZCPluginViewCreateOptions;
enum ZefraTextDismissalKey : int32_t;

enum : uint64_t
{
    kInitCarbonViewManager = 0x2,
    kInitCocoaViewManager = 0x4
};

// -17 when a manager exists; 0x2 makes the Carbon manager, else 0x4 the Cocoa one, else -13001.
ZTErr Init(ZTNativeDLLRefType* library, uint64_t flags);
ZTErr Dispose();
// 0 without a manager, 1 Carbon, 2 Cocoa.
int GetRuntimeEnviron();
// The manager Init made (null before); for code of this library that needs its kind.
ZCPluginViewManagerMacBase* GetSpecificManager();
// Puts another manager in place of the current one (tests install a scripted one); the previous one
// is handed back to the caller, who owns it from then on.
ZCPluginViewManagerMacBase* InstallManager(ZCPluginViewManagerMacBase* manager);

// Throws the integer -3519 when the calling thread did not create the view.
void ThrowIfNotInCorrectThread(ZSPluginView* view);

ZTErr CreatePluginView(const ZCPluginViewCreateOptions& options, ZSPluginView*& out);
zxThread::ZCThreadRef GetThreadWhereViewWasCreated(ZSPluginView* view);
ZTErr DisposePluginView(ZSPluginView* view);
ZTErr ShowPluginView(ZSPluginView* view);
ZTErr HidePluginView(ZSPluginView* view);
ZTErr LockPluginView(ZSPluginView* view);
ZTErr UnlocPluginView(ZSPluginView* view);
ZTErr GetNativeView(ZSPluginView* view, void*& out);
ZTErr GetNativeParentView(ZSPluginView* view, void*& out);
ZTErr GetViewBounds(ZSPluginView* view, ZURect<int>& out);
ZTErr InvalidateRect(ZSPluginView* view, const ZURect<int>& rect);
// The three below throw -3519 from a thread other than the view's.
ZTErr RenderNow(ZSPluginView* view);
ZTErr RepositionView(ZSPluginView* view, const ZCPoint2D<short>& origin, bool centreX, bool centreY,
                     bool redraw);
ZTErr ResizeView(ZSPluginView* view, uint16_t width, uint16_t height, bool redraw);
ZTErr CopyToAPI_1_ZCWindow(ZSPluginView* view, ZPAPI_1::ZCWindow& out);
ZTErr CopyFromZCWindow_API_1(const ZPAPI_1::ZCWindow& window, ZSPluginView*& out);
ZTErr StartEvents(ZSPluginView* const& view, void** procedureSlot, void** referenceSlot);
ZTErr StopEvents(ZSPluginView* const& view, void** procedureSlot, void** referenceSlot);
ZTErr ActivateTextBox(ZSPluginView* view, const ZCPoint2D<short>& position, const ZCPoint2D<short>& size,
                      ZCFixedStringBase& text, ZefraTextDismissalKey* dismissal, bool selectAll,
                      const char* legalCharacters, unsigned maximumLength);
ZTErr QuitTextBox();
ZTErr ActivateAboutBox(const ZCAboutBoxInfo& info, void* options);
ZTErr GetMenuItemByUserData(ZSMenu* menu, const void* userData, ZCMenuItemInfo& item);
ZTErr AlertBox(ZCGetUserTextCreateOpts& options);
ZTErr CreatePopupMenu(const ZCMenuCreationOptions& options, ZSMenu*& out);
ZTErr DisposeMenu(ZSMenu* menu);
ZTErr ClearMenu(ZSMenu* menu);
ZTErr AddMenuItem(ZSMenu* menu, ZCMenuItemInfo& item);
ZTErr GetMenuItemCount(ZSMenu* menu, uint16_t& out);
ZTErr GetMenuItemByIndex(ZSMenu* menu, uint16_t index, ZCMenuItemInfo& item, bool unused = false);
ZTErr GetMenuItemByTitle(ZSMenu* menu, const ZCFixedString<255>& title, ZCMenuItemInfo& item);
ZTErr UpdateMenuItem(ZSMenu* menu, uint16_t index, ZCMenuItemInfo& item);
ZTErr RemoveMenuItem(ZSMenu* menu, uint16_t index);
ZTErr AddSubMenu(ZSMenu* menu, ZCMenuItemInfo& item, ZSMenu* subMenu);
ZTErr GetSubMenuByIndex(ZSMenu* menu, uint16_t index, ZCMenuItemInfo& item, ZSMenu*& subMenu);
ZTErr GetSubMenuByTitle(ZSMenu* menu, const ZCFixedString<255>& title, ZCMenuItemInfo& item,
                        ZSMenu*& subMenu);
ZTErr ActivatePopup(ZSMenu* menu, ZSPluginView* const& view, const ZCPoint2D<short>& point,
                    ZSMenu*& chosenMenu, ZCMenuItemInfo& item, bool checkCurrent);
ZTErr PVMGlobalToLocal(ZSPluginView* view, const ZCPoint2D<short>& global, ZCPoint2D<short>& local);
ZTErr PVMLocalToGlobal(ZSPluginView* view, const ZCPoint2D<short>& local, ZCPoint2D<short>& global);
ZTErr PVMSetCapture(ZSPluginView* view);
ZTErr PVMReleaseCapture();

// Leaf items of the menu and its sub-menus, separators included.
ZTErr GetMenuItemCountRecursive(ZSMenu* menu, uint16_t& out);
// 0 when closed with the default button, -2 otherwise.
ZTErr DisplayMessageBox(const ZCMessageBoxCreateOptions& options);
// The preset-name panel: 0 and accepted with the typed text (Ok), -2 and an empty text (Cancel).
ZTErr ActivateWindowDialog(ZTResContainerType container, ZCGetUserTextCreateOpts& options, bool& accepted);

} // namespace PVM
} // namespace zxZefraV9_7
