// Helpers of the debug trace: the trace folders on the desktop, the branch a source file belongs to,
// and breaking into the debugger.
#pragma once

#include "foundation/base/ZCFixedString.h"

namespace zxZefraV9_7
{

// The folder name that marks the root of a source tree: the branch is the folder just above it.
extern const char* const kSourceTreeMarker; // "xplatform"

// Appends the desktop folder (made when missing) to out, then "/" and folderName and then "/" and
// subFolderName when they are not empty, making each folder (0755). Whether the final path exists;
// false when the desktop folder cannot be found.
bool GetAndCreatePathToFolderOnDesktop(ZCFixedStringBase& out, const char* folderName,
                                       const char* subFolderName);

// The folder just above the last occurrence of the marker in the lower-cased path, in its own case, at
// most 31 characters; empty when the marker is missing or starts before the fifth character.
ZCFixedString<31> GetBranchNameFromAPathToSomeFile(const char* pathToSomeFile);

struct DebuggerInvoker
{
    // Stops in the debugger when one is attached; otherwise says so and goes on.
    static void invoke();
};

} // namespace zxZefraV9_7
