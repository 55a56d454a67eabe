// The resource manager and the bundle container on resource bundles made in a temporary folder:
// per-type files, per-type archives and both; sharing, adding, updating, deleting and writing.
#include "foundation/resources/containers/ZCResContainer_Base.h"
#include "foundation/resources/manager/ZCResourceManager.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/memory/ZUMemory.h"
#include "foundation/resources/manager/ZUResourceManager.h"

#include "tests/foundation/resources/TQResourceBundle.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace zxZefraV9_7;

namespace
{

// Runs the RM functions against real bundle folders. The fixture creates the current manager in
// SetUp and disposes of it in TearDown. In between, a test writes files or archives into a bundle
// in the temporary folder, opens it as a container, and compares what the manager reports with
// what it wrote. Containers and records are counted references, so the expected counts depend on
// the order of opens, loads, releases and closes. Added or updated data stays in memory until a
// write call, which is why many tests look at the disk before and after it.
FM::ZCStPath PathOf(const std::string& text)
{
    return FM::ZCStPath(text.c_str());
}

// Copies the record's bytes into a string, so the result outlives a later release. Both results
// start at null and zero because the return codes are not looked at. A null resource therefore
// gives an empty string, and the comparison in the test fails instead of the process crashing.
std::string Text(ZTResourceType resource)
{
    void* data = nullptr;
    unsigned long size = 0;
    RM::GetResData(resource, data);
    RM::GetResSize(resource, size);
    return data != nullptr ? std::string(static_cast<const char*>(data), size) : std::string();
}

// A block of NewZTPtr holding the text, as the default conversions expect.
void* Block(const std::string& text, unsigned long& size)
{
    size = static_cast<unsigned long>(text.size());
    // The block holds exactly the text with no terminating zero, so the size must travel with the
    // pointer. "fresh!!" is a block of 7 bytes. Once an add or update succeeds the tests leave the
    // block to the record and do not free it themselves.
    void* block = Utils::NewZTPtr(text.size());
    std::memcpy(block, text.data(), text.size());
    return block;
}

// Returns the type names in the manager's own order. The tests compare whole vectors, so they pin
// the order as well as the content.
std::vector<std::string> Types(ZTResContainerType container)
{
    std::vector<RM::ZTResTypeText> types;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and do not
    // compile in a function that returns one.
    EXPECT_EQ(RM::GetResTypeList(container, types), eNoErr);
    std::vector<std::string> out;
    for (const auto& t : types)
        out.push_back(t.c_str());
    return out;
}

// As with the types, the order counts: a list such as -12, 0, 1000 must come back ascending to
// match.
std::vector<short> Ids(ZTResContainerType container, const char* type)
{
    std::vector<short> ids;
    EXPECT_EQ(RM::GetResIDList(container, type, ids), eNoErr);
    return ids;
}

// Finds the fixtures from this source file's own place, so the tests do not depend on the working
// directory. The file name is cut off at the last slash, then two steps up lead from
// tests/foundation/resources to tests, where fixtures lies.
std::string FixturePath(const std::string& relative)
{
    const std::string here = tq_test::SourcePath(__FILE__);
    return here.substr(0, here.rfind('/')) + "/../../fixtures/" + relative;
}

// Linux gives ru_maxrss in KiB. It is a high-water mark that does not fall when memory is freed,
// so a single reading says little and the caller compares two.
long PeakResidentKiB()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The peak of the address space: an allocation shows here even while none of its pages is touched.
long PeakVirtualKiB()
{
    const std::string status = tq_test::ReadFile("/proc/self/status");
    const size_t at = status.find("VmPeak:");
    // "VmPeak:" has 7 characters, so at + 7 is just behind the colon. atol skips the blanks there
    // and stops at the unit. If the line is not found the result is 0.
    return at == std::string::npos ? 0 : std::atol(status.c_str() + at + 7);
}

// Gives each test a fresh manager and an empty folder, so counts and cached files cannot carry
// over from one test to the next.
class ResourceManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the manager exists, so that cache files go to the temporary folder and not to
        // the user's own cache. The last argument replaces a value that is already set.
        setenv("XDG_CACHE_HOME", (m_Folder / "cache").c_str(), 1);
        // A failed ASSERT in SetUp makes gtest skip the test body, which could do nothing without
        // a manager.
        ASSERT_EQ(RM::Init(0, "ResourceManagerTest"), eNoErr);
    }
    void TearDown() override
    {
        // Dispose must succeed here, so a test that disposes of the manager itself has to call
        // Init again before it ends.
        EXPECT_EQ(RM::Dispose(), eNoErr);
        // Init keeps a manager that already exists, so one left over here would be reused by the
        // next test, with its containers and counts.
        EXPECT_EQ(RM::GetResourceManagerObjectCurrent(), nullptr);
    }

    // Opens a container and checks that it opened.
    ZTResContainerType Open(const std::string& path, ZEPermitions permission = ePermReadWrite)
    {
        // Stays null when the open fails. The helper only records the failure, so a test that
        // cannot go on without a container checks the result with ASSERT_NE.
        ZTResContainerType container = nullptr;
        EXPECT_EQ(RM::OpenResContainer(PathOf(path), permission, container), eNoErr) << path;
        return container;
    }

    // A member of the fixture, so the folder is removed after TearDown, when the manager no longer
    // has containers in it.
    tq_test::TQTempFolder m_Folder;
};

} // namespace

// The plain layout: one folder per type and one file per id, with a table that ties each type to
// its extension.
TEST_F(ResourceManagerTest, PerTypeFiles)
{
    TQResourceBundle bundle(m_Folder);
    // Each row is a type and an extension. The rows deliberately mix one blank, several blanks and
    // a tab as separators, and SQLR appears twice.
    bundle.Extensions("InfoXML .xml\nSQLR   .sql\tSQLR .sqlite\n");
    bundle.Write("InfoXML/1000.xml", "<Info/>");
    bundle.Write("InfoXML/1001.xml", "<Second/>");
    bundle.Write("InfoXML/notes.txt", "not of this type");
    tq_test::MakeFolders(bundle.File("InfoXML/2000.xml")); // a folder is no resource
    bundle.Write("SQLR/1002.sqlite", "CREATE TABLE t(x);");
    bundle.Write("SQLR/1000.sql", "older extension");
    ZTResContainerType container = Open(bundle.Path());
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(RM::IsBundleResContainer(container));

    EXPECT_EQ(Types(container), (std::vector<std::string>{"InfoXML", "SQLR"}));
    EXPECT_EQ(Ids(container, "InfoXML"), (std::vector<short>{1000, 1001}));
    EXPECT_EQ(Ids(container, "SQLR"), (std::vector<short>{1002})); // the last extension listed wins
    // An unknown type is no error: Ids expects eNoErr and the list is simply empty.
    EXPECT_TRUE(Ids(container, "Nothing").empty());

    ZTResourceType resource = nullptr;
    ASSERT_EQ(RM::GetAResource(container, "InfoXML", 1000, resource), eNoErr);
    EXPECT_EQ(Text(resource), "<Info/>");
    RM::ZTResTypeText type;
    short id = 0;
    EXPECT_EQ(RM::GetResInfo(resource, type, id), eNoErr);
    EXPECT_STREQ(type.c_str(), "InfoXML");
    EXPECT_EQ(id, 1000);
    EXPECT_EQ(RM::ReleaseResource(resource), eNoErr);
    // This was the one reference, so the release unloads the record and clears the caller's
    // pointer.
    EXPECT_EQ(resource, nullptr);

    FM::ZCStPath actual, theoretical, containerPath;
    EXPECT_EQ(RM::GetPathToActualFile(container, "InfoXML", 1000, actual), eNoErr);
    // For a plain file both paths are the same. They differ when the resource sits in an archive,
    // as the archive test shows.
    EXPECT_EQ(RM::GetPathToTheoreticalFile(container, "InfoXML", 1000, theoretical), eNoErr);
    EXPECT_EQ(std::string(actual.c_str()), bundle.File("InfoXML/1000.xml"));
    EXPECT_EQ(std::string(theoretical.c_str()), bundle.File("InfoXML/1000.xml"));
    EXPECT_EQ(RM::GetContainerPath(container, containerPath), eNoErr);
    EXPECT_EQ(std::string(containerPath.c_str()), bundle.Path());
    EXPECT_TRUE(RM::DoesResourceExist(container, "InfoXML", 1001));
    // 2000.xml has the right name but is a folder, so the existence check refuses it just as the
    // id list does.
    EXPECT_FALSE(RM::DoesResourceExist(container, "InfoXML", 2000));
    EXPECT_EQ(RM::GetAResource(container, "InfoXML", 4, resource), eFMFileNotFound);
    EXPECT_EQ(resource, nullptr);
    // The path to the actual file needs the file to be there, so an id without one gives the same
    // error as loading it.
    EXPECT_EQ(RM::GetPathToActualFile(container, "InfoXML", 4, actual), eFMFileNotFound);
    EXPECT_EQ(RM::CloseResContainer(container), eNoErr);
    EXPECT_EQ(container, nullptr);
}

// Here the type has no folder at all, and its type name, ids and data come from the archive alone.
TEST_F(ResourceManagerTest, PerTypeArchive)
{
    TQResourceBundle bundle(m_Folder);
    bundle.Extensions("InfoXML .xml");
    // Of the four entries two count. The folder entry has no file name and readme.txt has the
    // wrong extension. 1001.xml is accepted although it lies in deep/er, so the folders inside the
    // archive do not matter, just the last part of the name.
    bundle.Zip("InfoXML.zip", {{"InfoXML/", ""},
                               {"InfoXML/1000.xml", "<FromZip/>"},
                               {"deep/er/1001.xml", "<Deep/>"},
                               {"InfoXML/readme.txt", "x"}});
    ZTResContainerType container = Open(bundle.Path());
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(Types(container), (std::vector<std::string>{"InfoXML"}));
    EXPECT_EQ(Ids(container, "InfoXML"), (std::vector<short>{1000, 1001}));
    ZTResourceType resource = nullptr;
    ASSERT_EQ(RM::GetAResource(container, "InfoXML", 1001, resource), eNoErr);
    EXPECT_EQ(Text(resource), "<Deep/>");
    RM::ReleaseResource(resource);
    ASSERT_EQ(RM::GetAResource(container, "InfoXML", 1000, resource), eNoErr);
    EXPECT_EQ(Text(resource), "<FromZip/>");
    RM::ReleaseResource(resource);

    FM::ZCStPath actual, theoretical;
    EXPECT_EQ(RM::GetPathToActualFile(container, "InfoXML", 1000, actual), eNoErr);
    EXPECT_EQ(RM::GetPathToTheoreticalFile(container, "InfoXML", 1000, theoretical), eNoErr);
    // The actual file is the archive itself, because that is what exists on disk. The theoretical
    // path adds the entry's file name, as if the archive were a folder, and drops the InfoXML
    // folder inside it.
    EXPECT_EQ(std::string(actual.c_str()), bundle.File("InfoXML.zip"));
    EXPECT_EQ(std::string(theoretical.c_str()), bundle.File("InfoXML.zip/1000.xml"));
    long time = 0;
    EXPECT_EQ(RM::GetModificationTime(container, "InfoXML", 1000, time), eNoErr);
    struct stat st;
    ASSERT_EQ(stat(bundle.File("InfoXML.zip").c_str(), &st), 0);
    // An archived resource has the time of the archive file, not one of its own, so touching the
    // archive makes each resource in it look changed.
    EXPECT_EQ(time, static_cast<long>(st.st_mtime));
    RM::CloseResContainer(container);
}

// Listing and loading treat the two sources differently: the id list comes from the folder alone,
// while a load tries the disk file first and then falls back to the archive.
TEST_F(ResourceManagerTest, DiskFileWinsOverTheArchive)
{
    TQResourceBundle bundle(m_Folder);
    bundle.Extensions("InfoXML .xml");
    bundle.Zip("InfoXML.zip", {{"1000.xml", "<FromZip/>"}, {"1001.xml", "<OnlyInZip/>"}});
    bundle.Write("InfoXML/1000.xml", "<FromDisk/>");
    ZTResContainerType container = Open(bundle.Path());
    ASSERT_NE(container, nullptr);
    // The folder is listed, so the archive is not consulted for ids.
    EXPECT_EQ(Ids(container, "InfoXML"), (std::vector<short>{1000}));
    // The type has both a folder and an archive but is listed once.
    EXPECT_EQ(Types(container), (std::vector<std::string>{"InfoXML"}));
    ZTResourceType resource = nullptr;
    ASSERT_EQ(RM::GetAResource(container, "InfoXML", 1000, resource), eNoErr);
    EXPECT_EQ(Text(resource), "<FromDisk/>");
    RM::ReleaseResource(resource);
    // An entry only in the archive is still found.
    ASSERT_EQ(RM::GetAResource(container, "InfoXML", 1001, resource), eNoErr);
    EXPECT_EQ(Text(resource), "<OnlyInZip/>");
    RM::ReleaseResource(resource);
    FM::ZCStPath actual;
    EXPECT_EQ(RM::GetPathToActualFile(container, "InfoXML", 1000, actual), eNoErr);
    EXPECT_EQ(std::string(actual.c_str()), bundle.File("InfoXML/1000.xml"));
    RM::CloseResContainer(container);
}

// Without an extension table a file name is read as a number: blanks are skipped, a sign is taken,
// and reading stops at the first character that is no digit.
TEST_F(ResourceManagerTest, NamesWithoutExtensionTable)
{
    TQResourceBundle bundle(m_Folder);
    bundle.Write("InfoXML/1000", "plain");
    bundle.Write("InfoXML/README", "id zero");
    // The leading blank is skipped and reading stops at the letter a, which leaves -12. README has
    // no digits at all and gives 0.
    bundle.Write("InfoXML/ -12abc", "sign and blanks");
    // This name has 34 characters, more than a type name may have, so the folder is left out of
    // the type list.
    bundle.Write("a-type-name-longer-than-thirty-one/1", "skipped");
    ZTResContainerType container = Open(bundle.Path());
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(Types(container), (std::vector<std::string>{"InfoXML"}));
    EXPECT_EQ(Ids(container, "InfoXML"), (std::vector<short>{-12, 0, 1000}));
    ZTResourceType resource = nullptr;
    ASSERT_EQ(RM::GetAResource(container, "InfoXML", 1000, resource), eNoErr);
    EXPECT_EQ(Text(resource), "plain");
    RM::ReleaseResource(resource);
    // Listing and loading are not symmetric. README is listed as id 0, but a load of id 0 looks
    // for a file named "0" and finds none.
    ASSERT_EQ(RM::GetAResource(container, "InfoXML", 0, resource), eFMFileNotFound); // "0" is no file
    // Types cannot reach outside the Resources folder.
    tq_test::WriteFile(bundle.Path() + "/Contents/secret", "outside");
    EXPECT_EQ(RM::GetAResource(container, "..", 0, resource), eFMFileNotFound);
    EXPECT_FALSE(RM::DoesResourceExist(container, "../..", 0));
    RM::CloseResContainer(container);
}

// Opening a bundle that is already open gives the same container with a higher count, and each
// open needs its own close.
TEST_F(ResourceManagerTest, OneContainerPerBundleWithARetainCount)
{
    TQResourceBundle bundle(m_Folder);
    bundle.Write("T/1", "x");
    ZTResContainerType first = Open(bundle.Path());
    ZTResContainerType second = Open(bundle.Path() + "/"); // the same bundle spelled differently
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first);
    EXPECT_EQ(RM::GetRetainCount(first), 2);
    // The count can also be asked by path. It is the Resources folder that identifies the
    // container here, not the bundle folder.
    EXPECT_EQ(RM::GetRetainCount(PathOf(bundle.Resources())), 2);
    EXPECT_EQ(RM::GetOSRetainCount(first), 1); // the second open holds the bundle object
    RM::ZSResourceManagerInfo info = {0, 0, 0};
    ZTResourceType resource = nullptr;
    ASSERT_EQ(RM::GetAResource(first, "T", 1, resource), eNoErr);
    // With a null container the figures are totals: one container, opened twice, with one loaded
    // record gives 1, 2 and 1.
    EXPECT_EQ(RM::GetResourceManagerInfo(info, nullptr), eNoErr);
    EXPECT_EQ(info.m_NumContainers, 1);
    EXPECT_EQ(info.m_SumRetainCounts, 2);
    EXPECT_EQ(info.m_SumLoadedResources, 1);

    EXPECT_EQ(RM::CloseResContainer(second), eNoErr);
    // Closing clears the caller's pointer even though the container stays open for the other
    // reference. ReleaseResource behaves differently and keeps the pointer while the count is
    // above zero.
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(RM::IsOpenResContainer(first));
    EXPECT_EQ(RM::GetRetainCount(first), 1);
    EXPECT_EQ(Text(resource), "x"); // still loaded
    // The count goes from 1 to 0 and the container goes away. The record was not released before,
    // and the test does not touch it after this.
    EXPECT_EQ(RM::CloseResContainer(first), eNoErr);
    EXPECT_FALSE(RM::IsOpenResContainer(first));
    EXPECT_EQ(RM::GetRetainCount(PathOf(bundle.Resources())), 0);
    // Reset first, so that figures left from the earlier call cannot pass for new ones.
    info = {0, 0, 0};
    EXPECT_EQ(RM::GetResourceManagerInfo(info, nullptr), eNoErr);
    EXPECT_EQ(info.m_NumContainers, 0);
}

// The first load decides how a record is converted. Later loads of the same key return that record
// and raise its count, whatever conversions they ask for.
TEST_F(ResourceManagerTest, LoadedRecordsAreSharedAndConvertedOnce)
{
    // Static because a member function of a local struct cannot use the automatic variables of the
    // function around it.
    static int conversions = 0;
    struct Upper
    {
        static ZTErr ToData(void* data, unsigned long size, void*& out, unsigned long& outSize, void*)
        {
            ++conversions;
            // The result goes into a new block from NewZTPtr. It has to come from there because
            // the default release function, set below, is what will free it.
            char* copy = static_cast<char*>(Utils::NewZTPtr(size));
            for (unsigned long i = 0; i < size; ++i)
                copy[i] =
                    static_cast<char>(std::toupper(static_cast<unsigned char>(static_cast<char*>(data)[i])));
            out = copy;
            outSize = size;
            return eNoErr;
        }
    };
    // Just the conversion on load is replaced; storing and releasing stay the defaults. The last
    // value is a tag that the record carries as m_Kind, which later shows whose conversions were
    // used.
    const RM::ZSResConvertFuncs upper = {Upper::ToData, RM::GetDefaultResConvertFuncs().m_DataToRes,
                                         RM::GetDefaultResConvertFuncs().m_Release, nullptr,
                                         ZCFourCC(0x55505052)};
    TQResourceBundle bundle(m_Folder);
    bundle.Write("T/7", "shout");
    ZTResContainerType container = Open(bundle.Path());
    ZTResourceType a = nullptr;
    ZTResourceType b = nullptr;
    ASSERT_EQ(RM::GetAResource(container, "T", 7, a, &upper, 0), eNoErr);
    // Null asks for the default conversions. The record is already loaded, so they are ignored and
    // the count goes to 2.
    ASSERT_EQ(RM::GetAResource(container, "T", 7, b, nullptr, 0), eNoErr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(conversions, 1);
    EXPECT_EQ(Text(b), "SHOUT"); // the second call's (default) conversions were not applied
    EXPECT_EQ(a->m_Kind, ZCFourCC(0x55505052));
    ZTResourceType loaded = nullptr;
    EXPECT_TRUE(RM::IsResourceLoaded(container, "T", 7, loaded));
    EXPECT_EQ(loaded, a);

    EXPECT_EQ(RM::ReleaseResource(a), eNoErr);
    EXPECT_EQ(a, b); // count 2 -> 1: the caller's reference stays
    EXPECT_TRUE(RM::IsResourceLoaded(container, "T", 7, loaded));
    // Back from 1 to 2, then two releases bring it to 0. The last one unloads the record and
    // clears b.
    EXPECT_EQ(RM::RetainResource(b), eNoErr);
    EXPECT_EQ(RM::ReleaseResource(b), eNoErr);
    EXPECT_EQ(RM::ReleaseResource(b), eNoErr);
    EXPECT_EQ(b, nullptr);
    EXPECT_FALSE(RM::IsResourceLoaded(container, "T", 7, loaded));
    // When the key is not loaded the lookup also clears its output, so the old address in loaded
    // does not survive.
    EXPECT_EQ(loaded, nullptr);

    Utils::ZCStMemObj block;
    // The record was unloaded, so this load reads the file again with the default conversions. The
    // lower-case "shout" proves that the converted bytes are gone.
    ASSERT_EQ(RM::GetAResource(container, "T", 7, a), eNoErr);
    EXPECT_EQ(RM::CopyResourceToZCStMemObj(a, block), eNoErr);
    EXPECT_EQ(std::string(block.GetPtr(), block.GetPtrSize()), "shout");
    RM::ReleaseResource(a);
    RM::CloseResContainer(container);
}

// Follows records through every kind of change. The steps build on each other: the block refused
// first is added later, and the disk copy of 9 written in the middle is deleted at the end.
TEST_F(ResourceManagerTest, AddUpdateDeleteAndWrite)
{
    TQResourceBundle bundle(m_Folder);
    bundle.Extensions("TEXT .txt");
    bundle.Write("TEXT/1.txt", "one");
    bundle.Zip("TEXT.zip", {{"9.txt", "nine in the archive"}});
    ZTResContainerType container = Open(bundle.Path());
    ASSERT_NE(container, nullptr);

    // An existing key is refused and the caller keeps its block.
    unsigned long size = 0;
    void* data = Block("new one", size);
    // Any value but null would do. It shows that a refused add clears the output instead of
    // leaving it as it was.
    ZTResourceType added = reinterpret_cast<ZTResourceType>(1);
    EXPECT_EQ(RM::AddResource(container, "TEXT", 1, data, size, added), eRMResExists);
    EXPECT_EQ(added, nullptr);
    // Id 9 has no disk file, but an archive entry counts as existing too. AddOrReplaceResource,
    // used further down, is the call that may cover it.
    EXPECT_EQ(RM::AddResource(container, "TEXT", 9, data, size, added), eRMResExists);
    std::memcpy(data, "fresh!!", 7); // still the caller's to use

    ASSERT_EQ(RM::AddResource(container, "TEXT", 2, data, size, added), eNoErr);
    // DoesResourceExist looks at stored resources, while AddResource also refuses a key that is
    // merely pending, as the next call shows.
    EXPECT_FALSE(RM::DoesResourceExist(container, "TEXT", 2)); // not until written
    EXPECT_EQ(RM::AddResource(container, "TEXT", 2, nullptr, 0, added), eRMResExists);
    EXPECT_FALSE(tq_test::FileExists(bundle.File("TEXT/2.txt")));
    // The refused add just above cleared added, so the pointer is fetched again by key. This gives
    // the pending record, not an error for a missing file.
    ASSERT_EQ(RM::GetAResource(container, "TEXT", 2, added), eNoErr); // shares the pending record
    EXPECT_EQ(RM::WriteResource(added), eNoErr);
    EXPECT_EQ(tq_test::ReadFile(bundle.File("TEXT/2.txt")), "fresh!!");
    struct stat st;
    ASSERT_EQ(stat(bundle.File("TEXT/2.txt").c_str(), &st), 0);
    // The mask leaves the permission bits and drops the file type. The mode must be 0644: the
    // owner can write and others can read.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_TRUE(RM::DoesResourceExist(container, "TEXT", 2));

    // Replacing a resource held only in the archive writes a disk file, which wins from then on.
    data = Block("nine on disk", size);
    ZTResourceType replaced = nullptr;
    ASSERT_EQ(RM::AddOrReplaceResource(container, "TEXT", 9, data, size, replaced), eNoErr);
    EXPECT_EQ(RM::WriteResContainer(container), eNoErr);
    EXPECT_EQ(tq_test::ReadFile(bundle.File("TEXT/9.txt")), "nine on disk");

    // Updating a loaded record.
    ZTResourceType one = nullptr;
    ASSERT_EQ(RM::GetAResource(container, "TEXT", 1, one), eNoErr);
    data = Block("one, updated", size);
    EXPECT_EQ(RM::UpdateResource(one, data, size), eNoErr);
    EXPECT_EQ(Text(one), "one, updated");
    // An update changes what a load returns at once, but the file keeps "one" until the record is
    // written.
    EXPECT_EQ(tq_test::ReadFile(bundle.File("TEXT/1.txt")), "one");
    EXPECT_EQ(RM::WriteResource(one), eNoErr);
    EXPECT_EQ(tq_test::ReadFile(bundle.File("TEXT/1.txt")), "one, updated");

    // Deleting removes the disk file and the record.
    EXPECT_EQ(RM::MarkResourceForDelete(one), eNoErr);
    // Marking alone leaves the file in place. The write that follows carries out the deletion, and
    // after it the pointer in one is not used again.
    EXPECT_TRUE(tq_test::FileExists(bundle.File("TEXT/1.txt")));
    EXPECT_EQ(RM::WriteResource(one), eNoErr);
    EXPECT_FALSE(tq_test::FileExists(bundle.File("TEXT/1.txt")));
    ZTResourceType loaded = nullptr;
    EXPECT_FALSE(RM::IsResourceLoaded(container, "TEXT", 1, loaded));
    EXPECT_FALSE(RM::DoesResourceExist(container, "TEXT", 1));
    // An archive entry is never removed: deleting the disk copy brings the archive's back.
    EXPECT_EQ(RM::MarkResourceForDelete(replaced), eNoErr);
    // Writing the container carries out the pending deletion of TEXT/9.txt. The next load finds no
    // disk file and no loaded record, so it reaches the archive entry.
    EXPECT_EQ(RM::WriteResContainer(container), eNoErr);
    ASSERT_EQ(RM::GetAResource(container, "TEXT", 9, loaded), eNoErr);
    EXPECT_EQ(Text(loaded), "nine in the archive");
    RM::ReleaseResource(loaded);
    RM::CloseResContainer(container);
}

// Leaves one updated and one added record unwritten, since closing has to drop both kinds of
// change.
TEST_F(ResourceManagerTest, ClosingDiscardsPendingChanges)
{
    TQResourceBundle bundle(m_Folder);
    bundle.Write("T/1", "kept");
    ZTResContainerType container = Open(bundle.Path());
    ZTResourceType resource = nullptr;
    ASSERT_EQ(RM::GetAResource(container, "T", 1, resource), eNoErr);
    unsigned long size = 0;
    void* data = nullptr;
    data = Block("lost", size);
    ASSERT_EQ(RM::UpdateResource(resource, data, size), eNoErr);
    ZTResourceType added = nullptr;
    data = Block("lost too", size);
    ASSERT_EQ(RM::AddResource(container, "T", 2, data, size, added), eNoErr);
    // This was the last reference. The close succeeds although changes are pending, so a caller
    // that wants them kept has to write first.
    EXPECT_EQ(RM::CloseResContainer(container), eNoErr);
    EXPECT_EQ(tq_test::ReadFile(bundle.File("T/1")), "kept");
    EXPECT_FALSE(tq_test::FileExists(bundle.File("T/2")));
}

TEST_F(ResourceManagerTest, WritesIntoAReadOnlyBundleFail)
{
    // Root ignores permission bits, so the place where a type folder must go holds a file instead;
    // nobody can create a folder there.
    TQResourceBundle bundle(m_Folder);
    bundle.Write("Blocked", "a file where the type folder would be");
    bundle.Write("Good/1", "old");
    ZTResContainerType container = Open(bundle.Path());
    ASSERT_NE(container, nullptr);
    unsigned long size = 0;
    void* data = nullptr;
    ZTResourceType blocked = nullptr;
    ZTResourceType good = nullptr;
    data = Block("never written", size);
    // Adding works because it does not touch the disk. The type folder is needed at the write, and
    // that is where the error appears.
    ASSERT_EQ(RM::AddResource(container, "Blocked", 1, data, size, blocked), eNoErr);
    // Any error is accepted here, as the exact code is not part of what the test fixes.
    EXPECT_NE(RM::WriteResource(blocked), eNoErr);
    EXPECT_FALSE(RM::DoesResourceExist(container, "Blocked", 1));

    // Writing everything tries every record: the good one is written, the failure is reported.
    data = Block("new", size);
    ASSERT_EQ(RM::AddOrReplaceResource(container, "Good", 1, data, size, good), eNoErr);
    EXPECT_NE(RM::WriteResContainer(container), eNoErr);
    // Read after the failed call on purpose: one record's error must not keep the others from the
    // disk.
    EXPECT_EQ(tq_test::ReadFile(bundle.File("Good/1")), "new");
    // The failed change is still pending, so it is reported again rather than silently dropped.
    EXPECT_NE(RM::WriteResContainer(container), eNoErr);
    RM::CloseResContainer(container);
}

// Goes through wrong input one kind at a time. Null, a closed container and an address that was
// never a container give different error codes, and outputs are cleared on failure.
TEST_F(ResourceManagerTest, BadContainersAndReferences)
{
    TQResourceBundle bundle(m_Folder);
    bundle.Write("T/1", "x");
    tq_test::WriteFile(m_Folder / "plain.txt", "no container");
    tq_test::WriteFile(m_Folder / "file.bundle", "a file with a bundle name");
    tq_test::MakeFolders(m_Folder / "Folder.bundle");
    struct Case
    {
        const char* what;
        std::string path;
        unsigned flags;
        ZTErr expected;
    };
    const Case cases[] = {
        {"plain file", m_Folder / "plain.txt", 0, eRMInvalidNativeResContainer},
        {"missing", m_Folder / "missing", 0, eRMInvalidNativeResContainer},
        {"file named like a bundle", m_Folder / "file.bundle", 0, eRMInvalidResContainer},
        {"bundle without resource file", bundle.Path(), RM::kResContainerFlagUseRSRCFile,
         eRMContainerNotFound},
    };
    for (const Case& c : cases)
    {
        // Starts from a value that is not null, so the check below proves that a failed open
        // clears it.
        ZTResContainerType container = reinterpret_cast<ZTResContainerType>(1);
        EXPECT_EQ(RM::OpenResContainer(PathOf(c.path), ePermRead, container, c.flags), c.expected) << c.what;
        EXPECT_EQ(container, nullptr) << c.what;
    }
    ZTResContainerType none = nullptr;
    EXPECT_EQ(RM::OpenResContainer(FM::ZCStPath(), ePermRead, none), eFMIllegalPathRef);

    // A classic resource file whose map is damaged is found but refused.
    bundle.Write("Res.rsrc", "resource map");
    ZTResContainerType rsrc = nullptr;
    EXPECT_EQ(RM::OpenResContainer(PathOf(bundle.Path()), ePermRead, rsrc, RM::kResContainerFlagUseRSRCFile),
              eRMInvalidResContainer);

    // Null and closed containers.
    ZTResContainerType closed = Open(bundle.Path());
    // Closing clears closed, but copy keeps the old address. The calls below must recognise it as
    // no longer open and may not read through it.
    ZTResContainerType copy = closed;
    RM::CloseResContainer(closed);
    ZTResourceType resource = nullptr;
    std::vector<short> ids;
    FM::ZCStPath path;
    EXPECT_EQ(RM::GetAResource(nullptr, "T", 1, resource), eMemNullPointer);
    EXPECT_EQ(RM::GetAResource(copy, "T", 1, resource), eRMContainerNotFound);
    EXPECT_EQ(resource, nullptr);
    EXPECT_EQ(RM::GetResIDList(copy, "T", ids), eRMContainerNotFound);
    EXPECT_EQ(RM::GetPathToActualFile(copy, "T", 1, path), eRMContainerNotFound);
    EXPECT_EQ(RM::WriteResContainer(nullptr), eMemNullPointer);
    EXPECT_FALSE(RM::DoesResourceExist(copy, "T", 1));
    EXPECT_EQ(RM::DetachResContainer(copy), eRMContainerNotFound);
    // Detaching clears the pointer even when it fails. That is why the same call on the next line
    // reports a null pointer and not a missing container.
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(RM::DetachResContainer(copy), eMemNullPointer);
    RM::ZSResourceManagerInfo info = {0, 0, 0};
    // The address of a local variable, which was never a container. This call answers with
    // eRMInvalidResContainer where the functions above say eRMContainerNotFound.
    ZTResContainerType gone = reinterpret_cast<ZTResContainerType>(&info);
    EXPECT_EQ(RM::GetResourceManagerInfo(info, gone), eRMInvalidResContainer);

    // Null records.
    void* data = reinterpret_cast<void*>(1);
    // The failed load above left resource null, so this is a release of a null record.
    EXPECT_EQ(RM::ReleaseResource(resource), eRMInvalidResRef);
    EXPECT_EQ(RM::GetResData(nullptr, data), eRMInvalidResRef);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(RM::WriteResource(nullptr), eRMInvalidResRef);
    EXPECT_EQ(RM::MarkResourceForDelete(nullptr), eRMInvalidResRef);

    // The manager is still usable, from another thread too.
    std::thread other(
        [&]
        {
            ZTResContainerType container = nullptr;
            EXPECT_EQ(RM::OpenResContainer(PathOf(bundle.Path()), ePermRead, container), eNoErr);
            ZTResourceType r = nullptr;
            EXPECT_EQ(RM::GetAResource(container, "T", 1, r), eNoErr);
            EXPECT_EQ(Text(r), "x");
            RM::ReleaseResource(r);
            RM::CloseResContainer(container);
        });
    // The thread uses bundle by reference, so it must have ended before the test's locals are
    // destroyed.
    other.join();
}

// Covers creating, keeping and disposing of the manager, and what the functions answer while there
// is none.
TEST_F(ResourceManagerTest, ManagerLife)
{
    EXPECT_STREQ(RM::GetResourceManagerObjectCurrentOwnerName(), "ResourceManagerTest");
    EXPECT_EQ(RM::GetRuntimeEnviron(), 0);
    RM::ZCResourceManager* manager = RM::GetResourceManagerObjectCurrent();
    // The call reports success but changes nothing: the flags 0x6 and the new name are ignored
    // while a manager exists.
    EXPECT_EQ(RM::Init(0x6, "Other"), eNoErr); // an existing manager stays
    EXPECT_EQ(RM::GetResourceManagerObjectCurrent(), manager);
    // A null container counts as belonging to the current manager.
    EXPECT_TRUE(RM::IsResContainerFromCurrentResourceManagerObject(nullptr));

    TQResourceBundle bundle(m_Folder);
    bundle.Write("T/1", "x");
    ZTResContainerType container = Open(bundle.Path());
    EXPECT_EQ(RM::GetResourceManagerObjectFromContainerPtr(container), manager);
    EXPECT_TRUE(RM::IsResContainerFromCurrentResourceManagerObject(container));
    EXPECT_EQ(RM::DumpResFileMap(), eNoErr);
    // Disposing deletes the open container without writing.
    unsigned long size = 0;
    void* data = nullptr;
    ZTResourceType added = nullptr;
    data = Block("y", size);
    ASSERT_EQ(RM::AddResource(container, "T", 2, data, size, added), eNoErr);
    EXPECT_EQ(RM::Dispose(), eNoErr);
    EXPECT_FALSE(tq_test::FileExists(bundle.File("T/2")));
    ZTResourceType resource = nullptr;
    // container still holds the address from before the disposal. The call gets as far as noticing
    // that no manager exists, and says so instead of looking at the container.
    EXPECT_EQ(RM::GetAResource(container, "T", 1, resource), eSomeThingNotInitailzed);
    EXPECT_EQ(RM::OpenResContainer(PathOf(bundle.Path()), ePermRead, container), eSomeThingNotInitailzed);
    EXPECT_EQ(RM::GetRuntimeEnviron(), 0);

    struct Flags
    {
        uint64_t flags;
        int environ;
    };
    // Bit 0x4 gives 2 and wins over bit 0x2, which gives 1 by itself, so 0x6 is 2 and not 1. Bit
    // 0x1 has no effect on the result.
    for (Flags f : {Flags{0x6, 2}, Flags{0x4, 2}, Flags{0x2, 1}, Flags{0x1, 0}})
    {
        ASSERT_EQ(RM::Init(f.flags, "Flags"), eNoErr);
        EXPECT_EQ(RM::GetRuntimeEnviron(), f.environ) << f.flags;
        // Needed in each round. Init would otherwise keep the first manager and the later flags
        // would not be looked at.
        RM::Dispose();
    }
    ASSERT_EQ(RM::Init(0, "ResourceManagerTest"), eNoErr); // for TearDown
}

// The archive's central directory claims 0xF0000000 bytes for a 3-byte stored entry. The read is
// refused in a child whose peak memory, resident and reserved, barely moves; a real 1 MB entry beside
// it still reads whole.
TEST_F(ResourceManagerTest, ArchiveEntryClaimingMoreThanItHoldsCostsNoMemory)
{
    TQResourceBundle bundle(m_Folder);
    const std::string bomb = tq_test::ReadFile(FixturePath("zip/declared_size_bomb.zip"));
    // Makes sure the fixture is the expected archive, so that the refusal below is not caused by a
    // missing or cut file.
    ASSERT_EQ(bomb.size(), 113u);
    bundle.Write("TEXT.zip", bomb);
    std::string big(1024 * 1024, '\0');
    // Fills the entry with changing bytes, so lost or shifted data shows up. Byte 1 is 7919 >> 5 =
    // 247; byte 2 is 494, of which the low eight bits give 238.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 7919) >> 5);
    bundle.Zip("BIG.zip", {{"1.txt", big}});
    bundle.Extensions("TEXT .txt\nBIG .txt");
    ZTResContainerType container = Open(bundle.Path());
    ASSERT_NE(container, nullptr);
    // The existence check accepts the entry because its name is there. The size is first tested
    // when the data is read.
    EXPECT_TRUE(RM::DoesResourceExist(container, "TEXT", 10));

    // The child gets a copy of the open container. Its peaks start from its present size, so a
    // higher peak from an earlier test cannot hide growth.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        const long resident = PeakResidentKiB(), reserved = PeakVirtualKiB();
        ZTResourceType resource = nullptr;
        const ZTErr err = RM::GetAResource(container, "TEXT", 10, resource);
        // Both limits are in KiB: 4 MiB resident and 16 MiB reserved. The claimed size is 3840
        // MiB, so even an untouched allocation of it would pass the second limit.
        const bool grown = PeakResidentKiB() - resident > 4 * 1024 || PeakVirtualKiB() - reserved > 16 * 1024;
        // The wrong result is reported before the memory growth. _exit runs no destructors or exit
        // handlers, so the child does not remove the temporary folder the parent still uses.
        _exit(err != eFMReadFailed || resource != nullptr ? 1 : grown ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells a child that was killed by a signal from one that returned a code.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not refused, 2: memory grew by megabytes";

    ZTResourceType resource = nullptr;
    EXPECT_EQ(RM::GetAResource(container, "TEXT", 10, resource), eFMReadFailed);
    EXPECT_EQ(resource, nullptr);
    ASSERT_EQ(RM::GetAResource(container, "BIG", 1, resource), eNoErr);
    // Compared inside EXPECT_TRUE so that a failure does not print two strings of a megabyte each.
    EXPECT_TRUE(Text(resource) == big);
    RM::ReleaseResource(resource);
    RM::CloseResContainer(container);
}
