// What the GUI tests read of a window's controls against the toolkit's own minimum for their
// content: a control given less has its text cut, or its signs and marks left out, by GTK.
#pragma once

#include <wx/control.h>
#include <wx/statbox.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace tq_app_test
{

// Every shown control under the window that GTK allocated less than its minimum width (what it
// needs for its whole text, its buttons and their signs), as "<class> '<label>' <allocated> <
// <minimum>", that runs past its parent's right edge, or that lies over another. Heights stay the windows'
// own: GTK draws a text whole in a row of the font's height.
inline std::vector<std::string> ControlsBelowTheirMinimum(wxWindow* window)
{
    std::vector<std::string> small;
    for (wxWindow* child : window->GetChildren())
    {
        if (!child->IsShown())
            continue;
        const std::vector<std::string> inner = ControlsBelowTheirMinimum(child);
        small.insert(small.end(), inner.begin(), inner.end());
        auto* widget = static_cast<GtkWidget*>(child->GetHandle());
        if (wxDynamicCast(child, wxControl) == nullptr || widget == nullptr || !gtk_widget_get_mapped(widget))
            continue;
        int width = 0, natural = 0;
        gtk_widget_get_preferred_width(widget, &width, &natural);
        // A choice shows its longest text whole only at its natural width.
        if (GTK_IS_COMBO_BOX(widget))
            width = natural;
        const int allocated = gtk_widget_get_allocated_width(widget);
        // A combo box's field shows its text whole.
        GtkWidget* field = GTK_IS_COMBO_BOX(widget) ? gtk_bin_get_child(GTK_BIN(widget)) : nullptr;
        if (field != nullptr && GTK_IS_ENTRY(field))
        {
            GdkRectangle area;
            gtk_entry_get_text_area(GTK_ENTRY(field), &area);
            int textWidth = 0, textHeight = 0;
            pango_layout_get_pixel_size(gtk_entry_get_layout(GTK_ENTRY(field)), &textWidth, &textHeight);
            if (area.width < textWidth)
                small.push_back("text of " +
                                std::string(wxString(child->GetClassInfo()->GetClassName()).utf8_str()) +
                                " '" + std::string(gtk_entry_get_text(GTK_ENTRY(field))) + "' " +
                                std::to_string(area.width) + " < " + std::to_string(textWidth));
        }
        // Inside its parent's client area.
        const wxRect place = child->GetRect();
        if (!child->IsTopLevel() && place.GetRight() >= window->GetClientSize().GetWidth())
            small.push_back(std::string(wxString(child->GetClassInfo()->GetClassName()).utf8_str()) + " '" +
                            child->GetLabel().utf8_string() + "' ends at " +
                            std::to_string(place.GetRight()) + " past " +
                            std::to_string(window->GetClientSize().GetWidth()));
        if (allocated < width)
            small.push_back(std::string(wxString(child->GetClassInfo()->GetClassName()).utf8_str()) + " '" +
                            child->GetLabel().utf8_string() + "' " + std::to_string(allocated) + " < " +
                            std::to_string(width));
    }
    // No two controls of the window lie over each other (a box around others aside).
    for (wxWindow* a : window->GetChildren())
        for (wxWindow* b : window->GetChildren())
        {
            const auto placed = [](wxWindow* w)
            {
                return w->IsShown() && wxDynamicCast(w, wxControl) != nullptr &&
                       wxDynamicCast(w, wxStaticBox) == nullptr;
            };
            if (a < b && placed(a) && placed(b) && a->GetRect().Intersects(b->GetRect()))
                small.push_back("'" + a->GetLabel().utf8_string() + "' over '" + b->GetLabel().utf8_string() +
                                "'");
        }
    return small;
}

} // namespace tq_app_test
