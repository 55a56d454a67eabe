// ZCPluginViewManagerMacBase: the platform view manager's interface; the free functions of the
// namespace forward to the one instance that Init made.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZTErr.h"
#include "foundation/base/ZURect.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "foundation/threads/ZCThreadRef.h"
#include "foundation/types/ZCPoint2D.h"
#include "hosting/views/records/ZSPluginViewHandles.h"

#include <cstdint>

namespace ZPAPI_1
{
// Declared only, since the methods below take it by reference; code that reads its fields needs
// pluginapi/ZCWindow.h.
struct ZCWindow;
}

namespace zxZefraV9_7
{
namespace PVM
{

class ZCMenuItemInfo;
struct ZCMenuCreationOptions;
struct ZCGetUserTextCreateOpts;
struct ZCAboutBoxInfo;
struct ZCPluginViewCreateOptions;
// The fixed underlying type makes this forward declaration legal, and the enum's definition must
// name the same int32_t.
enum ZefraTextDismissalKey : int32_t;

// Pure methods are what each platform must supply; those with a default body hold for both
// platforms and may be overridden. The methods returning ZTErr use 0 for success and hand results
// back through reference parameters. The thread check lives in the free functions and not here, so
// a call made directly on a manager passes it by.
class ZCPluginViewManagerMacBase
{
public:
    // Dispose deletes the manager through a pointer to this base, so the destructor has to be
    // virtual for the derived part to be destroyed.
    virtual ~ZCPluginViewManagerMacBase() = default;

    // An implementation must not return 0, which the free function of the same name uses for "no
    // manager".
    virtual int GetRuntimeEnviron() = 0;
    virtual ZTErr CreatePluginView(const ZCPluginViewCreateOptions& options, ZSPluginView*& out) = 0;
    // The answer is compared with the current thread before RenderNow, RepositionView and
    // ResizeView, so a manager has to remember the creating thread for as long as the view lives.
    virtual zxThread::ZCThreadRef GetThreadWhereViewWasCreated(ZSPluginView* view) = 0;
    virtual ZTErr DisposePluginView(ZSPluginView* view) = 0;
    virtual ZTErr ShowPluginView(ZSPluginView* view) = 0;
    virtual ZTErr HidePluginView(ZSPluginView* view) = 0;
    virtual ZTErr LockPluginView(ZSPluginView* view) = 0;
    // The free function is spelled the same way; an override has to match this spelling or the
    // derived class stays abstract.
    virtual ZTErr UnlocPluginView(ZSPluginView* view) = 0;
    virtual ZTErr GetNativeView(ZSPluginView* view, void*& out) = 0;
    virtual ZTErr GetNativeParentView(ZSPluginView* view, void*& out) = 0;
    // Also feeds CopyToAPI_1_ZCWindow, which narrows each edge to 16 bits.
    virtual ZTErr GetViewBounds(ZSPluginView* view, ZURect<int>& out) = 0;
    virtual ZTErr InvalidateRect(ZSPluginView* view, const ZURect<int>& rect) = 0;
    virtual ZTErr RenderNow(ZSPluginView* view) = 0;
    virtual ZTErr RepositionView(ZSPluginView* view, const ZCPoint2D<short>& origin, bool centreX,
                                 bool centreY, bool redraw) = 0;
    virtual ZTErr ResizeView(ZSPluginView* view, uint16_t width, uint16_t height, bool redraw) = 0;
    // The default asks GetViewBounds of the derived manager, so a manager that supplies bounds
    // gets this conversion with no further work.
    virtual ZTErr CopyToAPI_1_ZCWindow(ZSPluginView* view, ZPAPI_1::ZCWindow& out);
    virtual ZTErr CopyFromZCWindow_API_1(const ZPAPI_1::ZCWindow& window, ZSPluginView*& out);
    // The default leaves both slots as they are and returns 0; a manager that has to hook into the
    // platform's events overrides this together with StopEvents.
    virtual ZTErr StartEvents(ZSPluginView* const& view, void** procedureSlot, void** referenceSlot);
    virtual ZTErr StopEvents(ZSPluginView* const& view, void** procedureSlot, void** referenceSlot);
    virtual ZTErr ActivateTextBox(ZSPluginView* view, const ZCPoint2D<short>& position,
                                  const ZCPoint2D<short>& size, ZCFixedStringBase& text,
                                  ZefraTextDismissalKey* dismissal, bool selectAll,
                                  const char* legalCharacters, unsigned maximumLength) = 0;
    virtual ZTErr ActivateAboutBox(const ZCAboutBoxInfo& info, void* options) = 0;
    virtual ZTErr GetMenuItemByUserData(ZSMenu* menu, const void* userData, ZCMenuItemInfo& item) = 0;
    virtual ZTErr AlertBox(ZCGetUserTextCreateOpts& options) = 0;
    virtual ZTErr CreatePopupMenu(const ZCMenuCreationOptions& options, ZSMenu*& out) = 0;
    virtual ZTErr DisposeMenu(ZSMenu* menu) = 0;
    virtual ZTErr ClearMenu(ZSMenu* menu) = 0;
    virtual ZTErr AddMenuItem(ZSMenu* menu, ZCMenuItemInfo& item) = 0;
    // Counts the entries of this menu alone; GetMenuItemCountRecursive adds those of the sub-menus
    // and would count them twice if they were included here.
    virtual ZTErr GetMenuItemCount(ZSMenu* menu, uint16_t& out) = 0;
    // Indices run from 0 to the count less 1. For an entry that opens a sub-menu, both
    // item.subMenu and the kMenuItemHasSubMenu flag must be filled in, because the recursive count
    // descends only when it finds the two together.
    virtual ZTErr GetMenuItemByIndex(ZSMenu* menu, uint16_t index, ZCMenuItemInfo& item) = 0;
    virtual ZTErr GetMenuItemByTitle(ZSMenu* menu, const ZCFixedString<255>& title, ZCMenuItemInfo& item) = 0;
    virtual ZTErr UpdateMenuItem(ZSMenu* menu, uint16_t index, ZCMenuItemInfo& item) = 0;
    virtual ZTErr RemoveMenuItem(ZSMenu* menu, uint16_t index) = 0;
    virtual ZTErr AddSubMenu(ZSMenu* menu, ZCMenuItemInfo& item, ZSMenu* subMenu) = 0;
    virtual ZTErr GetSubMenuByIndex(ZSMenu* menu, uint16_t index, ZCMenuItemInfo& item, ZSMenu*& subMenu) = 0;
    virtual ZTErr GetSubMenuByTitle(ZSMenu* menu, const ZCFixedString<255>& title, ZCMenuItemInfo& item,
                                    ZSMenu*& subMenu) = 0;
    virtual ZTErr ActivatePopup(ZSMenu* menu, ZSPluginView* const& view, const ZCPoint2D<short>& point,
                                ZSMenu*& chosenMenu, ZCMenuItemInfo& item, bool checkCurrent) = 0;
    virtual ZTErr GlobalToLocal(ZSPluginView* view, const ZCPoint2D<short>& global,
                                ZCPoint2D<short>& local) = 0;
    virtual ZTErr LocalToGlobal(ZSPluginView* view, const ZCPoint2D<short>& local,
                                ZCPoint2D<short>& global) = 0;
    // Succeeds without capturing anything; the free function PVMSetCapture does not come through
    // here.
    virtual ZTErr SetCapture(ZSPluginView*) { return 0; }
    virtual ZTErr ReleaseCapture() { return 0; }
    // The preset-name panel; every manager shows the same one unless it has its own.
    virtual ZTErr ActivateWindowDialog(ZTResContainerType container, ZCGetUserTextCreateOpts& options,
                                       bool& accepted);

    // The preset-name panel itself: 0 and accepted with the typed text (Ok), -2 and an empty text
    // (Cancel).
    static ZTErr RunPresetNamePanel(ZTResContainerType container, ZCGetUserTextCreateOpts& options,
                                    bool& accepted);
};

} // namespace PVM
} // namespace zxZefraV9_7
