// File-system references and the creation of resource files in the Carbon stand-in. This system has
// no resource forks: a file's resource map is kept in its data fork, which is where the stand-in's
// resource manager reads and writes it whichever fork is named.
#pragma once

#include <Carbon/MacTypes.h>

CARBON_EXTERN_C_BEGIN

// A reference to an existing file-system object.
typedef struct FSRef
{
    UInt8 hidden[80];
} FSRef;

typedef struct HFSUniStr255
{
    UInt16 length;
    UniChar unicode[255];
} HFSUniStr255;

typedef UInt32 FSCatalogInfoBitmap;
typedef struct FSCatalogInfo FSCatalogInfo;
typedef struct FSSpec FSSpec;
typedef FSSpec* FSSpecPtr;

enum
{
    kFSCatInfoNone = 0
};

// Permissions of FSOpenResourceFile.
enum
{
    fsCurPerm = 0, // read and write when allowed, else read
    fsRdPerm = 1,
    fsWrPerm = 2, // the map must be read to be written: opened for reading too
    fsRdWrPerm = 3,
    fsRdWrShPerm = 4
};

// fnfErr when nothing exists at the (absolute, UTF-8) path.
OSStatus FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory);
// The path of the object, as UTF-8; paramErr for a bad reference or a buffer too small.
OSStatus FSRefMakePath(const FSRef* ref, UInt8* path, UInt32 maxPathSize);

OSErr FSGetDataForkName(HFSUniStr255* name);
OSErr FSGetResourceForkName(HFSUniStr255* name);

// A new file named name (UTF-16) in the parent folder, holding an empty resource map; dupFNErr when
// something exists there already. newRef (when given) refers to it.
OSErr FSCreateResourceFile(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                           FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo,
                           UniCharCount forkNameLength, const UniChar* forkName, FSRef* newRef,
                           FSSpecPtr newSpec);
// Gives an existing file its resource map: an empty file receives an empty map; a file with contents
// has one already (errFSForkExists).
OSErr FSCreateResourceFork(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName,
                           UInt32 flags);

CARBON_EXTERN_C_END
