// CMultilineCustomButton: an owner-drawn button whose caption is several lines, each with its own
// font, colour and alignment, each cut with "..." to fit the button's width.
#pragma once

#include "app/controls/CCustomButton.h"

#include <wx/font.h>

#include <memory>
#include <vector>

class CMultilineCustomButton : public CCustomButton
{
public:
    class CCustomButtonLine
    {
    public:
        wxFont m_Font;
        wxString m_strText;
        int m_nAlignment = 0;
        // Kept with the line; drawing does not use it.
        wxPoint m_Position;
        wxColour m_Colour;
    };

    CMultilineCustomButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                           const wxSize& size, long style);

    void AddLine(const wxString& text, const wxPoint& position, const wxFont& font, int alignment,
                 const wxColour& colour);
    // Replaces the text of an existing line; no repaint of its own.
    void SetTextForLine(int line, const wxString& text);
    void SetSpaceBetweenLines(int pixels);
    int GetLineCount() const { return static_cast<int>(m_Lines.size()); }

    // The text, shortened from its end and followed by "..." until it fits the width in that font.
    wxString AdjustString(const wxString& text, int width, const wxFont& font);

protected:
    void DrawText(wxDC& dc) override;

    std::vector<std::unique_ptr<CCustomButtonLine>> m_Lines;
    int m_nSpaceBetweenLines;
};
