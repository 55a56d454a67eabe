// The stream is read through yaml-cpp's event interface one document at a time, so that a YAML
// error late in the file keeps what the documents before it said (loading the whole stream at once
// would drop them all).
#include "hosting/scanning/ZCScanViewSpec.h"

#include "hosting/loader/ZUTraceScan.h"
#include "hosting/scanning/ZCPluginDiskScannerResults.h"

#include "foundation/files/scoped/ZCStFileCreate.h"
#include "foundation/resources/scope/ZCStRes.h"
#include "foundation/resources/manager/ZUResourceManager.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/emitter.h>
#include <yaml-cpp/parser.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace zxZefraV9_7
{

namespace
{

// Reads, writes and applies a scan view: YAML lists of folders, path fragments and GUIDs that
// narrow a plug-in scan. Reading feeds parser events into a collector, and a document's lists
// replace the spec's only once that whole document has been parsed, so later documents override
// earlier ones key by key. The file and resource readers both end in the stream reader, and the
// file reader also stores the path that writing and tracing use later. Filtering then runs over
// finished scan results, where a bundle without components counts as already rejected and is
// passed over.
const char* const kKeys[] = {"folders", "include_only", "exclude", "include_guid", "exclude_guid"};

// What one document sets: for each known key of a root mapping whose value is a sequence, the items
// (an item that is not a scalar gives an empty text). Applied only once the document has parsed.
class DocumentCollector : public YAML::EventHandler
{
public:
    // Holds the finished lists of the current document only. A missing key means the document did
    // not set that list, while a key with an empty vector means it set the list to empty; the
    // reader relies on this difference.
    std::map<std::string, std::vector<std::string>> m_Lists;

    // Where the last document began; a document that begins where the one before it did means the
    // parser has stopped moving through the text (yaml-cpp 0.7 does so after a stray comma).
    int m_DocumentStart = -1;
    bool m_Stuck = false;
    YAML::Mark m_StuckAt;

    // One collector serves the whole stream, so each document has to start from a clean state. The
    // depth in particular must return to 0, or the next root would be taken for a nested node.
    void OnDocumentStart(const YAML::Mark& mark) override
    {
        // The initial -1 can never equal a real offset, so a first document starting at 0 is not
        // taken for a repeat.
        if (mark.pos == m_DocumentStart)
        {
            m_Stuck = true;
            m_StuckAt = mark;
        }
        m_DocumentStart = mark.pos;
        m_Lists.clear();
        m_Depth = 0;
        m_RootIsMap = false;
        m_ExpectKey = true;
        m_Collecting = false;
    }
    void OnDocumentEnd() override {}
    // Nulls and aliases count as leaves without text, so they still take up a key or value
    // position and keep the alternation in step. An alias is not followed to its anchor.
    void OnNull(const YAML::Mark&, YAML::anchor_t) override { Leaf(false, std::string()); }
    void OnAlias(const YAML::Mark&, YAML::anchor_t) override { Leaf(false, std::string()); }
    void OnScalar(const YAML::Mark&, const std::string&, YAML::anchor_t, const std::string& value) override
    {
        Leaf(true, value);
    }
    void OnSequenceStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override
    {
        Open(true);
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapStart(const YAML::Mark&, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override
    {
        Open(false);
    }
    void OnMapEnd() override { Close(); }

private:
    // Number of containers open at the moment: 1 is directly inside the root, 2 inside a container
    // that is a direct child of the root.
    int m_Depth = 0;
    bool m_RootIsMap = false;
    // Keys and values of a mapping arrive as one flat run of events, so this flips to tell which
    // of the two comes next at depth 1.
    bool m_ExpectKey = true;
    bool m_KeyIsContainer = false;
    bool m_Collecting = false;
    std::string m_Key;
    std::vector<std::string> m_Items;

    static bool IsKnownKey(const std::string& key)
    {
        for (const char* known : kKeys)
            if (key == known)
                return true;
        return false;
    }

    // At depth 1 a leaf is a key or a plain value of the root mapping; a value is dropped, since
    // only sequences are collected. At depth 2 it is an item of the list being collected. Deeper
    // leaves are ignored: "folders: [a, [b, c], d]" gives "a", an empty text and "d".
    void Leaf(bool scalar, const std::string& value)
    {
        if (m_Depth == 1 && m_RootIsMap)
        {
            if (m_ExpectKey)
                m_Key = scalar ? value : std::string();
            m_ExpectKey = !m_ExpectKey;
        }
        else if (m_Depth == 2 && m_Collecting)
            m_Items.push_back(scalar ? value : std::string());
    }

    // Classifies the container by the depth it opens at, before the depth is raised. A container
    // used as a key clears m_Key, so the value after it cannot be collected under the key before.
    // A container inside a collected list leaves one empty item to hold its place.
    void Open(bool sequence)
    {
        if (m_Depth == 0)
            m_RootIsMap = !sequence;
        else if (m_Depth == 1 && m_RootIsMap)
        {
            m_KeyIsContainer = m_ExpectKey;
            if (m_ExpectKey)
                m_Key.clear();
            else if (sequence && IsKnownKey(m_Key))
            {
                m_Collecting = true;
                m_Items.clear();
            }
        }
        else if (m_Depth == 2 && m_Collecting)
            m_Items.push_back(std::string());
        ++m_Depth;
    }

    void Close()
    {
        // Only a return to depth 1 ends a key or value of the root mapping; closing the root
        // itself or something deeper changes nothing else.
        --m_Depth;
        if (m_Depth != 1 || !m_RootIsMap)
            return;
        if (m_Collecting)
        {
            // A repeated key: the first occurrence is the one a node lookup would see.
            m_Lists.emplace(m_Key, m_Items);
            m_Collecting = false;
        }
        // If the container just closed was a key, its value is still to come; if it was a value,
        // the next event is a key.
        m_ExpectKey = m_KeyIsContainer ? false : true;
        m_KeyIsContainer = false;
    }
};

// A template because folders and filter entries are fixed strings of different capacities. The old
// content goes first, so an empty sequence empties the list.
template <typename List> void Replace(List& list, const std::vector<std::string>& items)
{
    list.clear();
    for (const std::string& item : items)
    {
        list.emplace_back();
        list.back() = item;
    }
}

// Each call writes a complete root mapping, which the emitter separates from the one before as a
// new YAML document. Because an empty list is skipped, reading the text back into a spec that
// already has entries leaves that list as it was.
template <typename List> void Emit(YAML::Emitter& out, const char* key, const List& list)
{
    if (list.empty())
        return;
    out << YAML::BeginMap << YAML::Key << key << YAML::Value << YAML::BeginSeq;
    for (const auto& entry : list)
        out << entry.c_str();
    out << YAML::EndSeq << YAML::EndMap;
}

// Unlike the YAML output, this prints the heading of an empty list too.
template <typename List> void PrintList(std::ostream& out, const char* key, const List& list)
{
    out << key << ":" << std::endl;
    for (const auto& entry : list)
        out << "    - " << entry.c_str() << std::endl;
}

// Plain substring search after normalising both sides: the entry "Foo\Bar" becomes "foo/bar" and
// is found in "/Plugins/FOO/Bar.x". An empty entry matches every path. The match is handed back as
// the user wrote it, and is left alone when nothing matches.
bool ContainsNormalised(const ZCScanViewSpec::ZTFolderText& path,
                        const std::vector<ZCScanViewSpec::ZTEntryText>& entries,
                        ZCScanViewSpec::ZTEntryText& match)
{
    const ZCScanViewSpec::ZTFolderText normalPath = ZCScanViewSpec::NormalizePathString(path);
    for (const ZCScanViewSpec::ZTEntryText& entry : entries)
    {
        if (std::strstr(normalPath.c_str(), ZCScanViewSpec::NormalizePathString(entry).c_str()) != nullptr)
        {
            match = entry;
            return true;
        }
    }
    return false;
}

void TraceListState(const char* what, bool empty, const FM::ZCStPath& file)
{
    if (kTraceScan >= 3)
        std::cout << what << (empty ? "not " : "") << "found in scanview file/resource " << file.c_str()
                  << std::endl;
}

} // namespace

ZCScanViewSpec::ZCScanViewSpec() = default;
ZCScanViewSpec::~ZCScanViewSpec() = default;

ZTErr ZCScanViewSpec::ReadScanViewSpecFromIstream(std::istream& in)
{
    // Taken before any document is applied, so that a stalled parse can also undo the documents
    // that had already taken effect. It includes m_FilePath, which therefore survives the
    // rollback.
    const ZCScanViewSpec before = *this;
    try
    {
        YAML::Parser parser(in);
        DocumentCollector collector;
        while (parser.HandleNextDocument(collector))
        {
            // Has to be checked after every document, before its lists are applied, because
            // HandleNextDocument would go on returning true and the loop would never end.
            if (collector.m_Stuck)
            {
                // Nothing of a text the parser cannot get through is trusted: it reads as empty.
                *this = before;
                std::cout << "Scan view unreadable: the YAML reader makes no progress at line "
                          << collector.m_StuckAt.line + 1 << ", column " << collector.m_StuckAt.column + 1
                          << "; read as empty." << std::endl;
                break;
            }
            // A null pointer marks a key this document did not set, and the matching list keeps
            // its value from earlier documents. The indexes follow the order of kKeys, so the two
            // must change together.
            std::vector<std::string>* lists[] = {nullptr, nullptr, nullptr, nullptr, nullptr};
            for (size_t i = 0; i < 5; ++i)
            {
                auto found = collector.m_Lists.find(kKeys[i]);
                if (found != collector.m_Lists.end())
                    lists[i] = &found->second;
            }
            if (lists[0] != nullptr)
                Replace(m_Folders, *lists[0]);
            if (lists[1] != nullptr)
                Replace(m_IncludeOnly, *lists[1]);
            if (lists[2] != nullptr)
                Replace(m_Exclude, *lists[2]);
            if (lists[3] != nullptr)
                Replace(m_IncludeGUID, *lists[3]);
            if (lists[4] != nullptr)
                Replace(m_ExcludeGUID, *lists[4]);
        }
    }
    catch (const YAML::Exception& error)
    {
        std::cout << error.what() << std::endl;
    }
    catch (const std::exception& error)
    {
        // A stream that fails while it is read ends the reading the same way.
        std::cout << error.what() << std::endl;
    }
    return eNoErr;
}

ZTErr ZCScanViewSpec::ReadScanViewSpecFromFile(const FM::ZCStPath& path)
{
    // Stored before the file is looked at, so a spec whose file does not exist yet can still be
    // written there. In that case the lists stay untouched.
    m_FilePath = path;
    // A folder opens as a stream on Linux and fails only on the first read.
    if (!path.IsFile())
        return eNoErr;
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in)
        return eNoErr;
    return ReadScanViewSpecFromIstream(in);
}

ZTErr ZCScanViewSpec::ReadScanViewSpecFromResource(RM::ZTResContainerType container,
                                                   const RM::ZTResTypeText& type, short id)
{
    if (!RM::DoesResourceExist(container, type, id))
        return eRMResNotFound;
    RM::ZCStRes resource(container, type, id);
    if (resource.GetLastErr() != eNoErr)
        return resource.GetLastErr();
    const char* data = static_cast<const char*>(resource.GetResData());
    const unsigned long size = resource.GetResSize();
    // Asked again because fetching the data or the size can fail after the resource was opened.
    if (resource.GetLastErr() != eNoErr)
        return resource.GetLastErr();
    // The length comes from the resource size, so the data needs no terminating zero. Null data
    // gives an empty stream.
    std::istringstream in(std::string(data != nullptr ? data : "", data != nullptr ? size : 0));
    return ReadScanViewSpecFromIstream(in);
}

std::string ZCScanViewSpec::ToYAML() const
{
    YAML::Emitter out;
    out.SetIndent(2);
    out.SetSeqFormat(YAML::Block);
    Emit(out, kKeys[0], m_Folders);
    Emit(out, kKeys[1], m_IncludeOnly);
    Emit(out, kKeys[2], m_Exclude);
    Emit(out, kKeys[3], m_IncludeGUID);
    Emit(out, kKeys[4], m_ExcludeGUID);
    std::string text = out.c_str();
    if (!text.empty())
        text += "\n";
    return text;
}

// Needs m_FilePath from an earlier file read or set directly; clear() empties it. The file is
// opened with truncation before the text is written, so a failed write does not leave the old
// content in place.
ZTErr ZCScanViewSpec::WriteScanViewSpecToFile() const
{
    FM::ZCStFileCreate file(m_FilePath, eCreateOrTruncate, ePermReadWrite, 0644);
    if (file.GetLastErr() != eNoErr)
        return file.GetLastErr();
    return file.WriteFromString(ToYAML());
}

void ZCScanViewSpec::clear()
{
    m_FilePath.Clear();
    m_Folders.clear();
    m_IncludeOnly.clear();
    m_Exclude.clear();
    m_IncludeGUID.clear();
    m_ExcludeGUID.clear();
}

void ZCScanViewSpec::Print(std::ostream& out) const
{
    PrintList(out, kKeys[0], m_Folders);
    PrintList(out, kKeys[1], m_IncludeOnly);
    PrintList(out, kKeys[2], m_Exclude);
    PrintList(out, kKeys[3], m_IncludeGUID);
    PrintList(out, kKeys[4], m_ExcludeGUID);
}

// An empty list lets every path through, the opposite of the exclude check, and leaves entry
// unset.
bool ZCScanViewSpec::ShouldPathBeIncluded(const ZTFolderText& path, ZTEntryText& entry) const
{
    if (m_IncludeOnly.empty())
        return true;
    return ContainsNormalised(path, m_IncludeOnly, entry);
}

bool ZCScanViewSpec::ShouldPathBeExcluded(const ZTFolderText& path, ZTEntryText& entry) const
{
    if (m_Exclude.empty())
        return false;
    return ContainsNormalised(path, m_Exclude, entry);
}

bool ZCScanViewSpec::ShouldGUIDBeExcluded(const ZCFixedStringBase& guid) const
{
    for (const ZTEntryText& entry : m_ExcludeGUID)
        if (std::strcmp(entry.c_str(), guid.c_str()) == 0)
            return true;
    return false;
}

// Only the ASCII letters A to Z are lowered, so bytes of multi-byte characters pass through
// unchanged.
ZCScanViewSpec::ZTFolderText ZCScanViewSpec::NormalizePathString(const ZCFixedStringBase& text)
{
    std::string normal = text.c_str();
    for (char& c : normal)
    {
        if (c == '\\')
            c = '/';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    ZTFolderText out;
    out = normal;
    return out;
}

// The order of the passes decides which reason is recorded. Each pass clears the components of
// what it rejects and skips bundles that have none, so a bundle hit by both exclude_guid and
// exclude gets only the GUID bit. Bundles the scan left without components keep the reasons they
// had.
ZTErr ZCScanViewSpec::FilterScanResults(ZCPluginDiskScannerResults& results) const
{
    TraceListState("Include only filters were ", m_IncludeOnly.empty(), m_FilePath);
    if (!m_IncludeOnly.empty())
    {
        for (ZCScannedFile& file : results.m_Files)
        {
            if (file.m_Components.Empty())
                continue;
            ZTFolderText path;
            path = file.m_Description.m_PluginFilePath.c_str();
            ZTEntryText entry;
            if (ShouldPathBeIncluded(path, entry))
            {
                if (kTraceScan >= 3)
                    std::cout << "Path was accepted by include only filter: \"" << entry.c_str()
                              << "\", file: " << path.c_str() << std::endl;
                continue;
            }
            file.m_Components.Clear();
            file.m_RejectReasons.SetBits(ScanRejectBit(eScanViewIncludeFilter));
            if (kTraceScan >= 2)
                std::cout << "Plugin rejected by include only filter: "
                          << file.m_Description.m_PluginFilePath.GetNativePathString().c_str() << std::endl;
        }
    }

    TraceListState("Exclude guid filters were ", m_ExcludeGUID.empty(), m_FilePath);
    if (!m_ExcludeGUID.empty())
    {
        for (ZCScannedFile& file : results.m_Files)
        {
            if (file.m_Components.Empty())
                continue;
            const char* path = file.m_Description.m_PluginFilePath.c_str();
            if (!ShouldGUIDBeExcluded(file.m_Description.m_ProductGUID))
            {
                if (kTraceScan >= 3)
                    std::cout << "Plugin was not rejected by exclude guid filter: " << path << std::endl;
                continue;
            }
            file.m_Components.Clear();
            file.m_RejectReasons.SetBits(ScanRejectBit(eScanViewExcludeGUIDFilter));
            if (kTraceScan >= 2)
                std::cout << "Plugin rejected by exclude guid filter: \""
                          << file.m_Description.m_ProductGUID.c_str() << "\", file: " << path << std::endl;
        }
    }

    TraceListState("Exclude filters were ", m_Exclude.empty(), m_FilePath);
    if (!m_Exclude.empty())
    {
        for (ZCScannedFile& file : results.m_Files)
        {
            if (file.m_Components.Empty())
                continue;
            ZTFolderText path;
            path = file.m_Description.m_PluginFilePath.c_str();
            ZTEntryText entry;
            if (!ShouldPathBeExcluded(path, entry))
            {
                if (kTraceScan >= 3)
                    std::cout << "Plugin was not rejected by exclude filter: " << path.c_str() << std::endl;
                continue;
            }
            file.m_Components.Clear();
            file.m_RejectReasons.SetBits(ScanRejectBit(eScanViewExcludeFilter));
            if (kTraceScan >= 2)
                std::cout << "Plugin rejected by exclude filter: \"" << entry.c_str()
                          << "\", file: " << path.c_str() << std::endl;
        }
    }
    return eNoErr;
}

} // namespace zxZefraV9_7
