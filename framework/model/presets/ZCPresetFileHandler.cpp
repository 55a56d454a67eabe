// The editable in-memory preset file.
#include "framework/model/presets/ZCPresetFileHandler.h"

#include "framework/model/presets/CPresetAPI.h"
#include "framework/model/presets/ZUPresetXML.h"

#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <algorithm>

using namespace zxZefraV9_7;

// Keeps a preset file as an owned list of presets beside the XML tree they were read from.
// ReadFromDisk fills both and remembers which elements are its own and which still hold unread
// data. The editing methods change only the list, addressing presets by m_Index rather than by
// place. WriteToDisk sorts the list, loads the outstanding data from the tree, puts new elements
// in the old places and writes the whole tree. The tree must therefore live as long as any preset
// still has its data there.
ZCPresetFileHandler::ZCPresetFileHandler() {}

ZCPresetFileHandler::~ZCPresetFileHandler()
{
    Clear();
}

// The builder goes before the root because it was built on a reference to it. m_Path stays.
void ZCPresetFileHandler::Clear()
{
    ClearPresetInfoPtrVec(m_Presets);
    m_DataSources.clear();
    m_OwnElements.clear();
    m_FileBuilder.reset();
    m_FileRoot.reset();
}

ZTErr ZCPresetFileHandler::ReadFromDisk(const ZSPresetAlgorithmFacts& algorithm, const FM::ZCStPath& path,
                                        ZCFourCC type, int parseKind)
{
    // Done before any check, so a read that fails early leaves an empty list under the new path.
    Clear();
    m_Path = path;
    CPresetsFileInfo file(path);
    file.m_ReadOnly = 1;
    file.m_Section = ePresetSectionUser;
    file.m_Format = static_cast<EPresetsFormat>(CPresetAPI::GetPresetFileFormat(file));
    // An unsupported format is no error: the result is an empty list.
    if (!file.IsFileFormatSupported())
        return eNoErr;
    if (type == CPresetInfo::kNoGenericType)
        type = algorithm.m_Type;
    if (!file.IsValidPresetFile())
        return ePresetFileProblem;

    std::unique_ptr<XML::CXMLElement> root(new XML::CXMLElement());
    std::unique_ptr<XML::CXMLTreeBuilder> builder(new XML::CXMLTreeBuilder(*root));
    ZTErr err = CPresetAPI::LoadPresetsTree(file, "Presets", 1000, *builder);
    if (err != eNoErr)
        return err;
    const bool readData = parseKind == eParseHeadersAndData;
    std::vector<const XML::CXMLElement*> sources;
    // An error here does not end the read: what was listed is kept with its tree, and the error is
    // returned at the end.
    err = CPresetAPI::GetPresetList_XMLTree(algorithm, *root, m_Presets, file, type, true, 1000, readData,
                                            &sources);
    CPresetAPI::DisableDuplicatePresets(m_Presets);
    // Pairs the two lists by place, so nothing between the listing and this loop may reorder or
    // remove presets.
    for (size_t i = 0; i < m_Presets.size() && i < sources.size(); ++i)
    {
        m_OwnElements.insert(sources[i]);
        const CPresetInfo* preset = m_Presets[i];
        if (!readData && !preset->IsSeperator() && !preset->IsDummyTitle())
            m_DataSources[preset] = sources[i];
    }
    m_FileRoot = std::move(root);
    m_FileBuilder = std::move(builder);
    ValidatePresetIndexes();
    return err;
}

// Indices 0, -1, 1 become 0, 1, 2, while 0, 4, 7 keep their gaps because none is -1.
bool ZCPresetFileHandler::ValidatePresetIndexes()
{
    bool given = false;
    for (const CPresetInfo* preset : m_Presets)
        if (preset->m_Index == -1)
            given = true;
    // Places as indices for every entry once any needs one: the listing numbers only the presets, so
    // a separator's place could be a preset's number too, and an index must name one entry.
    if (given)
        for (size_t i = 0; i < m_Presets.size(); ++i)
            m_Presets[i]->m_Index = static_cast<int64_t>(i);
    return given;
}

ZTErr ZCPresetFileHandler::WriteToDisk(const ZSPresetAlgorithmFacts&)
{
    if (!m_Path.GetPathRef())
        return eCantCreateUserPrefFile;
    // IndexOf is unsigned, so an index of -1 sorts last; entries with equal indices keep their
    // order.
    std::stable_sort(m_Presets.begin(), m_Presets.end(),
                     [](const CPresetInfo* a, const CPresetInfo* b) { return IndexOf(a) < IndexOf(b); });

    // What was listed with headers only gets its data before the file is replaced.
    for (CPresetInfo* preset : m_Presets)
    {
        auto source = m_DataSources.find(preset);
        if (source == m_DataSources.end())
            continue;
        preset->SetAllLoadFlags(true);
        ReadDataFromXML_CPresetInfo(source->second, *preset);
    }

    if (!m_FileRoot)
    {
        m_FileRoot.reset(new XML::CXMLElement("PresetXMLTree"));
        m_FileBuilder.reset(new XML::CXMLTreeBuilder(*m_FileRoot));
    }
    XML::CXMLElement& root = *m_FileRoot;
    root.SetAttrib("version", "2");

    // The handler's entries in the places of the ones it listed, the rest of the file untouched;
    // entries beyond those places go last.
    std::vector<XML::CXMLElement*> written;
    XML::CXMLElement scratch("PresetXMLTree");
    for (CPresetInfo* preset : m_Presets)
    {
        // Each preset is written with its own read-only answer, not the handler's file record's.
        const int32_t readOnly = preset->m_ReadOnly;
        preset->m_ReadOnly = 0;
        CPresetAPI::AppendPresetElement(*preset, scratch);
        preset->m_ReadOnly = readOnly;
    }
    written.assign(scratch.GetSubElements().begin(), scratch.GetSubElements().end());
    // Detaches the new elements, which from here on are held by the written list alone.
    scratch.GetSubElements().clear();

    // A copy, since the root's own list is replaced below and must be restorable if writing fails.
    const XML::ElementVec old = root.GetSubElements();
    XML::ElementVec composed;
    size_t next = 0;
    for (XML::CXMLElement* child : old)
    {
        if (!child)
            continue;
        // With a file of own a, foreign x, own b, three written entries give 1, x, 2, 3; a single
        // one gives 1, x, and the place of b disappears.
        if (m_OwnElements.count(child))
        {
            if (next < written.size())
                composed.push_back(written[next++]);
        }
        else
            composed.push_back(child);
    }
    while (next < written.size())
        composed.push_back(written[next++]);

    root.GetSubElements() = composed;
    const ZTErr err = CPresetAPI::WriteTreeToFile(*m_FileBuilder, m_Path);
    if (err != eNoErr)
    {
        // Back to the old children, so m_OwnElements and m_DataSources still point to living
        // elements and the write can be repeated.
        root.GetSubElements() = old;
        for (XML::CXMLElement* element : written)
            delete element;
        return eCantCreateUserPrefFile;
    }
    // The old elements are freed only once the file is written, and before m_OwnElements is
    // cleared, as it tells which ones to free.
    for (XML::CXMLElement* child : old)
        if (child && m_OwnElements.count(child))
            delete child;
    m_OwnElements.clear();
    // The new elements are now the handler's places in the tree, so a second write replaces them
    // instead of adding to them.
    m_OwnElements.insert(written.begin(), written.end());
    m_DataSources.clear();
    return eNoErr;
}

bool ZCPresetFileHandler::IsEmptyPreset(uint64_t index) const
{
    for (const CPresetInfo* preset : m_Presets)
    {
        if (IndexOf(preset) == index)
            return false;
        if (IndexOf(preset) > index)
            break;
    }
    return true;
}

CPresetInfo* ZCPresetFileHandler::GetPresetByIndex(uint64_t index) const
{
    // An index of -1 reads as kNoIndex and may belong to several entries, so it never finds one.
    if (index == kNoIndex)
        return nullptr;
    for (CPresetInfo* preset : m_Presets)
        if (IndexOf(preset) == index)
            return preset;
    return nullptr;
}

ZTErr ZCPresetFileHandler::GetPresetNameByIndex(uint64_t index, ZCFixedStringBase& name) const
{
    name.clear();
    const CPresetInfo* preset = GetPresetByIndex(index);
    if (!preset)
        return eMemNullPointer;
    name = preset->m_Name;
    return eNoErr;
}

CPresetInfo* ZCPresetFileHandler::GetFirstPreset() const
{
    return m_Presets.empty() ? nullptr : m_Presets.front();
}

// One past the index of the entry at the end of the list: 7 gives 8, and an empty list gives 0.
uint64_t ZCPresetFileHandler::GetIndexOfLastPreset() const
{
    return m_Presets.empty() ? 0 : IndexOf(m_Presets.back()) + 1;
}

int64_t ZCPresetFileHandler::ComputeOffsetFromIndex(uint64_t index) const
{
    for (size_t i = 0; i < m_Presets.size(); ++i)
        if (IndexOf(m_Presets[i]) == index)
            return static_cast<int64_t>(i);
    return -1;
}

void ZCPresetFileHandler::PresetRename(uint64_t index, const char* name)
{
    if (CPresetInfo* preset = GetPresetByIndex(index))
        preset->m_Name = name;
}

void ZCPresetFileHandler::ShiftPresetsTillNextEmptyIndex(uint64_t index, int direction)
{
    CPresetInfo* preset = GetPresetByIndex(index);
    if (!preset)
        return;
    const bool up = direction == ePresetsMoveUp;
    // Down from 0 there is no place left: the preset stays.
    if (!up && index == 0)
        return;
    const uint64_t target = up ? index + 1 : index - 1;
    // The neighbour moves first, so the target is free when this preset takes it. Shifting 3 up
    // among 3, 4, 6 turns 4 into 5, then 3 into 4; 6 stays because 5 was empty.
    ShiftPresetsTillNextEmptyIndex(target, direction);
    preset->m_Index = static_cast<int64_t>(target);
}

void ZCPresetFileHandler::Insert(uint64_t index, CPresetInfo* preset)
{
    if (!preset)
        return;
    // The preset's old index tells on which side Move left a gap. Moving 5 to 2 pushes 2, 3, 4 up
    // to 3, 4, 5; moving 2 to 5 pulls 5, 4, 3 down to 4, 3, 2.
    const int direction = IndexOf(preset) >= index ? ePresetsMoveUp : ePresetsMoveDown;
    ShiftPresetsTillNextEmptyIndex(index, direction);
    preset->m_Index = static_cast<int64_t>(index);
    preset->m_Path = m_Path;
    if (m_Presets.empty())
    {
        preset->m_Format = ePresetsFormatXML;
        preset->m_Section = ePresetSectionUser;
    }
    else
    {
        preset->m_Format = m_Presets.front()->m_Format;
        preset->m_Section = m_Presets.front()->m_Section;
    }
    // Added at the end whatever its index; WriteToDisk sorts the list later.
    m_Presets.push_back(preset);
}

void ZCPresetFileHandler::Duplicate(const IndexVec& indices, uint64_t index)
{
    // All copies are made before any is inserted, because Insert renumbers presets and the
    // remaining indices would then name others.
    std::vector<CPresetInfo*> copies;
    for (uint64_t from : indices)
    {
        const CPresetInfo* original = GetPresetByIndex(from);
        if (!original)
            continue;
        CPresetInfo* copy = new CPresetInfo(*original);
        auto source = m_DataSources.find(original);
        // The copy has no data yet either, so it shares the original's element until the write.
        if (source != m_DataSources.end())
            m_DataSources[copy] = source->second;
        copies.push_back(copy);
    }
    for (CPresetInfo* copy : copies)
        Insert(index++, copy);
}

// The caller owns the result. Its m_DataSources entry stays, so a moved preset still gets its data
// at the write.
CPresetInfo* ZCPresetFileHandler::Extract(uint64_t index)
{
    const int64_t offset = ComputeOffsetFromIndex(index);
    if (offset < 0 || index == kNoIndex)
        return nullptr;
    CPresetInfo* preset = m_Presets[static_cast<size_t>(offset)];
    m_Presets.erase(m_Presets.begin() + offset);
    return preset;
}

void ZCPresetFileHandler::Move(const IndexVec& indices, uint64_t index)
{
    // All are taken out before the first goes back, for the same reason as in Duplicate; indices
    // that name no preset are skipped.
    std::vector<CPresetInfo*> taken;
    for (uint64_t from : indices)
        if (CPresetInfo* preset = Extract(from))
            taken.push_back(preset);
    for (CPresetInfo* preset : taken)
        Insert(index++, preset);
}

void ZCPresetFileHandler::Delete(uint64_t index)
{
    if (CPresetInfo* preset = Extract(index))
    {
        // The key is the pointer about to be freed; left in, it could match a later preset at the
        // same address.
        m_DataSources.erase(preset);
        delete preset;
    }
}

void ZCPresetFileHandler::Delete(const IndexVec& indices)
{
    // Deleting shifts no other index, so the given ones stay valid throughout.
    for (uint64_t index : indices)
        Delete(index);
}

// ---------------------------------------------------------------------------------------- through the
// algorithm's handle

ZTErr ZCPresetFileHandler::ReadFromDisk(const CPublicAlg& algorithm, const FM::ZCStPath& path, ZCFourCC type,
                                        int parseKind)
{
    return ReadFromDisk(ZSPresetAlgorithmFacts(algorithm), path, type, parseKind);
}

ZTErr ZCPresetFileHandler::WriteToDisk(const CPublicAlg& algorithm)
{
    return WriteToDisk(ZSPresetAlgorithmFacts(algorithm));
}
