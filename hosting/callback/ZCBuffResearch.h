// ZCBuffResearch: the report modes of the request-header tracing that a callback object can be set
// to. This host keeps no header reports, so only the mode that asks for none is named.
#pragma once

namespace zxZefraV9_7
{

class ZCBuffResearch
{
public:
    enum EReportMode : int
    {
        eReportOff = 0
    };
};

} // namespace zxZefraV9_7
