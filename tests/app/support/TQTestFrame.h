// The main window as the workspace sees it, for GUI tests until the real one is built: a TrelliqFrm
// whose first child is the root control, holding the scrolled window (1047) with the rack container
// (1048) and the two scroll bars (6003, 6004), below the status bar (1044) and beside the snapshot
// pane (1045, hidden), client 1024 x 641; gpFrame and the frame's members set; the frame's own idle
// pump, CPU meter and run-loop timers running. The engine is the real one on the build's Trelliq.app,
// with the loopback device.
#pragma once

#include <memory>
#include <string>

class CCustomScrollBar;
class CTrelliqContainer;
class TrelliqApp;
class TrelliqFrm;
class wxPanel;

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
    wxPanel* RootControl() const { return m_pRoot; }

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
    wxPanel* m_pRoot = nullptr;
    bool m_bOk = false;
};

} // namespace tq_app_test
