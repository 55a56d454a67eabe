// The Carbon menu calls the view manager makes, on a menu model of our own: menus with ids, items
// numbered from 1 with command ids, reference constants, marks, styles, icons and sub-menus, and a
// pop-up on the window system that answers (menu id << 16) | item number.
#pragma once

#include <Carbon/MacTypes.h>

#include <string>

struct OpaqueMenuRef;
typedef OpaqueMenuRef* MenuRef;
typedef SInt16 MenuID;
typedef UInt16 MenuItemIndex;
typedef UInt32 MenuCommand;
typedef UInt32 MenuAttributes;
typedef UInt32 MenuItemAttributes;
struct CGImage;
typedef CGImage* CGImageRef;

enum
{
    kMenuAttrExcludesMarkColumn = 1,
    kMenuItemAttrSeparator = 0x40,
    kMenuItemAttrIgnoreMeta = 0x100,
    kMenuNoMark = 0,
    kMenuCheckMark = 18,
    kMenuBulletMark = 165,
    normal = 0,
    underline = 4,
    menuPropertyInvalidErr = -5603,
    menuNotFoundErr = -5620,
    menuUsesSystemDefErr = -5621,
    menuItemNotFoundErr = -5622,
    menuInvalidErr = -5623
};

OSStatus CreateNewMenu(MenuID id, MenuAttributes attributes, MenuRef* out);
void ReleaseMenu(MenuRef menu);
// A menu of that id among the live ones, or null.
MenuRef GetMenuHandle(MenuID id);
void SetMenuID(MenuRef menu, MenuID id);
MenuID GetMenuID(MenuRef menu);
MenuAttributes GetMenuAttributes(MenuRef menu);
OSStatus SetMenuFont(MenuRef menu, SInt16 fontID, UInt16 size);
// The font number of a family name; 0 (the system font) for a name the system does not have.
SInt16 GetFNum(const char* familyName);
UInt16 CountMenuItems(MenuRef menu);
// The new item becomes number afterItem + 1.
OSStatus InsertMenuItemText(MenuRef menu, const std::string& text, MenuItemIndex afterItem,
                            MenuItemAttributes attributes, MenuCommand command);
OSStatus DeleteMenuItem(MenuRef menu, MenuItemIndex item);
OSStatus DeleteMenuItems(MenuRef menu, MenuItemIndex first, UInt32 count);
OSStatus SetMenuItemText(MenuRef menu, MenuItemIndex item, const std::string& text);
OSStatus CopyMenuItemText(MenuRef menu, MenuItemIndex item, std::string& out);
OSStatus SetMenuItemRefCon(MenuRef menu, MenuItemIndex item, void* refCon);
OSStatus GetMenuItemRefCon(MenuRef menu, MenuItemIndex item, void** refCon);
OSStatus GetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand* out);
OSStatus ChangeMenuItemAttributes(MenuRef menu, MenuItemIndex item, MenuItemAttributes set,
                                  MenuItemAttributes clear);
OSStatus GetMenuItemAttributes(MenuRef menu, MenuItemIndex item, MenuItemAttributes* out);
void SetItemStyle(MenuRef menu, MenuItemIndex item, SInt16 style);
SInt16 GetItemStyle(MenuRef menu, MenuItemIndex item);
void DisableMenuItem(MenuRef menu, MenuItemIndex item);
void EnableMenuItem(MenuRef menu, MenuItemIndex item);
bool IsMenuItemEnabled(MenuRef menu, MenuItemIndex item);
void CheckMenuItem(MenuRef menu, MenuItemIndex item, bool checked);
void SetItemMark(MenuRef menu, MenuItemIndex item, UInt16 mark);
UInt16 GetItemMark(MenuRef menu, MenuItemIndex item);
// The menu does not own the icon.
OSStatus SetMenuItemIconImage(MenuRef menu, MenuItemIndex item, CGImageRef icon);
CGImageRef GetMenuItemIconImage(MenuRef menu, MenuItemIndex item);
OSStatus SetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item, MenuRef subMenu);
OSStatus GetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item, MenuRef* out);

// Shows the menu at the global point (the host window under it receives it) and waits for the
// choice: (menu id << 16) | item number, 0 when the menu was left without one.
SInt32 PopUpMenuSelect(MenuRef menu, short top, short left, short popUpItem);
// The pointer's place on the screen in global coordinates, where a menu opened by a click belongs;
// (0, 0) without a window system.
void GetGlobalMouse(SInt16* top, SInt16* left);
