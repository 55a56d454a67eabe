// TrelliqApp's queries of the engine's operation mode and of the racks' device outputs.
#include "app/shell/TQShellLog.h"
#include "app/shell/TrelliqApp.h"

#include <cstring>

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
        outputs[channel] = i;
        if (info.mode != 1 && channel < 255)
            outputs[channel + 1] = i;
    }
    return result;
}
