// ZCStFileWrite: a file opened for writing.
#include "foundation/files/scoped/ZCStFileWrite.h"

namespace zxZefraV9_7
{
namespace FM
{

ZCStFileWrite::ZCStFileWrite(const ZCStPath& path, ZEPermitions permission) : ZCStFile(path, permission) {}

ZCStFileWrite::~ZCStFileWrite() = default;

} // namespace FM
} // namespace zxZefraV9_7
