// The main window for GUI tests: the real TrelliqFrm, made as the program makes it and shown as its
// top window with gpFrame set, over the real engine on the build's Trelliq.app with the loopback
// device; the engine runs from the frame's own idle pump and run-loop timers.
#pragma once

#include <memory>
#include <string>

class CCustomScrollBar;
class CTrelliqContainer;
class TrelliqApp;
class TrelliqFrm;
class wxWindow;

namespace tq_app_test
{

class TQTestFrame
{
public:
    // Starts the engine into app.m_pCore (unless it runs already) and builds the frame, shown.
    explicit TQTestFrame(TrelliqApp& app);
    ~TQTestFrame();
    TQTestFrame(const TQTestFrame&) = delete;
    TQTestFrame& operator=(const TQTestFrame&) = delete;

    bool ok() const { return m_bOk; }
    TrelliqFrm& Frame() const { return *m_pFrame; }
    CTrelliqContainer& Container() const;
    wxWindow* RootControl() const;

    // Releases the engine that a frame started; the next frame starts a fresh one.
    static void StopEngine(TrelliqApp& app);
    // The application bundle the next engine starts on (its scan view names the plug-in folders);
    // null for the build's own.
    static void UseBundle(const char* bundle);
    // The notification function the next engine is started with (null: the application's own); a
    // test's recorder hands every call on to TrelliqCoreCallbackFunc.
    static void UseCallback(unsigned (*callback)(void* engine, void* context, int reason, void* data));

private:
    TrelliqApp& m_App;
    TrelliqFrm* m_pFrame = nullptr;
    bool m_bOk = false;
};

} // namespace tq_app_test
