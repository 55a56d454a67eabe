// The smallest algorithm for the fuzz harnesses: every hook the base requires produces nothing.
#pragma once

#include "framework/model/algorithm/cALGORITHM.h"
#include "framework/model/params/sCONTROL_PARAM.h"

class TQFuzzAlgorithm : public cALGORITHM
{
public:
    using cALGORITHM::cALGORITHM;

    // Appends a parameter at state 0 in both setups: linear from min to max at the resolution, or with
    // positions > 0 a discrete one of that many positions; with the flags (sCONTROL_PARAM::k...).
    void AddParam(const char* name, double min, double max, double resolution, int positions = 0,
                  unsigned flags = 0)
    {
        zxZefraV9_7::sCONTROL_PARAM param;
        param.name = name;
        if (positions > 0)
            param.SetScale(0, 0, positions, positions, 0, zxZefraV9_7::ZCFixedString<127>("toggle"), nullptr,
                           nullptr, {}, {});
        else
            param.SetScale(min, max, resolution, 1001, 0, zxZefraV9_7::ZCFixedString<127>("linear"), nullptr,
                           nullptr, {}, {});
        if (flags != 0)
            param.SetFlags(zxZefraV9_7::TBitVector<unsigned int>(flags));
        for (int s = 0; s < 2; ++s)
        {
            param.state[s] = 0;
            param.realWorld[s] = param.StateToRealWorld(0);
        }
        GetParams().push_back(param);
    }

protected:
    BUFFER_HEADER* UpdateParamSelf(unsigned long) override { return nullptr; }
    BUFFER_HEADER* UpdateAlgSelf() override { return nullptr; }
    BUFFER_HEADER* InitAlgSelf() override { return nullptr; }
    void UpdateDisplaySelf(unsigned long) override {}
    bool GetInitialStatesSelf(char*) override { return true; }
};
