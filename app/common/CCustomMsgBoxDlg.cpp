/*
 * Runs a modal question box whose button captions come from the caller, and reports the pressed
 * button as a zero-based caption index. wxCustomMessageBox drives it: the constructor checks the
 * arguments and builds the controls, ShowModal waits, and the button and close handlers end the
 * run. Malformed arguments leave the constructor as a thrown unsigned int code, which can then be
 * turned into text for the user. Both handlers share m_bEnded, so the first answer stands when a
 * button press goes on to close the window.
 */
#include "app/common/CCustomMsgBoxDlg.h"

#include "app/common/ZUTextChecks.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

// Only the check box and the close request have fixed entries here; the buttons vary in number, so
// CreateGUIControls binds them at run time.
wxBEGIN_EVENT_TABLE(CCustomMsgBoxDlg, wxDialog) EVT_CHECKBOX(CCustomMsgBoxDlg::kCheckBoxId,
                                                             CCustomMsgBoxDlg::OnCheckBoxClick)
    EVT_CLOSE(CCustomMsgBoxDlg::OnClose) wxEND_EVENT_TABLE()

        CCustomMsgBoxDlg::CCustomMsgBoxDlg(wxWindow* parent, const wxString& message, const wxString& title,
                                           const wxArrayString& captions, int defaultIndex, int escapeIndex,
                                           const wxIcon& icon, bool showCheckBox, wxWindowID id,
                                           bool escapeEnabled, bool closeBox)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | (closeBox ? wxCLOSE_BOX : 0)),
      m_strTitle(title), m_strMessage(message), m_nDefaultIndex(-1), m_nEscapeIndex(-1), m_pCaptions(nullptr),
      m_bShowCheckBox(showCheckBox), m_bDoNotShow(false), m_bEscapeEnabled(escapeEnabled), m_bEnded(false)
{
    // The check reads m_strMessage and m_strTitle, so the initializer list must have set them by
    // now.
    const unsigned int verdict = ValidateCustomMsgDialog(captions, defaultIndex, escapeIndex, icon);
    if (verdict != TQ_MSGBOX_ACCEPTED)
    {
        // The unwinding takes the half-made window down; the caller only sees the code.
        throw verdict;
    }
    m_Icon = icon;
    // Only the address is kept: the caller's array must outlive the use of the dialog, since
    // OnClose still counts its entries.
    m_pCaptions = &captions;
    m_nDefaultIndex = defaultIndex;
    m_nEscapeIndex = escapeIndex;
    CreateGUIControls();
}

// The first failed test decides the code. An empty caption array is refused as a bad default
// index, because no index lies below a count of 0; with 3 captions, 0 to 2 pass.
unsigned int CCustomMsgBoxDlg::ValidateCustomMsgDialog(const wxArrayString& captions, int defaultIndex,
                                                       int escapeIndex, const wxIcon& icon) const
{
    const int count = static_cast<int>(captions.GetCount());
    if (IsStringHasSpacesOnly(m_strMessage))
        return TQ_MSGBOX_BLANK_MESSAGE;
    if (IsStringHasSpacesOnly(m_strTitle))
        return TQ_MSGBOX_BLANK_TITLE;
    if (defaultIndex < 0 || defaultIndex >= count)
        return TQ_MSGBOX_BAD_DEFAULT_INDEX;
    // Tested even when Escape is disabled, because OnClose also answers with this index.
    if (escapeIndex < 0 || escapeIndex >= count)
        return TQ_MSGBOX_BAD_ESCAPE_INDEX;
    // The icon is shown as a bitmap later, so it must survive that conversion too.
    wxBitmap bitmap;
    if (!icon.IsOk() || !(bitmap.CopyFromIcon(icon), bitmap.IsOk()))
        return TQ_MSGBOX_BAD_ICON;
    for (const wxString& caption : captions)
        if (IsStringHasSpacesOnly(caption))
            return TQ_MSGBOX_BLANK_CAPTION;
    return TQ_MSGBOX_ACCEPTED;
}

void CCustomMsgBoxDlg::CreateGUIControls()
{
    SetTitle(m_strTitle);
    SetIcon(wxNullIcon);
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxBitmap picture;
    picture.CopyFromIcon(m_Icon);
    row->Add(new wxStaticBitmap(this, wxID_ANY, picture), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    row->Add(new wxStaticText(this, wxID_ANY, m_strMessage), 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    main->Add(row, 0, wxEXPAND | wxALL, 5);

    auto* column = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* buttons = nullptr;
    const int count = static_cast<int>(m_pCaptions->GetCount());
    for (int i = 0; i < count; ++i)
    {
        // A new row starts at every fifth button, after the full one is handed to the column. With
        // 7 captions, rows start at i = 0 and i = 5, and the last row of two is added after the
        // loop.
        if (i % 5 == 0)
        {
            if (buttons != nullptr)
                column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
            buttons = new wxBoxSizer(wxHORIZONTAL);
        }
        auto* button = new wxButton(this, ButtonId(i), (*m_pCaptions)[i]);
        buttons->Add(button, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
        Bind(wxEVT_BUTTON, &CCustomMsgBoxDlg::OnButtonClick, this, ButtonId(i));
        if (i == m_nDefaultIndex)
        {
            button->SetDefault();
            button->SetFocus();
        }
    }
    if (buttons != nullptr)
        column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    main->Add(column, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

    if (m_bShowCheckBox)
        main->Add(new wxCheckBox(this, kCheckBoxId, "&Do not show this message again"), 0,
                  wxLEFT | wxRIGHT | wxBOTTOM, 5);
    main->Add(4, 4, 0, wxALL, 5);
    SetSizer(main);
    main->Fit(this);
    main->SetSizeHints(this);
    // With the button's id set, Escape acts as a click on that button and so passes through
    // OnButtonClick.
    SetEscapeId(m_bEscapeEnabled ? ButtonId(m_nEscapeIndex) : wxID_ANY);
    // Centring needs the final size, so it follows the fitting.
    CentreOnParent(wxBOTH);
}

int CCustomMsgBoxDlg::ShowModal()
{
    // The movable-modal window class of the original platform has no counterpart here: GTK dialogs
    // are modal and transient already.
    return wxDialog::ShowModal();
}

void CCustomMsgBoxDlg::OnButtonClick(wxCommandEvent& event)
{
    if (IsModal() && !m_bEnded)
    {
        // Set before Close(), whose OnClose would otherwise be free to answer with the escape
        // index. The subtraction undoes ButtonId: id 7001 gives index 2.
        m_bEnded = true;
        EndModal(event.GetId() - 6999);
    }
    Close();
}

void CCustomMsgBoxDlg::OnCheckBoxClick(wxCommandEvent& event)
{
    m_bDoNotShow = event.IsChecked();
    Refresh();
    Update();
}

void CCustomMsgBoxDlg::OnClose(wxCloseEvent&)
{
    const int count = m_pCaptions != nullptr ? static_cast<int>(m_pCaptions->GetCount()) : 0;
    for (int i = 0; i < count; ++i)
        Unbind(wxEVT_BUTTON, &CCustomMsgBoxDlg::OnButtonClick, this, ButtonId(i));
    // A close request that no button made (the close box) ends the run as Escape would.
    if (IsModal() && !m_bEnded)
    {
        m_bEnded = true;
        EndModal(m_nEscapeIndex);
    }
}

int wxCustomMessageBox(wxWindow* parent, const wxString& message, const wxString& title,
                       const wxArrayString& captions, int defaultIndex, int escapeIndex, const wxIcon& icon,
                       bool showCheckBox, bool* doNotShow, int id, bool escapeEnabled, bool closeBox)
{
    auto* dialog = new CCustomMsgBoxDlg(parent, message, title, captions, defaultIndex, escapeIndex, icon,
                                        showCheckBox, id, escapeEnabled, closeBox);
    const int index = dialog->ShowModal();
    // The choice is read before the dialog is given up, whichever button ended the run. Without
    // the check box, the caller's variable is left untouched.
    if (showCheckBox && doNotShow != nullptr)
        *doNotShow = dialog->GetValueOfDoNotShowOption();
    dialog->Destroy();
    return index;
}

wxString GetCustomMessageBoxErrorText(unsigned int code)
{
    switch (code)
    {
    case TQ_MSGBOX_BLANK_MESSAGE:
        return "Message Text should not be blank";
    case TQ_MSGBOX_BLANK_TITLE:
        return "Message Title should not be blank";
    case TQ_MSGBOX_BAD_DEFAULT_INDEX:
        return "Default Button Index should be between 0 to (Number of Button Captions - 1)";
    case TQ_MSGBOX_BAD_ESCAPE_INDEX:
        return "Escape Button Index should be between 0 to (Number of Button Captions - 1)";
    case TQ_MSGBOX_BAD_ICON:
        return "Icon should be valid";
    case TQ_MSGBOX_BLANK_CAPTION:
        return "Caption for any buttons should not be blank";
    // TQ_MSGBOX_ACCEPTED also ends up here, as it has no text of its own.
    default:
        return "An unknown Error has occurred";
    }
}

void wxShowErrMsgOfCustomMessageBox(unsigned int code)
{
    // The toolkit's plain box is used, so showing a refusal cannot itself be refused by
    // ValidateCustomMsgDialog.
    wxMessageBox(GetCustomMessageBoxErrorText(code), "Error from Custom Message", wxOK | wxCENTRE, nullptr);
}
