// The application object: start-up up to the running engine, the splash and its progress line, the
// bundle paths, launching applications, and shut-down.
#include "app/shell/TrelliqApp.h"

#include "app/common/WaitMessageDlg.h"
#include "app/resources/TQResources.h"
#include "app/base/TQFrameFace.h"
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqFrm.h"
#include "app/shell/ZCRecoveryHandler.h"

#include "engineapi/TQCApi.h"

#include <Carbon/LaunchServices.h>
#include <Carbon/Processes.h>
#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFURL.h>

#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/log.h>
#include <wx/snglinst.h>
#include <wx/splash.h>
#include <wx/tooltip.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

TrelliqApp* gpTheApp = nullptr;

wxLongLong (*TrelliqApp::s_pSplashClock)() = &wxGetLocalTimeMillis;
TrelliqFrm* gpFrame = nullptr;

TQFrameFace* TQTheFrame()
{
    return gpFrame;
}

wxIMPLEMENT_APP_NO_MAIN(TrelliqApp);

namespace
{

const char* const RES_IMG_SPLASH_SCREEN = "SplashScreen";

// The rows of the splash's three text lines.
const int kSplashTextX = 18;
const int kSplashVersionY = 263;
const int kSplashStatusY = 278;
const int kSplashProgressY = 293;
const int kSplashTextHeight = 11;

// The splash's lines: 11 pixels high in points of the display, white.
void UseSplashFont(wxDC& dc, float fontScale)
{
    dc.SetFont(wxFont(int(std::lround(fontScale * 11)), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                      wxFONTWEIGHT_NORMAL, false));
    dc.SetTextForeground(wxColour(255, 255, 255, 255));
}

wxString PathOfUrl(CFURLRef url)
{
    if (url == nullptr)
        return wxString();
    UInt8 path[1024];
    const bool ok = CFURLGetFileSystemRepresentation(url, true, path, sizeof path);
    CFRelease(url);
    return ok ? wxString::FromUTF8(reinterpret_cast<const char*>(path)) : wxString();
}

} // namespace

TrelliqApp::TrelliqApp()
    : m_pWaitMsgDlg(nullptr), m_pRecoveryHandler(nullptr), m_nViewMode(TRELLIQVIEW_MODE_NORMAL),
      m_nPrevViewMode(TRELLIQVIEW_MODE_NORMAL), m_bSwitchingRack(false), m_bInitialized(false),
      m_nPropagateMode(1), m_pCore(nullptr), m_pSingleInstanceChecker(nullptr), m_pPrefDlg(nullptr),
      m_bCrashed(false), m_pSplash(nullptr), m_fFontScale(-1.0f), m_bRemoteCommandRunning(false),
      m_nMaxRacks(32)
{
}

TrelliqApp::~TrelliqApp() = default;

bool TrelliqApp::OnInit()
{
    // 1. The globals and the recovery type (1 unless the preferences name another).
    gpTheApp = this;
    m_pWaitMsgDlg = nullptr;
    m_nMaxRacks = 32;
    int recoveryType = 1;
    TQCGetRecoveryType(&recoveryType);

    // 2. The crash marker: found means the last run did not end normally.
    m_pRecoveryHandler = new ZCRecoveryHandler;
    m_bCrashed = m_pRecoveryHandler->DidApplicationCrashed();

    // 3. One instance: a second ends at once, leaving the first one's marker alone. The lock lies in
    // the preferences folder, made here on a very first start, so a copy started while the first one
    // is still starting (and before the engine made the folder) finds the same lock.
    char preferences[512];
    std::memset(preferences, 0, sizeof preferences);
    if (TQCMakePathOfZefraPreference(preferences) != 0)
        preferences[0] = '\0';
    preferences[sizeof preferences - 1] = '\0';
    {
        const bool lowered = wxLog::GetActiveTarget() != nullptr;
        const wxLogLevel level = wxLog::GetLogLevel();
        if (lowered)
            wxLog::SetLogLevel(wxLOG_Warning);
        m_pSingleInstanceChecker =
            new wxSingleInstanceChecker("Zefra Trelliq", wxString::FromUTF8(preferences));
        if (lowered)
            wxLog::SetLogLevel(level);
    }
    if (m_pSingleInstanceChecker->IsAnotherRunning())
        std::exit(0);

    // 4. Points per pixel of the main display (96 dpi's when it gives no height in millimetres).
    int widthPixels = 0, heightPixels = 0, widthMM = 0, heightMM = 0;
    wxDisplaySize(&widthPixels, &heightPixels);
    wxDisplaySizeMM(&widthMM, &heightMM);
    m_fFontScale = heightMM > 0 && heightPixels > 0 ? float(heightMM * 72.0 / 25.4 / heightPixels) : 0.75f;
    m_pPrefDlg = nullptr;
    m_nViewMode = TRELLIQVIEW_MODE_NORMAL;
    m_nPrevViewMode = TRELLIQVIEW_MODE_NORMAL;
    m_bSwitchingRack = false;
    m_nPropagateMode = 1;
    m_bRemoteCommandRunning = false;
    TQInstallModalDialogCounter();

    // 5. The compiled-in pictures, then the decoders they need.
    TQRegisterPictures();

    // 6. The version line.
    char version[512];
    std::memset(version, 0, sizeof version);
    const wxString applicationPath = GetApplicationPath();
    TQCGetApplicationVersion(applicationPath.utf8_str(), version);
    version[sizeof version - 1] = '\0';
    const wxString versionText = wxString("Version:") + " " + wxString::FromUTF8(version);

    // 7. The splash, telling whether the plug-in cache is to be built.
    CreateSplashScreen(TQCZefraCacheExists() != 0, versionText.utf8_str());

    // 8. The engine.
    m_pCore = nullptr;
    void* core = nullptr;
    bool prefsRead = false;
    std::string path(applicationPath.utf8_str());
    const int result =
        TQCInit(&core, nullptr, &path[0], &prefsRead, &TrelliqCoreCallbackFunc, this, version, m_bCrashed);
    version[sizeof version - 1] = '\0';

    // 9. A failed start: the box, then the process ends (status 0) with the marker left behind.
    if (result != 0)
    {
        TQWxMsgBox("Application failed to initialize.", "Zefra Trelliq", wxOK | wxICON_ERROR, nullptr);
        DestroySplashScreen();
        std::exit(0);
    }

    // 10. The engine is up.
    m_pCore = core;
    m_bFirstStart = !prefsRead;
    m_strVersion = wxString::FromUTF8(version);
    TQ_SHELL_LOG(m_pCore, 1, "Starting Trelliq");
    if (m_bCrashed)
        TQ_SHELL_LOG(m_pCore, 1, "Trelliq has recovered after crash.");
    if (!StartMainWindow(prefsRead, recoveryType))
        return false;
    OpenSessionFromCommandLine();
    return true;
}

int TrelliqApp::OnExit()
{
    delete m_pRecoveryHandler;
    m_pRecoveryHandler = nullptr;
    if (m_pCore != nullptr)
    {
        TQ_SHELL_LOG(m_pCore, 1, "Closing Trelliq");
        TQCRelease(m_pCore);
        m_pCore = nullptr;
    }
    delete m_pSingleInstanceChecker;
    m_pSingleInstanceChecker = nullptr;
    DestroySplashScreen();
    return 0;
}

bool TrelliqApp::OnExceptionInMainLoop()
{
    throw;
}

void TrelliqApp::MacOpenFile(const wxString& fileName)
{
    if (gpFrame != nullptr && !IsModalDialogOpen())
        gpFrame->DoOpenSession(fileName, false, false, false, false, false, false);
}

void TrelliqApp::CreateSplashScreen(bool cacheMissing, const char* versionText)
{
    m_pSplash = nullptr;
    m_SplashBitmap = wxXmlResource::Get()->LoadBitmap(RES_IMG_SPLASH_SCREEN);
    if (m_SplashBitmap.IsOk())
    {
        {
            wxMemoryDC dc(m_SplashBitmap);
            UseSplashFont(dc, m_fFontScale);
            const int width = m_SplashBitmap.GetWidth();
            if (versionText != nullptr)
                dc.DrawLabel(wxString::FromUTF8(versionText),
                             wxRect(kSplashTextX, kSplashVersionY, width, kSplashTextHeight),
                             wxALIGN_LEFT | wxALIGN_TOP);
            dc.DrawLabel(cacheMissing ? "Please wait while Trelliq caches Zefra Plug-Ins information..."
                                      : "Loading...",
                         wxRect(kSplashTextX, kSplashStatusY, width, kSplashTextHeight),
                         wxALIGN_LEFT | wxALIGN_TOP);
            dc.SelectObject(wxNullBitmap);
        }
        m_pSplash = new wxSplashScreen(m_SplashBitmap, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_NO_TIMEOUT, 0,
                                       nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSIMPLE_BORDER);
        ProcessSerialNumber self;
        if (GetCurrentProcess(&self) == noErr)
            SetFrontProcess(&self);
    }
    wxYield();
}

void TrelliqApp::DestroySplashScreen()
{
    if (m_pSplash != nullptr)
    {
        delete m_pSplash;
        m_pSplash = nullptr;
    }
}

void TrelliqApp::ShowProgress(const char* text)
{
    if (m_pSplash == nullptr)
    {
        // After start-up the engine's progress goes to the wait dialog, while one is up.
        if (m_pWaitMsgDlg != nullptr)
            m_pWaitMsgDlg->SetMessageText("Loading Plug-in... " +
                                          wxString::FromUTF8(text != nullptr ? text : ""));
        return;
    }
    if (m_pSplash->GetSplashWindow() == nullptr || !m_pSplash->GetSplashWindow()->GetBitmap().IsOk())
        return;
    wxSplashScreenWindow* window = m_pSplash->GetSplashWindow();
    {
        wxMemoryDC dc(window->GetBitmap());
        // The clean picture first: it clears the last progress line and keeps the other two.
        dc.DrawBitmap(m_SplashBitmap, 0, 0);
        UseSplashFont(dc, m_fFontScale);
        dc.DrawLabel("Loading Plug-in: " + wxString::FromUTF8(text != nullptr ? text : ""),
                     wxRect(kSplashTextX, kSplashProgressY, m_SplashBitmap.GetWidth(), kSplashTextHeight),
                     wxALIGN_LEFT | wxALIGN_TOP);
        dc.SelectObject(wxNullBitmap);
    }
    window->Refresh(true);
    // A forced repaint at most every 200 ms: texts come faster while many plug-ins load.
    static wxLongLong lastRepaint = 0;
    const wxLongLong now = s_pSplashClock();
    if (now - lastRepaint > 200)
    {
        window->Update();
        lastRepaint = now;
    }
}

void TrelliqApp::CloseCore()
{
    if (m_pCore == nullptr)
        return;
    // The engine takes a moment to let go of its devices and plug-ins: a note says so meanwhile.
    WaitMessageDlg wait(GetTopWindow(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxCAPTION);
    wait.SetMessageInfo("wxART_INFORMATION", "Closing Trelliq Connections...", "Please Wait...");
    wait.ShowAndForceRepaint(true);
    wxBusyCursor busy;
    TQ_SHELL_LOG(m_pCore, 1, "Closing Trelliq");
    TQCRelease(m_pCore);
    m_pCore = nullptr;
    if (gpFrame != nullptr)
    {
        gpFrame->SetFocus();
        gpFrame->Refresh(true);
    }
}

bool TrelliqApp::StartMainWindow(bool prefsRead, int recoveryType)
{
    // 11. The main window.
    m_bInitialized = false;
    TrelliqFrm* frame = nullptr;
    try
    {
        frame = new TrelliqFrm(nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(800, 600),
                               wxDEFAULT_FRAME_STYLE);
    }
    catch (...)
    {
        TQ_SHELL_LOG(m_pCore, 3, "Failed to create application main window!");
        TQWxMsgBox("Application failed to initialize.", "Zefra Trelliq", wxOK | wxICON_ERROR, nullptr);
        DestroySplashScreen();
        std::exit(0);
    }

    // 12. Shown as the program's top window.
    gpFrame = frame;
    SetTopWindow(frame);
    frame->Show();

    // 13. The splash goes; tooltips come quickly.
    DestroySplashScreen();
    wxToolTip::Enable(true);
    wxToolTip::SetDelay(100);

    // 14. Audio; without it the program goes on.
    if (DoConnectAudio() != 0)
        TQ_SHELL_LOG(m_pCore, 3, wxString::Format("%s - Failed to connect audio", "OnInit"));

    // 15. The last state, or on a first run (no preferences yet) the preferences dialog.
    if (prefsRead)
        RestoreTrelliqState(recoveryType);
    else
        ShowPrefDlg();

    // 16. Keys that no window handles.
    Bind(wxEVT_CHAR, &TrelliqApp::OnChar, this);

    // 17. Running.
    m_bInitialized = true;
    return true;
}

wxString TrelliqApp::GetExecutablePath()
{
    CFBundleRef bundle = CFBundleGetMainBundle();
    return bundle != nullptr ? PathOfUrl(CFBundleCopyExecutableURL(bundle)) : wxString();
}

wxString TrelliqApp::GetApplicationPath()
{
    CFBundleRef bundle = CFBundleGetMainBundle();
    return bundle != nullptr ? PathOfUrl(CFBundleCopyBundleURL(bundle)) : wxString();
}

wxString GetManualPathPlatformMac()
{
    const wxString bundle = wxGetApp().GetApplicationPath();
    return bundle.BeforeLast('/') + "/Documents/" + "Trelliq.pdf";
}

int TrelliqApp::LaunchApplication(const char* bundlePath, const CFStringRef* args, int argCount)
{
    FSRef application;
    const OSStatus made = FSPathMakeRef(
        reinterpret_cast<const UInt8*>(bundlePath != nullptr ? bundlePath : ""), &application, nullptr);
    if (made != noErr)
        return made;
    if (argCount > 0 && args == nullptr)
        return paramErr;
    CFArrayRef argv = CFArrayCreate(nullptr, reinterpret_cast<const void**>(const_cast<CFStringRef*>(args)),
                                    argCount > 0 && args != nullptr ? argCount : 0, &kCFTypeArrayCallBacks);
    LSApplicationParameters parameters;
    std::memset(&parameters, 0, sizeof parameters);
    parameters.version = 0;
    parameters.flags = kLSLaunchDefaults;
    parameters.application = &application;
    parameters.argv = argv;
    const OSStatus status =
        argCount > 0 && argv == nullptr ? OSStatus(paramErr) : LSOpenApplication(&parameters, nullptr);
    if (argv != nullptr)
        CFRelease(argv);
    return status;
}

void TrelliqApp::OnFramePaintingTimer(wxTimerEvent&)
{
    if (gpFrame != nullptr)
    {
        gpFrame->Refresh(true);
        gpFrame->Update();
    }
}
