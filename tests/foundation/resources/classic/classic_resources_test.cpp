// Classic resource files as resource containers, through the resource manager: written, closed,
// reopened and read back; bundles holding resource files; damaged files; the caller's current file.
#include "foundation/resources/classic/ZCResContainer_rsrc.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/bundles/ZUBundleUtils.h"
#include "foundation/memory/ZUMemory.h"
#include "foundation/resources/manager/ZUResourceManager.h"

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <Carbon/Carbon.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

using namespace zxZefraV9_7;

namespace
{

// GoogleTest builds a fresh fixture for each test, so the tests share no files and no manager
// state. Add and Read carry a test's resources through the public manager calls and leave no
// record retained, which lets a test close and reopen a container between them.
class ClassicResources : public ::testing::Test
{
protected:
    // A failed assertion here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(m_Folder.ok());
        ASSERT_EQ(eNoErr, RM::Init(RM::eInit_RM, "classic resource test"));
    }
    void TearDown() override { RM::Dispose(); }

    FM::ZCStPath Path(const std::string& name) const { return FM::ZCStPath((m_Folder / name).c_str()); }

    // Goes through allocate, add, write and release, and returns the first error met. The buffer
    // is this function's to free only while AddResource has not accepted it; after success the
    // code leaves it to the resource record.
    static ZTErr Add(ZTResContainerType container, const char* type, short id, const std::string& bytes)
    {
        void* data = Utils::NewZTPtr(bytes.size());
        // The EMPT resource has no bytes, so the copy is skipped and nothing depends on what a
        // zero-sized allocation returns.
        if (!bytes.empty())
            std::memcpy(data, bytes.data(), bytes.size());
        ZTResourceType resource = nullptr;
        ZTErr err = RM::AddResource(container, RM::ZTResTypeText(type), id, data, bytes.size(), resource);
        if (err != eNoErr)
        {
            Utils::DisposeZTPtr(data);
            return err;
        }
        // The write result is kept and the record released whether or not the write worked, so a
        // failed write does not leave the record retained.
        err = RM::WriteResource(resource);
        RM::ReleaseResource(resource);
        return err;
    }

    // A failed lookup gives the error number in angle brackets instead of contents, so a failing
    // text comparison shows the error itself. The optional error pointer is set on success as well
    // as on failure.
    static std::string Read(ZTResContainerType container, const char* type, short id, ZTErr* error = nullptr)
    {
        ZTResourceType resource = nullptr;
        ZTErr err = RM::GetAResource(container, RM::ZTResTypeText(type), id, resource);
        if (error)
            *error = err;
        if (err != eNoErr)
            return "<" + std::to_string(err) + ">";
        void* data = nullptr;
        unsigned long size = 0;
        RM::GetResData(resource, data);
        RM::GetResSize(resource, size);
        // Building the string from pointer and size keeps embedded zero bytes: the five bytes of
        // TEXT -3 start with one and would otherwise read as empty. The copy is made before the
        // release, after which the data pointer is no longer used.
        std::string text(static_cast<const char*>(data), size);
        RM::ReleaseResource(resource);
        return text;
    }

    // A bundle folder whose Resources folder holds the named resource files (each with one 'TEXT' 1
    // resource holding the file's name).
    std::string Bundle(const std::string& name, const std::vector<std::string>& files)
    {
        // Parents are made before children because mkdir creates one level at a time. The checks
        // below are EXPECT, since ASSERT can't be used in a function that returns a value.
        std::string bundle = m_Folder / name;
        ::mkdir(bundle.c_str(), 0755);
        ::mkdir((bundle + "/Contents").c_str(), 0755);
        ::mkdir((bundle + "/Contents/Resources").c_str(), 0755);
        for (const std::string& file : files)
        {
            FM::ZCStPath path((bundle + "/Contents/Resources/" + file).c_str());
            EXPECT_EQ(eNoErr, RM::CreateResContainer(path));
            ZTResContainerType container = nullptr;
            EXPECT_EQ(eNoErr, RM::OpenResContainer(path, ePermReadWrite, container));
            EXPECT_EQ(eNoErr, Add(container, "TEXT", 1, file));
            RM::CloseResContainer(container);
        }
        return bundle;
    }

    // As a member it is destroyed after TearDown, so the manager is disposed while the folder
    // object still exists.
    tq_test::TQTempFolder m_Folder;
};

// Writes through one opening of the file and reads through a second, so what is compared has to
// have come from disk. The contents cover a negative id, bytes that are not text, a larger block,
// an over-long type name and an empty resource.
TEST_F(ClassicResources, WriteCloseReopenAndReadBack)
{
    FM::ZCStPath file = Path("Sounds.rsrc");
    ASSERT_EQ(eNoErr, RM::CreateResContainer(file));
    EXPECT_EQ(eFMFileAllreadyExists, RM::CreateResContainer(file)); // never replaced
    ZTResContainerType container = nullptr;
    ASSERT_EQ(eNoErr, RM::OpenResContainer(file, ePermReadWrite, container));
    EXPECT_FALSE(RM::IsBundleResContainer(container));
    EXPECT_EQ(eNoErr, Add(container, "TEXT", 128, "first text"));
    EXPECT_EQ(eNoErr, Add(container, "TEXT", -3, std::string("\0bin\xff", 5)));
    EXPECT_EQ(eNoErr, Add(container, "ICON", 200, std::string(4096, 'x')));
    EXPECT_EQ(eNoErr, Add(container, "Longer type name", 1, "cut to four characters"));
    EXPECT_EQ(eNoErr, Add(container, "EMPT", 5, ""));
    // The duplicate must be refused without touching the first one; reading TEXT 128 after
    // reopening still expects "first text".
    EXPECT_EQ(eRMResExists, Add(container, "TEXT", 128, "again"));
    RM::CloseResContainer(container);

    ASSERT_EQ(eNoErr, RM::OpenResContainer(file, ePermRead, container));
    std::vector<RM::ZTResTypeText> types;
    EXPECT_EQ(eNoErr, RM::GetResTypeList(container, types));
    std::vector<std::string> typeTexts;
    for (const RM::ZTResTypeText& t : types)
        typeTexts.push_back(t.c_str());
    // The types were added as TEXT, ICON, Long, EMPT but are expected in alphabetical order. The
    // long type name was cut to "Long", which is also the name it is read back with below.
    EXPECT_EQ((std::vector<std::string>{"EMPT", "ICON", "Long", "TEXT"}), typeTexts);
    // The 99 shows that the list is not cleared first. Only the new ids are sorted: -3 comes
    // before 128 although it was added later, while 99 stays in front.
    std::vector<short> ids{99};
    EXPECT_EQ(eNoErr, RM::GetResIDList(container, RM::ZTResTypeText("TEXT"), ids));
    EXPECT_EQ((std::vector<short>{99, -3, 128}), ids); // appended, sorted
    EXPECT_EQ("first text", Read(container, "TEXT", 128));
    EXPECT_EQ(std::string("\0bin\xff", 5), Read(container, "TEXT", -3));
    EXPECT_EQ(std::string(4096, 'x'), Read(container, "ICON", 200));
    EXPECT_EQ("cut to four characters", Read(container, "Long", 1));
    EXPECT_EQ("", Read(container, "EMPT", 5));
    ZTErr err = eNoErr;
    Read(container, "TEXT", 129, &err);
    EXPECT_EQ(eRMResNotFound, err);
    EXPECT_TRUE(RM::DoesResourceExist(container, RM::ZTResTypeText("ICON"), 200));
    EXPECT_FALSE(RM::DoesResourceExist(container, RM::ZTResTypeText("ICON"), 201));

    // The actual path is the resource file itself, as the resources live inside it. The
    // theoretical path adds type and id, as if each resource had its own file. Asking for the
    // actual path of the absent id 7 gives a file error, not the eRMResNotFound that reading
    // gives.
    FM::ZCStPath actual, theoretical;
    EXPECT_EQ(eNoErr, RM::GetPathToActualFile(container, RM::ZTResTypeText("TEXT"), 128, actual));
    EXPECT_EQ(file, actual);
    EXPECT_EQ(eNoErr, RM::GetPathToTheoreticalFile(container, RM::ZTResTypeText("TEXT"), 128, theoretical));
    EXPECT_EQ(std::string(file.c_str()) + "/TEXT/128", theoretical.c_str());
    EXPECT_EQ(eFMFileNotFound, RM::GetPathToActualFile(container, RM::ZTResTypeText("TEXT"), 7, actual));
    RM::CloseResContainer(container);

    // Every added resource carries the container's name for it.
    FSRef ref;
    ASSERT_EQ(noErr, FSPathMakeRef(reinterpret_cast<const UInt8*>(file.c_str()), &ref, nullptr));
    ResFileRefNum number = -1;
    // A fork name length of 0 with a null name selects the data fork. The opened file becomes the
    // current resource file, which is the only one Get1Resource searches.
    ASSERT_EQ(noErr, FSOpenResourceFile(&ref, 0, nullptr, fsRdPerm, &number));
    Handle h = Get1Resource(0x49434F4E, 200);
    ASSERT_NE(nullptr, h);
    ResID id;
    ResType type;
    Str255 name;
    GetResInfo(h, &id, &type, name);
    // A Str255 holds its length in the first byte and has no terminator, so the text starts at
    // name + 1; here the length is 36.
    EXPECT_EQ("Resource writen by AddNativeResource",
              std::string(reinterpret_cast<char*>(name + 1), name[0]));
    CloseResFile(number);
}

TEST_F(ClassicResources, UpdateAndDelete)
{
    FM::ZCStPath file = Path("Edit.rsrc");
    ASSERT_EQ(eNoErr, RM::CreateResContainer(file));
    ZTResContainerType container = nullptr;
    ASSERT_EQ(eNoErr, RM::OpenResContainer(file, ePermReadWrite, container));
    ASSERT_EQ(eNoErr, Add(container, "TEXT", 1, "one"));
    ASSERT_EQ(eNoErr, Add(container, "TEXT", 2, "two"));

    ZTResourceType resource = nullptr;
    ASSERT_EQ(eNoErr, RM::GetAResource(container, RM::ZTResTypeText("TEXT"), 1, resource));
    // Twelve bytes replace the three of "one", so the resource has to grow in the file. The test
    // does not free this buffer after handing it to UpdateResource.
    void* bigger = Utils::NewZTPtr(12);
    std::memcpy(bigger, "one, changed", 12);
    ASSERT_EQ(eNoErr, RM::UpdateResource(resource, bigger, 12));
    EXPECT_EQ(eNoErr, RM::WriteResource(resource));
    RM::ReleaseResource(resource);

    ASSERT_EQ(eNoErr, RM::GetAResource(container, RM::ZTResTypeText("TEXT"), 2, resource));
    // Marking only records the wish; WriteResource carries out the deletion. Since that frees the
    // record, there is no ReleaseResource here and the pointer must not be used again.
    ASSERT_EQ(eNoErr, RM::MarkResourceForDelete(resource));
    EXPECT_EQ(eNoErr, RM::WriteResource(resource)); // the record is freed with the deletion
    RM::CloseResContainer(container);

    ASSERT_EQ(eNoErr, RM::OpenResContainer(file, ePermRead, container));
    EXPECT_EQ("one, changed", Read(container, "TEXT", 1));
    EXPECT_FALSE(RM::DoesResourceExist(container, RM::ZTResTypeText("TEXT"), 2));
    // A container opened for reading refuses changes with an error instead of dropping them.
    EXPECT_EQ(eFMPermissionErr, Add(container, "TEXT", 3, "three"));
    // The mark is accepted even in a read-only container, and the refusal comes from the write.
    // Because the deletion failed the record still exists, so this time it has to be released.
    ASSERT_EQ(eNoErr, RM::GetAResource(container, RM::ZTResTypeText("TEXT"), 1, resource));
    ASSERT_EQ(eNoErr, RM::MarkResourceForDelete(resource));
    EXPECT_EQ(eRMResUpdateFailed, RM::WriteResource(resource));
    RM::ReleaseResource(resource);
    RM::CloseResContainer(container);
    // Opening the file afresh shows that the refused deletion did not reach it.
    ASSERT_EQ(eNoErr, RM::OpenResContainer(file, ePermRead, container));
    EXPECT_TRUE(RM::DoesResourceExist(container, RM::ZTResTypeText("TEXT"), 1));
    RM::CloseResContainer(container);
}

// Each file holds its own name as TEXT 1, so the text read back tells which file was chosen.
// X.bundle takes X.rsrc although Y.rsrc is listed later; Z.bundle has no Z.rsrc and falls back to
// Y.rsrc.
TEST_F(ClassicResources, BundlesUseTheirResourceFile)
{
    // Named after the bundle: X.rsrc; otherwise the one the bundle lists last.
    std::string x = Bundle("X.bundle", {"X.rsrc", "Y.rsrc"});
    std::string z = Bundle("Z.bundle", {"X.rsrc", "Y.rsrc"});
    ZTResContainerType container = nullptr;
    ASSERT_EQ(eNoErr, RM::OpenResContainer(FM::ZCStPath(x.c_str()), ePermRead, container,
                                           RM::kResContainerFlagUseRSRCFile));
    EXPECT_EQ("X.rsrc", Read(container, "TEXT", 1));
    FM::ZCStPath where;
    // The container reports the path of the resource file inside the bundle, not that of the
    // bundle that was passed in.
    RM::GetContainerPath(container, where);
    EXPECT_EQ(x + "/Contents/Resources/X.rsrc", where.c_str());
    RM::CloseResContainer(container);
    ASSERT_EQ(eNoErr, RM::OpenResContainer(FM::ZCStPath(z.c_str()), ePermRead, container,
                                           RM::kResContainerFlagUseRSRCFile));
    EXPECT_EQ("Y.rsrc", Read(container, "TEXT", 1));
    RM::CloseResContainer(container);

    std::string none = Bundle("None.bundle", {});
    EXPECT_EQ(eRMContainerNotFound, RM::OpenResContainer(FM::ZCStPath(none.c_str()), ePermRead, container,
                                                         RM::kResContainerFlagUseRSRCFile));
    EXPECT_EQ(nullptr, container);

    FM::ZCStPath found;
    ZTNativeDLLRefType bundle = nullptr;
    // The direct lookup must pick the same file as opening the container did. The bundle reference
    // created here is given back by ReduceDLLRetainCount at the end.
    ASSERT_EQ(eNoErr, Utils::CreateBundleFromPath(FM::ZCStPath(z.c_str()), bundle));
    EXPECT_EQ(eNoErr, RM::GetPathToBundleRSRCFile(bundle, found));
    EXPECT_EQ(z + "/Contents/Resources/Y.rsrc", found.c_str());
    Utils::ReduceDLLRetainCount(bundle);
}

TEST_F(ClassicResources, DamagedFilesGiveAClearOpeningError)
{
    FM::ZCStPath file = Path("Broken.rsrc");
    ASSERT_EQ(eNoErr, RM::CreateResContainer(file));
    ZTResContainerType container = nullptr;
    ASSERT_EQ(eNoErr, RM::OpenResContainer(file, ePermReadWrite, container));
    ASSERT_EQ(eNoErr, Add(container, "TEXT", 1, "soon damaged"));
    RM::CloseResContainer(container);
    std::string bytes = tq_test::ReadFile(file.c_str());
    // Bytes 4 to 7 of a resource file hold the map offset, high byte first. With 0x7f in front the
    // offset is at least 0x7f000000, or 2130706432, in a tiny file.
    bytes[4] = '\x7f'; // the map now lies far beyond the end of the file
    tq_test::WriteFile(file.c_str(), bytes);

    // The container says what is wrong; the manager reports the container as invalid.
    RM::ZCResContainerInfo description;
    // Building the container directly from a description exposes its own last error, which the
    // manager replaces with a more general one.
    ASSERT_EQ(eNoErr, description.BuildFromPath(file, 0, ePermRead));
    RM::ZCResContainer_rsrc direct(description);
    EXPECT_EQ(eRMInvalidNativeResContainer, direct.GetLastErr());
    EXPECT_EQ(eRMInvalidResContainer, RM::OpenResContainer(file, ePermRead, container));
    EXPECT_EQ(nullptr, container);
    EXPECT_EQ(bytes, tq_test::ReadFile(file.c_str())); // nothing was written over it

    tq_test::WriteFile(m_Folder / "Empty.rsrc", "");
    RM::ZCResContainerInfo empty;
    ASSERT_EQ(eNoErr, empty.BuildFromPath(Path("Empty.rsrc"), 0, ePermRead));
    EXPECT_EQ(eFMEndOfFile, RM::ZCResContainer_rsrc(empty).GetLastErr());

    // An empty file given a resource map becomes a container; one with contents is left alone.
    EXPECT_EQ(eNoErr, RM::CreateResContainerInResourceFork(Path("Empty.rsrc")));
    EXPECT_EQ(eNoErr, RM::OpenResContainer(Path("Empty.rsrc"), ePermRead, container));
    RM::CloseResContainer(container);
    // Made.rsrc does not exist before this call, so the file itself has to be created along with
    // its map.
    EXPECT_EQ(eNoErr, RM::CreateResContainerInResourceFork(Path("Made.rsrc")));
    EXPECT_EQ(eNoErr, RM::OpenResContainer(Path("Made.rsrc"), ePermRead, container));
    RM::CloseResContainer(container);
}

// The current resource file is state shared by the whole process, so container calls that switch
// it must put it back. The test makes its own file current, then compares CurResFile after
// opening, adding, a run of lookups, and closing.
TEST_F(ClassicResources, TheCallersCurrentResourceFileIsKept)
{
    FM::ZCStPath mine = Path("Mine.rsrc"), theirs = Path("Theirs.rsrc");
    ASSERT_EQ(eNoErr, RM::CreateResContainer(mine));
    ASSERT_EQ(eNoErr, RM::CreateResContainer(theirs));
    FSRef ref;
    ASSERT_EQ(noErr, FSPathMakeRef(reinterpret_cast<const UInt8*>(theirs.c_str()), &ref, nullptr));
    ResFileRefNum callers = -1;
    ASSERT_EQ(noErr, FSOpenResourceFile(&ref, 0, nullptr, fsRdPerm, &callers));
    ASSERT_EQ(callers, CurResFile());

    ZTResContainerType container = nullptr;
    ASSERT_EQ(eNoErr, RM::OpenResContainer(mine, ePermReadWrite, container));
    EXPECT_EQ(callers, CurResFile());
    EXPECT_EQ(eNoErr, Add(container, "TEXT", 1, "x"));
    EXPECT_EQ(callers, CurResFile());
    Read(container, "TEXT", 1);
    std::vector<short> ids;
    RM::GetResIDList(container, RM::ZTResTypeText("TEXT"), ids);
    std::vector<RM::ZTResTypeText> types;
    RM::GetResTypeList(container, types);
    RM::DoesResourceExist(container, RM::ZTResTypeText("TEXT"), 1);
    EXPECT_EQ(callers, CurResFile());
    RM::CloseResContainer(container);
    EXPECT_EQ(callers, CurResFile());
    // The container calls did not open this file, so the test closes it itself.
    CloseResFile(callers);
}

} // namespace
