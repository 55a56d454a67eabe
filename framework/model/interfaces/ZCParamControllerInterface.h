// PLACEHOLDER until the algorithm library lands: a GUI control attached to a parameter.
#pragma once

#include <cstdint>

namespace zxZefraV9_7
{

class ZCParamControllerInterface
{
public:
    virtual ~ZCParamControllerInterface() = default;
    virtual void UpdatePointer(int64_t registrationIndex) = 0;
    virtual void UpdateDisabledMode(int64_t registrationIndex) = 0;
};

} // namespace zxZefraV9_7
