// ZCStFileWithDefaultValue: a persisted text value.
#include "foundation/files/scoped/ZCStFileWithDefaultValue.h"

#include "foundation/files/scoped/ZCStFileRead.h"
#include "foundation/files/io/ZUWholeFile.h"

#include <cstdio>

namespace zxZefraV9_7
{
namespace FM
{

// Holds a current text beside the text last loaded or saved, and writes the file only when the two
// differ. Both begin as the default, so an untouched default is never written out.
ZCStFileWithDefaultValue::ZCStFileWithDefaultValue(const ZCStPath& path, const std::string& defaultValue)
    : m_Saved(defaultValue), m_Current(defaultValue), m_Path(path)
{
    if (m_Path.IsFile())
    {
        ZCStFileRead file(m_Path);
        std::string content;
        // Content is read into a local string first, so a read that fails halfway leaves the
        // default in place.
        if (file.IsValidSelf() && file.ReadToStdString(content) == eNoErr)
            m_Saved = m_Current = content;
    }
}

ZCStFileWithDefaultValue::~ZCStFileWithDefaultValue()
{
    ZTErr err = Save();
    if (err != eNoErr)
        std::fprintf(stderr, "Could not save \"%s\": %s\n", m_Path.c_str(), ZTErrName(err));
}

ZTErr ZCStFileWithDefaultValue::Save()
{
    if (m_Current == m_Saved)
        return eNoErr;
    ZTErr err = ReplaceFileContents(m_Path.GetPathRef(), m_Current.data(), m_Current.size(), 0644);
    // After a failed write the texts still differ, so a later Save or the destructor tries again.
    if (err == eNoErr)
        m_Saved = m_Current;
    return err;
}

} // namespace FM
} // namespace zxZefraV9_7
