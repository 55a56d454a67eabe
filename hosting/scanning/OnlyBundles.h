// OnlyBundles: the candidate filter of every folder scanner, accepting existing bundle folders (the
// bundle extensions the foundation knows, in any case).
#pragma once

#include "foundation/files/folders/FileFilterFunctor.h"

namespace zxZefraV9_7
{

class OnlyBundles : public FM::FileFilterFunctor
{
public:
    bool operator()(const FM::ZCStPath& path) const override;

    // The one instance the scanners share.
    static const OnlyBundles& Shared();
};

} // namespace zxZefraV9_7
