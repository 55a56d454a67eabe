// The Carbon manager's about box: a movable modal window with the picture and the text lines, ended
// by a press anywhere in it.
#pragma once

#include "foundation/base/ZTErr.h"

namespace zxZefraV9_7
{
namespace PVM
{

struct ZCAboutBoxInfo;

namespace CarbonAboutBox
{
ZTErr Run(const ZCAboutBoxInfo& info);
} // namespace CarbonAboutBox

} // namespace PVM
} // namespace zxZefraV9_7
