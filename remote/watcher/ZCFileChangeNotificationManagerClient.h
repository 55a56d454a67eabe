// ZCFileChangeNotificationManagerClient: told from the main thread when the watched file changed.
#pragma once

class ZCFileChangeNotificationManagerClient
{
public:
    virtual ~ZCFileChangeNotificationManagerClient();
    virtual void FileChangedNotification() = 0;
};
