// Folders, deletion, moving, duplicating files with their attributes, and the open-file limit.
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "foundation/files/objects/ZCFileType.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/files/objects/ZUFileCopy.h"
#include "foundation/files/objects/ZUFileSystemObjects.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace zxZefraV9_7;
using namespace zxZefraV9_7::FM;

namespace
{
// Lets the tests hand the text from tmp / "name" straight to calls that take a ZCStPath.
ZCStPath P(const std::string& text)
{
    return ZCStPath(text.c_str());
}
} // namespace

TEST(Folders, CreatedTopDownOrRefused)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    // A relative text leaves the path object without a usable reference, so CreateFolder answers
    // with the same code as for a null reference.
    EXPECT_EQ(eFMFileNotFound, CreateFolder(ZCStPath("relative")));
    EXPECT_EQ(eFMFileNotFound, CreateFolder(static_cast<const ZTPathType*>(nullptr)));
    // None of the three levels exists yet, so one call has to make x, then y, then z.
    ASSERT_EQ(eNoErr, CreateFolder(P(tmp / "x/y/z")));
    EXPECT_TRUE(P(tmp / "x/y/z").IsFolder());
    EXPECT_EQ(eNoErr, CreateFolder(P(tmp / "x/y"))); // already a folder
    tq_test::WriteFile(tmp / "file", "x");
    // A plain file in the way gives the same code whether it is the last component or a parent,
    // and its content must survive both attempts.
    EXPECT_EQ(eFMIsNotAFolder, CreateFolder(P(tmp / "file")));
    EXPECT_EQ(eFMIsNotAFolder, CreateFolder(P(tmp / "file/below")));
    EXPECT_EQ("x", tq_test::ReadFile(tmp / "file"));

    // The mode read back must be exactly 0700, whatever bits CreateFolder gave the folder.
    EXPECT_EQ(eNoErr, RepairFolderAccessControl((tmp / "x").c_str(), 0700));
    EXPECT_EQ(0700u, tq_test::FileMode(tmp / "x"));
}

TEST(Deleting, FilesLinksAndTrees)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    // Deletion reports null as eMemNullPointer, unlike CreateFolder, which answers
    // eFMFileNotFound.
    EXPECT_EQ(eMemNullPointer, DeleteFileSystemObject(static_cast<const ZTPathType*>(nullptr)));
    EXPECT_EQ(eMemNullPointer, DeleteFileSystemObjectRecursively(static_cast<const ZTPathType*>(nullptr)));
    // A missing object is eFMDeleteFailed rather than eFMFileNotFound, so a caller that deletes
    // something optional has to expect this code.
    EXPECT_EQ(eFMDeleteFailed, DeleteFileSystemObject(P(tmp / "missing")));
    EXPECT_EQ(eFMDeleteFailed, DeleteFileSystemObjectRecursively(P(tmp / "missing")));

    // The tree holds a nested file, a direct file and a link to a folder outside it, so the
    // recursive delete meets each kind of entry.
    ASSERT_EQ(eNoErr, CreateFolder(P(tmp / "tree/sub")));
    tq_test::WriteFile(tmp / "tree/sub/f", "x");
    tq_test::WriteFile(tmp / "tree/g", "y");
    ASSERT_EQ(eNoErr, CreateFolder(P(tmp / "outside")));
    tq_test::WriteFile(tmp / "outside/keep", "k");
    ASSERT_EQ(0, ::symlink((tmp / "outside").c_str(), (tmp / "tree/link").c_str()));

    // The plain delete refuses a folder with content and must not have removed part of it by then.
    EXPECT_EQ(eFMFileNotEmpty, DeleteFileSystemObject(P(tmp / "tree")));
    EXPECT_TRUE(P(tmp / "tree/g").IsFile());
    ASSERT_EQ(eNoErr, DeleteFileSystemObjectRecursively(P(tmp / "tree")));
    EXPECT_FALSE(tq_test::FileExists(tmp / "tree"));
    EXPECT_EQ("k", tq_test::ReadFile(tmp / "outside/keep")); // the link was removed, not followed

    // The order matters from here on: the link goes first while its target must stay, then the
    // file, and only then is the folder empty enough for the plain delete.
    ASSERT_EQ(0, ::symlink((tmp / "outside/keep").c_str(), (tmp / "l").c_str()));
    ASSERT_EQ(eNoErr, DeleteFileSystemObject(P(tmp / "l")));
    EXPECT_TRUE(tq_test::FileExists(tmp / "outside/keep"));
    ASSERT_EQ(eNoErr, DeleteFileSystemObject(P(tmp / "outside/keep")));
    ASSERT_EQ(eNoErr, DeleteFileSystemObject(P(tmp / "outside")));
    EXPECT_FALSE(tq_test::FileExists(tmp / "outside"));
}

TEST(Moving, RenamesButNeverReplaces)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    tq_test::WriteFile(tmp / "a", "A");
    tq_test::WriteFile(tmp / "b", "B");
    // A bare POSIX rename would silently replace b, so both contents are checked after the
    // refusal.
    EXPECT_EQ(eFMFileAllreadyExists, MoveFileSystemObject(P(tmp / "a"), P(tmp / "b")));
    EXPECT_EQ("A", tq_test::ReadFile(tmp / "a"));
    EXPECT_EQ("B", tq_test::ReadFile(tmp / "b"));
    // A missing source and an empty source path share one code, while an unusable destination has
    // its own and leaves the source in place.
    EXPECT_EQ(eFMFileNotFound, MoveFileSystemObject(P(tmp / "missing"), P(tmp / "c")));
    EXPECT_EQ(eFMFileNotFound, MoveFileSystemObject(ZCStPath(), P(tmp / "c")));
    EXPECT_EQ(eFMIllegalPathRef, MoveFileSystemObject(P(tmp / "a"), ZCStPath("relative")));
    EXPECT_EQ("A", tq_test::ReadFile(tmp / "a"));

    ASSERT_EQ(eNoErr, MoveFileSystemObject(P(tmp / "a"), P(tmp / "c")));
    EXPECT_FALSE(tq_test::FileExists(tmp / "a"));
    EXPECT_EQ("A", tq_test::ReadFile(tmp / "c"));
    // A folder moves together with what it contains.
    ASSERT_EQ(eNoErr, CreateFolder(P(tmp / "dir/inner")));
    ASSERT_EQ(eNoErr, MoveFileSystemObject(P(tmp / "dir"), P(tmp / "moved")));
    EXPECT_TRUE(P(tmp / "moved/inner").IsFolder());
}

TEST(Duplicating, DataAttributeModeAndTimesArrive)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    // Quotes, blanks and a semicolon would split or end a shell command line; the copy must treat
    // them as ordinary characters.
    const std::string source = tmp / "src \"quoted\"; rm -rf x";
    // The size is 200003 bytes, and the ending differs from the filler, so a copy that stops early
    // or loses its tail shows up.
    tq_test::WriteFile(source, std::string(200000, 'd') + "end");
    ASSERT_EQ(0, ::chmod(source.c_str(), 0640));
    // Remembers whether the file system accepted the attribute. If not, the other checks still
    // run, but the test fails instead of passing with attribute copying unproved.
    const bool attributes = ::setxattr(source.c_str(), "user.trelliq.test", "value", 5, 0) == 0;
    // The first entry is the access time, the second the modification time. They are set after the
    // write, which would otherwise move the modification time to now.
    const struct timespec times[2] = {{1000000000, 0}, {1234567890, 123456789}};
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, source.c_str(), times, 0));

    // Neither new nor new/parents exists, so DuplicateFile has to make the parents itself.
    const std::string destination = tmp / "new/parents/copy;1";
    ASSERT_EQ(eNoErr, DuplicateFile(P(source), P(destination), eCreateNew));
    EXPECT_EQ(tq_test::ReadFile(source), tq_test::ReadFile(destination));
    EXPECT_EQ(0640u, tq_test::FileMode(destination));
    struct stat info;
    ASSERT_EQ(0, ::stat(destination.c_str(), &info));
    EXPECT_EQ(1234567890, info.st_mtim.tv_sec);
    // Comparing nanoseconds catches a copy that carries over whole seconds only.
    EXPECT_EQ(123456789, info.st_mtim.tv_nsec);
    if (attributes)
    {
        // getxattr returns the length and adds no terminator; the zeroed buffer turns the 5 bytes
        // into a C string.
        char value[16] = {};
        ASSERT_EQ(5, ::getxattr(destination.c_str(), "user.trelliq.test", value, sizeof value));
        EXPECT_STREQ("value", value);
    }
    else
        ADD_FAILURE() << "this file system keeps no user attributes: attribute copying is not shown";

    // An existing destination is replaced whole; flags 1 refuse it.
    tq_test::WriteFile(tmp / "other", "short");
    // Five bytes replace 200003, so a destination that was not truncated would still show the old
    // tail.
    ASSERT_EQ(eNoErr, DuplicateFile(P(tmp / "other"), P(destination), eCreateOrTruncate));
    EXPECT_EQ("short", tq_test::ReadFile(destination));
    EXPECT_EQ(eFMFileAllreadyExists, DuplicateFile(P(source), P(destination), eCreateNew));
    EXPECT_EQ("short", tq_test::ReadFile(destination));
    // eCreateOrOpen also replaces the content here; only eCreateNew protects an existing
    // destination.
    ASSERT_EQ(eNoErr, DuplicateFile(P(source), P(destination), eCreateOrOpen));
    EXPECT_EQ(tq_test::ReadFile(source), tq_test::ReadFile(destination));
}

TEST(Duplicating, Refusals)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    tq_test::WriteFile(tmp / "f", "x");
    // Opening the destination for truncation before this check would destroy the source, as both
    // are one file.
    EXPECT_EQ(eFMSamePath, DuplicateFile(P(tmp / "f"), P(tmp / "f"), eCreateOrTruncate));
    // The "." component is dropped when the path is made, so this is the same path again, here
    // with the code as a bare number.
    EXPECT_EQ(-1030, DuplicateFile(P(tmp / "f"), P(tmp / "./f"), eCreateOrOpen));
    EXPECT_EQ(eFMIsNotAFile, DuplicateFile(P(tmp.path()), P(tmp / "g"), eCreateOrOpen));
    EXPECT_EQ(eFMFileNotFound, DuplicateFile(P(tmp / "missing"), P(tmp / "g"), eCreateOrOpen));
    EXPECT_EQ(eFMIllegalPathRef, DuplicateFile(P(tmp / "f"), ZCStPath(), eCreateOrOpen));
    ASSERT_EQ(eNoErr, CreateFolder(P(tmp / "folder")));
    // Even the replacing flag does not put a file in place of a folder.
    EXPECT_EQ(eFMIsAFolder, DuplicateFile(P(tmp / "f"), P(tmp / "folder"), eCreateOrTruncate));
    EXPECT_EQ("x", tq_test::ReadFile(tmp / "f"));
    EXPECT_FALSE(tq_test::FileExists(tmp / "g"));
    // Nothing half-made is left behind.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(tmp.path()))
    {
        (void)e;
        ++entries;
    }
    // The two entries are f and folder; a leftover g or temporary file beside them would raise the
    // count.
    EXPECT_EQ(2, entries);
}

TEST(OpenFileLimit, SoftLimitIsCappedAndRestored)
{
    struct rlimit saved;
    ASSERT_EQ(0, ::getrlimit(RLIMIT_NOFILE, &saved));
    // An unprivileged process cannot raise the soft limit above the hard one, so the 10240
    // expected below would be out of reach.
    if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < 10240)
        GTEST_SKIP() << "the hard limit is below 10240 here";
    EXPECT_EQ(256, SetMaxOpenFiles(256));
    EXPECT_EQ(256, GetMaxOpenFiles());
    // Requests above 10240 are capped to it, and -1 asks for the same maximum; another negative
    // value such as -5 yields 0.
    EXPECT_EQ(10240, SetMaxOpenFiles(100000));
    EXPECT_EQ(10240, SetMaxOpenFiles(-1));
    EXPECT_EQ(0, SetMaxOpenFiles(-5));
    // The limit belongs to the whole process, so leaving it changed would affect tests that run
    // later. The checks above do not abort, so this line is reached even when one fails.
    ASSERT_EQ(0, ::setrlimit(RLIMIT_NOFILE, &saved));
}

TEST(FileTypes, NoTypeCodesOnThisSystem)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    tq_test::WriteFile(tmp / "f", "x");
    ZCFileType type("Trelliq session", "tqdb", ZCFourCC::stored_from_iter("TQDB"),
                    ZCFourCC::stored_from_iter("ZTQC"));
    EXPECT_EQ("tqdb", std::string(type.GetExtension().c_str()));
    // Setting the type reports success and leaves the file's content untouched.
    EXPECT_EQ(eNoErr, SetFileTypeInfo(P(tmp / "f"), type));
    EXPECT_EQ("x", tq_test::ReadFile(tmp / "f"));
    EXPECT_EQ(1, PermConvertor(ePermRead));
    EXPECT_EQ(2, PermConvertor(ePermWrite));
    EXPECT_EQ(3, PermConvertor(ePermReadWrite));
    // The results 1, 2 and 3 are not the enumerator values: 3 passed in matches none of the three
    // permissions and gives -1.
    EXPECT_EQ(-1, PermConvertor(static_cast<ZEPermitions>(3)));
}
