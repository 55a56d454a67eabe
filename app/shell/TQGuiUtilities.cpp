// The GUI's shared helpers on windows.
#include "app/shell/TQGuiUtilities.h"

#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/overlay.h>
#include <wx/window.h>

#include <atomic>
#include <map>

// Gives windows common help with message boxes, custom events, saved child layouts, modal state,
// placement and dashed outlines. Two pieces of state outlive a call: the modal counter, which must
// be installed before it can count dialogs, and a map of overlays keyed by window, which a destroy
// handler prunes. Layouts are held by the caller instead, who saves them, may append to them and
// hands them back for the same parent.
ZCCUSTOM_EVENT_CLIENT_DATA::~ZCCUSTOM_EVENT_CLIENT_DATA() = default;

int TQWxMsgBox(const wxString& message, const wxString& caption, long style, wxWindow* parent, int x, int y)
{
    bool previous = false;
    if (gpFrame != nullptr)
    {
        previous = gpFrame->m_bIdleProcessingPrevented;
        gpFrame->m_bIdleProcessingPrevented = true;
    }
    // The box runs its own event loop, so the flag must be up beforehand and gpFrame is tested
    // again afterwards. A box opened while the flag is already up puts back true, so only the
    // outermost one releases idle work.
    const int answer = wxMessageBox(message, caption, style, parent, x, y);
    if (gpFrame != nullptr)
        gpFrame->PreventIdleProcessing(previous);
    return answer;
}

bool TrelliqFrm::PreventIdleProcessing(bool hold)
{
    const bool previous = m_bIdleProcessingPrevented;
    m_bIdleProcessingPrevented = hold;
    // Only a change from held to released starts the one-shot timer; releasing twice does not
    // start it again.
    if (!hold && previous)
        m_IdleTimer.StartOnce(42);
    return previous;
}

void TQWxSendCustomEvent(wxWindow* target, int eventType, int id, wxClientData* data)
{
    // Without a target the data stays with the caller, whereas TQWxPostCustomEvent deletes it.
    if (target == nullptr)
        return;
    wxCommandEvent event(eventType, id);
    event.SetEventObject(target);
    event.SetClientObject(data);
    target->GetEventHandler()->ProcessEvent(event);
    // The caller keeps the data: the event must not delete it.
    event.SetClientObject(nullptr);
}

void TQWxPostCustomEvent(wxWindow* target, int eventType, int id, wxClientData* data)
{
    if (target == nullptr)
    {
        // Posting takes over the data from the moment of the call, so with nobody to receive it,
        // it is freed here.
        delete data;
        return;
    }
    auto* event = new wxCommandEvent(eventType, id);
    event->SetEventObject(target);
    if (data != nullptr)
        event->SetClientObject(data);
    // The queued copy carries the pointer; the receiving handler takes it (and the event's own copy
    // forgets it), so the data is deleted once.
    target->GetEventHandler()->QueueEvent(event);
}

void TQWxSendDummySizeEvent(wxWindow* window)
{
    if (window == nullptr)
        return;
    // The size is the current one: the window's size handlers run at once though nothing was
    // resized.
    wxSizeEvent event(window->GetSize(), 0);
    event.SetRect(window->GetRect());
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

namespace
{

void AppendChild(wxWindow* child, MX_CHILD_WND_STATE& state)
{
    // The four lists grow together, so index i describes the same child in each of them.
    state.children.push_back(child);
    state.positions.Add(child->GetPosition());
    state.sizes.Add(child->GetSize());
    state.shown.push_back(child->IsShown() ? 1 : 0);
}

} // namespace

bool TQWxSaveChildWinState(wxWindow* parent, MX_CHILD_WND_STATE& out)
{
    if (parent == nullptr || parent->GetChildren().empty())
        return false;
    out.children.clear();
    out.positions.Clear();
    out.sizes.Clear();
    out.shown.clear();
    out.pParent = parent;
    for (wxWindow* child : parent->GetChildren())
        AppendChild(child, out);
    return true;
}

bool TQWxAppendChildWinState(wxWindow* parent, wxWindow* child, MX_CHILD_WND_STATE& state)
{
    // Lets a child created after the save join the layout, so that the counts match again on
    // restore.
    if (parent == nullptr || child == nullptr || parent != state.pParent)
        return false;
    AppendChild(child, state);
    return true;
}

bool TQWxRestoreChildWinState(wxWindow* parent, MX_CHILD_WND_STATE state)
{
    // With three children saved and four present, nothing is moved. Only the number is compared,
    // so the saved pointers must still belong to living children.
    if (parent == nullptr || parent != state.pParent || state.children.empty() ||
        state.children.size() != parent->GetChildren().size())
        return false;
    for (size_t i = 0; i < state.children.size(); ++i)
    {
        wxWindow* child = state.children[i];
        child->Move(state.positions[i]);
        child->SetSize(state.sizes[i]);
        child->Show(state.shown[i] != 0);
    }
    return true;
}

wxString GetTruncatedStringToFitInWindow(const wxWindow* window, const wxString& text)
{
    if (window == nullptr)
        return text;
    const int width = window->GetSize().GetWidth();
    wxString shortened = text;
    int measured = window->GetTextExtent(shortened).GetWidth();
    bool dropped = false;
    // The first measurement is of the bare text, later ones include the dots. At 10 pixels a
    // character and a width of 50, ABCDEFG measures 70 and shrinks until AB... fits exactly. If
    // even the dots are too wide, they are returned alone.
    while (width < measured && !shortened.IsEmpty())
    {
        shortened.RemoveLast();
        dropped = true;
        measured = window->GetTextExtent(shortened + "...").GetWidth();
    }
    return dropped ? shortened + "..." : text;
}

wxString GetManualPathPlatformMac()
{
    // BeforeLast drops the last path component: /a/b leads to /a/Documents/Trelliq.pdf.
    const wxString bundle = wxGetApp().GetApplicationPath();
    return bundle.BeforeLast('/') + "/Documents/" + "Trelliq.pdf";
}

namespace
{

// The program's own hook: it answers nothing, it only counts what is up.
class ModalDialogCounter : public wxModalDialogHook
{
public:
    int Enter(wxDialog*) override
    {
        ++m_Open;
        // wxID_NONE lets the dialog open normally; another value would be taken as its answer
        // without showing it.
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { --m_Open; }
    std::atomic<int> m_Open{0};
};

ModalDialogCounter* gCounter = nullptr;

} // namespace

void TQInstallModalDialogCounter()
{
    if (gCounter == nullptr)
    {
        gCounter = new ModalDialogCounter;
        gCounter->Register();
    }
}

bool IsModalDialogOpen()
{
    if (gCounter != nullptr && gCounter->m_Open > 0)
        return true;
    // A nested loop: the engine's modal windows run one without showing a dialog of the toolkit.
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    return active != nullptr && active->IsRunning() && wxTheApp != nullptr &&
           active != wxTheApp->GetMainLoop();
}

void MoveWindowWithinDisplay(wxWindow* window, const wxPoint& target,
                             const ZTRestrictedSidesForWindowMovement& sides, bool checkBottom)
{
    if (window == nullptr)
        return;
    const int index = wxDisplay::GetFromWindow(window);
    // A window that lies on no display is measured against the first one.
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    const wxSize size = window->GetSize();
    int y = target.y;
    if (sides.top && !(target.y > area.GetTop()))
        y = area.GetTop();
    int x = target.x;
    // On an area from 0 to 1920, a 400 wide window aimed at 1600 would end at 2000, so it moves to
    // 1520.
    if (sides.right && x + size.GetWidth() >= area.GetLeft() + area.GetWidth())
        x = area.GetLeft() + area.GetWidth() - size.GetWidth();
    if (checkBottom && sides.bottom && y + size.GetHeight() >= area.GetTop() + area.GetHeight())
        y = area.GetTop() + area.GetHeight() - size.GetHeight();
    // The left side is tested after the right, so a window wider than the area keeps its left edge
    // visible when both are restricted.
    if (sides.left && !(x > area.GetLeft()))
        x = area.GetLeft();
    window->Move(x, y);
}

wxPoint TQGetWindowPosWRTFrame(wxWindow* window)
{
    wxWindow* top = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    wxPoint sum(0, 0);
    // The top window's own position is left out: a button at (10, 5) in a panel at (100, 40) gives
    // (110, 45). A null window gives (0, 0).
    for (wxWindow* w = window; w != nullptr && w != top; w = w->GetParent())
        sum += w->GetPosition();
    return sum;
}

wxMenu* TQGetMenuFromLabel(wxMenuBar* menuBar, const wxString& label)
{
    if (menuBar == nullptr)
        return nullptr;
    for (size_t i = 0; i < menuBar->GetMenuCount(); ++i)
        if (menuBar->GetMenuLabel(i) == label)
            return menuBar->GetMenu(i);
    return nullptr;
}

wxColour TQWxIntToColor(int rgb)
{
    // Red is in the high byte of the low three: 0xFF8000 becomes (255, 128, 0), opaque.
    return wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
}

namespace
{

// One overlay per window that shows an outline, kept until its window goes.
std::map<wxWindow*, std::unique_ptr<wxOverlay>>& Overlays()
{
    static std::map<wxWindow*, std::unique_ptr<wxOverlay>> overlays;
    return overlays;
}

} // namespace

void TQMacDrawSelectionRect(wxWindow* window, float x, float y, float width, float height)
{
    if (window == nullptr)
        return;
    // Indexing creates an empty slot on first use, so the destroy handler is bound once per
    // window.
    auto& slot = Overlays()[window];
    if (!slot)
    {
        slot = std::make_unique<wxOverlay>();
        window->Bind(wxEVT_DESTROY,
                     [window](wxWindowDestroyEvent& event)
                     {
                         // Destroy events also propagate up from child windows, and those must not
                         // remove this window's overlay.
                         if (event.GetWindow() == window)
                             Overlays().erase(window);
                         event.Skip();
                     });
    }
    wxClientDC dc(window);
    wxDCOverlay overlay(*slot, &dc);
    // The previous outline goes before the size is tested, so an empty rectangle simply erases it.
    overlay.Clear();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(dc.GetTextForeground()));
    const int left = int(x), top = int(y), w = int(width), h = int(height);
    if (w <= 0 || h <= 0)
        return;
    // Dashes of 2 pixels on, 2 off along each edge, each dash a filled cell so none is blurred.
    for (int i = 0; i < w; i += 4)
    {
        // The last dash is cut at the corner: for a width of 9, the one starting at 8 is 1 pixel
        // long.
        const int run = std::min(2, w - i);
        dc.DrawRectangle(left + i, top, run, 1);
        dc.DrawRectangle(left + i, top + h - 1, run, 1);
    }
    for (int i = 0; i < h; i += 4)
    {
        const int run = std::min(2, h - i);
        dc.DrawRectangle(left, top + i, 1, run);
        dc.DrawRectangle(left + w - 1, top + i, 1, run);
    }
}

void TQMacClearSelectionRect(wxWindow* window)
{
    auto found = Overlays().find(window);
    if (window == nullptr || found == Overlays().end())
        return;
    {
        // The inner scope ends the drawing objects before Reset discards what the overlay holds.
        // The map entry stays for the next outline.
        wxClientDC dc(window);
        wxDCOverlay overlay(*found->second, &dc);
        overlay.Clear();
    }
    found->second->Reset();
}
