// PCurrentDateAndTime: appended to a fixed string, writes the current local date and time
// ("Wed Jun 30 21:49:08 1993").
#pragma once

namespace zxZefraV9_7
{

struct PCurrentDateAndTime
{
};

} // namespace zxZefraV9_7
