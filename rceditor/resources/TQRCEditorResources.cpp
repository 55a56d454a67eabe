// The editor's picture start-up.
#include "rceditor/resources/TQRCEditorResources.h"

#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/xrc/xh_bmp.h>
#include <wx/xrc/xmlres.h>

void TQRCRegisterPictures()
{
    // Once a process: the memory files cannot be added twice.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    wxXmlResource::Get()->AddHandler(new wxBitmapXmlHandler);
    wxXmlResource::Get()->AddHandler(new wxIconXmlHandler);
    InitXmlResource();
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_ICO) == nullptr)
        wxImage::AddHandler(new wxICOHandler);
}
