/*
 * Draws a button's caption as a stack of separately styled lines. AddLine appends to a list whose
 * order is the order from top to bottom, and SetTextForLine finds a line by that order, counted
 * from 0. Painting measures and cuts the texts anew, so a changed text or button size needs a
 * repaint and no other step.
 */
#include "app/controls/CMultilineCustomButton.h"

#include <wx/dc.h>
#include <wx/dcclient.h>

CMultilineCustomButton::CMultilineCustomButton(wxWindow* parent, wxWindowID id, const wxString& label,
                                               const wxPoint& pos, const wxSize& size, long style)
    : CCustomButton(parent, id, label, pos, size, style, true), m_nSpaceBetweenLines(1)
{
}

void CMultilineCustomButton::AddLine(const wxString& text, const wxPoint& position, const wxFont& font,
                                     int alignment, const wxColour& colour)
{
    auto line = std::make_unique<CCustomButtonLine>();
    line->m_Font = font;
    line->m_strText = text;
    line->m_nAlignment = alignment;
    line->m_Position = position;
    line->m_Colour = colour;
    m_Lines.push_back(std::move(line));
}

void CMultilineCustomButton::SetTextForLine(int line, const wxString& text)
{
    if (line < 0 || line >= GetLineCount())
        return;
    if (m_Lines[size_t(line)]->m_strText != text)
        m_Lines[size_t(line)]->m_strText = text;
}

void CMultilineCustomButton::SetSpaceBetweenLines(int pixels)
{
    m_nSpaceBetweenLines = pixels;
}

wxString CMultilineCustomButton::AdjustString(const wxString& text, int width, const wxFont& font)
{
    wxClientDC dc(this);
    dc.SetFont(font);
    wxString out = text;
    if (dc.GetTextExtent(out).GetWidth() <= width)
        return out;
    const int ellipsis = dc.GetTextExtent("...").GetWidth();
    // With a width of 100 and dots 12 wide, characters go until the rest is at most 88 wide. A
    // width smaller than the dots empties the text and leaves "..." alone.
    while (!out.empty() && dc.GetTextExtent(out).GetWidth() > width - ellipsis)
        out.RemoveLast();
    return out + "...";
}

void CMultilineCustomButton::DrawText(wxDC& dc)
{
    if (m_Lines.empty())
        return;
    const wxSize client = GetClientSize();
    // Empty lines count here, so the bands keep their height when a line is blank. Three lines in
    // 40 pixels give bands of 13 with tops at 0, 14 and 28. The return above keeps the divisor
    // from being 0.
    const int band = client.GetHeight() / GetLineCount();
    int y = 0;
    for (const auto& line : m_Lines)
    {
        // An empty line takes no band: the lines after it move up.
        if (line->m_strText.empty())
            continue;
        dc.SetTextForeground(line->m_Colour);
        dc.SetFont(line->m_Font);
        const wxString text = AdjustString(line->m_strText, client.GetWidth(), line->m_Font);
        dc.DrawLabel(text, wxNullBitmap, wxRect(0, y, client.GetWidth(), band), line->m_nAlignment, -1);
        y += band + m_nSpaceBetweenLines;
    }
}
