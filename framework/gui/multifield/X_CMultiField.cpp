// X_CMultiField: calculator-style editing of a multi-field value text.
#include "framework/gui/multifield/X_CMultiField.h"

#include "foundation/system/ZUSystemUtils.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/multifield/ZCSelectionTextWin.h"
#include "hosting/views/events/ZCEventData.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace zxZefraV9_7;
namespace E = ZPAPI_1_Enums;

namespace
{

// Edits a value text such as "12:34:56" field by field in the control's own window. Keys and
// clicks change the text or the selected field, and Commit passes the result to EnterText, which
// may refuse it; most refusals bring back the text saved earlier. The selected field is -1 for
// none, 0 up to the field count for one field, and the count itself for the whole text. The layout
// describes the text in the window, so SetFormat has to run before positions are used on a text
// that may have changed.
bool IsSeparator(char c)
{
    return c == '+' || c == '|' || c == ':' || c == '.' || c == ';';
}

// The selection level of the current control.
const int kCurrentLevel = 3;
const size_t kTextCapacity = 255;

} // namespace

X_CMultiField::X_CMultiField(CStandardGUI_X* gui)
    : cControl_X(gui), m_Editing(false), m_TypingStarted(false), m_SavedColor(0, 0, 0, 255),
      m_CurrentField(-1), m_DigitsTyped(0),
      m_EditImage(ResourceContainer(), gui ? gui->GetTexturesMaster() : nullptr)
{
    SetDirection(1);
    SetControlFlag("DisplayCursor", false);
}

X_CMultiField::~X_CMultiField() = default;

int X_CMultiField::FinishCreateSelf()
{
    ZCParamRegistrationData* lead = GetLeadRegistration();
    if (lead && lead->GetValueWin())
    {
        // The plain value window is replaced by a selecting copy of itself, because
        // SelectionWindow finds its window by that class; with another class it returns null and
        // no selection is drawn.
        ZCSelectionTextWin* window = new ZCSelectionTextWin(*lead->GetValueWin());
        window->ClearSelection();
        lead->SetValueWin(window);
        lead->UpdateValue();
    }
    return 0;
}

void X_CMultiField::ReadFromXMLSelf(const XML::CXMLElement* element, cALGORITHM*)
{
    if (!element)
        return;
    for (const XML::CXMLElement* child : element->GetSubElements())
    {
        if (child->GetName() != "Image")
            continue;
        ZCFixedString<127> type;
        if (child->GetAttrib("Type", type) && type == "Edit")
            m_EditImage.ReadFromXML(child);
    }
}

int X_CMultiField::DrawSelf()
{
    // The text may have changed since the last key or click, so the layout is read again before
    // drawing.
    if (m_Editing)
        SetFormat();
    return cControl_X::DrawSelf();
}

ZCStaticText* X_CMultiField::TextWindow() const
{
    const uint64_t index = WhichParamIndexCanEnterText();
    const std::vector<ZCParamRegistrationData>& registrations = GetRegistrations();
    // An index past the registrations means that no parameter takes text; callers then get null
    // and have to test for it.
    return index < registrations.size() ? registrations[index].GetValueWin() : nullptr;
}

ZCSelectionTextWin* X_CMultiField::SelectionWindow() const
{
    return dynamic_cast<ZCSelectionTextWin*>(TextWindow());
}

std::string X_CMultiField::WindowText() const
{
    const ZCStaticText* window = TextWindow();
    return window ? window->GetText().c_str() : "";
}

void X_CMultiField::ShowText(const std::string& text)
{
    if (ZCStaticText* window = TextWindow())
        window->SetText(text.substr(0, kTextCapacity).c_str());
    SetRefresh();
}

StringFormatDefinition X_CMultiField::FormatOfText(const char* text)
{
    std::vector<int64_t> lengths;
    int64_t run = 0;
    for (const char* c = text; c && *c; ++c)
    {
        if (IsSeparator(*c))
        {
            // Separators next to each other, or at either end, add no empty field. "12:34:56"
            // gives 2, 2, 2, and a minus sign counts as a character of its field.
            if (run > 0)
                lengths.push_back(run);
            run = 0;
        }
        else
            ++run;
    }
    if (run > 0)
        lengths.push_back(run);
    StringFormatDefinition format;
    format.SetStringFormatDefinition(lengths);
    return format;
}

void X_CMultiField::SetFormat()
{
    m_Format = FormatOfText(WindowText().c_str());
}

void X_CMultiField::SelectField(int64_t field)
{
    if (ZCSelectionTextWin* window = SelectionWindow())
    {
        // The layout counts from 0 and the window's selection from 1, hence the added ones: field
        // 1 of "12:34:56" selects 4 to 5. A field number at or above the count selects from the
        // first field to the end of the last.
        const int64_t count = m_Format.GetNumFields();
        if (field < 0 || count == 0)
            window->ClearSelection();
        else if (field < count)
            window->SetSelection(m_Format.GetFieldStart(field) + 1, m_Format.GetFieldLast(field) + 1);
        else
            window->SetSelection(m_Format.GetFieldStart(0) + 1, m_Format.GetFieldLast(count - 1) + 1);
    }
    SetRefresh();
}

void X_CMultiField::EnterTextEditMode()
{
    m_TypingStarted = false;
    if (ZCStaticText* window = TextWindow())
    {
        // The colour and the text are saved before editing changes them: LeaveTextEditMode
        // restores the colour, and the text is what a cancelled or refused edit goes back to.
        m_SavedColor = window->TextDraw().GetTextColor();
        window->SetTextColor(ZCRGBAColor(0, 0, 0, 255));
        m_SavedText = window->GetText().c_str();
    }
    SetFormat();
    SelectField(m_Format.GetNumFields());
    // The field count as current field means the whole text, so typing starts at the right end.
    m_CurrentField = m_Format.GetNumFields();
    m_DigitsTyped = 0;
    m_Editing = true;
    SetRefresh();
}

void X_CMultiField::LeaveTextEditMode()
{
    // Ends the mode and its marks but leaves the text as it is; callers that want the saved text
    // back show it themselves.
    m_TypingStarted = false;
    m_Editing = false;
    m_CurrentField = -1;
    if (ZCStaticText* window = TextWindow())
        window->SetTextColor(m_SavedColor);
    if (ZCSelectionTextWin* window = SelectionWindow())
        window->ClearSelection();
    SetRefresh();
}

bool X_CMultiField::Commit(const std::string& text)
{
    // The result starts as refused, so an EnterText that does not set it counts as a refusal.
    ETranslateTextRetType result = eTextNotTranslated;
    BUFFER_HEADER* chain = EnterText(ZCFixedString<127>(text.substr(0, 127).c_str()), result);
    if (chain && GetGUI())
        GetGUI()->ExecuteAndDisposeBuffer(&chain);
    return result != eTextNotTranslated;
}

bool X_CMultiField::UpdateALGWithControlText()
{
    return Commit(WindowText());
}

int64_t X_CMultiField::TargetField() const
{
    // With the whole text or nothing selected, the last field is the target; a text without fields
    // gives -1.
    const int64_t count = m_Format.GetNumFields();
    if (m_CurrentField >= 0 && m_CurrentField < count)
        return m_CurrentField;
    return count - 1;
}

namespace
{

void ZeroField(std::string& text, const StringFormatDefinition& format, int64_t field)
{
    for (int64_t i = format.GetFieldStart(field); i <= format.GetFieldLast(field); ++i)
        if (i >= 0 && static_cast<size_t>(i) < text.size())
            text[static_cast<size_t>(i)] = '0';
}

// The characters of the field one place left; its last one stays.
void ShiftFieldLeft(std::string& text, const StringFormatDefinition& format, int64_t field)
{
    // "1234" becomes "2344"; the caller then overwrites the last character with the typed one.
    for (int64_t i = format.GetFieldStart(field); i < format.GetFieldLast(field); ++i)
        if (i >= 0 && static_cast<size_t>(i) + 1 < text.size())
            text[static_cast<size_t>(i)] = text[static_cast<size_t>(i) + 1];
}

} // namespace

void X_CMultiField::ShiftLeftSelection(std::string& text) const
{
    const int64_t count = m_Format.GetNumFields();
    if (m_CurrentField < 0 || count == 0)
        return;
    if (m_CurrentField < count)
    {
        ShiftFieldLeft(text, m_Format, m_CurrentField);
        return;
    }
    if (count == 1)
    {
        ShiftFieldLeft(text, m_Format, 0);
        return;
    }
    // The old text is kept because the digits left of the typed ones are copied back from it
    // below.
    const std::string before = text;
    if (!text.empty())
        text.erase(0, 1);
    // Each separator moved one place left with the text; it changes places with the digit after it.
    for (int64_t k = 1; k < count; ++k)
    {
        // With "12:34:07" the erase gives "2:34:07", the swaps at 1 and 4 give "23:40:7", and the
        // added 0 makes "23:40:70".
        const int64_t at = m_Format.GetFieldStart(k) - 2;
        if (at >= 0 && static_cast<size_t>(at) + 1 < text.size())
            std::swap(text[static_cast<size_t>(at)], text[static_cast<size_t>(at) + 1]);
    }
    text += '0';
    // Only the digits typed so far and the one to come move.
    const size_t keep = m_DigitsTyped > 0
                            ? static_cast<size_t>(m_Format.GetPositionOfDigitFromRight(m_DigitsTyped + 1))
                            : before.size();
    // After one typed digit, keep is the place of the second digit from the right, 6, so "12:34:"
    // comes back and the text is "12:34:70". Once the digits typed fill every field, keep is 0 and
    // the whole text moves.
    for (size_t i = 0; i < keep && i < text.size() && i < before.size(); ++i)
        text[i] = before[i];
}

void X_CMultiField::ChangeStringByChar(char c)
{
    // Writes the character at the right end of the target field, after making room for it. With
    // the whole of "12:34:56" selected, typing 7, 8 and 9 gives "12:34:07", "12:34:78" and
    // "12:37:89".
    std::string text = WindowText();
    const int64_t count = m_Format.GetNumFields();
    const bool allSelected = m_CurrentField >= count;
    const bool oneSelected = m_CurrentField >= 0 && m_CurrentField < count;
    int64_t field = TargetField();
    // Typing into a single field clears the fields after it: 7 in field 1 of "12:34:56" gives
    // "12:07:00".
    if (oneSelected)
        for (int64_t k = field + 1; k < count; ++k)
            ZeroField(text, m_Format, k);
    ZCSelectionTextWin* window = SelectionWindow();
    if (!m_TypingStarted)
    {
        // The first character replaces the old content. A text of several fields keeps its length
        // and separators, while a single field shrinks to one place and grows again as digits
        // follow.
        if (count > 1)
            ZeroField(text, m_Format, field);
        else
        {
            text = "0";
            m_Format = StringFormatDefinition(1, 1);
            if (window)
                window->SetSelection(1, 2);
        }
        m_TypingStarted = true;
    }
    else if (count > 1)
        ShiftLeftSelection(text);
    else if (text.size() > 9)
        ShiftLeftSelection(text);
    else
    {
        // At most nine characters get here, so the number fits an int. Rebuilding drops leading
        // zeros and adds a 0 as the place for the new character: "12" becomes "120" and, with 5
        // typed, "125". A lone "-" becomes "-0" and then "-5".
        const int value = std::atoi(text.c_str());
        char rebuilt[32];
        if (value != 0)
            std::snprintf(rebuilt, sizeof rebuilt, "%d0", value);
        else if (!text.empty() && text[0] == '-')
            std::snprintf(rebuilt, sizeof rebuilt, "-%d", value);
        else
            std::snprintf(rebuilt, sizeof rebuilt, "0");
        text = rebuilt;
        m_Format = StringFormatDefinition(1, static_cast<int64_t>(text.size()));
        if (window)
            window->SetSelection(1, static_cast<int64_t>(text.size()));
    }
    // The layout may have been replaced above, so count is the old number of fields. An empty text
    // had 0 and now has 1; the current field moves along with it to go on meaning the whole text.
    if (count <= 1)
    {
        field = 0;
        if (allSelected)
            m_CurrentField = m_Format.GetNumFields();
    }
    // The position is held between 0 and the window's capacity, and a text too short for it is
    // filled up with zeros, so the write below stays inside the string.
    int64_t last = m_Format.GetFieldLast(field);
    if (last < 0)
        last = 0;
    if (static_cast<size_t>(last) >= kTextCapacity)
        last = static_cast<int64_t>(kTextCapacity) - 1;
    if (text.size() <= static_cast<size_t>(last))
        text.resize(static_cast<size_t>(last) + 1, '0');
    text[static_cast<size_t>(last)] = c;
    if (count <= 1)
        m_Format = StringFormatDefinition(1, static_cast<int64_t>(text.size()));
    ShowText(text);
    // Counted just for the whole text, where ShiftLeftSelection uses the number to tell how far
    // the typed digits reach.
    if (m_CurrentField >= m_Format.GetNumFields())
        ++m_DigitsTyped;
}

void X_CMultiField::AddDeltaToField(std::string& text, int64_t field, int delta)
{
    const int64_t start = m_Format.GetFieldStart(field);
    const int64_t length = m_Format.GetFieldLength(field);
    // A text without fields has target field -1 and is left unchanged.
    if (field < 0 || start < 0 || static_cast<size_t>(start) > text.size())
        return;
    const std::string digits =
        text.substr(static_cast<size_t>(start), static_cast<size_t>(length < 31 ? length : 31));
    // The number is written back without leading zeros, so the field can change its length: "07"
    // plus 1 becomes "8" and "99" plus 1 becomes "100". The layout is given the new length to
    // match.
    const long long value = std::strtoll(digits.c_str(), nullptr, 10) + delta;
    const std::string written = std::to_string(value);
    text.replace(static_cast<size_t>(start), static_cast<size_t>(length), written);
    m_Format.SetFieldLength(field, static_cast<int64_t>(written.size()));
}

void X_CMultiField::ChangeStringByValue(int delta)
{
    // The target is chosen before the commit. What was typed has to be accepted first; the text
    // and its layout are then read again, because accepting it may have rewritten them.
    const int64_t field = TargetField();
    bool accepted = UpdateALGWithControlText();
    if (accepted)
    {
        SetFormat();
        std::string text = WindowText();
        AddDeltaToField(text, field, delta);
        accepted = Commit(text);
    }
    if (!accepted)
    {
        // Reached when either commit was refused; the saved text is entered again so that the
        // parameter and the window both go back to it.
        Utils::DefaultSystemBeep();
        Commit(m_SavedText.c_str());
        ShowSavedText();
    }
}

void X_CMultiField::MoveToField(int delta)
{
    // The next digit starts the newly selected field afresh instead of extending it.
    m_TypingStarted = false;
    const int64_t count = m_Format.GetNumFields();
    // The added count keeps the remainder from being negative: from field 0 of 3, a step of -1
    // gives 2. From the whole text either arrow goes to the last field, and a single field stays
    // selected as the whole text.
    int64_t next;
    if (m_CurrentField >= 0 && m_CurrentField < count)
        next = count == 1 ? count : ((m_CurrentField + delta) % count + count) % count;
    else if (m_CurrentField >= count && count > 0)
        next = count == 1 ? count : count - 1;
    else
        return;
    m_CurrentField = next;
    SelectField(next);
    // Leaving a field enters the text so far; a refusal shows the saved text again.
    if (!UpdateALGWithControlText())
        ShowSavedText();
}

cControl_X::BUFFER_HEADER* X_CMultiField::MouseDownSelf(ZTEvent* event, ZURect<double>*, bool&)
{
    SetFormat();
    // A missing event counts as a single click.
    const int clicks = event ? static_cast<int>(event->GetMouseClickCount()) : 1;
    if (clicks == 1)
    {
        // Outside editing a single click just remembers the text; it takes a further click to
        // start editing.
        if (!m_Editing)
        {
            m_SavedText = WindowText().c_str();
            return nullptr;
        }
        ZCSelectionTextWin* window = SelectionWindow();
        if (!window || !event)
            return nullptr;
        const int64_t position =
            window->GetCharIndexFromMousePos(event->GetMouseLocation().h, event->GetMouseLocation().v);
        if (position < 0)
            return nullptr;
        // The window counts characters from 0 and the layout from 1. A click on a separator
        // selects the field before it.
        m_CurrentField = m_Format.GetFieldOfPosition(position + 1);
        SelectField(m_CurrentField);
        if (!UpdateALGWithControlText())
            ShowSavedText();
        return nullptr;
    }
    if (!m_Editing)
        EnterTextEditMode();
    else
    {
        // A multiple click while editing selects the whole text again and restarts the count of
        // typed digits.
        SelectField(m_Format.GetNumFields());
        m_CurrentField = m_Format.GetNumFields();
        m_DigitsTyped = 0;
    }
    return nullptr;
}

cControl_X::BUFFER_HEADER* X_CMultiField::KeySelf(ZTEvent* event, bool& handled)
{
    if (!event)
        return nullptr;
    // The layout is refreshed before the key is looked at, as the branches below work with field
    // positions.
    SetFormat();
    const char c = static_cast<char>(event->GetKeyChar());
    // The cast to unsigned char is needed because isdigit is undefined for negative values.
    const bool typed = c == '-' || std::isdigit(static_cast<unsigned char>(c));
    const E::ZEKeyCode code = event->GetKeyCode();
    // Assumed handled; the branches that do not use the key set it back to false.
    handled = true;
    if (m_Editing)
    {
        if (typed)
            ChangeStringByChar(c);
        else if (c == '.')
            handled = false;
        else if (code == E::eKeyEscape)
        {
            // Escape closes the editor first, then shows the saved text and enters it again, so
            // that the parameter returns to it as well.
            LeaveTextEditMode();
            ShowSavedText();
            if (!Commit(m_SavedText.c_str()))
                ShowSavedText();
        }
        else if (code == E::eKeyReturn || code == E::eKeyEnter)
        {
            // A refused text keeps the editor open, with the typed text still there to correct.
            if (UpdateALGWithControlText())
                LeaveTextEditMode();
            else
                Utils::DefaultSystemBeep();
        }
        else if (code == E::eKeyUpArrow)
            ChangeStringByValue(1);
        else if (code == E::eKeyDownArrow)
            ChangeStringByValue(-1);
        else if (code == E::eKeyLeftArrow)
            MoveToField(-1);
        else if (code == E::eKeyRightArrow)
            MoveToField(1);
        else
            handled = false;
        return nullptr;
    }
    // Outside editing, keys count just for the current control, so others leave the key unhandled.
    if (GetSelection() != kCurrentLevel)
    {
        handled = false;
        return nullptr;
    }
    if (typed)
    {
        // Editing has to start before the character is applied: it saves the old text and selects
        // all of it, so the digit lands in the last field.
        EnterTextEditMode();
        ChangeStringByChar(c);
    }
    else if (code == E::eKeyDownArrow)
        ChangeStringByValue(-1);
    else if (code == E::eKeyUpArrow)
        ChangeStringByValue(1);
    else
        handled = false;
    return nullptr;
}

void X_CMultiField::SetSelectionSelf()
{
    if (m_Editing && GetSelection() != kCurrentLevel)
    {
        // Losing the selection while editing enters the typed text, or the saved one when that is
        // refused. Both need the editor's window text, so the mode is left afterwards.
        if (!UpdateALGWithControlText())
            Commit(m_SavedText.c_str());
        LeaveTextEditMode();
    }
    SetRefresh();
    cControl_X::SetSelectionSelf();
}
