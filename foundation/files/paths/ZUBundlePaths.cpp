// Folders and executables inside bundles.
#include "foundation/files/paths/ZUBundlePaths.h"

#include "foundation/files/paths/ZUPathRef.h"

#include <fstream>
#include <sstream>
#include <string>

namespace zxZefraV9_7
{
namespace FM
{

namespace
{

// The unnamed codes of the bundle look-ups.
const ZTErr kBundleNotOpened = -2006;
const ZTErr kBundleHasNoExecutable = -2007;
const ZTErr kNotABundle = -2008;

// The parameter types matter here: GetPathToBundleDLLFolder and its siblings each name two
// overloads, and this type selects the ZTPathType one when their address is passed.
typedef ZTErr (*BundleFolderFunc)(const ZTPathType*, ZTPathType*&);

// Starts func with a null reference, so the join makes a new object and leaves the bundle's own
// reference alone. Only on success does out take ownership; on failure out keeps its old path.
ZTErr BundleFolder(BundleFolderFunc func, const ZCStPath& bundle, ZCStPath& out)
{
    ZTPathType* ref = nullptr;
    ZTErr err = func(bundle.GetPathRef(), ref);
    if (err == eNoErr)
        out.TakeOver(ref);
    return err;
}

// The value of CFBundleExecutable in an XML property list, or "" when there is none.
std::string DeclaredExecutable(const std::string& plistPath)
{
    std::ifstream in(plistPath, std::ios::binary);
    if (!in)
        return std::string();
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    size_t key = text.find("<key>CFBundleExecutable</key>");
    if (key == std::string::npos)
        return std::string();
    size_t open = text.find("<string>", key);
    // A missing opening tag carries npos over into close, so the single test below covers both
    // tags.
    size_t close = open == std::string::npos ? open : text.find("</string>", open);
    if (close == std::string::npos)
        return std::string();
    // The 8 is the length of the opening string tag, which open points at.
    std::string value = text.substr(open + 8, close - open - 8);
    static const struct
    {
        const char* entity;
        char c;
    } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string plain;
    // One pass from left to right, so a character produced by a replacement is never decoded a
    // second time.
    for (size_t i = 0; i < value.size();)
    {
        bool replaced = false;
        for (const auto& e : kEntities)
        {
            size_t n = std::char_traits<char>::length(e.entity);
            if (value.compare(i, n, e.entity) == 0)
            {
                plain += e.c;
                i += n;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            plain += value[i++];
    }
    // A name with a slash would lead out of Contents/MacOS.
    return plain.find('/') == std::string::npos ? plain : std::string();
}

} // namespace

// Handing over the raw reference selects the ZTPathType overload, so this does not call itself.
bool IsBundlePath(const ZCStPath& path)
{
    return IsBundlePath(path.GetPathRef());
}

bool IsExistingBundle(const ZCStPath& path)
{
    return IsExistingBundle(path.GetPathRef());
}

ZTErr GetPathToBundleDLLFolder(const ZCStPath& bundle, ZCStPath& out)
{
    return BundleFolder(&GetPathToBundleDLLFolder, bundle, out);
}

ZTErr GetPathToBundleResourcesFolder(const ZCStPath& bundle, ZCStPath& out)
{
    return BundleFolder(&GetPathToBundleResourcesFolder, bundle, out);
}

ZTErr GetPathToBundleLinux32Folder(const ZCStPath& bundle, ZCStPath& out)
{
    return BundleFolder(&GetPathToBundleLinux32Folder, bundle, out);
}

ZTErr GetPathToBundleGivenMainExecutable(const ZCStPath& executable, ZCStPath& out)
{
    // The join works on the text alone: /A/Foo.app/Contents/MacOS/Foo gives /A/Foo.app. out is
    // replaced even when the result is then refused.
    out = ZCStPath(executable, "../../..");
    return IsBundlePath(out) ? eNoErr : kNotABundle;
}

ZTErr GetPathToBundleMainExecutable(const ZCStPath& bundle, ZCStPath& out)
{
    if (!IsExistingBundle(bundle))
        return kNotABundle;
    ZCStPath contents(bundle, "Contents");
    if (!contents.IsFolder())
        return kBundleNotOpened;
    std::string name = DeclaredExecutable(ZCStPath(contents, "Info.plist").c_str());
    // An unreadable list, an absent key and a name refused for its slash all arrive here as an
    // empty name, so each falls back to the base name: /A/Foo.app gives Foo.
    if (name.empty())
        name = bundle.GetBase().c_str();
    ZCStPath executable(contents, ("MacOS/" + name).c_str());
    // The base name can be empty too, as for a leaf of just .app.
    if (name.empty() || !executable.IsFile())
        return kBundleHasNoExecutable;
    // Assigned last, so every failure above leaves out as it was.
    out = executable;
    return eNoErr;
}

} // namespace FM
} // namespace zxZefraV9_7
