// Change counting and reporting.
#include "remote/watcher/ZCFileChangeNotificationManager.h"

#include <sys/stat.h>

#include "remote/watcher/ZCFileChangeNotificationManagerClient.h"

// Counts file changes on one thread and reports them on another. A watcher adds to an atomic
// counter, and DoIdle compares it with the count last reported, so several changes between two
// passes give one notification. The base class watches nothing itself; its start only resets the
// counts and its stop does nothing.
ZCFileChangeNotificationManagerClient::~ZCFileChangeNotificationManagerClient() {}

bool ZCFileChangeNotificationManager::IsRegularFile(const char* path)
{
    struct stat info;
    // The null test has to come first, as stat needs a real path; stat follows symbolic links, so
    // a link to a regular file passes.
    return path != nullptr && ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

ZCFileChangeNotificationManager::ZCFileChangeNotificationManager(
    ZCFileChangeNotificationManagerClient* client, const char* path)
    : m_Path(path != nullptr ? path : ""), m_Client(client), m_ChangeCount(0), m_ReportedCount(0)
{
    if (!IsRegularFile(path))
        throw -1;
}

ZCFileChangeNotificationManager::~ZCFileChangeNotificationManager() {}

int ZCFileChangeNotificationManager::DoIdle()
{
    const int32_t changes = m_ChangeCount.load(std::memory_order_acquire);
    if (changes != m_ReportedCount)
    {
        // Set before the client is called: a client that switches files from its callback resets
        // both counts, and a later assignment would undo that.
        m_ReportedCount = changes;
        SendFileChangeNotificationToClient();
    }
    return 0;
}

int ZCFileChangeNotificationManager::ChangeFileToBeNotified(const char* path)
{
    if (!IsRegularFile(path))
        return -1;
    const int stopped = StopFileChangeNotification();
    if (stopped != 0)
        return stopped;
    // Changed between stop and start, since a start may read the path to open the file.
    m_Path = path;
    return StartFileChangeNotification();
}

int ZCFileChangeNotificationManager::StartFileChangeNotification()
{
    m_ChangeCount.store(0, std::memory_order_release);
    m_ReportedCount = 0;
    return 0;
}

int ZCFileChangeNotificationManager::StopFileChangeNotification()
{
    return 0;
}

void ZCFileChangeNotificationManager::ReportFileChangeNotification()
{
    m_ChangeCount.fetch_add(1, std::memory_order_acq_rel);
}

void ZCFileChangeNotificationManager::SendFileChangeNotificationToClient()
{
    if (m_Client != nullptr)
        m_Client->FileChangedNotification();
}
