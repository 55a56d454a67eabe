// Folder listings, the recursive collector with its filters, and reading entries of zip archives
// built here with libzip.
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "foundation/files/folders/FileFilterFunctor.h"
#include "foundation/files/folders/FoldersOrZips.h"
#include "foundation/files/folders/OnlyFilesWithExtension.h"
#include "foundation/files/archives/ZCStFileReadFromZip.h"
#include "foundation/files/folders/ZCStFolderIterator.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/files/archives/ZCStZipFileIterator.h"
#include "foundation/files/objects/ZUFileSystemObjects.h"
#include "foundation/files/folders/ZUFolderIteration.h"
#include "foundation/files/paths/ZUPathRef.h"
#include "foundation/files/archives/ZUZipArchive.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

using namespace zxZefraV9_7;
using namespace zxZefraV9_7::FM;

namespace
{

ZCStPath P(const std::string& text)
{
    return ZCStPath(text.c_str());
}

// A set makes the comparison independent of the order in which the file system lists entries. It
// also hides duplicates, which is why the walk tests check the number of found paths as well.
std::set<std::string> Texts(const std::vector<ZCStPath>& paths)
{
    std::set<std::string> texts;
    for (const ZCStPath& p : paths)
        texts.insert(p.c_str());
    return texts;
}

// Writes an archive of the entries (a name ending in '/' is a folder entry).
bool BuildZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    int error = 0;
    // ZIP_TRUNCATE drops any archive already at the path, so the result holds just the given
    // entries.
    zip_t* archive = ::zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const auto& e : entries)
    {
        if (!e.first.empty() && e.first.back() == '/')
        {
            if (::zip_dir_add(archive, e.first.c_str(), ZIP_FL_ENC_UTF_8) < 0)
                return false;
            continue;
        }
        // The closing 0 tells libzip that it does not own the buffer. It reads the data only in
        // zip_close, so the caller's entries must stay unchanged until this function returns.
        zip_source_t* source = ::zip_source_buffer(archive, e.second.data(), e.second.size(), 0);
        if (!source || ::zip_file_add(archive, e.first.c_str(), source, ZIP_FL_ENC_UTF_8) < 0)
            return false;
    }
    return ::zip_close(archive) == 0; // the buffers above live until here
}

// Rewrites the uncompressed size that the archive's first central-directory record declares.
bool DeclareSize(const std::string& path, uint32_t size)
{
    std::string bytes = tq_test::ReadFile(path);
    // These four bytes open a central-directory record in the zip format, and the uncompressed
    // size lies 24 bytes into it. The local header in front of the data keeps the true size.
    const size_t record = bytes.find("PK\x01\x02");
    if (record == std::string::npos)
        return false;
    // The size is stored low byte first: 3000 is 0x0BB8 and becomes B8 0B 00 00.
    for (int i = 0; i < 4; ++i)
        bytes[record + 24 + i] = static_cast<char>(size >> (8 * i));
    tq_test::WriteFile(path, bytes);
    return true;
}

} // namespace

TEST(FolderListing, FirstAndNextItems)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    tq_test::WriteFile(tmp / "file", "x");
    // Starts as a non-null value, so the check after the call shows that a failed first call sets
    // the cursor to null.
    void* cursor = reinterpret_cast<void*>(1);
    ZTPathType* item = nullptr;
    EXPECT_EQ(eFMIsNotAFolder, FindFirstFolderItem(P(tmp / "file").GetPathRef(), cursor, item));
    EXPECT_EQ(nullptr, cursor);
    EXPECT_EQ(eFMIsNotAFolder, FindFirstFolderItem(nullptr, cursor, item));

    ASSERT_EQ(eNoErr, CreateFolder(P(tmp / "empty")));
    // An empty folder is reported as the end by the first call already, and no cursor is left to
    // dispose of.
    EXPECT_EQ(eFMEndOfFolder, FindFirstFolderItem(P(tmp / "empty").GetPathRef(), cursor, item));
    EXPECT_EQ(nullptr, cursor);
    // A null cursor is accepted by both functions: the next call reports the end again and the
    // disposal returns 0.
    EXPECT_EQ(eFMEndOfFolder, FindNextFolderItem(cursor, item));
    EXPECT_EQ(0, DisposeFolderIterator(cursor));

    ASSERT_EQ(eNoErr, CreateFolder(P(tmp / "two")));
    tq_test::WriteFile(tmp / "two/a", "");
    tq_test::WriteFile(tmp / "two/b", "");
    std::set<std::string> seen;
    ASSERT_EQ(eNoErr, FindFirstFolderItem(P(tmp / "two").GetPathRef(), cursor, item));
    ASSERT_NE(nullptr, cursor);
    seen.insert(GetPathAsString(item));
    // Each item handed out belongs to the caller and is disposed of on its own, apart from the
    // cursor.
    DisposePathRef(item);
    ASSERT_EQ(eNoErr, FindNextFolderItem(cursor, item));
    seen.insert(GetPathAsString(item));
    DisposePathRef(item);
    EXPECT_EQ(eFMEndOfFolder, FindNextFolderItem(cursor, item));
    EXPECT_EQ(nullptr, cursor); // freed at the end
    EXPECT_EQ((std::set<std::string>{tmp / "two/a", tmp / "two/b"}), seen);

    // Disposed half-way.
    ASSERT_EQ(eNoErr, FindFirstFolderItem(P(tmp / "two").GetPathRef(), cursor, item));
    DisposePathRef(item);
    // A listing left before its end still has its cursor, so the caller must dispose of it here;
    // the call also sets it to null.
    EXPECT_EQ(0, DisposeFolderIterator(cursor));
    EXPECT_EQ(nullptr, cursor);
}

// The iterator knows in advance whether another entry follows. With two files the second call
// returns true with its entry and already reports eFMEndOfFolder, so a loop must go by the return
// value; one that stopped on the error would lose the last entry.
TEST(FolderListing, IteratorDeliversTheLastEntryWithTheEndError)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    tq_test::WriteFile(tmp / "a", "");
    tq_test::WriteFile(tmp / "b", "");
    ZCStFolderIterator iterator(P(tmp.path()));
    EXPECT_TRUE(iterator.IsValidSelf());
    ZCStPath entry;
    std::set<std::string> seen;
    ASSERT_TRUE(iterator.GetNextFolderItem(entry));
    seen.insert(entry.c_str());
    EXPECT_EQ(eNoErr, iterator.GetLastErr());
    ASSERT_TRUE(iterator.GetNextFolderItem(entry));
    seen.insert(entry.c_str());
    EXPECT_EQ(eFMEndOfFolder, iterator.GetLastErr());
    EXPECT_FALSE(iterator.GetNextFolderItem(entry));
    EXPECT_EQ((std::set<std::string>{tmp / "a", tmp / "b"}), seen);

    ZCStFolderIterator onFile(P(tmp / "a"));
    EXPECT_EQ(eFMIsNotAFolder, onFile.GetLastErr());
    EXPECT_FALSE(onFile.GetNextFolderItem(entry));
    // The braces make this an object. With parentheses the line would declare a function.
    ZCStFolderIterator onNothing{ZCStPath()};
    EXPECT_EQ(eFMIsNotAFolder, onNothing.GetLastErr());
}

// The depth counts the folder levels entered below the root, and the filter decides what is
// collected from them.
TEST(FolderWalk, DepthsAndFilters)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    // One call makes the whole chain, including the parents root and sub.
    ASSERT_EQ(eNoErr, CreateFolder(P(tmp / "root/sub/deeper")));
    tq_test::WriteFile(tmp / "root/one.xml", "");
    tq_test::WriteFile(tmp / "root/sub/two.XML", "");
    tq_test::WriteFile(tmp / "root/sub/deeper/three.xml", "");
    // A folder with an extension like that of the files, so a filter that looked at names alone
    // would be caught.
    ASSERT_EQ(eNoErr, CreateFolder(P(tmp / "root/folder.xml")));
    const ZCStPath root = P(tmp / "root");

    std::vector<ZCStPath> found;
    // Depth 0 lists the root's direct children. The folder sub is reported but not entered.
    ZCStFolderIterator::GetFilePathVectorFromFolder(root, FileFilterFunctor(), found, 0);
    EXPECT_EQ((std::set<std::string>{tmp / "root/one.xml", tmp / "root/sub", tmp / "root/folder.xml"}),
              Texts(found));
    EXPECT_EQ(3u, found.size());

    found.clear();
    // Depth 1 goes into sub and adds two.XML and deeper, while three.xml lies one level further
    // down and stays out.
    ZCStFolderIterator::GetFilePathVectorFromFolder(root, FileFilterFunctor(), found, 1);
    EXPECT_EQ((std::set<std::string>{tmp / "root/one.xml", tmp / "root/sub", tmp / "root/folder.xml",
                                     tmp / "root/sub/two.XML", tmp / "root/sub/deeper"}),
              Texts(found));
    EXPECT_EQ(5u, found.size());
    // Keeps each path's index in the result, as the set comparison says nothing about order.
    std::map<std::string, size_t> position;
    for (size_t i = 0; i < found.size(); ++i)
        position[found[i].c_str()] = i;
    EXPECT_LT(position[tmp / "root/sub"], position[tmp / "root/sub/two.XML"]); // a folder before its contents

    found.clear();
    // The filter rejects the folders themselves, yet the walk still enters them, so three.xml is
    // found two levels down. Letter case does not matter to it: "XML" takes one.xml as well as
    // two.XML. A depth beyond the tree does no harm.
    ZCStFolderIterator::GetFilePathVectorFromFolder(root, OnlyFilesWithExtension("XML"), found, 5);
    EXPECT_EQ((std::set<std::string>{tmp / "root/one.xml", tmp / "root/sub/two.XML",
                                     tmp / "root/sub/deeper/three.xml"}),
              Texts(found));

    found.clear();
    // A file as the starting point is not an error; the walk just finds nothing.
    EXPECT_EQ(eNoErr, ZCStFolderIterator::GetFilePathVectorFromFolder(P(tmp / "root/one.xml"),
                                                                      FileFilterFunctor(), found, 3));
    EXPECT_TRUE(found.empty());
}

// The two filters treat letter case differently: FoldersOrZips takes R.zip but not R.ZIP, while
// OnlyFilesWithExtension matches "XML" with 1.xml. Both look at the item on disk too, so a missing
// .zip and a folder named x.xml are refused.
TEST(FolderWalk, FilterRules)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    ASSERT_EQ(eNoErr, CreateFolder(P(tmp / "data.zip")));
    ASSERT_EQ(eNoErr, CreateFolder(P(tmp / "x.xml")));
    tq_test::WriteFile(tmp / "R.zip", "");
    tq_test::WriteFile(tmp / "R.ZIP", "");
    tq_test::WriteFile(tmp / "1.xml", "");
    FoldersOrZips zips;
    EXPECT_TRUE(zips(P(tmp / "data.zip")));
    EXPECT_TRUE(zips(P(tmp / "R.zip")));
    EXPECT_FALSE(zips(P(tmp / "R.ZIP")));
    EXPECT_FALSE(zips(P(tmp / "1.xml")));
    EXPECT_FALSE(zips(P(tmp / "missing.zip")));
    OnlyFilesWithExtension xml("XML");
    EXPECT_TRUE(xml(P(tmp / "1.xml")));
    EXPECT_FALSE(xml(P(tmp / "x.xml")));
    // The plain filter takes everything, even an empty path, so a walk with it collects every item
    // it meets.
    EXPECT_TRUE(FileFilterFunctor()(ZCStPath()));
}

TEST(ZipArchives, EntriesAreFoundAndRead)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    const std::string archive = tmp / "R.zip";
    // A folder entry, a file inside it, a file at the top and an empty file: the kinds of entry
    // that the lookups below treat differently.
    ASSERT_TRUE(BuildZip(archive, {{"InfoXML/", ""},
                                   {"InfoXML/1000.xml", "<info id=\"1000\"/>"},
                                   {"top.txt", "top"},
                                   {"empty.txt", ""}}));

    ZCStZipFileIterator iterator(P(archive));
    ASSERT_TRUE(iterator.IsValidSelf());
    EXPECT_EQ(eNoErr, iterator.GetLastErr());
    std::multiset<std::string> names;
    ZCFixedString<255> name;
    // The iterator gives the last part of each name and passes over folder entries, so
    // "InfoXML/1000.xml" comes out as "1000.xml". The multiset would show an entry delivered
    // twice.
    while (iterator.GetNextItemFromZip(name))
        names.insert(name.c_str());
    EXPECT_EQ((std::multiset<std::string>{"1000.xml", "top.txt", "empty.txt"}), names); // each once
    // The end is lasting: asking again does not start over.
    EXPECT_FALSE(iterator.GetNextItemFromZip(name));

    // This lookup also goes by the last part of the name, so the folder InfoXML is not needed.
    EXPECT_TRUE(IsFileInZip(P(archive), "1000.xml"));
    EXPECT_TRUE(IsFileInZip(P(archive), "top.txt"));
    EXPECT_FALSE(IsFileInZip(P(archive), "2000.xml"));

    ZCStFileReadFromZip reader(P(archive));
    ASSERT_TRUE(reader.IsValidSelf());
    // The text in front shows two rules at once: a successful read appends to the string, and a
    // failed one leaves it as it was.
    std::string text = "pre:";
    EXPECT_EQ(eFMReadFailed, reader.ReadToStdString("1000.xml", text)); // full names only
    EXPECT_EQ("pre:", text);
    ASSERT_EQ(eNoErr, reader.ReadToStdString("InfoXML/1000.xml", text));
    EXPECT_EQ("pre:<info id=\"1000\"/>", text);
    // An entry without data is reported as a failed read, by the string reader here and by the
    // memory reader below. Callers cannot tell it from a missing entry by the error.
    EXPECT_EQ(eFMReadFailed, reader.ReadToStdString("empty.txt", text));

    Utils::ZCStMemObj block;
    ASSERT_EQ(eNoErr, reader.ReadToZCStMemObj("1000.xml", block)); // folders ignored
    EXPECT_EQ("<info id=\"1000\"/>", std::string(block.GetPtr(), block.GetPtrSize()));
    EXPECT_EQ(eFMReadFailed, reader.ReadToZCStMemObj("empty.txt", block));
    EXPECT_EQ(eFMReadFailed, reader.ReadToZCStMemObj("missing", block));
}

// Covers files that are no archive, a missing path, an empty path and a folder. Each one leaves
// the object invalid or with its own error, and reading from it afterwards fails in the normal
// way.
TEST(ZipArchives, BadArchivesAreRefusedAndLeftAlone)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    const std::string notZip = tmp / "not.zip";
    tq_test::WriteFile(notZip, "this is plain text, not an archive");
    // The state before opening, kept to show that a refused file is not written to. The
    // nanoseconds are compared as well, since a quick rewrite could fall within the same second.
    struct stat before;
    ASSERT_EQ(0, ::stat(notZip.c_str(), &before));

    ZCStFileReadFromZip reader(P(notZip));
    EXPECT_FALSE(reader.IsValidSelf());
    EXPECT_EQ(eInvalidFileFormatProblem, reader.GetLastErr());
    // The libzip error stays available beside the library's own code, which says only that the
    // format is wrong.
    EXPECT_EQ(ZIP_ER_NOZIP, reader.GetArchiveError());
    std::string text;
    EXPECT_EQ(eFMReadFailed, reader.ReadToStdString("x", text));
    ZCStZipFileIterator iterator(P(notZip));
    EXPECT_FALSE(iterator.IsValidSelf());
    EXPECT_LT(iterator.GetLastErr(), 0);
    ZCFixedString<255> name;
    EXPECT_FALSE(iterator.GetNextItemFromZip(name));
    EXPECT_FALSE(IsFileInZip(P(notZip), "x"));

    struct stat after;
    ASSERT_EQ(0, ::stat(notZip.c_str(), &after));
    EXPECT_EQ(before.st_size, after.st_size);
    EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
    EXPECT_EQ("this is plain text, not an archive", tq_test::ReadFile(notZip));

    // A missing file has its own error, distinct from the one for a wrong format.
    ZCStFileReadFromZip missing(P(tmp / "missing.zip"));
    EXPECT_EQ(eFMFileNotFound, missing.GetLastErr());
    EXPECT_FALSE(tq_test::FileExists(tmp / "missing.zip")); // never created
    // Braces again, as parentheses would turn this into a function declaration.
    ZCStFileReadFromZip empty{ZCStPath()};
    EXPECT_EQ(eFMIllegalPathRef, empty.GetLastErr());
    ZCStFileReadFromZip folder(P(tmp.path()));
    EXPECT_FALSE(folder.IsValidSelf());
    EXPECT_LT(folder.GetLastErr(), 0);
}

// An entry's declared size is outside input: one its data cannot give, one above the caller's
// limit, and one that its data does not fill are refused and leave the caller's buffer as it was.
TEST(ZipArchives, EntriesAreReadByWhatTheyHoldNotWhatTheyClaim)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    const std::string text(300, 'x'); // deflates to a few bytes
    // One megabyte of changing bytes, the first two being 0 and 187, so a large read that lost or
    // moved a block would not compare equal.
    std::string noise(1024 * 1024, '\0');
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    const std::string plain = tmp / "plain.zip", bigger = tmp / "bigger.zip", huge = tmp / "huge.zip";
    ASSERT_TRUE(BuildZip(plain, {{"a.txt", text}, {"big.bin", noise}}));
    ASSERT_TRUE(BuildZip(bigger, {{"a.txt", text}}));
    // The entry now claims ten times the 300 bytes that its data unpacks to, so the read must
    // notice that the data ends early.
    ASSERT_TRUE(DeclareSize(bigger, 3000)); // a ratio deflate can give, but not these bytes
    ASSERT_TRUE(BuildZip(huge, {{"a.txt", text}}));
    // The claim is now 4,026,531,840 bytes, for data that unpacks to 300.
    ASSERT_TRUE(DeclareSize(huge, 0xF0000000u));
    // The fixture is found from this source file's place: the file name is cut off and three steps
    // up from tests/foundation/files/folders lead to tests.
    const std::string here = tq_test::SourcePath(__FILE__);
    const std::string bomb =
        here.substr(0, here.rfind('/')) + "/../../../fixtures/zip/declared_size_bomb.zip";

    struct Case
    {
        std::string archive, entry;
        // The limit is inclusive: big.bin has 1,048,576 bytes and is read at exactly that limit
        // but refused at one less. ~0ull is the largest value and so leaves the size open.
        unsigned long long limit;
        bool reads;
    } cases[] = {
        {plain, "a.txt", ~0ull, true},          {plain, "big.bin", ~0ull, true},
        {plain, "big.bin", noise.size(), true}, {plain, "big.bin", noise.size() - 1, false},
        {bigger, "a.txt", ~0ull, false},        {huge, "a.txt", ~0ull, false},
        {bomb, "10.txt", ~0ull, false},
    };
    for (const Case& c : cases)
    {
        // Adds the row to each failure message, since all rows run through the same checks.
        SCOPED_TRACE(c.archive + " " + c.entry + " limit " + std::to_string(c.limit));
        ZCStFileReadFromZip reader(P(c.archive));
        ASSERT_TRUE(reader.IsValidSelf());
        // The limit belongs to the reader and is set before the reads, so it holds for both of
        // them.
        reader.SetEntrySizeLimit(c.limit);
        // For the rows that must fail this text is never compared, so it does not matter that the
        // last one gets the noise.
        const std::string& expected = c.entry == "a.txt" ? text : noise;
        std::string read = "pre:";
        EXPECT_EQ(c.reads ? eNoErr : eFMReadFailed, reader.ReadToStdString(c.entry.c_str(), read));
        // Compared inside EXPECT_TRUE, so a mismatch does not print a megabyte of bytes.
        EXPECT_TRUE(read == (c.reads ? "pre:" + expected : std::string("pre:")));
        // Unlike the string, the block is replaced by a successful read, so "old" must vanish then
        // and must still be there after a refusal.
        Utils::ZCStMemObj block("old", 3);
        EXPECT_EQ(c.reads ? eNoErr : eFMReadFailed, reader.ReadToZCStMemObj(c.entry.c_str(), block));
        EXPECT_TRUE(std::string(block.GetPtr(), block.GetPtrSize()) == (c.reads ? expected : "old"));
    }
}
