// The preferences dialog's "Control Setup" page: MIDI in and thru ports, MIDI snapshot recall (channel,
// bank or control change, the control number of each snapshot range), the pickup mode and the mapping
// file, with "Load..." and "Open Editor".
#include "app/dialogs/CPrefDlg.h"

#include "app/dialogs/CPrefDlgIds.h"
#include "app/dialogs/wxCheckListBoxEx.h"
#include "app/texts/TQGuiTexts.h"
#include "app/base/TQGuiUtilities.h"
#include "app/shell/TrelliqApp.h"
#include "engineapi/TQCApi.h"

#include <CoreFoundation/CFString.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// Builds one page of controls, loads them from a remote-control preferences record and writes them
// back. CreateControlPage must run before CreateGUIControlsRuntime, which puts the seven range
// rows into the panel it made; FillControlPage then loads the controls and CopyControlPage is its
// inverse. The handlers only change controls and enable Apply, so an edit reaches a record only
// when CopyControlPage is called. Through both directions the "None" row of a combo stands for -1
// in the record.
const char* const kTitle = "Zefra Trelliq";

// Text without a leading number gives 0, which is also a valid control number, so callers test for
// the "None" row before they parse.
int ParseInt(const wxString& text)
{
    return static_cast<int>(std::strtol(text.utf8_str(), nullptr, 10));
}

// The snapshot range an engine problem names: a one-character name is its number.
int GroupOfProblem(const ZCTQ_RC_FAILED_PARAM& problem)
{
    char name[65], second[65];
    // The engine's fields are copied as 64 raw bytes and terminated in a 65th, so a name that
    // fills its whole field still ends before strlen and atoi read it.
    std::memcpy(name, problem.name, 64);
    std::memcpy(second, problem.secondName, 64);
    name[64] = second[64] = '\0';
    int group = 0;
    // The first name wins over the second. With name "3" the result is 3; with a longer name and
    // secondName "5" it is 5; when neither is one character long it stays 0.
    if (std::strlen(name) == 1)
        group = std::atoi(name);
    else if (std::strlen(second) == 1)
        group = std::atoi(second);
    // The result indexes m_pRangeCombos, which has seven elements, so a digit such as 8 falls back
    // to range 0.
    return group >= 0 && group < 7 ? group : 0;
}

} // namespace

// Lays the page out at fixed pixel positions and leaves the port lists empty for FillControlPage.
// The notebook must already exist, because the page is created as its child.
void CPrefDlg::CreateControlPage(const wxFont& font)
{
    m_pControlPage =
        new wxPanel(m_pNotebook, wxID_ANY, wxPoint(4, 24), wxSize(423, 530), wxTAB_TRAVERSAL | wxNO_BORDER);
    m_pControlPage->SetFont(font);
    m_pNotebook->AddPage(m_pControlPage, "Control Setup", false);
    wxPanel* inner = new wxPanel(m_pControlPage, wxID_ANY, wxPoint(0, 0), wxSize(423, 530));
    inner->SetFont(font);
    // Makes the plain captions whose pointers nobody keeps; the parent window owns them and
    // destroys them with itself.
    auto label = [&](const char* text, const wxPoint& position)
    {
        wxStaticText* l = new wxStaticText(inner, wxID_ANY, text, position);
        l->SetFont(font);
        return l;
    };

    WxStaticTextMIDIPorts = CreateHeading(inner, "MIDI Ports", wxPoint(15, 15), wxSize(395, 19), font);
    label("MIDI In", wxPoint(85, 40));
    label("MIDI Thru", wxPoint(285, 40));
    m_pCheckListBoxMIDIPorts =
        new wxCheckListBoxEx(inner, TQPrefIds::kInPorts, wxPoint(15, 59), wxSize(185, 60), wxArrayString(),
                             wxLB_MULTIPLE | wxLB_NEEDED_SB);
    m_pCheckListBoxMIDIPorts->SetFont(font);
    m_pCheckListBoxMIDIOutPorts =
        new wxCheckListBoxEx(inner, TQPrefIds::kThruPorts, wxPoint(219, 59), wxSize(185, 60), wxArrayString(),
                             wxLB_MULTIPLE | wxLB_NEEDED_SB);
    m_pCheckListBoxMIDIOutPorts->SetFont(font);

    WxStaticTextMIDISnapshotRecall =
        CreateHeading(inner, "MIDI Snapshot Recall", wxPoint(15, 138), wxSize(395, 19), font);
    label("Set MIDI channel for snapshot recall", wxPoint(15, 171));
    // Row 0 is "None" and row n is channel n, so EnableRangesFromChannel and CopyControlPage can
    // tell "None" by the row alone.
    wxArrayString channels;
    channels.Add("None");
    for (int c = 1; c <= 16; ++c)
        channels.Add(wxString::Format("%d", c));
    // Right of its label's whole text.
    m_pComboMIDIChannel = new wxComboBox(inner, TQPrefIds::kMidiChannel, wxString(), wxPoint(265, 168),
                                         wxSize(140, 21), channels, wxCB_READONLY);
    m_pComboMIDIChannel->SetFont(font);
    wxStaticBox* frame =
        new wxStaticBox(inner, wxID_ANY, wxString(), wxPoint(15, 202), wxSize(393, 178), 0, "groupBox");
    frame->SetForegroundColour(*wxBLACK);
    m_pUseCCForSnapRecall = new wxCheckBox(
        inner, TQPrefIds::kUseCC, "Use Control Change (not Bank Change) messages for snapshot recall",
        wxPoint(49, 207), wxSize(391, 34));
    m_pUseCCForSnapRecall->SetFont(font);
    // Its text runs on in a second line of the box's height rather than being cut.
    if (GtkWidget* text = gtk_bin_get_child(GTK_BIN(m_pUseCCForSnapRecall->GetHandle())))
        if (GTK_IS_LABEL(text))
            gtk_label_set_line_wrap(GTK_LABEL(text), TRUE);
    // The column heads come in two pairs because the ranges below them stand in two columns; only
    // position, width and text differ.
    const struct
    {
        int x, width;
        const char* text;
    } heads[] = {{50, 68, "Snapshot"}, {117, 88, "CC Number"}, {225, 67, "Snapshot"}, {291, 88, "CC Number"}};
    for (const auto& head : heads)
    {
        wxStaticText* t =
            new wxStaticText(inner, wxID_ANY, head.text, wxPoint(head.x, 243), wxSize(head.width, 19),
                             wxSIMPLE_BORDER | wxALIGN_CENTRE_HORIZONTAL);
        t->SetFont(font);
    }
    // The range combos get a panel of their own so that one Enable call on it switches all seven
    // together. It stays empty until CreateGUIControlsRuntime runs.
    m_pRangePanel = new wxPanel(inner, wxID_ANY, wxPoint(43, 266), wxSize(309, 102),
                                wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    m_pRangePanel->SetFont(font);

    label("Set MIDI Pickup Mode", wxPoint(15, 398));
    // The row number is the stored pickup mode: 0 for "None", 1 for "Takeover". FillControlPage
    // appends the same two rows in the same order.
    const wxString pickups[] = {"None", "Takeover"};
    m_pComboMIDIPickup = new wxComboBox(inner, TQPrefIds::kPickup, wxString(), wxPoint(160, 396),
                                        wxSize(250, 21), 2, pickups, wxCB_READONLY);
    m_pComboMIDIPickup->SetFont(font);

    WxStaticTextMIDIKeyboardSetupFile =
        CreateHeading(inner, "MIDI/Keyboard Setup File", wxPoint(15, 431), wxSize(395, 19), font);
    m_pEditPathForRemoteConfigFile =
        new wxTextCtrl(inner, TQPrefIds::kSetupFile, wxString(), wxPoint(15, 465), wxSize(395, 21));
    m_pEditPathForRemoteConfigFile->SetFont(font);
    // Left of the editor's button, which takes the room its whole text needs at the page's edge.
    m_pButtonBrowse = new wxButton(inner, TQPrefIds::kBrowse, "Load...", wxPoint(199, 493), wxSize(95, 24));
    m_pButtonBrowse->SetFont(font);
    m_pButtonOpenRCEdtior =
        new wxButton(inner, TQPrefIds::kOpenEditor, "Open Editor", wxPoint(316, 493), wxSize(95, 24));
    m_pButtonOpenRCEdtior->SetFont(font);
}

// Creates the label and combo of each snapshot range inside m_pRangePanel. The labels come from
// GetSnapshotGroupRangeString, and sizers place the rows because the width of those texts is not
// fixed here.
void CPrefDlg::CreateGUIControlsRuntime()
{
    // Row 0 is "None" and control number n is in row n + 1, so number 0 is row 1 and stays
    // distinct from "None". That makes 129 rows, shared by all seven combos.
    wxArrayString numbers;
    numbers.Add("None");
    for (int n = 0; n <= 127; ++n)
        numbers.Add(wxString::Format("%d", n));
    wxBoxSizer* columns = new wxBoxSizer(wxHORIZONTAL);
    // Ranges 0 to 3 go into the left column and 4 to 6 into the right one.
    wxBoxSizer* column[2] = {new wxBoxSizer(wxVERTICAL), new wxBoxSizer(wxVERTICAL)};
    for (int g = 0; g < 7; ++g)
    {
        m_pRangeLabels[g] = new wxStaticText(m_pRangePanel, wxID_ANY, GetSnapshotGroupRangeString(g),
                                             wxDefaultPosition, wxDefaultSize, 0, "staticText");
        m_pRangeCombos[g] =
            new wxComboBox(m_pRangePanel, TQPrefIds::kFirstRange + g, wxString(), wxDefaultPosition,
                           wxSize(75, 21), numbers, wxCB_READONLY, wxDefaultValidator, "comboBox");
        // Bound here, on each combo as it is created, so that choosing a number enables Apply.
        m_pRangeCombos[g]->Bind(wxEVT_COMBOBOX, &CPrefDlg::OnPreferenceChange, this);
        // The bottom row of each column goes without the gap between label and combo.
        const bool lastRow = g == 3 || g == 6;
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(m_pRangeLabels[g], 0, wxALIGN_CENTRE_VERTICAL);
        if (!lastRow)
            row->AddSpacer(4);
        row->Add(m_pRangeCombos[g], 0, wxALIGN_CENTRE_VERTICAL);
        // Aligned to the right so that the combos of a column line up although their labels differ
        // in width.
        column[g < 4 ? 0 : 1]->Add(row, 0, wxALIGN_RIGHT);
        column[g < 4 ? 0 : 1]->AddSpacer(7);
    }
    columns->Add(column[0]);
    columns->AddSpacer(13);
    columns->Add(column[1]);
    // The panel takes ownership of the sizer and, through it, of the nested ones. Fit then resizes
    // the panel to its contents, replacing the size given at its creation.
    m_pRangePanel->SetSizer(columns);
    columns->Fit(m_pRangePanel);
}

// Rebuilds a list from the ports available now and selects those that the preferences name. Both
// counts are capped at 16, the number of names read from either array.
void CPrefDlg::FillPortList(wxCheckListBoxEx* list, const char (*available)[64], int availableCount,
                            const char (*stored)[64], int storedCount)
{
    list->Clear();
    for (int i = 0; i < availableCount && i < 16; ++i)
        list->Append(TQFieldText(available[i]));
    for (int i = 0; i < storedCount && i < 16; ++i)
    {
        // Ports are matched by name, not by position, since the order of the available ports need
        // not be that of the stored ones. A stored name without a row is skipped.
        const int row = list->FindString(TQFieldText(stored[i]), true);
        if (row != wxNOT_FOUND)
            list->SetSelection(row);
    }
    // Check marks are set from the selection in a second pass, so both start out equal, as
    // OnCheckListBoxSelected keeps them.
    for (unsigned row = 0; row < list->GetCount(); ++row)
        if (list->IsSelected(row))
            list->Check(row, true);
}

// Loads every control of the page from the record. It writes nothing back, so it can also be used
// to discard edits made on the page.
void CPrefDlg::FillControlPage(const ZCTQ_APPLICATION_PREFERENCES& prefs)
{
    const ZCTQ_REMOTECONTROL_PREFERENCES& rc = prefs.RemoteControl;
    ZCTQ_REMOTECONTROL_PORTS_INFO ports;
    std::memset(&ports, 0, sizeof ports);
    const ZCTQ_REMOTECONTROL_PROTOCOL protocol = ZCTQ_REMOTECONTROL_PROTOCOL_MIDI;
    // When the engine cannot report its ports, both counts are passed as 0 and the lists come up
    // empty, while the rest of the page is still filled.
    const bool portsRead = TQCGetRemoteControlPortsInfo(m_pCore, &protocol, &ports) == 0;
    FillPortList(m_pCheckListBoxMIDIPorts, ports.inputPortNames, portsRead ? ports.inputPortCount : 0,
                 rc.MidiActivePortsToUse, rc.NumOfMidiActivePortsToUse);
    FillPortList(m_pCheckListBoxMIDIOutPorts, ports.outputPortNames, portsRead ? ports.outputPortCount : 0,
                 rc.MidiActiveOutPortsToUse, rc.NumOfMidiActiveOutPortsToUse);

    // The record holds the opposite of the check box: its flag means bank messages, the box means
    // control change.
    m_pUseCCForSnapRecall->SetValue(!rc.MidiUtilizeBSForSnapRecall);
    if (rc.MidiChannelForSnapshotRecall == -1)
    {
        m_pComboMIDIChannel->SetSelection(0);
        m_pUseCCForSnapRecall->Enable(false);
        m_pRangePanel->Enable(false);
    }
    else
    {
        // The record counts channels from 0 and the combo from 1: a stored 9 shows as "10", and
        // CopyControlPage turns "10" back into 9.
        m_pComboMIDIChannel->SetValue(wxString::Format("%d", rc.MidiChannelForSnapshotRecall + 1));
        m_pUseCCForSnapRecall->Enable(true);
        // Control numbers matter only when recall uses control change messages, so with the box
        // clear the ranges are disabled but keep their values.
        m_pRangePanel->Enable(m_pUseCCForSnapRecall->GetValue());
    }
    for (int g = 0; g < 7; ++g)
    {
        // Tested against -1 and not against 0, because 0 is a control number that can be chosen.
        if (rc.MidiCtrlMsgForSnapshotGroupNo[g] == -1)
            m_pRangeCombos[g]->SetSelection(0);
        else
            m_pRangeCombos[g]->SetValue(wxString::Format("%d", rc.MidiCtrlMsgForSnapshotGroupNo[g]));
    }
    m_pComboMIDIPickup->Clear();
    m_pComboMIDIPickup->Append("None");
    m_pComboMIDIPickup->Append("Takeover");
    m_pComboMIDIPickup->SetSelection(rc.MidiPickupMode == 1 ? 1 : 0);
    m_pEditPathForRemoteConfigFile->SetValue(wxString::FromUTF8(
        std::string(rc.RemoteControlConfigFile, strnlen(rc.RemoteControlConfigFile, 512))));
}

// Compares each pair of ranges once; the outer loop can stop at range 5 because range 6 is reached
// as h. With "20" in ranges 0 and 3 the result is false. Comparing texts is enough, as all the
// combos share one set of rows.
bool CPrefDlg::AreCtrlMsgsMutuallyExclusive()
{
    for (int g = 0; g < 6; ++g)
    {
        if (m_pRangeCombos[g]->GetSelection() <= 0 || m_pRangeCombos[g]->GetValue().empty())
            continue;
        for (int h = g + 1; h < 7; ++h)
            if (m_pRangeCombos[h]->GetSelection() > 0 &&
                m_pRangeCombos[h]->GetValue() == m_pRangeCombos[g]->GetValue())
                return false;
    }
    return true;
}

// Writes the page into the caller's record and checks nothing; AreCtrlMsgsMutuallyExclusive is a
// separate call.
void CPrefDlg::CopyControlPage(ZCTQ_REMOTECONTROL_PREFERENCES& rc)
{
    // Stores the selected rows from the front of the array without gaps and empties the remaining
    // names, so no port of an earlier selection stays behind the new count.
    auto copyPorts = [](wxCheckListBoxEx* list, int32_t& count, char(*names)[64])
    {
        count = 0;
        for (unsigned row = 0; row < list->GetCount() && count < 16; ++row)
            if (list->IsSelected(row))
                TQCopyUtf8Cut(names[count++], 64, list->GetString(row));
        for (int i = count; i < 16; ++i)
            names[i][0] = '\0';
    };
    copyPorts(m_pCheckListBoxMIDIPorts, rc.NumOfMidiActivePortsToUse, rc.MidiActivePortsToUse);
    copyPorts(m_pCheckListBoxMIDIOutPorts, rc.NumOfMidiActiveOutPortsToUse, rc.MidiActiveOutPortsToUse);
    const int channelRow = m_pComboMIDIChannel->GetSelection();
    // Row 0 and no selection at all both give -1; the text is parsed only for a real channel.
    rc.MidiChannelForSnapshotRecall = channelRow < 1 ? -1 : ParseInt(m_pComboMIDIChannel->GetValue()) - 1;
    rc.MidiUtilizeBSForSnapRecall = !m_pUseCCForSnapRecall->GetValue();
    for (int g = 0; g < 7; ++g)
        rc.MidiCtrlMsgForSnapshotGroupNo[g] =
            m_pRangeCombos[g]->GetSelection() > 0 && !m_pRangeCombos[g]->GetValue().empty()
                ? ParseInt(m_pRangeCombos[g]->GetValue())
                : -1;
    rc.MidiPickupMode = m_pComboMIDIPickup->GetSelection() == 1 ? 1 : 0;
    // The path is cut to the size of the record's field if it is longer.
    TQCopyUtf8Cut(rc.RemoteControlConfigFile, sizeof rc.RemoteControlConfigFile,
                  m_pEditPathForRemoteConfigFile->GetValue());
}

// Walks the engine's problems in order and stops at the first code that belongs to a control here.
// Other codes are passed over, and if none matches, the focus stays where it is.
void CPrefDlg::FocusFailedControl(const ZCTQ_RC_FAILED_PARAMS& midi)
{
    for (int i = 0; i < midi.count && i < 64; ++i)
    {
        const ZCTQ_RC_FAILED_PARAM& problem = midi.entries[i];
        switch (problem.code)
        {
        case 18:
            m_pComboMIDIChannel->SetFocus();
            return;
        case 19:
        case 28:
            m_pRangeCombos[GroupOfProblem(problem)]->SetFocus();
            return;
        case 20:
        case 21:
        case 22:
            m_pEditPathForRemoteConfigFile->SetFocus();
            return;
        default:
            break;
        }
    }
}

// Gives the check box and the range panel the same states as FillControlPage, but from the combo's
// current row instead of the record.
void CPrefDlg::EnableRangesFromChannel()
{
    const bool channel = m_pComboMIDIChannel->GetSelection() != 0;
    m_pUseCCForSnapRecall->Enable(channel);
    m_pRangePanel->Enable(channel && m_pUseCCForSnapRecall->GetValue());
}

void CPrefDlg::OnComboBoxMidiChannelSelected(wxCommandEvent&)
{
    EnableRangesFromChannel();
    m_pApplyButton->Enable(true);
}

void CPrefDlg::OnPreferenceChange(wxCommandEvent&)
{
    m_pApplyButton->Enable(true);
}

void CPrefDlg::OnPickUpModeSelected(wxCommandEvent&)
{
    m_pApplyButton->Enable(true);
}

void CPrefDlg::OnBrowseButtonClick(wxCommandEvent&)
{
    // The file dialog opens in the folder of the path now in the field.
    const wxString folder = wxFileName(m_pEditPathForRemoteConfigFile->GetValue()).GetPath();
    const wxString wildcard =
        wxString::Format("%s (*.%s)|*.%s", "Trelliq Remote Control File", "tqrc", "tqrc");
    wxFileDialog dialog(this, "Choose a Remote Control Cofiguration file to open", folder, wxString(),
                        wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    // Cancelling leaves both the path and the Apply button as they were.
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_pEditPathForRemoteConfigFile->SetValue(dialog.GetPath());
    m_pApplyButton->Enable(true);
}

void CPrefDlg::OnRemoteControlEditiorButtonClick(wxCommandEvent&)
{
    if (gpTheApp == nullptr)
        return;
    // The editor is looked for in the folder that holds the application itself.
    const wxString folder = wxFileName(gpTheApp->GetApplicationPath()).GetPath();
    if (folder.empty())
        return;
    const wxString editor = folder + "/" + "TQRCEditor.app";
    // An .app bundle is a directory, so a test for a file would not find it.
    if (!wxFileName::DirExists(editor))
    {
        TQWxMsgBox("Trelliq Remote Control Editor Not found!", kTitle, wxOK | wxCENTRE, nullptr);
        return;
    }
    // The path goes as the file system writes it (UTF-8), so every path reaches the editor unchanged.
    const CFStringRef args[] = {
        CFStringCreateWithCString(nullptr, "-f", kCFStringEncodingUTF8),
        CFStringCreateWithCString(nullptr, m_pEditPathForRemoteConfigFile->GetValue().utf8_str(),
                                  kCFStringEncodingUTF8)};
    const int launched = gpTheApp->LaunchApplication(editor.utf8_str(), args, 2);
    // Strings from a Create function belong to the caller and are released once the launch call
    // has returned. The test is needed because creation can yield null, which CFRelease does not
    // accept.
    for (CFStringRef arg : args)
        if (arg != nullptr)
            CFRelease(arg);
    if (launched != 0)
        TQWxMsgBox("Failed to launch Trelliq Remote Control Editor application!", kTitle, wxOK | wxCENTRE,
                   nullptr);
}
