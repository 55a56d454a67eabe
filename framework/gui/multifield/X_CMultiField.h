// X_CMultiField: the value entry of the GUI tree's class "MFTextKnob": a value text of numeric fields
// separated by punctuation (01:02:03:04, 1.2.3), edited in place: fields chosen by clicks and the left
// and right arrows, digits typed from the right calculator-style, up and down adding one to a field,
// Return committing and Escape restoring. The text goes whole to the control's text entry; the layout
// follows whatever the parameter then shows.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/types/ZCRGBAColor.h"
#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/images/CZXImage.h"
#include "framework/gui/multifield/StringFormatDefinition.h"

#include <cstdint>
#include <string>

class ZCSelectionTextWin;

class X_CMultiField : public cControl_X
{
public:
    explicit X_CMultiField(CStandardGUI_X* gui);
    X_CMultiField(const X_CMultiField& other) = default;
    ~X_CMultiField() override;

    cControl_X* Clone() const override { return new X_CMultiField(*this); }
    // The lead registration's value window becomes a selection window with the same settings.
    int FinishCreateSelf() override;
    // The "Image" child of type "Edit" (kept, not drawn).
    void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    int DrawSelf() override;
    BUFFER_HEADER* MouseDownSelf(ZTEvent* event, zxZefraV9_7::ZURect<double>* limits,
                                 bool& hideCursor) override;
    BUFFER_HEADER* KeySelf(ZTEvent* event, bool& handled) override;

    // The layout of the value window's text: pieces between runs of "+", "|", ":", "." and ";".
    void SetFormat();
    static StringFormatDefinition FormatOfText(const char* text);
    // k in 0 … F − 1 one field, k ≥ F every field, k < 0 none.
    void SelectField(int64_t field);
    void EnterTextEditMode();
    void LeaveTextEditMode();
    // The value window's text to the text entry; whether it was accepted.
    bool UpdateALGWithControlText();
    void ChangeStringByChar(char c);
    void ChangeStringByValue(int delta);
    void MoveToField(int delta);
    // Field k of the text plus delta, in decimal without padding; the format's length follows.
    void AddDeltaToField(std::string& text, int64_t field, int delta);

    bool IsEditing() const { return m_Editing; }
    bool HasTypingStarted() const { return m_TypingStarted; }
    int64_t GetCurrentField() const { return m_CurrentField; }
    int32_t GetDigitsTyped() const { return m_DigitsTyped; }
    const StringFormatDefinition& GetFormat() const { return m_Format; }
    const zxZefraV9_7::ZCFixedString<255>& GetSavedText() const { return m_SavedText; }
    const zxZefraV9_7::CZXImage& GetEditImage() const { return m_EditImage; }
    // The window of the registration that takes text, as a selection window (null when it is not one).
    ZCSelectionTextWin* SelectionWindow() const;
    // Its text; empty without a window.
    std::string WindowText() const;

protected:
    void SetSelectionSelf() override;

private:
    ZCStaticText* TextWindow() const;
    void ShowText(const std::string& text);
    void ShowSavedText() { ShowText(m_SavedText.c_str()); }
    // The text to the text entry, its buffers sent; whether it was accepted.
    bool Commit(const std::string& text);
    void ShiftLeftSelection(std::string& text) const;
    int64_t TargetField() const;

    bool m_Editing;
    bool m_TypingStarted;
    zxZefraV9_7::ZCRGBAColor m_SavedColor;
    zxZefraV9_7::ZCFixedString<255> m_SavedText;
    StringFormatDefinition m_Format;
    int64_t m_CurrentField;
    int32_t m_DigitsTyped;
    zxZefraV9_7::CZXImage m_EditImage;
};
