// Identifiers, string tables, bundle look-ups and plug-ins of the CoreFoundation stand-in, against a
// plug-in bundle the build makes and bundle folders made in a temporary folder.
#include <CoreFoundation/CFPlugInCOM.h>
#include <CoreFoundation/CoreFoundation.h>

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Drives the CoreFoundation calls directly and compares the results as plain text: URLOf and
// UUIDOf turn C strings into CF objects, Text and Texts turn results back. BundleFolders writes
// small bundles to disk and opens them, which covers reading Info.plist and .strings files; PlugIn
// opens the built bundle at kPlugIn and also runs its factories. Look-ups by identifier and by
// plug-in type take no folder and search whatever bundles are alive in the process. A bundle left
// unreleased by one test could therefore answer a look-up in the next, so the tests release what
// they create.
const char* const kPlugIn = TQ_CF_PLUGIN_BUNDLE;

// The length is in bytes, and TRUE marks the path as a directory, which a bundle is. The caller
// owns the returned URL and has to release it.
CFURLRef URLOf(const std::string& path)
{
    return CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.c_str()),
                                                   static_cast<CFIndex>(path.size()), TRUE);
}

// Copies the characters out of the string's own storage, so the caller may release s straight
// afterwards. A null string, or one that offers no UTF-8 pointer, becomes "<null>"; that way a
// failure shows up as a readable mismatch instead of a std::string built from a null pointer.
std::string Text(CFStringRef s)
{
    const char* p = s != nullptr ? CFStringGetCStringPtr(s, kCFStringEncodingUTF8) : nullptr;
    return p != nullptr ? p : "<null>";
}

// Gives null for malformed text, which the bad-input cases depend on. Otherwise the caller owns
// the result.
CFUUIDRef UUIDOf(const char* text)
{
    return CFUUIDCreateFromString(nullptr, CFStandInConstantString(text));
}

// Takes over the array and releases it, so a look-up call can be passed in directly. The order of
// the array is kept, which lets callers check the order of factories as well as their presence.
std::vector<std::string> Texts(CFArrayRef uuids)
{
    std::vector<std::string> out;
    for (CFIndex i = 0; i < CFArrayGetCount(uuids); ++i)
    {
        // The identifier is borrowed from the array and must not be released here; only the string
        // made from it belongs to this loop.
        CFStringRef s = CFUUIDCreateString(nullptr, static_cast<CFUUIDRef>(CFArrayGetValueAtIndex(uuids, i)));
        out.push_back(Text(s));
        CFRelease(s);
    }
    CFRelease(uuids);
    return out;
}

TEST(CFUUID, TextAndBytesNameTheSameIdentifier)
{
    // The bytes stand in the order in which the text is read: the first group 5CD9484B is 5C, D9,
    // 48, 4B, with no swapping for the machine's byte order.
    const CFUUIDBytes bytes = {0x5C, 0xD9, 0x48, 0x4B, 0x4A, 0x86, 0x4C, 0xA2,
                               0xA7, 0x9A, 0x15, 0x25, 0xA3, 0xB5, 0xF6, 0xE8};
    CFUUIDRef fromBytes = CFUUIDCreateFromUUIDBytes(nullptr, bytes);
    // Upper and lower case are mixed to show that parsing ignores case, while the text written
    // back below is all capitals.
    CFUUIDRef fromText = UUIDOf("5cd9484b-4A86-4ca2-A79A-1525a3b5f6e8");
    // A constant identifier is not owned by the caller, which is why it is missing from the
    // release loop further down.
    CFUUIDRef constant = CFUUIDGetConstantUUIDWithBytes(nullptr, 0x5C, 0xD9, 0x48, 0x4B, 0x4A, 0x86, 0x4C,
                                                        0xA2, 0xA7, 0x9A, 0x15, 0x25, 0xA3, 0xB5, 0xF6, 0xE8);
    ASSERT_NE(nullptr, fromText);
    EXPECT_TRUE(CFEqual(fromBytes, fromText));
    EXPECT_TRUE(CFEqual(fromText, constant));
    const CFUUIDBytes back = CFUUIDGetUUIDBytes(fromText);
    EXPECT_EQ(0, std::memcmp(&bytes, &back, 16));
    CFStringRef written = CFUUIDCreateString(nullptr, fromText);
    EXPECT_EQ("5CD9484B-4A86-4CA2-A79A-1525A3B5F6E8", Text(written));
    CFRelease(written);
    // Constants are made once per value.
    EXPECT_EQ(constant, CFUUIDGetConstantUUIDWithBytes(nullptr, 0x5C, 0xD9, 0x48, 0x4B, 0x4A, 0x86, 0x4C,
                                                       0xA2, 0xA7, 0x9A, 0x15, 0x25, 0xA3, 0xB5, 0xF6, 0xE8));

    // Differs only in the last digit, so a comparison that stopped before the sixteenth byte would
    // wrongly report the two as equal.
    CFUUIDRef other = UUIDOf("5CD9484B-4A86-4CA2-A79A-1525A3B5F6E9");
    EXPECT_FALSE(CFEqual(fromText, other));
    EXPECT_FALSE(CFEqual(fromText, CFSTR("5CD9484B-4A86-4CA2-A79A-1525A3B5F6E8"))); // another kind
    EXPECT_FALSE(CFEqual(fromText, nullptr));
    CFStringRef iunknown = CFUUIDCreateString(nullptr, IUnknownUUID);
    EXPECT_EQ("00000000-0000-0000-C000-000000000046", Text(iunknown));
    CFRelease(iunknown);
    for (CFTypeRef object : {CFTypeRef(fromBytes), CFTypeRef(fromText), CFTypeRef(other)})
        CFRelease(object);

    // Several of these have the right length of 36 characters, so counting is not enough to reject
    // them: the one in braces lacks two digits to make room, one has a G among its hex digits, and
    // the last keeps all 32 digits but has its second hyphen one place late. The others are empty,
    // lack hyphens, are a digit short, or end in a space.
    for (const char* bad : {"", "5CD9484B4A864CA2A79A1525A3B5F6E8", "5CD9484B-4A86-4CA2-A79A-1525A3B5F6E",
                            "5CD9484B-4A86-4CA2-A79A-1525A3B5F6E8 ", "{5CD9484B-4A86-4CA2-A79A-1525A3B5F6}",
                            "5CD9484G-4A86-4CA2-A79A-1525A3B5F6E8", "5CD9484B-4A864-CA2-A79A-1525A3B5F6E8"})
        EXPECT_EQ(nullptr, UUIDOf(bad)) << bad;
    EXPECT_EQ(nullptr, CFUUIDCreateFromString(nullptr, nullptr));
}

// Supplies a temporary folder and helpers to fill it with bundles. GoogleTest builds a new fixture
// object for each test, so the folder and the counter start afresh each time.
class BundleFolders : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test tries to write into a
    // folder that was not made.
    void SetUp() override { ASSERT_TRUE(m_Folder.ok()); }
    // A bundle folder with the Info.plist body and resource files (name, contents).
    std::string Make(const std::string& plistBody,
                     const std::vector<std::pair<std::string, std::string>>& resources = {})
    {
        // The counter rises before it is used, giving B1.bundle, B2.bundle and so on, so a test
        // can hold several bundles without one overwriting another.
        std::string folder = m_Folder / ("B" + std::to_string(++m_Count) + ".bundle");
        // The body is pasted unescaped inside the outer dictionary, so callers pass complete key
        // and value elements. An empty body still leaves a well-formed, empty dictionary.
        tq_test::WriteFile(folder + "/Contents/Info.plist",
                           "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n" + plistBody +
                               "</dict>\n</plist>\n");
        for (const auto& resource : resources)
            tq_test::WriteFile(folder + "/Contents/Resources/" + resource.first, resource.second);
        return folder;
    }
    // The caller owns the bundle, which is null if it could not be created. The URL is released at
    // once, so the bundle cannot rely on this reference to it.
    CFBundleRef Open(const std::string& folder)
    {
        CFURLRef url = URLOf(folder);
        CFBundleRef bundle = CFBundleCreate(nullptr, url);
        CFRelease(url);
        return bundle;
    }

    tq_test::TQTempFolder m_Folder{"tq_cfplugin"};
    int m_Count = 0;
};

TEST_F(BundleFolders, StringTablesGiveTheirEntriesElseTheDefault)
{
    // One whole .strings file, the key to ask for, and the text that must come back as UTF-8.
    struct Case
    {
        const char* table;
        const char* key;
        const char* expected;
    };
    // An escape takes four hex digits, so in \U00E9t the t is an ordinary letter, and \U20AC
    // becomes the three bytes E2 82 AC. With only two digits, \U12 spoils its own entry but not
    // the one after it. Keys inside comments do not count, and where a key occurs twice the later
    // entry wins.
    const Case cases[] = {
        {"\"title\" = \"Install\";", "title", "Install"},
        {"\"title\"\t=\n\"Install\"  ;\n", "title", "Install"},
        {"\xEF\xBB\xBF\"bom\" = \"after the mark\";", "bom", "after the mark"},
        {"\"q\" = \"say \\\"yes\\\"\";", "q", "say \"yes\""},
        {"\"lines\" = \"one\\ntwo\\r\\tthree\\\\\";", "lines", "one\ntwo\r\tthree\\"},
        {"\"u\" = \"\\U00E9t\\u00E9 \\U20AC\";", "u", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"},
        {"\"utf8\" = \"d\xC3\xA9j\xC3\xA0 vu\";", "utf8", "d\xC3\xA9j\xC3\xA0 vu"},
        {"/* \"c\" = \"commented\"; */ \"c\" = \"kept\"; // \"c\" = \"late\";", "c", "kept"},
        {"// the whole line\n\"after\" = \"comment\";", "after", "comment"},
        {"\"twice\" = \"first\";\n\"twice\" = \"second\";", "twice", "second"},
        // A line without its semicolon is skipped, the next one read.
        {"\"a\" = \"no semicolon\"\n\"b\" = \"fine\";", "a", "default"},
        {"\"a\" = \"no semicolon\"\n\"b\" = \"fine\";", "b", "fine"},
        {"unquoted = \"x\";\n\"next\" = \"read\";", "next", "read"},
        {"\"open\" = \"never closed;", "open", "default"},
        {"\"bad\" = \"\\U12\";\n\"good\" = \"yes\";", "good", "yes"},
        {"\"empty\" = \"\";", "empty", ""},
        {"", "title", "default"},
    };
    for (const Case& c : cases)
    {
        CFBundleRef bundle = Open(Make("", {{"Configuration.strings", c.table}}));
        ASSERT_NE(nullptr, bundle);
        CFStringRef key = CFStringCreateWithCString(nullptr, c.key, kCFStringEncodingUTF8);
        // The table is named without its .strings ending. Passing "default" separates a missing
        // entry from an empty one: the key "empty" must give "", whereas an unreadable entry gives
        // "default".
        CFStringRef text = CFBundleCopyLocalizedString(bundle, key, CFSTR("default"), CFSTR("Configuration"));
        EXPECT_EQ(c.expected, Text(text)) << c.table;
        CFRelease(text);
        CFRelease(key);
        CFRelease(bundle);
    }
}

TEST_F(BundleFolders, AMissingTableGivesTheDefaultOrTheKey)
{
    // Only the default table exists here, so the answer "localised" can come from nowhere but that
    // file.
    CFBundleRef bundle = Open(Make("", {{"Localizable.strings", "\"k\" = \"localised\";"}}));
    struct Case
    {
        CFStringRef value;
        CFStringRef table;
        const char* expected;
    };
    // A null value makes the key itself the answer, while an empty value is returned as it is. The
    // name with ../ would lead back to the existing table if it were used as a path, so getting
    // "fallback" shows that the name was refused and not merely that no file was found.
    const Case cases[] = {
        {CFSTR("fallback"), CFSTR("Configuration"), "fallback"},
        {CFSTR(""), CFSTR("Configuration"), ""},
        {nullptr, CFSTR("Configuration"), "k"},
        {CFSTR("fallback"), CFSTR("../Resources/Localizable"), "fallback"}, // no path leaves the folder
        {CFSTR("fallback"), nullptr, "localised"},                          // the default table
    };
    for (const Case& c : cases)
    {
        CFStringRef text = CFBundleCopyLocalizedString(bundle, CFSTR("k"), c.value, c.table);
        EXPECT_EQ(c.expected, Text(text));
        CFRelease(text);
    }
    CFStringRef none = CFBundleCopyLocalizedString(nullptr, CFSTR("k"), CFSTR("fallback"), nullptr);
    EXPECT_EQ("fallback", Text(none));
    CFRelease(none);
    CFRelease(bundle);
}

TEST_F(BundleFolders, BundlesAreFoundByIdentifierWhileTheyExist)
{
    CFBundleRef first = Open(Make("<key>CFBundleIdentifier</key><string>com.trelliq.one</string>\n"));
    CFBundleRef second = Open(Make("<key>CFBundleIdentifier</key><string>com.trelliq.one</string>\n"));
    CFBundleRef other = Open(Make("<key>CFBundleIdentifier</key><string>com.trelliq.two</string>\n"));
    // Two live bundles share this identifier and the one opened first is returned. The look-up
    // hands out no reference, so its result is compared but not released.
    EXPECT_EQ(first, CFBundleGetBundleWithIdentifier(CFSTR("com.trelliq.one")));
    EXPECT_EQ(other, CFBundleGetBundleWithIdentifier(CFSTR("com.trelliq.two")));
    EXPECT_EQ(nullptr, CFBundleGetBundleWithIdentifier(CFSTR("com.trelliq.three")));
    EXPECT_EQ(nullptr, CFBundleGetBundleWithIdentifier(nullptr));
    CFRelease(first);
    // With the first bundle gone, the second takes its place under the same identifier.
    EXPECT_EQ(second, CFBundleGetBundleWithIdentifier(CFSTR("com.trelliq.one")));
    CFRelease(second);
    CFRelease(other);
    // The look-up keeps no bundle alive by itself: once the last owner has released it, the
    // identifier is unknown again.
    EXPECT_EQ(nullptr, CFBundleGetBundleWithIdentifier(CFSTR("com.trelliq.one")));
}

TEST_F(BundleFolders, TheInformationFileNamesFactoriesAndTheirTypes)
{
    // Values of the wrong kind, broken identifiers and entries without a partner are passed over.
    const std::string plist =
        "<key>CFPlugInFactories</key><dict>\n"
        "  <key>10000000-0000-0000-0000-000000000001</key><string>MakeOne</string>\n"
        "  <key>10000000-0000-0000-0000-000000000002</key><string>MakeTwo</string>\n"
        "  <key>10000000-0000-0000-0000-000000000003</key><array/>\n"
        "  <key>not an identifier</key><string>MakeBroken</string>\n"
        "  <string>a value without a key</string>\n"
        "</dict>\n"
        "<key>CFPlugInTypes</key><dict>\n"
        "  <key>20000000-0000-0000-0000-000000000001</key><array>\n"
        "    <string>10000000-0000-0000-0000-000000000002</string><integer>7</integer>\n"
        "    <string>10000000-0000-0000-0000-000000000001</string>\n"
        "    <string>10000000-0000-0000-0000-000000000003</string>\n"
        "    <string>junk</string></array>\n"
        "  <key>20000000-0000-0000-0000-000000000002</key>"
        "<string>10000000-0000-0000-0000-000000000001</string>\n"
        "</dict>\n"
        "<key>CFBundleIdentifier</key><string>com.trelliq.nested</string>\n";
    CFURLRef url = URLOf(Make(plist));
    CFPlugInRef plugIn = CFPlugInCreate(nullptr, url);
    CFRelease(url);
    ASSERT_NE(nullptr, plugIn);
    // A plug-in is also a bundle and can be found as one. Its identifier comes last in the file,
    // so finding it also shows that the odd entries before it did not stop the reading.
    EXPECT_EQ(plugIn, CFBundleGetBundleWithIdentifier(CFSTR("com.trelliq.nested")));
    CFUUIDRef type = UUIDOf("20000000-0000-0000-0000-000000000001");
    CFUUIDRef stringType = UUIDOf("20000000-0000-0000-0000-000000000002");
    // The result is in identifier order, although the file lists ...02 before ...01. The factory
    // ending in 03 is absent because its value is an array and not a function name; 7 and "junk"
    // are no identifiers at all.
    const std::vector<std::string> both = {"10000000-0000-0000-0000-000000000001",
                                           "10000000-0000-0000-0000-000000000002"};
    EXPECT_EQ(both, Texts(CFPlugInFindFactoriesForPlugInType(type)));
    EXPECT_EQ(both, Texts(CFPlugInFindFactoriesForPlugInTypeInPlugIn(type, plugIn)));
    // This type names a valid factory, but as a bare string where an array is expected, so it
    // counts as having none.
    EXPECT_TRUE(Texts(CFPlugInFindFactoriesForPlugInType(stringType)).empty());
    CFRelease(plugIn);
    // The factories go with their plug-in.
    EXPECT_TRUE(Texts(CFPlugInFindFactoriesForPlugInType(type)).empty());
    CFRelease(type);
    CFRelease(stringType);
}

// Opens the built plug-in anew for each test. m_Type lists two factories, m_Counter and m_Missing,
// and the function named for m_Missing does not exist; m_Untyped has a working factory that is not
// listed under the type.
class PlugIn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CFURLRef url = URLOf(kPlugIn);
        m_PlugIn = CFPlugInCreate(nullptr, url);
        CFRelease(url);
        ASSERT_NE(nullptr, m_PlugIn);
    }
    void TearDown() override
    {
        // The pointer is null if SetUp failed, since TearDown runs even then, or if the test
        // released the plug-in itself and cleared the member.
        if (m_PlugIn != nullptr)
            CFRelease(m_PlugIn);
        for (CFUUIDRef id : {m_Type, m_Counter, m_Missing, m_Untyped})
            CFRelease(id);
    }

    CFPlugInRef m_PlugIn = nullptr;
    CFUUIDRef m_Type = UUIDOf("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");
    CFUUIDRef m_Counter = UUIDOf("11111111-2222-3333-4444-555555555555");
    CFUUIDRef m_Missing = UUIDOf("0A0A0A0A-0000-0000-0000-000000000002");
    CFUUIDRef m_Untyped = UUIDOf("FFFFFFFF-0000-0000-0000-000000000003");
};

TEST_F(PlugIn, ATypeLeadsToTheFactoryFunctionNamedForIt)
{
    EXPECT_EQ((std::vector<std::string>{"0A0A0A0A-0000-0000-0000-000000000002",
                                        "11111111-2222-3333-4444-555555555555"}),
              Texts(CFPlugInFindFactoriesForPlugInTypeInPlugIn(m_Type, m_PlugIn)));
    CFUUIDRef otherType = UUIDOf("99999999-0000-0000-0000-000000000000");
    EXPECT_TRUE(Texts(CFPlugInFindFactoriesForPlugInType(otherType)).empty()); // its factory is not named
    CFRelease(otherType);
    // Finding factories needs only the information file; the code is loaded when the first
    // instance is asked for.
    EXPECT_FALSE(CFBundleIsExecutableLoaded(m_PlugIn));

    // An instance is an untyped pointer whose meaning the factory settles. Here it points to an
    // int that goes up by one with each call.
    auto* made = static_cast<int*>(CFPlugInInstanceCreate(nullptr, m_Counter, m_Type));
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(CFBundleIsExecutableLoaded(m_PlugIn));
    // Saved before the next call because made points to the live counter; the check is then for a
    // rise of one, whatever the starting value.
    const int count = *made;
    EXPECT_EQ(made, CFPlugInInstanceCreate(nullptr, m_Untyped, m_Type)); // the factory decides
    EXPECT_EQ(count + 1, *made);
    EXPECT_EQ(nullptr, CFPlugInInstanceCreate(nullptr, m_Missing, m_Type)); // no such function
    CFUUIDRef unknown = UUIDOf("12345678-0000-0000-0000-000000000000");
    EXPECT_EQ(nullptr, CFPlugInInstanceCreate(nullptr, unknown, m_Type));
    EXPECT_EQ(nullptr, CFPlugInInstanceCreate(nullptr, nullptr, m_Type));
    CFRelease(unknown);

    // The bundle of an address inside the plug-in's code is the plug-in; other code has none.
    EXPECT_EQ(m_PlugIn, CFStandInBundleGetBundleForAddress(
                            CFBundleGetFunctionPointerForName(m_PlugIn, CFSTR("tqcf_make_counter"))));
    // The instance is data, not code, yet it lies inside the loaded plug-in and so leads to the
    // same bundle.
    EXPECT_EQ(m_PlugIn, CFStandInBundleGetBundleForAddress(made));
    EXPECT_EQ(nullptr, CFStandInBundleGetBundleForAddress(reinterpret_cast<void*>(&std::strlen)));
    EXPECT_EQ(nullptr, CFStandInBundleGetBundleForAddress(nullptr));
}

TEST_F(PlugIn, InstancesKeepTheirPlugInUntilTheLastGoes)
{
    EXPECT_EQ(1, CFGetRetainCount(m_PlugIn));
    CFPlugInAddInstanceForFactory(m_Counter);
    CFPlugInAddInstanceForFactory(m_Counter);
    CFPlugInAddInstanceForFactory(m_Untyped);
    EXPECT_EQ(2, CFStandInPlugInGetInstanceCount(m_Counter));
    EXPECT_EQ(1, CFStandInPlugInGetInstanceCount(m_Untyped));
    EXPECT_EQ(0, CFStandInPlugInGetInstanceCount(m_Missing));
    // One reference from SetUp plus one for each of the three instances: 1 + 3 = 4.
    EXPECT_EQ(4, CFGetRetainCount(m_PlugIn));

    CFRelease(m_PlugIn);
    // Cleared because this reference has been given up; TearDown would otherwise release it a
    // second time.
    m_PlugIn = nullptr;
    // Still there for its instances.
    EXPECT_NE(nullptr, CFBundleGetBundleWithIdentifier(CFSTR("com.trelliq.cfplugin")));
    CFPlugInRemoveInstanceForFactory(m_Counter);
    CFPlugInRemoveInstanceForFactory(m_Untyped);
    // Three instances hold the plug-in at first, and the two removals above leave one. If this
    // extra call were counted, it would take away the reference belonging to the remaining
    // m_Counter instance and the plug-in would vanish too early.
    CFPlugInRemoveInstanceForFactory(m_Untyped); // one too many: ignored
    EXPECT_EQ(1, CFStandInPlugInGetInstanceCount(m_Counter));
    EXPECT_EQ(0, CFStandInPlugInGetInstanceCount(m_Untyped));
    EXPECT_NE(nullptr, CFBundleGetBundleWithIdentifier(CFSTR("com.trelliq.cfplugin")));
    // The last instance goes, and with it the plug-in, its identifier and its factories.
    CFPlugInRemoveInstanceForFactory(m_Counter);
    EXPECT_EQ(nullptr, CFBundleGetBundleWithIdentifier(CFSTR("com.trelliq.cfplugin")));
    EXPECT_EQ(0, CFStandInPlugInGetInstanceCount(m_Counter));
    EXPECT_TRUE(Texts(CFPlugInFindFactoriesForPlugInType(m_Type)).empty());
}

} // namespace
