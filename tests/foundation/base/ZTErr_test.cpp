// Error codes: names of every code, and the translation of system failures into codes.
#include "foundation/base/ZTErr.h"
#include "foundation/base/ZUErrorConversion.h"
#include "foundation/base/ZUValidatable.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>

using namespace zxZefraV9_7;

namespace
{

// Checks three things: that the name lookup answers correctly over a wide range of integers, that
// the converters turn system failure codes into the expected ZTErr values, and that an object
// counts as valid only while its own test and its stored error both allow it. The name test loads
// one table into a map and compares the lookup with it number by number. The converter tests run
// lists of inputs and results through a loop, with the results written as plain numbers, so a
// renumbered enumerator fails here too. The tests share nothing but constant data and can run in
// any order.
struct NamedCode
{
    int code;
    const char* name;
};

// The whole list of named codes; every other value is "eUnknownErr".
const NamedCode kNamedCodes[] = {
    {0, "eNoErr"},
    {-1, "eGenericErr"},
    {-2, "eUserCanceled"},
    {-4, "eExceptionErr"},
    {-5, "eEndianError"},
    {-6, "eThreadSafeError"},
    {-7, "eSomeThingNotInitailzed"},
    {-8, "eWrongObjectState"},
    {-9, "eUninitalized"},
    {-10, "eDeprecated"},
    {-11, "eCommandLineParameter"},
    {-12, "eNotANumber"},
    {-13, "eNotJustANumber"},
    {-14, "eNegativeNumber"},
    {-15, "eTimeOut"},
    {-16, "eCoreAudioFailed"},
    {-1001, "eFMNoSuchVolume"},
    {-1002, "eFMFileNotFound"},
    {-1003, "eFMFileAllreadyExists"},
    {-1004, "eFMAllreadyOpenWithWritePerm"},
    {-1005, "eFMEndOfFile"},
    {-1006, "eFMPermissionErr"},
    {-1007, "eFMBusyErr"},
    {-1008, "eFMOpenFailed"},
    {-1009, "eFMTranslateFileNameFailed"},
    {-1010, "eFMZTPathRefCreationFailed"},
    {-1011, "eFMReadFailed"},
    {-1012, "eFMIllegalPathRef"},
    {-1013, "eFMFileNotOpened"},
    {-1014, "eFMFileSizeTooBig"},
    {-1015, "eFMNoSuchDomain"},
    {-1016, "eFMNoSuchSystemFolder"},
    {-1017, "eFMWrongParameters"},
    {-1018, "eFMIsNotAFolder"},
    {-1019, "eFMIsAFolder"},
    {-1020, "eFMIsNotAFile"},
    {-1021, "eFMIsAFile"},
    {-1022, "eFMDeleteFailed"},
    {-1023, "eFMCreateFailed"},
    {-1024, "eFMPathTooLong"},
    {-1025, "eFMIOError"},
    {-1026, "eFMIllegalOpenFileRef"},
    {-1027, "eFMDiskFull"},
    {-1028, "eFMFileNotEmpty"},
    {-1029, "eFMEndOfFolder"},
    {-1030, "eFMSamePath"},
    {-1031, "eFMPathTooShort"},
    {-1032, "eFMIncompletePath"},
    {-1033, "eFMIsNoAFileSystemLink"},
    {-1034, "eFMSymlinkBroken"},
    {-1035, "eFMMoveFailed"},
    {-1036, "eFMWriteFailed"},
    {-1037, "eFMTooManyOpenFiles"},
    {-1038, "eFMTooManySymlinks"},
    {-2000, "eGenericSystemError"},
    {-2001, "eSysNoEnvironmentVariable"},
    {-2002, "eDLLLoadingFailed"},
    {-2003, "eFuncPoinerNotFound"},
    {-2004, "eDLLNotFound"},
    {-3000, "eRMResNotFound"},
    {-3001, "eRMResExists"},
    {-3002, "eRMContainerNotFound"},
    {-3003, "eRMResRefNotFound"},
    {-3004, "eRMInvalidResRef"},
    {-3005, "eRMInvalidResContainer"},
    {-3006, "eRMInvalidNativeResContainer"},
    {-3007, "eRMAttachResContainerFailed"},
    {-3008, "eRMInvalidResID"},
    {-3009, "eRMResUpdateFailed"},
    {-3500, "eGMIsNotInitailzed"},
    {-3501, "eGMInvalidImage"},
    {-3502, "eGMGenericErr"},
    {-3503, "eGMNoCurrentContext"},
    {-3504, "eGUISkinNotFound"},
    {-3505, "eGMNoVertices"},
    {-3506, "eGMNoColors"},
    {-3508, "eGMIncompatibleOGLVersion"},
    {-3509, "eGMNoDeviceContext"},
    {-3510, "eGMNoPixelFormat"},
    {-3511, "eGMNoOGLContext"},
    {-3512, "eGMNoOGLContextSharing"},
    {-3513, "eGMUnsupportedImageFormat"},
    {-3514, "eGMUninitializedContext"},
    {-3515, "eControlOutOfRange"},
    {-3516, "eGMUninitializedFont"},
    {-3517, "eGMInvalidFontDrawMethod"},
    {-3518, "eGMUnreleasedTextures"},
    {-3519, "eGMWrongThread"},
    {-4001, "eMemNewFailed"},
    {-4002, "eMemNewTPtrFailed"},
    {-4003, "eMemNullPointer"},
    {-4004, "eMemObjNotInitialized"},
    {-4005, "eMemBuffTooShort"},
    {-4006, "eInstanciationFailed"},
    {-4007, "eMemAddressSpaceError"},
    {-4008, "eMemBadPointer"},
    {-4009, "eMemOutOfMemory"},
    {-6001, "eXMLParserFailed"},
    {-6002, "eXMLTreeNotValid"},
    {-6003, "eXMLTreeEmpty"},
    {-6004, "eXMLElementMissing"},
    {-6005, "eXMLElementUninitalized"},
    {-6006, "eXMLElementIncomplete"},
    {-6007, "eXMLAttribMissing"},
    {-7860, "ePresetFileProblem"},
    {-7861, "eInvalidFileFormatProblem"},
    {-7862, "ePresetLockedProblem"},
    {-7863, "ePresetInfoNotFound"},
    {-7959, "eDuplicatePluginSpecificTag"},
    {-7960, "ePluginSpecifcNotExisting"},
    {-7961, "eBuffSizeToSmall"},
    {-7962, "eCreatingPopupWhereAnItemExists"},
    {-7963, "eDeletePluginSpecifcFailed"},
    {-7964, "eFactoryPresetNumOutOfRange"},
    {-7965, "eNoFactoryPresets"},
    {-7966, "eLoadPresetToPlugin_vec_empty"},
    {-7967, "eFactoryPresetNotFound"},
    {-7968, "eCantCreateUserPrefFile"},
    {-7969, "eDataFormatNotSupported"},
    {-7970, "eCantLoadProcessFunction"},
    {-7971, "eIllegalChunkIndex"},
    {-7972, "eIllegalChunkID"},
    {-7973, "eIllegalChunkVersion"},
    {-8001, "eNotAPluginFile"},
    {-8002, "eFaildToLoadPluginDLL"},
    {-8003, "eNoPluginManager"},
    {-8004, "eGetAvailablePluginsFailed"},
    {-8005, "eNoPluginsAvailable"},
    {-8006, "ePluginSubComponentNotFound"},
    {-8007, "ePluginOpenFailed"},
    {-8009, "eSubComponentRejected"},
    {-8010, "eIncompatibleNumOfIOs"},
    {-8011, "eStemProblem"},
    {-8012, "eComponentTypeNotSupported"},
    {-8013, "ePluginNotLoaded"},
    {-8014, "ePluginInstanceNotCreate"},
    {-8015, "ePluginAlgNotCreate"},
    {-8016, "ePluginGUINotCreate"},
    {-9001, "eNetShellInitFailed"},
    {-11001, "eCommEndOfRecievedMessage"},
    {-11002, "eCommSocketDisconnected"},
    {-12001, "eZMEventNotHandled"},
};

} // namespace

TEST(ZTErrName, NamesEveryCodeAndNothingElse)
{
    std::map<int, std::string> expected;
    for (const NamedCode& c : kNamedCodes)
        expected[c.code] = c.name;
    // The map drops repeats silently: a code entered twice in the table would overwrite its first
    // name, and the count would fall short of 142. Adding or removing a named code means changing
    // this number as well.
    ASSERT_EQ(expected.size(), 142u);

    // Sweep the whole used range and a little beyond, so an extra or a misplaced name shows up too.
    for (int code = -13000; code <= 100; ++code)
    {
        // Gaps inside a block matter as much as the ends: -3, -3507 and -8008 have no row, so
        // find() fails and the expected text becomes "eUnknownErr". The pointer taken from the map
        // stays valid because the map no longer changes.
        auto it = expected.find(code);
        const char* want = it == expected.end() ? "eUnknownErr" : it->second.c_str();
        // Stops at the first mismatch. The sweep covers 13101 values, and one shifted block of
        // names would otherwise print a failure for each code in it.
        ASSERT_STREQ(ZTErrName(code), want) << "code " << code;
    }
    // The two extremes lie far outside the sweep. They would expose a lookup that negates the code
    // or uses it as an index, since the smallest int has no positive counterpart.
    EXPECT_STREQ(ZTErrName(INT32_MIN), "eUnknownErr");
    EXPECT_STREQ(ZTErrName(INT32_MAX), "eUnknownErr");
}

// The sweep works on bare numbers and would still pass if an enumerator carried the wrong value.
// Here identifier, number and text are tied together: were eFMFileNotFound set to -1003, the
// lookup would answer "eFMFileAllreadyExists" and the test would fail.
TEST(ZTErrName, EnumeratorsCarryTheirNames)
{
    // A few enumerators spelled in code, checked against the names callers log.
    EXPECT_STREQ(ZTErrName(eFMFileNotFound), "eFMFileNotFound");
    EXPECT_STREQ(ZTErrName(eMemBuffTooShort), "eMemBuffTooShort");
    EXPECT_STREQ(ZTErrName(eZMEventNotHandled), "eZMEventNotHandled");
    EXPECT_EQ(eTimeOut, -15);
    EXPECT_EQ(eLoadPresetToPlugin_vec_empty, -7966);
}

TEST(ConvertErrorOSX, StatusTable)
{
    // Several inputs may share one result: -48 and -1421 both give -1003, -54 and -61 both give
    // -1006. A status without a mapping becomes -1 and is not passed through, as -36, 1 and 100000
    // show. The inputs are long, like the converter's argument, so the lowest 32-bit value can be
    // listed as it is.
    const std::pair<long, ZTErr> cases[] = {
        {0, 0},       {-35, -1001}, {-39, -1005}, {-43, -1002},       {-47, -1007},   {-48, -1003},
        {-49, -1004}, {-54, -1006}, {-61, -1006}, {-193, -3006},      {-1421, -1003}, {1, -1},
        {-36, -1},    {-1, -1},     {100000, -1}, {-2147483648L, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertErrorOSX(c.first), c.second) << "status " << c.first;
}

TEST(ConvertErrorPOSIX, ByErrnoName)
{
    // The inputs are spelled by name because errno numbers differ between systems: EAGAIN is 11 on
    // Linux but 35 on macOS, and 35 on Linux is EDEADLK, which has to give -1. A converter built
    // on the macOS numbers would fail on that row. On Linux EWOULDBLOCK equals EAGAIN and
    // EOPNOTSUPP equals ENOTSUP, so those rows repeat a check there, while on a system that
    // separates them they test both.
    const std::pair<int, ZTErr> cases[] = {
        {0, 0},
        {ENOENT, -1002},
        {ENXIO, -1002},
        {EINTR, -1025},
        {EIO, -1025},
        {EAGAIN, -1025},
        {EWOULDBLOCK, -1025},
        {EBADF, -1026},
        {EACCES, -1006},
        {ETXTBSY, -1006},
        {EROFS, -1006},
        {ENOTSUP, -1006},
        {EOPNOTSUPP, -1006},
        {EFAULT, -4007},
        {EEXIST, -1003},
        {ENOTDIR, -1018},
        {EISDIR, -1020},
        {ESPIPE, -1020},
        {EINVAL, -1017},
        {EMFILE, -1037},
        {EFBIG, -1014},
        {ENOSPC, -1027},
        {EDQUOT, -1027},
        {EPIPE, -1013},
        {ELOOP, -1038},
        {ENAMETOOLONG, -1024},
        // Unlisted errno values are generic failures; among them the numbers that other systems
        // give to EAGAIN, ELOOP and ENOTSUP, which mean something else here.
        {EPERM, -1},
        {ENOMEM, -1},
        {EBUSY, -1},
        {ENFILE, -1},
        {ENOTEMPTY, -1},
        {EXDEV, -1},
        {EDEADLK, -1},
        {ETIME, -1},
        {ENETRESET, -1},
        {-1, -1},
        {100000, -1},
    };
    // A failing row does not end the loop, so one run shows all wrong mappings, each with its
    // errno number.
    for (const auto& c : cases)
        EXPECT_EQ(ConvertErrorPOSIX(c.first), c.second) << "errno " << c.first;
}

TEST(ConvertErrorOSXCocoa, DomainTable)
{
    struct Case
    {
        const char* domain;
        long code;
        ZTErr want;
    };
    // The same number means different things in different domains: 4 gives -1002 for Cocoa but -1
    // as a status. Zero is success only in the status and POSIX domains; Cocoa's 0 is an unlisted
    // code and gives -1. The rows 3583 and 3589 sit just outside the run 3584 to 3588 and pin both
    // of its ends. 0x100000002 has 2, the value of ENOENT, in its low 32 bits, so cutting the code
    // down to int before the lookup would give -1002 where -1 is expected.
    const Case cases[] = {
        {kErrorDomainCocoa, 4, -1002},
        {kErrorDomainCocoa, 255, -1007},
        {kErrorDomainCocoa, 256, -1025},
        {kErrorDomainCocoa, 512, -1025},
        {kErrorDomainCocoa, 257, -1006},
        {kErrorDomainCocoa, 513, -1006},
        {kErrorDomainCocoa, 258, -1009},
        {kErrorDomainCocoa, 514, -1009},
        {kErrorDomainCocoa, 263, -1014},
        {kErrorDomainCocoa, 640, -1027},
        {kErrorDomainCocoa, 3072, -2},
        {kErrorDomainCocoa, 3584, -2002},
        {kErrorDomainCocoa, 3585, -2002},
        {kErrorDomainCocoa, 3586, -2002},
        {kErrorDomainCocoa, 3587, -2002},
        {kErrorDomainCocoa, 3588, -2002},
        {kErrorDomainCocoa, 3589, -1},
        {kErrorDomainCocoa, 3583, -1},
        {kErrorDomainCocoa, 0, -1},
        {kErrorDomainCocoa, -43, -1},
        // Status and POSIX domains hand their codes to the other converters.
        {kErrorDomainOSStatus, -43, -1002},
        {kErrorDomainOSStatus, 0, 0},
        {kErrorDomainOSStatus, 4, -1},
        {kErrorDomainPOSIX, ENOENT, -1002},
        {kErrorDomainPOSIX, ELOOP, -1038},
        {kErrorDomainPOSIX, 0, 0},
        {kErrorDomainPOSIX, 0x100000002L, -1},
        // The Mach domain never translates, whatever the code.
        {kErrorDomainMach, 0, -1},
        {kErrorDomainMach, 4, -1},
        {kErrorDomainMach, -43, -1},
        {"SomeOtherDomain", 4, -1},
        {"", 0, -1},
        {nullptr, 4, -1},
    };
    // The message writes a null domain as "(null)", which keeps that row apart from the one with
    // an empty domain.
    for (const Case& c : cases)
        EXPECT_EQ(ConvertErrorOSXCocoa(c.domain, c.code), c.want)
            << (c.domain ? c.domain : "(null)") << " " << c.code;

    // The domains are compared by text, not by pointer.
    const std::string cocoa = "NSCocoaErrorDomain";
    // The string holds its own copy of the text at another address, so a pointer comparison would
    // miss it and end at the default -1. Code 3072 suits the check because its result, -2, differs
    // from that default.
    EXPECT_EQ(ConvertErrorOSXCocoa(cocoa.c_str(), 3072), -2);
}

namespace
{

// Overrides only the object's own test and inherits the error storage, so each half of the
// validity rule can be switched without touching the other.
class Holder : public ZUValidatable
{
public:
    explicit Holder(bool open) : m_open(open) {}
    bool IsValidSelf() const override { return m_open; }

private:
    bool m_open;
};

} // namespace

TEST(ZUValidatable, ValidNeedsBothTests)
{
    Holder good(true);
    EXPECT_TRUE(good.IsValid());
    // Storing an error leaves m_open alone: IsValidSelf() still says true while IsValid() turns
    // false. Reading the error back afterwards also shows that asking for validity does not clear
    // it.
    good.SetLastErr(eFMIllegalPathRef);
    EXPECT_TRUE(good.IsValidSelf());
    EXPECT_FALSE(good.IsValid());
    EXPECT_EQ(good.GetLastErr(), -1012);

    // The opposite case: the stored error is 0, yet the object is invalid because its own test
    // fails. Together with the case above this rules out an IsValid() that looks at just one of
    // the two.
    Holder closed(false);
    EXPECT_EQ(closed.GetLastErr(), 0);
    EXPECT_FALSE(closed.IsValid());

    // The base class can be used by itself. Its own test passes by default, so a derived class
    // that overrides nothing depends on the stored error alone.
    ZUValidatable plain;
    EXPECT_TRUE(plain.IsValidSelf());
    EXPECT_TRUE(plain.IsValid());
}
