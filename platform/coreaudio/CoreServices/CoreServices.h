// The Launch Services calls a device's configuration panel makes: on Linux no application is
// registered for a device's configuration bundle identifier, so the look-up finds none.
#pragma once

#include <CoreAudio/CoreAudioTypes.h>
#include <CoreFoundation/CFString.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef struct FSRef
    {
        UInt8 hidden[80];
    } FSRef;

    enum
    {
        kLSUnknownCreator = 0,
        kLSApplicationNotFoundErr = -10814
    };

    // kLSApplicationNotFoundErr for every query; outAppRef and outAppURL are left untouched.
    OSStatus LSFindApplicationForInfo(OSType inCreator, CFStringRef inBundleID, CFStringRef inName,
                                      FSRef* outAppRef, const void** outAppURL);
    // kLSApplicationNotFoundErr: there is nothing to open.
    OSStatus LSOpenFSRef(const FSRef* inRef, FSRef* outLaunchedRef);

#ifdef __cplusplus
}
#endif
