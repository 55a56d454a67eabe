// The open-file functions of the file manager: opening with a permission and its exclusive lock,
// creating files with their parent folders, temporary files, reading, writing, cursor and size.
#pragma once

#include "foundation/base/ZTErr.h"
#include "foundation/files/io/ZTOpenFileType.h"
#include "foundation/files/paths/ZTPathType.h"

#include <cstdint>

namespace zxZefraV9_7
{
namespace Utils
{
class ZCStMemObj;
}

namespace FM
{

// How long a writing open waits for another holder's lock before it reports eFMBusyErr.
const int kFileLockWaitMilliseconds = 2000;

ZTOpenFileType GetInvalidOpenFileRef();
bool IsValidOpenFileRef(ZTOpenFileType fd);

// Takes the exclusive whole-file lock of a writing open, retrying without blocking until the wait
// above has passed: 0, eFMBusyErr when another holder keeps it, or the converted refusal.
ZTErr LockOpenFileForWriting(ZTOpenFileType fd);

// out = invalid first. Path not valid: eMemNullPointer; nothing there: eFMFileNotFound; a permission
// outside 0..2: eFMWrongParameters. Writing permissions take the lock (eFMBusyErr when it stays
// held); permission 1 places the cursor at the end.
ZTErr OpenFile(const ZTPathType* path, ZEPermitions permission, ZTOpenFileType& out);

// Creates the parent folders, then opens with the permission (and its lock) creating as the flags say:
// 1 refuses an existing file (eFMFileAllreadyExists), 2 empties it once the lock is held. The file
// ends with exactly the mode's permission bits, whatever the creation mask.
ZTErr CreateAFile(const ZTPathType* path, ZECreateFlags flags, ZEPermitions permission, ZTOpenFileType& out,
                  unsigned short mode = 0644);

// A new file folder/.ZSXXXXXX (the six X replaced by a unique suffix), read-write, mode 0600, no
// writing lock; the folder and its ancestors are created. out path receives the file's path. The file
// counts as its creator's while the descriptor is open: rename it into place before closing it, as a
// closed one is stale and the next creation in that folder (RemoveStaleTempFiles) removes it.
ZTErr CreateTempFile(const ZTPathType* folder, ZTOpenFileType& out, ZTPathType*& outPath);
// The same in the user's temporary folder.
ZTErr CreateTempFile(ZTOpenFileType& out, ZTPathType*& outPath);

// Removes the folder's temporaries (above) whose descriptor no living process holds open; errors are
// passed over (what stays is tried again the next time).
void RemoveStaleTempFiles(const char* folder);

// Invalid: eFMIllegalOpenFileRef; the caller's variable keeps its value.
ZTErr CloseFile(ZTOpenFileType& fd);

// One read (or write) of at most count bytes at the cursor; the number done goes to out (0 at the end
// of the file). A short count is not an error.
ZTErr ReadFromFile(ZTOpenFileType fd, void* buffer, uint64_t count, uint64_t& outRead);
ZTErr WriteToFile(ZTOpenFileType fd, const void* buffer, uint64_t count, uint64_t& outWritten);
// Writes until every byte is written; a write that makes no progress gives eFMWriteFailed.
ZTErr WriteAllToFile(ZTOpenFileType fd, const void* buffer, uint64_t count);

ZTErr GetFileCursor(ZTOpenFileType fd, uint64_t& out);
// A mode outside 0..2: eFMWrongParameters (tested before the reference).
ZTErr SetFileCursor(ZTOpenFileType fd, int64_t offset, ZEPositionMode mode);
ZTErr SetFileSize(ZTOpenFileType fd, uint64_t size);
ZTErr GetFileSizeFromOpenFileRef(ZTOpenFileType fd, uint64_t& out);

// The whole file from its start into the block (an empty file gives an empty block and 0).
ZTErr ReadTheWholeFile(ZTOpenFileType fd, Utils::ZCStMemObj& block);

// An existing file that this process may open for writing. Probes without taking the lock, so a file
// this process (or another) holds for writing does not block the question.
bool IsWritable(const ZTPathType* path);

} // namespace FM
} // namespace zxZefraV9_7
