// CPresetsFileInfo: where a preset or a list of presets comes from: the file, its section of the
// presets manager, its format, and for chunk presets the chunk text itself.
#pragma once

#include "foundation/files/paths/ZCStPath.h"

#include <cstdint>
#include <string>

enum EPresetSection
{
    ePresetSectionNone = 0,
    ePresetSectionUser = 1,
    ePresetSectionFactory = 2,
    ePresetSectionDynamicFactory = 3,
    ePresetSectionDefault = 4,
    ePresetSectionChunkBothSetups = 5,
    ePresetSectionChunkCurrentSetup = 6
};

enum EPresetsFormat
{
    ePresetsFormatUnknown = 0,
    ePresetsFormatOld1 = 1,
    ePresetsFormatOld2 = 2,
    ePresetsFormatResource = 3, // a "Presets" resource of a resource container (read only)
    ePresetsFormatXML = 4,      // an XML preset file
    ePresetsFormatChunk = 5     // the chunk text, kept in the record
};

class CPresetsFileInfo
{
public:
    CPresetsFileInfo();
    // Read-only 0, section 0, format 0.
    explicit CPresetsFileInfo(const zxZefraV9_7::FM::ZCStPath& path);
    CPresetsFileInfo(const CPresetsFileInfo& other);
    CPresetsFileInfo& operator=(const CPresetsFileInfo& other);
    virtual ~CPresetsFileInfo();

    // 2 to 5.
    static bool IsValidFormat(int format);
    // 1 and 2 exchanged; anything else 0.
    static int SwitchFormat(int format);

    // Format 3 to 5.
    bool IsFileFormatSupported() const;
    // The path exists, the format is 2 to 5 and the section is not 0.
    bool IsValidPresetFile() const;
    bool IsWritable() const;
    // The file's immutable flag, or no permission to write an existing file.
    bool IsLocked() const;

    // True when this record names no valid file; otherwise the same validity, section and format,
    // and the same path unless both are factory presets.
    bool operator==(const CPresetsFileInfo& other) const;
    bool operator!=(const CPresetsFileInfo& other) const { return !(*this == other); }

    zxZefraV9_7::FM::ZCStPath m_Path;
    int32_t m_ReadOnly;
    EPresetSection m_Section;
    EPresetsFormat m_Format;
    std::string m_Text;
};
