// kqueue and kevent on inotify: each queue keeps its registered files, their inotify watches and the
// notifications not yet reported.
#include <sys/event.h>

#include <errno.h>
#include <limits.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{

// Emulates BSD's vnode events: the descriptor handed out as a queue is an inotify descriptor, and
// a global map under one mutex ties it to its watches. kevent first applies the changes through
// Register, then Drain turns inotify events into pending bits and Collect copies the wanted ones
// out. When nothing is ready it polls the descriptor without the lock, then drains and collects
// again. Each file is watched itself and through its folder, so that a file replaced under the
// same name is still followed.
const uint32_t kFileMask = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;
const uint32_t kFolderMask = IN_MOVED_TO | IN_CREATE;

// One registered file. The path is the one its descriptor had at registration; folder and name are
// its two parts, kept to recognise a new file of that name. A fileWd of -1 means the file itself
// is not being watched at present.
struct Watch
{
    uintptr_t ident = 0;
    std::string path;
    std::string folder;
    std::string name;
    int fileWd = -1;
    int folderWd = -1;
    uint16_t flags = 0;
    uint32_t wanted = 0;  // the fflags registered
    uint32_t pending = 0; // seen and not yet reported
    intptr_t data = 0;
    void* udata = nullptr;
};

struct Queue
{
    std::vector<Watch> watches;
};

// Guards the map and the queues in it; Register, Drain and Collect expect the caller to hold it.
std::mutex gMutex;
std::map<int, std::unique_ptr<Queue>>& Queues()
{
    // Allocated and not destroyed, so calls made during process exit still find a valid map.
    static auto* queues = new std::map<int, std::unique_ptr<Queue>>;
    return *queues;
}

// inotify watches paths while callers register descriptors, so the path is read back from the link
// in /proc. Sockets and pipes give targets such as "pipe:[123]", which the leading slash test
// turns away.
bool PathOfDescriptor(uintptr_t fd, std::string& path)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%lu", static_cast<unsigned long>(fd));
    char target[PATH_MAX];
    ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    // readlink does not terminate its result; the byte held back in the size above leaves room for
    // this.
    target[n] = '\0';
    path = target;
    return !path.empty() && path[0] == '/';
}

// Applies one change and returns 0 or an errno value, leaving errno itself to kevent. A file is
// identified by its descriptor number, and adding one already present updates it in place.
int Register(int kq, Queue& queue, const struct kevent& change)
{
    if (change.filter != EVFILT_VNODE)
        return EINVAL;
    auto found = queue.watches.end();
    for (auto it = queue.watches.begin(); it != queue.watches.end(); ++it)
        if (it->ident == change.ident)
            found = it;
    if (change.flags & EV_DELETE)
    {
        if (found == queue.watches.end())
            return ENOENT;
        if (found->fileWd >= 0)
            inotify_rm_watch(kq, found->fileWd);
        queue.watches.erase(found);
        return 0;
    }
    if (!(change.flags & EV_ADD))
        return found == queue.watches.end() ? ENOENT : 0;
    Watch watch;
    // Starting from a copy keeps the path, the inotify watches and the notifications still
    // pending; the fields below are then overwritten.
    if (found != queue.watches.end())
        watch = *found;
    watch.ident = change.ident;
    watch.flags = change.flags;
    watch.wanted = change.fflags;
    watch.data = change.data;
    watch.udata = change.udata;
    if (found == queue.watches.end())
    {
        if (!PathOfDescriptor(change.ident, watch.path))
            return EBADF;
        size_t slash = watch.path.rfind('/');
        // "/tmp/a.txt" splits into "/tmp" and "a.txt". For "/a" the slash is at 0 and the folder
        // would come out empty, so it is set to "/".
        watch.folder = slash == 0 ? "/" : watch.path.substr(0, slash);
        watch.name = watch.path.substr(slash + 1);
        watch.fileWd = inotify_add_watch(kq, watch.path.c_str(), kFileMask);
        // Returning before the push leaves the queue without a half-made entry.
        if (watch.fileWd < 0)
            return errno;
        // Several files of one folder share its watch: add to its mask rather than replace it.
        watch.folderWd = inotify_add_watch(kq, watch.folder.c_str(), kFolderMask | IN_MASK_ADD);
        queue.watches.push_back(watch);
    }
    else
        *found = watch;
    return 0;
}

// Reads what inotify has for the queue and turns it into pending notifications.
void Drain(int kq, Queue& queue)
{
    // Aligned because the bytes are read in place as inotify_event structures.
    alignas(struct inotify_event) char buffer[8192];
    for (;;)
    {
        ssize_t n = read(kq, buffer, sizeof buffer);
        // The descriptor is non-blocking, so an empty queue makes read fail and ends the loop
        // instead of stalling with the mutex held.
        if (n <= 0)
            return;
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(struct inotify_event)) <= n;)
        {
            const auto* ev = reinterpret_cast<const struct inotify_event*>(buffer + at);
            // Records vary in length: a fixed header followed by len bytes of name, padding
            // included.
            at += static_cast<ssize_t>(sizeof(struct inotify_event) + ev->len);
            // No early exit after a match, because one event can concern several watches, such as
            // files sharing a folder.
            for (Watch& w : queue.watches)
            {
                if (ev->wd == w.fileWd)
                {
                    if (ev->mask & (IN_MODIFY | IN_CLOSE_WRITE))
                        w.pending |= NOTE_WRITE;
                    if (ev->mask & IN_ATTRIB)
                        w.pending |= NOTE_ATTRIB;
                    if (ev->mask & IN_MOVE_SELF)
                        w.pending |= NOTE_RENAME;
                    if (ev->mask & IN_DELETE_SELF)
                        w.pending |= NOTE_DELETE;
                    // The kernel has dropped this watch, after a deletion or a removal. When the
                    // watch has already moved to a new file, the old descriptor's event no longer
                    // matches and the new one is kept.
                    if (ev->mask & IN_IGNORED)
                        w.fileWd = -1;
                }
                else if (ev->wd == w.folderWd && ev->len > 0 && w.name == ev->name &&
                         (ev->mask & (IN_MOVED_TO | IN_CREATE)))
                {
                    // A new file under the watched name: its contents changed, and the watch moves
                    // on to it.
                    w.pending |= NOTE_WRITE;
                    // An inotify watch follows the inode, so the old one would go on reporting the
                    // file that was replaced or renamed away.
                    if (w.fileWd >= 0)
                        inotify_rm_watch(kq, w.fileWd);
                    // If this fails, fileWd is -1 and the next creation or move under the name
                    // tries again.
                    w.fileWd = inotify_add_watch(kq, w.path.c_str(), kFileMask);
                }
            }
        }
    }
}

// Fills at most nevents entries and returns how many. Watches beyond that limit keep their pending
// bits for a later call.
int Collect(Queue& queue, struct kevent* eventlist, int nevents)
{
    int stored = 0;
    for (Watch& w : queue.watches)
    {
        if (stored >= nevents)
            break;
        // With write and attribute changes pending and only NOTE_WRITE registered, the caller sees
        // NOTE_WRITE alone. A disabled watch reports nothing but goes on gathering bits.
        uint32_t seen = w.pending & w.wanted;
        if (seen == 0 || (w.flags & EV_DISABLE))
            continue;
        struct kevent& out = eventlist[stored++];
        out.ident = w.ident;
        out.filter = EVFILT_VNODE;
        out.flags = w.flags;
        out.fflags = seen;
        out.data = 0;
        out.udata = w.udata;
        // Clears the unwanted bits as well. Without EV_CLEAR the bits stay and are reported again
        // by the next call.
        if (w.flags & EV_CLEAR)
            w.pending = 0;
    }
    return stored;
}

} // namespace

int kqueue(void)
{
    int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return -1;
    std::lock_guard<std::mutex> lock(gMutex);
    // A queue left by an earlier descriptor of the same number is forgotten.
    Queues()[fd] = std::make_unique<Queue>();
    return fd;
}

int kevent(int kq, const struct kevent* changelist, int nchanges, struct kevent* eventlist, int nevents,
           const struct timespec* timeout)
{
    {
        std::lock_guard<std::mutex> lock(gMutex);
        auto it = Queues().find(kq);
        // close() does not reach this map, so an entry can outlive its descriptor; fcntl tells
        // whether the number is still open.
        if (it == Queues().end() || fcntl(kq, F_GETFD) < 0)
        {
            errno = EBADF;
            return -1;
        }
        // Changes are applied in order and the first failure ends the call; those before it remain
        // in effect.
        for (int i = 0; i < nchanges && changelist != nullptr; ++i)
        {
            int error = Register(kq, *it->second, changelist[i]);
            if (error != 0)
            {
                errno = error;
                return -1;
            }
        }
        if (nevents <= 0 || eventlist == nullptr)
            return 0;
        // Has to come before the wait: bits already read from inotify no longer make the
        // descriptor readable, so poll would not wake for them.
        Drain(kq, *it->second);
        int stored = Collect(*it->second, eventlist, nevents);
        if (stored > 0)
            return stored;
    }
    // poll takes -1 as no limit, which matches a null timeout.
    int ms = -1;
    if (timeout != nullptr)
    {
        long long total =
            static_cast<long long>(timeout->tv_sec) * 1000 + (timeout->tv_nsec + 999999) / 1000000;
        ms = total > INT_MAX ? INT_MAX : static_cast<int>(total);
    }
    struct pollfd pfd = {kq, POLLIN, 0};
    // The mutex is free during the wait, so other threads can register files or use other queues
    // meanwhile.
    int ready = poll(&pfd, 1, ms);
    // An interrupting signal is reported as no events rather than as an error.
    if (ready < 0)
        return errno == EINTR ? 0 : -1;
    std::lock_guard<std::mutex> lock(gMutex);
    // Looked up afresh because the map may have changed while the lock was released; a pointer
    // from the first lookup could be stale.
    auto it = Queues().find(kq);
    if (it == Queues().end())
    {
        errno = EBADF;
        return -1;
    }
    if (ready == 0)
        return 0;
    Drain(kq, *it->second);
    return Collect(*it->second, eventlist, nevents);
}
