// ZCShellChainer: one chainer instance of the plug-in shell, the rack's chainer: two setups of eight
// slots, the rack's mute, bypass and gains, the offsets the rack gives, the chunk it reads and
// writes, and the notifications and queries it raises through the host callback.
#pragma once

#include "peers/shell/ZSShellSlot.h"
#include "pluginapi/ControllerAutomationInfoVer9.h"
#include "pluginapi/ZCDelayInfo.h"
#include "pluginapi/ZSChainerInfo.h"
#include "pluginapi/ZSChildInfo.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

namespace zxZefraV9_7
{
class ZCFixedStringBase;
namespace Utils
{
class ZCStMemObj;
}
} // namespace zxZefraV9_7

class ShellChainProcessor;
class ShellLV2Window;
class ZCShellSlotMenu;
class ShellHostMemory;
struct ShellChainDescription;

class ZCShellChainer
{
public:
    typedef int (*ZTHostCallback)(int message, long reference, void* a, void* b, void* c);
    static constexpr int kSlots = 8;
    static constexpr int kFirstStripControl = 10;
    static constexpr int kStripControls = 16;
    static constexpr int kControls = kFirstStripControl + kStripControls;

    // The subtype: 'TQCM', 'TQCS', 'TQCX' or 'TQDM'.
    explicit ZCShellChainer(uint32_t subtype);
    ~ZCShellChainer();
    ZCShellChainer(const ZCShellChainer&) = delete;
    ZCShellChainer& operator=(const ZCShellChainer&) = delete;

    uint32_t Subtype() const { return m_Subtype; }
    bool IsDummy() const;
    void BindHost(ZTHostCallback callback, long reference, int sampleRate);
    // The rack's rate changed: the slots' coefficients are designed again for it.
    static constexpr int kMaxSampleRate = 192000;
    int ChangeSampleRate(int sampleRate);
    int SampleRate() const { return m_SampleRate; }
    int NumInputs() const;
    int NumOutputs() const;
    int NumSideChains() const;

    // Chunks: the whole chain ('XPst') and one slot's plug-in.
    int GetPreset(zxZefraV9_7::Utils::ZCStMemObj& chunk);
    int SetPreset(const void* bytes, unsigned long size);
    int GetChildChunk(int slot, zxZefraV9_7::Utils::ZCStMemObj& chunk);
    int SetChildChunk(int slot, const void* bytes, unsigned long size);
    unsigned GetPresetCount() const { return m_GetPresetCount; }

    // Rack states.
    int SetRackMute(bool mute);
    int SetRackBypass(bool bypass);
    bool RackBypass() const { return m_RackBypass; }
    int SetOutputMute(bool mute);
    int SetActiveSetup(uint32_t setupType);
    uint32_t ActiveSetup() const;
    void SetLowMemory(bool low) { m_LowMemory = low; }
    void SetDelay(int samples);
    void GetDelayInfo(ZCDelayInfo& info) const;
    int ActiveLatency() const;
    // A slot's part of the latency: a descriptor's fixed one, the one an LV2 plug-in reports.
    int SlotLatency(int slot) const;
    // At idle: LV2 plug-ins whose reported latency changed get the table filled again and are
    // announced (code 18, sub-code 5) so the host recomputes its latency groups; the plug-ins'
    // log messages are written out.
    void FollowLatency();

    // An LV2 plug-in's own window, beside the panel: opened from the slot menu, fed the slot's
    // values and the plug-in's outputs at idle, its writes made as the panel's edits. Closed with
    // the editor, and when its plug-in leaves the slot.
    int OpenPlugInWindow(int slot);
    void ClosePlugInWindow(int slot);
    const ShellLV2Window* PlugInWindow(int slot) const;
    void FollowPlugInWindows();
    // Rescan from the menu: the plug-ins that crashed or would not load are tried again only when
    // the user says so.
    int RescanAsking();

    // Offsets of the rack's channels in the shared buffer.
    void SetInputsOffset(int a, int b);
    void SetOutputsOffset(int a, int b);
    void SetSideChainOffset(int a, int b);
    void SetNumOfSideChains(int count);
    void SetInternalChannelsOffset(int offset);
    int InternalChannelsOffset() const { return m_InternalOffset; }

    // Automation: 0 "Input Gain", 1 "Output Gain", 10 to 25 the selected plug-in's page.
    int SetControllerValue(int control, double value);
    int GetControlInfo(ControllerAutomationInfoVer9& info);
    int GetControlNameOfLength(int control, int length, char** name);
    int TranslateController(int control, double value, char* text, int size);
    int SelectedControl() const { return m_SelectedControl; }

    // Slots.
    int GetChildInfo(int slot, ZSChildInfo& info, short selector);
    int GetChildBypass(int slot, bool& bypass);
    int SetChildBypass(int slot, bool bypass);
    int SetChildHotPlugin(int slot, int number);
    int RemoveChildHotPlugin(int slot);
    int SetChildRecallSafe(int slot, bool safe);
    int SelectChildControl(int slot, int control);
    int EnableChildSideChain(int slot, bool enable);
    int IsSlotPopulated(int slot, bool& populated);

    // Chainer-information selectors from the rack.
    int SetChainerInfo(unsigned selector, void* data);
    int GetChainerInfo(unsigned selector, void* data);
    bool MenuOpen() const { return m_MenuOpen; }

    // Installations.
    int RescanPlugins(bool forgetLV2Failures = false);
    int SetSelectedZpapis(const zxZefraV9_7::Utils::ZCStMemObj* list);
    int GetPluginsPathForZpapi(const zxZefraV9_7::Utils::ZCStMemObj* zpapi,
                               zxZefraV9_7::ZCFixedStringBase* path);
    // Code 28 with the installations as a "ZPAPIs" memory object.
    void ReportInstallations();

    // The view: a row with a box per slot, and below it the editor of the slot shown.
    static constexpr short kViewWidth = 640;
    static constexpr short kViewHeight = 96;
    static void SlotBox(int slot, short& left, short& top, short& right, short& bottom);
    // The view's height: the slot row's, or taller by the editor of the plug-in shown.
    short ViewHeight() const;
    // A press at a point of the view. On a slot: one click selects it, the secondary button opens its
    // menu, two clicks open the editor of a full slot and the menu of an empty one. In the editor:
    // a slider follows the press, a toggle flips, a menu opens, a click on a value starts typing.
    int Press(int x, int y, int clicks, bool secondary = false);
    // A move with the main button down, its release, a wheel turn: the editor's slider drag and steps.
    int Drag(int x, int y);
    void Release();
    // A wheel turn on a row's slider or value steps it; elsewhere on the editor it scrolls the rows
    // when the host's view shows fewer than the editor holds. Turns outside the view do nothing.
    int Wheel(int x, int y, int delta);
    // The editor's rows from the first one shown: the view's draw tells how far down the host shows
    // the view, and the rows scroll so that the last one can be reached.
    void SetVisibleBottom(int bottom);
    int FirstShownRow() const;
    // The rows that fit above the visible bottom, and the control whose row is at a height (-1: none).
    int RowsThatFit() const;
    int ShownRowAt(int y) const;
    // A key the view takes: the typed value's characters, Return, Escape and Backspace while typing.
    bool Key(int code);
    // The slot menu at the pointer, modal; the menu-open flag is set while it is up.
    int OpenMenu(int slot);
    // The answer of a menu item, chosen by its titles from the menu's root, performed as a choice from
    // the pop-up; an item that is not there or disabled answers an error and changes nothing.
    int ChooseMenuItem(int slot, const std::vector<std::string>& titles, std::string& reply);
    std::string DescribeMenu(int slot);
    // The editor of a slot's plug-in below the slot row; closing it gives the height back.
    int OpenEditor(int slot);
    void CloseEditor();
    bool SlotShown(int slot) const { return m_ShownSlot == slot; }
    // The control typed into, and its text so far (-1: none).
    int TypingControl() const { return m_TypingControl; }
    const std::string& TypedText() const { return m_TypedText; }
    // The input events the host sent, as the dump reports them.
    void RecordKey(bool down, int code);
    // One draw of the view; a draw armed with "resize-in-draw" asks the host for a resize inside it.
    void RecordDraw();
    void RecordMouseDown(int clicks);
    int ShownSlot() const { return m_ShownSlot; }

    // The edits of the chain, as the user makes them (the view's and the test control's). The chain
    // has no gaps: an insert at a slot past the last plug-in puts it after the last one, and Move's
    // target is the plug-in's position afterwards.
    int Insert(int slot, const std::string& id);
    int Delete(int slot);
    int Move(int from, int to);
    int Replace(int slot, const std::string& id);
    int ToggleEnable(int slot);
    int ToggleBypass(int slot);
    int ToggleSideChain(int slot);
    int ToggleRecallSafe(int slot);
    int SetHot(int slot, int number);
    int SelectSlot(int slot, bool clicked);
    // The plug-ins of the active setup, which fill slots 0 to this count less one, and the position an
    // insert at a slot puts its plug-in at.
    int PlugInCount() const;
    int InsertPosition(int slot) const;
    int ChangeParam(int slot, int index, double value);
    int Copy(int slot);
    int Paste(int slot, int kind);
    void SetMenuOpen(bool open) { m_MenuOpen = open; }
    void RequestResize();
    // A raw notification or query with a record, for the tests of the host side.
    int Notify(unsigned code, ZSChainerInfo& record);
    int Query(unsigned code, ZSChainerInfo& record);

    // The test control's command line ("insert 2 TDLY") and state dump.
    int Command(const std::string& line, std::string& reply);
    std::string Dump() const;
    // One caller at a time per instance; the host may call back in from a notification.
    std::recursive_mutex& Lock() { return m_Lock; }
    // The failure an entry point answers instead of its work, set with "fail NAME CODE".
    int Failure(const std::string& entry) const;

    // The slot of the active setup.
    const ZSShellSlot& Slot(int slot) const { return m_Setups[m_Active][slot]; }
    int SelectedSlot() const { return m_SelectedSlot; }
    bool RackMute() const { return m_RackMute; }
    bool InputConnected() const { return m_InputConnected; }

    // The process-memory request ('PmRq') and the external buffers ('exbf') of the process table.
    int FillProcessMemoryRequest(void* request);
    int SetExternalBuffers(void* buffers, long count);
    // The meter entries of get-selector 2, cleared when read.
    void ReadMeters(void* entries);
    // The active process table as text, for the state dump.
    std::string DumpTable() const;

private:
    typedef std::array<ZSShellSlot, kSlots> ZTSetup;
    friend class ZCShellRackChunk;

    static bool ValidSlot(int slot) { return slot >= 0 && slot < kSlots; }
    ZSShellSlot& Edit(int slot) { return m_Setups[m_Active][slot]; }
    ZSChainerInfo Record(int slot = -1, int secondSlot = -1) const;
    int Raise(unsigned code, ZSChainerInfo& record);
    int Ask(unsigned code, ZSChainerInfo& record);
    int Message(int message, void* a, void* b, void* c);
    void PresetChanged();
    // Query 5 (not in Show mode), then query 3 with the action: false when the edit is refused.
    bool MayChange(int action, int slot);
    // The undo bracket around an edit: 13 (1, name), the edit, 18 (sub-code), 17 (chain before), 13 (0).
    struct EditBracket;
    void FillSlot(ZSShellSlot& slot, const ShellPlugInCatalogue::Entry& plugIn);
    // The selected and the shown slot after the chain shifted: their old position to their new one
    // (-1: the plug-in left the chain).
    void FollowPositions(const std::function<int(int)>& newPosition);
    int PlaceNew(int slot, const std::string& id, bool replace);
    void Refill();
    // A control value of a slot's plug-in changed: its child's bank only.
    void ControlChanged(int slot, int index);
    void StartProcessing();
    ShellChainDescription Describe() const;
    ZSShellSlot* SelectedPlugIn();
    const ZSShellSlot* SelectedPlugIn() const;
    const ShellPlugInControl* StripControl(int control, const ZSShellSlot** owner = nullptr) const;
    void RecordSelector(unsigned selector, const std::string& value, bool get = false);
    // The edit a menu's answer stands for, on that slot.
    int Perform(int slot, const ZCShellSlotMenu& menu, int answer);
    // Asks the host for the view's height when it changed.
    void UpdateViewHeight();
    // Closes the windows whose plug-in is no longer in its slot of the active setup.
    void DropStaleWindows();
    int SlotOfChild(int childKey) const;
    const ShellPlugInControl* ShownControl(int index) const;
    int PanelPress(int x, int y);
    int OpenValueMenu(int index);
    void SetShownValue(int index, double value);

    uint32_t m_Subtype;
    std::recursive_mutex m_Lock;
    ZTHostCallback m_Host = nullptr;
    long m_HostReference = 0;
    int m_SampleRate = 44100;
    ZTSetup m_Setups[2];
    int m_Active = 0;
    bool m_RackMute = false;
    bool m_RackBypass = false;
    bool m_OutputMute = false;
    bool m_InputConnected = true;
    bool m_LowMemory = false;
    std::atomic<bool> m_MenuOpen{false}; // read by the other instances' menu query
    bool m_InSetPreset = false;
    bool m_SideChainListen = false;
    bool m_SideChainSupport = true;
    bool m_PageTableSupport = true;
    bool m_HotPluginSupport = true;
    int m_SelectedSlot = -1;
    int m_ShownSlot = -1;
    short m_RequestedHeight = kViewHeight;
    int m_VisibleBottom = 0x7FFF;
    int m_FirstShownRow = 0;
    int m_DragControl = -1;
    int m_TypingControl = -1;
    std::string m_TypedText;
    int m_SelectedControl = -1;
    double m_InputGain = 500.0;
    double m_OutputGain = 500.0;
    int m_Delay = 0;
    int m_InputsOffset[2] = {-1, -1};
    int m_OutputsOffset[2] = {-1, -1};
    int m_SideChainOffset[2] = {-1, -1};
    int m_NumSideChains = 0;
    int m_InternalOffset = -1;
    int m_NextChildKey = 1;
    unsigned m_GetPresetCount = 0;
    unsigned m_SetPresetCount = 0;
    unsigned m_Refills = 0;
    unsigned m_KeyDowns = 0;
    unsigned m_KeyUps = 0;
    int m_LastKeyCode = -1;
    unsigned m_MouseDowns = 0;
    int m_LastClicks = 0;
    unsigned m_Draws = 0;
    bool m_ResizeInDraw = false;
    std::map<std::string, std::string> m_LastSelectors;
    std::map<std::string, int> m_Failures;
    std::string m_Clipboard;  // a copied plug-in's slot, as chunk text
    std::string m_NameBuffer; // the text GetControlNameOfLength points at
    int m_LastTableResult = 0;
    std::unique_ptr<ShellHostMemory> m_HostMemory;
    std::map<int, std::unique_ptr<ShellLV2Window>> m_Windows; // by the plug-in's child key
    std::unique_ptr<ShellChainProcessor> m_Processor;
};
