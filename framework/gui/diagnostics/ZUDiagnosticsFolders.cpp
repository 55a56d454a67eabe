// The search for a sub-folder of a nearby Diagnostics folder.
#include "framework/gui/diagnostics/ZUDiagnosticsFolders.h"

namespace zxZefraV9_7
{

namespace
{

// Builds candidate paths from a base and takes the first that is a folder.
// ObtainSpecificDiagnosticsFolder tries one level up and then two, and
// IsExistSpecificDiagnosticsFolder runs that same search and drops the path.
bool FindUnder(const FM::ZCStPath& base, const char* diagnostics, const char* name, FM::ZCStPath& result)
{
    FM::ZCStPath candidate(base, diagnostics);
    candidate.Append(name);
    if (!candidate.IsFolder())
        return false;
    // Assigned only after the check, so a failed first try leaves the caller's path as it was for
    // the second.
    result = candidate;
    return true;
}

} // namespace

bool ObtainSpecificDiagnosticsFolder(const FM::ZCStPath& base, const char* name, FM::ZCStPath& result)
{
    if (name == nullptr)
        return false;
    // The second search runs only when the first fails, so the nearer folder wins if both exist.
    return FindUnder(base, "../Diagnostics", name, result) ||
           FindUnder(base, "../../Diagnostics", name, result);
}

bool IsExistSpecificDiagnosticsFolder(const FM::ZCStPath& base, const char* name)
{
    FM::ZCStPath scratch;
    return ObtainSpecificDiagnosticsFolder(base, name, scratch);
}

} // namespace zxZefraV9_7
