// LaunchHelpFile: "xdg-open" started directly with the document as its one argument.
#include "framework/gui/toolbar/ZULaunchHelpFile.h"

#include "foundation/base/ZCFixedString.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/system/ZUSystemUtils.h"

#include <string>

namespace zxZefraV9_7
{

// Builds the document's path inside the bundle, checks that it is a file and hands it to a
// detached viewer, so the caller does not wait for it.
ZTErr LaunchHelpFile(const FM::ZCStPath& bundle, const char* name)
{
    FM::ZCStPath path(bundle, "Contents/Resources");
    ZCFixedString<63> leaf(name ? name : "");
    leaf += ".pdf";
    if (path.Append(leaf.c_str()) != eNoErr || path.GetPathRef() == nullptr)
        return eGenericSystemError;
    if (!path.IsFile())
        return eFMFileNotFound;
    // Held in a named string because argv keeps only a pointer, which must stay valid until the
    // spawn call returns.
    const std::string document = path.GetPosixPathString().c_str();
    const char* const argv[] = {"xdg-open", document.c_str(), nullptr};
    return Utils::SpawnDetached("xdg-open", argv) == eNoErr ? eNoErr : eGenericSystemError;
}

} // namespace zxZefraV9_7
