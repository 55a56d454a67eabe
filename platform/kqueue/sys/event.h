// Kernel event queues for file watching on Linux: kqueue, kevent and the vnode filter's write
// notification, built on inotify. A registered file descriptor is watched by the path it was opened
// with, and its folder for that name, so that a save by rename (a new file renamed over the old one)
// counts as a write and the watch follows the new file.
#pragma once

#include <fcntl.h>
#include <stdint.h>
#include <time.h>

// Open for event notification only: here a plain read-only open, kept only to name the file.
#ifndef O_EVTONLY
#define O_EVTONLY O_RDONLY
#endif

#define EVFILT_VNODE (-4)

// Actions and flags.
#define EV_ADD 0x0001
#define EV_DELETE 0x0002
#define EV_ENABLE 0x0004
#define EV_DISABLE 0x0008
#define EV_CLEAR 0x0020
#define EV_ERROR 0x4000

// Vnode filter notifications.
#define NOTE_DELETE 0x00000001
#define NOTE_WRITE 0x00000002
#define NOTE_EXTEND 0x00000004
#define NOTE_ATTRIB 0x00000008
#define NOTE_RENAME 0x00000020

struct kevent
{
    uintptr_t ident; // the file descriptor
    int16_t filter;
    uint16_t flags;
    uint32_t fflags;
    intptr_t data;
    void* udata;
};

#define EV_SET(kevp, a, b, c, d, e, f)                                                                       \
    do                                                                                                       \
    {                                                                                                        \
        struct kevent* ev_set_ = (kevp);                                                                     \
        ev_set_->ident = (a);                                                                                \
        ev_set_->filter = (b);                                                                               \
        ev_set_->flags = (c);                                                                                \
        ev_set_->fflags = (d);                                                                               \
        ev_set_->data = (e);                                                                                 \
        ev_set_->udata = (f);                                                                                \
    } while (0)

// A new queue (an inotify descriptor, closed with close()); -1 with errno set when none can be made.
int kqueue(void);
// Applies the changes, then waits up to the time-out (null: without limit) for events and stores at
// most nevents of them: one per registered file, its fflags the notifications seen since its last
// report. The number of events stored, or -1 with errno set.
int kevent(int kq, const struct kevent* changelist, int nchanges, struct kevent* eventlist, int nevents,
           const struct timespec* timeout);
