// ZTOpenFileType and the enumerations of opening and creating files: an open file is its POSIX
// descriptor in a pointer-sized value (-1 is invalid).
#pragma once

#include <cstdint>

namespace zxZefraV9_7
{

typedef intptr_t ZTOpenFileType;

// How a file is opened. Writing opens take an exclusive advisory whole-file lock (flock kind) that is
// released when the descriptor closes; reading opens take none and are not stopped by one.
enum ZEPermitions
{
    ePermRead = 0,     // read only, no lock
    ePermWrite = 1,    // write only, locked, cursor at the end after opening (appending)
    ePermReadWrite = 2 // read and write, locked
};

// What creating does when the file exists.
enum ZECreateFlags
{
    eCreateOrOpen = 0,    // open it with its contents unchanged (create it when missing)
    eCreateNew = 1,       // create only when absent: an existing file is refused
    eCreateOrTruncate = 2 // create, or empty an existing file
};

// Where a cursor offset counts from.
enum ZEPositionMode
{
    ePositionFromStart = 0,
    ePositionFromCurrent = 1,
    ePositionFromEnd = 2
};

namespace FM
{
using ::zxZefraV9_7::ZTOpenFileType;
}

} // namespace zxZefraV9_7
