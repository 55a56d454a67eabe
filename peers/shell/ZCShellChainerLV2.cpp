// ZCShellChainer and the latency of its LV2 plug-ins: reported while they run, followed at idle.
#include "peers/shell/ZCShellChainer.h"

#include "peers/shell/lv2/ShellLV2Host.h"
#include "peers/shell/process/ShellChainProcessor.h"

#include "pluginapi/ZSChainerInfo.h"

#include <algorithm>

namespace
{
constexpr int kSubLatency = 5; // code 18: the slot's latency changed, the host recomputes its groups
} // namespace

int ZCShellChainer::SlotLatency(int slot) const
{
    const ZSShellSlot& s = Slot(slot);
    if (!s.Enabled())
        return 0;
    const bool lv2 = bool(s.plugIn->lv2);
    // A plug-in bypassed through its own enable port keeps running, and keeps its latency.
    if (s.bypass && !(lv2 && s.plugIn->lv2->enabledPort >= 0))
        return 0;
    if (!lv2)
        return s.plugIn->latency;
    return m_Processor && m_Processor->IsStarted()
               ? std::max(0, m_Processor->SlotLatency(uint64_t(s.childKey)))
               : 0;
}

void ZCShellChainer::FollowLatency()
{
    ShellLV2Host::Get().DrainLog();
    if (!m_Processor || !m_Processor->IsStarted())
        return;
    const std::vector<uint64_t> changed = m_Processor->LatencyChanges();
    if (changed.empty())
        return;
    Refill();
    for (int s = 0; s < kSlots; ++s)
        if (Slot(s).populated &&
            std::find(changed.begin(), changed.end(), uint64_t(Slot(s).childKey)) != changed.end())
        {
            if (Slot(s).plugIn && Slot(s).plugIn->lv2)
                ShellLV2Host::Get().NoteLatency(Slot(s).plugIn->lv2->uri, SlotLatency(s));
            ZSChainerInfo record = Record(s);
            record.fSubCode = kSubLatency;
            Raise(18, record);
        }
}
