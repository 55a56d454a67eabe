// Path references and ZCStPath: the normalising and joining rules as one table, refusals, components,
// comparisons, links, file URLs, bundle folders, and the file-system error conversion from real
// failures.
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/files/paths/ZUBundlePaths.h"
#include "foundation/files/paths/ZUFileSystemError.h"
#include "foundation/files/objects/ZUFileSystemObjects.h"
#include "foundation/files/paths/ZUPathLinks.h"
#include "foundation/files/paths/ZUPathRef.h"
#include "foundation/files/paths/ZUPathURL.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zxZefraV9_7;
using namespace zxZefraV9_7::FM;

namespace
{

// Copies the text into a std::string, so that comparisons are by content and the result outlives a
// temporary such as path.GetLeaf().
std::string S(const ZCFixedStringBase& text)
{
    return text.c_str();
}

// The text a reference made from base (and joined with rel when rel is given) ends with, or the error.
struct PathCase
{
    // Starting text, turned into a reference before anything is joined to it.
    std::string base;
    const char* rel; // null: made from base alone
    // Empty marks the one row whose result is worked out in the loop; no valid reference has an
    // empty text, so the mark cannot clash with a real result.
    std::string expected;
};

// Makes the reference, joins rel when there is one, and returns the text with err telling whether
// it counts. It disposes of the references it made, so callers own nothing; on failure the text is
// empty.
std::string Make(const PathCase& c, ZTErr& err)
{
    ZTPathType* ref = nullptr;
    err = CreatePathRefFromString(c.base.c_str(), ref);
    if (err == eNoErr && c.rel)
    {
        // The join goes to a second variable, so the base remains a separate reference that can be
        // disposed of before ref takes over the result.
        ZTPathType* joined = nullptr;
        err = CreatePathRef(ref, c.rel, joined);
        DisposePathRef(ref);
        ref = joined;
    }
    // The text is copied out before the reference is disposed of.
    std::string text = err == eNoErr ? GetPathAsString(ref) : std::string();
    DisposePathRef(ref);
    return text;
}

} // namespace

TEST(PathRules, TableOfNormalisingAndJoining)
{
    // The lengths sit around the limit of 1023 characters. A slash and 1500 letters keep 1022
    // letters. A slash, 1021 letters and the next slash are exactly 1023, so the cut leaves a
    // trailing slash, and trimming it gives 1022.
    const std::string a1500(1500, 'a');
    const std::string a1000(1000, 'a');
    const std::string a1021(1021, 'a');
    const std::string b100(100, 'b');
    // Each ".." removes the component before it until the root is reached. For "/a/b" with
    // "../../..", the first removes b, the second removes a, and the third has nothing left to
    // remove and stays, giving "/..".
    const PathCase cases[] = {
        // made from a text
        {"/", nullptr, "/"},
        {"/a//", nullptr, "/a"},                       // trailing slashes removed
        {"//", nullptr, "/"},                          // down to a lone slash, never empty
        {"/Users/x/../y/./z/", nullptr, "/Users/y/z"}, // "." dropped, "x/.." dropped
        {"/a/./b", nullptr, "/a/b"},
        {"/a/.", nullptr, "/a/."}, // a final "." is kept
        {"/a//b", nullptr, "/a/b"},
        {"/..", nullptr, "/.."}, // ".." right after the root stays
        {"/../a", nullptr, "/../a"},
        {"/" + a1500, nullptr, "/" + a1500.substr(0, 1022)}, // cut to 1023 characters
        {"/" + a1021 + "/zzz", nullptr, "/" + a1021},        // cut, then the slash trimmed
        // joined
        {"/a", "b", "/a/b"},
        {"/a", "/b", "/a/b"}, // an absolute right side is appended
        {"/x", "/y", "/x/y"},
        {"/", "b", "/b"},
        {"/a", "", "/a"},
        {"/a", "b/", "/a/b"},
        {"/a", "..", "/"},
        {"/a/b", "../../..", "/.."},
        {"/a/b", "../c/./d/.", "/a/c/d/."},
        {"/" + a1000, b100.c_str(), ""}, // filled in below
    };
    for (const PathCase& c : cases)
    {
        ZTErr err = 0;
        std::string text = Make(c, err);
        // Only the first 40 characters of the base are printed, as some rows are over a thousand
        // long.
        EXPECT_EQ(eNoErr, err) << c.base.substr(0, 40) << " + " << (c.rel ? c.rel : "(none)");
        if (c.expected.empty())
        {
            // The joined text is cut to 1023 characters as well.
            EXPECT_EQ(1023u, text.size());
            // One slash, 1000 letters and the joining slash make 1002 characters, which leaves
            // room for 21 of the 100 b's.
            EXPECT_EQ("/" + a1000 + "/" + std::string(21, 'b'), text);
        }
        else
            EXPECT_EQ(c.expected, text) << c.base.substr(0, 40) << " + " << (c.rel ? c.rel : "(none)");
    }
}

TEST(PathRules, RefusalsCreateNothing)
{
    // Starts as null and must still be null after the refusals, so a caller has nothing to dispose
    // of when creation fails.
    ZTPathType* ref = nullptr;
    EXPECT_EQ(eFMIncompletePath, CreatePathRefFromString("relative/x", ref));
    // The tilde is not expanded to a home folder; a text that does not begin with a slash is
    // refused.
    EXPECT_EQ(-1032, CreatePathRefFromString("~/x", ref));
    EXPECT_EQ(nullptr, ref);
    EXPECT_EQ(eFMPathTooShort, CreatePathRefFromString("", ref));
    // The same call as above, checked against the number, so that the value behind the name cannot
    // change unnoticed.
    EXPECT_EQ(-1031, CreatePathRefFromString("", ref));
    EXPECT_EQ(eMemNullPointer, CreatePathRefFromString(nullptr, ref));
    EXPECT_EQ(nullptr, ref);
    EXPECT_EQ(eMemNullPointer, CreatePathRef(nullptr, "x", ref));
    EXPECT_EQ(nullptr, ref);
    EXPECT_EQ(0, DisposePathRef(ref)); // null is accepted
    EXPECT_FALSE(IsValid(nullptr));
}

// Passing one variable as both base and result changes the existing object instead of making a
// second one, so there is still a single reference to dispose of. With a separate result variable,
// as in Make, there are two.
TEST(PathRules, InPlaceJoinChangesTheCallersReference)
{
    ZTPathType* ref = nullptr;
    ASSERT_EQ(eNoErr, CreatePathRefFromString("/a", ref));
    ZTPathType* same = ref;
    ASSERT_EQ(eNoErr, CreatePathRef(ref, "b", ref));
    EXPECT_EQ(same, ref);
    EXPECT_STREQ("/a/b", GetPathAsString(ref));
    // Disposing also sets the caller's variable to null, which guards against a second use of the
    // old pointer.
    DisposePathRef(ref);
    EXPECT_EQ(nullptr, ref);
}

TEST(PathRules, NormalizePathStringOnlyTrims)
{
    // Has room for the 1023 characters a path text may reach.
    ZCFixedString<1023> out;
    NormalizePathString("/a//", out);
    EXPECT_STREQ("/a", out.c_str());
    NormalizePathString("/", out);
    EXPECT_STREQ("/", out.c_str());
    // Only the trailing slash goes. The ".." stays, whereas CreatePathRefFromString would turn the
    // same text into "/b".
    NormalizePathString("/a/../b/", out);
    EXPECT_STREQ("/a/../b", out.c_str());
}

TEST(PathComponents, LeafBaseAndExtension)
{
    // The split is at the last dot of the leaf. "archive.tar.gz" gives "archive.tar" and "gz";
    // ".name" has its only dot in front, so the base is empty and the extension is "name". The
    // root is its own leaf and base.
    struct
    {
        const char* path;
        const char* leaf;
        const char* base;
        const char* extension;
        bool bundle;
    } const cases[] = {
        {"/x/Plug.VST3", "Plug.VST3", "Plug", "VST3", true},
        {"/x/archive.tar.gz", "archive.tar.gz", "archive.tar", "gz", false},
        {"/x/README", "README", "README", "", false},
        {"/x/.name", ".name", "", "name", false},
        {"/Apps/Trelliq.app", "Trelliq.app", "Trelliq", "app", true},
        {"/P/X.aaxplugin", "X.aaxplugin", "X", "aaxplugin", true},
        {"/", "/", "/", "", false},
    };
    for (const auto& c : cases)
    {
        ZCStPath path(c.path);
        EXPECT_EQ(c.leaf, S(path.GetLeaf())) << c.path;
        EXPECT_EQ(c.base, S(path.GetBase())) << c.path;
        EXPECT_EQ(c.extension, S(path.GetExtension())) << c.path;
        // The bundle answer follows from the extension in the text, without regard to case, so
        // these paths need not exist.
        EXPECT_EQ(c.bundle, IsBundlePath(path)) << c.path;
    }
    // Filled beforehand, so that old content returned for a null reference would be noticed.
    ZCFixedString<255> out("junk");
    EXPECT_STREQ("", GetLeaf(nullptr, out));
}

TEST(PathComparisons, PathsTextsAndFiles)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    EXPECT_TRUE(ZCStPath("/a") == ZCStPath("/a/"));
    // Paths are compared with regard to case, in contrast to extensions further down.
    EXPECT_FALSE(ZCStPath("/A") == ZCStPath("/a"));
    EXPECT_TRUE(ZCStPath("/A") != ZCStPath("/a"));
    EXPECT_FALSE(ZCStPath() == ZCStPath()); // an empty path equals nothing

    ZCStPath a("/a");
    // The copy belongs to the caller, which is why it is disposed of after the comparisons. Both
    // operand orders are tried, as each needs its own operator.
    ZTPathType* ref = a.CreatePathRefCopy();
    EXPECT_TRUE(a == ref);
    EXPECT_TRUE(ref == a);
    EXPECT_FALSE(ref != a);
    DisposePathRef(ref);
    EXPECT_TRUE(ZCStPath("/a/b") < ZCStPath("/a/c"));
    EXPECT_FALSE(ZCStPath("/b") < ZCStPath("/a"));

    // Different texts, one file.
    tq_test::WriteFile(tmp / "file", "x");
    ASSERT_EQ(0, ::symlink((tmp / "file").c_str(), (tmp / "link").c_str()));
    // The folder sub does not exist. The "sub/.." pair is removed from the text without asking the
    // disk, so viaDots still equals file.
    ZCStPath file((tmp / "file").c_str()), link((tmp / "link").c_str()),
        viaDots((tmp / "sub/../file").c_str());
    // IsSamePath looks at the texts, which differ; IsSameFile follows the link and finds one file
    // behind both.
    EXPECT_FALSE(IsSamePath(file.GetPathRef(), link.GetPathRef()));
    EXPECT_TRUE(IsSameFile(file.GetPathRef(), link.GetPathRef()));
    EXPECT_TRUE(file == viaDots);
    EXPECT_FALSE(IsSameFile(file.GetPathRef(), nullptr));

    EXPECT_TRUE(IsSameExtension("XML", "xml"));
    // The two differ only in their 16th character, which is past the compared part. In the next
    // pair the difference is the 15th character and still counts.
    EXPECT_TRUE(IsSameExtension("abcdefghijklmnoX", "ABCDEFGHIJKLMNOY")); // 15 characters compared
    EXPECT_FALSE(IsSameExtension("abcdefghijklmnX", "abcdefghijklmnY"));
    // A null extension counts as an empty one.
    EXPECT_TRUE(IsSameExtension(nullptr, ""));
    EXPECT_TRUE(IsBundleExtension("Component"));
    EXPECT_FALSE(IsBundleExtension("zip"));
}

TEST(PathComparisons, RelativeDifference)
{
    // Shared parts are matched by whole components, not by letters. From "/a/bc/d" to "/a/bx/e"
    // only "a" is shared, so two steps lead up past d and bc, and then "bx/e" follows. A result
    // that only climbs keeps its trailing slash, and equal paths give an empty text.
    struct
    {
        const char* from;
        const char* to;
        const char* expected;
    } const cases[] = {
        {"/a/b", "/a/b/c/d", "c/d"}, {"/a/bc/d", "/a/bx/e", "../../bx/e"}, {"/a/b", "/a/bc", "../bc"},
        {"/a/b", "/a/b", ""},        {"/a/b/c", "/a", "../../"},           {"/", "/x/y", "x/y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, S(ZCStPath(c.from).GetRelativeDifference(ZCStPath(c.to))))
            << c.from << " " << c.to;
    ZCFixedString<1023> out;
    EXPECT_EQ(eMemNullPointer, GetRelativeDifference(nullptr, ZCStPath("/a").GetPathRef(), out));
}

TEST(PathQueries, OnDiskQueries)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    tq_test::WriteFile(tmp / "ten", "0123456789");
    ZCStPath folder(tmp.path().c_str()), file((tmp / "ten").c_str()), missing((tmp / "missing").c_str());

    EXPECT_TRUE(folder.IsFolder());
    EXPECT_FALSE(folder.IsFile());
    EXPECT_TRUE(file.IsFile());
    EXPECT_TRUE(file.IsExist());
    EXPECT_FALSE(missing.IsExist());
    EXPECT_TRUE(ZCStPath("/dev/null").IsFile()); // devices count as files

    // The size is the return value, so the error has to be asked for separately; without that, 0
    // could mean an empty file or a failure.
    EXPECT_EQ(10u, file.GetFileSize());
    EXPECT_EQ(eNoErr, file.GetLastErr());
    struct stat info;
    ASSERT_EQ(0, ::stat((tmp / "ten").c_str(), &info));
    EXPECT_EQ(static_cast<long>(info.st_mtime), file.GetFileLastWriteTime());

    // Preset to a value that is neither right nor zero, to prove that a failed query resets the
    // output.
    uint64_t size = 99;
    EXPECT_EQ(eFMIsNotAFile, GetFileSizeFromPathRef(folder.GetPathRef(), size));
    EXPECT_EQ(0u, size);
    // A null reference is eFMIsNotAFile for the size but eMemNullPointer for the write time below,
    // so the two queries cannot share one null check.
    EXPECT_EQ(eFMIsNotAFile, GetFileSizeFromPathRef(nullptr, size));
    long time = 5;
    EXPECT_EQ(eMemNullPointer, GetFileLastWriteTimeFromPathRef(nullptr, time));
    EXPECT_EQ(0, time);
    EXPECT_EQ(eFMFileNotFound, GetFileLastWriteTimeFromPathRef(missing.GetPathRef(), time));

    // Preset to true, so the false after a failure must come from the call: a missing file is
    // reported as not locked, with an error.
    bool locked = true;
    EXPECT_EQ(eFMFileNotFound, IsLocked(missing.GetPathRef(), locked));
    EXPECT_FALSE(locked);
    EXPECT_EQ(eNoErr, IsLocked(file.GetPathRef(), locked));
    EXPECT_FALSE(locked);

    // A failed size query leaves its error, and a copy of such a path is empty.
    ZCStPath sized(folder);
    EXPECT_EQ(0u, sized.GetFileSize());
    EXPECT_EQ(eFMIsNotAFile, sized.GetLastErr());
    // The copy does not inherit eFMIsNotAFile. It gets no reference, and its own code says that it
    // holds no path.
    ZCStPath copy(sized);
    EXPECT_EQ(nullptr, copy.GetPathRef());
    EXPECT_EQ(eFMIllegalPathRef, copy.GetLastErr());
    EXPECT_FALSE(sized.IsExist()); // an error makes the path unusable until it is reset
}

TEST(PathObject, EmptyPathsAndTheirOperations)
{
    // CreatePathRefFromString calls an empty text eFMPathTooShort, but the object reports
    // eFMIllegalPathRef, as for any object without a path. A relative text keeps its specific
    // code, as shown below.
    ZCStPath empty("");
    EXPECT_FALSE(empty.IsExist());
    EXPECT_EQ(eFMIllegalPathRef, empty.GetLastErr());
    // Appending needs an existing base; it does not start a new path from the appended text.
    EXPECT_EQ(eFMIllegalPathRef, empty.Append("x"));
    EXPECT_EQ(eFMIllegalPathRef, empty.GetLastErr());
    // An empty object gives an empty text, not null, while its reference copy is null and needs a
    // check.
    EXPECT_STREQ("", empty.c_str());
    EXPECT_TRUE(empty.GetPathString().empty());
    EXPECT_EQ(nullptr, empty.CreatePathRefCopy());

    ZCStPath relative("relative");
    EXPECT_EQ(eFMIncompletePath, relative.GetLastErr());
    EXPECT_FALSE(relative.IsValidSelf());

    ZCStPath path("/a");
    // The joined text is "/a/b/../c", and normalising removes "b/..", leaving "/a/c".
    EXPECT_EQ(eNoErr, path.Append("b/../c"));
    EXPECT_STREQ("/a/c", path.c_str());
    EXPECT_EQ("/a/c", S(path.GetNativePathString()));
    EXPECT_EQ("/a/c", S(path.GetPosixPathString()));

    ZCStPath child(path, "d");
    EXPECT_STREQ("/a/c/d", child.c_str());

    // child was built from path but stands on its own, so clearing path leaves it usable for the
    // assignment that follows.
    path.Clear();
    EXPECT_EQ(eFMIllegalPathRef, path.GetLastErr());
    EXPECT_STREQ("", path.c_str());

    // Assigning a valid path also clears the error left by Clear, making the object usable again.
    path = child;
    EXPECT_STREQ("/a/c/d", path.c_str());
    EXPECT_EQ(eNoErr, path.GetLastErr());
    // The cast selects the overload for references; a bare nullptr could match others. Assigning
    // null empties the object.
    path = static_cast<const ZTPathType*>(nullptr);
    EXPECT_EQ(nullptr, path.GetPathRef());
    EXPECT_EQ(eFMIllegalPathRef, path.GetLastErr());

    // The object now holds the copy, so it is not disposed of here, unlike the copies made
    // elsewhere.
    path.TakeOver(child.CreatePathRefCopy());
    EXPECT_EQ(eNoErr, path.GetLastErr());
    path.TakeOver(nullptr);
    EXPECT_EQ(eFMIllegalPathRef, path.GetLastErr());

    ZCStPath moved(std::move(child));
    EXPECT_STREQ("/a/c/d", moved.c_str());
    // Moving takes the reference away from the source, which is left without a path.
    EXPECT_EQ(nullptr, child.GetPathRef());
}

TEST(PathLinks, SymbolicLinksAndAliases)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    tq_test::WriteFile(tmp / "target", "t");
    ZCStPath target((tmp / "target").c_str());
    ZCStPath link((tmp / "deeper/link").c_str());

    ASSERT_EQ(eNoErr, CreatePOSIXSymlink(target.GetPathRef(), eCreateNew, link.GetPathRef())); // parents made
    EXPECT_TRUE(IsPOSIXSymlink(link.GetPathRef()));
    EXPECT_TRUE(link.IsFileSystemLink());
    EXPECT_FALSE(IsPOSIXSymlink(target.GetPathRef()));
    EXPECT_EQ(eFMFileAllreadyExists, CreatePOSIXSymlink(target.GetPathRef(), eCreateNew, link.GetPathRef()));
    // eCreateOrOpen accepts a link that is already there, where eCreateNew has just refused it.
    EXPECT_EQ(eNoErr, CreateFileSystemLink(target.GetPathRef(), eCreateOrOpen, link.GetPathRef()));

    // Replacing with flags 2 points the link elsewhere.
    tq_test::WriteFile(tmp / "other", "o");
    ZCStPath other((tmp / "other").c_str());
    ASSERT_EQ(eNoErr, CreatePOSIXSymlink(other.GetPathRef(), eCreateOrTruncate, link.GetPathRef()));
    // Reading through the link shows where it points now: "o" comes from other, "t" would still be
    // target.
    EXPECT_EQ("o", tq_test::ReadFile(tmp / "deeper/link"));

    ZTPathType* resolved = nullptr;
    ASSERT_EQ(eNoErr, ResolveFileSystemLink(link.GetPathRef(), resolved));
    // The resolved path has its links followed throughout, so the expected text comes from
    // realpath as well; the temporary folder may itself lie behind a link. Given a null buffer,
    // realpath allocates the result, which must be freed.
    char* real = ::realpath((tmp / "other").c_str(), nullptr);
    EXPECT_STREQ(real, GetPathAsString(resolved));
    std::free(real);
    DisposePathRef(resolved);

    // The resolving functions treat an ordinary file as an error, while the member
    // ResolveFileSystemLink below accepts it and leaves the path as it was.
    EXPECT_EQ(eFMIsNoAFileSystemLink, ResolvePOSIXSymlink(target.GetPathRef(), resolved));
    EXPECT_EQ(eFMIsNoAFileSystemLink, ResolveFileSystemLink(target.GetPathRef(), resolved));
    EXPECT_EQ(eMemNullPointer, ResolvePOSIXSymlink(nullptr, resolved));
    ZCStPath missing((tmp / "missing").c_str());
    // The link already exists, yet the code is eFMFileNotFound: a missing target is reported ahead
    // of an occupied destination.
    EXPECT_EQ(eFMFileNotFound, CreatePOSIXSymlink(missing.GetPathRef(), eCreateNew, link.GetPathRef()));

    // Made with the system call, because CreatePOSIXSymlink refuses a target that does not exist.
    ASSERT_EQ(0, ::symlink((tmp / "nowhere").c_str(), (tmp / "dangling").c_str()));
    ZCStPath dangling((tmp / "dangling").c_str());
    EXPECT_EQ(eFMSymlinkBroken, ResolvePOSIXSymlink(dangling.GetPathRef(), resolved));
    EXPECT_EQ(eFMSymlinkBroken, dangling.ResolveFileSystemLink());
    EXPECT_STREQ((tmp / "dangling").c_str(), dangling.c_str()); // kept on failure

    // Works on a copy, since resolving replaces the path inside the object.
    ZCStPath follow(link);
    EXPECT_EQ(eNoErr, follow.ResolveFileSystemLink());
    EXPECT_EQ("other", S(follow.GetLeaf()));
    EXPECT_EQ(eNoErr, target.ResolveFileSystemLink()); // not a link: unchanged
    EXPECT_EQ("target", S(target.GetLeaf()));

    EXPECT_FALSE(IsMacAlias(target.GetPathRef()));
    EXPECT_EQ(eFMIsNoAFileSystemLink, ResolveMacAlias(target.GetPathRef(), resolved));
}

TEST(PathURLs, FileURLsBothWays)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    // Holds characters that must be escaped: the blank becomes %20, the percent sign %25, the
    // quote %22 and the semicolon %3B. The slashes stay as separators.
    ZCStPath odd("/tmp/a b%/c\"d;e");
    ZCStPath::DummyCFURLRef url;
    ASSERT_EQ(eNoErr, odd.GetCFURL(url));
    EXPECT_EQ("file:///tmp/a%20b%25/c%22d%3Be", url.url);
    ZCStPath back(&url);
    EXPECT_TRUE(back == odd);

    ZCStPath folder(tmp.path().c_str());
    ASSERT_EQ(eNoErr, folder.GetCFURL(url));
    // The mark comes from looking at the disk: this folder exists, while the odd path above does
    // not and got no trailing slash.
    EXPECT_EQ('/', url.url.back()); // folders are marked as such

    ZTPathType* ref = nullptr;
    // The host may be empty or localhost; another host is refused below, as its path would not
    // refer to this machine.
    EXPECT_EQ(eNoErr, CreatePathRefFromFileURL("file://localhost/x/y", ref));
    EXPECT_STREQ("/x/y", GetPathAsString(ref));
    DisposePathRef(ref);
    EXPECT_EQ(eGenericErr, CreatePathRefFromFileURL("http://x/y", ref));
    EXPECT_EQ(eGenericErr, CreatePathRefFromFileURL("file://elsewhere/y", ref));
    // Decoding %00 would put a zero byte into the text and end it early, turning the path into
    // "/a".
    EXPECT_EQ(eGenericErr, CreatePathRefFromFileURL("file:///a%00b", ref));
    EXPECT_EQ(nullptr, ref);
    std::string text;
    EXPECT_EQ(eFMIllegalPathRef, CreateFileURLFromPathRef(nullptr, text));
}

// File-system references stand for existing objects only, and give back the path they were made from.
TEST(PathURLs, FileSystemReferencesBothWays)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    ASSERT_TRUE(tq_test::WriteFile(tmp / "a b.txt", "x"));
    const ZCStPath file((tmp / "a b.txt").c_str());
    ZCStPath::DummyFSRef fsRef;
    ASSERT_EQ(eNoErr, file.GetFSRef(fsRef));
    // Room for 1023 bytes of path and the terminator.
    UInt8 text[1024];
    ASSERT_EQ(noErr, FSRefMakePath(reinterpret_cast<const FSRef*>(fsRef.fsRef), text, sizeof(text)));
    EXPECT_STREQ(file.c_str(), reinterpret_cast<const char*>(text));
    const ZCStPath back(&fsRef);
    EXPECT_EQ(eNoErr, back.GetLastErr());
    EXPECT_TRUE(back == file);

    // A path to nothing and an object without a path give the same code, as neither leads to an
    // existing object.
    EXPECT_EQ(eFMFileNotFound, ZCStPath((tmp / "missing").c_str()).GetFSRef(fsRef));
    EXPECT_EQ(eFMFileNotFound, ZCStPath().GetFSRef(fsRef));
    const ZCStPath none(static_cast<const ZCStPath::DummyFSRef*>(nullptr));
    EXPECT_EQ(eFMIllegalPathRef, none.GetLastErr());
    EXPECT_FALSE(none.IsValidSelf());
    // A reference that was never filled in is told apart from a null pointer: it gives
    // eMemNullPointer, the null pointer above eFMIllegalPathRef.
    ZCStPath::DummyFSRef notMade = {};
    const ZCStPath unknown(&notMade);
    EXPECT_EQ(eMemNullPointer, unknown.GetLastErr());
    EXPECT_FALSE(unknown.IsValidSelf());

    // A location past the 1023 bytes of a path text is refused, not cut.
    std::string deep = tmp.path();
    // Each round adds 201 characters and one folder, as mkdir makes a single level. The loop ends
    // with the first length above 1023, so every parent exists and the path is still short enough
    // for the system calls.
    while (deep.size() <= 1023)
    {
        deep += "/" + std::string(200, 'd');
        ASSERT_EQ(0, ::mkdir(deep.c_str(), 0755));
    }
    FSRef deepRef;
    // The reference itself can be made for the long location, so the refusal below comes from
    // turning it back into a path text.
    ASSERT_EQ(noErr, FSPathMakeRef(reinterpret_cast<const UInt8*>(deep.c_str()), &deepRef, nullptr));
    ZTPathType* ref = nullptr;
    EXPECT_EQ(eGenericErr, _CreatePathRefFromFSRef(&deepRef, ref));
    EXPECT_EQ(eMemNullPointer, _CreatePathRefFromFSRef(nullptr, ref));
    EXPECT_EQ(nullptr, ref);
}

TEST(PathBundles, FoldersAndExecutables)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    ZCStPath out;
    // Climbs from the executable past MacOS and Contents. The folder reached must have a bundle
    // extension: "X.bundle" does, plain "X" does not and gives -2008.
    EXPECT_EQ(eNoErr, GetPathToBundleGivenMainExecutable(ZCStPath("/P/X.bundle/Contents/MacOS/X"), out));
    EXPECT_STREQ("/P/X.bundle", out.c_str());
    EXPECT_EQ(-2008, GetPathToBundleGivenMainExecutable(ZCStPath("/P/X/Contents/MacOS/X"), out));

    // Nothing of this bundle is on disk yet; the folder getters below only build the paths.
    ZCStPath bundle((tmp / "Plug.bundle").c_str());
    ASSERT_EQ(eNoErr, GetPathToBundleDLLFolder(bundle, out));
    EXPECT_EQ(tmp / "Plug.bundle/Contents/MacOS", out.c_str());
    ASSERT_EQ(eNoErr, GetPathToBundleResourcesFolder(bundle, out));
    EXPECT_EQ(tmp / "Plug.bundle/Contents/Resources", out.c_str());
    ASSERT_EQ(eNoErr, GetPathToBundleLinux32Folder(bundle, out));
    EXPECT_EQ(tmp / "Plug.bundle/Contents/Linux32", out.c_str());

    EXPECT_EQ(-2008, GetPathToBundleMainExecutable(bundle, out)); // not there yet
    EXPECT_FALSE(IsExistingBundle(bundle));
    // The folders alone make it an existing bundle; neither an executable nor an Info.plist is
    // needed.
    ASSERT_EQ(eNoErr, CreateFolder(ZCStPath(bundle, "Contents/MacOS")));
    EXPECT_TRUE(IsExistingBundle(bundle));
    // The code moves from -2008 to -2007 once the bundle is there and only its executable is
    // missing.
    EXPECT_EQ(-2007, GetPathToBundleMainExecutable(bundle, out));
    // With no Info.plist, the executable is looked for under the bundle's base name, here Plug.
    tq_test::WriteFile(tmp / "Plug.bundle/Contents/MacOS/Plug", "elf");
    ASSERT_EQ(eNoErr, GetPathToBundleMainExecutable(bundle, out));
    EXPECT_EQ(tmp / "Plug.bundle/Contents/MacOS/Plug", out.c_str());

    // The executable the bundle declares wins over its name.
    tq_test::WriteFile(
        tmp / "Plug.bundle/Contents/Info.plist",
        "<plist><dict><key>CFBundleExecutable</key><string>Real &amp; Co</string></dict></plist>");
    // The declared executable is missing, and there is no fallback to Plug, although that file
    // still exists.
    EXPECT_EQ(-2007, GetPathToBundleMainExecutable(bundle, out));
    tq_test::WriteFile(tmp / "Plug.bundle/Contents/MacOS/Real & Co", "elf");
    ASSERT_EQ(eNoErr, GetPathToBundleMainExecutable(bundle, out));
    // The entity in the plist is decoded, so "&amp;" in the text matches a plain "&" in the file
    // name.
    EXPECT_EQ("Real & Co", S(out.GetLeaf()));
}

TEST(FileSystemErrors, ConversionTableAndZero)
{
    // Zero means success when converting a code, but after a call known to have failed it becomes
    // eGenericErr, so that a failure without an error number is not mistaken for success.
    EXPECT_EQ(0, ConvertErrorBoostFileSystem(0));
    EXPECT_EQ(eGenericErr, ConvertFailedFileSystemCall(0));
    // A read-only file system counts as a permission error. EXDEV at the end has no code of its
    // own and falls to eGenericErr.
    EXPECT_EQ(eFMPermissionErr, ConvertErrorBoostFileSystem(EROFS));
    EXPECT_EQ(eFMIOError, ConvertErrorBoostFileSystem(EIO));
    EXPECT_EQ(eFMBusyErr, ConvertErrorBoostFileSystem(EBUSY));
    EXPECT_EQ(eFMDiskFull, ConvertErrorBoostFileSystem(ENOSPC));
    EXPECT_EQ(eMemOutOfMemory, ConvertErrorBoostFileSystem(ENOMEM));
    EXPECT_EQ(eGenericErr, ConvertErrorBoostFileSystem(EXDEV));
}

TEST(FileSystemErrors, FromRealFailures)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    ASSERT_EQ(0, ::mkdir((tmp / "full").c_str(), 0755));
    tq_test::WriteFile(tmp / "full/item", "x");

    // errno is converted directly after each failed call, before another call can overwrite it.
    EXPECT_NE(0, ::mkdir((tmp / "full").c_str(), 0755));
    EXPECT_EQ(eFMFileAllreadyExists, ConvertErrorBoostFileSystem(errno));
    EXPECT_NE(0, ::rmdir((tmp / "full").c_str()));
    EXPECT_EQ(eFMFileNotEmpty, ConvertErrorBoostFileSystem(errno));
    // The library call gives the same code as converting the error of the raw rmdir above.
    EXPECT_EQ(eFMFileNotEmpty, DeleteFileSystemObject(ZCStPath((tmp / "full").c_str())));
    // Linux answers EISDIR when unlink is used on a folder, which is what makes eFMIsAFolder the
    // expected code.
    EXPECT_NE(0, ::unlink((tmp / "full").c_str()));
    EXPECT_EQ(eFMIsAFolder, ConvertErrorBoostFileSystem(errno));
    EXPECT_NE(0, ::rmdir((tmp / "nothing").c_str()));
    EXPECT_EQ(eFMFileNotFound, ConvertErrorBoostFileSystem(errno));
    // The raw error for a path leading through a file converts to eFMFileNotFound, whereas
    // CreateFolder reports eFMIsNotAFolder in that situation.
    EXPECT_NE(0, ::mkdir((tmp / "full/item/below").c_str(), 0755));
    EXPECT_EQ(eFMFileNotFound, ConvertErrorBoostFileSystem(errno)); // through a file: a bad path
}

TEST(FileSystemErrors, PermissionDeniedFolder)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    // The child must be able to pass through this folder after giving up root; otherwise the
    // refusal would come from here and not from locked.
    ASSERT_EQ(0, ::chmod(tmp.path().c_str(), 0755));
    // Readable and searchable but not writable, so creating an entry inside is what fails.
    ASSERT_EQ(0, ::mkdir((tmp / "locked").c_str(), 0555));
    const std::string inside = tmp / "locked/new";

    // Root passes permission bits, so the attempt runs in a child that has given up root. Codes come
    // back through the exit status: 0 means the child could not drop root.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The group is changed first, because after setuid the process no longer has the right to
        // change it. _exit ends the child without running the test program's own exit handlers.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(0);
        // The conversion runs only if mkdir failed, so errno belongs to that call.
        const bool raw =
            ::mkdir(inside.c_str(), 0755) != 0 && ConvertErrorBoostFileSystem(errno) == eFMPermissionErr;
        // The same attempt through the library must give the same code; the child exits with 1
        // only if both agree, otherwise with 2.
        const bool library = CreateFolder(ZCStPath(inside.c_str())) == eFMPermissionErr;
        ::_exit(raw && library ? 1 : 2);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    // The exit status means something only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 0)
        GTEST_SKIP() << "running as root and unable to drop privileges: permission bits cannot be tested";
    EXPECT_EQ(1, WEXITSTATUS(status)) << "mkdir in a read-only folder did not give eFMPermissionErr";
    // Checked from the parent, which may have the rights the child gave up: the refused attempts
    // must not have left a folder.
    EXPECT_FALSE(tq_test::FileExists(inside));
}
