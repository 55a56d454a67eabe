// Window controllers: windows loaded from wxWidgets resource files in a bundle's resources.
#include <AppKit/NSWindowController.h>

#include <CoreFoundation/CFURL.h>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/toplevel.h>
#include <wx/xrc/xmlres.h>

#include <climits>
#include <typeinfo>

// Loads a top-level window from an XRC file in the bundle that holds the controller's class, and
// owns it until the controller is destroyed. initWithWindowNibName is the way in: it runs init,
// finds the path, loads the description and ends with windowDidLoad. Closing merely hides the
// window, so showWindow can bring it back.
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
    // typeid of *this names the most derived class, so a subclass is looked up by its own type
    // data and not by this base class.
    return CFStandInBundleGetBundleForAddress(&typeid(*this));
}

std::string NSWindowController::pathForResource(const char* name, const char* type) const
{
    CFBundleRef bundle = bundleOfClass();
    CFStringRef resource = CFStringCreateWithCString(nullptr, name, kCFStringEncodingUTF8);
    CFStringRef extension =
        CFStringCreateWithCString(nullptr, type != nullptr ? type : "", kCFStringEncodingUTF8);
    CFURLRef url = bundle != nullptr && resource != nullptr && extension != nullptr
                       ? CFBundleCopyResourceURL(bundle, resource, extension, nullptr)
                       : nullptr;
    // Released before url is tested, so that both outcomes free them.
    for (CFTypeRef object : {CFTypeRef(resource), CFTypeRef(extension)})
        if (object != nullptr)
            CFRelease(object);
    if (url == nullptr)
        return std::string();
    char path[PATH_MAX];
    bool havePath = CFURLGetFileSystemRepresentation(url, TRUE, reinterpret_cast<UInt8*>(path), sizeof path);
    CFRelease(url);
    return havePath ? std::string(path) : std::string();
}

bool NSWindowController::initWithWindowNibName(const char* name)
{
    // A controller loads one window: a second call fails and leaves the first in place.
    if (name == nullptr || *name == '\0' || m_Window != nullptr)
        return false;
    m_NibName = name;
    if (!init())
        return false;
    const std::string path = pathForResource(name, "xrc");
    if (path.empty())
        return false;

    // A damaged description is reported by the result alone, not by the toolkit's error windows.
    wxLogNull quiet;
    wxXmlResource description(wxXRC_NO_SUBCLASSING);
    description.InitAllHandlers();
    if (!description.LoadFile(wxFileName(wxString::FromUTF8(path.c_str()))))
        return false;
    wxObject* object = description.LoadObject(nullptr, wxString::FromUTF8(name), "wxDialog");
    if (object == nullptr)
        object = description.LoadObject(nullptr, wxString::FromUTF8(name), "wxFrame");
    m_Window = dynamic_cast<wxTopLevelWindow*>(object);
    // Null when nothing was loaded or when the root is not a top-level window; deleting a null
    // object is harmless.
    if (m_Window == nullptr)
    {
        delete object;
        return false;
    }
    // Called with m_Window already set, so an override can use the window.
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
