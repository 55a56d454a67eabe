/*
 * Makes mouse presses on a picture available to the windows around it.
 */
#include "app/controls/ZCClickableStaticBitmap.h"

wxBEGIN_EVENT_TABLE(ZCClickableStaticBitmap, wxStaticBitmap)
    EVT_LEFT_DOWN(ZCClickableStaticBitmap::OnLeftOrRightDown)
        EVT_RIGHT_DOWN(ZCClickableStaticBitmap::OnLeftOrRightDown) wxEND_EVENT_TABLE()

            void ZCClickableStaticBitmap::OnLeftOrRightDown(wxMouseEvent& event)
{
    // Mouse events do not propagate by default; Skip then lets the search go on past this handler.
    event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    event.Skip();
}
