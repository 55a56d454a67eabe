// ZCShellChainer: construction, the host binding, chunks, rack states, offsets, automation, child
// and delay information, installations and the view. The edits are in ZCShellChainerEdits.cpp, the
// selectors and the state dump in ZCShellChainerSelectors.cpp.
#include "peers/shell/ZCShellChainer.h"

#include "peers/shell/ZCShellRackChunk.h"
#include "peers/shell/ZCShellRegistry.h"

#include "foundation/base/ZCFixedStringBase.h"
#include "foundation/base/ZURect.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "hosting/shared/components/ZCVersion.h"
#include "hosting/shared/components/ZCZefraComponentInfoList.h"
#include "pluginapi/ZSChainerMeterEntry.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

using namespace zxZefraV9_7;

namespace
{

// Packs a four-letter literal into one 32-bit code, first letter in the top byte: "TQDM" gives
// 0x5451444D. The parameter type takes four letters plus the terminator and nothing else.
constexpr uint32_t Code(const char (&t)[5])
{
    // The step through uint8_t keeps a char above 127 from sign-extending over the bytes already
    // placed.
    return (uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) |
           (uint32_t(uint8_t(t[2])) << 8) | uint32_t(uint8_t(t[3]));
}

// First index is the control number, 0 or 1. The second is the full name, then the names of 4, 3
// and 1 letters, in the order GetControlNameOfLength picks them.
const char* const kGainNames[2][4] = {{"Input Gain", "InGn", "InG", "I"},
                                      {"Output Gain", "OtGn", "OtG", "O"}};

// A gain control value (0 to 1000, 500 unity) in dB.
double GainDB(double value)
{
    // Linear over the range: 0 gives -12 dB, 750 gives 6 dB and 1000 gives 12 dB.
    return (value - 500.0) * 12.0 / 500.0;
}

} // namespace

bool ZCShellChainer::IsDummy() const
{
    return m_Subtype == Code("TQDM");
}

void ZCShellChainer::BindHost(ZTHostCallback callback, long reference, int sampleRate)
{
    // Stored first, because Message calls nobody until m_Host is set.
    m_Host = callback;
    m_HostReference = reference;
    m_SampleRate = sampleRate;
    StartProcessing();
    // The installations are reported once the host can hear it.
    ReportInstallations();
}

int ZCShellChainer::NumInputs() const
{
    if (IsDummy())
        return 0;
    return m_Subtype == Code("TQCS") ? 4 : 2; // main inputs plus as many side-chain inputs
}

int ZCShellChainer::NumOutputs() const
{
    if (IsDummy())
        return 0;
    return m_Subtype == Code("TQCM") ? 1 : 2;
}

int ZCShellChainer::NumSideChains() const
{
    // Half the inputs are side chains: 4 gives 2, 2 gives 1, and the dummy's 0 gives 0.
    return NumInputs() / 2;
}

int ZCShellChainer::Message(int message, void* a, void* b, void* c)
{
    // With no host bound the answer is 0, which a caller cannot tell from a host that answered 0.
    return m_Host ? m_Host(message, m_HostReference, a, b, c) : 0;
}

ZSChainerInfo ZCShellChainer::Record(int slot, int secondSlot) const
{
    ZSChainerInfo record;
    // Cleared as a whole, so a field the caller does not fill goes out as 0 and not as stack
    // contents. Callers then add what their code needs, as SetPreset does with fSubCode.
    std::memset(&record, 0, sizeof record);
    record.fSlot = slot;
    record.fSecondSlot = secondSlot;
    record.fSpare = -1;
    return record;
}

int ZCShellChainer::Raise(unsigned code, ZSChainerInfo& record)
{
    // The code travels by value in the first pointer argument, widened through uintptr_t, and the
    // record goes by address, so the host works on the caller's own record.
    return Message(51, reinterpret_cast<void*>(static_cast<uintptr_t>(code)), &record, nullptr);
}

int ZCShellChainer::Ask(unsigned code, ZSChainerInfo& record)
{
    // Same arguments as Raise, but message 56 marks a query where 51 marks a notification.
    return Message(56, reinterpret_cast<void*>(static_cast<uintptr_t>(code)), &record, nullptr);
}

int ZCShellChainer::Notify(unsigned code, ZSChainerInfo& record)
{
    return Raise(code, record);
}

int ZCShellChainer::Query(unsigned code, ZSChainerInfo& record)
{
    return Ask(code, record);
}

void ZCShellChainer::PresetChanged()
{
    // Quiet while SetPreset runs: the host is loading that state itself and must not hear of it as
    // a new change.
    if (!m_InSetPreset)
        Message(36, nullptr, reinterpret_cast<void*>(1), nullptr);
}

int ZCShellChainer::Failure(const std::string& entry) const
{
    // The instance's own entry wins over the process-wide one, even when its code is 0.
    auto it = m_Failures.find(entry);
    if (it != m_Failures.end())
        return it->second;
    return ZCShellRegistry::Get().Failure(entry);
}

// Chunks

int ZCShellChainer::GetPreset(Utils::ZCStMemObj& chunk)
{
    // Counts the calls, including those whose write fails.
    ++m_GetPresetCount;
    return ZCShellRackChunk::Write(*this, chunk);
}

int ZCShellChainer::SetPreset(const void* bytes, unsigned long size)
{
    ++m_SetPresetCount;
    // Set before the read and cleared after the notification, so that PresetChanged stays silent
    // for the whole load, also when the host calls back in from code 18. The failing path reaches
    // the reset as well, so the flag cannot stick.
    m_InSetPreset = true;
    const int err = ZCShellRackChunk::Read(*this, bytes, size);
    // A chunk that was refused causes neither a refill nor a notification here; the caller just
    // gets the error.
    if (err == 0)
    {
        Refill();
        ZSChainerInfo record = Record();
        record.fSubCode = 4;
        Raise(18, record);
    }
    m_InSetPreset = false;
    return err;
}

int ZCShellChainer::GetChildChunk(int slot, Utils::ZCStMemObj& chunk)
{
    // The answers differ by cause: -50 for a slot outside 0 to 7, -1 for an empty one.
    if (!ValidSlot(slot))
        return -50;
    const ZSShellSlot& s = Slot(slot);
    if (!s.populated)
        return -1;
    std::string text;
    // If the kept data has several plugin_preset elements the last one counts; with none the chunk
    // is assigned zero bytes.
    if (s.kept)
    {
        // A plug-in that is not installed gives back the chunk it was given.
        for (const XML::CXMLElement* e : s.kept->GetSubElements())
            if (e && std::strcmp(e->GetName().c_str(), "plugin_preset") == 0)
                text = e->GetText();
    }
    else
        text = ZCShellRackChunk::WritePlugIn(ZCShellRackChunk::Running(*this, m_Active, slot));
    // The size leaves out the terminating NUL, so a reader has to go by the chunk's size.
    return chunk.Assign(text.data(), static_cast<unsigned long>(text.size()));
}

int ZCShellChainer::SetChildChunk(int slot, const void* bytes, unsigned long size)
{
    if (!ValidSlot(slot) || bytes == nullptr)
        return -50;
    ZSShellSlot& s = Edit(slot);
    // A populated slot without its plug-in is refused too, since there is no running plug-in to
    // take the values.
    if (!s.populated || !s.plugIn)
        return -1;
    // The chunk is read into a copy, which replaces the slot only on success. A bad chunk
    // therefore leaves the slot as it was.
    ZSShellSlot changed = s;
    const int err = ZCShellRackChunk::ReadPlugIn(std::string(static_cast<const char*>(bytes), size), changed);
    if (err != 0)
        return err;
    s = changed;
    Refill();
    return 0;
}

// Rack states

int ZCShellChainer::SetRackMute(bool mute)
{
    m_RackMute = mute;
    Refill();
    PresetChanged();
    return 0;
}

int ZCShellChainer::SetRackBypass(bool bypass)
{
    m_RackBypass = bypass;
    Refill();
    PresetChanged();
    return 0;
}

int ZCShellChainer::SetOutputMute(bool mute)
{
    // Unlike the rack's mute and bypass, this state is not announced through PresetChanged.
    m_OutputMute = mute;
    Refill();
    return 0;
}

int ZCShellChainer::SetActiveSetup(uint32_t setupType)
{
    // Checked before the conversion below, which would otherwise take any unknown code for setup
    // A.
    if (setupType != Code("setA") && setupType != Code("setB"))
        return -50;
    const int active = setupType == Code("setB") ? 1 : 0;
    // Choosing the setup that is already active costs no refill and sends no notification.
    if (active != m_Active)
    {
        // Slot and Edit both index by m_Active, so from here on they reach the other setup's
        // slots. The refill has to come after this.
        m_Active = active;
        Refill();
        PresetChanged();
    }
    return 0;
}

uint32_t ZCShellChainer::ActiveSetup() const
{
    return m_Active == 1 ? Code("setB") : Code("setA");
}

void ZCShellChainer::SetDelay(int samples)
{
    // A negative delay is taken as 0, which keeps the remainder in GetDelayInfo from being
    // computed on a negative value.
    m_Delay = samples < 0 ? 0 : samples;
    Refill();
}

int ZCShellChainer::ActiveLatency() const
{
    // The slots run in series, so their latencies add up over all eight.
    int latency = 0;
    for (int s = 0; s < kSlots; ++s)
        latency += SlotLatency(s);
    return latency;
}

void ZCShellChainer::GetDelayInfo(ZCDelayInfo& info) const
{
    const int latency = ActiveLatency();
    info.fValues[0] = latency;
    info.fValues[1] = m_Delay;
    // The delay still to be made up after the plug-ins' own latency, never below 0: a delay of 100
    // with a latency of 64 leaves 36, with a latency of 128 it leaves 0.
    info.fValues[2] = m_Delay > latency ? m_Delay - latency : 0;
}

// Offsets

void ZCShellChainer::SetInputsOffset(int a, int b)
{
    // Taken as given, without a range check; -1 is the value before the rack has set one. The
    // other offset setters work the same way.
    m_InputsOffset[0] = a;
    m_InputsOffset[1] = b;
    Refill();
}

void ZCShellChainer::SetOutputsOffset(int a, int b)
{
    m_OutputsOffset[0] = a;
    m_OutputsOffset[1] = b;
    Refill();
}

void ZCShellChainer::SetSideChainOffset(int a, int b)
{
    m_SideChainOffset[0] = a;
    m_SideChainOffset[1] = b;
    Refill();
}

void ZCShellChainer::SetNumOfSideChains(int count)
{
    m_NumSideChains = count;
    Refill();
}

void ZCShellChainer::SetInternalChannelsOffset(int offset)
{
    m_InternalOffset = offset;
    Refill();
}

// Automation

ZSShellSlot* ZCShellChainer::SelectedPlugIn()
{
    // No selection is -1, which fails this check like any other number outside the slots.
    if (!ValidSlot(m_SelectedSlot))
        return nullptr;
    // The pointer handed out goes into the setup active now; after a switch of setups it still
    // points at the old one, so do not hold on to it.
    ZSShellSlot& s = Edit(m_SelectedSlot);
    return s.populated && s.plugIn ? &s : nullptr;
}

const ZSShellSlot* ZCShellChainer::SelectedPlugIn() const
{
    if (!ValidSlot(m_SelectedSlot))
        return nullptr;
    const ZSShellSlot& s = Slot(m_SelectedSlot);
    return s.populated && s.plugIn ? &s : nullptr;
}

// The plug-in control behind strip control 10-25: the selected plug-in's control on its page.
const ShellPlugInControl* ZCShellChainer::StripControl(int control, const ZSShellSlot** owner) const
{
    // Controls 2 to 9 lie between the gains and the strip and belong to nothing, so they answer
    // null like those from 26 up.
    if (control < kFirstStripControl || control >= kControls)
        return nullptr;
    const ZSShellSlot* s = SelectedPlugIn();
    if (!s)
        return nullptr;
    // Each page shows 16 controls: strip control 12 on page 1 is 1 * 16 + (12 - 10) = 18 in the
    // plug-in's list. SetControllerValue and GetControlInfo repeat this sum and must change
    // together with it.
    const size_t index = size_t(s->page) * kStripControls + size_t(control - kFirstStripControl);
    // The last page may be only partly filled, and strip controls past the end of the list have no
    // plug-in control.
    if (index >= s->plugIn->controls.size())
        return nullptr;
    if (owner)
        *owner = s;
    return &s->plugIn->controls[index];
}

int ZCShellChainer::SetControllerValue(int control, double value)
{
    if (control == 0 || control == 1)
    {
        // Gains are held to 0 to 1000, so 1200 is stored as 1000. A plug-in's value further down
        // is stored without a clamp.
        const double v = value < 0.0 ? 0.0 : value > 1000.0 ? 1000.0 : value;
        (control == 0 ? m_InputGain : m_OutputGain) = v;
        Refill();
        return 0;
    }
    const ZSShellSlot* owner = nullptr;
    if (!StripControl(control, &owner))
        return -7971;
    // StripControl succeeded, so m_SelectedSlot is a valid slot with a plug-in and needs no second
    // check.
    ZSShellSlot& s = Edit(m_SelectedSlot);
    const size_t index = size_t(s.page) * kStripControls + size_t(control - kFirstStripControl);
    // StripControl checked the index against the control list, not against the slot's values,
    // which is a separate vector.
    if (index < s.values.size())
        s.values[index] = float(value);
    // Comes after the store, so that the child's bank is updated from the new value. This spares
    // the full Refill the gains use.
    ControlChanged(m_SelectedSlot, int(index));
    // A value set from the strip (MIDI, the keyboard) is the plug-in's state as much as an edit in
    // its panel: the host marks the snapshot changed and keeps the slot's and the rack's chunks. The
    // rack releases the strip entry itself.
    Message(19, nullptr, nullptr, nullptr);
    // The record names the slot, telling the host whose state changed.
    ZSChainerInfo changed = Record(m_SelectedSlot);
    Raise(29, changed);
    PresetChanged();
    return 0;
}

int ZCShellChainer::GetControlInfo(ControllerAutomationInfoVer9& info)
{
    // fControlIndex is the caller's input; the other fields touched here are output.
    const int control = info.fControlIndex;
    if (control < 0 || control >= kControls)
        return -7971;
    // Cleared before the control is looked up, so that a strip position without a control answers
    // with an empty name and not automatable.
    info.fNumberOfStates = 0;
    info.fAutomatable = false;
    std::memset(info.fName, 0, sizeof info.fName);
    std::memset(info.fUnits, 0, sizeof info.fUnits);
    if (control == 0 || control == 1)
    {
        std::snprintf(info.fName, sizeof info.fName, "%s", kGainNames[control][0]);
        std::snprintf(info.fUnits, sizeof info.fUnits, "dB");
        info.fAutomatable = true;
        info.fInitialState = 500.0;
        info.fCurrentState = control == 0 ? m_InputGain : m_OutputGain;
        info.fRealWorldValue = GainDB(info.fCurrentState);
        info.fParamIndex = control;
        return 0;
    }
    const ZSShellSlot* owner = nullptr;
    const ShellPlugInControl* c = StripControl(control, &owner);
    // Not an error: the number is a valid strip position that currently has nothing behind it. The
    // state values in info are left as the caller passed them.
    if (!c)
        return 0;
    const size_t index = size_t(owner->page) * kStripControls + size_t(control - kFirstStripControl);
    std::snprintf(info.fName, sizeof info.fName, "%s", c->name.c_str());
    std::snprintf(info.fUnits, sizeof info.fUnits, "%s", c->unit.c_str());
    info.fAutomatable = true;
    info.fNumberOfStates = c->states;
    info.fInitialState = c->defaultValue;
    // A control without a stored value reports its default.
    info.fCurrentState = index < owner->values.size() ? owner->values[index] : c->defaultValue;
    // A plug-in's values are kept in its own units, so no conversion is needed as it is for the
    // gains.
    info.fRealWorldValue = info.fCurrentState;
    // The position in the plug-in's whole control list, not on the strip: control 12 on page 1
    // reports 18.
    info.fParamIndex = long(index);
    return 0;
}

int ZCShellChainer::GetControlNameOfLength(int control, int length, char** name)
{
    if (name == nullptr)
        return -50;
    // Lengths 4, 3 and 1 choose columns 1, 2 and 3 of the gain names; 0 stands for a length that
    // is not offered.
    const int which = length == 4 ? 1 : length == 3 ? 2 : length == 1 ? 3 : 0;
    if (which == 0)
        return -50;
    // The caller gets a pointer into m_NameBuffer, so a name holds only until the next call on
    // this instance, even one that fails with -1 after overwriting the buffer.
    if (control == 0 || control == 1)
        m_NameBuffer = kGainNames[control][which];
    else
    {
        const ShellPlugInControl* c = StripControl(control);
        if (!c)
            return -7971;
        m_NameBuffer = which == 1 ? c->shortName4 : which == 2 ? c->shortName3 : c->shortName1;
        // The gain names fit by construction, but a plug-in's may be absent or too long; it is
        // then refused rather than cut.
        if (m_NameBuffer.empty() || int(m_NameBuffer.size()) > length)
            return -1;
    }
    *name = &m_NameBuffer[0];
    return 0;
}

int ZCShellChainer::TranslateController(int control, double value, char* text, int size)
{
    if (text == nullptr || size <= 0)
        return -50;
    if (control == 0 || control == 1)
    {
        // Formats the value passed in, not the current gain, so the host can ask about any
        // position: 750 reads "6.0 dB".
        std::snprintf(text, size_t(size), "%.1f dB", GainDB(value));
        return 0;
    }
    const ShellPlugInControl* c = StripControl(control);
    if (!c)
        return -7971;
    // Stepped controls show a whole number, with any fraction dropped: 2.7 reads "2". Others get
    // one decimal and the unit, such as "440.0 Hz".
    if (c->states > 0)
        std::snprintf(text, size_t(size), "%d", int(value));
    else
        std::snprintf(text, size_t(size), "%.1f%s%s", value, c->unit.empty() ? "" : " ", c->unit.c_str());
    return 0;
}

// Child information

int ZCShellChainer::GetChildInfo(int slot, ZSChildInfo& info, short selector)
{
    if (selector == ZSChildInfo::kSelectorFindHotPlugin)
    {
        // For this selector fHotPluginNumber is input and the slot argument is ignored. A negative
        // number matches no slot, and if two slots share a number the higher slot wins.
        const int number = info.fHotPluginNumber;
        slot = -1;
        for (int s = 0; s < kSlots && number >= 0; ++s)
            if (Slot(s).hotPlugin == number)
                slot = s;
        // Finding nothing still counts as success: fSlot is -1 and the rest of info is left alone,
        // so callers must look at fSlot before using it.
        if (slot < 0)
        {
            info.fSlot = -1;
            return 0;
        }
    }
    else if (selector != ZSChildInfo::kSelectorFullInfo && selector != ZSChildInfo::kSelectorLevelsState)
        return -50;
    if (!ValidSlot(slot))
        return -50;
    const ZSShellSlot& s = Slot(slot);
    info.fSlot = slot;
    info.fPopulated = s.populated;
    info.fEnabled = s.Enabled();
    info.fDisplayed = m_ShownSlot == slot;
    info.fFourthState = s.bypass;
    info.fRecallSafe = s.recallSafe;
    std::memset(info.fRecallSafeRest, 0, sizeof info.fRecallSafeRest);
    info.fHotPluginNumber = s.hotPlugin;
    // Page 0 is a real page, so an empty slot reports -1.
    info.fActivePage = s.populated ? s.page : -1;
    std::snprintf(info.fName, sizeof info.fName, "%s", s.name.c_str());
    std::snprintf(info.fSecondName, sizeof info.fSecondName, "%s", s.vendor.c_str());
    info.fPluginCode = s.id.size() == 4 ? ZPAPI_1::MakeFourCC(s.id[0], s.id[1], s.id[2], s.id[3])
                                        : ZPAPI_1::MakeFourCC('?', '?', '?', '?');
    // Set to 1 just for the levels-state selector, and then only when the slot is enabled and not
    // bypassed.
    info.fGuiValue = selector == ZSChildInfo::kSelectorLevelsState ? (s.Enabled() && !s.bypass ? 1 : 0) : 0;
    info.fHasSideChain = s.plugIn && s.plugIn->sideChainInput;
    info.fSideChainEnabled = s.sideChain;
    return 0;
}

int ZCShellChainer::GetChildBypass(int slot, bool& bypass)
{
    if (!ValidSlot(slot))
        return -50;
    // An empty slot answers as well; only an invalid slot is an error, and it leaves the caller's
    // variable unchanged.
    bypass = Slot(slot).bypass;
    return 0;
}

int ZCShellChainer::IsSlotPopulated(int slot, bool& populated)
{
    if (!ValidSlot(slot))
        return -50;
    populated = Slot(slot).populated;
    return 0;
}

// Installations

namespace
{

bool SameInstallations(const std::vector<ZSShellInstallation>& a, const std::vector<ZSShellInstallation>& b)
{
    // The comparison is by position, so the same installations in another order count as a change.
    // It covers the four fields WriteInstallationList puts into the list; a field added there must
    // be compared here too, or an outdated block would go on being reported.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].path != b[i].path || a[i].description != b[i].description || a[i].version != b[i].version ||
            a[i].vendor != b[i].vendor)
            return false;
    return true;
}

// The "ZPAPIs" list of the installations into block; false when it could not be written.
bool WriteInstallationList(const std::vector<ZSShellInstallation>& installations, Utils::ZCStMemObj& block)
{
    ZCZefraComponentInfoList list;
    for (const ZSShellInstallation& installation : installations)
    {
        ZefraComponentInfo info;
        info.m_PluginFilePath = FM::ZCStPath(installation.path.c_str());
        info.m_ShortName = installation.description.c_str();
        info.m_VendorName = installation.vendor.c_str();
        ZCVersion version;
        version.ReadFromString(installation.version.c_str());
        // An installation has one version string, which serves for all three version fields.
        info.m_InternalVersion = version;
        info.m_APIVersion = version;
        info.m_ExternalVersion = version;
        list.Add(info);
    }
    // ReadZpapiList accepts a list only under this root name.
    XML::CXMLElement root("ZPAPIs");
    list.WriteToXML(&root);
    XML::CXMLTreeBuilder builder(root);
    return builder.WriteToZCStMemObj(block) == 0;
}

} // namespace

void ZCShellChainer::ReportInstallations()
{
    // Every instance reports the same list: it is written once for the installations as they are,
    // and again only after a scan changed them.
    struct Written
    {
        // Guards the three members below, which all instances in the process share.
        std::mutex mutex;
        bool valid = false;
        std::vector<ZSShellInstallation> installations;
        Utils::ZCStMemObj block;
    };
    static Written* written = new Written; // never destroyed: an instance may report late in the exit
    // Fetched before the lock is taken, so the registry is not called while the mutex is held.
    const std::vector<ZSShellInstallation> installations = ZCShellRegistry::Get().Installations();
    Utils::ZCStMemObj block;
    {
        std::lock_guard<std::mutex> lock(written->mutex);
        if (!written->valid || !SameInstallations(installations, written->installations))
        {
            // Written to a separate object first: if that fails, the stored block and its
            // installations still match each other, and nothing is reported.
            Utils::ZCStMemObj fresh;
            if (!WriteInstallationList(installations, fresh))
                return;
            written->block = fresh;
            written->installations = installations;
            written->valid = true;
        }
        block = written->block;
    }
    // Sent after the mutex is released. The mutex is not recursive, so a host that came back into
    // ReportInstallations from this call would otherwise block on it. It goes through Message
    // directly because the payload is a memory object, not a ZSChainerInfo.
    Message(51, reinterpret_cast<void*>(static_cast<uintptr_t>(28)), &block, nullptr);
}

namespace
{

// The installation paths of a "ZPAPIs" list; false when the block is no such list.
bool ReadZpapiList(const Utils::ZCStMemObj* block, std::vector<std::string>& paths)
{
    // A missing or empty block is refused before the parser sees it.
    if (block == nullptr || block->GetPtr() == nullptr || block->GetPtrSize() == 0)
        return false;
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    if (builder.BuildFromSingleBuffer(block->GetPtr(), block->GetPtrSize()) != 0 ||
        std::strcmp(root.GetName().c_str(), "ZPAPIs") != 0)
        return false;
    // Paths are appended only once the root has been accepted, so a refused block adds none.
    ZCZefraComponentInfoList list;
    list.ReadFromXML(&root);
    for (const ZefraComponentInfo& info : list)
        paths.push_back(info.m_PluginFilePath.c_str());
    return true;
}

} // namespace

int ZCShellChainer::RescanPlugins(bool forgetLV2Failures)
{
    // A writable array, because Message takes a plain void pointer and a string literal would not
    // convert.
    char progress[] = "Scanning plug-ins";
    Message(51, reinterpret_cast<void*>(static_cast<uintptr_t>(25)), progress, nullptr);
    ZCShellRegistry::Get().Rescan(std::string(), forgetLV2Failures);
    // Every instance looks its plug-ins up again: one that went away keeps its data.
    for (ZCShellChainer* chainer : ZCShellRegistry::Get().Instances())
    {
        // Each instance is locked just for its own turn. The mutex is recursive, so a caller
        // already holding this instance's lock gets through.
        std::lock_guard<std::recursive_mutex> lock(chainer->m_Lock);
        for (ZTSetup& setup : chainer->m_Setups)
            for (int s = 0; s < kSlots; ++s)
            {
                ZSShellSlot& slot = setup[s];
                // Empty slots have nothing to look up, and slots already turned into kept data
                // stay as they are.
                if (!slot.populated || slot.kept)
                    continue;
                ShellPlugInCatalogue::Entry found = ZCShellRegistry::Get().Find(slot.id);
                if (found)
                    slot.plugIn = found;
                else
                {
                    // The slot is written out as chunk data and read back into a fresh one, so the
                    // settings outlive the plug-in. The slot number s goes into the written form.
                    ZSShellSlot kept;
                    ZCShellRackChunk::ReadSlot(ZCShellRackChunk::WriteSlot(slot, s), kept);
                    // Carried over by hand, since the slot's identity for the rest of the
                    // instance, such as the window map, rests on this key.
                    kept.childKey = slot.childKey;
                    slot = kept;
                }
            }
        // Once per instance, after both setups are updated and while its lock is still held.
        chainer->Refill();
    }
    // Comes after the scan, so the list sent is the new one.
    ReportInstallations();
    return 0;
}

int ZCShellChainer::SetSelectedZpapis(const Utils::ZCStMemObj* list)
{
    std::vector<std::string> paths;
    if (!ReadZpapiList(list, paths))
        return -50;
    ZCShellRegistry::Get().SetSelected(paths);
    return 0;
}

int ZCShellChainer::GetPluginsPathForZpapi(const Utils::ZCStMemObj* zpapi, ZCFixedStringBase* path)
{
    // Only the first path in the list is looked up. A malformed or empty list answers -50, a path
    // with no installation -43.
    std::vector<std::string> paths;
    if (path == nullptr || !ReadZpapiList(zpapi, paths) || paths.empty())
        return -50;
    for (const ZSShellInstallation& installation : ZCShellRegistry::Get().Installations())
        if (installation.path == paths.front())
        {
            *path = installation.plugInsFolder.c_str();
            return 0;
        }
    return -43;
}

// The view

void ZCShellChainer::SlotBox(int slot, short& left, short& top, short& right, short& bottom)
{
    // 640 / 8 gives 80 per slot, and 4 off each side leaves a gap of 8 between boxes: slot 2 runs
    // from 164 to 236.
    const short width = kViewWidth / kSlots;
    left = short(slot * width + 4);
    right = short((slot + 1) * width - 4);
    top = 8;
    bottom = kViewHeight - 8;
}
