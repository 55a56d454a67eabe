// The plug-in loader on bundles built here: entry points bound by exact name, framework libraries
// loaded and initialised once per path (failures remembered), bundles through the dictionary module.
#include "tests/hosting/TQPluginFixtures.h"

#include "hosting/shared/components/CZefraInfo.h"
#include "hosting/loader/ZCPluginLoader.h"
#include "hosting/loader/ZUTraceScan.h"

#include "foundation/resources/scope/ZCStResContainer.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <set>
#include <string>

using namespace zxZefraV9_7;
using namespace tq_hosting_test;

namespace
{

// The table keeps all entries under one general function type, so a slot has to be cast back to
// the signature of its entry before it is called.
typedef int (*GetInfoInt)(void* instance, uint32_t selector, int32_t* value, long extra);

const uint32_t kInputs = 0x696E7075;      // 'inpu'
const uint32_t kBuildNumber = 0x62696C64; // 'bild'

// The result runs from 0 to 129: the fixture plug-in fills 88 slots, the chainer build all 129.
size_t BoundSlots(const ZCPluginLoader& loader)
{
    size_t bound = 0;
    for (size_t i = 0; i < ZCZefraAPIFuncPtrs::kNumEntries; ++i)
        bound += loader.GetFuncPtrs().GetSlot(i) != nullptr;
    return bound;
}

// Gives -1 for an empty slot, for an entry that reports an error and for one that leaves the value
// alone. The instance passed is null, so this suits only queries that the fixtures answer without
// an instance.
int AskInt(const ZCPluginLoader& loader, uint32_t selector)
{
    GetInfoInt ask =
        loader.GetFuncPtrs().GetSlotAs<GetInfoInt>(ZCZefraAPIFuncPtrs::eZP_GetPluginInfo_int32_t);
    int32_t value = -1;
    // The expectation records a failure but lets the function go on, so the null test below is
    // still needed before the call.
    EXPECT_NE(ask, nullptr);
    if (ask == nullptr || ask(nullptr, selector, &value, 0) != 0)
        return -1;
    return value;
}

// The client in DictionaryUsers is only there to look things up. With a load function that always
// fails, it has no means of bringing in an item by itself.
int NoLoad(const char*, long, void**)
{
    return -1;
}
int NoUnload(const char*, long, void*)
{
    return 0;
}

// The users of the bundle's item in the library dictionary (0 when it has none).
unsigned long DictionaryUsers(const char* bundle)
{
    Utils::ZCInnerProcessDictionaryClient client(NoLoad, NoUnload, 0);
    // The key has to be spelled just as the loader spells it, prefix and native path included.
    // With any difference the item would not be found and the users would read as 0.
    const std::string key = std::string("LoadBundle: ") + FM::ZCStPath(bundle).GetNativePathString().c_str();
    long refCon = 0;
    unsigned long users = 0;
    client.GetDictionaryItemInfo(key.c_str(), refCon, users);
    return users;
}

class PluginLoaderTest : public PluginBundleTest
{
};

} // namespace

TEST_F(PluginLoaderTest, FixtureBundleLoadsItsFrameworkOnceAndAnswersThroughItsSlots)
{
    ZCPluginLoader first;
    // A loader that holds no bundle has the status -2005, both before its first load and after
    // UnloadPlugin.
    EXPECT_EQ(first.GetLoadStatus(), -2005);
    EXPECT_EQ(BoundSlots(first), 0u);

    ASSERT_EQ(first.LoadPlugin(FM::ZCStPath(TQ_FIXTURE_PLUGIN_BUNDLE)), 0);
    EXPECT_TRUE(first.IsLoaded());
    EXPECT_NE(first.GetNativeDLLRef(), nullptr);
    EXPECT_GE(DictionaryUsers(TQ_FIXTURE_PLUGIN_BUNDLE), 1u);
    EXPECT_EQ(FrameworkCalls(TQ_FIXTURE_ZEFRALIB), 1);
    EXPECT_EQ(FrameworkArgument(TQ_FIXTURE_ZEFRALIB), RM::GetRuntimeEnviron());
    EXPECT_EQ(FrameworkArgument(TQ_FIXTURE_ZEFRALIB), 1);
    EXPECT_EQ(AskInt(first, kInputs), 2);
    EXPECT_EQ(AskInt(first, kBuildNumber), 88);

    // Positions 1-88 bound, the chainer's 89-129 empty; the lower-case name is never taken.
    for (size_t i = 0; i < ZCZefraAPIFuncPtrs::kNumEntries; ++i)
        EXPECT_EQ(first.GetFuncPtrs().GetSlot(i) != nullptr, i < 88) << ZCZefraAPIFuncPtrs::GetEntryName(i);
    // RTLD_NOLOAD gives a handle only when the executable is already in the process, so this also
    // shows that the loader brought it in. The handle adds a reference, which the dlclose below
    // gives back.
    void* executable = dlopen(TQ_FIXTURE_PLUGIN_EXECUTABLE, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(executable, nullptr);
    // The executable exports this name and its lower-case twin, so comparing addresses shows which
    // of the two was bound.
    EXPECT_EQ(reinterpret_cast<void*>(first.GetFuncPtrs().GetSlot(ZCZefraAPIFuncPtrs::eZP_CreateInstance)),
              dlsym(executable, "ZP_CreateInstance"));
    EXPECT_NE(dlsym(executable, "zp_CreateInstance"), nullptr);
    dlclose(executable);
    // The map lists the known names whether or not they are bound: 129 of them, although only 88
    // slots are filled here.
    EXPECT_EQ(first.GetFuncPtrs().GetNameMap().size(), 129u);
    EXPECT_EQ(first.GetFuncPtrs().GetNameMap().count(ZCFixedString<127>("zp_CreateInstance")), 0u);

    // A second loader of the same bundle gets the cached bundle; the library is not initialised again.
    ZCPluginLoader second;
    ASSERT_EQ(second.LoadPlugin(FM::ZCStPath(TQ_FIXTURE_PLUGIN_BUNDLE)), 0);
    EXPECT_EQ(second.GetNativeDLLRef(), first.GetNativeDLLRef());
    EXPECT_EQ(FrameworkCalls(TQ_FIXTURE_ZEFRALIB), 1);
}

// Missing entry points are not a load error. The load answers 0 with no slot bound, so a caller
// has to test a slot before using it.
TEST_F(PluginLoaderTest, BundleWithoutEntryPointsLoadsWithEverySlotEmpty)
{
    ZCPluginLoader loader;
    EXPECT_EQ(loader.LoadPlugin(FM::ZCStPath(TQ_FIXTURE_EMPTY_BUNDLE)), 0);
    EXPECT_TRUE(loader.IsLoaded());
    EXPECT_EQ(BoundSlots(loader), 0u);
}

TEST_F(PluginLoaderTest, UnloadEmptiesTheTableAndANewLoadKeepsNothingOfTheFirstBundle)
{
    ZCPluginLoader loader;
    ASSERT_EQ(loader.LoadPlugin(FM::ZCStPath(TQ_FIXTURE_PLUGIN_BUNDLE)), 0);
    // The 88 addresses are copied out, because the loader's own table is emptied by the unload and
    // can no longer be compared afterwards.
    std::set<ZCZefraAPIFuncPtrs::ZTFuncPtr> firstBundle;
    for (size_t i = 0; i < ZCZefraAPIFuncPtrs::kNumEntries; ++i)
        if (loader.GetFuncPtrs().GetSlot(i) != nullptr)
            firstBundle.insert(loader.GetFuncPtrs().GetSlot(i));

    EXPECT_EQ(loader.UnloadPlugin(), 0);
    EXPECT_EQ(loader.GetLoadStatus(), -2005);
    EXPECT_FALSE(loader.IsLoaded());
    EXPECT_EQ(loader.GetNativeDLLRef(), nullptr);
    EXPECT_EQ(BoundSlots(loader), 0u);

    // The chainer build has no resource container (no bundle extension): it is loaded alone.
    ASSERT_EQ(loader.LoadPlugin(FM::ZCStPath(TQ_FIXTURE_CHAINER_BUNDLE)), 0);
    EXPECT_EQ(BoundSlots(loader), 129u);
    for (size_t i = 0; i < ZCZefraAPIFuncPtrs::kNumEntries; ++i)
        EXPECT_EQ(firstBundle.count(loader.GetFuncPtrs().GetSlot(i)), 0u)
            << ZCZefraAPIFuncPtrs::GetEntryName(i);
    // An answer of 129 instead of 88 shows that the call reaches the new bundle.
    EXPECT_EQ(AskInt(loader, kBuildNumber), 129);
}

TEST_F(PluginLoaderTest, OneFrameworkLibraryReachedByDifferentRelativeFormsLoadsAndInitialisesOnce)
{
    const std::string library = m_Folder / "Lib/TQFixtureZefraLib.so";
    tq_test::CopyFile(TQ_FIXTURE_ZEFRALIB, library, 0755);
    tq_test::MakeFolders(m_Folder / "Sub");
    // The number says how many levels above the bundle the relative path starts. Beside starts in
    // the folder that holds it, and TwoUp goes from Sub one level further up. Inside starts in the
    // bundle itself and leaves it by "..", and Dotted does the same from Sub. All four end at the
    // one file in Lib.
    const std::string bundles[] = {
        MakeBundle(m_Folder.path(), "Beside", InfoXML("Lib/TQFixtureZefraLib.so", 1)),
        MakeBundle(m_Folder / "Sub", "TwoUp", InfoXML("Lib/TQFixtureZefraLib.so", 2)),
        MakeBundle(m_Folder.path(), "Inside", InfoXML("../Lib/TQFixtureZefraLib.so", 0)),
        MakeBundle(m_Folder / "Sub", "Dotted", InfoXML("../Lib/./TQFixtureZefraLib.so", 1)),
    };
    // The list belongs to the whole process and may already hold libraries of earlier tests, so
    // only its growth is checked.
    const size_t known = ZCPluginLoader::GetLibsList().size();
    for (const std::string& bundle : bundles)
    {
        // Each loader is gone before the next one is made, so the count can stay at 1 only if the
        // record of the library outlives the loaders.
        ZCPluginLoader loader;
        EXPECT_EQ(loader.LoadPlugin(FM::ZCStPath(bundle.c_str())), 0) << bundle;
        EXPECT_EQ(FrameworkCalls(library), 1) << bundle;
    }
    // Four spellings add a single entry: the paths have to be brought to one form before they are
    // compared.
    EXPECT_EQ(ZCPluginLoader::GetLibsList().size(), known + 1);
    EXPECT_EQ(FrameworkArgument(library), 1);
}

TEST_F(PluginLoaderTest, MissingFrameworkLibraryFailsEveryBundleThatNamesItWithoutAnotherAttempt)
{
    const std::string library = m_Folder / "Lib/Missing.so";
    ZCPluginLoader first;
    // Nothing exists at the library's path yet. That gives -1012, the code of an invalid
    // description too, and not the -2002 of a file that the system loader refuses.
    EXPECT_EQ(
        first.LoadPlugin(FM::ZCStPath(MakeBundle(m_Folder.path(), "A", InfoXML("Lib/Missing.so")).c_str())),
        -1012);
    EXPECT_EQ(first.GetNativeDLLRef(), nullptr);
    EXPECT_EQ(BoundSlots(first), 0u);

    // A good library now stands at the path, and B is another bundle than A. The failure comes
    // back all the same, so it is remembered for the library's path and not for the bundle.
    tq_test::CopyFile(TQ_FIXTURE_ZEFRALIB, library, 0755);
    ZCPluginLoader second;
    EXPECT_EQ(
        second.LoadPlugin(FM::ZCStPath(MakeBundle(m_Folder.path(), "B", InfoXML("Lib/Missing.so")).c_str())),
        -1012);
    EXPECT_FALSE(IsLoadedInProcess(library));
}

TEST_F(PluginLoaderTest, FrameworkLibraryTheSystemLoaderRefusesFailsWithMinus2002Remembered)
{
    const std::string elf = tq_test::ReadFile(TQ_FIXTURE_ZEFRALIB);
    // Three things that exist at the path but cannot be loaded: plain text, a real library cut off
    // after 256 bytes, and a folder. Existing is what sets them apart from the missing library of
    // the test above.
    struct Case
    {
        const char* name;
        std::string contents; // empty: a folder
    } cases[] = {{"text", "not a shared object\n"}, {"truncated", elf.substr(0, 256)}, {"folder", ""}};
    for (const Case& c : cases)
    {
        const std::string relative = std::string("Bad/") + c.name + ".so";
        if (c.contents.empty())
            tq_test::MakeFolders(m_Folder / relative);
        else
            tq_test::WriteFile(m_Folder / relative, c.contents);
        // The first bundle makes the attempt and the second meets the remembered failure; both
        // have to report the same code.
        for (const char* bundle : {"First", "Second"})
        {
            ZCPluginLoader loader;
            const std::string path =
                MakeBundle(m_Folder.path(), std::string(c.name) + bundle, InfoXML(relative));
            EXPECT_EQ(loader.LoadPlugin(FM::ZCStPath(path.c_str())), -2002) << c.name << " " << bundle;
            EXPECT_EQ(BoundSlots(loader), 0u);
        }
        // Replacing the file by a good library changes nothing: the failure stays for the process.
        if (!c.contents.empty())
        {
            // The folder case is left out here, since a file copy cannot take the place of a
            // folder.
            tq_test::CopyFile(TQ_FIXTURE_ZEFRALIB, m_Folder / relative, 0755);
            ZCPluginLoader loader;
            // A third bundle name makes sure that the answer comes from the library's record and
            // not from a bundle loaded before.
            const std::string path =
                MakeBundle(m_Folder.path(), std::string(c.name) + "Third", InfoXML(relative));
            EXPECT_EQ(loader.LoadPlugin(FM::ZCStPath(path.c_str())), -2002) << c.name;
        }
    }
}

TEST_F(PluginLoaderTest, BundleDescriptionsThatAreMissingOrInvalidLoadNothing)
{
    // A loadable library is in place, so the failures below come from the descriptions alone.
    tq_test::CopyFile(TQ_FIXTURE_ZEFRALIB, m_Folder / "Lib/TQFixtureZefraLib.so", 0755);
    const std::string lib = "Lib/TQFixtureZefraLib.so";
    // Apart from the missing and the unclosed XML, each case breaks one rule. Two company strings
    // are one too few, and an empty one among three fails as well. An API version of 0 and an
    // empty library name are refused too.
    struct Case
    {
        const char* name;
        std::string infoXML; // empty: no "InfoXML" resource
    } cases[] = {
        {"NoInfo", ""},
        {"NotXML", "<ZefraInfo><Versions>"},
        {"TwoCompanyStrings", InfoXML(lib, 1, "<string>a</string><string>b</string>")},
        {"EmptyCompanyString", InfoXML(lib, 1, "<string>a</string><string></string><string>c</string>")},
        {"APIVersionZero", InfoXML(lib, 1, "<string>a</string><string>b</string><string>c</string>",
                                   "<APIVersion>0</APIVersion><InternalVersion>1</InternalVersion>")},
        {"NoLibraryName", InfoXML("", 1)},
    };
    for (const Case& c : cases)
    {
        ZCPluginLoader loader;
        const std::string bundle = MakeBundle(m_Folder.path(), c.name, c.infoXML);
        EXPECT_EQ(loader.LoadPlugin(FM::ZCStPath(bundle.c_str())), -1012) << c.name;
        EXPECT_EQ(loader.GetNativeDLLRef(), nullptr) << c.name;
        EXPECT_EQ(BoundSlots(loader), 0u) << c.name;
        // A refused bundle must leave nothing behind: its executable is not in the process, and
        // the library dictionary has no item for it.
        EXPECT_FALSE(IsLoadedInProcess(bundle + "/Contents/MacOS/" + c.name)) << c.name;
        EXPECT_EQ(DictionaryUsers(bundle.c_str()), 0u) << c.name;
    }
    // Three of the cases name this good library and it still was not loaded, so the description is
    // judged before the library is touched.
    EXPECT_FALSE(IsLoadedInProcess(m_Folder / "Lib/TQFixtureZefraLib.so"));
}

TEST_F(PluginLoaderTest, WithoutTheDictionaryModuleNoBundleLoads)
{
    tq_test::TQTempFolder empty("tq_hosting_nomodule");
    // The folder is a static setting, so it applies to all loaders made from here on and not to a
    // single one. The new folder is empty, so there is no module to find in it.
    Utils::ZCInnerProcessDictionaryClient::SetModuleFolder(FM::ZCStPath(empty.path().c_str()));
    // The chainer bundle needs no framework library and the empty bundle has no entry points, yet
    // both fail with the same -2003 as the full plug-in.
    for (const char* bundle : {TQ_FIXTURE_CHAINER_BUNDLE, TQ_FIXTURE_EMPTY_BUNDLE, TQ_FIXTURE_PLUGIN_BUNDLE})
    {
        ZCPluginLoader loader;
        EXPECT_EQ(loader.LoadPlugin(FM::ZCStPath(bundle)), -2003) << bundle;
        EXPECT_FALSE(loader.IsLoaded());
        EXPECT_EQ(BoundSlots(loader), 0u);
    }
}

TEST_F(PluginLoaderTest, LoadersOfOnePathShareItsReadingOnlyWhileOneHoldsIt)
{
    tq_test::CopyFile(TQ_FIXTURE_ZEFRALIB, m_Folder / "Lib/TQFixtureZefraLib.so", 0755);
    const std::string good = InfoXML("Lib/TQFixtureZefraLib.so");
    const std::string bundle = MakeBundle(m_Folder.path(), "Shared", good);
    // The loader reads the bundle's description from this file. The test rewrites it in place,
    // which lets it tell a fresh reading from a shared one.
    const std::string description = bundle + "/Contents/Resources/InfoXML/1000.xml";
    const FM::ZCStPath path(bundle.c_str());
    {
        // Both holders live in this block, so leaving it gives up the last hold on the path.
        ZCPluginLoader first;
        ASSERT_EQ(first.LoadPlugin(path), 0);
        EXPECT_EQ(ZCPluginLoader::SharedLoadUsers(path), 1u);
        // The description on disk now names a library that is not there: the second loader takes the
        // held load and reads nothing of it.
        tq_test::WriteFile(description, InfoXML("Lib/Gone.so"));
        ZCPluginLoader second;
        ASSERT_EQ(second.LoadPlugin(path), 0);
        EXPECT_EQ(ZCPluginLoader::SharedLoadUsers(path), 2u);
        EXPECT_EQ(second.GetNativeDLLRef(), first.GetNativeDLLRef());
        for (size_t i = 0; i < ZCZefraAPIFuncPtrs::kNumEntries; ++i)
            EXPECT_EQ(second.GetFuncPtrs().GetSlot(i), first.GetFuncPtrs().GetSlot(i))
                << ZCZefraAPIFuncPtrs::GetEntryName(i);
        EXPECT_EQ(second.GetFuncPtrs().GetNameMap(), first.GetFuncPtrs().GetNameMap());

        // Another bundle that fails fails alone; the holders keep theirs.
        ZCPluginLoader broken;
        EXPECT_EQ(broken.LoadPlugin(FM::ZCStPath(MakeBundle(m_Folder.path(), "Broken", "").c_str())), -1012);
        EXPECT_EQ(BoundSlots(broken), 0u);
        first.UnloadPlugin();
        EXPECT_EQ(BoundSlots(first), 0u);
        EXPECT_EQ(first.GetNativeDLLRef(), nullptr);
        EXPECT_EQ(ZCPluginLoader::SharedLoadUsers(path), 1u);
        // The unload took the users from 2 to 1. A call through a slot of the second loader shows
        // that the code behind it is still there.
        EXPECT_EQ(AskInt(second, kInputs), 2);
    }
    // With no loader left holding it, the bundle is read as it now is: its library is missing.
    EXPECT_EQ(ZCPluginLoader::SharedLoadUsers(path), 0u);
    ZCPluginLoader third;
    // The description that names Lib/Gone.so is read only now. The load fails, and the failed
    // loader is not counted as a user of the path.
    EXPECT_EQ(third.LoadPlugin(path), -1012);
    EXPECT_EQ(BoundSlots(third), 0u);
    EXPECT_EQ(ZCPluginLoader::SharedLoadUsers(path), 0u);
    // A failed load is shared with no one: mended, the next loader reads it and loads.
    tq_test::WriteFile(description, good);
    // The failure of Lib/Gone.so is remembered under its own path and does not touch the good
    // library. The third loader still exists but holds nothing, which leaves this one as the only
    // user.
    ZCPluginLoader fourth;
    EXPECT_EQ(fourth.LoadPlugin(path), 0);
    EXPECT_EQ(BoundSlots(fourth), 88u);
    EXPECT_EQ(ZCPluginLoader::SharedLoadUsers(path), 1u);
    // A later success is not passed on to a loader that failed before: it stays empty.
    EXPECT_FALSE(third.IsLoaded());
}

TEST_F(PluginLoaderTest, ReusePluginLoaderKeepsTheLoaderOfThePathAndReplacesAnother)
{
    const unsigned level = GetTraceScanLevel();
    // The trace is compared as a whole below, so the level is set before the capture starts and
    // nothing printed by this call can get into it.
    SetTraceScanLevel(2);
    ZCPluginLoader* loader = nullptr;

    testing::internal::CaptureStdout();
    // The pointer is both input and output. Null gets a new loader, a loader of the same path is
    // kept, and a loader of another path is removed before the new one is created.
    EXPECT_EQ(ZCPluginLoader::ReusePluginLoader(FM::ZCStPath(TQ_FIXTURE_CHAINER_BUNDLE), loader), 0);
    ZCPluginLoader* kept = loader;
    EXPECT_EQ(ZCPluginLoader::ReusePluginLoader(FM::ZCStPath(TQ_FIXTURE_CHAINER_BUNDLE), loader), 0);
    EXPECT_EQ(loader, kept);
    // From this call on, kept must not be used, since the loader it points to has been removed.
    EXPECT_EQ(ZCPluginLoader::ReusePluginLoader(FM::ZCStPath(TQ_FIXTURE_EMPTY_BUNDLE), loader), 0);
    const std::string trace = testing::internal::GetCapturedStdout();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GetPluginPath(), FM::ZCStPath(TQ_FIXTURE_EMPTY_BUNDLE));
    EXPECT_EQ(BoundSlots(*loader), 0u);
    EXPECT_EQ(trace, "\tCreated Plugin loader for: TQFixtureChainer.plugin; err: 0\n"
                     "\tPlugin loader already exists for: TQFixtureChainer.plugin\n"
                     "\tRemoved previous Plugin loader\n"
                     "\tCreated Plugin loader for: TQFixtureEmpty.plugin; err: 0\n");
    // The loader that ReusePluginLoader leaves in the pointer belongs to the caller.
    delete loader;

    // Whatever is printed while the old level is put back is caught and dropped, which keeps it
    // out of the test's own output.
    testing::internal::CaptureStdout();
    SetTraceScanLevel(level);
    testing::internal::GetCapturedStdout();
}

TEST_F(PluginLoaderTest, BundleDescriptionVariantsReadAsTheLoaderSeesThem)
{
    // The Mac name is taken whether it stands first or last, and "MacOS X" counts as well as
    // "Mac". Of two names without an OS the second wins. With a Windows name alone the library
    // name stays empty, which makes the description invalid.
    struct Case
    {
        const char* name;
        std::string body; // children of the root besides valid versions
        bool valid;
        const char* library;
        unsigned companyCount;
    } cases[] = {
        {"OSWinThenMac",
         "<DynamicPluginLibName OS=\"Win\">win.dll</DynamicPluginLibName>"
         "<DynamicPluginLibName OS=\"Mac\">mac.so</DynamicPluginLibName>",
         true, "mac.so", 3},
        {"OSMacThenWin",
         "<DynamicPluginLibName OS=\"MacOS X\">mac.so</DynamicPluginLibName>"
         "<DynamicPluginLibName OS=\"Win\">win.dll</DynamicPluginLibName>",
         true, "mac.so", 3},
        {"Duplicate",
         "<DynamicPluginLibName>first.so</DynamicPluginLibName><DynamicPluginLibName>second.so</"
         "DynamicPluginLibName>",
         true, "second.so", 3},
        {"OnlyWin", "<DynamicPluginLibName OS=\"Win\">win.dll</DynamicPluginLibName>", false, "", 3},
    };
    for (const Case& c : cases)
    {
        // Three strings and five read alike: the count stays 3 and index 2 is still "3", so the
        // fourth and fifth are ignored.
        for (bool fiveStrings : {false, true})
        {
            std::string company = fiveStrings ? "<string>1</string><string>2</string><string>3</string>"
                                                "<string>4</string><string>5</string>"
                                              : "<string>1</string><string>2</string><string>3</string>";
            const std::string bundle = MakeBundle(
                m_Folder.path(), std::string(c.name) + (fiveStrings ? "5" : "3"),
                "<ZefraInfo><Versions><APIVersion>9.7</APIVersion><InternalVersion>2</InternalVersion>"
                "</Versions>" +
                    c.body + "<CompanyInfo>" + company + "</CompanyInfo></ZefraInfo>");
            RM::ZCStResContainer container(FM::ZCStPath(bundle.c_str()), ePermRead, 0);
            ASSERT_TRUE(container.IsValid());
            // The reference comes from container, which is declared before info and so outlives
            // it.
            RM::ZTResContainerType ref = container.GetResContainerRef();
            CZefraInfo info(ref);
            // Reading succeeds even in the case with only a Windows name. Whether the contents can
            // be used is a separate question, answered by IsValidSelf.
            EXPECT_EQ(info.ReadFromResource(ZCFixedString<31>(XinfResType), kXinfResID), 0);
            EXPECT_EQ(info.IsValidSelf(), c.valid) << c.name;
            EXPECT_STREQ(info.GetDynamicPluginLibName().c_str(), c.library) << c.name;
            EXPECT_EQ(info.GetNumCompanyInfo(), c.companyCount) << c.name;
            EXPECT_STREQ(info.GetCompanyInfo(2).c_str(), "3");
            EXPECT_DOUBLE_EQ(info.GetAPIVersion(), 9.7);
            // None of these descriptions gives a level, so 1 is the default: the library's path
            // starts in the folder that holds the bundle.
            EXPECT_EQ(info.GetDynamicPluginLibRelativeLevel(), 1u);
        }
    }
}
