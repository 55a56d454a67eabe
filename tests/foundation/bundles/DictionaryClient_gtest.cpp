// The dictionary client: loading the module only when nobody else can change it, binding its
// functions, sharing items and reporting them.
#include "foundation/bundles/ZCInnerProcessDictionaryClient.h"
#include "foundation/files/paths/ZCStPath.h"

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace zxZefraV9_7;
using Utils::ZCInnerProcessDictionaryClient;

namespace
{

// Runs the dictionary client against real module files copied into temporary folders, and checks
// how items are shared, which modules are refused and what the report contains. The clients get
// callbacks that merely count their calls, so a test can tell exactly when an item is made and
// when it is dropped. The module folder is a static setting that takes effect when a client is
// built: a test sets it first and constructs its clients afterwards, and a client that is already
// bound keeps working when the setting changes.
int g_loads = 0;
int g_unloads = 0;

// Builds the value from the client's own number, so the result tells who made the item: client 1
// gives 1001, client 2 would give 1002. It is no real address and must not be dereferenced.
int Load(const char*, long userValue, void** out)
{
    ++g_loads;
    *out = reinterpret_cast<void*>(userValue + 1000);
    return 0;
}

int Unload(const char*, long, void*)
{
    ++g_unloads;
    return 0;
}

// A private folder holding one file named as the module, copied from the given file.
class ModuleFolder
{
public:
    // Sets folder and file to 0755, writable by the owner alone, which is the state the client
    // accepts. Tests then loosen one of them to see it refused.
    explicit ModuleFolder(const char* source)
    {
        chmod(m_Folder.path().c_str(), 0755);
        tq_test::CopyFile(source, Module(), 0755);
    }
    // The client is told only the folder and looks for this file name in it, so whatever library
    // is copied in has to carry the name.
    std::string Module() const { return m_Folder / "InnerProcessDictionary.so"; }
    const std::string& Path() const { return m_Folder.path(); }
    void Use() const { ZCInnerProcessDictionaryClient::SetModuleFolder(FM::ZCStPath(Path().c_str())); }

private:
    tq_test::TQTempFolder m_Folder;
};

class DictionaryClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The counters are globals and would otherwise carry over from the test before.
        g_loads = 0;
        g_unloads = 0;
    }
    void TearDown() override { ZCInnerProcessDictionaryClient::SetModuleFolder(FM::ZCStPath()); }
};

} // namespace

TEST_F(DictionaryClientTest, ItemsAreMadeOnceAndCountedPerUse)
{
    ModuleFolder module(TQ_DICTIONARY_MODULE);
    module.Use();
    ZCInnerProcessDictionaryClient a(Load, Unload, 1);
    ZCInnerProcessDictionaryClient b(Load, Unload, 2);
    ASSERT_EQ(a.GetState(), eNoErr);
    EXPECT_STREQ(a.GetModulePath(), module.Module().c_str());

    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(a.GetDictionaryItem("shared thing", first), eNoErr);
    ASSERT_EQ(b.GetDictionaryItem("shared thing", second), eNoErr);
    // The value is 1 + 1000 from the first client. Had the second client's callback run, its
    // result would be 1002 and g_loads would be 2.
    EXPECT_EQ(first, reinterpret_cast<void*>(1001));
    EXPECT_EQ(second, first);
    EXPECT_EQ(g_loads, 1);
    // Two different counts: this one covers what client a itself has taken, while the item's user
    // count of 2 below covers both clients.
    EXPECT_EQ(a.GetUseCount(), 1);

    long refCon = 0;
    unsigned long users = 0;
    ASSERT_EQ(b.GetDictionaryItemInfo("shared thing", refCon, users), eNoErr);
    // The number stored with the item is that of the client that made it, even when another client
    // asks.
    EXPECT_EQ(refCon, 1);
    EXPECT_EQ(users, 2u);

    // Users drop from 2 to 1, so nothing is unloaded yet. The second disposal reaches 0 and
    // triggers the unload, although it was the other client that made the item.
    EXPECT_EQ(a.DisposeDictionaryItem("shared thing"), eNoErr);
    EXPECT_EQ(g_unloads, 0);
    EXPECT_EQ(b.DisposeDictionaryItem("shared thing"), eNoErr);
    EXPECT_EQ(g_unloads, 1);
    EXPECT_EQ(a.GetUseCount(), 0);
    EXPECT_NE(a.DisposeDictionaryItem("shared thing"), eNoErr);
}

TEST_F(DictionaryClientTest, ModulesOthersCouldChangeAreRefused)
{
    struct Case
    {
        const char* what;
        mode_t fileMode;
        mode_t folderMode;
    };
    // Each row loosens one thing and keeps the other at 0755, so a refusal can have only one
    // cause. The folder counts as well as the file, because whoever may write to a folder can put
    // another file in place of the module. The sticky bit in 01777 does not make the folder
    // acceptable.
    const Case cases[] = {
        {"group-writable file", 0775, 0755},           {"other-writable file", 0757, 0755},
        {"group-writable folder", 0755, 0775},         {"other-writable folder", 0755, 0757},
        {"world-writable sticky folder", 0755, 01777},
    };
    for (const Case& c : cases)
    {
        ModuleFolder module(TQ_DICTIONARY_MODULE);
        ASSERT_EQ(chmod(module.Module().c_str(), c.fileMode), 0);
        ASSERT_EQ(chmod(module.Path().c_str(), c.folderMode), 0);
        module.Use();
        ZCInnerProcessDictionaryClient client(Load, Unload, 0);
        EXPECT_EQ(client.GetState(), eFMPermissionErr) << c.what;
        // The non-null start shows that the refused call clears the output. The call repeats the
        // error found at construction and never reaches the load callback.
        void* value = reinterpret_cast<void*>(1);
        EXPECT_EQ(client.GetDictionaryItem("x", value), eFMPermissionErr) << c.what;
        EXPECT_EQ(value, nullptr) << c.what;
        EXPECT_EQ(g_loads, 0) << c.what;
        chmod(module.Path().c_str(), 0755);
    }
}

TEST_F(DictionaryClientTest, ALinkIntoAnUnsafeFolderIsRefused)
{
    ModuleFolder unsafe(TQ_DICTIONARY_MODULE);
    ASSERT_EQ(chmod(unsafe.Path().c_str(), 0777), 0);
    tq_test::TQTempFolder safe;
    chmod(safe.path().c_str(), 0755);
    // The link lies in a folder with good permissions, but the file it leads to lies in one that
    // everybody may write to. Checking only the link's own folder would accept it.
    ASSERT_EQ(symlink(unsafe.Module().c_str(), (safe / "InnerProcessDictionary.so").c_str()), 0);
    ZCInnerProcessDictionaryClient::SetModuleFolder(FM::ZCStPath(safe.path().c_str()));
    ZCInnerProcessDictionaryClient client(Load, Unload, 0);
    EXPECT_EQ(client.GetState(), eFMPermissionErr);
    chmod(unsafe.Path().c_str(), 0755);
}

TEST_F(DictionaryClientTest, ModuleOwnedByAnotherUserIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root; this run is not root";
    ModuleFolder module(TQ_DICTIONARY_MODULE);
    ASSERT_EQ(chown(module.Module().c_str(), 65534, 65534), 0);
    module.Use();
    ZCInnerProcessDictionaryClient fileOfOther(Load, Unload, 0);
    EXPECT_EQ(fileOfOther.GetState(), eFMPermissionErr);

    // File and folder are tested one at a time: the file goes back to root before the folder is
    // given away, so the second refusal can come only from the folder. It takes a new client,
    // since the first has already made its decision.
    ASSERT_EQ(chown(module.Module().c_str(), 0, 0), 0);
    ASSERT_EQ(chown(module.Path().c_str(), 65534, 65534), 0);
    ZCInnerProcessDictionaryClient folderOfOther(Load, Unload, 0);
    EXPECT_EQ(folderOfOther.GetState(), eFMPermissionErr);
    ASSERT_EQ(chown(module.Path().c_str(), 0, 0), 0);
}

TEST_F(DictionaryClientTest, AbsentIncompleteAndDamagedModules)
{
    tq_test::TQTempFolder empty;
    chmod(empty.path().c_str(), 0755);
    ZCInnerProcessDictionaryClient::SetModuleFolder(FM::ZCStPath(empty.path().c_str()));
    {
        ZCInnerProcessDictionaryClient client(Load, Unload, 0);
        // An absent module has a state of its own, while the item calls report
        // eFuncPoinerNotFound. This differs from a refused module, where both give the same code.
        EXPECT_EQ(client.GetState(), eSomeThingNotInitailzed);
        void* value = nullptr;
        EXPECT_EQ(client.GetDictionaryItem("x", value), eFuncPoinerNotFound);
        EXPECT_EQ(client.DisposeDictionaryItem("x"), eFuncPoinerNotFound);
    }
    {
        // A library that lacks the dictionary's functions.
        ModuleFolder module(TQ_FIXTURE_LIBRARY);
        module.Use();
        ZCInnerProcessDictionaryClient client(Load, Unload, 0);
        EXPECT_EQ(client.GetState(), eFuncPoinerNotFound);
        void* value = nullptr;
        EXPECT_EQ(client.GetDictionaryItem("x", value), eFuncPoinerNotFound);
    }
    {
        tq_test::TQTempFolder folder;
        chmod(folder.path().c_str(), 0755);
        tq_test::WriteFile(folder / "InnerProcessDictionary.so", "no library");
        // The mode passes the permission check, so the failure that follows comes from opening the
        // file, not from refusing it.
        chmod((folder / "InnerProcessDictionary.so").c_str(), 0644);
        ZCInnerProcessDictionaryClient::SetModuleFolder(FM::ZCStPath(folder.path().c_str()));
        ZCInnerProcessDictionaryClient client(Load, Unload, 0);
        EXPECT_EQ(client.GetState(), eDLLLoadingFailed);
    }
    EXPECT_EQ(g_loads, 0);
}

TEST_F(DictionaryClientTest, ReportListsEveryItem)
{
    ModuleFolder module(TQ_DICTIONARY_MODULE);
    module.Use();
    ZCInnerProcessDictionaryClient client(Load, Unload, 5);
    void* value = nullptr;
    ASSERT_EQ(client.GetDictionaryItem("alpha", value), eNoErr);
    ASSERT_EQ(client.GetDictionaryItem("beta", value), eNoErr);
    // The second request for "beta" makes no new item but raises its users to 2, which the report
    // shows. Both values are 1005, that is 5 + 1000.
    ASSERT_EQ(client.GetDictionaryItem("beta", value), eNoErr);

    tq_test::TQTempFolder folder;
    FM::ZCStPath report((folder / "report.txt").c_str());
    EXPECT_EQ(client.ReportDictionaryItems(report, "first"), eNoErr);
    // The second report is added after the first and does not replace it. With an empty title the
    // heading is a bare "---", without the " !" part.
    EXPECT_EQ(client.ReportDictionaryItems(report, ""), eNoErr);
    EXPECT_EQ(tq_test::ReadFile(folder / "report.txt"),
              "--- !first\n"
              "alpha: \n    value: 1005\n    refcon: 5\n    num-users: 1\n"
              "beta: \n    value: 1005\n    refcon: 5\n    num-users: 2\n"
              "\n"
              "---\n"
              "alpha: \n    value: 1005\n    refcon: 5\n    num-users: 1\n"
              "beta: \n    value: 1005\n    refcon: 5\n    num-users: 2\n"
              "\n");
    struct stat st;
    ASSERT_EQ(stat((folder / "report.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    // Without the module the report says what is missing.
    tq_test::TQTempFolder empty;
    ZCInnerProcessDictionaryClient::SetModuleFolder(FM::ZCStPath(empty.path().c_str()));
    // Needs a new client, because the earlier one has already bound the module's functions and
    // would still report its items.
    ZCInnerProcessDictionaryClient absent(Load, Unload, 0);
    FM::ZCStPath second((folder / "second.txt").c_str());
    EXPECT_EQ(absent.ReportDictionaryItems(second, "t"), eFuncPoinerNotFound);
    EXPECT_EQ(tq_test::ReadFile(folder / "second.txt"),
              "--- !t\nInnerProcessDictionary does not implement GetDictionaryNumItems() or "
              "GetDictionaryItemNameFromIndex()\n\n");

    // "beta" is listed twice because it was taken twice; each successful request needs one
    // disposal. The first client can still do this although the module folder now names an empty
    // one.
    for (const char* name : {"alpha", "beta", "beta"})
        EXPECT_EQ(client.DisposeDictionaryItem(name), eNoErr);
}
