// ZCScanViewSpec: the user-editable YAML file that names the plug-in folders to scan and the bundles
// to include or exclude by path fragment or product GUID.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZTErr.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/records/ZCResKey.h"
#include "foundation/resources/records/ZTResContainerType.h"

#include <iosfwd>
#include <vector>

namespace zxZefraV9_7
{

class ZCPluginDiskScannerResults;

class ZCScanViewSpec
{
public:
    typedef ZCFixedString<1023> ZTFolderText;
    typedef ZCFixedString<255> ZTEntryText;

    ZCScanViewSpec();
    ZCScanViewSpec(const ZCScanViewSpec& other) = default;
    ZCScanViewSpec& operator=(const ZCScanViewSpec& other) = default;
    ~ZCScanViewSpec();

    // Every document of the stream in order; a document whose root is a mapping replaces each list
    // whose key holds a sequence. A YAML error is printed on its own line and ends the reading, the
    // documents before it keeping their effect. A text the YAML reader stops moving through (it
    // would report the same empty document for ever) reads as empty, said on its own line. Returns 0.
    ZTErr ReadScanViewSpecFromIstream(std::istream& in);
    // Remembers the path; a file that cannot be opened reads as empty. Returns 0.
    ZTErr ReadScanViewSpecFromFile(const FM::ZCStPath& path);
    // eRMResNotFound when the container has no such resource; the path is kept.
    ZTErr ReadScanViewSpecFromResource(RM::ZTResContainerType container, const RM::ZTResTypeText& type,
                                       short id);
    // One single-key document per non-empty list, in the order of the keys; the file (and its parent
    // folders) created or replaced. The write's result.
    ZTErr WriteScanViewSpecToFile() const;
    // The YAML text that WriteScanViewSpecToFile writes.
    std::string ToYAML() const;

    void clear();
    void Print(std::ostream& out) const;

    // True when include_only is empty, or when the path contains one of its entries (both normalised);
    // the first such entry is copied out.
    bool ShouldPathBeIncluded(const ZTFolderText& path, ZTEntryText& entry) const;
    // True when the path contains one of the exclude entries (both normalised).
    bool ShouldPathBeExcluded(const ZTFolderText& path, ZTEntryText& entry) const;
    // Exact, case-sensitive.
    bool ShouldGUIDBeExcluded(const ZCFixedStringBase& guid) const;
    // Backslashes become slashes and every byte is lower-cased (C locale).
    static ZTFolderText NormalizePathString(const ZCFixedStringBase& text);

    // The include_only, exclude_guid and exclude passes over the bundles that still have components;
    // each rejected bundle loses its components and gets its reject bit. Returns 0.
    ZTErr FilterScanResults(ZCPluginDiskScannerResults& results) const;

    FM::ZCStPath m_FilePath;
    std::vector<ZTFolderText> m_Folders;
    std::vector<ZTEntryText> m_IncludeOnly;
    std::vector<ZTEntryText> m_Exclude;
    std::vector<ZTEntryText> m_IncludeGUID;
    std::vector<ZTEntryText> m_ExcludeGUID;
};

} // namespace zxZefraV9_7
