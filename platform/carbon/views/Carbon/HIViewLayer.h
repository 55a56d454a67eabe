// The Linux view layer that stands in for HIView and its wrapper classes: a plug-in view is a
// GL-capable child window of a host window of this program, placed, centred, drawn and fed with
// mouse and key input in the shape the Carbon calls give them. Host windows are wxWindow pointers
// passed as void*, so that this header carries no toolkit header.
#pragma once

#include <Carbon/MacTypes.h>

#include <cstdint>

struct HIPoint
{
    float x;
    float y;
};

struct HISize
{
    float width;
    float height;
};

struct HIRect
{
    HIPoint origin;
    HISize size;
};

enum
{
    eventNotHandledErr = -9874,
    kHIObjectClassExistsErr = -22080,
    errInvalidWindowRef = -5600,
    errCouldNotMakeView = -5601 // the window system could not make the native view (no display)
};

// The platform modifier word.
enum : UInt32
{
    cmdKey = 0x0100,
    shiftKey = 0x0200,
    optionKey = 0x0800,
    controlKey = 0x1000
};

// The name of the panel that fills a window's content area and holds its views; a window that hosts
// views makes it as its first child, with every other child inside it.
inline constexpr const char* kRootControlName = "TQRootControl";

// Mouse tracking results, also the kinds of TQInputEvent; key events use the two kinds after them.
enum
{
    kMouseTrackingMouseDown = 1,
    kMouseTrackingMouseUp = 2,
    kMouseTrackingMouseExited = 3,
    kMouseTrackingMouseEntered = 4,
    kMouseTrackingMouseDragged = 5,
    kMouseTrackingKeyModifiersChanged = 6,
    kMouseTrackingUserCancelled = 7,
    kMouseTrackingTimedOut = 8,
    kMouseTrackingMouseMoved = 9,
    kMouseTrackingMouseWheelMoved = 11,
    kTQInputKeyDown = 100,
    kTQInputKeyUp = 101
};

enum : UInt16
{
    kEventMouseButtonPrimary = 1,
    kEventMouseButtonSecondary = 2,
    kEventMouseButtonTertiary = 3 // 4 and up: further buttons
};

// One input event as the layer reports it to a view.
struct TQInputEvent
{
    int kind = 0;
    HIPoint where{0, 0};  // view coordinates, y downwards
    HIPoint global{0, 0}; // screen coordinates
    UInt16 button = 0;
    UInt32 clickCount = 0; // counted by the layer: same button, within the double-click time and distance
    UInt32 modifiers = 0;
    bool tracking = false;      // between a press on the view and its release
    int wheelAxis = 1;          // 0 horizontal, 1 vertical
    SInt32 wheelDelta = 0;      // lines
    UInt16 virtualKey = 0xFFFF; // Mac virtual key number; 0xFFFF when the key has none
    UInt16 character = 0;       // typed character; function keys in the 0xF700 range
};

class TQViewWindow;

// TView: the base of a plug-in view. The native window owns the TView object: it is deleted when its
// window goes with the host window.
class TView
{
public:
    TView();
    virtual ~TView();
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // Makes the native view in the host window (a wxWindow* of this program) at the frame.
    // errInvalidWindowRef: the host is not a window of this program; errCouldNotMakeView: no display.
    OSStatus Create(void* hostWindow, const HIRect& frame);
    // Whether the pointer is a live window of this program.
    static bool IsHostWindow(void* hostWindow);
    // The view object of a native view made here, or null.
    static TView* FromNative(void* nativeView);

    void* GetNativeView() const;
    void* GetNativeParent() const;
    HIRect GetFrame() const;
    OSStatus SetFrame(const HIRect& frame);
    HIRect GetSuperviewBounds() const;
    OSStatus SetSuperviewSize(float width, float height);
    OSStatus PlaceInSuperviewAt(float x, float y);
    // Position bindings that keep the view centred on an axis when the parent changes size.
    void SetCentringBinding(bool centreX, bool centreY);
    // The view's size follows the parent's changes from now on (width and height sizable).
    void SetFollowsParentSize(bool follows);
    void SetVisible(bool visible);
    bool IsVisible() const;
    void SetNeedsDisplay();
    void SetNeedsDisplayInRect(const HIRect& rect);
    // Draws at once, without waiting for the event loop.
    OSStatus Render();
    // Keyboard input reaches the view only when it takes the focus.
    void SetAcceptsKeys(bool accepts);
    void SetFocus();

    // The outer frame of the view's top-level window, global coordinates.
    HIRect GetWindowStructureBounds() const;
    // Between view coordinates and coordinates relative to the structure bounds' top-left corner.
    HIPoint ConvertToWindow(HIPoint viewPoint) const;
    HIPoint ConvertFromWindow(HIPoint windowPoint) const;

    // Every input of the view goes through here: real events and a test's simulated ones.
    void DispatchInput(TQInputEvent& event);
    // Ends the current press: its further drags and its release are not reported.
    void EndTracking();
    // Motion and wheel events anywhere in the view's top-level window go to HandleWindowInput
    // (global coordinates in the event), except while the view tracks a press.
    void SetWindowInputEnabled(bool enabled);
    bool IsWindowInputEnabled() const { return m_WindowInput; }

    // The layer's own click counting, for the events it makes from the window system's.
    UInt32 CountClick(UInt16 button, HIPoint global, long timestampMs);

protected:
    virtual void Draw() {}
    virtual void HandleInput(TQInputEvent&) {}
    virtual bool HandleWindowInput(TQInputEvent&) { return false; }

private:
    friend class TQViewWindow;
    friend class TQWindowInputFilter;
    TQViewWindow* m_Window = nullptr;
    bool m_Tracking = false;
    bool m_TrackingEnded = false;
    bool m_WindowInput = false;
    UInt16 m_LastButton = 0;
    UInt32 m_LastCount = 0;
    long m_LastTime = 0;
    HIPoint m_LastPoint{0, 0};
};

// Whether a display is open for the layer's windows.
bool TQHasDisplay();
// The keyboard state of a modifier by its Mac virtual key (0x37 Command, 0x38 Shift, 0x3A Option,
// 0x3B Control); false without a display.
bool TQIsVirtualKeyDown(UInt16 virtualKey);
// The height of the main display in pixels (0 without one).
int TQMainDisplayHeight();
