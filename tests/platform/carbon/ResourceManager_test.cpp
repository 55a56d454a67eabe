// The Carbon stand-in's resource manager on real files: the bytes of the format, reading back what was
// written, damaged maps, permissions and locks, the current file and handles.
#include "platform/carbon/ResourceMapImage.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <Carbon/Carbon.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using tq_test::TQTempFolder;

// The files here are byte arrays.
std::vector<uint8_t> ReadFile(const std::string& path)
{
    // The namespace prefix selects the string-based helper; unqualified, the name would find this
    // function itself.
    const std::string bytes = tq_test::ReadFile(path);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    tq_test::WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

// Reads four bytes, high byte first: 00 00 01 00 gives 256. The caller must make sure that at + 3
// is inside the vector, since nothing is checked here. The casts come before the shifts because a
// byte promotes to signed int, where a high byte of 0x80 or more shifted by 24 would not fit.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at)
{
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

uint16_t Be16(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>((b[at] << 8) | b[at + 1]);
}

const ResType kText = 0x54455854; // 'TEXT'
const ResType kIcon = 0x49434F4E; // 'ICON'

// Returns a value, so it can only use EXPECT: a failed lookup is reported with the path, and the
// caller still goes on with the reference.
FSRef Ref(const std::string& path)
{
    FSRef ref;
    EXPECT_EQ(noErr, FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr)) << path;
    return ref;
}

// With no error pointer the open has to succeed; with one, the caller judges the code itself. The
// number starts at -1, so a refused open that leaves it untouched returns -1, which the
// damaged-map test checks.
ResFileRefNum Open(const std::string& path, SInt8 permission, OSErr* error = nullptr)
{
    FSRef ref = Ref(path);
    ResFileRefNum number = -1;
    // A zero-length fork name stands for the data fork in Carbon, so the map and data are read
    // from the plain file at this path.
    OSErr err = FSOpenResourceFile(&ref, 0, nullptr, permission, &number);
    if (error)
        *error = err;
    else
        EXPECT_EQ(noErr, err) << path;
    return number;
}

// Adds to the current file, so the file meant must be the one opened or selected last. A failed
// ASSERT leaves only this helper, not the calling test.
void Add(ResType type, ResID id, const std::string& bytes, const char* name)
{
    Handle h = NewHandle(static_cast<Size>(bytes.size()));
    ASSERT_NE(nullptr, h);
    std::memcpy(*h, bytes.data(), bytes.size());
    Str255 pascal;
    if (name)
    {
        // A Pascal string holds its length in byte 0 and has no terminator; "Greeting" is stored
        // as 8 followed by eight characters. The copy uses the stored length, so it cannot run
        // past the 255 characters that fit.
        pascal[0] = static_cast<unsigned char>(std::strlen(name));
        std::memcpy(pascal + 1, name, pascal[0]);
    }
    AddResource(h, type, id, name ? pascal : nullptr);
    ASSERT_EQ(noErr, ResError());
    // Once added, the handle belongs to the resource file and is not disposed here. The tests
    // dispose a handle themselves only where adding was refused or the resource was removed.
    WriteResource(h);
    ASSERT_EQ(noErr, ResError());
}

std::string Data(Handle h)
{
    // An unloaded resource has a null block inside a valid handle, hence the fallback to "". The
    // size is passed explicitly so that zero bytes in the data survive. The handle itself must not
    // be null.
    return std::string(*h ? *h : "", static_cast<size_t>(GetHandleSize(h)));
}

// A file with two TEXT resources (one named) and one ICON.
std::string MakeSample(const tq_test::TQTempFolder& folder)
{
    std::string path = folder / "Sample.rsrc";
    FSRef parent = Ref(folder.path());
    const UniChar name[] = {'S', 'a', 'm', 'p', 'l', 'e', '.', 'r', 's', 'r', 'c'};
    // The name is a counted array without a terminator, so 11 must match the number of characters
    // in it.
    EXPECT_EQ(noErr,
              FSCreateResourceFile(&parent, 11, name, kFSCatInfoNone, nullptr, 0, nullptr, nullptr, nullptr));
    ResFileRefNum file = Open(path, fsRdWrPerm);
    Add(kText, 128, "Hello", "Greeting");
    // Covers a negative ID, data starting with a zero byte (hence the explicit length 3) and a
    // missing name. The order of these adds matters: other tests rely on TEXT 128 coming first and
    // on TEXT preceding ICON.
    Add(kText, -5, std::string("\0\1\2", 3), nullptr);
    Add(kIcon, 1000, std::string(300, 'i'), nullptr);
    CloseResFile(file);
    EXPECT_EQ(noErr, ResError());
    return path;
}

// Decodes the raw bytes without the resource manager, so a mistake shared by its writer and reader
// would still show up.
TEST(CarbonResources, WrittenBytesFollowTheClassicLayout)
{
    tq_test::TQTempFolder folder("tq_carbon");
    std::vector<uint8_t> b = ReadFile(MakeSample(folder));
    // Guards the header reads below, which do no bounds checking.
    ASSERT_GE(b.size(), 256u);
    const uint32_t dataOffset = Be32(b, 0), mapOffset = Be32(b, 4), dataLength = Be32(b, 8),
                   mapLength = Be32(b, 12);
    EXPECT_EQ(256u, dataOffset);
    EXPECT_EQ(dataOffset + dataLength, mapOffset);
    EXPECT_EQ(b.size(), mapOffset + mapLength);
    // Each resource's data is preceded by a four-byte length, so the three take 9 + 7 + 304 = 320
    // bytes and the map starts at 256 + 320 = 576.
    EXPECT_EQ((4 + 5) + (4 + 3) + (4 + 300), static_cast<int>(dataLength));
    // The map starts with a copy of the header; the type list follows its 28-byte header.
    EXPECT_TRUE(std::equal(b.begin(), b.begin() + 16, b.begin() + mapOffset));
    EXPECT_EQ(28, Be16(b, mapOffset + 24));
    const size_t typeList = mapOffset + 28;
    EXPECT_EQ(1, Be16(b, typeList)); // two types, stored minus one
    EXPECT_EQ(kText, Be32(b, typeList + 2));
    EXPECT_EQ(1, Be16(b, typeList + 6)); // two TEXT resources
    // Reference lists are located relative to the type list, while the name list is located
    // relative to the start of the map.
    const size_t textRefs = typeList + Be16(b, typeList + 8);
    EXPECT_EQ(128, Be16(b, textRefs));
    const size_t names = mapOffset + Be16(b, mapOffset + 26);
    const uint16_t nameOffset = Be16(b, textRefs + 2);
    ASSERT_NE(0xFFFF, nameOffset);
    EXPECT_EQ(std::string("\x08"
                          "Greeting"),
              std::string(b.begin() + names + nameOffset, b.begin() + names + nameOffset + 9));
    // References are 12 bytes each, so the second one's name offset is at 12 + 2.
    EXPECT_EQ(0xFFFF, Be16(b, textRefs + 12 + 2)); // the second has no name
    // The data offset is only three bytes wide, at bytes 5 to 7 of the reference, and counts from
    // the start of the data area.
    const uint32_t firstData = (uint32_t(b[textRefs + 5]) << 16) | (b[textRefs + 6] << 8) | b[textRefs + 7];
    EXPECT_EQ(5u, Be32(b, dataOffset + firstData));
    EXPECT_EQ("Hello",
              std::string(b.begin() + dataOffset + firstData + 4, b.begin() + dataOffset + firstData + 9));
}

TEST(CarbonResources, ReadBackTypesIdsNamesAndData)
{
    tq_test::TQTempFolder folder("tq_carbon");
    std::string path = MakeSample(folder);
    ResFileRefNum file = Open(path, fsRdPerm);
    EXPECT_EQ(file, CurResFile());
    EXPECT_EQ(2, Count1Types());
    ResType type = 0;
    // Indexes start at 1, not 0.
    Get1IndType(&type, 1);
    EXPECT_EQ(kText, type);
    Get1IndType(&type, 2);
    EXPECT_EQ(kIcon, type);
    EXPECT_EQ(2, Count1Resources(kText));
    EXPECT_EQ(0, Count1Resources(0x4E4F4E45));

    Handle hello = Get1Resource(kText, 128);
    ASSERT_NE(nullptr, hello);
    EXPECT_EQ("Hello", Data(hello));
    EXPECT_EQ(hello, Get1Resource(kText, 128)); // the same handle until released
    ResID id = 0;
    ResType found = 0;
    Str255 name;
    GetResInfo(hello, &id, &found, name);
    EXPECT_EQ(128, id);
    EXPECT_EQ(kText, found);
    EXPECT_EQ("Greeting", std::string(reinterpret_cast<char*>(name + 1), name[0]));
    EXPECT_EQ(file, HomeResFile(hello));
    ReleaseResource(hello);
    EXPECT_EQ(noErr, ResError());

    Handle bytes = Get1IndResource(kText, 2);
    ASSERT_NE(nullptr, bytes);
    EXPECT_EQ(std::string("\0\1\2", 3), Data(bytes));
    EXPECT_EQ(std::string(300, 'i'), Data(Get1Resource(kIcon, 1000)));

    // With loading off the handle is empty until loaded.
    SetResLoad(false);
    Handle lazy = Get1Resource(kText, 128);
    // The switch is global, so it goes back on at once; otherwise the later loads would also
    // return empty handles.
    SetResLoad(true);
    ASSERT_NE(nullptr, lazy);
    EXPECT_EQ(0, GetHandleSize(lazy));
    LoadResource(lazy);
    EXPECT_EQ("Hello", Data(lazy));

    EXPECT_EQ(nullptr, Get1Resource(kText, 999));
    EXPECT_EQ(resNotFound, ResError());
    // A file opened for reading refuses changes.
    Handle extra = NewHandle(1);
    // The refused add leaves the handle with the caller, which is why it is disposed below.
    AddResource(extra, kText, 1, nullptr);
    EXPECT_EQ(wrPermErr, ResError());
    DisposeHandle(extra);
    RemoveResource(lazy);
    EXPECT_EQ(rmvResFailed, ResError());
    CloseResFile(file);
    EXPECT_EQ(0, CurResFile());
}

TEST(CarbonResources, ChangeRemoveAndAddAcrossReopening)
{
    tq_test::TQTempFolder folder("tq_carbon");
    std::string path = MakeSample(folder);
    ResFileRefNum file = Open(path, fsRdWrPerm);
    Handle hello = Get1Resource(kText, 128);
    SetHandleSize(hello, 11);
    // Growing from 5 to 11 bytes may move the block, so the handle is dereferenced only after the
    // resize.
    std::memcpy(*hello, "Hello world", 11);
    ChangedResource(hello);
    ReleaseResource(hello); // changed and not written: kept
    EXPECT_EQ(resAttrErr, ResError());
    Handle icon = Get1Resource(kIcon, 1000);
    RemoveResource(icon);
    EXPECT_EQ(noErr, ResError());
    // Removal detaches the handle from the file, and the caller then has to free it.
    DisposeHandle(icon);
    Handle again = NewHandle(1);
    AddResource(again, kText, -5, nullptr); // taken already
    EXPECT_EQ(addResFailed, ResError());
    DisposeHandle(again);
    Add(0x73747223, 7, "seven", "Seven"); // 'str#'
    UpdateResFile(file);
    EXPECT_EQ(noErr, ResError());
    CloseResFile(file);

    file = Open(path, fsRdPerm);
    EXPECT_EQ("Hello world", Data(Get1Resource(kText, 128)));
    EXPECT_EQ(nullptr, Get1Resource(kIcon, 1000));
    // Still two types: ICON went with its only resource, and the newly added type took its place.
    EXPECT_EQ(2, Count1Types());
    EXPECT_EQ("seven", Data(Get1Resource(0x73747223, 7)));
    CloseResFile(file);
}

TEST(CarbonResources, CurrentFileAndLocks)
{
    tq_test::TQTempFolder folder("tq_carbon");
    std::string path = MakeSample(folder);
    std::string other = folder / "Other.rsrc";
    FSRef parent = Ref(folder.path());
    const UniChar name[] = {'O', 't', 'h', 'e', 'r', '.', 'r', 's', 'r', 'c'};
    ASSERT_EQ(noErr,
              FSCreateResourceFile(&parent, 10, name, kFSCatInfoNone, nullptr, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(dupFNErr,
              FSCreateResourceFile(&parent, 10, name, kFSCatInfoNone, nullptr, 0, nullptr, nullptr, nullptr));

    ResFileRefNum a = Open(path, fsRdWrPerm);
    ResFileRefNum b = Open(other, fsRdWrPerm);
    EXPECT_NE(a, b);
    EXPECT_EQ(b, CurResFile());
    EXPECT_EQ(nullptr, Get1Resource(kText, 128)); // Get1 looks in the current file only
    UseResFile(a);
    EXPECT_NE(nullptr, Get1Resource(kText, 128));
    // An unknown number reports an error and leaves the current file as it was.
    UseResFile(12345);
    EXPECT_EQ(resFNotFound, ResError());
    EXPECT_EQ(a, CurResFile());

    OSErr err = noErr;
    Open(path, fsRdWrPerm, &err); // held for writing by this process already
    EXPECT_EQ(opWrErr, err);
    // A read-only open is accepted while the same file is held for writing; only a second writer
    // is refused.
    ResFileRefNum reader = Open(path, fsRdPerm);
    EXPECT_GT(reader, 0);
    CloseResFile(reader);
    CloseResFile(b);
    CloseResFile(a);
    EXPECT_EQ(0, CurResFile());
    CloseResFile(a);
    EXPECT_EQ(resFNotFound, ResError());
}

TEST(CarbonResources, DamagedMapsAreRefused)
{
    tq_test::TQTempFolder folder("tq_carbon");
    const std::vector<uint8_t> good = ReadFile(MakeSample(folder));
    const uint32_t mapOffset = Be32(good, 4);
    // Replacement bytes overwrite in place and never lengthen the file, so they must fit inside
    // the good image.
    struct Damage
    {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes; // written at the offset; empty: the file is cut at the offset
    };
    // Offsets build on the map's layout: 28 bytes of header, 2 for the type count, then two 8-byte
    // type entries. So +28+2+6 is the first type's list offset, +28+2+8 the second type's code,
    // and +28+2+16 the first reference, with its name offset at +2 and data offset at +5. For
    // example, FF FF 00 there points 16776960 bytes into a data area of 320.
    const Damage damages[] = {
        {"cut inside the header", 10, {}},
        {"cut inside the map", mapOffset + 20, {}},
        {"map beyond the file", 4, {0x7F, 0, 0, 0}},
        {"data length beyond the file", 8, {0x10, 0, 0, 0}},
        {"map too short", 12, {0, 0, 0, 4}},
        {"type list offset past the map", mapOffset + 24, {0xFF, 0xF0}},
        {"too many types", mapOffset + 28, {0x01, 0x00}},
        {"reference list past the map", mapOffset + 28 + 2 + 6, {0x7F, 0xFF}},
        {"resource data past its area", mapOffset + 28 + 2 + 16 + 5, {0xFF, 0xFF, 0x00}},
        {"name past the map", mapOffset + 28 + 2 + 16 + 2, {0x7F, 0x00}},
        {"a type listed twice", mapOffset + 28 + 2 + 8, {0x54, 0x45, 0x58, 0x54}},
    };
    for (const Damage& d : damages)
    {
        // Each case starts from the undamaged bytes, so one damage cannot mask another.
        std::vector<uint8_t> bytes = good;
        if (d.bytes.empty())
            bytes.resize(d.at);
        else
            std::copy(d.bytes.begin(), d.bytes.end(), bytes.begin() + static_cast<long>(d.at));
        std::string path = folder / "Damaged.rsrc";
        WriteFile(path, bytes);
        OSErr err = noErr;
        ResFileRefNum number = Open(path, fsRdWrPerm, &err);
        EXPECT_EQ(mapReadErr, err) << d.what;
        EXPECT_EQ(-1, number) << d.what;
        ResourceMapImage image;
        // The same bytes go straight to the parser, showing that the refusal does not depend on
        // opening a file.
        EXPECT_EQ(mapReadErr, ResourceMapImage::Parse(bytes, image)) << d.what;
    }
    WriteFile(folder / "Empty.rsrc", {});
    OSErr err = noErr;
    // An empty file gets its own code, eofErr, distinct from the mapReadErr of a damaged one.
    Open(folder / "Empty.rsrc", fsRdPerm, &err);
    EXPECT_EQ(eofErr, err);
    EXPECT_EQ(0, CurResFile()); // nothing was opened
}

TEST(CarbonResources, ForksAndReferences)
{
    tq_test::TQTempFolder folder("tq_carbon");
    std::string path = folder / "plain";
    WriteFile(path, {});
    FSRef ref = Ref(path);
    UInt8 text[1024];
    ASSERT_EQ(noErr, FSRefMakePath(&ref, text, sizeof text));
    EXPECT_EQ(path, reinterpret_cast<char*>(text));
    // Four bytes cannot hold the path and its terminator, and this is reported as an error rather
    // than cut short.
    EXPECT_EQ(paramErr, FSRefMakePath(&ref, text, 4));
    FSRef missing;
    EXPECT_EQ(fnfErr,
              FSPathMakeRef(reinterpret_cast<const UInt8*>((folder / "none").c_str()), &missing, nullptr));

    HFSUniStr255 fork;
    ASSERT_EQ(noErr, FSGetResourceForkName(&fork));
    EXPECT_EQ(noErr, FSCreateResourceFork(&ref, fork.length, fork.unicode, 0)); // empty: gets a map
    // The first call gave the empty file a map, so the fork now counts as existing.
    EXPECT_EQ(errFSForkExists, FSCreateResourceFork(&ref, fork.length, fork.unicode, 0));
    ResFileRefNum number = Open(path, fsRdPerm);
    EXPECT_EQ(0, Count1Types());
    CloseResFile(number);

    Handle h = NewHandleClear(4);
    EXPECT_EQ(4, GetHandleSize(h));
    EXPECT_EQ(0, (*h)[3]);
    SetHandleSize(h, 8);
    // The four bytes gained by growing are expected to be zero as well, not just those cleared at
    // creation.
    EXPECT_EQ(0, (*h)[7]);
    DisposeHandle(h);
    EXPECT_EQ(noErr, MemError());
    EXPECT_EQ(0, GetHandleSize(h)); // freed: refused, not followed
    EXPECT_EQ(nilHandleErr, MemError());
}

} // namespace
