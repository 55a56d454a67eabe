// The picture base's virtual destructor lives here, so its table has one home.
#include "framework/gui/images/ZCImage.h"

namespace zxZefraV9_7
{

ZCImage::~ZCImage() = default;

} // namespace zxZefraV9_7
