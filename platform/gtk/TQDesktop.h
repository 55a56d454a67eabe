// TQDesktop: the desktop services the foundation library needs (modal file panels, the cursor, the
// screens' geometry, the alert sound, opening a file with its application), behind one small
// interface. The GTK 3 implementation serves by default; tests install a replacement.
#pragma once

#include <string>
#include <vector>

namespace tqdesktop
{

// A rectangle in the desktop's global coordinates with the origin at the bottom left of the main
// screen and y growing upwards (the coordinates the screen frames of the original platform use).
struct TQScreenFrame
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

struct TQScreen
{
    TQScreenFrame frame;        // the whole screen
    TQScreenFrame visibleFrame; // without panels and docks
};

// How a file panel is configured.
struct TQFilePanel
{
    enum Kind
    {
        kOpen,
        kSave
    };
    Kind kind = kOpen;
    std::string title;         // empty: the panel's own
    std::string message;       // shown above the file list; empty: none
    std::string startFolder;   // empty: the panel's default
    std::string suggestedName; // the name a save panel proposes
    bool canChooseFiles = true;
    bool canChooseFolders = false;
    bool canCreateFolders = true;
    std::vector<std::string> allowedExtensions; // without dots; empty: every file
    bool relativeToMainWindow = false;          // run it over the application's main window
    bool requestAttention = false;              // ask for the user's attention first
};

// Results of RunFilePanel.
enum
{
    kPanelCancelled = 0,
    kPanelConfirmed = 1,
    kNoDesktop = -1
};

class TQDesktop
{
public:
    virtual ~TQDesktop();

    // The desktop can be used (a display is there).
    virtual bool IsAvailable() = 0;

    // Runs the panel modally on the calling thread: kPanelConfirmed with the chosen path (in the file
    // system's own encoding), kPanelCancelled, or kNoDesktop.
    virtual int RunFilePanel(const TQFilePanel& panel, std::string& chosenPath) = 0;
    virtual void Beep() = 0;
    // Opens a file or folder with the application the desktop associates with it: 0 or -1.
    virtual int OpenWithDefaultApplication(const std::string& path) = 0;

    // Cursors are opaque handles. Made ones belong to the caller until DisposeCursor; the arrow and
    // the current cursor are lent. Null when there is no desktop.
    virtual void* NewCursorFromImage(const std::string& imageFile, int hotX, int hotY) = 0;
    virtual void* ArrowCursor() = 0;
    virtual void DisposeCursor(void* cursor) = 0;
    // Shows the cursor over the application's windows.
    virtual void SetCursor(void* cursor) = 0;
    virtual void* GetCurrentCursor() = 0;
    virtual void HideCursor() = 0;
    virtual void ShowCursor() = 0;

    // Pointer positions are global, with the origin at the top left of the main screen.
    virtual bool CanWarpPointer() = 0;
    virtual bool WarpPointer(int x, int y) = 0;
    virtual bool GetPointer(double& x, double& y) = 0;

    // Every screen, the main one first.
    virtual std::vector<TQScreen> GetScreens() = 0;

    // The installed replacement, else the GTK desktop.
    static TQDesktop& Current();
    // Installs a replacement (null goes back to the GTK desktop); returns the one installed before.
    static TQDesktop* Install(TQDesktop* replacement);
};

} // namespace tqdesktop
