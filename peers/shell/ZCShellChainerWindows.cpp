// ZCShellChainer and its LV2 plug-ins' own windows, and the menu's rescan that asks before it tries
// again the plug-ins that crashed the program.
#include "peers/shell/ZCShellChainer.h"

#include "peers/shell/ZCShellEditorPanel.h"

#include "peers/shell/lv2/ShellLV2Host.h"
#include "peers/shell/lv2/ShellLV2Window.h"
#include "peers/shell/process/ShellChainProcessor.h"

#include <Carbon/TQModal.h>

#include <cstdio>

// Answers -50 when the slot holds no loadable LV2 plug-in, -1 when its window fails to open, and 0
// when the window is open, whether newly or from before.
int ZCShellChainer::OpenPlugInWindow(int slot)
{
    if (!ValidSlot(slot))
        return -50;
    const ZSShellSlot& s = Slot(slot);
    if (!s.populated || !s.plugIn || !s.plugIn->lv2 || !s.plugIn->IsLoadable())
        return -50;
    // Windows are kept by child key, not slot number, so a window stays with its plug-in if that
    // moves to another slot.
    if (m_Windows.count(s.childKey))
        return 0; // open already
    std::string error;
    std::unique_ptr<ShellLV2Window> window =
        ShellLV2Window::Open(*s.plugIn->lv2, s.name + " (slot " + std::to_string(slot + 1) + ")", error);
    if (!window)
    {
        std::fprintf(stderr, "The window of LV2 plug-in %s does not open: %s\n", s.plugIn->lv2->uri.c_str(),
                     error.c_str());
        return -1;
    }
    m_Windows[s.childKey] = std::move(window);
    // It shows the slot's values from the start.
    FollowPlugInWindows();
    return 0;
}

// Erasing the entry destroys the window it owns; a slot without an open window is left as it is.
void ZCShellChainer::ClosePlugInWindow(int slot)
{
    if (ValidSlot(slot) && Slot(slot).populated)
        m_Windows.erase(Slot(slot).childKey);
}

// The pointer stays owned by m_Windows and is valid until that window is closed or dropped, so it
// should not be kept.
const ShellLV2Window* ZCShellChainer::PlugInWindow(int slot) const
{
    if (!ValidSlot(slot) || !Slot(slot).populated)
        return nullptr;
    const auto it = m_Windows.find(Slot(slot).childKey);
    return it == m_Windows.end() ? nullptr : it->second.get();
}

// A slot counts just when it holds this child as an installed LV2 plug-in, so a result of 0 or
// more lets the caller use plugIn->lv2 without further checks.
int ZCShellChainer::SlotOfChild(int childKey) const
{
    for (int s = 0; s < kSlots; ++s)
        if (Slot(s).populated && Slot(s).childKey == childKey && Slot(s).plugIn && Slot(s).plugIn->lv2)
            return s;
    return -1;
}

void ZCShellChainer::DropStaleWindows()
{
    // erase hands back the following entry, which keeps the walk valid after a removal.
    for (auto it = m_Windows.begin(); it != m_Windows.end();)
        it = SlotOfChild(it->first) < 0 ? m_Windows.erase(it) : std::next(it);
}

void ZCShellChainer::FollowPlugInWindows()
{
    // Must come first: the loop below uses SlotOfChild's answer as a slot without checking for -1.
    DropStaleWindows();
    // What each UI wrote, made as edits once every window had its idle: an edit may change the chain.
    struct Edit
    {
        int childKey;
        ShellLV2Window::Write write;
    };
    std::vector<Edit> edits;
    for (auto it = m_Windows.begin(); it != m_Windows.end();)
    {
        ShellLV2Window& window = *it->second;
        const ZSShellSlot& s = Slot(SlotOfChild(it->first));
        const ShellLV2PlugIn& lv2 = *s.plugIn->lv2;
        // Bounded by both lists, because a slot may hold fewer values than the plug-in has
        // controls.
        for (size_t i = 0; i < lv2.controls.size() && i < s.values.size(); ++i)
            window.Send(uint32_t(lv2.controls[i].port), s.values[i]);
        // The enable port is the reverse of bypass: a bypassed slot sends 0, a running one 1.
        if (lv2.enabledPort >= 0)
            window.Send(uint32_t(lv2.enabledPort), s.bypass ? 0.0f : 1.0f);
        // Output ports have values just while the chain runs and this child has an instance;
        // otherwise the window gets the inputs alone.
        if (const ShellLV2Instance* instance = m_Processor && m_Processor->IsStarted()
                                                   ? m_Processor->LV2Instance(uint64_t(it->first))
                                                   : nullptr)
        {
            uint32_t port = 0;
            float value = 0.0f;
            for (size_t o = 0; instance->OutputValue(o, port, value); ++o)
                window.Send(port, value);
        }
        // The writes are collected even when Idle reports the window closed, so an edit made just
        // before closing still counts.
        const bool open = window.Idle();
        for (const ShellLV2Window::Write& w : window.TakeWrites())
            edits.push_back({it->first, w});
        it = open ? std::next(it) : m_Windows.erase(it);
    }
    for (const Edit& e : edits)
    {
        // Looked up again for each edit, because an earlier one may have moved or removed the
        // child.
        const int slot = SlotOfChild(e.childKey);
        if (slot < 0)
            continue;
        const ShellLV2PlugIn& lv2 = *Slot(slot).plugIn->lv2;
        if (int(e.write.port) == lv2.enabledPort)
        {
            // The bypass is toggled, not set, so it must differ first: a UI that repeats 0 for a
            // bypassed slot would otherwise switch it on again. A value of 0.3 counts as off.
            if ((e.write.value < 0.5f) != Slot(slot).bypass)
                ToggleBypass(slot);
            continue;
        }
        // Inside the control's range, as the panel's edits are.
        for (size_t i = 0; i < lv2.controls.size() && i < Slot(slot).plugIn->controls.size(); ++i)
            if (uint32_t(lv2.controls[i].port) == e.write.port)
                ChangeParam(slot, int(i),
                            ZCShellEditorPanel::Clamp(Slot(slot).plugIn->controls[i], double(e.write.value)));
    }
}

int ZCShellChainer::RescanAsking()
{
    std::string listed;
    {
        // This block ends the lock before the question appears, so the host is not held while the
        // user decides.
        ShellLV2Host& host = ShellLV2Host::Get();
        auto lock = host.Lock();
        for (const auto& [uri, reason] : host.Failures().Listed())
            listed += uri + ": " + reason + "\n";
        for (const auto& [uri, reason] : host.Failures().ListedWindows())
            listed += uri + " (its window): " + reason + "\n";
    }
    bool forget = false;
    // Result 1 alone forgets the failures; another answer, or an empty list, rescans with the
    // listed plug-ins still skipped.
    if (!listed.empty())
        forget = TQRunMessageBox("Try again the plug-ins that crashed Trelliq on loading or would not load?",
                                 listed + "\nThey are skipped until you try them again: one that crashes "
                                          "again ends Trelliq.",
                                 "Keep skipping them", "Try them again", std::string()) == 1;
    return RescanPlugins(forget);
}
