// TrelliqApp: the one application object. Starts the engine (crash marker, single instance, pictures,
// splash), owns the engine handle every window passes to the engine API, shows the engine's progress
// and releases the engine again.
#pragma once

#include "engineapi/TQCTypes.h"

#include <CoreFoundation/CFString.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/longlong.h>
#include <wx/timer.h>

#include <vector>

class CGroupPropDlg;
class CPrefDlg;
class TrelliqFrm;
class WaitMessageDlg;
class ZCRecoveryHandler;
class wxSingleInstanceChecker;
class wxSplashScreen;
class wxKeyEvent;
class wxWindow;

// The rack workspace's view modes.
enum TRELLIQVIEW_MODE
{
    TRELLIQVIEW_MODE_NORMAL = 1,
    TRELLIQVIEW_MODE_RACK = 2,
    TRELLIQVIEW_MODE_OVERVIEW = 3
};

class TrelliqApp : public wxApp
{
public:
    TrelliqApp();
    ~TrelliqApp() override;

    // Start-up; every failure ends the process with status 0 instead of returning false.
    bool OnInit() override;
    // Shut-down: removes the marker, releases an engine still up; 0.
    int OnExit() override;
    // Rethrows: nothing recovers from an exception that escapes an event handler.
    bool OnExceptionInMainLoop() override;
    // A session file handed over by the desktop (the toolkit has no such hook here; the shell's
    // document hand-over calls it), opened when the frame exists and no dialog is up.
    void MacOpenFile(const wxString& fileName);

    // Keys that no window handled.
    void OnChar(wxKeyEvent& event);

    // The splash with the version and status lines; cacheMissing picks the status line.
    void CreateSplashScreen(bool cacheMissing, const char* versionText);
    void DestroySplashScreen();
    // An engine progress text (the plug-in being loaded) on the splash or the wait dialog.
    void ShowProgress(const char* text);
    // The clock the splash's repaint limit reads (milliseconds); a test steps its own.
    static wxLongLong (*s_pSplashClock)();

    void CreateWaitMsgDlg(wxWindow* parent, const wxString& title, const wxString& message);
    void DisposeWaitMsgDlg();
    // Releases the engine while a wait dialog is shown.
    void CloseCore();

    // The program inside the application bundle, and the bundle itself; empty when unknown.
    wxString GetExecutablePath();
    wxString GetApplicationPath();
    // Starts the application bundle with the arguments; 0, or the launcher's status.
    int LaunchApplication(const char* bundlePath, const CFStringRef* args, int argCount);

    void OnFramePaintingTimer(wxTimerEvent& event);

    // Application state, preferences and audio.
    int DoConnectAudio();
    int DisconnectAudio();
    bool RestoreTrelliqState(int recoveryType);
    void SaveTrelliqState();
    int ShowPrefDlg();
    int ShowGroupPropDlg();
    int ApplyGroupSettings(CGroupPropDlg* dialog);
    bool IsConfigMode();
    bool IsShowMode();
    void SetOperationMode(int mode);
    void TogglePropagateMode();
    bool IsShowAlertOnConfigChange();
    bool WarnUserOnConfigChange(const wxString& message);
    bool UpdateAudioStatus();
    int GetCurrSamplingRate(unsigned* rate);
    int GetSpeedOfSound(float* metresPerSecond);
    int GetOutputChannelsStatus(std::vector<int>& outputs);
    bool IsOutputChannelUsed(int channel, ZCTQ_RACK_INFO& out);

    // Sessions: a session path given on the command line (the desktop's way of handing over a
    // document) is opened like MacOpenFile's once start-up is done.
    void OpenSessionFromCommandLine();
    // Application state: the alert preference's setter, and the remote-control set-up handed to the
    // engine with its problems reported.
    void SetShowAlertOnConfigChange(const bool& show);
    int ValidateRemoteControlSetup(ZCTQ_REMOTECONTROL_PREFERENCES& setup);

    WaitMessageDlg* m_pWaitMsgDlg;
    ZCRecoveryHandler* m_pRecoveryHandler;
    int m_nViewMode;
    int m_nPrevViewMode;
    bool m_bSwitchingRack;
    bool m_bInitialized;
    int m_nPropagateMode;
    void* m_pCore;
    wxSingleInstanceChecker* m_pSingleInstanceChecker;
    CPrefDlg* m_pPrefDlg;
    wxString m_strVersion;
    bool m_bCrashed;
    wxBitmap m_SplashBitmap;
    wxSplashScreen* m_pSplash;
    float m_fFontScale;
    bool m_bRemoteCommandRunning;
    int m_nMaxRacks;
    wxTimer m_FramePaintingTimer;

    // Application state: no preferences were read at start-up; the first connect picks the device.
    bool m_bFirstStart = false;

private:
    // The part of start-up that follows a running engine: the main window, audio, the last state.
    bool StartMainWindow(bool prefsRead, int recoveryType);
};

extern TrelliqApp* gpTheApp;
extern TrelliqFrm* gpFrame;

// Documents/Trelliq.pdf beside the application bundle.
wxString GetManualPathPlatformMac();

wxDECLARE_APP(TrelliqApp);

// The engine channel: progress texts before the frame exists, notifications and remote commands after.
unsigned TrelliqCoreCallbackFunc(void* engine, void* context, int reason, void* data);
