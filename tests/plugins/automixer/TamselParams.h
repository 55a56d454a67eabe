// The automixer's 977 parameters made in code, with the indices, units and value ranges that the
// bundle's parameter resource gives them: for the tests and benchmarks of its algorithm.
#pragma once

#include "framework/model/algorithm/cALGORITHM.h"
#include "framework/model/params/sCONTROL_PARAM.h"
#include "hosting/process/SDSPReqRes.h"
#include "tests/framework/support/TQFakeFrameworkHost.h"

#include <vector>

namespace tq_automixer_test
{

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
    // Texts the algorithm and host set: no display function overwrites them.
    const unsigned text = P::kNoDisplay;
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
        {"Bypass", 0, 0, 0, 2, 0},          {"Weight", -20, 20, 0.1, 0, 0},    {"Name", 0, 0, 0, 2, always | text},
        {"Select", 0, 0, 0, 2, always | text},     {"Mode", 0, 0, 0, 3, 0},           {"Group", 0, 0, 0, 3, 0},
        {"Member", 0, 0, 0, 2, 0},          {"Meter Scale", 0, 0, 0, 3, 0},    {"VU Gain", -100, 20, 0.1, 0, 0},
        {"VU In", -100, 20, 0.1, 0, 0},     {"VU Out", -100, 20, 0.1, 0, 0},   {"Gain", -100, 20, 0.1, 0, 0},
        {"Overview Bypass", 0, 0, 0, 2, 0}, {"Overview Image", 0, 0, 0, 4, 0}, {"Activity", 0, 0, 0, 2, 0}};
    for (const Block& block : kBlocks)
        for (int c = 0; c < 64; ++c)
            params.push_back(MakeParam(block.name, block.min, block.max, block.resolution, block.positions, block.flags));
    params.push_back(MakeParam("Bypass Time", 0, 1000, 0.1, 0, 0));
}

// The parameters into the algorithm, then the fake host's memory of the variant's block sizes, the
// callback (the fake's or one that passes on to it), 48 kHz, and processing made active.
template <class Alg>
void ConnectAutomixer(Alg& algorithm, tq_framework_test::TQFakeFrameworkHost& host, ZTExecCallBack callback)
{
    AddAutomixerParams(algorithm);
    algorithm.FinishCreate();
    host.SetUpMemory(size_t(Alg::kCoefficientWords), size_t(Alg::kStateWords));
    algorithm.SetExecCallBack(callback, host.RefCon());
    algorithm.SetSampleRate(48000);
    zxZefraV9_7::SDSPReqRes& requirements = algorithm.GetDSPReqResRef();
    requirements.fInternalY = Alg::kCoefficientWords;
    requirements.fInternalX = Alg::kStateWords;
    requirements.fMaxSampleRate = 96000;
    algorithm.InitData();
    algorithm.SetProcessActive(true);
}

} // namespace tq_automixer_test
