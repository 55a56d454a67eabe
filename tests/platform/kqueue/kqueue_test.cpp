// kqueue and kevent on inotify: writes, the time-out, a save by rename.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/event.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

namespace
{

// Checks that a kqueue vnode watch reports writes to one file and saves that rename a new file
// over it. A single watch on the descriptor is registered first, and then each change to the
// folder is followed by a one-event wait. Waits of 2000 ms expect an event and waits of 40 ms
// expect silence, so the order of changes and waits matters.
int WaitOnce(int kq, struct kevent& event, long ms)
{
    // The remainder keeps the nanoseconds below one second: 2000 ms becomes {2, 0} and 40 ms
    // becomes {0, 40000000}.
    const struct timespec wait = {ms / 1000, (ms % 1000) * 1000000};
    return kevent(kq, nullptr, 0, &event, 1, &wait);
}

} // namespace

TEST(KQueue, WritesAndSavesByRenameAreVnodeWrites)
{
    tq_test::TQTempFolder folder("tq_kqueue");
    const std::string path = folder / "watched.txt";
    ASSERT_TRUE(tq_test::WriteFile(path, "one"));
    const int kq = kqueue();
    ASSERT_GE(kq, 0);
    const int fd = open(path.c_str(), O_EVTONLY);
    ASSERT_GE(fd, 0);
    struct kevent change;
    EV_SET(&change, fd, EVFILT_VNODE, EV_ADD | EV_ENABLE | EV_CLEAR, NOTE_WRITE, 0, nullptr);
    const struct timespec noWait = {0, 0};
    // With no room for events the call only registers the watch, so success is 0.
    ASSERT_EQ(0, kevent(kq, &change, 1, nullptr, 0, &noWait));

    struct kevent event;
    EXPECT_EQ(0, WaitOnce(kq, event, 40)); // nothing yet: the time-out
    {
        std::ofstream f(path, std::ios::app);
        f << "more";
    }
    ASSERT_EQ(1, WaitOnce(kq, event, 2000));
    EXPECT_EQ(static_cast<uintptr_t>(fd), event.ident);
    EXPECT_EQ(EVFILT_VNODE, event.filter);
    EXPECT_TRUE(event.fflags & NOTE_WRITE);
    EXPECT_EQ(0, WaitOnce(kq, event, 40)); // EV_CLEAR: reported once

    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE(tq_test::WriteFile(path + ".new", "renamed"));
        // After the first rename the path names a different file from the one opened as fd, so
        // round 1 passes only if the watch carried over to the replacement.
        ASSERT_EQ(0, rename((path + ".new").c_str(), path.c_str()));
        ASSERT_EQ(1, WaitOnce(kq, event, 2000)) << round;
        EXPECT_TRUE(event.fflags & NOTE_WRITE);
        // One save may raise several events. Leftovers would satisfy the next round's wait or
        // break the final silence check.
        while (WaitOnce(kq, event, 40) == 1)
        {
        }
    }
    // Another file of the folder is nothing to this watch.
    ASSERT_TRUE(tq_test::WriteFile(folder / "other.txt", "x"));
    EXPECT_EQ(0, WaitOnce(kq, event, 40));
    close(fd);
    close(kq);
    EXPECT_EQ(-1, kevent(kq, nullptr, 0, &event, 1, &noWait));
}
