// ZCStFileReadMemObj: a whole file mapped read-only into memory, so parsers can read it in place.
// GetPtr and GetPtrSize give the mapped bytes; the destructor unmaps and closes.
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

class ZCStFileReadMemObj : public ZCStConstMemObj
{
public:
    // Maps the whole file. Throws boost::interprocess::interprocess_exception when the file cannot be
    // opened or mapped (nothing stays open then). An empty file gives an empty block.
    explicit ZCStFileReadMemObj(const FM::ZCStPath& path);
    ZCStFileReadMemObj(const ZCStFileReadMemObj&) = delete;
    ZCStFileReadMemObj& operator=(const ZCStFileReadMemObj&) = delete;
    ~ZCStFileReadMemObj();

private:
    struct Mapping;
    std::unique_ptr<Mapping> m_Mapping;
};

} // namespace Utils
} // namespace zxZefraV9_7
