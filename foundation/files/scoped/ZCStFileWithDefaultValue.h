// ZCStFileWithDefaultValue: a text value persisted in a small file of its own. It reads the file when
// made (the default when there is none) and writes the value back when it has changed.
#pragma once

#include "foundation/files/paths/ZCStPath.h"

#include <string>

namespace zxZefraV9_7
{
namespace FM
{

class ZCStFileWithDefaultValue
{
public:
    // Saved and current text = the file's whole content when the path is a readable file, else the
    // default.
    ZCStFileWithDefaultValue(const ZCStPath& path, const std::string& defaultValue);
    ZCStFileWithDefaultValue(const ZCStFileWithDefaultValue&) = delete;
    ZCStFileWithDefaultValue& operator=(const ZCStFileWithDefaultValue&) = delete;
    // Saves a changed value; a failure is reported on the standard error stream (there is no caller
    // left to return it to; call Save to handle it).
    ~ZCStFileWithDefaultValue();

    const std::string& GetValue() const { return m_Current; }
    void SetValue(const std::string& value) { m_Current = value; }

    // Writes the current text when it differs from the saved one (the file is replaced whole, mode
    // 0644, parents created): 0 or the failure. The saved text follows only a successful write.
    ZTErr Save();

private:
    std::string m_Saved;
    std::string m_Current;
    ZCStPath m_Path;
};

} // namespace FM
} // namespace zxZefraV9_7
