/*
 * Accepts a path as a scan candidate when the foundation reports an existing bundle there.
 */
#include "hosting/scanning/OnlyBundles.h"

#include "foundation/files/paths/ZUBundlePaths.h"

namespace zxZefraV9_7
{

bool OnlyBundles::operator()(const FM::ZCStPath& path) const
{
    return FM::IsExistingBundle(path);
}

const OnlyBundles& OnlyBundles::Shared()
{
    // Constructed on the first call, once even with several threads.
    static const OnlyBundles filter;
    return filter;
}

} // namespace zxZefraV9_7
