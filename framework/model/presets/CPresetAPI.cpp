// Preset files: listing, reading, writing and removing presets.
#include "framework/model/presets/CPresetAPI.h"

#include "framework/model/presets/ZUPresetXML.h"

#include "foundation/files/io/ZUWholeFile.h"
#include "foundation/files/objects/ZUFileSystemObjects.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/resources/scope/ZCStResContainer.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/serial/ZUXMLResource.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

using namespace zxZefraV9_7;

// Creates, lists, reads, writes and removes presets kept as XML elements in a file, a resource or
// a chunk text. Reading loads a whole tree through LoadPresetsTree, filters its "Preset" elements
// with IsPresetCompatible and turns them into CPresetInfo records. Changing one preset in a file
// parses that file, edits the tree in memory and hands it to WriteTreeToFile, which replaces the
// entire file. No state is kept between calls. The overloads taking a CPublicAlg build a
// ZSPresetAlgorithmFacts where one is needed and forward to the versions that do the work.
const ZCFileType kXPSFileTypeMap("XPS files", "xps", ZCFourCC(0x58507374) /* 'XPst' */,
                                 ZCFourCC(0x5A656672) /* 'Zefr' */);
const char* const XPS_Extension = "xps";

namespace
{

const char* const kFileRoot = "PresetXMLTree";
const char* const kChunkRoot = "PresetChunkXMLTree";

// The process's file-creation mask, read without changing it.
mode_t CurrentUmask()
{
    // umask() reports the mask only by setting a new one, which would for a moment affect files
    // created by other threads; the status text gives it without that.
    if (FILE* status = std::fopen("/proc/self/status", "r"))
    {
        char line[128];
        unsigned mask = 0;
        bool found = false;
        // The value is parsed as octal, so a line showing 0022 yields 022, which is 18 in decimal.
        while (std::fgets(line, sizeof(line), status))
            if (std::sscanf(line, "Umask: %o", &mask) == 1)
            {
                found = true;
                break;
            }
        std::fclose(status);
        if (found)
            return static_cast<mode_t>(mask);
    }
    // With no readable status file or no Umask line, 022 is assumed, which gives new files mode
    // 0644.
    return 022;
}

unsigned short ModeForFile(const FM::ZCStPath& path)
{
    struct stat info;
    // A regular file that already exists keeps its permission bits: one with mode 0600 is still
    // 0600 after a rewrite. An empty path skips the lookup.
    if (path.c_str()[0] && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        return static_cast<unsigned short>(info.st_mode & 07777);
    // With a mask of 027 a new file gets 0640.
    return static_cast<unsigned short>(0666 & ~CurrentUmask());
}

bool IsUsableTree(const XML::CXMLElement& root)
{
    // A root without a name counts as a failure even when no error is recorded on it.
    return root.IsValidSelf() && root.GetLastErr() == eNoErr && !root.GetName().empty();
}

bool HasName(const XML::CXMLElement* element, const ZCFixedStringBase& name)
{
    ZCFixedString<127> text;
    // An element without a "Name" attribute matches no preset, not even one whose name is empty.
    return element->GetAttrib("Name", text) && text == name;
}

} // namespace

// ---------------------------------------------------------------------------------------- trees

ZTErr CPresetAPI::LoadPresetsTree(const CPresetsFileInfo& file, const char* resType, short resID,
                                  XML::CXMLTreeBuilder& builder)
{
    // The tree lands in the builder's root, which callers reach through the element they made the
    // builder over. resType and resID matter only for the resource format.
    XML::CXMLElement& root = builder.GetRoot();
    if (file.m_Format == ePresetsFormatResource)
    {
        RM::ZCStResContainer container(file.m_Path, ePermRead);
        if (!container.IsValidSelf() || container.GetLastErr() != eNoErr)
            return ePresetFileProblem;
        XML::CXMLElement* element = nullptr;
        ZTResourceType resource = nullptr;
        if (XML::GetXMLResource(container.GetResContainerRef(), ZCFixedString<31>(resType), resID, element,
                                resource) != eNoErr ||
            !element)
            return ePresetFileProblem;
        // The element came with the resource, so its content is assigned to the root before the
        // resource is released; the other order would read from something already given back.
        root = *element;
        RM::ReleaseResource(resource);
    }
    else if (file.m_Format == ePresetsFormatXML)
    {
        if (builder.BuildFromFile(file.m_Path) != eNoErr)
            return ePresetFileProblem;
    }
    // A format handled by neither branch loads nothing and is judged here on the root as the
    // caller supplied it.
    return IsUsableTree(root) ? eNoErr : ePresetFileProblem;
}

// Writes the three element names that GetPresetList_XMLTree recognises. The separator test comes
// first, so an entry that answers yes to both tests is written as "Separator". The new element is
// handed to the tree, whose children RemovePresetInfoXMLTree later frees with delete.
void CPresetAPI::AppendPresetElement(const CPresetInfo& preset, XML::CXMLElement& root)
{
    if (preset.IsSeperator())
        root.push_back(new XML::CXMLElement("Separator"));
    else if (preset.IsDummyTitle())
        root.push_back(new XML::CXMLElement("Title", preset.m_Name.c_str()));
    else
        root.push_back(WriteToXML_CPresetInfo(preset, new XML::CXMLElement("Preset")));
}

ZTErr CPresetAPI::WriteTreeToFile(const XML::CXMLTreeBuilder& builder, const FM::ZCStPath& path)
{
    if (!path.GetPathRef())
        return eFMIllegalPathRef;
    std::string text;
    builder.WriteToString(text);
    // ModeForFile is evaluated as an argument, so it looks at the old file before the replacement
    // takes its place. Asked afterwards, it would report the mode of the new file.
    ZTErr err = FM::ReplaceFileContents(path.GetPathRef(), text.data(), text.size(), ModeForFile(path));
    // Type and creator are set only once the new contents are in place, and this step does not
    // alter the error returned.
    if (err == eNoErr)
        FM::SetFileTypeInfo(path, kXPSFileTypeMap);
    return err;
}

// Uses the same writer as a full save, so a file already at the path loses its presets but keeps
// its permission bits.
ZTErr CPresetAPI::CreatePresetFile(const FM::ZCStPath& path, ZTResContainerType)
{
    XML::CXMLElement root(kFileRoot);
    root.SetAttrib("version", "2");
    XML::CXMLTreeBuilder builder(root);
    return WriteTreeToFile(builder, path);
}

// ---------------------------------------------------------------------------------------- writing

ZTErr CPresetAPI::WritePresetsDataToFile(const ZSPresetAlgorithmFacts&, const CPresetInfoPtrVec& presets,
                                         const FM::ZCStPath& path)
{
    XML::CXMLElement root(kFileRoot);
    root.SetAttrib("version", "2");
    // Null entries are skipped, but disabled ones are written like the rest: the duplicate mark
    // set while listing does not drop a preset from the file.
    for (const CPresetInfo* preset : presets)
        if (preset)
            AppendPresetElement(*preset, root);
    XML::CXMLTreeBuilder builder(root);
    // The writer's own error, such as eFMIllegalPathRef for an empty path, is not passed on;
    // callers see one code for all failures.
    return WriteTreeToFile(builder, path) == eNoErr ? eNoErr : eCantCreateUserPrefFile;
}

ZTErr CPresetAPI::WritePresetInfo(const ZSPresetAlgorithmFacts& algorithm, CPresetInfo& preset)
{
    // A chunk preset lives in its own m_Text, so it is handled before the tests that concern a
    // file on disk.
    if (preset.m_Format == ePresetsFormatChunk)
        return WritePresetInfo_XML(preset, preset.m_Text);
    // Older and unknown formats are not written here.
    if (!preset.IsFileFormatSupported())
        return eNoErr;
    // The qualified call asks for the file record's lock, whatever CPresetInfo may define under
    // the same name.
    if (!preset.IsValidPresetFile() || preset.CPresetsFileInfo::IsLocked())
        return ePresetFileProblem;
    if (preset.m_Format == ePresetsFormatXML)
        return WritePresetInfo_XML(algorithm, preset, preset.m_Path);
    // A supported format other than XML ends here with nothing written, so eNoErr alone does not
    // prove that the preset reached a file.
    return eNoErr;
}

ZTErr CPresetAPI::WritePresetInfo_XML(const ZSPresetAlgorithmFacts& algorithm, const CPresetInfo& preset,
                                      const FM::ZCStPath& path)
{
    // The builder works on this same root: parsing fills it, the edits below change it, and
    // WriteTreeToFile then serializes the result.
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    ZTErr err = builder.BuildFromFile(path);
    // A file can parse without error and still give an unusable tree; the root's own error is
    // preferred, with ePresetFileProblem as the fallback.
    if (err == eNoErr && !IsUsableTree(root))
        err = root.GetLastErr() != eNoErr ? root.GetLastErr() : ePresetFileProblem;
    if (err != eNoErr)
        return err;
    // Replacing is removing and then appending, so a saved preset moves to the end: saving B into
    // A, B, C gives A, C, B. The removal's result is ignored because ePresetInfoNotFound just
    // means the name is new. A preset of the same name for an incompatible algorithm stays.
    if (root.GetSubElementCount() != 0)
        RemovePresetInfoXMLTree(algorithm, preset, root);
    root.SetAttrib("version", "2");
    root.push_back(WriteToXML_CPresetInfo(preset, new XML::CXMLElement("Preset")));
    return WriteTreeToFile(builder, path);
}

// text may be the preset's own m_Text, as WritePresetInfo passes it. The element is therefore
// built from the preset first, and text is overwritten last.
ZTErr CPresetAPI::WritePresetInfo_XML(const CPresetInfo& preset, std::string& text)
{
    XML::CXMLElement root(kChunkRoot);
    root.SetAttrib("version", "2");
    root.push_back(WriteToXML_CPresetInfo(preset, new XML::CXMLElement("Preset")));
    XML::CXMLTreeBuilder builder(root);
    builder.WriteToString(text);
    return eNoErr;
}

// ---------------------------------------------------------------------------------------- reading

ZTErr CPresetAPI::ReadPresetInfo(const ZSPresetAlgorithmFacts& algorithm, CPresetInfo& preset, ZCFourCC type)
{
    // The order of these two tests decides the answer: an unsupported format is a quiet success,
    // while a supported one with an invalid file is an error. The listing methods test in the same
    // order.
    if (!preset.IsFileFormatSupported())
        return eNoErr;
    if (!preset.IsValidPresetFile())
        return ePresetFileProblem;
    if (preset.m_Format == ePresetsFormatResource || preset.m_Format == ePresetsFormatXML)
        return ReadPresetInfo_XML(algorithm, preset, type);
    return eNoErr;
}

ZTErr CPresetAPI::ReadPresetInfo_XML(const ZSPresetAlgorithmFacts& algorithm, CPresetInfo& preset,
                                     ZCFourCC type)
{
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    // An m_ResID of -1 means that no ID was recorded and is read as 1000, the ID
    // GetPresetFileFormat probes for.
    ZTErr err = LoadPresetsTree(preset, preset.m_ResType.c_str(),
                                preset.m_ResID == -1 ? 1000 : preset.m_ResID, builder);
    if (err != eNoErr)
        return err;
    // A caller without a type of its own gets the algorithm's.
    if (type == CPresetInfo::kNoGenericType)
        type = algorithm.m_Type;
    for (const XML::CXMLElement* child : root.GetSubElements())
    {
        // The preset is found again by name and compatibility, not by index, so changes in the
        // file's order since it was listed do no harm. The first match ends the search, in line
        // with DisableDuplicatePresets, which leaves the first of equal names enabled.
        if (!child || child->GetName() != "Preset" || !HasName(child, preset.m_Name))
            continue;
        ZCFourCCVec types, subComps;
        GetTypeAndSubCompVectors(child, types, subComps);
        if (!IsPresetCompatible(algorithm, type, true, types, subComps))
            continue;
        // Only the data is read; the headers stay as listed. The load flags are used as the caller
        // left them, since this method does not set them.
        ReadDataFromXML_CPresetInfo(child, preset);
        break;
    }
    // Finding no matching element is not an error: the preset is left as it was and eNoErr is
    // returned.
    return eNoErr;
}

ZTErr CPresetAPI::GetPresetList(const ZSPresetAlgorithmFacts& algorithm, const CPresetsFileInfo& file,
                                CPresetInfoPtrVec& list, ZCFourCC type, ZCFourCC unused, short resID,
                                bool readData)
{
    if (!file.IsFileFormatSupported())
        return eNoErr;
    if (!file.IsValidPresetFile())
        return ePresetFileProblem;
    ZTErr err = eNoErr;
    if (file.m_Format == ePresetsFormatResource || file.m_Format == ePresetsFormatXML)
        err = GetPresetList_XML(algorithm, list, file, type, true, unused, resID, readData);
    // The check covers the whole list, including entries the caller already had in it. Listing
    // several files into one list therefore disables later repeats across those files.
    DisableDuplicatePresets(list);
    return err;
}

// Unlike GetPresetList, this loads each preset's data at once and lets the caller decide whether
// compatible types count.
ZTErr CPresetAPI::ReadAllPresetsInfo(const ZSPresetAlgorithmFacts& algorithm, const CPresetsFileInfo& file,
                                     CPresetInfoPtrVec& list, ZCFourCC type, bool compatibleTypes,
                                     ZCFourCC unused, short resID)
{
    if (!file.IsFileFormatSupported())
        return eNoErr;
    if (!file.IsValidPresetFile())
        return ePresetFileProblem;
    ZTErr err = GetPresetList_XML(algorithm, list, file, type, compatibleTypes, unused, resID, true);
    DisableDuplicatePresets(list);
    return err;
}

ZTErr CPresetAPI::GetPresetList_XML(const ZSPresetAlgorithmFacts& algorithm, CPresetInfoPtrVec& list,
                                    const CPresetsFileInfo& file, ZCFourCC type, bool compatibleTypes,
                                    ZCFourCC, short resID, bool readData)
{
    if (!file.IsValidPresetFile())
        return ePresetFileProblem;
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    ZTErr err = LoadPresetsTree(file, "Presets", resID, builder);
    if (err != eNoErr)
        return err;
    // The tree dies when this method returns, so no sources list is requested here; its element
    // pointers would be left dangling.
    return GetPresetList_XMLTree(algorithm, root, list, file, type, compatibleTypes, resID, readData);
}

// Appends to list without clearing it, and the caller must free the new records. sources grows by
// one for each entry appended, so equal positions correspond only if both vectors started at the
// same length. The pointers in it are good only while root and its children exist.
ZTErr CPresetAPI::GetPresetList_XMLTree(const ZSPresetAlgorithmFacts& algorithm, const XML::CXMLElement& root,
                                        CPresetInfoPtrVec& list, const CPresetsFileInfo& file, ZCFourCC type,
                                        bool compatibleTypes, short resID, bool readData,
                                        std::vector<const XML::CXMLElement*>* sources)
{
    ZCFixedString<63> versionText;
    if (!root.GetAttrib("version", versionText))
        versionText = "None";
    const ZCFixedString<15> version(versionText);
    // Numbers only the listed presets whose headers leave m_Index at -1. Three presets with no
    // index, 5 and no index end up as 0, 5 and 1. Incompatible presets use up no number.
    int64_t index = 0;
    for (const XML::CXMLElement* child : root.GetSubElements())
    {
        if (!child)
            continue;
        const ZCFixedString<31>& name = child->GetName();
        std::unique_ptr<CPresetInfo> preset;
        if (name == "Preset")
        {
            ZCFourCCVec types, subComps;
            GetTypeAndSubCompVectors(child, types, subComps);
            if (!IsPresetCompatible(algorithm, type, compatibleTypes, types, subComps))
                continue;
            preset.reset(new CPresetInfo(file));
            preset->m_Version = version;
            preset->m_GenericType = algorithm.m_Type;
            preset->m_ResID = resID;
            // Headers are read after the values above are filled in, so whatever the element sets
            // takes precedence.
            ReadHeadersFromXML_CPresetInfo(child, *preset);
            if (readData)
            {
                // The flags are raised before the read so that all the preset's data is marked for
                // loading.
                preset->SetAllLoadFlags(true);
                ReadDataFromXML_CPresetInfo(child, *preset);
            }
            if (preset->m_Index == -1)
                preset->m_Index = index++;
        }
        else if (name == "Separator")
        {
            // Separators and titles take no compatibility test and no index; they are listed
            // whatever the algorithm.
            preset.reset(new CPresetInfo(file));
            preset->m_Name = "Separator";
            preset->m_Flags |= CPresetInfo::eSeparatorFlag;
            preset->m_Version = version;
        }
        else if (name == "Title")
        {
            preset.reset(new CPresetInfo(file));
            preset->m_Name = child->GetText();
            preset->m_Flags |= CPresetInfo::eTitleFlag;
            preset->m_Version = version;
        }
        else
            continue;
        // The list holds plain pointers, so ownership leaves the unique_ptr here. Until this point
        // an early exit would free the record.
        list.push_back(preset.release());
        if (sources)
            sources->push_back(child);
    }
    return eNoErr;
}

// ---------------------------------------------------------------------------------------- removing

ZTErr CPresetAPI::RemovePresetInfo(const ZSPresetAlgorithmFacts& algorithm, const CPresetInfo& preset)
{
    // The lock is tested first, so a locked file reports ePresetLockedProblem even when its format
    // is unsupported.
    if (preset.CPresetsFileInfo::IsLocked())
        return ePresetLockedProblem;
    if (!preset.IsFileFormatSupported())
        return eNoErr;
    if (!preset.IsValidPresetFile())
        return eInvalidFileFormatProblem;
    if (preset.m_Format == ePresetsFormatResource || preset.m_Format == ePresetsFormatXML)
        return RemovePresetInfo_XML(algorithm, preset);
    return eNoErr;
}

ZTErr CPresetAPI::RemovePresetInfo_XML(const ZSPresetAlgorithmFacts& algorithm, const CPresetInfo& preset)
{
    // A resource container's presets are never written: only an XML file loses a preset.
    if (preset.m_Format != ePresetsFormatXML)
        return ePresetFileProblem;
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    if (builder.BuildFromFile(preset.m_Path) != eNoErr || !IsUsableTree(root))
        return ePresetFileProblem;
    // When no element matches, the method returns before writing and the file is left untouched.
    ZTErr err = RemovePresetInfoXMLTree(algorithm, preset, root);
    if (err != eNoErr)
        return err;
    return WriteTreeToFile(builder, preset.m_Path);
}

ZTErr CPresetAPI::RemovePresetInfoXMLTree(const ZSPresetAlgorithmFacts& algorithm, const CPresetInfo& preset,
                                          XML::CXMLElement& root)
{
    // This is a reference to the root's live child list, so erasing from it edits the tree itself.
    XML::ElementVec& children = root.GetSubElements();
    for (size_t i = 0; i < children.size(); ++i)
    {
        XML::CXMLElement* child = children[i];
        if (!child || child->GetName() != "Preset" || !HasName(child, preset.m_Name))
            continue;
        ZCFourCCVec types, subComps;
        GetTypeAndSubCompVectors(child, types, subComps);
        // Compatible types are accepted, so a preset of the same name stored for a compatible type
        // can be the one removed.
        if (!IsPresetCompatible(algorithm, algorithm.m_Type, true, types, subComps))
            continue;
        // The vector holds raw pointers and erase would not free the element, so it is deleted
        // first. Returning at once means the shifted positions are not visited again.
        delete child;
        children.erase(children.begin() + static_cast<long>(i));
        return eNoErr;
    }
    return ePresetInfoNotFound;
}

// ---------------------------------------------------------------------------------------- tests

int CPresetAPI::GetPresetFileFormat(const CPresetsFileInfo& file)
{
    // The extension alone settles the XML format; the file is not opened and need not exist.
    if (file.m_Path.GetExtension() == XPS_Extension)
        return ePresetsFormatXML;
    bool container = false;
    if (file.m_Path.IsExist() && RM::IsResContainer(file.m_Path, container) == eNoErr && container)
    {
        // Being a resource container is not enough: it must open cleanly and hold "Presets" 1000.
        RM::ZCStResContainer open(file.m_Path, ePermRead);
        if (open.IsValidSelf() && open.GetLastErr() == eNoErr &&
            open.DoesNativeResourceExist("Presets", 1000))
            return ePresetsFormatResource;
    }
    return ePresetsFormatUnknown;
}

// An empty list places no restriction, so a preset naming neither types nor subtypes suits every
// algorithm. For types {A, B}, a requested type C fits only when compatibleTypes is set and the
// algorithm's compatible types include A or B. The subtype has no such fallback and must be listed
// exactly.
bool CPresetAPI::IsPresetCompatible(const ZSPresetAlgorithmFacts& algorithm, ZCFourCC type,
                                    bool compatibleTypes, const ZCFourCCVec& types,
                                    const ZCFourCCVec& subComps)
{
    bool typeFits = types.empty() || std::find(types.begin(), types.end(), type) != types.end();
    if (!typeFits && compatibleTypes)
        for (ZCFourCC compatible : algorithm.m_CompatibleTypes)
            if (std::find(types.begin(), types.end(), compatible) != types.end())
            {
                typeFits = true;
                break;
            }
    const bool subCompFits = subComps.empty() || std::find(subComps.begin(), subComps.end(),
                                                           algorithm.m_SubType) != subComps.end();
    return typeFits && subCompFits;
}

// Both vectors should arrive empty: codes are appended, and a missing attribute adds none, which
// IsPresetCompatible reads as no restriction.
void CPresetAPI::GetTypeAndSubCompVectors(const XML::CXMLElement* preset, ZCFourCCVec& types,
                                          ZCFourCCVec& subComps)
{
    // With four-character codes separated by commas, 25 codes take 124 characters and fit; a 26th
    // would need 129.
    ZCFixedString<127> text;
    if (preset->GetAttrib("GenericType", text))
        ParseToVector4CC(text.c_str(), types);
    if (preset->GetAttrib("SubComp", text))
        ParseToVector4CC(text.c_str(), subComps);
}

void CPresetAPI::ParseToVector4CC(const char* text, ZCFourCCVec& codes)
{
    const ZCFixedString<127> all(text);
    const char* p = all.c_str();
    while (*p)
    {
        // Empty pieces are skipped, so "abcd,,efgh" gives two codes. Blanks are not trimmed and
        // become part of a code.
        const char* comma = std::strchr(p, ',');
        const size_t length = comma ? static_cast<size_t>(comma - p) : std::strlen(p);
        // The piece ends at a comma, not at a terminator, so it is copied into a string that ends
        // where the code does.
        if (length)
            codes.push_back(ZCFourCC::stored_from_iter(std::string(p, length).c_str()));
        if (!comma)
            break;
        p = comma + 1;
    }
}

// The first enabled entry of a name wins: for A, B, A, A the third and fourth are disabled.
// Nothing is removed, so list positions stay valid.
void CPresetAPI::DisableDuplicatePresets(CPresetInfoPtrVec& list)
{
    if (list.size() < 2)
        return;
    for (size_t i = 0; i < list.size(); ++i)
    {
        // An entry that is already disabled does not disable others, so a later one of the same
        // name can stay enabled.
        if (!list[i] || list[i]->IsDisabled())
            continue;
        for (size_t j = i + 1; j < list.size(); ++j)
            if (list[j] && !list[j]->IsDisabled() && CPresetInfo::IsSamePresetName(*list[i], *list[j]))
                list[j]->m_Flags |= CPresetInfo::eDisabledFlag;
    }
}

// ---------------------------------------------------------------------------------------- through the
// algorithm's handle

ZTErr CPresetAPI::WritePresetsDataToFile(const CPublicAlg& algorithm, const CPresetInfoPtrVec& presets,
                                         const FM::ZCStPath& path)
{
    return WritePresetsDataToFile(ZSPresetAlgorithmFacts(algorithm), presets, path);
}

ZTErr CPresetAPI::WritePresetInfo(const CPublicAlg& algorithm, CPresetInfo& preset)
{
    // The facts object is a temporary that lives until the forwarded call returns, long enough for
    // the const reference it is passed by.
    return WritePresetInfo(ZSPresetAlgorithmFacts(algorithm), preset);
}

ZTErr CPresetAPI::WritePresetInfo_XML(const CPublicAlg& algorithm, const CPresetInfo& preset,
                                      const FM::ZCStPath& path)
{
    return WritePresetInfo_XML(ZSPresetAlgorithmFacts(algorithm), preset, path);
}

ZTErr CPresetAPI::ReadPresetInfo(const CPublicAlg& algorithm, CPresetInfo& preset, ZCFourCC type)
{
    return ReadPresetInfo(ZSPresetAlgorithmFacts(algorithm), preset, type);
}

ZTErr CPresetAPI::GetPresetList(const CPublicAlg& algorithm, const CPresetsFileInfo& file,
                                CPresetInfoPtrVec& list, ZCFourCC type, ZCFourCC unused, short resID,
                                bool readData)
{
    return GetPresetList(ZSPresetAlgorithmFacts(algorithm), file, list, type, unused, resID, readData);
}

ZTErr CPresetAPI::ReadAllPresetsInfo(const CPublicAlg& algorithm, const CPresetsFileInfo& file,
                                     CPresetInfoPtrVec& list, ZCFourCC type, bool compatibleTypes,
                                     ZCFourCC unused, short resID)
{
    return ReadAllPresetsInfo(ZSPresetAlgorithmFacts(algorithm), file, list, type, compatibleTypes, unused,
                              resID);
}

ZTErr CPresetAPI::RemovePresetInfo(const CPublicAlg& algorithm, const CPresetInfo& preset)
{
    return RemovePresetInfo(ZSPresetAlgorithmFacts(algorithm), preset);
}

// The algorithm plays no part in the answer, which depends on the file alone.
int CPresetAPI::GetPresetFileFormat(const CPublicAlg&, const CPresetsFileInfo& file)
{
    return GetPresetFileFormat(file);
}
