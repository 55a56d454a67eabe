#include "app/controls/TQToolkitMinimum.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/control.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace
{

// The least room between a control placed by hand and its parent's right edge.
const int kEdge = 4;

} // namespace

void TQKeepToolkitMinimum(wxWindow* control, bool height)
{
    if (control == nullptr)
        return;
    GtkWidget* widget = static_cast<GtkWidget*>(control->GetHandle());
    if (widget == nullptr)
        return;
    // The width only: the dialogs keep their rows' heights, in which GTK still draws every text whole.
    // A choice's least width lets its texts end in an ellipsis; its natural one shows the longest
    // whole, as a label's, a check box's and a button's shows their own.
    // A combo box's field is as wide as its longest choice.
    auto* combo = wxDynamicCast(control, wxComboBox);
    GtkWidget* field = GTK_IS_COMBO_BOX(widget) ? gtk_bin_get_child(GTK_BIN(widget)) : nullptr;
    if (combo != nullptr && field != nullptr && GTK_IS_ENTRY(field))
    {
        int characters = 0;
        for (const wxString& choice : combo->GetStrings())
            characters = std::max(characters, int(choice.length()) + 1);
        if (characters > gtk_entry_get_width_chars(GTK_ENTRY(field)))
            gtk_entry_set_width_chars(GTK_ENTRY(field), characters);
    }
    int width = 0, natural = 0;
    gtk_widget_get_preferred_width(widget, &width, &natural);
    // A button too narrow for its text first gives up the theme's wide side padding.
    if (wxDynamicCast(control, wxButton) != nullptr && natural > control->GetSize().GetWidth())
    {
        static GtkCssProvider* compact = nullptr;
        if (compact == nullptr)
        {
            compact = gtk_css_provider_new();
            gtk_css_provider_load_from_data(compact, "button { padding-left: 2px; padding-right: 2px; }", -1,
                                            nullptr);
        }
        gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(compact),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        gtk_widget_get_preferred_width(widget, &width, &natural);
    }
    // A label that wraps (a check box's long text in two lines) needs only its least width.
    GtkWidget* label = GTK_IS_BIN(widget) ? gtk_bin_get_child(GTK_BIN(widget)) : nullptr;
    const bool wraps = label != nullptr && GTK_IS_LABEL(label) && gtk_label_get_line_wrap(GTK_LABEL(label));
    if (!wraps &&
        (wxDynamicCast(control, wxChoice) != nullptr || wxDynamicCast(control, wxComboBox) != nullptr ||
         wxDynamicCast(control, wxStaticText) != nullptr || wxDynamicCast(control, wxCheckBox) != nullptr ||
         wxDynamicCast(control, wxButton) != nullptr))
        width = std::max(width, natural);
    int tall = -1;
    if (height)
    {
        int naturalHeight = 0;
        gtk_widget_get_preferred_height(widget, &tall, &naturalHeight);
    }
    wxSize size = control->GetSize();
    size.IncTo(wxSize(width, tall));
    wxSize minimum = control->GetMinSize();
    minimum.IncTo(wxSize(width, tall));
    control->SetMinSize(minimum);
    // Placed by hand in its parent: it stays inside it, a wrapping text taking another line rather
    // than the room past the parent's edge, anything else moving in from that edge.
    wxWindow* parent = control->GetParent();
    wxPoint place = control->GetPosition();
    if (parent != nullptr && parent->GetSizer() == nullptr && control->GetContainingSizer() == nullptr)
    {
        const int room = parent->GetClientSize().GetWidth() - kEdge;
        if (wraps && place.x + size.GetWidth() > room)
            size.SetWidth(std::max(width, room - place.x));
        if (place.x + size.GetWidth() > room)
            place.x = std::max(0, room - size.GetWidth());
    }
    if (size != control->GetSize() || place != control->GetPosition())
        control->SetSize(wxRect(place, size));
}

namespace
{

bool Placed(wxWindow* control)
{
    return control->IsShown() && wxDynamicCast(control, wxControl) != nullptr &&
           wxDynamicCast(control, wxStaticBox) == nullptr && control->GetContainingSizer() == nullptr;
}

// In a window laid out by hand, a control that grew over the next one in its row moves that one to
// its right, as far as the window has room.
void MakeRoomInRows(wxWindow* window)
{
    if (window->GetSizer() != nullptr)
        return;
    const int room = window->GetClientSize().GetWidth() - kEdge;
    for (wxWindow* left : window->GetChildren())
    {
        if (!Placed(left))
            continue;
        for (wxWindow* right : window->GetChildren())
        {
            if (right == left || !Placed(right))
                continue;
            const wxRect a = left->GetRect();
            const wxRect b = right->GetRect();
            if (b.x <= a.x || !a.Intersects(b))
                continue;
            const int x = a.GetRight() + kEdge;
            if (x + b.width <= room)
                right->Move(x, b.y);
        }
    }
}

void KeepEveryControl(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel())
            continue;
        KeepEveryControl(child);
        MakeRoomInRows(child);
        if (wxDynamicCast(child, wxControl) != nullptr)
            TQKeepToolkitMinimum(child);
        child->InvalidateBestSize();
        if (child->GetSizer() != nullptr)
        {
            // A panel laid out by its sizer grows to what its controls now need.
            wxSize size = child->GetSize();
            size.IncTo(child->GetSizer()->GetMinSize());
            if (size != child->GetSize())
                child->SetSize(size);
            child->Layout();
        }
    }
}

} // namespace

void TQFitControlsToToolkit(wxWindow* window)
{
    if (window == nullptr)
        return;
    KeepEveryControl(window);
    MakeRoomInRows(window);
    window->InvalidateBestSize();
    if (window->GetSizer() != nullptr)
        window->Fit();
    window->Layout();
}
