// sPluginSpecific: one plug-in-specific data block of a preset: a tagged, typed payload with a menu
// text and named descriptors, stored in the preset's XML, in a data file beside the preset file, and
// optionally mirrored in a cache file.
#pragma once

#include "framework/model/presets/ZUPluginSpecificTypes.h"

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZCFixedStringPair.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/memory/ZCStMemObj.h"
#include "engineshared/utils/CXMLable.h"

#include <cstdint>
#include <vector>

typedef zxZefraV9_7::ZCFixedStringPair<63, 127> ZCDescriptorPair;
typedef std::vector<ZCDescriptorPair> ZCDescriptorVec;

class sPluginSpecific : public CXMLable
{
public:
    // Flags bit 0: the block is loaded together with the preset's parameters.
    static constexpr uint32_t kLoadWithParams = 0x1;
    // Storage flags.
    static constexpr uint32_t kStorageCache = 0x1;
    static constexpr uint32_t kStorageFile = 0x2;
    static constexpr uint32_t kStorageLoadOnFirstUse = 0x4;

    sPluginSpecific();
    // The tag text becomes tag name and menu text. CompressedBase64 compresses the bytes (with
    // correction eSwap32BitWords the whole 32-bit words swapped, trailing bytes as they are);
    // XMLObject takes the pointer as its own element (a CXMLElement*, deleted with the block); other
    // types copy the bytes.
    sPluginSpecific(const void* data, unsigned long length, const char* tag, int32_t id,
                    EPluginSpecificDataTypes type, EEndianityCorrection correction = eNoEndianityCorrection);
    // Copies tag, menu text, id, flags, load flag, type, descriptors, bytes and a deep copy of the
    // element; storage flags, side-file names and the base path start empty.
    sPluginSpecific(const sPluginSpecific& other);
    sPluginSpecific& operator=(const sPluginSpecific& other);
    ~sPluginSpecific() override;

    const zxZefraV9_7::ZCFixedString<63>& GetTagName() const { return m_TagName; }
    void SetTagName(const char* name) { m_TagName = name; }
    const zxZefraV9_7::ZCFixedString<63>& GetMenuItemString() const { return m_MenuItemString; }
    void SetMenuItemString(const char* text) { m_MenuItemString = text; }
    int32_t GetID() const { return m_ID; }
    void SetID(int32_t id) { m_ID = id; }
    EPluginSpecificDataTypes GetDataType() const { return m_DataType; }
    zxZefraV9_7::XML::CXMLElement* GetXMLData() const { return m_XMLData; }
    unsigned long GetDataSize() const { return m_Data.GetPtrSize(); }
    // The payload bytes, read first when the block loads on first use and holds none yet.
    zxZefraV9_7::Utils::ZCStMemObj& GetData();
    const zxZefraV9_7::Utils::ZCStMemObj& GetLoadedData() const { return m_Data; }

    uint32_t GetFlags() const { return m_Flags; }
    void SetFlags(uint32_t flags) { m_Flags = flags; }
    bool GetLoadFlag() const { return m_Load; }
    void SetLoadFlag(bool load) { m_Load = load; }
    uint32_t GetStorageFlags() const { return m_StorageFlags; }
    // A file or cache name that is not a plain name (IsPlainSideFileName) is refused: false, and the
    // block keeps its storage as it was.
    bool SetDataFileName(const char* name);
    bool SetCacheName(const char* name);
    void SetLoadOnFirstUse(bool jit);
    const zxZefraV9_7::ZCFixedString<63>& GetFileName() const { return m_FileName; }
    const zxZefraV9_7::ZCFixedString<63>& GetCacheName() const { return m_CacheName; }
    const zxZefraV9_7::FM::ZCStPath& GetBasePath() const { return m_BasePath; }
    void SetBasePath(const zxZefraV9_7::FM::ZCStPath& path) { m_BasePath = path; }

    // Appended; names may repeat.
    void AddDescriptor(const char* name, const char* value);
    void AddDescriptor(const char* name, const zxZefraV9_7::ZCFixedStringBase& value)
    {
        AddDescriptor(name, value.c_str());
    }
    // The value of the first descriptor of exactly that name; false (out unchanged) when none.
    bool GetDescriptor(const char* name, zxZefraV9_7::ZCFixedStringBase& out) const;
    const ZCDescriptorVec& GetDescriptors() const { return m_Descriptors; }

    // Tag names, ids and types equal.
    bool operator==(const sPluginSpecific& other) const;
    bool operator!=(const sPluginSpecific& other) const { return !(*this == other); }
    // Also menu texts, payload sizes, descriptors and the payloads themselves.
    static bool IsSameData(const sPluginSpecific& a, const sPluginSpecific& b);

    // Fills the parent (the "PluginSpecific" element the presets code made): metadata, then "Data".
    void WriteToXML(zxZefraV9_7::XML::CXMLElement* parent) const override;
    void WriteToXML_MetaData(zxZefraV9_7::XML::CXMLElement* parent) const;
    // The "Data" element; the payload goes to the data file instead when the block keeps one.
    zxZefraV9_7::XML::CXMLElement* WriteToXML_Data() const;
    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* parent) override;
    void ReadFromXML_MetaData(const zxZefraV9_7::XML::CXMLElement* parent);
    // The payload from the first "Data" child, when the load flag is set and the type has one.
    zxZefraV9_7::ZTErr ReadFromXML_Data(const zxZefraV9_7::XML::CXMLElement* parent);
    // The payload from the cache file, the data file or the element, in that order of preference.
    zxZefraV9_7::ZTErr ReadFromXML_One_Data(const zxZefraV9_7::XML::CXMLElement* data);
    zxZefraV9_7::ZTErr ReadDataFromXMLElement(const zxZefraV9_7::XML::CXMLElement* data);

    // The payload as the data file's text, written whole (beside and renamed over the file).
    zxZefraV9_7::ZTErr WriteDataToTextFile(const zxZefraV9_7::FM::ZCStPath& path) const;
    zxZefraV9_7::ZTErr ReadDataFromTextFile(const zxZefraV9_7::FM::ZCStPath& path);
    zxZefraV9_7::ZTErr ReadDataFromBinaryFile(const zxZefraV9_7::FM::ZCStPath& path);

    // base + "." + name + "." + extension, in the base path's folder. eFMIllegalPathRef without a base
    // path; eFMWrongParameters for a name that is not plain.
    zxZefraV9_7::ZTErr CreateFileNameWithTag(const char* name, const char* extension,
                                             zxZefraV9_7::FM::ZCStPath& out) const;
    // The data file: base.file.data.
    zxZefraV9_7::ZTErr CreatePathToData(zxZefraV9_7::FM::ZCStPath& out) const;
    // The cache file standing for base.cache.cache.
    zxZefraV9_7::ZTErr CreatePathToCache(zxZefraV9_7::FM::ZCStPath& out) const;

private:
    void CopyContents(const sPluginSpecific& other);
    void SetPayloadText(const std::string& text);
    std::string PayloadText() const;

    uint32_t m_Flags;
    zxZefraV9_7::ZCFixedString<63> m_TagName;
    zxZefraV9_7::ZCFixedString<63> m_MenuItemString;
    int32_t m_ID;
    EPluginSpecificDataTypes m_DataType;
    zxZefraV9_7::Utils::ZCStMemObj m_Data;
    zxZefraV9_7::XML::CXMLElement* m_XMLData;
    ZCDescriptorVec m_Descriptors;
    bool m_Load;
    uint32_t m_StorageFlags;
    zxZefraV9_7::ZCFixedString<63> m_FileName;
    zxZefraV9_7::ZCFixedString<63> m_CacheName;
    zxZefraV9_7::FM::ZCStPath m_BasePath;
};
