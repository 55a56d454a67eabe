#include "tests/app/support/TQTestFrame.h"

#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/controls/CCustomScrollBar.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/windows/CStatusBar.h"
#include "app/workspace/CTrelliqContainer.h"
#include "engine/api/TQCApi.h"

#include <Carbon/HIViewLayer.h>

#include <wx/panel.h>
#include <wx/sizer.h>

#include <cstring>

namespace tq_app_test
{

namespace
{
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

    m_pFrame =
        new TrelliqFrm(nullptr, 1, "Zefra Trelliq", wxPoint(0, 0), wxSize(1024, 641), wxDEFAULT_FRAME_STYLE);
    m_pFrame->SetClientSize(1024, 641);
    gpFrame = m_pFrame;
    app.SetTopWindow(m_pFrame);
    m_pRoot = new wxPanel(m_pFrame, wxID_ANY, wxPoint(0, 0), m_pFrame->GetClientSize(), wxTAB_TRAVERSAL,
                          kRootControlName);

    // The root control fills the client area, as the window's content view does; the status bar and
    // the snapshot pane lie over it, and its layout keeps their places free.
    auto* rootSizer = new wxBoxSizer(wxVERTICAL);
    rootSizer->AddSpacer(31);
    auto* rowSizer = new wxBoxSizer(wxHORIZONTAL);
    rootSizer->Add(rowSizer, 1, wxEXPAND);
    auto* scrolled = new ZCScrolledWindow(m_pRoot, 1047, wxPoint(0, 0), wxSize(1005, 641),
                                          wxHSCROLL | wxVSCROLL, "scrolledWindow");
    scrolled->m_pFrame = m_pFrame;
    scrolled->SetVirtualSize(1005, 610);
    auto* rackBar =
        new CCustomScrollBar(m_pRoot, 6003, wxDefaultPosition, wxSize(19, 641), 0, 0, 4, "group32");
    auto* rackViewBar =
        new CCustomScrollBar(m_pRoot, 6004, wxDefaultPosition, wxSize(19, 641), 0, 0, 4, "group32");
    rackViewBar->Hide();
    m_pFrame->m_pScrolledWindow = scrolled;
    m_pFrame->m_pVScrollBar = rackBar;
    m_pFrame->m_pRackViewScrollBar = rackViewBar;
    auto* container = new CTrelliqContainer(scrolled, m_pFrame, rackBar, rackViewBar, 1048, wxPoint(0, 0),
                                            wxSize(1005, 610), wxCLIP_CHILDREN);
    m_pFrame->m_pRackContainer = container;
    auto* scrolledSizer = new wxBoxSizer(wxVERTICAL);
    scrolledSizer->Add(container, 1, wxEXPAND);
    scrolled->SetSizer(scrolledSizer);
    rowSizer->Add(scrolled, 1, wxEXPAND);
    rowSizer->Add(rackBar, 0, wxEXPAND);
    rowSizer->Add(rackViewBar, 0, wxEXPAND);
    wxSizerItem* paneSpace = rowSizer->Add(0, 0, 0, wxEXPAND);
    m_pRoot->SetSizer(rootSizer);

    // The status bar across the top, the snapshot pane (hidden) beside the workspace.
    auto* statusBar = new CStatusBar(m_pFrame, 1044, wxPoint(0, 0), wxSize(-1, 31), wxBORDER_NONE);
    statusBar->SetBackgroundColour(wxColour(150, 160, 150));
    statusBar->SetMinSize(wxSize(-1, 31));
    statusBar->CreateChildControls();
    m_pFrame->m_pStatusBar = statusBar;
    auto* pane =
        new ZCSnapshotPane(m_pFrame, 1045, wxPoint(1024 - 240, 31), wxSize(240, 641 - 31), wxBORDER_NONE);
    pane->Hide();
    m_pFrame->m_pSnapshotPane = pane;
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(m_pRoot, 1, wxEXPAND);
    m_pFrame->SetSizer(frameSizer);
    TrelliqFrm* frame = m_pFrame;
    wxPanel* root = m_pRoot;
    auto place = [frame, root, paneSpace, statusBar, pane]
    {
        const wxSize client = frame->GetClientSize();
        paneSpace->AssignSpacer(pane->IsShown() ? 240 : 0, 0);
        frame->Layout();
        root->Layout();
        statusBar->SetSize(0, 0, client.GetWidth(), 31);
        pane->SetSize(client.GetWidth() - 240, 31, 240, client.GetHeight() - 31);
    };
    m_pFrame->Bind(wxEVT_SIZE, [place](wxSizeEvent&) { place(); });
    pane->Bind(wxEVT_SHOW,
               [place](wxShowEvent& event)
               {
                   place();
                   event.Skip();
               });
    place();
    m_pFrame->Layout();
    m_pFrame->Show();
    // The frame's own clock: the idle pump, the CPU meter, the MIDI LED and the run loop's timers.
    m_pFrame->Bind(wxEVT_TIMER, &TrelliqFrm::OnDoIdleTimer, m_pFrame, 1050);
    m_pFrame->Bind(wxEVT_TIMER, &TrelliqFrm::OnCPUUsageTimer, m_pFrame, 1049);
    m_pFrame->Bind(wxEVT_TIMER, &TrelliqFrm::OnMIDILEDTimer, m_pFrame, 1052);
    m_pFrame->StartTimers();
    m_bOk = true;
}

TQTestFrame::~TQTestFrame()
{
    if (m_pFrame != nullptr)
    {
        m_pFrame->m_IdleTimer.Stop();
        m_pFrame->m_CPUTimer.Stop();
        m_pFrame->m_MIDILEDTimer.Stop();
        m_pFrame->m_RunLoopTimer.Stop();
        // The engine's racks go first, as the frame's close does it.
        if (m_pFrame->m_pRackContainer != nullptr)
        {
            CTrelliqContainer& container = *m_pFrame->m_pRackContainer;
            while (container.m_pTrelliqView->GetSlotCount() > 1)
                if (container.RemoveRackSlot(0) != 0 && container.RemoveRackSlot(0) != 0)
                    break;
        }
        m_pFrame->Destroy();
        wxTheApp->SetTopWindow(nullptr);
        gpFrame = nullptr;
        wxTheApp->ProcessIdle();
    }
}

CTrelliqContainer& TQTestFrame::Container() const
{
    return *m_pFrame->m_pRackContainer;
}

void TQTestFrame::StopEngine(TrelliqApp& app)
{
    if (app.m_pCore != nullptr)
        TQCRelease(app.m_pCore);
    app.m_pCore = nullptr;
}

} // namespace tq_app_test
