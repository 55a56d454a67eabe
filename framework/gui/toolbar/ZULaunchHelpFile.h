// LaunchHelpFile: opens a plug-in's help document, "<bundle>/Contents/Resources/<name>.pdf", with the
// desktop's default application.
#pragma once

#include "foundation/base/ZTErr.h"

namespace zxZefraV9_7
{
namespace FM
{
class ZCStPath;
}

// 0 once the viewer is started; -1002 when the file is missing; -2000 when no viewer can be started
// ("xdg-open" is not on the PATH or cannot run). The name (null as empty) and ".pdf" together keep
// within 63 characters. The document's path is the viewer's one argument; no shell is involved.
ZTErr LaunchHelpFile(const FM::ZCStPath& bundle, const char* name);

} // namespace zxZefraV9_7
