// Small system utilities: tick and second counts, sleeping, the process id, the utilities' start-up
// flags, text hashes, the date-and-time text, copies of raw blocks, Finder flags, the alert sound and
// opening a path as the desktop would.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZTErr.h"
#include "foundation/memory/ZUMemory.h"

#include <cstdint>
#include <iosfwd>

namespace zxZefraV9_7
{
namespace FM
{
class ZCStPath;
}

namespace Utils
{

// The time of day (UMicroseconds) in sixtieths of a second: whole, or with the fraction.
uint64_t GetTickCount();
double GetTickExact();
// The same time in seconds, with the fraction.
double GetSecondsCount();
// Sleeps that many milliseconds.
void Sleep(unsigned long milliseconds);

long GetCurrentProcessID();
// Writes nothing; returns the stream.
std::ostream& ReportProcessMemory(std::ostream& out);

// The utilities' start-up flags, set once by the engine's managers initialiser.
void Init(uint64_t flags);
uint64_t GetInitFlags();

// The hash the collation facet of the global locale computes for the text.
ZTErr GetHashFromString(const ZCFixedString<127>& text, long& out);
// The local date and time as ctime writes it ("Mon Dec 15 10:02:03 2014", 24 characters) without its
// line feed, cut at the output's capacity. Always 0.
ZTErr GetCurrentDateAndTimeString(ZCFixedStringBase& out);
// out = null; for a source and a size that are not 0, a new zero-filled block holding a copy of the
// bytes (null when there is no memory). Always 0.
ZTErr DuplicateZTPtr(const void* source, std::size_t size, ZTPtr& out);

// This system keeps no Finder flags: an existing path gives 0 and nothing changes; a missing one
// eFMFileNotFound, an empty one eFMIllegalPathRef.
ZTErr SetFinderFlags(const FM::ZCStPath& path, uint16_t flags, uint16_t mask);

// Plays the desktop's alert sound (nothing without a display).
void DefaultSystemBeep();
// Opens the path as the desktop would: an executable file is started (directly, without a shell),
// anything else is opened with its default application. 0; eFMFileNotFound for a path where
// nothing exists, eFMIllegalPathRef for an empty one, the launch's error otherwise.
ZTErr LaunchFromPath(const FM::ZCStPath& path);
// Starts the program with the arguments (argv[0] first, null-terminated) in a session of its own,
// standard input from /dev/null, no shell; searched on PATH when the name has no slash. The child is
// reaped when it ends without holding the caller. eNoErr once it runs, eFMOpenFailed when it cannot
// be started (not found, not executable).
ZTErr SpawnDetached(const char* program, const char* const* arguments);

} // namespace Utils
} // namespace zxZefraV9_7
