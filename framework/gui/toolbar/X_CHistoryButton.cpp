// X_CHistoryButton: the one-step release and the history menu.
#include "framework/gui/toolbar/X_CHistoryButton.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "hosting/views/events/ZCEventData.h"
#include "hosting/views/records/ZCMenuCreationOptions.h"
#include "hosting/views/records/ZCMenuItemInfo.h"

using zxZefraV9_7::ZCFixedString;
using zxZefraV9_7::XML::CXMLElement;
namespace PVM = zxZefraV9_7::PVM;

// Runs undo and redo steps, with the subclass choosing the side through IsUndo. A press captures
// the mouse and, when the history menu is on, may run a pop-up menu from start to finish. The
// chosen entry then becomes a step count for Step. The release that follows runs one step only if
// m_MenuShown is still false, so each press must reset that flag before the release reads it.
X_CHistoryButton::~X_CHistoryButton() = default;

zxUndo::ZTUndoManagerType X_CHistoryButton::Manager() const
{
    return GetGUI() ? GetGUI()->GetUndoManager() : nullptr;
}

uint64_t X_CHistoryButton::GetUndoLevel() const
{
    uint64_t level = 1;
    // Resets the value after a failed call, so whatever the call may have left in it is not used.
    if (zxUndo::API::GetUndoLevel(Manager(), level) != 0)
        level = 1;
    return level;
}

void X_CHistoryButton::Step(uint16_t steps)
{
    if (IsUndo())
        Broadcast_ExecuteUndo(steps);
    else
        Broadcast_ExecuteRedo(steps);
}

X_CToolbarButton::BUFFER_HEADER*
X_CHistoryButton::MouseDownSelf(PVM::ZCEventData* event, zxZefraV9_7::ZURect<double>*, bool& hideCursor)
{
    BasePress(event, hideCursor);
    m_MenuShown = false;
    const uint64_t level = GetUndoLevel();
    if (!m_HistoryMenu)
        return nullptr;
    // From here on the release does nothing.
    m_MenuShown = true;
    // This return and the one for an empty stack leave the capture and selected look in place;
    // MouseUpSelf clears them through BaseRelease.
    if (level < 2)
        return nullptr;
    zxUndo::ZTUndoManagerType manager = Manager();
    const unsigned long count =
        IsUndo() ? zxUndo::API::GetUndoStackSize(manager) : zxUndo::API::GetRedoStackSize(manager);
    if (count == 0)
        return nullptr;
    PVM::ZCMenuCreationOptions options;
    options.fontSize = 14;
    options.flags.SetBits(PVM::kMenuCreateNoCheck);
    ZSMenu* menu = nullptr;
    // Without a view manager no menu can be made: the press ends quietly.
    if (PVM::GetSpecificManager() && PVM::CreatePopupMenu(options, menu) == 0 && menu)
    {
        bool failed = false;
        // The test runs before the decrement, so the unsigned index cannot wrap: a count of 3
        // visits 2, 1, 0. The highest stack index is thus added first.
        for (unsigned long i = count; i-- > 0 && !failed;)
        {
            ZCFixedString<255> name;
            if (IsUndo())
                zxUndo::API::GetUndoCommandName(manager, i, name);
            else
                zxUndo::API::GetRedoCommandName(manager, i, name);
            PVM::ZCMenuItemInfo item;
            item.text = IsUndo() ? "Undo " : "Redo ";
            item.text += name;
            failed = PVM::AddMenuItem(menu, item) != 0;
        }
        if (!failed && event)
        {
            ZSMenu* chosenMenu = nullptr;
            PVM::ZCMenuItemInfo chosen;
            const zxZefraV9_7::ZTErr result = PVM::ActivatePopup(
                menu, static_cast<ZSPluginView*>(GetGUI() ? GetGUI()->GetPluginView() : nullptr),
                event->GetMouseLocation(), chosenMenu, chosen, true);
            if (result == 0 || result == -2)
                event->sendMouseUpNow = true;
            if (result == 0)
            {
                // Menu positions start at 0 and steps at 1, so chosen index 2 means three steps.
                // The check below drops a choice outside 1 to count.
                const long steps = static_cast<long>(chosen.index) + 1;
                if (steps >= 1 && static_cast<unsigned long>(steps) <= count)
                    Step(static_cast<uint16_t>(steps));
            }
        }
        PVM::DisposeMenu(menu);
    }
    // Gives back the capture taken by BasePress, whether or not a menu could be made.
    BaseRelease(event);
    return nullptr;
}

X_CToolbarButton::BUFFER_HEADER* X_CHistoryButton::MouseUpSelf(PVM::ZCEventData* event)
{
    if (!m_MenuShown)
        Step(1);
    return BaseRelease(event);
}

void X_CHistoryButton::ReadFromXMLSelf(const CXMLElement* element, cALGORITHM*)
{
    if (!element)
        return;
    for (const CXMLElement* child : element->GetSubElements())
        if (child->GetName() == "HistoryMenu")
            m_HistoryMenu = true;
}

void X_CHistoryButton::WriteToXMLSelf(CXMLElement* element, cALGORITHM*) const
{
    if (element && m_HistoryMenu)
        element->push_back(new CXMLElement("HistoryMenu"));
}
