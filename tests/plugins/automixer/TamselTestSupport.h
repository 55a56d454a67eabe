// The automixer algorithm on the framework tests' fake host: its 977 parameters made in code with
// the indices, units and ranges the bundle's resources give them, the block sizes of its channel
// count, a 48 kHz sample rate and processing active.
#pragma once

#include "plugins/automixer/cTamselMixer_AlgT.h"

#include "tests/plugins/automixer/TamselParams.h"

#include "tests/framework/support/TQFakeFrameworkHost.h"

#include "foundation/resources/manager/ZUResourceManager.h"
#include "hosting/shared/components/ZefraComponentInfo.h"
#include "pluginapi/ZSTamselRackEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace tq_automixer_test
{

using tq_framework_test::TQFakeFrameworkHost;

// A host message as it arrived: the sub-code and a copy of the data (88 bytes for the channel-name
// record, 4 for a number or flag, none for no data).
struct HostMessage
{
    unsigned code;
    std::vector<char> data;
    int32_t Int() const
    {
        int32_t value = 0;
        std::memcpy(&value, data.data(), std::min(data.size(), sizeof value));
        return value;
    }
    const TQTAMSEL::sTamselRackEntry& Entry() const
    {
        return *reinterpret_cast<const TQTAMSEL::sTamselRackEntry*>(data.data());
    }
};

// The fake host's callback that also copies each message's data while it is alive.
struct MessageRecorder
{
    static int CallBack(int selector, long refCon, void* first, void* second, void* third)
    {
        if (selector == 51)
        {
            const unsigned code = unsigned(reinterpret_cast<uintptr_t>(first));
            const size_t size = second == nullptr ? 0 : code == 4 ? sizeof(TQTAMSEL::sTamselRackEntry) : 4;
            const char* bytes = static_cast<const char*>(second);
            s_Messages.push_back(HostMessage{code, std::vector<char>(bytes, bytes + size)});
        }
        if (selector == 5 && first != nullptr)
        {
            const auto* pattern = static_cast<const ZPAPI_1::BUFFER_HEADER*>(first);
            s_Requests.push_back({pattern->memorySpace, pattern->offset, pattern->count});
        }
        return TQFakeFrameworkHost::CallBack(selector, refCon, first, second, third);
    }
    // Every buffer request: memory kind, word offset, word count.
    struct Request
    {
        int kind, offset, count;
    };
    static inline std::vector<HostMessage> s_Messages;
    static inline std::vector<Request> s_Requests;
};

// One variant connected to the fake host: both blocks at offset 0 of the host's memory.
template <class Alg> class TamselAlgorithmTest : public ::testing::Test
{
protected:
    static constexpr int N = Alg::kCoefficientWords == 201 ? 32 : 64;
    static constexpr int kSampleRate = 48000;

    void SetUp() override
    {
        ASSERT_EQ(zxZefraV9_7::RM::Init(zxZefraV9_7::RM::eInit_RM, "automixer tests"), 0);
        zxZefraV9_7::ZefraComponentInfo info;
        info.m_ComponentType = zxZefraV9_7::ZCFourCC::stored_from_iter("TQAM");
        info.m_ComponentSubType = zxZefraV9_7::ZCFourCC::stored_from_iter(N == 32 ? "TMX4" : "TMX8");
        algorithm = std::make_unique<Alg>(info, m_Container);
        ConnectAutomixer(*algorithm, host, &MessageRecorder::CallBack);
        ClearAll();
    }

    // Coefficient word k of the plug-in's own block (active setup).
    double Own(int k)
    {
        double value = 0;
        algorithm->GetConverters().fDSPToFrac(algorithm->GetPointerToCoef(eActiveSetup, k), &value);
        return value;
    }
    int OwnInt(int k)
    {
        int value = 0;
        algorithm->GetConverters().fDSPToInt(algorithm->GetPointerToCoef(eActiveSetup, k), &value);
        return value;
    }
    // Coefficient word k of the host's active bank.
    double Host(int k)
    {
        double value = 0;
        algorithm->GetConverters().fDSPToFrac(&host.Bank(host.ActiveBank())[size_t(k)], &value);
        return value;
    }
    void SetState(int k, double value)
    {
        algorithm->GetConverters().fFracToDSP(value, &host.States()[size_t(k)]);
    }
    double State(int k)
    {
        double value = 0;
        algorithm->GetConverters().fDSPToFrac(&host.States()[size_t(k)], &value);
        return value;
    }
    // A parameter change as the host makes it: the buffers sent (selector 0) and freed.
    void Change(unsigned long index, double value)
    {
        ZPAPI_1::BUFFER_HEADER* buffers = algorithm->UpdateParamRealWorld(index, value);
        algorithm->SendAndFreeBuffers(buffers, 0, true);
    }
    double Value(unsigned long index) { return algorithm->GetParamRealWorld(index); }
    void Name(int c, const char* name)
    {
        algorithm->SetParamValueString(cTamselMixer_ALG::ChannelParam(cTamselMixer_ALG::kBlockName, c),
                                       zxZefraV9_7::ZCFixedString<127>(name));
    }
    // The (offset, count) of every buffer request, in order.
    std::vector<std::pair<int, int>> Requests(int kind)
    {
        std::vector<std::pair<int, int>> out;
        for (const MessageRecorder::Request& request : MessageRecorder::s_Requests)
            if (request.kind == kind)
                out.emplace_back(request.offset, request.count);
        return out;
    }
    const std::vector<HostMessage>& Messages() const { return MessageRecorder::s_Messages; }
    void ClearAll()
    {
        host.ClearCalls();
        MessageRecorder::s_Messages.clear();
        MessageRecorder::s_Requests.clear();
    }

    TQFakeFrameworkHost host{256};
    std::unique_ptr<Alg> algorithm;

private:
    zxZefraV9_7::ZTResContainerType m_Container = nullptr;
};

} // namespace tq_automixer_test
