/*
 * Keeps Carbon-style menus as plain records in memory and turns them into wxWidgets menus only
 * while a popup is on screen. Refs are checked against one shared set of live menus before use, so
 * an unknown or released ref gives an error, a default or no action. Items are numbered from 1 and
 * found by position, so inserting or deleting renumbers those that follow. A popup copies the
 * records into a temporary wxMenu tree, waits for the user, and maps the chosen wx id back to a
 * menu id and item number.
 */
#include <Carbon/CGImage.h>
#include <Carbon/Menus.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/fontenum.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

// The refCon, icon and subMenu are bare pointers: erasing a record frees none of them.
struct MenuItemRecord
{
    std::string text;
    MenuCommand command = 0;
    void* refCon = nullptr;
    MenuItemAttributes attributes = 0;
    bool enabled = true;
    UInt16 mark = kMenuNoMark;
    SInt16 style = normal;
    CGImageRef icon = nullptr;
    MenuRef subMenu = nullptr;
};

struct OpaqueMenuRef
{
    MenuID id = 0;
    MenuAttributes attributes = 0;
    SInt16 fontID = 0;
    UInt16 fontSize = 0;
    std::vector<MenuItemRecord> items;
};

namespace
{

// The function-local static is built on first use, so menus can be created during static
// initialisation. The set is ordered by address, not by creation.
std::set<MenuRef>& LiveMenus()
{
    static std::set<MenuRef> menus;
    return menus;
}

// Compares the address only, so a released ref is rejected without touching its memory.
bool IsLive(MenuRef menu)
{
    return menu && LiveMenus().count(menu) != 0;
}

// Null means a dead menu, item 0 or an item past the end. The pointer goes straight into the
// vector, so use it before any insert or erase on that menu.
MenuItemRecord* Item(MenuRef menu, MenuItemIndex item)
{
    if (!IsLive(menu) || item == 0 || item > menu->items.size())
        return nullptr;
    return &menu->items[item - 1];
}

// Meant for use after Item has returned null: it tells a bad menu from a bad item number.
OSStatus Missing(MenuRef menu)
{
    return IsLive(menu) ? menuItemNotFoundErr : menuInvalidErr;
}

} // namespace

OSStatus CreateNewMenu(MenuID id, MenuAttributes attributes, MenuRef* out)
{
    if (!out)
        return paramErr;
    MenuRef menu = new OpaqueMenuRef;
    menu->id = id;
    menu->attributes = attributes;
    LiveMenus().insert(menu);
    *out = menu;
    return noErr;
}

// There is no reference count: the first release deletes the menu, and a second finds it gone from
// the set and does nothing. Items elsewhere may still hold the ref as a submenu, which is why
// Build checks it again.
void ReleaseMenu(MenuRef menu)
{
    if (!IsLive(menu))
        return;
    LiveMenus().erase(menu);
    delete menu;
}

// Ids need not be unique; with duplicates, the menu lowest in address order wins.
MenuRef GetMenuHandle(MenuID id)
{
    for (MenuRef m : LiveMenus())
        if (m->id == id)
            return m;
    return nullptr;
}

// The id also forms the high half of what PopUpMenuSelect returns.
void SetMenuID(MenuRef menu, MenuID id)
{
    if (IsLive(menu))
        menu->id = id;
}

MenuID GetMenuID(MenuRef menu)
{
    return IsLive(menu) ? menu->id : 0;
}

MenuAttributes GetMenuAttributes(MenuRef menu)
{
    return IsLive(menu) ? menu->attributes : 0;
}

OSStatus SetMenuFont(MenuRef menu, SInt16 fontID, UInt16 size)
{
    if (!IsLive(menu))
        return menuInvalidErr;
    menu->fontID = fontID;
    menu->fontSize = size;
    return noErr;
}

SInt16 GetFNum(const char* familyName)
{
    if (!familyName || !*familyName || !wxTheApp)
        return 0;
    // Font numbers are positions in the system's family list, from 1; 0 is the system font.
    const wxArrayString families = wxFontEnumerator::GetFacenames();
    // The search ignores case. A match at index 4 gives font number 5, and the cap keeps the
    // result within SInt16.
    const int at = families.Index(wxString::FromUTF8(familyName), false);
    return at == wxNOT_FOUND ? 0 : static_cast<SInt16>(std::min(at + 1, 32767));
}

UInt16 CountMenuItems(MenuRef menu)
{
    return IsLive(menu) ? static_cast<UInt16>(menu->items.size()) : 0;
}

OSStatus InsertMenuItemText(MenuRef menu, const std::string& text, MenuItemIndex afterItem,
                            MenuItemAttributes attributes, MenuCommand command)
{
    if (!IsLive(menu))
        return menuInvalidErr;
    MenuItemRecord record;
    record.text = text;
    record.attributes = attributes;
    record.command = command;
    // An afterItem of 0 inserts at the front, 2 makes the new item the third, and anything past
    // the end appends.
    const size_t at = std::min<size_t>(afterItem, menu->items.size());
    menu->items.insert(menu->items.begin() + static_cast<long>(at), record);
    return noErr;
}

OSStatus DeleteMenuItem(MenuRef menu, MenuItemIndex item)
{
    if (!Item(menu, item))
        return Missing(menu);
    menu->items.erase(menu->items.begin() + (item - 1));
    return noErr;
}

OSStatus DeleteMenuItems(MenuRef menu, MenuItemIndex first, UInt32 count)
{
    if (!IsLive(menu))
        return menuInvalidErr;
    // Deleting nothing, or deleting from an empty menu, succeeds even when first is out of range.
    if (first == 0 || first > menu->items.size())
        return count == 0 || menu->items.empty() ? OSStatus(noErr) : OSStatus(menuItemNotFoundErr);
    // The end is clamped: with 5 items, first 3 and count 10, end is min(5, 12) = 5, so items 3 to
    // 5 go.
    const size_t end = std::min<size_t>(menu->items.size(), first - 1 + static_cast<size_t>(count));
    menu->items.erase(menu->items.begin() + (first - 1), menu->items.begin() + static_cast<long>(end));
    return noErr;
}

OSStatus SetMenuItemText(MenuRef menu, MenuItemIndex item, const std::string& text)
{
    MenuItemRecord* r = Item(menu, item);
    if (!r)
        return Missing(menu);
    r->text = text;
    return noErr;
}

OSStatus CopyMenuItemText(MenuRef menu, MenuItemIndex item, std::string& out)
{
    MenuItemRecord* r = Item(menu, item);
    if (!r)
        return Missing(menu);
    out = r->text;
    return noErr;
}

OSStatus SetMenuItemRefCon(MenuRef menu, MenuItemIndex item, void* refCon)
{
    MenuItemRecord* r = Item(menu, item);
    if (!r)
        return Missing(menu);
    r->refCon = refCon;
    return noErr;
}

OSStatus GetMenuItemRefCon(MenuRef menu, MenuItemIndex item, void** refCon)
{
    MenuItemRecord* r = Item(menu, item);
    if (!r)
        return Missing(menu);
    *refCon = r->refCon;
    return noErr;
}

OSStatus GetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand* out)
{
    MenuItemRecord* r = Item(menu, item);
    if (!r)
        return Missing(menu);
    *out = r->command;
    return noErr;
}

OSStatus ChangeMenuItemAttributes(MenuRef menu, MenuItemIndex item, MenuItemAttributes set,
                                  MenuItemAttributes clear)
{
    MenuItemRecord* r = Item(menu, item);
    if (!r)
        return Missing(menu);
    // Clearing comes before setting, so a bit in both masks ends up set: 0110 with clear 0010 and
    // set 1010 gives 1110.
    r->attributes = (r->attributes & ~clear) | set;
    return noErr;
}

OSStatus GetMenuItemAttributes(MenuRef menu, MenuItemIndex item, MenuItemAttributes* out)
{
    MenuItemRecord* r = Item(menu, item);
    if (!r)
        return Missing(menu);
    *out = r->attributes;
    return noErr;
}

// With no status to return, a bad menu or item is silently ignored.
void SetItemStyle(MenuRef menu, MenuItemIndex item, SInt16 style)
{
    if (MenuItemRecord* r = Item(menu, item))
        r->style = style;
}

SInt16 GetItemStyle(MenuRef menu, MenuItemIndex item)
{
    MenuItemRecord* r = Item(menu, item);
    return r ? r->style : SInt16(normal);
}

void DisableMenuItem(MenuRef menu, MenuItemIndex item)
{
    if (MenuItemRecord* r = Item(menu, item))
        r->enabled = false;
}

void EnableMenuItem(MenuRef menu, MenuItemIndex item)
{
    if (MenuItemRecord* r = Item(menu, item))
        r->enabled = true;
}

bool IsMenuItemEnabled(MenuRef menu, MenuItemIndex item)
{
    MenuItemRecord* r = Item(menu, item);
    return r && r->enabled;
}

void CheckMenuItem(MenuRef menu, MenuItemIndex item, bool checked)
{
    // Checking keeps a custom mark already there. Unchecking drops it, so the next check gives the
    // standard check mark.
    if (MenuItemRecord* r = Item(menu, item))
        r->mark = checked ? (r->mark == kMenuNoMark ? UInt16(kMenuCheckMark) : r->mark) : UInt16(kMenuNoMark);
}

void SetItemMark(MenuRef menu, MenuItemIndex item, UInt16 mark)
{
    if (MenuItemRecord* r = Item(menu, item))
        r->mark = mark;
}

UInt16 GetItemMark(MenuRef menu, MenuItemIndex item)
{
    MenuItemRecord* r = Item(menu, item);
    return r ? r->mark : UInt16(kMenuNoMark);
}

OSStatus SetMenuItemIconImage(MenuRef menu, MenuItemIndex item, CGImageRef icon)
{
    MenuItemRecord* r = Item(menu, item);
    if (!r)
        return Missing(menu);
    // The image is not retained here, so it must outlive its use by the item.
    r->icon = icon;
    return noErr;
}

CGImageRef GetMenuItemIconImage(MenuRef menu, MenuItemIndex item)
{
    MenuItemRecord* r = Item(menu, item);
    return r ? r->icon : nullptr;
}

OSStatus SetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item, MenuRef subMenu)
{
    MenuItemRecord* r = Item(menu, item);
    if (!r)
        return Missing(menu);
    // Null detaches the submenu. Cycles are not refused here; Build copes with them.
    if (subMenu && !IsLive(subMenu))
        return menuInvalidErr;
    r->subMenu = subMenu;
    return noErr;
}

OSStatus GetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item, MenuRef* out)
{
    MenuItemRecord* r = Item(menu, item);
    if (!r)
        return Missing(menu);
    *out = r->subMenu;
    return noErr;
}

namespace
{

struct PopupBuilder
{
    // Maps each wx id to the packed result; nested menus share this map and the counter, so ids
    // never clash within a popup.
    std::map<int, SInt32> answers;
    std::set<MenuRef> open; // a menu that holds itself is shown once
    // Starts above wx's stock ids, which carry meanings of their own.
    int nextId = wxID_HIGHEST + 1;

    // Recurses for submenus, which their parent wxMenu then owns; the caller owns the returned
    // root.
    wxMenu* Build(MenuRef menu)
    {
        wxMenu* out = new wxMenu;
        // Holds only the menus on the current path and is undone at the end, so one submenu may
        // appear under two items while a cycle stops.
        open.insert(menu);
        for (size_t i = 0; i < menu->items.size(); ++i)
        {
            const MenuItemRecord& r = menu->items[i];
            if (r.attributes & kMenuItemAttrSeparator)
            {
                // Separators take no id but still count in item numbers.
                out->AppendSeparator();
                continue;
            }
            const int id = nextId++;
            // Menu id 128 in the high half and item 3 in the low half give 8388611.
            answers[id] =
                (static_cast<SInt32>(static_cast<UInt16>(menu->id)) << 16) | static_cast<SInt32>(i + 1);
            // Titles are shown as they stand: '&' is no mnemonic here.
            wxString title = wxString::FromUTF8(r.text.c_str());
            title.Replace("&", "&&");
            wxMenuItem* item = nullptr;
            // A submenu that is dead or already open on this path becomes an ordinary item.
            if (r.subMenu && IsLive(r.subMenu) && !open.count(r.subMenu))
                item = new wxMenuItem(out, id, title, wxEmptyString, wxITEM_NORMAL, Build(r.subMenu));
            else
                item = new wxMenuItem(out, id, title, wxEmptyString,
                                      r.mark != kMenuNoMark ? wxITEM_CHECK : wxITEM_NORMAL);
            // Marked items without a submenu are checkable, so they show their mark and no icon.
            if (r.icon && CGImageGetRGBA(r.icon) && item->GetKind() == wxITEM_NORMAL)
            {
                const int w = static_cast<int>(CGImageGetWidth(r.icon));
                const int h = static_cast<int>(CGImageGetHeight(r.icon));
                wxImage image(w, h);
                image.InitAlpha();
                const unsigned char* px = CGImageGetRGBA(r.icon);
                // Splits interleaved RGBA into wxImage's separate colour and alpha planes: pixel 2
                // reads bytes 8 to 11 and writes colour bytes 6 to 8 and alpha byte 2.
                for (int p = 0; p < w * h; ++p)
                {
                    image.GetData()[p * 3] = px[p * 4];
                    image.GetData()[p * 3 + 1] = px[p * 4 + 1];
                    image.GetData()[p * 3 + 2] = px[p * 4 + 2];
                    image.GetAlpha()[p] = px[p * 4 + 3];
                }
                item->SetBitmap(wxBitmap(image));
            }
            out->Append(item);
            // An item is made checkable only when it has a mark, so it can be checked
            // unconditionally.
            if (item->IsCheckable())
                item->Check(true);
            if (!r.enabled)
                item->Enable(false);
        }
        open.erase(menu);
        return out;
    }
};

} // namespace

SInt32 PopUpMenuSelect(MenuRef menu, short top, short left, short)
{
    if (!IsLive(menu) || !wxTheApp)
        return 0;
    // Carbon passes top before left, while wxPoint takes x first.
    const wxPoint global(left, top);
    wxWindow* host = wxFindWindowAtPoint(global);
    if (!host)
        host = wxTheApp->GetTopWindow();
    if (!host)
        return 0;
    PopupBuilder builder;
    std::unique_ptr<wxMenu> shown(builder.Build(menu));
    // Blocks until the menu closes, and wants a position relative to the host window. Dismissing
    // it yields an id absent from the answers, hence 0.
    const int chosen = host->GetPopupMenuSelectionFromUser(*shown, host->ScreenToClient(global));
    const auto it = builder.answers.find(chosen);
    return it == builder.answers.end() ? 0 : it->second;
}

// Either pointer may be null to skip that coordinate; without an app object both read 0.
void GetGlobalMouse(SInt16* top, SInt16* left)
{
    const wxPoint at = wxTheApp ? wxGetMousePosition() : wxPoint(0, 0);
    if (top)
        *top = static_cast<SInt16>(at.y);
    if (left)
        *left = static_cast<SInt16>(at.x);
}
