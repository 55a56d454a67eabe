// A real start of the engine library: each case is a process of its own (forked before anything of
// the library ran) on fresh user folders, the build's Trelliq.app and its Plugins, with the library
// dictionary module found only as a user's start finds it. No module folder is set in code. Without a
// usable module the engine still starts (its dummy rack stays without a chainer), but no rack can be
// made, and standard error says why.
#include "tests/engine/core/api/TQProgramEngine.h"

#include "tests/support/TQChildProcess.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace
{

unsigned Notify(void*, void*, int, void*)
{
    return 0;
}

// Exit codes of the child.
enum
{
    kRackMade = 0,
    kInitFailed = 10,
    kRackFailed = 11,
    kSetUpFailed = 12
};

class RealStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Folder.ok());
        if (std::string(TQ_SHELL_BUNDLE).empty() || !std::filesystem::exists(TQ_SHELL_BUNDLE))
            GTEST_SKIP() << "this build has no chainer stand-in";
    }

    // A folder of mode 0700 holding a copy of the build's module.
    std::string ModuleFolder(const std::string& name)
    {
        const std::string folder = m_Folder / name;
        tq_test::MakeFolders(folder);
        ::chmod(folder.c_str(), 0700);
        std::filesystem::copy_file(TQ_DICTIONARY_MODULE, folder + "/InnerProcessDictionary.so",
                                   std::filesystem::copy_options::overwrite_existing);
        return folder;
    }

    // Starts the engine in a child process with the module folder variable set to folder (unset when
    // null); standard error goes to the returned text. The child's exit code in code.
    std::string Start(const char* folder, int& code)
    {
        const std::string log = m_Folder / "stderr.txt";
        const std::string home = m_Folder / ("home" + std::to_string(++m_Runs));
        code = tq_test::InChild(
            [&]
            {
                tq_program_test::UseFreshUserFolders(home);
                ::unsetenv("DISPLAY");
                if (folder != nullptr)
                    ::setenv("TQ_DICTIONARY_MODULE_FOLDER", folder, 1);
                else
                    ::unsetenv("TQ_DICTIONARY_MODULE_FOLDER");
                const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (fd < 0 || ::dup2(fd, 2) < 0)
                    return int(kSetUpFailed);
                void* engine = nullptr;
                bool prefsRead = false;
                char version[512] = {0};
                int context = 0;
                const int init = TQCInit(&engine, nullptr, const_cast<char*>(TQ_APP_BUNDLE), &prefsRead,
                                         &Notify, &context, version, false);
                if (init != 0)
                {
                    std::fprintf(stderr, "TQCInit answered %d\n", init);
                    return int(kInitFailed);
                }
                void* rack = nullptr;
                int view = 0;
                const ZCTQ_RECT rect = {0, 0, 640, 96};
                const int made = TQCCreateRack(engine, &rack, &view, rect, 2, &Notify, &context);
                const bool ok = made == 0 && rack != nullptr;
                if (rack != nullptr)
                    TQCReleaseRack(engine, rack);
                TQCRelease(engine);
                return int(ok ? kRackMade : kRackFailed);
            });
        return tq_test::ReadFile(log);
    }

    tq_test::TQTempFolder m_Folder{"tq_real_start"};
    int m_Runs = 0;
};

} // namespace

TEST_F(RealStartTest, TheModuleFolderDecidesWhetherPlugInsLoad)
{
    const std::string good = ModuleFolder("modules");
    const std::string shared = ModuleFolder("shared");
    ::chmod(shared.c_str(), 0770);
    const std::string file = m_Folder / "a-file";
    tq_test::WriteFile(file, "not a folder");
    const std::string link = m_Folder / "link";
    std::filesystem::create_directory_symlink(good, link);
    std::string foreign;
    if (::geteuid() == 0)
    {
        foreign = ModuleFolder("foreign");
        if (::chown(foreign.c_str(), 65534, 65534) != 0)
            foreign.clear();
    }
    const bool localModule =
        std::filesystem::exists("/usr/local/share/Zefra/Modules/InnerProcessDictionary.so");

    struct Case
    {
        const char* what;
        std::string folder; // "-": the variable unset
        int code;
        const char* said; // on standard error, or null
    };
    const Case cases[] = {
        {"named folder", good, kRackMade, nullptr},
        {"unset, none in the local domain", "-", kRackFailed, "is missing"},
        {"writable by its group", shared, kRackFailed, "can be changed by its group or by others"},
        {"a file", file, kRackFailed, "is not a folder"},
        {"a symbolic link", link, kRackFailed, "is a symbolic link"},
        {"another user's", foreign, kRackFailed, "belongs to another user"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.folder.empty() || (c.folder == "-" && localModule))
            continue; // not on this machine: no other user to own a folder, or a module is installed
        int code = -1;
        const std::string said = Start(c.folder == "-" ? nullptr : c.folder.c_str(), code);
        EXPECT_EQ(code, c.code) << said;
        if (c.said != nullptr)
        {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_NE(said.find("InnerProcessDictionary"), std::string::npos) << said;
        }
    }
}
