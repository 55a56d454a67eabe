// Finding a named sub-folder of a Diagnostics folder one or two levels above a location, where
// diagnostic features (the GUI's automatic testing dump: "dump_xmls") look for their folders.
#pragma once

#include "foundation/files/paths/ZCStPath.h"

namespace zxZefraV9_7
{

// "../Diagnostics/name" against the base, else "../../Diagnostics/name": true when that folder
// exists, and result becomes it; result is left untouched otherwise.
bool ObtainSpecificDiagnosticsFolder(const FM::ZCStPath& base, const char* name, FM::ZCStPath& result);
// Whether ObtainSpecificDiagnosticsFolder would find the folder.
bool IsExistSpecificDiagnosticsFolder(const FM::ZCStPath& base, const char* name);

} // namespace zxZefraV9_7
