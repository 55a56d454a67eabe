// The session-template chooser.
#include "app/dialogs/ZCSessionTemplateDlg.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// Shows a list of template names and reports the row picked. The constructor builds the controls,
// so the caller can fill the list at once, run the dialog modally and then read the chosen row. Ok
// and a double click on a row share one handler, which stores the selection before ending the
// dialog. The close and minimize boxes are removed from whatever style is passed.
wxBEGIN_EVENT_TABLE(ZCSessionTemplateDlg, wxDialog) EVT_BUTTON(wxID_OK, ZCSessionTemplateDlg::OnOkBtnClick)
    EVT_BUTTON(wxID_CANCEL, ZCSessionTemplateDlg::OnCancelBtnClick)
        EVT_LISTBOX_DCLICK(wxID_ANY, ZCSessionTemplateDlg::OnOkBtnClick) wxEND_EVENT_TABLE()

            ZCSessionTemplateDlg::ZCSessionTemplateDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                                       const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style & ~(wxCLOSE_BOX | wxMINIMIZE_BOX), "dialog")
{
    CreateGUIControls();
}

void ZCSessionTemplateDlg::CreateGUIControls()
{
    const wxFont font(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial");
    m_pMainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_pMainSizer);

    auto* promptRow = new wxBoxSizer(wxHORIZONTAL);
    m_pMainSizer->Add(promptRow, 0, wxTOP | wxLEFT, 10);
    m_pPrompt = new wxStaticText(this, wxID_ANY, "Choose Session Template :", wxPoint(5, 5), wxDefaultSize, 0,
                                 "WxStaticText1");
    m_pPrompt->SetFont(font);
    promptRow->Add(m_pPrompt, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);

    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    m_pMainSizer->Add(listRow, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 10);
    // The scroll bar is always shown, so the client width used to cut the names does not depend on
    // how many rows there are.
    m_pList = new wxListBox(this, wxID_ANY, wxPoint(5, 5), wxSize(200, 118), wxArrayString(),
                            wxLB_SINGLE | wxLB_ALWAYS_SB, wxDefaultValidator, "listBox");
    m_pList->SetFont(font);
    listRow->Add(m_pList, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    m_pMainSizer->Add(buttonRow, 0, wxALIGN_RIGHT, 0);
    m_pOkButton =
        new wxButton(this, wxID_OK, "Ok", wxPoint(5, 5), wxSize(75, 25), 0, wxDefaultValidator, "Ok");
    m_pOkButton->SetFont(font);
    m_pOkButton->SetDefault();
    // The row itself stands at the right; a horizontal row aligns its items only vertically.
    buttonRow->Add(m_pOkButton, 0, 0, 0);
    m_pCancelButton = new wxButton(this, wxID_CANCEL, "Cancel", wxPoint(90, 5), wxSize(75, 25), 0,
                                   wxDefaultValidator, "Cancel");
    m_pCancelButton->SetFont(font);
    buttonRow->Add(m_pCancelButton, 0, wxRIGHT | wxBOTTOM, 10);

    SetTitle("New Session");
    SetIcon(wxNullIcon);
    // Makes the Escape key act as the Cancel button.
    SetEscapeId(wxID_CANCEL);
    m_pMainSizer->Fit(this);
    // Taken after Fit, so the window can't be made smaller than its contents need.
    SetMinSize(GetSize());
    Centre(wxBOTH);
}

// Row i stands for paths[i], so the chosen row can index the caller's array. This holds if the
// list is empty at the call, because rows are inserted from position 0.
void ZCSessionTemplateDlg::AdjustAndFillSessionTemplateNames(const wxArrayString& paths)
{
    for (size_t i = 0; i < paths.size(); ++i)
    {
        wxString text;
        // A path that gives no valid name leaves the text empty, yet its row is still inserted,
        // which keeps the later rows aligned with their paths.
        AdjustFileNameWidth(paths[i], text);
        m_pList->Insert(text, static_cast<unsigned>(i));
    }
    if (m_pList->GetCount() > 0)
        m_pList->SetSelection(0);
}

bool ZCSessionTemplateDlg::AdjustFileNameWidth(const wxString& path, wxString& text)
{
    const wxFileName name(path);
    if (!name.IsOk())
        return true;
    text = name.GetName();
    wxClientDC dc(m_pList);
    // Text is measured in the list's own font; the device context's default font would give other
    // widths.
    dc.SetFont(m_pList->GetFont());
    const int clientWidth = m_pList->GetClientSize().GetWidth();
    // With a client width of 200, names up to 175 pixels stay whole. If the dots take 9 pixels, a
    // longer name loses characters from its end until it fits in 200 - 9 - 25 = 166. The check for
    // empty text ends the loop when the list is too narrow for even one character.
    if (clientWidth - 25 < dc.GetTextExtent(text).GetWidth())
    {
        const int dotsWidth = dc.GetTextExtent("...").GetWidth();
        while (!text.empty() && clientWidth - dotsWidth - 25 < dc.GetTextExtent(text).GetWidth())
            text.RemoveLast();
        text += "...";
    }
    return true;
}

void ZCSessionTemplateDlg::OnOkBtnClick(wxCommandEvent&)
{
    // Read before EndModal; with no row selected GetSelection gives wxNOT_FOUND, which is -1.
    if (m_pList != nullptr)
        m_nChosenRow = m_pList->GetSelection();
    EndModal(wxID_OK);
}

// Leaves the chosen row untouched, so it stays -1 after a cancel.
void ZCSessionTemplateDlg::OnCancelBtnClick(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}
