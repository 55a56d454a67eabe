// Source files found by tests: from the test program where the build put it, and from a copy of it
// outside the source and build trees (as a build folder made elsewhere places it).
#include "tests/support/TQChildProcess.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace
{

bool Exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

TEST(SourcePath, NamesFilesOfTheTree)
{
    for (const char* file : {__FILE__, "app/resources/pictures.txt", "tests/support/TQTestFiles.h"})
    {
        SCOPED_TRACE(file);
        const std::string path = tq_test::SourcePath(file);
        EXPECT_EQ(path[0], '/');
        EXPECT_TRUE(Exists(path)) << path;
    }
    EXPECT_EQ(tq_test::SourcePath("/etc/hostname"), "/etc/hostname");
}

TEST(SourcePath, NamesFilesOfTheTreeFromAProgramOutsideIt)
{
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    ASSERT_GT(length, 0);
    const std::string program(self, static_cast<size_t>(length));
    tq_test::TQTempFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string copy = folder / "copy_of_test";
    ASSERT_TRUE(tq_test::WriteFile(copy, tq_test::ReadFile(program)));
    ASSERT_EQ(::chmod(copy.c_str(), 0755), 0);
    const pid_t child =
        tq_test::Spawn({copy, "--gtest_filter=SourcePath.NamesFilesOfTheTree"}, {}, folder / "output.txt");
    ASSERT_GT(child, 0);
    EXPECT_EQ(tq_test::WaitForExit(child), 0) << tq_test::ReadFile(folder / "output.txt");
}

} // namespace
