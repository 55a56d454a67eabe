/*
 * Builds the real main window over a running engine and takes it down again in a fixed order. The
 * constructor starts an engine only if the app holds none, so later frames share it until
 * StopEngine releases it. If the engine refuses to start or the frame's constructor throws, ok()
 * stays false and the accessors, which dereference the frame, must not be called. The bundle and
 * callback choices are process-wide and are read only when an engine starts.
 */
#include "tests/app/support/TQTestFrame.h"

#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/workspace/CTrelliqContainer.h"
#include "engineapi/TQCApi.h"

#include <cstring>

namespace tq_app_test
{

namespace
{
// Both are kept as bare pointers, so a bundle string must outlive the next engine start. Null
// selects the build's bundle and the program's own callback.
const char* g_Bundle = nullptr;
TQCNotificationFunction g_Callback = nullptr;
} // namespace

void TQTestFrame::UseBundle(const char* bundle)
{
    g_Bundle = bundle;
}

void TQTestFrame::UseCallback(unsigned (*callback)(void*, void*, int, void*))
{
    g_Callback = callback;
}

TQTestFrame::TQTestFrame(TrelliqApp& app) : m_App(app)
{
    if (app.m_pCore == nullptr)
    {
        void* engine = nullptr;
        bool prefsRead = false;
        char version[512] = {0};
        if (TQCInit(&engine, nullptr, const_cast<char*>(g_Bundle != nullptr ? g_Bundle : TQ_APP_BUNDLE),
                    &prefsRead, g_Callback != nullptr ? g_Callback : &TrelliqCoreCallbackFunc, &app, version,
                    false) != 0)
            return;
        app.m_pCore = engine;
        ZCTQ_AUDIO_PARAMS audio;
        std::memset(&audio, 0, sizeof audio);
        std::strcpy(audio.DeviceName, "Loopback");
        audio.SamplingRate = 48000;
        audio.BufferSize = 256;
        audio.LeftMonitor = -1;
        audio.RightMonitor = -1;
        TQCSetAudioParams(engine, &audio);
        TQCConnectAudio(engine);
    }
    app.m_nViewMode = TRELLIQVIEW_MODE_NORMAL;
    app.m_nPrevViewMode = TRELLIQVIEW_MODE_NORMAL;
    app.m_bSwitchingRack = false;
    app.m_nPropagateMode = 1;
    app.m_bInitialized = true;

    // The frame as the program makes it: its own geometry, windows, menus and timers.
    try
    {
        m_pFrame = new TrelliqFrm(nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(800, 600),
                                  wxDEFAULT_FRAME_STYLE);
    }
    catch (...)
    {
        m_pFrame = nullptr;
        return;
    }
    gpFrame = m_pFrame;
    app.SetTopWindow(m_pFrame);
    m_pFrame->Show();
    m_bOk = true;
}

TQTestFrame::~TQTestFrame()
{
    if (m_pFrame != nullptr)
    {
        // The frame's clock stops first: no pass runs while the racks go.
        m_pFrame->m_IdleTimer.Stop();
        m_pFrame->m_CPUTimer.Stop();
        m_pFrame->m_MIDILEDTimer.Stop();
        m_pFrame->m_RunLoopTimer.Stop();
        // The engine's racks go first, as the frame's close does it.
        if (m_pFrame->m_pRackContainer != nullptr)
        {
            CTrelliqContainer& container = *m_pFrame->m_pRackContainer;
            // The loop stops with one slot left. A slot that refuses removal twice in a row ends
            // it too, as it would otherwise never finish.
            while (container.m_pTrelliqView->GetSlotCount() > 1)
                if (container.RemoveRackSlot(0) != 0 && container.RemoveRackSlot(0) != 0)
                    break;
        }
        m_pFrame->Destroy();
        wxTheApp->SetTopWindow(nullptr);
        gpFrame = nullptr;
        // Destroy only queues a top-level window for deletion; this idle pass is what deletes it.
        wxTheApp->ProcessIdle();
    }
}

CTrelliqContainer& TQTestFrame::Container() const
{
    return *m_pFrame->m_pRackContainer;
}

wxWindow* TQTestFrame::RootControl() const
{
    return m_pFrame->m_pRootControl;
}

void TQTestFrame::StopEngine(TrelliqApp& app)
{
    if (app.m_pCore != nullptr)
        TQCRelease(app.m_pCore);
    app.m_pCore = nullptr;
}

} // namespace tq_app_test
