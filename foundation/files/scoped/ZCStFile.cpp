// ZCStFile: an owned open file.
#include "foundation/files/scoped/ZCStFile.h"

#include "foundation/memory/ZCStConstMemObj.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/files/io/ZUOpenFile.h"

#include <cstring>

namespace zxZefraV9_7
{
namespace FM
{

// Owns one open file reference and passes each operation on it to the open-file functions, keeping
// the result in m_LastErr. A file gets in either through the opening constructor or through
// SetOpened called by a derived class, and the destructor closes it. Whole-content writes all end
// in WriteAll, and whole-content reads size their target from the file, fill it with ReadUpTo and
// then cut it to what arrived. The cursor is shared by all of them and is not rewound first.
ZCStFile::ZCStFile() : m_FileRef(GetInvalidOpenFileRef()) {}

ZCStFile::ZCStFile(const ZCStPath& path, ZEPermitions permission) : m_FileRef(GetInvalidOpenFileRef())
{
    ZTOpenFileType fd = GetInvalidOpenFileRef();
    ZTErr err = OpenFile(path.GetPathRef(), permission, fd);
    SetOpened(fd, path, err);
}

ZCStFile::~ZCStFile()
{
    if (IsValidOpenFileRef(m_FileRef))
        m_LastErr = CloseFile(m_FileRef);
}

// Takes over the descriptor, which the destructor will close. The previous m_FileRef is simply
// overwritten, so this belongs in a constructor, while the object still holds no file.
void ZCStFile::SetOpened(ZTOpenFileType fd, const ZCStPath& path, ZTErr err)
{
    m_FileRef = fd;
    m_LastErr = err;
    m_PathText = path.c_str();
}

bool ZCStFile::IsValidSelf() const
{
    return IsValidOpenFileRef(m_FileRef);
}

ZTErr ZCStFile::SetCursor(int64_t offset, ZEPositionMode mode)
{
    m_LastErr = SetFileCursor(m_FileRef, offset, mode);
    return m_LastErr;
}

uint64_t ZCStFile::GetCursor()
{
    uint64_t position = 0;
    m_LastErr = GetFileCursor(m_FileRef, position);
    // Zero is also the position at the start of the file, so only the last error tells a failure
    // apart.
    return m_LastErr == eNoErr ? position : 0;
}

uint64_t ZCStFile::GetFileSize()
{
    uint64_t size = 0;
    m_LastErr = GetFileSizeFromOpenFileRef(m_FileRef, size);
    return m_LastErr == eNoErr ? size : 0;
}

ZTErr ZCStFile::base_Read(void* buffer, uint64_t count, uint64_t& outRead)
{
    m_LastErr = ReadFromFile(m_FileRef, buffer, count, outRead);
    return m_LastErr;
}

ZTErr ZCStFile::base_Write(const void* buffer, uint64_t count, uint64_t& outWritten)
{
    m_LastErr = WriteToFile(m_FileRef, buffer, count, outWritten);
    return m_LastErr;
}

ZTErr ZCStFile::WriteAll(const void* data, uint64_t count)
{
    // Tested before the count matters, so even an empty text gives an error when no file is open.
    if (!IsValidOpenFileRef(m_FileRef))
        m_LastErr = eFMIllegalOpenFileRef;
    else
        m_LastErr = WriteAllToFile(m_FileRef, data, count);
    return m_LastErr;
}

ZTErr ZCStFile::base_WriteFromString(const char* text)
{
    if (!text)
        return m_LastErr;
    return WriteAll(text, std::strlen(text));
}

ZTErr ZCStFile::base_WriteFromString(const ZCFixedStringBase& text)
{
    return WriteAll(text.c_str(), text.length());
}

ZTErr ZCStFile::base_WriteFromString(const std::string& text)
{
    return WriteAll(text.data(), text.size());
}

ZTErr ZCStFile::base_WriteFromZCStMemObj(const Utils::ZCStConstMemObj& block)
{
    // An empty block is written as zero bytes without asking for its size.
    return WriteAll(block.GetPtr(), block.Empty() ? 0 : block.GetPtrSize());
}

ZTErr ZCStFile::ReadUpTo(char* buffer, uint64_t count, uint64_t& outRead)
{
    outRead = 0;
    while (outRead < count)
    {
        uint64_t got = 0;
        ZTErr err = ReadFromFile(m_FileRef, buffer + outRead, count - outRead, got);
        if (err != eNoErr)
            return err;
        // A read of zero bytes means the end of the file. It ends the loop without an error, so
        // callers must look at outRead to learn how much they got.
        if (got == 0)
            break;
        outRead += got;
    }
    return eNoErr;
}

ZTErr ZCStFile::base_ReadToZCStMemObj(Utils::ZCStMemObj& block)
{
    uint64_t size = 0;
    m_LastErr = GetFileSizeFromOpenFileRef(m_FileRef, size);
    if (m_LastErr != eNoErr)
        return m_LastErr;
    // The block's size is an unsigned long, whose largest value is the limit here. Where that type
    // has 32 bits, a file of 4 GB or more is refused instead of having its size cut.
    if (size > static_cast<uint64_t>(static_cast<unsigned long>(-1)))
        return m_LastErr = eFMFileSizeTooBig;
    if (block.ResizePtr(static_cast<unsigned long>(size)) != eNoErr)
        return m_LastErr = eMemNewFailed;
    if (size == 0)
        return m_LastErr;
    uint64_t got = 0;
    // With a file of 100 bytes and the cursor at 30, 70 bytes arrive and the block is then cut
    // from 100 to 70. After a failed read it keeps the bytes that came before the failure.
    m_LastErr = ReadUpTo(block.GetPtr(), size, got);
    // Started past the beginning, or the file shrank: the block holds only what was read.
    block.ResizePtr(static_cast<unsigned long>(got));
    return m_LastErr;
}

ZTErr ZCStFile::base_ReadToStdString(std::string& text)
{
    uint64_t size = 0;
    m_LastErr = GetFileSizeFromOpenFileRef(m_FileRef, size);
    if (m_LastErr != eNoErr || size == 0)
        return m_LastErr;
    const size_t old = text.size();
    try
    {
        // Room for the whole file is added behind the existing text, which stays as it was if the
        // allocation throws.
        text.resize(old + static_cast<size_t>(size));
    }
    catch (...)
    {
        return m_LastErr = eMemNewFailed;
    }
    uint64_t got = 0;
    m_LastErr = ReadUpTo(&text[old], size, got);
    // Removes the unused room: 5 old characters and a 100-byte file read from position 30 grow to
    // 105, then shrink to 75.
    text.resize(old + static_cast<size_t>(got));
    return m_LastErr;
}

ZTErr ZCStFile::base_SetFileSize(uint64_t size)
{
    m_LastErr = FM::SetFileSize(m_FileRef, size);
    return m_LastErr;
}

} // namespace FM
} // namespace zxZefraV9_7
