// ZCStFileReadMemObj: a file mapped read-only.
#include "foundation/files/mapped/ZCStFileReadMemObj.h"

#include "foundation/files/paths/ZCStPath.h"

#include <boost/interprocess/exceptions.hpp>
#include <boost/interprocess/file_mapping.hpp>
#include <boost/interprocess/mapped_region.hpp>

namespace zxZefraV9_7
{
namespace Utils
{

namespace bip = boost::interprocess;

struct ZCStFileReadMemObj::Mapping
{
    bip::file_mapping file;
    bip::mapped_region region;
};

ZCStFileReadMemObj::ZCStFileReadMemObj(const FM::ZCStPath& path) : m_Mapping(new Mapping)
{
    if (path.IsFolder())
        throw bip::interprocess_exception("a folder cannot be mapped");
    m_Mapping->file = bip::file_mapping(path.c_str(), bip::read_only);
    // Zero bytes cannot be mapped: an empty file is an empty block.
    FM::ZCStPath probe(path);
    const unsigned long length = static_cast<unsigned long>(probe.GetFileSize());
    if (length > 0)
    {
        m_Mapping->region = bip::mapped_region(m_Mapping->file, bip::read_only, 0, length);
        m_pData = static_cast<char*>(m_Mapping->region.get_address());
        m_Size = static_cast<unsigned long>(m_Mapping->region.get_size());
    }
}

ZCStFileReadMemObj::~ZCStFileReadMemObj()
{
    // The bytes belong to the mapping, never to the allocator the base would hand them to.
    m_pData = nullptr;
    m_Size = 0;
}

} // namespace Utils
} // namespace zxZefraV9_7
