/*
 * Draws one rack's input or output element beside the rack and lets the user choose its channel
 * and mode from a popup menu. The element keeps little state of its own: it finds its rack through
 * the parent rail, the container and the view by slot index, and asks the engine for fresh rack
 * data on each action. Menu ids encode the channel, so the code that builds the menu and the code
 * that decodes a choice must agree. Changes go out through the rail or a rack wrapper, and the
 * label is derived again from the rack when SetDeviceName is called. The pictures are shared by
 * all elements and counted.
 */
#include "app/texts/TQGuiTexts.h"
#include "app/workspace/CIOElemBar.h"

#include "app/controls/CCustomButton.h"
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/workspace/CIORail.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "app/workspace/ZCStMenuColumnBreaker.h"
#include "engineapi/TQCApi.h"

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/time.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace
{

void* Engine()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

#define ELEMENT_LOG(text) TQ_SHELL_LOG(Engine(), 3, text)

enum
{
    kChannelButtonId = 2
};

// Rounds halves away from zero: 10 points at a scale of 1.25 are 12.5 and become 13. Without an
// application object the scale is 1.
int Scaled(int points)
{
    const double scale = gpTheApp != nullptr ? gpTheApp->m_fFontScale : 1.0;
    return static_cast<int>(std::lround(points * scale));
}

// The pictures every element shares while one lives.
struct SharedPictures
{
    // Raised by each constructor and lowered by each destructor; the pictures are released when it
    // returns to zero.
    int elements = 0;
    wxBitmap buttonBackground, buttonBackgroundPressed;
    wxBitmap input, output, inputRecallSafe, outputRecallSafe;
};

SharedPictures& Shared()
{
    // Built on the first call, so no bitmap is constructed during static initialisation, before
    // the toolkit is up.
    static SharedPictures pictures;
    return pictures;
}

// A picture that failed to load stays invalid, so the next element created tries it again.
void LoadIfMissing(wxBitmap& bitmap, const char* name)
{
    if (!bitmap.IsOk())
        bitmap = wxXmlResource::Get()->LoadBitmap(name);
}

// The audio device record is large; it lives on the heap. Cleared when the engine cannot answer.
std::unique_ptr<ZCTQ_AUDIO_DEVICE_INFO> DeviceInfo(bool& ok)
{
    auto info = std::make_unique<ZCTQ_AUDIO_DEVICE_INFO>();
    std::memset(info.get(), 0, sizeof *info);
    ok = TQCGetAudioDeviceInfo(Engine(), info.get()) == 0;
    if (!ok)
    {
        ELEMENT_LOG("Failed to get audio device information");
        // Cleared a second time because a failing call may have filled part of the record. Callers
        // can then rely on channel counts of 0.
        std::memset(info.get(), 0, sizeof *info);
    }
    return info;
}

// The font comparison of the toolkit, without its pixel sizes: those it measures on a screen context
// each time, and they follow from the point size and the face anyway.
bool SameLook(const wxFont& a, const wxFont& b)
{
    // Two invalid fonts count as equal, one invalid font as different; the getters below need
    // valid fonts.
    if (!a.IsOk() || !b.IsOk())
        return a.IsOk() == b.IsOk();
    return a.GetPointSize() == b.GetPointSize() && a.GetFamily() == b.GetFamily() &&
           a.GetStyle() == b.GetStyle() && a.GetWeight() == b.GetWeight() &&
           a.GetUnderlined() == b.GetUnderlined() && a.GetStrikethrough() == b.GetStrikethrough() &&
           a.GetFaceName().IsSameAs(b.GetFaceName(), false) && a.GetEncoding() == b.GetEncoding();
}
} // namespace

wxBEGIN_EVENT_TABLE(CIOElemBar, wxControl) EVT_PAINT(CIOElemBar::OnPaint)
    EVT_ERASE_BACKGROUND(CIOElemBar::OnEraseBackground)
        EVT_COMMAND(kChannelButtonId, wxEVT_CUSTOMBUTTON_MOUSEDOWN, CIOElemBar::OnChannelButtonDown)
            EVT_MENU_RANGE(CIOElemBar::kFirstChannelId, CIOElemBar::kLastChannelId,
                           CIOElemBar::OnPopupMenuItemClick) EVT_LEFT_DOWN(CIOElemBar::OnLeftDown)
                EVT_LEFT_UP(CIOElemBar::OnLeftUp) EVT_CONTEXT_MENU(CIOElemBar::OnContextMenu)
                    EVT_MENU(CIOElemBar::kMenuMono, CIOElemBar::OnMnuSwitchToMono)
                        EVT_MENU(CIOElemBar::kMenuStereo, CIOElemBar::OnMnuSwitchToStereo)
                            EVT_MENU(CIOElemBar::kMenuMonoToStereo, CIOElemBar::OnMnuSwitchMonoToStereo)
                                EVT_MENU(CIOElemBar::kMenuNone, CIOElemBar::OnMnuNone) wxEND_EVENT_TABLE()

                                    CIOElemBar::CIOElemBar(CIORail* parent, wxWindowID id, const wxPoint& pos,
                                                           const wxSize& size, bool inputElement, long style)
    : wxControl(parent, id, pos, size, style, wxDefaultValidator, "control"), m_pChannelButton(nullptr),
      m_strChannelLabel("None"), m_bInputElement(inputElement), m_nSlotIndex(-1), m_bEmpty(false)
{
    SetWindowVariant(wxWINDOW_VARIANT_SMALL);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SharedPictures& shared = Shared();
    // Counted before loading, and paired with the decrement in the destructor.
    ++shared.elements;
    LoadIfMissing(shared.buttonBackground, "ChannelButtonBackground");
    LoadIfMissing(shared.buttonBackgroundPressed, "ChannelButtonBackgroundPressed");
    LoadIfMissing(shared.input, "InputElement");
    LoadIfMissing(shared.output, "OutputElement");
    LoadIfMissing(shared.inputRecallSafe, "InputElementRecallSafe");
    LoadIfMissing(shared.outputRecallSafe, "OutputElementRecallSafe");
    m_NumberFont =
        wxFont(Scaled(20), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Helvetica");
    // The button takes the picture's size, or 30 by 30 when the picture could not be loaded.
    const wxSize buttonSize =
        shared.buttonBackground.IsOk() ? shared.buttonBackground.GetSize() : wxSize(30, 30);
    m_pChannelButton =
        new CCustomButton(this, kChannelButtonId, "None", wxPoint(5, 54), buttonSize, wxBORDER_NONE, true);
    if (shared.buttonBackground.IsOk())
        m_pChannelButton->SetImages(shared.buttonBackground, shared.buttonBackgroundPressed);
    m_pChannelButton->SetFont(
        wxFont(Scaled(10), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, wxEmptyString));
    m_pChannelButton->SetTextColor(wxColour(195, 195, 195));
    m_pChannelButton->SetLabel("None");
    // Starting the clock here also means that presses in the first half second after creation open
    // no menu.
    m_LastMenuTime = wxGetLocalTimeMillis();
    SetBackgroundColour(*wxBLACK);
}

// The last element to go replaces the whole record with an empty one, so the bitmaps are freed
// then and not at program exit. An element created later loads them again.
CIOElemBar::~CIOElemBar()
{
    SharedPictures& shared = Shared();
    if (--shared.elements == 0)
        shared = SharedPictures();
}

void CIOElemBar::EmptySlot(bool empty)
{
    m_bEmpty = empty;
    Show(!empty);
}

void CIOElemBar::SetSerialNo(int n)
{
    m_strNumber = wxString::Format("%d", n);
    Refresh(false);
}

// The result is 1 for an input rail and 2 for an output rail, as CreateIOElementsMenu reads it,
// and 0 when the parent is not a rail, which gives a menu without channels.
int CIOElemBar::GetRailType() const
{
    auto* rail = dynamic_cast<CIORail*>(GetParent());
    return rail != nullptr ? rail->GetRailSide() : 0;
}

// Looked up on each call instead of being kept, so no pointer goes stale when racks are added or
// removed. Any missing link in the chain gives null, which callers must expect.
CRackWrapper* CIOElemBar::GetRackWrapper() const
{
    auto* rail = dynamic_cast<CIORail*>(GetParent());
    CTrelliqContainer* container = rail != nullptr ? rail->GetContainer() : nullptr;
    if (container == nullptr || container->m_pTrelliqView == nullptr)
        return nullptr;
    return container->m_pTrelliqView->GetRackWrapper(m_nSlotIndex);
}

void* CIOElemBar::GetRackHandle() const
{
    CRackWrapper* strip = GetRackWrapper();
    return strip != nullptr ? strip->GetRackHandle() : nullptr;
}

// On failure info is all zero, that is mode 0 and channel 0, whereas no channel is written as -1.
// The return value is the only way to tell a failed read from real data.
bool CIOElemBar::ReadRackInfo(ZCTQ_RACK_INFO& info) const
{
    std::memset(&info, 0, sizeof info);
    void* rack = GetRackHandle();
    return rack != nullptr && TQCGetRackInfo(rack, &info) == 0;
}

// Adds the slot index and passes the request to the rail; without a rail nothing happens.
void CIOElemBar::SetRackChannel(int railType, int unused, int previous, int device, int channel, int mode,
                                int kind)
{
    if (auto* rail = dynamic_cast<CIORail*>(GetParent()))
        rail->SetRackChannel(railType, unused, previous, device, channel, mode, kind, m_nSlotIndex);
}

void CIOElemBar::SetRackMode(int oldMode, int newMode)
{
    if (auto* rail = dynamic_cast<CIORail*>(GetParent()))
        rail->SetRackMode(oldMode, newMode, m_nSlotIndex);
}

void CIOElemBar::SetDeviceName(const wxString& deviceName, bool)
{
    m_strDeviceName = deviceName;
    CRackWrapper* strip = GetRackWrapper();
    // An empty or missing slot keeps the label it had; the button is still updated below.
    if (strip != nullptr && !strip->IsEmptySlot())
    {
        ZCTQ_RACK_INFO info;
        ReadRackInfo(info);
        const int channel = m_bInputElement ? info.inputChannel : info.outputChannel;
        // Channels count from 0 and labels from 1. Channel 2 reads " 3/ 4" on a stereo rack (mode
        // 2). On a mono-to-stereo rack (mode 3) the output shows the pair, while the input shows
        // only " 3".
        if (channel == -1)
            m_strChannelLabel = "None";
        else if (info.mode == 2 || (info.mode == 3 && !m_bInputElement))
            m_strChannelLabel = wxString::Format("%2d/%2d", channel + 1, channel + 2);
        else
            m_strChannelLabel = wxString::Format("%2d", channel + 1);
    }
    SetChannelButtonLabel();
}

// Shows a channel the device has in bold grey and one it lacks in red italics, then writes the
// label, broken after the slash if it is too wide.
void CIOElemBar::SetChannelButtonLabel()
{
    wxFont font = m_pChannelButton->GetFont();
    bool onDevice = true;
    // Only a channel is compared with the device; "None" looks the same whatever the device has, so
    // the large device record is read only for a channel (adding many racks without channels stays
    // fast).
    if (m_strChannelLabel != "None" && !m_strChannelLabel.empty())
    {
        bool ok = false;
        const std::unique_ptr<ZCTQ_AUDIO_DEVICE_INFO> device = DeviceInfo(ok);
        CRackWrapper* strip = GetRackWrapper();
        if (strip != nullptr && !strip->IsEmptySlot())
        {
            int input = -1, output = -1;
            strip->GetRackChannels(&input, &output);
            // The index counts from 0, so on a device with 8 channels index 7 is present and index
            // 8 is not. If the device could not be read its counts are 0, and every assigned
            // channel shows as missing.
            onDevice =
                m_bInputElement ? input < device->inputChannelCount : output < device->outputChannelCount;
        }
    }
    font.SetStyle(onDevice ? wxFONTSTYLE_NORMAL : wxFONTSTYLE_ITALIC);
    font.SetWeight(onDevice ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    font.SetPointSize(Scaled(10));
    const wxColour colour = onDevice ? wxColour(195, 195, 195) : wxColour(255, 0, 0);
    // The toolkit's font and text work is slow: only what changed is given to the button, so
    // relabelling every element after each added rack stays cheap.
    const bool fontChanged = !SameLook(font, m_pChannelButton->GetFont());
    if (fontChanged)
        m_pChannelButton->SetFont(font);
    if (colour != m_pChannelButton->GetTextColor())
        m_pChannelButton->SetTextColor(colour);
    // The line break depends only on text and font, so a change of colour alone needs no new
    // measurement. m_strMeasuredLabel holds the unbroken text, because the button's own label may
    // contain a newline.
    if (!fontChanged && m_strChannelLabel == m_strMeasuredLabel)
        return;
    m_strMeasuredLabel = m_strChannelLabel;
    wxString label = m_strChannelLabel;
    int width = 0, height = 0;
    m_pChannelButton->GetTextExtent(label, &width, &height, nullptr, nullptr, &font);
    // A label such as "12/13" that is too wide becomes two lines, "12/" above "13".
    if (width > m_pChannelButton->GetClientSize().GetWidth())
        label.Replace("/", "/\n");
    m_pChannelButton->SetLabel(label);
}

// Reverses the numbering of CreateIOElementsMenu, where each pair of channels takes three ids: the
// pair, its first channel, its second. Offset 3 is the pair starting at channel 2, shown as "3/4";
// offset 4 is channel 2 alone; offset 5 is channel 3 alone, since 5 / 3 * 2 + 1 = 3.
void CIOElemBar::DecodeChannelMenuId(int id, int& kind, int& channel)
{
    const int offset = id - kFirstChannelId;
    kind = offset % 3 == 0 ? CRackWrapper::kChannelPair : CRackWrapper::kSingleChannel;
    channel = offset / 3 * 2 + (offset % 3 == 2 ? 1 : 0);
}

// Fills the caller's menu and returns false if the engine cannot supply the operation mode or the
// device. The menu may then be half filled and should not be shown.
bool CIOElemBar::CreateIOElementsMenu(wxMenu* menu)
{
    if (menu == nullptr)
        return false;
    ZCStMenuColumnBreaker breaker(menu, this);
    auto* modes = new wxMenu;
    modes->Append(kMenuMono, "Switch to Mono", "");
    modes->Append(kMenuStereo, "Switch to Stereo", "");
    modes->Append(kMenuMonoToStereo, "Switch to Mono-to-Stereo", "");
    int operationMode = 0;
    if (TQCGetOperationMode(Engine(), &operationMode) != 0)
    {
        ELEMENT_LOG("Failed to get current Operation Mode");
        // The submenu has no owner until it is appended to the menu below, so it must be deleted
        // by hand on this path.
        delete modes;
        return false;
    }
    // Modes and channels can be changed only in operation mode 0; in any other the entries are
    // still listed but greyed.
    const bool setup = operationMode == 0;
    for (int id : {kMenuMono, kMenuStereo, kMenuMonoToStereo})
        modes->Enable(id, setup);
    ZCTQ_RACK_INFO info;
    // The menu ids double as rack modes, so the rack's present mode is also the id of the entry to
    // grey. Changing those ids would break this line.
    if (ReadRackInfo(info) && info.mode >= kMenuMono && info.mode <= kMenuMonoToStereo)
        modes->Enable(info.mode, false);
    menu->Append(wxID_ANY, "Switch Rack", modes, "");
    menu->AppendSeparator();
    menu->Append(kMenuNone, "None", "");
    menu->Enable(kMenuNone, setup);
    bool ok = false;
    const std::unique_ptr<ZCTQ_AUDIO_DEVICE_INFO> device = DeviceInfo(ok);
    if (!ok)
        return false;
    const int rail = GetRailType();
    int count = rail == 1 ? device->inputChannelCount : rail == 2 ? device->outputChannelCount : 0;
    // Keeps the ids bounded: 256 channels are 128 pairs and use 384 ids, offsets 0 to 383.
    count = std::max(0, std::min(count, 256));
    int k = 0;
    for (int i = 0; i < count; ++i)
    {
        if (i % 2 == 0)
        {
            // Asked once per pair, ahead of its three entries, not before each single entry.
            breaker.BreakIfNeeded(3);
            menu->Append(kFirstChannelId + k, wxString::Format("%d/%d", i + 1, i + 2), "");
            menu->Enable(kFirstChannelId + k, setup);
            menu->Append(kFirstChannelId + k + 1, wxString::Format("      %2d", i + 1), "");
            menu->Enable(kFirstChannelId + k + 1, setup);
            k += 2;
        }
        else
        {
            menu->Append(kFirstChannelId + k, wxString::Format("      %2d", i + 1), "");
            menu->Enable(kFirstChannelId + k, setup);
            k += 1;
        }
    }
    return true;
}

void CIOElemBar::OnChannelButtonDown(wxCommandEvent&)
{
    const wxLongLong now = wxGetLocalTimeMillis();
    // The click that closed the menu must not open it again.
    if (now < m_LastMenuTime || now - m_LastMenuTime < 501)
        return;
    wxMenu menu;
    if (CreateIOElementsMenu(&menu))
    {
        // The button may hold the mouse from the press that brought us here; it is released so the
        // menu can receive the mouse, and checked again once the menu has closed.
        if (m_pChannelButton->HasCapture())
            m_pChannelButton->ReleaseMouse();
        PopupMenu(&menu);
        // PopupMenu returns only after the menu has closed, so the pause is counted from the
        // closing and not from the opening.
        m_LastMenuTime = wxGetLocalTimeMillis();
        if (m_pChannelButton->HasCapture())
            m_pChannelButton->ReleaseMouse();
    }
}

void CIOElemBar::OnPopupMenuItemClick(wxCommandEvent& event)
{
    int kind = 0, channel = 0;
    DecodeChannelMenuId(event.GetId(), kind, channel);
    ZCTQ_RACK_INFO info;
    ReadRackInfo(info);
    int operationMode = 0;
    // Only outputs are checked for another user; an input is assigned without a question. A false
    // result means there is nothing to do or the user declined, and the rack stays as it is.
    if (!m_bInputElement && TQCGetOperationMode(Engine(), &operationMode) == 0 &&
        !CheckAndUnassignInUseOutChannel(info, kind, channel))
        return;
    // Read again because the question and the unassigning above come between. The previous channel
    // is taken from the first reading, the mode from the second.
    ZCTQ_RACK_INFO now;
    ReadRackInfo(now);
    if (m_bInputElement)
        SetRackChannel(1, 0, info.inputChannel, 0, channel, now.mode, kind);
    else
        SetRackChannel(2, 0, info.outputChannel, 0, channel, now.mode, kind);
}

// Returns true when the output may be assigned, after taking it from other racks if the user
// agrees. Nothing is unassigned before the answer is yes.
bool CIOElemBar::CheckAndUnassignInUseOutChannel(const ZCTQ_RACK_INFO& info, const int& kind,
                                                 const int& channel)
{
    // The same first channel is no change only if the width fits too: a single channel for a mono
    // rack, a pair for the two modes with a stereo output.
    const bool matchesMode = (kind == CRackWrapper::kSingleChannel && info.mode == 1) ||
                             (kind == CRackWrapper::kChannelPair && (info.mode == 2 || info.mode == 3));
    if (matchesMode && channel == info.outputChannel)
        return false;
    if (gpTheApp == nullptr)
        return true;
    ZCTQ_RACK_INFO a, b;
    std::memset(&a, 0, sizeof a);
    std::memset(&b, 0, sizeof b);
    // a describes the rack on the chosen channel, b the one on the second channel of a pair; b is
    // not looked up for a single channel.
    bool hasA = gpTheApp->IsOutputChannelUsed(channel, a);
    bool hasB = kind == CRackWrapper::kChannelPair && gpTheApp->IsOutputChannelUsed(channel + 1, b);
    // The rack being changed does not compete with itself: a stereo rack moving from 3/4 to 4/5
    // already holds channel 4.
    if (hasA && a.rackIndex == info.rackIndex)
        hasA = false;
    // One rack may hold both channels of the pair; dropping b then names it once in the question
    // and unassigns it once.
    if (hasB && (b.rackIndex == info.rackIndex || (hasA && b.rackIndex == a.rackIndex)))
        hasB = false;
    if (!hasA && !hasB)
        return true;
    auto name = [](const ZCTQ_RACK_INFO& r) { return TQFieldText(r.name); };
    wxString question;
    if (hasA && hasB)
        question = wxString::Format("This output is used by Rack %d \"%s\" and Rack %d \"%s\". Do you want "
                                    "to assign it to this Rack instead?",
                                    a.rackIndex + 1, name(a), b.rackIndex + 1, name(b));
    else
    {
        const ZCTQ_RACK_INFO& holder = hasA ? a : b;
        question =
            wxString::Format("This output is used by Rack %d \"%s\". Do you want to assign it to this Rack "
                             "instead?",
                             holder.rackIndex + 1, name(holder));
    }
    if (TQWxMsgBox(question, "Rack Output Re-assignment", wxYES_NO | wxNO_DEFAULT, nullptr) != wxYES)
        return false;
    if (hasA)
        UnassignOutputChannel(a);
    if (hasB)
        UnassignOutputChannel(b);
    return true;
}

// Works on another rack, so the wrapper is looked up by info.rackIndex and not by this element's
// slot. The input is passed back as it was and the output becomes -1, so the rack loses a whole
// pair even if only one of its channels was wanted.
void CIOElemBar::UnassignOutputChannel(ZCTQ_RACK_INFO& info)
{
    auto* rail = dynamic_cast<CIORail*>(GetParent());
    CTrelliqContainer* container = rail != nullptr ? rail->GetContainer() : nullptr;
    CRackWrapper* strip = container != nullptr && container->m_pTrelliqView != nullptr
                              ? container->m_pTrelliqView->GetRackWrapper(info.rackIndex)
                              : nullptr;
    if (strip != nullptr)
        strip->SetRackChannels(0, info.inputChannel, 0, -1);
}

// The present mode is read first because the rail is given both the old and the new one.
void CIOElemBar::SwitchTo(int mode)
{
    ZCTQ_RACK_INFO info;
    ReadRackInfo(info);
    SetRackMode(info.mode, mode);
}

void CIOElemBar::OnMnuSwitchToMono(wxCommandEvent&)
{
    SwitchTo(1);
}

void CIOElemBar::OnMnuSwitchToStereo(wxCommandEvent&)
{
    SwitchTo(2);
}

void CIOElemBar::OnMnuSwitchMonoToStereo(wxCommandEvent&)
{
    SwitchTo(3);
}

// Channel -1 clears the assignment on this element's own side and leaves the other side alone.
// Unlike a channel choice it needs no check for other racks.
void CIOElemBar::OnMnuNone(wxCommandEvent&)
{
    ZCTQ_RACK_INFO info;
    ReadRackInfo(info);
    if (m_bInputElement)
        SetRackChannel(1, 0, info.inputChannel, 0, -1, info.mode, info.mode);
    else
        SetRackChannel(2, 0, info.outputChannel, 0, -1, info.mode, info.mode);
}

// Does not select anything itself: it sends the rack's index and the kind of mouse action to the
// rack's view. A missing or empty slot sends nothing.
void CIOElemBar::SendSelection(int mouseKind)
{
    CRackWrapper* strip = GetRackWrapper();
    if (strip == nullptr || strip->IsEmptySlot())
        return;
    CTrelliqView::CEVT_OBJ payload;
    payload.m_nActionCode = TQACTION_SELECT_RACK;
    payload.m_nRackIndex = strip->GetRackIndex();
    payload.m_nValue = mouseKind;
    TQWxSendCustomEvent(strip->GetView(), wxEVT_TRELLIQ_ACTION, -1, &payload);
}

void CIOElemBar::OnLeftDown(wxMouseEvent&)
{
    SendSelection(CTrelliqView::MOUSE_BUTTON_PRESSED);
}

void CIOElemBar::OnLeftUp(wxMouseEvent&)
{
    SendSelection(CTrelliqView::MOUSE_BUTTON_RELEASED);
}

void CIOElemBar::OnContextMenu(wxContextMenuEvent&)
{
    CRackWrapper* strip = GetRackWrapper();
    if (strip == nullptr || strip->IsEmptySlot())
        return;
    // The selection is sent before the menu opens, so the press is reported for the same rack the
    // menu belongs to.
    SendSelection(CTrelliqView::MOUSE_BUTTON_PRESSED);
    strip->OpenRackMenu(false);
}

void CIOElemBar::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBackground(*wxBLACK_BRUSH);
    // OnEraseBackground does nothing, so the whole area must be filled here or old pixels would
    // remain.
    dc.Clear();
    const SharedPictures& shared = Shared();
    CRackWrapper* strip = GetRackWrapper();
    // Recall-safe and selected are asked for on each paint, so a change of either needs only a
    // Refresh to show.
    const bool recallSafe = strip != nullptr && !strip->IsEmptySlot() && strip->IsRecallSafe();
    const wxBitmap& picture = m_bInputElement ? (recallSafe ? shared.inputRecallSafe : shared.input)
                                              : (recallSafe ? shared.outputRecallSafe : shared.output);
    if (picture.IsOk())
        dc.DrawBitmap(picture, 0, 1, false);
    dc.SetFont(m_NumberFont);
    dc.SetTextForeground(wxColour(255, 255, 255));
    const wxSize client = GetClientSize();
    const wxSize text = dc.GetTextExtent(m_strNumber);
    // Centred and then moved 2 pixels right: a number 22 wide in a client area of 40 starts at x
    // 11.
    dc.DrawText(m_strNumber, (client.GetWidth() - text.GetWidth()) / 2 + 2, 16);
    const bool selected = strip != nullptr && strip->IsSelected() && gpTheApp != nullptr &&
                          gpTheApp->m_nViewMode == TRELLIQVIEW_MODE_NORMAL;
    // The border is yellow only for a selected rack in the normal view mode; otherwise the same
    // lines are drawn in black.
    dc.SetPen(wxPen(selected ? wxColour(255, 240, 0) : *wxBLACK, 1, wxPENSTYLE_SOLID));
    const int w = client.GetWidth(), h = client.GetHeight();
    dc.DrawLine(0, 0, w, 0);
    dc.DrawLine(0, h - 1, w, h - 1);
    // Only three sides are drawn: an input element closes the border on its left, an output
    // element on its right, and the opposite side stays open.
    if (m_bInputElement)
        dc.DrawLine(0, 0, 0, h - 1);
    else
        dc.DrawLine(w - 1, 0, w - 1, h - 1);
    dc.SetPen(*wxTRANSPARENT_PEN);
}

void CIOElemBar::OnEraseBackground(wxEraseEvent&) {}
