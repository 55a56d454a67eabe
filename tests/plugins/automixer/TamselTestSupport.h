// The automixer algorithm on the framework tests' fake host: its 977 parameters made in code with
// the indices, units and ranges the bundle's resources give them, the block sizes of its channel
// count, a 48 kHz sample rate and processing active.
#pragma once

#include "plugins/automixer/cTamselMixer_AlgT.h"

#include "tests/framework/support/TQFakeFrameworkHost.h"

#include "foundation/resources/manager/ZUResourceManager.h"
#include "hosting/components/ZefraComponentInfo.h"
#include "pluginapi/ZSTamselRackEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace tq_automixer_test
{

using tq_framework_test::TQFakeFrameworkHost;

inline zxZefraV9_7::sCONTROL_PARAM MakeParam(const char* name, double min, double max, double resolution,
                                             int positions, unsigned flags)
{
    zxZefraV9_7::sCONTROL_PARAM param;
    param.name = name;
    if (positions > 0)
        param.SetScale(0, 0, positions, positions, 0, zxZefraV9_7::ZCFixedString<127>("toggle"), nullptr, nullptr, {},
                       {});
    else
        param.SetScale(min, max, resolution, 1001, 0, zxZefraV9_7::ZCFixedString<127>("linear"), nullptr, nullptr, {},
                       {});
    param.SetFlags(zxZefraV9_7::TBitVector<unsigned int>(flags));
    for (int s = 0; s < 2; ++s)
    {
        param.state[s] = 0;
        param.realWorld[s] = param.StateToRealWorld(0);
    }
    return param;
}

// The automixer's parameter table, in index order.
inline void AddAutomixerParams(cALGORITHM& algorithm)
{
    using P = zxZefraV9_7::sCONTROL_PARAM;
    const unsigned always = P::kAlwaysUpdate;
    std::vector<P>& params = algorithm.GetParams();
    params.push_back(MakeParam("Weighting", 20, 20000, 1, 0, 0));
    params.push_back(MakeParam("Attack", 0, 1000, 0.1, 0, 0));
    params.push_back(MakeParam("Release", 0, 5000, 1, 0, 0));
    params.push_back(MakeParam("Leak", -100, 0, 0.1, 0, 0));
    params.push_back(MakeParam("View", 0, 0, 0, 8, 0));
    params.push_back(MakeParam("On", 0, 0, 0, 2, 0));
    params.push_back(MakeParam("Meter Mode", 0, 0, 0, 3, 0));
    params.push_back(MakeParam("Recall Safe", 0, 0, 0, 2, 0));
    for (int g = 0; g < 3; ++g)
        params.push_back(MakeParam("Group Mute", 0, 0, 0, 2, 0));
    for (int g = 0; g < 3; ++g)
        params.push_back(MakeParam("Group Override", 0, 0, 0, 2, 0));
    params.push_back(MakeParam("Reset", 0, 0, 0, 2, always));
    params.push_back(MakeParam("Unused", 0, 0, 0, 2, 0));
    struct Block
    {
        const char* name;
        double min, max, resolution;
        int positions;
        unsigned flags;
    };
    static const Block kBlocks[15] = {
        {"Bypass", 0, 0, 0, 2, 0},          {"Weight", -20, 20, 0.1, 0, 0},    {"Name", 0, 0, 0, 2, always},
        {"Select", 0, 0, 0, 2, always},     {"Mode", 0, 0, 0, 3, 0},           {"Group", 0, 0, 0, 3, 0},
        {"Member", 0, 0, 0, 2, 0},          {"Meter Scale", 0, 0, 0, 3, 0},    {"VU Gain", -100, 20, 0.1, 0, 0},
        {"VU In", -100, 20, 0.1, 0, 0},     {"VU Out", -100, 20, 0.1, 0, 0},   {"Gain", -100, 20, 0.1, 0, 0},
        {"Overview Bypass", 0, 0, 0, 2, 0}, {"Overview Image", 0, 0, 0, 4, 0}, {"Activity", 0, 0, 0, 2, 0}};
    for (const Block& block : kBlocks)
        for (int c = 0; c < 64; ++c)
            params.push_back(MakeParam(block.name, block.min, block.max, block.resolution, block.positions, block.flags));
    params.push_back(MakeParam("Bypass Time", 0, 1000, 0.1, 0, 0));
}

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
        AddAutomixerParams(*algorithm);
        algorithm->FinishCreate();
        host.SetUpMemory(size_t(Alg::kCoefficientWords), size_t(Alg::kStateWords));
        algorithm->SetExecCallBack(&MessageRecorder::CallBack, host.RefCon());
        algorithm->SetSampleRate(kSampleRate);
        zxZefraV9_7::SDSPReqRes& requirements = algorithm->GetDSPReqResRef();
        requirements.fInternalY = Alg::kCoefficientWords;
        requirements.fInternalX = Alg::kStateWords;
        requirements.fMaxSampleRate = 96000;
        algorithm->InitData();
        algorithm->SetProcessActive(true);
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
    void SetState(int k, double value) { algorithm->GetConverters().fFracToDSP(value, &host.States()[size_t(k)]); }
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
