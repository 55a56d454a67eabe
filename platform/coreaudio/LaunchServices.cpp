// Launch Services of the stand-in: no configuration application is ever found or opened.
#include <CoreServices/CoreServices.h>

extern "C"
{

    OSStatus LSFindApplicationForInfo(OSType, CFStringRef, CFStringRef, FSRef*, const void**)
    {
        return kLSApplicationNotFoundErr;
    }

    OSStatus LSOpenFSRef(const FSRef*, FSRef*)
    {
        return kLSApplicationNotFoundErr;
    }

} // extern "C"
