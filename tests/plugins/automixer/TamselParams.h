// The automixer's 977 parameters made in code, with the indices, units and value ranges that the
// bundle's parameter resource gives them: for the tests and benchmarks of its algorithm.
#pragma once

#include "framework/model/algorithm/cALGORITHM.h"
#include "framework/model/params/sCONTROL_PARAM.h"
#include "hosting/shared/process/SDSPReqRes.h"
#include "tests/framework/support/TQFakeFrameworkHost.h"

#include <sstream>
#include <string>
#include <vector>

namespace tq_automixer_test
{

inline zxZefraV9_7::sCONTROL_PARAM MakeParam(const char* name, double min, double max, double resolution,
                                             int positions, unsigned flags)
{
    zxZefraV9_7::sCONTROL_PARAM param;
    param.name = name;
    if (positions > 0)
        param.SetScale(0, 0, positions, positions, 0, zxZefraV9_7::ZCFixedString<127>("toggle"), nullptr,
                       nullptr, {}, {});
    else
        param.SetScale(min, max, resolution, 1001, 0, zxZefraV9_7::ZCFixedString<127>("linear"), nullptr,
                       nullptr, {}, {});
    param.SetFlags(zxZefraV9_7::TBitVector<unsigned int>(flags));
    for (int s = 0; s < 2; ++s)
    {
        param.state[s] = 0;
        param.realWorld[s] = param.StateToRealWorld(0);
    }
    return param;
}

// One entry of the automixer's parameter table: a parameter, or an array of count parameters of one
// name (positions > 0: a toggle scale of that many states, else linear).
struct TamselParamRow
{
    const char* name;
    double min, max, resolution;
    int positions;
    unsigned flags;
    int count;
};

// The automixer's parameter table, in index order: the globals, the fifteen blocks of 64, the bypass
// time constant.
inline const std::vector<TamselParamRow>& AutomixerParamTable()
{
    using P = zxZefraV9_7::sCONTROL_PARAM;
    const unsigned always = P::kAlwaysUpdate;
    // Texts the algorithm and host set: no display function overwrites them.
    const unsigned text = P::kNoDisplay;
    static const std::vector<TamselParamRow> table = {{"Weighting", 20, 20000, 1, 0, 0, 1},
                                                      {"Attack", 0, 1000, 0.1, 0, 0, 1},
                                                      {"Release", 0, 5000, 1, 0, 0, 1},
                                                      {"Leak", -100, 0, 0.1, 0, 0, 1},
                                                      {"View", 0, 0, 0, 8, 0, 1},
                                                      {"On", 0, 0, 0, 2, 0, 1},
                                                      {"Meter Mode", 0, 0, 0, 3, 0, 1},
                                                      {"Recall Safe", 0, 0, 0, 2, 0, 1},
                                                      {"Group Mute", 0, 0, 0, 2, 0, 3},
                                                      {"Group Override", 0, 0, 0, 2, 0, 3},
                                                      {"Reset", 0, 0, 0, 2, always, 1},
                                                      {"Unused", 0, 0, 0, 2, 0, 1},
                                                      {"Bypass", 0, 0, 0, 2, 0, 64},
                                                      {"Weight", -20, 20, 0.1, 0, 0, 64},
                                                      {"Name", 0, 0, 0, 2, always | text, 64},
                                                      {"Select", 0, 0, 0, 2, always | text, 64},
                                                      {"Mode", 0, 0, 0, 3, 0, 64},
                                                      {"Group", 0, 0, 0, 3, 0, 64},
                                                      {"Member", 0, 0, 0, 2, 0, 64},
                                                      {"Meter Scale", 0, 0, 0, 3, 0, 64},
                                                      {"VU Gain", -100, 20, 0.1, 0, 0, 64},
                                                      {"VU In", -100, 20, 0.1, 0, 0, 64},
                                                      {"VU Out", -100, 20, 0.1, 0, 0, 64},
                                                      {"Gain", -100, 20, 0.1, 0, 0, 64},
                                                      {"Overview Bypass", 0, 0, 0, 2, 0, 64},
                                                      {"Overview Image", 0, 0, 0, 4, 0, 64},
                                                      {"Activity", 0, 0, 0, 2, 0, 64},
                                                      {"Bypass Time", 0, 1000, 0.1, 0, 0, 1}};
    return table;
}

// The table made in code, in index order.
inline void AddAutomixerParams(cALGORITHM& algorithm)
{
    std::vector<zxZefraV9_7::sCONTROL_PARAM>& params = algorithm.GetParams();
    for (const TamselParamRow& row : AutomixerParamTable())
        for (int i = 0; i < row.count; ++i)
            params.push_back(MakeParam(row.name, row.min, row.max, row.resolution, row.positions, row.flags));
}

// The same table as a parameter description ("ParamXML"): a row of more than one parameter is a
// parameter array of its name, which the GUI tree's channel strips bind to.
inline std::string AutomixerParamXML()
{
    using P = zxZefraV9_7::sCONTROL_PARAM;
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\"?><ParamXML>";
    for (const TamselParamRow& row : AutomixerParamTable())
    {
        xml << "<Parameter Name=\"" << row.name << "\"";
        if (row.count > 1)
            xml << " ParamArraySize=\"" << row.count << "\"";
        xml << "><Scale>";
        if (row.positions > 0)
            xml << "<ScaleType>toggle</ScaleType><Resolution>" << row.positions
                << "</Resolution><NumberOfStates>" << row.positions << "</NumberOfStates>";
        else
            xml << "<Minimum>" << row.min << "</Minimum><Maximum>" << row.max << "</Maximum><Resolution>"
                << row.resolution
                << "</Resolution><NumberOfStates>1001</NumberOfStates><ScaleType>linear</ScaleType>";
        xml << "</Scale>";
        if (row.positions == 0)
            xml << "<DisplayFunction>DisplayFloat1</DisplayFunction>";
        if (row.flags != 0)
            xml << "<Flags>" << ((row.flags & P::kAlwaysUpdate) ? "<AlwaysUpdate/>" : "")
                << ((row.flags & P::kNoDisplay) ? "<NoDisplay/>" : "") << "</Flags>";
        xml << "</Parameter>";
    }
    xml << "</ParamXML>";
    return xml.str();
}

// An algorithm whose parameters exist (made in code or read from its description) on the fake host.
template <class Alg>
void ConnectToHost(Alg& algorithm, tq_framework_test::TQFakeFrameworkHost& host, ZTExecCallBack callback)
{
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

// The parameters into the algorithm, then the fake host's memory of the variant's block sizes, the
// callback (the fake's or one that passes on to it), 48 kHz, and processing made active.
template <class Alg>
void ConnectAutomixer(Alg& algorithm, tq_framework_test::TQFakeFrameworkHost& host, ZTExecCallBack callback)
{
    AddAutomixerParams(algorithm);
    algorithm.FinishCreate();
    ConnectToHost(algorithm, host, callback);
}

} // namespace tq_automixer_test
