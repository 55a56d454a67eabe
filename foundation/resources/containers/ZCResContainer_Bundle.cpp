// ZCResContainer_Bundle: per-type files and per-type archives in a bundle's Resources folder.
#include "foundation/resources/containers/ZCResContainer_Bundle.h"

#include "foundation/files/folders/FoldersOrZips.h"
#include "foundation/files/archives/ZCStFileReadFromZip.h"
#include "foundation/files/folders/ZCStFolderIterator.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/files/archives/ZCStZipFileIterator.h"
#include "foundation/files/paths/ZUBundlePaths.h"
#include "foundation/bundles/ZUBundleUtils.h"
#include "foundation/files/objects/ZUFileSystemObjects.h"
#include "foundation/files/io/ZUWholeFile.h"
#include "foundation/files/archives/ZUZipArchive.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace zxZefraV9_7
{
namespace RM
{

namespace
{

// Stores a resource as a numbered file in a folder named after its type, and falls back to an
// entry of the same name in a zip archive named after that type. The constructor checks the bundle
// path and reads the extension table, from which FileNameOf builds the names shared by lookup,
// loading, writing and deletion. Loading from archives goes through one reader per type, kept
// until destruction, while writes touch disk files alone. References on the platform's bundle
// object are counted apart from the records.
const ZTErr kNotABundlePath = -2008;

// No resource comes near this; an archive entry declaring more is damaged or hostile.
const unsigned long long kArchiveResourceLimit = 64ull * 1024 * 1024;

// A type names a folder of the Resources folder: it must not reach outside it.
bool IsSafeTypeName(const ZTResTypeText& type)
{
    // Callers answer a refused type differently: lookup and loading report a missing file, writing
    // reports an illegal path, and deletion and the id list succeed with nothing done.
    return !type.empty() && type.find("/") < 0 && type != "." && type != "..";
}

// The leading decimal number of a name (blanks and a sign may come first; 0 without digits), in 16 bits.
short LeadingNumber(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    unsigned long value = 0;
    // Unsigned arithmetic wraps without undefined behaviour and keeps the low 16 bits right:
    // "70000" ends as 70000 - 65536 = 4464.
    while (*text >= '0' && *text <= '9')
        value = value * 10 + static_cast<unsigned long>(*text++ - '0');
    // For "-5.txt" the value 5 becomes 0 - 5, whose low 16 bits are 65531, which is -5 as a short.
    if (negative)
        value = 0ul - value;
    return static_cast<short>(static_cast<unsigned short>(value & 0xFFFF));
}

bool EndsWith(const ZCFixedStringBase& text, const ZCFixedStringBase& suffix)
{
    // An empty suffix accepts any name, so a type without a listed extension takes all files of
    // its folder.
    return suffix.empty() || text.ends_with(suffix.c_str());
}

void AppendSortedDistinct(std::vector<short>& found, std::vector<short>& out)
{
    // Sorting comes first because unique drops only neighbouring duplicates. They do occur:
    // "5.txt" and "05.txt" both give 5. Ids already in out are neither sorted nor compared.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    out.insert(out.end(), found.begin(), found.end());
}

} // namespace

ZTErr ZCResContainer_Bundle::ZCTypeToExtension::ReadFromFile(const FM::ZCStPath& file)
{
    // Cleared before anything can fail, so a failed read leaves an empty table and not the
    // previous one.
    m_Table.clear();
    if (!file.IsFile())
        return eNoErr;
    Utils::ZCStMemObj block;
    ZTErr err = FM::ReadFileToZCStMemObj(file, block);
    if (err != eNoErr)
        return err;
    // A std::string must not be built from a null pointer, hence the empty literal; the explicit
    // size means the bytes need no terminating zero.
    std::string text(block.GetPtr() != nullptr ? block.GetPtr() : "", block.GetPtrSize());
    std::vector<std::string> words;
    std::string word;
    for (char c : text)
    {
        // The cast matters: isspace is undefined for negative values, which a plain char can hold
        // for bytes above 127.
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        }
        else
            word += c;
    }
    // The last word has no whitespace after it when the file does not end in a line break.
    if (!word.empty())
        words.push_back(word);
    // Words are taken in twos: "TEXT .txt PICT .png" gives two entries. With five words the fifth
    // has no partner and is ignored.
    for (size_t i = 0; i + 1 < words.size(); i += 2)
        m_Table[ZTResTypeText(words[i])] = ZCFixedString<15>(words[i + 1]);
    return eNoErr;
}

ZCFixedString<15>
ZCResContainer_Bundle::ZCTypeToExtension::GetExtensionOfType(const ZTResTypeText& type) const
{
    auto found = m_Table.find(type);
    return found != m_Table.end() ? found->second : ZCFixedString<15>();
}

ZCResContainer_Bundle::ZCResContainer_Bundle(const ZCResContainerInfo& description)
    : ZCResContainer_Base(description), m_OSBundle(nullptr), m_OSBundleRefs(0)
{
    if (!FM::IsExistingBundle(m_BundlePath))
    {
        // The object still exists after this error, but without an extension table or a bundle
        // object, so creators have to check the error.
        m_LastErr = kNotABundlePath;
        return;
    }
    if (m_NativeDLL != nullptr)
    {
        // The library the container was made from is its bundle object.
        m_OSBundle = m_NativeDLL;
        // The container takes a reference of its own, which the destructor gives back through
        // NotifyDetach.
        Utils::RetainDLL(m_OSBundle);
        m_OSBundleRefs = 1;
    }
    m_Extensions.ReadFromFile(FM::ZCStPath(m_ResourceLocation, "extensions.txt"));
}

ZCResContainer_Bundle::~ZCResContainer_Bundle()
{
    // Records first, while the readers they might need still exist.
    ReleaseAllResources();
    m_ArchiveReaders.clear();
    // Gives back what unmatched attaches and the constructor still hold. The loop relies on
    // m_OSBundle being non-null while the count is above zero, since NotifyDetach returns without
    // counting down for a null object.
    while (m_OSBundleRefs > 0)
        NotifyDetach();
}

ZCFixedString<15> ZCResContainer_Bundle::FileNameOf(const ZTResTypeText& type, short id) const
{
    ZCFixedString<15> name;
    // Id 128 with extension ".txt" gives "128.txt"; without an extension it is "128". The longest
    // number, "-32768", takes 6 of the 15 characters and leaves 9 for the extension.
    name << id;
    name += m_Extensions.GetExtensionOfType(type);
    return name;
}

ZTErr ZCResContainer_Bundle::Lookup(const ZTResTypeText& type, short id, FM::ZCStPath& file,
                                    FM::ZCStPath& resource)
{
    if (!IsSafeTypeName(type))
        return eFMFileNotFound;
    ZCFixedString<15> name = FileNameOf(type, id);
    FM::ZCStPath disk(FM::ZCStPath(m_ResourceLocation, type.c_str()), name.c_str());
    // For type TEXT and id 128 with ".txt" this tries TEXT/128.txt, and after that the entry
    // 128.txt of TEXT.zip. LoadResourceToMap follows the same order, and the two must stay in step
    // or a reported path would not be the one loaded.
    if (disk.IsFile())
    {
        file = disk;
        resource = disk;
        return eNoErr;
    }
    ZCFixedString<63> archiveName(type);
    archiveName += ".zip";
    FM::ZCStPath archive(m_ResourceLocation, archiveName.c_str());
    if (archive.IsFile() && FM::IsFileInZip(archive, ZCFixedString<255>(name)))
    {
        file = archive;
        resource = FM::ZCStPath(archive, name.c_str());
        return eNoErr;
    }
    return eFMFileNotFound;
}

bool ZCResContainer_Bundle::DoesResourceExist(const ZTResTypeText& type, short id)
{
    auto found = m_Records.find(ZCResKey(type, id));
    // A record in the map answers without a look at the disk. A pending add is not stored yet, so
    // it counts as absent; a record marked for deletion still counts as present until the write.
    if (found != m_Records.end())
        return (found->second->m_State & kResStateAddPending) == 0;
    FM::ZCStPath file, resource;
    return Lookup(type, id, file, resource) == eNoErr;
}

ZTErr ZCResContainer_Bundle::GetContainerPath(FM::ZCStPath& out)
{
    out = m_BundlePath;
    return eNoErr;
}

ZTErr ZCResContainer_Bundle::GetPathToActualFile(const ZTResTypeText& type, short id, FM::ZCStPath& out)
{
    FM::ZCStPath file, resource;
    ZTErr err = Lookup(type, id, file, resource);
    // For an archived resource this is the archive itself, a file that really exists on disk. On
    // failure out is left alone.
    if (err == eNoErr)
        out = file;
    return err;
}

ZTErr ZCResContainer_Bundle::GetPathToTheoreticalFile(const ZTResTypeText& type, short id, FM::ZCStPath& out)
{
    FM::ZCStPath file, resource;
    ZTErr err = Lookup(type, id, file, resource);
    // For an archived resource this is the archive path joined with the entry name, which cannot
    // be opened as an ordinary disk file.
    if (err == eNoErr)
        out = resource;
    return err;
}

ZTErr ZCResContainer_Bundle::GetResTypeList(std::vector<ZTResTypeText>& types)
{
    std::vector<FM::ZCStPath> entries;
    FM::ZCStFolderIterator::GetFilePathVectorFromFolder(m_ResourceLocation, FM::FoldersOrZips(), entries, 0);
    std::vector<ZTResTypeText> found;
    for (const FM::ZCStPath& entry : entries)
    {
        ZCFixedString<255> leaf = entry.GetLeaf();
        if (leaf.length() > 31)
            continue;
        if (leaf.ends_with(".zip"))
            leaf.erase(leaf.length() - 4, 4);
        found.push_back(ZTResTypeText(leaf));
    }
    // A folder TEXT and an archive TEXT.zip both yield TEXT. Sorting puts the two side by side so
    // that the erase below keeps one.
    std::sort(found.begin(), found.end(),
              [](const ZTResTypeText& a, const ZTResTypeText& b) { return a.compare(b) < 0; });
    found.erase(std::unique(found.begin(), found.end(),
                            [](const ZTResTypeText& a, const ZTResTypeText& b) { return a.compare(b) == 0; }),
                found.end());
    types.insert(types.end(), found.begin(), found.end());
    return eNoErr;
}

ZTErr ZCResContainer_Bundle::GetResIDList(const ZTResTypeText& type, std::vector<short>& ids)
{
    if (!IsSafeTypeName(type))
        return eNoErr;
    const ZCFixedString<15> extension = m_Extensions.GetExtensionOfType(type);
    // Ids come from storage and not from m_Records, so a record added but not yet written is not
    // listed.
    std::vector<short> found;
    FM::ZCStPath folder(m_ResourceLocation, type.c_str());
    if (folder.IsFolder())
    {
        FM::ZCStFolderIterator items(folder);
        FM::ZCStPath item;
        while (items.GetNextFolderItem(item))
        {
            if (item.IsFolder())
                continue;
            ZCFixedString<255> leaf = item.GetLeaf();
            // With extension ".txt", "128.txt" yields 128 and "128.bak" is passed over. This
            // reverses FileNameOf, so a change to the naming has to be made in both.
            if (EndsWith(leaf, extension))
                found.push_back(LeadingNumber(leaf.c_str()));
        }
    }
    else
    {
        ZCFixedString<63> archiveName(type);
        archiveName += ".zip";
        FM::ZCStPath archive(m_ResourceLocation, archiveName.c_str());
        if (archive.IsFile())
        {
            FM::ZCStZipFileIterator entries(archive);
            ZCFixedString<255> leaf;
            while (entries.GetNextItemFromZip(leaf))
                if (EndsWith(leaf, extension))
                    found.push_back(LeadingNumber(leaf.c_str()));
        }
    }
    AppendSortedDistinct(found, ids);
    return eNoErr;
}

void ZCResContainer_Bundle::NotifyAttach()
{
    if (m_OSBundle == nullptr)
    {
        // If creation fails the count stays at zero, and a matching NotifyDetach then does
        // nothing.
        if (Utils::CreateBundleFromPath(m_BundlePath, m_OSBundle) == eNoErr)
            m_OSBundleRefs = 1;
        return;
    }
    Utils::RetainDLL(m_OSBundle);
    ++m_OSBundleRefs;
}

void ZCResContainer_Bundle::NotifyDetach()
{
    // A detach without a counted reference is ignored, so the container cannot give back more than
    // it took.
    if (m_OSBundleRefs <= 0 || m_OSBundle == nullptr)
        return;
    Utils::ReduceDLLRetainCount(m_OSBundle);
    // Without a reference the object may vanish at any time, so the pointer is dropped and the
    // next attach creates the object anew.
    if (--m_OSBundleRefs == 0)
        m_OSBundle = nullptr;
}

long ZCResContainer_Bundle::GetOSRetainCount()
{
    return Utils::GetDLLRetainCount(m_OSBundle);
}

FM::ZCStFileReadFromZip* ZCResContainer_Bundle::ArchiveReader(const ZTResTypeText& type)
{
    auto found = m_ArchiveReaders.find(type);
    // The reader belongs to m_ArchiveReaders and stays there until the destructor clears the map,
    // so callers must not delete the returned pointer.
    if (found != m_ArchiveReaders.end())
        return found->second.get();
    ZCFixedString<63> archiveName(type);
    archiveName += ".zip";
    FM::ZCStPath archive(m_ResourceLocation, archiveName.c_str());
    if (!archive.IsFile())
        return nullptr;
    std::unique_ptr<FM::ZCStFileReadFromZip> reader(new FM::ZCStFileReadFromZip(archive));
    if (!reader->IsValidSelf())
        return nullptr; // a damaged archive is tried again next time
    // Set before the reader is kept, so that each reader found in the map later already has the
    // limit.
    reader->SetEntrySizeLimit(kArchiveResourceLimit);
    // Taken before the move below, which leaves the unique_ptr empty.
    FM::ZCStFileReadFromZip* kept = reader.get();
    m_ArchiveReaders.emplace(type, std::move(reader));
    return kept;
}

ZTErr ZCResContainer_Bundle::LoadResourceToMap(ZCResInfo& record)
{
    const ZTResTypeText& type = record.GetType();
    if (!IsSafeTypeName(type))
        return eFMFileNotFound;
    ZCFixedString<15> name = FileNameOf(type, record.GetID());
    FM::ZCStPath disk(FM::ZCStPath(m_ResourceLocation, type.c_str()), name.c_str());
    Utils::ZCStMemObj block;
    if (disk.IsFile())
    {
        ZTErr err = FM::ReadFileToZCStMemObj(disk, block);
        if (err != eNoErr)
            return err;
    }
    else
    {
        ZCFixedString<63> archiveName(type);
        archiveName += ".zip";
        FM::ZCStPath archive(m_ResourceLocation, archiveName.c_str());
        if (!archive.IsFile())
            return eFMFileNotFound;
        FM::ZCStFileReadFromZip* reader = ArchiveReader(type);
        // Reached once the archive is known to exist, so an unusable archive and an entry that
        // cannot be read both give a read failure, while a missing archive gives eFMFileNotFound.
        if (reader == nullptr || reader->ReadToZCStMemObj(ZCFixedString<255>(name), block) != eNoErr)
            return eFMReadFailed;
    }
    void* data = nullptr;
    unsigned long size = 0;
    // Ownership of the bytes passes from the block to the record; otherwise the block would free
    // them on return. The record's fields are set only now, so the error returns above leave them
    // as they were.
    block.GiveAway(data, size);
    record.m_Data = data;
    record.m_Size = size;
    return eNoErr;
}

ZTErr ZCResContainer_Bundle::WriteDiskFile(const ZCResInfo& record, const void* data, unsigned long size)
{
    const ZTResTypeText& type = record.GetType();
    if (!IsSafeTypeName(type))
        return eFMIllegalPathRef;
    FM::ZCStPath disk(FM::ZCStPath(m_ResourceLocation, type.c_str()),
                      FileNameOf(type, record.GetID()).c_str());
    // An invalid path without an error code of its own must still not come back as eNoErr, or
    // WriteOneRecord would clear the pending change.
    if (!disk.IsValid())
        return disk.GetLastErr() != eNoErr ? disk.GetLastErr() : eFMIllegalPathRef;
    // The mode is octal: the owner may read and write, others may read. Once written, the disk
    // file hides an archive entry of the same name from lookup and loading.
    return FM::ReplaceFileContents(disk.GetPathRef(), data, size, 0644);
}

ZTErr ZCResContainer_Bundle::AddResourceToContainer(const ZCResInfo& record, const void* data,
                                                    unsigned long size)
{
    return WriteDiskFile(record, data, size);
}

ZTErr ZCResContainer_Bundle::UpdateResourceInContainer(const ZCResInfo& record, const void* data,
                                                       unsigned long size)
{
    return WriteDiskFile(record, data, size);
}

ZTErr ZCResContainer_Bundle::DeleteResourceFromContainer(const ZCResInfo& record)
{
    const ZTResTypeText& type = record.GetType();
    // WriteDiskFile refuses such a type, so no file was stored for it. Success here lets a pending
    // add of that type be deleted.
    if (!IsSafeTypeName(type))
        return eNoErr;
    FM::ZCStPath disk(FM::ZCStPath(m_ResourceLocation, type.c_str()),
                      FileNameOf(type, record.GetID()).c_str());
    // Success also covers a record added but not yet written, which has no file; WriteOneRecord
    // can then finish the deletion. If an archive holds the same name, removing the disk file
    // makes Lookup find that entry again.
    if (!disk.IsFile())
        return eNoErr; // an entry of an archive is never removed
    // A file that stays behind would bring the resource back: report it.
    return FM::DeleteFileSystemObject(disk);
}

} // namespace RM
} // namespace zxZefraV9_7
