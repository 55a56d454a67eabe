// An engine process killed on either side of a database save's commit point, the rename that puts
// the saved copy in the target's place: at the next start the recovery file names the session file
// that holds the session (the new one once it is in place, the old one before), and the save's
// temporary is gone.
#include "TQEngineFixture.h"

#include "tests/support/TQChildProcess.h"

#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

using namespace tq_engine_test;

namespace
{

// The rename onto this path kills the process: before it when g_KillBefore, else right after it.
std::string g_KillAtRenameOnto;
bool g_KillBefore = false;

} // namespace

// Every rename of this program comes here first (the engine is linked in).
extern "C" int rename(const char* from, const char* to)
{
    typedef int (*Rename)(const char*, const char*);
    static const Rename real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    const bool armed = !g_KillAtRenameOnto.empty() && to != nullptr && g_KillAtRenameOnto == to;
    if (armed && g_KillBefore)
        ::kill(::getpid(), SIGKILL);
    const int result = real(from, to);
    if (armed)
        ::kill(::getpid(), SIGKILL);
    return result;
}

namespace
{

class SaveKillTest : public EngineTest
{
protected:
    std::string Session(const char* name) const { return m_Folder / (std::string(name) + ".tqdb"); }

    // The recovery file's path at a start after a crash, and the session that path holds (its first
    // group's name), as "<path>\t<group>"; "-" with no recovery path.
    std::string RecoveredAtStart()
    {
        std::string line = "-";
        if (Start(m_App, true) != 0)
            return "no start";
        char path[1100] = {0};
        if (TQCGetRecoveryFile(m_Engine, path, 1024) == 0)
        {
            ZCTQ_GROUP_INFO group;
            std::memset(&group, 0, sizeof group);
            TQCLoadSession(m_Engine, path, false, true, false, false, false, false);
            TQCGetGroupInfo(m_Engine, 0, &group);
            line = std::string(path) + "\t" + group.name;
        }
        Stop();
        return line;
    }

    // The temporaries of a save left in the sessions' folder.
    std::string Temporaries() const
    {
        std::string left;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder.path()))
            if (entry.path().filename().string().find(".new-") != std::string::npos)
                left += entry.path().filename().string() + " ";
        return left;
    }
};

TEST_F(SaveKillTest, AKillOnEitherSideOfTheRenameLeavesTheRecoveryFileNamingWhatHoldsTheSession)
{
    m_App = MakeApp();
    struct Case
    {
        bool killBefore;
        const char* expected; // the file the next start's recovery file names, and the group it holds
    } cases[] = {{true, "Old.tqdb\tOld"}, {false, "New.tqdb\tNew"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.killBefore ? "killed before the rename" : "killed after the rename");
        std::filesystem::remove(Session("New"));
        // Saved once as Old (the recovery file names it), renamed, then saved as New with the kill.
        const int died = tq_test::InChild(
            [&]
            {
                if (Start(m_App) != 0 || TQCSetGroupName(m_Engine, 0, "Old") != 0 ||
                    TQCSaveSession(m_Engine, Session("Old").c_str(), true, ZCTQ_SESSION_FILE_FORMAT_DATABASE,
                                   false, false) != 0 ||
                    TQCSetGroupName(m_Engine, 0, "New") != 0)
                    return 2;
                g_KillAtRenameOnto = Session("New");
                g_KillBefore = c.killBefore;
                TQCSaveSession(m_Engine, Session("New").c_str(), true, ZCTQ_SESSION_FILE_FORMAT_DATABASE,
                               false, false);
                return 3; // the kill did not come
            });
        ASSERT_EQ(died, -1) << "the save ended without the kill";
        ASSERT_EQ(std::filesystem::exists(Session("New")), !c.killBefore);
        const std::string recovered = RecoveredAtStart();
        const std::string name = recovered.substr(recovered.rfind('/') + 1);
        EXPECT_EQ(name, c.expected) << recovered;
        EXPECT_EQ(Temporaries(), "");
    }
}

} // namespace
