// The smallest algorithm for the fuzz harnesses: every hook the base requires produces nothing.
#pragma once

#include "framework/model/algorithm/cALGORITHM.h"

class TQFuzzAlgorithm : public cALGORITHM
{
public:
    using cALGORITHM::cALGORITHM;

protected:
    BUFFER_HEADER* UpdateParamSelf(unsigned long) override { return nullptr; }
    BUFFER_HEADER* UpdateAlgSelf() override { return nullptr; }
    BUFFER_HEADER* InitAlgSelf() override { return nullptr; }
    void UpdateDisplaySelf(unsigned long) override {}
    bool GetInitialStatesSelf(char*) override { return true; }
};
