// ZCBundle and the bundle utilities on the test bundle the build makes, with and without the library
// dictionary.
#include "foundation/bundles/ZCBundle.h"
#include "foundation/bundles/ZCInnerProcessDictionaryClient.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/bundles/ZUBundleUtils.h"

#include "tests/foundation/fixtures/TQDictionaryModule.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <CoreFoundation/CoreFoundation.h>

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>

using namespace zxZefraV9_7;
using Utils::ZCBundle;
using Utils::ZCInnerProcessDictionaryClient;

namespace
{

// Loads a small test bundle through ZCBundle and the free functions in Utils, and checks sharing,
// failure codes, paths and version strings. A cached load is recorded in the dictionary module
// under a key made from the bundle's path, so a test can open a dictionary client of its own and
// read how many users that key has. For this the module folder has to be set before a cached load,
// which the fixture class does. The bundle's code keeps a call counter: if it continues, the code
// stayed in memory, and if it restarts at 1, the code was loaded anew.
const FM::ZCStPath& Fixture()
{
    static const FM::ZCStPath path(TQ_FIXTURE_BUNDLE);
    return path;
}

typedef int (*CountFunc)();

// Gives null when the lookup fails, so check the result before calling it. The pointer leads into
// the bundle's code and must not be kept beyond the unload that removes it; the tests look it up
// again for each bundle.
CountFunc CountOf(const ZCBundle& bundle)
{
    return reinterpret_cast<CountFunc>(bundle.GetFunctionPointerForName("tq_fixture_bundle_count"));
}

// Has to match, character for character, the key under which a cached load files its item. With
// any other text Users() would find nothing and report 0 while bundles are still loaded.
std::string Key()
{
    return std::string("LoadBundle: ") + Fixture().GetNativePathString().c_str();
}

// A client cannot be built without callbacks, but these tests only query through it. Should an
// item be requested after all, this reports failure and leaves the output untouched, so no made-up
// value can enter the dictionary.
int NoLoad(const char*, long, void**)
{
    return -1;
}
int NoUnload(const char*, long, void*)
{
    return 0;
}

class BundleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a missing test bundle
        // shows up here and not as a series of confusing load errors.
        ASSERT_TRUE(Fixture().IsValid());
        ZCInnerProcessDictionaryClient::SetModuleFolder(FM::ZCStPath(TQDictionaryModuleFolder().c_str()));
    }
    // The module folder is a static setting shared by the whole process. Without this reset the
    // next test would inherit it.
    void TearDown() override { ZCInnerProcessDictionaryClient::SetModuleFolder(FM::ZCStPath()); }

    // The number of users of the fixture's dictionary item (0 when there is none).
    unsigned long Users()
    {
        ZCInnerProcessDictionaryClient client(NoLoad, NoUnload, 0);
        long refCon = 0;
        unsigned long users = 0;
        // The status is ignored because a missing key is a normal answer here: users then remains
        // 0, which is what the tests expect after the last unload.
        client.GetDictionaryItemInfo(Key().c_str(), refCon, users);
        return users;
    }
};

} // namespace

TEST_F(BundleTest, CachedBundlesShareOneReferenceUntilTheLastUnload)
{
    ZCBundle first;
    ZCBundle second;
    // -2005 is the state of a bundle that holds nothing, both before its first load and after an
    // unload.
    EXPECT_EQ(first.GetState(), -2005);
    EXPECT_FALSE(first.IsLoaded());
    ASSERT_EQ(first.Load(Fixture()), eNoErr);
    ASSERT_EQ(second.Load(Fixture()), eNoErr);
    EXPECT_TRUE(first.IsLoaded());
    EXPECT_EQ(first.GetNativeDLLRef(), second.GetNativeDLLRef());
    // Two loads of one path make one dictionary item with two users, which is why both bundles
    // return the same native reference.
    EXPECT_EQ(Users(), 2u);

    CountFunc count = CountOf(first);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(CountOf(second)(), 2); // the same loaded code

    // Takes the users from 2 to 1. This bundle forgets its reference at once, but the code has to
    // stay because the second bundle still uses it.
    EXPECT_EQ(first.Unload(), eNoErr);
    EXPECT_EQ(first.GetState(), -2005);
    EXPECT_EQ(first.GetNativeDLLRef(), nullptr);
    EXPECT_EQ(Users(), 1u);
    ASSERT_TRUE(second.IsLoaded());
    ASSERT_NE(CountOf(second), nullptr);
    EXPECT_EQ(CountOf(second)(), 3); // still the same, still loaded

    EXPECT_EQ(second.Unload(), eNoErr);
    EXPECT_EQ(Users(), 0u);
    // With its last user gone the code was unloaded: a new load starts afresh.
    ZCBundle third;
    ASSERT_EQ(third.Load(Fixture()), eNoErr);
    // The counter stood at 3. Getting 1 and not 4 shows that the code's static data was set up
    // again.
    EXPECT_EQ(CountOf(third)(), 1);
}

TEST_F(BundleTest, CachingWithoutTheDictionaryModule)
{
    tq_test::TQTempFolder empty;
    // The folder exists but holds no module, so the dictionary's functions cannot be bound and the
    // cached load reports eFuncPoinerNotFound, although the bundle itself is fine.
    ZCInnerProcessDictionaryClient::SetModuleFolder(FM::ZCStPath(empty.path().c_str()));
    ZCBundle bundle;
    EXPECT_EQ(bundle.Load(Fixture()), eFuncPoinerNotFound);
    EXPECT_FALSE(bundle.IsLoaded());
    EXPECT_EQ(bundle.GetNativeDLLRef(), nullptr);
    EXPECT_EQ(bundle.GetFunctionPointerForName("tq_fixture_bundle_answer"), nullptr);
    // With caching on, unloading goes through the dictionary too and meets the same error. The
    // bundle still returns to its empty state.
    EXPECT_EQ(bundle.Unload(), eFuncPoinerNotFound);
    EXPECT_EQ(bundle.GetState(), -2005);

    // Without caching the same bundle loads by itself.
    bundle.SetUseCaching(false);
    // The module folder still points to the empty folder, so success here proves that a direct
    // load does not need the dictionary. It also shows that a bundle can be used again after a
    // failed load.
    ASSERT_EQ(bundle.Load(Fixture()), eNoErr);
    auto answer = reinterpret_cast<int (*)()>(bundle.GetFunctionPointerForName("tq_fixture_bundle_answer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 4711);
}

TEST_F(BundleTest, MissingFunctionLeavesTheBundleLoaded)
{
    ZCBundle bundle;
    ASSERT_EQ(bundle.Load(Fixture()), eNoErr);
    EXPECT_EQ(bundle.GetFunctionPointerForName("tq_fixture_bundle_missing"), nullptr);
    EXPECT_EQ(bundle.GetFunctionPointerForName("TQ_FIXTURE_BUNDLE_ANSWER"), nullptr);
    EXPECT_EQ(bundle.GetFunctionPointerForName(nullptr), nullptr);
    EXPECT_TRUE(bundle.IsLoaded());
    // A failed lookup is answered by null alone. It does not overwrite the bundle's state, so the
    // next lookup works as before.
    EXPECT_EQ(bundle.GetState(), eNoErr);
    EXPECT_NE(bundle.GetFunctionPointerForName("tq_fixture_bundle_answer"), nullptr);
}

TEST_F(BundleTest, UnloadWithoutReleaseKeepsTheCodeLoaded)
{
    ZCBundle bundle;
    bundle.SetUseCaching(false);
    bundle.SetReleaseAfterUser(false);
    ASSERT_EQ(bundle.Load(Fixture()), eNoErr);
    // Must be fetched before Unload(), which clears the bundle's own copy. Afterwards this is the
    // only handle the test has on the code that stays loaded.
    CFBundleRef ref = static_cast<CFBundleRef>(bundle.GetNativeDLLRef());
    EXPECT_EQ(bundle.Unload(), eNoErr);
    EXPECT_EQ(bundle.GetState(), -2005);
    EXPECT_EQ(bundle.GetNativeDLLRef(), nullptr);
    EXPECT_TRUE(CFBundleIsExecutableLoaded(ref));
    // The process keeps it; this test gives it back so that others start clean.
    CFBundleUnloadExecutable(ref);
    // Comes after the executable is unloaded, because the reference may not be used once it has
    // been given up.
    CFRelease(ref);
}

TEST_F(BundleTest, BundlesThatCannotBeLoaded)
{
    tq_test::TQTempFolder folder;
    const std::string broken = folder / "Broken.bundle";
    // The property list names an executable that exists, so the load gets as far as opening it and
    // fails with eDLLLoadingFailed. Without that file the case would not reach the loader.
    tq_test::WriteFile(broken + "/Contents/Info.plist",
                       "<plist><dict><key>CFBundleExecutable</key><string>Broken</string></dict></plist>");
    tq_test::WriteFile(broken + "/Contents/MacOS/Broken", "not a shared object");
    struct Case
    {
        const char* what;
        std::string path;
        bool caching;
        ZTErr expected;
    };
    // Each failure is tried in both modes and must give the same code. In cached mode the error
    // arises inside the load callback and has to come back through the dictionary unchanged.
    const Case cases[] = {
        {"missing, cached", folder / "Missing.bundle", true, -2006},
        {"missing, direct", folder / "Missing.bundle", false, -2006},
        {"executable no ELF, cached", broken, true, eDLLLoadingFailed},
        {"executable no ELF, direct", broken, false, eDLLLoadingFailed},
    };
    for (const Case& c : cases)
    {
        ZCBundle bundle;
        bundle.SetUseCaching(c.caching);
        EXPECT_EQ(bundle.Load(FM::ZCStPath(c.path.c_str())), c.expected) << c.what;
        EXPECT_FALSE(bundle.IsLoaded()) << c.what;
        if (c.caching)
        {
            // A failed load leaves nothing in the dictionary and no bundle behind.
            EXPECT_EQ(bundle.GetNativeDLLRef(), nullptr) << c.what;
            ZCInnerProcessDictionaryClient client(NoLoad, NoUnload, 0);
            long refCon = 0;
            unsigned long users = 0;
            std::string key = "LoadBundle: " + c.path;
            EXPECT_NE(client.GetDictionaryItemInfo(key.c_str(), refCon, users), eNoErr) << c.what;
        }
    }
}

TEST_F(BundleTest, ExecutableAndBundlePaths)
{
    ZCBundle bundle;
    ASSERT_EQ(bundle.Load(Fixture()), eNoErr);
    FM::ZCStPath executable;
    ASSERT_EQ(bundle.GetExecutablePath(executable), eNoErr);
    EXPECT_EQ(std::string(executable.c_str()), std::string(Fixture().c_str()) + "/Contents/MacOS/TQFixture");

    char real[4096];
    // The path of an open bundle comes back with links resolved, so it is compared with realpath()
    // and not with the path used for loading. The buffer has 4096 bytes because realpath() needs
    // PATH_MAX of them, which is 4096 on Linux.
    ASSERT_NE(realpath(TQ_FIXTURE_BUNDLE, real), nullptr);
    FM::ZCStPath open;
    EXPECT_EQ(Utils::GetPathToOpenDLL(bundle.GetNativeDLLRef(), open), eNoErr);
    EXPECT_STREQ(open.c_str(), real);
    // Starts with a recognizable path to show that a failed call leaves the output as it was.
    FM::ZCStPath unchanged("/kept");
    EXPECT_EQ(Utils::GetPathToOpenDLL(nullptr, unchanged), eGenericErr);
    EXPECT_STREQ(unchanged.c_str(), "/kept");

    FM::ZCStPath application;
    EXPECT_EQ(Utils::GetPathToCurrentApplication(application), eNoErr);
    char exe[4096];
    // readlink() adds no terminating zero and returns the length, so the string is built from n.
    // The expected result is the folder, not the program: /a/b/prog gives /a/b.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    std::string program(exe, static_cast<size_t>(n));
    EXPECT_EQ(std::string(application.c_str()), program.substr(0, program.rfind('/')));

    EXPECT_TRUE(Utils::IsBundle(Fixture()));
    EXPECT_FALSE(Utils::IsBundle(FM::ZCStPath(program.substr(0, program.rfind('/')).c_str())));
    EXPECT_FALSE(Utils::IsBundle(FM::ZCStPath("/nonexistent/X.bundle")));
}

TEST_F(BundleTest, BundleOfACodeAddress)
{
    ZCBundle bundle;
    ASSERT_EQ(bundle.Load(Fixture()), eNoErr);
    void* function = bundle.GetFunctionPointerForName("tq_fixture_bundle_answer");
    ASSERT_NE(function, nullptr);
    Utils::ZTNativeDLLRefType found = nullptr;
    ASSERT_EQ(Utils::GetNativeDLLRefOfFunction(function, found), eNoErr);
    EXPECT_EQ(found, bundle.GetNativeDLLRef()); // one bundle object per folder
    // The search hands out a reference with a retain of its own, even though the object is the one
    // the bundle already holds. Without this call its count would remain one too high.
    Utils::ReduceDLLRetainCount(found);

    // A function of the C library lies in no bundle: the search ends at the root folder.
    found = reinterpret_cast<void*>(1);
    EXPECT_EQ(Utils::GetNativeDLLRefOfFunction(dlsym(RTLD_DEFAULT, "strlen"), found), eDLLNotFound);
    EXPECT_EQ(found, nullptr);
    // So does the test program itself, and an address in no image at all.
    EXPECT_EQ(Utils::GetNativeDLLRefOfFunction(reinterpret_cast<const void*>(&Fixture), found), eDLLNotFound);
    int local = 0;
    EXPECT_EQ(Utils::GetNativeDLLRefOfFunction(&local, found), eDLLNotFound);
    EXPECT_EQ(found, nullptr);
}

TEST_F(BundleTest, VersionStrings)
{
    tq_test::TQTempFolder folder;
    auto bundleWith = [&](const std::string& name, const std::string& entries)
    {
        std::string path = folder / name;
        tq_test::WriteFile(path + "/Contents/Info.plist", "<plist><dict>" + entries + "</dict></plist>");
        return path;
    };
    const std::string versionOnly = bundleWith("V.bundle", "<key>CFBundleVersion</key><string>7</string>");
    const std::string none = bundleWith("N.bundle", "");
    const std::string accented =
        bundleWith("A.bundle", "<key>CFBundleShortVersionString</key><string>1.0 \xC3\xA9t\xC3\xA9</string>");
    struct Case
    {
        const char* what;
        std::string path;
        bool shortVersion;
        ZTErr result;
        const char* text;
    };
    // Three outcomes differ in detail: a bundle without any version keeps "previous" and still
    // succeeds, text that cannot be converted succeeds but empties the output, and a missing
    // bundle fails and keeps "previous". CFBundleVersion serves as fallback for both kinds of
    // request, hence "7" twice.
    const Case cases[] = {
        {"short", Fixture().c_str(), true, eNoErr, "2.5.1"},
        {"get-info", Fixture().c_str(), false, eNoErr, "TQFixture 2.5.1, test bundle"},
        {"falls back to the version, short", versionOnly, true, eNoErr, "7"},
        {"falls back to the version, long", versionOnly, false, eNoErr, "7"},
        {"no value keeps the output", none, true, eNoErr, "previous"},
        {"not available as Mac Roman", accented, true, eNoErr, ""},
        {"no bundle", folder / "Missing.bundle", true, eGenericErr, "previous"},
    };
    for (const Case& c : cases)
    {
        ZCFixedString<63> out("previous");
        EXPECT_EQ(Utils::GetVersionString(FM::ZCStPath(c.path.c_str()), out, c.shortVersion), c.result)
            << c.what;
        EXPECT_STREQ(out.c_str(), c.text) << c.what;
    }
}

TEST_F(BundleTest, BundleReferencesFromPaths)
{
    Utils::ZTNativeDLLRefType ref = nullptr;
    ASSERT_EQ(Utils::CreateBundleFromPath(Fixture(), ref), eNoErr);
    EXPECT_EQ(Utils::GetDLLRetainCount(ref), 1);
    Utils::ZTNativeDLLRefType again = nullptr;
    // Asking again for the same folder returns the same object with one more retain, so the count
    // goes from 1 to 2. Each successful call needs its own ReduceDLLRetainCount().
    ASSERT_EQ(Utils::CreateBundleFromPath(Fixture(), again), eNoErr);
    EXPECT_EQ(again, ref);
    EXPECT_EQ(Utils::GetDLLRetainCount(ref), 2);
    Utils::ReduceDLLRetainCount(again);
    EXPECT_EQ(Utils::GetDLLRetainCount(ref), 1);
    EXPECT_FALSE(CFBundleIsExecutableLoaded(static_cast<CFBundleRef>(ref))); // made without loading code
    Utils::ReduceDLLRetainCount(ref);

    tq_test::TQTempFolder folder;
    // A plain file with the bundle extension: the name alone is not enough, and the reference
    // comes back null.
    tq_test::WriteFile(folder / "file.bundle", "x");
    EXPECT_EQ(Utils::CreateBundleFromPath(FM::ZCStPath((folder / "file.bundle").c_str()), ref),
              eMemNullPointer);
    EXPECT_EQ(ref, nullptr);
    EXPECT_NE(Utils::CreateBundleFromPath(FM::ZCStPath(), ref), eNoErr);
    EXPECT_EQ(Utils::GetDLLRetainCount(nullptr), 0);
}

TEST_F(BundleTest, FrameworkBundles)
{
    EXPECT_EQ(Utils::LoadFrameworkBundle("X.framework", nullptr), -50);
    // A non-null start shows that a failed call resets the reference. The call above passes no
    // place for a result at all and is refused with -50.
    Utils::ZTNativeDLLRefType ref = reinterpret_cast<void*>(1);
    EXPECT_NE(Utils::LoadFrameworkBundle("TrelliqNoSuchThing.framework", &ref), eNoErr);
    EXPECT_EQ(ref, nullptr);
}
