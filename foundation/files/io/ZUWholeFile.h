// Whole-file reads and writes through memory blocks. A whole-file write goes to a temporary file in
// the same folder that is renamed over the target, so readers see the old or the new contents, never
// a half-written file.
#pragma once

#include "foundation/base/ZTErr.h"
#include "foundation/files/paths/ZTPathType.h"

#include <cstdint>

namespace zxZefraV9_7
{
namespace Utils
{
class ZCStConstMemObj;
class ZCStMemObj;
} // namespace Utils

namespace FM
{

class ZCStPath;

// Replaces the target's contents with the bytes (parents created, permission bits = mode). The
// target's writing lock is held meanwhile, so it waits for (and reports eFMBusyErr on) a writer that
// keeps the file; a symbolic link is written through to the file it names.
ZTErr ReplaceFileContents(const ZTPathType* target, const void* data, uint64_t size,
                          unsigned short mode = 0644);

// The block as the file's whole contents, mode 0644.
ZTErr WriteFileFromZCStMemObj(const ZCStPath& path, const Utils::ZCStConstMemObj& block);

// The file's whole contents into the block: the opening error or the read result.
ZTErr ReadFileToZCStMemObj(const ZCStPath& path, Utils::ZCStMemObj& block);

} // namespace FM
} // namespace zxZefraV9_7
