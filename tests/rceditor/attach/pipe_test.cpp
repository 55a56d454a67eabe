// The attach pipe on real FIFOs in a temporary folder: connecting, keep-alives, records through the
// pipe-fed port into the port manager's queue, records that arrive in parts, a silent or vanished
// writer, closing from another thread, and what the ends refuse to open.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <thread>

#include "platform/portmidi/TQPortMidiLoopback.h"
#include "rceditor/attach/ZCTQPipe.h"
#include "remote/midi/ZCTQAGMIDIInPort.h"
#include "remote/midi/ZCTQMIDIInPortManager.h"
#include "tests/remote/TQRecordingPortClient.h"
#include "tests/support/TQChildProcess.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

namespace
{

using Clock = std::chrono::steady_clock;

// Checks the pipe with real descriptors and measured time: a client opens a FIFO at Path(), in a
// folder made for the test, and reads 4-byte records from it. The other end is either a ZCTQPipe
// in server mode, which sends keep-alives of its own, or a plain descriptor from OwnWriter, which
// sends just what the test puts in. Causes are told apart by duration: a silent writer costs a
// read about 3 seconds, so a read that ends within 2.5 seconds must have ended for another reason.
double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class AttachPipe : public ::testing::Test
{
protected:
    std::string Path() const { return folder / "Trelliq"; }
    // A writer of the test's own on a FIFO it made: a read-write descriptor, so opening never waits.
    int OwnWriter()
    {
        EXPECT_EQ(0, mkfifo(Path().c_str(), 0600));
        // Opening a FIFO for writing alone would wait for a reader, or fail with O_NONBLOCK; on
        // Linux read-write does neither. The caller closes the descriptor.
        const int fd = open(Path().c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(fd, 0);
        return fd;
    }
    // The bytes go out in a single write, so a record is split only where a test calls this twice.
    static void Put(int fd, std::initializer_list<unsigned char> bytes)
    {
        const std::vector<unsigned char> v(bytes);
        ASSERT_EQ(ssize_t(v.size()), write(fd, v.data(), v.size()));
    }

    tq_test::TQTempFolder folder{"tq_attach"};
};

TEST_F(AttachPipe, ClientNeedsAFifoWithAWriter)
{
    ZCTQPipe client(Path());
    EXPECT_FALSE(client.Initialize(false));
    // A missing path is an ordinary failure, as is the FIFO without a writer below; a refusal
    // means that the path is of the wrong kind or owner, as in the last test.
    EXPECT_FALSE(client.FailureWasRefusal());
    ASSERT_EQ(0, mkfifo(Path().c_str(), 0600));
    EXPECT_FALSE(client.Initialize(false));
    EXPECT_FALSE(client.FailureWasRefusal());
    EXPECT_FALSE(client.IsInitialized());
    unsigned char record[4];
    EXPECT_FALSE(client.Read(record, 4));
}

TEST_F(AttachPipe, ServerFifoIsPrivateAndItsKeepAlivesHoldTheClient)
{
    // A FIFO of ours from an earlier run is replaced.
    ASSERT_EQ(0, mkfifo(Path().c_str(), 0666));
    ZCTQPipe server(Path());
    ASSERT_TRUE(server.Initialize(true));
    struct stat st;
    // lstat does not follow links, so a link to a FIFO would fail the next check.
    ASSERT_EQ(0, lstat(Path().c_str(), &st));
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(0600u, st.st_mode & 0777);

    ZCTQPipe client(Path());
    ASSERT_TRUE(client.Initialize(false));
    const auto start = Clock::now();
    int records = 0;
    // Five seconds outlast the read limit of about 3, so the reads succeed only if the server
    // sends something by itself.
    while (SecondsSince(start) < 5.0)
    {
        // Filled with ones, so the zeros compared below must have come from the pipe.
        unsigned char record[4] = {1, 1, 1, 1};
        ASSERT_TRUE(client.Read(record, 4)) << "after " << SecondsSince(start) << " s";
        EXPECT_EQ(0, memcmp(record, "\0\0\0\0", 4));
        ++records;
    }
    EXPECT_GE(records, 2);
}

TEST_F(AttachPipe, RecordsReachTheQueueThroughThePipeFedPort)
{
    TQPortMidiLoopback::Install();
    TQRecordingPortClient recorder;
    ZCTQMIDIInPortManager* manager =
        new ZCTQMIDIInPortManager(&recorder, ZCTQMIDIInPortManager::eNotifyQueued, false, 0);
    ZCTQAGMIDIInPort* port = manager->CreateVirtualPort("Trelliq");
    ASSERT_NE(nullptr, port);
    port->SetActive(true);

    // A writer without keep-alives, so nothing comes between the two parts of the split record.
    const int writer = OwnWriter();
    ZCTQPipe client(Path());
    ASSERT_TRUE(client.Initialize(false));
    // The all-zero record and the one starting with 0x3C, which has no status bit, must give no
    // event; the other three and the split record make the four expected below. 0xB5 is a control
    // change on channel 5.
    const unsigned char records[][4] = {{0x90, 0x3C, 0x64, 0x00},
                                        {0x00, 0x00, 0x00, 0x00},
                                        {0xB5, 0x07, 0x7F, 0x00},
                                        {0x3C, 0x64, 0x00, 0x00},
                                        {0xFF, 0xFF, 0xFF, 0xFF}};
    for (const auto& r : records)
        ASSERT_EQ(4, write(writer, r, 4));
    // The last one arrives in two parts a second apart.
    std::thread late(
        [writer]()
        {
            Put(writer, {0x80, 0x3C});
            // Shorter than the read limit, so the read must keep the first two bytes and wait for
            // the rest.
            std::this_thread::sleep_for(std::chrono::seconds(1));
            Put(writer, {0x40, 0x00});
        });
    bool split = false;
    // Up to six reads: five whole records and the split one, known by its first byte 0x80.
    for (size_t i = 0; i <= sizeof records / 4 && !split; ++i)
    {
        unsigned char record[4];
        ASSERT_TRUE(client.Read(record, 4));
        port->ProcessMIDIData(record);
        split = record[0] == 0x80;
    }
    late.join();
    EXPECT_TRUE(split);
    manager->DoIdle(0);
    ASSERT_EQ(4u, recorder.events.size());
    EXPECT_EQ(zxZefraV9_7::zxMIDI::eMidiNoteOn, recorder.events[0].m_eventType);
    EXPECT_EQ(0, recorder.events[0].m_channel);
    EXPECT_EQ(0, memcmp(records[0], recorder.events[0].m_message, 4));
    EXPECT_EQ(zxZefraV9_7::zxMIDI::eMidiControlChange, recorder.events[1].m_eventType);
    EXPECT_EQ(5, recorder.events[1].m_channel);
    EXPECT_EQ(zxZefraV9_7::zxMIDI::eMidiSystemExclusive, recorder.events[2].m_eventType); // 0xFF as it came
    const unsigned char noteOff[4] = {0x80, 0x3C, 0x40, 0x00};
    EXPECT_EQ(0, memcmp(noteOff, recorder.events[3].m_message, 4));
    manager->Release();
    TQPortMidiLoopback::Uninstall();
    close(writer);
}

TEST_F(AttachPipe, ASilentWriterTimesOutAndAVanishedOneEndsAtOnce)
{
    const int writer = OwnWriter();
    ZCTQPipe client(Path());
    ASSERT_TRUE(client.Initialize(false));
    Put(writer, {0x90, 0x3C, 0x64, 0x00});
    unsigned char record[4];
    ASSERT_TRUE(client.Read(record, 4));
    auto start = Clock::now();
    EXPECT_FALSE(client.Read(record, 4));
    // The writer is still open, so the time limit must have ended the read.
    EXPECT_GE(SecondsSince(start), 2.9);

    // Half a record, then the writer goes: end of file, not another wait.
    Put(writer, {0x90, 0x3C});
    close(writer);
    start = Clock::now();
    EXPECT_FALSE(client.Read(record, 4));
    EXPECT_LT(SecondsSince(start), 2.5);
}

TEST_F(AttachPipe, UninitializeEndsAWaitingRead)
{
    const int writer = OwnWriter();
    ZCTQPipe client(Path());
    ASSERT_TRUE(client.Initialize(false));
    bool read = true;
    double waited = 0;
    std::thread reader(
        [&]()
        {
            unsigned char record[4];
            const auto start = Clock::now();
            read = client.Read(record, 4);
            waited = SecondsSince(start);
        });
    // Gives the reader time to be waiting inside Read when the pipe is closed under it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    client.Uninitialize();
    reader.join();
    // The variable started as true, so false comes from Read. The join has to come first, as
    // nothing else orders the two threads' use of read and waited.
    EXPECT_FALSE(read);
    EXPECT_LT(waited, 2.5);
    EXPECT_FALSE(client.IsInitialized());
    close(writer);
}

TEST_F(AttachPipe, RefusesWhatIsNotAFifoOfOurOwn)
{
    struct Case
    {
        const char* what;
        std::function<bool(const std::string&)> make; // false: not possible here
    };
    const std::string other = folder / "ours";
    // The link leads to a FIFO of our own, so the link alone is the reason to refuse. The last
    // case needs root for chown and is skipped otherwise.
    const Case cases[] = {
        {"a regular file", [](const std::string& p) { return tq_test::WriteFile(p, "data"), true; }},
        {"a symbolic link to our FIFO", [&](const std::string& p)
         { return mkfifo(other.c_str(), 0600) == 0 && symlink(other.c_str(), p.c_str()) == 0; }},
        {"a FIFO of another user", [](const std::string& p)
         { return geteuid() == 0 && mkfifo(p.c_str(), 0666) == 0 && chown(p.c_str(), 65534, 65534) == 0; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // mkfifo and symlink fail on a name that exists, so both names are cleared between cases.
        std::filesystem::remove(Path());
        std::filesystem::remove(other);
        if (!c.make(Path()))
        {
            std::cout << "skipped here: " << c.what << "\n";
            continue;
        }
        // A writer holds the FIFO, so only the check stops the client.
        const int writer = open(Path().c_str(), O_RDWR | O_NONBLOCK);
        ZCTQPipe client(Path());
        EXPECT_FALSE(client.Initialize(false));
        EXPECT_TRUE(client.FailureWasRefusal()) << client.FailureReason();
        ZCTQPipe server(Path());
        EXPECT_FALSE(server.Initialize(true));
        EXPECT_TRUE(server.FailureWasRefusal());
        // symlink_status looks at the link itself, not at what it leads to.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(Path()))); // left where it was
        if (writer >= 0)
            close(writer);
    }
}

} // namespace
