// The user's desktop folder, where the log file and the debug trace folders are written. Many Linux
// machines have none, so it is made when it is missing instead of failing every write into it.
#pragma once

#include "foundation/base/ZTErr.h"

namespace zxZefraV9_7
{
namespace FM
{
class ZCStPath;
}

namespace Utils
{

// out = the desktop folder of the user domain ($XDG_DESKTOP_DIR, else $HOME/Desktop), created with its
// parents when missing. The lookup's or the creation's error; out is then left empty.
ZTErr GetOrCreateDesktopFolder(FM::ZCStPath& out);

} // namespace Utils
} // namespace zxZefraV9_7
