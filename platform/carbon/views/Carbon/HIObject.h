// TObject: the HIObject class registry of the view layer. A class id is registered once per process;
// the layer's views themselves are made with new, so a registration carries no constructor.
#pragma once

#include <Carbon/MacTypes.h>
#include <CoreFoundation/CFString.h>

class TObject
{
public:
    // Registers the class id as a subclass of the base class id (the id text is copied).
    // kHIObjectClassExistsErr when the id is registered already; paramErr for a null or empty id or
    // base.
    static OSStatus RegisterSubclass(CFStringRef classID, CFStringRef baseClassID);
};
