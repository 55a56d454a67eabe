// Open files, created files and temporary files: permissions, create flags, modes, locks between
// processes, complete writes, whole-file reads and replacements, the persisted value, and files
// mapped into memory.
#include "tests/support/TQChildProcess.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "foundation/files/scoped/ZCStFileCreate.h"
#include "foundation/files/scoped/ZCStFileRead.h"
#include "foundation/files/mapped/ZCStFileReadMemObj.h"
#include "foundation/files/scoped/ZCStFileWithDefaultValue.h"
#include "foundation/files/scoped/ZCStFileWrite.h"
#include "foundation/files/mapped/ZCStFileWriteMemObj.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/files/io/ZUOpenFile.h"
#include "foundation/files/paths/ZUPathRef.h"
#include "foundation/files/io/ZUWholeFile.h"

#include <gtest/gtest.h>

#include <boost/interprocess/exceptions.hpp>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <vector>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zxZefraV9_7;
using namespace zxZefraV9_7::FM;
using zxZefraV9_7::Utils::ZCStConstMemObj;
using zxZefraV9_7::Utils::ZCStMemObj;

namespace
{

// Sets the creation mask for one scope.
class ScopedUmask
{
public:
    // umask returns the previous mask as it sets the new one, so one call both swaps and saves.
    // The mask belongs to the whole process; the destructor puts it back even when a failed ASSERT
    // leaves the test early.
    explicit ScopedUmask(mode_t mask) : m_Old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_Old); }

private:
    mode_t m_Old;
};

using tq_test::InChild;

// A ZTErr as a small exit status.
int StatusOf(ZTErr err)
{
    // An exit status keeps only eight bits, so the error is mapped to small numbers that a parent
    // can compare: 0 for success, 7 for busy, 99 for the rest.
    switch (err)
    {
    case eNoErr:
        return 0;
    case eFMBusyErr:
        return 7;
    default:
        return 99;
    }
}

} // namespace

TEST(OpenFiles, RefusalsLeaveTheInvalidReference)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    // Starts as a number that is not the invalid reference, so the check after the call proves
    // that a refused open overwrote it.
    ZTOpenFileType fd = 12345;
    EXPECT_EQ(eFMFileNotFound, OpenFile(ZCStPath((tmp / "missing").c_str()).GetPathRef(), ePermRead, fd));
    EXPECT_EQ(GetInvalidOpenFileRef(), fd);
    EXPECT_FALSE(IsValidOpenFileRef(fd));
    ZCStPath relative("relative/file");
    // A relative path gives the same error as the null reference on the next line, so callers
    // cannot tell the two apart by the code.
    EXPECT_EQ(eMemNullPointer, OpenFile(relative.GetPathRef(), ePermRead, fd));
    EXPECT_EQ(eMemNullPointer, OpenFile(nullptr, ePermWrite, fd));
    tq_test::WriteFile(tmp / "f", "x");
    // The file exists by now, so the refusal can only come from the permission value.
    EXPECT_EQ(eFMWrongParameters,
              OpenFile(ZCStPath((tmp / "f").c_str()).GetPathRef(), static_cast<ZEPermitions>(3), fd));
    EXPECT_EQ(eMemNullPointer, CreateAFile(nullptr, eCreateOrOpen, ePermWrite, fd, 0644));
    EXPECT_EQ(-1, fd);
    // Opening for reading must not create the file as a side effect.
    EXPECT_FALSE(tq_test::FileExists(tmp / "missing"));

    // A cursor mode out of range is refused before the reference is looked at.
    EXPECT_EQ(eFMWrongParameters, SetFileCursor(-1, 0, static_cast<ZEPositionMode>(3)));
    // With a valid mode the same reference is now what gets refused, which settles the order of
    // the two checks.
    EXPECT_EQ(eFMIllegalOpenFileRef, SetFileCursor(-1, 0, ePositionFromStart));
    ZTOpenFileType invalid = -1;
    EXPECT_EQ(eFMIllegalOpenFileRef, CloseFile(invalid));
    uint64_t n = 0;
    char buffer[4];
    EXPECT_EQ(eFMIllegalOpenFileRef, ReadFromFile(-1, buffer, 4, n));
    EXPECT_EQ(eFMIllegalOpenFileRef, WriteToFile(-1, buffer, 4, n));
    EXPECT_EQ(eFMIllegalOpenFileRef, GetFileCursor(-1, n));
    EXPECT_EQ(eFMIllegalOpenFileRef, SetFileSize(-1, 0));
    ZCStMemObj block;
    EXPECT_EQ(eFMIllegalOpenFileRef, ReadTheWholeFile(-1, block));
}

TEST(OpenFiles, AppendingOpenWritesAtTheEnd)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    tq_test::WriteFile(tmp / "ten", "0123456789");
    ZCStPath path((tmp / "ten").c_str());
    ZTOpenFileType fd = -1;
    ASSERT_EQ(eNoErr, OpenFile(path.GetPathRef(), ePermWrite, fd));
    uint64_t cursor = 0;
    ASSERT_EQ(eNoErr, GetFileCursor(fd, cursor));
    // The ten bytes already there put the cursor at 10 without any call to move it, so the three
    // bytes written next make 13 and overwrite nothing.
    EXPECT_EQ(10u, cursor);
    uint64_t written = 0;
    ASSERT_EQ(eNoErr, WriteToFile(fd, "abc", 3, written));
    EXPECT_EQ(3u, written);
    uint64_t size = 0;
    ASSERT_EQ(eNoErr, GetFileSizeFromOpenFileRef(fd, size));
    EXPECT_EQ(13u, size);
    ASSERT_EQ(eNoErr, CloseFile(fd));
    EXPECT_EQ("0123456789abc", tq_test::ReadFile(tmp / "ten"));
}

TEST(OpenFiles, CursorSizeAndWholeFileReads)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    tq_test::WriteFile(tmp / "data", "hello world");
    tq_test::WriteFile(tmp / "empty", "");
    ZTOpenFileType fd = -1;
    ASSERT_EQ(eNoErr, OpenFile(ZCStPath((tmp / "data").c_str()).GetPathRef(), ePermReadWrite, fd));
    // The file has 11 bytes, so five before the end is offset 6, the "w" of "world".
    ASSERT_EQ(eNoErr, SetFileCursor(fd, -5, ePositionFromEnd));
    char buffer[16] = {};
    uint64_t got = 0;
    // The buffer holds more than the five bytes left: a short read is a success, and got tells how
    // much of the buffer counts.
    ASSERT_EQ(eNoErr, ReadFromFile(fd, buffer, sizeof buffer, got));
    EXPECT_EQ("world", std::string(buffer, got));
    ASSERT_EQ(eNoErr, ReadFromFile(fd, buffer, sizeof buffer, got));
    EXPECT_EQ(0u, got); // the end of the file is no error
    // The cursor stands at 11 after the reads, so going back 100 would land before the start of
    // the file.
    EXPECT_EQ(eFMWrongParameters, SetFileCursor(fd, -100, ePositionFromCurrent));

    ZCStMemObj block; // read from the start whatever the cursor
    // The cursor is at the end here, so a read that began at it would return nothing.
    ASSERT_EQ(eNoErr, ReadTheWholeFile(fd, block));
    EXPECT_EQ("hello world", std::string(block.GetPtr(), block.GetPtrSize()));
    ASSERT_EQ(eNoErr, SetFileSize(fd, 5));
    // The block still holds the 11 bytes of the earlier read; the new read must replace both its
    // contents and its size.
    ASSERT_EQ(eNoErr, ReadTheWholeFile(fd, block));
    EXPECT_EQ("hello", std::string(block.GetPtr(), block.GetPtrSize()));
    ASSERT_EQ(eNoErr, CloseFile(fd));

    ASSERT_EQ(eNoErr, OpenFile(ZCStPath((tmp / "empty").c_str()).GetPathRef(), ePermRead, fd));
    ASSERT_EQ(eNoErr, ReadTheWholeFile(fd, block));
    // The block held "hello" before this read, so an empty file has to clear it, not leave it as
    // it was.
    EXPECT_TRUE(block.Empty());
    ASSERT_EQ(eNoErr, CloseFile(fd));
}

TEST(CreatedFiles, CreateFlagTable)
{
    // Each row is one flag with the file present or absent beforehand. Only eCreateNew on an
    // existing file is refused, and only eCreateOrTruncate drops the "old" text.
    struct
    {
        ZECreateFlags flags;
        bool existed;
        ZTErr expected;
        const char* contents; // after the call; null: no file
    } const cases[] = {
        {eCreateOrOpen, true, eNoErr, "old"},
        {eCreateOrOpen, false, eNoErr, ""},
        {eCreateNew, true, eFMFileAllreadyExists, "old"},
        {eCreateNew, false, eNoErr, ""},
        {eCreateOrTruncate, true, eNoErr, ""},
        {eCreateOrTruncate, false, eNoErr, ""},
    };
    for (const auto& c : cases)
    {
        // Six rows by three permissions make 18 calls. Each gets its own folder, since a file left
        // by one call would turn the next "not existed" case into an "existed" one. ePermRead is
        // included because creating and truncating must work for it as well.
        for (ZEPermitions permission : {ePermWrite, ePermReadWrite, ePermRead})
        {
            tq_test::TQTempFolder tmp;
            ASSERT_TRUE(tmp.ok());
            if (c.existed)
            {
                tq_test::WriteFile(tmp / "f", "old");
                // Differs from the 0644 asked for below, so a mode that was applied can be told
                // from one that was left alone.
                ASSERT_EQ(0, ::chmod((tmp / "f").c_str(), 0600));
            }
            ZTOpenFileType fd = -1;
            ZTErr err =
                CreateAFile(ZCStPath((tmp / "f").c_str()).GetPathRef(), c.flags, permission, fd, 0644);
            EXPECT_EQ(c.expected, err)
                << "flags " << c.flags << " existed " << c.existed << " perm " << permission;
            // The reference is valid exactly when the call succeeded, which is why the next step
            // can decide by it whether there is something to close.
            EXPECT_EQ(err == eNoErr, IsValidOpenFileRef(fd));
            if (IsValidOpenFileRef(fd))
                CloseFile(fd);
            EXPECT_EQ(c.contents, tq_test::ReadFile(tmp / "f"))
                << "flags " << c.flags << " perm " << permission;
            // The mode is applied whether the file existed or not (a refused call changes nothing).
            EXPECT_EQ(err == eNoErr ? 0644u : 0600u, tq_test::FileMode(tmp / "f"));
        }
    }
}

TEST(CreatedFiles, ModesParentsAndTheCreationMask)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    {
        // This mask would cut 0644 down to 0600, so finding 0644 on the file shows that the mask
        // does not reach it, while the folder made on the way does get it.
        ScopedUmask mask(077);
        ZCStFileCreate file(ZCStPath((tmp / "private/f").c_str()), eCreateNew, ePermWrite, 0644);
        ASSERT_EQ(eNoErr, file.GetLastErr());
        EXPECT_EQ(0644u, tq_test::FileMode(tmp / "private/f")); // exactly the bits asked for
        EXPECT_EQ(0700u, tq_test::FileMode(tmp / "private"));   // 0777 less the mask
    }
    {
        ScopedUmask mask(022);
        // No mode is passed, so the check on the file covers the default, 0644. The three missing
        // folders are made in one call, each 0777 less 022, that is 0755.
        ZCStFileCreate file(ZCStPath((tmp / "a/b/c/file.txt").c_str()), eCreateOrTruncate, ePermWrite);
        ASSERT_EQ(eNoErr, file.GetLastErr());
        for (const char* folder : {"a", "a/b", "a/b/c"})
            EXPECT_EQ(0755u, tq_test::FileMode(tmp / folder)) << folder;
        EXPECT_EQ(0644u, tq_test::FileMode(tmp / "a/b/c/file.txt"));
    }
    // A parent that is a file stops the creation.
    tq_test::WriteFile(tmp / "plain", "x");
    ZTOpenFileType fd = -1;
    // Even with eCreateOrOpen the plain file in the parent's place is neither replaced nor
    // changed.
    EXPECT_EQ(eFMIsNotAFolder, CreateAFile(ZCStPath((tmp / "plain/f").c_str()).GetPathRef(), eCreateOrOpen,
                                           ePermWrite, fd, 0644));
    EXPECT_EQ("x", tq_test::ReadFile(tmp / "plain"));
}

TEST(CreatedFiles, TemporaryFileNameAndMode)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    // Neither folder exists yet; CreateTempFile has to make both before it can make the file.
    ZCStPath folder((tmp / "not/yet").c_str());
    ZTOpenFileType fd = -1;
    ZTPathType* path = nullptr;
    ASSERT_EQ(eNoErr, CreateTempFile(folder.GetPathRef(), fd, path));
    ZCStPath made(path);
    // The caller has to give back the path reference that CreateTempFile hands out; the test goes
    // on with made.
    DisposePathRef(path);
    EXPECT_TRUE(folder.IsFolder());
    const std::string leaf = made.GetLeaf().c_str();
    // Three characters of prefix and six that vary. The six start as the "XXXXXX" of a name
    // template, so finding that text would mean that it was never filled in.
    ASSERT_EQ(9u, leaf.size());
    EXPECT_EQ(".ZS", leaf.substr(0, 3));
    EXPECT_NE("XXXXXX", leaf.substr(3));
    // The comparison is on text, so joining ".." must really remove the leaf from the path and not
    // just append two dots.
    EXPECT_STREQ((tmp / "not/yet").c_str(), ZCStPath(made, "..").c_str());
    EXPECT_EQ(0600u, tq_test::FileMode(made.c_str()));

    // Read and write, and no lock: a writer of the same file is not stopped.
    uint64_t written = 0;
    ASSERT_EQ(eNoErr, WriteToFile(fd, "tmp", 3, written));
    ZCStFileWrite writer(made);
    EXPECT_EQ(eNoErr, writer.GetLastErr());
    ASSERT_EQ(eNoErr, CloseFile(fd));

    ZTOpenFileType second = -1;
    ZTPathType* other = nullptr;
    ASSERT_EQ(eNoErr, CreateTempFile(folder.GetPathRef(), second, other));
    EXPECT_STRNE(made.c_str(), GetPathAsString(other));
    CloseFile(second);
    DisposePathRef(other);
    EXPECT_EQ(eMemNullPointer, CreateTempFile(nullptr, second, other));
}

// Temporaries that writers killed half-way left go with the next one made in their folder; one whose
// writer lives (here or in another process) stays, and so do files that only look alike.
TEST(CreatedFiles, TemporariesOfKilledWritersGoWithTheNextOne)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    ZCStPath folder(tmp.path().c_str());
    // A writer killed between its temporary and the rename, as a killed save or copy leaves it.
    auto killedWriter = [&]
    {
        // SIGKILL cannot be caught, so no destructor or close routine of the child runs and the
        // temporary stays on disk. The statuses 1 and 2 mean that the file could not be made or
        // that the signal did not end the child; neither is the -1 expected below.
        return tq_test::InChild(
            [&]
            {
                ZTOpenFileType fd = -1;
                ZTPathType* path = nullptr;
                if (CreateTempFile(folder.GetPathRef(), fd, path) != eNoErr)
                    return 1;
                uint64_t written = 0;
                WriteToFile(fd, "half", 4, written);
                ::kill(::getpid(), SIGKILL);
                return 2;
            });
    };
    // Made before the killed writers and kept open through all the steps below, so every clean-up
    // in this folder meets it and has to leave it alone.
    ZTOpenFileType living = -1;
    ZTPathType* livingPath = nullptr;
    ASSERT_EQ(eNoErr, CreateTempFile(folder.GetPathRef(), living, livingPath));
    const std::string kept = GetPathAsString(livingPath);
    DisposePathRef(livingPath);
    // InChild gives -1 for a child ended by a signal, so this also confirms that the writer died
    // where it was meant to.
    EXPECT_EQ(killedWriter(), -1);
    EXPECT_EQ(killedWriter(), -1);
    // Each name misses the pattern in one way: seven characters after ".ZS", five after it, and no
    // leading dot. A real temporary has exactly six.
    for (const char* name : {".ZSnotours", ".ZS12345", "ZSabcdef"})
        tq_test::WriteFile(tmp / name, "other");

    auto temporaries = [&]
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
            names.push_back(entry.path().filename());
        // A directory is listed in no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    };
    // The living temporary, the second killed writer's and the three look-alikes make five;
    // without the clean-up there would be six.
    EXPECT_EQ(temporaries().size(), 5u); // the second killed writer took the first one's away
    // A whole-file write makes (and renames) one of its own in the folder: the dead one goes.
    ASSERT_EQ(eNoErr, WriteFileFromZCStMemObj(ZCStPath((tmp / "target").c_str()), ZCStConstMemObj("new", 3)));
    // The leaf of the living temporary differs from run to run, so its place in the order is not
    // known beforehand and the expected list is sorted as well.
    std::vector<std::string> expected = {".ZS12345", ".ZSnotours", kept.substr(kept.rfind('/') + 1),
                                         "ZSabcdef", "target"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(temporaries(), expected);
    CloseFile(living);
    // Closed, it is a dead writer's too.
    RemoveStaleTempFiles(tmp.path().c_str());
    EXPECT_FALSE(tq_test::FileExists(kept));
}

TEST(FileLocks, ASecondProcessWaitsThenReportsBusy)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    tq_test::WriteFile(tmp / "locked", "x");
    ZCStPath path((tmp / "locked").c_str());

    ZCStFileWrite holder(path);
    ASSERT_EQ(eNoErr, holder.GetLastErr());
    // After the fork the child has the same descriptor number, which it needs in order to close
    // its own copy.
    const int held = static_cast<int>(holder.GetFileRef());

    // Held for the whole wait: the second writer gives up with eFMBusyErr instead of hanging.
    int status = InChild(
        [&]
        {
            ::close(held); // the inherited descriptor shares the holder's lock; drop it
            ZTOpenFileType fd = -1;
            return StatusOf(OpenFile(path.GetPathRef(), ePermReadWrite, fd));
        });
    // 7 is what StatusOf returns for eFMBusyErr; any other failure would show as 99.
    EXPECT_EQ(7, status);

    // Readers are never stopped by the lock.
    ZCStFileRead reader(path);
    EXPECT_EQ(eNoErr, reader.GetLastErr());
}

TEST(FileLocks, ASecondProcessGetsTheLockOnceItIsReleased)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    tq_test::WriteFile(tmp / "locked", "x");
    ZCStPath path((tmp / "locked").c_str());
    ZTOpenFileType holder = -1;
    ASSERT_EQ(eNoErr, OpenFile(path.GetPathRef(), ePermWrite, holder));

    // The child sends one byte just before it tries to open the file. Without that signal the
    // parent could release the lock before the child had even started, and the test would pass
    // with no waiting at all.
    int ready[2];
    ASSERT_EQ(0, ::pipe(ready));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child first closes its inherited descriptor: it shares the holder's lock, which would
    // otherwise stay held after the parent's close. It leaves through _exit so that the test
    // framework's exit handlers and the copied output buffers do not run twice.
    if (child == 0)
    {
        ::close(static_cast<int>(holder));
        char c = 'r';
        if (::write(ready[1], &c, 1) != 1)
            ::_exit(98);
        ZTOpenFileType fd = -1;
        ::_exit(StatusOf(OpenFile(path.GetPathRef(), ePermWrite, fd)));
    }
    char c = 0;
    // Blocks until the child's byte arrives; the pause after it gives the child time to reach the
    // lock.
    ASSERT_EQ(1, ::read(ready[0], &c, 1));
    ::usleep(200 * 1000); // well inside the child's wait
    // Closing the file is what releases the lock, so the waiting child should now open it and exit
    // with 0.
    ASSERT_EQ(eNoErr, CloseFile(holder));
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(FileLocks, ThisProcessCanAskAndIsToldBusy)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    tq_test::WriteFile(tmp / "mine", "x");
    ZCStPath path((tmp / "mine").c_str());
    // A file opened through ZCStFileCreate holds the lock too, not only one opened through
    // ZCStFileWrite.
    ZCStFileCreate holder(path, eCreateOrOpen, ePermReadWrite, 0644);
    ASSERT_EQ(eNoErr, holder.GetLastErr());

    EXPECT_TRUE(path.IsWritable()); // answered at once, lock or not
    // This is a separate open of the same file, so the lock counts against it although the process
    // is the same.
    ZCStFileWrite second(path);
    EXPECT_EQ(eFMBusyErr, second.GetLastErr());
    EXPECT_FALSE(second.IsValidSelf());
    uint64_t written = 0;
    // A writer that failed to open keeps no usable reference, so the write is refused before it
    // can reach the file, which still reads "x" at the end.
    EXPECT_EQ(eFMIllegalOpenFileRef, second.Write("y", 1, written));

    EXPECT_FALSE(ZCStPath((tmp / "missing").c_str()).IsWritable());
    EXPECT_FALSE(ZCStPath(tmp.path().c_str()).IsWritable()); // folders are not writable files
    EXPECT_EQ("x", tq_test::ReadFile(tmp / "mine"));
}

TEST(FileLocks, ReadOnlyFileIsNotWritable)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    // The child below may run as another user and must still be able to pass through the folder.
    // If it could not, the file would look unwritable for the wrong reason.
    ASSERT_EQ(0, ::chmod(tmp.path().c_str(), 0755));
    tq_test::WriteFile(tmp / "ro", "x");
    ASSERT_EQ(0, ::chmod((tmp / "ro").c_str(), 0444));
    ZCStPath path((tmp / "ro").c_str());
    // Root may write any file, so the question is asked by a child that has given up root
    // (exit 0: it could not).
    int status = InChild(
        [&]
        {
            // The group has to go first: once setuid has given up root, the process may no longer
            // change its group.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                return 0;
            return path.IsWritable() ? 2 : 1;
        });
    // 0 means that the question was never asked, so the test is skipped instead of passed. 1 is
    // "not writable" and 2 is "writable".
    if (status == 0)
        GTEST_SKIP() << "running as root and unable to drop privileges: not writable cannot be shown";
    EXPECT_EQ(1, status);
}

TEST(ScopedFiles, WritesAreCompleteOrReportedAsFailures)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    ZCStPath path((tmp / "limited").c_str());
    // The file-size limit makes the first write short and the next one fail: the whole text must not
    // be reported as written.
    int status = InChild(
        [&]
        {
            ::signal(SIGXFSZ, SIG_IGN);
            // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the
            // process. The limit is set in a child because it would otherwise hold for the rest of
            // the test run.
            struct rlimit limit = {100, 100};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 98;
            ZCStFileCreate file(path, eCreateOrTruncate, ePermWrite, 0644);
            if (file.GetLastErr() != eNoErr)
                return 97;
            // Of the 300 bytes the first 100 fit; the attempt to write the other 200 fails, and
            // that error has to come back to the caller.
            ZTErr err = file.WriteFromString(std::string(300, 'x'));
            // 0 would mean that lost bytes were reported as written, 2 that the wrong error came
            // back; 97 and 98 mark a failed setup.
            return err == eNoErr ? 0 : (err == eFMFileSizeTooBig ? 1 : 2);
        });
    EXPECT_EQ(1, status);
    // The bytes written before the failure stay in the file; a failed write is not rolled back.
    EXPECT_EQ(100u, tq_test::ReadFile(tmp / "limited").size());
}

TEST(ScopedFiles, StringsBlocksAndReads)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    ZCStPath path((tmp / "text").c_str());
    {
        ZCStFileCreate file(path, eCreateOrTruncate, ePermReadWrite, 0644);
        ASSERT_TRUE(file.IsValidSelf());
        EXPECT_STREQ(path.c_str(), file.GetPathText());
        EXPECT_EQ(eNoErr, file.WriteFromString("one,"));
        EXPECT_EQ(eNoErr, file.WriteFromString(ZCFixedString<15>("two,")));
        EXPECT_EQ(eNoErr, file.WriteFromString(std::string("three,")));
        EXPECT_EQ(eNoErr, file.WriteFromZCStMemObj(ZCStConstMemObj("four", 4)));
        EXPECT_EQ(eNoErr, file.WriteFromString(static_cast<const char*>(nullptr))); // nothing, current error
        // 4 + 4 + 6 + 4 bytes make 18, and the null string adds none. Cursor and size agree
        // because each write went on where the last one ended.
        EXPECT_EQ(18u, file.GetCursor());
        EXPECT_EQ(18u, file.GetFileSize());

        // Offset 4 is just past "one,", which leaves 14 bytes to read.
        ASSERT_EQ(eNoErr, file.SetCursor(4, ePositionFromStart));
        ZCStMemObj rest;
        ASSERT_EQ(eNoErr, file.ReadToZCStMemObj(rest)); // from the cursor: only what is there
        EXPECT_EQ("two,three,four", std::string(rest.GetPtr(), rest.GetPtrSize()));
    }
    EXPECT_EQ("one,two,three,four", tq_test::ReadFile(tmp / "text"));

    ZCStFileRead reader(path);
    // Starts with text in it to show that ReadToStdString appends to the string and does not
    // replace it.
    std::string text = "kept:";
    ASSERT_EQ(eNoErr, reader.ReadToStdString(text));
    EXPECT_EQ("kept:one,two,three,four", text);

    ZCStFileRead missing(ZCStPath((tmp / "missing").c_str()));
    EXPECT_EQ(eFMFileNotFound, missing.GetLastErr());
    // The failed open is reported once by its own error; later calls on the object see an illegal
    // reference, and the size reads as 0.
    EXPECT_EQ(eFMIllegalOpenFileRef, missing.ReadToStdString(text));
    EXPECT_EQ(0u, missing.GetFileSize());
}

TEST(WholeFiles, ReplacedWholeThroughARename)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    // The folder "sub" does not exist yet, so the first write has to make it.
    ZCStPath path((tmp / "sub/prefs").c_str());
    ASSERT_EQ(eNoErr, WriteFileFromZCStMemObj(path, ZCStConstMemObj("first", 5)));
    EXPECT_EQ("first", tq_test::ReadFile(tmp / "sub/prefs"));
    EXPECT_EQ(0644u, tq_test::FileMode(tmp / "sub/prefs"));
    struct stat before, after;
    ASSERT_EQ(0, ::stat((tmp / "sub/prefs").c_str(), &before));

    // The old file is still there while its replacement is being written, so the two cannot have
    // the same inode number, and comparing them shows whether the file was replaced or rewritten
    // in place.
    ASSERT_EQ(eNoErr, WriteFileFromZCStMemObj(path, ZCStConstMemObj("second!", 7)));
    ASSERT_EQ(0, ::stat((tmp / "sub/prefs").c_str(), &after));
    EXPECT_NE(before.st_ino, after.st_ino); // a new file took the old one's place
    EXPECT_EQ("second!", tq_test::ReadFile(tmp / "sub/prefs"));

    ZCStMemObj block;
    ASSERT_EQ(eNoErr, ReadFileToZCStMemObj(path, block));
    EXPECT_EQ("second!", std::string(block.GetPtr(), block.GetPtrSize()));
    EXPECT_EQ(eFMFileNotFound, ReadFileToZCStMemObj(ZCStPath((tmp / "none").c_str()), block));

    // A link is written through, not replaced by a file.
    ASSERT_EQ(0, ::symlink((tmp / "sub/prefs").c_str(), (tmp / "link").c_str()));
    ASSERT_EQ(eNoErr, WriteFileFromZCStMemObj(ZCStPath((tmp / "link").c_str()), ZCStConstMemObj("third", 5)));
    EXPECT_EQ("third", tq_test::ReadFile(tmp / "sub/prefs"));
    struct stat link;
    // lstat looks at the link itself; stat would follow it and describe the target.
    ASSERT_EQ(0, ::lstat((tmp / "link").c_str(), &link));
    EXPECT_TRUE(S_ISLNK(link.st_mode));

    // A writer holding the file makes the rewrite wait and then fail, the contents untouched.
    {
        ZCStFileWrite holder(path);
        ASSERT_EQ(eNoErr, holder.GetLastErr());
        // A lock on the target would not stop a rename by itself, so the function has to ask for
        // that lock before it replaces the file.
        EXPECT_EQ(eFMBusyErr, WriteFileFromZCStMemObj(path, ZCStConstMemObj("lost", 4)));
    }
    EXPECT_EQ("third", tq_test::ReadFile(tmp / "sub/prefs"));

    // Nothing is left beside the target.
    int entries = 0;
    ZCStPath folder((tmp / "sub").c_str());
    for (const auto& e : std::filesystem::directory_iterator(folder.c_str()))
    {
        (void)e;
        ++entries;
    }
    // Only "prefs" may be left, after three successful rewrites and the one refused as busy; the
    // link lies outside this folder.
    EXPECT_EQ(1, entries);

    tq_test::WriteFile(tmp / "plain", "x");
    EXPECT_EQ(eFMIsNotAFolder,
              WriteFileFromZCStMemObj(ZCStPath((tmp / "plain/f").c_str()), ZCStConstMemObj("a", 1)));
    // A path that was never set is refused as a null reference.
    EXPECT_EQ(eMemNullPointer, WriteFileFromZCStMemObj(ZCStPath(), ZCStConstMemObj("a", 1)));
}

TEST(WholeFiles, PersistedValueWritesOnlyChangesAndReportsFailures)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    ZCStPath path((tmp / "dir/value").c_str());
    {
        ZCStFileWithDefaultValue value(path, "0");
        EXPECT_EQ("0", value.GetValue());
    }
    EXPECT_FALSE(tq_test::FileExists(tmp / "dir/value")); // unchanged: nothing written
    {
        ZCStFileWithDefaultValue value(path, "0");
        // Save is not called here; the changed value reaches the file when the object goes out of
        // scope.
        value.SetValue("42");
    }
    EXPECT_EQ("42", tq_test::ReadFile(tmp / "dir/value"));
    EXPECT_EQ(0644u, tq_test::FileMode(tmp / "dir/value"));
    {
        // The stored text wins over the default passed in.
        ZCStFileWithDefaultValue value(path, "0");
        EXPECT_EQ("42", value.GetValue()); // read back
    }

    tq_test::WriteFile(tmp / "plain", "x");
    ZCStFileWithDefaultValue broken(ZCStPath((tmp / "plain/value").c_str()), "0");
    broken.SetValue("1");
    // Calling Save is the way to learn of a failure, since a destructor has no result to return.
    EXPECT_EQ(eFMIsNotAFolder, broken.Save());
    EXPECT_EQ(eFMIsNotAFolder, broken.Save()); // still unsaved, still reported
    // No save ever succeeded, so the text to compare with is still the default "0". With the value
    // equal to it, the destructor has nothing left to write either.
    broken.SetValue("0");                      // back to the saved text: nothing to write
    EXPECT_EQ(eNoErr, broken.Save());
}

TEST(MappedFiles, WrittenAndReadThroughMemory)
{
    tq_test::TQTempFolder tmp;
    ASSERT_TRUE(tmp.ok());
    ZCStPath path((tmp / "sub/mapped").c_str());
    {
        // The size is fixed here, as the mapping needs a file of that length; the missing folder
        // "sub" is made as well.
        Utils::ZCStFileWriteMemObj block(path, 8);
        ASSERT_EQ(8u, block.GetPtrSize());
        std::memcpy(block.GetPtr(), "mappedok", 8);
    }
    // No write call was made: the bytes copied into the memory are in the file once the block has
    // gone out of scope.
    EXPECT_EQ("mappedok", tq_test::ReadFile(tmp / "sub/mapped"));
    EXPECT_EQ(0644u, tq_test::FileMode(tmp / "sub/mapped"));
    {
        Utils::ZCStFileReadMemObj block(path);
        EXPECT_EQ("mappedok", std::string(block.GetPtr(), block.GetPtrSize()));
    }
    {
        tq_test::WriteFile(tmp / "empty", "");
        // The system refuses to map zero bytes, so an empty file needs its own path that yields an
        // empty block instead of an exception. The writer with size 0 on a new file is the same
        // case.
        Utils::ZCStFileReadMemObj block(ZCStPath((tmp / "empty").c_str()));
        EXPECT_TRUE(block.Empty());
        Utils::ZCStFileWriteMemObj none(ZCStPath((tmp / "none").c_str()), 0);
        EXPECT_TRUE(none.Empty());
    }
    // The mapped blocks report failure by throwing from the constructor, unlike the scoped files
    // with their GetLastErr, so a caller has to be ready to catch.
    EXPECT_THROW(Utils::ZCStFileReadMemObj(ZCStPath((tmp / "missing").c_str())),
                 boost::interprocess::interprocess_exception);
    EXPECT_THROW(Utils::ZCStFileReadMemObj(ZCStPath(tmp.path().c_str())),
                 boost::interprocess::interprocess_exception);
    tq_test::WriteFile(tmp / "plain", "x");
    // The same plain file as a parent that gives eFMIsNotAFolder elsewhere shows up here as an
    // exception.
    EXPECT_THROW(Utils::ZCStFileWriteMemObj(ZCStPath((tmp / "plain/f").c_str()), 4),
                 boost::interprocess::interprocess_exception);
}
