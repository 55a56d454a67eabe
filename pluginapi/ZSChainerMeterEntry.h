// One meter entry of the chainer's level reading (chainer-information get-selector 2): a level and a
// flag. The reading fills twelve of them: slots 0-7, then the rack's inputs and outputs.
#pragma once

#include <cstddef>

struct ZSChainerMeterEntry
{
    double fLevel; // linear
    bool fFlag;    // no value (rack meters) or the slot's meter flag
};

inline constexpr int kChainerMeterEntryCount = 12;

static_assert(offsetof(ZSChainerMeterEntry, fLevel) == 0, "meter entry layout");
static_assert(offsetof(ZSChainerMeterEntry, fFlag) == 8, "meter entry layout");
static_assert(sizeof(ZSChainerMeterEntry) == 16, "meter entry layout");
