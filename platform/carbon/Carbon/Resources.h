// The resource manager of the Carbon stand-in: typed, numbered resources in the resource map of a
// file, in the classic format (header, resource data, map with its type list, reference lists and
// names). One file is current at a time for the whole process; the Get1 calls look in it only.
#pragma once

#include <Carbon/Files.h>
#include <Carbon/MacMemory.h>

CARBON_EXTERN_C_BEGIN

typedef SInt16 ResID;
typedef SInt16 ResFileRefNum;
typedef SInt16 ResourceCount;
typedef SInt16 ResourceIndex;
typedef SInt16 ResAttributes;

// Resource attribute bits.
enum
{
    resChanged = 0x02,
    resPreload = 0x04,
    resProtected = 0x08,
    resLocked = 0x10,
    resPurgeable = 0x20,
    resSysHeap = 0x40
};

// Opens the file's resource map with the permission (fsRdPerm ... ) and makes it the current resource
// file. eofErr for an empty file, mapReadErr for a file whose map is damaged, opWrErr when another
// holder has it open for writing.
OSErr FSOpenResourceFile(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName,
                         SInt8 permissions, ResFileRefNum* refNum);
// Writes pending changes (UpdateResFile), frees the file's resource handles and closes it.
void CloseResFile(ResFileRefNum refNum);
// Writes every changed resource and the map to the file when anything changed.
void UpdateResFile(ResFileRefNum refNum);
// The current resource file (0 when none is open).
ResFileRefNum CurResFile(void);
// resFNotFound for a number that is not an open file (0 is accepted and means none).
void UseResFile(ResFileRefNum refNum);
// The result of the calling thread's last resource call.
OSErr ResError(void);

// Whether the Get calls read the resources' data (on by default), for the whole process.
void SetResLoad(Boolean load);
Boolean LMGetResLoad(void);

// The current file's resource of the type and id: its handle (the same one until it is released),
// its data read when loading is on. Null with ResError resNotFound when it has none.
Handle Get1Resource(ResType type, ResID id);
ResourceCount Count1Resources(ResType type);
// Index 1 to Count1Resources, in the file's order.
Handle Get1IndResource(ResType type, ResourceIndex index);
ResourceCount Count1Types(void);
void Get1IndType(ResType* type, ResourceIndex index);
void GetResInfo(Handle resource, ResID* id, ResType* type, Str255 name);
ResAttributes GetResAttrs(Handle resource);
ResFileRefNum HomeResFile(Handle resource);
// Reads the data of a handle got with loading off.
void LoadResource(Handle resource);

// The handle (not a resource's) becomes the current file's resource of the type, id and name (a
// Pascal string; null for none). addResFailed when the file has one of that type and id already or
// the handle is a resource's; wrPermErr for a file opened for reading only.
void AddResource(Handle data, ResType type, ResID id, ConstStr255Param name);
// Marks the resource's data as changed, to be written.
void ChangedResource(Handle resource);
// Writes the data of a changed resource (the map follows with UpdateResFile or CloseResFile).
void WriteResource(Handle resource);
// Takes the resource out of its file; the handle stays the caller's, to be disposed.
void RemoveResource(Handle resource);
// Frees a resource's handle; a handle with unwritten changes is kept (resAttrErr).
void ReleaseResource(Handle resource);
// The handle stops being a resource's and becomes the caller's.
void DetachResource(Handle resource);

CARBON_EXTERN_C_END
