// Creating empty classic resource files (the RM functions of ZUResourceManager.h).
#include "foundation/resources/manager/ZUResourceManager.h"

#include "foundation/files/scoped/ZCStFileCreate.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/base/ZUErrorConversion.h"

#include <Carbon/Carbon.h>

#include <vector>

namespace zxZefraV9_7
{
namespace RM
{

namespace
{

// UTF-8 to UTF-16; false for bytes that are not UTF-8 or a name longer than the platform's 510 units.
bool ToUtf16(const char* text, std::vector<UniChar>& out)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0)
    {
        unsigned long c = *p;
        // The lead byte tells how many bytes follow: 0xE2 has the form 1110xxxx and gives 2. A
        // continuation byte in lead position gives -1.
        int more = c < 0x80             ? 0
                   : (c & 0xE0) == 0xC0 ? 1
                   : (c & 0xF0) == 0xE0 ? 2
                   : (c & 0xF8) == 0xF0 ? 3
                                        : -1;
        if (more < 0)
            return false;
        c &= more == 0 ? 0x7F : more == 1 ? 0x1F : more == 2 ? 0x0F : 0x07;
        ++p;
        for (int i = 0; i < more; ++i, ++p)
        {
            // The closing zero fails this test too, so a sequence cut short at the end of the text
            // is refused before anything beyond it is read.
            if ((*p & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (*p & 0x3F);
        }
        if (c >= 0x10000)
        {
            // Code points above 0xFFFF need two units. For 0x1F600 the rest is 0xF600, which gives
            // 0xD83D and 0xDE00.
            c -= 0x10000;
            out.push_back(static_cast<UniChar>(0xD800 + (c >> 10)));
            out.push_back(static_cast<UniChar>(0xDC00 + (c & 0x3FF)));
        }
        else
            out.push_back(static_cast<UniChar>(c));
    }
    return out.size() <= 510;
}

} // namespace

// The platform call takes a reference to the parent folder and the new file's name in UTF-16,
// because a file that does not exist yet has no reference of its own. The folder must therefore
// exist already.
ZTErr CreateResContainer(const FM::ZCStPath& path)
{
    FM::ZCStPath parent(path, "..");
    if (!parent.IsValid())
        return parent.GetLastErr() != eNoErr ? parent.GetLastErr() : eFMIllegalPathRef;
    FSRef parentRef;
    OSStatus err = FSPathMakeRef(reinterpret_cast<const UInt8*>(parent.c_str()), &parentRef, nullptr);
    if (err != noErr)
        return ConvertErrorOSX(err);
    std::vector<UniChar> name;
    if (!ToUtf16(path.GetLeaf().c_str(), name) || name.empty())
        return eMemObjNotInitialized;
    // A file that exists already is not replaced, and saying so keeps callers from taking it for new.
    return ConvertErrorOSX(FSCreateResourceFile(&parentRef, name.size(), name.data(), kFSCatInfoNone, nullptr,
                                                0, nullptr, nullptr, nullptr));
}

ZTErr CreateResContainerInResourceFork(const FM::ZCStPath& path)
{
    {
        // The inner block ends this object's life before the fork is added. Its own result is not
        // read; the existence test below decides.
        FM::ZCStFileCreate file(path, eCreateOrOpen, ePermWrite, 0644);
    }
    if (!path.IsExist())
        return eFMFileNotFound;
    FSRef ref;
    OSStatus err = FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr);
    if (err != noErr)
        return ConvertErrorOSX(err);
    HFSUniStr255 fork;
    OSErr forkErr = FSGetResourceForkName(&fork);
    if (forkErr != noErr)
        return ConvertErrorOSX(forkErr);
    forkErr = FSCreateResourceFork(&ref, fork.length, fork.unicode, 0);
    // A fork that is already there counts as success, so the call can be repeated on the same
    // file.
    if (forkErr == errFSForkExists)
        return eNoErr;
    return ConvertErrorOSX(forkErr);
}

} // namespace RM
} // namespace zxZefraV9_7
