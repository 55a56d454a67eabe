// File helpers used when a session database file is replaced or deleted.
#pragma once

#include <string>

namespace tq_session
{

// The folder part of a path ("." for a bare name, "/" for a file in the root folder), and the name
// after the last slash; a new file made beside the path goes into folder_of(path).
std::string folder_of(const std::string& path);
std::string name_of(const std::string& path);

// Adds owner read and write permission to the file's mode (group and other bits stay as they are);
// returns chmod's result (-1 also when the file cannot be examined).
int enable_read_write_attribute_on_file(const char* path);
// Deletes the file when it exists, after making it writable for its owner; throws on failure.
void delete_file_if_exists(const char* path);
// The same, never throwing.
void safe_delete_file_if_exists(const char* path);

} // namespace tq_session
