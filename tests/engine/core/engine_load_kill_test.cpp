// An engine process killed (SIGKILL) at random points while it loads one database session after
// another: at every next start the recovery file names the session that the working file holds,
// as the GUI's recovery of the working file finds it, and nothing the loads leave behind stays.
#include "TQEngineFixture.h"

#include "engine/core/rack/ZCTrelliqRack.h"
#include "tests/support/TQChildProcess.h"

#include <csignal>
#include <cstring>
#include <poll.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace tq_engine_test;

namespace
{

const int kKills = 200;
const int kGuardMilliseconds = 120000; // a child that neither reports nor ends is a hang, not a wait

// The child's notification function: each progress report is one byte on the pipe.
unsigned Report(void*, void* context, int reason, void*)
{
    if (reason == 42)
    {
        const char byte = 'p';
        if (::write(*static_cast<int*>(context), &byte, 1) < 0)
            ::_exit(9);
    }
    return 0;
}

class LoadKillTest : public EngineTest
{
protected:
    void* Init(int* pipe, bool crashed)
    {
        void* engine = nullptr;
        bool prefsRead = false;
        char version[512] = {0};
        if (TQCInit(&engine, nullptr, const_cast<char*>(m_App.c_str()), &prefsRead, &Report, pipe, version,
                    crashed) != 0)
            return nullptr;
        return engine;
    }

    // Two sessions told apart by the name of their first group, saved by an engine of their own.
    void MakeSessions()
    {
        int none = -1;
        const int made = tq_test::InChild(
            [&]
            {
                void* engine = Init(&none, false);
                if (engine == nullptr)
                    return 2;
                for (const char* name : {"A", "B"})
                    if (TQCSetGroupName(engine, 0, (std::string("Session") + name).c_str()) != 0 ||
                        TQCSaveSession(engine, Session(name).c_str(), true, ZCTQ_SESSION_FILE_FORMAT_DATABASE,
                                       false, false) != 0)
                        return 3;
                TQCRelease(engine);
                return 0;
            });
        ASSERT_EQ(made, 0);
    }

    std::string Session(const char* name) const { return m_Folder / (std::string(name) + ".tqdb"); }

    // The child of one round: a start after the last kill, the recovered session reported as
    // "<recovery path>\t<first group's name>\n" (or "-\n" with no recovery path), then loads of A and
    // B in turn until it is killed.
    [[noreturn]] void RunChild(int fd, bool report, bool load)
    {
        // Nobody listens to the output: the re-wiring's wait for silence is cut short, so the kills
        // land in the loads' own work rather than in that sleep.
        ZCTrelliqRack::SetBufferCleaningWait(1);
        void* engine = Init(&fd, true);
        if (engine == nullptr)
            ::_exit(2);
        if (report)
        {
            char path[1100] = {0};
            std::string line = "-\n";
            if (TQCGetRecoveryFile(engine, path, 1024) == 0)
            {
                ZCTQ_GROUP_INFO group;
                std::memset(&group, 0, sizeof group);
                const bool loaded =
                    TQCLoadSession(engine, path, true, true, false, false, false, false) == 0 &&
                    TQCGetGroupInfo(engine, 0, &group) == 0;
                line = std::string(path) + "\t" + (loaded ? group.name : "<no load>") + "\n";
            }
            if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
                ::_exit(3);
        }
        if (!load)
            ::_exit(0); // killed as a start would be, the engine never released
        for (unsigned k = 0;; ++k)
        {
            TQCClearSession(engine, false);
            if (TQCLoadSession(engine, Session(k % 2 ? "A" : "B").c_str(), false, false, false, false, false,
                               false) != 0)
                ::_exit(4);
        }
    }

    // Reads up to the line end (report) or count bytes; false when the child ended or went quiet.
    static bool Read(int fd, std::string& got, size_t count, bool line)
    {
        while (line ? got.find('\n') == std::string::npos : got.size() < count)
        {
            pollfd p = {fd, POLLIN, 0};
            if (::poll(&p, 1, kGuardMilliseconds) != 1)
                return false;
            char buffer[256];
            const ssize_t n =
                ::read(fd, buffer, line ? sizeof buffer : std::min(sizeof buffer, count - got.size()));
            if (n <= 0)
                return false;
            got.append(buffer, size_t(n));
        }
        return true;
    }
};

TEST_F(LoadKillTest, TheRecoveryFileAlwaysNamesTheSessionTheWorkingFileHolds)
{
    m_App = MakeApp();
    ASSERT_NO_FATAL_FAILURE(MakeSessions());
    std::mt19937 random(20261217);
    const std::string working = WorkingFile();
    for (int round = 0; round <= kKills; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = tq_test::StartChild(
            [&]
            {
                ::close(fds[0]);
                RunChild(fds[1], round > 0, round < kKills);
            });
        ASSERT_GT(child, 0);
        ::close(fds[1]);
        std::string report;
        bool alive = round == 0 || Read(fds[0], report, 0, true);
        report.erase(0, report.find_first_not_of('p')); // the recovery load's own progress reports
        // The same read may have taken the first loads' progress after the line: it counts as progress.
        const size_t end = report.find('\n');
        std::string progress = end == std::string::npos ? std::string() : report.substr(end + 1);
        if (end != std::string::npos)
            report.erase(end + 1);
        // No recovery path is no mismatch: the GUI then opens the working file as it is.
        if (round > 0 && alive && report != "-\n")
        {
            const size_t tab = report.find('\t');
            ASSERT_NE(tab, std::string::npos) << report;
            const std::string path = report.substr(0, tab);
            const std::string group = report.substr(tab + 1, report.size() - tab - 2);
            const std::string name = path.substr(path.rfind('/') + 1);
            EXPECT_TRUE((name == "A.tqdb" && group == "SessionA") ||
                        (name == "B.tqdb" && group == "SessionB"))
                << "the recovery file names " << path << ", the working file holds " << group;
        }
        // Somewhere in the next few loads: after some progress reports and a little more.
        if (round < kKills)
            alive = alive && Read(fds[0], progress, 1 + random() % 8, false);
        if (round < kKills && random() % 2)
            ::usleep(random() % 3000);
        EXPECT_TRUE(alive || round == kKills) << "the child ended or stalled";
        tq_test::KillChild(child);
        ::close(fds[0]);
        if (HasFailure())
            break;
    }
    // Nothing a killed load made stays once a start has cleaned up.
    std::string left;
    for (const std::string& folder : {working.substr(0, working.rfind('/')), Config("")})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            const std::string name = entry.path().filename();
            // The working file's own log holds the last commits of the session that was stopped.
            if (name != "Untitled_native.tqdb" && name != "Untitled_native.tqdb-wal" &&
                name != "Untitled_native.tqdb-journal" &&
                (name.rfind(".ZS", 0) == 0 || name.find("Untitled_native") != std::string::npos))
                left += name + " ";
        }
    EXPECT_EQ(left, "");
}

} // namespace
