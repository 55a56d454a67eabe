// UpdateImageIndex: an image list in step with the algorithm's image choice.
#include "framework/gui/meters/ZUUpdateImageIndex.h"

#include "framework/gui/controls/ZCParamRegistrationData.h"
#include "framework/gui/images/ZCZXImagesVector.h"
#include "framework/model/algorithm/cALGORITHM.h"

// Asks the algorithm for a parameter's image index and moves the list to it; a failed read of the
// list's own index leaves the list unchanged and is returned.
zxZefraV9_7::ZTErr UpdateImageIndex(const ZCParamRegistrationData& registration,
                                    zxZefraV9_7::ZCZXImagesVector& images)
{
    if (!registration.IsBound())
        return -1;
    int image = 0;
    int subImage = 0;
    registration.GetAlgorithm()->GetParamCurrentImageIndex(registration.GetRegisteredParam(), image,
                                                           subImage);
    uint64_t current = 0;
    const zxZefraV9_7::ZTErr status = images.GetCurrentImageIndex(current);
    // The sign is tested before the casts, since a negative int would become a huge unsigned
    // value.
    if (status == zxZefraV9_7::eNoErr && image >= 0 && static_cast<uint64_t>(image) != current &&
        static_cast<uint64_t>(image) < images.size())
        images.SetCurrentImage(static_cast<uint64_t>(image));
    return status;
}
