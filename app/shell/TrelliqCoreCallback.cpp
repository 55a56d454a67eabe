// The engine channel: the one function through which the engine notifies and asks the GUI.
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"

#include <wx/thread.h>

#include <string>

unsigned TrelliqCoreCallbackFunc(void* /*engine*/, void* /*context*/, int reason, void* data)
{
    if (reason == TQC_REASON_SplashProgressText)
    {
        if (gpTheApp == nullptr)
            return 0;
        const std::string text = data != nullptr ? static_cast<const char*>(data) : "";
        // The splash is drawn on the GUI thread only; a text from another thread is shown from there.
        if (wxThread::IsMain())
            gpTheApp->ShowProgress(text.c_str());
        else
            gpTheApp->CallAfter(
                [text]
                {
                    if (gpTheApp != nullptr)
                        gpTheApp->ShowProgress(text.c_str());
                });
        return 0;
    }
    if (gpFrame == nullptr)
        return 0;
    // Reasons are positive; remote-control command codes carry the top bit and so read as negative.
    if (reason >= 0)
        return unsigned(gpFrame->CoreCallback(static_cast<unsigned long>(reason), data));
    // One remote command at a time: one that arrives while another runs is dropped.
    if (gpTheApp->m_bRemoteCommandRunning)
        return 0;
    gpTheApp->m_bRemoteCommandRunning = true;
    const int result = gpFrame->RemoteControlCallback(reason, data);
    gpTheApp->m_bRemoteCommandRunning = false;
    return unsigned(result);
}
