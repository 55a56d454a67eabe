// ZCParamRefreshTargetInterface: what an extension asks of the control registration that shows it
// (the GUI toolkit's registrations implement it): to be redrawn.
#pragma once

namespace zxZefraV9_7
{

class ZCParamRefreshTargetInterface
{
public:
    virtual ~ZCParamRefreshTargetInterface() = default;
    virtual void SetRefresh() = 0;
};

} // namespace zxZefraV9_7
