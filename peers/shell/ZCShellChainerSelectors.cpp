// ZCShellChainer's chainer-information selectors, the process table's requests and meters, and the
// state dump of the test control.
#include "peers/shell/ZCShellChainer.h"

#include "peers/shell/ZCShellRegistry.h"

#include "pluginapi/ZSChainerMeterEntry.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace
{

// The payload is read as an int, so this suits just the selectors that carry one. A null payload
// becomes the word null, which lets a caller record the request before turning it down.
std::string IntText(const void* data)
{
    return data ? std::to_string(*static_cast<const int*>(data)) : std::string("null");
}

std::string BoolText(const void* data)
{
    return data ? (*static_cast<const bool*>(data) ? "true" : "false") : std::string("null");
}

// Nine significant digits are enough to tell two different float values apart, and the longest
// such text fits the 32 bytes with room to spare.
std::string NumberText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

} // namespace

// The key joins direction and number, so "get 3" and "set 3" are kept apart, while a repeated
// request overwrites its earlier value. Dump prints what is held here.
void ZCShellChainer::RecordSelector(unsigned selector, const std::string& value, bool get)
{
    m_LastSelectors[(get ? "get " : "set ") + std::to_string(selector)] = value;
}

// The selector decides what data points to: a control record, a chainer record, an int, a bool or
// nothing. Where a payload is read, null gives -50. An unknown selector is recorded and still
// answers 0, unlike in GetChainerInfo.
int ZCShellChainer::SetChainerInfo(unsigned selector, void* data)
{
    switch (selector)
    {
    case 1: // the selected control's value, from a control record
    {
        if (!data)
            return -50;
        const ControllerAutomationInfoVer9& info = *static_cast<const ControllerAutomationInfoVer9*>(data);
        RecordSelector(selector, std::to_string(info.fControlIndex) + " " + NumberText(info.fCurrentState));
        return SetControllerValue(info.fControlIndex, info.fCurrentState);
    }
    case 2:
        m_SideChainSupport = false;
        RecordSelector(selector, "off");
        return 0;
    case 3:
        m_SelectedControl = -1;
        RecordSelector(selector, "");
        return 0;
    case 4:
        if (!data)
            return -50;
        m_SideChainListen = *static_cast<const bool*>(data);
        RecordSelector(selector, BoolText(data));
        Refill();
        return 0;
    case 5:
        RecordSelector(selector, "");
        return 0;
    case 6:
        m_PageTableSupport = false;
        RecordSelector(selector, "off");
        return 0;
    case 7:
        m_HotPluginSupport = false;
        RecordSelector(selector, "off");
        return 0;
    case 8:
        m_SelectedControl = -1;
        RecordSelector(selector, "");
        return 0;
    case 9: // a value for a slot: 1000 toggles recall safe, 2000 + n sets the hot plug-in number
    {
        if (!data)
            return -50;
        const ZSChainerInfo& record = *static_cast<const ZSChainerInfo*>(data);
        // Recorded ahead of the slot check, so a request for an invalid slot also shows in the
        // dump.
        RecordSelector(selector, std::to_string(record.fSlot) + " " + std::to_string(record.fFirstValue));
        if (!ValidSlot(record.fSlot))
            return -50;
        if (record.fFirstValue == 1000)
            return ToggleRecallSafe(record.fSlot);
        // 2003 sets hot number 3 and 2999 sets 999; 3000 is already outside and is treated as a
        // control value.
        if (record.fFirstValue >= 2000 && record.fFirstValue < 3000)
            return SetHot(record.fSlot, record.fFirstValue - 2000);
        // 1999, just below that range, takes the slot's hot plug-in away.
        if (record.fFirstValue == 1999)
            return RemoveChildHotPlugin(record.fSlot);
        // What is left is a value for the selected control: with control 4 selected, 300 becomes
        // ChangeParam(slot, 4, 300). Without a selected control nothing happens and the answer is
        // 0. The numbers handled above cannot reach a control this way.
        return m_SelectedControl >= 0 ? ChangeParam(record.fSlot, m_SelectedControl, record.fFirstValue) : 0;
    }
    case 10:
        RecordSelector(selector, IntText(data));
        return data ? Delete(*static_cast<const int*>(data)) : -50;
    case 11:
        RecordSelector(selector, "");
        return 0;
    case 12: // the host selects a slot, or none with -1
    {
        RecordSelector(selector, IntText(data));
        if (!data)
            return -50;
        int slot = *static_cast<const int*>(data);
        // A number out of range clears the selection instead of failing, so kSlots or -7 both end
        // as -1.
        if (slot < -1 || slot >= kSlots)
            slot = -1;
        // Compared before the assignment below, which would make the two equal.
        const bool changed = slot != m_SelectedSlot;
        m_SelectedSlot = slot;
        // The control index counts within one plug-in's controls, so it is dropped with the
        // selection, even when the host picks the same slot again.
        m_SelectedControl = -1;
        // A changed selection is reported as the chainer reports its own: the slot, then the
        // selected plug-in's controls.
        if (changed)
        {
            ZSChainerInfo record = Record(slot);
            Raise(4, record);
            ZSChainerInfo controls = Record(slot);
            Raise(12, controls);
        }
        return 0;
    }
    case 13:
        RecordSelector(selector, IntText(data));
        if (!data || !ValidSlot(*static_cast<const int*>(data)))
            return -50;
        return OpenEditor(*static_cast<const int*>(data));
    case 14:
    case 15:
    {
        RecordSelector(selector, "");
        ZSShellSlot* s = SelectedPlugIn();
        if (!s)
            return 0;
        // Rounded up, so a partly filled last page counts: with 8 controls to a page, 17 controls
        // give (17 + 7) / 8 = 3 pages. A plug-in without controls gives 0 pages, and the check
        // below then refuses the step.
        const int pages = int((s->plugIn->controls.size() + kStripControls - 1) / kStripControls);
        const int page = s->page + (selector == 14 ? 1 : -1);
        // Paging stops at both ends without wrapping, and no event goes out when the page stays
        // where it is.
        if (page < 0 || page >= pages)
            return 0;
        s->page = page;
        ZSChainerInfo record = Record(m_SelectedSlot);
        Raise(12, record);
        return 0;
    }
    case 16:
    case 17:
    {
        RecordSelector(selector, "");
        // 16 looks for the next populated slot and 17 for the previous one, passing over empty
        // slots. From no selection (-1), 16 begins at slot 0, while 17 begins at -2 and finds
        // nothing.
        const int step = selector == 16 ? 1 : -1;
        for (int s = m_SelectedSlot + step; s >= 0 && s < kSlots; s += step)
            if (Slot(s).populated)
                return SelectSlot(s, false);
        return 0;
    }
    case 18:
        RecordSelector(selector, "");
        CloseEditor();
        return 0;
    case 19: // the bool is the pointer itself
        // The pointer is compared, not read: null means the input is connected. The recorded text
        // is the bool as sent, so "true" there goes with inputconnected=0 in the dump.
        m_InputConnected = data == nullptr;
        RecordSelector(selector, data ? "true" : "false");
        // Describe copies the flag into the chain for its channels, so the running table learns of
        // it through this refill.
        Refill();
        return 0;
    default:
        RecordSelector(selector, "unknown");
        return 0;
    }
}

// Null is refused up front because the known selectors write through data. For selector 2 the
// caller's buffer must hold kChainerMeterEntryCount meter entries; for selector 3 it is a single
// bool.
int ZCShellChainer::GetChainerInfo(unsigned selector, void* data)
{
    if (!data)
        return -50;
    switch (selector)
    {
    case 2:
        ReadMeters(data);
        RecordSelector(selector, "meters", true);
        return 0;
    case 3:
    {
        bool open = false;
        for (ZCShellChainer* chainer : ZCShellRegistry::Get().Instances())
            open = open || chainer->m_MenuOpen.load();
        // Each rack answers for its own menus; the dummy rack for every rack's.
        *static_cast<bool*>(data) = IsDummy() ? open : m_MenuOpen.load();
        RecordSelector(selector, *static_cast<bool*>(data) ? "true" : "false", true);
        return 0;
    }
    default:
        RecordSelector(selector, "unknown", true);
        // The caller's buffer is left untouched here.
        return -50;
    }
}

// Presses and releases are counted apart but share the last code, so after a release it holds the
// released key.
void ZCShellChainer::RecordKey(bool down, int code)
{
    (down ? m_KeyDowns : m_KeyUps) += 1;
    m_LastKeyCode = code;
}

void ZCShellChainer::RecordDraw()
{
    ++m_Draws;
    if (m_ResizeInDraw)
    {
        // Cleared before the request, so a draw that the resize brings about does not ask for
        // another one.
        m_ResizeInDraw = false;
        RequestResize();
    }
}

void ZCShellChainer::RecordMouseDown(int clicks)
{
    ++m_MouseDowns;
    m_LastClicks = clicks;
}

// Builds plain text from the current state without changing it, so dumps taken before and after an
// action can be compared.
std::string ZCShellChainer::Dump() const
{
    std::ostringstream out;
    // The subtype is a four-character code with its first character in the highest byte; the
    // closing 0 makes it a C string.
    const char sub[5] = {char(m_Subtype >> 24), char(m_Subtype >> 16), char(m_Subtype >> 8), char(m_Subtype),
                         0};
    out << "subtype " << sub << "\n";
    out << "active " << (m_Active == 1 ? "B" : "A") << "\n";
    for (int setup = 0; setup < 2; ++setup)
        for (int s = 0; s < kSlots; ++s)
        {
            // Read from m_Setups directly, so the setup that is not active is listed as well.
            const ZSShellSlot& slot = m_Setups[setup][s];
            out << "slot " << (setup == 1 ? "B" : "A") << " " << s << ":";
            if (!slot.populated)
                out << " empty";
            else
            {
                out << " " << slot.id << " \"" << slot.name << "\"" << (slot.plugIn ? "" : " not-installed")
                    << (slot.Enabled() ? " enabled" : " not-enabled") << " bypass=" << slot.bypass
                    << " disabled=" << slot.disabled << " sidechain=" << slot.sideChain
                    << " page=" << slot.page << " values=";
                for (size_t i = 0; i < slot.values.size(); ++i)
                    out << (i ? "," : "") << slot.values[i];
            }
            // Written for empty slots too, since recall safe and the hot number belong to the slot
            // and can be set without a plug-in in it.
            out << " recallsafe=" << slot.recallSafe << " hot=" << slot.hotPlugin << "\n";
        }
    out << "offsets inputs=" << m_InputsOffset[0] << "," << m_InputsOffset[1]
        << " outputs=" << m_OutputsOffset[0] << "," << m_OutputsOffset[1]
        << " sidechain=" << m_SideChainOffset[0] << "," << m_SideChainOffset[1]
        << " sidechains=" << m_NumSideChains << " internal=" << m_InternalOffset << "\n";
    out << "delay " << m_Delay << " latency " << ActiveLatency() << "\n";
    out << "mute rack=" << m_RackMute << " output=" << m_OutputMute << " bypass=" << m_RackBypass
        << " inputconnected=" << m_InputConnected << " lowmemory=" << m_LowMemory << "\n";
    out << "gains input=" << m_InputGain << " output=" << m_OutputGain << "\n";
    out << "selected slot=" << m_SelectedSlot << " control=" << m_SelectedControl << " shown=" << m_ShownSlot
        << " menu=" << m_MenuOpen.load() << "\n";
    out << "editor typing=" << m_TypingControl << " first=" << FirstShownRow() << " fit=" << RowsThatFit()
        << "\n";
    for (const auto& selector : m_LastSelectors)
        out << "selector " << selector.first << " = " << selector.second << "\n";
    out << "getpreset " << m_GetPresetCount << " setpreset " << m_SetPresetCount << " refills " << m_Refills
        << "\n";
    out << "keys down=" << m_KeyDowns << " up=" << m_KeyUps << " last=" << m_LastKeyCode
        << " mousedowns=" << m_MouseDowns << " clicks=" << m_LastClicks << " draws=" << m_Draws << "\n";
    out << DumpTable();
    return out.str();
}
