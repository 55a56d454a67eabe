// The static values of the hosting, view and foundation units: their starting values, read before
// anything in the process has touched them (ctest runs every case in a process of its own, and the
// first case of the program reads them when the whole program runs), and what the code that reads
// or changes them does with them.
#include "tests/hosting/TQPluginFixtures.h"
#include "tests/hosting/gui/TQGLPluginBundle.h"

#include "foundation/base/ZCFixedString.h"
#include "foundation/resources/records/ZSResConvertFuncs.h"
#include "foundation/xml/serial/ZUXMLResource.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "hosting/shared/components/CZefraInfo.h"
#include "hosting/shared/components/ZefraComponentInfo.h"
#include "hosting/gui/ZCOpenGLMaster.h"
#include "hosting/gui/ZCPluginGraphica.h"
#include "hosting/gui/ZUOGLConfig.h"
#include "hosting/instances/ZCChainerInstanceProxy.h"
#include "hosting/loader/ZCPluginLoader.h"
#include "hosting/loader/ZUTraceScan.h"
#include "hosting/memory/ZUTraceProcessMemory.h"
#include "hosting/scanning/OnlyBundles.h"
#include "hosting/views/carbon/ZCHIPluginView.h"
#include "hosting/views/events/ZUKeyCodes.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

using namespace zxZefraV9_7;
using namespace tq_hosting_test;

namespace
{

// The plug-in API's key codes 0 to 47 with their macOS virtual key codes; 0 where there is no key.
const uint16_t kMacKeyOfApiKey[48] = {
    0,   53,  51,  48, 36,  71, 76, 126, 125, 123, 124, 114, 115, 116, 121, 117, // none .. Forward Delete
    119, 122, 120, 99, 118, 96, 97, 98,  100, 101, 109, 103, 111, 105, 107, 113, // End, F1 .. F15
    82,  83,  84,  85, 86,  87, 88, 89,  91,  92,  49,                           // keypad 0 .. 9, Space
    0,   0,   0,   0,  0};

// The API key code a macOS key code gives back: the table above read backwards, and the second
// Enter key (52) as Enter (6).
int32_t ApiKeyOfMacKey(unsigned macKey)
{
    // Handled ahead of the table because entry 6 holds 76: both 52 and 76 lead to 6, so the
    // mapping cannot be turned round one to one.
    if (macKey == 52)
        return 6;
    // Zero marks an empty entry in the table but is also a real macOS code. Without the macKey
    // test, code 0 would match the first empty entry and come back as 43.
    for (int api = 1; api < 48; ++api)
        if (macKey != 0 && kMacKeyOfApiKey[api] == macKey)
            return api;
    return 0;
}

std::string Text(CFStringRef string)
{
    // CFStringGetCStringPtr may return null even for a valid string, when it has no direct pointer
    // to give. That case reads "(null)" just like a null reference.
    const char* text = string ? CFStringGetCStringPtr(string, kCFStringEncodingUTF8) : nullptr;
    return text ? text : "(null)";
}

// A selector code as its four characters in quotes, or as its number when it is no printable code.
std::string Code(uint32_t code)
{
    // The highest byte comes first, so 0x746F756F reads 'touo'. A code such as 1 has zero bytes,
    // fails the printable test and is written as "1". Bytes above 0x7F are refused whether char is
    // signed or not.
    const char text[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    for (char c : text)
        if (c < 0x20 || c > 0x7E)
            return std::to_string(code);
    return "'" + std::string(text, 4) + "'";
}

std::string Pointer(const void* p)
{
    // Addresses differ from run to run, so the tables compare just whether there is one.
    return p ? "set" : "null";
}

} // namespace

// First in the program: when it runs as a whole, nothing has touched a static before this case.
TEST(HostingStaticsAtLoad, EveryStartingValue)
{
    // The folders must exist before the rows are built, since the file filter runs while the array
    // is being filled. "Plain" has no Info.plist, and "No.bundle" is not created at all.
    tq_test::TQTempFolder folder("tq_statics");
    const std::string bundle = folder / "Some.bundle";
    tq_test::WriteFile(bundle + "/Contents/Info.plist", "<plist version=\"1.0\"><dict/></plist>\n");
    tq_test::MakeFolders(folder / "Plain");
    const RM::ZSResConvertFuncs& xml = XML::GetXMLResConvertFuncs();

    // Values are kept as text so that numbers, strings, codes and pointers fit one table. The
    // initialisers run in order: a loader is made for the load mode row before the library list is
    // counted, so the "0" there also shows that making a loader adds no entry.
    struct Row
    {
        const char* name;
        std::string value;
        std::string expected;
    } rows[] = {
        {"ZCPluginGraphica::kDefaultIdleInterval", std::to_string(ZCPluginGraphica::kDefaultIdleInterval),
         "40"},
        {"ZCOpenGLMaster::singletonOpenGLMaster",
         Pointer(zxOGL::Config::ZCOpenGLMaster::singletonOpenGLMaster), "null"},
        {"zxOGL::Config::GetMaster", Pointer(zxOGL::Config::GetMaster()), "null"},
        {"ZCHIPluginView::sZefraHIViewClassID", Text(PVM::ZCHIPluginView::sZefraHIViewClassID), "(null)"},
        {"ZCPluginLoader::globalLoadMode", std::to_string(ZCPluginLoader::globalLoadMode), "2"},
        {"a new loader's load mode", std::to_string(ZCPluginLoader().GetLoadMode()), "2"},
        {"ZCPluginLoader::m_LibsList entries", std::to_string(ZCPluginLoader::GetLibsList().size()), "0"},
        {"kTraceScan", std::to_string(kTraceScan), "0"},
        {"GetTraceScanLevel", std::to_string(GetTraceScanLevel()), "0"},
        {"XinfResType", XinfResType, "InfoXML"},
        {"plugin_fileFilter on a bundle", std::to_string(OnlyBundles::Shared()(FM::ZCStPath(bundle.c_str()))),
         "1"},
        {"plugin_fileFilter on a folder",
         std::to_string(OnlyBundles::Shared()(FM::ZCStPath((folder / "Plain").c_str()))), "0"},
        {"plugin_fileFilter on nothing",
         std::to_string(OnlyBundles::Shared()(FM::ZCStPath((folder / "No.bundle").c_str()))), "0"},
        {"kDefaultVendorName", kDefaultVendorName, "Zefra"},
        {"kVSTName", kVSTName, "VST"},
        {"kZefraUtilityName", kZefraUtilityName, "ZefraUtil"},
        {"TypeToString(1)", ZefraComponentInfo::TypeToString(1), "Zefra"},
        {"TypeToString(2)", ZefraComponentInfo::TypeToString(2), "VST"},
        {"TypeToString(3)", ZefraComponentInfo::TypeToString(3), "ZefraUtil"},
        {"TypeToString(0)", ZefraComponentInfo::TypeToString(0), "UnknownType"},
        {"TypeToString(4)", ZefraComponentInfo::TypeToString(4), "UnknownType"},
        {"kTraceProcessMemory", std::to_string(kTraceProcessMemory), "0"},
        {"GetTraceProcessMemoryLevel", std::to_string(GetTraceProcessMemoryLevel()), "0"},
        {"XMLResConvertFuncs load", std::to_string(xml.m_ResToData == &XML::ResToXMLConvert), "1"},
        {"XMLResConvertFuncs store", std::to_string(xml.m_DataToRes == &XML::XMLToResConvert), "1"},
        {"XMLResConvertFuncs release", std::to_string(xml.m_Release == &XML::ReleaseXMLConvert), "1"},
        {"XMLResConvertFuncs field", Pointer(xml.m_Context), "null"},
        {"XMLResConvertFuncs kind", std::to_string(xml.m_Kind.GetValue()), std::to_string(0x584D4C52)},
        {"XML::IDStr", XML::IDStr.c_str(), "ID"},
        {"TQTAMSEL::kSetPluginInfo_OutputOffset", Code(TQTAMSEL::kSetPluginInfo_OutputOffset.GetCode()),
         "'touo'"},
        {"TQTAMSEL::kSetPluginInfo_WindowSize", Code(TQTAMSEL::kSetPluginInfo_WindowSize.GetCode()),
         "'twsc'"},
        {"TQTAMSEL::kSetPluginInfo_TamselAllRacks", Code(TQTAMSEL::kSetPluginInfo_TamselAllRacks.GetCode()),
         "'talr'"},
        {"TQTAMSEL::kSetPluginInfo_TamselSingleRack",
         Code(TQTAMSEL::kSetPluginInfo_TamselSingleRack.GetCode()), "'tsir'"},
        {"TQTAMSEL::kSetPluginInfo_HostAudioOn", Code(TQTAMSEL::kSetPluginInfo_HostAudioOn.GetCode()), "1"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, row.value) << row.name;

    // Capacities and value types do not show in the printed values above, so they are pinned at
    // compile time.
    static_assert(std::is_same<decltype(XML::IDStr), const ZCFixedString<15>>::value, "IDStr holds 15");
    static_assert(std::is_same<ZCPluginLoader::ZTLibsList::key_type, ZCFixedString<255>>::value,
                  "library paths hold 255");
    // Equal codes would not reveal a changed value type: the offset and window size carry int, the
    // two rack selectors a pointer, and the host audio one a bool.
    static_assert(std::is_same<decltype(TQTAMSEL::kSetPluginInfo_OutputOffset),
                               const ZTSetPluginInfo_selector<int>>::value &&
                      std::is_same<decltype(TQTAMSEL::kSetPluginInfo_WindowSize),
                                   const ZTSetPluginInfo_selector<int>>::value &&
                      std::is_same<decltype(TQTAMSEL::kSetPluginInfo_TamselAllRacks),
                                   const ZTSetPluginInfo_selector<void*>>::value &&
                      std::is_same<decltype(TQTAMSEL::kSetPluginInfo_TamselSingleRack),
                                   const ZTSetPluginInfo_selector<void*>>::value &&
                      std::is_same<decltype(TQTAMSEL::kSetPluginInfo_HostAudioOn),
                                   const ZTSetPluginInfo_selector<bool>>::value,
                  "the automixer selectors carry the value types the automixer reads");

    // The key-code tables, both ways, entry by entry.
    for (int api = 0; api < 48; ++api)
        EXPECT_EQ(kMacKeyOfApiKey[api], PVM::ZEKeyCodeToMacOSXKeyCode[api]) << "API key " << api;
    // All 256 codes are tried, so a code that should name no key must hold 0 in the table as well.
    for (unsigned mac = 0; mac < 256; ++mac)
        EXPECT_EQ(ApiKeyOfMacKey(mac), PVM::MacOSXKeyCodeToZEKeyCode[mac]) << "macOS key " << mac;
}

TEST(HostingStatics, KeyCodeConversionsReadTheTables)
{
    // Entries 43 to 47 are the empty tail of the table.
    for (int api = 43; api <= 47; ++api)
        EXPECT_EQ(0, PVM::ConvertZEKeyCodeToKeyCodeSystem(api, true)) << api;
    // Both Enter keys come in as 6, but 6 goes out as 76, so 52 does not survive a round trip.
    EXPECT_EQ(6, PVM::ConvertSystemKeyCodeToZEKeyCode(52, false));
    EXPECT_EQ(6, PVM::ConvertSystemKeyCodeToZEKeyCode(76, true));
    EXPECT_EQ(76, PVM::ConvertZEKeyCodeToKeyCodeSystem(6, false));
    // 0 is the A key, which the API does not name; neither does it name 255 nor anything above.
    for (uint16_t mac : {0, 1, 50, 90, 127, 255, 256, 0xFFFF})
        EXPECT_EQ(0, PVM::ConvertSystemKeyCodeToZEKeyCode(mac, false)) << mac;
    // 42 is the last entry with a key. 48 and -1 lie just outside the table on either side and
    // must answer 0 without being used as an index.
    EXPECT_EQ(49, PVM::ConvertZEKeyCodeToKeyCodeSystem(42, false));
    EXPECT_EQ(0, PVM::ConvertZEKeyCodeToKeyCodeSystem(48, false));
    EXPECT_EQ(0, PVM::ConvertZEKeyCodeToKeyCodeSystem(-1, false));
}

TEST(HostingStatics, TheViewClassTakesTheFirstFreeCounter)
{
    // Another copy of the view code in the process registered counter 0 first.
    ASSERT_EQ(noErr,
              TObject::RegisterSubclass(CFSTR("com.zefra.HIZefraPluginView_0"), CFSTR("com.apple.hiview")));
    // The class must not have been registered earlier in this process; otherwise the first free
    // counter could not be observed and the test stops here.
    ASSERT_EQ(nullptr, PVM::ZCHIPluginView::sZefraHIViewClassID);
    // Counter 0 is taken by the registration above, so the class ends up under 1.
    EXPECT_EQ(noErr, PVM::ZCHIPluginView::RegisterClass());
    EXPECT_EQ("com.zefra.HIZefraPluginView_1", Text(PVM::ZCHIPluginView::sZefraHIViewClassID));
    // Registered for real, and once: a second call keeps the id and registers nothing more.
    EXPECT_EQ(kHIObjectClassExistsErr,
              TObject::RegisterSubclass(CFSTR("com.zefra.HIZefraPluginView_1"), CFSTR("com.apple.hiview")));
    CFStringRef first = PVM::ZCHIPluginView::sZefraHIViewClassID;
    EXPECT_EQ(noErr, PVM::ZCHIPluginView::RegisterClass());
    // The references themselves are compared, not their text, so a newly made string with the same
    // name would fail.
    EXPECT_EQ(first, PVM::ZCHIPluginView::sZefraHIViewClassID);
    // Success here means that counter 2 was still free, so the second RegisterClass call did not
    // take it.
    EXPECT_EQ(noErr,
              TObject::RegisterSubclass(CFSTR("com.zefra.HIZefraPluginView_2"), CFSTR("com.apple.hiview")));
}

TEST(HostingStatics, RegistryRefusesNamelessClasses)
{
    EXPECT_EQ(paramErr, TObject::RegisterSubclass(nullptr, CFSTR("com.apple.hiview")));
    EXPECT_EQ(paramErr, TObject::RegisterSubclass(CFSTR(""), CFSTR("com.apple.hiview")));
    // A missing base class is refused too, even though the new class has a good name.
    EXPECT_EQ(paramErr, TObject::RegisterSubclass(CFSTR("com.zefra.Other"), nullptr));
}

TEST(HostingStatics, TraceScanLevelChangesAreWrittenOnce)
{
    // The steps depend on their order: each starts from the level the one before left, and the
    // first needs the level to be 0. Setting the current level again prints nothing, and the last
    // steps leave 0 for later tests.
    struct Step
    {
        unsigned level;
        const char* output;
    } steps[] = {{0, ""},
                 {2, "Setting TraceScanLevel from 0 to 2\n"},
                 {2, ""},
                 {3, "Setting TraceScanLevel from 2 to 3\n"},
                 {0, "Setting TraceScanLevel from 3 to 0\n"},
                 {0, ""}};
    for (const Step& step : steps)
    {
        // Each step captures its own output, so a message is charged to the change that caused it.
        // GetCapturedStdout below ends the capture before the next one starts.
        testing::internal::CaptureStdout();
        SetTraceScanLevel(step.level);
        EXPECT_EQ(step.output, testing::internal::GetCapturedStdout()) << step.level;
        EXPECT_EQ(step.level, GetTraceScanLevel());
        EXPECT_EQ(step.level, kTraceScan);
    }
}

TEST(HostingStatics, ProcessMemoryTraceLevelIsSetSilently)
{
    // One capture spans both changes, 0 to 3 and back to 0, where the scan level would have
    // printed two lines.
    testing::internal::CaptureStdout();
    SetTraceTraceProcessMemory(3);
    EXPECT_EQ(3u, GetTraceProcessMemoryLevel());
    SetTraceTraceProcessMemory(0);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ(0u, kTraceProcessMemory);
}

TEST(HostingStatics, OpenGLMasterLivesFromInitToDispose)
{
    // Whether or not a display lets the master make its context, the master object is there.
    zxOGL::Config::Init(0x1F02);
    zxOGL::Config::ZCOpenGLMaster* first = zxOGL::Config::ZCOpenGLMaster::singletonOpenGLMaster;
    // Fatal when null, because the following checks would compare against nothing.
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, zxOGL::Config::GetMaster());
    // A second Init succeeds but keeps the existing master and its flags.
    EXPECT_EQ(0, zxOGL::Config::Init(0x4));
    EXPECT_EQ(first, zxOGL::Config::ZCOpenGLMaster::singletonOpenGLMaster);
    // The flags are those of the first call with 0x80 added: 0x1F02 becomes 0x1F82. The 0x4 of the
    // second call does not appear.
    EXPECT_EQ(0x1F82u, zxOGL::Config::GetInitFlags());
    // Init ran twice, yet one Dispose removes the master: the calls are not counted. Disposing
    // again with no master also answers 0.
    EXPECT_EQ(0, zxOGL::Config::Dispose());
    EXPECT_EQ(nullptr, zxOGL::Config::ZCOpenGLMaster::singletonOpenGLMaster);
    EXPECT_EQ(0, zxOGL::Config::Dispose());
    // A new master takes its flags from this call alone, 0x4 plus 0x80 giving 0x84. Its address is
    // not compared with the first, since freed memory may be handed out again.
    zxOGL::Config::Init(0x4);
    EXPECT_NE(nullptr, zxOGL::Config::ZCOpenGLMaster::singletonOpenGLMaster);
    EXPECT_EQ(0x84u, zxOGL::Config::GetInitFlags());
    EXPECT_EQ(0, zxOGL::Config::Dispose());
    EXPECT_EQ(nullptr, zxOGL::Config::GetMaster());
}

TEST(HostingStatics, ElementIdsAreReadFromTheIDAttribute)
{
    XML::CXMLElement element("Rack", "");
    int id = -1;
    EXPECT_FALSE(element.GetID(id));
    // The name differs from "ID" in case alone, so this shows that the lookup is case-sensitive.
    element.SetAttrib("Id", 5);
    EXPECT_FALSE(element.GetID(id));
    element.SetAttrib(XML::IDStr.c_str(), 7);
    EXPECT_TRUE(element.GetID(id));
    EXPECT_EQ(7, id);
    // The same attribute, set as the number 7, can be read as a number or as text.
    ZCFixedString<15> text;
    EXPECT_TRUE(element.GetID(text));
    EXPECT_STREQ("7", text.c_str());
}

namespace
{

class HostingStaticsLoading : public PluginBundleTest
{
protected:
    void TearDown() override
    {
        // Tests here change this global. It is put back even when an assertion ended the test
        // early, so that the next test in the same process does not inherit the mode.
        ZCPluginLoader::globalLoadMode = ZCPluginLoader::kLoadThroughBundleCache;
        PluginBundleTest::TearDown();
    }

    // The users of the bundle's item in the library dictionary (0 when it has none).
    static unsigned long CacheUsers(const char* bundle)
    {
        // This client is there just to ask: its first callback answers -1, so it provides no item
        // of its own.
        Utils::ZCInnerProcessDictionaryClient client([](const char*, long, void**) { return -1; },
                                                     [](const char*, long, void*) { return 0; }, 0);
        // The key has to match the one the loader uses, prefix and native path alike. With any
        // difference the count would stay 0 and the cached cases would fail.
        const std::string key =
            std::string("LoadBundle: ") + FM::ZCStPath(bundle).GetNativePathString().c_str();
        long refCon = 0;
        // The lookup's return value is not checked; these starting zeros are the answer when there
        // is no such item.
        unsigned long users = 0;
        client.GetDictionaryItemInfo(key.c_str(), refCon, users);
        return users;
    }
};

} // namespace

TEST_F(HostingStaticsLoading, AFrameworkLibraryThatFailedIsNotTriedAgain)
{
    const std::string library = m_Folder / "Lib/Late.so";
    ZCPluginLoader first;
    // The bundle names a library that does not exist yet, so the load fails and the failure is
    // stored in the library list. The count of 1 below needs that list to be empty at the start.
    EXPECT_EQ(-1012, first.LoadPlugin(
                         FM::ZCStPath(MakeBundle(m_Folder.path(), "A", InfoXML("Lib/Late.so")).c_str())));
    ASSERT_EQ(1u, ZCPluginLoader::GetLibsList().size());
    EXPECT_EQ(-1012, ZCPluginLoader::GetLibsList().begin()->second);

    // The library appears afterwards: the stored failure answers, nothing is loaded.
    tq_test::CopyFile(TQ_FIXTURE_ZEFRALIB, library, 0755);
    ZCPluginLoader second;
    // A different bundle that names the same library: the failure can only come from the library's
    // entry, not from anything kept for bundle "A".
    EXPECT_EQ(-1012, second.LoadPlugin(
                         FM::ZCStPath(MakeBundle(m_Folder.path(), "B", InfoXML("Lib/Late.so")).c_str())));
    EXPECT_FALSE(second.IsLoaded());
    // The file is loadable by now, so these checks separate a remembered failure from a second
    // attempt that failed. The list still has one entry for the two bundles.
    EXPECT_FALSE(IsLoadedInProcess(library));
    EXPECT_EQ(0, FrameworkCalls(library));
    EXPECT_EQ(1u, ZCPluginLoader::GetLibsList().size());
}

TEST_F(HostingStaticsLoading, ALoadThatFailsLeavesNoEntryOfTheLastBound)
{
    // Counts the filled slots of the loader's function table, so a single leftover pointer is
    // enough to change the result.
    const auto bound = [](const ZCPluginLoader& loader)
    {
        size_t n = 0;
        for (size_t i = 0; i < ZCZefraAPIFuncPtrs::kNumEntries; ++i)
            n += loader.GetFuncPtrs().GetSlot(i) != nullptr ? 1 : 0;
        return n;
    };
    ZCPluginLoader loader;
    EXPECT_EQ(0u, bound(loader));
    ASSERT_EQ(0, loader.LoadPlugin(FM::ZCStPath(TQ_FIXTURE_CHAINER_BUNDLE)));
    const size_t chainer = bound(loader);
    // The count serves as the yardstick for the later loads; at 0 the comparisons would pass
    // without showing anything.
    ASSERT_GT(chainer, 0u);
    // The same loader still has the chainer's entries when this load fails. They must go, or
    // callers would find functions of a plug-in that is no longer the loaded one.
    EXPECT_EQ(-1012, loader.LoadPlugin(FM::ZCStPath(
                         MakeBundle(m_Folder.path(), "Broken", InfoXML("Lib/Missing.so")).c_str())));
    EXPECT_EQ(0u, bound(loader));
    // Loaded again, unloaded, and loaded once more: the same entries each time.
    ASSERT_EQ(0, loader.LoadPlugin(FM::ZCStPath(TQ_FIXTURE_CHAINER_BUNDLE)));
    EXPECT_EQ(chainer, bound(loader));
    loader.UnloadPlugin();
    EXPECT_EQ(0u, bound(loader));
    ASSERT_EQ(0, loader.LoadPlugin(FM::ZCStPath(TQ_FIXTURE_CHAINER_BUNDLE)));
    EXPECT_EQ(chainer, bound(loader));
}

TEST_F(HostingStaticsLoading, TheLoadModeSaysWhetherBundlesGoThroughTheCache)
{
    // Caching goes with the bit of value 2: modes 2 and 3 have it, 0 and 1 do not.
    struct Case
    {
        unsigned mode;
        bool cached;
    } cases[] = {{0, false}, {2, true}, {3, true}, {1, false}};
    for (const Case& c : cases)
    {
        ZCPluginLoader::globalLoadMode = c.mode;
        ZCPluginLoader loader;
        EXPECT_EQ(c.mode, loader.GetLoadMode());
        // Measured afresh in each round, and compared as a difference, so users left from
        // elsewhere do not disturb the result. The loader is still alive at the second count, so
        // its own use is included.
        const unsigned long before = CacheUsers(TQ_FIXTURE_CHAINER_BUNDLE);
        ASSERT_EQ(0, loader.LoadPlugin(FM::ZCStPath(TQ_FIXTURE_CHAINER_BUNDLE))) << c.mode;
        EXPECT_TRUE(loader.IsLoaded());
        EXPECT_EQ(before + (c.cached ? 1 : 0), CacheUsers(TQ_FIXTURE_CHAINER_BUNDLE)) << c.mode;
    }

    // A loader keeps the mode it was made with.
    ZCPluginLoader::globalLoadMode = 0;
    // Made while the global is 0 and loaded after it became 2. The unchanged user count shows that
    // the loader's own mode decides, not the global at load time.
    ZCPluginLoader made;
    ZCPluginLoader::globalLoadMode = 2;
    EXPECT_EQ(0u, made.GetLoadMode());
    const unsigned long before = CacheUsers(TQ_FIXTURE_CHAINER_BUNDLE);
    ASSERT_EQ(0, made.LoadPlugin(FM::ZCStPath(TQ_FIXTURE_CHAINER_BUNDLE)));
    EXPECT_EQ(before, CacheUsers(TQ_FIXTURE_CHAINER_BUNDLE));
}

TEST_F(HostingStaticsLoading, TheDefaultIdleIntervalGivesWayOnlyToAFasterPlugin)
{
    ZCChainerInstanceProxy proxy(tq_gl_test::GLPluginInfo());
    ASSERT_EQ(0, proxy.LoadPluginDLL());
    tq_gl_test::TQGLPluginBundle plugin(TQ_GL_PLUGIN_BUNDLE);
    plugin.Reset();
    ASSERT_EQ(0, proxy.CreateAlg());
    proxy.InitComplete();

    // The answer is a rate per second, turned into 1000 / rate milliseconds in whole numbers: 50
    // gives 20 and 26 gives 38. 25 gives exactly the default 40, while 24 would give 41, which is
    // slower, so 40 stays.
    struct Case
    {
        long answer; // -1: the plug-in does not answer
        uint32_t interval;
    } cases[] = {{25, 40}, {-1, 40}, {50, 20}, {24, 40}, {26, 38}};
    for (const Case& c : cases)
    {
        // Clears the last round's answer and call log; without it the -1 case would still find an
        // answer and the count of 1 would grow.
        plugin.Reset();
        if (c.answer >= 0)
            plugin.Set("Orrt", c.answer);
        // A new host each round starts again from the default interval, not from the one the
        // previous case set.
        ZCPluginGraphica host;
        ASSERT_EQ(0, host.Init(&proxy, true));
        host.SetNumUpdatesPerSecond(-1);
        EXPECT_EQ(c.interval, host.GetUpdateInterval()) << c.answer;
        // Init and the update call together ask the plug-in exactly once, also when it gives no
        // answer.
        EXPECT_EQ(1, plugin.Count("GetPluginInfo_uint32_t Orrt")) << plugin.Log();
    }
    // Comes after the loop because each host was initialised with this proxy and is gone by the
    // end of its round.
    proxy.DisposeAlg();
}
