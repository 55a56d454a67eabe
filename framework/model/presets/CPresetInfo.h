// CPresetInfo: one preset: its file record, its header (name, flags, group, plug-in, texts, index,
// type, resource) and its setup blocks, with the access to the plug-in-specific blocks inside them.
#pragma once

#include "framework/model/presets/CPresetsFileInfo.h"
#include "framework/model/types/EPluginSetup.h"
#include "framework/model/presets/ZUPluginSpecificTypes.h"

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZCFourCC.h"
#include "foundation/base/ZTErr.h"

#include <cstdint>
#include <map>
#include <vector>

namespace zxZefraV9_7
{
namespace Utils
{
class ZCStMemObj;
} // namespace Utils

namespace XML
{
class CXMLElement;
} // namespace XML

} // namespace zxZefraV9_7

struct sPresetData;
class sPluginSpecific;

typedef std::vector<sPresetData*> sPresetDataPtrVec;
typedef std::map<zxZefraV9_7::ZCFixedString<63>, int> ZCPluginSpecificIndexMap;

class CPresetInfo : public CPresetsFileInfo
{
public:
    enum EFlags
    {
        eSeparatorFlag = 0x01,
        eTitleFlag = 0x02,
        eLockedFlag = 0x04,
        eDisabledFlag = 0x08,
        eReadOnlyFlag = 0x10
    };

    // '????': no generic type given.
    static constexpr uint32_t kNoGenericType = 0x3F3F3F3F;

    CPresetInfo();
    // The file record copied, every other field at its default.
    explicit CPresetInfo(const CPresetsFileInfo& file);
    // Every field; setup blocks copied deeply.
    CPresetInfo(const CPresetInfo& other);
    CPresetInfo& operator=(const CPresetInfo& other);
    CPresetInfo& operator=(const CPresetsFileInfo& file);
    ~CPresetInfo() override;

    // As assignment, but the setup blocks are exchanged with the other's instead of copied.
    void TakeOver(CPresetInfo& other);
    // Deletes the setup blocks and sets every field of the preset (not of the file record) to its
    // default.
    void MembersDefaults();
    void ClearPresetData();
    // Appends deep copies.
    void CopyPresetData(const sPresetDataPtrVec& blocks);

    bool IsSeperator() const { return (m_Flags & eSeparatorFlag) != 0; }
    bool IsDummyTitle() const { return (m_Flags & eTitleFlag) != 0; }
    bool IsDisabled() const { return (m_Flags & eDisabledFlag) != 0; }
    bool IsReadOnly() const { return (m_Flags & eReadOnlyFlag) != 0 || m_ReadOnly != 0; }
    bool IsLocked() const { return CPresetsFileInfo::IsLocked() || (m_Flags & eLockedFlag) != 0; }

    // The first block whose setup equals the given one or is -1; null when none.
    sPresetData* SetupPresetData(EPluginSetup setup);
    const sPresetData* GetSetupPresetData(EPluginSetup setup) const;
    unsigned long GetNumPluginSpecificData(EPluginSetup setup) const;
    // Every block's load flag, and every plug-in-specific block's.
    void SetAllLoadFlags(bool load);

    // Ordering by resource id.
    static bool CompareIDs(const CPresetInfo& a, const CPresetInfo& b);
    static bool CompareIDsPtr(const CPresetInfo* a, const CPresetInfo* b);
    // The same name, and a is neither a separator nor a title.
    static bool IsSamePresetName(const CPresetInfo& a, const CPresetInfo& b);
    // Same resource id, resource type, name and file record; with compareData also each of a's
    // blocks the same data as b's block at its place.
    static bool IsSamePreset(const CPresetInfo& a, const CPresetInfo& b, bool compareData);
    static bool IsSameSpecificPreset(const CPresetInfo& a, const CPresetInfo& b);

    // ----- plug-in-specific blocks of the block for a setup
    sPluginSpecific* FindPluginSpecific_Index(long position, EPluginSetup setup);
    // The last block with that id.
    sPluginSpecific* FindPluginSpecific_Tag(int32_t id, EPluginSetup setup);
    // The first block with that tag name.
    sPluginSpecific* FindPluginSpecific_Tag(const char* tagName, EPluginSetup setup);

    // The payload into a buffer of a size: CompressedBase64 is expanded into it (with correction
    // eSwap32BitWords the whole words produced are swapped); the others are copied and need a buffer
    // at least as large. produced, when given, receives the bytes written. -7960 without a block,
    // -7961 for a buffer too small, -7969 for compressed data zlib cannot expand.
    zxZefraV9_7::ZTErr GetPluginSpecificData_Index(long position, void* buffer, unsigned long size,
                                                   EEndianityCorrection correction, EPluginSetup setup,
                                                   unsigned long* produced = nullptr);
    zxZefraV9_7::ZTErr GetPluginSpecificData_Tag(int32_t id, void* buffer, unsigned long size,
                                                 EEndianityCorrection correction, EPluginSetup setup,
                                                 unsigned long* produced = nullptr);
    zxZefraV9_7::ZTErr GetPluginSpecificData_Tag(const char* tagName, void* buffer, unsigned long size,
                                                 EPluginSetup setup, unsigned long* produced = nullptr);
    // The payload as text (BufferString and CharacterData only, else -7969; -7960 when empty).
    zxZefraV9_7::ZTErr GetPluginSpecificData_Index(long position, zxZefraV9_7::ZCFixedStringBase& text,
                                                   EPluginSetup setup);
    zxZefraV9_7::ZTErr GetPluginSpecificData_Tag(int32_t id, zxZefraV9_7::ZCFixedStringBase& text,
                                                 EPluginSetup setup);
    zxZefraV9_7::ZTErr GetPluginSpecificData_Tag(const char* tagName, zxZefraV9_7::ZCFixedStringBase& text,
                                                 EPluginSetup setup);
    // The bytes (number types, BufferString, CharacterData; others -7969).
    zxZefraV9_7::ZTErr GetPluginSpecificData_Index(long position, zxZefraV9_7::Utils::ZCStMemObj& bytes,
                                                   EPluginSetup setup);
    // The block's element (XMLObject; -7960 when it has none; other types leave the pointer alone).
    zxZefraV9_7::ZTErr GetPluginSpecificData_Index(long position, zxZefraV9_7::XML::CXMLElement*& element,
                                                   EPluginSetup setup);
    zxZefraV9_7::ZTErr GetPluginSpecificData_Tag(int32_t id, zxZefraV9_7::XML::CXMLElement*& element,
                                                 EPluginSetup setup);
    zxZefraV9_7::ZTErr GetPluginSpecificData_Tag(const char* tagName, zxZefraV9_7::XML::CXMLElement*& element,
                                                 EPluginSetup setup);

    zxZefraV9_7::ZCFixedString<255> GetPluginSpecificDescriptor_Index(const char* name, long position,
                                                                      EPluginSetup setup);
    zxZefraV9_7::ZCFixedString<255> GetPluginSpecificDescriptor_Tag(const char* name, int32_t id,
                                                                    EPluginSetup setup);
    zxZefraV9_7::ZTErr AddPluginSpecifcDescriptor_Index(long position, const char* name, const char* value,
                                                        EPluginSetup setup);
    zxZefraV9_7::ZTErr AddPluginSpecifcDescriptor_Tag(int32_t id, const char* name, const char* value,
                                                      EPluginSetup setup);
    zxZefraV9_7::ZTErr SetPluginSpecificMenuItemString_Index(long position, const char* text,
                                                             EPluginSetup setup);
    zxZefraV9_7::ZCFixedString<255> GetPluginSpecificMenuItemString_Index(long position, EPluginSetup setup);
    zxZefraV9_7::ZCFixedString<255> GetPluginSpecificName_Index(long position, EPluginSetup setup);
    zxZefraV9_7::ZCFixedString<255> GetPluginSpecificName_Tag(int32_t id, EPluginSetup setup);
    ZCPluginSpecificIndexMap GetPluginSpecificIndexMap(EPluginSetup setup) const;

    // A new block from the data into the first block of the setup; -7959 (and nothing added) when
    // that block has one with the id already.
    zxZefraV9_7::ZTErr AddPluginSpecifcData(const void* data, unsigned long length, const char* tagName,
                                            int32_t id, EPluginSpecificDataTypes type, EPluginSetup setup,
                                            EEndianityCorrection correction = eNoEndianityCorrection);
    zxZefraV9_7::ZTErr AddPluginSpecifcFlag(const char* tagName, int flagNumber, EPluginSetup setup);
    zxZefraV9_7::ZTErr RemovePluginSpecificData(long position, EPluginSetup setup);

    // The payload getters of one block.
    static zxZefraV9_7::ZTErr GetPluginSpecificData(sPluginSpecific* block, void* buffer, unsigned long size,
                                                    EEndianityCorrection correction, unsigned long* produced);
    static zxZefraV9_7::ZTErr GetPluginSpecificData(sPluginSpecific* block,
                                                    zxZefraV9_7::ZCFixedStringBase& text);
    static zxZefraV9_7::ZTErr GetPluginSpecificData(sPluginSpecific* block,
                                                    zxZefraV9_7::Utils::ZCStMemObj& bytes);
    static zxZefraV9_7::ZTErr GetPluginSpecificData(sPluginSpecific* block,
                                                    zxZefraV9_7::XML::CXMLElement*& element);

    sPresetDataPtrVec m_PresetData;
    zxZefraV9_7::ZCFixedString<127> m_Name;
    uint32_t m_Flags;
    zxZefraV9_7::ZCFixedString<15> m_Version;
    zxZefraV9_7::ZCFixedString<127> m_Group;
    zxZefraV9_7::ZCFixedString<127> m_PluginName;
    zxZefraV9_7::ZCFixedString<63> m_PluginVersion;
    zxZefraV9_7::ZCFixedString<127> m_InfoString;
    zxZefraV9_7::ZCFixedString<15> m_ActiveSetup;
    zxZefraV9_7::ZCFixedString<511> m_MessageToShell;
    int64_t m_Index;
    zxZefraV9_7::ZCFourCC m_GenericType;
    zxZefraV9_7::ZCFixedString<31> m_ResType;
    int16_t m_ResID;

private:
    void CopyHeader(const CPresetInfo& other);
};

typedef std::vector<CPresetInfo*> CPresetInfoPtrVec;

// Deletes every preset of the list and empties it.
void ClearPresetInfoPtrVec(CPresetInfoPtrVec& presets);
