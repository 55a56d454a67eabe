// UpdateImageIndex: keeps an image list on the picture the algorithm chose for a parameter.
#pragma once

#include "foundation/base/ZTErr.h"

class ZCParamRegistrationData;

namespace zxZefraV9_7
{
class ZCZXImagesVector;
}

// The list's current image becomes the algorithm's image index for the registration's parameter when
// the list's own index reads, differs and the algorithm's is inside the list. The status of reading
// the list's index (-1 for a registration that names no parameter of its algorithm).
zxZefraV9_7::ZTErr UpdateImageIndex(const ZCParamRegistrationData& registration,
                                    zxZefraV9_7::ZCZXImagesVector& images);
