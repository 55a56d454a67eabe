// The shell's log lines go through the engine's log with the calling file's name and line.
#pragma once

#include "engineapi/TQCApi.h"

#include <wx/string.h>

#include <cstring>

// The file's own name, without its folders.
inline const char* TQSourceName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

#define TQ_SHELL_LOG(engine, level, text)                                                                    \
    TQCLogString((engine), (level), wxString(text).utf8_str(), TQSourceName(__FILE__), __LINE__)
