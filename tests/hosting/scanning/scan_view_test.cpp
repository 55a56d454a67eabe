// Scan-view files: YAML read document by document and written one list per document, and the path
// and GUID lists applied to a folder's scan results.
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "hosting/scanning/ZCPluginDiskScannerResults.h"
#include "hosting/scanning/ZCScanViewSpec.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace zxZefraV9_7;

namespace
{

// Follows a scan view from YAML text to lists, back to text, and on to the results it filters.
// Read and the file calls fill a ZCScanViewSpec, and Texts copies its fixed-size entries into
// strings so that whole lists can be compared. The reading tests show what survives odd or broken
// input, for which the reader still returns 0. The filter tests build scanned files with Bundle,
// pass them to FilterScanResults and check the reject bits and the components left.
template <typename List> std::vector<std::string> Texts(const List& list)
{
    std::vector<std::string> out;
    for (const auto& entry : list)
        out.push_back(entry.c_str());
    return out;
}

// The check for 0 holds for malformed text too: the reader reports trouble by printing a message,
// so a test that cares has to capture stdout around this call.
ZCScanViewSpec Read(const std::string& yaml)
{
    ZCScanViewSpec spec;
    std::istringstream in(yaml);
    EXPECT_EQ(spec.ReadScanViewSpecFromIstream(in), 0);
    return spec;
}

// One used bundle with one component at the path.
ZCScannedFile Bundle(const char* path, const char* guid = "")
{
    ZCScannedFile file{FM::ZCStPath(path)};
    // Set before the description is added below, so that the component carries the GUID as well.
    file.m_Description.m_ProductGUID = guid;
    file.m_Components.Add(file.m_Description);
    return file;
}

} // namespace

TEST(ScanViewSpec, ReadsEveryDocumentAndOnlySequencesReplaceLists)
{
    // The second document replaces exclude as a whole, so old is gone, but its scalar folders
    // leaves the first list alone. The map {x: 1} is no text and becomes an empty entry in its
    // place. The root sequence and the unknown key are passed over, and reading goes on to the
    // last document.
    const ZCScanViewSpec spec = Read("folders:\n  - /a\n  - rel/b\nexclude:\n  - old\n"
                                     "---\nfolders: just-a-scalar\nexclude:\n  - new1\n  - {x: 1}\n  - new2\n"
                                     "---\n- a root sequence is skipped\n"
                                     "---\ninclude_guid: [G1]\nunknown: [u]\n");
    EXPECT_EQ(Texts(spec.m_Folders), (std::vector<std::string>{"/a", "rel/b"}));
    EXPECT_EQ(Texts(spec.m_Exclude), (std::vector<std::string>{"new1", "", "new2"}));
    EXPECT_EQ(Texts(spec.m_IncludeGUID), (std::vector<std::string>{"G1"}));
    EXPECT_TRUE(spec.m_IncludeOnly.empty());
    EXPECT_TRUE(spec.m_ExcludeGUID.empty());
}

TEST(ScanViewSpec, MalformedYAMLKeepsTheDocumentsBeforeTheErrorAndPrintsTheMessage)
{
    testing::internal::CaptureStdout();
    // The error comes inside the second document, so that one is dropped whole: even lost, which
    // stands before the error, is not taken over.
    const ZCScanViewSpec spec = Read("folders:\n  - /kept\n---\nexclude:\n  - lost\n  - [unclosed\n");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Texts(spec.m_Folders), (std::vector<std::string>{"/kept"}));
    EXPECT_TRUE(spec.m_Exclude.empty());
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), '\n');
    EXPECT_NE(out.find("line"), std::string::npos) << out;
}

TEST(ScanViewSpec, ATextTheReaderCannotGetThroughReadsAsEmptyAndIsSaid)
{
    // yaml-cpp 0.7 reports an empty document at a stray comma for ever without moving on.
    for (const char* text : {",", "[a, b], c", "folders:\n  - /lost\n---\n,\n"})
    {
        ZCScanViewSpec spec;
        // An entry set beforehand shows that the lists are left as they were. In the third text
        // the first document is good, yet /lost is not taken, unlike the malformed case above,
        // where earlier documents are kept.
        spec.m_Folders.emplace_back();
        spec.m_Folders.back() = "/before";
        testing::internal::CaptureStdout();
        std::istringstream in(text);
        EXPECT_EQ(spec.ReadScanViewSpecFromIstream(in), 0);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(Texts(spec.m_Folders), (std::vector<std::string>{"/before"})) << text;
        EXPECT_TRUE(spec.m_Exclude.empty());
        EXPECT_NE(out.find("unreadable"), std::string::npos) << text << ": " << out;
    }
}

TEST(ScanViewSpec, EntriesAreCutAtTheirCapacity)
{
    const ZCScanViewSpec spec =
        Read("folders: [" + std::string(2000, 'f') + "]\nexclude: [" + std::string(300, 'e') + "]\n");
    // 2000 characters are cut to 1023 for a folder and 300 to 255 for an exclude entry, without an
    // error. Folder entries have more room than the others.
    EXPECT_EQ(std::string(spec.m_Folders.at(0).c_str()).size(), 1023u);
    EXPECT_EQ(std::string(spec.m_Exclude.at(0).c_str()).size(), 255u);
}

TEST(ScanViewSpec, WritesOneDocumentPerListAndReadsItBack)
{
    tq_test::TQTempFolder temp("tq_scanview");
    ZCScanViewSpec spec;
    // The folder deeper does not exist yet; writing the scan view makes it.
    spec.m_FilePath = FM::ZCStPath((temp.path() + "/deeper/ScanView.txt").c_str());
    spec.m_Folders.emplace_back();
    spec.m_Folders.back() = "/plug-ins/Zefra";
    spec.m_Exclude.emplace_back();
    spec.m_Exclude.back() = "Broken.bundle";
    ASSERT_EQ(spec.WriteScanViewSpecToFile(), 0);

    const std::string text = tq_test::ReadFile(temp.path() + "/deeper/ScanView.txt");
    // The --- stands between two documents and not before the first. The three empty lists write
    // nothing.
    EXPECT_EQ(text, "folders:\n  - /plug-ins/Zefra\n---\nexclude:\n  - Broken.bundle\n");
    // The mask keeps the permission bits and drops the file type. 0644 lets the owner write and
    // everyone read.
    EXPECT_EQ(tq_test::FileMode(temp.path() + "/deeper/ScanView.txt") & 0777, 0644u);

    ZCScanViewSpec back;
    ASSERT_EQ(back.ReadScanViewSpecFromFile(spec.m_FilePath), 0);
    // Reading also stores the path, so a later write goes back to the same place.
    EXPECT_STREQ(back.m_FilePath.c_str(), spec.m_FilePath.c_str());
    EXPECT_EQ(Texts(back.m_Folders), Texts(spec.m_Folders));
    EXPECT_EQ(Texts(back.m_Exclude), Texts(spec.m_Exclude));
    EXPECT_TRUE(back.m_IncludeOnly.empty() && back.m_IncludeGUID.empty() && back.m_ExcludeGUID.empty());

    ZCScanViewSpec empty;
    empty.m_FilePath = spec.m_FilePath;
    ASSERT_EQ(empty.WriteScanViewSpecToFile(), 0);
    // A spec without entries still replaces the old content, leaving zero bytes.
    EXPECT_EQ(tq_test::ReadFile(temp.path() + "/deeper/ScanView.txt"), "");
}

TEST(ScanViewSpec, AFileThatCannotBeOpenedReadsAsEmpty)
{
    tq_test::TQTempFolder temp("tq_scanview");
    ZCScanViewSpec spec = Read("folders: [/x]\n");
    // A missing file counts as one without entries: the result is 0 and the lists already there
    // stay. The last line expects 0 for a folder in place of a file too.
    EXPECT_EQ(spec.ReadScanViewSpecFromFile(FM::ZCStPath((temp.path() + "/missing.txt").c_str())), 0);
    EXPECT_EQ(Texts(spec.m_Folders), (std::vector<std::string>{"/x"}));
    EXPECT_EQ(spec.ReadScanViewSpecFromFile(FM::ZCStPath(temp.path().c_str())), 0);
}

TEST(ScanViewSpec, PathMatchingIsNormalisedOnBothSides)
{
    // YAML takes backslashes in single quotes as they are, so the entry is C:\PLUG-INS\Zefra. It
    // matches because both sides are put in lower case with forward slashes before they are
    // compared.
    const ZCScanViewSpec spec = Read("include_only: ['C:\\PLUG-INS\\Zefra']\nexclude: [Other, zefra/bad]\n");
    ZCScanViewSpec::ZTEntryText entry;
    ZCScanViewSpec::ZTFolderText path;
    path = "c:/plug-ins/zefra/Bad.bundle";
    EXPECT_TRUE(spec.ShouldPathBeIncluded(path, entry));
    // The entry comes back as it was written in the scan view, not in its normalised form.
    EXPECT_STREQ(entry.c_str(), "C:\\PLUG-INS\\Zefra");
    EXPECT_TRUE(spec.ShouldPathBeExcluded(path, entry));
    // Other does not match, so the second entry is returned. It is found in the middle of the
    // path: a match need not start at the beginning.
    EXPECT_STREQ(entry.c_str(), "zefra/bad");
    path = "/elsewhere/Good.bundle";
    EXPECT_FALSE(spec.ShouldPathBeIncluded(path, entry));
    EXPECT_FALSE(spec.ShouldPathBeExcluded(path, entry));
    // An empty include list lets a path through; it does not shut it out.
    EXPECT_TRUE(ZCScanViewSpec().ShouldPathBeIncluded(path, entry));
    EXPECT_STREQ(ZCScanViewSpec::NormalizePathString(ZCFixedString<31>("A\\B/C")).c_str(), "a/b/c");
}

TEST(ScanViewSpec, FilterScanResultsRejectsByIncludeThenGUIDThenExclude)
{
    const ZCScanViewSpec spec =
        Read("include_only: [/Plugins/]\nexclude: [BAD]\nexclude_guid: [GUID-X]\ninclude_guid: [GUID-OK]\n");
    ZCPluginDiskScannerResults results;
    results.m_Files = {Bundle("/plugins/Good.bundle", "GUID-OK"), Bundle("/other/Good.bundle"),
                       Bundle("/plugins/Bad.bundle"), Bundle("/plugins/Guid.bundle", "GUID-X"),
                       Bundle("/other/Bad.bundle", "GUID-X")};
    // Lies outside /Plugins/ but has no components, and the filter leaves such a file without a
    // reason.
    results.m_Files.push_back(ZCScannedFile(FM::ZCStPath("/other/NoComponents.bundle")));
    ASSERT_EQ(spec.FilterScanResults(results), 0);

    // Bit 18 stands for the include list, 19 for exclude and 20 for exclude_guid. The fifth file
    // fails all three tests but gets bit 18 alone, so checking stops at the first reason.
    const unsigned expected[] = {0, 1u << 18, 1u << 19, 1u << 20, 1u << 18, 0};
    for (size_t i = 0; i < results.m_Files.size(); ++i)
    {
        EXPECT_EQ(results.m_Files[i].m_RejectReasons.Get(), expected[i]) << i;
        // A rejected file loses its components. The last file, index 5, had none to begin with.
        EXPECT_EQ(results.m_Files[i].m_Components.Empty(), expected[i] != 0 || i == 5) << i;
    }
    ZCZefraComponentInfoList list;
    ASSERT_EQ(results.GetComponentInfoList(list), 0);
    EXPECT_EQ(list.GetNumComponents(), 1u);
}

TEST(ScanViewSpec, AnExcludeOnlySpecRejectsEveryMatchingBundle)
{
    // Without an include list the exclude entry alone decides. tq matches TQOne and tqtwo, as case
    // does not count, and Other stays.
    const ZCScanViewSpec spec = Read("exclude: [tq]\n");
    ZCPluginDiskScannerResults results;
    results.m_Files = {Bundle("/a/TQOne.bundle"), Bundle("/a/tqtwo.bundle"), Bundle("/a/Other.bundle")};
    ASSERT_EQ(spec.FilterScanResults(results), 0);
    EXPECT_EQ(results.GetNumRejectedFiles(), 2u);
    EXPECT_EQ(results.m_Files[0].m_RejectReasons.Get(), 1u << 19);
    EXPECT_EQ(results.m_Files[1].m_RejectReasons.Get(), 1u << 19);
    EXPECT_EQ(results.GetNumComponents(), 1u);
}

TEST(ScanViewSpec, ComplexKeysNullsAndAliasesDoNotShiftTheLists)
{
    // The key [folders, x] is a sequence and must not be taken for folders, and its value has to
    // be skipped whole for the next key to be read as a key. The null and the alias *a each give
    // an empty entry; the alias is not replaced by the anchored text.
    const ZCScanViewSpec spec =
        Read("? [folders, x]\n: [not, these]\nexclude:\n  - ~\n  - &a anchored\n  - *a\nfolders: [/after]\n");
    EXPECT_EQ(Texts(spec.m_Exclude), (std::vector<std::string>{"", "anchored", ""}));
    EXPECT_EQ(Texts(spec.m_Folders), (std::vector<std::string>{"/after"}));
}
