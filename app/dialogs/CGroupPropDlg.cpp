// The latency-group dialog: building it from its pictures, opening from the engine's groups, the
// type, unit and value rules of each row and of Align All, the speed of sound, and dragging.
#include "app/dialogs/CGroupPropDlg.h"

#include "app/controls/CCustomButton.h"
#include "app/controls/CKillFocusInformer.h"
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/texts/TQGuiTexts.h"
#include "engineapi/TQCApi.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/valtext.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{

const wxColour kRowBackground(0, 0, 0);
const wxColour kFieldBackground(215, 215, 215);
const wxColour kFieldBackgroundReadOnly(97, 107, 109);
const wxColour kFieldText(68, 68, 68);
// The ceiling for a latency the user enters, in samples. Entries in other units are converted to
// samples before they are compared with it.
const float kMaximumSamples = 50000.f;

// The values index both kPictureNames and m_Pictures, so a new picture goes at the same position
// in the enum and in the name list, before kPictureCount.
enum Picture
{
    kBackground,
    kClose,
    kClosePressed,
    kTypeUsable,
    kUnitUsable,
    kTypeDisabled,
    kUnitDisabled,
    kArrow,
    kArrowPressed,
    kName,
    kNameDisabled,
    kValue,
    kValueDisabled,
    kSpeed,
    kSpeedDisabled,
    kSaveUp,
    kSaveDown,
    kCancelUp,
    kCancelDown,
    kApplyUp,
    kApplyDown,
    kApplyDisabled,
    kPictureCount
};

const char* const kPictureNames[kPictureCount] = {"GroupPropBackground",
                                                  "GroupPropClose",
                                                  "GroupPropClosePressed",
                                                  "GroupElemAlignTypeBackground",
                                                  "GroupElemLatencyUnitBackground",
                                                  "GroupElemAlignTypeBackgroundDisabled",
                                                  "GroupElemLatencyUnitBackgroundDisabled",
                                                  "RackTopBarGroupArrow",
                                                  "RackTopBarGroupArrowPressed",
                                                  "GroupElemName",
                                                  "GroupElemNameDisabled",
                                                  "GroupElemLatencyValue",
                                                  "GroupElemLatencyValueDisabled",
                                                  "GroupSpeedOfSound",
                                                  "GroupSpeedOfSoundDisabled",
                                                  "GroupSaveUp",
                                                  "GroupSaveDown",
                                                  "GroupCancelUp",
                                                  "GroupCancelDown",
                                                  "GroupApplyUp",
                                                  "GroupApplyDown",
                                                  "GroupApplyDisabled"};

// The position in these lists is the number kept for a type or a unit, and it also fixes the menu
// ids: 26 plus the type, 29 plus the unit.
const char* const kTypeLabels[] = {"None", "Auto", "Manual"};
const char* const kUnitLabels[] = {"Samples", "Milliseconds", "Meters", "Feet"};

// Out-of-range types are clamped: below 0 reads "None", above 2 reads "Manual".
wxString TypeLabel(int type)
{
    return kTypeLabels[type <= 0 ? 0 : type > 1 ? 2 : 1];
}

// Clamped the same way: -1 gives "Samples" and 7 gives "Feet".
wxString UnitLabel(int unit)
{
    return kUnitLabels[unit <= 0 ? 0 : unit > 2 ? 3 : unit];
}

// A choice button keeps its current type or unit as an integer inside the client data pointer. The
// pointer refers to no object, so it must not be dereferenced or deleted.
int ClientInt(const wxWindow* window)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(window->GetClientData()));
}

void SetClientInt(wxWindow* window, int value)
{
    window->SetClientData(reinterpret_cast<void*>(static_cast<intptr_t>(value)));
}

// Reads the number with "." as the decimal point whatever the locale. An empty text gives 0.
double ToNumber(const wxString& text)
{
    double value = 0;
    // A failed conversion can still have stored the leading number, as with "12.5.1", so the value
    // is reset to 0.
    if (!text.ToCDouble(&value))
        value = 0;
    return value;
}

// Scales a font size by the application's factor and rounds to the nearest point: 11 at a scale of
// 1.25 is 13.75 and becomes 14.
int ScaledPoints(double points)
{
    const double scale = gpTheApp != nullptr ? gpTheApp->m_fFontScale : 1.0;
    return static_cast<int>(std::lround(points * scale));
}

// Square spacers of at most 15 pixels making up a gap, so a band stays 18 pixels high.
void AddGap(wxSizer* band, int width)
{
    // A gap of 97 becomes six spacers of 15 and one of 7. A width of 0 or less adds nothing.
    while (width > 0)
    {
        const int part = std::min(width, 15);
        band->Add(part, part);
        width -= part;
    }
}

// The parent is refreshed as well because it draws the frame picture around a field, and that
// picture changes with the field's state.
void Repaint(wxWindow* window)
{
    window->Refresh();
    if (window->GetParent() != nullptr)
        window->GetParent()->Refresh();
}

} // namespace

// The speed of sound and sampling rate set here are placeholders that OnInitDialog replaces before
// the first conversion. Without an application object the engine handle is null. A failure while
// building the controls is logged and thrown on, so no half-built dialog comes out of the
// constructor.
CGroupPropDlg::CGroupPropDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                             const wxSize& size, long style)
    : wxDialog(parent, id, title, position, size, style, "dialog"), m_pRows(), m_pAllType(nullptr),
      m_pAllUnit(nullptr), m_pAllValue(nullptr), m_pSpeedOfSound(nullptr), m_pOk(nullptr), m_pCancel(nullptr),
      m_pApply(nullptr), m_pClose(nullptr), m_fSpeedOfSound(343.0f), m_nSamplingRate(44100), m_nAllUnit(0),
      m_fAllValue(0), m_ValidationTimer(this), m_pCore(gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr),
      m_nChosenType(-1), m_nChosenUnit(-1)
{
    SetWindowVariant(wxWINDOW_VARIANT_SMALL);
    // The pictures are drawn in the erase event, which this background style asks for.
    SetBackgroundStyle(wxBG_STYLE_ERASE);
    try
    {
        CreateGUIControls();
    }
    catch (...)
    {
        TQ_SHELL_LOG(m_pCore, 3, "CGroupPropDlg::CreateGUIControls failed.");
        throw;
    }
}

// Stops the timer so that no tick reaches a dialog being destroyed, then gives up the mouse if the
// dialog or a window inside it holds the capture. The walk goes from the capturing window up
// through its parents; a capture held elsewhere is left alone.
CGroupPropDlg::~CGroupPropDlg()
{
    m_ValidationTimer.Stop();
    wxWindow* captured = wxWindow::GetCapture();
    for (wxWindow* w = captured; w != nullptr; w = w->GetParent())
        if (w == this)
        {
            captured->ReleaseMouse();
            break;
        }
}

// Builds a drop-down button for a type or a unit. The stored choice starts at 0, so the label
// passed in has to be the one for 0: "None" or "Samples".
CCustomButton* CGroupPropDlg::CreateChoiceButton(wxWindow* parent, wxWindowID id, const wxString& label,
                                                 bool typeButton)
{
    const wxBitmap& picture = m_Pictures[typeButton ? kTypeUsable : kUnitUsable];
    CCustomButton* button = new CCustomButton(parent, id, label, wxDefaultPosition, wxSize(143, 18), 0, true);
    button->SetImages(picture, picture);
    button->SetFont(GetFont());
    button->SetTextColor(kFieldText);
    button->m_nGlyphSide = CCustomButton::GLYPH_RIGHT;
    button->SetGlyph(m_Pictures[kArrow], m_Pictures[kArrowPressed]);
    button->SetGlyphClicksOnly(true);
    SetClientInt(button, 0);
    return button;
}

// Builds a borderless text field; a maxLength of 0 leaves it without a limit. For a field with a
// limit the character filter is what keeps letters out, because CKillFocusInformer skips its own
// digits test once a limit is set.
CKillFocusInformer* CGroupPropDlg::CreateField(wxWindow* parent, wxWindowID id, const wxString& value,
                                               const wxSize& size, bool valueFilter, int maxLength)
{
    CKillFocusInformer* field = nullptr;
    if (valueFilter)
    {
        // Digits and the decimal point only: no "-", so no negative value can be typed.
        wxTextValidator filter(wxFILTER_INCLUDE_CHAR_LIST);
        filter.SetCharIncludes("0123456789.");
        field = new CKillFocusInformer(parent, id, value, wxDefaultPosition, size, wxNO_BORDER, filter);
    }
    else
        field = new CKillFocusInformer(parent, id, value, wxDefaultPosition, size, wxNO_BORDER);
    field->SetBackgroundColour(kFieldBackground);
    field->SetForegroundColour(kFieldText);
    field->SetFont(GetFont());
    if (maxLength > 0)
        field->SetMaxLengthEx(maxLength);
    return field;
}

// Builds one group's row. The child ids (1 type, 2 value, 3 unit, 4 name, 5 colour) repeat in
// every row, so a handler tells rows apart by the control's parent. The row's own event table
// takes the focus events of 2 and 4, while button presses of 1 and 3 are handled by the dialog.
CGroupPropDlg::CGroupElem::CGroupElem(CGroupPropDlg* dialog, wxWindowID id, const wxString& name,
                                      const wxBitmap& colour)
    : wxPanel(dialog, id, wxDefaultPosition, wxSize(-1, 18), wxNO_BORDER, "panel"), m_pName(nullptr),
      m_pType(nullptr), m_pValue(nullptr), m_pUnit(nullptr), m_pColour(nullptr), m_fValue(0), m_nUnit(0),
      m_pDialog(dialog)
{
    SetBackgroundStyle(wxBG_STYLE_ERASE);
    SetBackgroundColour(kRowBackground);
    SetFont(dialog->GetFont());
    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    const int flags = wxALIGN_CENTRE_VERTICAL;
    sizer->Add(2, 2);
    m_pName = dialog->CreateField(this, 4, name, wxSize(151, 18), false, 15);
    m_pName->IgnoreNewLine();
    sizer->Add(m_pName, 0, flags);
    sizer->Add(2, 2);
    sizer->Add(5, 5);
    m_pType = dialog->CreateChoiceButton(this, 1, "None", true);
    sizer->Add(m_pType, 0, flags);
    sizer->Add(5, 5);
    sizer->Add(2, 2);
    // The field is 48 by 14, with 2 pixels left free around it for the frame picture that
    // OnEraseBackground draws: 14 + 2 + 2 fills the row's 18.
    m_pValue = dialog->CreateField(this, 2, wxString(), wxSize(48, 14), true, 6);
    m_pValue->SetNumericText(true);
    sizer->Add(m_pValue, 0, flags);
    sizer->Add(2, 2);
    sizer->Add(5, 5);
    m_pUnit = dialog->CreateChoiceButton(this, 3, "Samples", false);
    sizer->Add(m_pUnit, 0, flags);
    sizer->Add(5, 5);
    m_pColour = new CCustomButton(this, 5, wxString(), wxDefaultPosition, colour.GetSize(), 0, true);
    m_pColour->SetImages(colour, colour);
    sizer->Add(m_pColour, 0, flags);
    SetSizerAndFit(sizer);
    // Rows are 18 pixels high whatever their fields ask.
    SetSize(GetSize().x, 18);
    SetMinSize(wxSize(GetSize().x, 18));
}

// Builds the whole window in an order that matters: the pictures come first because the buttons
// are given them, and the font comes before the rows because CreateField and CreateChoiceButton
// take it from the dialog. The engine is asked for the group names here, and OnInitDialog reads
// the groups again for the rest.
void CGroupPropDlg::CreateGUIControls()
{
    SetTitle("Group Properties");
    SetIcon(wxNullIcon);
    for (int i = 0; i < kPictureCount; ++i)
        m_Pictures[i] = wxXmlResource::Get()->LoadBitmap(kPictureNames[i]);
    SetFont(
        wxFont(ScaledPoints(11), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial"));
    // The ids run from 26 to 28 for types and from 29 to 32 for units. They must agree with the
    // menu ranges in the event table and with the subtraction in the two handlers that receive
    // them.
    for (int i = 0; i < 3; ++i)
        m_TypeMenu.Append(26 + i, kTypeLabels[i], wxString());
    for (int i = 0; i < 4; ++i)
        m_UnitMenu.Append(29 + i, kUnitLabels[i], wxString());
    Centre();

    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);
    main->Add(0, 64);
    wxBoxSizer* groups = new wxBoxSizer(wxVERTICAL);
    main->Add(groups, 0, wxEXPAND);
    for (int i = 0; i < 16; ++i)
    {
        ZCTQ_GROUP_INFO info;
        // Zeroed first, so a failed read leaves no stray bytes in the structure.
        std::memset(&info, 0, sizeof info);
        const bool read = TQCGetGroupInfo(m_pCore, i, &info) == 0;
        if (!read)
            TQ_SHELL_LOG(m_pCore, 3, "Failed to get Group Info.");
        // A group that cannot be read still gets its row (with an empty name, so the name check refuses
        // to apply it until the opening reads it).
        const wxString name = read ? TQFieldText(info.name) : wxString();
        // Row ids run from 10 to 25, just below the menu ids. The colour pictures are numbered
        // from 1, so row 0 loads GroupColor1.
        m_pRows[i] = new CGroupElem(
            this, 10 + i, name, wxXmlResource::Get()->LoadBitmap(wxString::Format("GroupColor%d", i + 1)));
        wxBoxSizer* band = new wxBoxSizer(wxHORIZONTAL);
        // The square spacer makes the band 21 pixels high around the 18-pixel row. With the 2
        // pixels added below, a row takes 23, and sixteen rows take 368.
        band->Add(21, 21);
        band->Add(m_pRows[i], 0, wxALIGN_CENTRE_VERTICAL);
        band->Add(21, 21);
        groups->Add(band, 0, wxEXPAND);
        groups->Add(0, 2);
    }

    main->Add(0, 22);
    wxBoxSizer* all = new wxBoxSizer(wxHORIZONTAL);
    // Brings the Align All controls over to the column of the rows' type buttons. These controls
    // are direct children of the dialog and have ids 6, 7 and 8 in place of the rows' 1, 2 and 3.
    AddGap(all, 97);
    m_pAllType = CreateChoiceButton(this, 6, "None", true);
    all->Add(m_pAllType, 0, wxALIGN_CENTRE_VERTICAL);
    all->Add(5, 5);
    all->Add(2, 2);
    m_pAllValue = CreateField(this, 7, wxString(), wxSize(48, 14), true, 6);
    m_pAllValue->SetNumericText(true);
    all->Add(m_pAllValue, 0, wxALIGN_CENTRE_VERTICAL);
    all->Add(2, 2);
    all->Add(5, 5);
    m_pAllUnit = CreateChoiceButton(this, 8, "Samples", false);
    all->Add(m_pAllUnit, 0, wxALIGN_CENTRE_VERTICAL);
    main->Add(all, 0, wxEXPAND);
    m_nAllUnit = 0;

    main->Add(0, 26);
    wxBoxSizer* bottom = new wxBoxSizer(wxHORIZONTAL);
    AddGap(bottom, 218);
    bottom->Add(2, 2);
    // This field has neither a filter nor a length limit, so the digits rule set on the next line
    // is the one that applies to it.
    m_pSpeedOfSound = CreateField(this, 9, wxString(), wxSize(48, 14), false, 0);
    m_pSpeedOfSound->SetNumericText(true);
    bottom->Add(m_pSpeedOfSound, 0, wxALIGN_CENTRE_VERTICAL);
    bottom->Add(2, 2);
    AddGap(bottom, 86);
    // Creates a button and appends it to the bottom band at once, so the order of the calls is the
    // order on screen.
    auto pictureButton = [&](int id, int up, int down)
    {
        CCustomButton* button =
            new CCustomButton(this, id, wxString(), wxDefaultPosition, wxSize(73, 18), 0, true);
        button->SetImages(m_Pictures[up], m_Pictures[down]);
        bottom->Add(button, 0, wxALIGN_CENTRE_VERTICAL);
        return button;
    };
    m_pOk = pictureButton(33, kSaveUp, kSaveDown);
    bottom->Add(5, 5);
    m_pCancel = pictureButton(34, kCancelUp, kCancelDown);
    bottom->Add(5, 5);
    // Apply starts disabled with the disabled picture for both states; EnableApplyButton changes
    // the pictures and the enabled state together.
    m_pApply = pictureButton(36, kApplyDisabled, kApplyDisabled);
    m_pApply->Enable(false);
    main->Add(bottom);

    // Placed by its coordinates and kept out of the sizer, so a layout does not move it.
    m_pClose =
        new CCustomButton(this, 35, wxString(), wxPoint(577, 9), m_Pictures[kClose].GetSize(), 0, true);
    m_pClose->SetImages(m_Pictures[kClose], m_Pictures[kClosePressed]);

    SetSizer(main);
    main->Layout();
    SetClientSize(605, 535);
    Layout();
    Centre(wxBOTH);

    // Two native buttons outside the visible area. Escape is carried out by wxWidgets as a click
    // on the button named by SetEscapeId, so the "Cancel" one has to exist for the key to close
    // the dialog.
    new wxButton(this, 5101, "Cancel", wxPoint(-100, -100), wxDefaultSize, 0, wxDefaultValidator, "button");
    new wxButton(this, 5100, "Ok", wxPoint(-200, -200), wxDefaultSize, 0, wxDefaultValidator, "button");
    SetEscapeId(5101);
}

// The erase handlers choose the frame picture by IsEditable, so the state must be set before the
// repaint.
void CGroupPropDlg::SetFieldEditable(CKillFocusInformer* field, bool editable)
{
    field->SetEditable(editable);
    field->SetBackgroundColour(editable ? kFieldBackground : kFieldBackgroundReadOnly);
    Repaint(field);
}

// Ids 1 and 6 are the type buttons of a row and of Align All; a button with another id gets the
// unit pictures. The stored choice is not touched.
void CGroupPropDlg::SetChoiceButtonUsable(CCustomButton* button, bool usable)
{
    const bool type = button->GetId() == 1 || button->GetId() == 6;
    const wxBitmap& picture =
        m_Pictures[usable ? (type ? kTypeUsable : kUnitUsable) : (type ? kTypeDisabled : kUnitDisabled)];
    button->SetImages(picture, picture);
    button->Enable(usable);
    button->Refresh();
}

// Samples are cut to a whole number, so 12.9 is shown as "12"; other units show one decimal. The
// text can therefore be less precise than the value kept beside it.
wxString CGroupPropDlg::FormatValue(float value, int unit)
{
    return unit == 0 ? wxString::Format("%d", static_cast<int>(value)) : wxString::Format("%0.1f", value);
}

// In this and the next getters, -1 stands for Align All and 0 to 15 for the rows. Another index
// gives an empty text or 0.
wxString CGroupPropDlg::GetGroupName(int index)
{
    if (index == -1)
        return "All";
    return index >= 0 && index < 16 ? m_pRows[index]->m_pName->GetValue() : wxString();
}

int CGroupPropDlg::GetGroupAlignType(int index)
{
    if (index == -1)
        return ClientInt(m_pAllType);
    return index >= 0 && index < 16 ? ClientInt(m_pRows[index]->m_pType) : 0;
}

int CGroupPropDlg::GetGroupAlignValueUnit(int index)
{
    if (index == -1)
        return ClientInt(m_pAllUnit);
    return index >= 0 && index < 16 ? ClientInt(m_pRows[index]->m_pUnit) : 0;
}

// The result is in the unit chosen for that index, and in whole units, unlike the tenths that
// SetGroupAlignValueAndUnit takes.
float CGroupPropDlg::GetGroupAlignValue(int index)
{
    if (index == -1)
        return m_fAllValue;
    return index >= 0 && index < 16 ? m_pRows[index]->m_fValue : 0.f;
}

// Align All has no name, so -1 is ignored here.
void CGroupPropDlg::SetGroupName(int index, const wxString& name)
{
    if (index >= 0 && index < 16)
        m_pRows[index]->m_pName->ChangeValue(name);
}

// Changes the stored type and the label. Which controls are usable as a result is left to the
// caller.
void CGroupPropDlg::SetGroupAlignType(int index, int type)
{
    CCustomButton* button = index == -1                ? m_pAllType
                            : index >= 0 && index < 16 ? m_pRows[index]->m_pType
                                                       : nullptr;
    if (button == nullptr)
        return;
    SetClientInt(button, type);
    button->SetLabel(TypeLabel(type));
}

// Takes the value in tenths of the unit and updates the button, the field and the stored numbers
// together. For example, 125 in milliseconds shows "12.5", while 125 in samples shows "12" and
// still stores 12.5.
void CGroupPropDlg::SetGroupAlignValueAndUnit(int index, int unit, float tenths)
{
    if (index < -1 || index > 15)
        return;
    CCustomButton* button = index == -1 ? m_pAllUnit : m_pRows[index]->m_pUnit;
    CKillFocusInformer* field = index == -1 ? m_pAllValue : m_pRows[index]->m_pValue;
    SetClientInt(button, unit);
    button->SetLabel(UnitLabel(unit));
    field->ChangeValue(unit == 0 ? wxString::Format("%d", static_cast<int>(std::trunc(tenths)) / 10)
                                 : wxString::Format("%0.1f", tenths / 10.f));
    if (index == -1)
    {
        m_nAllUnit = unit;
        m_fAllValue = tenths / 10.f;
    }
    else
    {
        m_pRows[index]->m_nUnit = unit;
        m_pRows[index]->m_fValue = tenths / 10.f;
    }
}

// Writes the field alone; m_fSpeedOfSound, which the conversions use, is set separately by the
// callers.
void CGroupPropDlg::SetSpeedOfSound(float metresPerSecond)
{
    m_pSpeedOfSound->ChangeValue(wxString::Format("%0.1f", metresPerSecond));
}

// Clamps to the range from 274.4 to 411.6, which is 343 less and plus 20 percent. An empty field,
// read as 0, thus becomes 274.4.
bool CGroupPropDlg::AdjustSpeedOfSound(float* metresPerSecond)
{
    *metresPerSecond = std::min(411.6f, std::max(274.4f, *metresPerSecond));
    return true;
}

// Conversions depend on the sampling rate and the speed of sound held at the time of the call, so
// both must be current. A failure is logged and comes back as 0, which callers cannot tell from a
// real 0.
float CGroupPropDlg::ConvertLatencyToRequestedUnit(int fromUnit, float value, int toUnit)
{
    float out = 0;
    if (TQCConvertLatencyToRequestedUnit(m_pCore, fromUnit, value, toUnit, m_nSamplingRate, m_fSpeedOfSound,
                                         &out) != 0)
    {
        TQ_SHELL_LOG(m_pCore, 3, "Failed to convert latency to requested unit.");
        return 0;
    }
    return out;
}

float CGroupPropDlg::ConvertMaximumSamplesToRequestedUnit(int unit)
{
    return ConvertLatencyToRequestedUnit(0, kMaximumSamples, unit);
}

// Finds the largest latency, in samples, among the rows set to Manual, or 0 when there is none.
// Align All uses it as one of its lower bounds. Rows may be in different units, hence the
// conversion before comparing.
float CGroupPropDlg::GetMaximumFixedLatencyFromGroups()
{
    float largest = 0;
    for (CGroupElem* row : m_pRows)
        if (ClientInt(row->m_pType) == 2)
            largest = std::max(largest, ConvertLatencyToRequestedUnit(row->m_nUnit, row->m_fValue, 0));
    return largest;
}

// A name of blanks counts as empty. The trimming is done on a copy, so the field keeps what was
// typed. It stops at the first such row, moves the focus there after the message, and returns true
// to tell the caller to give up.
bool CGroupPropDlg::IsAnyOfTheGroupNamesEmpty()
{
    for (CGroupElem* row : m_pRows)
    {
        wxString name = row->m_pName->GetValue();
        name.Trim(true);
        if (!name.empty())
            continue;
        TQWxMsgBox("Group name can not be blank. Please enter a non-empty group name.", "Zefra Trelliq",
                   wxOK | wxICON_ERROR, nullptr);
        row->m_pName->SetFocus();
        row->m_pName->SelectAll();
        return true;
    }
    return false;
}

// Locks or unlocks all rows at once. Unlocking follows each row's own type: the value can be
// edited for Manual alone, and the unit can be chosen for Auto and Manual. The stored types
// survive a lock, so unlocking brings back the earlier states.
void CGroupPropDlg::EnableDisableGroupControls(bool enable)
{
    Freeze();
    for (CGroupElem* row : m_pRows)
    {
        SetFieldEditable(row->m_pName, enable);
        SetChoiceButtonUsable(row->m_pType, enable);
        const int type = ClientInt(row->m_pType);
        SetFieldEditable(row->m_pValue, enable && type == 2);
        SetChoiceButtonUsable(row->m_pUnit, enable && type != 0);
    }
    Refresh();
    Update();
    Thaw();
}

void CGroupPropDlg::EnableApplyButton(bool enable)
{
    if (enable)
        m_pApply->SetImages(m_Pictures[kApplyUp], m_Pictures[kApplyDown]);
    else
        m_pApply->SetImages(m_Pictures[kApplyDisabled], m_Pictures[kApplyDisabled]);
    m_pApply->Enable(enable);
    m_pApply->Refresh();
}

// Asks the engine for the largest plug-in latency of a group, in samples; -1 asks on behalf of
// Align All. When ok comes back false the result must not be used as a bound.
int CGroupPropDlg::MaxPluginLatency(int group, bool* ok)
{
    int latency = 0;
    *ok = TQCGetGroupMaxPluginLatency(m_pCore, group, &latency) == 0;
    if (!*ok)
        TQ_SHELL_LOG(m_pCore, 3, "Failed to get Group Max Plugin Latency");
    return latency;
}

// Fills the dialog from the engine. The speed of sound and the sampling rate are read first
// because the conversions in the loop use them, and without either the dialog closes itself. A
// group that fails to load is skipped and the others still load.
void CGroupPropDlg::OnInitDialog(wxInitDialogEvent&)
{
    m_DragOffset = wxPoint(0, 0);
    float speed = 0;
    if (gpTheApp == nullptr || gpTheApp->GetSpeedOfSound(&speed) != 0)
    {
        TQ_SHELL_LOG(m_pCore, 3, "Failed to get Speed Of Sound");
        // The close is put off to the event loop because this event arrives while the dialog is
        // still being shown, when there may be no modal loop to end yet.
        CallAfter(
            [this]
            {
                if (IsModal())
                    EndModal(5101);
            });
        return;
    }
    m_fSpeedOfSound = speed;
    SetSpeedOfSound(speed);
    unsigned rate = 0;
    if (gpTheApp->GetCurrSamplingRate(&rate) != 0)
    {
        TQ_SHELL_LOG(m_pCore, 3, "Failed to get current sampling rate");
        CallAfter(
            [this]
            {
                if (IsModal())
                    EndModal(5101);
            });
        return;
    }
    m_nSamplingRate = rate;

    for (int i = -1; i < 16; ++i)
    {
        ZCTQ_GROUP_INFO info;
        std::memset(&info, 0, sizeof info);
        if (TQCGetGroupInfo(m_pCore, i, &info) != 0)
        {
            TQ_SHELL_LOG(m_pCore, 3, "Failed to get Group Info.");
            continue;
        }
        if (i >= 0)
            SetGroupName(i, TQFieldText(info.name));
        SetGroupAlignType(i, info.latencyType);
        bool ok = false;
        const int largest = MaxPluginLatency(i, &ok);
        if (!ok)
            continue;
        // Multiplied by 10 to match latencyValue, which is in tenths: a largest latency of 64
        // samples becomes 640.
        const float m = ConvertLatencyToRequestedUnit(0, float(largest), info.latencyUnit) * 10.f;
        float v = 0;
        // A row shows its stored value if Manual and the plug-in latency otherwise. Align All
        // shows the stored value if Manual, the greater of the two if Auto, and 0 if None.
        if (i >= 0)
            v = info.latencyType == 2 ? float(info.latencyValue) : m;
        else if (info.latencyType == 2)
            v = float(info.latencyValue);
        else if (info.latencyType == 1)
            v = std::max(float(info.latencyValue), m);
        if (info.latencyUnit == 0)
            v = std::trunc(v);
        SetGroupAlignValueAndUnit(i, info.latencyUnit, v);
    }

    int mode = 0;
    if (TQCGetOperationMode(m_pCore, &mode) != 0)
    {
        TQ_SHELL_LOG(m_pCore, 3, "Failed to get current Operation Mode");
        return;
    }
    const bool setup = mode == 0;
    const int allType = ClientInt(m_pAllType);
    // Align All and the rows exclude each other: while Align All has a type, the rows are locked;
    // with None, its own value and unit are locked.
    if (allType != 0)
    {
        EnableDisableGroupControls(false);
        SetFieldEditable(m_pAllValue, allType == 2 && setup);
        SetChoiceButtonUsable(m_pAllUnit, setup);
    }
    else
    {
        SetFieldEditable(m_pAllValue, false);
        EnableDisableGroupControls(true);
        SetChoiceButtonUsable(m_pAllUnit, false);
    }
    // Outside mode 0 the rows are locked again, whatever the branch above did. The Cancel and
    // close buttons are left usable.
    if (mode == 1 || !setup)
        EnableDisableGroupControls(false);
    SetChoiceButtonUsable(m_pAllType, setup);
    SetFieldEditable(m_pSpeedOfSound, setup);
    m_pOk->Enable(setup);
}

// Draws the backdrop first and then the frames of the two fields that sit directly on the dialog,
// offset by 2 pixels to surround them. The rows draw their own frames.
void CGroupPropDlg::OnEraseBackground(wxEraseEvent& event)
{
    wxDC* dc = event.GetDC();
    if (dc == nullptr)
        return;
    dc->DrawBitmap(m_Pictures[kBackground], 0, 0, false);
    dc->DrawBitmap(m_Pictures[m_pAllValue->IsEditable() ? kValue : kValueDisabled],
                   m_pAllValue->GetPosition() - wxPoint(2, 2), false);
    dc->DrawBitmap(m_Pictures[m_pSpeedOfSound->IsEditable() ? kSpeed : kSpeedDisabled],
                   m_pSpeedOfSound->GetPosition() - wxPoint(2, 2), false);
}

void CGroupPropDlg::OnPaint(wxPaintEvent&)
{
    // A paint handler has to create a wxPaintDC even when it draws nothing; the drawing is done in
    // OnEraseBackground.
    wxPaintDC dc(this);
}

void CGroupPropDlg::CGroupElem::OnEraseBackground(wxEraseEvent& event)
{
    wxDC* dc = event.GetDC();
    if (dc == nullptr)
        return;
    // The row is a window of its own, so it fills its area itself before the frames go on top.
    dc->SetBrush(wxBrush(GetBackgroundColour()));
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->DrawRectangle(GetClientRect());
    dc->DrawBitmap(m_pDialog->m_Pictures[m_pName->IsEditable() ? kName : kNameDisabled],
                   m_pName->GetPosition() - wxPoint(2, 2), false);
    dc->DrawBitmap(m_pDialog->m_Pictures[m_pValue->IsEditable() ? kValue : kValueDisabled],
                   m_pValue->GetPosition() - wxPoint(2, 2), false);
}

void CGroupPropDlg::CGroupElem::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
}

// Shows the menu under the pressed button and applies the choice after it closes. The parameter
// chosen refers to the member that the menu handler sets while the menu is up. It is set to -1
// first, so a menu dismissed without a choice changes nothing.
void CGroupPropDlg::PopUpChoice(wxCommandEvent& event, wxMenu& menu, int& chosen, bool type)
{
    CCustomButton* button = dynamic_cast<CCustomButton*>(event.GetEventObject());
    if (button == nullptr)
        return;
    chosen = -1;
    if (PopupMenu(&menu) && chosen >= 0)
    {
        if (type)
            ChooseAlignType(button, chosen);
        else
            ChooseLatencyUnit(button, chosen);
    }
    chosen = -1;
    // The button is left as it was before the press, whatever the pop-up did.
    if (button->HasCapture())
        button->ReleaseMouse();
}

void CGroupPropDlg::OnAlignTypeClicked(wxCommandEvent& event)
{
    PopUpChoice(event, m_TypeMenu, m_nChosenType, true);
}

void CGroupPropDlg::OnLatencyUnitClicked(wxCommandEvent& event)
{
    PopUpChoice(event, m_UnitMenu, m_nChosenUnit, false);
}

// Records the choice for PopUpChoice to act on: id 27 gives 1, "Auto".
void CGroupPropDlg::OnAlignmentTypeChosen(wxCommandEvent& event)
{
    m_nChosenType = event.GetId() - 26;
}

// Id 31 gives 2, "Meters".
void CGroupPropDlg::OnLatencyUnitChosen(wxCommandEvent& event)
{
    m_nChosenUnit = event.GetId() - 29;
}

// Stores the new type and then runs the rules for the row or for Align All. Choosing the same type
// again leaves Apply as it is, but the rules still run. Id 1 occurs on row buttons, which makes
// the cast of the parent valid.
void CGroupPropDlg::ChooseAlignType(CCustomButton* button, int type)
{
    const wxString before = button->GetLabel();
    SetClientInt(button, type);
    button->SetLabel(TypeLabel(type));
    if (button->GetLabel() != before)
        EnableApplyButton(true);
    if (button->GetId() == 1)
        OnComboAlignmentTypeSelected(static_cast<CGroupElem*>(button->GetParent()));
    else
        OnComboAlignAllSelected();
}

// The button holds the new unit from here on, while m_nUnit or m_nAllUnit still holds the old one.
// The handlers called below need that old unit to convert the value.
void CGroupPropDlg::ChooseLatencyUnit(CCustomButton* button, int unit)
{
    const wxString before = button->GetLabel();
    SetClientInt(button, unit);
    button->SetLabel(UnitLabel(unit));
    if (button->GetLabel() != before)
        EnableApplyButton(true);
    if (button->GetId() == 3)
        OnComboLatencyUnitSelected(static_cast<CGroupElem*>(button->GetParent()), unit);
    else
        OnComboLatencyUnitAllSelected(unit);
}

// Applies a newly chosen type to a row. A Manual value is kept if it is at least the largest
// plug-in latency and set to 0 otherwise: with 512 samples, 600 stays and 100 becomes 0. For None
// and Auto the value becomes that latency. If the latency cannot be read, the value stays as it
// was.
void CGroupPropDlg::OnComboAlignmentTypeSelected(CGroupElem* row)
{
    const int type = ClientInt(row->m_pType);
    SetFieldEditable(row->m_pValue, type == 2);
    SetChoiceButtonUsable(row->m_pUnit, type != 0);
    bool ok = false;
    const int largest = MaxPluginLatency(row->Group(), &ok);
    if (!ok)
        return;
    const int unit = ClientInt(row->m_pUnit);
    if (type == 2)
    {
        if (ConvertLatencyToRequestedUnit(unit, row->m_fValue, 0) < float(largest))
            row->m_fValue = 0;
    }
    else
        row->m_fValue = ConvertLatencyToRequestedUnit(0, float(largest), unit);
    row->m_pValue->ChangeValue(FormatValue(row->m_fValue, unit));
}

// Converts from the row's old unit, so m_nUnit must not be updated before the conversion. The
// value is stored uncut although samples are shown whole, so a later change of unit starts from
// the full number.
void CGroupPropDlg::OnComboLatencyUnitSelected(CGroupElem* row, int unit)
{
    float value = ConvertLatencyToRequestedUnit(row->m_nUnit, row->m_fValue, unit);
    if (unit == 0)
        value = std::min(value, kMaximumSamples);
    row->m_pValue->ChangeValue(FormatValue(value, unit));
    row->m_nUnit = unit;
    row->m_fValue = value;
}

// Choosing None unlocks the rows and clears the value. Otherwise the rows are locked and the value
// is raised to cover every bound: with 100 samples held, a Manual row at 256 and plug-ins at 512,
// it becomes 512.
void CGroupPropDlg::OnComboAlignAllSelected()
{
    const int type = ClientInt(m_pAllType);
    if (type == 0)
    {
        SetFieldEditable(m_pAllValue, false);
        SetChoiceButtonUsable(m_pAllUnit, false);
        EnableDisableGroupControls(true);
        m_pAllValue->ChangeValue("0");
        m_fAllValue = 0;
        return;
    }
    EnableDisableGroupControls(false);
    SetFieldEditable(m_pAllValue, type == 2);
    // In Manual the number in the field counts, even if its focus event has not been handled; Auto
    // goes on from the stored value.
    if (type == 2)
        m_fAllValue = float(ToNumber(m_pAllValue->GetValue()));
    SetChoiceButtonUsable(m_pAllUnit, true);
    const float samples = ConvertLatencyToRequestedUnit(m_nAllUnit, m_fAllValue, 0);
    bool ok = false;
    const int largest = MaxPluginLatency(-1, &ok);
    if (!ok)
        return;
    const float fixed = GetMaximumFixedLatencyFromGroups();
    // The comparison is made in samples, the unit the three bounds share, and the result goes back
    // to the unit in use.
    m_fAllValue = ConvertLatencyToRequestedUnit(0, std::max({samples, fixed, float(largest)}), m_nAllUnit);
    m_pAllValue->ChangeValue(FormatValue(m_fAllValue, m_nAllUnit));
}

// The same conversion as for a row, from the old unit held in m_nAllUnit, with the ceiling applied
// when the new unit is samples.
void CGroupPropDlg::OnComboLatencyUnitAllSelected(int unit)
{
    float value = ConvertLatencyToRequestedUnit(m_nAllUnit, m_fAllValue, unit);
    if (unit == 0)
        value = std::min(value, kMaximumSamples);
    m_pAllValue->ChangeValue(FormatValue(value, unit));
    m_nAllUnit = unit;
    m_fAllValue = value;
}

// Checks a typed latency once the field loses the focus, and for Manual rows alone. With plug-ins
// at 512 samples, 100 is raised to 512, 700 stays and 60000 is lowered to 50000. The lower bound
// is tested first, so it wins over the ceiling.
void CGroupPropDlg::CGroupElem::OnLatencyKillFocus(wxCommandEvent&)
{
    const float typed = float(ToNumber(m_pValue->GetValue()));
    if (typed < 0)
    {
        m_pValue->ChangeValue("0");
        m_fValue = 0;
        return;
    }
    if (ClientInt(m_pType) != 2)
        return;
    bool ok = false;
    const int largest = m_pDialog->MaxPluginLatency(Group(), &ok);
    if (!ok)
        return;
    const int unit = m_nUnit;
    const float samples = m_pDialog->ConvertLatencyToRequestedUnit(unit, typed, 0);
    float value = typed;
    if (samples < float(largest))
        value = m_pDialog->ConvertLatencyToRequestedUnit(0, float(largest), unit);
    else if (samples > kMaximumSamples)
        value = m_pDialog->ConvertMaximumSamplesToRequestedUnit(unit);
    if (value != m_fValue)
        m_pDialog->EnableApplyButton(true);
    // Rewritten even when the number was accepted, so the text takes the usual form: "007" becomes
    // "7".
    m_pValue->ChangeValue(FormatValue(value, unit));
    m_fValue = value;
}

void CGroupPropDlg::CGroupElem::OnGroupNameKillFocus(wxCommandEvent&)
{
    // IsModified reports the user's edits, so names filled in by the dialog itself do not enable
    // Apply.
    if (m_pName->IsModified())
        m_pDialog->EnableApplyButton(true);
}

// The counterpart of the row check for Align All, with the Manual rows as a further lower bound.
// Here the ceiling is tested first: from 50000 samples upwards the plug-in latency is not asked
// for.
void CGroupPropDlg::OnLatencyValueAllKillFocus(wxCommandEvent&)
{
    if (ClientInt(m_pAllType) != 2)
        return;
    const float typed = float(ToNumber(m_pAllValue->GetValue()));
    const int unit = ClientInt(m_pAllUnit);
    const float samples = ConvertLatencyToRequestedUnit(unit, typed, 0);
    // Read now because SetGroupAlignValueAndUnit overwrites m_fAllValue before the comparison
    // below.
    const float old = m_fAllValue;
    float value = 0;
    if (samples >= kMaximumSamples)
        value = ConvertMaximumSamplesToRequestedUnit(unit);
    else
    {
        bool ok = false;
        const int largest = MaxPluginLatency(-1, &ok);
        if (!ok)
            return;
        value = ConvertLatencyToRequestedUnit(
            0, std::max({samples, GetMaximumFixedLatencyFromGroups(), float(largest)}), unit);
    }
    // The setter expects tenths, so 512 is passed as 5120.
    SetGroupAlignValueAndUnit(-1, unit, value * 10.f);
    if (value != old)
    {
        m_pAllValue->ChangeValue(FormatValue(value, unit));
        EnableApplyButton(true);
    }
}

void CGroupPropDlg::OnLatencyValChanged(wxCommandEvent&) {}

void CGroupPropDlg::OnKillFocusSpeedOfSound(wxCommandEvent&)
{
    // The check runs once, 200 milliseconds later. Ok and Apply stop the timer and read the field
    // themselves, so a click on either does not depend on it.
    m_ValidationTimer.StartOnce(200);
}

void CGroupPropDlg::OnValidationTimer(wxTimerEvent&)
{
    m_ValidationTimer.Stop();
    if (!IsShown())
        return;
    float speed = float(ToNumber(m_pSpeedOfSound->GetValue()));
    // Compared before clamping: with 411.6 held, typing 500 enables Apply although the held speed
    // stays 411.6. The field keeps the typed text until Apply rewrites it.
    if (speed != m_fSpeedOfSound)
        EnableApplyButton(true);
    AdjustSpeedOfSound(&speed);
    m_fSpeedOfSound = speed;
}

// Takes the speed from the field for Ok and Apply, which may come before the delayed check has
// run. The result is always true.
bool CGroupPropDlg::ReadSpeedOfSoundField()
{
    float speed = float(ToNumber(m_pSpeedOfSound->GetValue()));
    AdjustSpeedOfSound(&speed);
    m_fSpeedOfSound = speed;
    return true;
}

// Ends the dialog with 5100 after the names are checked and the speed is read; a blank name keeps
// it open. The settings are not applied here.
void CGroupPropDlg::OnOkButtonClicked(wxCommandEvent&)
{
    // The off-screen "Ok" button leads here too and stays enabled, so the state of the visible one
    // is tested.
    if (!m_pOk->IsEnabled())
        return;
    m_ValidationTimer.Stop();
    if (IsAnyOfTheGroupNamesEmpty())
        return;
    ReadSpeedOfSoundField();
    EndModal(5100);
}

// Shared by the Cancel button, the close button and the Escape key.
void CGroupPropDlg::OnCancelButtonClicked(wxCommandEvent&)
{
    if (IsModal())
        EndModal(5101);
}

void CGroupPropDlg::OnClose(wxCloseEvent&)
{
    if (IsModal())
        EndModal(5101);
}

// Applies the settings and leaves the dialog open. The speed is clamped and written back to the
// field before the application is handed the dialog, so the text and the held value agree.
void CGroupPropDlg::OnApplyButtonClicked(wxCommandEvent&)
{
    if (!m_pApply->IsEnabled())
        return;
    m_ValidationTimer.Stop();
    EnableApplyButton(false);
    if (IsAnyOfTheGroupNamesEmpty())
        return;
    ReadSpeedOfSoundField();
    SetSpeedOfSound(m_fSpeedOfSound);
    if (gpTheApp != nullptr)
        gpTheApp->ApplyGroupSettings(this);
}

// Starts dragging the window by its surface. With the window at (100, 100) and a press at (130,
// 120) on the screen the offset is (30, 20); moving the mouse to (200, 150) puts the window at
// (170, 130). The capture keeps the moves coming when the pointer leaves the dialog.
void CGroupPropDlg::OnLeftDown(wxMouseEvent& event)
{
    const wxPoint mouse = ClientToScreen(event.GetPosition());
    m_DragOffset = mouse - GetPosition();
    CaptureMouse();
}

void CGroupPropDlg::OnLeftUp(wxMouseEvent&)
{
    // A release can arrive without a press on the dialog, and ReleaseMouse must not be called
    // without the capture.
    if (HasCapture())
        ReleaseMouse();
}

void CGroupPropDlg::OnMouseMove(wxMouseEvent& event)
{
    // The event's position is relative to the window, which itself moves, so it is turned into
    // screen coordinates first.
    if (event.LeftIsDown() && HasCapture())
        Move(ClientToScreen(event.GetPosition()) - m_DragOffset);
}

// Present although empty: wxWidgets expects a window that captures the mouse to handle the loss of
// the capture.
void CGroupPropDlg::OnCaptureLost(wxMouseCaptureLostEvent&) {}

// clang-format off
wxBEGIN_EVENT_TABLE(CGroupPropDlg::CGroupElem, wxPanel)
    EVT_ERASE_BACKGROUND(CGroupPropDlg::CGroupElem::OnEraseBackground)
    EVT_PAINT(CGroupPropDlg::CGroupElem::OnPaint)
    EVT_COMMAND(2, wxEVT_CHILD_KILL_FOCUS, CGroupPropDlg::CGroupElem::OnLatencyKillFocus)
    EVT_COMMAND(4, wxEVT_CHILD_KILL_FOCUS, CGroupPropDlg::CGroupElem::OnGroupNameKillFocus)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(CGroupPropDlg, wxDialog)
    EVT_INIT_DIALOG(CGroupPropDlg::OnInitDialog)
    EVT_ERASE_BACKGROUND(CGroupPropDlg::OnEraseBackground)
    EVT_PAINT(CGroupPropDlg::OnPaint)
    EVT_COMMAND(1, wxEVT_CUSTOMBUTTON_MOUSEDOWN, CGroupPropDlg::OnAlignTypeClicked)
    EVT_COMMAND(6, wxEVT_CUSTOMBUTTON_MOUSEDOWN, CGroupPropDlg::OnAlignTypeClicked)
    EVT_COMMAND(3, wxEVT_CUSTOMBUTTON_MOUSEDOWN, CGroupPropDlg::OnLatencyUnitClicked)
    EVT_COMMAND(8, wxEVT_CUSTOMBUTTON_MOUSEDOWN, CGroupPropDlg::OnLatencyUnitClicked)
    EVT_MENU_RANGE(26, 28, CGroupPropDlg::OnAlignmentTypeChosen)
    EVT_MENU_RANGE(29, 32, CGroupPropDlg::OnLatencyUnitChosen)
    EVT_COMMAND(33, wxEVT_CUSTOMBUTTON_CLICKED, CGroupPropDlg::OnOkButtonClicked)
    EVT_COMMAND(34, wxEVT_CUSTOMBUTTON_CLICKED, CGroupPropDlg::OnCancelButtonClicked)
    EVT_COMMAND(35, wxEVT_CUSTOMBUTTON_CLICKED, CGroupPropDlg::OnCancelButtonClicked)
    EVT_BUTTON(5101, CGroupPropDlg::OnCancelButtonClicked)
    EVT_BUTTON(5100, CGroupPropDlg::OnOkButtonClicked)
    EVT_LEFT_DOWN(CGroupPropDlg::OnLeftDown)
    EVT_LEFT_UP(CGroupPropDlg::OnLeftUp)
    EVT_MOTION(CGroupPropDlg::OnMouseMove)
    EVT_MOUSE_CAPTURE_LOST(CGroupPropDlg::OnCaptureLost)
    EVT_CLOSE(CGroupPropDlg::OnClose)
    EVT_TEXT(2, CGroupPropDlg::OnLatencyValChanged)
    EVT_COMMAND(9, wxEVT_CHILD_KILL_FOCUS, CGroupPropDlg::OnKillFocusSpeedOfSound)
    EVT_TIMER(wxID_ANY, CGroupPropDlg::OnValidationTimer)
    EVT_COMMAND(7, wxEVT_CHILD_KILL_FOCUS, CGroupPropDlg::OnLatencyValueAllKillFocus)
    EVT_COMMAND(36, wxEVT_CUSTOMBUTTON_CLICKED, CGroupPropDlg::OnApplyButtonClicked)
wxEND_EVENT_TABLE()
    
