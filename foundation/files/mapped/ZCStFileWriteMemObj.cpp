// ZCStFileWriteMemObj: a new file mapped read-write.
#include "foundation/files/mapped/ZCStFileWriteMemObj.h"

#include "foundation/files/scoped/ZCStFileCreate.h"
#include "foundation/files/paths/ZCStPath.h"

#include <boost/interprocess/exceptions.hpp>
#include <boost/interprocess/file_mapping.hpp>
#include <boost/interprocess/mapped_region.hpp>

namespace zxZefraV9_7
{
namespace Utils
{

namespace bip = boost::interprocess;

// Creates a file of a fixed size and exposes its bytes through a read-write mapping. The
// constructor creates and sizes the file, then maps it and points the base's m_pData and m_Size at
// the region. The destructor body clears both before m_Mapping is released and the base is
// destroyed.
struct ZCStFileWriteMemObj::Mapping
{
    bip::file_mapping file;
    // Members are destroyed in reverse order, so the region is unmapped before the file handle
    // goes.
    bip::mapped_region region;
};

ZCStFileWriteMemObj::ZCStFileWriteMemObj(const FM::ZCStPath& path, unsigned long size)
    : m_Mapping(new Mapping)
{
    {
        FM::ZCStFileCreate file(path, eCreateOrTruncate, ePermReadWrite, 0644);
        if (file.GetLastErr() != eNoErr || !file.IsValidSelf())
            throw bip::interprocess_exception("the file cannot be created");
        // The length must be set before mapping: touching mapped pages past the end of a file
        // raises SIGBUS.
        if (file.SetFileSize(size) != eNoErr)
            throw bip::interprocess_exception("the file cannot be given its size");
    }
    m_Mapping->file = bip::file_mapping(path.c_str(), bip::read_write);
    if (size > 0)
    {
        m_Mapping->region = bip::mapped_region(m_Mapping->file, bip::read_write, 0, size);
        m_pData = static_cast<char*>(m_Mapping->region.get_address());
        m_Size = static_cast<unsigned long>(m_Mapping->region.get_size());
    }
}

ZCStFileWriteMemObj::~ZCStFileWriteMemObj()
{
    // The bytes belong to the mapping, never to the allocator the base would hand them to.
    m_pData = nullptr;
    m_Size = 0;
}

} // namespace Utils
} // namespace zxZefraV9_7
