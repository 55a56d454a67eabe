/*
 * Runs one rack strip of the workspace: it owns the windows that show a rack and holds the handle
 * of the engine's rack behind them. Commands from buttons, menus and editors go to the engine
 * first, and in most setters the top bar and the overview tile change only after the engine has
 * accepted. News from the engine comes back through a static callback that finds the strip by its
 * context pointer. CreateRack must succeed before rack calls have a handle to work on, and
 * DestroyRack must end the strip so that the engine lets go of it. Without a handle the strip
 * serves as an empty slot.
 */
#include "app/texts/TQGuiTexts.h"
#include "app/workspace/CRackWrapper.h"

#include "app/windows/CStatusBar.h"
#include "app/windows/ZCTrelliqControllerStrip.h"
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/base/TQFrameFace.h"
#include "app/controls/CCustomButton.h"
#include "app/controls/CCustomScrollBar.h"
#include "app/workspace/CIORail.h"
#include "app/controls/CInPlaceTextEdit.h"
#include "app/workspace/CRackChainerPanel.h"
#include "app/workspace/CRackPanel.h"
#include "app/workspace/CRackWrapperCntBar.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "app/workspace/ZCOverviewPanel.h"
#include "engineapi/TQCApi.h"

#include <wx/dcclient.h>
#include <wx/utils.h>

#include <cstring>
#include <vector>

namespace
{

void* Engine()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

#define STRIP_LOG(text) TQ_SHELL_LOG(Engine(), 3, text)

// While this holds, CreateRack, SetRackChannels and SetRackMode call TQCSetPropagateMode again
// after their change. It is false when there is no application object.
bool PropagateModeOn()
{
    return gpTheApp != nullptr && gpTheApp->m_nPropagateMode == 8;
}

// The first channel of the pair that holds the channel; -1 stays -1.
int PairStart(int channel)
{
    // Channel 5 gives 5 - 1 = 4, and channel 4 stays 4. The test for negatives is needed because
    // -1 % 2 is -1 in C++, so the subtraction would turn "no channel" into channel 0.
    return channel < 0 ? channel : channel - channel % 2;
}

} // namespace

// Command events climb from child windows to their parents, so a click on a button nested inside
// the panels arrives here by its id alone. The ids 6004 to 6007 must therefore match those the
// buttons are created with.
wxBEGIN_EVENT_TABLE(CRackWrapper,
                    wxPanel) EVT_PAINT(CRackWrapper::OnPaint) EVT_LEFT_DCLICK(CRackWrapper::OnDClick)
    EVT_MOTION(CRackWrapper::OnMouseMove) EVT_LEFT_DOWN(CRackWrapper::OnLeftDown)
        EVT_LEFT_UP(CRackWrapper::OnLeftUp) EVT_MOUSE_CAPTURE_LOST(CRackWrapper::OnMouseCaptureLost)
            EVT_LEAVE_WINDOW(CRackWrapper::OnLeaveWindow) EVT_SIZE(CRackWrapper::OnSize)
                EVT_COMMAND(wxID_ANY, wxEVT_TRELLIQ_ACTION, CRackWrapper::OnTrelliqAction)
                    EVT_COMMAND(6004, wxEVT_CUSTOMBUTTON_CLICKED, CRackWrapper::OnRackOnOffToggle)
                        EVT_COMMAND(6005, wxEVT_CUSTOMBUTTON_CLICKED, CRackWrapper::OnRackBypassToggle)
                            EVT_COMMAND(6006, wxEVT_CUSTOMBUTTON_CLICKED, CRackWrapper::OnRackMuteToggle)
                                EVT_COMMAND(wxID_ANY, wxEVT_RACK_POPUPMENU, CRackWrapper::ShowRackPopUpMenu)
                                    EVT_COMMAND(6007, wxEVT_CUSTOMBUTTON_CLICKED,
                                                CRackWrapper::OnRackListenToggle) wxEND_EVENT_TABLE()

                                        CRackWrapper::CRackWrapper(CTrelliqView* view, wxWindowID id,
                                                                   const wxPoint& pos, const wxSize& size,
                                                                   long style)
    : wxPanel(view, id, pos, size, style), m_nRackIndex(0), m_bSelected(false), m_pRackPanel(nullptr),
      m_bEmptySlot(false), m_pTopBar(nullptr), m_nMotionCount(0), m_nGroupIndex(-1),
      m_strRackName("Untitled"), m_pRack(nullptr), m_pChainerPanel(nullptr), m_ChainerSize(size),
      m_pView(view), m_nOverviewTick(0), m_pOverviewTile(nullptr)
{
    static int identifier = 0;
    SetWindowVariant(wxWINDOW_VARIANT_SMALL);
    // With this style wxWidgets does not erase the background before a paint event, so OnPaint has
    // to fill the whole client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The panel starts one pixel down and is two pixels shorter than the strip, which leaves a
    // line above and below it where OnPaint's selection colour shows.
    m_pRackPanel =
        new CRackPanel(this, kRackPanelId, wxPoint(0, 1), wxSize(size.GetWidth(), size.GetHeight() - 2),
                       wxCLIP_CHILDREN | wxBORDER_NONE);
    m_pTopBar = new CRackWrapperCntBar(m_pRackPanel, kTopBarId, wxPoint(0, 0), wxSize(size.GetWidth(), 28),
                                       wxBORDER_NONE);
    m_pTopBar->SetBackgroundColour(*wxLIGHT_GREY);
    m_pRackPanel->SetLabel(wxString::Format("Identifier: %d", identifier++));
    m_pRackPanel->SetBackgroundColour(wxColour(90, 90, 90));
    // The top bar and the chainer area are children of the rack panel, while the overview tile is
    // a child of the strip. Hiding the rack panel therefore hides both of them at once and leaves
    // the tile free to show.
    m_pChainerPanel = new CRackChainerPanel(m_pRackPanel, kChainerPanelId, wxPoint(0, 28), wxSize(925, 92),
                                            wxCLIP_CHILDREN | wxBORDER_NONE);
    m_ChainerSize = wxSize(925, 92);
    m_pOverviewTile = new ZCOverviewPanel(this, kOverviewTileId, wxPoint(1, 1));
    m_pOverviewTile->Hide();
}

// The engine rack is released only through DestroyRack.
CRackWrapper::~CRackWrapper() = default;

// Without an application object the answer is the normal mode, so a caller that sees another mode
// knows that gpTheApp is set.
int CRackWrapper::CurrentViewMode() const
{
    return gpTheApp != nullptr ? gpTheApp->m_nViewMode : TRELLIQVIEW_MODE_NORMAL;
}

// Drawing needs a rack, no modal dialog, and a main frame that is not holding back idle
// processing. A missing frame does not forbid it.
bool CRackWrapper::MayDraw() const
{
    return m_pRack != nullptr && (TQTheFrame() == nullptr || !TQTheFrame()->m_bIdleProcessingPrevented) &&
           !IsModalDialogOpen();
}

// Returns 0 on success, 1 when the engine or one of the windows is missing, and otherwise the
// engine's code. Code 55 is a partial success: the rack exists and its handle is kept, but the
// method returns before activating it. After any other creation error the handle is null.
int CRackWrapper::CreateRack(int rackMode)
{
    void* engine = Engine();
    if (engine == nullptr || m_pChainerPanel == nullptr || m_pRackPanel == nullptr || m_pTopBar == nullptr)
        return 1;
    // The engine takes the chainer area's window as its native view.
    void* nativeView = static_cast<wxWindow*>(m_pChainerPanel);
    wxBusyCursor busy;
    const wxPoint position = TQGetWindowPosWRTFrame(m_pChainerPanel);
    const wxSize size = m_pChainerPanel->GetClientSize();
    const ZCTQ_RECT rect{position.x, position.y, size.GetWidth(), size.GetHeight()};
    void* rack = nullptr;
    // The new handle goes into a local first. While m_pRack is still null, a callback that the
    // engine makes from inside this call does not match it, so TheRackCallback answers 0 and
    // touches nothing.
    int result = TQCCreateRack(engine, &rack, nativeView, rect, rackMode, &CRackWrapper::RackCallback, this);
    if (result != 0 && result != 55)
    {
        STRIP_LOG("Failed to Create Rack");
        m_pRack = nullptr;
        return result;
    }
    m_pRack = rack;
    if (result == 55)
    {
        STRIP_LOG("Failed to update rack information into database");
        return 55;
    }
    // A failure here returns the error but keeps m_pRack, so the caller still has a rack to
    // release through DestroyRack.
    result = TQCSetRackActive(m_pRack, true, true, false);
    if (result != 0)
    {
        STRIP_LOG("Failed to set rack active");
        return result;
    }
    if (PropagateModeOn())
        TQCSetPropagateMode(engine, true);
    m_pTopBar->RackOnOffGUI(true);
    m_pOverviewTile->UpdateOnOffState(true);
    return 0;
}

// Releases the engine's rack before the window goes, because the engine holds this strip as its
// callback context. The window is destroyed when there was no rack or the release gave 0 or 55;
// any other code leaves the strip in place and is returned.
int CRackWrapper::DestroyRack()
{
    if (m_pRack == nullptr)
    {
        Destroy();
        return 0;
    }
    const int result = TQCReleaseRack(Engine(), m_pRack);
    // The engine deletes the rack whatever it answers, but for a handle it refused: the strip must
    // not use the handle again, also when it stays.
    if (result != 3)
        m_pRack = nullptr;
    if (result != 0 && result != 55)
    {
        STRIP_LOG("TQCReleaseRack failed");
        return result;
    }
    // Destroy deletes a child window at once, so no member may be used after it. The result is
    // returned from a local for that reason.
    Destroy();
    return result;
}

// The context is the "this" pointer that CreateRack handed over, so it must be cast back to
// exactly CRackWrapper. The strip has to stay alive as long as the engine may call with it.
unsigned CRackWrapper::RackCallback(void* rack, void* context, int reason, void* data)
{
    if (rack == nullptr || context == nullptr)
        return 3;
    return static_cast<unsigned>(static_cast<CRackWrapper*>(context)->TheRackCallback(rack, reason, data));
}

// Calls for another rack, or with a reason outside 1 to TQC_RACK_REASON_LAST, are answered with 0.
// The result matters for the Visible reason, where 1 means that the rack can be seen and the
// output numbers, if asked for, are filled in.
int CRackWrapper::TheRackCallback(void* rack, int reason, void* data)
{
    if (rack != m_pRack || reason < 1 || reason > TQC_RACK_REASON_LAST)
        return 0;
    auto* container = dynamic_cast<CTrelliqContainer*>(m_pView->GetParent());
    switch (reason)
    {
    case TQC_RACK_REASON_HeightChanged:
    {
        if (data == nullptr)
            return 0;
        // The data is read as an array of ints whose fourth element is the new height.
        const int height = static_cast<const int*>(data)[3];
        if (CurrentViewMode() == TRELLIQVIEW_MODE_RACK)
        {
            // Both branches freeze a window while sizes change and must thaw it again on the way
            // out, since wxWidgets counts the calls. An early return between the two would leave
            // the window without repainting.
            if (container != nullptr)
                container->Freeze();
            if (m_pChainerPanel->GetSize().GetHeight() != height)
            {
                m_ChainerSize.SetHeight(height);
                if (container != nullptr && container->m_pRackViewScrollBar != nullptr)
                    container->m_pRackViewScrollBar->SetPosition(0);
                TQWxSendDummySizeEvent(m_pView);
                m_pChainerPanel->SetSize(wxDefaultCoord, wxDefaultCoord,
                                         m_pChainerPanel->GetSize().GetWidth(), height);
            }
            if (container != nullptr)
                container->Thaw();
        }
        else
        {
            if (TQTheFrame() != nullptr)
                TQTheFrame()->Freeze();
            // The new height is stored before the switch to the rack view is requested, so that a
            // layout reading m_ChainerSize finds it. The chainer window itself is resized after
            // the request.
            m_ChainerSize.SetHeight(height);
            CTrelliqView::CEVT_OBJ payload;
            payload.m_nActionCode = TQACTION_SHOW_RACK_VIEW;
            payload.m_nRackIndex = m_nRackIndex;
            TQWxSendCustomEvent(this, wxEVT_TRELLIQ_ACTION, GetId(), &payload);
            m_pChainerPanel->SetSize(wxDefaultCoord, wxDefaultCoord, m_pChainerPanel->GetSize().GetWidth(),
                                     height);
            // This makes a later double click in the rack view lead back to the normal mode,
            // because OnDClick switches to m_nPrevViewMode.
            if (gpTheApp != nullptr)
                gpTheApp->m_nPrevViewMode = TRELLIQVIEW_MODE_NORMAL;
            if (TQTheFrame() != nullptr)
                TQTheFrame()->Thaw();
        }
        if (TQTheFrame() != nullptr)
        {
            // The chainer area starts 92 high, which gives false here; from 120 upwards the
            // controller strip becomes available and the view remembers this slot.
            // ToggleControllerStrip is called after the flag has been set in either case.
            if (m_pChainerPanel->GetSize().GetHeight() > 119)
            {
                TQTheFrame()->m_bControllerStripAvailable = true;
                m_pView->SetOverviewEnterSlot(m_nRackIndex);
            }
            else
                TQTheFrame()->m_bControllerStripAvailable = false;
            TQTheFrame()->ToggleControllerStrip(true);
        }
        return 0;
    }
    case TQC_RACK_REASON_GroupChanged:
        // The group number travels in the pointer value itself, so data must not be dereferenced
        // for this reason. GroupIndex then takes the same path as a change made in the window.
        GroupIndex(static_cast<int>(reinterpret_cast<intptr_t>(data)));
        return 0;
    case TQC_RACK_REASON_PopupMenu:
        TQWxPostCustomEvent(this, wxEVT_RACK_POPUPMENU, -1, nullptr);
        return 0;
    case TQC_RACK_REASON_Visible:
    {
        if (CurrentViewMode() == TRELLIQVIEW_MODE_OVERVIEW)
        {
            // The tile is refreshed on every second call. The counter starts at 0, which refreshes
            // and sets 1; the next call only raises it to 2; the one after that refreshes and sets
            // 1 again.
            if (m_nOverviewTick % 2 == 0)
            {
                m_pOverviewTile->UpdateAudioLevelAndPluginsStatus();
                m_nOverviewTick = 1;
            }
            else
                ++m_nOverviewTick;
            return 0;
        }
        if (!IsRackVisible())
            return 0;
        // The data may be null when the engine only wants to know whether the rack is visible.
        // Otherwise it must have room for five ints: x, y, width and height of the visible part of
        // the chainer area, then the height of the status bar, or 0 without one.
        if (data != nullptr)
        {
            auto* out = static_cast<int*>(data);
            wxWindow* holder = container != nullptr ? container->GetParent() : m_pView->GetParent();
            // In the top-level window's client coordinates, without asking the server where.
            wxRect visible;
            wxRect chainer;
            wxRect r;
            if (TQGetRectInTopLevel(holder, true, visible) &&
                TQGetRectInTopLevel(m_pChainerPanel, false, chainer))
                r = chainer.Intersect(visible);
            else
            {
                // When the kept positions are not available, the intersection is made in screen
                // coordinates. Subtracting the screen position of the top-level window's client
                // origin brings it into the same coordinates as the first branch.
                r = m_pChainerPanel->GetScreenRect().Intersect(
                    wxRect(holder->GetScreenPosition(), holder->GetClientSize()));
                wxWindow* top = wxGetTopLevelParent(this);
                r.Offset(-(top != nullptr ? top->ClientToScreen(wxPoint(0, 0)) : wxPoint(0, 0)));
            }
            out[0] = r.x;
            out[1] = r.y;
            out[2] = r.width;
            out[3] = r.height;
            out[4] = TQTheFrame() != nullptr && TQTheFrame()->m_pStatusBar != nullptr
                         ? TQTheFrame()->m_pStatusBar->GetSize().GetHeight()
                         : 0;
        }
        return 1;
    }
    case TQC_RACK_REASON_ControllerPageChanged:
        if (TQTheFrame() != nullptr && TQTheFrame()->m_pControllerStrip != nullptr)
            TQTheFrame()->m_pControllerStrip->UpdateControllerStripGUI();
        return 0;
    default:
        return 0;
    }
}

// The display follows only a change that the engine accepted; on an error the button and the tile
// keep showing the earlier state. SetBypass and SetMute work in the same way.
void CRackWrapper::SetActive(bool on, bool undoable)
{
    if (TQCSetRackActive(m_pRack, on, undoable, true) != 0)
    {
        STRIP_LOG("Failed to set Rack as Active.");
        return;
    }
    m_pTopBar->RackOnOffGUI(on);
    m_pOverviewTile->UpdateOnOffState(on);
}

void CRackWrapper::SetBypass(bool on, bool undoable)
{
    if (TQCSetRackBypass(m_pRack, on, undoable) != 0)
    {
        STRIP_LOG("Failed to set Rack as Bypass.");
        return;
    }
    m_pTopBar->RackBypassGUI(on);
    m_pOverviewTile->UpdateBypassState(on);
}

void CRackWrapper::SetMute(bool on, bool undoable)
{
    if (TQCSetRackMute(m_pRack, on, undoable) != 0)
    {
        STRIP_LOG("Failed to set Rack as Mute.");
        return;
    }
    m_pTopBar->RackMuteGUI(on);
    m_pOverviewTile->UpdateMuteState(on);
}

int CRackWrapper::SetMonitor(bool on)
{
    return TQCSetRackMonitor(m_pRack, on ? 0 : -1);
}

void CRackWrapper::SetRecallSafe(bool safe, bool)
{
    if (TQCSetRackRecallSafe(m_pRack, safe) != 0)
        STRIP_LOG("TQCSetRackRecallSafe() failed!");
    m_pOverviewTile->SetRackRecallSafeStatus(safe);
    m_pRackPanel->Refresh();
    if (auto* container = dynamic_cast<CTrelliqContainer*>(m_pView->GetParent()))
    {
        container->m_pLeftRail->Refresh();
        container->m_pRightRail->Refresh();
    }
}

// A negative number means no group. The member is changed only after the engine has accepted, and
// the labels are then built from it, so the order of the last two lines matters.
void CRackWrapper::GroupIndex(int group)
{
    if (TQCSetRackGroup(m_pRack, group) != 0)
    {
        STRIP_LOG("Failed to set Rack Group.");
        return;
    }
    m_nGroupIndex = group;
    UpdateGroupLabelAndColor(false);
}

// Adds whole characters while their UTF-8 length still fits the given number of bytes. With a
// limit of 15, fourteen ASCII letters and an "é" count 14 + 2 = 16, so the "é" is left out and 14
// bytes remain. It stops at the first character that does not fit, even if a later one is shorter.
wxString CRackWrapper::FitToEngineField(const wxString& text, size_t bytes)
{
    wxString fitted;
    size_t used = 0;
    for (wxUniChar c : text)
    {
        used += wxString(c).utf8_str().length();
        if (used > bytes)
            break;
        fitted += c;
    }
    return fitted;
}

// The name that is kept and shown is the shortened one the engine took, not the text typed. A
// refused name leaves everything as it was and gives back the engine's code. With fromTopBarEditor
// set, the first SetNameField call is left out.
int CRackWrapper::RackName(const wxString& text, bool fromTopBarEditor)
{
    // The engine keeps 63 bytes: a name cut inside a character would be no text at all.
    const wxString name = FitToEngineField(text, 63);
    const int result = TQCSetRackName(m_pRack, name.utf8_str());
    if (result != 0)
    {
        STRIP_LOG("Failed to set Rack Name.");
        return result;
    }
    m_strRackName = name;
    if (!fromTopBarEditor)
        m_pTopBar->SetNameField(name, true);
    UpdateRackName();
    return 0;
}

void CRackWrapper::SetSideChainListen(bool on)
{
    if (TQCSetSideChainListen(m_pRack, on) != 0)
    {
        STRIP_LOG("Failed to set Side Chain Listen.");
        return;
    }
    m_pTopBar->SetListenToSideChain(on);
}

int CRackWrapper::SetRackSideChainChannel(int channel, bool mono)
{
    return m_pRack != nullptr ? TQCSetRackSideChainChannels(m_pRack, channel, mono) : 0;
}

int CRackWrapper::EnablePluginSideChain(int pluginSlot, bool on)
{
    return TQCEnablePluginSideChain(m_pRack, pluginSlot, on);
}

int CRackWrapper::GetPluginInfo(ZCTQ_PLUGIN_INFO* info)
{
    return TQCGetPluginInfo(m_pRack, info);
}

void CRackWrapper::OpenPluginUI(int pluginSlot)
{
    if (TQCOpenPlugUI(m_pRack, pluginSlot) != 0)
        STRIP_LOG("Failed to open Plugin UI.");
}

void CRackWrapper::ClosePluginUI()
{
    if (TQCClosePlugUI(m_pRack) != 0)
        STRIP_LOG("Failed to close Plugin UI.");
}

void CRackWrapper::DeletePlugin()
{
    if (TQCDeletePlug(m_pRack) != 0)
        STRIP_LOG("Failed to delete Plugin UI.");
}

void CRackWrapper::SetRefresh()
{
    // An empty slot has nothing for the engine to refresh.
    if (m_pRack != nullptr && TQCSetRefresh(m_pRack) != 0)
        STRIP_LOG("Failed to SetRefresh.");
}

void CRackWrapper::Invalidate()
{
    if (!m_bEmptySlot && m_pRack != nullptr)
        TQCInvalidateRack(m_pRack);
    SetRefresh();
}

// The index is stored even for a slot without a rack, because the events sent from here name the
// strip by it. SetRackChannels also compares it with the holders of output channels, so it has to
// be current before channels are assigned.
void CRackWrapper::Index(int index, bool recordUndo)
{
    m_nRackIndex = index;
    if (m_pRack == nullptr)
        return;
    TQCSetRackIndex(m_pRack, index, recordUndo);
    m_pOverviewTile->UpdateID(index);
}

// The structure is cleared before the handle is tested, so without a rack a caller that ignores
// the result reads zeros and not leftover stack contents.
bool CRackWrapper::ReadRackInfo(ZCTQ_RACK_INFO& info) const
{
    std::memset(&info, 0, sizeof info);
    return m_pRack != nullptr && TQCGetRackInfo(m_pRack, &info) == 0;
}

// False can mean that the state is off, that there is no rack or that the engine call failed;
// callers cannot tell these apart.
bool CRackWrapper::ReadState(ZCTQ_RACK_STATE which) const
{
    bool state = false;
    return m_pRack != nullptr && TQCGetRackState(m_pRack, which, &state) == 0 && state;
}

bool CRackWrapper::IsActive() const
{
    return ReadState(ZCTQ_RACK_STATE_ACTIVE);
}

bool CRackWrapper::IsBypass() const
{
    return ReadState(ZCTQ_RACK_STATE_BYPASSED);
}

bool CRackWrapper::IsMute() const
{
    return ReadState(ZCTQ_RACK_STATE_MUTED);
}

bool CRackWrapper::IsRecallSafe() const
{
    return ReadState(ZCTQ_RACK_STATE_RECALL_SAFE);
}

int CRackWrapper::GetRackMode() const
{
    ZCTQ_RACK_INFO info;
    return ReadRackInfo(info) ? info.mode : 0;
}

// Both pointers must be given, or nothing is written. A channel of -1 stands for none, and it is
// also the answer when the rack cannot be read.
void CRackWrapper::GetRackChannels(int* input, int* output) const
{
    if (input == nullptr || output == nullptr)
        return;
    ZCTQ_RACK_INFO info;
    const bool ok = ReadRackInfo(info);
    *input = ok ? info.inputChannel : -1;
    *output = ok ? info.outputChannel : -1;
}

void CRackWrapper::GetRackSideChainChannel(int* channel, bool* mono) const
{
    if (channel == nullptr || mono == nullptr)
        return;
    ZCTQ_RACK_INFO info;
    const bool ok = ReadRackInfo(info);
    *channel = ok ? info.sideChainChannel : -1;
    *mono = ok ? info.sideChainMono : true;
}

bool CRackWrapper::IsSideChainListen() const
{
    if (m_pRack == nullptr)
        return false;
    ZCTQ_RACK_INFO info;
    if (!ReadRackInfo(info))
    {
        STRIP_LOG("TQCGetRackInfo() failed, Unable to get rack information");
        return false;
    }
    return info.sideChainListen;
}

// Compares the strip's rectangle with the view's in top-level coordinates, and falls back to
// screen coordinates when either lookup fails. A strip that is hidden itself or through a parent
// is ruled out first.
bool CRackWrapper::IsRackVisible() const
{
    if (!IsShownOnScreen())
        return false;
    // Asked for every rack in every idle pass: the places the toolkit keeps, not the server's.
    wxRect strip;
    wxRect view;
    if (TQGetRectInTopLevel(this, false, strip) && TQGetRectInTopLevel(m_pView, false, view))
        return strip.Intersects(view);
    return GetScreenRect().Intersects(m_pView->GetScreenRect());
}

// Assigns a channel picked on one rail and changes the rack's mode if the pick needs it. As the
// cases show, mode 1 has single channels on both sides, mode 3 a single input with an output pair,
// and mode 2 pairs on both sides. Only the picked side is replaced; the other keeps the channel
// read from the engine.
int CRackWrapper::SetRackChannel(int railType, int, int previous, int device, int channel, int mode, int kind)
{
    int input = -1;
    int output = -1;
    GetRackChannels(&input, &output);
    int newMode = 0;
    // Clearing a side that was already clear must not change the mode. newMode then stays 0, which
    // below means that the present mode is kept.
    if (!(previous == -1 && channel == -1))
    {
        const bool twoChannels = mode == 2 || mode == 3;
        if (railType == kOutputRail)
        {
            if (twoChannels && kind == kSingleChannel)
                newMode = 1;
            else if (mode == 1 && kind == kChannelPair)
                newMode = 3;
        }
        else if (railType == kInputRail)
        {
            if (mode == 3 && kind == kChannelPair)
                newMode = 2;
            else if (mode == 2 && kind == kSingleChannel)
                newMode = 3;
            else if (mode == 1 && kind == kChannelPair)
            {
                // A pair on the input takes a mode 1 rack to mode 2, where the output becomes a
                // pair too. An output on channel 5 is therefore moved to 4, so that the pair is 4
                // and 5.
                newMode = 2;
                output = PairStart(output);
            }
        }
    }
    if (railType == kInputRail)
        input = channel;
    else if (railType == kOutputRail)
        output = channel;
    const int switchTo = newMode != 0 ? newMode : GetRackMode();
    if (railType == kInputRail)
        return SwitchRackMode(switchTo, device, input, 0, output);
    return SwitchRackMode(switchTo, 0, input, device, output);
}

// Both sides are released before the mode changes and assigned again only once the engine has
// accepted it, so the old channels are never read under the new mode. If the engine refuses, the
// method returns its code with the channels still released.
int CRackWrapper::SwitchRackMode(int mode, int inputDevice, int input, int outputDevice, int output)
{
    SetRackChannels(0, -1, 0, -1);
    const int result = TQCSetRackMode(m_pRack, mode);
    if (result != 0)
    {
        STRIP_LOG("Failed to set rack mode");
        return result;
    }
    SetRackChannels(inputDevice, input, outputDevice, output);
    return 0;
}

// Hands the channels to the engine, after dropping an output that another rack holds. The input is
// passed on without such a test, and a dropped output does not stop it from being set.
void CRackWrapper::SetRackChannels(int inputDevice, int input, int outputDevice, int output)
{
    if (output != -1 && output <= 255 && gpTheApp != nullptr)
    {
        std::vector<int> holders;
        gpTheApp->GetOutputChannelsStatus(holders);
        ZCTQ_RACK_INFO info;
        if (!ReadRackInfo(info))
            STRIP_LOG("TQCGetRackInfo() failed, Unable to get rack information");
        // An entry of -1 is a free channel, and one that equals this strip's own index is no
        // conflict. Channels beyond the end of the list count as free.
        auto heldByOther = [&](int c) {
            return c >= 0 && c < static_cast<int>(holders.size()) && holders[c] != -1 &&
                   holders[c] != m_nRackIndex;
        };
        // The mode is read from the engine, so after SwitchRackMode the new one decides. Outside
        // mode 1 the next channel is tested as well: if strip 2 asks for output 6 while holders[7]
        // is 5, the pair is taken and the output becomes -1.
        if (info.mode == 1)
        {
            if (heldByOther(output))
                output = -1;
        }
        else if (output <= 254 && (heldByOther(output) || heldByOther(output + 1)))
            output = -1;
    }
    TQCSetRackAudioDeviceChannels(m_pRack, inputDevice, input, outputDevice, output);
    // The view's parent may be something other than a container, in which case there are no rails
    // to update.
    if (auto* container = dynamic_cast<CTrelliqContainer*>(m_pView->GetParent()))
    {
        const wxString device = container->GetDeviceName();
        container->m_pLeftRail->SetDeviceName(m_nRackIndex, device, false);
        container->m_pRightRail->SetDeviceName(m_nRackIndex, device, false);
    }
    m_pOverviewTile->UpdateToolTip();
    if (PropagateModeOn())
        TQCSetPropagateMode(Engine(), true);
    m_pTopBar->UpdateSideChain(-2, true);
}

// Changes the mode and carries the channels over. Sides that turn from single to pair are moved to
// the start of their pair: from 1 to 3 that is the output, from 3 to 2 the input, and from 1 to 2
// both, along with the side chain. With input 7 and output 3, going from 1 to 2 gives 6 and 2.
int CRackWrapper::SetRackMode(int oldMode, int newMode, int)
{
    int input = -1;
    int output = -1;
    int sideChain = -1;
    bool mono = true;
    GetRackChannels(&input, &output);
    GetRackSideChainChannel(&sideChain, &mono);
    if (!(input == -1 && output == -1 && sideChain == -1))
    {
        if (oldMode == 1 && newMode == 3)
            output = PairStart(output);
        else if (oldMode == 1 && newMode == 2)
        {
            input = PairStart(input);
            output = PairStart(output);
            sideChain = PairStart(sideChain);
        }
        else if (oldMode == 3 && newMode == 2)
            input = PairStart(input);
    }
    const int result = SwitchRackMode(newMode, 0, input, 0, output);
    if (m_pRack != nullptr)
        TQCSetRackSideChainChannels(m_pRack, sideChain, true);
    if (m_pTopBar != nullptr && oldMode != newMode)
        m_pTopBar->UpdateSideChainChannelDisplay(sideChain, true);
    if (PropagateModeOn())
        TQCSetPropagateMode(Engine(), true);
    return result;
}

void CRackWrapper::UpdateSideChainChannels()
{
    ZCTQ_RACK_INFO info;
    if (ReadRackInfo(info))
        m_pTopBar->UpdateSideChainChannelDisplay(info.sideChainChannel, info.sideChainMono);
}

// Does nothing for an empty slot or when the state is already the wanted one. In the rack view
// m_bSelected keeps its value and the strip is only redrawn, so the selection made in another mode
// survives.
void CRackWrapper::SetSelection(bool selected, bool updateNow)
{
    if (m_bEmptySlot || selected == m_bSelected)
        return;
    if (CurrentViewMode() != TRELLIQVIEW_MODE_RACK)
    {
        m_bSelected = selected;
        if (selected)
            TQCInitializeGainThrasholds(m_pRack);
        else
        {
            TQCDeselectAllPluginsInCurrentRack(m_pRack);
            TQCDeselectRackControls(m_pRack);
        }
    }
    Refresh(false);
    // Update paints at once instead of waiting for the next paint event. It is left out while the
    // window is frozen.
    if (updateNow && !IsFrozen())
        Update();
    if (auto* container = dynamic_cast<CTrelliqContainer*>(m_pView->GetParent()))
    {
        container->m_pLeftRail->Refresh();
        container->m_pRightRail->Refresh();
    }
}

// The rack panel stays visible, because it draws the empty slot's picture and text; only the top
// bar and the chainer area, its children, are switched.
void CRackWrapper::EmptySlot(bool empty)
{
    m_bEmptySlot = empty;
    m_pRackPanel->SetBackgroundColour(empty ? wxColour(120, 120, 120) : wxColour(90, 90, 90));
    m_pTopBar->Show(!empty);
    m_pChainerPanel->Show(!empty);
    Refresh(true);
}

// In the overview the strip shrinks to the tile, and an empty slot disappears altogether. In the
// other modes the tile gives way to the rack panel. An empty slot is shown again only on the
// change to the normal mode.
void CRackWrapper::OnRackViewModeChange(int mode)
{
    if (mode == TRELLIQVIEW_MODE_OVERVIEW)
    {
        m_pRackPanel->Hide();
        if (m_bEmptySlot)
        {
            Hide();
            Refresh();
            return;
        }
        Show();
        UpdateRecallSafeStatus();
        m_pOverviewTile->UpdateAudioLevelAndPluginsStatus();
        m_pOverviewTile->UpdateToolTip();
        // The tile sits at (1, 1), so two more pixels in each direction leave a frame one pixel
        // wide around it for the selection colour.
        const wxSize size = m_pOverviewTile->GetClientSize() + wxSize(2, 2);
        SetSize(0, 0, size.GetWidth(), size.GetHeight());
        SetMinSize(size);
        m_pOverviewTile->Show();
        return;
    }
    if (m_bEmptySlot && mode == TRELLIQVIEW_MODE_NORMAL)
        Show();
    // The height of 122 is the top bar's 28, the chainer area's 92 and the two lines above and
    // below the rack panel.
    SetSize(wxSize(925, 122));
    SetMinSize(wxSize(925, 122));
    m_pOverviewTile->Hide();
    m_pRackPanel->Show();
    Layout();
    m_pTopBar->OnRackViewModeChange(mode);
}

// In the normal mode the rack panel follows the strip in both directions; in the rack view it
// keeps its own width and follows only the height. In the overview it is hidden and left alone.
void CRackWrapper::AdjustToSize()
{
    const wxSize client = GetClientSize();
    const int mode = CurrentViewMode();
    if (mode == TRELLIQVIEW_MODE_NORMAL)
        m_pRackPanel->SetSize(client.GetWidth(), client.GetHeight() - 2);
    else if (mode == TRELLIQVIEW_MODE_RACK)
        m_pRackPanel->SetSize(m_pRackPanel->GetSize().GetWidth(), client.GetHeight() - 2);
    SetRefresh();
}

// Without a group the label is empty and the background light grey. If the group cannot be read,
// the method returns early and the top bar and the tile keep what they showed. keepColour protects
// only the background, not the label.
void CRackWrapper::UpdateGroupLabelAndColor(bool keepColour)
{
    wxString label;
    if (m_nGroupIndex < 0)
        SetBackgroundColour(*wxLIGHT_GREY);
    else
    {
        ZCTQ_GROUP_INFO group;
        std::memset(&group, 0, sizeof group);
        if (TQCGetGroupInfo(Engine(), m_nGroupIndex, &group) != 0)
        {
            STRIP_LOG("TQCGetGroupInfo() failed, Failed to get group info");
            return;
        }
        if (!keepColour)
            SetBackgroundColour(TQWxIntToColor(group.colour));
        label = TQFieldText(group.name);
    }
    m_pTopBar->SetGroupInfo(m_nGroupIndex, label);
    m_pOverviewTile->SetGroupInfo(m_nGroupIndex);
    Refresh(true);
}

void CRackWrapper::UpdateRecallSafeStatus()
{
    if (m_bEmptySlot)
        return;
    ZCTQ_RACK_INFO info;
    if (!ReadRackInfo(info))
        STRIP_LOG("TQCGetRackInfo() failed, unable to get rack info");
    m_pOverviewTile->SetRackRecallSafeStatus(info.recallSafe);
    ZCTQ_AUDIO_LEVELS_AND_PLUGIN_STATES levels;
    std::memset(&levels, 0, sizeof levels);
    if (TQCGetAudioLevelsAndPluginsStatus(m_pRack, &levels) != 0)
        STRIP_LOG("TQCGetAudioLevelsAndPluginsStatus() failed, Failed to updated audio levels");
    for (int slot = 0; slot < 8; ++slot)
        m_pOverviewTile->SetPluginRecallSafeStatus(slot, levels.slots[slot].recallSafe);
    m_pRackPanel->Refresh(false);
}

void CRackWrapper::UpdateRackName()
{
    m_pTopBar->SetNameField(m_strRackName, false);
    m_pTopBar->SetRackViewNameButtonLabel(m_strRackName);
    m_pOverviewTile->UpdateRackName(m_strRackName);
    m_pView->UpdateSingleRackName(this, m_strRackName);
}

void CRackWrapper::RackHasBeenScrolled()
{
    if (MayDraw())
        TQCDrawRack(m_pRack, false);
}

void CRackWrapper::ScrollWindow(int, int, const wxRect*)
{
    // The engine's view moves with the strip; it only needs drawing.
    RackHasBeenScrolled();
}

void CRackWrapper::OpenRackMenu(bool restrictType)
{
    m_pTopBar->OpenRackMenu(restrictType);
}

void CRackWrapper::UpdateSingleRackName(CRackWrapper* strip, const wxString& name)
{
    if (!m_bEmptySlot)
        m_pTopBar->UpdateSingleRackName(strip, name);
}

// The rectangle covers the whole client area, but the child windows hide most of it, so what
// remains visible is a frame: yellow for a selected rack, black otherwise. The rack view shows no
// selection.
void CRackWrapper::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    const int mode = CurrentViewMode();
    if (m_bEmptySlot && mode == TRELLIQVIEW_MODE_OVERVIEW)
        return;
    const bool yellow = !m_bEmptySlot && m_bSelected && mode != TRELLIQVIEW_MODE_RACK;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(yellow ? wxColour(255, 240, 0) : *wxBLACK));
    dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
}

// The event is sent to the strip itself. OnTrelliqAction skips the codes it does not handle, which
// lets them climb to the parent windows, and the index in the payload tells those which strip is
// meant.
void CRackWrapper::SendAction(int code, bool canDrag)
{
    CTrelliqView::CEVT_OBJ payload;
    payload.m_nActionCode = code;
    payload.m_nRackIndex = m_nRackIndex;
    payload.m_bCanDrag = canDrag;
    TQWxSendCustomEvent(this, wxEVT_TRELLIQ_ACTION, GetId(), &payload);
}

void CRackWrapper::OnDClick(wxMouseEvent&)
{
    if (m_bEmptySlot)
    {
        TQWxSendCustomEvent(this, wxEVT_SHOW_ADDRACK, GetId(), nullptr);
        return;
    }
    switch (CurrentViewMode())
    {
    case TRELLIQVIEW_MODE_NORMAL:
        if (TQTheFrame() != nullptr)
            TQTheFrame()->ShowRack(m_nRackIndex);
        break;
    // gpTheApp needs no test here, because CurrentViewMode reports the rack mode only when the
    // application object exists.
    case TRELLIQVIEW_MODE_RACK:
        if (TQTheFrame() != nullptr)
            TQTheFrame()->SwitchMode(gpTheApp->m_nPrevViewMode, nullptr, false);
        break;
    default:
        m_pOverviewTile->OpenRackPlugin(false);
        break;
    }
}

void CRackWrapper::OnMouseMove(wxMouseEvent& event)
{
    if (!event.LeftIsDown())
        return;
    // A drag starts on the third movement with the button held, so a small slip during a click
    // does not start one. OnLeftDown sets the counter to 0; movements one and two return here, and
    // the third resets it and sends the action unless the app is in Show mode.
    if (++m_nMotionCount < 3)
        return;
    m_nMotionCount = 0;
    if (gpTheApp != nullptr && !gpTheApp->IsShowMode())
        SendAction(TQACTION_START_DRAG, false);
}

void CRackWrapper::OnLeftDown(wxMouseEvent&)
{
    if (m_bEmptySlot)
        return;
    SetFocus();
    if (gpTheApp == nullptr || gpTheApp->IsShowMode())
        return;
    m_nMotionCount = 0;
    // Allows a drag from this strip until OnLeftUp sends the same code with false. In Show mode
    // neither is sent.
    SendAction(TQACTION_SET_CAN_DRAG, true);
}

void CRackWrapper::OnLeftUp(wxMouseEvent&)
{
    if (m_bEmptySlot || gpTheApp == nullptr || gpTheApp->IsShowMode())
        return;
    SendAction(TQACTION_SET_CAN_DRAG, false);
}

void CRackWrapper::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {}

void CRackWrapper::OnLeaveWindow(wxMouseEvent&) {}

void CRackWrapper::OnSize(wxSizeEvent&)
{
    // Size events can come while the constructor is still creating the children, and the pointers
    // are null until then.
    if (m_pRackPanel == nullptr || m_pChainerPanel == nullptr || m_pOverviewTile == nullptr)
        return;
    AdjustToSize();
}

// Handles the steps of the in-place editors for the group and the rack name: a query whether
// editing may start, the beginning and the end. An event without the expected payload is dropped
// and does not climb further.
void CRackWrapper::OnTrelliqAction(wxCommandEvent& event)
{
    auto* payload = dynamic_cast<CTrelliqView::CEVT_OBJ*>(event.GetClientObject());
    if (payload == nullptr)
        return;
    CInPlaceTextEdit* groupEditor = m_pTopBar != nullptr ? m_pTopBar->GetGroupNameEditor() : nullptr;
    CInPlaceTextEdit* nameEditor = m_pTopBar != nullptr ? m_pTopBar->GetRackNameEditor() : nullptr;
    switch (payload->m_nActionCode)
    {
    case TQACTION_GROUP_EDIT_BEGIN:
        if (groupEditor != nullptr)
            groupEditor->SetValue(m_pTopBar->GetGroupButtonLabel());
        break;
    case TQACTION_GROUP_EDIT_END:
    {
        if (m_pTopBar == nullptr || !m_pTopBar->HasGroupButton())
            break;
        // The text is trimmed on a copy and then cut to 15 bytes. If nothing is left, the rack
        // leaves its group; otherwise the group itself is renamed, provided that the rack is in
        // one of the groups 0 to 15.
        const wxString text = FitToEngineField(wxString(payload->m_strText).Trim(true).Trim(false), 15);
        if (text.empty())
            GroupIndex(-1);
        else if (m_nGroupIndex >= 0 && m_nGroupIndex <= 15)
        {
            // The engine first: the labels show only a name the engine took.
            if (TQCSetGroupName(Engine(), m_nGroupIndex, text.utf8_str()) != 0)
                STRIP_LOG("TQCSetGroupName() failed");
            else
            {
                m_pTopBar->SetGroupInfo(m_nGroupIndex, text);
                m_pOverviewTile->SetGroupInfo(m_nGroupIndex);
                // The name belongs to the group and not to this rack, so the frame is asked to
                // bring the other racks up to date as well.
                if (TQTheFrame() != nullptr)
                    TQTheFrame()->UpdateAllRackGroups(true);
            }
        }
        break;
    }
    case TQACTION_GROUP_EDIT_QUERY:
        if (groupEditor != nullptr)
        {
            if (gpTheApp != nullptr && gpTheApp->IsShowMode())
                groupEditor->CanShowEditBox(false);
            else if (m_nGroupIndex >= 0 && m_nGroupIndex <= 15)
                groupEditor->CanShowEditBox(true);
        }
        break;
    case TQACTION_NAME_EDIT_BEGIN:
        m_pOverviewTile->UpdateRackName(m_strRackName);
        if (nameEditor != nullptr)
            nameEditor->SetValue(m_strRackName);
        break;
    case TQACTION_NAME_EDIT_END:
        RackName(payload->m_strText, false);
        break;
    case TQACTION_NAME_EDIT_QUERY:
        if (CurrentViewMode() == TRELLIQVIEW_MODE_OVERVIEW)
        {
            if (CInPlaceTextEdit* tileEditor = m_pOverviewTile->GetRackNameEditor())
                tileEditor->CanShowEditBox(true);
        }
        else if (nameEditor != nullptr)
            nameEditor->CanShowEditBox(true);
        break;
    default:
        // Skipping lets other codes, such as the drag actions from SendAction, go on to the parent
        // windows.
        event.Skip();
        break;
    }
}

void CRackWrapper::OnRackOnOffToggle(wxCommandEvent&)
{
    // The new state is the opposite of what the engine reports, not of what the button shows.
    // Bypass, mute and listen do the same. As a failed read counts as off, it leads to a request
    // to switch on.
    SetActive(!IsActive(), true);
}

void CRackWrapper::OnRackBypassToggle(wxCommandEvent&)
{
    SetBypass(!IsBypass(), true);
}

void CRackWrapper::OnRackMuteToggle(wxCommandEvent&)
{
    SetMute(!IsMute(), true);
}

void CRackWrapper::OnRackListenToggle(wxCommandEvent&)
{
    SetSideChainListen(!IsSideChainListen());
}

void CRackWrapper::ShowRackPopUpMenu(wxCommandEvent&)
{
    m_pTopBar->OpenRackMenu(true);
}
