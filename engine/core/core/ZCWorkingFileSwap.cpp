// ZCWorkingFileSwap: the held files carry flock locks, as the session store's temporaries do, so a
// file of a living process is never taken for a killed one's; SQLite's own record locks on the same
// files neither see nor disturb them.
#include "engine/core/core/ZCWorkingFileSwap.h"

#include "foundation/files/io/ZUOpenFile.h"
#include "foundation/files/io/ZUWholeFile.h"
#include "foundation/files/paths/ZCStPath.h"
#include "session/sqlite/SqlFileUtils.h"
#include "session/sqlite/TemporaryBeside.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zxZefraV9_7;

namespace
{

const char* const kSideSuffixes[] = {"-wal", "-journal", "-shm"};
const size_t kRecoveryLimit = 4096;

bool Exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// A descriptor of path holding its lock, or -1 when the file is not there, not a regular file or
// held by a living process.
int LockIfFree(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat held, named;
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        ::lstat(path.c_str(), &named) != 0 || held.st_ino != named.st_ino || held.st_dev != named.st_dev)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

void RemoveSideFiles(const std::string& path)
{
    for (const char* suffix : kSideSuffixes)
        ::unlink((path + suffix).c_str());
}

// The side files of from renamed to to's names; to's own go first, so none is left to meet the file.
void MoveSideFiles(const std::string& from, const std::string& to)
{
    for (const char* suffix : kSideSuffixes)
    {
        ::unlink((to + suffix).c_str());
        if (Exists(from + suffix))
            std::rename((from + suffix).c_str(), (to + suffix).c_str());
    }
}

// A pending name is a file of the working folder this class makes: the store's temporary beside the
// working file, or the backup. Anything else in a recovery file is no placement of ours.
bool IsPendingName(const std::string& name, const std::string& working)
{
    const std::string leaf = tq_session::name_of(working);
    const std::string temporary = "." + leaf + ".new-";
    return name.find('/') == std::string::npos &&
           (name == leaf + ".previous" ||
            (name.size() > temporary.size() && name.compare(0, temporary.size(), temporary) == 0));
}

// The file a save's temporary (".<name>.new-XXXXXX", a whole path) was made to replace, or empty
// when the pending text is no such temporary.
std::string SaveTargetOf(const std::string& pending)
{
    if (pending.find('/') == std::string::npos)
        return std::string();
    const std::string leaf = tq_session::name_of(pending);
    const std::string marker = ".new-";
    const size_t at = leaf.rfind(marker);
    if (leaf.size() < 2 || leaf[0] != '.' || at == std::string::npos || at < 2 ||
        leaf.size() != at + marker.size() + 6)
        return std::string();
    // A file's name: "." or ".." would name the folder or its parent.
    const std::string name = leaf.substr(1, at - 1);
    if (name == "." || name == "..")
        return std::string();
    return tq_session::folder_of(pending) + "/" + name;
}

} // namespace

ZCWorkingFileSwap::ZCWorkingFileSwap(const std::string& working, const std::string& recovery)
    : m_Working(working), m_Recovery(recovery)
{
}

ZCWorkingFileSwap::~ZCWorkingFileSwap()
{
    if (m_BackupLock >= 0)
        ::close(m_BackupLock);
}

bool ZCWorkingFileSwap::RecoveryIsWritable(const std::string& recovery)
{
    if (recovery.empty())
        return false;
    if (::access(recovery.c_str(), F_OK) == 0)
        return ::access(recovery.c_str(), W_OK) == 0;
    return ::access(tq_session::folder_of(recovery).c_str(), W_OK) == 0;
}

std::string ZCWorkingFileSwap::ReadRecoveryBytes(const std::string& recovery)
{
    const int fd = ::open(recovery.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::string();
    struct stat st;
    std::string bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
    {
        char buffer[kRecoveryLimit];
        ssize_t got;
        while (bytes.size() < kRecoveryLimit &&
               (got = ::read(fd, buffer, kRecoveryLimit - bytes.size())) != 0)
        {
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                break;
            bytes.append(buffer, size_t(got));
        }
    }
    ::close(fd);
    return bytes;
}

std::string ZCWorkingFileSwap::SplitRecovery(const std::string& bytes, std::string* pending)
{
    if (pending != nullptr)
        pending->clear();
    const size_t nul = bytes.find('\0');
    if (nul == std::string::npos)
        return bytes;
    if (pending != nullptr)
    {
        const size_t end = bytes.find('\0', nul + 1);
        *pending = bytes.substr(nul + 1, end == std::string::npos ? std::string::npos : end - nul - 1);
    }
    return bytes.substr(0, nul);
}

std::string ZCWorkingFileSwap::ReadRecovery(const std::string& recovery, std::string* pending)
{
    return SplitRecovery(ReadRecoveryBytes(recovery), pending);
}

ZCWorkingFileSwap::Interrupted ZCWorkingFileSwap::ParseInterrupted(const std::string& bytes,
                                                                   const std::string& working)
{
    Interrupted found;
    std::string pending;
    found.session = SplitRecovery(bytes, &pending);
    found.saveTarget = SaveTargetOf(pending);
    if (!found.saveTarget.empty())
    {
        found.saveTemporary = pending;
        found.rewrite = true;
    }
    else if (!pending.empty())
    {
        if (IsPendingName(pending, working))
            found.placement = tq_session::folder_of(working) + "/" + pending;
        found.rewrite = true;
    }
    return found;
}

ZTErr ZCWorkingFileSwap::WriteRecovery(const std::string& recovery, const std::string& session,
                                       const std::string& pending)
{
    std::string bytes = session;
    if (!pending.empty())
        bytes += std::string(1, '\0') + pending;
    return FM::ReplaceFileContents(FM::ZCStPath(recovery.c_str()).GetPathRef(), bytes.data(), bytes.size(),
                                   0644);
}

void ZCWorkingFileSwap::RestoreRecovery()
{
    if (!m_Journal)
        return;
    if (m_HadRecovery)
        WriteRecovery(m_Recovery, m_Previous, "");
    else
        ::unlink(m_Recovery.c_str());
}

ZTErr ZCWorkingFileSwap::Place(const std::string& staged, const std::string& session)
{
    const int stagedLock = LockIfFree(staged);
    if (stagedLock < 0)
        return eFMBusyErr;
    m_Journal = RecoveryIsWritable(m_Recovery);
    m_HadRecovery = Exists(m_Recovery);
    m_Previous = ReadRecovery(m_Recovery);
    // The commit point: from here on a start puts staged in place, whatever else has happened.
    if (m_Journal)
    {
        const ZTErr written = WriteRecovery(m_Recovery, session, tq_session::name_of(staged));
        if (written != eNoErr)
        {
            ::close(stagedLock);
            return written;
        }
    }
    const std::string backup = BackupPath();
    if (Exists(m_Working))
    {
        // A backup a killed load left is nobody's now; one held by a living process is left alone.
        const int stale = LockIfFree(backup);
        if (stale >= 0)
        {
            RemoveSideFiles(backup);
            ::unlink(backup.c_str());
            ::close(stale);
        }
        m_BackupLock = LockIfFree(m_Working);
        // Side files first: at no moment may the working file's log meet the file that replaces it.
        MoveSideFiles(m_Working, backup);
        if (m_BackupLock < 0 || std::rename(m_Working.c_str(), backup.c_str()) != 0)
        {
            const int err = errno;
            MoveSideFiles(backup, m_Working);
            if (m_BackupLock >= 0)
                ::close(m_BackupLock);
            m_BackupLock = -1;
            ::close(stagedLock);
            RestoreRecovery();
            return err == EBUSY ? eFMBusyErr : -1;
        }
        m_HaveBackup = true;
    }
    RemoveSideFiles(m_Working);
    if (std::rename(staged.c_str(), m_Working.c_str()) != 0)
    {
        ::close(stagedLock);
        PutBack();
        return -1;
    }
    // Its descriptor goes before SQLite opens the file: closing one later would drop SQLite's locks.
    ::close(stagedLock);
    if (m_Journal && WriteRecovery(m_Recovery, session, "") == eNoErr)
        m_Named = session;
    return eNoErr;
}

bool ZCWorkingFileSwap::NamesAlone(const std::string& session) const
{
    return !session.empty() && m_Named == session && ReadRecoveryBytes(m_Recovery) == session;
}

ZTErr ZCWorkingFileSwap::PutBack()
{
    if (!m_HaveBackup)
    {
        RestoreRecovery();
        return -1;
    }
    const std::string backup = BackupPath();
    m_Named.clear();
    if (m_Journal && WriteRecovery(m_Recovery, m_Previous, tq_session::name_of(backup)) != eNoErr)
        return -1;
    RemoveSideFiles(m_Working);
    if (std::rename(backup.c_str(), m_Working.c_str()) != 0)
        return -1;
    MoveSideFiles(backup, m_Working);
    m_HaveBackup = false;
    ::close(m_BackupLock);
    m_BackupLock = -1;
    RestoreRecovery();
    return eNoErr;
}

void ZCWorkingFileSwap::Discard()
{
    if (m_HaveBackup)
    {
        const std::string backup = BackupPath();
        RemoveSideFiles(backup);
        ::unlink(backup.c_str());
        m_HaveBackup = false;
    }
    if (m_BackupLock >= 0)
        ::close(m_BackupLock);
    m_BackupLock = -1;
}

void ZCWorkingFileSwap::FinishInterrupted(const std::string& working, const std::string& recovery)
{
    const Interrupted found = ParseInterrupted(ReadRecoveryBytes(recovery), working);
    std::string session = found.session;
    if (!found.saveTarget.empty())
    {
        // A save killed over its rename: a temporary gone from beside its target was renamed onto it,
        // and the session is the saved one; a temporary still there never took its place.
        if (!Exists(found.saveTemporary) && Exists(found.saveTarget))
            session = found.saveTarget;
        WriteRecovery(recovery, session, "");
        tq_session::TemporaryBeside::remove_stale(found.saveTarget);
    }
    else if (found.rewrite)
    {
        if (!found.placement.empty())
        {
            const int lock = LockIfFree(found.placement);
            if (lock < 0 && Exists(found.placement))
                return; // a living process is in the middle of it
            if (lock >= 0)
            {
                RemoveSideFiles(working);
                if (std::rename(found.placement.c_str(), working.c_str()) == 0)
                    MoveSideFiles(found.placement, working);
                ::close(lock);
            }
        }
        WriteRecovery(recovery, session, "");
    }
    const std::string backup = working + ".previous";
    const int stale = LockIfFree(backup);
    if (stale >= 0)
    {
        RemoveSideFiles(backup);
        ::unlink(backup.c_str());
        ::close(stale);
    }
    tq_session::TemporaryBeside::remove_stale(working);
    FM::RemoveStaleTempFiles(tq_session::folder_of(working).c_str());
    FM::RemoveStaleTempFiles(tq_session::folder_of(recovery).c_str());
}
