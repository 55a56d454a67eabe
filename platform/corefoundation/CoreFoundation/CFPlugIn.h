// Plug-ins of the CoreFoundation stand-in: bundles whose information dictionary names factories
// ("CFPlugInFactories": factory identifier -> name of the factory function in the executable) and
// plug-in types ("CFPlugInTypes": type identifier -> the factories that make it). A factory is known
// from the creation of its plug-in until that bundle object is freed; the first plug-in to name a
// factory identifier keeps it.
#pragma once

#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFURL.h>
#include <CoreFoundation/CFUUID.h>

CF_EXTERN_C_BEGIN

typedef struct CFStandInBundle* CFPlugInRef;

// What a factory function looks like: a new instance of the type, or null when it makes no such type.
typedef void* (*CFPlugInFactoryFunction)(CFAllocatorRef allocator, CFUUIDRef typeUUID);

CFTypeID CFPlugInGetTypeID(void);

// The bundle object of the folder (as CFBundleCreate), with its factories and types made known.
// Nothing is loaded yet.
CFPlugInRef CFPlugInCreate(CFAllocatorRef allocator, CFURLRef plugInURL);
CFBundleRef CFPlugInGetBundle(CFPlugInRef plugIn);

// New arrays of the identifiers of the factories that make the type (in any plug-in, or in that
// one), in identifier order; empty when there are none.
CFArrayRef CFPlugInFindFactoriesForPlugInType(CFUUIDRef typeUUID);
CFArrayRef CFPlugInFindFactoriesForPlugInTypeInPlugIn(CFUUIDRef typeUUID, CFPlugInRef plugIn);

// Loads the factory's plug-in, looks its function up by name and calls it with the type, which the
// function accepts or refuses; what it returns (an instance's interface pointer), or null when the
// factory is unknown or its plug-in cannot be loaded or has no such function.
void* CFPlugInInstanceCreate(CFAllocatorRef allocator, CFUUIDRef factoryUUID, CFUUIDRef typeUUID);

// Instances say they live and die, so that their plug-in stays loaded in between: each added
// instance holds a reference to the factory's plug-in. Unknown factories are ignored, as is a
// removal without an instance.
void CFPlugInAddInstanceForFactory(CFUUIDRef factoryID);
void CFPlugInRemoveInstanceForFactory(CFUUIDRef factoryID);
// The instances added for the factory and not removed yet; 0 for an unknown one.
CFIndex CFStandInPlugInGetInstanceCount(CFUUIDRef factoryID);

CF_EXTERN_C_END
