// The main window for GUI tests: the real TrelliqFrm, made as the program makes it and shown as its
// top window with gpFrame set, over the real engine on the build's Trelliq.app with the loopback
// device. Until the frame pumps the engine itself, the engine's idle pass runs from a 42 ms one-shot
// timer of the test frame and its run-loop timers every 10 ms.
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

private:
    class Pump;
    TrelliqApp& m_App;
    TrelliqFrm* m_pFrame = nullptr;
    std::unique_ptr<Pump> m_pPump;
    bool m_bOk = false;
};

} // namespace tq_app_test
