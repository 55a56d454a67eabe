// ZCResContainer_Bundle: the resources of a bundle's Contents/Resources folder. A resource of type T
// and number N is the file T/<N><E> (E the extension of T in "extensions.txt"), or else the entry
// <N><E> of the archive T.zip; the file on disk wins over the archive. Writes go to the disk file.
#pragma once

#include "foundation/resources/containers/ZCResContainer_Base.h"

#include <map>
#include <memory>

namespace zxZefraV9_7
{
namespace FM
{
class ZCStFileReadFromZip;
}

namespace RM
{

class ZCResContainer_Bundle : public ZCResContainer_Base
{
public:
    // The type-to-extension table of "extensions.txt": whitespace-separated pairs of a type (cut to 31
    // characters) and the extension appended to the number (cut to 15, with its own dot); a type
    // listed twice takes its last extension.
    class ZCTypeToExtension
    {
    public:
        // Reads the table; a missing file leaves it empty.
        ZTErr ReadFromFile(const FM::ZCStPath& file);
        // The extension of the type; empty for an unlisted type.
        ZCFixedString<15> GetExtensionOfType(const ZTResTypeText& type) const;

    private:
        std::map<ZTResTypeText, ZCFixedString<15>> m_Table;
    };

    // The bundle path must be an existing bundle folder, else the error is -2008.
    explicit ZCResContainer_Bundle(const ZCResContainerInfo& description);
    ~ZCResContainer_Bundle() override;

    bool DoesResourceExist(const ZTResTypeText& type, short id) override;
    ZTErr GetContainerPath(FM::ZCStPath& out) override;
    ZTErr GetPathToActualFile(const ZTResTypeText& type, short id, FM::ZCStPath& out) override;
    ZTErr GetPathToTheoreticalFile(const ZTResTypeText& type, short id, FM::ZCStPath& out) override;
    ZTErr GetResTypeList(std::vector<ZTResTypeText>& types) override;
    ZTErr GetResIDList(const ZTResTypeText& type, std::vector<short>& ids) override;
    // Each attach holds one more reference on the platform's bundle object, made on the first one.
    void NotifyAttach() override;
    void NotifyDetach() override;
    long GetOSRetainCount() override;
    ZTErr LoadResourceToMap(ZCResInfo& record) override;
    ZTErr AddResourceToContainer(const ZCResInfo& record, const void* data, unsigned long size) override;
    ZTErr UpdateResourceInContainer(const ZCResInfo& record, const void* data, unsigned long size) override;
    ZTErr DeleteResourceFromContainer(const ZCResInfo& record) override;

    const ZCTypeToExtension& GetExtensionTable() const { return m_Extensions; }

private:
    // The name of a resource's file: the number followed by the extension, cut to 15 characters.
    ZCFixedString<15> FileNameOf(const ZTResTypeText& type, short id) const;
    // Where the resource lies: file is the disk file or the archive, resource the disk file or the
    // archive joined with the entry name. eFMFileNotFound when it is in neither.
    ZTErr Lookup(const ZTResTypeText& type, short id, FM::ZCStPath& file, FM::ZCStPath& resource);
    ZTErr WriteDiskFile(const ZCResInfo& record, const void* data, unsigned long size);
    // The archive reader of a type, opened on first use; null when there is no archive.
    FM::ZCStFileReadFromZip* ArchiveReader(const ZTResTypeText& type);

    std::map<ZTResTypeText, std::unique_ptr<FM::ZCStFileReadFromZip>> m_ArchiveReaders;
    ZCTypeToExtension m_Extensions;
    void* m_OSBundle;    // the platform's bundle object while attaches hold it
    long m_OSBundleRefs; // references this container holds on it
};

} // namespace RM
} // namespace zxZefraV9_7
