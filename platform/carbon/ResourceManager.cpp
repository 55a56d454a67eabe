// The resource manager of the Carbon stand-in. Each open file's whole map and data are held in memory
// (a ResourceMapImage) and written back in one piece when the file is updated. One process-wide mutex
// guards the open files and the current-file setting; ResError is per thread.
#include "platform/carbon/CarbonStandIn.h"

#include "platform/carbon/ResourceMapImage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

using namespace carbonstandin;

namespace
{

// Resources are looked up in the current file's image and handed out as handles whose blocks carry
// the home file number, type and id, so a later call that gets just the handle can resolve it back
// to its record. FSOpenResourceFile parses a file, numbers it and makes it current; the Get1 and
// Count1 calls then search that one file. Edits flow back in steps: ChangedResource marks the
// record, WriteResource or UpdateLocked copies the handle's bytes into it, and UpdateLocked, run
// by UpdateResFile and CloseResFile, writes the disk. Records live in vectors, so pointers to them
// must not outlast the lock.
struct OpenFile
{
    int fd = -1;
    bool writable = false;
    bool dirty = false; // the file on disk differs from the image
    ResourceMapImage image;
    // The handles given out for the file's resources, by type and id.
    std::map<std::pair<ResType, SInt16>, Handle> handles;
};

// The map owns the OpenFile objects, which CloseResFile deletes. openOrder must list the same
// numbers as the map, since it supplies the next current file after a close. Number 0 is never
// given to a file and means that there is no current one.
struct State
{
    std::mutex mutex;
    std::map<ResFileRefNum, OpenFile*> files;
    std::vector<ResFileRefNum> openOrder; // most recently opened last
    ResFileRefNum current = 0;
    ResFileRefNum lastNumber = 0;
    // While this is false, HandleOf gives out handles without their data, and LoadResource fills
    // them on request.
    bool resLoad = true;
};

State& S()
{
    static State* state = new State; // never destroyed: handles may be released during exit
    return *state;
}

thread_local OSErr tResError = noErr;

// Sets the calling thread's result and hands it back, so a caller can record and return it in one
// statement. It is also used with noErr to clear an earlier error.
OSErr Fail(OSErr error)
{
    tResError = error;
    return error;
}

// Null when no file is current. The caller must hold the lock, and the pointer is good until the
// file is closed.
OpenFile* Current(State& s)
{
    auto found = s.files.find(s.current);
    return found != s.files.end() ? found->second : nullptr;
}

// The result points into the types vector, so adding or erasing a type makes it stale.
ResourceTypeRecord* FindType(OpenFile& file, ResType type)
{
    for (ResourceTypeRecord& t : file.image.types)
        if (t.type == type)
            return &t;
    return nullptr;
}

ResourceRecord* FindResource(OpenFile& file, ResType type, SInt16 id)
{
    ResourceTypeRecord* t = FindType(file, type);
    if (t == nullptr)
        return nullptr;
    for (ResourceRecord& r : t->resources)
        if (r.id == id)
            return &r;
    return nullptr;
}

// The resource a handle stands for, with its file.
bool Resolve(State& s, Handle handle, HandleBlock*& block, OpenFile*& file, ResourceRecord*& resource)
{
    block = Block(handle);
    // Plain memory handles, and resource handles that were detached or removed, stop here because
    // they no longer name a record.
    if (block == nullptr || !block->isResource)
        return false;
    // The home file is looked up by number instead of being kept as a pointer, so a number without
    // an open file is detected here.
    auto found = s.files.find(block->home);
    if (found == s.files.end())
        return false;
    file = found->second;
    resource = FindResource(*file, block->type, block->id);
    return resource != nullptr;
}

// A resource handle's records, resolved while the manager's lock is held for the whole call; a
// handle that names no resource fails the call with notFound.
class LockedResource
{
public:
    // On failure the error is already set when the constructor returns, so callers just check
    // IsValid and leave. The mutex is not recursive: while an object of this class exists, its
    // function must not call another entry point that takes the lock.
    explicit LockedResource(Handle handle, OSErr notFound = resNotFound) : m_state(S()), m_lock(m_state.mutex)
    {
        m_valid = Resolve(m_state, handle, block, file, resource);
        if (!m_valid)
            Fail(notFound);
    }
    bool IsValid() const { return m_valid; }

    HandleBlock* block = nullptr;
    OpenFile* file = nullptr;
    ResourceRecord* resource = nullptr;

private:
    // Declared before m_lock because members are initialised in declaration order and the lock is
    // taken through this reference.
    State& m_state;
    std::lock_guard<std::mutex> m_lock;
    bool m_valid = false;
};

// The handle of a resource: the one given out before, or a new one, its data read when loading is on.
Handle HandleOf(State& s, ResFileRefNum number, OpenFile& file, ResType type, ResourceRecord& resource)
{
    // One handle per type and id: asking twice for the same resource gives the same handle, so
    // callers share its bytes and any edits to them.
    auto key = std::make_pair(type, resource.id);
    auto found = file.handles.find(key);
    Handle handle = found != file.handles.end() ? found->second : nullptr;
    if (handle == nullptr)
    {
        // The handle starts empty and unloaded; the shared step below reads the data for new and
        // old handles alike.
        handle = MakeHandle(nullptr, 0);
        if (handle == nullptr)
        {
            Fail(memFullErr);
            return nullptr;
        }
        HandleBlock* block = Block(handle);
        block->isResource = true;
        block->home = number;
        block->type = type;
        block->id = resource.id;
        block->loaded = false;
        // Registered before the data is read, so if memory runs out below, the empty handle stays
        // known and the next request tries to load it again.
        file.handles[key] = handle;
    }
    HandleBlock* block = Block(handle);
    // Loaded handles are left alone, because copying the record over them would wipe edits not yet
    // taken back into the image.
    if (s.resLoad && !block->loaded)
    {
        if (!SetHandleBytes(handle, resource.data.data(), static_cast<Size>(resource.data.size())))
        {
            Fail(memFullErr);
            return nullptr;
        }
        block->loaded = true;
    }
    tResError = noErr;
    return handle;
}

// Reads from explicit offsets, so the descriptor's file position plays no part. The size is taken
// once at the start.
OSErr ReadWhole(int fd, std::vector<uint8_t>& out)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return ioErr;
    out.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < out.size())
    {
        ssize_t n = ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 means the file ended before the size fstat reported, which counts as a
        // failed read rather than a shorter file.
        if (n <= 0)
            return ioErr;
        done += static_cast<size_t>(n);
    }
    return noErr;
}

// Takes the changed resources' data from their handles, then writes the file when anything changed.
OSErr UpdateLocked(OpenFile& file)
{
    for (ResourceTypeRecord& type : file.image.types)
        for (ResourceRecord& resource : type.resources)
            if (resource.attributes & resChanged)
            {
                auto found = file.handles.find(std::make_pair(type.type, resource.id));
                HandleBlock* block = found != file.handles.end() ? Block(found->second) : nullptr;
                // A handle that was never loaded holds no data of its own, so the record keeps the
                // bytes it has.
                if (block != nullptr && block->loaded)
                    resource.data.assign(block->data, block->data + block->size);
                resource.attributes = static_cast<uint8_t>(resource.attributes & ~resChanged);
                // The change now lives in the image alone. This flag, not resChanged, remembers
                // that the disk is behind, so a failed write below is tried again by the next
                // update.
                file.dirty = true;
            }
    if (!file.dirty)
        return noErr;
    if (!file.writable)
        return wrPermErr;
    std::vector<uint8_t> bytes;
    OSErr err = file.image.Serialize(bytes);
    if (err != noErr)
        return err;
    size_t done = 0;
    while (done < bytes.size())
    {
        ssize_t n = ::pwrite(file.fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return errno == ENOSPC ? dskFulErr : ioErr;
        done += static_cast<size_t>(n);
    }
    // The new contents may be shorter than the old. If 400 bytes become 315, the last 85 would
    // otherwise stay behind the map.
    if (::ftruncate(file.fd, static_cast<off_t>(bytes.size())) != 0)
        return ioErr;
    // Reached after the write and the truncation both succeeded; each earlier return leaves the
    // flag set.
    file.dirty = false;
    return noErr;
}

} // namespace

extern "C" OSErr FSOpenResourceFile(const FSRef* ref, UniCharCount, const UniChar*, SInt8 permissions,
                                    ResFileRefNum* refNum)
{
    // Set first, so a caller that ignores the result still sees -1, which is no valid file number.
    if (refNum != nullptr)
        *refNum = -1;
    std::string path = PathOfRef(ref);
    if (path.empty() || refNum == nullptr)
        return Fail(paramErr);
    // Any permission other than fsRdPerm first tries for write access.
    const bool wantsWrite = permissions != fsRdPerm;
    int fd = ::open(path.c_str(), (wantsWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    bool writable = wantsWrite && fd >= 0;
    // fsCurPerm accepts whatever access can be had, so a write-protected file is opened for
    // reading. Other write permissions fail with permErr instead.
    if (fd < 0 && permissions == fsCurPerm && (errno == EACCES || errno == EROFS))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Fail(errno == ENOENT ? fnfErr : errno == EACCES || errno == EROFS ? permErr : ioErr);
    // The lock is exclusive and does not wait, so a second writable open of the same file, even
    // from this process, gets opWrErr. Read-only opens take no lock. Closing the descriptor
    // releases it.
    if (writable && ::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(fd);
        return Fail(opWrErr);
    }
    std::vector<uint8_t> bytes;
    OpenFile* file = new OpenFile;
    // Reading and parsing happen before the manager's mutex is taken, so a slow file does not hold
    // up other threads. Until then the object is known to this call alone, which must delete it on
    // failure.
    OSErr err = ReadWhole(fd, bytes);
    if (err == noErr)
        err = ResourceMapImage::Parse(bytes, file->image);
    if (err != noErr)
    {
        delete file;
        ::close(fd);
        return Fail(err);
    }
    file->fd = fd;
    file->writable = writable;
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    ResFileRefNum number = s.lastNumber;
    // Numbers run from 1 to 0x7FFF and then start at 1 again, skipping those still open: after
    // 0x7FFF, with 1 in use, the next is 2. Continuing from the last number keeps a just closed
    // one from being reused at once.
    do
        number = static_cast<ResFileRefNum>(number >= 0x7FFF ? 1 : number + 1);
    while (s.files.count(number) != 0);
    s.lastNumber = number;
    s.files[number] = file;
    s.openOrder.push_back(number);
    // The newly opened file becomes the one that the Get1 and Count1 calls search and AddResource
    // adds to.
    s.current = number;
    *refNum = number;
    return Fail(noErr);
}

extern "C" void UpdateResFile(ResFileRefNum refNum)
{
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto found = s.files.find(refNum);
    if (found == s.files.end())
    {
        Fail(resFNotFound);
        return;
    }
    // The function returns nothing, so callers learn of a failed write through ResError.
    Fail(UpdateLocked(*found->second));
}

extern "C" void CloseResFile(ResFileRefNum refNum)
{
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto found = s.files.find(refNum);
    if (found == s.files.end())
    {
        Fail(resFNotFound);
        return;
    }
    OpenFile* file = found->second;
    // The update must come before the handles are freed, since it copies changed data out of them.
    // The file is closed even when this fails; the error is kept for the end.
    OSErr err = UpdateLocked(*file);
    // Handles still tied to the file end with it. Detached and removed ones have left this map and
    // stay with their holders.
    for (auto& entry : file->handles)
        FreeHandle(entry.second);
    ::close(file->fd);
    delete file;
    s.files.erase(found);
    s.openOrder.erase(std::remove(s.openOrder.begin(), s.openOrder.end(), refNum), s.openOrder.end());
    // Closing the current file falls back to the most recently opened one left: with 1, 2 and 3
    // open, closing 3 selects 2. Closing another file leaves the choice unchanged. The number must
    // already be out of openOrder here.
    if (s.current == refNum)
        s.current = s.openOrder.empty() ? 0 : s.openOrder.back();
    Fail(err);
}

extern "C" ResFileRefNum CurResFile(void)
{
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    tResError = noErr;
    return s.current;
}

extern "C" void UseResFile(ResFileRefNum refNum)
{
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    // 0 is accepted and leaves no file current, after which the Get1 calls report resFNotFound.
    if (refNum != 0 && s.files.count(refNum) == 0)
    {
        Fail(resFNotFound);
        return;
    }
    s.current = refNum;
    Fail(noErr);
}

extern "C" OSErr ResError(void)
{
    // Reading the result does not clear it; it stands until this thread's next call that sets one.
    return tResError;
}

extern "C" void SetResLoad(Boolean load)
{
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Affects later requests only: handles already loaded keep their data.
    s.resLoad = load != 0;
}

extern "C" Boolean LMGetResLoad(void)
{
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.resLoad ? 1 : 0;
}

extern "C" Handle Get1Resource(ResType type, ResID id)
{
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    OpenFile* file = Current(s);
    if (file == nullptr)
    {
        Fail(resFNotFound);
        return nullptr;
    }
    ResourceRecord* resource = FindResource(*file, type, id);
    if (resource == nullptr)
    {
        Fail(resNotFound);
        return nullptr;
    }
    // The result may be a handle without data when loading is off, with noErr set all the same.
    return HandleOf(s, s.current, *file, type, *resource);
}

extern "C" ResourceCount Count1Resources(ResType type)
{
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    OpenFile* file = Current(s);
    if (file == nullptr)
    {
        Fail(resFNotFound);
        return 0;
    }
    // A type the file does not have is no error: the count is simply 0.
    tResError = noErr;
    ResourceTypeRecord* t = FindType(*file, type);
    return t != nullptr ? static_cast<ResourceCount>(t->resources.size()) : 0;
}

extern "C" Handle Get1IndResource(ResType type, ResourceIndex index)
{
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    OpenFile* file = Current(s);
    ResourceTypeRecord* t = file != nullptr ? FindType(*file, type) : nullptr;
    // Indexes start at 1, so index 1 is element 0. The test against 1 comes first because a
    // negative index would turn into a huge size_t.
    if (t == nullptr || index < 1 || static_cast<size_t>(index) > t->resources.size())
    {
        Fail(file == nullptr ? resFNotFound : resNotFound);
        return nullptr;
    }
    return HandleOf(s, s.current, *file, type, t->resources[static_cast<size_t>(index - 1)]);
}

extern "C" ResourceCount Count1Types(void)
{
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    OpenFile* file = Current(s);
    if (file == nullptr)
    {
        Fail(resFNotFound);
        return 0;
    }
    // Cleared so that a count of 0 from an empty file can be told from the 0 given when no file is
    // current.
    tResError = noErr;
    return static_cast<ResourceCount>(file->image.types.size());
}

extern "C" void Get1IndType(ResType* type, ResourceIndex index)
{
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    OpenFile* file = Current(s);
    if (type == nullptr)
        return;
    *type = 0;
    if (file == nullptr || index < 1 || static_cast<size_t>(index) > file->image.types.size())
    {
        Fail(file == nullptr ? resFNotFound : resNotFound);
        return;
    }
    *type = file->image.types[static_cast<size_t>(index - 1)].type;
    tResError = noErr;
}

extern "C" void GetResInfo(Handle handle, ResID* id, ResType* type, Str255 name)
{
    LockedResource locked(handle);
    if (!locked.IsValid())
        return;
    HandleBlock* const block = locked.block;
    ResourceRecord* const resource = locked.resource;
    if (id != nullptr)
        *id = resource->id;
    if (type != nullptr)
        *type = block->type;
    if (name != nullptr)
    {
        // The result is a Pascal string: a length byte, then the characters, with no terminator.
        // "Icon" becomes 4 and four bytes. The limit of 255 is what one length byte and a Str255
        // can hold; an unnamed resource gives length 0.
        const size_t length = resource->hasName ? std::min<size_t>(resource->name.size(), 255) : 0;
        name[0] = static_cast<unsigned char>(length);
        std::memcpy(name + 1, resource->name.data(), length);
    }
    tResError = noErr;
}

extern "C" ResAttributes GetResAttrs(Handle handle)
{
    LockedResource locked(handle);
    if (!locked.IsValid())
        return 0;
    ResourceRecord* const resource = locked.resource;
    tResError = noErr;
    // Includes resChanged while an edit waits to be taken into the image.
    return resource->attributes;
}

extern "C" ResFileRefNum HomeResFile(Handle handle)
{
    LockedResource locked(handle);
    if (!locked.IsValid())
        return -1;
    // The number comes from the block, which Resolve has just matched to an open file.
    HandleBlock* const block = locked.block;
    tResError = noErr;
    return block->home;
}

extern "C" void LoadResource(Handle handle)
{
    LockedResource locked(handle);
    if (!locked.IsValid())
        return;
    HandleBlock* const block = locked.block;
    ResourceRecord* const resource = locked.resource;
    // Loads whatever the SetResLoad setting is. For a handle already loaded this does nothing, so
    // unsaved edits survive.
    if (!block->loaded)
    {
        if (!SetHandleBytes(handle, resource->data.data(), static_cast<Size>(resource->data.size())))
        {
            Fail(memFullErr);
            return;
        }
        block->loaded = true;
    }
    tResError = noErr;
}

extern "C" void AddResource(Handle data, ResType type, ResID id, ConstStr255Param name)
{
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    OpenFile* file = Current(s);
    HandleBlock* block = Block(data);
    if (file == nullptr)
    {
        Fail(resFNotFound);
        return;
    }
    // The handle must be live and not yet a resource, and the type and id must be free in the
    // current file. The checks come before any change, so a refused call leaves both file and
    // handle as they were.
    if (block == nullptr || block->isResource || FindResource(*file, type, id) != nullptr)
    {
        Fail(addResFailed);
        return;
    }
    if (!file->writable)
    {
        Fail(wrPermErr);
        return;
    }
    ResourceTypeRecord* t = FindType(*file, type);
    if (t == nullptr)
    {
        // Adding to the vector can move its elements, so the pointer is taken after the insertion.
        file->image.types.emplace_back();
        t = &file->image.types.back();
        t->type = type;
    }
    ResourceRecord resource;
    resource.id = id;
    // The record starts without data; this flag makes the next update or WriteResource copy the
    // bytes from the handle.
    resource.attributes = resChanged;
    if (name != nullptr)
    {
        resource.hasName = true;
        // The name is a Pascal string, so its length is the first byte and the characters follow
        // it.
        resource.name.assign(reinterpret_cast<const char*>(name + 1), name[0]);
    }
    t->resources.push_back(resource);
    block->isResource = true;
    block->home = s.current;
    block->type = type;
    block->id = id;
    block->loaded = true;
    // From here the file owns the handle and frees it on close, so the caller must not free it
    // separately.
    file->handles[std::make_pair(type, id)] = data;
    file->dirty = true;
    tResError = noErr;
}

extern "C" void ChangedResource(Handle handle)
{
    LockedResource locked(handle);
    if (!locked.IsValid())
        return;
    HandleBlock* const block = locked.block;
    OpenFile* const file = locked.file;
    ResourceRecord* const resource = locked.resource;
    // Refused at once, so a read-only file never collects edits that an update could not write.
    if (!file->writable)
    {
        Fail(wrPermErr);
        return;
    }
    block->loaded = true;
    // Only a mark: the bytes are copied at the next update or WriteResource, so edits made to the
    // handle before then are included.
    resource->attributes = static_cast<uint8_t>(resource->attributes | resChanged);
    tResError = noErr;
}

extern "C" void WriteResource(Handle handle)
{
    LockedResource locked(handle);
    if (!locked.IsValid())
        return;
    HandleBlock* const block = locked.block;
    OpenFile* const file = locked.file;
    ResourceRecord* const resource = locked.resource;
    if ((resource->attributes & resChanged) == 0)
    {
        tResError = noErr;
        return;
    }
    if (!file->writable)
    {
        Fail(wrPermErr);
        return;
    }
    // Takes the bytes into the image without touching the disk. Once the mark is cleared below,
    // ReleaseResource accepts the handle, and the next update or close writes the file.
    if (block->loaded)
        resource->data.assign(block->data, block->data + block->size);
    resource->attributes = static_cast<uint8_t>(resource->attributes & ~resChanged);
    file->dirty = true;
    tResError = noErr;
}

extern "C" void RemoveResource(Handle handle)
{
    // Here an unknown handle is reported as rmvResFailed instead of the usual resNotFound.
    LockedResource locked(handle, rmvResFailed);
    if (!locked.IsValid())
        return;
    HandleBlock* const block = locked.block;
    OpenFile* const file = locked.file;
    if (!file->writable)
    {
        Fail(rmvResFailed);
        return;
    }
    ResourceTypeRecord* type = FindType(*file, block->type);
    // Erasing shifts the records, so locked.resource must not be used afterwards; the id is
    // therefore compared through the block.
    type->resources.erase(std::remove_if(type->resources.begin(), type->resources.end(),
                                         [&](const ResourceRecord& r) { return r.id == block->id; }),
                          type->resources.end());
    // A type left without resources must go too, because Serialize refuses one: the format stores
    // the count minus one and cannot express 0.
    if (type->resources.empty())
        file->image.types.erase(std::remove_if(file->image.types.begin(), file->image.types.end(),
                                               [&](const ResourceTypeRecord& t)
                                               { return t.type == block->type; }),
                                file->image.types.end());
    file->handles.erase(std::make_pair(block->type, block->id));
    // The handle is not freed. It becomes plain memory that belongs to the caller, and
    // CloseResFile no longer reaches it.
    block->isResource = false;
    block->loaded = true;
    file->dirty = true;
    tResError = noErr;
}

extern "C" void ReleaseResource(Handle handle)
{
    LockedResource locked(handle);
    if (!locked.IsValid())
        return;
    HandleBlock* const block = locked.block;
    OpenFile* const file = locked.file;
    ResourceRecord* const resource = locked.resource;
    if (resource->attributes & resChanged)
    {
        Fail(resAttrErr); // its changes would be lost: kept until they are written
        return;
    }
    // Must come before FreeHandle: the key is read from the block, and a leftover entry would be
    // freed again on close. The record stays in the image, so a later request makes a new handle
    // from it.
    file->handles.erase(std::make_pair(block->type, block->id));
    FreeHandle(handle);
    tResError = noErr;
}

extern "C" void DetachResource(Handle handle)
{
    LockedResource locked(handle);
    if (!locked.IsValid())
        return;
    HandleBlock* const block = locked.block;
    OpenFile* const file = locked.file;
    ResourceRecord* const resource = locked.resource;
    // The data is fetched now, while the handle still names its record; after the detach
    // LoadResource would not accept it.
    if (!block->loaded)
    {
        SetHandleBytes(handle, resource->data.data(), static_cast<Size>(resource->data.size()));
        block->loaded = true;
    }
    // The record stays in the file, unlike with RemoveResource. The next request for it makes a
    // second, independent handle, and this one belongs to the caller.
    file->handles.erase(std::make_pair(block->type, block->id));
    block->isResource = false;
    tResError = noErr;
}
