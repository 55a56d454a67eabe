// The plug-in view window on wxWidgets: a wxGLCanvas child of the host window.
#include <Carbon/HIViewLayer.h>

#include "TQGLVisual.h"
#include "TQKeyModifiers.h"

#include <wx/app.h>
#include <wx/panel.h>
#include <wx/toplevel.h>
#include <wx/display.h>
#include <wx/glcanvas.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <gdk/gdk.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <unordered_set>

namespace
{

// Views that asked for window-level input, found by the one event filter.
std::set<TView*>& WindowInputViews()
{
    // A view leaves this set through SetWindowInputEnabled(false), its window's destructor or its
    // own destructor.
    static std::set<TView*> views;
    return views;
}

// Maps the button that changed state to the event's button number; 0 stands for an event in which
// none did.
UInt16 ButtonOf(const wxMouseEvent& e)
{
    switch (e.GetButton())
    {
    case wxMOUSE_BTN_LEFT:
        return kEventMouseButtonPrimary;
    case wxMOUSE_BTN_RIGHT:
        return kEventMouseButtonSecondary;
    case wxMOUSE_BTN_MIDDLE:
        return kEventMouseButtonTertiary;
    case wxMOUSE_BTN_AUX1:
        return 4;
    case wxMOUSE_BTN_AUX2:
        return 5;
    default:
        return 0;
    }
}

struct KeyRow
{
    int wxCode;
    UInt16 virtualKey;
    UInt16 character;
};

// Special keys: Mac virtual key and the character the Mac reports for them.
const KeyRow kSpecialKeys[] = {
    {WXK_ESCAPE, 0x35, 27},          {WXK_BACK, 0x33, 127},           {WXK_TAB, 0x30, 9},
    {WXK_RETURN, 0x24, 13},          {WXK_NUMPAD_ENTER, 0x4C, 3},     {WXK_CLEAR, 0x47, 0xF739},
    {WXK_UP, 0x7E, 0xF700},          {WXK_DOWN, 0x7D, 0xF701},        {WXK_LEFT, 0x7B, 0xF702},
    {WXK_RIGHT, 0x7C, 0xF703},       {WXK_HELP, 0x72, 0xF746},        {WXK_HOME, 0x73, 0xF729},
    {WXK_PAGEUP, 0x74, 0xF72C},      {WXK_PAGEDOWN, 0x79, 0xF72D},    {WXK_DELETE, 0x75, 0xF728},
    {WXK_END, 0x77, 0xF72B},         {WXK_SPACE, 0x31, ' '},          {WXK_NUMPAD_UP, 0x7E, 0xF700},
    {WXK_NUMPAD_DOWN, 0x7D, 0xF701}, {WXK_NUMPAD_LEFT, 0x7B, 0xF702}, {WXK_NUMPAD_RIGHT, 0x7C, 0xF703},
};
// FillKey indexes this with code - WXK_F1, so the fifteen entries must agree with its range check
// up to WXK_F15.
const UInt16 kFunctionKeys[15] = {0x7A, 0x78, 0x63, 0x76, 0x60, 0x61, 0x62, 0x64,
                                  0x65, 0x6D, 0x67, 0x6F, 0x69, 0x6B, 0x71};
const UInt16 kKeypadDigits[10] = {0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5B, 0x5C};
// ANSI letters a to z and digits 0 to 9.
const UInt16 kLetters[26] = {0x00, 0x0B, 0x08, 0x02, 0x0E, 0x03, 0x05, 0x04, 0x22, 0x26, 0x28, 0x25, 0x2E,
                             0x2D, 0x1F, 0x23, 0x0C, 0x0F, 0x01, 0x11, 0x20, 0x09, 0x0D, 0x07, 0x10, 0x06};
const UInt16 kDigits[10] = {0x1D, 0x12, 0x13, 0x14, 0x15, 0x17, 0x16, 0x1A, 0x1C, 0x19};

// Tries the special keys, then function keys, keypad digits and typed characters. A key that
// matches nothing keeps the defaults, virtual key 0xFFFF and character 0; punctuation gets a
// character but no virtual key. The modifiers are filled in every case.
void FillKey(const wxKeyEvent& e, TQInputEvent& out)
{
    const int code = e.GetKeyCode();
    out.modifiers = TQModifiersOf(e);
    for (const KeyRow& row : kSpecialKeys)
        if (row.wxCode == code)
        {
            out.virtualKey = row.virtualKey;
            out.character = row.character;
            return;
        }
    if (code >= WXK_F1 && code <= WXK_F15)
    {
        // F5 has index 4: virtual key 0x60 and character 0xF708.
        out.virtualKey = kFunctionKeys[code - WXK_F1];
        out.character = static_cast<UInt16>(0xF704 + (code - WXK_F1));
        return;
    }
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9)
    {
        // Keypad 7 has index 7: virtual key 0x59 and character '7'.
        out.virtualKey = kKeypadDigits[code - WXK_NUMPAD0];
        out.character = static_cast<UInt16>('0' + (code - WXK_NUMPAD0));
        return;
    }
    const wxChar uc = e.GetUnicodeKey();
    if (uc != WXK_NONE)
    {
        // The C key without Shift arrives as 'C': index 2 gives virtual key 0x08, and the last
        // step below turns the character into 'c'.
        out.character = static_cast<UInt16>(uc);
        if (uc >= 'A' && uc <= 'Z')
            out.virtualKey = kLetters[uc - 'A'];
        else if (uc >= 'a' && uc <= 'z')
            out.virtualKey = kLetters[uc - 'a'];
        else if (uc >= '0' && uc <= '9')
            out.virtualKey = kDigits[uc - '0'];
        // Key events report upper-case letters; the typed character follows Shift.
        if (uc >= 'A' && uc <= 'Z' && !e.ShiftDown())
            out.character = static_cast<UInt16>(uc - 'A' + 'a');
    }
}

} // namespace

// Offers motion, wheel and enter events to the views in WindowInputViews. Filters run before the
// target window's own handlers, so a view that asked for window input gets HandleWindowInput first
// and HandleInput after it for the same motion.
class TQWindowInputFilter : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override;
};

namespace
{

TQWindowInputFilter* gFilter = nullptr;

void EnsureFilter()
{
    // The filter is added once and never deleted, since wxWidgets keeps the bare pointer in its
    // filter list.
    if (!gFilter)
    {
        gFilter = new TQWindowInputFilter;
        wxEvtHandler::AddFilter(gFilter);
    }
}

} // namespace

// The native half of a TView: it turns wxWidgets paint, mouse, key and parent-size events into
// calls on m_Owner. The wxWidgets parent owns this window and this window owns m_Owner, so
// destroying the parent deletes both.
class TQViewWindow : public wxGLCanvas
{
public:
    // wxWANTS_CHARS lets Tab, Return and the arrow keys reach OnKey; otherwise the tab traversal
    // of the parent panel could take them.
    TQViewWindow(wxWindow* parent, TView* owner, const wxGLAttributes& attrs, const wxRect& frame)
        : wxGLCanvas(parent, attrs, wxID_ANY, frame.GetPosition(), frame.GetSize(), wxWANTS_CHARS),
          m_Owner(owner), m_Parent(parent)
    {
        SetMinSize(wxSize(1, 1));
        Bind(wxEVT_PAINT, &TQViewWindow::OnPaint, this);
        for (auto type :
             {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_DCLICK, wxEVT_MIDDLE_DOWN,
              wxEVT_MIDDLE_DCLICK, wxEVT_AUX1_DOWN, wxEVT_AUX1_DCLICK, wxEVT_AUX2_DOWN, wxEVT_AUX2_DCLICK})
            Bind(type, &TQViewWindow::OnDown, this);
        for (auto type : {wxEVT_LEFT_UP, wxEVT_RIGHT_UP, wxEVT_MIDDLE_UP, wxEVT_AUX1_UP, wxEVT_AUX2_UP})
            Bind(type, &TQViewWindow::OnUp, this);
        Bind(wxEVT_MOTION, &TQViewWindow::OnMotion, this);
        Bind(wxEVT_MOUSEWHEEL, &TQViewWindow::OnWheel, this);
        Bind(wxEVT_KEY_DOWN, &TQViewWindow::OnKey, this);
        Bind(wxEVT_KEY_UP, &TQViewWindow::OnKey, this);
        // wxWidgets demands a handler for a lost capture in a window that captures the mouse. The
        // release may never arrive after that, so the press stops counting as tracked here.
        Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_Owner->m_Tracking = false; });
        // This handler sits on the parent and points at this object, so the destructor has to
        // unbind it.
        m_Parent->Bind(wxEVT_SIZE, &TQViewWindow::OnParentSize, this);
    }

    ~TQViewWindow() override
    {
        // A window must not be destroyed while it still holds the mouse capture.
        if (HasCapture())
            ReleaseMouse();
        m_Parent->Unbind(wxEVT_SIZE, &TQViewWindow::OnParentSize, this);
        WindowInputViews().erase(m_Owner);
        // Cleared before the delete, so that the owner's destructors find no window and the TView
        // calls they may make turn into no-ops or errors.
        m_Owner->m_Window = nullptr;
        delete m_Owner;
    }

    // Applies a change of the parent's size: first the view's own size when it follows the parent,
    // then its position on the centred axes. The order matters, because centring reads the size
    // that following has just set.
    void Recentre()
    {
        const wxSize now = m_Parent->GetClientSize();
        if (m_Follows && now != m_ParentSize)
        {
            const wxSize size = GetSize();
            // The view changes by the parent's difference, not to the parent's size: a 300 wide
            // view in a parent going from 800 to 900 becomes 400 wide. Shrinking stops at 0.
            SetSize(std::max(0, size.GetWidth() + now.GetWidth() - m_ParentSize.GetWidth()),
                    std::max(0, size.GetHeight() + now.GetHeight() - m_ParentSize.GetHeight()));
        }
        // Recorded even when the view does not follow, so the next difference starts from the
        // latest size.
        m_ParentSize = now;
        if (!m_CentreX && !m_CentreY)
            return;
        const wxSize parent = m_Parent->GetClientSize();
        wxPoint pos = GetPosition();
        const wxSize size = GetSize();
        // An 800 wide parent and a 300 wide view give x = 250. An axis that is not centred keeps
        // its position.
        if (m_CentreX)
            pos.x = (parent.GetWidth() - size.GetWidth()) / 2;
        if (m_CentreY)
            pos.y = (parent.GetHeight() - size.GetHeight()) / 2;
        Move(pos);
    }

    TView* m_Owner;
    wxWindow* m_Parent;
    bool m_CentreX = false;
    bool m_CentreY = false;
    bool m_AcceptsKeys = false;
    bool m_Follows = false;
    // Set by a press and cleared by a release of whichever button; OnDown uses it to recognise a
    // double click whose press it has already reported.
    bool m_ButtonDown = false;
    // The parent's client size that Recentre measures the next change against.
    wxSize m_ParentSize;

private:
    // The view draws with OpenGL only. GTK takes the exposed region as drawn once the handler
    // returns, so no paint DC is made (its drawing context and inherited attributes are a large part
    // of a repaint of many views).
    void OnPaint(wxPaintEvent&) { m_Owner->Draw(); }

    // Fills what all mouse events share. DispatchInput sets the tracking flag again before the
    // view sees the event.
    void Fill(const wxMouseEvent& e, TQInputEvent& out)
    {
        out.where = HIPoint{static_cast<float>(e.GetX()), static_cast<float>(e.GetY())};
        const wxPoint g = ClientToScreen(e.GetPosition());
        out.global = HIPoint{static_cast<float>(g.x), static_cast<float>(g.y)};
        out.modifiers = TQModifiersOf(e);
        out.tracking = m_Owner->m_Tracking;
    }

    void OnDown(wxMouseEvent& e)
    {
        // GTK reports the second press of a double click as a press and then as a double click:
        // the double click counts only when no press of it came before.
        if (e.ButtonDClick() && m_ButtonDown)
            return;
        m_ButtonDown = true;
        if (m_AcceptsKeys)
            wxWindow::SetFocus();
        // With the mouse captured, drags and the release still arrive here after the pointer has
        // left the view.
        if (!HasCapture())
            CaptureMouse();
        TQInputEvent in;
        Fill(e, in);
        in.kind = kMouseTrackingMouseDown;
        in.button = ButtonOf(e);
        in.clickCount = m_Owner->CountClick(in.button, in.global, static_cast<long>(e.GetTimestamp()));
        m_Owner->DispatchInput(in);
    }

    void OnUp(wxMouseEvent& e)
    {
        m_ButtonDown = false;
        if (HasCapture())
            ReleaseMouse();
        TQInputEvent in;
        Fill(e, in);
        in.kind = kMouseTrackingMouseUp;
        in.button = ButtonOf(e);
        // A release carries the click count of the latest press, so a double click's release also
        // says 2.
        in.clickCount = m_Owner->m_LastCount;
        m_Owner->DispatchInput(in);
    }

    void OnMotion(wxMouseEvent& e)
    {
        TQInputEvent in;
        Fill(e, in);
        in.kind = e.ButtonIsDown(wxMOUSE_BTN_ANY) ? kMouseTrackingMouseDragged : kMouseTrackingMouseMoved;
        m_Owner->DispatchInput(in);
        // Window-level handlers see the motion over the view too, unless the press is tracked.
        if (!m_Owner->m_Tracking)
            e.Skip();
    }

    void OnWheel(wxMouseEvent& e)
    {
        TQInputEvent in;
        Fill(e, in);
        in.kind = kMouseTrackingMouseWheelMoved;
        in.wheelAxis = e.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL ? 0 : 1;
        // The fallback keeps the divisor above zero. A rotation of -240 with a delta of 120 gives
        // -2 lines.
        const int delta = e.GetWheelDelta() > 0 ? e.GetWheelDelta() : 120;
        in.wheelDelta = e.GetWheelRotation() / delta; // lines
        m_Owner->DispatchInput(in);
        e.Skip();
    }

    // The event is not skipped, so the key ends here and wxWidgets makes no character event from a
    // key down. Position and button keep their defaults.
    void OnKey(wxKeyEvent& e)
    {
        TQInputEvent in;
        in.kind = e.GetEventType() == wxEVT_KEY_DOWN ? kTQInputKeyDown : kTQInputKeyUp;
        FillKey(e, in);
        m_Owner->DispatchInput(in);
    }

    void OnParentSize(wxSizeEvent& e)
    {
        // Skipped first, so that the parent's other size handlers still run.
        e.Skip();
        Recentre();
    }
};

int TQWindowInputFilter::FilterEvent(wxEvent& event)
{
    const wxEventType t = event.GetEventType();
    // The pointer entering a window of ours is a move to where it entered.
    if ((t != wxEVT_MOTION && t != wxEVT_MOUSEWHEEL && t != wxEVT_ENTER_WINDOW) || WindowInputViews().empty())
        return Event_Skip;
    wxWindow* source = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (!source)
        return Event_Skip;
    // The cast holds only because the type check above lets nothing but mouse events through.
    wxMouseEvent& me = static_cast<wxMouseEvent&>(event);
    wxWindow* top = wxGetTopLevelParent(source);
    // Event positions are relative to the window that got the event. Going through screen
    // coordinates lets each view below convert them to its own, even where the pointer is outside
    // it.
    const wxPoint g = source->ClientToScreen(me.GetPosition());
    const std::set<TView*> views = WindowInputViews();
    for (TView* v : views)
    {
        wxWindow* w = static_cast<wxWindow*>(v->GetNativeView());
        if (!w || wxGetTopLevelParent(w) != top)
            continue;
        TQViewWindow* vw = static_cast<TQViewWindow*>(w);
        if (vw->m_Owner != v)
            continue;
        TQInputEvent in;
        in.kind = t == wxEVT_MOUSEWHEEL ? kMouseTrackingMouseWheelMoved : kMouseTrackingMouseMoved;
        in.global = HIPoint{static_cast<float>(g.x), static_cast<float>(g.y)};
        const wxPoint local = w->ScreenToClient(g);
        in.where = HIPoint{static_cast<float>(local.x), static_cast<float>(local.y)};
        in.modifiers = TQModifiersOf(me);
        if (t == wxEVT_MOUSEWHEEL)
        {
            in.wheelAxis = me.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL ? 0 : 1;
            const int delta = me.GetWheelDelta() > 0 ? me.GetWheelDelta() : 120;
            in.wheelDelta = me.GetWheelRotation() / delta;
        }
        // While a view holds the capture for a press, the motion reaches it through its own
        // OnMotion instead.
        if (!vw->HasCapture())
            v->HandleWindowInput(in);
    }
    // The result of HandleWindowInput is not used: the event always goes on to its normal
    // handlers.
    return Event_Skip;
}

TView::TView() = default;

// Needed for a view that enabled window input but never got a native window; after the window's
// destructor the entry is already gone and erasing does nothing.
TView::~TView()
{
    WindowInputViews().erase(this);
}

namespace
{

// The windows a walk of the program's window tree has found, each kept until its destroy event, so
// that checking a known window is one look-up instead of a walk of every window. Every window sends
// that event from its destructor, and the filter sees every event, so nothing destroyed stays here.
class TQKnownWindows : public wxEventFilter
{
public:
    static TQKnownWindows& Get()
    {
        // Never deleted, so the pointer registered as a filter stays valid until the process ends.
        static TQKnownWindows* known = new TQKnownWindows;
        return *known;
    }

    // Compares addresses only, so the argument may be a pointer to anything.
    bool Contains(void* window) const { return m_Windows.count(window) != 0; }

    void Add(wxWindow* window)
    {
        // A window whose destruction has begun has sent its last event already.
        if (window->IsBeingDeleted())
            return;
        if (!m_Filtering)
        {
            // The filter is added with the first window, before the window enters the set, so its
            // destroy event cannot be missed.
            wxEvtHandler::AddFilter(this);
            m_Filtering = true;
        }
        m_Windows.insert(window);
    }

    int FilterEvent(wxEvent& event) override
    {
        // Cast to wxWindow before void, to compare the same address that Add stored.
        if (event.GetEventType() == wxEVT_DESTROY && !m_Windows.empty())
            m_Windows.erase(static_cast<void*>(static_cast<wxWindow*>(event.GetEventObject())));
        return Event_Skip;
    }

private:
    std::unordered_set<void*> m_Windows;
    bool m_Filtering = false;
};

// Searches depth first through the lists and their children. The target is compared and never
// dereferenced; the returned pointer comes from the window tree itself.
wxWindow* FindWindow(const wxWindowList& list, void* target)
{
    for (wxWindow* w : list)
    {
        if (static_cast<void*>(w) == target)
            return w;
        if (wxWindow* found = FindWindow(w->GetChildren(), target))
            return found;
    }
    return nullptr;
}

} // namespace

// A known window is answered from the set; an unknown pointer costs a walk of all top-level
// windows and their children, and is remembered when found. A pointer that is not found is walked
// for again on each call.
bool TView::IsHostWindow(void* hostWindow)
{
    if (!hostWindow || !wxTheApp)
        return false;
    // Only pointers found among this program's windows are used as windows.
    TQKnownWindows& known = TQKnownWindows::Get();
    if (known.Contains(hostWindow))
        return true;
    wxWindow* found = FindWindow(wxTopLevelWindows, hostWindow);
    if (found == nullptr)
        return false;
    known.Add(found);
    return true;
}

TView* TView::FromNative(void* nativeView)
{
    if (!IsHostWindow(nativeView))
        return nullptr;
    // dynamic_cast reads the object, so it may only follow the check that the pointer is a live
    // window. Windows of other classes give null.
    TQViewWindow* w = dynamic_cast<TQViewWindow*>(static_cast<wxWindow*>(nativeView));
    return w ? w->m_Owner : nullptr;
}

namespace
{

// A window's root control: the view that fills its content area, made on first use.
wxWindow* RootControlOf(wxTopLevelWindow* window)
{
    // Only direct children are searched, so a second view in the same window finds the panel that
    // the first one made.
    for (wxWindow* child : window->GetChildren())
        if (child->GetName() == kRootControlName)
            return child;
    auto* root = new wxPanel(window, wxID_ANY, wxPoint(0, 0), window->GetClientSize(), wxTAB_TRAVERSAL,
                             kRootControlName);
    // Keeps the panel as large as the window's content area. Views bound to the panel's size event
    // follow or recentre from this change, and Skip leaves the window's own size handling in
    // place.
    window->Bind(wxEVT_SIZE,
                 [window, root](wxSizeEvent& e)
                 {
                     e.Skip();
                     root->SetSize(window->GetClientSize());
                 });
    return root;
}

} // namespace

// The display is checked before the host, so without a display even a bad host gives
// errCouldNotMakeView. After success the native window owns this object, which must therefore have
// been made with new and must not be deleted by the caller.
OSStatus TView::Create(void* hostWindow, const HIRect& frame)
{
    if (!TQHasDisplay())
        return errCouldNotMakeView;
    if (!IsHostWindow(hostWindow))
        return errInvalidWindowRef;
    // A view is the parent itself; any other window of the program stands for its top-level window,
    // whose root control becomes the parent, so views sit over that window's content at client
    // coordinates.
    wxWindow* host = static_cast<wxWindow*>(hostWindow);
    if (dynamic_cast<TQViewWindow*>(host) == nullptr)
        if (auto* top = wxDynamicCast(wxGetTopLevelParent(host), wxTopLevelWindow))
            hostWindow = RootControlOf(top);
    // The visual of the OpenGL stand-ins' pixel format, so that every plug-in context can draw here.
    wxGLAttributes attrs;
    attrs.PlatformDefaults();
    for (const int* a = TQGLVisualAttributes(); *a != 0; ++a)
        attrs.AddAttribute(*a);
    attrs.EndList();
    // Where the display does not support the wanted visual, the view is still made, with the
    // platform's default attributes.
    if (!wxGLCanvas::IsDisplaySupported(attrs))
    {
        attrs.Reset();
        attrs.PlatformDefaults().EndList();
    }
    // Fractions are cut off towards zero: an origin of 10.9 becomes 10.
    const wxRect rect(static_cast<int>(frame.origin.x), static_cast<int>(frame.origin.y),
                      static_cast<int>(frame.size.width), static_cast<int>(frame.size.height));
    m_Window = new TQViewWindow(static_cast<wxWindow*>(hostWindow), this, attrs, rect);
    m_Window->SetSize(rect);
    return noErr;
}

void* TView::GetNativeView() const
{
    return m_Window;
}

// The window the view was placed in, which may be a root control rather than the window passed to
// Create.
void* TView::GetNativeParent() const
{
    return m_Window ? m_Window->m_Parent : nullptr;
}

HIRect TView::GetFrame() const
{
    if (!m_Window)
        return HIRect{{0, 0}, {0, 0}};
    const wxRect r = m_Window->GetRect();
    return HIRect{{static_cast<float>(r.x), static_cast<float>(r.y)},
                  {static_cast<float>(r.width), static_cast<float>(r.height)}};
}

OSStatus TView::SetFrame(const HIRect& frame)
{
    if (!m_Window)
        return errInvalidWindowRef;
    m_Window->SetSize(static_cast<int>(frame.origin.x), static_cast<int>(frame.origin.y),
                      static_cast<int>(frame.size.width), static_cast<int>(frame.size.height));
    return noErr;
}

HIRect TView::GetSuperviewBounds() const
{
    if (!m_Window)
        return HIRect{{0, 0}, {0, 0}};
    const wxSize s = m_Window->m_Parent->GetClientSize();
    return HIRect{{0, 0}, {static_cast<float>(s.GetWidth()), static_cast<float>(s.GetHeight())}};
}

OSStatus TView::SetSuperviewSize(float width, float height)
{
    if (!m_Window)
        return errInvalidWindowRef;
    // For a root control the top-level window must change as well: the control takes its size from
    // that window at each size event, which would undo a change made to the control alone.
    m_Window->m_Parent->SetClientSize(static_cast<int>(width), static_cast<int>(height));
    // A root control's window takes the size with it.
    if (m_Window->m_Parent->GetName() == kRootControlName)
        wxGetTopLevelParent(m_Window->m_Parent)
            ->SetClientSize(static_cast<int>(width), static_cast<int>(height));
    // The view does not follow a size change it asked for itself.
    m_Window->m_ParentSize = wxSize(static_cast<int>(width), static_cast<int>(height));
    return noErr;
}

OSStatus TView::PlaceInSuperviewAt(float x, float y)
{
    if (!m_Window)
        return errInvalidWindowRef;
    m_Window->Move(static_cast<int>(x), static_cast<int>(y));
    return noErr;
}

// Takes effect at once through Recentre and again whenever the parent changes size. Clearing both
// bindings leaves the view where it is.
void TView::SetCentringBinding(bool centreX, bool centreY)
{
    if (!m_Window)
        return;
    m_Window->m_CentreX = centreX;
    m_Window->m_CentreY = centreY;
    m_Window->Recentre();
}

void TView::SetFollowsParentSize(bool follows)
{
    if (!m_Window)
        return;
    m_Window->m_Follows = follows;
    // Following starts from the parent's present size, so changes made before this call are not
    // caught up.
    m_Window->m_ParentSize = m_Window->m_Parent->GetClientSize();
}

void TView::SetVisible(bool visible)
{
    if (m_Window)
        m_Window->Show(visible);
}

bool TView::IsVisible() const
{
    return m_Window && m_Window->IsShown();
}

// Only marks the view: Draw runs later, when the event loop delivers the paint event. False skips
// erasing the background.
void TView::SetNeedsDisplay()
{
    if (m_Window)
        m_Window->Refresh(false);
}

void TView::SetNeedsDisplayInRect(const HIRect& r)
{
    if (!m_Window)
        return;
    const wxRect rect(static_cast<int>(r.origin.x), static_cast<int>(r.origin.y),
                      static_cast<int>(r.size.width), static_cast<int>(r.size.height));
    m_Window->RefreshRect(rect, false);
}

OSStatus TView::Render()
{
    if (!m_Window)
        return errInvalidWindowRef;
    // A hidden or not yet mapped window has nothing to expose: draw for it directly.
    if (m_Window->IsShownOnScreen())
    {
        // Refresh marks the whole view and Update delivers the paint event now, so OnPaint has
        // called Draw before this returns.
        m_Window->Refresh(false);
        m_Window->Update();
    }
    else
        Draw();
    return noErr;
}

// Read by OnDown alone: it decides whether a press takes the keyboard focus. SetFocus does not
// look at it.
void TView::SetAcceptsKeys(bool accepts)
{
    if (m_Window)
        m_Window->m_AcceptsKeys = accepts;
}

void TView::SetFocus()
{
    if (m_Window)
        m_Window->SetFocus();
}

HIRect TView::GetWindowStructureBounds() const
{
    if (!m_Window)
        return HIRect{{0, 0}, {0, 0}};
    const wxRect r = wxGetTopLevelParent(m_Window)->GetScreenRect();
    return HIRect{{static_cast<float>(r.x), static_cast<float>(r.y)},
                  {static_cast<float>(r.width), static_cast<float>(r.height)}};
}

// ClientToScreen works in whole pixels, so the point is split and its fraction added back. With
// the window frame at (100, 50) and the view at (110, 80) on the screen, view point (15.5, 10)
// gives (25.5, 40).
HIPoint TView::ConvertToWindow(HIPoint p) const
{
    if (!m_Window)
        return p;
    const wxPoint g = m_Window->ClientToScreen(
        wxPoint(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))));
    const HIRect s = GetWindowStructureBounds();
    return HIPoint{g.x - s.origin.x + (p.x - std::floor(p.x)), g.y - s.origin.y + (p.y - std::floor(p.y))};
}

// The inverse of ConvertToWindow: with the same frame and view, window point (25.5, 40) leads back
// to (15.5, 10). Only the view's origin goes through whole pixels, so fractions survive.
HIPoint TView::ConvertFromWindow(HIPoint p) const
{
    if (!m_Window)
        return p;
    const HIRect s = GetWindowStructureBounds();
    const wxPoint origin = m_Window->ClientToScreen(wxPoint(0, 0));
    return HIPoint{p.x + s.origin.x - origin.x, p.y + s.origin.y - origin.y};
}

// Keeps the press state and decides what HandleInput sees. After EndTracking the moves, wheel
// events and release of that press are dropped, while key events still pass; the next press starts
// afresh.
void TView::DispatchInput(TQInputEvent& event)
{
    // A press starts tracking; once a press's tracking was ended, its drags and release are dropped.
    switch (event.kind)
    {
    case kMouseTrackingMouseDown:
        m_Tracking = true;
        m_TrackingEnded = false;
        break;
    case kMouseTrackingMouseUp:
    {
        // The state is reset before HandleInput runs, so a call to EndTracking from the release
        // handler does nothing and cannot affect the next press.
        const bool ended = m_TrackingEnded;
        m_Tracking = false;
        m_TrackingEnded = false;
        if (ended)
            return;
        event.tracking = true;
        HandleInput(event);
        return;
    }
    case kMouseTrackingMouseDragged:
    case kMouseTrackingMouseMoved:
    case kMouseTrackingMouseWheelMoved:
        if (m_Tracking && m_TrackingEnded)
            return;
        break;
    default:
        break;
    }
    event.tracking = m_Tracking;
    HandleInput(event);
}

void TView::EndTracking()
{
    // m_Tracking stays true until the release, which is how DispatchInput knows that the coming
    // events belong to the ended press. Without a press there is nothing to end.
    if (m_Tracking)
        m_TrackingEnded = true;
}

void TView::SetWindowInputEnabled(bool enabled)
{
    m_WindowInput = enabled;
    if (enabled)
    {
        // The filter must be in place for the set to have an effect; it stays installed after the
        // last view leaves and then returns early.
        EnsureFilter();
        WindowInputViews().insert(this);
    }
    else
        WindowInputViews().erase(this);
}

// Counts a press as a repeat when button, time and distance all fit the previous press, not the
// first of the series. With a limit of 400 ms, presses at 1000, 1300 and 1600 ms count 1, 2 and 3,
// and one at 2100 ms starts again at 1.
UInt32 TView::CountClick(UInt16 button, HIPoint global, long timestampMs)
{
    int limit = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    if (limit <= 0)
        limit = 400;
    // The horizontal distance serves for both axes. The system may have no value for a metric and
    // answer -1, hence the defaults here and above.
    int dx = wxSystemSettings::GetMetric(wxSYS_DCLICK_X);
    if (dx <= 0)
        dx = 5;
    const bool again = m_LastCount > 0 && button == m_LastButton && timestampMs - m_LastTime <= limit &&
                       std::fabs(global.x - m_LastPoint.x) <= dx && std::fabs(global.y - m_LastPoint.y) <= dx;
    m_LastCount = again ? m_LastCount + 1 : 1;
    m_LastButton = button;
    m_LastTime = timestampMs;
    m_LastPoint = global;
    return m_LastCount;
}

bool TQHasDisplay()
{
    // The application object is tested first; the GDK test then finds out whether a display
    // connection is open.
    return wxTheApp && gdk_display_get_default() != nullptr;
}

bool TQIsVirtualKeyDown(UInt16 virtualKey)
{
    if (!TQHasDisplay())
        return false;
    // The mouse state also carries the modifier keys as they are now, independent of any event.
    // The physical Control key answers for Command and the Meta key for Control.
    const wxKeyboardState state = wxGetMouseState();
    switch (virtualKey)
    {
    case 0x37:
        return state.RawControlDown();
    case 0x38:
        return state.ShiftDown();
    case 0x3A:
        return state.AltDown();
    case 0x3B:
        return state.MetaDown();
    default:
        return false;
    }
}

int TQMainDisplayHeight()
{
    if (!TQHasDisplay())
        return 0;
    // Display 0 is taken as the main one, and the height is that of its whole area, panels
    // included.
    return wxDisplay(0u).GetGeometry().GetHeight();
}
