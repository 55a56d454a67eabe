// Window controllers: windows loaded from wxWidgets resource files in a bundle's resources.
#include <AppKit/NSWindowController.h>

#include <CoreFoundation/CFURL.h>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/toplevel.h>
#include <wx/xrc/xmlres.h>

#include <climits>
#include <typeinfo>

NSWindowController::NSWindowController() = default;

NSWindowController::~NSWindowController()
{
    // Deleted now rather than at the next idle time: its handlers may live in code that is unloaded
    // once the controller is gone.
    delete m_Window;
}

bool NSWindowController::init()
{
    return true;
}

void NSWindowController::windowDidLoad() {}

CFBundleRef NSWindowController::bundleOfClass() const
{
    return CFStandInBundleGetBundleForAddress(&typeid(*this));
}

bool NSWindowController::initWithWindowNibName(const char* name)
{
    if (name == nullptr || *name == '\0' || m_Window != nullptr)
        return false;
    m_NibName = name;
    if (!init())
        return false;
    CFBundleRef bundle = bundleOfClass();
    CFStringRef resource = CFStringCreateWithCString(nullptr, name, kCFStringEncodingUTF8);
    CFURLRef url = bundle != nullptr && resource != nullptr
                       ? CFBundleCopyResourceURL(bundle, resource, CFSTR("xrc"), nullptr)
                       : nullptr;
    if (resource != nullptr)
        CFRelease(resource);
    if (url == nullptr)
        return false;
    char path[PATH_MAX];
    bool havePath = CFURLGetFileSystemRepresentation(url, TRUE, reinterpret_cast<UInt8*>(path), sizeof path);
    CFRelease(url);
    if (!havePath)
        return false;

    // A damaged description is reported by the result alone, not by the toolkit's error windows.
    wxLogNull quiet;
    wxXmlResource description(wxXRC_NO_SUBCLASSING);
    description.InitAllHandlers();
    if (!description.LoadFile(wxFileName(wxString::FromUTF8(path))))
        return false;
    wxObject* object = description.LoadObject(nullptr, wxString::FromUTF8(name), "wxDialog");
    if (object == nullptr)
        object = description.LoadObject(nullptr, wxString::FromUTF8(name), "wxFrame");
    m_Window = dynamic_cast<wxTopLevelWindow*>(object);
    if (m_Window == nullptr)
    {
        delete object;
        return false;
    }
    windowDidLoad();
    return true;
}

void NSWindowController::showWindow()
{
    if (m_Window == nullptr)
        return;
    m_Window->Show();
    m_Window->Raise();
}

void NSWindowController::close()
{
    if (m_Window != nullptr)
        m_Window->Hide();
}
