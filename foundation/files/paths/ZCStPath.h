// ZCStPath: the scope object that owns one path reference, with a cached copy of its text for
// display. Every file-system location in the system is held this way.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/files/system/ZESystemFolders.h"
#include "foundation/files/paths/ZTPathType.h"
#include "foundation/base/ZUValidatable.h"

#include <cstdint>
#include <string>

namespace zxZefraV9_7
{
namespace FM
{

class ZCStPath : public ZUValidatable
{
public:
    // A location as a file URL, so that the class names no desktop-service type.
    struct DummyCFURLRef
    {
        std::string url;
    };
    // The platform's file-system reference, its 80 bytes as they are, so that the class names no
    // platform type.
    struct DummyFSRef
    {
        uint8_t fsRef[80];
    };

    // Empty: no reference, error eFMIllegalPathRef.
    ZCStPath();
    // A non-empty text made into a reference (error = the result); null or empty leaves it empty.
    ZCStPath(const char* text);
    // parent joined with relative when parent is another object, valid and error-free; otherwise empty.
    // With an empty relative part this is the copy constructor.
    ZCStPath(const ZCStPath& parent, const char* relative = "");
    // The same from a reference; an invalid reference leaves the path empty.
    ZCStPath(const ZTPathType* parent, const char* relative = "");
    // The folder of that domain and kind (error = the lookup's result).
    ZCStPath(ZEFoldersDomain domain, ZESystemFolders kind);
    // From a file URL (a null pointer leaves the path empty).
    explicit ZCStPath(const DummyCFURLRef* url);
    // From a file-system reference (error = the conversion's result; a null pointer leaves the path
    // empty).
    explicit ZCStPath(const DummyFSRef* ref);
    // Moves keep the other's state exactly and leave it empty.
    ZCStPath(ZCStPath&& other) noexcept;
    ~ZCStPath() override;

    // Nothing happens when the texts are already byte-equal; otherwise the reference is dropped and a
    // non-null source copied (error = the copy's result, eFMIllegalPathRef when there is none).
    ZCStPath& operator=(const ZCStPath& other);
    ZCStPath& operator=(const ZTPathType* ref);
    ZCStPath& operator=(ZCStPath&& other) noexcept;

    // The owned reference; the caller must not dispose it.
    ZTPathType* GetPathRef() const { return m_pPathRef; }
    // A new reference equal to this path, owned by the caller; null when empty.
    ZTPathType* CreatePathRefCopy() const;
    // Drops the current reference and adopts ref; error 0 when it is valid, else eFMIllegalPathRef.
    void TakeOver(ZTPathType* ref);
    // Drops the reference: empty, error eFMIllegalPathRef.
    void Clear();
    // Joins relative in place (error = the result; an incomplete result leaves the path empty). An empty
    // path sets eFMIllegalPathRef and does nothing.
    ZTErr Append(const char* relative);

    // The text ("" when empty); valid while the path is unchanged.
    const char* c_str() const;
    ZCFixedString<kMaxPathLength> GetPathString() const;
    ZCFixedString<kMaxPathLength> GetNativePathString() const;
    ZCFixedString<kMaxPathLength> GetPosixPathString() const;
    ZCFixedString<kMaxLeafLength> GetLeaf() const;
    ZCFixedString<kMaxLeafLength> GetBase() const;
    ZCFixedString<kMaxLeafLength> GetExtension() const;
    // From this path (taken as a folder) to the other.
    ZCFixedString<kMaxPathLength> GetRelativeDifference(const ZCStPath& to) const;
    ZCFixedString<kMaxPathLength> GetRelativeDifference(const ZTPathType* to) const;

    // Valid, error-free, and something exists at the path.
    bool IsExist() const;
    bool IsFile() const;
    bool IsFolder() const;
    bool IsFileSystemLink() const;
    // The immutable flag; false on failure.
    bool IsLocked() const;
    // Opening for writing would succeed (see FM::IsWritable).
    bool IsWritable() const;
    // Error = the query's result; 0 on failure.
    uint64_t GetFileSize();
    long GetFileLastWriteTime();
    // A link is replaced by its target (error 0); a failed resolution keeps the path and sets the error;
    // other paths are left unchanged. Empty: eFMIllegalPathRef.
    ZTErr ResolveFileSystemLink();
    // The file URL of the path.
    ZTErr GetCFURL(DummyCFURLRef& url) const;
    // A file-system reference to the object at the path; eFMFileNotFound when nothing is there.
    ZTErr GetFSRef(DummyFSRef& ref) const;

    // Byte-wise comparisons of the texts.
    bool operator==(const ZCStPath& other) const;
    bool operator!=(const ZCStPath& other) const { return !(*this == other); }
    bool operator==(const ZTPathType* ref) const;
    bool operator!=(const ZTPathType* ref) const { return !(*this == ref); }
    // strcmp order of the texts, to sort and key paths.
    bool operator<(const ZCStPath& other) const;

    // The reference is valid.
    bool IsValidSelf() const override;

private:
    void Adopt(ZTPathType* ref, ZTErr err);
    void Refresh();

    ZTPathType* m_pPathRef;
    ZCFixedString<kMaxPathLength> m_CachedText;
};

bool operator==(const ZTPathType* ref, const ZCStPath& path);
bool operator!=(const ZTPathType* ref, const ZCStPath& path);

} // namespace FM
} // namespace zxZefraV9_7
