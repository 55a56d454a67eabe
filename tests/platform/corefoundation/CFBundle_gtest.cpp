// Bundles of the CoreFoundation stand-in against the fixture bundle the build makes, and against
// bundle folders made in a temporary folder.
#include <CoreFoundation/CoreFoundation.h>

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Path of the prebuilt fixture bundle, supplied as a string by the build. Tests that only need a
// folder layout make their own with MakeBundle; those that run real code use this one.
const char* const kFixture = TQ_CF_FIXTURE_BUNDLE;

// The caller owns the returned URL and must release it. The folder flag stays true even where the
// tests pass the path of a plain file or of nothing, so a refusal there has to come from what is
// on disk and not from how the URL was made.
CFURLRef URLOf(const std::string& path, bool folder = true)
{
    return CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.c_str()),
                                                   static_cast<CFIndex>(path.size()), folder);
}

std::string PathOf(CFURLRef url)
{
    UInt8 buffer[2048];
    if (url == nullptr || !CFURLGetFileSystemRepresentation(url, TRUE, buffer, sizeof buffer))
        return "<none>";
    return reinterpret_cast<const char*>(buffer);
}

// Only for values that are strings: the cast is unchecked. "<null>" stands for a string with no
// direct UTF-8 pointer, which keeps a null pointer out of std::string.
std::string Text(CFTypeRef value)
{
    const char* p = CFStringGetCStringPtr(static_cast<CFStringRef>(value), kCFStringEncodingUTF8);
    return p != nullptr ? p : "<null>";
}

using tq_test::WriteFile;

void CopyFile(const std::string& from, const std::string& to)
{
    // The execute bits matter for the copied test program, which a shell starts by path.
    tq_test::CopyFile(from, to, 0755);
}

class CFBundleTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test builds paths on a
    // temporary folder that was not made.
    void SetUp() override { ASSERT_TRUE(m_folder.ok()); }
    // A bundle folder with the given Info.plist body (no file when empty).
    std::string MakeBundle(const std::string& name, const std::string& plist)
    {
        std::string folder = m_dir + "/" + name;
        // mkdir makes one level at a time, so the parents come first. The results are not checked;
        // a folder that could not be made shows up later as a failed expectation.
        mkdir(folder.c_str(), 0777);
        mkdir((folder + "/Contents").c_str(), 0777);
        mkdir((folder + "/Contents/MacOS").c_str(), 0777);
        mkdir((folder + "/Contents/Resources").c_str(), 0777);
        if (!plist.empty())
            WriteFile(folder + "/Contents/Info.plist", plist);
        return folder;
    }
    // The entries go in as they are, so they must already be well-formed key and value elements.
    // Plist("") is a valid file with an empty dictionary, which is a different case from
    // MakeBundle's empty body, where no file exists.
    static std::string Plist(const std::string& entries)
    {
        return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>" + entries + "</dict></plist>\n";
    }
    tq_test::TQTempFolder m_folder{"tq_cfbundle"};
    // Initialised from m_folder, so it must stay declared after it.
    const std::string m_dir = m_folder.path();
};

} // namespace

TEST_F(CFBundleTest, OneObjectPerFolderWithCountedReferences)
{
    CFURLRef url = URLOf(kFixture);
    CFBundleRef first = CFBundleCreate(nullptr, url);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CFGetRetainCount(first), 1);
    // The same folder reached through another spelling is the same bundle.
    CFURLRef other = URLOf(std::string(kFixture) + "/Contents/..");
    CFBundleRef second = CFBundleCreate(nullptr, other);
    EXPECT_EQ(second, first);
    EXPECT_EQ(CFGetRetainCount(first), 2);
    CFRelease(second);
    EXPECT_EQ(CFGetRetainCount(first), 1);
    CFRelease(first);
    CFRelease(url);
    CFRelease(other);
}

TEST_F(CFBundleTest, LoadFindUnloadAndLoadAgain)
{
    CFURLRef url = URLOf(kFixture);
    CFBundleRef bundle = CFBundleCreate(nullptr, url);
    ASSERT_NE(bundle, nullptr);
    // Bundles are shared per folder, so this holds only while nobody else in the process has the
    // fixture loaded. Tests that load it therefore have to release it before they end.
    EXPECT_FALSE(CFBundleIsExecutableLoaded(bundle));
    ASSERT_TRUE(CFBundleLoadExecutable(bundle)) << CFStandInBundleGetLoadError(bundle);
    EXPECT_TRUE(CFBundleIsExecutableLoaded(bundle));
    EXPECT_TRUE(CFBundleLoadExecutable(bundle)); // loading twice is harmless

    auto answer =
        reinterpret_cast<int (*)()>(CFBundleGetFunctionPointerForName(bundle, CFSTR("tqcf_fixture_answer")));
    auto count =
        reinterpret_cast<int (*)()>(CFBundleGetFunctionPointerForName(bundle, CFSTR("tqcf_fixture_count")));
    ASSERT_NE(answer, nullptr);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(answer(), 42);
    // The counter lives in the loaded code and goes up by one per call: 1, then 2. That state is
    // what tells a real reload from a second handle on the same image further down.
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(CFBundleGetFunctionPointerForName(bundle, CFSTR("tqcf_fixture_missing")), nullptr);
    EXPECT_EQ(CFBundleGetFunctionPointerForName(bundle, CFSTR("TQCF_FIXTURE_ANSWER")),
              nullptr); // exact name only
    EXPECT_TRUE(CFBundleIsExecutableLoaded(bundle));

    // After this, the answer and count pointers refer to unloaded code and must not be called.
    // That is why count is looked up again before its next use.
    CFBundleUnloadExecutable(bundle);
    EXPECT_FALSE(CFBundleIsExecutableLoaded(bundle));
    // Asking for a function loads the code again, with fresh state.
    count =
        reinterpret_cast<int (*)()>(CFBundleGetFunctionPointerForName(bundle, CFSTR("tqcf_fixture_count")));
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(CFBundleIsExecutableLoaded(bundle));
    // Back to 1 and not 3: the code was really unloaded and its data set up afresh.
    EXPECT_EQ(count(), 1);
    // Released while still loaded, with no unload call first.
    CFRelease(bundle);
    CFRelease(url);
}

TEST_F(CFBundleTest, InformationDictionaryAndURLs)
{
    CFURLRef url = URLOf(kFixture);
    CFBundleRef bundle = CFBundleCreate(nullptr, url);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(Text(CFBundleGetValueForInfoDictionaryKey(bundle, CFSTR("CFBundleShortVersionString"))),
              "1.2.3");
    EXPECT_EQ(Text(CFBundleGetValueForInfoDictionaryKey(bundle, CFSTR("CFBundleVersion"))), "123");
    EXPECT_EQ(Text(CFBundleGetValueForInfoDictionaryKey(bundle, CFSTR("CFBundleGetInfoString"))),
              "Fixture 1.2.3 & friends");
    EXPECT_EQ(Text(CFBundleGetIdentifier(bundle)), "com.trelliq.cffixture");
    EXPECT_EQ(CFBundleGetValueForInfoDictionaryKey(bundle, CFSTR("NoSuchKey")), nullptr);

    char real[4096];
    // The bundle reports its folder with links and dot segments resolved, so the expected paths
    // are built from the resolved fixture path and not from the build's spelling.
    ASSERT_NE(realpath(kFixture, real), nullptr);
    CFURLRef bundleURL = CFBundleCopyBundleURL(bundle);
    CFURLRef executable = CFBundleCopyExecutableURL(bundle);
    CFURLRef resources = CFBundleCopyResourcesDirectoryURL(bundle);
    EXPECT_EQ(PathOf(bundleURL), real);
    EXPECT_EQ(PathOf(executable), std::string(real) + "/Contents/MacOS/TQCFFixture");
    EXPECT_EQ(PathOf(resources), std::string(real) + "/Contents/Resources");
    UInt32 type = 0, creator = 0;
    CFBundleGetPackageInfo(bundle, &type, &creator);
    EXPECT_EQ(type, 0x424E444Cu);    // 'BNDL'
    EXPECT_EQ(creator, 0x54516678u); // 'TQfx'
    // The URLs come from Copy calls and the bundle and its URL from Create calls, so each is ours
    // to release. The values read through the Get calls above are lent and are left alone.
    for (CFTypeRef o : {CFTypeRef(bundleURL), CFTypeRef(executable), CFTypeRef(resources), CFTypeRef(bundle),
                        CFTypeRef(url)})
        CFRelease(o);
}

TEST_F(CFBundleTest, PackageTest)
{
    // One folder and the expected verdict; type is compared only when package is true.
    struct Case
    {
        const char* what;
        std::string folder;
        bool package;
        UInt32 type;
    };
    std::string withPlist =
        MakeBundle("A.bundle", Plist("<key>CFBundlePackageType</key><string>APPL</string>"));
    std::string withPkgInfo = MakeBundle("B.bundle", "");
    // Eight characters: the first four are the type, the last four the creator. The type read back
    // is therefore BNDL, 0x424E444C.
    WriteFile(withPkgInfo + "/Contents/PkgInfo", "BNDLtqtq");
    // With neither a type entry nor a PkgInfo file, the folder still counts as a package and its
    // type falls back to four question marks, 0x3F3F3F3F.
    std::string noCodes = MakeBundle("C.bundle", Plist(""));
    // The dictionary and the plist are never closed and the key has no value, so parsing fails.
    // The next bundle's plist is well formed but has an array at the top. Both folders have the
    // full bundle layout, so the plist alone decides the refusal.
    std::string damaged = MakeBundle("D.bundle", "<plist><dict><key>x</key>");
    std::string topArray = MakeBundle("E.bundle", "<plist><array/></plist>");
    std::string plain = m_dir + "/plain";
    mkdir(plain.c_str(), 0777);
    std::string file = m_dir + "/file.bundle";
    WriteFile(file, "not a folder");
    const Case cases[] = {
        {"Info.plist with a type", withPlist, true, 0x4150504Cu},
        {"PkgInfo only", withPkgInfo, true, 0x424E444Cu},
        {"Info.plist without codes", noCodes, true, 0x3F3F3F3Fu},
        {"damaged Info.plist", damaged, false, 0},
        {"Info.plist without a dict", topArray, false, 0},
        {"plain folder", plain, false, 0},
        {"a file", file, false, 0},
        {"missing", m_dir + "/missing.bundle", false, 0},
    };
    for (const Case& c : cases)
    {
        CFURLRef url = URLOf(c.folder);
        // Reset for each case, so a type left by the previous one cannot pass for this one's.
        UInt32 type = 0;
        EXPECT_EQ(CFBundleGetPackageInfoInDirectory(url, &type, nullptr) != FALSE, c.package) << c.what;
        if (c.package)
        {
            EXPECT_EQ(type, c.type) << c.what;
        }
        CFRelease(url);
    }
    // A null folder is refused, and with both result pointers null nothing may be written through
    // them.
    EXPECT_FALSE(CFBundleGetPackageInfoInDirectory(nullptr, nullptr, nullptr));
}

TEST_F(CFBundleTest, ExecutablesThatCannotBeLoaded)
{
    // No executable at all.
    std::string empty =
        MakeBundle("Empty.bundle", Plist("<key>CFBundleExecutable</key><string>Empty</string>"));
    // An executable that is not a shared object.
    std::string text = MakeBundle("Text.bundle", Plist("<key>CFBundleExecutable</key><string>Text</string>"));
    WriteFile(text + "/Contents/MacOS/Text", "#!/bin/sh\necho hello\n");
    // A name that would leave the MacOS folder.
    std::string escape =
        MakeBundle("Escape.bundle", Plist("<key>CFBundleExecutable</key><string>../x</string>"));
    for (const std::string& folder : {empty, text, escape})
    {
        CFURLRef url = URLOf(folder);
        CFBundleRef bundle = CFBundleCreate(nullptr, url);
        // Creating a bundle does not depend on its executable; the three faults appear only when
        // the code is asked for.
        ASSERT_NE(bundle, nullptr) << folder;
        EXPECT_FALSE(CFBundleLoadExecutable(bundle)) << folder;
        EXPECT_STRNE(CFStandInBundleGetLoadError(bundle), "") << folder;
        EXPECT_FALSE(CFBundleIsExecutableLoaded(bundle));
        // A lookup tries to load the code itself, so it has to fail just as the explicit load did.
        EXPECT_EQ(CFBundleGetFunctionPointerForName(bundle, CFSTR("main")), nullptr);
        // The URL depends on a usable file being found and not on whether it can be loaded: the
        // text file has one, the missing and the escaping names have none.
        CFURLRef exe = CFBundleCopyExecutableURL(bundle);
        if (folder == text)
            EXPECT_EQ(PathOf(exe), folder + "/Contents/MacOS/Text");
        else
            EXPECT_EQ(exe, nullptr) << folder;
        CFRelease(exe);
        CFRelease(bundle);
        CFRelease(url);
    }
}

// Without an Info.plist the executable's name comes from the folder's name less its extension:
// Thing.bundle gives Contents/MacOS/Thing. The lookup also loads the code, as no load call comes
// before it.
TEST_F(CFBundleTest, ExecutableNamedAfterTheFolderWithoutInfoPlist)
{
    std::string folder = MakeBundle("Thing.bundle", "");
    CopyFile(std::string(kFixture) + "/Contents/MacOS/TQCFFixture", folder + "/Contents/MacOS/Thing");
    CFURLRef url = URLOf(folder);
    CFBundleRef bundle = CFBundleCreate(nullptr, url);
    ASSERT_NE(bundle, nullptr);
    auto answer =
        reinterpret_cast<int (*)()>(CFBundleGetFunctionPointerForName(bundle, CFSTR("tqcf_fixture_answer")));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    CFRelease(bundle);
    CFRelease(url);
}

TEST_F(CFBundleTest, NoBundleForMissingFoldersFilesAndNull)
{
    std::string file = m_dir + "/file.bundle";
    WriteFile(file, "x");
    // The second path has the bundle extension but is a regular file, so the extension alone must
    // not be enough.
    for (const std::string& path : {m_dir + "/missing.bundle", file})
    {
        CFURLRef url = URLOf(path);
        EXPECT_EQ(CFBundleCreate(nullptr, url), nullptr) << path;
        CFRelease(url);
    }
    EXPECT_EQ(CFBundleCreate(nullptr, nullptr), nullptr);
    EXPECT_FALSE(CFBundleLoadExecutable(nullptr));
    EXPECT_EQ(CFBundleGetFunctionPointerForName(nullptr, CFSTR("x")), nullptr);
}

TEST_F(CFBundleTest, ResourceURLsOfType)
{
    std::string folder = MakeBundle("R.bundle", Plist(""));
    std::string res = folder + "/Contents/Resources";
    // b is written before a, while the result below is expected as a, then b: the list is sorted
    // by name and does not follow the order of creation.
    WriteFile(res + "/b.rsrc", "b");
    WriteFile(res + "/a.rsrc", "a");
    WriteFile(res + "/c.txt", "c");
    WriteFile(res + "/rsrc", "no extension");
    mkdir((res + "/sub").c_str(), 0777);
    WriteFile(res + "/sub/d.rsrc", "d");
    CFURLRef url = URLOf(folder);
    CFBundleRef bundle = CFBundleCreate(nullptr, url);
    ASSERT_NE(bundle, nullptr);
    CFArrayRef top = CFBundleCopyResourceURLsOfType(bundle, CFSTR("rsrc"), nullptr);
    // Two of the five files match. c.txt has another extension, the file named rsrc has none, and
    // sub/d.rsrc is left out because subfolders are not searched unless named.
    ASSERT_EQ(CFArrayGetCount(top), 2);
    EXPECT_EQ(PathOf(static_cast<CFURLRef>(CFArrayGetValueAtIndex(top, 0))), res + "/a.rsrc");
    EXPECT_EQ(PathOf(static_cast<CFURLRef>(CFArrayGetValueAtIndex(top, 1))), res + "/b.rsrc");
    EXPECT_EQ(CFArrayGetValueAtIndex(top, 2), nullptr);
    CFArrayRef sub = CFBundleCopyResourceURLsOfType(bundle, CFSTR("rsrc"), CFSTR("sub"));
    ASSERT_EQ(CFArrayGetCount(sub), 1);
    CFArrayRef none = CFBundleCopyResourceURLsOfType(bundle, CFSTR("rsrc"), CFSTR("nothing"));
    // A subfolder that does not exist gives an empty array, not null, so callers can count the
    // result without a check.
    EXPECT_EQ(CFArrayGetCount(none), 0);
    CFURLRef one = CFBundleCopyResourceURL(bundle, CFSTR("c"), CFSTR("txt"), nullptr);
    EXPECT_EQ(PathOf(one), res + "/c.txt");
    EXPECT_EQ(CFBundleCopyResourceURL(bundle, CFSTR("zz"), CFSTR("txt"), nullptr), nullptr);
    for (CFTypeRef o :
         {CFTypeRef(top), CFTypeRef(sub), CFTypeRef(none), CFTypeRef(one), CFTypeRef(bundle), CFTypeRef(url)})
        CFRelease(o);
}

// Eight threads each create and release the same bundle 2000 times. Every pair should cancel out,
// so a retain or release lost in a race leaves the final count off from 1.
TEST_F(CFBundleTest, ConcurrentCreateAndReleaseKeepTheCount)
{
    CFURLRef url = URLOf(kFixture);
    // Held throughout, so the threads share one live object and its count never properly reaches
    // zero while they run.
    CFBundleRef held = CFBundleCreate(nullptr, url);
    ASSERT_NE(held, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back(
            [url]
            {
                for (int i = 0; i < 2000; ++i)
                {
                    CFBundleRef b = CFBundleCreate(nullptr, url);
                    CFRelease(b);
                }
            });
    // All threads must finish before the count is read and before the URL they share is released.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(CFGetRetainCount(held), 1);
    CFRelease(held);
    CFRelease(url);
}

// Run only by MainBundleOfAProgramInsideABundle, in a copy of this program placed inside a bundle.
TEST(CFBundleMainChild, DISABLED_ReportMainBundle)
{
    // Set by the parent test in the child's command line. Running the disabled tests by hand
    // without it fails here before anything is written.
    const char* report = std::getenv("TQ_CF_MAIN_BUNDLE_REPORT");
    ASSERT_NE(report, nullptr);
    // The main bundle is lent and is not released; the copied URL is.
    CFURLRef url = CFBundleCopyBundleURL(CFBundleGetMainBundle());
    WriteFile(report, PathOf(url));
    CFRelease(url);
}

TEST_F(CFBundleTest, MainBundleOfAPlainProgramIsItsFolder)
{
    CFBundleRef main = CFBundleGetMainBundle();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(CFBundleGetMainBundle(), main);
    char exe[4096];
    // readlink does not terminate its result, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    std::string program(exe, static_cast<size_t>(n));
    CFURLRef url = CFBundleCopyBundleURL(main);
    // A program outside any bundle has its own folder as main bundle: /a/b/prog gives /a/b.
    EXPECT_EQ(PathOf(url), program.substr(0, program.rfind('/')));
    CFURLRef executable = CFBundleCopyExecutableURL(main);
    EXPECT_EQ(PathOf(executable), program);
    EXPECT_TRUE(CFBundleIsExecutableLoaded(main));
    // malloc is normally defined by the C library and not by this program, so the lookup in the
    // main bundle has to reach the libraries loaded with it.
    EXPECT_NE(CFBundleGetFunctionPointerForName(main, CFSTR("malloc")), nullptr);
    CFRelease(main); // a lent reference released by mistake must not free it
    CFRelease(main);
    EXPECT_EQ(CFBundleGetMainBundle(), main);
    EXPECT_TRUE(CFBundleIsExecutableLoaded(main));
    CFRelease(url);
    CFRelease(executable);
}

// A process has one main bundle, fixed by where its program lies, so this needs a second process:
// the test program is copied into a bundle, started there with just the reporting test, and its
// answer is read from a file.
TEST_F(CFBundleTest, MainBundleOfAProgramInsideABundle)
{
    std::string app = MakeBundle("Probe.app", Plist("<key>CFBundleExecutable</key><string>Probe</string>"));
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    CopyFile(std::string(exe, static_cast<size_t>(n)), app + "/Contents/MacOS/Probe");
    std::string report = m_dir + "/report.txt";
    // The single quotes keep paths with spaces whole. The filter must match the child test's name
    // exactly, and the extra flag is needed because that test is disabled.
    std::string command = "TQ_CF_MAIN_BUNDLE_REPORT='" + report + "' '" + app +
                          "/Contents/MacOS/Probe' --gtest_also_run_disabled_tests "
                          "--gtest_filter=CFBundleMainChild.DISABLED_ReportMainBundle >/dev/null";
    // Zero means that the child started and its test passed, so the report is worth reading.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string seen = tq_test::ReadFile(report);
    // The answer must be the outer .app folder, not the MacOS folder that holds the program.
    EXPECT_EQ(seen, app);
}
