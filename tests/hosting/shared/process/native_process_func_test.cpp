// Loading process libraries built for the test, and the chainer module, into the process-function
// holder: binding by name, the optional companions, and every failure it reports.
#include "hosting/shared/process/ZCNativeProcessFunc.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>

using namespace zxZefraV9_7;
using namespace ZPAPI_1;

namespace
{

// Runs the bound function with null buffers, coefficients and externs, so it suits only processes
// that read none of them. The answer comes back through the result slot, which starts at 0 so that
// a function that writes nothing shows up. The pointer is called unchecked: callers first assert
// that the load gave eNoErr.
int32_t CallMain(const ZCNativeProcessFunc& holder, int32_t numSamples)
{
    int32_t result = 0;
    holder.GetMainProcessFunc()(nullptr, -1, numSamples, nullptr, -1, &result, nullptr, nullptr, nullptr,
                                nullptr);
    return result;
}

TEST(NativeProcessFunc, EmptyHolderIsNotInitialised)
{
    ZCNativeProcessFunc holder;
    EXPECT_EQ(holder.GetLastErr(), eSomeThingNotInitailzed);
    EXPECT_FALSE(holder.IsValid());
    EXPECT_EQ(holder.GetMainProcessFunc(), nullptr);
    EXPECT_EQ(holder.GetAFunc("TestProcess"), nullptr);
    EXPECT_EQ(holder.GetLastErr(), eSomeThingNotInitailzed); // nothing recorded
    // With no companion bound the call answers 0 by itself; the full library's TestProcess_Alloc
    // would have made 1 + 2 = 3.
    EXPECT_EQ(holder.CallAllocForProcessFunc(1, 2, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(NativeProcessFunc, LibraryWithBothCompanionsBindsAllThree)
{
    ZCNativeProcessFunc holder(TQ_TEST_PROCESS_FULL, "TestProcess");
    ASSERT_EQ(holder.GetLastErr(), eNoErr);
    EXPECT_TRUE(holder.IsValid());
    EXPECT_STREQ(holder.GetLibraryPath().c_str(), TQ_TEST_PROCESS_FULL);
    ASSERT_NE(holder.GetMainProcessFunc(), nullptr);
    ASSERT_NE(holder.GetProcessAllocFunc(), nullptr);
    ASSERT_NE(holder.GetProcessDeallocFunc(), nullptr);
    // The full library adds 1000 to the block size, so 64 gives 1064; the plain one gives 2064 for
    // the same call, which tells the two apart.
    EXPECT_EQ(CallMain(holder, 64), 1064);
    // Alloc adds and dealloc subtracts, so 5 and 3 give 8 here and 2 below. Companions bound the
    // wrong way round would fail both lines.
    EXPECT_EQ(holder.CallAllocForProcessFunc(5, 3, nullptr, nullptr, nullptr, nullptr), 8);
    EXPECT_EQ(holder.CallDeallocForProcessFunc(5, 3, nullptr, nullptr, nullptr, nullptr), 2);
}

TEST(NativeProcessFunc, LibraryWithoutCompanionsLeavesThemNull)
{
    ZCNativeProcessFunc holder(TQ_TEST_PROCESS_PLAIN, "TestProcess");
    ASSERT_EQ(holder.GetLastErr(), eNoErr);
    EXPECT_EQ(CallMain(holder, 64), 2064);
    EXPECT_EQ(holder.GetProcessAllocFunc(), nullptr);
    EXPECT_EQ(holder.GetProcessDeallocFunc(), nullptr);
    // A missing companion is no load error: its pointer stays null and the call through the holder
    // answers 0 instead of jumping through null.
    EXPECT_EQ(holder.CallAllocForProcessFunc(5, 3, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(holder.CallDeallocForProcessFunc(5, 3, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(NativeProcessFunc, MissingFunctionNameIsAnErrorAndKeepsTheLibrary)
{
    ZCNativeProcessFunc holder(TQ_TEST_PROCESS_FULL, "NoSuchProcess");
    EXPECT_EQ(holder.GetLastErr(), eFuncPoinerNotFound);
    EXPECT_EQ(holder.GetMainProcessFunc(), nullptr);
    // The failed name leaves the library open, and GetAFuncIfExists still finds other names in it
    // despite the standing error.
    EXPECT_TRUE(holder.IsValidSelf());
    EXPECT_NE(holder.GetAFuncIfExists("TestProcess"), nullptr);
    // While the error stands, GetAFunc neither looks up nor records.
    EXPECT_EQ(holder.GetAFunc("TestProcess"), nullptr);
    EXPECT_EQ(holder.GetLastErr(), eFuncPoinerNotFound);
    // Names are exact.
    ZCNativeProcessFunc other(TQ_TEST_PROCESS_FULL, "testprocess");
    EXPECT_EQ(other.GetLastErr(), eFuncPoinerNotFound);
}

TEST(NativeProcessFunc, MissingFileAndFilesThatAreNotLibraries)
{
    tq_test::TQTempFolder folder("tq_process_func");
    ASSERT_TRUE(folder.ok());
    const std::string notALibrary = folder / "notalibrary.so";
    ASSERT_TRUE(tq_test::WriteFile(notALibrary, "not an ELF file"));

    // A path with no file and a file that the loader refuses are told apart: the first gives
    // eFMIllegalPathRef, the second, below, eDLLLoadingFailed.
    ZCNativeProcessFunc missing((folder / "absent.so").c_str(), "TestProcess");
    EXPECT_EQ(missing.GetLastErr(), eFMIllegalPathRef);
    EXPECT_EQ(missing.GetMainProcessFunc(), nullptr);
    EXPECT_EQ(missing.GetProcessAllocFunc(), nullptr);
    EXPECT_EQ(missing.GetProcessDeallocFunc(), nullptr);

    ZCNativeProcessFunc refused(notALibrary.c_str(), "TestProcess");
    EXPECT_EQ(refused.GetLastErr(), eDLLLoadingFailed);
    EXPECT_EQ(refused.GetMainProcessFunc(), nullptr);
}

// Holders of one path share its library: it stays open while any holds it, is closed with the last,
// and a path that did not open is tried anew.
TEST(NativeProcessFunc, HoldersOfOnePathShareItsLibraryUntilTheLastLetsGo)
{
    tq_test::TQTempFolder folder("tq_process_func_shared");
    ASSERT_TRUE(folder.ok());
    const std::string path = folder / "shared.so";
    const auto isOpen = [&]
    {
        // RTLD_NOLOAD gives a handle only when the library is already open, but that handle counts
        // as one more reference. Without the dlclose the probe itself would keep the library open
        // and the check after the last unload would fail.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle != nullptr)
            dlclose(handle);
        return handle != nullptr;
    };
    ASSERT_TRUE(tq_test::WriteFile(path, "not an ELF file yet"));
    // This holder stays alive to the end of the test, so the loads below also show that its
    // failure is not kept for the path.
    ZCNativeProcessFunc refused(path.c_str(), "TestProcess");
    EXPECT_EQ(refused.GetLastErr(), eDLLLoadingFailed);
    // The real library takes the place of the text file at the same path. Being a private copy, it
    // is held open by this test's holders alone, which isOpen relies on.
    ASSERT_TRUE(tq_test::CopyFile(TQ_TEST_PROCESS_FULL, path, 0755));

    // Held by pointer so that it can go before the second holder; as plain locals they would be
    // destroyed in the opposite order.
    auto first = std::make_unique<ZCNativeProcessFunc>(path.c_str(), "TestProcess");
    ASSERT_EQ(first->GetLastErr(), eNoErr);
    ZCNativeProcessFunc second(path.c_str(), "TestProcess");
    ASSERT_EQ(second.GetLastErr(), eNoErr);
    // Equal addresses mean that both holders were bound to one loaded image.
    EXPECT_EQ(first->GetMainProcessFunc(), second.GetMainProcessFunc());
    first.reset();
    ASSERT_TRUE(isOpen());
    // The function and its companion must still run after the holder that opened the library is
    // gone.
    EXPECT_EQ(CallMain(second, 64), 1064);
    EXPECT_EQ(second.CallAllocForProcessFunc(5, 3, nullptr, nullptr, nullptr, nullptr), 8);
    second.UnloadProcessFunc();
    EXPECT_FALSE(isOpen()) << "closed with its last holder";
    ZCNativeProcessFunc again(path.c_str(), "TestProcess");
    ASSERT_EQ(again.GetLastErr(), eNoErr);
    EXPECT_EQ(CallMain(again, 64), 1064);
}

TEST(NativeProcessFunc, UnloadClearsEverything)
{
    ZCNativeProcessFunc holder;
    ASSERT_EQ(holder.LoadProcessFunc(TQ_TEST_PROCESS_FULL, "TestProcess"), eNoErr);
    holder.UnloadProcessFunc();
    EXPECT_EQ(holder.GetMainProcessFunc(), nullptr);
    EXPECT_EQ(holder.GetProcessAllocFunc(), nullptr);
    EXPECT_EQ(holder.GetProcessDeallocFunc(), nullptr);
    // The holder reports the same state as one that was never loaded, not an error left from the
    // load.
    EXPECT_EQ(holder.GetLastErr(), eSomeThingNotInitailzed);
    EXPECT_FALSE(holder.IsValidSelf());
    // A holder can load again after an unload.
    ASSERT_EQ(holder.LoadProcessFunc(TQ_TEST_PROCESS_PLAIN, "TestProcess"), eNoErr);
    EXPECT_EQ(CallMain(holder, 1), 2001);
}

TEST(NativeProcessFunc, CompanionNamesThatDoNotFitWholeAreNotLookedUp)
{
    // Cut to 63 characters, the 63-character name's companions would be the function itself.
    ZCNativeProcessFunc at63(TQ_TEST_PROCESS_FULL,
                             "ProcessNameOfSixtyThreeCharactersXXXXXXXXXXXXXXXXXXXXXXXXXXXXX");
    ASSERT_EQ(at63.GetLastErr(), eNoErr);
    // This function writes 63 whatever the block size, which proves that the long name itself was
    // found whole.
    EXPECT_EQ(CallMain(at63, 0), 63);
    EXPECT_EQ(at63.GetProcessAllocFunc(), nullptr);
    EXPECT_EQ(at63.GetProcessDeallocFunc(), nullptr);
    // A shortened "_Al" is never taken for the "_Alloc" companion.
    ZCNativeProcessFunc at60(TQ_TEST_PROCESS_FULL,
                             "ProcessNameOfSixtyCharactersXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX");
    // The name with "_Alloc" has 66 characters; cut to 63 it ends in "_Al", which the library does
    // export. A holder that shortened names would therefore bind it, and the null check below
    // would fail.
    ASSERT_EQ(at60.GetLastErr(), eNoErr);
    EXPECT_EQ(at60.GetProcessAllocFunc(), nullptr);
}

TEST(NativeProcessFunc, AutomixerModuleBindsBothEntriesWithoutCompanions)
{
    const std::string mixer = TQ_NATIVE_MIXER_PATH;
    if (mixer.empty())
        GTEST_SKIP() << "no automixer module in this build";
    for (const char* name : {"ProcessFunc32", "ProcessFunc64"})
    {
        // Each entry gets a holder of its own, and the checks do not stop the test, so a failure
        // on one name still leaves the other tried.
        ZCNativeProcessFunc holder(mixer.c_str(), name);
        EXPECT_EQ(holder.GetLastErr(), eNoErr) << name;
        EXPECT_NE(holder.GetMainProcessFunc(), nullptr) << name;
        EXPECT_EQ(holder.GetProcessAllocFunc(), nullptr) << name;
        EXPECT_EQ(holder.GetProcessDeallocFunc(), nullptr) << name;
    }
}

TEST(NativeProcessFunc, ChainerModuleBindsItsEntryWithoutCompanions)
{
    const std::string chainer = TQ_NATIVE_CHAINER_PATH;
    if (chainer.empty())
        GTEST_SKIP() << "no chainer module in this build";
    ZCNativeProcessFunc holder(chainer.c_str(), "MixerChainerProc");
    ASSERT_EQ(holder.GetLastErr(), eNoErr);
    EXPECT_EQ(holder.GetProcessAllocFunc(), nullptr);
    EXPECT_EQ(holder.GetProcessDeallocFunc(), nullptr);
    // A table whose first entry is all zero: nothing runs, the result slot gets the block size.
    alignas(8) unsigned char table[68] = {};
    ExternStruct externs[2] = {};
    // The table travels in the second extern; the first stays zeroed.
    externs[1].pData = table;
    externs[1].size = sizeof table;
    int32_t coefficients[1] = {0};
    sNativeShellInfo shell;
    int32_t result = 0;
    // Called directly because CallMain passes null for the coefficients, externs and shell info
    // that are handed over here.
    holder.GetMainProcessFunc()(nullptr, -1, 128, nullptr, -1, &result, reinterpret_cast<char*>(coefficients),
                                nullptr, externs, &shell);
    EXPECT_EQ(result, 128);
}

} // namespace
