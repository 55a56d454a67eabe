// ZEAllignmentType: how the copies of a batch are placed along one axis of a sub-view.
#pragma once

#include <cstdint>

enum ZEAllignmentType : int32_t
{
    eAllignLeft = 0,
    eAllignRight = 1,
    eAllignTop = 2,
    eAllignBottom = 3,
    eAllignCenter = 4,
    eAllignSpread = 5
};
