// The application object's queries of the audio state that the group-properties dialog asks.
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"

#include <cstring>
#include <memory>

// Returns the engine's result. On failure the rate stays unwritten, and the user is alerted only
// once the frame exists.
int TrelliqApp::GetCurrSamplingRate(unsigned* rate)
{
    std::unique_ptr<ZCTQ_AUDIO_DEVICE_INFO> info(new ZCTQ_AUDIO_DEVICE_INFO);
    std::memset(info.get(), 0, sizeof *info);
    const int result = TQCGetAudioDeviceInfo(m_pCore, info.get());
    if (result != 0)
    {
        TQ_SHELL_LOG(m_pCore, 3, "TQCGetAudioDeviceInfo() failed, unable to get audio device information");
        if (gpFrame != nullptr)
            gpFrame->ShowAlertBasedOnOperationMode("Failed to get Audio Device Info.", wxString());
        return result;
    }
    const int index = info->currentSamplingRate;
    // The engine reports an index into its rate list, not a rate. An index outside the reported
    // count or the bound of 32 yields a rate of 0 while the method still returns 0, so callers
    // must check both.
    if (rate != nullptr)
        *rate = index >= 0 && index < info->samplingRateCount && index < 32
                    ? static_cast<unsigned>(info->samplingRates[index])
                    : 0u;
    return 0;
}

int TrelliqApp::GetSpeedOfSound(float* metresPerSecond)
{
    // Failures are passed on without a log entry or alert.
    return TQCGetSpeedOfSound(m_pCore, metresPerSecond);
}
