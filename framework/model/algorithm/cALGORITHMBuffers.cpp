// cALGORITHM: DSP buffers through the exec callback, the coefficient blocks, states, external
// memory, ports, the processing conditions and the debug dumps.
#include "framework/model/algorithm/cALGORITHM.h"

#include "pluginapi/ZSProcessMemoryRequest.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <sstream>

using namespace zxZefraV9_7;

namespace
{

// Selectors for the host's exec callback, and so the steps in a buffer's life: kNewBuffer obtains
// a header, kChain joins two, kExecute or kExecuteStandBy runs the transfer, and kFree hands the
// header back. State and coefficient writes here go out with kExecute, while the dump methods read
// with kExecuteStandBy.
enum ESelector
{
    kExecute = 0,
    kExecuteStandBy = 1,
    kChain = 3,
    kFree = 4,
    kNewBuffer = 5,
    kClipsReset = 30
};

// Passed to the host as memorySpace. The first three values double as the type argument of the
// dump methods, so they can't be renumbered on their own. An L space record has no kind of its own
// and is served by one X buffer plus one Y buffer.
enum EBufferKind
{
    kStatesKind = 0,
    kCoefsKind = 1,
    kCodeKind = 2,
    kExternalXKind = 100,
    kExternalYKind = 500
};

// Shared by all instances. Atomic, so the alert can be replaced while another thread is dumping.
std::atomic<cALGORITHM::ZTAlertFunc> g_DumpAlert{nullptr};

void ShowDump(const std::string& text)
{
    // One load serves both the null test and the call, so a concurrent SetDumpAlertFunc(nullptr)
    // can't slip in between them. The text pointer is valid only while the alert runs.
    if (cALGORITHM::ZTAlertFunc alert = g_DumpAlert.load())
        alert(text.c_str());
}

} // namespace

// Primitives.

cALGORITHM::BUFFER_HEADER* cALGORITHM::NewBuffer(int kind, int operation, int switchFlag, int offset,
                                                 int count, long externalRef)
{
    // The header is only a template on the stack: the host reads the request from it and returns
    // its own header through the last argument. A nonzero status becomes nullptr, which the
    // callers treat as "no buffer".
    BUFFER_HEADER pattern{};
    pattern.data = nullptr;
    pattern.next = nullptr;
    pattern.memorySpace = kind;
    pattern.accessMode = operation;
    pattern.switchFlag = switchFlag;
    pattern.allocationID = m_ExecRefCon;
    pattern.externalIndex = externalRef;
    pattern.offset = offset;
    pattern.count = count;
    BUFFER_HEADER* buffer = nullptr;
    if (CallExecCallBack(kNewBuffer, &pattern, nullptr, &buffer) != 0)
        return nullptr;
    return buffer;
}

// Takes over both chains. After the call the caller may use only the returned pointer: on failure
// both inputs have been freed, and the caller's own copies of them are not cleared.
cALGORITHM::BUFFER_HEADER* cALGORITHM::ChainBufs(BUFFER_HEADER* first, BUFFER_HEADER* second)
{
    BUFFER_HEADER* joined = nullptr;
    if (CallExecCallBack(kChain, first, second, &joined) == 0)
        return joined;
    // The host's header pool is finite: chains that could not be joined go back to it.
    FreeBuffers(first);
    FreeBuffers(second);
    return nullptr;
}

// An empty chain counts as success, so results of the Prepare methods can be passed on without a
// null test.
int cALGORITHM::SendBuffers(BUFFER_HEADER* chain, int selector)
{
    return chain != nullptr ? CallExecCallBack(selector, chain, nullptr, nullptr) : 0;
}

// Takes the pointer by reference and clears it, so a second call on the same variable does
// nothing.
void cALGORITHM::FreeBuffers(BUFFER_HEADER*& chain)
{
    if (chain != nullptr)
        CallExecCallBack(kFree, chain, nullptr, nullptr);
    chain = nullptr;
}

// With send false the chain is freed without being executed. The return value is the status of the
// free call, not of the send, and is 0 for an empty chain.
int cALGORITHM::SendAndFreeBuffers(BUFFER_HEADER*& chain, int selector, bool send)
{
    if (chain == nullptr)
        return 0;
    if (send)
        SendBuffers(chain, selector);
    const int result = CallExecCallBack(kFree, chain, nullptr, nullptr);
    chain = nullptr;
    return result;
}

// Builders.

bool cALGORITHM::CopyBlockWords(const std::vector<char>& block, int offset, int count,
                                BUFFER_HEADER* buffer) const
{
    // Offset and count are in DSP words and the block size is in bytes. With 4-byte words and a
    // 40-byte block, offset 8 and count 2 end at byte 40 and pass, while count 3 would end at 44
    // and is refused. The sums are done in size_t, after the negative values have been ruled out.
    const size_t word = size_t(m_DSPWordSize);
    if (offset < 0 || count < 0 || (size_t(offset) + size_t(count)) * word > block.size())
        return false;
    // A null buffer turns the call into a pure range check, which PrepareCoefBufferWithBypass
    // relies on.
    if (buffer != nullptr && buffer->data != nullptr && count > 0)
        std::memcpy(buffer->data, block.data() + size_t(offset) * word, size_t(count) * word);
    return true;
}

// Yields nothing while bypassed, so normal coefficients can't overwrite the bypass set on the DSP.
// Offset is relative to m_CoefsOfs, and source must hold count words. The caller owns the result
// and has to send and free it.
cALGORITHM::BUFFER_HEADER* cALGORITHM::PrepareCoefBuffer(int offset, int count, const char* source, bool flag)
{
    if (!flag || !m_ProcessActive || m_Bypass || count <= 0 || offset < 0)
        return nullptr;
    BUFFER_HEADER* buffer = NewBuffer(kCoefsKind, m_MemOpWrite, 1, m_CoefsOfs + offset, count, 0);
    if (buffer != nullptr && source != nullptr && buffer->data != nullptr)
        std::memcpy(buffer->data, source, size_t(m_DSPWordSize) * size_t(count));
    return buffer;
}

cALGORITHM::BUFFER_HEADER* cALGORITHM::PrepareCoefBufferWithBypass(int offset, int count, bool flag)
{
    if (!flag || !m_ProcessActive || count <= 0)
        return nullptr;
    // Unlike PrepareCoefBuffer, this keeps working in bypass and takes the words from the bypass
    // block of the active setup instead.
    const std::vector<char>& block =
        m_Bypass ? m_BypassCoefsBlocks[m_ActiveSetup] : m_CoefsBlocks[m_ActiveSetup];
    // The range is checked before a header is requested, so a refused range leaves nothing to give
    // back to the host.
    if (!CopyBlockWords(block, offset, count, nullptr))
        return nullptr;
    BUFFER_HEADER* buffer = NewBuffer(kCoefsKind, m_MemOpWrite, 1, m_CoefsOfs + offset, count, 0);
    CopyBlockWords(block, offset, count, buffer);
    return buffer;
}

// Common path of the read, write and read-write variants, which differ only in the operation code.
// It returns nullptr while processing is inactive, so state writes made before
// SetProcessActive(true) has set the flag are dropped silently.
cALGORITHM::BUFFER_HEADER* cALGORITHM::PrepareStatesBuffer(int operation, int offset, int count)
{
    if (!m_ProcessActive || count <= 0)
        return nullptr;
    return NewBuffer(kStatesKind, operation, 0, m_StatesOfs + offset, count, 0);
}

cALGORITHM::BUFFER_HEADER* cALGORITHM::PrepareStatesReadBuffer(int offset, int count)
{
    return PrepareStatesBuffer(m_MemOpRead, offset, count);
}

cALGORITHM::BUFFER_HEADER* cALGORITHM::PrepareStatesWriteBuffer(int offset, int count)
{
    return PrepareStatesBuffer(m_MemOpWrite, offset, count);
}

cALGORITHM::BUFFER_HEADER* cALGORITHM::PrepareStatesReadWriteBuffer(int offset, int count)
{
    return PrepareStatesBuffer(m_MemOpReadWrite, offset, count);
}

// Handles records that live in X or Y only. An L space record gets nullptr here, since it needs
// two buffers; InitOneExternalByPtr covers that case.
cALGORITHM::BUFFER_HEADER* cALGORITHM::PrepareExtBuffer(ZPAPI_1::sEXT_BUFF* record, int operation, int offset,
                                                        int count)
{
    if (!m_ProcessActive || record == nullptr || count > record->Count || count <= 0)
        return nullptr;
    int kind;
    if (record->MemSpace == ZPAPI_1::Y_SPACE_4CC)
        kind = kExternalYKind;
    else if (record->MemSpace == ZPAPI_1::X_SPACE_4CC)
        kind = kExternalXKind;
    else
        return nullptr;
    return NewBuffer(kind, operation, 0, record->Offset + offset, count, record->refCon);
}

cALGORITHM::BUFFER_HEADER* cALGORITHM::PrepareExtReadBuffer(ZPAPI_1::sEXT_BUFF* record, int offset, int count)
{
    return PrepareExtBuffer(record, m_MemOpRead, offset, count);
}

cALGORITHM::BUFFER_HEADER* cALGORITHM::PrepareExtWriteBuffer(ZPAPI_1::sEXT_BUFF* record, int offset,
                                                             int count)
{
    return PrepareExtBuffer(record, m_MemOpWrite, offset, count);
}

cALGORITHM::BUFFER_HEADER* cALGORITHM::PrepareExtReadWriteBuffer(ZPAPI_1::sEXT_BUFF* record, int offset,
                                                                 int count)
{
    return PrepareExtBuffer(record, m_MemOpReadWrite, offset, count);
}

// Single states.

cALGORITHM::BUFFER_HEADER* cALGORITHM::SetSingleStateInt(int offset, int value)
{
    BUFFER_HEADER* buffer = PrepareStatesWriteBuffer(offset, 1);
    if (buffer != nullptr && buffer->data != nullptr)
        m_Converters.fIntToDSP(value, buffer->data);
    return buffer;
}

cALGORITHM::BUFFER_HEADER* cALGORITHM::SetSingleStateFloat(int offset, double value)
{
    BUFFER_HEADER* buffer = PrepareStatesWriteBuffer(offset, 1);
    if (buffer != nullptr && buffer->data != nullptr)
        m_Converters.fFracToDSP(value, buffer->data);
    return buffer;
}

void cALGORITHM::InitOneState(int offset, int value)
{
    BUFFER_HEADER* buffer = SetSingleStateInt(offset, value);
    SendAndFreeBuffers(buffer, kExecute, true);
}

// The float overload stores a fractional value and the int overload an integer word, so the
// argument's type decides the DSP format: InitOneState(5, 1) and InitOneState(5, 1.0f) go through
// different converters.
void cALGORITHM::InitOneState(int offset, float value)
{
    BUFFER_HEADER* buffer = SetSingleStateFloat(offset, value);
    SendAndFreeBuffers(buffer, kExecute, true);
}

namespace
{

// Count state words from offset, each value through the converter, sent at once and freed.
template <class T, class ToDSP>
void WriteStateWords(cALGORITHM& algorithm, int offset, const T* values, int count, ToDSP toDSP)
{
    if (values == nullptr)
        return;
    // May be null when processing is inactive or count is not positive; the fill is then skipped
    // and SendAndFreeBuffers does nothing.
    ZPAPI_1::BUFFER_HEADER* buffer = algorithm.PrepareStatesWriteBuffer(offset, count);
    if (buffer != nullptr && buffer->data != nullptr)
    {
        char* at = reinterpret_cast<char*>(buffer->data);
        // The converter returns the number of bytes it wrote, so the step follows the DSP word
        // size. With a converter that returns 4, three values land at byte offsets 0, 4 and 8.
        for (int i = 0; i < count; ++i)
            at += toDSP(values[i], at);
    }
    algorithm.SendAndFreeBuffers(buffer, kExecute, true);
}

} // namespace

void cALGORITHM::InitStatesBuffer(int offset, const int* values, int count)
{
    WriteStateWords(*this, offset, values, count, m_Converters.fIntToDSP);
}

void cALGORITHM::InitStatesBuffer(int offset, const double* values, int count)
{
    WriteStateWords(*this, offset, values, count, m_Converters.fFracToDSP);
}

// External memory.

ZPAPI_1::sEXT_BUFF* cALGORITHM::GetExternalBuffer(unsigned index)
{
    return index < m_DSPReqRes.fExternalBuffers.size() ? &m_DSPReqRes.fExternalBuffers[index] : nullptr;
}

int cALGORITHM::GetExtAccessCount() const
{
    int total = 0;
    for (const ZPAPI_1::sEXT_BUFF& record : m_DSPReqRes.fExternalBuffers)
        total += record.lNumAccessesPerSample;
    return total;
}

cALGORITHM::BUFFER_HEADER* cALGORITHM::InitOneExternal(int index)
{
    return index < 0 ? nullptr : InitOneExternalByPtr(GetExternalBuffer(static_cast<unsigned>(index)));
}

// Builds the buffers that clear one external record: X, Y, or both chained for L space. Nothing is
// sent here; the caller owns the chain. If the host supplies only one of the two L space buffers,
// that one is returned alone, and if chaining fails the result is nullptr.
cALGORITHM::BUFFER_HEADER* cALGORITHM::InitOneExternalByPtr(ZPAPI_1::sEXT_BUFF* record)
{
    if (record == nullptr || record->Count <= 0)
        return nullptr;
    const bool x = record->MemSpace == ZPAPI_1::L_SPACE_4CC || record->MemSpace == ZPAPI_1::X_SPACE_4CC;
    const bool y = record->MemSpace == ZPAPI_1::L_SPACE_4CC || record->MemSpace == ZPAPI_1::Y_SPACE_4CC;
    BUFFER_HEADER* chain = nullptr;
    if (x)
    {
        // Only one zero word is converted into data although count covers the whole record,
        // because the operation is a fill and not a write.
        chain = NewBuffer(kExternalXKind, m_MemOpFill, 0, record->Offset, record->Count, record->refCon);
        if (chain != nullptr && chain->data != nullptr)
            m_Converters.fFracToDSP(0.0, chain->data);
    }
    if (y)
    {
        BUFFER_HEADER* second =
            NewBuffer(kExternalYKind, m_MemOpFill, 0, record->Offset, record->Count, record->refCon);
        if (second != nullptr && second->data != nullptr)
            m_Converters.fFracToDSP(0.0, second->data);
        chain = chain != nullptr && second != nullptr ? ChainBufs(chain, second)
                                                      : (chain != nullptr ? chain : second);
    }
    return chain;
}

int cALGORITHM::GetProcessMemoryRequest(ZSProcessMemoryRequest* request)
{
    if (request == nullptr)
        return -4003;
    request->fCoefficientWords = m_DSPReqRes.fInternalY;
    request->fStateWords = m_DSPReqRes.fInternalX;
    // Points straight into the member vector, so the request must not be used after the records
    // change. An empty list is reported as nullptr with a count of 0.
    request->fExternalRequests =
        m_DSPReqRes.fExternalBuffers.empty() ? nullptr : m_DSPReqRes.fExternalBuffers.data();
    request->fNumExternalRequests = static_cast<long>(m_DSPReqRes.fExternalBuffers.size());
    request->fAllocationID = m_ExecRefCon;
    return 0;
}

// Hands out pointers to the live records, not copies, so changes made through them take effect
// directly and they last only as long as the vector is left alone.
int cALGORITHM::GetExternalBuffersInfo(std::vector<ZPAPI_1::sEXT_BUFF*>& out)
{
    out.clear();
    for (ZPAPI_1::sEXT_BUFF& record : m_DSPReqRes.fExternalBuffers)
        out.push_back(&record);
    return 0;
}

int cALGORITHM::SetExtBuffInfo(const std::vector<ZPAPI_1::sEXT_BUFF*>& records)
{
    // The new list is built aside because the incoming pointers may refer to
    // m_DSPReqRes.fExternalBuffers itself, as those from GetExternalBuffersInfo do. Null entries
    // are skipped and later ones move up: {a, null, b} leaves b at index 1.
    std::vector<ZPAPI_1::sEXT_BUFF> copy;
    for (const ZPAPI_1::sEXT_BUFF* record : records)
        if (record != nullptr)
            copy.push_back(*record);
    m_DSPReqRes.fExternalBuffers = copy;
    return 0;
}

// Coefficients.

cALGORITHM::BUFFER_HEADER* cALGORITHM::UpdateDSPCoefs(bool send)
{
    BUFFER_HEADER* buffers = UpdateAlg();
    if (buffers == nullptr && m_DSPReqRes.fInternalY > 0)
    {
        buffers = NewBuffer(kCoefsKind, m_MemOpWrite, 1, m_CoefsOfs, m_DSPReqRes.fInternalY, 0);
        if (buffers != nullptr)
        {
            // The bypass block has to be refreshed before the copy below reads it.
            if (m_Bypass)
                SetBypassCoefsSelf();
            CopyBlockWords(m_Bypass ? m_BypassCoefsBlocks[m_ActiveSetup] : m_CoefsBlocks[m_ActiveSetup], 0,
                           m_DSPReqRes.fInternalY, buffers);
        }
    }
    if (send)
        SendAndFreeBuffers(buffers, kExecute, true);
    return buffers;
}

// Copies the normal block of the active setup even while bypassed. The destination must have room
// for the entire block, not just for one word.
int cALGORITHM::GetDSPCoefs(char* destination) const
{
    const std::vector<char>& block = m_CoefsBlocks[m_ActiveSetup];
    if (destination != nullptr && !block.empty())
        std::memcpy(destination, block.data(), block.size());
    return 0;
}

char* cALGORITHM::GetPointerToCoef(EPluginSetup setup, int n)
{
    std::vector<char>& block = m_CoefsBlocks[SetupIndex(setup)];
    const size_t at = size_t(n) * size_t(m_DSPWordSize);
    // The sign test comes first because a negative n has already wrapped to a huge offset in at.
    // With 4-byte words and a 40-byte block, n = 9 gives byte 36 and n = 10 gives nullptr.
    return n >= 0 && at < block.size() ? block.data() + at : nullptr;
}

char* cALGORITHM::GetPointerToBypassCoef(EPluginSetup setup, int n)
{
    std::vector<char>& block = m_BypassCoefsBlocks[SetupIndex(setup)];
    const size_t at = size_t(n) * size_t(m_DSPWordSize);
    return n >= 0 && at < block.size() ? block.data() + at : nullptr;
}

// Looks at m_Bypass at the time of the call, so a pointer kept across SetBypass still refers to
// the earlier block.
char* cALGORITHM::GetPointerToCoefWithBypass(EPluginSetup, int n)
{
    return m_Bypass ? GetPointerToBypassCoef(eActiveSetup, n) : GetPointerToCoef(eActiveSetup, n);
}

// Ports.

int cALGORITHM::SetIOPortStatus(int kind, unsigned port, int status)
{
    // Bit 0 of kind selects the input table. The same kind is merged into the stored status, which
    // replaces the previous one entirely.
    std::vector<sIO_PORT>& table = (kind & 1) != 0 ? m_InputPorts : m_OutputPorts;
    table[port].fStatus = status | kind;
    return 0;
}

int cALGORITHM::GetIOPortStatus(int kind, unsigned port, int* out) const
{
    const std::vector<sIO_PORT>& table = (kind & 1) != 0 ? m_InputPorts : m_OutputPorts;
    if (out != nullptr)
        *out = table[port].fStatus;
    return 0;
}

// A table of addresses must hold one entry for each input port. Starting from status 0, a port
// ends at 0x11 with addresses and at 0x01 without; bit 0x01 stays set on inputs either way, and
// other status bits are kept.
sIO_PORT* cALGORITHM::RefreshInputPORTInfo(const int* addresses)
{
    for (size_t i = 0; i < m_InputPorts.size(); ++i)
    {
        sIO_PORT& port = m_InputPorts[i];
        if (addresses != nullptr)
        {
            port.fAddress = addresses[i];
            port.fStatus |= 0x11;
        }
        else
        {
            port.fAddress = 0xFFFF;
            port.fStatus = (port.fStatus | 0x01) & ~0x10;
        }
    }
    return m_InputPorts.empty() ? nullptr : m_InputPorts.data();
}

// Mirrors the input version with bit 0x01 always cleared: from status 0x01 a port ends at 0x10
// with addresses and at 0x00 without.
sIO_PORT* cALGORITHM::RefreshOutputPORTInfo(const int* addresses)
{
    for (size_t i = 0; i < m_OutputPorts.size(); ++i)
    {
        sIO_PORT& port = m_OutputPorts[i];
        if (addresses != nullptr)
        {
            port.fAddress = addresses[i];
            port.fStatus = (port.fStatus | 0x10) & ~0x01;
        }
        else
        {
            port.fAddress = 0xFFFF;
            port.fStatus &= ~0x11;
        }
    }
    return m_OutputPorts.empty() ? nullptr : m_OutputPorts.data();
}

// Processing conditions.

int cALGORITHM::ChangeSampleRate(int rate)
{
    if (rate == m_SampleRate)
        return 0;
    // A rate above the limit is refused before anything has changed, so the old rate stays in
    // force.
    if (rate > m_DSPReqRes.fMaxSampleRate)
        return -5026;
    // The new rate is stored first so that the hook and InitAlg already see it. The coefficients
    // are sent last, once both have run, and this happens even if the hook reports an error, which
    // is then returned.
    m_SampleRate = rate;
    const int result = ChangeSampleRateSelf();
    InitAlg(true);
    UpdateDSPCoefs(true);
    return result;
}

int cALGORITHM::SetBypass(bool bypass)
{
    if (bypass == m_Bypass)
        return 0;
    m_Bypass = bypass;
    // While inactive only the flag is recorded; the coefficients that match it go out when
    // SetProcessActive(true) calls UpdateDSPCoefs.
    if (m_ProcessActive)
    {
        SetBypassSelf();
        UpdateDSPCoefs(true);
    }
    return 0;
}

void cALGORITHM::SetMute(bool mute)
{
    BUFFER_HEADER* buffers = SetMuteSelf(mute);
    SendAndFreeBuffers(buffers, kExecute, true);
}

void cALGORITHM::SetDelay(int delay)
{
    BUFFER_HEADER* buffers = SetDelaySelf(delay);
    SendAndFreeBuffers(buffers, kExecute, true);
}

void cALGORITHM::GetDelayInfo(ZCDelayInfo& info) const
{
    // Preset before the hook runs, so SetDelayInfoSelf-style overrides need to change only the
    // values that differ from the through delay.
    info.fValues[0] = info.fValues[1] = info.fValues[2] = m_ThroughDelay;
    GetDelayInfoSelf(info);
}

void cALGORITHM::SetProcessActive(bool active)
{
    // The hook still sees the previous m_ProcessActive, so on activation the Prepare methods would
    // return nullptr inside it.
    SetProcessActiveSelf(active);
    // Must be set before UpdateDSPCoefs, because the Prepare methods produce nothing while the
    // flag is false.
    m_ProcessActive = active;
    if (active)
        UpdateDSPCoefs(true);
    m_MeterManager.ResetAllValue();
}

// Debug dumps.

void cALGORITHM::SetDumpAlertFunc(ZTAlertFunc function)
{
    g_DumpAlert.store(function);
}

void cALGORITHM::DumpDSP(int type)
{
    int kind = type;
    int base = 0;
    int count = 0;
    if (type == kStatesKind)
        base = m_StatesOfs, count = m_DSPReqRes.fInternalX;
    else if (type == kCoefsKind)
        base = m_CoefsOfs, count = m_DSPReqRes.fInternalY;
    else if (type == kCodeKind && !m_IsNative)
        base = m_CodeOfs, count = m_DSPReqRes.fInternalP;
    else
        return;
    BUFFER_HEADER* buffer = count > 0 ? NewBuffer(kind, m_MemOpRead, 0, base, count, 0) : nullptr;
    SendAndFreeBuffers(buffer, kExecuteStandBy, true);
}

// Shows one page of a memory area through the alert. A page outside the area still shows the
// heading, without any rows.
void cALGORITHM::DumpDSPToScreen(int type, int page, int pageSize)
{
    std::ostringstream text;
    int base = 0;
    int count = 0;
    if (type == kStatesKind)
    {
        base = m_StatesOfs, count = m_DSPReqRes.fInternalX;
        text << " ===  index: int32_t = double  ====\n";
    }
    else if (type == kCoefsKind)
    {
        base = m_CoefsOfs, count = m_DSPReqRes.fInternalY;
        text << " ===  index: int32_t = double = hex   ====\n";
    }
    else if (type == kCodeKind)
    {
        if (m_IsNative)
        {
            ShowDump("Invalid request to read program memory in native\n");
            return;
        }
        base = m_CodeOfs, count = m_DSPReqRes.fInternalP;
        text << " ===  index: hex   ====\n";
    }
    else
    {
        ShowDump("Invalid DSP type to dump");
        return;
    }
    const long first = long(page) * long(pageSize);
    // Cuts the last page short: with count 100 and pageSize 40, page 2 covers words 80 to 99, and
    // page 3 starts at 120 and is empty.
    const long last = std::min<long>(count, first + pageSize);
    if (first < last && first >= 0)
    {
        BUFFER_HEADER* buffer = NewBuffer(type, m_MemOpRead, 0, base + int(first), int(last - first), 0);
        if (buffer != nullptr)
        {
            // The read has to be executed before data is decoded, and the buffer is freed only
            // after the last word has been printed.
            SendBuffers(buffer, kExecuteStandBy);
            char* at = reinterpret_cast<char*>(buffer->data);
            for (long i = first; i < last && at != nullptr; ++i)
            {
                int asInt = 0;
                double asFrac = 0;
                m_Converters.fDSPToInt(at, &asInt);
                const unsigned used = m_Converters.fDSPToFrac(at, &asFrac);
                char line[96];
                if (type == kCodeKind)
                    std::snprintf(line, sizeof(line), "%ld: 0x%08X\n", i, unsigned(asInt));
                else if (type == kCoefsKind)
                    std::snprintf(line, sizeof(line), "%ld: %d = %g = 0x%08X\n", i, asInt, asFrac,
                                  unsigned(asInt));
                else
                    std::snprintf(line, sizeof(line), "%ld: %d = %g\n", i, asInt, asFrac);
                text << line;
                // The step is the byte count reported by the converter, with 4 as a fallback so
                // that a converter returning 0 can't print the same word over and over.
                at += used != 0 ? used : 4;
            }
            FreeBuffers(buffer);
        }
    }
    ShowDump(text.str());
}

void cALGORITHM::DumpAllDSPExternalsToScreen(int)
{
    std::ostringstream text;
    text << "===== Dumping Externals 0.." << GetExternalBuffersNum() << "\n";
    for (unsigned i = 0; i < GetExternalBuffersNum(); ++i)
        DumpAnExternalToScreen(int(i), 0, m_DSPReqRes.fExternalBuffers[i].Count, text);
    ShowDump(text.str());
}

void cALGORITHM::DumpAnExternalToScreen(int index, int first, int count, std::ostream& out)
{
    ZPAPI_1::sEXT_BUFF* record = index >= 0 ? GetExternalBuffer(unsigned(index)) : nullptr;
    if (record == nullptr)
        return;
    out << "===== External #" << index << " Count=" << record->Count << ", Offset=" << record->Offset << "\n";
    const bool x = record->MemSpace == ZPAPI_1::L_SPACE_4CC || record->MemSpace == ZPAPI_1::X_SPACE_4CC;
    const bool y = record->MemSpace == ZPAPI_1::L_SPACE_4CC || record->MemSpace == ZPAPI_1::Y_SPACE_4CC;
    // Pass 0 reads X and pass 1 reads Y, so an L space record is printed twice, once for each
    // half.
    for (int pass = 0; pass < 2; ++pass)
    {
        if ((pass == 0 && !x) || (pass == 1 && !y))
            continue;
        out << (pass == 0 ? "===== XMEM =====\n" : "===== YMEM =====\n");
        out << "===== index: int: double: =====\n";
        // Unlike DumpDSPToScreen, this reads only while processing is active. Otherwise, or when
        // the range leaves the record, just the headings appear.
        if (count <= 0 || first < 0 || first + count > record->Count || !m_ProcessActive)
            continue;
        BUFFER_HEADER* buffer = NewBuffer(pass == 0 ? kExternalXKind : kExternalYKind, m_MemOpRead, 0,
                                          record->Offset + first, count, record->refCon);
        if (buffer == nullptr)
            continue;
        SendBuffers(buffer, kExecuteStandBy);
        char* at = reinterpret_cast<char*>(buffer->data);
        for (int i = 0; i < count && at != nullptr; ++i)
        {
            int asInt = 0;
            double asFrac = 0;
            m_Converters.fDSPToInt(at, &asInt);
            const unsigned used = m_Converters.fDSPToFrac(at, &asFrac);
            // Rows are numbered relative to the record, not to DSP memory: with first 16, the
            // first row is labelled 16 whatever the record's Offset is.
            out << (first + i) << ": " << asInt << ": " << asFrac << "\n";
            at += used != 0 ? used : 4;
        }
        FreeBuffers(buffer);
    }
}
