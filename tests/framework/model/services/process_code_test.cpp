// Process code: the component's processor, the DSP servers' code files, the native process library
// chosen by CPU type and loaded with its vector-library setup, and DSP code images sized, relocated
// and placed in the fake host's code memory; plus the resource converters, byte-order swapping and
// the impulse-response panel.
#include "tests/framework/model/AlgorithmTestSupport.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "foundation/memory/ZCStMemObj.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "framework/model/services/CCPUDetector.h"
#include "framework/model/services/ZCDSPCodeImage.h"
#include "framework/model/services/ZUByteOrder.h"
#include "framework/model/services/ZUDSP56kResConvert.h"
#include "framework/model/services/ZUImpulseResponseDialog.h"
#include "hosting/process/ZCNativeProcessFunc.h"
#include "platform/gtk/TQDesktop.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace tq_framework_test
{
namespace
{

using namespace zxZefraV9_7;

// The second string is built from the first during static initialization, which follows the order
// of definition within a file, so these two lines must keep their order.
const std::string kTestBundle = TQ_TEST_PLUGIN_BUNDLE;
const std::string kGenericLibrary = kTestBundle + "/Contents/MacOS/GenericMacIntel.so";

// Builds a CPUID record by hand so that the choice of library does not depend on the computer
// running the tests. The vendor text is twelve bytes and is copied without a terminator.
ZSCPUIDRecord IntelRecord(bool avx)
{
    ZSCPUIDRecord r;
    std::memcpy(r.fVendor, "GenuineIntel", 12);
    r.fAvailable = true;
    r.fMaxStandardLevel = 13;
    // The model number is split over two fields: the extended part 2 shifted left by four, plus
    // 0xA, gives 32 + 10 = 42. The lowest four bits are the stepping.
    r.fLevel1EAX = (6u << 8) | (0xAu << 4) | (2u << 16) | 7u; // family 6, model 42
    r.fLevel1EDX = (1u << 4) | (1u << 23) | (1u << 15) | (1u << 25) | (1u << 26);
    // Bit 28 reports AVX and is the sole difference between the two records, which turns the
    // detected CPU type from 10 into 11.
    r.fLevel1ECX = 1u | (avx ? 1u << 28 : 0u);
    r.fMaxExtendedLevel = 0x80000008;
    return r;
}

// Writes the words in the byte order of the computer, with no header or padding. An empty vector
// leaves an empty file.
void WriteWords(const std::string& path, const std::vector<int32_t>& words)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(words.data()), std::streamsize(words.size() * sizeof(int32_t)));
}

// A bundle folder made by the test: the test plug-in's resources, and whatever else a case needs.
class ProcessCodeTest : public ConnectedAlgorithmTest
{
protected:
    // A failed assertion here keeps the test body from running on a half-made bundle. MacOS,
    // Linux32 and zs56 are there for the cases to fill with libraries, server code files and DSP
    // images.
    void SetUp() override
    {
        ConnectedAlgorithmTest::SetUp();
        ASSERT_TRUE(folder.ok());
        bundle = folder.path() + "/Made.bundle";
        ASSERT_TRUE(tq_test::MakeFolders(bundle + "/Contents/MacOS"));
        // The resources are copied, not linked, because cases write images into zs56 and must not
        // change the built plug-in that other tests share.
        std::filesystem::copy(TQ_TEST_PLUGIN_RESOURCES, bundle + "/Contents/Resources",
                              std::filesystem::copy_options::recursive);
        ASSERT_TRUE(tq_test::MakeFolders(bundle + "/Contents/Resources/zs56"));
        ASSERT_TRUE(tq_test::MakeFolders(bundle + "/Contents/Linux32"));
    }
    void TearDown() override
    {
        // The identification is static and would otherwise carry over into the next test. Cases
        // also pass the address of a local record, so this covers a test that ends early.
        cALGORITHM::SetCPUIdentification(nullptr);
        // The destructor leaves the native process function to Dispose.
        if (algorithm != nullptr)
            algorithm->Dispose();
        // The algorithm is destroyed before the base class takes down what it set up.
        algorithm.reset();
        ConnectedAlgorithmTest::TearDown();
    }

    // An algorithm of that component type on the made bundle, connected to the fake host.
    void MakeOn(const char* type = "raPI", bool connect = true)
    {
        // A test may call this repeatedly. The previous algorithm was made on m_Container, so it
        // is disposed before that container is closed. The new one starts without anything the old
        // one remembered, such as process code sizes.
        if (algorithm != nullptr)
            algorithm->Dispose();
        if (m_Container != nullptr)
            RM::CloseResContainer(m_Container);
        Open(bundle);
        info = TestComponent(Code(type), bundle);
        algorithm = std::make_unique<TQTestAlgorithm>(info, m_Container);
        // Left unconnected, the algorithm can still answer questions about its component type, but
        // it has no hardware type yet.
        if (connect)
        {
            // The last number is the size of the code memory in words. The DSP cases place code at
            // 0x200 and 0x300, so it must stay above those offsets plus the image lengths.
            host.SetUpMemory(64, 64, 0x400);
            algorithm->SetExecCallBack(&TQFakeFrameworkHost::CallBack, host.RefCon());
        }
    }

    tq_test::TQTempFolder folder{"tq_process_code"};
    std::string bundle;
    ZefraComponentInfo info;
};

// The family and the text are separate answers: raPI, nsPI and sigN share family 2 yet have three
// different texts. An unknown type gets family 0 and an empty text. Nothing here needs a host, so
// the algorithms stay unconnected.
TEST_F(ProcessCodeTest, DefaultProcessorsAndTypeTexts)
{
    struct Case
    {
        const char* type;
        int family;
        const char* processorText;
    };
    const Case cases[] = {{"tiPI", 4, "TI-DSP"}, {"pDPI", 1, "56k-DSP"}, {"sigD", 1, "56k-DSP"},
                          {"raPI", 2, "????"},   {"nsPI", 2, "Vexnet"},  {"vxTI", 2, "Vexnet"},
                          {"sigN", 2, ""},       {"abcd", 0, ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        MakeOn(c.type, false);
        const SProcessorSpec spec = algorithm->GetDefaultProcessorForComponent();
        EXPECT_EQ(int(spec.fFamily), c.family);
        EXPECT_STREQ(algorithm->GetProcessorTypeString().c_str(), c.processorText);
    }
    // The name depends on both arguments: type 11 is AVXProcessor with 3 but XLAV with 2. With 2
    // the names are those of the files in Linux32. A second argument of 4 has no name and gives an
    // empty string.
    EXPECT_STREQ(cALGORITHM::ObtainProcessCodeResourceType(10, 1).c_str(), "GenericMultiCoreProcessor");
    EXPECT_STREQ(cALGORITHM::ObtainProcessCodeResourceType(11, 3).c_str(), "AVXProcessor");
    EXPECT_STREQ(cALGORITHM::ObtainProcessCodeResourceType(0, 1).c_str(), "GenericWinProcess");
    EXPECT_STREQ(cALGORITHM::ObtainProcessCodeResourceType(11, 2).c_str(), "XLAV");
    EXPECT_STREQ(cALGORITHM::ObtainProcessCodeResourceType(3, 2).c_str(), "XLGN");
    EXPECT_STREQ(cALGORITHM::ObtainProcessCodeResourceType(5, 4).c_str(), "");
}

// Sizing and retrieving are a pair: GetNSProcessSize remembers the size it reported, and
// RetrieveNSProcessCode copies just when the file still has that size, since the host allocated
// its buffer from it.
TEST_F(ProcessCodeTest, ServerCodeFilesAreSizedServedAndFallBack)
{
    const std::string xlmc = bundle + "/Contents/Linux32/XLMC";
    ASSERT_TRUE(tq_test::WriteFile(xlmc, std::string(100, 'x')));
    MakeOn();
    EXPECT_STREQ(algorithm->GetNetShellProcessorName().c_str(), "Error"); // nothing retrieved yet
    EXPECT_EQ(algorithm->GetNSProcessSize(11, 2), 100u);                  // AVX falls back to XLMC
    EXPECT_EQ(algorithm->GetNSProcessSize(10, 2), 100u);
    EXPECT_EQ(algorithm->GetNSProcessSize(0, 2), 0u); // no XLGN
    EXPECT_EQ(algorithm->GetNSProcessSize(10, 1), 0u);

    // Twenty bytes longer than the file and filled with dashes, so that a copy running past 100
    // bytes shows at index 100.
    std::vector<char> destination(120, '-');
    EXPECT_EQ(algorithm->RetrieveNSProcessCode(10, 1, destination.data()), -1);
    EXPECT_FALSE(algorithm->IsCurrentProcessorChosen());
    EXPECT_EQ(algorithm->RetrieveNSProcessCode(11, 2, destination.data()), 0);
    EXPECT_EQ(std::string(destination.data(), 100), std::string(100, 'x'));
    EXPECT_EQ(destination[100], '-');
    EXPECT_EQ(algorithm->GetCurrentProcessorType(), 10); // recorded by the fallback
    EXPECT_STREQ(algorithm->GetNetShellProcessorName().c_str(), "GenericMultiCore");
    // The file is missing and the call fails, yet the processor type is recorded all the same: the
    // name changes to Generic.
    EXPECT_EQ(algorithm->RetrieveNSProcessCode(0, 2, destination.data()), -1002);
    EXPECT_STREQ(algorithm->GetNetShellProcessorName().c_str(), "Generic");

    // The host sized its buffer before the file grew: refused, nothing written.
    const unsigned long size = algorithm->GetNSProcessSize(10, 2);
    // The 16 spare bytes exceed the ten by which the file grows. A wrong copy of all 110 bytes
    // would therefore stay inside the vector and be caught by the comparison instead of damaging
    // memory.
    std::vector<char> sized(size + 16, '-');
    ASSERT_TRUE(tq_test::WriteFile(xlmc, std::string(110, 'y')));
    EXPECT_EQ(algorithm->RetrieveNSProcessCode(10, 2, sized.data()), -1);
    EXPECT_EQ(sized, std::vector<char>(size + 16, '-'));
    // Sized again, it is served.
    std::vector<char> again(algorithm->GetNSProcessSize(10, 2), '-');
    EXPECT_EQ(again.size(), 110u);
    EXPECT_EQ(algorithm->RetrieveNSProcessCode(10, 2, again.data()), 0);
    EXPECT_EQ(again, std::vector<char>(110, 'y'));
    // Never sized for that processor: refused.
    MakeOn();
    EXPECT_EQ(algorithm->RetrieveNSProcessCode(10, 2, again.data()), -1);
}

// The table checks the choice of file alone; loading follows after the loop with a single library.
// A computer of type 11 prefers the AVX file and falls back to the generic one.
TEST_F(ProcessCodeTest, NativeLibraryChosenByCPUTypeLoadedAndGivenItsSetup)
{
    const std::string generic = bundle + "/Contents/MacOS/GenericMacIntel.so";
    const std::string avx = bundle + "/Contents/MacOS/AVXMacIntel.so";
    struct Case
    {
        const char* what;
        bool avxCPU;
        bool avxFile;
        bool genericFile;
        int status;
        const char* type;
        const char* description;
    };
    const Case cases[] = {
        {"AVX computer without the AVX file", true, false, true, 0, "GenericMacIntel", "Mac Intel Generic"},
        {"AVX computer with both", true, true, true, 0, "AVXMacIntel", "Mac Intel AVX"},
        {"CPU type 10 never takes the AVX file", false, true, true, 0, "GenericMacIntel",
         "Mac Intel Generic"},
        {"neither file", true, false, false, -1002, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Files from the previous row are still there, and copy_file throws when its target
        // exists. Removing a file that is absent is no error.
        std::filesystem::remove(generic);
        std::filesystem::remove(avx);
        if (c.genericFile)
            std::filesystem::copy_file(kGenericLibrary, generic);
        // The AVX file is the generic library under another name, which is enough because the
        // choice goes by file name.
        if (c.avxFile)
            std::filesystem::copy_file(kGenericLibrary, avx);
        const ZSCPUIDRecord record = IntelRecord(c.avxCPU);
        // Checks the test's own premise: if the detector read the record differently, the rows
        // below would test the wrong branch.
        ASSERT_EQ(CCPUDetector(record).GetCPUType(), c.avxCPU ? 11 : 10);
        cALGORITHM::SetCPUIdentification(&record);
        MakeOn();
        // A marker text, so that the failing row can show that neither output is written when no
        // library is found.
        ZCFixedString<1023> path("untouched");
        ZCFixedString<63> description("untouched");
        EXPECT_EQ(algorithm->GetNativeProcessDLLPath(path, description), c.status);
        if (c.status == 0)
        {
            EXPECT_STREQ(description.c_str(), c.description);
            EXPECT_EQ(std::filesystem::path(path.c_str()).filename().string(), std::string(c.type) + ".so");
            ZCFixedString<31> type;
            char text[64];
            // The resource type and description must agree with the path chosen above, although
            // they come from a separate call.
            EXPECT_EQ(algorithm->GetNativeProcessResourceType(type, text), 0);
            EXPECT_STREQ(type.c_str(), c.type);
            EXPECT_STREQ(text, c.description);
        }
        else
        {
            EXPECT_STREQ(path.c_str(), "untouched");
            EXPECT_STREQ(description.c_str(), "untouched");
            EXPECT_EQ(algorithm->InitProcessCode(), -1002);
            EXPECT_EQ(algorithm->GetNativeProcessFunc(), nullptr);
        }
        // The record is local to this pass of the loop, so the pointer is withdrawn before it goes
        // out of scope.
        cALGORITHM::SetCPUIdentification(nullptr);
    }

    // Loaded by the algorithm: the setup is made once and disposed once.
    std::filesystem::copy_file(kGenericLibrary, generic);
    MakeOn();
    ASSERT_EQ(algorithm->InitProcessCode(), 0);
    ASSERT_NE(algorithm->GetNativeProcessFunc(), nullptr);
    // RTLD_NOLOAD gives a handle just when the library is already loaded, which proves that
    // InitProcessCode loaded this very file. The handle also adds a reference that keeps the
    // library in memory after Dispose, so the counters can still be read.
    void* library = dlopen(generic.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    // The cast must match the signature exported by the test library, because dlsym returns an
    // untyped address and nothing checks it.
    auto counts = reinterpret_cast<void (*)(int*, int*, long*)>(dlsym(library, "tq_test_process_counts"));
    ASSERT_NE(counts, nullptr);
    int made = 0, disposed = 0;
    long calls = 0;
    counts(&made, &disposed, &calls);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(disposed, 0);
    algorithm->Dispose();
    // The second call must do nothing: the count of disposed setups is expected to stay at 1.
    algorithm->Dispose();
    counts(&made, &disposed, &calls);
    EXPECT_EQ(disposed, 1);
    // Gives back the extra reference taken by dlopen above.
    dlclose(library);
}

TEST_F(ProcessCodeTest, ProcessorChoiceRequirementsAndTexts)
{
    std::filesystem::copy_file(kGenericLibrary, bundle + "/Contents/MacOS/GenericMacIntel.so");
    MakeOn();
    ASSERT_EQ(algorithm->InitProcessCode(), 0);
    // The test plug-in's code runs on x86 only: the PPC default finds none, x86 does.
    EXPECT_EQ(algorithm->SetCurrentProcessor(SProcessorSpec(ePPCProcessorFamily, 0)), -1);
    // A marker value: a refused processor must leave the requirements alone, while the accepted
    // x86 choice below replaces 5 with 32.
    algorithm->GetDSPReqResRef().fInternalY = 5;
    EXPECT_EQ(algorithm->SetCurrentProcessor(SProcessorSpec(ePPCProcessorFamily, 0)), -1);
    EXPECT_EQ(algorithm->GetDSPReqRes().fInternalY, 5); // left as it was
    EXPECT_EQ(algorithm->SetCurrentProcessor(SProcessorSpec(ex86ProcessorFamily, 0)), 0);
    EXPECT_EQ(algorithm->GetDSPReqRes().fInternalY, 32);
    SDSPReqRes out;
    // The caller states its structure version before the call, and the requirements are then
    // copied into its own structure.
    out.fStructVersion = 3;
    EXPECT_EQ(algorithm->GetDSPReqRes(&out), 0);
    EXPECT_EQ(out.fProcSpec.fFamily, ex86ProcessorFamily);
    EXPECT_EQ(out.fInternalX, 8);

    Utils::ZCStMemObj xml;
    EXPECT_EQ(algorithm->GetProcessCodeManagerMemObj(xml), 0);
    // The text is built from pointer and size, so it does not depend on a terminating zero. The
    // rfind from position 0 that follows tests for a prefix.
    const std::string text(xml.GetPtr(), xml.GetPtrSize());
    EXPECT_EQ(text.rfind("<ProcessCodeManager", 0), 0u);
    EXPECT_NE(text.find("ProcessCodeDescription"), std::string::npos);

    const std::string key = algorithm->GetProcessCodeBinaryKey().c_str();
    // The key holds the full effect name, not a shortened one, and the category padded with blanks
    // to four characters.
    EXPECT_NE(key.find("|Trelliq Test Algorithm of Forty Characters|EQ  "), std::string::npos);
    Utils::ZCStMemObj resource;
    EXPECT_EQ(algorithm->GetPluginResource(ZCFixedString<31>("AlgXML"), 1001, resource), 0);
    EXPECT_GT(resource.GetPtrSize(), 0u);
    EXPECT_NE(algorithm->GetPluginResource(ZCFixedString<31>("AlgXML"), 4242, resource), 0);
}

// The path output can hold a display text instead of a path, even when the status is 0. Callers
// therefore cannot take success to mean that a library file exists, which the IsFile check at the
// end confirms.
TEST_F(ProcessCodeTest, HardwareTypesWithoutNativeLibrary)
{
    MakeOn("raPI", false);
    ZCFixedString<1023> path;
    ZCFixedString<63> description;
    EXPECT_EQ(algorithm->GetNativeProcessDLLPath(path, description), -5002); // no hardware type yet
    EXPECT_STREQ(path.c_str(), "x64 (Generic)");
    EXPECT_STREQ(description.c_str(), "????");
    MakeOn("pDPI");
    EXPECT_EQ(algorithm->GetNativeProcessDLLPath(path, description), 0); // not a native component
    EXPECT_STREQ(path.c_str(), "x64 (Generic)");
    FM::ZCStPath asPath;
    EXPECT_EQ(algorithm->GetPathToNativeProcessDLL(asPath), 0);
    EXPECT_FALSE(asPath.IsFile());
}

// Images are files of 32-bit words: three list lengths, the entries of the three lists, the code
// length L, then L code words. The entries are positions in the code, counted from 0. The words at
// port positions hold a port number to be replaced by its address, and those in the third list get
// the load address added. In {0, 0, 1, 0, 2, 5, 6} one relative address is at position 0 of the
// two words 5 and 6.
class DSPImageTest : public ProcessCodeTest
{
protected:
    // A DSP component with two inputs and two outputs placed by the fake host.
    void Place(const std::vector<int32_t>& main, const std::vector<int32_t>& idle = {})
    {
        // The folder name is the resource type and the file name is the resource ID, matching
        // fResID and fIdleCodeResID below.
        WriteWords(bundle + "/Contents/Resources/zs56/1000", main);
        if (!idle.empty())
            WriteWords(bundle + "/Contents/Resources/zs56/1001", idle);
        MakeOn("pDPI");
        // Two ports each way, to match the two-entry tables that Locate passes. A port number in
        // an image is valid when it is 0 or 1.
        algorithm->GetDSPReqResRef().fNumInputs = 2;
        algorithm->GetDSPReqResRef().fNumOutputs = 2;
        algorithm->GetDSPReqResRef().fResID = 1000;
        algorithm->GetDSPReqResRef().fIdleCodeResID = 1001;
        algorithm->InitData();
        std::fill(host.Bank(0).begin(), host.Bank(0).end(), 0);
    }

    // Gives main code the offset 0x200 and idle code 0x300. The port tables are local arrays that
    // end with this call, so a later ReallocateDSPIOs depends on addresses the algorithm has kept
    // itself.
    int Locate()
    {
        ZPAPI_1::LocateInfo where{3500, 0x200, 4, 4, 0x300};
        int inputs[] = {0x51, 0x52};
        int outputs[] = {0x61, 0x62};
        return algorithm->Locate(&where, inputs, outputs);
    }
};

TEST_F(DSPImageTest, RelocationsAndPortRewrites)
{
    // Outputs at 1, inputs at 2, relative addresses at 7; eight code words.
    Place({1, 1, 1, 2, 1, 7, 8, 0xAA, 1, 0, 0xBB, 0xCC, 0xDD, 0xEE, 0x10});
    int length = 0;
    // Reads the code length alone and places nothing, so it works before Locate.
    EXPECT_EQ(algorithm->ExtractCodeNumFromDSP(ZCFixedString<31>("zs56"), 1000, length), 0);
    EXPECT_EQ(length, 8);
    EXPECT_EQ(algorithm->FixCodeSizes(), 0);
    EXPECT_EQ(algorithm->GetCodeNum(), 8);
    ASSERT_EQ(Locate(), 0);
    EXPECT_EQ(algorithm->GetCodeOfs(), 0x200);
    EXPECT_EQ(algorithm->GetIdleCodeOfs(), 0x300);
    std::vector<int32_t> code(host.Code().begin() + 0x200, host.Code().begin() + 0x208);
    // Position 1 holds port number 1 and becomes the second output, 0x62. Position 2 holds 0 and
    // becomes the first input, 0x51. Position 7 holds 0x10 and becomes 0x10 + 0x200 = 0x210. The
    // other words pass through unchanged.
    EXPECT_EQ(code, (std::vector<int32_t>{0xAA, 0x62, 0x51, 0xBB, 0xCC, 0xDD, 0xEE, 0x210}));
    EXPECT_EQ(host.CallsOf(1).size(), 1u); // no idle image: only the main one
    EXPECT_EQ(host.LiveHeaders(), 0u);

    // The ports move: only the port words are written again.
    host.Code()[0x201] = 0;
    host.Code()[0x207] = 0;
    EXPECT_EQ(algorithm->ReallocateDSPIOs(), 0);
    EXPECT_EQ(host.Code()[0x201], 0x62);
    EXPECT_EQ(host.Code()[0x207], 0); // not a port word
    EXPECT_EQ(host.LiveHeaders(), 0u);
}

TEST_F(DSPImageTest, AnImageWithoutListsIsCopiedUnchangedAndAnIdleImageFollows)
{
    Place({0, 0, 0, 3, 7, 8, 9}, {0, 0, 1, 0, 2, 5, 6});
    EXPECT_EQ(algorithm->FixCodeSizes(), 0);
    EXPECT_EQ(algorithm->GetIdleCodeNum(), 2);
    ASSERT_EQ(Locate(), 0);
    EXPECT_EQ(host.Code()[0x200], 7);
    EXPECT_EQ(host.Code()[0x202], 9);
    // The idle image is relocated by its own offset, 0x300, not by that of the main code.
    EXPECT_EQ(host.Code()[0x300], 5 + 0x300);
    EXPECT_EQ(host.Code()[0x301], 6);
}

// An image has to be checked completely before the first word goes to the host, since a refusal
// halfway would leave part of it in code memory.
TEST_F(DSPImageTest, DamagedImagesAreRefusedAndWriteNothing)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> words;
    };
    // The first row announces 8 code words and holds three; the second announces five list entries
    // and holds two. With L = 2 the valid positions are 0 and 1, so 2 is already outside. With two
    // ports, the port numbers 2 and -1 are outside as well.
    const Case cases[] = {
        {"truncated code", {0, 0, 0, 8, 1, 2, 3}},
        {"truncated list", {5, 1, 2}},
        {"negative count", {-1, 0, 0, 1, 0}},
        {"position at L", {0, 0, 1, 2, 2, 7, 7}},
        {"position beyond L", {1, 99, 0, 0, 2, 0, 0}},
        {"output port beyond the table", {1, 0, 0, 0, 1, 2}},
        {"input port beyond the table", {0, 1, 0, 0, 1, -1}},
        {"empty", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Place(c.words.empty() ? std::vector<int32_t>{} : c.words);
        // Three bytes do not fill one 32-bit word, so not even the first list length can be read.
        if (c.words.empty())
            tq_test::WriteFile(bundle + "/Contents/Resources/zs56/1000", "abc"); // not whole words
        // Making the algorithm may already have called the host, so the record is cleared to leave
        // just the calls of Locate and ReallocateDSPIOs.
        host.ClearCalls();
        // A pattern instead of zeros, so that a stray write of 0 is noticed too.
        std::fill(host.Code().begin(), host.Code().end(), 0x5A5A);
        EXPECT_NE(Locate(), 0);
        EXPECT_NE(algorithm->ReallocateDSPIOs(), 0);
        EXPECT_TRUE(host.CallsOf(5).empty());
        EXPECT_EQ(host.Code(), std::vector<int32_t>(0x400, 0x5A5A));
    }
    // Uses the algorithm and the three-byte file left by the last row. The length output keeps its
    // marker -7, so a caller must look at the status before using it.
    int length = -7;
    EXPECT_EQ(algorithm->ExtractCodeNumFromDSP(ZCFixedString<31>("zs56"), 1000, length),
              ZCDSPCodeImage::kDamagedImage);
    EXPECT_EQ(length, -7);
}

TEST(ResourceServices, ConvertersAndByteOrder)
{
    char block[12] = {};
    void* out = nullptr;
    unsigned long size = 0;
    // The conversion hands back the input block itself, not a copy, so the output pointer has no
    // separate memory to release.
    EXPECT_EQ(ResToDSP56kAsLittleConvert(block, 12, out, size, nullptr), 0);
    EXPECT_EQ(out, block);
    EXPECT_EQ(size, 12u);
    EXPECT_EQ(DSP56kAsLittleToResConvert(block, 12, out, size, nullptr), 0);
    EXPECT_EQ(DSP56kAsLittleResConvertFuncs.m_Kind, ZCFourCC::stored_from_iter("DSP5"));

    const uint8_t bytes[] = {0x11, 0x22, 0x33, 0x44};
    uint32_t word;
    // The word is filled and read back through memcpy and compared byte by byte, so the
    // expectation holds on computers of either byte order.
    std::memcpy(&word, bytes, 4);
    uint32_t swapped = 0;
    zxBO::swap_array_32(&word, &word + 1, &swapped);
    uint8_t back[4];
    std::memcpy(back, &swapped, 4);
    EXPECT_EQ(back[0], 0x44);
    EXPECT_EQ(back[3], 0x11);
    zxBO::swap_array_32(&word, &word + 1, nullptr); // nothing written
    uint16_t half = 0x1122;
    // Source and destination are the same element: swapping in place must work, as it does for the
    // 64-bit case below.
    zxBO::swap_array_16(&half, &half + 1, &half);
    EXPECT_EQ(half, 0x2211);
    uint64_t wide = 0x1122334455667788ull;
    zxBO::swap_array_64(&wide, &wide + 1, &wide);
    EXPECT_EQ(wide, 0x8877665544332211ull);
}

// A desktop that answers one file panel from a script and records it.
class ScriptedDesktop : public tqdesktop::TQDesktop
{
public:
    bool IsAvailable() override { return true; }
    // Keeps a copy of the panel for later checks and fills in the chosen path even when the answer
    // is a cancel, so it is up to the caller to ignore that path.
    int RunFilePanel(const tqdesktop::TQFilePanel& panel, std::string& chosen) override
    {
        shown = panel;
        chosen = answerPath;
        return answer;
    }
    void Beep() override {}
    int OpenWithDefaultApplication(const std::string&) override { return 0; }
    void* NewCursorFromImage(const std::string&, int, int) override { return nullptr; }
    void* ArrowCursor() override { return nullptr; }
    void DisposeCursor(void*) override {}
    void SetCursor(void*) override {}
    void* GetCurrentCursor() override { return nullptr; }
    void HideCursor() override {}
    void ShowCursor() override {}
    bool CanWarpPointer() override { return false; }
    bool WarpPointer(int, int) override { return false; }
    bool GetPointer(double&, double&) override { return false; }
    std::vector<tqdesktop::TQScreen> GetScreens() override { return {}; }

    tqdesktop::TQFilePanel shown;
    int answer = tqdesktop::kPanelCancelled;
    std::string answerPath;
};

TEST(ResourceServices, ImpulseResponsePanel)
{
    ScriptedDesktop desktop;
    // The desktop is a global pointer to a local object, so the previous one is kept and put back
    // at the end. The checks between are EXPECT, not ASSERT, so a failed one does not skip that
    // step.
    tqdesktop::TQDesktop* before = tqdesktop::TQDesktop::Install(&desktop);
    FM::ZCStPath chosen("/kept");
    // The scripted answer is still the default cancel with an empty path. The call must return -2,
    // keep the caller's path, and use the standard title because the given one is empty.
    EXPECT_EQ(CustomBrowseIRFile("", FM::ZCStPath("/tmp"), chosen), -2);
    EXPECT_STREQ(chosen.c_str(), "/kept");
    EXPECT_EQ(desktop.shown.title, "Select Impulse Response");
    EXPECT_TRUE(desktop.shown.canChooseFiles);
    EXPECT_FALSE(desktop.shown.canChooseFolders);
    EXPECT_EQ(desktop.shown.allowedExtensions, (std::vector<std::string>{"zir", "wav"}));

    desktop.answer = tqdesktop::kPanelConfirmed;
    desktop.answerPath = "/tmp/room.zir";
    EXPECT_EQ(CustomBrowseIRFile("Pick a room", FM::ZCStPath("/tmp"), chosen), 0);
    EXPECT_STREQ(chosen.c_str(), "/tmp/room.zir");
    EXPECT_EQ(desktop.shown.title, "Pick a room");
    EXPECT_EQ(desktop.shown.message, "Pick a room");
    tqdesktop::TQDesktop::Install(before);
}

} // namespace
} // namespace tq_framework_test
