// The recent-session store's check before the configuration class reads it: the store holds only
// "fileN=path" lines (the file history's keys), and anything else marks it as damaged.
#pragma once

#include <cstddef>
#include <string>

// The longest store that is read; a longer one counts as damaged.
inline constexpr size_t kRecentSessionStoreMaxBytes = 64 * 1024;

// True when the bytes are a store the configuration class reads as written: UTF-8 text (a UTF-8
// byte-order mark allowed) without NUL, of blank lines, comments (";" or "#") and "name=value" lines
// whose name is letters, digits and "_", each ended by "\n", "\r\n" or "\r". An empty store is
// readable.
bool TQIsReadableRecentSessionStore(const std::string& bytes);
