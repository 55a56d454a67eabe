// ZCStPath: an owned path reference.
#include "foundation/files/paths/ZCStPath.h"

#include "foundation/files/io/ZUOpenFile.h"
#include "foundation/files/paths/ZUPathLinks.h"
#include "foundation/files/paths/ZUPathRef.h"
#include "foundation/files/paths/ZUPathURL.h"
#include "foundation/files/system/ZUSystemFolders.h"

#include <cstring>

namespace zxZefraV9_7
{
namespace FM
{

// Owns one path reference and keeps beside it the last error and a text copy in m_CachedText. Most
// constructors hand a newly made reference and its error to Adopt, which installs both, and
// Refresh must follow a change of the reference so that the text copy matches. Many queries simply
// forward to the free functions of FM. GetFileSize and GetFileLastWriteTime also record their
// outcome in m_LastErr, which IsExist and the parent-and-relative constructor consult later.
static_assert(sizeof(ZCStPath::DummyFSRef) == sizeof(FSRef),
              "a file-system reference carries the platform's bytes");

ZCStPath::ZCStPath() : m_pPathRef(nullptr)
{
    m_LastErr = eFMIllegalPathRef;
}

// Null or empty text creates no reference and leaves eFMIllegalPathRef as the error.
ZCStPath::ZCStPath(const char* text) : m_pPathRef(nullptr)
{
    m_LastErr = eFMIllegalPathRef;
    if (text && *text)
    {
        ZTPathType* ref = nullptr;
        ZTErr err = CreatePathRefFromString(text, ref);
        Adopt(ref, err);
    }
}

ZCStPath::ZCStPath(const ZCStPath& parent, const char* relative) : m_pPathRef(nullptr)
{
    m_LastErr = eFMIllegalPathRef;
    // The first test catches an object initialised from itself, whose members are not ready to be
    // read. A parent whose last recorded call failed gives an empty path, even when its reference
    // is still valid.
    if (&parent != this && parent.IsValidSelf() && parent.m_LastErr == eNoErr)
    {
        ZTPathType* ref = nullptr;
        ZTErr err = CreatePathRef(parent.m_pPathRef, relative, ref);
        Adopt(ref, err);
    }
}

ZCStPath::ZCStPath(const ZTPathType* parent, const char* relative) : m_pPathRef(nullptr)
{
    m_LastErr = eFMIllegalPathRef;
    if (FM::IsValid(parent))
    {
        ZTPathType* ref = nullptr;
        ZTErr err = CreatePathRef(parent, relative, ref);
        Adopt(ref, err);
    }
}

ZCStPath::ZCStPath(ZEFoldersDomain domain, ZESystemFolders kind) : m_pPathRef(nullptr)
{
    ZTPathType* ref = nullptr;
    ZTErr err = CreateSystemFolderPathRef(domain, kind, ref);
    Adopt(ref, err);
    // Covers a call that reports success without giving a reference, so an object without a path
    // does not carry eNoErr.
    if (!m_pPathRef && err == eNoErr)
        m_LastErr = eFMIllegalPathRef;
}

ZCStPath::ZCStPath(const DummyCFURLRef* url) : m_pPathRef(nullptr)
{
    m_LastErr = eFMIllegalPathRef;
    if (url)
    {
        ZTPathType* ref = nullptr;
        ZTErr err = CreatePathRefFromFileURL(url->url.c_str(), ref);
        Adopt(ref, err);
    }
}

ZCStPath::ZCStPath(const DummyFSRef* ref) : m_pPathRef(nullptr)
{
    m_LastErr = eFMIllegalPathRef;
    if (ref)
    {
        FSRef fsRef;
        // The assertion at the top guarantees that both sides have the same size.
        std::memcpy(&fsRef, ref->fsRef, sizeof(fsRef));
        ZTPathType* made = nullptr;
        ZTErr err = _CreatePathRefFromFSRef(&fsRef, made);
        Adopt(made, err);
    }
}

// The source ends in the same state as a default-constructed path. Clearing its pointer is what
// keeps two objects from disposing of one reference.
ZCStPath::ZCStPath(ZCStPath&& other) noexcept : m_pPathRef(other.m_pPathRef)
{
    m_LastErr = other.m_LastErr;
    m_CachedText = other.m_CachedText;
    other.m_pPathRef = nullptr;
    other.m_LastErr = eFMIllegalPathRef;
    other.m_CachedText.clear();
}

ZCStPath::~ZCStPath()
{
    DisposePathRef(m_pPathRef);
}

// Takes ownership of ref in either case: kept on success, disposed of on error. The old reference
// goes first, so ref must not be the one already held.
void ZCStPath::Adopt(ZTPathType* ref, ZTErr err)
{
    DisposePathRef(m_pPathRef);
    m_pPathRef = err == eNoErr ? ref : nullptr;
    if (err != eNoErr)
        DisposePathRef(ref);
    m_LastErr = err;
    Refresh();
}

void ZCStPath::Refresh()
{
    m_CachedText.clear();
    m_CachedText += GetPathAsString(m_pPathRef);
}

// Only the path is taken over; the other object's m_LastErr is not copied.
ZCStPath& ZCStPath::operator=(const ZCStPath& other)
{
    return *this = other.m_pPathRef;
}

ZCStPath& ZCStPath::operator=(const ZTPathType* ref)
{
    // Equal text returns before anything is disposed of. This also covers assigning an object's
    // own reference, which would otherwise be gone before it could be copied.
    if (std::strcmp(GetPathAsString(m_pPathRef), GetPathAsString(ref)) == 0)
        return *this;
    DisposePathRef(m_pPathRef);
    m_LastErr = eFMIllegalPathRef;
    if (ref)
    {
        ZTPathType* copy = nullptr;
        // An empty relative part makes a plain copy of the path, as in CreatePathRefCopy.
        ZTErr err = CreatePathRef(ref, "", copy);
        Adopt(copy, err);
    }
    Refresh();
    return *this;
}

ZCStPath& ZCStPath::operator=(ZCStPath&& other) noexcept
{
    // Without this test a self-move would dispose of the path and leave the object empty.
    if (this != &other)
    {
        DisposePathRef(m_pPathRef);
        m_pPathRef = other.m_pPathRef;
        m_LastErr = other.m_LastErr;
        m_CachedText = other.m_CachedText;
        other.m_pPathRef = nullptr;
        other.m_LastErr = eFMIllegalPathRef;
        other.m_CachedText.clear();
    }
    return *this;
}

// The caller owns the copy and has to dispose of it. Null means there was no path or the copying
// failed.
ZTPathType* ZCStPath::CreatePathRefCopy() const
{
    if (!m_pPathRef)
        return nullptr;
    ZTPathType* copy = nullptr;
    return CreatePathRef(m_pPathRef, "", copy) == eNoErr ? copy : nullptr;
}

// Keeps the pointer itself, without copying, so the caller must not dispose of it afterwards.
// Handing in the reference already held is allowed. One that is not valid is still kept, with
// eFMIllegalPathRef as the error.
void ZCStPath::TakeOver(ZTPathType* ref)
{
    if (ref != m_pPathRef)
        DisposePathRef(m_pPathRef);
    m_pPathRef = ref;
    m_LastErr = FM::IsValid(ref) ? eNoErr : eFMIllegalPathRef;
    Refresh();
}

void ZCStPath::Clear()
{
    DisposePathRef(m_pPathRef);
    m_LastErr = eFMIllegalPathRef;
    Refresh();
}

ZTErr ZCStPath::Append(const char* relative)
{
    if (!m_pPathRef)
    {
        m_LastErr = eFMIllegalPathRef;
        return m_LastErr;
    }
    // The held reference is both the parent and the receiver of the result.
    m_LastErr = CreatePathRef(m_pPathRef, relative, m_pPathRef);
    Refresh();
    return m_LastErr;
}

const char* ZCStPath::c_str() const
{
    // Read from the reference itself, not from m_CachedText.
    return GetPathAsString(m_pPathRef);
}

ZCFixedString<kMaxPathLength> ZCStPath::GetPathString() const
{
    return ZCFixedString<kMaxPathLength>(GetPathAsString(m_pPathRef));
}

ZCFixedString<kMaxPathLength> ZCStPath::GetNativePathString() const
{
    return GetPathString();
}

ZCFixedString<kMaxPathLength> ZCStPath::GetPosixPathString() const
{
    return GetPathString();
}

ZCFixedString<kMaxLeafLength> ZCStPath::GetLeaf() const
{
    ZCFixedString<kMaxLeafLength> out;
    // The qualification is needed: the member of the same name hides the free function inside the
    // class.
    FM::GetLeaf(m_pPathRef, out);
    return out;
}

ZCFixedString<kMaxLeafLength> ZCStPath::GetBase() const
{
    ZCFixedString<kMaxLeafLength> out;
    FM::GetBase(m_pPathRef, out);
    return out;
}

ZCFixedString<kMaxLeafLength> ZCStPath::GetExtension() const
{
    ZCFixedString<kMaxLeafLength> out;
    FM::GetExtension(m_pPathRef, out);
    return out;
}

ZCFixedString<kMaxPathLength> ZCStPath::GetRelativeDifference(const ZCStPath& to) const
{
    return GetRelativeDifference(to.m_pPathRef);
}

ZCFixedString<kMaxPathLength> ZCStPath::GetRelativeDifference(const ZTPathType* to) const
{
    ZCFixedString<kMaxPathLength> out;
    FM::GetRelativeDifference(m_pPathRef, to, out);
    return out;
}

bool ZCStPath::IsExist() const
{
    // A failed GetFileSize or similar call leaves its error in m_LastErr, and the answer is then
    // false until a later success replaces that error.
    return IsValidSelf() && m_LastErr == eNoErr && DoesFileExist(m_pPathRef);
}

bool ZCStPath::IsFile() const
{
    return FM::IsFile(m_pPathRef);
}

bool ZCStPath::IsFolder() const
{
    return FM::IsFolder(m_pPathRef);
}

bool ZCStPath::IsFileSystemLink() const
{
    return FM::IsFileSystemLink(m_pPathRef);
}

bool ZCStPath::IsLocked() const
{
    bool locked = false;
    // A query that fails counts as not locked.
    return FM::IsLocked(m_pPathRef, locked) == eNoErr && locked;
}

bool ZCStPath::IsWritable() const
{
    return FM::IsWritable(m_pPathRef);
}

// 0 stands for an empty file as well as for a failure; m_LastErr tells which.
uint64_t ZCStPath::GetFileSize()
{
    uint64_t size = 0;
    m_LastErr = GetFileSizeFromPathRef(m_pPathRef, size);
    return m_LastErr == eNoErr ? size : 0;
}

long ZCStPath::GetFileLastWriteTime()
{
    long time = 0;
    m_LastErr = GetFileLastWriteTimeFromPathRef(m_pPathRef, time);
    return m_LastErr == eNoErr ? time : 0;
}

// A path that is not a link succeeds unchanged and leaves m_LastErr alone. On failure the old path
// stays and only the error is recorded.
ZTErr ZCStPath::ResolveFileSystemLink()
{
    if (!m_pPathRef)
    {
        m_LastErr = eFMIllegalPathRef;
        return m_LastErr;
    }
    if (!FM::IsFileSystemLink(m_pPathRef))
        return eNoErr;
    ZTPathType* target = nullptr;
    ZTErr err = FM::ResolveFileSystemLink(m_pPathRef, target);
    if (err == eNoErr)
        Adopt(target, eNoErr);
    else
        m_LastErr = err;
    return err;
}

ZTErr ZCStPath::GetCFURL(DummyCFURLRef& url) const
{
    return CreateFileURLFromPathRef(m_pPathRef, url.url);
}

ZTErr ZCStPath::GetFSRef(DummyFSRef& ref) const
{
    FSRef fsRef;
    ZTErr err = _CreateFSRefFromPathRef(m_pPathRef, fsRef);
    // On failure the caller's bytes stay untouched.
    if (err == eNoErr)
        std::memcpy(ref.fsRef, &fsRef, sizeof(fsRef));
    return err;
}

bool ZCStPath::operator==(const ZCStPath& other) const
{
    return IsSamePath(m_pPathRef, other.m_pPathRef);
}

bool ZCStPath::operator==(const ZTPathType* ref) const
{
    return IsSamePath(m_pPathRef, ref);
}

bool ZCStPath::operator<(const ZCStPath& other) const
{
    // Plain byte order: "B" (66) sorts before "a" (97), whatever the locale.
    return std::strcmp(c_str(), other.c_str()) < 0;
}

bool ZCStPath::IsValidSelf() const
{
    return FM::IsValid(m_pPathRef);
}

bool operator==(const ZTPathType* ref, const ZCStPath& path)
{
    return path == ref;
}

bool operator!=(const ZTPathType* ref, const ZCStPath& path)
{
    return !(path == ref);
}

} // namespace FM
} // namespace zxZefraV9_7
