// The test-support folder: where it is made, and that it goes with everything in it, locked
// folders included, without touching what a symbolic link inside it leads to.
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace
{

// Sets TMPDIR for one scope, or unsets it for a null value; the old value comes back after.
class TmpDirScope
{
public:
    explicit TmpDirScope(const char* value)
    {
        // The text getenv returns may change or go away at the next setenv or unsetenv, so the
        // value is copied before TMPDIR is touched.
        const char* old = std::getenv("TMPDIR");
        m_Had = old != nullptr;
        if (m_Had)
            m_Old = old;
        if (value != nullptr)
            ::setenv("TMPDIR", value, 1);
        else
            ::unsetenv("TMPDIR");
    }
    ~TmpDirScope()
    {
        if (m_Had)
            ::setenv("TMPDIR", m_Old.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

private:
    // Tells an unset TMPDIR from an empty one, since m_Old is empty in both cases.
    bool m_Had = false;
    std::string m_Old;
};

std::string ParentOf(const std::string& path)
{
    // The text before the last slash: "/tmp/tq_support_ab12cd" gives "/tmp".
    return path.substr(0, path.rfind('/'));
}

} // namespace

TEST(TQTempFolder, MadeUnderAnAbsoluteTmpDirElseUnderTmp)
{
    // Made before TMPDIR is changed and destroyed after the inner folder, which lies in it.
    tq_test::TQTempFolder base("tq_support_base");
    ASSERT_TRUE(base.ok());
    {
        TmpDirScope scope(base.path().c_str());
        tq_test::TQTempFolder folder("tq_support");
        ASSERT_TRUE(folder.ok());
        EXPECT_EQ(ParentOf(folder.path()), base.path());
        // Skips the base path and its slash, then compares the 11 characters of "tq_support_"; the
        // six that mkdtemp fills in follow.
        EXPECT_EQ(folder.path().compare(base.path().size() + 1, 11, "tq_support_"), 0) << folder.path();
        EXPECT_EQ(tq_test::FileMode(folder.path()), 0700u);
    }
    // The cast gives all three list elements one type, which the loop's deduction needs.
    for (const char* value : {"relative/folder", "", static_cast<const char*>(nullptr)})
    {
        TmpDirScope scope(value);
        tq_test::TQTempFolder folder("tq_support");
        ASSERT_TRUE(folder.ok());
        EXPECT_EQ(ParentOf(folder.path()), "/tmp") << (value ? value : "(unset)");
    }
}

TEST(TQTempFolder, RemovesLockedFoldersButNotWhatALinkLeadsTo)
{
    tq_test::TQTempFolder outside("tq_support_outside");
    ASSERT_TRUE(outside.ok());
    ASSERT_TRUE(tq_test::WriteFile(outside / "kept/file", "kept"));
    // Mode 0500 is the probe: a chmod that followed the link would turn it into 0700, which the
    // last check would see.
    ASSERT_EQ(::chmod((outside / "kept").c_str(), 0500), 0);

    // Declared outside the block so that the name outlives the folder.
    std::string path;
    {
        tq_test::TQTempFolder folder("tq_support");
        ASSERT_TRUE(folder.ok());
        path = folder.path();
        ASSERT_TRUE(tq_test::WriteFile(folder / "a/b/c.txt", "deep"));
        EXPECT_EQ(tq_test::ReadFile(folder / "a/b/c.txt"), "deep");
        ASSERT_TRUE(tq_test::WriteFile(folder / "shut/inside", "x"));
        // Locked only after the files are written: without write rights on a/b, c.txt cannot be
        // unlinked, and with mode 0 shut cannot even be listed.
        ASSERT_EQ(::chmod((folder / "a/b").c_str(), 0500), 0);
        ASSERT_EQ(::chmod((folder / "shut").c_str(), 0), 0);
        ASSERT_EQ(::symlink((outside / "kept").c_str(), (folder / "link").c_str()), 0);
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"a", "link", "shut"}));
    }
    EXPECT_FALSE(tq_test::FileExists(path));
    EXPECT_EQ(tq_test::ReadFile(outside / "kept/file"), "kept");
    EXPECT_EQ(tq_test::FileMode(outside / "kept"), 0500u);
}
