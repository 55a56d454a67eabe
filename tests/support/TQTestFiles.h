// Small file helpers for tests and benchmarks: whole files read and written, existence, mode bits,
// folders made with their parents.
#pragma once

#include <sys/types.h>

#include <string>

namespace tq_test
{

// The path of a source file as __FILE__ names it, or of a file named from the top of the source tree.
// The build names both folders (TQ_SOURCE_DIR, TQ_BUILD_DIR), so the test program may run from any
// folder and the build folder lie anywhere; a path starting with "." is one a compiler cache gave
// relative to the build folder.
std::string SourcePath(const char* file);

// Makes the folder and its missing parents (mode 0755); true when it exists afterwards.
bool MakeFolders(const std::string& path);

// Writes the file with exactly these bytes, replacing it, and makes its missing folders first.
bool WriteFile(const std::string& path, const std::string& contents);

// The whole file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

// Something is at the path (a dangling symbolic link counts).
bool FileExists(const std::string& path);

// The permission bits of what the path names, or 0xFFFF when it cannot be examined.
unsigned FileMode(const std::string& path);

// Copies the file's bytes to a new file with the given mode.
bool CopyFile(const std::string& from, const std::string& to, mode_t mode);

} // namespace tq_test
