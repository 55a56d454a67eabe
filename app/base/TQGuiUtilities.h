// The GUI's shared helpers on windows: the application's message box (which holds the idle pump off),
// custom command events, saving and restoring a window's child layout, moving a window within its
// display, window, menu and colour queries, and the dragged-rack outline.
#pragma once

#include "app/texts/TQGuiTexts.h"

#include <wx/clntdata.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class wxBitmap;
class wxIcon;

class wxMenu;
class wxMenuBar;
class wxWindow;

// A custom command event's one int value (-1 at construction).
class ZCCUSTOM_EVENT_CLIENT_DATA : public wxClientData
{
public:
    ~ZCCUSTOM_EVENT_CLIENT_DATA() override;
    int m_nValue = -1;
};

// An array that owns a heap copy of each element; copying it copies the elements.
template <class T> class TQOwningArray
{
public:
    TQOwningArray() = default;
    TQOwningArray(const TQOwningArray& other) { *this = other; }
    TQOwningArray& operator=(const TQOwningArray& other)
    {
        if (this != &other)
        {
            m_Items.clear();
            for (const auto& item : other.m_Items)
                m_Items.push_back(std::make_unique<T>(*item));
        }
        return *this;
    }
    void Add(const T& item) { m_Items.push_back(std::make_unique<T>(item)); }
    void Clear() { m_Items.clear(); }
    size_t GetCount() const { return m_Items.size(); }
    const T& operator[](size_t i) const { return *m_Items[i]; }

private:
    std::vector<std::unique_ptr<T>> m_Items;
};
typedef TQOwningArray<wxPoint> ARR_POINTS;
typedef TQOwningArray<wxSize> ARR_SIZES;

// The saved layout of a window's children; the entries of one child share an index.
struct MX_CHILD_WND_STATE
{
    wxWindow* pParent = nullptr;
    std::vector<wxWindow*> children;
    ARR_POINTS positions;
    ARR_SIZES sizes;
    std::vector<int> shown;
};

// The sides of its display a moved window may not cross.
struct ZTRestrictedSidesForWindowMovement
{
    bool top = false;
    bool right = false;
    bool bottom = false;
    bool left = false;
};

// The standard message box, with the main frame's idle pump held off while it is open.
int TQWxMsgBox(const wxString& message, const wxString& caption, long style, wxWindow* parent, int x = -1,
               int y = -1);

// Processes a command event at once through the target's handler; the data stays the caller's.
void TQWxSendCustomEvent(wxWindow* target, int eventType, int id, wxClientData* data);
// Queues a command event on the target's handler (from any thread); the handler owns the data.
void TQWxPostCustomEvent(wxWindow* target, int eventType, int id, wxClientData* data);
// A size event of the window's own size, processed at once, so it lays itself out again.
void TQWxSendDummySizeEvent(wxWindow* window);

bool TQWxSaveChildWinState(wxWindow* parent, MX_CHILD_WND_STATE& out);
bool TQWxAppendChildWinState(wxWindow* parent, wxWindow* child, MX_CHILD_WND_STATE& state);
bool TQWxRestoreChildWinState(wxWindow* parent, MX_CHILD_WND_STATE state);

// The text, shortened with "..." until it fits the window's width.
wxString GetTruncatedStringToFitInWindow(const wxWindow* window, const wxString& text);

// True while a modal dialog or message box is up, or a nested event loop runs.
bool IsModalDialogOpen();
// Counts the modal dialogs and boxes the toolkit shows (installed once by the application).
void TQInstallModalDialogCounter();

void MoveWindowWithinDisplay(wxWindow* window, const wxPoint& target,
                             const ZTRestrictedSidesForWindowMovement& sides, bool checkBottom);
wxPoint TQGetWindowPosWRTFrame(wxWindow* window);
// The window's rectangle (its client origin, its whole size or, with clientSize, its client size) in
// the client coordinates of its top-level window, from the places the toolkit keeps for its windows:
// unlike a screen rectangle it asks the display server nothing. False for a top-level window and for
// one that lies in none.
bool TQGetRectInTopLevel(const wxWindow* window, bool clientSize, wxRect& out);
wxMenu* TQGetMenuFromLabel(wxMenuBar* menuBar, const wxString& label);
wxColour TQWxIntToColor(int rgb);
// The compiled-in question icon of the custom question boxes; the toolkit's own when the pictures
// are not registered.
wxIcon TQQuestionIcon();
// A picture of the compiled-in resources, decoded once and shared by every window that shows it (a
// copy that is drawn on unshares itself); a picture that cannot be loaded is asked for again next
// time.
wxBitmap TQSharedResourceBitmap(const wxString& name);

// The outline of the rectangle over the window, dashed 2 on, 2 off, in the window's text colour;
// what lies below is kept and comes back with TQMacClearSelectionRect. A new outline replaces the
// window's last one.
void TQMacDrawSelectionRect(wxWindow* window, float x, float y, float width, float height);
void TQMacClearSelectionRect(wxWindow* window);
