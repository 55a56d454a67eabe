// Registers the compiled-in pictures at start-up.
#include "app/resources/TQResources.h"

#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/xrc/xh_bmp.h>
#include <wx/xrc/xmlres.h>

// Adds the bitmap and icon resource handlers before the catalogue loads; each decoder is added
// only when FindHandler returns null, so one already present is not doubled.
void TQRegisterPictures()
{
    wxXmlResource::Get()->AddHandler(new wxBitmapXmlHandler);
    wxXmlResource::Get()->AddHandler(new wxIconXmlHandler);
    InitXmlResource();
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_ICO) == nullptr)
        wxImage::AddHandler(new wxICOHandler);
}
