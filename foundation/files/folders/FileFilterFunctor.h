// FileFilterFunctor: a predicate on paths that chooses which entries a folder walk collects. The base
// accepts every path.
#pragma once

namespace zxZefraV9_7
{
namespace FM
{

class ZCStPath;

class FileFilterFunctor
{
public:
    virtual ~FileFilterFunctor();
    virtual bool operator()(const ZCStPath& path) const;
};

} // namespace FM
} // namespace zxZefraV9_7
