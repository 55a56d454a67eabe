// TrelliqApp's queries of the engine's operation mode, of the alert preference and of the racks'
// device outputs.
#include "app/shell/TQShellLog.h"
#include "app/shell/TrelliqApp.h"

#include <cstring>
#include <memory>

namespace
{

// The engine's operation mode (0 Setup, 1 Show); -1 when it cannot say.
int OperationMode(void* engine)
{
    int mode = 0;
    if (TQCGetOperationMode(engine, &mode) != 0)
    {
        TQ_SHELL_LOG(engine, 3, "Failed to get current Operation Mode");
        return -1;
    }
    return mode;
}

} // namespace

bool TrelliqApp::IsConfigMode()
{
    return OperationMode(m_pCore) == 0;
}

bool TrelliqApp::IsShowMode()
{
    return OperationMode(m_pCore) == 1;
}

bool TrelliqApp::IsShowAlertOnConfigChange()
{
    // The record is large; it lives on the heap.
    auto prefs = std::make_unique<ZCTQ_APPLICATION_PREFERENCES>();
    std::memset(prefs.get(), 0, sizeof *prefs);
    if (TQCGetApplicationPrefs(m_pCore, prefs.get()) != 0)
    {
        TQ_SHELL_LOG(m_pCore, 3, "TQCGetApplicationPrefs() failed, Failed to get Application preferences!");
        return false;
    }
    return prefs->ShowConfChangeAlert;
}

bool TrelliqApp::IsOutputChannelUsed(int channel, ZCTQ_RACK_INFO& out)
{
    int count = 0;
    if (TQCGetRackCount(m_pCore, &count) != 0)
    {
        TQ_SHELL_LOG(m_pCore, 3, "TQCGetRackCount() failed");
        count = 0;
    }
    for (int i = 0; i < count; ++i)
    {
        void* rack = nullptr;
        if (TQCGetRackByIndex(m_pCore, i, &rack) != 0)
            TQ_SHELL_LOG(m_pCore, 3, "TQCGetRackByIndex() failed");
        ZCTQ_RACK_INFO info;
        std::memset(&info, 0, sizeof info);
        if (TQCGetRackInfo(rack, &info) != 0)
        {
            TQ_SHELL_LOG(m_pCore, 3, "TQCGetRackInfo() failed");
            // A cleared record would claim the first outputs: a rack the engine cannot describe
            // holds none.
            continue;
        }
        const int first = info.outputChannel;
        if (first == -1 || first < 0 || first > 255)
            continue;
        const bool match = info.mode == 1 ? channel == first : channel == first || channel == first + 1;
        if (match)
        {
            out = info;
            return true;
        }
    }
    return false;
}

int TrelliqApp::GetOutputChannelsStatus(std::vector<int>& outputs)
{
    outputs.assign(256, -1);
    int count = 0;
    int result = TQCGetRackCount(m_pCore, &count);
    if (result != 0)
    {
        TQ_SHELL_LOG(m_pCore, 3, "TQCGetRackCount() failed");
        count = 0;
    }
    for (int i = 0; i < count; ++i)
    {
        void* rack = nullptr;
        if (TQCGetRackByIndex(m_pCore, i, &rack) != 0)
            TQ_SHELL_LOG(m_pCore, 3, "TQCGetRackByIndex() failed");
        ZCTQ_RACK_INFO info;
        std::memset(&info, 0, sizeof info);
        result = TQCGetRackInfo(rack, &info);
        if (result != 0)
        {
            TQ_SHELL_LOG(m_pCore, 3, "TQCGetRackInfo() failed");
            // A rack the engine cannot describe holds no output.
            continue;
        }
        const int channel = info.outputChannel;
        if (channel == -1 || channel < 0 || channel > 255)
            continue;
        // A pair needs both of its channels on the device's 256.
        if (info.mode == 1)
            outputs[channel] = i;
        else if (channel < 255)
            outputs[channel] = outputs[channel + 1] = i;
    }
    return result;
}
