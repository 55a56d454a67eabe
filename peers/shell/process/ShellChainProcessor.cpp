// ShellChainProcessor: children, the table layout and the switch.
#include "peers/shell/process/ShellChainProcessor.h"

#include "peers/shell/dsp/ShellTestDSP.h"
#include "process/chainer/ChainerMemory.h"
#include "process/common/ZUProcessMemory.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <set>

using namespace ChainerMemory;
namespace M = ZUProcessMemory;
typedef ZPAPI_1::BUFFER_HEADER Header;

namespace
{

// One table buffer: the entries, the eight wrapper state blocks, the rack meters' coefficient
// and state blocks, one after the other. A rack's table has at most 14 entries (two meter
// stages, two gain stages, a delay stage, eight slots and the zero entry); room for 16 keeps what
// a block walks in a few kilobytes in a row instead of spread over two pages. Every line of it is
// read in every block, so each wrapper block is one cache line: its header, the rack's channels in
// and out (the side chains' too) and the outputs' peaks.
constexpr int kTableEntries = 16;
static_assert(kTableEntries <= kMaxEntries, "the chainer walks at most kMaxEntries entries");
constexpr size_t kWrapperBlockBytes = 64;
constexpr size_t kWrapperListWords = 4 * ShellChainDescription::kMaxChannels; // in, side chain, out, peaks
static_assert(kWrapperIndexList + 4 * kWrapperListWords <= kWrapperBlockBytes, "a wrapper block's list");
constexpr size_t kWrapperBlocks = kEntrySize * size_t(kTableEntries);
static_assert(kWrapperBlocks % 64 == 0, "the wrapper blocks start on a line");
constexpr size_t kMetersInCoefficients = kWrapperBlocks + 8 * kWrapperBlockBytes;
constexpr size_t kMetersInStates = kMetersInCoefficients + 16;
constexpr size_t kMetersOutCoefficients = kMetersInStates + 16;
constexpr size_t kMetersOutStates = kMetersOutCoefficients + 16;
constexpr size_t kTableBytes = (kMetersOutStates + 16 + 63) / 64 * 64;
static_assert(kMetersOutStates + 16 <= kTableBytes, "table buffer layout");
constexpr int32_t kTableWords = int32_t(kTableBytes / 4);

// A gain stage's bank: rows {source, destination, gain} for up to two channels.
constexpr int32_t kStageWords = 1 + 3 * ShellChainDescription::kMaxChannels;

long NextAllocationID()
{
    static std::atomic<long> next{0x53480000};
    return ++next;
}

uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Writes one 68-byte entry.
struct EntryWriter
{
    char* table;
    int count = 0;

    bool Add(ZPAPI_1::ZTProcessFunc function, const void* bank0, const void* bank1, const int* selector,
             const void* states, const void* externs, int32_t numInputs, int32_t numSideChains,
             int32_t inputIndex, int32_t numOutputs, int32_t outputIndex)
    {
        if (count >= kTableEntries - 1) // the zero function always fits
            return false;
        char* e = table + size_t(count) * kEntrySize;
        M::WritePointer(e, kEntryFunction, reinterpret_cast<const void*>(function));
        M::WritePointer(e, kEntryCoefficientBank0, bank0);
        M::WritePointer(e, kEntryCoefficientBank0 + 8, bank1);
        M::WritePointer(e, kEntrySelector, selector);
        M::WritePointer(e, kEntryStates, states);
        M::WritePointer(e, kEntryExterns, externs);
        M::WriteInt(e, kEntryInputCount, numInputs);
        M::WriteInt(e, kEntrySideChainCount, numSideChains);
        M::WriteInt(e, kEntryInputIndex, inputIndex);
        M::WriteInt(e, kEntryOutputCount, numOutputs);
        M::WriteInt(e, kEntryOutputIndex, outputIndex);
        ++count;
        return true;
    }
};

} // namespace

struct ShellChainProcessor::Child
{
    long id = 0;
    ZSProcessMemoryAllocationResult memory;
    ShellPlugInCatalogue::Entry plugIn;    // keeps the process library loaded
    std::vector<float> values;             // the control values the bank was made from
    std::vector<uint32_t> bank;            // the words both banks hold
    std::unique_ptr<ShellLV2Instance> lv2; // an LV2 slot's instances, freed after the last switch
    int tableLatency = 0;                  // the latency the active table was filled with
    Child() { std::memset(&memory, 0, sizeof memory); }
};

// Where the peaks of one table are, in its buffer; null when the table has no such entry.
struct ShellChainProcessor::TableMeters
{
    float* slots[ShellChainDescription::kSlots] = {};
    int slotOutputs[ShellChainDescription::kSlots] = {};
    float* inputs = nullptr;
    int numInputs = 0;
    float* outputs = nullptr;
    int numOutputs = 0;
};

ShellChainProcessor::ShellChainProcessor(ShellHostMemory& host, std::string chainerModule,
                                         std::string testDSP)
    : m_Host(host), m_ChainerModulePath(std::move(chainerModule)), m_TestDSPPath(std::move(testDSP))
{
    if (m_Host.OwnAllocationID() == 0)
        m_Host.SetOwnAllocationID(NextAllocationID());
    std::memset(m_ExternRequests, 0, sizeof m_ExternRequests);
    const int32_t counts[kNumExterns] = {1, kTableWords, kTableWords};
    for (int i = 0; i < kNumExterns; ++i)
    {
        m_ExternRequests[i].MemSpace = ZPAPI_1::X_SPACE_4CC;
        m_ExternRequests[i].Count = counts[i];
        m_ExternRequests[i].memAlign = 16;
    }
}

ShellChainProcessor::~ShellChainProcessor()
{
    for (auto& c : m_Children)
        ReleaseChild(*c.second);
    for (std::unique_ptr<Child>* stage : {&m_InputStage, &m_OutputStage, &m_DelayChild})
        if (*stage)
            ReleaseChild(**stage);
}

void ShellChainProcessor::FillProcessMemoryRequest(ZSProcessMemoryRequest& request)
{
    std::memset(&request, 0, sizeof request);
    request.fCoefficientWords = kCoefficientWords;
    request.fStateWords = kStateWords;
    request.fExternalRequests = m_ExternRequests;
    request.fNumExternalRequests = kNumExterns;
    std::strncpy(request.fOwnerName, "Chainer", sizeof request.fOwnerName - 1);
    request.fAllocationID = m_Host.OwnAllocationID();
}

int ShellChainProcessor::AllocateStage(std::unique_ptr<Child>& stage, int32_t coefficientWords,
                                       int32_t stateWords, const char* name)
{
    auto child = std::make_unique<Child>();
    ZSProcessMemoryRequest request;
    std::memset(&request, 0, sizeof request);
    request.fCoefficientWords = coefficientWords;
    request.fStateWords = stateWords;
    std::strncpy(request.fOwnerName, name, sizeof request.fOwnerName - 1);
    request.fAllocationID = NextAllocationID();
    if (m_Host.AllocateChild(request, child->memory) != 0)
    {
        m_Host.ReleaseChild(request.fAllocationID);
        return kHostMemory;
    }
    child->id = request.fAllocationID;
    child->bank.assign(size_t(coefficientWords), 0u);
    stage = std::move(child);
    return kOK;
}

int ShellChainProcessor::Start(const ShellChainDescription& chain)
{
    if (m_Started)
        return Apply(chain);
    m_ChainerModule = ShellProcessLibrary::Open(m_ChainerModulePath);
    m_TestDSP = ShellProcessLibrary::Open(m_TestDSPPath);
    if (!m_ChainerModule || !m_TestDSP)
        return kNoModule;
    m_Wrapper = m_ChainerModule->Function("WrapperUtilityFunc");
    m_Gain = m_ChainerModule->Function("ZefraSoundBufGain");
    m_Meters = m_ChainerModule->Function("ZefrawSoundBuffVUs");
    m_Delay = m_TestDSP->Function("ShellTestDelayProc");
    if (!m_Wrapper || !m_Gain || !m_Meters || !m_Delay)
        return kNoModule;

    // The two table buffers' addresses, for the pointers into them.
    for (int t = 0; t < 2; ++t)
    {
        Header* h = m_Host.OwnWrite(ShellHostMemory::kSpaceFirstExtern + 1 + t, 0, kTableWords, false);
        if (h == nullptr)
            return kHostMemory;
        m_TableBase[t] = reinterpret_cast<char*>(h->data);
        m_Host.Dispose(h);
    }
    int err = AllocateStage(m_InputStage, kStageWords, 0, "Input Gain");
    if (err == kOK)
        err = AllocateStage(m_OutputStage, kStageWords, 0, "Output Gain");
    if (err != kOK)
    {
        for (std::unique_ptr<Child>* stage : {&m_InputStage, &m_OutputStage, &m_DelayChild})
            if (*stage)
            {
                ReleaseChild(**stage);
                stage->reset();
            }
        return err;
    }
    // The bank's word 0 is 0 until the first switch: table A, all zero, is active and runs nothing.
    m_ActiveTable = 0;
    m_ActiveDescription = "zero\n";
    m_Meters2[0] = std::make_unique<TableMeters>();
    m_Meters2[1] = std::make_unique<TableMeters>();
    m_Started = true;
    return Apply(chain);
}

void ShellChainProcessor::ReleaseChild(Child& child)
{
    if (child.id != 0)
        m_Host.ReleaseChild(child.id);
    child.id = 0;
}

int ShellChainProcessor::WriteChildBank(Child& child)
{
    Header* h = nullptr;
    if (const int err = QueueChildBank(child, h); err != kOK || h == nullptr)
        return err;
    m_Host.ExecuteAndSwitchChild(child.id, h);
    m_Host.DisposeChild(child.id, h);
    return kOK;
}

int ShellChainProcessor::QueueChildBank(Child& child, Header*& writes)
{
    const int32_t count = int32_t(child.bank.size());
    if (count == 0)
        return kOK;
    Header* h = m_Host.ChildCoefficientWrite(child.id, 0, count);
    if (h == nullptr)
        return kHostMemory;
    std::memcpy(h->data, child.bank.data(), size_t(count) * 4);
    writes = m_Host.Chain(writes, h);
    return kOK;
}

namespace
{

// The control values of a slot, its plug-in's defaults where the slot has none.
std::vector<float> SlotValues(const ShellPlugInDescriptor& plugIn, const std::vector<float>& given)
{
    std::vector<float> values = plugIn.DefaultValues();
    for (size_t i = 0; i < values.size() && i < given.size(); ++i)
        values[i] = given[i];
    return values;
}

// The bank of a plug-in at a rate: its design's words, or else the control values as floats. A
// design that fails leaves the bank silent-safe at zero.
std::vector<uint32_t> SlotBank(const ShellPlugInDescriptor& plugIn, const std::vector<float>& values,
                               int32_t sampleRate)
{
    if (plugIn.design != nullptr)
    {
        std::vector<uint32_t> bank(size_t(plugIn.coefficientWords), 0u);
        if (plugIn.design(values.data(), int32_t(values.size()), sampleRate, bank.data(),
                          int32_t(bank.size())) != 0)
            bank.assign(bank.size(), 0u);
        return bank;
    }
    std::vector<uint32_t> bank(values.empty() ? 1 : values.size(), 0u);
    for (size_t i = 0; i < values.size(); ++i)
        bank[i] = Bits(values[i]);
    return bank;
}

// An LV2 slot's bank: its run block, the count, the enable value, then the control values.
std::vector<uint32_t> LV2Bank(const std::vector<float>& values, bool bypassed, ShellLV2Run* run)
{
    std::vector<uint32_t> bank(size_t(ShellLV2Bank::kValues) + values.size(), 0u);
    M::WritePointer(bank.data(), 4 * ShellLV2Bank::kRun, run);
    bank[ShellLV2Bank::kCount] = uint32_t(values.size());
    bank[ShellLV2Bank::kEnabled] = Bits(bypassed ? 0.0f : 1.0f);
    for (size_t i = 0; i < values.size(); ++i)
        bank[ShellLV2Bank::kValues + i] = Bits(values[i]);
    return bank;
}

bool Runs(const ShellSlotDescription& slot)
{
    return slot.instance != 0 && slot.plugIn && slot.plugIn->IsLoadable();
}

bool IsLV2(const ShellSlotDescription& slot)
{
    return slot.plugIn && slot.plugIn->lv2;
}

// Bypass through the plug-in's own enable port keeps it running (and its latency).
bool BypassesInside(const ShellSlotDescription& slot)
{
    return IsLV2(slot) && slot.plugIn->lv2->enabledPort >= 0;
}

} // namespace

bool ShellChainProcessor::EnsureLV2(const ShellChainDescription& chain, const ShellSlotDescription& slot,
                                    Child& child)
{
    const int channels = chain.ChainChannels() > 0 ? chain.ChainChannels() : 1;
    std::string state = slot.state;
    std::string error;
    if (child.lv2 && (child.lv2->Rate() != chain.sampleRate || child.lv2->Channels() != channels))
    {
        // Another rate or channel count: made again with the state it has.
        if (state.empty())
            state = child.lv2->SaveState();
    }
    else if (child.lv2 && (state.empty() || state == child.lv2->StateText()))
        return true; // the running instance; new values come by its bank
    auto made =
        ShellLV2Instance::Make(slot.plugIn->lv2, channels, chain.sampleRate, slot.values, state, error);
    if (!made && child.lv2)
    {
        std::fprintf(stderr, "LV2 plug-in %s keeps running as it was: %s\n", slot.plugIn->lv2->uri.c_str(),
                     error.c_str());
        return true;
    }
    if (!made)
    {
        std::fprintf(stderr, "LV2 plug-in %s does not run: %s\n", slot.plugIn->lv2->uri.c_str(),
                     error.c_str());
        return false;
    }
    if (child.lv2)
        m_RetiredLV2.push_back(std::move(child.lv2));
    child.lv2 = std::move(made);
    return true;
}

bool ShellChainProcessor::SlotsAsMade(const ShellChainDescription& chain) const
{
    const int channels = chain.ChainChannels() > 0 ? chain.ChainChannels() : 1;
    for (const ShellSlotDescription& slot : chain.slots)
    {
        if (!Runs(slot))
            continue;
        auto it = m_Children.find(slot.instance);
        if (it == m_Children.end() || it->second->plugIn != slot.plugIn)
            return false; // not made, to be tried again
        const Child& child = *it->second;
        if (IsLV2(slot) &&
            (!child.lv2 || child.lv2->Rate() != chain.sampleRate || child.lv2->Channels() != channels ||
             (!slot.state.empty() && slot.state != child.lv2->StateText())))
            return false; // a state that did not restore is tried again
    }
    return true;
}

int ShellChainProcessor::EnsureChild(const ShellChainDescription& chain, const ShellSlotDescription& slot,
                                     Header*& writes, std::vector<Child*>& written)
{
    if (!Runs(slot))
        return kOK;
    std::vector<float> values = SlotValues(*slot.plugIn, slot.values);
    auto it = m_Children.find(slot.instance);
    if (it != m_Children.end() && it->second->plugIn == slot.plugIn)
    {
        if (IsLV2(slot) && !EnsureLV2(chain, slot, *it->second))
            return kOK;
        std::vector<uint32_t> bank = IsLV2(slot) ? LV2Bank(values, slot.bypassed, it->second->lv2->Run())
                                                 : SlotBank(*slot.plugIn, values, m_SampleRate);
        it->second->values = std::move(values);
        if (it->second->bank == bank)
            return kOK;
        it->second->bank = std::move(bank);
        written.push_back(it->second.get());
        return QueueChildBank(*it->second, writes);
    }
    if (it != m_Children.end()) // the identity now names another plug-in: a new child
    {
        m_Retired.push_back(std::move(it->second));
        m_Children.erase(it);
    }
    auto child = std::make_unique<Child>();
    if (IsLV2(slot) && !EnsureLV2(chain, slot, *child))
        return kOK; // not made: the slot stays out of the table
    std::vector<uint32_t> bank = IsLV2(slot) ? LV2Bank(values, slot.bypassed, child->lv2->Run())
                                             : SlotBank(*slot.plugIn, values, m_SampleRate);
    ZSProcessMemoryRequest request;
    std::memset(&request, 0, sizeof request);
    request.fCoefficientWords = long(bank.size());
    request.fStateWords = slot.plugIn->stateWords;
    std::strncpy(request.fOwnerName, slot.plugIn->name.c_str(), sizeof request.fOwnerName - 1);
    request.fAllocationID = NextAllocationID();
    if (m_Host.AllocateChild(request, child->memory) != 0)
    {
        m_Host.ReleaseChild(request.fAllocationID);
        return kHostMemory;
    }
    child->id = request.fAllocationID;
    child->plugIn = slot.plugIn;
    child->values = std::move(values);
    child->bank = std::move(bank);
    const int err = WriteChildBank(*child); // in no table yet: switched at once
    m_Children[slot.instance] = std::move(child);
    return err;
}

int ShellChainProcessor::FillTable(const ShellChainDescription& chain, int table, std::string& description,
                                   TableMeters& meters, int& latency, int& delayStage, Header*& stageWrites)
{
    std::vector<char> image(kTableBytes, 0);
    char* base = m_TableBase[table];
    EntryWriter entries{image.data()};
    meters = TableMeters();
    latency = 0;
    delayStage = 0;
    stageWrites = nullptr;
    description.clear();

    const int n = chain.ChainChannels();
    const int outs = chain.OutputChannels();
    if (n > 0)
    {
        // A meter entry on `count` rack buffers: its coefficients {count, indexes}, one peak each.
        auto addMeters =
            [&](size_t coefficients, size_t states, const int32_t* indexes, int count, const char* name)
        {
            M::WriteInt(image.data(), coefficients, count);
            for (int i = 0; i < count; ++i)
                M::WriteInt(image.data(), coefficients + 4 + 4 * size_t(i), indexes[i]);
            entries.Add(m_Meters, base + coefficients, base + coefficients, nullptr, base + states, nullptr,
                        count, 0, 0, 0, 0);
            description += std::string(name) + " " + std::to_string(count) + "\n";
            return reinterpret_cast<float*>(base + states);
        };

        // Rack input meters, then the input stage into the internal channels.
        meters.inputs = addMeters(kMetersInCoefficients, kMetersInStates, chain.inputs, n, "meters-in");
        meters.numInputs = n;

        std::vector<uint32_t> in(size_t(kStageWords), 0u);
        in[0] = uint32_t(n);
        const float inputGain = ShellTestDSP::GainOfValue(chain.inputGain);
        for (int c = 0; c < n; ++c)
        {
            in[1 + 3 * c] = uint32_t(chain.inputs[c]);
            in[2 + 3 * c] = uint32_t(chain.internal + c);
            in[3 + 3 * c] = Bits(chain.inputConnected[c] ? inputGain : 0.0f);
        }
        const ZSProcessMemoryAllocationResult& im = m_InputStage->memory;
        entries.Add(m_Gain, im.fCoefficientBanks[0], im.fCoefficientBanks[1], im.fActiveBankIndex, im.fStates,
                    im.fExternTable, 0, 0, 0, 0, 0);
        description += "input-gain\n";

        // One wrapper per slot that runs, in place on the internal channels.
        for (int s = 0; s < ShellChainDescription::kSlots; ++s)
        {
            const ShellSlotDescription& slot = chain.slots[s];
            if (!Runs(slot) || !slot.enabled || (slot.bypassed && !BypassesInside(slot)))
                continue;
            auto it = m_Children.find(slot.instance);
            if (it == m_Children.end())
                continue;
            const ZSProcessMemoryAllocationResult& cm = it->second->memory;
            int32_t list[kWrapperMaxRecords * 3] = {};
            int32_t ni = 0;
            for (int c = 0; c < n; ++c)
                list[ni++] = chain.internal + c;
            int32_t sc = 0;
            if (slot.sideChain && slot.plugIn->sideChainInput)
                for (int c = 0; c < chain.numSideChains && c < ShellChainDescription::kMaxChannels; ++c, ++sc)
                    list[ni++] = chain.sideChains[c];
            const int32_t no = n;
            for (int c = 0; c < no; ++c)
                list[ni + c] = chain.internal + c;
            const size_t block = kWrapperBlocks + size_t(s) * kWrapperBlockBytes;
            char* b = image.data() + block;
            M::WritePointer(b, kWrapperFunction, reinterpret_cast<const void*>(slot.plugIn->function));
            M::WritePointer(b, kWrapperStates, cm.fStates);
            M::WriteInt(b, kWrapperInputCount, ni);
            M::WriteInt(b, kWrapperSideChainLimit, sc);
            M::WriteInt(b, kWrapperOutputCount, no);
            M::WriteInt(b, kWrapperPeakPosition, ni + no);
            for (int32_t i = 0; i < ni + no; ++i)
                M::WriteInt(b, kWrapperIndexList + 4 * size_t(i), list[i]);
            entries.Add(m_Wrapper, cm.fCoefficientBanks[0], cm.fCoefficientBanks[1], cm.fActiveBankIndex,
                        base + block, cm.fExternTable, ni, sc, 0, no, 0);
            meters.slots[s] =
                reinterpret_cast<float*>(base + block + kWrapperIndexList + 4 * size_t(ni + no));
            meters.slotOutputs[s] = no;
            it->second->tableLatency = it->second->lv2 ? it->second->lv2->Latency() : slot.plugIn->latency;
            latency += it->second->tableLatency;
            description +=
                "slot " + std::to_string(s) + " " + slot.plugIn->id + (sc > 0 ? " sidechain" : "") + "\n";
        }

        // The delay the rack asked for beyond the slots' own.
        const int excess = chain.delay - latency;
        if (excess > 0)
        {
            delayStage = excess < ShellTestDSP::kMaxDelay ? excess : ShellTestDSP::kMaxDelay;
            const uint32_t word = Bits(float(delayStage));
            // The stage's child (its lines are long) exists only while a table has the stage.
            if (!m_DelayChild)
            {
                if (const int err = AllocateStage(m_DelayChild, 1, ShellTestDSP::kDelayStateWords, "Delay");
                    err != kOK)
                    return err;
                m_DelayChild->bank[0] = word;
                if (const int err = WriteChildBank(*m_DelayChild); err != kOK)
                    return err;
            }
            else if (m_DelayChild->bank[0] != word)
            {
                m_DelayChild->bank[0] = word;
                Header* h = m_Host.ChildCoefficientWrite(m_DelayChild->id, 0, 1);
                if (h == nullptr)
                    return kHostMemory;
                std::memcpy(h->data, &word, 4);
                stageWrites = m_Host.Chain(stageWrites, h);
            }
            const ZSProcessMemoryAllocationResult& dm = m_DelayChild->memory;
            entries.Add(m_Delay, dm.fCoefficientBanks[0], dm.fCoefficientBanks[1], dm.fActiveBankIndex,
                        dm.fStates, dm.fExternTable, n, 0, chain.internal, n, chain.internal);
            description += "delay " + std::to_string(delayStage) + "\n";
        }

        // The output stage, from the internal channels or, bypassed, from the rack inputs.
        std::vector<uint32_t> out(size_t(kStageWords), 0u);
        out[0] = uint32_t(outs);
        const bool silent = chain.rackMute || chain.outputMute;
        const float outputGain = silent ? 0.0f : ShellTestDSP::GainOfValue(chain.outputGain);
        for (int o = 0; o < outs; ++o)
        {
            const int c = o < n ? o : n - 1;
            out[1 + 3 * o] = uint32_t(chain.rackBypass ? chain.inputs[c] : chain.internal + c);
            out[2 + 3 * o] = uint32_t(chain.outputs[o]);
            out[3 + 3 * o] = Bits(outputGain);
        }
        const ZSProcessMemoryAllocationResult& om = m_OutputStage->memory;
        entries.Add(m_Gain, om.fCoefficientBanks[0], om.fCoefficientBanks[1], om.fActiveBankIndex, om.fStates,
                    om.fExternTable, 0, 0, 0, 0, 0);
        description += std::string(chain.rackBypass ? "output-gain bypass" : "output-gain") +
                       (silent ? " muted" : "") + "\n";

        meters.outputs =
            addMeters(kMetersOutCoefficients, kMetersOutStates, chain.outputs, outs, "meters-out");
        meters.numOutputs = outs;

        for (auto [stage, words] :
             {std::make_pair(m_InputStage.get(), &in), std::make_pair(m_OutputStage.get(), &out)})
        {
            if (stage->bank == *words)
                continue;
            stage->bank = *words;
            Header* h = m_Host.ChildCoefficientWrite(stage->id, 0, kStageWords);
            if (h == nullptr)
                return kHostMemory;
            std::memcpy(h->data, words->data(), size_t(kStageWords) * 4);
            stageWrites = m_Host.Chain(stageWrites, h);
        }
    }
    description += "zero\n";

    // The passive table buffer, whole: nothing walks it until the switch.
    Header* h = m_Host.OwnWrite(ShellHostMemory::kSpaceFirstExtern + 1 + table, 0, kTableWords, false);
    if (h == nullptr)
        return kHostMemory;
    std::memcpy(h->data, image.data(), kTableBytes);
    m_Host.Dispose(h);
    return kOK;
}

int ShellChainProcessor::Apply(const ShellChainDescription& chain)
{
    if (!m_Started)
        return kNotStarted;
    const bool sameSlots = m_Applied && m_Applied->layout == chain.layout &&
                           m_Applied->sampleRate == chain.sampleRate && m_Applied->SameSlots(chain) &&
                           SlotsAsMade(chain);
    if (sameSlots && *m_Applied == chain && LatencyChanges().empty())
        return kOK; // the active table is the one this chain fills
    std::unique_ptr<ShellChainDescription> applied = std::move(m_Applied);
    // The slots' new values switch with the table, in one switch (one wait for the audio side) for
    // the whole chain instead of one for each slot. A new rate re-designs every slot's bank.
    m_SampleRate = chain.sampleRate;
    Header* slotWrites = nullptr;
    std::vector<Child*> written;
    const auto unwritten = [&]
    {
        if (slotWrites != nullptr)
            m_Host.Dispose(slotWrites);
        // Banks that were not switched: written again by the next apply.
        for (Child* child : written)
            child->bank.assign(child->bank.size(), ~0u);
    };
    // Slots as they were applied last have their children as that apply made them.
    if (!sameSlots)
        for (const ShellSlotDescription& slot : chain.slots)
            if (const int err = EnsureChild(chain, slot, slotWrites, written); err != kOK)
            {
                unwritten();
                return err;
            }

    const int passive = 1 - m_ActiveTable;
    std::string description;
    TableMeters meters;
    int latency = 0, delayStage = 0;
    Header* stageWrites = nullptr;
    const int err = FillTable(chain, passive, description, meters, latency, delayStage, stageWrites);
    Header* select = err == kOK
                         ? m_Host.OwnWrite(ShellHostMemory::kSpaceCoefficients, kWordTableElement, 1, true)
                         : nullptr;
    if (select == nullptr)
    {
        unwritten();
        if (stageWrites != nullptr)
            m_Host.Dispose(stageWrites);
        // The stages' banks were not switched: written again by the next fill.
        m_InputStage->bank.assign(m_InputStage->bank.size(), ~0u);
        m_OutputStage->bank.assign(m_OutputStage->bank.size(), ~0u);
        if (m_DelayChild)
            m_DelayChild->bank.assign(1, ~0u);
        return err != kOK ? err : kHostMemory;
    }
    select->data[0] = passive;
    Header* all = m_Host.Chain(slotWrites, m_Host.Chain(stageWrites, select));
    m_Host.ExecuteAndSwitch(all);
    m_Host.Dispose(all);

    m_ActiveTable = passive;
    m_ActiveLatency = latency;
    m_DelayStage = delayStage;
    m_ActiveDescription = description;
    *m_Meters2[passive] = meters;

    // Children no chain names any more, now that no table that runs reaches them.
    std::set<uint64_t> named;
    for (const ShellSlotDescription& slot : chain.slots)
        if (Runs(slot))
            named.insert(slot.instance);
    for (auto it = m_Children.begin(); it != m_Children.end();)
    {
        if (named.count(it->first) == 0)
        {
            ReleaseChild(*it->second);
            it = m_Children.erase(it);
        }
        else
            ++it;
    }
    if (m_DelayStage == 0 && m_DelayChild)
    {
        ReleaseChild(*m_DelayChild);
        m_DelayChild.reset();
    }
    for (auto& retired : m_Retired)
        ReleaseChild(*retired);
    m_Retired.clear();
    m_RetiredLV2.clear();
    if (applied)
        *applied = chain;
    else
        applied = std::make_unique<ShellChainDescription>(chain);
    m_Applied = std::move(applied);
    return kOK;
}

int ShellChainProcessor::SetControlValue(uint64_t instance, int control, float value)
{
    if (!m_Started)
        return kNotStarted;
    auto it = m_Children.find(instance);
    if (it == m_Children.end() || control < 0 || size_t(control) >= it->second->values.size())
        return kNoInstance;
    Child& child = *it->second;
    m_Applied.reset(); // the child's bank is no longer the one the last chain made
    child.values[size_t(control)] = value;
    if (child.lv2)
        child.bank[size_t(ShellLV2Bank::kValues) + size_t(control)] = Bits(value);
    else
        child.bank = SlotBank(*child.plugIn, child.values, m_SampleRate);
    return WriteChildBank(child);
}

namespace
{

// Takes a peak the audio side keeps writing, word by word, and leaves 0 in its place.
float TakePeak(float* p)
{
    const uint32_t bits = __atomic_exchange_n(reinterpret_cast<uint32_t*>(p), 0u, __ATOMIC_RELAXED);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

float TakeMax(float* p, int count)
{
    float peak = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const float v = TakePeak(p + i);
        peak = v > peak ? v : peak;
    }
    return peak;
}

} // namespace

void ShellChainProcessor::ReadMeterPeaks(float peaks[kMeterEntries])
{
    for (int i = 0; i < kMeterEntries; ++i)
        peaks[i] = 0.0f;
    if (!m_Started)
        return;
    TableMeters& t = *m_Meters2[m_ActiveTable];
    for (int s = 0; s < ShellChainDescription::kSlots; ++s)
        if (t.slots[s] != nullptr)
            peaks[s] = TakeMax(t.slots[s], t.slotOutputs[s]);
    for (int c = 0; c < t.numInputs; ++c)
        peaks[8 + c] = TakePeak(t.inputs + c);
    for (int o = 0; o < t.numOutputs; ++o)
        peaks[10 + o] = TakePeak(t.outputs + o);
}

std::string ShellChainProcessor::SaveState(uint64_t instance)
{
    auto it = m_Children.find(instance);
    return it != m_Children.end() && it->second->lv2 ? it->second->lv2->SaveState() : std::string();
}

int ShellChainProcessor::SlotLatency(uint64_t instance) const
{
    auto it = m_Children.find(instance);
    if (it == m_Children.end())
        return -1;
    return it->second->lv2 ? it->second->lv2->Latency() : it->second->plugIn->latency;
}

std::vector<uint64_t> ShellChainProcessor::LatencyChanges() const
{
    std::vector<uint64_t> changed;
    for (const auto& [instance, child] : m_Children)
        if (child->lv2 && child->lv2->Latency() != child->tableLatency)
            changed.push_back(instance);
    return changed;
}

const void* ShellChainProcessor::LV2Run(uint64_t instance) const
{
    auto it = m_Children.find(instance);
    return it != m_Children.end() && it->second->lv2 ? it->second->lv2->Run() : nullptr;
}

const ShellLV2Instance* ShellChainProcessor::LV2Instance(uint64_t instance) const
{
    auto it = m_Children.find(instance);
    return it != m_Children.end() ? it->second->lv2.get() : nullptr;
}

std::string ShellChainProcessor::DescribeActiveTable() const
{
    return std::string(m_ActiveTable == 0 ? "table A\n" : "table B\n") + m_ActiveDescription;
}
