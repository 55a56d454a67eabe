// ZCStFileWriteMemObj: a new file of a given size mapped read-write into memory; bytes written through
// GetPtr reach the file. The destructor unmaps and closes.
#pragma once

#include "foundation/memory/ZCStConstMemObj.h"

#include <memory>

namespace zxZefraV9_7
{
namespace FM
{
class ZCStPath;
}

namespace Utils
{

class ZCStFileWriteMemObj : public ZCStConstMemObj
{
public:
    // Creates or empties the file (parents created, mode 0644), sets its length to size and maps it.
    // Throws boost::interprocess::interprocess_exception when the file cannot be created or mapped.
    // Size 0 gives an empty file and an empty block.
    ZCStFileWriteMemObj(const FM::ZCStPath& path, unsigned long size);
    ZCStFileWriteMemObj(const ZCStFileWriteMemObj&) = delete;
    ZCStFileWriteMemObj& operator=(const ZCStFileWriteMemObj&) = delete;
    ~ZCStFileWriteMemObj();

private:
    struct Mapping;
    std::unique_ptr<Mapping> m_Mapping;
};

} // namespace Utils
} // namespace zxZefraV9_7
