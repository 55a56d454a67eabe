// ZCStFileRead: a file opened for reading.
#include "foundation/files/scoped/ZCStFileRead.h"

namespace zxZefraV9_7
{
namespace FM
{

ZCStFileRead::ZCStFileRead(const ZCStPath& path) : ZCStFile(path, ePermRead) {}

ZCStFileRead::~ZCStFileRead() = default;

} // namespace FM
} // namespace zxZefraV9_7
