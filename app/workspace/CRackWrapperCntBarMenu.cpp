// CRackWrapperCntBar's rack workspace menu: the rack's states as check marks and its latency, the Edit
// commands for racks, global paste, recall safe, group and rack type; every entry acts on the
// selected racks through the rack view or the main frame.
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/base/TQFrameFace.h"
#include "app/texts/TQGuiTexts.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CRackWrapperCntBar.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "engineapi/TQCApi.h"

#include <wx/menu.h>

#include <cstring>

namespace
{

// Gives null until the application object exists; the callers here pass the result straight on to
// the engine calls.
void* Engine()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

#define MENU_LOG(text) TQ_SHELL_LOG(Engine(), 3, text)

// Several of these numbers carry meaning beyond being ids. The three rack types equal the engine's
// mode values, so an id can be sent or compared as a mode. Cut to Delete run in the same order as
// the frame's commands, which lets one offset translate them. The group ids are 16 in a row, group
// g being kFirstGroup + g. Renumbering or reordering any of these breaks OnWorkspaceMenu.
enum
{
    kMono = 1,
    kStereo = 2,
    kMonoToStereo = 3,
    kCut = 4,
    kCopy = 5,
    kPaste = 6,
    kDuplicate = 7,
    kDelete = 8,
    kActive = 9,
    kMute = 10,
    kBypassed = 11,
    kGlobalPaste = 12,
    kRecallSafe = 13,
    kGroup = 14,
    kSwitchType = 15,
    kGroupNone = 24,
    kLatency = 26,
    kFirstGroup = 7015,
    kLastGroup = 7030,
    // The main frame's Edit commands; Cut is the first.
    kFrameCut = 1034
};

} // namespace

// Makes a new menu on each call, so it is reached through EnsureMenus, which first checks that
// there is none yet.
void CRackWrapperCntBar::CreateWorkspaceMenu()
{
    // The group submenu comes from the group drop-down's building.
    if (m_pWorkspaceGroupMenu == nullptr)
        CreateUpdateGroupDrpDnMenu();
    m_pWorkspaceMenu = new wxMenu;
    wxMenu* menu = m_pWorkspaceMenu;
    menu->AppendCheckItem(kActive, "Active(On)", "");
    menu->AppendCheckItem(kBypassed, "Bypassed", "");
    menu->AppendCheckItem(kMute, "Mute", "");
    menu->AppendSeparator();
    menu->Append(kCut, "Cut Rack(s)", "");
    menu->Append(kCopy, "Copy Rack(s)", "");
    menu->Append(kPaste, "Paste Rack(s)", "");
    menu->Append(kDuplicate, "Duplicate Rack(s)", "");
    menu->Append(kDelete, "Delete Rack(s)", "");
    menu->AppendSeparator();
    menu->Append(kGlobalPaste, "Global Paste Rack", "");
    menu->AppendCheckItem(kRecallSafe, "Recall-Safe Rack", "");
    menu->AppendSeparator();
    // A submenu appended to a menu belongs to that menu from then on; the member pointer is kept
    // only to reach the group entries later.
    menu->Append(kGroup, "Group", m_pWorkspaceGroupMenu, "");
    menu->AppendSeparator();
    m_pRackTypeMenu = new wxMenu;
    m_pRackTypeMenu->Append(kMono, "Mono", "");
    m_pRackTypeMenu->Append(kStereo, "Stereo", "");
    m_pRackTypeMenu->Append(kMonoToStereo, "Mono-to-Stereo", "");
    menu->Append(kSwitchType, "Switch Rack Type", m_pRackTypeMenu, "");
    // The menu takes its own choices, also those of its submenus.
    menu->Bind(wxEVT_MENU, &CRackWrapperCntBar::OnWorkspaceMenu, this);
}

// One pointer stands for all the menus: creating the workspace menu builds the group drop-down and
// its submenu first if they are missing.
void CRackWrapperCntBar::EnsureMenus()
{
    if (m_pWorkspaceMenu == nullptr)
        CreateWorkspaceMenu();
}

// Brings marks, labels and enabled states in line with the engine just before the menu opens.
// Without a rack handle the marks and the latency line stay as they were, while the enabling by
// operation mode and the group labels are still renewed.
void CRackWrapperCntBar::PrepareWorkspaceMenuItems(bool restrictType)
{
    EnsureMenus();
    CRackWrapper* strip = WorkspaceStrip();
    if (m_pWorkspaceMenu == nullptr || strip == nullptr)
        return;
    wxMenu* menu = m_pWorkspaceMenu;
    CTrelliqView* view = strip->GetView();
    void* rack = strip->GetRackHandle();
    ZCTQ_RACK_INFO info;
    std::memset(&info, 0, sizeof info);
    // False without a rack or when the record cannot be read; the zeroed record is then not used
    // for marks or for the rack type.
    const bool haveInfo = rack != nullptr && TQCGetRackInfo(rack, &info) == 0;
    if (rack != nullptr)
    {
        // The latency entry is appended anew at each opening, so the one from last time has to go
        // first or the lines would pile up. With several racks selected it stays away.
        if (menu->FindItem(kLatency) != nullptr)
            menu->Destroy(kLatency);
        const int selected = view != nullptr ? view->GetNumRacksSelected() : 0;
        // With one rack selected the marks come from the record of this bar's rack. With none
        // selected neither branch runs and the marks keep their last state.
        if (selected == 1)
        {
            if (!haveInfo)
                MENU_LOG("Failed to get rack info.");
            else
            {
                menu->Check(kActive, info.active);
                menu->Check(kMute, info.mute);
                menu->Check(kBypassed, info.bypass);
                menu->Check(kRecallSafe, info.recallSafe);
                menu->Append(kLatency, wxString::Format("Latency: %d Samples", info.latency), "");
                // The entry is there to be read, not chosen.
                menu->Enable(kLatency, false);
            }
        }
        else if (selected > 1)
        {
            const std::pair<int, CTrelliqView::_STATE_TYPE> states[] = {
                {kActive, CTrelliqView::STATE_ACTIVE},
                {kBypassed, CTrelliqView::STATE_BYPASS},
                {kMute, CTrelliqView::STATE_MUTE},
                {kRecallSafe, CTrelliqView::STATE_RECALL_SAFE}};
            for (const auto& [id, state] : states)
            {
                bool shared = false;
                // A mark needs both a true result and a true shared value. The call stands left of
                // the && because it fills in the value that is read on the right.
                menu->Check(id, view->AreAllSelectedRacksInSameState(state, shared) && shared);
            }
        }
    }
    int operationMode = 0;
    // When the mode cannot be read, the entries keep the enabled states of the previous opening.
    if (TQCGetOperationMode(Engine(), &operationMode) != 0)
        MENU_LOG("Failed to get current Operation Mode");
    else
    {
        const bool setup = operationMode == 0;
        const bool rackView = gpTheApp != nullptr && gpTheApp->m_nViewMode == TRELLIQVIEW_MODE_RACK;
        // The count includes the empty slot at the end: 64 slots are 63 racks and the empty one,
        // so one more rack fits; at 65 all 64 racks exist and Duplicate and Paste are disabled.
        const bool room = view != nullptr && view->GetSlotCount() <= 64;
        const bool propagate = gpTheApp != nullptr && gpTheApp->m_nPropagateMode == 8;
        ZCClipboardType clipboard = ZCClipboardType_Empty;
        // A failed clipboard query counts as no racks, which leaves Paste disabled.
        const bool racksOnClipboard =
            TQCGetClibroadContentType(Engine(), &clipboard) == 0 && clipboard == ZCClipboardType_Racks;
        for (int id : {kActive, kMute, kBypassed, kRecallSafe, kGroup, kCopy})
            menu->Enable(id, setup);
        menu->Enable(kGlobalPaste, setup && propagate);
        menu->Enable(kSwitchType, setup && !restrictType);
        menu->Enable(kCut, setup && !rackView);
        menu->Enable(kDelete, setup && !rackView);
        menu->Enable(kDuplicate, setup && !rackView && room);
        menu->Enable(kPaste, racksOnClipboard && setup && !rackView && room);
    }
    // Disables the type the rack already has: for mode 2 Stereo is disabled, while Mono and
    // Mono-to-Stereo can be chosen. A mode outside 1 to 3 leaves the three entries alone.
    if (haveInfo && info.mode >= kMono && info.mode <= kMonoToStereo)
        for (int type : {kMono, kStereo, kMonoToStereo})
            m_pRackTypeMenu->Enable(type, type != info.mode);
    for (int g = 0; g < 16; ++g)
    {
        wxMenuItem* item = m_pWorkspaceGroupMenu->FindItem(kFirstGroup + g);
        if (item == nullptr)
            continue;
        ZCTQ_GROUP_INFO group;
        std::memset(&group, 0, sizeof group);
        if (TQCGetGroupInfo(Engine(), g, &group) != 0)
        {
            MENU_LOG("TQCGetGroupInfo() failed, Failed to get group info");
            item->SetItemLabel(kUnreadableGroupLabel);
        }
        else
            item->SetItemLabel(TQFieldText(group.name));
    }
}

void CRackWrapperCntBar::OpenRackMenu(bool restrictType)
{
    EnsureMenus();
    if (m_pWorkspaceMenu == nullptr)
        return;
    PrepareWorkspaceMenuItems(restrictType);
    PopupMenu(m_pWorkspaceMenu);
}

// Prepares the selection before the menu opens, because the entries act on the selected racks and
// not just on the one under the pointer.
void CRackWrapperCntBar::OnWorkspaceContextMenu(wxContextMenuEvent&)
{
    SetFocus();
    CRackWrapper* strip = WorkspaceStrip();
    if (strip == nullptr || strip->IsEmptySlot())
        return;
    // A rack outside the selection is selected first; one that already belongs to it leaves a
    // selection of several racks intact. The payload is a local, so the event must be handled
    // before the send returns.
    if (!strip->IsSelected())
    {
        CTrelliqView::CEVT_OBJ payload;
        payload.m_nActionCode = TQACTION_SELECT_RACK;
        payload.m_nRackIndex = strip->GetRackIndex();
        payload.m_nValue = CTrelliqView::MOUSE_BUTTON_PRESSED;
        TQWxSendCustomEvent(this, wxEVT_TRELLIQ_ACTION, GetId(), &payload);
    }
    // Makes racks the kind that copying refers to, skipped when they already are, as setting it
    // can also clear the snapshot pane's selection.
    auto* container = dynamic_cast<CTrelliqContainer*>(strip->GetView()->GetParent());
    if (container != nullptr && container->m_nSelectedItemForCopy != ZCClipboardType_Racks)
        container->SetSelectedItemForCopy(ZCClipboardType_Racks);
    OpenRackMenu(false);
}

// Turns an entry into one of two things: an Edit command for the main frame, or an action event
// whose value, where one is needed, is derived from the id.
void CRackWrapperCntBar::OnWorkspaceMenu(wxCommandEvent& event)
{
    const int id = event.GetId();
    CRackWrapper* strip = WorkspaceStrip();
    if (id >= kCut && id <= kDelete)
    {
        if (TQTheFrame() == nullptr)
            return;
        // Shifts the id into the frame's range: kPaste is 6, so 1034 + 6 - 4 gives 1036.
        wxCommandEvent command(wxEVT_MENU, kFrameCut + id - kCut);
        command.SetEventObject(TQTheFrame());
        TQTheFrame()->GetEventHandler()->ProcessEvent(command);
        return;
    }
    CTrelliqView::CEVT_OBJ payload;
    switch (id)
    {
    case kActive:
        payload.m_nActionCode = TQACTION_TOGGLE_ACTIVE;
        break;
    case kBypassed:
        payload.m_nActionCode = TQACTION_TOGGLE_BYPASS;
        break;
    case kMute:
        payload.m_nActionCode = TQACTION_TOGGLE_MUTE;
        break;
    case kGlobalPaste:
        payload.m_nActionCode = TQACTION_PROPAGATE_RACKS;
        break;
    case kRecallSafe:
        payload.m_nActionCode = TQACTION_TOGGLE_RECALL_SAFE;
        break;
    case kGroupNone:
        payload.m_nActionCode = TQACTION_ASSIGN_GROUP;
        // -1 stands for no group, as groups count from 0.
        payload.m_nValue = -1;
        break;
    case kMono:
    case kStereo:
    case kMonoToStereo:
        payload.m_nActionCode = TQACTION_SWITCH_RACK_MODE;
        payload.m_nValue = id;
        break;
    default:
        // Ids outside the group range are passed on to other handlers. Inside it, 7018 becomes
        // group 3.
        if (id < kFirstGroup || id > kLastGroup)
        {
            event.Skip();
            return;
        }
        payload.m_nActionCode = TQACTION_ASSIGN_GROUP;
        payload.m_nValue = id - kFirstGroup;
        break;
    }
    // The strip is the sender, so the event starts there and climbs through its parents.
    if (strip != nullptr)
        TQWxSendCustomEvent(strip, wxEVT_TRELLIQ_ACTION, GetId(), &payload);
}
