/*
 * Builds and runs the title bar at the top of a rack strip: toggle buttons, group button, name
 * field and side-chain chooser. The bar sits in a rack panel that sits in the strip, and it
 * reaches strip, view and container by climbing that chain. User input becomes a request to the
 * strip, the container or the engine, and the engine's answer is then read back, so the bar shows
 * the state that really holds. Menus are filled just before they open, and their command ids carry
 * the group, slot or input number that the handlers decode. The group background pictures are
 * shared by the live bars.
 */
#include "app/texts/TQGuiTexts.h"
#include "app/workspace/CRackWrapperCntBar.h"

#include "app/controls/CCustomButton.h"
#include "app/controls/CInPlaceTextEdit.h"
#include "app/controls/CKillFocusInformer.h"
#include "app/controls/CTxtEditHelper.h"
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/base/TQFrameFace.h"
#include "app/workspace/CRackPanel.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "app/workspace/ZCStMenuColumnBreaker.h"
#include "engineapi/TQCApi.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

const char* const DEFAULT_RACKNAME = "Untitled";
const char* const MNU_STR_NONE = "None";

// The handle is fetched from the application at each use instead of being kept, and is null while
// there is no application object.
void* Engine()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

#define BAR_LOG(text) TQ_SHELL_LOG(Engine(), 3, text)

// The rack strip's click ids for the bar's state buttons.
enum
{
    // These start just past the strip's child window ids, 6000 to 6003, so a forwarded click does
    // not share an id with a child window.
    kStripOnOff = 6004,
    kStripBypass = 6005,
    kStripMute = 6006,
    kStripListen = 6007
};

wxBitmap Picture(const char* name)
{
    return TQSharedResourceBitmap(name);
}

wxString GroupName(const ZCTQ_GROUP_INFO& group)
{
    return TQFieldText(group.name);
}

// A menu shows "&" as a mnemonic unless it is doubled.
wxString MenuText(const wxString& text)
{
    return wxControl::EscapeMnemonics(text);
}

// The group's colour as a 20 x 10 swatch with a black outline, set pixel by pixel (a drawn outline
// is smoothed at its corners).
wxBitmap Swatch(const wxColour& colour)
{
    wxImage image(20, 10);
    image.SetRGB(wxRect(0, 0, 20, 10), colour.Red(), colour.Green(), colour.Blue());
    // Each edge is one pixel thick and lies inside the image: the last row is 9 and the last
    // column 19, which leaves 18 x 8 pixels of the group's colour.
    for (const wxRect& edge :
         {wxRect(0, 0, 20, 1), wxRect(0, 9, 20, 1), wxRect(0, 0, 1, 10), wxRect(19, 0, 1, 10)})
        image.SetRGB(edge, 0, 0, 0);
    return wxBitmap(image);
}

// Takes the first item until none is left, because the rest move up after each removal. Destroy
// also frees an item's submenu, so emptying the group drop-down frees the submenu built for its
// last opening.
void ClearMenu(wxMenu* menu)
{
    while (menu->GetMenuItemCount() > 0)
        menu->Destroy(menu->FindItemByPosition(0));
}

// The record is zeroed before the handle is tested, so a null rack leaves it all zero. On false
// its contents are not to be used.
bool ReadRack(void* rack, ZCTQ_RACK_INFO& info)
{
    std::memset(&info, 0, sizeof info);
    return rack != nullptr && TQCGetRackInfo(rack, &info) == 0;
}

} // namespace

// Entry 0 is the background for no group and entries 1 to 16 belong to groups 0 to 15. The bars
// share the pictures, and m_ObjectCounter counts the live bars to decide when to load and free
// them.
wxBitmap* CRackWrapperCntBar::m_pRackTopBarGroupBackgrounds[17] = {};
int CRackWrapperCntBar::m_ObjectCounter = 0;

// clang-format off
wxBEGIN_EVENT_TABLE(CRackWrapperCntBar, wxPanel)
    EVT_PAINT(CRackWrapperCntBar::OnPaint)
    EVT_LEFT_DOWN(CRackWrapperCntBar::OnMouse)
    EVT_LEFT_DCLICK(CRackWrapperCntBar::OnMouse)
    EVT_MOTION(CRackWrapperCntBar::OnMouse)
    EVT_LEFT_UP(CRackWrapperCntBar::OnMouse)
    EVT_LEAVE_WINDOW(CRackWrapperCntBar::OnMouse)
    EVT_MOUSEWHEEL(CRackWrapperCntBar::OnMouseWheel)
    EVT_COMMAND(ID_GROUP, wxEVT_CUSTOMBUTTON_MOUSEDOWN, CRackWrapperCntBar::OnGroupDropDown)
    EVT_COMMAND(ID_RACKVIEW_NAME, wxEVT_CUSTOMBUTTON_MOUSEDOWN, CRackWrapperCntBar::OnRackNameDropDown)
    EVT_COMMAND(ID_SIDECHAIN, wxEVT_CUSTOMBUTTON_MOUSEDOWN, CRackWrapperCntBar::OnSideChainDropDown)
    EVT_COMMAND(ID_ONOFF, wxEVT_CUSTOMBUTTON_CLICKED, CRackWrapperCntBar::OnStateButton)
    EVT_COMMAND(ID_BYPASS, wxEVT_CUSTOMBUTTON_CLICKED, CRackWrapperCntBar::OnStateButton)
    EVT_COMMAND(ID_MUTE, wxEVT_CUSTOMBUTTON_CLICKED, CRackWrapperCntBar::OnStateButton)
    EVT_COMMAND(ID_LISTEN, wxEVT_CUSTOMBUTTON_CLICKED, CRackWrapperCntBar::OnStateButton)
    EVT_COMMAND(ID_NAME, wxEVT_CHILD_KILL_FOCUS, CRackWrapperCntBar::OnNameKillFocus)
    EVT_TEXT(ID_NAME, CRackWrapperCntBar::OnNameChanged)
    EVT_TEXT_ENTER(ID_NAME, CRackWrapperCntBar::OnNameEnter)
    EVT_MENU(ID_GROUP_PROPERTIES, CRackWrapperCntBar::OnGroupProperties)
    EVT_MENU(ID_GROUP_NONE, CRackWrapperCntBar::OnGroupChosen)
    EVT_MENU_RANGE(ID_GROUP_FIRST, ID_GROUP_LAST, CRackWrapperCntBar::OnGroupChosen)
    EVT_UPDATE_UI_RANGE(ID_GROUP_FIRST, ID_GROUP_LAST, CRackWrapperCntBar::OnGroupUpdateUI)
    EVT_MENU_RANGE(ID_RACK_FIRST, ID_RACK_LAST, CRackWrapperCntBar::OnRackChosen)
    EVT_UPDATE_UI_RANGE(ID_RACK_FIRST, ID_RACK_LAST, CRackWrapperCntBar::OnRackUpdateUI)
    EVT_MENU(ID_SIDECHAIN_NONE, CRackWrapperCntBar::OnSideChainNone)
    EVT_MENU_RANGE(ID_SIDECHAIN_FIRST, ID_SIDECHAIN_LAST, CRackWrapperCntBar::OnSideChainChosen)
wxEND_EVENT_TABLE()
    // clang-format on

    CRackWrapperCntBar::CRackWrapperCntBar(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style)
    : m_pRackPanel(dynamic_cast<CRackPanel*>(parent))
{
    // Painted whole by the paint handler, never erased.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The base panel is default-constructed and its window made only here, so that the background
    // style is already set when the native window comes into being.
    Create(parent, id, pos, size, style);
    SetWindowVariant(wxWINDOW_VARIANT_SMALL);
    // Only the step from 0 to 1 loads the pictures. This has to come before CreateControls, which
    // dereferences entry 0 for the group button.
    if (m_ObjectCounter++ == 0)
        for (int i = 0; i < 17; ++i)
            m_pRackTopBarGroupBackgrounds[i] =
                new wxBitmap(Picture(wxString::Format("RackTopBarGroupNumber%d", i).c_str()));
    try
    {
        CreateControls();
        Bind(wxEVT_CONTEXT_MENU, &CRackWrapperCntBar::OnWorkspaceContextMenu, this);
    }
    catch (...)
    {
        BAR_LOG("CRackWrapperCntBar::CRackWrapperCntBar() failed.");
        throw;
    }
}

CRackWrapperCntBar::~CRackWrapperCntBar()
{
    // The workspace menu owns its group submenu once it holds it.
    if (m_pWorkspaceMenu == nullptr)
        delete m_pWorkspaceGroupMenu;
    delete m_pWorkspaceMenu;
    // This also frees m_pDrpDnGroupMenu, which was appended to it as a submenu and must not be
    // deleted separately.
    delete m_pGroupDrpDnMenu;
    delete m_pRackNamesMenu;
    if (m_pGroupNameEditor != nullptr)
    {
        // The editor was pushed onto the button's handler chain. It has to be unlinked before it
        // is deleted, and while the button still exists; the child windows go later, in the base
        // destructor.
        m_pGroupButton->RemoveEventHandler(m_pGroupNameEditor);
        delete m_pGroupNameEditor;
    }
    if (m_pRackNameEditor != nullptr)
    {
        m_pRackViewNameButton->RemoveEventHandler(m_pRackNameEditor);
        delete m_pRackNameEditor;
    }
    // The last bar frees the shared pictures. The entries are set to null so that a bar created
    // afterwards starts again from an empty table and loads them anew.
    if (--m_ObjectCounter == 0)
        for (wxBitmap*& background : m_pRackTopBarGroupBackgrounds)
        {
            delete background;
            background = nullptr;
        }
}

// Places the controls at fixed positions in the bar. The order matters where one control uses
// another: both in-place editors are created last, because each is attached to a button that must
// exist by then.
void CRackWrapperCntBar::CreateControls()
{
    const wxFont font = CRackPanel::StripFont();
    SetFont(font);
    m_Background = Picture("RackTopBarBackgroundMac");
    m_TextBox = Picture("RackTopBarTextBox");
    const wxPoint leftMiddle(4, 2);
    const int leftAligned = wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL;

    // A button takes the size of its normal picture. The fallback size is used only if that
    // picture could not be loaded, so the button still has an area to click.
    auto button = [this](int id, const wxPoint& at, const wxBitmap& normal, const wxBitmap& pressed,
                         const wxSize& fallback)
    {
        auto* b = new CCustomButton(this, id, "", at, normal.IsOk() ? normal.GetSize() : fallback,
                                    wxBORDER_NONE, true);
        b->SetImages(normal, pressed);
        return b;
    };
    // A row holds the address of the member that is to receive its button, so a single loop can
    // build the toggles and fill in the members.
    struct Toggle
    {
        CCustomButton** button;
        int id;
        wxPoint at;
        const char *off, *on, *offPressed, *onPressed;
        wxSize size;
        wxColour fill;
    };
    const Toggle toggles[] = {
        {&m_pOnOffButton, ID_ONOFF, wxPoint(106, 5), "RackTopBarOnOff-OffMac", "RackTopBarOnOff-OnMac",
         "RackTopBarOnOff-OffPressedMac", "RackTopBarOnOff-OnPressedMac", wxSize(22, 21),
         wxColour(200, 200, 100)},
        {&m_pBypassButton, ID_BYPASS, wxPoint(288, 5), "RackTopBarBypassOffMac", "RackTopBarBypassOnMac",
         "RackTopBarBypassOffPressedMac", "RackTopBarBypassOnPressedMac", wxSize(54, 21),
         wxColour(100, 200, 100)},
        {&m_pMuteButton, ID_MUTE, wxPoint(344, 5), "RackTopBarMuteOffMac", "RackTopBarMuteOnMac",
         "RackTopBarMuteOffPressedMac", "RackTopBarMuteOnPressedMac", wxSize(54, 21),
         wxColour(100, 100, 200)},
        {&m_pListenButton, ID_LISTEN, wxPoint(799, 5), "RackTopBarListenOffMac", "RackTopBarListenOnMac",
         "RackTopBarListenOffPressedMac", "RackTopBarListenOnPressedMac", wxSize(22, 21),
         wxColour(200, 200, 100)},
    };
    for (const Toggle& t : toggles)
    {
        CCustomButton* b = button(t.id, t.at, Picture(t.off), Picture(t.on), t.size);
        b->ToggleButton(true, false, Picture(t.offPressed), Picture(t.onPressed));
        b->SetBackgroundColour(*wxWHITE);
        b->SetFaceColour(t.fill);
        *t.button = b;
    }
    // There is nothing to listen to until a side-chain input is set. UpdateSideChain enables the
    // button and OnSideChainNone disables it again.
    m_pListenButton->Enable(false);

    // The buttons with a caption: white, left-aligned in the bar's font; the arrow at the right edge
    // of the ones with a menu, only whose presses count.
    auto captioned = [&](CCustomButton* b, const wxString& label, const wxColour& foreground, bool arrow)
    {
        b->SetLabel(label);
        b->SetFont(font);
        b->SetForegroundColour(foreground);
        b->SetTextColor(*wxWHITE);
        b->SetTextAlignmentAndMargin(leftAligned, leftMiddle);
        if (!arrow)
            return;
        b->m_nGlyphSide = CCustomButton::GLYPH_RIGHT;
        b->SetGlyph(Picture("RackTopBarGroupArrow"), Picture("RackTopBarGroupArrowPressed"));
        b->SetGlyphClicksOnly(true);
    };
    const wxColour dark(51, 51, 51);
    const wxBitmap& noGroup = *m_pRackTopBarGroupBackgrounds[0];
    m_pGroupButton = button(ID_GROUP, wxPoint(400, 5), noGroup, noGroup, wxSize(126, 18));
    captioned(m_pGroupButton, "", dark, true);

    const wxBitmap label = Picture("RackTopBarSideChainLabelMac");
    m_pSideChainLabel = button(ID_SIDECHAIN_LABEL, wxPoint(653, 5), label, label, wxSize(64, 18));
    const wxBitmap dropDown = Picture("RackTopBarSideChainDropDown");
    m_pSideChainDropDown = button(ID_SIDECHAIN, wxPoint(717, 5), dropDown, dropDown, wxSize(77, 18));
    // Passed without the arrow, so its presses are not limited to a glyph as those of the group
    // and rack name buttons are.
    captioned(m_pSideChainDropDown, MNU_STR_NONE, dark, false);

    // Single-line and borderless; Return is the bar's.
    m_pNameField = new CKillFocusInformer(this, ID_NAME, DEFAULT_RACKNAME, wxPoint(132, 7), wxSize(147, 13),
                                          wxBORDER_NONE | wxTE_PROCESS_ENTER);
    m_pNameField->SetBackgroundColour(*wxBLACK);
    m_pNameField->SetForegroundColour(*wxWHITE);
    m_pNameField->SetFont(font);
    // The in-place editor of the rack name button below has the same limit of 63 characters, so a
    // name can be equally long in both view modes.
    m_pNameField->SetMaxLengthEx(63);
    m_pNameField->IgnoreNewLine();

    m_pRackViewNameButton = button(ID_RACKVIEW_NAME, wxPoint(130, 5), m_TextBox, m_TextBox, wxSize(153, 18));
    m_pRackViewNameButton->SetBackgroundColour(*wxWHITE);
    captioned(m_pRackViewNameButton, DEFAULT_RACKNAME, *wxWHITE, true);
    // The button covers the place of the name field, so only one of the two may be visible.
    // OnRackViewModeChange swaps them.
    m_pRackViewNameButton->Hide();

    m_pGroupNameEditor = new CInPlaceTextEdit(m_pGroupButton, 15);
    if (CTxtEditHelper* box = m_pGroupNameEditor->GetEditBox())
        box->SetBackgroundColour(wxColour(253, 253, 219));
    m_pGroupNameEditor->SetEventIDs(TQACTION_GROUP_EDIT_BEGIN, TQACTION_GROUP_EDIT_END,
                                    TQACTION_GROUP_EDIT_QUERY);
    // Pushing the editor puts it ahead of the button in event handling, so it sees the button's
    // events first. The destructor has to take it off again.
    m_pGroupButton->PushEventHandler(m_pGroupNameEditor);

    m_pRackNameEditor = new CInPlaceTextEdit(m_pRackViewNameButton, 63);
    if (CTxtEditHelper* box = m_pRackNameEditor->GetEditBox())
    {
        box->SetBackgroundColour(*wxBLACK);
        box->SetForegroundColour(*wxWHITE);
    }
    m_pRackNameEditor->SetEventIDs(TQACTION_NAME_EDIT_BEGIN, TQACTION_NAME_EDIT_END,
                                   TQACTION_NAME_EDIT_QUERY);
    m_pRackViewNameButton->PushEventHandler(m_pRackNameEditor);
}

// The strip is the grandparent: the bar's parent is the rack panel, and the panel's parent is the
// strip. The result is null if that chain is missing or of another type, so callers test it.
CRackWrapper* CRackWrapperCntBar::Strip() const
{
    return GetParent() != nullptr ? dynamic_cast<CRackWrapper*>(GetParent()->GetParent()) : nullptr;
}

CTrelliqContainer* CRackWrapperCntBar::Container() const
{
    CRackWrapper* strip = Strip();
    if (strip == nullptr || strip->GetView() == nullptr)
        return nullptr;
    return dynamic_cast<CTrelliqContainer*>(strip->GetView()->GetParent());
}

// Update paints the new state at once instead of waiting for the event loop. A frozen button is
// left alone, since it is repainted when it thaws.
void CRackWrapperCntBar::ShowToggle(CCustomButton* button, bool on)
{
    button->SetToggleState(on);
    if (!button->IsFrozen())
        button->Update();
}

// Returns the strip only together with a filled record. On null the record may not have been
// touched at all, so callers must test the pointer before they read any field.
CRackWrapper* CRackWrapperCntBar::ReadOwnRack(ZCTQ_RACK_INFO& info) const
{
    CRackWrapper* strip = Strip();
    if (strip == nullptr || strip->GetRackHandle() == nullptr)
        return nullptr;
    if (!ReadRack(strip->GetRackHandle(), info))
    {
        BAR_LOG("Failed to get Rack information.");
        return nullptr;
    }
    return strip;
}

// This setter and the three after it only pass a state to their button. None of them calls the
// engine, so the caller has to bring the state that is to be shown.
void CRackWrapperCntBar::RackOnOffGUI(bool on)
{
    ShowToggle(m_pOnOffButton, on);
}

void CRackWrapperCntBar::RackBypassGUI(bool on)
{
    ShowToggle(m_pBypassButton, on);
}

void CRackWrapperCntBar::RackMuteGUI(bool on)
{
    ShowToggle(m_pMuteButton, on);
}

void CRackWrapperCntBar::SetListenToSideChain(bool on)
{
    ShowToggle(m_pListenButton, on);
}

void CRackWrapperCntBar::SetGroupInfo(int group, const wxString& name)
{
    m_pGroupButton->SetLabel(name);
    // Groups count from 0 and -1 means none, while the pictures keep entry 0 for none. Group -1
    // gives 0, group 0 gives 1 and group 15 gives 16; a number outside that range, such as 16,
    // falls back to the picture for no group.
    const int index = group + 1 >= 0 && group + 1 <= 16 ? group + 1 : 0;
    const wxBitmap* background = m_pRackTopBarGroupBackgrounds[index];
    if (background != nullptr)
        m_pGroupButton->SetImages(*background, *background);
}

wxString CRackWrapperCntBar::GetGroupButtonLabel() const
{
    return m_pGroupButton->GetLabel();
}

// SetValue raises a text event, which runs OnNameChanged and marks the session as changed.
// ChangeValue raises none, so it suits updates that merely show a name the rack already has.
void CRackWrapperCntBar::SetNameField(const wxString& name, bool notify)
{
    if (notify)
        m_pNameField->SetValue(name);
    else
        m_pNameField->ChangeValue(name);
}

void CRackWrapperCntBar::SetRackViewNameButtonLabel(const wxString& name)
{
    m_pRackViewNameButton->SetLabel(name);
}

void CRackWrapperCntBar::UpdateSingleRackName(CRackWrapper*, const wxString&) {}

// The control about to appear is given the rack's current name first, since it may have gone stale
// while hidden. The field is filled silently, so switching views does not mark the session as
// changed. Other modes leave both controls as they are.
void CRackWrapperCntBar::OnRackViewModeChange(int mode)
{
    CRackWrapper* strip = Strip();
    const wxString name = strip != nullptr ? strip->GetRackNameText() : wxString(DEFAULT_RACKNAME);
    if (mode == TRELLIQVIEW_MODE_NORMAL)
    {
        m_pRackViewNameButton->Hide();
        m_pNameField->ChangeValue(name);
        m_pNameField->Show();
    }
    else if (mode == TRELLIQVIEW_MODE_RACK)
    {
        m_pRackViewNameButton->SetLabel(name);
        m_pRackViewNameButton->Show();
        m_pNameField->Hide();
    }
}

void CRackWrapperCntBar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    // The window is never erased for us, so this fill covers any area the background picture does
    // not reach, and the whole bar if the picture did not load.
    dc.Clear();
    if (m_Background.IsOk())
        dc.DrawBitmap(m_Background, 0, 0, false);
    if (m_TextBox.IsOk())
        dc.DrawBitmap(m_TextBox, 130, 5, true);
}

void CRackWrapperCntBar::OnMouse(wxMouseEvent& event)
{
    if (m_pRackPanel == nullptr)
        return;
    // The bar itself, not a child: an open name edit ends.
    if (event.GetEventType() == wxEVT_LEFT_DOWN)
        SetFocusIgnoringChildren();
    // The panel gets a copy with the position moved from the bar's coordinates to its own. In a
    // bar placed at x 3, a press at x 5 arrives as x 8. The original event stays unchanged.
    wxMouseEvent copy(event);
    copy.m_x += GetPosition().x;
    copy.m_y += GetPosition().y;
    copy.SetEventObject(m_pRackPanel);
    m_pRackPanel->GetEventHandler()->ProcessEvent(copy);
}

void CRackWrapperCntBar::OnMouseWheel(wxMouseEvent& event)
{
    CTrelliqContainer* container = Container();
    if (container == nullptr || gpTheApp == nullptr || gpTheApp->m_nViewMode != TRELLIQVIEW_MODE_NORMAL)
        return;
    container->HandWheelToScrollBar(event);
}

// The strip's queries answer false when the engine cannot say, so a state that cannot be read is
// shown as off. Without a rack the buttons keep what they show.
void CRackWrapperCntBar::ShowEngineStates()
{
    CRackWrapper* strip = Strip();
    if (strip == nullptr || strip->GetRackHandle() == nullptr)
        return;
    RackOnOffGUI(strip->IsActive());
    RackBypassGUI(strip->IsBypass());
    RackMuteGUI(strip->IsMute());
    SetListenToSideChain(strip->IsSideChainListen());
}

void CRackWrapperCntBar::OnStateButton(wxCommandEvent& event)
{
    CRackWrapper* strip = Strip();
    if (strip == nullptr)
        return;
    const int id = event.GetId();
    const int stripId = id == ID_ONOFF    ? kStripOnOff
                        : id == ID_BYPASS ? kStripBypass
                        : id == ID_MUTE   ? kStripMute
                                          : kStripListen;
    // The strip has to finish handling this click before the call returns, because the states are
    // read back from the engine right after it.
    TQWxSendCustomEvent(strip, wxEVT_CUSTOMBUTTON_CLICKED, stripId, nullptr);
    // The button flipped itself; a refused change must not stay on show.
    ShowEngineStates();
}

void CRackWrapperCntBar::OnNameKillFocus(wxCommandEvent&)
{
    CRackWrapper* strip = Strip();
    // Focus can also be lost while the bar or strip is being torn down, when there is no longer a
    // rack that could be renamed.
    if (strip == nullptr || IsBeingDeleted() || strip->IsBeingDeleted() || strip->GetRackHandle() == nullptr)
        return;
    wxString text = m_pNameField->GetValue();
    text.Trim(true).Trim(false);
    // Spaces at both ends are dropped first, so a field holding only blanks counts as empty and
    // the rack is named "Untitled".
    if (text.empty())
        text = DEFAULT_RACKNAME;
    // A refused name leaves the field with the rack's name.
    if (strip->RackName(text, true) != 0)
        m_pNameField->ChangeValue(strip->GetRackNameText());
}

// Runs with each edit of the field, so the session counts as changed while the user is still
// typing, before the name is handed over when the field loses focus.
void CRackWrapperCntBar::OnNameChanged(wxCommandEvent&)
{
    if (TQCSetSessionDirty(Engine(), true) != 0)
        BAR_LOG("TQCSetSessionDirty() failed");
}

void CRackWrapperCntBar::OnNameEnter(wxCommandEvent&)
{
    // Moving the focus off the field is what commits the name, through OnNameKillFocus. The bar
    // then takes the focus itself, so that it does not stay on the group button.
    m_pGroupButton->SetFocus();
    SetFocusIgnoringChildren();
    Refresh();
}

void CRackWrapperCntBar::PopupBelow(wxMenu* menu, CCustomButton* button)
{
    // The menu's grab needs the pointer.
    if (button->HasCapture())
        button->ReleaseMouse();
    // The menu opens at the pointer's x and directly under the button: for a button at y 5 that is
    // 18 high, y is 23 in the bar's coordinates.
    const int x = ScreenToClient(wxGetMousePosition()).x;
    PopupMenu(menu, x, button->GetPosition().y + button->GetSize().GetHeight());
}

// Fills two menus with the same groups: the submenu of this bar's drop-down and the one for the
// workspace menu. They use separate id ranges, so a command tells which menu it came from.
void CRackWrapperCntBar::CreateUpdateGroupDrpDnMenu()
{
    if (m_pGroupDrpDnMenu == nullptr)
        m_pGroupDrpDnMenu = new wxMenu;
    else
        ClearMenu(m_pGroupDrpDnMenu);
    if (m_pWorkspaceGroupMenu == nullptr)
        m_pWorkspaceGroupMenu = new wxMenu;
    else
        ClearMenu(m_pWorkspaceGroupMenu);
    // Made anew each time, because clearing the drop-down above destroyed the previous one along
    // with its entry.
    m_pDrpDnGroupMenu = new wxMenu;
    m_pDrpDnGroupMenu->Append(ID_GROUP_NONE, MNU_STR_NONE, "");
    m_pWorkspaceGroupMenu->Append(ID_WORKSPACE_GROUP_NONE, MNU_STR_NONE, "");
    for (int g = 0; g < 16; ++g)
    {
        ZCTQ_GROUP_INFO group;
        std::memset(&group, 0, sizeof group);
        // A group that cannot be read is left out, but the ids still follow the group number: if
        // group 4 fails, group 5 keeps ID_GROUP_FIRST + 5 and the handlers decode it correctly.
        if (TQCGetGroupInfo(Engine(), g, &group) != 0)
            continue;
        const wxString name = MenuText(GroupName(group));
        // A colour must fit in 24 bits. With a negative or larger value the entry is shown without
        // a swatch.
        const bool coloured = group.colour >= 0 && group.colour <= 0xFFFFFF;
        const wxBitmap swatch = coloured ? Swatch(TQWxIntToColor(group.colour)) : wxNullBitmap;
        for (const auto& [menu, id] :
             {std::make_pair(m_pDrpDnGroupMenu, ID_GROUP_FIRST + g),
              std::make_pair(m_pWorkspaceGroupMenu, int(ID_WORKSPACE_GROUP_FIRST) + g)})
        {
            auto* item = new wxMenuItem(menu, id, name);
            // A menu item takes its picture before it is added.
            if (coloured)
                item->SetBitmap(swatch);
            menu->Append(item);
        }
    }
    m_pGroupEntry = m_pGroupDrpDnMenu->AppendSubMenu(m_pDrpDnGroupMenu, "Group");
    m_pGroupDrpDnMenu->Append(ID_GROUP_PROPERTIES, "Open Group Properties window...", "");
}

void CRackWrapperCntBar::OnGroupDropDown(wxCommandEvent&)
{
    CreateUpdateGroupDrpDnMenu();
    // The entry must be looked up after the rebuild, which replaces it. Outside configuration mode
    // the group cannot be changed here, but the properties window stays within reach.
    m_pGroupEntry->Enable(gpTheApp != nullptr && gpTheApp->IsConfigMode());
    PopupBelow(m_pGroupDrpDnMenu, m_pGroupButton);
}

// Reads the name again when wxWidgets asks for the entry's state, so the text follows the engine.
// The group number is the id's distance from ID_GROUP_FIRST, as set when the menu was built.
void CRackWrapperCntBar::OnGroupUpdateUI(wxUpdateUIEvent& event)
{
    ZCTQ_GROUP_INFO group;
    std::memset(&group, 0, sizeof group);
    if (TQCGetGroupInfo(Engine(), event.GetId() - ID_GROUP_FIRST, &group) != 0)
    {
        BAR_LOG("TQCGetGroupInfo() failed, Failed to get group info");
        event.SetText(kUnreadableGroupLabel);
        return;
    }
    event.SetText(MenuText(GroupName(group)));
}

void CRackWrapperCntBar::OnGroupChosen(wxCommandEvent& event)
{
    CRackWrapper* strip = Strip();
    // "None" becomes group -1, and ID_GROUP_FIRST + 3 becomes group 3.
    const int group = event.GetId() == ID_GROUP_NONE ? -1 : event.GetId() - ID_GROUP_FIRST;
    if (strip == nullptr || group < -1 || group > 15)
        return;
    bool exceeds = false;
    // The rack's latency is checked against the group's before anything changes. If the check
    // fails or the latency is too high, the rack keeps its group; only the second case is reported
    // to the user.
    if (TQCIsRackLatencyExceedsGroupLatency(Engine(), strip->GetRackIndex(), group, &exceeds) != 0)
    {
        BAR_LOG("TQCIsRackLatencyExceedsGroupLatency() failed, failed to verify rack latency against group "
                "latency.");
        return;
    }
    if (exceeds)
    {
        if (TQTheFrame() != nullptr)
            TQTheFrame()->DisplayMessageOfExceededLatency(std::vector<int>{strip->GetRackIndex()}, group);
        return;
    }
    strip->GroupIndex(group);
}

void CRackWrapperCntBar::OnGroupProperties(wxCommandEvent&)
{
    if (m_pGroupButton->HasCapture())
        m_pGroupButton->ReleaseMouse();
    if (gpTheApp != nullptr)
        gpTheApp->ShowGroupPropDlg();
}

void CRackWrapperCntBar::CreateRackNameMenu()
{
    // The menu is built from scratch at each opening, since racks may have come, gone or been
    // renamed. Without a view it stays empty but is not null, so the caller can still open it.
    delete m_pRackNamesMenu;
    m_pRackNamesMenu = new wxMenu;
    CRackWrapper* own = Strip();
    CTrelliqView* view = own != nullptr ? own->GetView() : nullptr;
    if (view == nullptr)
        return;
    for (int slot = 0; slot < view->GetSlotCount() && ID_RACK_FIRST + slot <= ID_RACK_LAST; ++slot)
    {
        CRackWrapper* strip = view->GetRackWrapper(slot);
        if (strip == nullptr || strip->IsEmptySlot())
            continue;
        // The id carries the slot and not the position in the menu, so skipped empty slots do not
        // shift the others. A rack with index 4 named "Lead" is listed as "05 Lead".
        m_pRackNamesMenu->Append(
            ID_RACK_FIRST + slot,
            MenuText(wxString::Format("%02d %s", strip->GetRackIndex() + 1, strip->GetRackNameText())), "");
    }
}

void CRackWrapperCntBar::OnRackNameDropDown(wxCommandEvent&)
{
    CreateRackNameMenu();
    PopupBelow(m_pRackNamesMenu, m_pRackViewNameButton);
}

void CRackWrapperCntBar::OnRackUpdateUI(wxUpdateUIEvent& event)
{
    CRackWrapper* own = Strip();
    const int slot = event.GetId() - ID_RACK_FIRST;
    CRackWrapper* strip =
        own != nullptr && own->GetView() != nullptr ? own->GetView()->GetRackWrapper(slot) : nullptr;
    if (strip != nullptr)
        event.SetText(MenuText(wxString::Format("%02d %s", slot + 1, strip->GetRackNameText())));
}

void CRackWrapperCntBar::OnRackChosen(wxCommandEvent& event)
{
    CRackWrapper* own = Strip();
    const int slot = event.GetId() - ID_RACK_FIRST;
    // Choosing the rack already on show does nothing, and slots beyond 63 are ignored.
    if (own == nullptr || slot == own->GetRackIndex() || slot > 63)
        return;
    ShowRack(slot);
}

// Switches the display to another rack and opens its first enabled plug-in. Returns 0, or 36 if
// the bar has no strip or the plug-in could not be determined. From the freeze on there is no
// early return: an added one would have to clear the switching flag, restore the saved mode and
// thaw the frame.
int CRackWrapperCntBar::ShowRack(int rackIndex)
{
    CRackWrapper* strip = Strip();
    if (strip == nullptr)
        return 36;
    if (TQTheFrame() != nullptr)
        TQTheFrame()->Freeze();
    int result = 0;
    // Put back at the end, so that whatever the switch does to the remembered view mode does not
    // outlast it.
    const int savedMode = gpTheApp != nullptr ? gpTheApp->m_nPrevViewMode : TRELLIQVIEW_MODE_NORMAL;
    strip->ClosePluginUI();
    if (gpTheApp != nullptr)
        gpTheApp->m_bSwitchingRack = true;
    CTrelliqView::CEVT_OBJ payload;
    payload.m_nActionCode = TQACTION_SHOW_OTHER_RACK;
    payload.m_nRackIndex = rackIndex;
    payload.m_nValue = rackIndex;
    // The payload is a local object passed by address, so its handler must be done with it when
    // this call returns.
    TQWxSendCustomEvent(this, wxEVT_TRELLIQ_ACTION, GetId(), &payload);
    strip->Invalidate();
    CRackWrapper* shown = strip->GetView() != nullptr ? strip->GetView()->GetRackWrapper(rackIndex) : nullptr;
    if (shown != nullptr)
    {
        // If -1 is still there after a successful call, no plug-in is enabled and no plug-in
        // window is opened.
        int plugin = -1;
        if (TQCGetFirstEnabledPluginIndex(shown->GetRackHandle(), &plugin) != 0)
        {
            BAR_LOG("Failed to get first enabled plug-in index...");
            result = 36;
        }
        else if (plugin >= 0)
            TQCDisplayPluginByIndex(Engine(), rackIndex, plugin);
    }
    if (gpTheApp != nullptr)
    {
        gpTheApp->m_bSwitchingRack = false;
        gpTheApp->m_nPrevViewMode = savedMode;
    }
    if (TQTheFrame() != nullptr)
        TQTheFrame()->Thaw();
    return result;
}

// Returns a new menu that the caller owns, or null if the operation mode, the device or the rack
// cannot be read. The unique_ptr frees a half-built menu on those early returns.
wxMenu* CRackWrapperCntBar::CreateSideChainMenu()
{
    int operationMode = 0;
    if (TQCGetOperationMode(Engine(), &operationMode) != 0)
    {
        BAR_LOG("Failed to get current Operation Mode");
        return nullptr;
    }
    auto menu = std::make_unique<wxMenu>();
    menu->Append(ID_SIDECHAIN_NONE, MNU_STR_NONE, "");
    auto device = std::make_unique<ZCTQ_AUDIO_DEVICE_INFO>();
    std::memset(device.get(), 0, sizeof *device);
    if (TQCGetAudioDeviceInfo(Engine(), device.get()) != 0)
    {
        BAR_LOG("Failed to get audio device information");
        return nullptr;
    }
    ZCStMenuColumnBreaker breaker(menu.get(), this);
    CRackWrapper* strip = Strip();
    ZCTQ_RACK_INFO info;
    if (!ReadRack(strip != nullptr ? strip->GetRackHandle() : nullptr, info))
    {
        BAR_LOG("TQCGetRackInfo failed.");
        return nullptr;
    }
    // The device's channel count is held between 0 and 256 before it drives the loop.
    const int inputs = std::max(0, std::min(256, int(device->inputChannelCount)));
    int id = ID_SIDECHAIN_FIRST;
    for (int i = 0; i < inputs; ++i)
    {
        breaker.BreakIfNeeded(3);
        // In mode 2 each pair of inputs gets an entry of its own ahead of its two single inputs.
        // Inputs 1 to 4 give "1/2", 1, 2, "3/4", 3, 4 with consecutive ids, and OnSideChainChosen
        // relies on exactly this order.
        if (info.mode == 2 && i % 2 == 0)
            menu->Append(id++, wxString::Format("%d/%d", i + 1, i + 2), "");
        menu->Append(id++, wxString::Format("      %2d", i + 1), "");
    }
    // The entries, "None" included, can be chosen only in operation mode 0; otherwise the menu
    // opens for reading only.
    for (wxMenuItem* item : menu->GetMenuItems())
        item->Enable(operationMode == 0);
    return menu.release();
}

void CRackWrapperCntBar::OnSideChainDropDown(wxCommandEvent&)
{
    if (m_pSideChainDropDown->HasCapture())
        m_pSideChainDropDown->ReleaseMouse();
    // The menu lives until this handler returns, which is long enough because PopupMenu comes back
    // only after the menu has closed.
    std::unique_ptr<wxMenu> menu(CreateSideChainMenu());
    if (menu)
        PopupMenu(menu.get());
}

void CRackWrapperCntBar::OnSideChainNone(wxCommandEvent&)
{
    ZCTQ_RACK_INFO info;
    CRackWrapper* strip = ReadOwnRack(info);
    if (strip == nullptr || strip->IsEmptySlot())
        return;
    // Channel -1 stands for no side-chain input.
    if (CTrelliqContainer* container = Container())
        container->SetRackSideChainChannel(-1, info.rackIndex, true);
    m_pSideChainDropDown->SetLabel(MNU_STR_NONE);
    // Listening ends before the button goes.
    if (m_pListenButton->GetToggleState())
    {
        // This is the same click the listen button sends when pressed, so the strip ends listening
        // in its usual way. The button then shows what the strip reports.
        TQWxSendCustomEvent(strip, wxEVT_CUSTOMBUTTON_CLICKED, kStripListen, nullptr);
        SetListenToSideChain(strip->IsSideChainListen());
    }
    m_pListenButton->Enable(false);
}

void CRackWrapperCntBar::OnSideChainChosen(wxCommandEvent& event)
{
    ZCTQ_RACK_INFO info;
    if (ReadOwnRack(info) == nullptr)
        return;
    const int entry = event.GetId() - ID_SIDECHAIN_FIRST;
    int channel = entry;
    bool mono = true;
    if (info.mode == 2)
    {
        // Undoes the menu's groups of three. Entry 3 is the pair "3/4": channel 2, not mono. Entry
        // 4 is input 3 alone: channel 2, mono. Entry 5 is input 4 alone: 2 * 1 + 1 = channel 3,
        // mono. In other modes the entry is the channel itself.
        channel = entry % 3 == 2 ? 2 * (entry / 3) + 1 : 2 * (entry / 3);
        mono = entry % 3 != 0;
    }
    UpdateSideChain(channel, mono);
}

void CRackWrapperCntBar::UpdateSideChain(int channel, bool mono)
{
    ZCTQ_RACK_INFO info;
    CRackWrapper* strip = ReadOwnRack(info);
    if (strip == nullptr)
        return;
    // Channel -2 asks to show the input the rack already has: its channel is taken from the engine
    // and no change is sent. Other negative values leave the bar as it is.
    const bool named = channel != -2;
    if (!named)
        channel = info.sideChainChannel;
    if (channel < 0)
        return;
    // For a named channel the mono argument alone decides. For -2 a rack in mode 2 must also be
    // mono in the engine: with channel 2 and a stereo side chain the label is "In 3/4", otherwise
    // "In 3".
    if (mono && (named || info.mode != 2 || info.sideChainMono))
        m_pSideChainDropDown->SetLabel(wxString::Format("In %d", channel + 1));
    else
        m_pSideChainDropDown->SetLabel(wxString::Format("In %d/%d", channel + 1, channel + 2));
    CTrelliqContainer* container = Container();
    if (strip->IsEmptySlot() || container == nullptr)
        return;
    if (named)
    {
        container->SetRackSideChainChannel(channel, info.rackIndex, mono);
        // A refused input is not shown: the label and the listen button follow the engine.
        ZCTQ_RACK_INFO after;
        // The container's call gives no answer that is used here, so the rack is read again and
        // compared with what was asked for.
        if (ReadRack(strip->GetRackHandle(), after) &&
            (after.sideChainChannel != channel || after.sideChainMono != mono))
        {
            UpdateSideChainChannelDisplay(after.sideChainChannel, after.sideChainMono);
            if (after.sideChainChannel < 0)
                return;
        }
    }
    // Also reached when the engine kept a different input from the one asked for, since there is
    // still something to listen to.
    m_pListenButton->Enable(true);
}

void CRackWrapperCntBar::UpdateSideChainChannelDisplay(int channel, bool)
{
    // Handled before the rack is read, so the label returns to "None" even if the engine cannot be
    // asked.
    if (channel == -1)
    {
        m_pSideChainDropDown->SetLabel(MNU_STR_NONE);
        return;
    }
    ZCTQ_RACK_INFO info;
    if (ReadOwnRack(info) == nullptr)
        return;
    // Whether one input or a pair is shown follows the engine's record and not the second
    // argument. Channel 2 reads "In 3/4" for a stereo side chain in mode 2, and "In 3" otherwise.
    if (info.mode == 2 && !info.sideChainMono)
        m_pSideChainDropDown->SetLabel(wxString::Format("In %d/%d", channel + 1, channel + 2));
    else
        m_pSideChainDropDown->SetLabel(wxString::Format("In %d", channel + 1));
}
