// File helpers used when a session database file is replaced or deleted.
#pragma once

namespace tq_session
{

// Adds owner read and write permission to the file's mode (group and other bits stay as they are);
// returns chmod's result (-1 also when the file cannot be examined).
int enable_read_write_attribute_on_file(const char* path);
// Deletes the file when it exists, after making it writable for its owner; throws on failure.
void delete_file_if_exists(const char* path);
// The same, never throwing.
void safe_delete_file_if_exists(const char* path);

} // namespace tq_session
