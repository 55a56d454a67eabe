// ZCStMenuColumnBreaker: lives on the stack while a long pop-up menu is built and starts a new menu
// column before the entries to come would run past the display's height.
#pragma once

class wxMenu;
class wxWindow;

class ZCStMenuColumnBreaker
{
public:
    // The usable height is that of the display showing the window, or of the main display.
    ZCStMenuColumnBreaker(wxMenu* menu, wxWindow* window);

    // Breaks the menu into a new column when the entries to come would not fit below the last break.
    void BreakIfNeeded(int entriesToCome);

    int GetUsableHeight() const { return m_nUsableHeight; }
    // The height of one entry; 0 (the start) never breaks.
    void SetEntryHeight(int height) { m_nEntryHeight = height; }

private:
    wxMenu* m_pMenu;
    int m_nCountAtLastBreak;
    int m_nUsableHeight;
    int m_nEntryHeight;
};
