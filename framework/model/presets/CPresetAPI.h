// CPresetAPI: the file-level operations on preset files: create, list with the compatibility test,
// read one preset, add or replace one, write all, remove one. Every write replaces the file whole
// (written beside it and renamed over it), so a failed write leaves the old file as it was.
#pragma once

#include "framework/model/presets/CPresetInfo.h"
#include "framework/model/presets/ZSPresetAlgorithmFacts.h"

#include "foundation/base/ZCFourCC.h"
#include "foundation/base/ZTErr.h"
#include "foundation/files/objects/ZCFileType.h"
#include "foundation/resources/records/ZTResContainerType.h"

#include <string>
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

namespace zxZefraV9_7
{
namespace Utils
{
class ZCStConstMemObj;
} // namespace Utils
} // namespace zxZefraV9_7

// "XPS files", "xps", 'XPst', 'Zefr'.
extern const zxZefraV9_7::ZCFileType kXPSFileTypeMap;
extern const char* const XPS_Extension;

typedef std::vector<zxZefraV9_7::ZCFourCC> ZCFourCCVec;

class CPresetAPI
{
public:
    typedef zxZefraV9_7::ZTErr ZTErr;
    typedef zxZefraV9_7::ZCFourCC ZCFourCC;
    typedef zxZefraV9_7::FM::ZCStPath ZCStPath;
    typedef zxZefraV9_7::XML::CXMLElement CXMLElement;

    // The dialogs' answer when no view manager is there to show them.
    static constexpr ZTErr kNoViewManager = -13001;

    // The first compatible "Preset" of a chunk text into the preset, marked for loading with its
    // data; the parser's error for a damaged text (nothing read), else 0 (a chunk without a
    // compatible preset leaves the preset without blocks).
    static ZTErr SetPresetChunk(const CPublicAlg& algorithm, CPresetInfo& preset,
                                const zxZefraV9_7::Utils::ZCStConstMemObj& chunk);
    // The name dialog ("Save Preset"), shown again while an empty name is accepted; the name is cut
    // to 123 characters first. The dialog's result (-2 cancelled).
    static ZTErr GetPresetNameFromUser(const CPublicAlg& algorithm, zxZefraV9_7::ZCFixedStringBase& name,
                                       bool& accepted, const char* prompt = "New Preset Name:");
    // The open panel for one preset file; true when one was chosen.
    static bool GetPresetsFile(const CPublicAlg& algorithm, ZCStPath& out);
    // The save panel; the record takes the chosen path and an empty preset file is made there. -7968
    // when the panel fails, -2 when nothing was chosen.
    static ZTErr CreateNewPresetsFile(const CPublicAlg& algorithm, CPresetsFileInfo& file,
                                      const ZCStPath& defaultFolder);
    // Rewrites a preset file of an older format as an XML preset file (format 4 afterwards); -7862
    // for a locked file.
    static ZTErr ConvertFileToCurrFormat(const CPublicAlg& algorithm, CPresetsFileInfo& file);

    // An empty "PresetXMLTree" (version "2"), replacing what is there; type and creator set.
    static ZTErr CreatePresetFile(const ZCStPath& path, zxZefraV9_7::ZTResContainerType container = nullptr);
    // One element per preset in list order ("Separator" and "Title" for those entries); -7968 when
    // the file cannot be written.
    static ZTErr WritePresetsDataToFile(const CPublicAlg& algorithm, const CPresetInfoPtrVec& presets,
                                        const ZCStPath& path);
    static ZTErr WritePresetsDataToFile(const ZSPresetAlgorithmFacts& algorithm,
                                        const CPresetInfoPtrVec& presets, const ZCStPath& path);
    // Where the preset's file record points: the chunk text (format 5) or the XML file (format 4).
    static ZTErr WritePresetInfo(const CPublicAlg& algorithm, CPresetInfo& preset);
    static ZTErr WritePresetInfo(const ZSPresetAlgorithmFacts& algorithm, CPresetInfo& preset);
    // Adds the preset at the end of the file, after removing the first compatible one of its name.
    static ZTErr WritePresetInfo_XML(const CPublicAlg& algorithm, const CPresetInfo& preset,
                                     const ZCStPath& path);
    static ZTErr WritePresetInfo_XML(const ZSPresetAlgorithmFacts& algorithm, const CPresetInfo& preset,
                                     const ZCStPath& path);
    // A "PresetChunkXMLTree" (version "2") holding the preset; 0.
    static ZTErr WritePresetInfo_XML(const CPresetInfo& preset, std::string& text);

    // The data of a listed preset, from the first compatible preset of its name in its file.
    static ZTErr ReadPresetInfo(const CPublicAlg& algorithm, CPresetInfo& preset, ZCFourCC type);
    static ZTErr ReadPresetInfo(const ZSPresetAlgorithmFacts& algorithm, CPresetInfo& preset, ZCFourCC type);
    static ZTErr ReadPresetInfo_XML(const ZSPresetAlgorithmFacts& algorithm, CPresetInfo& preset,
                                    ZCFourCC type);

    // The compatible presets of a file (compatible types allowed), headers only unless readData;
    // duplicates marked. Formats other than 3 and 4 list nothing.
    static ZTErr GetPresetList(const CPublicAlg& algorithm, const CPresetsFileInfo& file,
                               CPresetInfoPtrVec& list, ZCFourCC type, ZCFourCC unused = 0,
                               short resID = 1000, bool readData = false);
    static ZTErr GetPresetList(const ZSPresetAlgorithmFacts& algorithm, const CPresetsFileInfo& file,
                               CPresetInfoPtrVec& list, ZCFourCC type, ZCFourCC unused = 0,
                               short resID = 1000, bool readData = false);
    static ZTErr ReadAllPresetsInfo(const CPublicAlg& algorithm, const CPresetsFileInfo& file,
                                    CPresetInfoPtrVec& list, ZCFourCC type, bool compatibleTypes,
                                    ZCFourCC unused = 0, short resID = 1000);
    static ZTErr ReadAllPresetsInfo(const ZSPresetAlgorithmFacts& algorithm, const CPresetsFileInfo& file,
                                    CPresetInfoPtrVec& list, ZCFourCC type, bool compatibleTypes,
                                    ZCFourCC unused = 0, short resID = 1000);
    static ZTErr GetPresetList_XML(const ZSPresetAlgorithmFacts& algorithm, CPresetInfoPtrVec& list,
                                   const CPresetsFileInfo& file, ZCFourCC type, bool compatibleTypes,
                                   ZCFourCC unused, short resID, bool readData);
    // The listing of a tree already loaded; sources, when given, receives for each listed entry the
    // element it came from.
    static ZTErr GetPresetList_XMLTree(const ZSPresetAlgorithmFacts& algorithm, const CXMLElement& root,
                                       CPresetInfoPtrVec& list, const CPresetsFileInfo& file, ZCFourCC type,
                                       bool compatibleTypes, short resID, bool readData,
                                       std::vector<const CXMLElement*>* sources = nullptr);

    static ZTErr RemovePresetInfo(const CPublicAlg& algorithm, const CPresetInfo& preset);
    static ZTErr RemovePresetInfo(const ZSPresetAlgorithmFacts& algorithm, const CPresetInfo& preset);
    static ZTErr RemovePresetInfo_XML(const ZSPresetAlgorithmFacts& algorithm, const CPresetInfo& preset);
    // Deletes the first "Preset" of the preset's name that is compatible; -7863 when none.
    static ZTErr RemovePresetInfoXMLTree(const ZSPresetAlgorithmFacts& algorithm, const CPresetInfo& preset,
                                         CXMLElement& root);

    // 4 for the "xps" extension, 3 for a resource container holding "Presets" 1000, else 0.
    static int GetPresetFileFormat(const CPublicAlg& algorithm, const CPresetsFileInfo& file);
    static int GetPresetFileFormat(const CPresetsFileInfo& file);
    static bool IsPresetCompatible(const ZSPresetAlgorithmFacts& algorithm, ZCFourCC type,
                                   bool compatibleTypes, const ZCFourCCVec& types,
                                   const ZCFourCCVec& subComps);
    // "GenericType" and "SubComp" of a "Preset" element.
    static void GetTypeAndSubCompVectors(const CXMLElement* preset, ZCFourCCVec& types,
                                         ZCFourCCVec& subComps);
    static void ParseToVector4CC(const char* text, ZCFourCCVec& codes);
    static void DisableDuplicatePresets(CPresetInfoPtrVec& list);

    // The tree of an XML preset file or of the "Presets" resource the record names (-7860 when it
    // cannot be loaded or does not parse).
    static ZTErr LoadPresetsTree(const CPresetsFileInfo& file, const char* resType, short resID,
                                 zxZefraV9_7::XML::CXMLTreeBuilder& builder);
    // Appends the element of one list entry: "Preset", or "Separator" / "Title" for those entries.
    static void AppendPresetElement(const CPresetInfo& preset, CXMLElement& root);
    // The builder's tree (with the declaration it parsed, if any) as the file's whole contents: the
    // mode of the file it replaces, else 0666 less the process's mask; type and creator set.
    static ZTErr WriteTreeToFile(const zxZefraV9_7::XML::CXMLTreeBuilder& builder, const ZCStPath& path);
};
