// Strings, URLs and reference counts of the CoreFoundation stand-in.
#include <CoreFoundation/CoreFoundation.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace
{

std::string PathOf(CFURLRef url)
{
    UInt8 buffer[1024];
    if (!CFURLGetFileSystemRepresentation(url, TRUE, buffer, sizeof buffer))
        return "<none>";
    return reinterpret_cast<const char*>(buffer);
}

} // namespace

TEST(CFString, MacRomanIsConvertedAndItsBytesStayAvailable)
{
    // 0x8A is a-diaeresis in Mac Roman.
    CFStringRef s = CFStringCreateWithCString(kCFAllocatorDefault, "K\x8Ase", kCFStringEncodingMacRoman);
    ASSERT_NE(s, nullptr);
    // Length counts characters, not bytes: the text is four letters long in either encoding,
    // though its UTF-8 form takes five bytes.
    EXPECT_EQ(CFStringGetLength(s), 4);
    EXPECT_STREQ(CFStringGetCStringPtr(s, kCFStringEncodingMacRoman), "K\x8Ase");
    EXPECT_STREQ(CFStringGetCStringPtr(s, kCFStringEncodingUTF8), "K\xC3\xA4se");
    EXPECT_EQ(CFStringGetCStringPtr(s, kCFStringEncodingASCII), nullptr);
    char buffer[16];
    ASSERT_TRUE(CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingUTF8));
    EXPECT_STREQ(buffer, "K\xC3\xA4se");
    // Five bytes and the terminator need room for 6, and only 4 are offered. The buffer is then
    // emptied and holds no cut-off text.
    EXPECT_FALSE(CFStringGetCString(s, buffer, 4, kCFStringEncodingUTF8)); // does not fit
    EXPECT_STREQ(buffer, "");
    EXPECT_FALSE(CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingASCII));
    CFRelease(s);
}

TEST(CFString, UTF8TextGivesNoMacRomanPointerUnlessItIsPlainASCII)
{
    CFStringRef utf = CFStringCreateWithCString(nullptr, "K\xC3\xA4se", kCFStringEncodingUTF8);
    ASSERT_NE(utf, nullptr);
    // The string was made from UTF-8, so there are no Mac Roman bytes to point at, and only the
    // copying call can convert. Plain ASCII is the exception below, as its bytes are the same in
    // both encodings.
    EXPECT_EQ(CFStringGetCStringPtr(utf, kCFStringEncodingMacRoman), nullptr);
    char buffer[16];
    ASSERT_TRUE(CFStringGetCString(utf, buffer, sizeof buffer, kCFStringEncodingMacRoman));
    EXPECT_STREQ(buffer, "K\x8Ase");
    CFRelease(utf);

    CFStringRef ascii = CFStringCreateWithCString(nullptr, "plain", kCFStringEncodingUTF8);
    EXPECT_STREQ(CFStringGetCStringPtr(ascii, kCFStringEncodingMacRoman), "plain");
    CFRelease(ascii);
}

TEST(CFString, BadInputGivesNoString)
{
    EXPECT_EQ(CFStringCreateWithCString(nullptr, nullptr, kCFStringEncodingUTF8), nullptr);
    // The byte FF cannot occur in UTF-8, so the text is refused as a whole and not repaired.
    EXPECT_EQ(CFStringCreateWithCString(nullptr, "\xFF\xFE", kCFStringEncodingUTF8), nullptr);
    EXPECT_EQ(CFStringCreateWithCString(nullptr, "x", 0x7777), nullptr);
    EXPECT_EQ(CFStringGetCStringPtr(nullptr, kCFStringEncodingUTF8), nullptr);
}

TEST(CFString, ConstantStringsAreSharedAndNeverFreed)
{
    CFStringRef a = CFSTR("CFBundleVersion");
    CFStringRef b = CFSTR("CFBundleVersion");
    // Compares the pointers, not the text: equal constants are one object.
    EXPECT_EQ(a, b);
    CFRelease(a); // too many releases must not free it
    CFRelease(a);
    EXPECT_STREQ(CFStringGetCStringPtr(b, kCFStringEncodingUTF8), "CFBundleVersion");
}

TEST(CFBase, RetainAndReleaseCount)
{
    CFStringRef s = CFStringCreateWithCString(nullptr, "x", kCFStringEncodingUTF8);
    EXPECT_EQ(CFGetRetainCount(s), 1);
    // Retain returns its argument, so it can be used inside an expression.
    EXPECT_EQ(CFRetain(s), s);
    EXPECT_EQ(CFGetRetainCount(s), 2);
    CFRelease(s);
    EXPECT_EQ(CFGetRetainCount(s), 1);
    CFRelease(s);
    // Null is accepted by all three calls: it counts 0, releasing it does nothing, and retaining
    // it gives null.
    EXPECT_EQ(CFGetRetainCount(nullptr), 0);
    CFRelease(nullptr);
    EXPECT_EQ(CFRetain(nullptr), nullptr);
}

TEST(CFURL, PathsAreCleanedAndMadeAbsolute)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    char cwd[1024];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // Has to outlive the cases, since one of them points into this string's characters.
    const std::string relative = std::string(cwd) + "/a/b";
    // Repeated slashes become one and a trailing slash is dropped, except for the root, which is
    // nothing but a slash. A relative path is placed under the current folder.
    const Case cases[] = {{"/x//y/", "/x/y"}, {"/", "/"}, {"a/b", relative.c_str()}};
    for (const Case& c : cases)
    {
        CFURLRef url =
            CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(c.in),
                                                    static_cast<CFIndex>(std::string(c.in).size()), TRUE);
        ASSERT_NE(url, nullptr) << c.in;
        EXPECT_EQ(PathOf(url), c.out) << c.in;
        // The directory mark is kept separately from the text, so it survives although the cleaned
        // path no longer ends in a slash.
        EXPECT_TRUE(CFURLHasDirectoryPath(url));
        CFRelease(url);
    }
    EXPECT_EQ(CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(""), 0, FALSE),
              nullptr);
}

TEST(CFURL, ComponentsAndTooSmallBuffer)
{
    CFURLRef folder =
        CFURLCreateWithFileSystemPath(nullptr, CFSTR("/p/X.bundle"), kCFURLPOSIXPathStyle, TRUE);
    // The appended part may hold several components at once.
    CFURLRef file =
        CFURLCreateCopyAppendingPathComponent(nullptr, folder, CFSTR("Contents/Info.plist"), FALSE);
    EXPECT_EQ(PathOf(file), "/p/X.bundle/Contents/Info.plist");
    CFStringRef leaf = CFURLCopyLastPathComponent(file);
    EXPECT_STREQ(CFStringGetCStringPtr(leaf, kCFStringEncodingUTF8), "Info.plist");
    CFStringRef ext = CFURLCopyPathExtension(folder);
    // The extension comes without its dot.
    EXPECT_STREQ(CFStringGetCStringPtr(ext, kCFStringEncodingUTF8), "bundle");
    CFStringRef path = CFURLCopyFileSystemPath(folder, kCFURLPOSIXPathStyle);
    EXPECT_STREQ(CFStringGetCStringPtr(path, kCFStringEncodingUTF8), "/p/X.bundle");
    UInt8 small[5];
    // The path has 11 characters and needs 12 bytes with its terminator, so 5 are too few.
    EXPECT_FALSE(CFURLGetFileSystemRepresentation(folder, TRUE, small, sizeof small));
    CFURLRef noExt = CFURLCreateWithFileSystemPath(nullptr, CFSTR("/p/README"), kCFURLPOSIXPathStyle, FALSE);
    // A name without a dot gives null, not an empty string, so there is nothing to release.
    EXPECT_EQ(CFURLCopyPathExtension(noExt), nullptr);
    for (CFTypeRef o : {CFTypeRef(folder), CFTypeRef(file), CFTypeRef(leaf), CFTypeRef(ext), CFTypeRef(path),
                        CFTypeRef(noExt)})
        CFRelease(o);
}
