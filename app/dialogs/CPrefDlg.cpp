// The preferences dialog's frame: construction, fonts, the Show-mode lock, OK, Cancel and Apply and the
// save sequence. The pages are in CPrefDlgSystemPage.cpp, CPrefDlgControlPage.cpp and
// CPrefDlgPluginPage.cpp.
#include "app/dialogs/CPrefDlg.h"
#include "app/controls/TQToolkitMinimum.h"

#include "app/dialogs/CPrefDlgIds.h"
#include "app/dialogs/wxCheckListBoxEx.h"
#include "app/texts/TQGuiTexts.h"
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/base/TQFrameFace.h"
#include "app/workspace/CTrelliqContainer.h"
#include "engineapi/TQCApi.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cmath>
#include <cstring>

namespace
{

// Caption of the message boxes that SavePrefChanges raises. The dialog's own title bar gets its
// text in CreateGUIControls.
const char* const kTitle = "Zefra Trelliq";

int ScaledPoints(double points)
{
    // Without an application object the scale falls back to 1.0, so the design size is used as it
    // is.
    const double scale = gpTheApp != nullptr ? gpTheApp->m_fFontScale : 1.0;
    return static_cast<int>(std::lround(points * scale));
}

} // namespace

// The close and minimize boxes are masked out of whatever style the caller passes. The control
// pointers start null because events can reach the dialog before its controls exist, as the test
// in OnShown allows for. The committed rows start at -1, which is no row at all, until
// OnInitDialog reads the real ones.
CPrefDlg::CPrefDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                   const wxSize& size, long style)
    : wxDialog(parent, id, title, position, size, style & ~(wxCLOSE_BOX | wxMINIMIZE_BOX), "dialog"),
      m_pNotebook(nullptr), WxOkButton(nullptr), WxCancelButton(nullptr), m_pApplyButton(nullptr),
      ShowModeText(nullptr), m_pSystemPage(nullptr), m_pControlPage(nullptr), m_pPluginPage(nullptr),
      WxStaticTextAudioSetup(nullptr), WxStaticTextSystem(nullptr), WxComboAudioDevice(nullptr),
      WxOpenCntPanelButton(nullptr), WxComboSR(nullptr), WxComboBufferSize(nullptr),
      m_pAutomaticRecoveryType(nullptr), m_pShowConfChangeAlert(nullptr), m_pRecallFirstSnapShot(nullptr),
      m_pVerboseLog(nullptr), m_pLoadLastSession(nullptr), m_pCheckBoxFullScreen(nullptr),
      WxStaticTextMIDIPorts(nullptr), WxStaticTextMIDISnapshotRecall(nullptr),
      WxStaticTextMIDIKeyboardSetupFile(nullptr), m_pCheckListBoxMIDIPorts(nullptr),
      m_pCheckListBoxMIDIOutPorts(nullptr), m_pComboMIDIChannel(nullptr), m_pUseCCForSnapRecall(nullptr),
      m_pRangePanel(nullptr), m_pRangeCombos(), m_pRangeLabels(), m_pComboMIDIPickup(nullptr),
      m_pEditPathForRemoteConfigFile(nullptr), m_pButtonBrowse(nullptr), m_pButtonOpenRCEdtior(nullptr),
      m_pCheckListZPAPI(nullptr), m_pCore(gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr),
      m_nCommittedDevice(-1), m_nCommittedSampleRate(-1), m_nCommittedBufferSize(-1),
      m_nCommittedRecoveryType(1)
{
    // The busy cursor lasts for the scope of this object, so it goes away by itself when the
    // constructor returns.
    wxBusyCursor busy;
    SetWindowVariant(wxWINDOW_VARIANT_SMALL);
    // The controls have to exist before anything below runs: the measuring loop walks the
    // notebook's pages, and DisableDialogPanes and SetFocus dereference page pointers without
    // testing them.
    CreateGUIControls();
    CreateGUIControlsRuntime();
    // A first measure now, so the first layout already fits; the show event measures again.
    for (size_t page = 0; page < m_pNotebook->GetPageCount(); ++page)
        TQFitControlsToToolkit(m_pNotebook->GetPage(page));
    // Runs after both creation steps because it reaches into all three pages, their headings and
    // the OK and Apply buttons.
    DisableDialogPanes();
    m_pSystemPage->SetFocus();
}

CPrefDlg::~CPrefDlg() = default;

// Builds a dark, bordered section heading with light, centred text. The parent window owns the
// result and destroys it, so callers keep the pointer without deleting it.
wxStaticText* CPrefDlg::CreateHeading(wxWindow* parent, const wxString& text, const wxPoint& position,
                                      const wxSize& size, const wxFont& font)
{
    // wxST_NO_AUTORESIZE keeps the given size. Without it, setting the font would shrink the label
    // to its text, and there would be no spare width left to centre in.
    wxStaticText* heading =
        new wxStaticText(parent, wxID_ANY, text, position, size,
                         wxSIMPLE_BORDER | wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    heading->SetFont(font);
    heading->SetBackgroundColour(wxColour(68, 68, 68));
    heading->SetForegroundColour(wxColour(240, 240, 240));
    return heading;
}

// Builds the fixed layout from the outside in: a panel filling the dialog, the notebook on it, the
// three pages, then the button row below. Positions are in pixels, so moving the notebook or
// changing its height means moving the buttons too: it ends at 7 + 558 = 565, and the buttons
// start at 570.
void CPrefDlg::CreateGUIControls()
{
    const wxFont font(ScaledPoints(12), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                      "Lucida Grande");
    wxPanel* mainPanel =
        new wxPanel(this, wxID_ANY, wxPoint(0, 0), wxSize(437, 606), wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    mainPanel->SetFont(font);
    m_pNotebook =
        new wxNotebook(mainPanel, TQPrefIds::kNotebook, wxPoint(6, 7), wxSize(431, 558), 0, "notebook");
    m_pNotebook->SetFont(font);
    CreateSystemPage(font);
    CreateControlPage(font);
    CreatePluginManagerPage(font);

    m_pApplyButton = new wxButton(mainPanel, TQPrefIds::kApply, "Apply", wxPoint(354, 570), wxSize(67, 24));
    m_pApplyButton->SetFont(font);
    // Apply starts greyed, as there is nothing to apply yet. OnApplyButtonClicked greys it again
    // after each press.
    m_pApplyButton->Enable(false);
    WxCancelButton = new wxButton(mainPanel, TQPrefIds::kCancel, "Cancel", wxPoint(278, 570), wxSize(67, 24));
    WxCancelButton->SetFont(font);
    WxOkButton = new wxButton(mainPanel, TQPrefIds::kOk, "OK", wxPoint(202, 570), wxSize(67, 24));
    WxOkButton->SetFont(font);

    // Replaces the title handed to the constructor, so the caller's text is not what the user
    // sees.
    SetTitle("Preferences");
    SetIcon(wxNullIcon);
    // Overrides the size passed to the constructor. The position 8, 8 does not last, since Center
    // places the dialog anew on the next line. The size has to leave room for the 437 by 606 panel
    // plus the window's frame.
    SetSize(8, 8, 443, 640);
    Center(wxBOTH);
    // Escape is tied to this dialog's own Cancel id, so the key takes the same path as a click on
    // the button and leaves without saving.
    SetEscapeId(TQPrefIds::kCancel);
    WxOkButton->SetDefault();
    SetDefaultItem(WxOkButton);
    ShowModeWarning();
}

// Adds the red notice in Show mode, which is mode 1. In other modes ShowModeText stays null, so
// code that uses it has to test it first.
void CPrefDlg::ShowModeWarning()
{
    int mode = 0;
    // A failed read counts as not being in Show mode, so the notice is left out.
    // DisableDialogPanes makes the same test, which keeps the notice and the lock in step; change
    // both together.
    if (TQCGetOperationMode(m_pCore, &mode) != 0 || mode != 1)
        return;
    ShowModeText = new wxStaticText(this, wxID_ANY,
                                    "Changes to preferences are not allowed in Show mode. To make changes, "
                                    "switch to Setup mode.",
                                    wxPoint(10, 569), wxSize(260, 32), 0, "ShowModeText");
    ShowModeText->SetForegroundColour(*wxRED);
}

// Locks the dialog in Show mode by disabling whole pages instead of single controls. Cancel is
// left alone, so the user can still get out.
void CPrefDlg::DisableDialogPanes()
{
    int mode = 0;
    if (TQCGetOperationMode(m_pCore, &mode) != 0 || mode != 1)
        return;
    m_pSystemPage->Enable(false);
    WxStaticTextAudioSetup->Enable(true);
    WxStaticTextSystem->Enable(true);
    m_pControlPage->Enable(false);
    WxStaticTextMIDIPorts->Enable(true);
    WxStaticTextMIDISnapshotRecall->Enable(true);
    WxStaticTextMIDIKeyboardSetupFile->Enable(true);
    // With OK and Apply both disabled, neither button can start SavePrefChanges while the lock
    // holds.
    WxOkButton->Enable(false);
    m_pApplyButton->Enable(false);
    m_pPluginPage->Enable(false);
}

void CPrefDlg::OnShown(wxShowEvent& event)
{
    // Every page's texts whole in the toolkit's own font, measured once the dialog is up.
    if (event.IsShown() && m_pNotebook != nullptr)
        for (size_t page = 0; page < m_pNotebook->GetPageCount(); ++page)
            TQFitControlsToToolkit(m_pNotebook->GetPage(page));
    // Lets the toolkit's own handling of the show event go on after the measuring.
    event.Skip();
}

// Fills the controls from the engine: devices first, then the application preferences, then the
// control page and the plug-in list. Each failed read returns at once, so the controls that come
// later keep the state they were created with.
void CPrefDlg::OnInitDialog(wxInitDialogEvent&)
{
    wxBusyCursor busy;
    ZCTQ_AUDIO_DEVICE_INFO info;
    if (ReadDeviceInfo(info) != 0)
        return;
    // The list and m_DeviceNames are emptied and refilled together, so that row i of the list and
    // entry i of the vector stand for the same device.
    WxComboAudioDevice->Clear();
    m_DeviceNames.clear();
    // At most 32 devices are taken, even if the engine reports a larger count.
    for (int i = 0; i < info.deviceCount && i < 32; ++i)
    {
        // The engine's name is stored unchanged, while the list may show "None" in its place. Use
        // m_DeviceNames, not the row's text, when the engine's name is needed.
        const wxString name = TQFieldText(info.deviceNames[i]);
        m_DeviceNames.push_back(name);
        WxComboAudioDevice->Append(name.Contains("00:00:00:00:00:00") ? wxString("None") : name);
    }

    ZCTQ_APPLICATION_PREFERENCES prefs;
    std::memset(&prefs, 0, sizeof prefs);
    if (TQCGetApplicationPrefs(m_pCore, &prefs) != 0)
    {
        TQ_SHELL_LOG(m_pCore, 3, "TQCGetApplicationPrefs() failed, Failed to get Application preferences!");
        return;
    }
    m_pShowConfChangeAlert->SetValue(prefs.ShowConfChangeAlert);
    m_pRecallFirstSnapShot->SetValue(prefs.RecallFirstSnapShot);
    m_pVerboseLog->SetValue(prefs.VerboseLog);
    m_pCheckBoxFullScreen->SetValue(prefs.FullScreenMode);
    m_pLoadLastSession->SetValue(prefs.LoadLastSession);

    // The current device: its row by the engine's name; else the "None" row; else the first row.
    const wxString current = info.currentDevice >= 0 && info.currentDevice < info.deviceCount
                                 ? TQFieldText(info.deviceNames[info.currentDevice])
                                 : wxString();
    // The count test matters because the fallback below selects row 0, which does not exist in an
    // empty list.
    if (WxComboAudioDevice->GetCount() > 0 && WxComboAudioDevice->GetSelection() == wxNOT_FOUND)
    {
        const int row = FindDeviceRow(current);
        if (row >= 0)
            WxComboAudioDevice->SetSelection(row);
        else
        {
            // The search is case-sensitive. If no row reads "None", the first one is chosen: with
            // three unmatched devices, that is row 0.
            const int none = WxComboAudioDevice->FindString("None", true);
            WxComboAudioDevice->SetSelection(none != wxNOT_FOUND ? none : 0);
        }
    }
    // Runs once the device row is selected and before the committed values are taken, so those
    // record what the three lists show after the device change has been handled.
    OnAudioDeviceChange(true);
    // These are row numbers in the lists, not rates or buffer sizes, and are -1 where nothing is
    // selected. The recovery type below is the engine's own value.
    m_nCommittedDevice = WxComboAudioDevice->GetSelection();
    m_nCommittedSampleRate = WxComboSR->GetSelection();
    m_nCommittedBufferSize = WxComboBufferSize->GetSelection();
    m_nCommittedRecoveryType = info.recoveryType;

    FillControlPage(prefs);
    // The system page is drawn again once the plug-in list stands.
    if (FillPluginList())
        m_pSystemPage->Refresh();
}

// Closing the window counts as Cancel: the modal loop ends with wxID_CANCEL and nothing is saved.
void CPrefDlg::OnClose(wxCloseEvent&)
{
    EndModal(wxID_CANCEL);
}

void CPrefDlg::OnCancelButtonClicked(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

void CPrefDlg::OnOkButtonClicked(wxCommandEvent&)
{
    SavePrefChanges();
    EndModal(wxID_OK);
}

void CPrefDlg::OnApplyButtonClicked(wxCommandEvent&)
{
    SavePrefChanges();
    // The answer is taken before UpdateCurrentPrefSettings and kept in a local, so the decision to
    // refresh the rack's channel names rests on the state before that update. Keep this order.
    const bool changed = IsPrefChanged();
    UpdateCurrentPrefSettings();
    if (changed && TQTheFrame() != nullptr && TQTheFrame()->m_pRackContainer != nullptr)
        TQTheFrame()->m_pRackContainer->UpdateIOChannelNames();
    m_pApplyButton->Enable(false);
}

void CPrefDlg::OnPreferencesPageChanged(wxBookCtrlEvent& event)
{
    wxWindow* page = m_pNotebook->GetPage(event.GetSelection());
    if (page != nullptr)
        page->SetFocus();
}

// Checks the input, then reads the engine's preferences, lays the dialog's values over them and
// writes them back. The result is false when a step stops the save; the user has then seen a
// message, except when the preferences could not be read, which is only logged.
bool CPrefDlg::SavePrefChanges()
{
    if (!AreCtrlMsgsMutuallyExclusive())
    {
        TQWxMsgBox("MIDI control message for Snapshot Recall has to be unique for each Snapshot range group.",
                   kTitle, wxOK | wxICON_ERROR, nullptr);
        return false;
    }
    // An empty path is accepted and means no setup file. Any other path must name an existing
    // file; a folder does not pass.
    const wxString setupFile = m_pEditPathForRemoteConfigFile->GetValue();
    if (!setupFile.empty() && !wxFileName::FileExists(setupFile))
    {
        TQWxMsgBox("MIDI/Keyboard Setup File not found!", kTitle, wxOK | wxICON_ERROR, nullptr);
        return false;
    }
    // Starting from the engine's current preferences keeps the fields this dialog does not set.
    // Filling a blank structure instead would reset them on each save.
    ZCTQ_APPLICATION_PREFERENCES prefs;
    std::memset(&prefs, 0, sizeof prefs);
    if (TQCGetApplicationPrefs(m_pCore, &prefs) != 0)
    {
        TQ_SHELL_LOG(m_pCore, 3, "TQCGetApplicationPrefs() failed, unable to get application preferences!");
        return false;
    }
    prefs.ShowConfChangeAlert = m_pShowConfChangeAlert->GetValue();
    prefs.RecallFirstSnapShot = m_pRecallFirstSnapShot->GetValue();
    prefs.VerboseLog = m_pVerboseLog->GetValue();
    prefs.FullScreenMode = m_pCheckBoxFullScreen->GetValue();
    prefs.LoadLastSession = m_pLoadLastSession->GetValue();
    CopyControlPage(prefs.RemoteControl);

    // Both reports are zeroed first, so a count the engine does not fill in reads as 0 below.
    ZCTQ_RC_FAILED_PARAMS midi, keyboard;
    std::memset(&midi, 0, sizeof midi);
    std::memset(&keyboard, 0, sizeof keyboard);
    if (TQCSetAndValidateRemoteControlParams(m_pCore, &prefs.RemoteControl, &midi, &keyboard) != 0)
    {
        const wxString text = GetRemoteControlErrorStringEx(midi, keyboard);
        TQ_SHELL_LOG(m_pCore, 3, text);
        TQWxMsgBox(text, kTitle, wxOK | wxICON_ERROR, nullptr);
        if (midi.count > 0)
        {
            // Takes the user to the control at fault and stops before the plug-in APIs and the
            // application preferences are set.
            FocusFailedControl(midi);
            return false;
        }
        TQ_SHELL_LOG(m_pCore, 3, "An unknown Error has occurred");
    }
    // Comes after the remote control check, so a rejected MIDI setting returns before the plug-in
    // APIs are touched.
    SetZPAPIsIfChanged();
    if (TQCSetApplicationPrefs(m_pCore, &prefs, false) != 0)
    {
        TQ_SHELL_LOG(m_pCore, 3, "TQCSetApplicationPrefs() failed, Failed to set application preferences!");
        TQWxMsgBox("Failed to set application preferences!", kTitle, wxOK | wxICON_ERROR, nullptr);
        return false;
    }
    return true;
}

// clang-format off
wxBEGIN_EVENT_TABLE(CPrefDlg, wxDialog)
    EVT_INIT_DIALOG(CPrefDlg::OnInitDialog)
    EVT_SHOW(CPrefDlg::OnShown)
    EVT_CLOSE(CPrefDlg::OnClose)
    EVT_BUTTON(TQPrefIds::kOk, CPrefDlg::OnOkButtonClicked)
    EVT_BUTTON(TQPrefIds::kCancel, CPrefDlg::OnCancelButtonClicked)
    EVT_BUTTON(TQPrefIds::kApply, CPrefDlg::OnApplyButtonClicked)
    EVT_NOTEBOOK_PAGE_CHANGED(TQPrefIds::kNotebook, CPrefDlg::OnPreferencesPageChanged)
    EVT_COMBOBOX(TQPrefIds::kDevice, CPrefDlg::OnComboAudioDeviceSelected)
    EVT_COMBOBOX(TQPrefIds::kSampleRate, CPrefDlg::OnComboSamplingRateSelected)
    EVT_COMBOBOX(TQPrefIds::kBufferSize, CPrefDlg::OnComboBufferSizeSelected)
    EVT_BUTTON(TQPrefIds::kControlPanel, CPrefDlg::OnControlPanelButtonClicked)
    EVT_RADIOBUTTON(TQPrefIds::kRecovery, CPrefDlg::OnRecoveryTypeRadioButton)
    EVT_CHECKBOX(TQPrefIds::kVerboseLog, CPrefDlg::OnVerboseLogChecked)
    EVT_LISTBOX(TQPrefIds::kInPorts, CPrefDlg::OnCheckListBoxSelected)
    EVT_LISTBOX(TQPrefIds::kThruPorts, CPrefDlg::OnCheckListBoxSelected)
    EVT_CHECKLISTBOX(TQPrefIds::kInPorts, CPrefDlg::OnCheckListBoxSelected)
    EVT_CHECKLISTBOX(TQPrefIds::kThruPorts, CPrefDlg::OnCheckListBoxSelected)
    EVT_CHECKLISTBOX(TQPrefIds::kZPAPI, CPrefDlg::OnCheckListBoxSelected)
    EVT_COMBOBOX(TQPrefIds::kMidiChannel, CPrefDlg::OnComboBoxMidiChannelSelected)
    EVT_CHECKBOX(TQPrefIds::kUseCC, CPrefDlg::OnComboBoxMidiChannelSelected)
    EVT_COMBOBOX(TQPrefIds::kPickup, CPrefDlg::OnPickUpModeSelected)
    EVT_BUTTON(TQPrefIds::kBrowse, CPrefDlg::OnBrowseButtonClick)
    EVT_BUTTON(TQPrefIds::kOpenEditor, CPrefDlg::OnRemoteControlEditiorButtonClick)
wxEND_EVENT_TABLE()
    
