// Resource scope objects, cache files, containers of loaded bundles, copies between containers,
// conversions on write, version records and concurrent use of the manager.
#include "foundation/bundles/ZCBundle.h"
#include "foundation/resources/manager/ZCRMUtils.h"
#include "foundation/resources/containers/ZCResContainer_Base.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/scope/ZCStRes.h"
#include "foundation/resources/scope/ZCStResCacheFile.h"
#include "foundation/resources/scope/ZCStResContainer.h"
#include "foundation/bundles/ZUBundleUtils.h"
#include "foundation/resources/manager/ZUResourceVersion.h"
#include "foundation/memory/ZUMemory.h"
#include "foundation/resources/manager/ZUResourceManager.h"

#include "tests/foundation/resources/TQResourceBundle.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace zxZefraV9_7;

namespace
{

// Tests what is built on top of the resource manager: objects that hold a container, a record or a
// cache file for the length of a scope, and helpers that copy resources or read a version. Scope
// objects acquire in their constructor and give back in their destructor, so most checks sit
// either inside a block or just after its closing brace. Reference counts and the plain RM
// functions serve as the independent witness of what such an object did. All of it needs the
// current manager, which the fixture creates first and disposes of last.
FM::ZCStPath PathOf(const std::string& text)
{
    return FM::ZCStPath(text.c_str());
}

class ResourceScopeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Besides keeping the user's cache out of the tests, this fixes where the cache files go,
        // and the tests compare those full paths.
        setenv("XDG_CACHE_HOME", (m_Folder / "cache").c_str(), 1);
        ASSERT_EQ(RM::Init(0, "ResourceScopeTest"), eNoErr);
    }
    // Scope objects in a test body are destroyed before this runs, so they still find the manager
    // when they release what they hold.
    void TearDown() override { RM::Dispose(); }
    tq_test::TQTempFolder m_Folder;
};

} // namespace

TEST_F(ResourceScopeTest, CacheFileIsWrittenOnceAndAgainWhenTheResourceChanges)
{
    TQResourceBundle bundle(m_Folder);
    bundle.Extensions("Skin .png");
    bundle.Write("Skin/5.png", "first image");
    // Moves the file's time back, so it is clearly older than the copy even if both are written
    // within the same second.
    TQResourceBundle::SetTime(bundle.File("Skin/5.png"), -100);
    RM::ZCStResContainer container(PathOf(bundle.Path()), ePermRead);
    ASSERT_TRUE(container.IsValid());
    // The cache path is the Zefra folder followed by the resource's full path, so equal names in
    // different bundles do not collide.
    const std::string cache = m_Folder / ("cache/Zefra" + bundle.File("Skin/5.png"));
    {
        // The constructor does all the work: it compares times, writes the copy if needed and
        // keeps the result for the getters.
        RM::ZCStResCacheFile file(container.GetResContainerRef(), "Skin", 5);
        EXPECT_EQ(file.GetLastErr(), eNoErr);
        EXPECT_TRUE(file.WasWritten());
        EXPECT_EQ(std::string(file.GetCacheFilePath().c_str()), cache);
        EXPECT_EQ(tq_test::ReadFile(cache), "first image");
    }
    {
        RM::ZCStResCacheFile file(container.GetResContainerRef(), "Skin", 5);
        EXPECT_EQ(file.GetLastErr(), eNoErr);
        EXPECT_FALSE(file.WasWritten()); // current: the resource is older than the copy
    }
    // The resource changes (a new file, newer than the copy): the copy is written again.
    bundle.Write("Skin/5.png", "second image");
    // Moves the time past that of the copy. A rewrite within the same second could otherwise look
    // current and the old image would stay.
    TQResourceBundle::SetTime(bundle.File("Skin/5.png"), +100);
    {
        RM::ZCStResCacheFile file(container.GetResContainerRef(), "Skin", 5);
        EXPECT_EQ(file.GetLastErr(), eNoErr);
        EXPECT_TRUE(file.WasWritten());
        EXPECT_EQ(tq_test::ReadFile(cache), "second image");
    }
    // A resource that does not exist gives its error and no path.
    RM::ZCStResCacheFile missing(container.GetResContainerRef(), "Skin", 6);
    EXPECT_EQ(missing.GetLastErr(), eFMFileNotFound);
    EXPECT_FALSE(missing.GetCacheFilePath().IsValid());
}

TEST_F(ResourceScopeTest, CacheFileOfAnArchivedResource)
{
    TQResourceBundle bundle(m_Folder);
    bundle.Zip("Skin.zip", {{"Skin/3", "zipped bytes"}});
    TQResourceBundle::SetTime(bundle.File("Skin.zip"), -100);
    RM::ZCStResContainer container(PathOf(bundle.Path()), ePermRead);
    RM::ZCStResCacheFile file(container.GetResContainerRef(), "Skin", 3);
    ASSERT_EQ(file.GetLastErr(), eNoErr);
    // The archive is treated as a folder in the cache path. The entry is Skin/3 inside Skin.zip,
    // but the path ends in Skin.zip/3, without the inner folder.
    const std::string cache = m_Folder / ("cache/Zefra" + bundle.File("Skin.zip/3"));
    EXPECT_EQ(std::string(file.GetCacheFilePath().c_str()), cache);
    EXPECT_EQ(tq_test::ReadFile(cache), "zipped bytes");
}

// Compares a scope object that opened its container, and so closes it, with one that merely wraps
// an existing container.
TEST_F(ResourceScopeTest, ContainerScope)
{
    TQResourceBundle bundle(m_Folder);
    bundle.Write("B/2", "b2");
    bundle.Write("B/1", "b1");
    bundle.Write("A/9", "a9");
    // Declared outside the block, so the address can still be asked about after the scope object
    // is gone.
    ZTResContainerType seen = nullptr;
    {
        RM::ZCStResContainer container(PathOf(bundle.Path()), ePermRead);
        ASSERT_TRUE(container.IsValid());
        EXPECT_EQ(container.GetLastErr(), eNoErr);
        seen = container.GetResContainerRef();
        EXPECT_TRUE(container.DoesNativeResourceExist("B", 2));
        std::vector<RM::ZCResKey> keys;
        EXPECT_EQ(container.GetResourceList(keys), eNoErr);
        std::string listed;
        for (const auto& key : keys)
            listed += std::string(key.GetType().c_str()) + std::to_string(key.GetID()) + " ";
        // The files were written as B2, B1, A9. The list comes back sorted by type and then by id.
        EXPECT_EQ(listed, "A9 B1 B2 ");
        // Emptied so that the size checked below comes from the second call alone.
        keys.clear();
        EXPECT_EQ(container.GetResourceListByType("B", keys), eNoErr);
        EXPECT_EQ(keys.size(), 2u);
        FM::ZCStPath path;
        EXPECT_EQ(container.GetPathToActualFile("A", 9, path), eNoErr);
        EXPECT_EQ(std::string(path.c_str()), bundle.File("A/9"));
        {
            RM::ZCStResContainer wrapper(seen); // does not own it
        }
        EXPECT_TRUE(RM::IsOpenResContainer(seen));
    }
    EXPECT_FALSE(RM::IsOpenResContainer(seen));
    // A constructor cannot return a code, so a failed open is read from IsValid and GetLastErr.
    RM::ZCStResContainer failed(PathOf(m_Folder / "none.txt"), ePermRead);
    EXPECT_FALSE(failed.IsValid());
    EXPECT_EQ(failed.GetLastErr(), eRMInvalidNativeResContainer);
}

// Watches the record's count while scope objects are made, copied and destroyed.
TEST_F(ResourceScopeTest, ResourceScope)
{
    TQResourceBundle bundle(m_Folder);
    bundle.Write("T/1", "one");
    RM::ZCStResContainer container(PathOf(bundle.Path()), ePermRead);
    ZTResContainerType c = container.GetResContainerRef();
    ZTResourceType loaded = nullptr;
    {
        RM::ZCStRes resource(c, "T", 1);
        ASSERT_TRUE(resource.IsValid());
        EXPECT_EQ(std::string(static_cast<const char*>(resource.GetResData()), resource.GetResSize()), "one");
        {
            // Copying the object shares the record instead of loading it again, so the count goes
            // to 2 and falls back to 1 at the end of the block.
            RM::ZCStRes shared(resource);
            EXPECT_EQ(shared.GetResRef(), resource.GetResRef());
            EXPECT_EQ(shared.GetResRef()->m_RetainCount, 2);
        }
        EXPECT_EQ(resource.GetResRef()->m_RetainCount, 1);
        // T/2 does not exist, yet the result is eNoErr: an object that already holds a record does
        // not look at the key, and still holds id 1 afterwards.
        EXPECT_EQ(resource.LoadResource(c, "T", 2), eNoErr); // already loaded: nothing happens
        EXPECT_EQ(resource.GetResRef()->GetID(), 1);
    }
    EXPECT_FALSE(RM::IsResourceLoaded(c, "T", 1, loaded));
    {
        RM::ZCStRes kept(c, "T", 1);
        // Turns off the release at the end of the scope. The reference then belongs to the caller,
        // who must release it by other means.
        kept.SetReleaseInDestructor(false);
    }
    EXPECT_TRUE(RM::IsResourceLoaded(c, "T", 1, loaded));
    // Gives back the reference that kept left behind. The lookup supplied the pointer and is not
    // itself matched by a second release.
    RM::ReleaseResource(loaded);

    RM::ZCStRes empty;
    EXPECT_EQ(empty.GetLastErr(), eRMInvalidResRef);
    // A failed load leaves the object empty and usable, so the next call can load another key into
    // it.
    EXPECT_EQ(empty.LoadResource(c, "T", 3), eFMFileNotFound);
    EXPECT_EQ(empty.LoadResource(c, "T", 1), eNoErr);
    Utils::ZCStMemObj block;
    EXPECT_EQ(empty.CopyResourceToZCStMemObj(block), eNoErr);
    EXPECT_EQ(std::string(block.GetPtr(), block.GetPtrSize()), "one");
}

// A container made from a loaded bundle and one opened by path must be the same object. Two counts
// are followed: the container's own and the one on the bundle object.
TEST_F(ResourceScopeTest, ContainerOfALoadedBundleIsSharedWithItsPath)
{
    // A copy of the test bundle with resources of its own.
    const std::string copy = m_Folder / "Copy.bundle";
    tq_test::CopyFile(std::string(TQ_FIXTURE_BUNDLE) + "/Contents/Info.plist", copy + "/Contents/Info.plist",
                      0644);
    // The binary must be executable, hence 0755, while 0644 does for the property list.
    tq_test::CopyFile(std::string(TQ_FIXTURE_BUNDLE) + "/Contents/MacOS/TQFixture",
                      copy + "/Contents/MacOS/TQFixture", 0755);
    tq_test::WriteFile(copy + "/Contents/Resources/InfoXML/1000", "<Info/>");
    Utils::ZCBundle bundle;
    bundle.SetUseCaching(false);
    ASSERT_EQ(bundle.Load(PathOf(copy)), eNoErr);

    ZTResContainerType attached = nullptr;
    ASSERT_EQ(RM::AttachResContainer(bundle.GetNativeDLLRef(), attached), eNoErr);
    EXPECT_EQ(RM::GetOSRetainCount(attached), 2); // the bundle's own reference and the container's
    ZTResContainerType opened = nullptr;
    ASSERT_EQ(RM::OpenResContainer(PathOf(copy), ePermRead, opened), eNoErr);
    EXPECT_EQ(opened, attached);
    // Opening by path raises both counts: the container's from 1 to 2, the bundle object's from 2
    // to 3. The close below takes back one of each.
    EXPECT_EQ(RM::GetRetainCount(attached), 2);
    EXPECT_EQ(RM::GetOSRetainCount(attached), 3);
    ZTResourceType resource = nullptr;
    ASSERT_EQ(RM::GetAResource(attached, "InfoXML", 1000, resource), eNoErr);
    RM::ReleaseResource(resource);
    EXPECT_EQ(RM::CloseResContainer(opened), eNoErr);
    EXPECT_EQ(RM::GetOSRetainCount(attached), 2);
    EXPECT_EQ(RM::DetachResContainer(attached), eNoErr);
    // After the detach just the reference of the ZCBundle object is left, so the container has
    // returned all it took.
    EXPECT_EQ(Utils::GetDLLRetainCount(bundle.GetNativeDLLRef()), 1);

    // Attaching needs a loaded bundle.
    EXPECT_EQ(RM::AttachResContainer(nullptr, attached), eMemNullPointer);
}

TEST_F(ResourceScopeTest, DuplicateResourceIntoAnotherContainer)
{
    tq_test::TQTempFolder other;
    TQResourceBundle from(m_Folder, "From.bundle");
    TQResourceBundle to(other, "To.bundle");
    from.Write("SQLR/1000", "CREATE TABLE x(y);");
    to.Write("SQLR/5", "old");
    RM::ZCStResContainer source(PathOf(from.Path()), ePermRead);
    RM::ZCStResContainer destination(PathOf(to.Path()), ePermReadWrite);
    // Type and id are given separately for source and destination, so a copy can get a new key:
    // 1000 becomes 5 and replaces what was there.
    EXPECT_EQ(RM::ZCRMUtils::DuplicateResToRes(source.GetResContainerRef(), "SQLR", 1000,
                                               destination.GetResContainerRef(), "SQLR", 5, 0),
              eNoErr);
    // The copy is on disk as soon as the call returns, with no separate write by the caller.
    EXPECT_EQ(tq_test::ReadFile(to.File("SQLR/5")), "CREATE TABLE x(y);");
    ZTResourceType loaded = nullptr;
    EXPECT_TRUE(RM::IsResourceLoaded(destination.GetResContainerRef(), "SQLR", 5, loaded));
    // Source id 1 does not exist. The error of the failed load is passed on to the caller.
    EXPECT_EQ(RM::ZCRMUtils::DuplicateResToRes(source.GetResContainerRef(), "SQLR", 1,
                                               destination.GetResContainerRef(), "SQLR", 6, 0),
              eFMFileNotFound);
}

TEST_F(ResourceScopeTest, ConvertedBytesOfAWriteAreFreed)
{
    // A store conversion that makes a large block for every write; kept, each write would leak it.
    struct Big
    {
        // Ignores its input and returns 4 MiB for each write. The input is a single byte, so a
        // kept block stands out clearly in the memory figures.
        static ZTErr ToResource(void*, unsigned long, void*& out, unsigned long& outSize, void*)
        {
            const unsigned long size = 4u << 20;
            out = Utils::NewZTPtrClear(size);
            outSize = out != nullptr ? size : 0;
            return out != nullptr ? eNoErr : eMemNewFailed;
        }
        // Fails with a code unlike the usual file or memory errors, so the test can tell that this
        // very code is what the write returns.
        static ZTErr Refuse(void*, unsigned long, void*& out, unsigned long& outSize, void*)
        {
            out = nullptr;
            outSize = 0;
            return eXMLTreeNotValid;
        }
    };
    const RM::ZSResConvertFuncs& defaults = RM::GetDefaultResConvertFuncs();
    // Only the conversion on write is replaced. The default release function stays, and it can
    // free the block because that came from the NewZTPtr family.
    const RM::ZSResConvertFuncs big = {defaults.m_ResToData, Big::ToResource, defaults.m_Release, nullptr,
                                       ZCFourCC(0x42494721)};
    const RM::ZSResConvertFuncs refuse = {defaults.m_ResToData, Big::Refuse, defaults.m_Release, nullptr,
                                          ZCFourCC(0x52454621)};
    TQResourceBundle bundle(m_Folder);
    bundle.Write("Data/1", "x");
    RM::ZCStResContainer container(PathOf(bundle.Path()), ePermReadWrite);
    ZTResContainerType c = container.GetResContainerRef();
    ZTResourceType resource = nullptr;
    ASSERT_EQ(RM::GetAResource(c, "Data", 1, resource, &big, 0), eNoErr);

    auto inUse = []
    {
        struct mallinfo2 info = mallinfo2();
        // Both figures are needed: glibc takes large blocks from its arenas or maps them on their
        // own, and its threshold between the two can move while the program runs.
        return info.uordblks + info.hblkhd;
    };
    void* same = nullptr;
    RM::GetResData(resource, same);
    // Passes the record its own data again, which marks it as changed without a new block. What
    // the loop measures is then the output of the conversion.
    ASSERT_EQ(RM::UpdateResource(resource, same, 1), eNoErr);
    // One write happens before the first reading, so memory that is set up once and kept does not
    // count as growth.
    ASSERT_EQ(RM::WriteResource(resource), eNoErr);
    const size_t before = inUse();
    for (int i = 0; i < 25; ++i)
    {
        ASSERT_EQ(RM::UpdateResource(resource, same, 1), eNoErr);
        ASSERT_EQ(RM::WriteResource(resource), eNoErr);
    }
    // The margin of 8 MiB is the size of two blocks, enough for noise but far below what 25 leaked
    // blocks would add.
    EXPECT_LT(inUse(), before + (8u << 20)); // 25 kept blocks would be 100 MB
    EXPECT_EQ(tq_test::ReadFile(bundle.File("Data/1")).size(), 4u << 20);
    RM::ReleaseResource(resource);

    // A conversion that fails stops the write of that record and is reported.
    ASSERT_EQ(RM::GetAResource(c, "Data", 1, resource, &refuse, 0), eNoErr);
    // The earlier record was released, so its data pointer is stale and must be fetched again from
    // the new one.
    RM::GetResData(resource, same);
    ASSERT_EQ(RM::UpdateResource(resource, same, 1), eNoErr);
    EXPECT_EQ(RM::WriteResource(resource), eXMLTreeNotValid);
    RM::ReleaseResource(resource);
}

// The version is read from the first four bytes of the record; whatever follows them is ignored.
TEST_F(ResourceScopeTest, VersionNumbersFromTheVersRecord)
{
    TQResourceBundle bundle(m_Folder);
    // The top byte is the major number, 2. The next byte, 0x34, holds minor and fix in its two
    // halves, 3 and 4.
    const uint32_t version = 0x02340000u; // 2.3.4
    bundle.Write("vers/1", std::string(reinterpret_cast<const char*>(&version), 4) + "rest of the record");
    TQResourceBundle shortBundle(m_Folder, "Short.bundle");
    // Two bytes are fewer than the four that are read, so this record must be refused.
    shortBundle.Write("vers/1", "ab");
    RM::ZCStResContainer container(PathOf(bundle.Path()), ePermRead);
    RM::ZCStResContainer shortContainer(PathOf(shortBundle.Path()), ePermRead);
    // Set to 9, which no expected result has, so a value left untouched is noticed.
    char major = 9, minor = 9, fix = 9;
    EXPECT_EQ(Utils::GetVersionNumbers(container.GetResContainerRef(), major, minor, fix), eNoErr);
    EXPECT_EQ(major, 2);
    EXPECT_EQ(minor, 3);
    EXPECT_EQ(fix, 4);
    EXPECT_EQ(Utils::GetVersionNumbers(shortContainer.GetResContainerRef(), major, minor, fix),
              eMemBuffTooShort);
    // A failed call clears the output: the 2 from the successful call before must not remain.
    EXPECT_EQ(major, 0);
    EXPECT_EQ(Utils::GetVersionNumbers(nullptr, major, minor, fix), eMemNullPointer);
}

// Eight threads open, load, release and close the same bundle without any lock of their own, so
// the manager has to keep its lists and counts consistent.
TEST_F(ResourceScopeTest, ManyThreadsShareContainersAndRecords)
{
    TQResourceBundle bundle(m_Folder);
    for (int i = 0; i < 8; ++i)
        bundle.Write("T/" + std::to_string(i), "value " + std::to_string(i));
    // The threads count their failures here, and the test checks the sum once at the end.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back(
            [&, t]
            {
                for (int round = 0; round < 200; ++round)
                {
                    ZTResContainerType c = nullptr;
                    if (RM::OpenResContainer(PathOf(bundle.Path()), ePermRead, c) != eNoErr)
                    {
                        ++wrong;
                        // Without a container there is nothing to load or close, so the round ends
                        // here.
                        continue;
                    }
                    // In the same round the threads ask for eight different ids, but they drift
                    // apart and meet on shared records. Thread 7 in round 3 takes (7 + 3) % 8 = 2.
                    int id = (t + round) % 8;
                    ZTResourceType r = nullptr;
                    if (RM::GetAResource(c, "T", static_cast<short>(id), r) != eNoErr)
                        ++wrong;
                    // Starts at null, so a failed load is caught by the check below instead of
                    // being read.
                    void* data = nullptr;
                    unsigned long size = 0;
                    RM::GetResData(r, data);
                    RM::GetResSize(r, size);
                    if (data == nullptr ||
                        std::string(static_cast<char*>(data), size) != "value " + std::to_string(id))
                        ++wrong;
                    RM::ReleaseResource(r);
                    // This may or may not be the last reference, so the container is at times
                    // destroyed while another thread is about to open it.
                    RM::CloseResContainer(c);
                }
            });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
    RM::ZSResourceManagerInfo info = {0, 0, 0};
    RM::GetResourceManagerInfo(info, nullptr);
    // Each successful open had its close, so no container may be left. A lost count would show
    // here.
    EXPECT_EQ(info.m_NumContainers, 0);
}
