#include "app/controls/TQToolkitMinimum.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/control.h>
#include <wx/stattext.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <algorithm>

void TQKeepToolkitMinimum(wxWindow* control)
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
    if (wxDynamicCast(control, wxChoice) != nullptr || wxDynamicCast(control, wxComboBox) != nullptr ||
        wxDynamicCast(control, wxStaticText) != nullptr || wxDynamicCast(control, wxCheckBox) != nullptr ||
        wxDynamicCast(control, wxButton) != nullptr)
        width = std::max(width, natural);
    wxSize size = control->GetSize();
    size.IncTo(wxSize(width, -1));
    wxSize minimum = control->GetMinSize();
    minimum.IncTo(wxSize(width, -1));
    control->SetMinSize(minimum);
    if (size != control->GetSize())
        control->SetSize(size);
}

namespace
{

void KeepEveryControl(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel())
            continue;
        KeepEveryControl(child);
        if (wxDynamicCast(child, wxControl) != nullptr)
            TQKeepToolkitMinimum(child);
        child->InvalidateBestSize();
        if (child->GetSizer() != nullptr)
            child->Layout();
    }
}

} // namespace

void TQFitControlsToToolkit(wxWindow* window)
{
    if (window == nullptr)
        return;
    KeepEveryControl(window);
    window->InvalidateBestSize();
    if (window->GetSizer() != nullptr)
        window->Fit();
    window->Layout();
}
