// ZCShellChainer's view input: presses, drags, wheel turns and keys on the slot row and the editor
// below it, the slot menu and the editor's opening and closing.
#include "peers/shell/ZCShellChainer.h"

#include "peers/shell/ZCShellEditorPanel.h"
#include "peers/shell/ZCShellRegistry.h"
#include "peers/shell/ZCShellSlotMenu.h"

#include "foundation/base/ZURect.h"

#include <Carbon/Menus.h>

#include <algorithm>

namespace
{

// The menu-open flag, set while a pop-up of the chainer is up.
struct MenuOpenMark
{
    // The flag is tied to the enclosing block, so it drops as soon as the pop-up returns, before
    // the choice is carried out. Marks must not nest: the inner one would clear the flag for both.
    explicit MenuOpenMark(std::atomic<bool>& flag) : m_Flag(flag) { m_Flag = true; }
    ~MenuOpenMark() { m_Flag = false; }
    std::atomic<bool>& m_Flag;
};

// Key codes as the host sends them.
constexpr int kKeyEscape = 1;
constexpr int kKeyBackspace = 5;
constexpr int kKeyReturn = 6; // Return reaches a plug-in as 6
// Ten codes from here are the digits, so 35 types a 3. They end at 41, below the characters '+',
// '-' and '.', which Key takes as they are.
constexpr int kFirstKeypadDigit = 32;

} // namespace

short ZCShellChainer::ViewHeight() const
{
    if (!ValidSlot(m_ShownSlot) || !Slot(m_ShownSlot).populated || !Slot(m_ShownSlot).plugIn)
        return kViewHeight;
    return ZCShellEditorPanel::Height(int(Slot(m_ShownSlot).plugIn->controls.size()));
}

// The height is noted before the message goes out, so an UpdateViewHeight reached from within it
// finds nothing left to ask for. The rectangle lives only for the call.
void ZCShellChainer::RequestResize()
{
    m_RequestedHeight = ViewHeight();
    zxZefraV9_7::ZURect<short> rect(0, 0, m_RequestedHeight, kViewWidth);
    Message(28, &rect, nullptr, nullptr);
}

// Compares with the height last asked for, not with the one the view really has, so the same
// height is not requested twice in a row.
void ZCShellChainer::UpdateViewHeight()
{
    if (ViewHeight() != m_RequestedHeight)
        RequestResize();
}

void ZCShellChainer::SetVisibleBottom(int bottom)
{
    m_VisibleBottom = bottom;
}

// The stored position is limited on each read, so a shorter view or another plug-in needs no
// correction of it. With 20 controls, 8 rows fitting and 15 stored, this gives 12; when all rows
// fit, it gives 0.
int ZCShellChainer::FirstShownRow() const
{
    if (!ShownControl(0))
        return 0;
    const int count = int(Slot(m_ShownSlot).plugIn->controls.size());
    return std::max(0, std::min(m_FirstShownRow, count - RowsThatFit()));
}

// The division drops a row that is only partly visible: room for two and a half rows counts as 2.
int ZCShellChainer::RowsThatFit() const
{
    const int top = ZCShellEditorPanel::RowTop(0);
    return m_VisibleBottom > top ? (m_VisibleBottom - top) / ZCShellEditorPanel::kRowHeight : 0;
}

// Turns a height in the view into a control index by adding the scroll position: the third visible
// row with 5 rows scrolled away is control 7. The -1 for no row can go straight to ShownControl,
// which answers null to it.
int ZCShellChainer::ShownRowAt(int y) const
{
    if (!ShownControl(0) || y >= m_VisibleBottom)
        return -1;
    const int count = int(Slot(m_ShownSlot).plugIn->controls.size());
    const int first = FirstShownRow();
    const int row = ZCShellEditorPanel::RowAt(y, count - first);
    return row < 0 ? -1 : row + first;
}

// An empty slot is accepted too; the view then keeps its plain height. Drag and typing are dropped
// because their indices belong to the controls shown before.
int ZCShellChainer::OpenEditor(int slot)
{
    if (!ValidSlot(slot))
        return -50;
    m_ShownSlot = slot;
    m_FirstShownRow = 0;
    m_DragControl = -1;
    m_TypingControl = -1;
    UpdateViewHeight();
    return 0;
}

void ZCShellChainer::CloseEditor()
{
    // The plug-in's own window closes with it, the selected slot's as the host means it.
    ClosePlugInWindow(m_ShownSlot);
    ClosePlugInWindow(m_SelectedSlot);
    // Cleared only after the window calls, which still need the old slot, and before
    // UpdateViewHeight, which then falls back to the height without an editor.
    m_ShownSlot = -1;
    m_DragControl = -1;
    m_TypingControl = -1;
    UpdateViewHeight();
}

// The gate for the editor's methods: a null covers no slot, an empty slot and an index out of
// range, including the -1 of an idle drag or typing field. The pointer leads into the plug-in's
// control list, so fetch it anew after the slot changes.
const ShellPlugInControl* ZCShellChainer::ShownControl(int index) const
{
    if (!ValidSlot(m_ShownSlot))
        return nullptr;
    const ZSShellSlot& s = Slot(m_ShownSlot);
    if (!s.populated || !s.plugIn || index < 0 || size_t(index) >= s.plugIn->controls.size())
        return nullptr;
    return &s.plugIn->controls[size_t(index)];
}

// Changes from the editor go through ChangeParam, so the host is told of them and the preset is
// marked as for any other parameter change.
void ZCShellChainer::SetShownValue(int index, double value)
{
    const ShellPlugInControl* c = ShownControl(index);
    if (c)
        ChangeParam(m_ShownSlot, index, ZCShellEditorPanel::Clamp(*c, value));
}

int ZCShellChainer::Press(int x, int y, int clicks, bool secondary)
{
    m_DragControl = -1;
    if (y >= ZCShellEditorPanel::kTop)
        return PanelPress(x, y);
    // A press elsewhere ends typing without taking over the text; only Return does that.
    m_TypingControl = -1;
    for (int s = 0; s < kSlots; ++s)
    {
        short left, top, right, bottom;
        SlotBox(s, left, top, right, bottom);
        if (x < left || x >= right || y < top || y >= bottom)
            continue;
        // Selection comes before the menu or the editor, so the host already knows the slot when
        // either opens.
        SelectSlot(s, true);
        if (secondary || (clicks >= 2 && !Slot(s).populated))
            return OpenMenu(s);
        if (clicks >= 2)
            return OpenEditor(s);
        return 0;
    }
    return 0;
}

int ZCShellChainer::PanelPress(int x, int y)
{
    m_TypingControl = -1;
    const ShellPlugInControl* first = ShownControl(0);
    if (!first)
        return 0;
    const int row = ShownRowAt(y);
    const ShellPlugInControl* c = ShownControl(row);
    if (!c)
        return 0;
    // Values and controls share their index, so the row found for the control also finds its
    // value.
    const double value = Slot(m_ShownSlot).values[size_t(row)];
    switch (ZCShellEditorPanel::PartAt(x))
    {
    case ZCShellEditorPanel::Part::Widget:
        switch (ZCShellEditorPanel::KindOf(*c))
        {
        case ShellPlugInControl::Kind::Toggle:
            // A toggle always lands on an end of its range: from the middle or above it goes to
            // the minimum, from below to the maximum.
            SetShownValue(row, ZCShellEditorPanel::Position(*c, value) >= 0.5 ? c->minimum : c->maximum);
            return 0;
        case ShellPlugInControl::Kind::Enumeration:
            return OpenValueMenu(row);
        default:
            // The press sets the value at once, and later Drag calls go on with this control even
            // when the pointer leaves its row.
            m_DragControl = row;
            SetShownValue(row, ZCShellEditorPanel::ValueAtX(*c, x));
            return 0;
        }
    case ZCShellEditorPanel::Part::Value:
        m_TypingControl = row;
        m_TypedText.clear();
        return 0;
    default:
        return 0;
    }
}

int ZCShellChainer::Drag(int x, int)
{
    const ShellPlugInControl* c = ShownControl(m_DragControl);
    if (c)
        SetShownValue(m_DragControl, ZCShellEditorPanel::ValueAtX(*c, x));
    return 0;
}

void ZCShellChainer::Release()
{
    m_DragControl = -1;
}

// Over a part of a row the wheel steps that control's value, elsewhere in the panel it scrolls the
// rows. Only the sign of delta counts, so a large turn is still one step.
int ZCShellChainer::Wheel(int x, int y, int delta)
{
    // The window's wheel turns reach the view wherever the pointer is.
    if (delta == 0 || !ShownControl(0) || x < 0 || x >= kViewWidth || y < ZCShellEditorPanel::kTop ||
        y >= std::min(int(ViewHeight()), m_VisibleBottom))
        return 0;
    const int row = ShownRowAt(y);
    const ShellPlugInControl* c = ShownControl(row);
    if (c && ZCShellEditorPanel::PartAt(x) != ZCShellEditorPanel::Part::None)
    {
        SetShownValue(
            row, ZCShellEditorPanel::Step(*c, Slot(m_ShownSlot).values[size_t(row)], delta > 0 ? 1 : -1));
        return 0;
    }
    const int count = int(Slot(m_ShownSlot).plugIn->controls.size());
    // Starts from the limited position, not the stored one, so a stale large value need not be
    // wound back first.
    m_FirstShownRow = std::max(0, std::min(FirstShownRow() - (delta > 0 ? 1 : -1), count - RowsThatFit()));
    return 0;
}

// True means the key was used up; false, given only when no field is being typed in, leaves it to
// the caller.
bool ZCShellChainer::Key(int code)
{
    const ShellPlugInControl* c = ShownControl(m_TypingControl);
    if (!c)
    {
        m_TypingControl = -1;
        return false;
    }
    if (code == kKeyEscape)
        m_TypingControl = -1;
    else if (code == kKeyBackspace)
    {
        if (!m_TypedText.empty())
            m_TypedText.pop_back();
    }
    else if (code == kKeyReturn)
    {
        double value = 0.0;
        const int index = m_TypingControl;
        // The field closes whether or not the text parses; text that does not parse leaves the
        // value as it was.
        m_TypingControl = -1;
        if (ZCShellEditorPanel::Parse(*c, m_TypedText, value))
            SetShownValue(index, value);
    }
    else if (code >= kFirstKeypadDigit && code < kFirstKeypadDigit + 10)
        m_TypedText += char('0' + code - kFirstKeypadDigit);
    else if ((code >= '0' && code <= '9') || code == '.' || code == '-' || code == 'e' || code == '+')
        m_TypedText += char(code);
    // While a value is typed every key is the field's.
    return true;
}

int ZCShellChainer::OpenMenu(int slot)
{
    if (!ValidSlot(slot))
        return -50;
    ZSChainerInfo mode = Record(slot);
    Ask(5, mode);
    ZCShellSlotMenu menu(Slot(slot), slot, PlugInCount(), mode.fKind == 1, ZCShellRegistry::Get().Offered());
    SInt16 top = 0, left = 0;
    GetGlobalMouse(&top, &left);
    SInt32 answer = 0;
    {
        MenuOpenMark open(m_MenuOpen);
        answer = PopUpMenuSelect(menu.Root(), top, left, 0);
    }
    // The menu object must still exist here, since it translates the answer into an action.
    return Perform(slot, menu, int(answer));
}

int ZCShellChainer::OpenValueMenu(int index)
{
    const ShellPlugInControl* c = ShownControl(index);
    if (!c)
        return 0;
    MenuRef menu = nullptr;
    CreateNewMenu(0x5380, 0, &menu);
    const double value = Slot(m_ShownSlot).values[size_t(index)];
    // Without a state count, the labels decide how many items there are.
    const int states = c->states > 0 ? c->states : int(c->labels.size());
    for (int n = 0; n < states; ++n)
    {
        const double v = c->minimum + n;
        // The item goes in after item n and so becomes number n + 1, which is why the choice is
        // turned back with minus 1: with a minimum of 2, item 3 sets 4.
        InsertMenuItemText(menu, ZCShellEditorPanel::Text(*c, v), UInt16(n), 0, 0);
        CheckMenuItem(menu, UInt16(n + 1), ZCShellEditorPanel::Clamp(*c, value) == v);
    }
    SInt16 top = 0, left = 0;
    GetGlobalMouse(&top, &left);
    SInt32 answer = 0;
    {
        MenuOpenMark open(m_MenuOpen);
        answer = PopUpMenuSelect(menu, top, left, 0);
    }
    ReleaseMenu(menu);
    const int item = int(answer & 0xFFFF);
    if (answer != 0 && item >= 1 && item <= states)
        SetShownValue(index, c->minimum + item - 1);
    return 0;
}

// Shared by the pop-up and ChooseMenuItem. Edits of the chain ask the host again themselves, so a
// refusal comes back as their error code.
int ZCShellChainer::Perform(int slot, const ZCShellSlotMenu& menu, int answer)
{
    const ZCShellSlotMenu::Choice choice = menu.ChoiceOf(SInt32(answer));
    typedef ZCShellSlotMenu::Action A;
    switch (choice.action)
    {
    case A::Insert:
        return Insert(slot, choice.id);
    case A::Replace:
        return Replace(slot, choice.id);
    case A::Edit:
        return OpenEditor(slot);
    case A::OpenWindow:
        return OpenPlugInWindow(slot);
    case A::Bypass:
        return ToggleBypass(slot);
    case A::Enable:
        return ToggleEnable(slot);
    case A::SideChain:
        return ToggleSideChain(slot);
    case A::Move:
        return Move(slot, choice.value);
    case A::Copy:
        return Copy(slot);
    case A::Paste:
        return Paste(slot, choice.value);
    case A::RecallSafe:
        return ToggleRecallSafe(slot);
    case A::Hot:
        // A negative number removes the assignment, through SetHot.
        return SetHot(slot, choice.value);
    case A::Rescan:
        return RescanAsking();
    case A::Delete:
        return Delete(slot);
    case A::None:
        break;
    }
    return 0;
}

// Does what OpenMenu does without showing a menu, finding the item by its titles. An edit refused
// by the host gives the reply "error -8710"; an invalid slot returns -50 and leaves reply
// untouched.
int ZCShellChainer::ChooseMenuItem(int slot, const std::vector<std::string>& titles, std::string& reply)
{
    if (!ValidSlot(slot))
        return -50;
    ZSChainerInfo mode = Record(slot);
    Ask(5, mode);
    ZCShellSlotMenu menu(Slot(slot), slot, PlugInCount(), mode.fKind == 1, ZCShellRegistry::Get().Offered());
    const SInt32 answer = menu.Find(titles);
    if (answer == 0)
    {
        reply = "error no such item";
        return -1;
    }
    if (menu.ChoiceOf(answer).action == ZCShellSlotMenu::Action::None)
    {
        reply = "error disabled";
        return -1;
    }
    const int err = Perform(slot, menu, int(answer));
    reply = err == 0 ? "ok" : "error " + std::to_string(err);
    return err;
}

// Builds the menu afresh from the slot and the host's current mode, so the text matches what
// OpenMenu would show now.
std::string ZCShellChainer::DescribeMenu(int slot)
{
    if (!ValidSlot(slot))
        return std::string();
    ZSChainerInfo mode = Record(slot);
    Ask(5, mode);
    return ZCShellSlotMenu(Slot(slot), slot, PlugInCount(), mode.fKind == 1, ZCShellRegistry::Get().Offered())
        .Describe();
}
