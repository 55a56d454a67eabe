// The GUI's shared helpers on windows.
#include "app/base/TQGuiUtilities.h"

#include "app/base/TQFrameFace.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/window.h>
#include <wx/xrc/xmlres.h>

#include <atomic>
#include <map>

ZCCUSTOM_EVENT_CLIENT_DATA::~ZCCUSTOM_EVENT_CLIENT_DATA() = default;

int TQWxMsgBox(const wxString& message, const wxString& caption, long style, wxWindow* parent, int x, int y)
{
    bool previous = false;
    if (TQTheFrame() != nullptr)
    {
        previous = TQTheFrame()->m_bIdleProcessingPrevented;
        TQTheFrame()->m_bIdleProcessingPrevented = true;
    }
    const int answer = wxMessageBox(message, caption, style, parent, x, y);
    if (TQTheFrame() != nullptr)
        TQTheFrame()->PreventIdleProcessing(previous);
    return answer;
}

void TQWxSendCustomEvent(wxWindow* target, int eventType, int id, wxClientData* data)
{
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
    wxSizeEvent event(window->GetSize(), 0);
    event.SetRect(window->GetRect());
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

namespace
{

void AppendChild(wxWindow* child, MX_CHILD_WND_STATE& state)
{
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
    if (parent == nullptr || child == nullptr || parent != state.pParent)
        return false;
    AppendChild(child, state);
    return true;
}

bool TQWxRestoreChildWinState(wxWindow* parent, MX_CHILD_WND_STATE state)
{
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
    while (width < measured && !shortened.IsEmpty())
    {
        shortened.RemoveLast();
        dropped = true;
        measured = window->GetTextExtent(shortened + "...").GetWidth();
    }
    return dropped ? shortened + "..." : text;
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
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { --m_Open; }
    std::atomic<int> m_Open{0};
};

ModalDialogCounter* gCounter = nullptr;

// Whether a loop is inside its Run(), even while a loop nested in it is the active one.
struct LoopState : wxEventLoopBase
{
    static bool InsideRun(const wxEventLoopBase* loop) { return (loop->*(&LoopState::IsInsideRun))(); }
};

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
    const wxEventLoopBase* active = wxEventLoopBase::GetActive();
    return active != nullptr && LoopState::InsideRun(active) && !active->IsMain();
}

void MoveWindowWithinDisplay(wxWindow* window, const wxPoint& target,
                             const ZTRestrictedSidesForWindowMovement& sides, bool checkBottom)
{
    if (window == nullptr)
        return;
    const int index = wxDisplay::GetFromWindow(window);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    const wxSize size = window->GetSize();
    int y = target.y;
    if (sides.top && !(target.y > area.GetTop()))
        y = area.GetTop();
    int x = target.x;
    if (sides.right && x + size.GetWidth() >= area.GetLeft() + area.GetWidth())
        x = area.GetLeft() + area.GetWidth() - size.GetWidth();
    if (checkBottom && sides.bottom && y + size.GetHeight() >= area.GetTop() + area.GetHeight())
        y = area.GetTop() + area.GetHeight() - size.GetHeight();
    if (sides.left && !(x > area.GetLeft()))
        x = area.GetLeft();
    window->Move(x, y);
}

wxPoint TQGetWindowPosWRTFrame(wxWindow* window)
{
    wxWindow* top = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    wxPoint sum(0, 0);
    for (wxWindow* w = window; w != nullptr && w != top; w = w->GetParent())
        sum += w->GetPosition();
    return sum;
}

bool TQGetRectInTopLevel(const wxWindow* window, bool clientSize, wxRect& out)
{
    if (window == nullptr || window->IsTopLevel())
        return false;
    // The places the toolkit keeps for its windows, up to the top-level window: each child's
    // position is in its parent's client area, which starts inside the parent's border. These are
    // current as soon as a window moves, before the display server has moved anything.
    const auto inside = [](const wxWindow* w)
    {
        const wxSize border = w->GetWindowBorderSize();
        return wxPoint(border.x / 2, border.y / 2);
    };
    wxPoint origin = inside(window);
    const wxWindow* w = window;
    for (; w != nullptr && !w->IsTopLevel(); w = w->GetParent())
    {
        origin += w->GetPosition();
        const wxWindow* parent = w->GetParent();
        if (parent != nullptr && !parent->IsTopLevel())
            origin += inside(parent);
    }
    if (w == nullptr)
        return false;
    out = wxRect(origin, clientSize ? window->GetClientSize() : window->GetSize());
    return true;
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
    return wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
}

namespace
{

// The outline shown over one window. The toolkit draws only while a window paints, so the outline
// stands before the window's own handler: the window paints its content first, the dashes go over
// it, and what lies between and below them stays the window's.
class SelectionOutline : public wxEvtHandler
{
public:
    explicit SelectionOutline(wxWindow* window) : m_Window(window)
    {
        Bind(wxEVT_PAINT, &SelectionOutline::OnPaint, this);
    }
    // The new outline (empty: none) replaces the last; both places are painted again at once.
    void Show(const wxRect& rect)
    {
        const wxRect last = m_Rect;
        m_Rect = rect;
        for (const wxRect& area : {last, rect})
            if (!area.IsEmpty())
                m_Window->RefreshRect(wxRect(area).Inflate(1), true);
        m_Window->Update();
    }

private:
    void OnPaint(wxPaintEvent& event)
    {
        if (GetNextHandler() != nullptr)
            GetNextHandler()->ProcessEvent(event);
        if (m_Rect.IsEmpty())
            return;
        wxPaintDC dc(m_Window);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(m_Window->GetForegroundColour()));
        const int left = m_Rect.x, top = m_Rect.y, w = m_Rect.width, h = m_Rect.height;
        // Dashes of 2 pixels on, 2 off along each edge, each dash a filled cell so none is blurred.
        for (int i = 0; i < w; i += 4)
        {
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

    wxWindow* m_Window;
    wxRect m_Rect;
};

std::map<wxWindow*, SelectionOutline*>& Outlines()
{
    static std::map<wxWindow*, SelectionOutline*> outlines;
    return outlines;
}

} // namespace

void TQMacDrawSelectionRect(wxWindow* window, float x, float y, float width, float height)
{
    if (window == nullptr)
        return;
    SelectionOutline*& outline = Outlines()[window];
    if (outline == nullptr)
    {
        outline = new SelectionOutline(window);
        window->PushEventHandler(outline);
        window->Bind(wxEVT_DESTROY,
                     [window](wxWindowDestroyEvent& event)
                     {
                         if (event.GetWindow() == window)
                         {
                             auto found = Outlines().find(window);
                             if (found != Outlines().end())
                             {
                                 // The handler is in the middle of passing this very event on: it goes later.
                                 window->RemoveEventHandler(found->second);
                                 wxTheApp->ScheduleForDestruction(found->second);
                                 Outlines().erase(found);
                             }
                         }
                         event.Skip();
                     });
    }
    outline->Show(wxRect(int(x), int(y), std::max(0, int(width)), std::max(0, int(height))));
}

void TQMacClearSelectionRect(wxWindow* window)
{
    auto found = Outlines().find(window);
    if (window == nullptr || found == Outlines().end())
        return;
    found->second->Show(wxRect());
}

wxBitmap TQSharedResourceBitmap(const wxString& name)
{
    // Never destroyed: the toolkit is gone by the time static objects are.
    static auto* pictures = new std::map<wxString, wxBitmap>;
    const auto found = pictures->find(name);
    if (found != pictures->end())
        return found->second;
    const wxBitmap picture = wxXmlResource::Get()->LoadBitmap(name);
    if (picture.IsOk())
        pictures->emplace(name, picture);
    return picture;
}

wxIcon TQQuestionIcon()
{
    const wxIcon icon = wxXmlResource::Get()->LoadIcon("Question");
    return icon.IsOk() ? icon : wxArtProvider::GetIcon(wxART_QUESTION, wxART_MESSAGE_BOX);
}
