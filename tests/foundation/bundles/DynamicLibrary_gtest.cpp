// LoadDLL and function lookup by exact name on a library the build makes.
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/bundles/ZUDynamicLibrary.h"

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>

using namespace zxZefraV9_7;

namespace
{
std::atomic<int> g_dlopenCalls{0};
}

// Counts the dynamic linker's openings made by this program, so that a test can show that a missing
// path never reaches it.
extern "C" void* dlopen(const char* file, int mode)
{
    using Real = void* (*)(const char*, int);
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "dlopen"));
    ++g_dlopenCalls;
    return real(file, mode);
}

TEST(LoadDLL, MissingPathIsRefusedWithoutAskingTheDynamicLinker)
{
    tq_test::TQTempFolder folder;
    const int before = g_dlopenCalls;
    Utils::ZTNativeDLLRefType handle = reinterpret_cast<void*>(1);
    EXPECT_EQ(Utils::LoadDLL(FM::ZCStPath((folder / "missing.so").c_str()), handle), eFMIllegalPathRef);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(Utils::LoadDLL(FM::ZCStPath(), handle), eFMIllegalPathRef);
    EXPECT_EQ(g_dlopenCalls, before);
}

TEST(LoadDLL, FileThatIsNoLibrary)
{
    tq_test::TQTempFolder folder;
    tq_test::WriteFile(folder / "text.so", "not an ELF object\n");
    Utils::ZTNativeDLLRefType handle = nullptr;
    const int before = g_dlopenCalls;
    EXPECT_EQ(Utils::LoadDLL(FM::ZCStPath((folder / "text.so").c_str()), handle), eDLLLoadingFailed);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(g_dlopenCalls, before + 1);
}

TEST(LoadDLL, SymbolsByExactName)
{
    Utils::ZTNativeDLLRefType handle = nullptr;
    ASSERT_EQ(Utils::LoadDLL(FM::ZCStPath(TQ_FIXTURE_LIBRARY), handle), eNoErr);
    ASSERT_NE(handle, nullptr);

    int (*square)(int) = nullptr;
    EXPECT_EQ(Utils::GetSymbolIfExist(handle, "tq_fixture_library_square", square), eNoErr);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square(12), 144);
    void* raw = nullptr;
    EXPECT_EQ(Utils::GetSymbol(handle, "tq_fixture_library_square", raw), eNoErr);
    EXPECT_EQ(raw, reinterpret_cast<void*>(square));
    EXPECT_EQ(Utils::GetSymbol(handle, "tq_fixture_library_square"), raw);

    // Missing, differently cased and unexported names: -2003 and a null pointer.
    for (const char* name :
         {"tq_fixture_library_missing", "TQ_FIXTURE_LIBRARY_SQUARE", "tq_fixture_library_hidden", ""})
    {
        void* address = reinterpret_cast<void*>(1);
        EXPECT_EQ(Utils::GetSymbolIfExist(handle, name, address), eFuncPoinerNotFound) << name;
        EXPECT_EQ(address, nullptr) << name;
        EXPECT_EQ(Utils::GetSymbolIfExist(handle, name), nullptr) << name;
    }
    // A null handle finds nothing, not even what the process has.
    void* address = reinterpret_cast<void*>(1);
    EXPECT_EQ(Utils::GetSymbol(nullptr, "malloc", address), eFuncPoinerNotFound);
    EXPECT_EQ(address, nullptr);

    Utils::ReleaseDLL(handle);
    EXPECT_EQ(handle, nullptr);
    Utils::ReleaseDLL(handle); // a null handle is left alone
}
