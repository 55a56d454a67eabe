// The base of window controllers: a window loaded from a window description ("<name>.xrc", a
// wxWidgets resource file) in the resources of the bundle that holds the controller's class, shown,
// and closed. Subclasses bind their properties and actions to the window in windowDidLoad().
#pragma once

#include <CoreFoundation/CFBundle.h>

#include <string>

class wxTopLevelWindow;

class NSWindowController
{
public:
    NSWindowController();
    // Destroys the window.
    virtual ~NSWindowController();
    NSWindowController(const NSWindowController&) = delete;
    NSWindowController& operator=(const NSWindowController&) = delete;

    // Runs init(), then loads the window: the top-level object named `name` (a dialog or a frame) of
    // the file "<name>.xrc" in the resources of bundleOfClass(), followed by windowDidLoad(). False
    // when init() fails, or there is no such bundle, file or object; the controller then has no window.
    // The application environment must be loaded.
    bool initWithWindowNibName(const char* name);
    // The subclass's own initialisation (the base's does nothing); false makes the controller unusable.
    virtual bool init();

    // The loaded window; null before loading or after a failed one.
    wxTopLevelWindow* window() const { return m_Window; }
    const std::string& windowNibName() const { return m_NibName; }
    // Shows the window and brings it to the front.
    void showWindow();
    // Hides the window; the controller keeps it until it is destroyed.
    void close();

    // The bundle whose executable holds the controller's class (the class of the object, not this
    // base); lent; null when no bundle object has that executable.
    CFBundleRef bundleOfClass() const;
    // The path of the resource file "<name>.<type>" of bundleOfClass(); empty when there is none.
    std::string pathForResource(const char* name, const char* type) const;

protected:
    // Called once the window is loaded, before it is shown.
    virtual void windowDidLoad();

private:
    wxTopLevelWindow* m_Window = nullptr;
    std::string m_NibName;
};
