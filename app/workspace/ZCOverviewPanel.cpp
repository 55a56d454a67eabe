/*
 * Paints and runs the small overview tile of one rack: number, name, three toggle buttons, input
 * and output LEDs and eight plug-in LEDs. Engine readings arrive through
 * UpdateAudioLevelAndPluginsStatus, become LED states, and cause one repaint if a state changed.
 * User input goes the other way: clicks become selection actions or clicks on the owning strip,
 * and double clicks open a plug-in after switching to the rack mode. The tiles share one set of
 * pictures, to which the LEDs hold plain pointers, so the set must outlive the last paint.
 */
#include "app/texts/TQGuiTexts.h"
#include "app/workspace/ZCOverviewPanel.h"

#include "app/controls/CCustomButton.h"
#include "app/controls/CInPlaceTextEdit.h"
#include "app/controls/CTxtEditHelper.h"
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/base/TQFrameFace.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "engineapi/TQCApi.h"

#include <wx/dcclient.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{

void* Engine()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

#define TILE_LOG(text) TQ_SHELL_LOG(Engine(), 3, text)

// Positions in pixels from the tile's top left corner; the LED and button sizes come from the
// loaded pictures.
const wxPoint NAME_POS(4, 4);
const wxPoint ON_POS(19, 22);
const wxPoint BYPASS_POS(37, 22);
const wxPoint MUTE_POS(78, 22);
const wxRect NUM_RECT(1, 22, 17, 14);
const wxPoint INPUT_POS(4, 40);
const wxPoint OUTPUT_POS(120, 40);
const wxPoint RACKS_POS(21, 41);
const wxColour RACKNAME_BACKGROUND(253, 252, 218);
const wxColour RACKNAME_FOREGROUND(255, 255, 255);
const wxColour RACKNUM_FOREGROUND(255, 255, 255);

// The button ids tie the controls made in CreateGUIControls to the event table, so both must
// change together. The last entry is a time in milliseconds, not an id.
enum
{
    kNameButtonId = 1,
    kOnOffButtonId = 14,
    kBypassButtonId = 15,
    kMuteButtonId = 16,
    kClipHoldMs = 2000
};

int Scaled(int points)
{
    const double scale = gpTheApp != nullptr ? gpTheApp->m_fFontScale : 1.0;
    return static_cast<int>(std::lround(points * scale));
}

// The pictures every tile shares, from the first tile built until DeleteStaticBitmaps.
struct TilePictures
{
    std::unique_ptr<wxBitmap> background, backgroundRecallSafe;
    // Indexes 0 to 15 are the rack groups, loaded from resources numbered 1 to 16; index 16 is the
    // picture for a rack without a group.
    std::unique_ptr<wxBitmap> names[17];
    // none, on, off, clip; normal and recall-safe.
    std::unique_ptr<wxBitmap> io[2][4];
    // The first index is 0 for normal and 1 for recall-safe; the second follows kLookNames.
    std::unique_ptr<wxBitmap> plug[2][4];
};

// The set is created on the first call, not at program start, so no bitmap is made before a tile
// needs it.
TilePictures& Pictures()
{
    static TilePictures pictures;
    return pictures;
}

// Fills an empty slot only, so later tiles reuse the first tile's pictures. A failed load still
// leaves a bitmap object in the slot: it isn't tried again, and users must test IsOk, not just the
// pointer.
void Load(std::unique_ptr<wxBitmap>& slot, const wxString& name)
{
    if (!slot)
        slot = std::make_unique<wxBitmap>(wxXmlResource::Get()->LoadBitmap(name));
}

// The order matters: it sets the second index of the io and plug pictures, which Draw later picks
// by LED_STATE. Reordering either one shows the wrong lamp.
const char* const kLookNames[4] = {"None", "On", "Off", "Clip"};

wxSize SizeOf(const std::unique_ptr<wxBitmap>& bitmap, const wxSize& fallback)
{
    return bitmap && bitmap->IsOk() ? bitmap->GetSize() : fallback;
}

} // namespace

// Stores borrowed pointers and copies nothing. A null or invalid picture leaves the earlier one in
// place, so a look with no recall-safe picture keeps its normal one.
void ZCOverviewPanel::TQOverviewLED::SetBitmaps(const wxBitmap* none, const wxBitmap* on, const wxBitmap* off,
                                                const wxBitmap* clip)
{
    const wxBitmap* given[4] = {none, on, off, clip};
    for (int i = 0; i < 4; ++i)
        if (given[i] != nullptr && given[i]->IsOk())
            bitmaps[i] = given[i];
}

// The timer entry takes wxID_ANY because the ten LED timers share one handler, which tells them
// apart by id.
wxBEGIN_EVENT_TABLE(ZCOverviewPanel, wxPanel) EVT_ERASE_BACKGROUND(ZCOverviewPanel::OnEraseBackground)
    EVT_PAINT(ZCOverviewPanel::OnPaint) EVT_LEFT_DCLICK(ZCOverviewPanel::OnDClick)
        EVT_LEFT_DOWN(ZCOverviewPanel::OnLeftDown) EVT_LEFT_UP(ZCOverviewPanel::OnLeftUp)
            EVT_CONTEXT_MENU(ZCOverviewPanel::OnContextMenu) EVT_MOTION(ZCOverviewPanel::OnMouseMove)
                EVT_COMMAND(kOnOffButtonId, wxEVT_CUSTOMBUTTON_CLICKED, ZCOverviewPanel::OnRackOnOffToggle)
                    EVT_COMMAND(kBypassButtonId, wxEVT_CUSTOMBUTTON_CLICKED,
                                ZCOverviewPanel::OnRackBypassToggle)
                        EVT_COMMAND(kMuteButtonId, wxEVT_CUSTOMBUTTON_CLICKED,
                                    ZCOverviewPanel::OnRackMuteToggle)
                            EVT_TIMER(wxID_ANY, ZCOverviewPanel::OnClipTimer) wxEND_EVENT_TABLE()

                                ZCOverviewPanel::ZCOverviewPanel(wxWindow* parent, wxWindowID id,
                                                                 const wxPoint& pos, const wxSize& size,
                                                                 long style)
    : wxPanel(parent, id, pos, size, style), m_pStrip(dynamic_cast<CRackWrapper*>(parent)),
      m_pNameButton(nullptr), m_pNameEditor(nullptr), m_pOnOffButton(nullptr), m_pBypassButton(nullptr),
      m_pMuteButton(nullptr), m_nNameBackground(16), m_nPaintCount(0)
{
    // With this style the paint handler must cover the whole tile, as the toolkit clears nothing
    // beforehand.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Each timer's id is the index of its LED in m_LEDs; OnClipTimer depends on that.
    for (int i = 0; i < 10; ++i)
        m_LEDs[i].timer.SetOwner(this, i);
    CreateGUIControls();
}

// The editor was pushed onto the name button as an event handler, so it has to come off the button
// before it is deleted. The button is still alive here, because child windows are destroyed later,
// by the base class.
ZCOverviewPanel::~ZCOverviewPanel()
{
    if (m_pNameEditor != nullptr && m_pNameButton != nullptr)
    {
        m_pNameButton->RemoveEventHandler(m_pNameEditor);
        delete m_pNameEditor;
        m_pNameEditor = nullptr;
    }
    for (TQOverviewLED& led : m_LEDs)
        led.timer.Stop();
}

// Builds the tile once, from the constructor. The pictures come first because the tile, the LEDs
// and the buttons take their sizes from them; the fallback sizes apply when a picture didn't load.
void ZCOverviewPanel::CreateGUIControls()
{
    const char* buttons[12] = {
        "OverviewRackOff",   "OverviewRackOn",   "OverviewRackOffPressed",   "OverviewRackOnPressed",
        "OverviewBypassOff", "OverviewBypassOn", "OverviewBypassOffPressed", "OverviewBypassOnPressed",
        "OverviewMuteOff",   "OverviewMuteOn",   "OverviewMuteOffPressed",   "OverviewMuteOnPressed"};
    // Four pictures per button in the order off, on, off pressed, on pressed; makeToggle relies on
    // this grouping.
    for (int i = 0; i < 12; ++i)
        m_ButtonBitmaps[i] = TQSharedResourceBitmap(buttons[i]);
    TilePictures& p = Pictures();
    Load(p.background, "OverviewBackground");
    Load(p.backgroundRecallSafe, "OverviewBackgroundRecallSafe");
    SetClientSize(SizeOf(p.background, wxSize(136, 54)));
    for (int look = 0; look < 4; ++look)
    {
        Load(p.io[0][look], wxString("OverviewInput") + kLookNames[look]);
        Load(p.io[1][look], wxString("OverviewInput") + kLookNames[look] + "RecallSafe");
        Load(p.plug[0][look], wxString("OverviewPlug") + kLookNames[look]);
        Load(p.plug[1][look], wxString("OverviewPlug") + kLookNames[look] + "RecallSafe");
    }
    for (int n = 1; n <= 16; ++n)
        Load(p.names[n - 1], wxString::Format("OverviewRackBackgroundGroup%d", n));
    Load(p.names[16], "OverviewRackNameBackground");

    const wxFont fontA(Scaled(10), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial");
    const wxFont fontB(Scaled(12), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial");
    SetFont(fontB);
    SetForegroundColour(RACKNUM_FOREGROUND);

    // LED 0 is the input and LED 1 the output. Both start with the normal pictures until
    // SetRackRecallSafeStatus swaps them.
    const wxSize ioSize = SizeOf(p.io[0][0], wxSize(12, 9));
    for (int i = 0; i < 2; ++i)
    {
        TQOverviewLED& led = m_LEDs[i];
        const wxPoint at = i == 0 ? INPUT_POS : OUTPUT_POS;
        led.x = at.x;
        led.y = at.y;
        led.width = ioSize.GetWidth();
        led.height = ioSize.GetHeight();
        led.SetBitmaps(p.io[0][0].get(), p.io[0][1].get(), p.io[0][2].get(), p.io[0][3].get());
    }

    // The dereference holds even after a failed load, since Load leaves an object in the slot
    // either way.
    const wxBitmap& noGroup = *p.names[16];
    m_pNameButton = new CCustomButton(this, kNameButtonId, "Untitled", NAME_POS,
                                      SizeOf(p.names[16], wxSize(128, 15)), wxBORDER_NONE, true);
    m_pNameButton->SetImages(noGroup, noGroup);
    m_pNameButton->SetFont(fontA);
    m_pNameButton->SetTextColor(RACKNAME_FOREGROUND);
    m_pNameEditor = new CInPlaceTextEdit(m_pNameButton, 63);
    if (CTxtEditHelper* box = m_pNameEditor->GetEditBox())
    {
        box->SetFont(fontA);
        box->SetBackgroundColour(RACKNAME_BACKGROUND);
        box->SetForegroundColour(RACKNAME_FOREGROUND);
    }
    // The editor reports its begin, end and query steps under these action codes.
    m_pNameEditor->SetEventIDs(TQACTION_NAME_EDIT_BEGIN, TQACTION_NAME_EDIT_END, TQACTION_NAME_EDIT_QUERY);
    m_pNameButton->PushEventHandler(m_pNameEditor);

    // The argument first is the index of a button's off picture: for bypass it is 4, so 4 and 5
    // are the normal off and on pictures and 6 and 7 the pressed ones.
    auto makeToggle = [this](int id, const wxPoint& at, int first)
    {
        const wxSize size =
            m_ButtonBitmaps[first + 1].IsOk() ? m_ButtonBitmaps[first + 1].GetSize() : wxSize(15, 14);
        auto* button = new CCustomButton(this, id, "", at, size, wxBORDER_NONE, true);
        button->SetImages(m_ButtonBitmaps[first], m_ButtonBitmaps[first + 1]);
        button->ToggleButton(true, false, m_ButtonBitmaps[first + 2], m_ButtonBitmaps[first + 3]);
        return button;
    };
    m_pOnOffButton = makeToggle(kOnOffButtonId, ON_POS, 0);
    m_pBypassButton = makeToggle(kBypassButtonId, BYPASS_POS, 4);
    m_pMuteButton = makeToggle(kMuteButtonId, MUTE_POS, 8);

    const wxSize plugSize = SizeOf(p.plug[0][0], wxSize(10, 7));
    for (int j = 0; j < 8; ++j)
    {
        // Plug-in slot j lives in LED 2 + j, with a gap of two pixels between neighbours. With the
        // fallback width of 10, slot 3 starts at 21 + 3 * 12 = 57.
        TQOverviewLED& led = m_LEDs[2 + j];
        led.x = RACKS_POS.x + j * (plugSize.GetWidth() + 2);
        led.y = RACKS_POS.y;
        led.width = plugSize.GetWidth();
        led.height = plugSize.GetHeight();
        led.SetBitmaps(p.plug[0][0].get(), p.plug[0][1].get(), p.plug[0][2].get(), p.plug[0][3].get());
    }
}

// Frees the shared pictures by putting an empty set in their place; a tile built afterwards loads
// them anew. LEDs of existing tiles still point at the old pictures, so call this only when none
// of those tiles will paint again.
void ZCOverviewPanel::DeleteStaticBitmaps()
{
    Pictures() = TilePictures();
}

// Sets the button's look from the rack's state; this and the next two setters send nothing to the
// engine.
void ZCOverviewPanel::UpdateOnOffState(bool on)
{
    m_pOnOffButton->SetToggleState(on);
}

void ZCOverviewPanel::UpdateBypassState(bool on)
{
    m_pBypassButton->SetToggleState(on);
}

void ZCOverviewPanel::UpdateMuteState(bool on)
{
    m_pMuteButton->SetToggleState(on);
}

// Swaps the input and output pictures only. The background is chosen in Draw from the strip's own
// recall-safe state, so the strip should hold the new state before the repaint runs.
void ZCOverviewPanel::SetRackRecallSafeStatus(bool safe)
{
    TilePictures& p = Pictures();
    const int set = safe ? 1 : 0;
    for (int i = 0; i < 2; ++i)
        m_LEDs[i].SetBitmaps(p.io[set][0].get(), p.io[set][1].get(), p.io[set][2].get(), p.io[set][3].get());
    Refresh(false);
}

// Slots outside 0 to 7 are ignored. This requests no repaint, so the new pictures appear with the
// next one.
void ZCOverviewPanel::SetPluginRecallSafeStatus(int slot, bool safe)
{
    if (slot < 0 || slot > 7)
        return;
    TilePictures& p = Pictures();
    const int set = safe ? 1 : 0;
    m_LEDs[2 + slot].SetBitmaps(p.plug[set][0].get(), p.plug[set][1].get(), p.plug[set][2].get(),
                                p.plug[set][3].get());
}

// Groups run from 0 to 15; any other value, such as -1, selects picture 16, the one for no group.
void ZCOverviewPanel::SetGroupInfo(int group)
{
    m_nNameBackground = group >= 0 && group <= 15 ? group : 16;
    const std::unique_ptr<wxBitmap>& picture = Pictures().names[m_nNameBackground];
    if (picture)
        m_pNameButton->SetImages(*picture, *picture);
    m_pNameButton->Refresh(false);
}

// The button gets a name cut to its width, while the editor gets the full one, so editing never
// starts from the shortened text. The tooltip is read back from the engine, not taken from the
// argument.
void ZCOverviewPanel::UpdateRackName(const wxString& name)
{
    m_pNameButton->SetLabel(GetTruncatedStringToFitInWindow(m_pNameButton, name));
    m_pNameEditor->SetValue(name);
    UpdateToolTip();
}

// The index counts from zero and the shown number from one, so index 0 gives "1". A rejected index
// leaves the old number, and the new text shows with the next paint.
void ZCOverviewPanel::UpdateID(int index)
{
    CTrelliqView* view = m_pStrip != nullptr ? m_pStrip->GetView() : nullptr;
    if (index < 0 || (view != nullptr && index > view->GetSlotCount()))
        return;
    m_strNumber = wxString::Format("%d", index + 1);
}

// Must run before the state becomes LED_CLIP, because it saves the current state for OnClipTimer
// to put back. A further clip restarts the timer, so the hold lasts 2000 ms from the latest one.
void ZCOverviewPanel::StartHold(TQOverviewLED& led)
{
    led.preClipState = led.state;
    led.hold = true;
    led.timer.StartOnce(kClipHoldMs);
}

// Stores the state and tells whether it differs from the last one applied. The result lets
// ApplyLevels leave out repaints when a reading repeats the previous one.
bool ZCOverviewPanel::ApplyState(TQOverviewLED& led, LED_STATE state)
{
    led.state = state;
    if (led.shownState == state)
        return false;
    led.shownState = state;
    return true;
}

// Update paints at once instead of waiting for the event loop. While the window is frozen only the
// request is made, and painting follows later.
void ZCOverviewPanel::RepaintNow()
{
    Refresh(false);
    if (!IsFrozen())
        Update();
}

// Index 0 is the input and 1 the output. A level of 0.0 or more clips, one above -30.0 is on, and
// the rest are off: -12.0 lights the LED, exactly -30.0 does not.
bool ZCOverviewPanel::UpdateIOLEDStatus(double level, int index)
{
    TQOverviewLED& led = m_LEDs[index];
    LED_STATE state = LED_OFF;
    if (level >= 0.0)
    {
        StartHold(led);
        state = LED_CLIP;
    }
    else if (level > -30.0)
        state = LED_ON;
    return ApplyState(led, state);
}

// The slot isn't checked here; it must be 0 to 7, as the loop in ApplyLevels ensures.
bool ZCOverviewPanel::UpdatePluginLEDStatus(LED_STATE state, int slot)
{
    TQOverviewLED& led = m_LEDs[2 + slot];
    if (state == LED_CLIP)
        StartHold(led);
    return ApplyState(led, state);
}

// Fetches one reading for the strip's rack. If the engine reports an error, the LEDs keep their
// last states.
void ZCOverviewPanel::UpdateAudioLevelAndPluginsStatus()
{
    void* rack = m_pStrip != nullptr ? m_pStrip->GetRackHandle() : nullptr;
    ZCTQ_AUDIO_LEVELS_AND_PLUGIN_STATES levels;
    std::memset(&levels, 0, sizeof levels);
    if (TQCGetAudioLevelsAndPluginsStatus(rack, &levels) != 0)
    {
        TILE_LOG("TQCGetAudioLevelsAndPluginsStatus() failed!");
        return;
    }
    ApplyLevels(levels);
}

void ZCOverviewPanel::ApplyLevels(const ZCTQ_AUDIO_LEVELS_AND_PLUGIN_STATES& levels)
{
    // The tile is painted whole, so one repaint after the ten LEDs shows every change of the reading.
    bool changed = UpdateIOLEDStatus(std::max(levels.inputLevel1, levels.inputLevel2), 0);
    // The |= operator calls the function every time; a short-circuiting || would skip the
    // remaining LEDs after the first change.
    changed |= UpdateIOLEDStatus(std::max(levels.outputLevel1, levels.outputLevel2), 1);
    for (int j = 0; j < 8; ++j)
    {
        const auto& slot = levels.slots[j];
        LED_STATE state = LED_OFF;
        // The order of tests matters. An empty slot shows no lamp whatever its level, and clipping
        // needs both a level of at least 0.0 and a positive meter flag: level 1.0 with flag 0
        // falls through to on.
        if (!slot.populated)
            state = LED_NONE;
        else if (slot.level >= 0.0 && slot.meterFlag > 0)
            state = LED_CLIP;
        else if (slot.level > -30.0)
            state = LED_ON;
        changed |= UpdatePluginLEDStatus(state, j);
    }
    if (changed)
        RepaintNow();
}

// Ends the hold of the LED whose index is the timer id and restores the state saved by StartHold.
// Until then Draw shows the clip picture, even if newer readings have changed the state.
void ZCOverviewPanel::OnClipTimer(wxTimerEvent& event)
{
    const int id = event.GetId();
    if (id >= 0 && id <= 9)
    {
        m_LEDs[id].hold = false;
        m_LEDs[id].state = m_LEDs[id].preClipState;
    }
    RepaintNow();
}

// Puts the separator in front of a line only when text is already there, so a rack with an empty
// name gets no leading comma.
void ZCOverviewPanel::AppendToToolTip(wxString& text, const wxString& line) const
{
    if (!text.empty())
        text += ",\n";
    text += line;
}

void ZCOverviewPanel::UpdateToolTip()
{
    void* rack = m_pStrip != nullptr ? m_pStrip->GetRackHandle() : nullptr;
    ZCTQ_RACK_INFO info;
    std::memset(&info, 0, sizeof info);
    if (TQCGetRackInfo(rack, &info) != 0)
    {
        TILE_LOG("TQCGetRackInfo() failed,Unable to get rack information");
        return;
    }
    wxString text = TQFieldText(info.name);
    // Engine channels count from zero, the displayed ones from one. Mode 1 lists one input and one
    // output, mode 2 a pair of each, mode 3 one input and an output pair. In mode 2, input channel
    // 2 reads as 3, 4.
    const int i = info.inputChannel + 1;
    const int o = info.outputChannel + 1;
    switch (info.mode)
    {
    case 1:
        AppendToToolTip(text, wxString::Format("input %d", i));
        AppendToToolTip(text, wxString::Format("output %d", o));
        break;
    case 2:
        AppendToToolTip(text, wxString::Format("input  %d, %d", i, i + 1));
        AppendToToolTip(text, wxString::Format("output %d, %d", o, o + 1));
        break;
    case 3:
        AppendToToolTip(text, wxString::Format("input %d", i));
        AppendToToolTip(text, wxString::Format("output %d, %d", o, o + 1));
        break;
    default:
        break;
    }
    // The child controls get the same text, because the pointer over a child doesn't bring up the
    // tile's own tooltip.
    SetToolTip(text);
    m_pNameButton->SetToolTip(text);
    if (CTxtEditHelper* box = m_pNameEditor->GetEditBox())
        box->SetToolTip(text);
    m_pOnOffButton->SetToolTip(text);
    m_pBypassButton->SetToolTip(text);
    m_pMuteButton->SetToolTip(text);
}

// Asks the frame to show this strip's rack. The payload is deleted as soon as SwitchMode returns,
// so it is valid only during that call.
void ZCOverviewPanel::SwitchToRackMode()
{
    if (m_pStrip == nullptr || TQTheFrame() == nullptr)
        return;
    auto* payload = new CTrelliqView::CEVT_OBJ;
    payload->m_nActionCode = TQACTION_SHOW_OTHER_RACK;
    payload->m_nRackIndex = m_pStrip->GetRackIndex();
    payload->m_nValue = m_pStrip->GetRackIndex();
    TQTheFrame()->SwitchMode(TRELLIQVIEW_MODE_RACK, payload, false);
    delete payload;
}

void ZCOverviewPanel::OpenRackPlugin(bool)
{
    // The handle is taken before the mode switch and used after it, so the plug-in opened belongs
    // to the rack that was clicked.
    void* rack = m_pStrip != nullptr ? m_pStrip->GetRackHandle() : nullptr;
    if (rack == nullptr)
        return;
    SwitchToRackMode();
    // The index stays -1 unless the engine sets it, and then only the rack view is shown and no
    // plug-in opens.
    int index = -1;
    if (TQCGetFirstEnabledPluginIndex(rack, &index) != 0)
        TILE_LOG("Failed to get first enabled plug-in index...");
    if (index != -1)
        TQCOpenPlugUI(rack, index);
}

void ZCOverviewPanel::OnDClick(wxMouseEvent& event)
{
    const wxPoint at = event.GetPosition();
    const int plugWidth = m_LEDs[2].width;
    const int plugHeight = m_LEDs[2].height;
    const wxRect strip(RACKS_POS.x, RACKS_POS.y, RACKS_POS.x + 8 * plugWidth, RACKS_POS.y + 8 * plugHeight);
    if (!strip.Contains(at))
    {
        OpenRackPlugin(false);
        return;
    }
    for (int j = 0; j < 8; ++j)
    {
        if (!m_LEDs[2 + j].Rect().Contains(at))
            continue;
        void* rack = m_pStrip != nullptr ? m_pStrip->GetRackHandle() : nullptr;
        SwitchToRackMode();
        // Starts at the clicked slot and walks left to the nearest enabled plug-in: a click on
        // slot 5 with 5 and 4 disabled and 3 enabled opens slot 3. A failed query counts as
        // disabled, and if none is found just the mode changes.
        for (int slot = j; slot >= 0; --slot)
        {
            bool enabled = false;
            if (TQCIsPluginEnabled(rack, slot, &enabled) == 0 && enabled)
            {
                TQCOpenPlugUI(rack, slot);
                break;
            }
        }
        return;
    }
}

// Takes the focus for the tile itself, not for a child button, even when the slot is empty; the
// select action is sent for a filled slot only. The payload is a local object, so a receiver
// mustn't keep its pointer.
void ZCOverviewPanel::SelectOverviewPanel(int mouseKind)
{
    SetFocusIgnoringChildren();
    if (m_pStrip == nullptr || m_pStrip->IsEmptySlot())
        return;
    CTrelliqView::CEVT_OBJ payload;
    payload.m_nActionCode = TQACTION_SELECT_RACK;
    payload.m_nRackIndex = m_pStrip->GetRackIndex();
    payload.m_nValue = mouseKind;
    TQWxSendCustomEvent(this, wxEVT_TRELLIQ_ACTION, GetId(), &payload);
}

// Sends the strip a copy whose position is relative to the strip: a click at (5, 6) in a tile
// placed at (2, 3) arrives as (7, 9). The original event stays unchanged.
void ZCOverviewPanel::PassToStrip(wxMouseEvent& event)
{
    if (m_pStrip == nullptr)
        return;
    wxMouseEvent copy(event);
    copy.m_x += GetPosition().x;
    copy.m_y += GetPosition().y;
    copy.SetEventObject(m_pStrip);
    m_pStrip->GetEventHandler()->ProcessEvent(copy);
}

// The rack is selected before the strip sees the press. Unlike the release, a press on an empty
// slot is passed on too.
void ZCOverviewPanel::OnLeftDown(wxMouseEvent& event)
{
    SelectOverviewPanel(CTrelliqView::MOUSE_BUTTON_PRESSED);
    PassToStrip(event);
}

void ZCOverviewPanel::OnLeftUp(wxMouseEvent& event)
{
    if (m_pStrip == nullptr || m_pStrip->IsEmptySlot())
        return;
    SelectOverviewPanel(CTrelliqView::MOUSE_BUTTON_RELEASED);
    PassToStrip(event);
}

void ZCOverviewPanel::OnContextMenu(wxContextMenuEvent&)
{
    if (m_pStrip == nullptr)
        return;
    // A rack that is already selected sends no new select action before the menu opens.
    if (!m_pStrip->IsSelected())
        SelectOverviewPanel(CTrelliqView::MOUSE_BUTTON_PRESSED);
    auto* container = dynamic_cast<CTrelliqContainer*>(m_pStrip->GetView()->GetParent());
    if (container != nullptr && container->m_nSelectedItemForCopy != ZCClipboardType_Racks)
        container->SetSelectedItemForCopy(ZCClipboardType_Racks);
    m_pStrip->OpenRackMenu(true);
}

void ZCOverviewPanel::OnMouseMove(wxMouseEvent& event)
{
    if (GetParent() != nullptr)
        GetParent()->GetEventHandler()->ProcessEvent(event);
}

// Lets the strip do the work by sending it a click under the id of its own matching button, so the
// tile needs no engine call for toggles. All three buttons are then set again, as one toggle may
// affect the others' state.
void ZCOverviewPanel::ForwardToggle(int stripButtonId)
{
    if (m_pStrip == nullptr)
        return;
    TQWxSendCustomEvent(m_pStrip, wxEVT_CUSTOMBUTTON_CLICKED, stripButtonId, nullptr);
    // The button flipped itself; the engine may have refused, so it shows what the rack holds.
    UpdateOnOffState(m_pStrip->IsActive());
    UpdateBypassState(m_pStrip->IsBypass());
    UpdateMuteState(m_pStrip->IsMute());
}

void ZCOverviewPanel::OnRackOnOffToggle(wxCommandEvent&)
{
    ForwardToggle(6004);
}

void ZCOverviewPanel::OnRackBypassToggle(wxCommandEvent&)
{
    ForwardToggle(6005);
}

void ZCOverviewPanel::OnRackMuteToggle(wxCommandEvent&)
{
    ForwardToggle(6006);
}

// Paints from back to front: the background first, then the number and the LEDs on top of it. The
// name and the toggle buttons are child windows and paint themselves.
void ZCOverviewPanel::Draw(wxDC& dc)
{
    ++m_nPaintCount;
    TilePictures& p = Pictures();
    const bool recallSafe = m_pStrip != nullptr && m_pStrip->IsRecallSafe();
    const std::unique_ptr<wxBitmap>& background = recallSafe ? p.backgroundRecallSafe : p.background;
    if (background && background->IsOk())
        dc.DrawBitmap(*background, 0, 0, false);
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    dc.DrawLabel(m_strNumber, NUM_RECT, wxALIGN_CENTER);
    for (const TQOverviewLED& led : m_LEDs)
    {
        // A held clip takes precedence over the current state. If there is no usable clip picture,
        // the picture of the current state is drawn instead.
        const wxBitmap* picture =
            led.hold && led.bitmaps[LED_CLIP] != nullptr && led.bitmaps[LED_CLIP]->IsOk()
                ? led.bitmaps[LED_CLIP]
                : led.bitmaps[led.state];
        if (picture != nullptr && picture->IsOk())
            dc.DrawBitmap(*picture, led.x, led.y, false);
    }
}

void ZCOverviewPanel::OnEraseBackground(wxEraseEvent&) {}

void ZCOverviewPanel::OnPaint(wxPaintEvent&)
{
    // The toolkit delivers no erase event to a window with the custom background style: the tile
    // draws itself here.
    wxPaintDC dc(this);
    Draw(dc);
}
