// The main window's construction and destruction: its members, the windows of the workspace and
// their places, the timers and the recent-session store.
#include "app/shell/TrelliqFrm.h"

#include "app/controls/CCustomScrollBar.h"
#include "app/controls/ZCCustomMenuBar.h"
#include "app/shell/TQMenuTexts.h"
#include "app/shell/TQRecentSessionStore.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrmMenus.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/windows/CStatusBar.h"
#include "app/windows/ZCTamselRackWindow.h"
#include "app/windows/ZCTrelliqControllerStrip.h"
#include "app/windows/ZCTrelliqEscapeFullScreen.h"
#include "app/workspace/CTrelliqContainer.h"
#include "engineapi/TQCApi.h"

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stdpaths.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace
{

// The name by which the engine's view layer finds a window's root control.
const char* const kRootControlName = "TQRootControl";

const int kClientWidth = 1024;
const int kClientHeight = 641;
const int kStatusBarHeight = 31;
const int kRackScrollBarWidth = 19;
const int kSnapshotPaneWidth = 240;
const wxColour kWorkspaceColour(68, 68, 68);
const wxColour kStatusBarColour(150, 160, 150);

void* Engine()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

// The name of the recent-session store: the maker's preferences folder's own name, then the
// program's, so that the store lies beside the engine's preferences.
wxString RecentSessionStoreName()
{
    char folder[512];
    std::memset(folder, 0, sizeof folder);
    TQCGetPathOfZefraPreference(folder);
    folder[sizeof folder - 1] = '\0';
    const wxString path = wxString::FromUTF8(folder);
    return path.AfterLast('/') + "/" + "Zefra Trelliq";
}

// Whether the store at the path can be read as it is (a missing one can).
bool StoreIsReadable(const wxString& path)
{
    std::ifstream in(std::string(path.utf8_str()), std::ios::binary);
    if (!in)
        return true;
    std::string bytes;
    bytes.resize(kRecentSessionStoreMaxBytes + 1);
    in.read(&bytes[0], std::streamsize(bytes.size()));
    bytes.resize(size_t(in.gcount()));
    return TQIsReadableRecentSessionStore(bytes);
}

} // namespace

ZCScrolledWindow::ZCScrolledWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style, const wxString& name)
    : wxScrolledWindow(parent, id, pos, size, style, name), m_pFrame(nullptr)
{
}

ZCScrolledWindow::~ZCScrolledWindow() = default;

// clang-format off
wxBEGIN_EVENT_TABLE(ZCScrolledWindow, wxScrolledWindow)
    EVT_SCROLLWIN_TOP(ZCScrolledWindow::OnScroll)
    EVT_SCROLLWIN_BOTTOM(ZCScrolledWindow::OnScroll)
    EVT_SCROLLWIN_LINEUP(ZCScrolledWindow::OnScroll)
    EVT_SCROLLWIN_LINEDOWN(ZCScrolledWindow::OnScroll)
    EVT_SCROLLWIN_PAGEUP(ZCScrolledWindow::OnScroll)
    EVT_SCROLLWIN_PAGEDOWN(ZCScrolledWindow::OnScroll)
    EVT_SCROLLWIN_THUMBTRACK(ZCScrolledWindow::OnScroll)
    EVT_SCROLLWIN_THUMBRELEASE(ZCScrolledWindow::OnScroll)
wxEND_EVENT_TABLE()
    // clang-format on

    TrelliqFrm::CEVT_OBJ::~CEVT_OBJ() = default;

TrelliqFrm::TrelliqFrm(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                       const wxSize& size, long style)
    : TQFrameFace(parent, id, title, position, size, style, "frame"), m_bRemoteCommandActive(false),
      m_pRemoteCommandData(nullptr), m_bFullScreenPending(false), m_bRemoteCloseInProgress(false),
      m_nWheelStepCountdown(0), m_pMenuBar(nullptr), m_pScrolledWindow(nullptr), m_pMainSizer(nullptr),
      m_pVScrollBar(nullptr), m_pRackViewScrollBar(nullptr), m_pEscapeFullScreen(nullptr),
      m_pProgressDlg(nullptr), m_nProgressPercent(0),
      m_FileHistory(TQMenu::kRecentSessions, TQMenu::ID_RECENT_FIRST), m_pConfig(nullptr),
      m_bGroupSettingsBeingApplied(false), m_nLastRestoredSnapshot(-1), m_nUndoRedoRackIndex(-1),
      m_bUndoInProgress(false), m_bRedoInProgress(false), m_pHotPluginWindow(nullptr),
      m_bKeyHandledThisTick(false), m_pRootControl(nullptr), m_pSnapshotPanePlace(nullptr)
{
    SetWindowVariant(wxWINDOW_VARIANT_SMALL);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    try
    {
        CreateGUIControls();
    }
    catch (...)
    {
        TQ_SHELL_LOG(Engine(), 3, "TrelliqFrm::CreateGUIControls() failed.");
        throw;
    }

    // The CPU meter and the idle pump run one-shot, each handler starting its timer again.
    m_CPUTimer.SetOwner(this, 1049);
    m_IdleTimer.SetOwner(this, 1050);
    m_MIDILEDTimer.SetOwner(this, 1052);
    StartTimers();

    m_nCurrentRack = -1;
    m_strSessionPath = "";
    m_strSaveAsPath = "";

    // The recent sessions, in the toolkit's per-user configuration folder ($XDG_CONFIG_HOME). The
    // store's name holds a folder, which the configuration class does not take in a name: its files
    // are named here as it would name them. A store it cannot read starts empty and is written again
    // when the frame goes.
    wxStandardPaths& paths = wxStandardPaths::Get();
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
    const wxString store = RecentSessionStoreName();
    const wxString localFile = paths.GetUserConfigDir() + "/" + store + ".conf";
    const wxString globalFile = paths.GetConfigDir() + "/" + store + ".conf";
    // A damaged store goes before it is read: the configuration class would take parts of it, or
    // stop the program on what it cannot take. The list starts empty and the store is written anew.
    // A damaged machine-wide store, which is not the program's to remove, is not read.
    if (!StoreIsReadable(localFile))
        std::remove(localFile.utf8_str());
    const long storeStyle = StoreIsReadable(globalFile) ? wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE
                                                        : wxCONFIG_USE_LOCAL_FILE;
    {
        wxLogNull quiet;
        m_pConfig = new wxFileConfig(store, wxEmptyString, localFile, globalFile, storeStyle, wxConvAuto());
        m_FileHistory.Load(*m_pConfig);
    }
    UpdateApplicationTitle();
}

TrelliqFrm::~TrelliqFrm()
{
    m_MIDILEDTimer.Stop();
    m_CPUTimer.Stop();
    m_IdleTimer.Stop();
    if (m_pConfig != nullptr)
    {
        wxLogNull quiet;
        // Every entry is written, the empty ones too, so the store is written even when no session
        // was opened.
        m_FileHistory.Save(*m_pConfig);
        delete m_pConfig;
        m_pConfig = nullptr;
    }
    if (m_pTamselWindow != nullptr)
    {
        delete m_pTamselWindow;
        m_pTamselWindow = nullptr;
    }
    if (gpFrame == this)
        gpFrame = nullptr;
}

void TrelliqFrm::DoGiveHelp(const wxString&, bool) {}

void TrelliqFrm::CreateGUIControls()
{
    // The panel in which the engine's views sit comes first: it fills the client area and holds the
    // workspace; the status bar and the snapshot pane lie over it.
    m_pRootControl = new wxPanel(this, wxID_ANY, wxPoint(0, 0), wxSize(kClientWidth, kClientHeight),
                                 wxTAB_TRAVERSAL, kRootControlName);
    m_pRootControl->SetBackgroundColour(kWorkspaceColour);

    // 1. No icon resource on this platform; the workspace's colour behind everything.
    SetBackgroundColour(kWorkspaceColour);

    // 2, 3. The six menus, attached.
    m_pMenuBar = TQMakeMainMenuBar(m_FileHistory, TQCGetTamselPluginState(Engine()) > 0);
    SetMenuBar(m_pMenuBar);
    TQUpdateMenusBeforeTheyAreMeasured(this, m_pMenuBar);

    // 4. The first size is the smallest, centred.
    SetClientSize(kClientWidth, kClientHeight);
    SetMinSize(GetSize());
    Centre(wxBOTH);
    const wxSize client = GetClientSize();
    const int W = client.GetWidth();
    const int H = client.GetHeight();

    // 5. The root's layout: the status bar's row, then the workspace's.
    m_pMainSizer = new wxBoxSizer(wxVERTICAL);

    // 6. The status bar across the top.
    try
    {
        m_pStatusBar = new CStatusBar(this, 1044, wxPoint(0, 0), wxSize(-1, kStatusBarHeight), wxBORDER_NONE);
        m_pStatusBar->SetBackgroundColour(kStatusBarColour);
        m_pStatusBar->SetMinSize(wxSize(-1, kStatusBarHeight));
        m_pStatusBar->CreateChildControls();
    }
    catch (...)
    {
        TQ_SHELL_LOG(Engine(), 3, "Failed to create Status Bar.");
        m_pStatusBar = nullptr;
        throw;
    }
    m_pMainSizer->Add(0, kStatusBarHeight, 0, wxEXPAND | wxALL, 0);

    // 7. The scrolled area that holds the rack container: horizontal scrolling only, its virtual
    // size that of the area beside the rack scroll bar (the toolkit has no virtual size bounds).
    m_pScrolledWindow = new ZCScrolledWindow(m_pRootControl, 1047, wxPoint(0, kStatusBarHeight),
                                             wxDefaultSize, wxHSCROLL, "scrolledWindow");
    m_pScrolledWindow->m_pFrame = this;
    m_pScrolledWindow->SetVirtualSize(W - kRackScrollBarWidth, H - kStatusBarHeight);
    m_pScrolledWindow->SetBackgroundColour(kWorkspaceColour);

    // 8. The rack scroll bars (borderless; the bar gives its style no other bit); the second takes the
    // size the first one has.
    const wxSize barSize(kRackScrollBarWidth, H - kStatusBarHeight);
    m_pVScrollBar = new CCustomScrollBar(m_pRootControl, 6003, wxPoint(0, kStatusBarHeight), barSize,
                                         wxBORDER_NONE, 0, 4, "group32");
    m_pVScrollBar->SetMinSize(barSize);
    m_pRackViewScrollBar = new CCustomScrollBar(m_pRootControl, 6004, wxPoint(0, kStatusBarHeight),
                                                m_pVScrollBar->GetSize(), wxBORDER_NONE, 0, 4, "group32");
    m_pRackViewScrollBar->Hide();

    // 9. The rack container; the sizers give it its size.
    m_pRackContainer = new CTrelliqContainer(m_pScrolledWindow, this, m_pVScrollBar, m_pRackViewScrollBar,
                                             1048, wxPoint(0, 0), barSize, wxCLIP_CHILDREN);
    m_pRackContainer->SetBackgroundColour(kWorkspaceColour);

    // 10. The snapshot pane, hidden.
    try
    {
        m_pSnapshotPane = new ZCSnapshotPane(this, 1045, wxPoint(W - kSnapshotPaneWidth, kStatusBarHeight),
                                             wxSize(kSnapshotPaneWidth, H - kStatusBarHeight), wxBORDER_NONE);
    }
    catch (...)
    {
        TQ_SHELL_LOG(Engine(), 3, "Failed to create Snapshot Pane.");
        m_pSnapshotPane = nullptr;
        throw;
    }
    m_pSnapshotPane->Hide();
    // The pane is shown and hidden from several places; each time the frame lays itself out again.
    m_pSnapshotPane->Bind(wxEVT_SHOW,
                          [this](wxShowEvent& event)
                          {
                              event.Skip();
                              Layout();
                          });

    // 11. Inside the scrolled area: the container fills it.
    auto* containerRow = new wxBoxSizer(wxHORIZONTAL);
    containerRow->Add(m_pRackContainer, 1, wxEXPAND);
    auto* scrolledSizer = new wxBoxSizer(wxVERTICAL);
    scrolledSizer->Add(containerRow, 1, wxEXPAND);
    m_pScrolledWindow->SetSizer(scrolledSizer);

    // 12. The workspace's row: the scrolled area, the two rack scroll bars and the snapshot pane's
    // place; the root holds the rows, and the frame the root.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_pScrolledWindow, 1, wxEXPAND | wxALL, 0);
    row->Add(m_pVScrollBar, 0, wxEXPAND | wxALL, 0);
    row->Add(m_pRackViewScrollBar, 0, wxEXPAND | wxALL, 0);
    m_pSnapshotPanePlace = row->Add(0, 0, 0, wxEXPAND | wxALL, 0);
    m_pMainSizer->Add(row, 1, wxEXPAND);
    m_pRootControl->SetSizer(m_pMainSizer);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(m_pRootControl, 1, wxEXPAND);
    SetSizer(frameSizer);
    SendSizeEvent();
    Layout();

    // 13. The floating tool windows, not shown.
    m_pControllerStrip = new ZCTrelliqControllerStrip(this, "", wxDefaultPosition, wxDefaultSize,
                                                      wxBORDER_NONE | wxPOPUP_WINDOW);
    m_pEscapeFullScreen = new ZCTrelliqEscapeFullScreen(this, "", wxDefaultPosition, wxDefaultSize,
                                                        wxBORDER_NONE | wxPOPUP_WINDOW);
}

bool TrelliqFrm::Layout()
{
    if (m_pSnapshotPanePlace != nullptr && m_pSnapshotPane != nullptr)
        m_pSnapshotPanePlace->AssignSpacer(m_pSnapshotPane->IsShown() ? kSnapshotPaneWidth : 0, 0);
    const bool done = wxFrame::Layout();
    if (m_pRootControl != nullptr)
        m_pRootControl->Layout();
    const wxSize client = GetClientSize();
    if (m_pStatusBar != nullptr)
        m_pStatusBar->SetSize(0, 0, client.GetWidth(), kStatusBarHeight);
    if (m_pSnapshotPane != nullptr)
        m_pSnapshotPane->SetSize(client.GetWidth() - kSnapshotPaneWidth, kStatusBarHeight, kSnapshotPaneWidth,
                                 client.GetHeight() - kStatusBarHeight);
    return done;
}
