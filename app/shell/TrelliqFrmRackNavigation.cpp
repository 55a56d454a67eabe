// The main frame's rack navigation and controller operations: moving the rack and plug-in selection,
// scrolling a rack into view, showing one rack in rack view, the navigation keys, plug-in GUIs and
// control pages, controller values from MIDI, keys and touch-and-turn, gain sliders, and hot
// plug-in and hot snapshot recall.
#include "app/controls/CCustomScrollBar.h"
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/windows/ZCTamselRackWindow.h"
#include "app/windows/ZCTrelliqControllerStrip.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CRackWrapperCntBar.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "engineapi/TQCApi.h"

#include <wx/event.h>
#include <wx/wupdlock.h>

#include <cstring>

namespace
{

// These are compared with the focused window's wx class name as whole strings, so a derived
// control that registers its own class name does not match.
const char* const gRestrictedWxControls[] = {"wxControl", "wxTextCtrl"};
const int gRestrictedKeyEvents[] = {13, 370, 308, 396, 127};

void* Core()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

// Without an application object the frame counts as being in normal view, so callers need no null
// test of their own.
int ViewMode()
{
    return gpTheApp != nullptr ? gpTheApp->m_nViewMode : TRELLIQVIEW_MODE_NORMAL;
}

bool IsPluginSlot(int plugin)
{
    // The cast turns a negative index into a very large number, so one comparison rejects both
    // ends: 7 passes, 8 fails, and -1 becomes 4294967295 and fails too.
    return static_cast<unsigned>(plugin) < 8u;
}

// The first selected strip in slot order that holds a rack; null when none.
CRackWrapper* FirstSelectedRack(const CTrelliqView* view)
{
    if (view == nullptr)
        return nullptr;
    for (int slot : view->GetSelectedRackIndexes())
    {
        // A selected slot can be the empty one, which has no rack to act on, so the search goes on
        // to the next selected slot.
        CRackWrapper* strip = view->GetRackWrapper(slot);
        if (strip != nullptr && !strip->IsEmptySlot())
            return strip;
    }
    return nullptr;
}

// Gives 0 for a missing strip, for a strip without a rack and for an engine error alike, so
// callers only test for a positive count. The null test has to come first, because the handle is
// read from the strip.
int PluginCount(const CRackWrapper* strip)
{
    int count = 0;
    if (strip == nullptr || strip->GetRackHandle() == nullptr ||
        TQCGetNumberOfPluginsInRack(strip->GetRackHandle(), &count) != 0)
        return 0;
    return count;
}

int SelectedPlugin(int slot)
{
    // The engine's result is not looked at. The starting value -1 fails IsPluginSlot, so a call
    // that writes nothing reads as "no plug-in selected".
    int plugin = -1;
    TQCGetSelectedPluginInRack(Core(), slot, &plugin);
    return plugin;
}

// The switch to rack view on one slot, as the view's action 19 asks for it.
void SwitchToRackViewOn(TrelliqFrm& frame, int slot)
{
    CTrelliqView::CEVT_OBJ payload;
    payload.m_nActionCode = TQACTION_SHOW_OTHER_RACK;
    payload.m_nValue = slot;
    frame.SwitchMode(TRELLIQVIEW_MODE_RACK, &payload, false);
}

// The rack's double-click action, sent to the rack container.
void OpenAsOnDoubleClick(CTrelliqContainer* container, int slot)
{
    // This action carries its slot in m_nRackIndex, whereas the switch in SwitchToRackViewOn
    // carries it in m_nValue. The two payloads are not interchangeable.
    CTrelliqView::CEVT_OBJ payload;
    payload.m_nActionCode = TQACTION_SHOW_RACK_VIEW;
    payload.m_nRackIndex = slot;
    TQWxSendCustomEvent(container, wxEVT_TRELLIQ_ACTION, container->GetId(), &payload);
}

// Opens the plug-in's GUI; false (logged) when the engine refused.
bool OpenPlugUI(void* rack, int plugin)
{
    if (TQCOpenPlugUI(rack, plugin) == 0)
        return true;
    TQ_SHELL_LOG(Core(), 3, "TQCOpenPlugUI() failed");
    return false;
}

} // namespace

// In rack view this only changes the rack on show. In the other views it brings the rack into
// sight and opens a plug-in GUI: the selected plug-in if it is enabled, otherwise the first
// enabled one. It returns 36 when there is no view or no strip, or when the GUI of the first
// enabled plug-in fails to open with nothing selected; the other paths return 0.
int TrelliqFrm::ShowRack(int slot)
{
    // First: opening a plug-in GUI asks whether the rack is the current one.
    m_nCurrentRack = slot;
    CTrelliqView* view = m_pRackContainer != nullptr ? m_pRackContainer->m_pTrelliqView : nullptr;
    if (view == nullptr)
        return 36;
    CRackWrapper* strip = view->GetRackWrapper(slot);
    if (ViewMode() == TRELLIQVIEW_MODE_RACK)
    {
        // A slot without a strip (a remote request past the racks) has no control bar to ask.
        if (strip == nullptr)
            return 36;
        // Nothing happens when the slot is already on show or holds no rack, and that still counts
        // as success.
        if (slot != view->GetRackViewSlot() && strip->GetRackHandle() != nullptr &&
            strip->GetTopBar() != nullptr)
            strip->GetTopBar()->ShowRack(slot);
        return 0;
    }
    // The lock holds until the function returns, by whichever path, so the scrolling and the
    // opening of windows below are painted in one go.
    wxWindowUpdateLocker frozen(this);
    if (strip == nullptr)
        return 36;
    void* rack = strip->GetRackHandle();
    // The empty slot has a strip but no rack handle. Asking for it is no error, there is just
    // nothing to open.
    if (rack == nullptr)
        return 0;
    if (ViewMode() == TRELLIQVIEW_MODE_OVERVIEW)
        SwitchToRackViewOn(*this, slot);
    // The direction tells DoVerticalScrolling which way the selection travels. With rack 7
    // selected last, a request for slot 3 scrolls as "previous" and one for slot 9 as "next".
    if (!strip->IsRackVisible())
        DoVerticalScrolling(slot < view->GetLastSelectedRackIndex() ? ZCTQ_RC_RACK_NAVIGATION_PREVIOUS
                                                                    : ZCTQ_RC_RACK_NAVIGATION_NEXT,
                            slot);
    const int selected = SelectedPlugin(slot);
    if (IsPluginSlot(selected))
    {
        bool enabled = false;
        TQCIsPluginEnabled(rack, selected, &enabled);
        if (enabled)
        {
            // A refusal is logged inside OpenPlugUI and is not passed on here: the caller gets 0
            // either way.
            OpenPlugUI(rack, selected);
            return 0;
        }
        // The selected plug-in is disabled, so the rack is opened as by a double click and the
        // lowest enabled slot gets its GUI. With plug-in 2 selected but off, and 4 and 6 on,
        // plug-in 4 opens.
        OpenAsOnDoubleClick(m_pRackContainer, slot);
        for (int plugin = 0; plugin < 8; ++plugin)
        {
            bool on = false;
            // A plug-in the engine cannot report on is passed over like a disabled one.
            if (TQCIsPluginEnabled(rack, plugin, &on) == 0 && on)
            {
                OpenPlugUI(rack, plugin);
                break;
            }
        }
        return 0;
    }
    // Nothing is selected in this rack, so the engine is asked for its first enabled plug-in. If
    // that query fails, the rack is not opened either.
    int first = -1;
    if (TQCGetFirstEnabledPluginIndex(rack, &first) != 0)
    {
        TQ_SHELL_LOG(Core(), 3, "TQCGetFirstEnabledPluginIndex() failed");
        return 0;
    }
    OpenAsOnDoubleClick(m_pRackContainer, slot);
    // A rack with no enabled plug-in leaves an index outside 0 to 7; the rack is opened without
    // any GUI and the result is 0.
    if (IsPluginSlot(first) && !OpenPlugUI(rack, first))
        return 36;
    return 0;
}

// Moves the scroll bar only when the rack's top edge lies outside the visible area. The bar's
// position is treated as the slot at the top of the page, so a rack above the area is aligned to
// the top and one below it to the bottom.
int TrelliqFrm::DoVerticalScrolling(const ZCTQ_RC_RACK_NAVIGATION_DIRECTION& direction, int slot)
{
    CTrelliqView* view = m_pRackContainer != nullptr ? m_pRackContainer->m_pTrelliqView : nullptr;
    CRackWrapper* strip = view != nullptr ? view->GetRackWrapper(slot) : nullptr;
    if (strip == nullptr || m_pVScrollBar == nullptr)
        return 0;
    // The container's parent, where there is one, gives the area in which racks can be seen;
    // without a parent the container measures itself.
    wxWindow* area =
        m_pRackContainer->GetParent() != nullptr ? m_pRackContainer->GetParent() : m_pRackContainer;
    const int height = area->GetClientSize().GetHeight();
    // Both positions are in screen coordinates, so their difference is the rack's offset within
    // the area: negative means above it, the height or more means below it. In a 600 pixel area a
    // rack starting at 560 counts as visible and is not moved.
    const int top = strip->GetScreenPosition().y - area->GetScreenPosition().y;
    // This is the distance from the top slot of a page to its bottom slot. With 5 racks to a page
    // n is 4, and position 8 shows slots 8 to 12, so slot 12 is at the bottom.
    const int n = view->GetNumberOfRacksInOnePage() - 1;
    auto press = [this](int button)
    { TQWxSendCustomEvent(m_pVScrollBar, wxEVT_SCROLL_ARROWBUTTON_MOUSEDOWN, button, nullptr); };
    if (direction == ZCTQ_RC_RACK_NAVIGATION_PREVIOUS)
    {
        if (top >= height)
            m_pVScrollBar->SetPosition(slot - n);
        else if (top < 0)
        {
            // The arrow press goes first, as for a click on the scroll bar. The position is then
            // set directly if that one line did not reach the wanted slot.
            press(CCustomScrollBar::ID_LINE_UP);
            if (m_pVScrollBar->GetPosition() != slot)
                m_pVScrollBar->SetPosition(slot);
        }
    }
    else if (direction == ZCTQ_RC_RACK_NAVIGATION_NEXT)
    {
        // Mirror image of the branch above: the arrow serves the rack just below the page, while a
        // rack that has been left above the page is set straight to the top.
        if (top >= height)
        {
            press(CCustomScrollBar::ID_LINE_DOWN);
            if (m_pVScrollBar->GetPosition() != slot - n)
                m_pVScrollBar->SetPosition(slot - n);
        }
        else if (top < 0)
            m_pVScrollBar->SetPosition(slot);
    }
    // The engine's idle pass for this rack alone redraws it where it is now.
    TQCDoIdle(Core(), strip->GetRackHandle(), false);
    return 0;
}

// Works out a start slot from the selection and a target from the direction, then scrolls before
// it moves the selection. The four step directions change the selection; the page, first and last
// directions move only the scroll bar and return from the switch. Rack view goes its own way
// through NavigateRackInRackMode.
void TrelliqFrm::NavigateRack(const ZCTQ_RC_RACK_NAVIGATION_DIRECTION& direction)
{
    // The slot count includes the empty slot after the last rack, so fewer than two slots means
    // there are no racks.
    CTrelliqView* view = m_pRackContainer != nullptr ? m_pRackContainer->m_pTrelliqView : nullptr;
    if (view == nullptr || view->GetSlotCount() < 2)
        return;
    const int mode = ViewMode();
    if (mode == TRELLIQVIEW_MODE_RACK)
    {
        // Other directions are dropped in rack view, where one rack is shown at a time.
        if (direction == ZCTQ_RC_RACK_NAVIGATION_PREVIOUS || direction == ZCTQ_RC_RACK_NAVIGATION_NEXT)
            NavigateRackInRackMode(direction);
        return;
    }
    const bool overview = mode == TRELLIQVIEW_MODE_OVERVIEW;
    const int count = view->GetSlotCount();
    const int selected = view->GetNumRacksSelected();
    // With one rack selected the step starts there, with several it starts at the anchor slot.
    // With none, a step direction just selects slot 0 and ends, so the first press never skips the
    // first rack.
    int start = -1;
    if (selected == 1)
        start = FirstSelectedRack(view)->GetRackIndex();
    else if (selected > 1)
        start = view->GetAnchorSlot();
    else if (direction >= ZCTQ_RC_RACK_NAVIGATION_PREVIOUS &&
             direction <= ZCTQ_RC_RACK_NAVIGATION_TEN_FORWARD)
    {
        // The range test before this relies on the previous, next, ten-back and ten-forward
        // enumerators having consecutive values; a new one put between them would be taken for a
        // step.
        view->SelectRack(0, true);
        m_pRackContainer->SetSelectedItemForCopy(ZCClipboardType_Racks);
        return;
    }
    int target = -1;
    switch (direction)
    {
    case ZCTQ_RC_RACK_NAVIGATION_PREVIOUS:
        target = start - 1;
        break;
    case ZCTQ_RC_RACK_NAVIGATION_NEXT:
        target = start + 1;
        break;
    case ZCTQ_RC_RACK_NAVIGATION_TEN_BACK:
        // Steps of ten are not shortened at the ends. From slot 4 the target is -6, which is
        // refused below, and the selection stays on 4.
        target = start - 10;
        break;
    case ZCTQ_RC_RACK_NAVIGATION_TEN_FORWARD:
        target = start + 10;
        break;
    case ZCTQ_RC_RACK_NAVIGATION_PAGE_UP:
        if (m_pVScrollBar != nullptr)
            TQWxSendCustomEvent(m_pVScrollBar, wxEVT_SCROLL_ARROWBUTTON_MOUSEDOWN,
                                CCustomScrollBar::ID_PAGE_UP, nullptr);
        return;
    case ZCTQ_RC_RACK_NAVIGATION_PAGE_DOWN:
        if (m_pVScrollBar != nullptr && m_pVScrollBar->IsEnabled())
            TQWxSendCustomEvent(m_pVScrollBar, wxEVT_SCROLL_ARROWBUTTON_MOUSEDOWN,
                                CCustomScrollBar::ID_PAGE_DOWN, nullptr);
        return;
    case ZCTQ_RC_RACK_NAVIGATION_FIRST:
        if (m_pVScrollBar != nullptr)
            m_pVScrollBar->Scroll(true, count - 1);
        return;
    case ZCTQ_RC_RACK_NAVIGATION_LAST:
        if (m_pVScrollBar != nullptr && m_pVScrollBar->IsEnabled())
            m_pVScrollBar->Scroll(false, count);
        return;
    default:
        return;
    }
    const bool forward =
        direction == ZCTQ_RC_RACK_NAVIGATION_NEXT || direction == ZCTQ_RC_RACK_NAVIGATION_TEN_FORWARD;
    // Slot count - 1 is the empty slot and cannot be stepped onto. With 5 racks there are 6 slots,
    // so "next" from slot 4 gives target 5 and is refused.
    if (start < 0 || target < 0 || (forward && target >= count - 1))
    {
        // A step that lands exactly on the empty slot still scrolls one line down, so that the
        // slot after the last rack can come into view. The selection does not move.
        if (!overview && target == count - 1 && m_pRackContainer->IsThereAnythingToScroll() &&
            m_pVScrollBar != nullptr)
            TQWxSendCustomEvent(m_pVScrollBar, wxEVT_SCROLL_ARROWBUTTON_MOUSEDOWN,
                                CCustomScrollBar::ID_LINE_DOWN, nullptr);
        return;
    }
    if (!overview && m_pRackContainer->IsThereAnythingToScroll())
        DoVerticalScrolling(direction, target);
    // Read before the selection changes, since the decision at the end depends on whether the
    // start rack had a plug-in selected at the time of the key press.
    const int startPlugin = SelectedPlugin(start);
    // All racks are deselected first because the step may have started from a group; exactly one
    // rack is selected afterwards.
    view->SetAllRacksSelection(false, -1);
    view->SelectRack(target, true);
    if (overview)
        return;
    // A target without plug-ins makes racks the item to copy. Otherwise its plug-in 0 is selected,
    // but only if the start rack had no plug-in selected.
    if (PluginCount(view->GetRackWrapper(target)) <= 0)
        m_pRackContainer->SetSelectedItemForCopy(ZCClipboardType_Racks);
    else if (!IsPluginSlot(startPlugin))
        TQCSelectPluginInRack(Core(), target, 0);
}

// Walks from the rack holding the selected plug-in towards the given side and stops at the first
// rack with an enabled plug-in, passing over the others. If there is none up to the end, the view
// stays as it is; the walk does not wrap round.
void TrelliqFrm::NavigateRackInRackMode(const ZCTQ_RC_RACK_NAVIGATION_DIRECTION& direction)
{
    CTrelliqView* view = m_pRackContainer != nullptr ? m_pRackContainer->m_pTrelliqView : nullptr;
    // Two racks and the empty slot make three; with fewer there is no other rack to go to.
    if (view == nullptr || view->GetSlotCount() < 3)
        return;
    int rack = -1;
    TQCGetRackIndexOfSelectedPlugin(Core(), &rack);
    if (static_cast<unsigned>(rack) >= 64u)
        return;
    // The remembered view mode is saved and put back at the end, so that moving between racks does
    // not replace it. OpenOrCloseSelectedPluginGUI returns to that mode when it closes a GUI.
    const int previousMode = gpTheApp->m_nPrevViewMode;
    // The flag is up only while the loop runs. The loop must be left by break, not by return, or
    // the flag would stay set and the remembered mode would not be restored.
    gpTheApp->m_bSwitchingRack = true;
    const int step = direction == ZCTQ_RC_RACK_NAVIGATION_NEXT ? 1 : -1;
    for (int slot = rack + step; slot >= 0 && slot < view->GetSlotCount() - 1; slot += step)
    {
        CRackWrapper* strip = view->GetRackWrapper(slot);
        if (strip == nullptr || strip->GetRackHandle() == nullptr)
            continue;
        int plugin = -1;
        if (TQCGetFirstEnabledPluginIndex(strip->GetRackHandle(), &plugin) != 0 || !IsPluginSlot(plugin))
            continue;
        // The old rack's GUI is closed before the switch and the new one is opened after it, so
        // that the two are not open together.
        if (CRackWrapper* from = view->GetRackWrapper(rack))
            from->ClosePluginUI();
        SwitchToRackViewOn(*this, slot);
        strip->OpenPluginUI(plugin);
        break;
    }
    gpTheApp->m_bSwitchingRack = false;
    gpTheApp->m_nPrevViewMode = previousMode;
}

// Translates a key into a direction number and passes it to NavigateRack. True means only that the
// key was passed on; the navigation may still have found nothing to do. A key that has no use in
// the current view gives false and is left to the caller.
bool TrelliqFrm::HandleNavigationKeyEvent(int keyCode)
{
    const int mode = ViewMode();
    const bool overview = mode == TRELLIQVIEW_MODE_OVERVIEW;
    // The numbers set below are cast to the direction enumeration, so they must stay in step with
    // its values; 0 stands for "no direction".
    int direction = 0;
    switch (keyCode)
    {
    case WXK_END:
        direction = overview ? 0 : 8;
        break;
    case WXK_HOME:
        direction = overview ? 0 : 7;
        break;
    case WXK_LEFT:
        // In normal view left and right are not rack keys: HandlePluginNavigation uses them to get
        // from a rack to its plug-ins.
        direction = mode == TRELLIQVIEW_MODE_NORMAL ? 0 : 3;
        break;
    case WXK_UP:
        direction = 1;
        break;
    case WXK_RIGHT:
        direction = mode == TRELLIQVIEW_MODE_NORMAL ? 0 : 4;
        break;
    case WXK_DOWN:
        direction = 2;
        break;
    case WXK_PAGEUP:
        direction = overview ? 0 : 5;
        break;
    case WXK_PAGEDOWN:
        direction = overview ? 0 : 6;
        break;
    default:
        break;
    }
    if (direction == 0)
        return false;
    NavigateRack(static_cast<ZCTQ_RC_RACK_NAVIGATION_DIRECTION>(direction));
    return true;
}

// True only when both conditions hold: the focus is in one of the listed control classes and the
// key is one of the listed codes. Without a focused window no key is restricted.
bool TrelliqFrm::IsRackKeyEventToBeRestricted(wxKeyEvent& event)
{
    const wxWindow* focus = wxWindow::FindFocus();
    if (focus == nullptr)
        return false;
    // A wxWidgets class that declares no class information of its own reports its base's name, so
    // such a subclass is covered by the list as well.
    const wxString name = focus->GetClassInfo()->GetClassName();
    bool restrictedControl = false;
    for (const char* control : gRestrictedWxControls)
        restrictedControl = restrictedControl || name == control;
    if (!restrictedControl)
        return false;
    for (int key : gRestrictedKeyEvents)
        if (event.GetKeyCode() == key)
            return true;
    return false;
}

// Returns true only when Left or Right moved the focus of work from the rack to its plug-ins. In
// the other cases, also when it did something for Tab, it returns false and the key remains open
// to further handling.
bool TrelliqFrm::HandlePluginNavigation(int engineKeyCode, CRackWrapper* rack)
{
    CTrelliqView* view = m_pRackContainer != nullptr ? m_pRackContainer->m_pTrelliqView : nullptr;
    if (rack == nullptr || view == nullptr || ViewMode() != TRELLIQVIEW_MODE_NORMAL ||
        view->GetNumRacksSelected() != 1)
        return false;
    const int slot = rack->GetRackIndex();
    const int selected = SelectedPlugin(slot);
    switch (engineKeyCode)
    {
    case 3: // Tab
        if (IsPluginSlot(selected))
        {
            view->SetAllRacksSelection(false, -1);
            view->SelectRack(slot, true);
        }
        return false;
    case 9:  // Left
    case 10: // Right
    {
        // The selected controls are cleared before the plug-in selection is looked at, so this
        // happens even when the key is then reported as not handled.
        TQCClearSelectedControls(rack->GetRackHandle());
        if (IsPluginSlot(selected))
            return false;
        view->SetAllRacksSelection(false, -1);
        view->SelectRack(slot, true);
        int first = -1;
        // Disabled plug-ins are skipped: with 0 and 1 off and 2 on, plug-in 2 is selected. With
        // none enabled, only the rack is selected and the key still counts as handled.
        if (TQCGetFirstEnabledPluginIndex(rack->GetRackHandle(), &first) == 0 && IsPluginSlot(first))
            TQCSelectPluginInRack(Core(), slot, first);
        return true;
    }
    default:
        return false;
    }
}

// Recalls in two passes: the first call, with false, comes before the rack is looked up and shown,
// and the second, with true, after it. An error in the first call or the lookup ends the recall
// there with the engine's code.
int TrelliqFrm::RecallHotPlugin(int hotIndex)
{
    int result = TQCRecallHotPlugin(Core(), hotIndex, false);
    if (result != 0)
        return result;
    int rack = -1;
    result = TQCGetRackIndexOfHotPlugin(Core(), hotIndex, &rack);
    // A rack outside 0 to 63 also ends it, and then the result can be 0 although no rack was
    // shown.
    if (result != 0 || static_cast<unsigned>(rack) >= 64u)
        return result;
    if (ViewMode() == TRELLIQVIEW_MODE_RACK)
        ShowRack(rack);
    else
        SwitchToRackViewOn(*this, rack);
    return TQCRecallHotPlugin(Core(), hotIndex, true);
}

// Builds a wheel event from the bare rotation and handles it at once, not through the event queue.
// With a delta of 120, a rotation of 240 amounts to two notches of three lines each.
void TrelliqFrm::HandleMouseWheelFromChainer(int rotation)
{
    if (ViewMode() != TRELLIQVIEW_MODE_NORMAL)
        return;
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = rotation;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    wheel.SetEventObject(this);
    OnMouseWheel(wheel);
}

void TrelliqFrm::HandleControlChangeValue(int index)
{
    if (m_pControllerStrip != nullptr)
        m_pControllerStrip->UpdateControlsValue(index);
}

// Acts on the one selected rack and does nothing when none or several are selected, so one
// movement cannot change several gains.
void TrelliqFrm::MoveGainSlider(const ZCTQ_GAIN_TYPE& type, const int& value)
{
    CTrelliqView* view = m_pRackContainer != nullptr ? m_pRackContainer->m_pTrelliqView : nullptr;
    if (view == nullptr || view->GetSlotCount() < 2 || view->GetNumRacksSelected() != 1)
        return;
    if (type != ZCTQ_GAIN_TYPE_INPUT && type != ZCTQ_GAIN_TYPE_OUTPUT)
        return;
    if (CRackWrapper* strip = FirstSelectedRack(view))
        TQCMoveGainSlider(strip->GetRackHandle(), type, value);
}

// Addresses the rack by slot, whatever is selected. Slots from 64 up and the empty slot are
// ignored.
void TrelliqFrm::MoveGainSlider(unsigned slot, const ZCTQ_GAIN_TYPE& type, const int& value)
{
    CTrelliqView* view = m_pRackContainer != nullptr ? m_pRackContainer->m_pTrelliqView : nullptr;
    if (view == nullptr || slot >= 64u)
        return;
    CRackWrapper* strip = view->GetRackWrapper(static_cast<int>(slot));
    if (strip != nullptr && !strip->IsEmptySlot())
        TQCMoveGainSlider(strip->GetRackHandle(), type, value);
}

// A first command only picks a starting plug-in; moving begins once the single selected rack has
// one selected. If none or several racks are selected, plug-in 0 of one rack is selected and
// nothing moves.
void TrelliqFrm::RemoteControlPlugNavigation(const ZCTQ_RC_PLUG_NAVIGATION_DIRECTION& direction)
{
    CTrelliqView* view = m_pRackContainer != nullptr ? m_pRackContainer->m_pTrelliqView : nullptr;
    if (view == nullptr || view->GetSlotCount() < 2 || ViewMode() == TRELLIQVIEW_MODE_OVERVIEW)
        return;
    const int selected = view->GetNumRacksSelected();
    if (selected == 1)
    {
        CRackWrapper* strip = FirstSelectedRack(view);
        if (PluginCount(strip) <= 0)
            return;
        if (SelectedPlugin(strip->GetRackIndex()) == -1)
        {
            TQCSelectPluginInRack(Core(), strip->GetRackIndex(), 0);
            return;
        }
    }
    else
    {
        // Several racks: the one a click changed last; none: the first slot.
        const int slot = selected > 1 ? view->GetAnchorSlot() : 0;
        if (PluginCount(view->GetRackWrapper(slot)) > 0)
            TQCSelectPluginInRack(Core(), slot, 0);
        return;
    }
    // The move goes to the rack the engine names as holding the selected plug-in, and that
    // plug-in's index is checked again before the engine is asked to step.
    int rack = -1;
    if (TQCGetRackIndexOfSelectedPlugin(Core(), &rack) != 0 || rack == -1)
        return;
    CRackWrapper* holder = view->GetRackWrapper(rack);
    if (!IsPluginSlot(SelectedPlugin(rack)) || holder == nullptr)
        return;
    TQCNavigatePluginInRack(holder->GetRackHandle(), &direction);
}

// The argument is not used: whether to open or close is decided by asking the engine if the rack's
// plug-in is on display.
void TrelliqFrm::OpenOrCloseSelectedPluginGUI(const bool&)
{
    int rack = -1;
    if (TQCGetRackIndexOfSelectedPlugin(Core(), &rack) != 0)
    {
        TQ_SHELL_LOG(Core(), 3, "Failed to get rack index of selected plug-in.");
        return;
    }
    // Having no plug-in selected is an ordinary case and ends quietly, unlike the engine errors
    // around it, which are logged.
    if (rack == -1)
        return;
    int plugin = -1;
    if (TQCGetSelectedPluginInRack(Core(), rack, &plugin) != 0)
    {
        TQ_SHELL_LOG(Core(), 3, "Failed to get selected plug-in in rack.");
        return;
    }
    CTrelliqView* view = m_pRackContainer != nullptr ? m_pRackContainer->m_pTrelliqView : nullptr;
    CRackWrapper* strip = view != nullptr ? view->GetRackWrapper(rack) : nullptr;
    if (!IsPluginSlot(plugin) || strip == nullptr)
        return;
    bool shown = false;
    // A failed query takes the same way as a displayed plug-in: the GUI is closed and the frame
    // goes back to the view it had before.
    if (TQCIsPluginDisplayed(strip->GetRackHandle(), &shown) != 0 || shown)
    {
        strip->ClosePluginUI();
        SwitchMode(gpTheApp->m_nPrevViewMode, nullptr, false);
    }
    else
        strip->OpenPluginUI(plugin);
}

int TrelliqFrm::HandlePageNavigation(ZCTQ_RC_PAGE_NAVIGATION_DIRECTION direction)
{
    void* rack = GetRackHandleInRackViewMode();
    if (rack == nullptr)
        return 0;
    const int result = TQCHandlePageNavigation(rack, direction);
    if (result != 0)
        TQ_SHELL_LOG(Core(), 3, "TQCHandlePageNavigation() failed");
    return result;
}

int TrelliqFrm::SetControllerValueByMidi(ZCTQ_RC_PLUGIN_CONTROL_PARAM* control, ZCTQ_RC_CONTROL_TYPE type)
{
    void* rack = GetRackHandleInRackViewMode();
    if (rack == nullptr || control == nullptr)
        return 0;
    // Discrete controls lie 8 places after the continuous ones on the engine's control page.
    const int index = control->index + (type == ZCTQ_RC_CONTROL_TYPE_DISCRETE ? 8 : 0);
    // The value -1 means the message brought no value, so the control is handled by the keyboard
    // route below. A discrete control with index 2 is addressed as 10 in both routes.
    if (control->value != -1)
    {
        const int result = TQCSetControllerValue(rack, index, control->value, true);
        if (result != 0)
            TQ_SHELL_LOG(Core(), 3, "TQCSetControllerValue() failed!");
        return result;
    }
    double value = -1.0;
    int result = TQCGetControllerValue(rack, index, &value);
    if (result != 0)
        TQ_SHELL_LOG(Core(), 3, "TQCGetControllerValue() failed!");
    // A value still at -1.0 after the read means there is nothing to set at that index, and the
    // result of the read is returned.
    if (value == -1.0)
        return result;
    result = SetControlValueByKeyboard(index);
    if (result != 0)
        TQ_SHELL_LOG(Core(), 3, "SetControlValueByKeyboard() failed!");
    return result;
}

int TrelliqFrm::SetControlValueByKeyboard(int index)
{
    CRackWrapper* strip =
        FirstSelectedRack(m_pRackContainer != nullptr ? m_pRackContainer->m_pTrelliqView : nullptr);
    if (strip == nullptr)
        return 0;
    const int result = TQCSetControlValueByKeyboard(strip->GetRackHandle(), index);
    if (result != 0)
        TQ_SHELL_LOG(Core(), 3, "TQCUpdateGivenPluginParameter() failed!");
    return result;
}

// Sends the turn to the Tamsel window while that is visible and not minimized, otherwise to the
// selected rack. PluginTouchAndTurn and TamselTouchAndTurn rely on the null tests made here and do
// not repeat them.
int TrelliqFrm::UpdatePluginController(int delta, int kind)
{
    if (m_pRackContainer == nullptr)
        return 0;
    if (m_pTamselWindow != nullptr && m_pTamselWindow->IsVisible() &&
        m_pTamselWindow->GetWindowState() != ZCTamselRackWindow::TAMSEL_WINDOW_MINIMIZED)
        return TamselTouchAndTurn(delta, kind);
    return PluginTouchAndTurn(delta, kind);
}

int TrelliqFrm::PluginTouchAndTurn(int delta, int kind)
{
    CRackWrapper* strip = FirstSelectedRack(m_pRackContainer->m_pTrelliqView);
    if (strip == nullptr)
        return 0;
    int type = 0;
    TQCGetTypeOfSelectedPluginControl(strip->GetRackHandle(), &type);
    const int step = CalculateDeltaToBeApplied(kind, type, delta);
    // Zero from the calculation means that delta, as it stands after that call, is sent to the
    // plug-in. Any other result sends nothing: 56 is reported as 0 and the rest go back to the
    // caller unchanged.
    if (step == 0)
        return TQCUpdateSelectedPluginParameter(strip->GetRackHandle(), delta);
    return step == 56 ? 0 : step;
}

int TrelliqFrm::TamselTouchAndTurn(int delta, int kind)
{
    void* automixer = m_pTamselWindow->GetAutomixer();
    int type = 0;
    TQCTamselGetTypeOfSelectedPluginControl(automixer, &type);
    // Here every nonzero result of the calculation ends with 0; no code is passed on as in
    // PluginTouchAndTurn.
    if (CalculateDeltaToBeApplied(kind, type, delta) != 0)
        return 0;
    return TQCTamselUpdateSelectedPluginParameter(automixer, delta);
}

void TrelliqFrm::RecallHotSnapshotNumber(const int& hotIndex)
{
    // Hot snapshots are numbered from 0 to 7. An index outside that is dropped without a log
    // entry, a failed lookup is logged, and neither reaches the recall.
    if (static_cast<unsigned>(hotIndex) >= 8u)
        return;
    int number = -1;
    if (TQCGetSnapshotNumberForHotSnapshot(Core(), hotIndex, &number) != 0)
    {
        TQ_SHELL_LOG(Core(), 3, "TQCGetSnapshotNumberForHotSnapshot() failed");
        return;
    }
    DoRecallSnapshot(number, false);
}
