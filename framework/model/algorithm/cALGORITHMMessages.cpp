// cALGORITHM: messages between the instances of the process and MIDI input.
#include "framework/model/algorithm/cALGORITHM.h"

#include "framework/model/interfaces/ZCAlgorithmGUIInterface.h"

#include <algorithm>
#include <vector>

using namespace zxZefraV9_7;

namespace
{

// Every algorithm that listens for messages, on the control thread; one may be listed twice.
std::vector<cALGORITHM*>& MessageListeners()
{
    static std::vector<cALGORITHM*> listeners;
    return listeners;
}

const ZCFourCC kAllPlugins(ZCFourCC::stored_from_iter("AllP"));

} // namespace

void cALGORITHM::RegisterMessageListener(cALGORITHM* algorithm)
{
    if (algorithm != nullptr)
        MessageListeners().push_back(algorithm);
}

void cALGORITHM::UnregisterMessageListener(cALGORITHM* algorithm)
{
    std::vector<cALGORITHM*>& listeners = MessageListeners();
    auto found = std::find(listeners.begin(), listeners.end(), algorithm);
    if (found != listeners.end())
        listeners.erase(found);
}

void cALGORITHM::SendMessageToInstances(ZCFourCC targetType, ZCFourCC code, char* data)
{
    // A copy: a receiver may register or unregister while the message goes round.
    const std::vector<cALGORITHM*> listeners = MessageListeners();
    for (cALGORITHM* algorithm : listeners)
        if (targetType == kAllPlugins || algorithm->GetAlgType() == targetType)
            algorithm->ReceiveMessageSelf(data, code);
}

int cALGORITHM::MidiProcessInput(zxMIDI::ZefraMidiEvent& event)
{
    bool passOn = true;
    const int result = MidiProcessInputSelf(event, passOn);
    if (passOn && result == 0 && m_GUI != nullptr)
    {
        bool consumed = false;
        m_GUI->MidiProcessControlChange(event, consumed);
    }
    return result;
}
