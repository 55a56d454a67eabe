// ZCFileChangeNotificationManager: the watched path, the count of changes seen and the report of
// them to the client from the main thread's idle pass. Subclasses do the watching.
#pragma once

#include <atomic>
#include <string>

class ZCFileChangeNotificationManagerClient;

class ZCFileChangeNotificationManager
{
public:
    // Throws -1 when the path is not an existing regular file.
    ZCFileChangeNotificationManager(ZCFileChangeNotificationManagerClient* client, const char* path);
    virtual ~ZCFileChangeNotificationManager();

    // Main thread: one FileChangedNotification when changes were counted since the last report.
    virtual int DoIdle();
    // Watches another file: -1 (the old one still watched) when it is not an existing regular file;
    // else the stop's error, or the start's result.
    virtual int ChangeFileToBeNotified(const char* path);
    // The base resets both counts.
    virtual int StartFileChangeNotification();
    virtual int StopFileChangeNotification();

    const std::string& GetFilePath() const { return m_Path; }
    // Watcher thread: counts one change.
    void ReportFileChangeNotification();
    void SendFileChangeNotificationToClient();

    static bool IsRegularFile(const char* path);

private:
    std::string m_Path;
    ZCFileChangeNotificationManagerClient* m_Client;
    std::atomic<int32_t> m_ChangeCount;
    int32_t m_ReportedCount;
};
