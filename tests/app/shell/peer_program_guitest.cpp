// Whole-process runs of the real Trelliq program driven by a peer over its RPC link, each in a
// temporary XDG tree on the test program's own display: the test calls the program's handler socket
// and serves its notifier socket. A remote save reaches the file and the peer hears how it went,
// a failed one included, with no box left waiting; a notifier that takes a call and never answers
// holds neither the idle pass nor the window's keys.
#include "tests/app/support/TQProgramRunTest.h"
#include "tests/support/TQCommandLines.h"

#include <RCF/RCF.hpp>

#include "peers/rpcpeer/ZCRpcPeer.h"
#include "remote/rpc/I_ZCRPCHandler.h"
#include "remote/rpc/I_ZCRPCNotifier.h"

#include <poll.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using tq_test::Eventually;

// A notifier that takes every call and never answers: it reads what its connections send and says
// whether a connection that sent something is still open (the program is still waiting for it).
class MuteNotifier
{
public:
    explicit MuteNotifier(const std::string& path)
    {
        ::unlink(path.c_str());
        m_Listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof(address.sun_path) - 1);
        m_Ok = m_Listener >= 0 &&
               ::bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
               ::chmod(path.c_str(), 0600) == 0 && ::listen(m_Listener, 8) == 0;
        if (m_Ok)
            m_Thread = std::thread([this] { Serve(); });
    }
    ~MuteNotifier()
    {
        m_Stop = true;
        if (m_Thread.joinable())
            m_Thread.join();
        for (int fd : m_Connections)
            ::close(fd);
        if (m_Listener >= 0)
            ::close(m_Listener);
    }
    bool ok() const { return m_Ok; }
    // A call has come and its connection is still open.
    bool Holding() const { return m_Holding; }
    // Calls have come since the start.
    bool Called() const { return m_Called; }

private:
    void Serve()
    {
        std::vector<bool> sent;
        while (!m_Stop)
        {
            std::vector<pollfd> polled{{m_Listener, POLLIN, 0}};
            for (int fd : m_Connections)
                polled.push_back({fd, POLLIN, 0});
            if (::poll(polled.data(), polled.size(), 20) <= 0)
                continue;
            if (polled[0].revents & POLLIN)
            {
                const int fd = ::accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0)
                {
                    m_Connections.push_back(fd);
                    sent.push_back(false);
                }
            }
            bool holding = false;
            for (size_t k = 0; k < m_Connections.size(); ++k)
            {
                if (m_Connections[k] < 0)
                    continue;
                if (polled.size() > k + 1 && (polled[k + 1].revents & (POLLIN | POLLHUP)))
                {
                    char buffer[4096];
                    const ssize_t n = ::recv(m_Connections[k], buffer, sizeof buffer, 0);
                    if (n <= 0)
                    {
                        ::close(m_Connections[k]);
                        m_Connections[k] = -1;
                        continue;
                    }
                    sent[k] = true;
                    m_Called = true;
                }
                holding = holding || sent[k];
            }
            m_Holding = holding;
        }
    }

    int m_Listener = -1;
    bool m_Ok = false;
    std::vector<int> m_Connections;
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_Holding{false};
    std::atomic<bool> m_Called{false};
    std::thread m_Thread;
};

class PeerProgram : public tq_app_test::TQProgramRunTest
{
protected:
    PeerProgram()
        : TQProgramRunTest(
              "tq_peer_program",
              "<Preferences>\n    <VerboseLog>1</VerboseLog>\n    <LoadLastSession>0</LoadLastSession>\n"
              "</Preferences>\n")
    {
    }
    void SetUp() override
    {
        TQProgramRunTest::SetUp();
        if (HasFatalFailure())
            return;
        // The engine's calls are recorded for the functions the script names.
        WriteScript("TQCLoadSession 100000 return 0\nTQCCreateRack 100000 return 0\n"
                    "TQCSaveSession 100000 return 0\nTQCDoIdle 100000000 return 0\n"
                    "TQCHandleRackKeyEvent 100000 return 0\n");
    }

    std::string Output() const { return tq_test::ReadFile(m_Folder / (m_Record + ".out")); }
    static int Count(const std::string& text, const std::string& part)
    {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
    // The titles of the program's shown windows, one a line.
    std::string ShownTitles() const
    {
        std::string titles;
        for (const std::string& id : ShownWindowsOf(m_Child))
            for (const std::string& name : WindowName(id))
                titles += name + "\n";
        return titles;
    }
    // The shown windows titled exactly so (a message box of the program's).
    std::vector<std::string> ShownBoxes(const std::string& title) const
    {
        return tq_test::XdotoolLines({"search", "--all", "--onlyvisible", "--pid", std::to_string(m_Child),
                                      "--name", "^" + title + "$"});
    }

    std::string HandlerPath() const { return m_Folder / "rpc/com.zefra.LibToTrelilqPipe"; }
    std::string NotifierPath() const { return m_Folder / "rpc/com.zefra.TrelilqToLibPipe"; }
    // The handler socket once the program serves it.
    bool Serving() const
    {
        return Eventually(
                   [&]
                   { return std::filesystem::exists(HandlerPath()) || !tq_test::StillRunning(m_Child); }) &&
               tq_test::StillRunning(m_Child);
    }
    // The final status's value the peer heard for the request; -1000 when none came.
    static int FinalStatus(ZCRpcPeer& peer, long long requestId)
    {
        int value = -1000;
        Eventually(
            [&]
            {
                for (const ZSRpcPeerCall& call : peer.Calls())
                {
                    if (call.methodId != I_ZCRPCNotifier::Id_UpdateStatus)
                        continue;
                    SF::IStream in(call.arguments);
                    long long id = 0;
                    int32_t status = 0, got = 0;
                    SF::Read(in, id);
                    SF::Read(in, status);
                    SF::Read(in, got);
                    if (id == requestId && status == 2)
                        value = got;
                }
                return value != -1000;
            });
        return value;
    }
    // Rows of a table in a session file.
    static int Rows(const std::string& file, const std::string& table)
    {
        sqlite3* db = nullptr;
        int rows = -1;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + table).c_str(), -1, &statement, nullptr) ==
                    SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW)
                rows = sqlite3_column_int(statement, 0);
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return rows;
    }
};

TEST_F(PeerProgram, ARemoteSaveReachesItsFileAndThePeerHearsHowItWent)
{
    const std::filesystem::path fixtures =
        std::filesystem::path(tq_test::SourcePath(__FILE__)).parent_path() / "../../fixtures/session";
    const std::string xml = m_Folder / "Older Show.tqxs";
    ASSERT_TRUE(tq_test::CopyFile((fixtures / "full_session.tqxs").string(), xml, 0644));
    ZCRpcPeer notifier(NotifierPath());
    ASSERT_GT(Start("save", {xml}), 0);
    ASSERT_TRUE(Eventually([&] { return Record().find("end TQCLoadSession 1 0") != std::string::npos; }))
        << Output();
    ASSERT_FALSE(MainWindow("Zefra Trelliq - Untitled", "0003 Chorus").empty()) << Output();
    const int racks = Count(Record(), "end TQCCreateRack");
    ASSERT_GT(racks, 0) << Record();
    ASSERT_TRUE(Serving());
    RcfClient<I_ZCRPCHandler> peer{RCF::UnixLocalEndpoint(HandlerPath())};

    // Into a folder that is a plain file: nobody can write there. The peer hears the failure and no
    // box waits for a person; the next request is served.
    tq_test::WriteFile(m_Folder / "Plain File", "");
    peer.SaveSession(41, m_Folder / "Plain File/Show.tqdb", true, "");
    EXPECT_EQ(FinalStatus(notifier, 41), 43) << Record();
    EXPECT_TRUE(ShownBoxes("Zefra Trelliq").empty()) << ShownTitles();

    const std::string saved = m_Folder / "Saved Show.tqdb";
    peer.SaveSession(42, saved, true, "");
    EXPECT_EQ(FinalStatus(notifier, 42), 0) << Record();
    EXPECT_TRUE(ShownBoxes("Zefra Trelliq").empty());
    Kill();
    // A whole session file with the racks and snapshots (the live state among them); it opens with
    // its racks and recalls its snapshot.
    EXPECT_EQ(Rows(saved, "rack WHERE number >= 0 AND number < 501"), racks);
    EXPECT_GT(Rows(saved, "snapshot"), 2);
    // A start of its own, not the recovery of the killed one.
    std::filesystem::remove(Marker());
    ASSERT_GT(Start("reopen", {saved}), 0);
    ASSERT_TRUE(Eventually([&] { return Record().find("end TQCLoadSession 1 0") != std::string::npos; }))
        << Output();
    EXPECT_FALSE(MainWindow("Zefra Trelliq - Saved Show", "0003 Chorus").empty()) << ShownTitles();
    EXPECT_TRUE(Eventually([&] { return Count(Record(), "end TQCCreateRack") == racks; })) << Record();
    EXPECT_TRUE(ShownBoxes("Zefra Trelliq").empty()) << ShownTitles();
    Kill();
}

TEST_F(PeerProgram, ANotifierThatNeverAnswersHoldsNeitherTheIdlePassNorTheKeys)
{
    ASSERT_GT(Start("mute"), 0);
    const std::string window = MainWindow();
    ASSERT_FALSE(window.empty()) << Output();
    ASSERT_TRUE(Serving());
    // The peer comes after the program, asks to be called and then never answers.
    MuteNotifier mute(NotifierPath());
    ASSERT_TRUE(mute.ok());
    RcfClient<I_ZCRPCHandler> peer{RCF::UnixLocalEndpoint(HandlerPath())};
    peer.InitNotifier(0);
    peer.GetRackName(5, 0);
    peer.GetListOfSnapshots(6);
    ASSERT_TRUE(Eventually([&] { return mute.Holding(); })) << Record();

    // While the program still waits for the peer's answer, its idle passes go on and the window
    // takes keys (each reaches the keyboard remote control through the engine).
    for (const char* key : {"n", "p"})
    {
        SCOPED_TRACE(key);
        const std::string before = Record();
        const int passes = Count(before, "end TQCDoIdle");
        const int keys = Count(before, "start TQCHandleRackKeyEvent");
        ASSERT_TRUE(Keys(window, key));
        EXPECT_TRUE(Eventually(
            [&]
            {
                const std::string now = Record();
                return Count(now, "start TQCHandleRackKeyEvent") > keys &&
                       Count(now, "end TQCDoIdle") >= passes + 3;
            }))
            << Record();
        EXPECT_TRUE(mute.Holding()) << "the window answered only once the program gave up on the peer";
    }
    Kill();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TQPrivateDisplay display;
    tq_app_test::TQProgramRunTest::ProgramDisplay() = &display;
    return RUN_ALL_TESTS();
}
