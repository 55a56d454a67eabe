/*
 * Builds a row of picture buttons, a gauge and an LED from resource bitmaps and joins them to the
 * engine and the main frame. CreateChildControls must run before the bar shows anything: until
 * then the child pointers are null and the display methods return without effect. Clicks go out to
 * the frame or the application, while CPU load, alerts, the snapshot name and the LED are pushed
 * in by callers. The alert area is shared: CPU overload writes to it, one timer or a click empties
 * it, and the automixer mark lies on top of it.
 */
#include "app/texts/TQGuiTexts.h"
#include "app/windows/CStatusBar.h"

#include "app/controls/CCustomButton.h"
#include "app/controls/CCustomGauge.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/base/TQFrameFace.h"
#include "app/windows/CLEDBitmapWin.h"
#include "engineapi/TQCApi.h"

#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

// The ranges meet without a gap for whole percentages: 75 is green, 76 yellow, 100 red. The
// overload alert starts at 85, so it already appears while the load is in the yellow range. The
// error mark -1 lies in none of them.
const CCustomGauge::_RANGE_GAUGE_COLOR GAUGE_COLORS[3] = {
    {0, 75, wxColour(0, 255, 0)}, {76, 99, wxColour(255, 255, 0)}, {100, 1000, wxColour(255, 0, 0)}};
const wxColour CPU_OVERLOAD_TEXT_COLOR(255, 0, 0);
const wxString HELP_ALERT_AREA(' ', 90);

// Menu ids are handed out in sequence from 13, so 1000 stored snapshots take 13 to 1012. Ids for
// other controls have to stay outside the menu range, or the menu handler could take their menu
// events.
enum
{
    ID_SHOWCONFIG = 1,
    ID_ALERT = 6,
    ID_SNAPSHOTPANE = 8,
    ID_NAMEFIELD = 9,
    ID_PREV = 10,
    ID_NEXT = 11,
    ID_TAMSEL = 12,
    ID_FIRSTMENU = 13,
    ID_LASTMENU = 1013,
    ID_ALERTTIMER = 7
};

const int kAlertMilliseconds = 10000;
const int kDropoutMilliseconds = 2000;
const int kOverloadPercent = 85;

void* Engine()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

wxBitmap Picture(const char* name)
{
    return wxXmlResource::Get()->LoadBitmap(name);
}

// The nominal size is multiplied by the application's font scale and rounded: 11 at a scale of
// 1.25 gives 13.75, so 14 points. Without an application, or with a scale of zero or less, the
// nominal size is used.
wxFont BarFont(double nominal)
{
    const double scale = gpTheApp != nullptr && gpTheApp->m_fFontScale > 0 ? gpTheApp->m_fFontScale : 1.0;
    return wxFont(wxFontInfo(static_cast<int>(std::lround(nominal * scale)))
                      .Family(wxFONTFAMILY_SWISS)
                      .FaceName("Arial")
                      .Bold());
}

// A picture button of the bar, sized to its picture when the picture loads.
CCustomButton* PictureButton(wxWindow* parent, int id, const wxBitmap& normal, const wxBitmap& pressed,
                             const wxString& label = wxString())
{
    const wxSize size = normal.IsOk() ? normal.GetSize() : wxDefaultSize;
    auto* button = new CCustomButton(parent, id, label, wxDefaultPosition, size, wxBORDER_NONE, true);
    button->SetImages(normal, pressed);
    return button;
}

} // namespace

// Each width belongs to one control by position: CreateChildControls uses the indexes in the order
// in which it adds the controls. A control that is added, removed or moved there needs the same
// change here.
const int CStatusBar::kSlotWidths[13] = {187, 65, 84, 6, 157, 25, 38, 265, 48, 30, 26, 36, 46};

CStatusBar::CStatusBar(TQFrameFace* frame, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(frame, id, pos, size, style, "panel"), m_bTamselOn(false), m_pFrame(frame),
      m_pAlertArea(nullptr), m_pShowConfigButton(nullptr), m_pMIDILED(nullptr), m_pCPUGauge(nullptr),
      m_pSnapshotPaneButton(nullptr), m_pSnapshotNameField(nullptr), m_pPrevButton(nullptr),
      m_pNextButton(nullptr), m_pTamselIndicator(nullptr), m_pRow(nullptr), m_nChosenMenuId(-1),
      m_nNameWidth(136), m_nNameHeight(18), m_AlertTimer(this, ID_ALERTTIMER)
{
    SetWindowVariant(wxWINDOW_VARIANT_SMALL);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

CStatusBar::~CStatusBar()
{
    // The row is never handed to SetSizer, so the window does not own it and it has to be deleted
    // here. The child controls are still alive at this point, as the base class destroys them
    // later; deleting the sizer does not delete them.
    m_AlertTimer.Stop();
    delete m_pRow;
}

void CStatusBar::AddToRow(wxWindow* control, int slotWidth)
{
    m_pRow->Add(control, 0, wxFIXED_MINSIZE | wxALIGN_CENTER_VERTICAL);
    // The spacer fills what the control leaves of its slot: a control 20 wide in a slot of 25 gets
    // 5. A control wider than its slot gets no spacer and pushes the following ones to the right.
    const int pad = slotWidth - control->GetSize().GetWidth();
    if (pad > 0)
        m_pRow->AddSpacer(pad);
}

void CStatusBar::CreateChildControls()
{
    // The first button doubles as the mark that the controls exist, so a second call changes
    // nothing.
    if (m_pShowConfigButton != nullptr)
        return;
    m_Background = Picture("StatusBarBackground");
    m_SnapshotsBackground = Picture("SnapshotsBg");

    // The row keeps its fixed slots; Layout centres it in the bar's width, as two stretchable spacers
    // would, without ever squeezing it into a narrower bar.
    m_pRow = new wxBoxSizer(wxHORIZONTAL);

    const wxBitmap logo = Picture("TrelliqLogo");
    CCustomButton* appLogo = PictureButton(this, wxID_ANY, logo, logo);
    appLogo->ToggleButton(true, false, wxNullBitmap, wxNullBitmap);
    AddToRow(appLogo, kSlotWidths[0]);

    m_pShowConfigButton = PictureButton(this, ID_SHOWCONFIG, Picture("ConfigOn"), Picture("ShowOn"));
    m_pShowConfigButton->ToggleButton(true, true, Picture("ConfigOnPressed"), Picture("ShowOnPressed"));
    AddToRow(m_pShowConfigButton, kSlotWidths[1]);

    m_pSnapshotPaneButton =
        PictureButton(this, ID_SNAPSHOTPANE, Picture("SnapshotOff"), Picture("SnapshotOn"));
    m_pSnapshotPaneButton->ToggleButton(true, false, Picture("SnapshotOffPressed"),
                                        Picture("SnapshotOnPressed"));
    AddToRow(m_pSnapshotPaneButton, kSlotWidths[2]);

    const wxBitmap arrow = Picture("SnapshotArrow");
    AddToRow(PictureButton(this, wxID_ANY, arrow, arrow), kSlotWidths[3]);

    const wxBitmap nameBackground = Picture("SnapshotNameBg");
    const wxBitmap glyph = Picture("SnapshotNameDropdownArrow");
    const wxBitmap glyphPressed = Picture("SnapshotNameDropdownArrowPressed");
    // The picture's size replaces the constructor's 136 x 18 only when both pictures loaded. The
    // width later limits the text in SetSnapshotName and the height places the drop-down menu, so
    // both are kept as members.
    if (nameBackground.IsOk() && glyph.IsOk())
    {
        m_nNameWidth = nameBackground.GetWidth();
        m_nNameHeight = nameBackground.GetHeight();
    }
    const int glyphWidth = glyph.IsOk() ? glyph.GetWidth() : 18;
    m_pSnapshotNameField =
        new CCustomButton(this, ID_NAMEFIELD, wxString(), wxDefaultPosition,
                          wxSize(m_nNameWidth + glyphWidth, m_nNameHeight), wxBORDER_NONE, true);
    m_pSnapshotNameField->SetImages(nameBackground, nameBackground);
    m_pSnapshotNameField->SetFont(BarFont(11));
    m_pSnapshotNameField->SetTextColor(wxColour(255, 255, 255));
    m_pSnapshotNameField->m_nGlyphSide = 2;
    m_pSnapshotNameField->SetGlyph(glyph, glyphPressed);
    m_pSnapshotNameField->SetGlyphClicksOnly(true);
    m_pSnapshotNameField->SetTextAlignmentAndMargin(wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL, wxPoint(4, 2));
    AddToRow(m_pSnapshotNameField, kSlotWidths[4]);

    m_pPrevButton = PictureButton(this, ID_PREV, Picture("SnapshotPrevOff"), Picture("SnapshotPrevOn"));
    AddToRow(m_pPrevButton, kSlotWidths[5]);
    m_pNextButton = PictureButton(this, ID_NEXT, Picture("SnapshotNextOff"), Picture("SnapshotNextOn"));
    AddToRow(m_pNextButton, kSlotWidths[6]);

    const wxBitmap alertBackground = Picture("HelpAreaBackground");
    // The alert area starts with a label of 90 spaces; RemoveAlert later leaves it with an empty
    // one.
    m_pAlertArea = PictureButton(this, ID_ALERT, alertBackground, alertBackground, HELP_ALERT_AREA);
    m_pAlertArea->SetFont(BarFont(10));
    m_pAlertArea->SetTextColor(wxColour(220, 220, 220));
    m_pAlertArea->SetTextAlignmentAndMargin(wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL, wxPoint(4, 1));
    AddToRow(m_pAlertArea, kSlotWidths[7]);

    const wxBitmap remote = Picture("RemoteLabel");
    AddToRow(PictureButton(this, wxID_ANY, remote, remote), kSlotWidths[8]);

    const wxBitmap ledOff = Picture("RemoteLEDOff");
    // The LED and the gauge take fixed fallback sizes when their pictures are missing, so they
    // still occupy their slots.
    m_pMIDILED = new CLEDBitmapWin(this, wxID_ANY, wxDefaultPosition,
                                   ledOff.IsOk() ? ledOff.GetSize() : wxSize(27, 18));
    m_pMIDILED->SetBackgroundColour(wxColour(100, 100, 100));
    m_pMIDILED->SetBitmaps(Picture("RemoteLEDOn"), ledOff);
    AddToRow(m_pMIDILED, kSlotWidths[9]);

    const wxBitmap cpu = Picture("CPULabel");
    AddToRow(PictureButton(this, wxID_ANY, cpu, cpu), kSlotWidths[10]);

    const wxBitmap gaugeBackground = Picture("CPUGaugeBackground");
    const wxBitmap gaugeDrop = Picture("CPUGaugeBackgroundWithDrop");
    m_pCPUGauge = new CCustomGauge(this, wxID_ANY, wxDefaultPosition,
                                   gaugeBackground.IsOk() ? gaugeBackground.GetSize() : wxSize(36, 18),
                                   wxBORDER_NONE, gaugeBackground.IsOk() ? &gaugeBackground : nullptr,
                                   gaugeDrop.IsOk() ? &gaugeDrop : nullptr);
    m_pCPUGauge->SetColorRanges(GAUGE_COLORS, 3);
    m_pCPUGauge->SetFont(BarFont(11));
    AddToRow(m_pCPUGauge, kSlotWidths[11]);

    const wxBitmap maker = Picture("ZefraLogo");
    CCustomButton* makerLogo = PictureButton(this, wxID_ANY, maker, maker);
    makerLogo->ToggleButton(true, false, wxNullBitmap, wxNullBitmap);
    m_pRow->Add(makerLogo, 0, wxFIXED_MINSIZE | wxALIGN_CENTER_VERTICAL);
    m_pRow->AddSpacer(kSlotWidths[12] - makerLogo->GetSize().GetWidth());

    // The automixer mark sits at the right end of the alert area, outside the row.
    const wxBitmap tamsel = Picture("TamselONIndicator");
    const wxSize tamselSize = tamsel.IsOk() ? tamsel.GetSize() : wxSize(19, 16);
    const wxSize alertSize = m_pAlertArea->GetSize();
    // The mark is a child of the alert area, so its position is relative to that area: with an
    // area of 260 x 18 and a mark of 19 x 16 it sits at (241, 1). It stays hidden until
    // ShowTamselIndicationInStatusBar reads m_bTamselOn.
    m_pTamselIndicator = new CCustomButton(m_pAlertArea, ID_TAMSEL, wxString(),
                                           wxPoint(alertSize.GetWidth() - tamselSize.GetWidth(),
                                                   (alertSize.GetHeight() - tamselSize.GetHeight()) / 2),
                                           tamselSize, wxBORDER_NONE, true);
    m_pTamselIndicator->SetImages(tamsel, tamsel);
    m_pTamselIndicator->Hide();

    // The engine's mode sets the button's first state, with 1 as pressed and any other value as
    // released. If the query fails, the button keeps the state it was created with.
    int mode = 0;
    if (TQCGetOperationMode(Engine(), &mode) == 0)
        m_pShowConfigButton->SetToggleState(mode == 1);
    else
        TQ_SHELL_LOG(Engine(), 3, "Failed to get current Operation Mode");
    Layout();
}

// The row is positioned by hand because it is not the window's sizer. With a row of 1013, a bar of
// 1213 puts it at x = 100, while a bar of 900 gives a negative offset that is raised to 0. Before
// the row exists the base class does the layout.
bool CStatusBar::Layout()
{
    if (m_pRow == nullptr)
        return wxPanel::Layout();
    const wxSize client = GetClientSize();
    const wxSize row = m_pRow->CalcMin();
    const int x = std::max(0, (client.GetWidth() - row.GetWidth()) / 2);
    m_pRow->SetDimension(wxPoint(x, 0), wxSize(row.GetWidth(), client.GetHeight()));
    return true;
}

void CStatusBar::SetStatusBarAlert(const wxString& text, bool bold, const wxColour& colour)
{
    if (m_pAlertArea == nullptr)
        return;
    m_strAlertText = text;
    m_pAlertArea->SetLabel(text);
    // Each alert starts the 10 second countdown again, so a newer text gets its full time and is
    // not removed by the countdown of the one before.
    m_AlertTimer.StartOnce(kAlertMilliseconds);
    // Changing a copy of the current font alters just the weight and keeps the scaled size and the
    // face from BarFont.
    wxFont font = m_pAlertArea->GetFont();
    font.SetWeight(bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    m_pAlertArea->SetFont(font);
    m_pAlertArea->SetTextColor(colour);
}

// Reached from both the alert timer and a click on the area. After emptying the label it brings
// the automixer mark in line with m_bTamselOn and repaints the bar.
void CStatusBar::RemoveAlert()
{
    if (m_pAlertArea != nullptr)
        m_pAlertArea->SetLabel(wxString());
    ShowTamselIndicationInStatusBar();
}

void CStatusBar::GetCPUUsage()
{
    void* engine = Engine();
    if (engine == nullptr || m_pCPUGauge == nullptr)
        return;
    // The result of the call is not checked: if the engine writes nothing, -1 goes on to the gauge
    // as the error mark.
    int percent = -1;
    TQCGetCPUUsage(engine, &percent);
    ShowCPUUsage(percent);
}

void CStatusBar::ShowCPUUsage(int percent)
{
    if (m_pCPUGauge == nullptr)
        return;
    m_pCPUGauge->SetValue(percent);
    // While the load stays at 85 or more, each reading raises the alert again and restarts its
    // countdown, so the text goes about 10 seconds after the last high reading unless it is
    // clicked away.
    if (percent >= kOverloadPercent)
        SetStatusBarAlert("CPU Overload!", true, CPU_OVERLOAD_TEXT_COLOR);
}

void CStatusBar::IndicateDropout()
{
    if (m_pCPUGauge != nullptr)
        m_pCPUGauge->ForceBackgroundForTime(kDropoutMilliseconds);
}

void CStatusBar::SetSnapshotName(const wxString& name)
{
    if (m_pSnapshotNameField == nullptr)
        return;
    const wxFont font = m_pSnapshotNameField->GetFont();
    wxString shown = name;
    int width = 0;
    int height = 0;
    m_pSnapshotNameField->GetTextExtent(shown, &width, &height, nullptr, nullptr, &font);
    // Characters are taken off the end until the text fits the name field less 4 pixels, which is
    // 132 for the default width of 136. The test for an empty text ends the loop when not even one
    // character fits.
    while (!shown.empty() && width > m_nNameWidth - 4)
    {
        shown.RemoveLast();
        m_pSnapshotNameField->GetTextExtent(shown, &width, &height, nullptr, nullptr, &font);
    }
    m_pSnapshotNameField->SetLabel(shown);
}

void CStatusBar::StartBlinkingMIDILED()
{
    if (m_pMIDILED != nullptr)
        m_pMIDILED->StartBlinkingLED();
}

void CStatusBar::StopBlinkingMIDILED()
{
    if (m_pMIDILED != nullptr)
        m_pMIDILED->StopBlinkingLED();
}

void CStatusBar::UpdateShowConfigButtonBasedOnOperationMode()
{
    if (m_pShowConfigButton == nullptr)
        return;
    // The start value -1 and the two separate tests mean that only a reported 0 or 1 moves the
    // button. A failed query or another mode leaves it as it is.
    int mode = -1;
    if (TQCGetOperationMode(Engine(), &mode) != 0)
        return;
    if (mode == 1)
        m_pShowConfigButton->SetToggleState(true);
    else if (mode == 0)
        m_pShowConfigButton->SetToggleState(false);
}

// Callers set the public m_bTamselOn first and then call this. Update paints at once instead of
// waiting for the next paint event.
void CStatusBar::ShowTamselIndicationInStatusBar()
{
    if (m_pTamselIndicator != nullptr)
        m_pTamselIndicator->Show(m_bTamselOn);
    Refresh();
    Update();
}

void CStatusBar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    if (m_Background.IsOk() && m_Background.GetWidth() > 0)
    {
        const int w = m_Background.GetWidth();
        // Tiles run from the left edge past the right one: a bar of 1000 with a picture 300 wide
        // takes four tiles, the last one partly outside. At an exact multiple the extra tile falls
        // wholly outside.
        for (int i = 0; i <= client.GetWidth() / w; ++i)
            dc.DrawBitmap(m_Background, i * w, 0, false);
    }
    else
    {
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
    }
    if (m_SnapshotsBackground.IsOk() && m_pSnapshotPaneButton != nullptr)
        dc.DrawBitmap(m_SnapshotsBackground, m_pSnapshotPaneButton->GetPosition().x - 3, 4, false);
}

// Left empty because OnPaint covers the background itself; erasing first would only add flicker.
void CStatusBar::OnEraseBackground(wxEraseEvent&) {}

void CStatusBar::OnSize(wxSizeEvent&)
{
    Layout();
}

void CStatusBar::OnShowButtonToggle(wxCommandEvent&)
{
    // The button's new state is the request: pressed asks for mode 1, released for mode 0.
    if (gpTheApp != nullptr)
        gpTheApp->SetOperationMode(m_pShowConfigButton->GetToggleState() ? 1 : 0);
    // A switch the application refused leaves the engine where it was: the button follows the engine.
    UpdateShowConfigButtonBasedOnOperationMode();
}

void CStatusBar::OnSnapshotButtonClick(wxCommandEvent&)
{
    if (m_pFrame != nullptr)
        m_pFrame->ToggleSnapshotPane(m_pSnapshotPaneButton->GetToggleState());
}

void CStatusBar::OnSnapshotPrevButtonClick(wxCommandEvent&)
{
    if (m_pFrame != nullptr)
        m_pFrame->DoRecallPrev();
}

void CStatusBar::OnSnapshotNextButtonClick(wxCommandEvent&)
{
    if (m_pFrame != nullptr)
        m_pFrame->DoRecallNext();
}

int CStatusBar::FillSnapshotMenu(wxMenu& menu) const
{
    const int fieldWidth = m_pSnapshotNameField != nullptr ? m_pSnapshotNameField->GetSize().GetWidth() : 154;
    const wxFont font = m_pSnapshotNameField != nullptr ? m_pSnapshotNameField->GetFont() : GetFont();
    int id = ID_FIRSTMENU;
    for (int j = 0; j < 1000; ++j)
    {
        ZCTQ_SNAPSHOT_INFO info;
        // Clearing the record makes a field the engine leaves untouched read as zero, so such an
        // entry counts as not occupied.
        std::memset(&info, 0, sizeof info);
        if (TQCGetSnapshotInfo(Engine(), j, &info) != 0 || !info.occupied)
            continue;
        info.name[sizeof info.name - 1] = '\0';
        // The label starts with the snapshot's number from 1 in four digits.
        // OnSnapshotNameDropdownClick reads the choice back from these digits, so their width and
        // place must stay the same in both methods.
        wxString label = wxString::Format("%04d ", j + 1) + TQFieldText(info.name);
        int w = 0;
        int h = 0;
        GetTextExtent(label, &w, &h, nullptr, nullptr, &font);
        // Short labels are padded with spaces, counted as 8 pixels each, to bring the menu near
        // the field's width. With a field of 154 and a text of 50, 72 pixels remain and 8 spaces
        // are added. Texts of 114 or more get none.
        if (w < fieldWidth - 40)
            for (int k = 1; fieldWidth - 32 - w - 8 * k > 0; ++k)
                label += ' ';
        // Ids count the appended entries, not the snapshots: if only snapshots 3 and 7 are stored,
        // they get 13 and 14.
        menu.Append(id++, label, wxString());
    }
    return id - ID_FIRSTMENU;
}

void CStatusBar::OnSnapshotNameDropdownClick(wxCommandEvent&)
{
    wxMenu menu;
    if (FillSnapshotMenu(menu) > 0)
    {
        // Resetting the id keeps an earlier choice from being recalled again when the menu is
        // dismissed without a selection.
        m_nChosenMenuId = -1;
        const wxPoint at = m_pSnapshotNameField->GetPosition();
        if (PopupMenu(&menu, at.x, at.y + m_nNameHeight + 4))
        {
            wxMenuItem* item = m_nChosenMenuId >= 0 ? menu.FindItem(m_nChosenMenuId) : nullptr;
            // The number comes from the label because the id does not tell it. Base 10 is given so
            // that leading zeros are plain digits: "0012" gives 12, which recalls index 11.
            long number = 0;
            if (item != nullptr && item->GetItemLabelText().Left(4).ToLong(&number, 10) && number > 0 &&
                m_pFrame != nullptr)
                m_pFrame->DoRecallSnapshot(static_cast<int>(number - 1), false);
        }
    }
    // A mouse capture that the field still holds is given back after the menu, whether or not
    // anything was chosen.
    if (m_pSnapshotNameField != nullptr && m_pSnapshotNameField->HasCapture())
        m_pSnapshotNameField->ReleaseMouse();
}

void CStatusBar::OnMnuSnapshotSelected(wxCommandEvent& event)
{
    // Only the id is kept here; the recall happens in OnSnapshotNameDropdownClick once PopupMenu
    // has returned and the menu still exists to be searched.
    m_nChosenMenuId = event.GetId();
}

void CStatusBar::OnRemoveAlertTimer(wxTimerEvent&)
{
    RemoveAlert();
}

void CStatusBar::OnHelpAlertClick(wxCommandEvent&)
{
    RemoveAlert();
}

// The event table, one entry a line (the formatter would chain them).
// clang-format off
wxBEGIN_EVENT_TABLE(CStatusBar, wxPanel)
    EVT_PAINT(CStatusBar::OnPaint)
    EVT_ERASE_BACKGROUND(CStatusBar::OnEraseBackground)
    EVT_SIZE(CStatusBar::OnSize)
    EVT_COMMAND(ID_SHOWCONFIG, wxEVT_CUSTOMBUTTON_TOGGLECHANGED, CStatusBar::OnShowButtonToggle)
    EVT_COMMAND(ID_SNAPSHOTPANE, wxEVT_CUSTOMBUTTON_TOGGLECHANGED, CStatusBar::OnSnapshotButtonClick)
    EVT_COMMAND(ID_PREV, wxEVT_CUSTOMBUTTON_CLICKED, CStatusBar::OnSnapshotPrevButtonClick)
    EVT_COMMAND(ID_NEXT, wxEVT_CUSTOMBUTTON_CLICKED, CStatusBar::OnSnapshotNextButtonClick)
    EVT_COMMAND(ID_NAMEFIELD, wxEVT_CUSTOMBUTTON_MOUSEDOWN, CStatusBar::OnSnapshotNameDropdownClick)
    EVT_MENU_RANGE(ID_FIRSTMENU, ID_LASTMENU, CStatusBar::OnMnuSnapshotSelected)
    EVT_TIMER(ID_ALERTTIMER, CStatusBar::OnRemoveAlertTimer)
    EVT_COMMAND(ID_ALERT, wxEVT_CUSTOMBUTTON_CLICKED, CStatusBar::OnHelpAlertClick)
wxEND_EVENT_TABLE()
