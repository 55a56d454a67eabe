// The file record of presets.
#include "framework/model/presets/CPresetsFileInfo.h"

using namespace zxZefraV9_7;

CPresetsFileInfo::CPresetsFileInfo()
    : m_ReadOnly(0), m_Section(ePresetSectionNone), m_Format(ePresetsFormatUnknown)
{
}

// A record made from a path alone fails IsValidPresetFile, because the section starts at none and
// the format at unknown; callers fill in both after construction.
CPresetsFileInfo::CPresetsFileInfo(const FM::ZCStPath& path)
    : m_Path(path), m_ReadOnly(0), m_Section(ePresetSectionNone), m_Format(ePresetsFormatUnknown)
{
}

CPresetsFileInfo::CPresetsFileInfo(const CPresetsFileInfo& other)
    : m_Path(other.m_Path), m_ReadOnly(other.m_ReadOnly), m_Section(other.m_Section),
      m_Format(other.m_Format), m_Text(other.m_Text)
{
}

CPresetsFileInfo& CPresetsFileInfo::operator=(const CPresetsFileInfo& other)
{
    if (this == &other)
        return *this;
    // A source without a path reference empties this path through Clear, so the old path does not
    // survive the assignment.
    if (other.m_Path.GetPathRef())
        m_Path = other.m_Path;
    else
        m_Path.Clear();
    m_ReadOnly = other.m_ReadOnly;
    m_Section = other.m_Section;
    m_Format = other.m_Format;
    m_Text = other.m_Text;
    return *this;
}

CPresetsFileInfo::~CPresetsFileInfo() {}

bool CPresetsFileInfo::IsValidFormat(int format)
{
    return format >= ePresetsFormatOld2 && format <= ePresetsFormatChunk;
}

int CPresetsFileInfo::SwitchFormat(int format)
{
    return format == 1 ? 2 : format == 2 ? 1 : 0;
}

bool CPresetsFileInfo::IsFileFormatSupported() const
{
    // Format 2 passes IsValidFormat but not this test; that gap is how the presets manager
    // recognises a factory file it has to convert first.
    return m_Format >= ePresetsFormatResource && m_Format <= ePresetsFormatChunk;
}

bool CPresetsFileInfo::IsValidPresetFile() const
{
    return m_Path.IsExist() && IsValidFormat(m_Format) && m_Section != ePresetSectionNone;
}

bool CPresetsFileInfo::IsWritable() const
{
    return m_Path.IsWritable();
}

bool CPresetsFileInfo::IsLocked() const
{
    if (!m_Path.IsExist())
        return false;
    // Missing write permission counts as a lock only for a file; a folder that cannot be written
    // is locked only if IsLocked of the path says so.
    return m_Path.IsLocked() || (m_Path.IsFile() && !m_Path.IsWritable());
}

bool CPresetsFileInfo::operator==(const CPresetsFileInfo& other) const
{
    if (!IsValidPresetFile())
        return true;
    if (IsValidPresetFile() != other.IsValidPresetFile() || m_Section != other.m_Section ||
        m_Format != other.m_Format)
        return false;
    return m_Section == ePresetSectionFactory || m_Path == other.m_Path;
}
