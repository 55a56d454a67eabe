// LinkGroupInfo: one link group of an algorithm: whether it is active and its member parameters in
// ascending index order.
#pragma once

#include <vector>

struct LinkGroupInfo
{
    bool active = false;
    std::vector<unsigned long> members;
};
