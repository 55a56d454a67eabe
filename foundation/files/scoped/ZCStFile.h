// ZCStFile: the scope object of an open file; closes it in its destructor. The derived classes
// ZCStFileRead, ZCStFileWrite and ZCStFileCreate expose the reading and writing members they allow.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/files/io/ZTOpenFileType.h"
#include "foundation/files/paths/ZTPathType.h"
#include "foundation/base/ZUValidatable.h"

#include <cstdint>
#include <string>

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

class ZCStFile : public ZUValidatable
{
public:
    // No file, error 0.
    ZCStFile();
    // OpenFile with the permission; error = its result.
    ZCStFile(const ZCStPath& path, ZEPermitions permission);
    ZCStFile(const ZCStFile&) = delete;
    ZCStFile& operator=(const ZCStFile&) = delete;
    // Closes a valid reference.
    ~ZCStFile() override;

    ZTOpenFileType GetFileRef() const { return m_FileRef; }
    // The text of the path it was opened with, for display.
    const char* GetPathText() const { return m_PathText.c_str(); }
    // The reference is valid.
    bool IsValidSelf() const override;

    // Each member that touches the file keeps its result as the last error and returns it; a file that
    // is not open answers eFMIllegalOpenFileRef.
    ZTErr SetCursor(int64_t offset, ZEPositionMode mode);
    // 0 on failure.
    uint64_t GetCursor();
    uint64_t GetFileSize();

protected:
    ZTErr base_Read(void* buffer, uint64_t count, uint64_t& outRead);
    ZTErr base_Write(const void* buffer, uint64_t count, uint64_t& outWritten);
    // The writes below write every byte (or fail): a short write is never reported as success.
    // A null text writes nothing and returns the current error.
    ZTErr base_WriteFromString(const char* text);
    ZTErr base_WriteFromString(const ZCFixedStringBase& text);
    ZTErr base_WriteFromString(const std::string& text);
    ZTErr base_WriteFromZCStMemObj(const Utils::ZCStConstMemObj& block);
    // From the cursor: the block is sized to the file and holds what could be read.
    ZTErr base_ReadToZCStMemObj(Utils::ZCStMemObj& block);
    // From the cursor: the string grows by what could be read.
    ZTErr base_ReadToStdString(std::string& text);
    ZTErr base_SetFileSize(uint64_t size);

    // Used by ZCStFileCreate.
    void SetOpened(ZTOpenFileType fd, const ZCStPath& path, ZTErr err);

private:
    ZTErr WriteAll(const void* data, uint64_t count);
    // Reads up to count bytes, as many reads as it takes.
    ZTErr ReadUpTo(char* buffer, uint64_t count, uint64_t& outRead);

    ZTOpenFileType m_FileRef;
    ZCFixedString<kMaxPathLength> m_PathText;
};

} // namespace FM
} // namespace zxZefraV9_7
