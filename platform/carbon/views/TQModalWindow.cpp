/*
 * Shows a window and blocks its caller in RunModal until an answer is given. TQModalWindow owns a
 * TQModalFrame, which holds the loop, the answer and the caller's callbacks; without an
 * application or a display no frame is made, and the setters and adders then do nothing. Buttons,
 * the close box, presses and the modal script all finish through End, which stores the answer and
 * stops the loop. Simulated keys and presses pass through the same handlers as real ones.
 */
#include <Carbon/TQModal.h>
#include <Carbon/TQModalWindow.h>

#include "TQKeyModifiers.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gdk/gdk.h>

#include <vector>

namespace
{

struct VirtualKeyRow
{
    int wxCode;
    UInt16 virtualKey;
};
// OnFieldKey looks keys up here: Left gives 0x7B, for example, and a key without a row leaves the
// event's virtualKey as it was.
const VirtualKeyRow kFieldKeys[] = {{WXK_ESCAPE, 0x35},       {WXK_TAB, 0x30},  {WXK_RETURN, 0x24},
                                    {WXK_NUMPAD_ENTER, 0x4C}, {WXK_BACK, 0x33}, {WXK_LEFT, 0x7B},
                                    {WXK_RIGHT, 0x7C},        {WXK_UP, 0x7E},   {WXK_DOWN, 0x7D}};

} // namespace

// The frame is an event filter too, so it sees mouse presses for any window of the application,
// its own children included, before their handlers do. It is registered only while RunModal is
// running.
class TQModalFrame : public wxFrame, public wxEventFilter
{
public:
    TQModalFrame(TQModalWindow* owner, const wxString& title, const wxRect& rect, bool decorated)
        : wxFrame(nullptr, wxID_ANY, title, rect.GetPosition(), rect.GetSize(),
                  decorated ? (wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) : (wxBORDER_NONE | wxSTAY_ON_TOP)),
          m_Owner(owner)
    {
        // The size given to the wxFrame constructor includes title bar and borders; this makes the
        // requested size that of the client area.
        SetClientSize(rect.GetSize());
        // A decorated window ignores the origin of the rectangle; only an undecorated one is
        // placed there.
        if (decorated)
            CentreOnScreen();
        else
            Move(rect.GetPosition());
        Bind(wxEVT_PAINT, &TQModalFrame::OnPaint, this);
        // The event is not skipped, so wxWidgets does not destroy the frame, which TQModalWindow
        // must delete itself. Closing only ends the run, with answer 0.
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { End(m_CloseAnswer); });
    }

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType t = event.GetEventType();
        if (!m_Running)
            return Event_Skip;
        if (t == wxEVT_LEFT_DOWN || t == wxEVT_RIGHT_DOWN || t == wxEVT_MIDDLE_DOWN)
        {
            wxWindow* w = wxDynamicCast(event.GetEventObject(), wxWindow);
            if (!w)
                return Event_Skip;
            // The position is relative to the window that was hit, so it is turned into screen
            // coordinates: (5, 5) in a button whose client area starts at (100, 200) becomes (105,
            // 205).
            const wxPoint g = w->ClientToScreen(static_cast<wxMouseEvent&>(event).GetPosition());
            TQInputEvent in;
            in.kind = kMouseTrackingMouseDown;
            in.global = HIPoint{static_cast<float>(g.x), static_cast<float>(g.y)};
            // A press on a child such as a label or button counts as inside, since its top-level
            // parent is this frame.
            if (Press(in, wxGetTopLevelParent(w) == this))
                return Event_Processed;
        }
        return Event_Skip;
    }

    // True means the press is used up and FilterEvent must keep it from its window. The caller's
    // handler goes first; only a press it declines can end the window through EndOnPress.
    bool Press(const TQInputEvent& in, bool insideWindow)
    {
        if (m_PressHandler && m_PressHandler(in))
            return true;
        if (insideWindow && m_EndOnPress)
        {
            End(m_PressAnswer);
            return true;
        }
        return false;
    }

    // Key handling shared by real and simulated keys: the handler first, then the filter.
    bool Key(const TQInputEvent& in) { return m_KeyHandler && m_KeyHandler(in); }

    // The answer is stored even when no loop is running yet; RunModal then sees m_Ended and does
    // not start one. A second call before the loop has left replaces the answer.
    void End(int answer)
    {
        m_Answer = answer;
        m_Ended = true;
        if (m_Loop && m_Loop->IsRunning())
            m_Loop->Exit(0);
    }

    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        if (m_Image.IsOk())
            dc.DrawBitmap(m_Image, m_ImageAt);
    }

    // When the handler takes a key, Skip is not called, so a key-down goes no further and produces
    // no character for OnFieldChar.
    void OnFieldKey(wxKeyEvent& e)
    {
        TQInputEvent in;
        in.kind = e.GetEventType() == wxEVT_KEY_DOWN ? kTQInputKeyDown : kTQInputKeyUp;
        in.modifiers = TQModifiersOf(e);
        for (const VirtualKeyRow& row : kFieldKeys)
            if (row.wxCode == e.GetKeyCode())
                in.virtualKey = row.virtualKey;
        in.character = static_cast<UInt16>(e.GetUnicodeKey() == WXK_NONE ? 0 : e.GetUnicodeKey());
        if (Key(in))
            return;
        e.Skip();
    }

    // Gives the filter one number for each key, with the editing keys as control codes: Return is
    // 13 but keypad Enter is 3. Skip passes the key on to the text control; without it a refused
    // key has no effect.
    void OnFieldChar(wxKeyEvent& e)
    {
        const int code = e.GetKeyCode();
        unsigned c = e.GetUnicodeKey() != WXK_NONE ? static_cast<unsigned>(e.GetUnicodeKey()) : 0;
        if (code == WXK_BACK)
            c = 8;
        else if (code == WXK_DELETE)
            c = 127;
        else if (code == WXK_LEFT)
            c = 28;
        else if (code == WXK_RIGHT)
            c = 29;
        else if (code == WXK_RETURN)
            c = 13;
        else if (code == WXK_NUMPAD_ENTER)
            c = 3;
        else if (code == WXK_ESCAPE)
            c = 27;
        else if (c == 0)
        {
            e.Skip(); // other keys that type nothing move the caret
            return;
        }
        if (!m_Filter || m_Filter(c))
            e.Skip();
    }

    TQModalWindow* m_Owner;
    // Points at a local variable of RunModal, so it is null outside that call.
    wxEventLoopBase* m_Loop = nullptr;
    bool m_Running = false;
    bool m_Ended = false;
    int m_Answer = 0;
    int m_CloseAnswer = 0;
    bool m_EndOnPress = false;
    int m_PressAnswer = 0;
    wxBitmap m_Image;
    wxPoint m_ImageAt;
    wxTextCtrl* m_Field = nullptr;
    std::vector<wxStaticText*> m_Texts;
    std::function<bool(unsigned)> m_Filter;
    std::function<bool(const TQInputEvent&)> m_KeyHandler;
    std::function<bool(const TQInputEvent&)> m_PressHandler;
};

TQModalWindow::TQModalWindow(const std::string& title, const HIRect& r, bool decorated)
{
    if (!wxTheApp || !gdk_display_get_default())
        return;
    const wxRect rect(static_cast<int>(r.origin.x), static_cast<int>(r.origin.y),
                      static_cast<int>(r.size.width), static_cast<int>(r.size.height));
    m_Frame = new TQModalFrame(this, wxString::FromUTF8(title.c_str()), rect, decorated);
}

TQModalWindow::~TQModalWindow()
{
    if (m_Frame)
    {
        // The filter list holds a bare pointer to the frame, so the frame must leave the list
        // before it is deleted.
        if (m_Frame->m_Running)
            wxEvtHandler::RemoveFilter(m_Frame);
        m_Frame->m_Owner = nullptr;
        // Destroyed at once: the window's callbacks refer to the caller's stack.
        delete m_Frame;
    }
}

void* TQModalWindow::GetNativeWindow() const
{
    return m_Frame;
}

// The pointer is only compared with the addresses of existing top-level windows and never
// followed, so a handle of some other kind gives null.
TQModalWindow* TQModalWindow::FromNative(void* nativeWindow)
{
    for (wxWindow* w : wxTopLevelWindows)
        if (static_cast<void*>(w) == nativeWindow)
            if (TQModalFrame* f = dynamic_cast<TQModalFrame*>(w))
                return f->m_Owner;
    return nullptr;
}

void TQModalWindow::SetBackground(unsigned char red, unsigned char green, unsigned char blue)
{
    if (m_Frame)
        m_Frame->SetBackgroundColour(wxColour(red, green, blue));
}

void TQModalWindow::AddImage(CGImageRef image, float x, float y)
{
    if (!m_Frame || !CGImageGetRGBA(image))
        return;
    const int w = static_cast<int>(CGImageGetWidth(image));
    const int h = static_cast<int>(CGImageGetHeight(image));
    wxImage picture(w, h);
    // GetAlpha has no buffer to return until this call has made one.
    picture.InitAlpha();
    const unsigned char* px = CGImageGetRGBA(image);
    // Splits interleaved RGBA into the separate colour and alpha buffers of wxImage. Pixel 2, for
    // example, reads bytes 8 to 11 and writes colour bytes 6 to 8 and alpha byte 2.
    for (int p = 0; p < w * h; ++p)
    {
        picture.GetData()[p * 3] = px[p * 4];
        picture.GetData()[p * 3 + 1] = px[p * 4 + 1];
        picture.GetData()[p * 3 + 2] = px[p * 4 + 2];
        picture.GetAlpha()[p] = px[p * 4 + 3];
    }
    // The frame holds one picture, so a later AddImage replaces the earlier one.
    m_Frame->m_Image = wxBitmap(picture);
    m_Frame->m_ImageAt = wxPoint(static_cast<int>(x), static_cast<int>(y));
}

void TQModalWindow::AddStaticText(const std::string& text, const HIRect& f, float fontSize)
{
    if (!m_Frame)
        return;
    auto* label = new wxStaticText(m_Frame, wxID_ANY, wxString::FromUTF8(text.c_str()),
                                   wxPoint(static_cast<int>(f.origin.x), static_cast<int>(f.origin.y)),
                                   wxSize(static_cast<int>(f.size.width), static_cast<int>(f.size.height)),
                                   wxST_NO_AUTORESIZE);
    label->SetSize(static_cast<int>(f.origin.x), static_cast<int>(f.origin.y), static_cast<int>(f.size.width),
                   static_cast<int>(f.size.height));
    // A size of 0 or less keeps the default font.
    if (fontSize > 0)
    {
        wxFont font = label->GetFont();
        font.SetFractionalPointSize(fontSize);
        label->SetFont(font);
    }
    // Wrapping has to follow the font change, because line breaks depend on the width of the
    // glyphs.
    label->Wrap(static_cast<int>(f.size.width));
    m_Frame->m_Texts.push_back(label);
}

// Both results stay 0 for an empty text, without a display, or when there is no window to measure
// with.
void TQModalWindow::MeasureText(const std::string& text, float& width, float& height)
{
    width = 0;
    height = 0;
    if (!wxTheApp || !gdk_display_get_default() || text.empty())
        return;
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // A default font of 10 points is measured at 8.5.
    font.SetFractionalPointSize(font.GetFractionalPointSize() * 0.85); // the small system font
    wxCoord w = 0;
    wxCoord h = 0;
    wxWindow* any = wxTheApp->GetTopWindow()    ? wxTheApp->GetTopWindow()
                    : wxTopLevelWindows.empty() ? nullptr
                                                : wxTopLevelWindows.front();
    if (!any)
        return;
    any->GetTextExtent(wxString::FromUTF8(text.c_str()), &w, &h, nullptr, nullptr, &font);
    width = static_cast<float>(w);
    height = static_cast<float>(h);
}

void TQModalWindow::AddButton(const std::string& title, const HIRect& f, int answer)
{
    if (!m_Frame)
        return;
    auto* button = new wxButton(m_Frame, wxID_ANY, wxString::FromUTF8(title.c_str()),
                                wxPoint(static_cast<int>(f.origin.x), static_cast<int>(f.origin.y)),
                                wxSize(static_cast<int>(f.size.width), static_cast<int>(f.size.height)));
    // The lambda keeps this pointer, so the TQModalWindow must stay at its address while the frame
    // exists.
    button->Bind(wxEVT_BUTTON, [this, answer](wxCommandEvent&) { m_Frame->End(answer); });
}

void TQModalWindow::AddEditField(const std::string& text, const HIRect* f)
{
    if (!m_Frame)
        return;
    // Without a rectangle the field fills the client area as it is at this moment.
    wxRect r(wxPoint(0, 0), m_Frame->GetClientSize());
    if (f)
        r = wxRect(static_cast<int>(f->origin.x), static_cast<int>(f->origin.y),
                   static_cast<int>(f->size.width), static_cast<int>(f->size.height));
    // The two flags let Enter and Tab reach the key handlers instead of being used for dialog
    // navigation.
    m_Frame->m_Field = new wxTextCtrl(m_Frame, wxID_ANY, wxString::FromUTF8(text.c_str()), r.GetPosition(),
                                      r.GetSize(), wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB);
    m_Frame->m_Field->Bind(wxEVT_KEY_DOWN, &TQModalFrame::OnFieldKey, m_Frame);
    m_Frame->m_Field->Bind(wxEVT_KEY_UP, &TQModalFrame::OnFieldKey, m_Frame);
    m_Frame->m_Field->Bind(wxEVT_CHAR, &TQModalFrame::OnFieldChar, m_Frame);
}

std::string TQModalWindow::GetEditText() const
{
    if (!m_Frame || !m_Frame->m_Field)
        return std::string();
    return std::string(m_Frame->m_Field->GetValue().utf8_str());
}

void TQModalWindow::SetEditSelection(long from, long to)
{
    if (!m_Frame || !m_Frame->m_Field)
        return;
    // -2 puts the caret at the end with nothing selected. Other values go to wxWidgets, where -1
    // for both selects the whole text.
    if (from == -2)
        m_Frame->m_Field->SetInsertionPointEnd();
    else
        m_Frame->m_Field->SetSelection(from, to);
}

bool TQModalWindow::HasEditSelection() const
{
    if (!m_Frame || !m_Frame->m_Field)
        return false;
    long from = 0;
    long to = 0;
    m_Frame->m_Field->GetSelection(&from, &to);
    return from != to;
}

void TQModalWindow::SetKeyFilter(std::function<bool(unsigned)> filter)
{
    if (m_Frame)
        m_Frame->m_Filter = std::move(filter);
}

void TQModalWindow::SetKeyHandler(std::function<bool(const TQInputEvent&)> handler)
{
    if (m_Frame)
        m_Frame->m_KeyHandler = std::move(handler);
}

void TQModalWindow::SetPressHandler(std::function<bool(const TQInputEvent&)> handler)
{
    if (m_Frame)
        m_Frame->m_PressHandler = std::move(handler);
}

void TQModalWindow::EndOnPress(int answer)
{
    if (!m_Frame)
        return;
    m_Frame->m_EndOnPress = true;
    m_Frame->m_PressAnswer = answer;
}

int TQModalWindow::RunModal(const char* kind)
{
    if (!m_Frame)
        return kTQModalQuit;
    TQModalFrame* frame = m_Frame;
    // Clears the result of an earlier run, so the window can be run again; an End called before
    // RunModal is forgotten as well.
    frame->m_Ended = false;
    frame->m_Running = true;
    wxEvtHandler::AddFilter(frame);
    frame->Show();
    frame->Raise();
    if (frame->m_Field)
        frame->m_Field->SetFocus();
    // Disables the application's other top-level windows until this function returns.
    wxWindowDisabler disabler(frame);
    if (TQHasModalScript())
    {
        const std::string k = kind ? kind : "";
        // Deferred so that the script runs from inside the loop, where End can stop it. The kind
        // is copied because the call comes later. An answer of -1 leaves the window open, and a
        // script that has already ended the window itself keeps that answer.
        frame->CallAfter(
            [frame, k]
            {
                const int answer = TQRunModalScript(k.c_str(), frame);
                if (answer != -1 && !frame->m_Ended)
                    frame->End(answer);
            });
    }
    wxGUIEventLoop loop;
    frame->m_Loop = &loop;
    if (!frame->m_Ended)
        loop.Run();
    // The loop is about to go out of scope, and a later End must not reach it.
    frame->m_Loop = nullptr;
    frame->m_Running = false;
    wxEvtHandler::RemoveFilter(frame);
    frame->Hide();
    // The loop can also stop without End having been called; that counts as kTQModalQuit.
    return frame->m_Ended ? frame->m_Answer : kTQModalQuit;
}

void TQModalWindow::EndModal(int answer)
{
    if (m_Frame)
        m_Frame->End(answer);
}

// Follows the order of a real key: the handler, then the filter, then the field. It stops if the
// handler takes the key or ends the window, and key-up events go no further than the handler.
void TQModalWindow::SimulateKey(const TQInputEvent& key)
{
    if (!m_Frame)
        return;
    if (m_Frame->Key(key) || key.kind != kTQInputKeyDown || m_Frame->m_Ended)
        return;
    const unsigned c = key.character;
    if (c == 0 || !m_Frame->m_Field)
        return;
    if (m_Frame->m_Filter && !m_Frame->m_Filter(c))
        return;
    // Only printable characters are typed into the field; a control code such as 8 gets as far as
    // the filter and leaves the text alone.
    if (c >= 32 && c != 127)
        m_Frame->m_Field->WriteText(wxString(wxUniChar(c)));
}

void TQModalWindow::SimulatePress(const TQInputEvent& press)
{
    if (!m_Frame)
        return;
    // The whole frame counts as inside, title bar and borders included.
    const wxRect r = m_Frame->GetScreenRect();
    m_Frame->Press(press,
                   r.Contains(wxPoint(static_cast<int>(press.global.x), static_cast<int>(press.global.y))));
}

int TQModalWindow::GetStaticTextCount() const
{
    return m_Frame ? static_cast<int>(m_Frame->m_Texts.size()) : 0;
}

// Needs a frame and an index below GetStaticTextCount, in the order of the AddStaticText calls;
// at() throws for any other index.
HIRect TQModalWindow::GetStaticTextFrame(int index) const
{
    const wxRect r = m_Frame->m_Texts.at(static_cast<size_t>(index))->GetRect();
    return HIRect{{static_cast<float>(r.x), static_cast<float>(r.y)},
                  {static_cast<float>(r.width), static_cast<float>(r.height)}};
}

std::string TQModalWindow::GetStaticText(int index) const
{
    return std::string(m_Frame->m_Texts.at(static_cast<size_t>(index))->GetLabel().utf8_str());
}
