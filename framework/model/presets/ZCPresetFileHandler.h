// ZCPresetFileHandler: one preset file held in memory as an editable list of presets keyed by their
// indices (gaps allowed): rename, insert, duplicate, move, delete, then write back sorted by index.
// Reading never writes; writing keeps what the handler did not list (other plug-ins' presets) in
// its place and writes separators and titles back as such.
#pragma once

#include "framework/model/presets/CPresetInfo.h"
#include "framework/model/presets/SPresetGroupDesc.h"
#include "framework/model/presets/ZSPresetAlgorithmFacts.h"

#include "foundation/base/ZCFixedString.h"
#include "foundation/files/paths/ZCStPath.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
class CXMLTreeBuilder;
} // namespace XML
} // namespace zxZefraV9_7

class CPublicAlg;

enum EPresetMovementDirection
{
    ePresetsMoveDown = 0,
    ePresetsMoveUp = 1
};

class ZCPresetFileHandler
{
public:
    typedef std::vector<uint64_t> IndexVec;
    static constexpr uint64_t kNoIndex = ~uint64_t(0);

    enum EParseKind
    {
        eParseHeaders = 1,
        eParseHeadersAndData = 2
    };

    ZCPresetFileHandler();
    ~ZCPresetFileHandler();
    ZCPresetFileHandler(const ZCPresetFileHandler&) = delete;
    ZCPresetFileHandler& operator=(const ZCPresetFileHandler&) = delete;

    // Loads the file's presets (type '????': the algorithm's); indices as ValidatePresetIndexes gives
    // them. The file is not touched. The listing's error, or 0.
    zxZefraV9_7::ZTErr ReadFromDisk(const CPublicAlg& algorithm, const zxZefraV9_7::FM::ZCStPath& path,
                                    zxZefraV9_7::ZCFourCC type, int parseKind);
    zxZefraV9_7::ZTErr ReadFromDisk(const ZSPresetAlgorithmFacts& algorithm,
                                    const zxZefraV9_7::FM::ZCStPath& path, zxZefraV9_7::ZCFourCC type,
                                    int parseKind);
    // Sorts by index and writes the file whole: presets listed with headers only get their data
    // from the file first; entries of the file the handler did not list stay in their places.
    // -7968 when the file cannot be written (it is then as it was).
    zxZefraV9_7::ZTErr WriteToDisk(const CPublicAlg& algorithm);
    zxZefraV9_7::ZTErr WriteToDisk(const ZSPresetAlgorithmFacts& algorithm);
    // When any entry has no index (separators and titles), every entry gets its place in the list as
    // its index, so that each index names one entry; true when any had none. Memory only.
    bool ValidatePresetIndexes();

    bool IsEmptyPreset(uint64_t index) const;
    CPresetInfo* GetPresetByIndex(uint64_t index) const;
    // 0 and the name; -4003 and an empty text when no preset has the index.
    zxZefraV9_7::ZTErr GetPresetNameByIndex(uint64_t index, zxZefraV9_7::ZCFixedStringBase& name) const;
    CPresetInfo* GetFirstPreset() const;
    uint64_t GetIndexOfLastPreset() const;
    // The place in the list of the preset with the index, or -1.
    int64_t ComputeOffsetFromIndex(uint64_t index) const;

    void PresetRename(uint64_t index, const char* name);
    void ShiftPresetsTillNextEmptyIndex(uint64_t index, int direction);
    // The handler owns the preset from then on.
    void Insert(uint64_t index, CPresetInfo* preset);
    void Duplicate(const IndexVec& indices, uint64_t index);
    void Move(const IndexVec& indices, uint64_t index);
    void Delete(uint64_t index);
    void Delete(const IndexVec& indices);

    const zxZefraV9_7::FM::ZCStPath& GetPath() const { return m_Path; }
    const CPresetInfoPtrVec& GetPresets() const { return m_Presets; }

private:
    void Clear();
    static uint64_t IndexOf(const CPresetInfo* preset) { return static_cast<uint64_t>(preset->m_Index); }
    // Takes the preset with the index out of the list (null when none).
    CPresetInfo* Extract(uint64_t index);

    zxZefraV9_7::FM::ZCStPath m_Path;
    zxZefraV9_7::ZCFixedString<255> m_Name;
    std::vector<SPresetGroupDesc> m_SubGroups;
    CPresetInfoPtrVec m_Presets;

    // The file as read, to write back what the handler does not list.
    std::unique_ptr<zxZefraV9_7::XML::CXMLElement> m_FileRoot;
    std::unique_ptr<zxZefraV9_7::XML::CXMLTreeBuilder> m_FileBuilder;
    // The elements of the file the handler listed (its own places in the file).
    std::set<const zxZefraV9_7::XML::CXMLElement*> m_OwnElements;
    // Presets listed with headers only, and the element their data are in.
    std::map<const CPresetInfo*, const zxZefraV9_7::XML::CXMLElement*> m_DataSources;
};
