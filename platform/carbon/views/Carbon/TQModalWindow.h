// TQModalWindow: the layer's small modal window (text box, about box, preset panel): a titled window
// centred on the main screen or a borderless one at a global rectangle, with static texts, a picture,
// buttons and an edit field, run in a nested event loop of its own.
#pragma once

#include <Carbon/CGImage.h>
#include <Carbon/HIViewLayer.h>

#include <functional>
#include <string>

class TQModalFrame;

enum
{
    kTQModalQuit = -1000 // RunModal ended because the application's event loop was told to quit
};

class TQModalWindow
{
public:
    TQModalWindow(const std::string& title, const HIRect& rect, bool decorated);
    ~TQModalWindow();
    TQModalWindow(const TQModalWindow&) = delete;
    TQModalWindow& operator=(const TQModalWindow&) = delete;

    // Null when no window could be made (no display).
    void* GetNativeWindow() const;
    // The layer's modal window of a native window, or null (for tests' scripts).
    static TQModalWindow* FromNative(void* nativeWindow);

    void SetBackground(unsigned char red, unsigned char green, unsigned char blue);
    // The picture is drawn once at its own size; the window does not own it.
    void AddImage(CGImageRef image, float x, float y);
    void AddStaticText(const std::string& text, const HIRect& frame, float fontSize = 0);
    static void MeasureText(const std::string& text, float& width, float& height);
    // Ends the window with the answer when pressed.
    void AddButton(const std::string& title, const HIRect& frame, int answer);
    // An edit field over the frame, or over the whole window when the frame is empty.
    void AddEditField(const std::string& text, const HIRect* frame = nullptr);
    std::string GetEditText() const;
    // to -1: up to the end; from -2: the caret at the end.
    void SetEditSelection(long from, long to);
    bool HasEditSelection() const;

    // Whether a typed character reaches the field.
    void SetKeyFilter(std::function<bool(unsigned character)> filter);
    // Raw key downs and ups of the field before it sees them; true consumes the key.
    void SetKeyHandler(std::function<bool(const TQInputEvent&)> handler);
    // Every mouse press of the program while the window runs (global coordinates); true consumes it.
    void SetPressHandler(std::function<bool(const TQInputEvent&)> handler);
    // A press inside the window ends it with the answer.
    void EndOnPress(int answer);

    // Shows the window and runs until EndModal; the modal script, when set, answers first.
    int RunModal(const char* kind);
    void EndModal(int answer);

    // Input as the window system would deliver it, through the same filter and handlers (tests).
    void SimulateKey(const TQInputEvent& key);
    void SimulatePress(const TQInputEvent& press);

    // What the window shows, for tests: its static texts' frames and texts in order.
    int GetStaticTextCount() const;
    HIRect GetStaticTextFrame(int index) const;
    std::string GetStaticText(int index) const;

private:
    friend class TQModalFrame;
    TQModalFrame* m_Frame = nullptr;
};
