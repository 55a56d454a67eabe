/*
 * Keeps a notice with an icon and a line of text on the display while the main thread is too busy
 * to run its event loop. The two child controls hold the state: the setters write into them, and
 * PaintNow reads them back to draw the same picture by hand with cairo on the X11 window. That
 * drawing needs a shown dialog, so the content set before showing appears with
 * ShowAndForceRepaint, and later texts through SetMessageText.
 */
#include "app/common/WaitMessageDlg.h"

#include <wx/artprov.h>
#include <wx/fontutil.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <cairo-xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>

wxBEGIN_EVENT_TABLE(WaitMessageDlg, wxDialog) EVT_CLOSE(WaitMessageDlg::OnClose) wxEND_EVENT_TABLE()

    WaitMessageDlg::WaitMessageDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style), m_pMessage(nullptr), m_pIcon(nullptr)
{
    // Replaces the title, position and size just passed to the base with the dialog's own
    // defaults.
    CreateGUIControls();
}

void WaitMessageDlg::CreateGUIControls()
{
    SetTitle("New Dialog");
    SetIcon(wxNullIcon);
    SetSize(8, 8, 447, 94);
    CentreOnParent(wxBOTH);
    m_pMessage = new wxStaticText(this, 1004, "Plugins are being loaded. Please wait...", wxPoint(63, 18),
                                  wxSize(367, 22), wxALIGN_CENTRE_HORIZONTAL);
    m_pIcon = new wxStaticBitmap(this, 1001, wxNullBitmap, wxPoint(5, 7), wxSize(48, 48));
    m_pIcon->Enable(false);
    const wxFont font(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial");
    m_pMessage->SetFont(font);
    m_pIcon->SetFont(font);
}

void WaitMessageDlg::PaintNow()
{
    Update();
    // The toolkit paints a new window only after its loop saw the window mapped, and a client DC
    // draws nothing before that; the main thread is busy and never yields here. So the dialog's
    // background, icon and text go straight to its native window, and out to the display at once.
    GtkWidget* widget = GetHandle();
    GdkWindow* window = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    // An unrealized dialog has no GDK window, and one on a backend other than X11 has no XID to
    // draw on.
    if (window == nullptr || !GDK_IS_X11_WINDOW(window) || !IsShown())
        return;
    Display* display = GDK_WINDOW_XDISPLAY(window);
    const Window xid = GDK_WINDOW_XID(window);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, xid, &attributes) == 0)
        return;
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, xid, attributes.root, 0, 0, &rootX, &rootY, &child);
    // Offset of the client area inside the native window: with the window at (100, 200) on the
    // root and the client area at (100, 237), origin is (0, 37).
    const wxPoint origin = ClientToScreen(wxPoint(0, 0)) - wxPoint(rootX, rootY);

    cairo_surface_t* surface =
        cairo_xlib_surface_create(display, xid, attributes.visual, attributes.width, attributes.height);
    cairo_t* cr = cairo_create(surface);
    const wxColour background = GetBackgroundColour();
    cairo_set_source_rgb(cr, background.Red() / 255.0, background.Green() / 255.0, background.Blue() / 255.0);
    cairo_paint(cr);
    // The fill above covers the whole native window; from here on the controls' client positions
    // can be used as they are.
    cairo_translate(cr, origin.x, origin.y);
    const wxBitmap icon = m_pIcon != nullptr ? m_pIcon->GetBitmap() : wxNullBitmap;
    if (icon.IsOk() && icon.GetPixbuf() != nullptr)
    {
        const wxPoint at = m_pIcon->GetPosition();
        const wxSize size = m_pIcon->GetSize();
        // Centres the icon in its control: 32 by 32 in the 48 by 48 control at (5, 7) lands at
        // (13, 15).
        gdk_cairo_set_source_pixbuf(cr, icon.GetPixbuf(), at.x + (size.x - icon.GetWidth()) / 2,
                                    at.y + (size.y - icon.GetHeight()) / 2);
        cairo_paint(cr);
    }
    if (m_pMessage != nullptr)
    {
        PangoLayout* layout = pango_cairo_create_layout(cr);
        const wxNativeFontInfo* font = m_pMessage->GetFont().GetNativeFontInfo();
        if (font != nullptr)
            pango_layout_set_font_description(layout, font->description);
        // The label stays in a local because the UTF-8 buffer may point into it.
        const wxString label = m_pMessage->GetLabel();
        const wxScopedCharBuffer text = label.utf8_str();
        pango_layout_set_text(layout, text.data(), -1);
        int width = 0, height = 0;
        pango_layout_get_pixel_size(layout, &width, &height);
        const wxPoint at = m_pMessage->GetPosition();
        const wxColour ink = m_pMessage->GetForegroundColour();
        cairo_set_source_rgb(cr, ink.Red() / 255.0, ink.Green() / 255.0, ink.Blue() / 255.0);
        // A text 300 pixels wide in the 367 wide control at x 63 starts at 63 + 33 = 96.
        cairo_move_to(cr, at.x + (m_pMessage->GetSize().x - width) / 2, at.y);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // Xlib buffers its requests and no event loop runs to send them, so they are pushed out here.
    XFlush(display);
}

void WaitMessageDlg::SetMessageText(const wxString& text)
{
    m_pMessage->SetLabel(text);
    PaintNow();
}

void WaitMessageDlg::LoadIcon(const wxString& artId)
{
    const wxBitmap bitmap = wxArtProvider::GetBitmap(artId, wxART_MESSAGE_BOX);
    m_pIcon->SetBitmap(bitmap);
}

void WaitMessageDlg::SetDlgParameters(const wxString& artId, long)
{
    LoadIcon(artId);
    m_pMessage->SetWindowStyleFlag(0);
}

void WaitMessageDlg::SetMessageInfo(const wxString& artId, const wxString& text, const wxString& title)
{
    LoadIcon(artId);
    m_pMessage->SetLabel(text);
    // The control takes the text's size first, since the width below comes from it: 200 pixels of
    // text at x 63 give 200 + 2 * 63 = 326.
    m_pMessage->SetSize(m_pMessage->GetBestSize());
    SetTitle(title);
    const int width = m_pMessage->GetClientSize().GetWidth() + 2 * m_pMessage->GetPosition().x;
    SetSize(8, 8, width, 94);
    // Comes after SetSize, which moves the dialog to (8, 8) and changes the width that centring
    // depends on.
    CentreOnParent(wxBOTH);
    m_pIcon->Refresh();
    m_pMessage->Refresh();
    Refresh();
}

bool WaitMessageDlg::Show(bool show)
{
    // No movable-modal window class to give here; a plain modeless show.
    return wxDialog::Show(show);
}

bool WaitMessageDlg::ShowAndForceRepaint(bool show)
{
    // Shown first, because PaintNow returns early for a hidden dialog.
    const bool result = wxDialog::Show(show);
    if (show)
        PaintNow();
    return result;
}

void WaitMessageDlg::OnClose(wxCloseEvent&)
{
    // The event is not skipped and the dialog is only hidden, so it can be shown again.
    Show(false);
}
