// OnlyFilesWithExtension: accepts files (never folders) whose extension equals the given one,
// ignoring case.
#pragma once

#include "foundation/files/folders/FileFilterFunctor.h"
#include "foundation/base/ZCFixedString.h"

namespace zxZefraV9_7
{
namespace FM
{

class OnlyFilesWithExtension : public FileFilterFunctor
{
public:
    // The extension without its dot, cut to 255 characters.
    explicit OnlyFilesWithExtension(const char* extension);
    bool operator()(const ZCStPath& path) const override;

private:
    ZCFixedString<255> m_Extension;
};

} // namespace FM
} // namespace zxZefraV9_7
