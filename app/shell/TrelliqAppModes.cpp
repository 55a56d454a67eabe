// TrelliqApp's queries of the engine's operation mode, of the alert preference and of the racks'
// device outputs.
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"

#include <cstring>
#include <functional>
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

// Every rack's record in index order; failures are logged and the search goes on. A rack the engine
// cannot describe is skipped: its cleared record would claim the first outputs. The result of the
// last record read, or of the count when there is no rack.
int ForEachRackInfo(void* engine, const std::function<void(int, const ZCTQ_RACK_INFO&)>& visit)
{
    int count = 0;
    int result = TQCGetRackCount(engine, &count);
    if (result != 0)
    {
        TQ_SHELL_LOG(engine, 3, "TQCGetRackCount() failed");
        count = 0;
    }
    for (int i = 0; i < count; ++i)
    {
        void* rack = nullptr;
        if (TQCGetRackByIndex(engine, i, &rack) != 0)
            TQ_SHELL_LOG(engine, 3, "TQCGetRackByIndex() failed");
        ZCTQ_RACK_INFO info;
        std::memset(&info, 0, sizeof info);
        result = TQCGetRackInfo(rack, &info);
        if (result != 0)
        {
            TQ_SHELL_LOG(engine, 3, "TQCGetRackInfo() failed");
            continue;
        }
        visit(i, info);
    }
    return result;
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
    bool found = false;
    ForEachRackInfo(m_pCore,
                    [&](int, const ZCTQ_RACK_INFO& info)
                    {
                        const int first = info.outputChannel;
                        if (found || first < 0 || first > 255)
                            return;
                        if (info.mode == 1 ? channel == first : channel == first || channel == first + 1)
                        {
                            out = info;
                            found = true;
                        }
                    });
    return found;
}

int TrelliqApp::GetOutputChannelsStatus(std::vector<int>& outputs)
{
    outputs.assign(256, -1);
    return ForEachRackInfo(m_pCore,
                           [&outputs](int i, const ZCTQ_RACK_INFO& info)
                           {
                               const int channel = info.outputChannel;
                               if (channel < 0 || channel > 255)
                                   return;
                               // A pair needs both of its channels on the device's 256.
                               if (info.mode == 1)
                                   outputs[channel] = i;
                               else if (channel < 255)
                                   outputs[channel] = outputs[channel + 1] = i;
                           });
}
