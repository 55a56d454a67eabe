// The plug-in information accessors on the test plug-in's algorithm, over a bundle folder made by the
// test (GUI tree, "DAEFlags" and "PageTable" resources): every framework selector with its stored
// value or result, the private hook, the plug-in's own selectors with their arguments, and the
// answers without a GUI object (-5015), without an algorithm (-4003) and for numbers out of range
// (-1, nothing written).
#include "framework/gui/info/ZUPluginInfoAccessors.h"

#include "foundation/base/ZCFixedString.h"
#include "foundation/memory/ZCStMemObj.h"
#include "framework/model/algorithm/cALGORITHM.h"
#include "pluginapi/ControllerAutomationInfoVer9.h"
#include "pluginapi/ZCDelayInfo.h"
#include "pluginapi/ZefraMeterInfo.h"
#include "tests/framework/gui/TQTestGUI.h"
#include "tests/framework/model/AlgorithmTestSupport.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tq_framework_test
{
namespace
{

using namespace zxZefraV9_7;

// The first character lands in the top byte, so "mine" becomes 0x6D696E65. Each character goes
// through uint8_t before it is widened, or one above 0x7F would be sign-extended and overwrite the
// higher bytes. The array reference of five chars accepts exactly four characters and the
// terminator; a shorter or longer literal does not compile.
constexpr unsigned FourCC(const char (&c)[5])
{
    return (unsigned(uint8_t(c[0])) << 24) | (unsigned(uint8_t(c[1])) << 16) |
           (unsigned(uint8_t(c[2])) << 8) | unsigned(uint8_t(c[3]));
}

// The test algorithm with a selector of its own and a private hook, recording what reaches them.
class InfoAlgorithm : public TQTestAlgorithm
{
public:
    using TQTestAlgorithm::TQTestAlgorithm;
    // Each call is recorded before the selector is looked at, so the test can check the argument
    // as well as the answer.
    int GetPluginInfo_int32_t(unsigned selector, int& value, long arg) override
    {
        seen.push_back("get " + std::to_string(selector) + " " + std::to_string(arg));
        // The comma expression stores 77 first and then returns 0, the result for success.
        if (selector == FourCC("mine"))
            return value = 77, 0;
        // The qualified name makes this a non-virtual call: it reaches the base's answers and
        // cannot come back into this override.
        return cALGORITHM::GetPluginInfo_int32_t(selector, value, arg);
    }
    // The value parameter has no name because the value is not recorded, just the selector and the
    // argument. The result -25 is the one the tests also expect for a selector nobody knows.
    int SetPluginInfo_int32_t(unsigned selector, int, long arg) override
    {
        seen.push_back("set " + std::to_string(selector) + " " + std::to_string(arg));
        return -25;
    }
    int SetPluginInfo_c_str(unsigned selector, const char*, long arg) override
    {
        seen.push_back("text " + std::to_string(selector) + " " + std::to_string(arg));
        return -25;
    }
    // The argument comes back as the result, so a caller that passes 0 and reads 0 with 3.5 stored
    // has reached this hook with its own argument.
    int GetPluginInfo_double_Private(double& value, long arg) override
    {
        value = 3.5;
        return static_cast<int>(arg);
    }
    // One text per call in the order of arrival. It grows over the whole test, so a test clears it
    // before the calls it wants to compare.
    std::vector<std::string> seen;
};

// One control over the square from (10, 10) to (50, 50) with one registered parameter. The GUI
// rows follow from this: one control, one registration, a hit at (20, 20) and a miss at (300,
// 300).
const char kGUITree[] =
    "<GUITree version=\"4\"><Control_List><cCONTROLLER Name=\"Knob\"><Class Type=\"TestControl\"/>"
    "<PositionRect top=\"10\" left=\"10\" bottom=\"50\" right=\"50\"/>"
    "<ParameterList><Param Name=\"Gain\"><RegisterType>MouseVertical</RegisterType></Param></ParameterList>"
    "</cCONTROLLER></Control_List></GUITree>";

// Three kinds of entry: one without "SubComp", which counts for any sub-type and names its
// category twice; one that lists two sub-types; and one for a foreign sub-type, whose Reverb must
// not turn up in the result.
const char kDAEFlags[] =
    "<DAEFlags><SubComponent><DAECategory>ePlugInCategory_Dynamics</DAECategory>"
    "<DAECategory>ePlugInCategory_Dynamics</DAECategory></SubComponent>"
    "<SubComponent SubComp=\"TQTA TQTB\"><DAECategory>ePlugInCategory_EQ</DAECategory></SubComponent>"
    "<SubComponent "
    "SubComp=\"XXXX\"><DAECategory>ePlugInCategory_Reverb</DAECategory></SubComponent></DAEFlags>";

class PluginInfoTest : public ModelTest
{
protected:
    // The bundle's files are written before Open, and the algorithm is made after it because its
    // constructor takes m_Container. The parameters are in the list before FinishCreate.
    void SetUp() override
    {
        ModelTest::SetUp();
        bundle = folder.path() + "/Info.bundle";
        tq_test::WriteFile(bundle + "/Contents/Info.plist",
                           "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict></dict></plist>\n");
        tq_test::WriteFile(bundle + "/Contents/Resources/GUIXML/1000", kGUITree);
        tq_test::WriteFile(bundle + "/Contents/Resources/DAEFlags/1000", kDAEFlags);
        tq_test::WriteFile(bundle + "/Contents/Resources/PageTable/1005", "<PageTable>five</PageTable>");
        Open(bundle);
        info = TestComponent(kNativeCompType4CC, bundle);
        // Set before info is handed to the algorithm and copied to the instance, so both carry the
        // name that "sPFN" is expected to return.
        info.m_ProcCodeDesc.fProcessFunctionName = "TQProcess";
        algorithm = std::make_unique<InfoAlgorithm>(info, m_Container);
        // A range of 1 in steps of 0.001 gives 1000 states, so real-world 0.5 is state 500 and
        // state 250 is 0.25. With "Mode" as the second parameter, index 2 is the first one out of
        // range.
        algorithm->GetParams().push_back(LinearParam("Gain", 0, 1, 0.001));
        algorithm->GetParams().push_back(ToggleParam("Mode", 3));
        algorithm->FinishCreate();
        algorithm->SetAlgName("Info Test");
        algorithm->SetExecCallBack(&TQFakeFrameworkHost::CallBack, host.RefCon());
        // The four numbers differ from each other, so an accessor that reads the wrong field fails
        // its row: 32 comes back for "gncf", 64 in the old "size" form, 2 for the inputs and 6 for
        // the outputs.
        algorithm->GetDSPReqResRef().fInternalY = 32;
        algorithm->GetDSPReqResRef().fInternalX = 64;
        algorithm->GetDSPReqResRef().fNumInputs = 2;
        algorithm->GetDSPReqResRef().fNumOutputs = 6;
        instance.fComponentInfo = info;
        // The instance holds a plain pointer; the fixture's unique_ptr stays the owner.
        instance.fAlgorithm = algorithm.get();
    }
    // The GUI goes first, and with Dispose before its destructor, because it was initialised with
    // a pointer to the algorithm.
    void TearDown() override
    {
        if (gui)
            gui->Dispose();
        gui.reset();
        algorithm.reset();
        ModelTest::TearDown();
    }

    // The instance with a GUI built from the bundle's tree (initialised) or a bare one.
    void WithGUI(bool initialised)
    {
        gui = std::make_unique<TQTestGUI>(m_Container, nullptr);
        if (initialised)
        {
            // A failed ASSERT leaves this helper but not the test that called it; fGUI then keeps
            // its former value.
            ASSERT_EQ(0, gui->InitDefaultGUI(algorithm.get()));
        }
        instance.fGUI = gui.get();
    }

    tq_test::TQTempFolder folder;
    std::string bundle;
    ZefraComponentInfo info;
    // Its RefCon is given to the algorithm, so it is declared before the algorithm and destroyed
    // after it.
    TQFakeFrameworkHost host{64};
    std::unique_ptr<InfoAlgorithm> algorithm;
    std::unique_ptr<TQTestGUI> gui;
    PluginInstance instance;
};

// One accessor call: its result and what it stored, as text.
struct Row
{
    // The call turns its value into text, so one table can hold bool, integer and floating-point
    // accessors side by side.
    const char* what;
    std::function<int(PluginInstance&, std::string&)> call;
    int result;
    std::string stored;
};

// For floating-point values std::to_string writes six decimals, so 0.25 is compared as "0.250000"
// and smaller differences do not count.
template <class T> std::string Text(const T& value)
{
    return std::to_string(value);
}
// Without this specialisation a bool would be promoted to int and read "1" or "0".
template <> std::string Text(const bool& value)
{
    return value ? "true" : "false";
}

// The variable starts at the row's initial value and is turned into text even when the call fails.
// A failing row therefore expects its initial value back, which shows that nothing was written.
#define GET(type, T, selector, initial, arg)                                                                 \
    [](PluginInstance& i, std::string& out)                                                                  \
    {                                                                                                        \
        T value = initial;                                                                                   \
        const int r = GetPluginInfo_##type(i, FourCC(selector), value, arg);                                 \
        out = Text(value);                                                                                   \
        return r;                                                                                            \
    }

// EXPECT rather than ASSERT lets the remaining rows run after a failure, and the trace names the
// row that failed.
void RunRows(PluginInstance& instance, const std::vector<Row>& rows)
{
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::string stored;
        EXPECT_EQ(row.result, row.call(instance, stored));
        EXPECT_EQ(row.stored, stored);
    }
}

TEST_F(PluginInfoTest, TypedValuesWithoutAGUI)
{
    static ZCPoint2D<short> point(20, 20);
    const long pointArg = reinterpret_cast<long>(&point);
    // Static, so that the lambdas, which capture nothing, can name it. Its address travels in the
    // long argument, which needs a long as wide as a pointer.
    static const char gain[] = "Gain";
    // Rows that succeed start from a value other than the expected one, so a missing write shows.
    // The same code can mean different things by type: "byps" is a flag at the bool accessor and a
    // meter index at the uint32_t one, where "none" is 0xFFFFFFFF. For "psfr" and "prfs" the
    // variable is both input and output: 0.5 goes in and 500 comes out. The results tell the
    // causes apart: -1 for an index out of range, -25 for an unknown selector, -5015 for no GUI.
    const std::vector<Row> rows = {
        {"bypass as bool", GET(bool, bool, "byps", true, 0), 0, "false"},
        {"process active", GET(bool, bool, "pact", true, 0), 0, "false"},
        {"a description flag", GET(bool, bool, "isml", true, 0), 0, "false"},
        {"byps at the uint32 accessor: a meter index (none)", GET(uint32_t, unsigned, "byps", 5u, 1), 0,
         Text(0xFFFFFFFFu)},
        {"meters", GET(uint32_t, unsigned, "Metr", 9u, 0), 0, "0"},
        {"inputs", GET(int32_t, int, "inpu", 0, 0), 0, "2"},
        {"outputs", GET(int32_t, int, "outp", 0, 0), 0, "6"},
        {"coefficients", GET(int32_t, int, "gncf", 0, 0), 0, "32"},
        {"states per parameter whatever the index", GET(double, double, "pnst", 0.0, 999), 0, Text(1000.0)},
        {"real-world value", GET(double, double, "prwv", 9.0, 0), 0, Text(0.0)},
        {"real-world value out of range", GET(double, double, "prwv", 9.0, 7), -1, Text(9.0)},
        {"state from real-world", GET(double, double, "psfr", 0.5, 0), 0, Text(500.0)},
        {"state from real-world, negative index", GET(double, double, "psfr", 0.5, -1), -1, Text(0.5)},
        {"real-world from state", GET(double, double, "prfs", 250.0, 0), 0, Text(0.25)},
        {"real-world from state out of range", GET(double, double, "prfs", 250.0, 2), -1, Text(250.0)},
        {"meter reset value out of range", GET(double, double, "MRst", 4.0, 0), -1, Text(4.0)},
        {"automation record size", GET(size_t, unsigned long, "cais", 0ul, 0), 0, "176"},
        {"parameter by name", GET(size_t, unsigned long, "pifn", 9ul, reinterpret_cast<long>(gain)), 0, "0"},
        {"out/in ratio", GET(float, float, "xoir", -1.0f, 0), 0, Text(algorithm->GetMaxOutInRatio())},
        {"the private double hook with the caller's argument", GET(double, double, "prvt", 0.0, 0), 0,
         Text(3.5)},
        {"a plug-in selector", GET(int32_t, int, "mine", 0, 12), 0, "77"},
        {"an unknown selector", GET(bool, bool, "none", true, 0), -25, "true"},
        {"the base's private hook", GET(bool, bool, "prvt", true, 0), -1, "true"},
        {"PrCh without a GUI", GET(bool, bool, "PrCh", true, 0), -5015, "true"},
        {"tupt without a GUI", GET(bool, bool, "tupt", true, pointArg), -5015, "true"},
        {"IfrN without a GUI", GET(int32_t, int, "IfrN", 4, reinterpret_cast<long>(gain)), -5015, "4"},
        {"upnt without a GUI", GET(int32_t, int, "upnt", 4, pointArg), -5015, "4"},
        {"CLfM without a GUI", GET(int32_t, int, "CLfM", 4, 0), -5015, "4"},
        {"Ctrl without a GUI", GET(int32_t, int, "Ctrl", 4, 0), -5015, "4"},
        {"cont without a GUI", GET(uint32_t, unsigned, "cont", 4u, 0), -5015, "4"},
        {"selc without a GUI", GET(uint32_t, unsigned, "selc", 4u, 0), -5015, "4"},
        {"rgpr without a GUI", GET(uint32_t, unsigned, "rgpr", 4u, 0), -5015, "4"},
        {"LPrm without a GUI", GET(size_t, unsigned long, "LPrm", 4ul, 0), -5015, "4"},
        {"csfr without a GUI", GET(double, double, "csfr", 4.0, 0), -5015, Text(4.0)},
    };
    RunRows(instance, rows);

    // What reached the plug-in's own accessors, with their arguments.
    algorithm->seen.clear();
    int value = 0;
    EXPECT_EQ(-25, SetPluginInfo_int32_t(instance, FourCC("abcd"), 5, 99));
    EXPECT_EQ(-25, SetPluginInfo_c_str(instance, FourCC("abcd"), "x", 99));
    EXPECT_EQ(0, GetPluginInfo_int32_t(instance, FourCC("mine"), value, 12));
    // The integer setter is called with argument 99 but the plug-in receives 0, while the text
    // setter passes its 99 through and the getter its 12. The log was cleared first because the
    // "mine" row of the table had already left an entry.
    EXPECT_EQ((std::vector<std::string>{"set " + Text(FourCC("abcd")) + " 0",
                                        "text " + Text(FourCC("abcd")) + " 99",
                                        "get " + Text(FourCC("mine")) + " 12"}),
              algorithm->seen);
}

TEST_F(PluginInfoTest, StringsRecordsAndResources)
{
    ZCFixedString<63> text("unchanged");
    EXPECT_EQ(0, GetPluginInfo_ZCFixedString(instance, FourCC("sAlN"), text, 0));
    EXPECT_STREQ("Info Test", text.c_str());
    EXPECT_EQ(0, GetPluginInfo_ZCFixedString(instance, FourCC("sPFN"), text, 0));
    EXPECT_STREQ("TQProcess", text.c_str());
    // The sentinel is put back before a call that is expected to fail; otherwise the text of the
    // last successful call would hide a write.
    text = "unchanged";
    EXPECT_EQ(-7971, GetPluginInfo_ZCFixedString(instance, FourCC("cost"), text, 5));
    EXPECT_STREQ("unchanged", text.c_str()) << "an unknown chunk leaves the string";
    EXPECT_EQ(0, GetPluginInfo_ZCFixedString(instance, FourCC("cost"), text, 0));
    EXPECT_STREQ("XPst", text.c_str());
    text = "unchanged";
    EXPECT_EQ(-1002, GetPluginInfo_ZCFixedString(instance, FourCC("sPTP"), text, 0)) << "no library file";
    EXPECT_STREQ("unchanged", text.c_str());

    // Records: the meter info of a meter out of range leaves the record; the delay info is filled.
    ZefraMeterInfo meter;
    // A pattern in every byte lets the memcmp below notice a write to any field.
    std::memset(&meter, 0x5A, sizeof meter);
    const ZefraMeterInfo before = meter;
    // The result is 0 even though the instance has no meters, so the untouched record is the one
    // sign that nothing was found.
    EXPECT_EQ(0, GetPluginInfo_struct(instance, FourCC("MInf"), &meter, 3));
    EXPECT_EQ(0, std::memcmp(&before, &meter, sizeof meter));
    // An address that is neither null nor real: it tells "not written" (index 9) from "null
    // written" (index 0).
    void* graph = reinterpret_cast<void*>(1);
    EXPECT_EQ(-1, GetPluginInfo_struct(instance, FourCC("grda"), &graph, 9));
    EXPECT_EQ(reinterpret_cast<void*>(1), graph) << "nothing written";
    EXPECT_EQ(0, GetPluginInfo_struct(instance, FourCC("grda"), &graph, 0));
    EXPECT_EQ(nullptr, graph) << "a parameter without graph data";
    EXPECT_EQ(-5015, GetPluginInfo_struct(instance, FourCC("caui"), &meter, 0));

    // Resources of the bundle: the page table at 1000 + argument, the categories of this sub-type.
    Utils::ZCStMemObj block;
    EXPECT_EQ(0, GetPluginInfo_ZCStMemObj(instance, FourCC("XPGT"), block, 5));
    // The string is built from pointer and size because the block's length, not a terminator,
    // marks its end.
    EXPECT_EQ(std::string("<PageTable>five</PageTable>"),
              std::string(static_cast<const char*>(block.GetPtr()), block.GetPtrSize()));
    // 1000 + 32000 is 33000, which as a signed 16-bit number is 33000 - 65536 = -32536, an ID the
    // bundle has no page table for.
    EXPECT_NE(0, GetPluginInfo_ZCStMemObj(instance, FourCC("XPGT"), block, 32000)) << "id wraps to -32536";
    EXPECT_EQ(0, GetPluginInfo_ZCStMemObj(instance, FourCC("pcat"), block, 0));
    // Two categories of four bytes each. It is an ASSERT because the memcpy below reads eight
    // bytes from the block.
    ASSERT_EQ(8u, block.GetPtrSize());
    int32_t categories[2];
    std::memcpy(categories, block.GetPtr(), sizeof categories);
    EXPECT_EQ(1, categories[0]) << "EQ";
    EXPECT_EQ(2, categories[1]) << "Dynamics, once";

    // A sub-type that only the "SubComp" of another names: no category, the block unchanged.
    instance.fComponentInfo.m_ComponentSubType = Code("ZZZZ");
    // The file is replaced after "pcat" has already been answered once, so the second answer has
    // to come from the new content. The entry without "SubComp" must go too, since it would still
    // give this sub-type Dynamics.
    tq_test::WriteFile(
        bundle + "/Contents/Resources/DAEFlags/1000",
        "<DAEFlags><SubComponent SubComp=\"XXXX\"><DAECategory>ePlugInCategory_EQ</DAECategory>"
        "</SubComponent></DAEFlags>");
    // Four bytes without the terminator, so both the content and the size can be compared after
    // the failed call.
    Utils::ZCStMemObj kept("keep", 4);
    EXPECT_EQ(-1, GetPluginInfo_ZCStMemObj(instance, FourCC("pcat"), kept, 0));
    EXPECT_EQ(std::string("keep"), std::string(static_cast<const char*>(kept.GetPtr()), kept.GetPtrSize()));
}

TEST_F(PluginInfoTest, SettersAndTheOldForms)
{
    // The two offsets get different values, 12 and 13, so that a mix-up of the setters would show
    // in the getters.
    EXPECT_EQ(0, SetPluginInfo_int32_t(instance, FourCC("cofs"), 12, 0));
    EXPECT_EQ(12, algorithm->GetCoefsOfs());
    EXPECT_EQ(0, SetPluginInfo_int32_t(instance, FourCC("sofs"), 13, 0));
    EXPECT_EQ(13, algorithm->GetStatesOfs());
    EXPECT_EQ(0, SetPluginInfo_double(instance, FourCC("temp"), 98.0, 0));
    EXPECT_EQ(98.0, algorithm->GetTempo());
    EXPECT_EQ(0, SetPluginInfo_c_str(instance, FourCC("dskn"), "Dark", 0));
    EXPECT_STREQ("Dark", algorithm->GetDefaultSkin().c_str());
    // Both selectors work on the GUI, which this instance does not have; the last test repeats the
    // two calls with a GUI and gets 0.
    EXPECT_EQ(-5015, SetPluginInfo_bool(instance, FourCC("stxt"), true, 0));
    EXPECT_EQ(-5015, SetPluginInfo_uint32_t(instance, FourCC("sctr"), 0, 0));
    sZefraTimeCodeType timeCode{};
    EXPECT_EQ(0, SetPluginInfo_struct(instance, FourCC("tcda"), &timeCode, 0));

    long out = 123;
    // The old form takes a second four-character code that says which size is meant and writes
    // through a pointer. For "stat" the answer is the word size times the 64 set as fInternalX.
    EXPECT_EQ(0, GetPluginInfo_deprecated(instance, FourCC("size"), FourCC("stat"), &out));
    EXPECT_EQ(algorithm->GetDSPWordSize() * 64, out);
    out = 123;
    EXPECT_EQ(-1, GetPluginInfo_deprecated(instance, FourCC("size"), FourCC("coef"), &out));
    EXPECT_EQ(123, out);
    EXPECT_EQ(0, SetPluginInfo_deprecated(instance, FourCC("egrm"), 0, 0, nullptr));
    EXPECT_EQ(-5004, SetPluginInfo_deprecated(instance, FourCC("sinp"), 0, 0, nullptr));

    // Without an algorithm every accessor answers -4003 and writes nothing.
    PluginInstance empty;
    bool flag = true;
    int number = 4;
    double real = 4;
    // These selectors all succeed above on the instance with an algorithm, so -4003 can come from
    // nothing but the missing one.
    EXPECT_EQ(-4003, GetPluginInfo_bool(empty, FourCC("byps"), flag, 0));
    EXPECT_EQ(-4003, GetPluginInfo_int32_t(empty, FourCC("inpu"), number, 0));
    EXPECT_EQ(-4003, GetPluginInfo_double(empty, FourCC("pnst"), real, 0));
    EXPECT_EQ(-4003, SetPluginInfo_struct(empty, FourCC("tcda"), &timeCode, 0));
    EXPECT_EQ(-4003, SetPluginInfo_c_str(empty, FourCC("dskn"), "x", 0));
    EXPECT_TRUE(flag);
    EXPECT_EQ(4, number);
    EXPECT_EQ(4.0, real);
}

TEST_F(PluginInfoTest, GUISelectors)
{
    // A GUI object that is not initialised: the five that need it answer -5015, the others work.
    WithGUI(false);
    static const char knob[] = "Knob";
    // A name the GUI lacks is no error: the result is 0 and the index -1. The other two rows keep
    // their initial 4.
    RunRows(instance, {
                          {"cont before initialising", GET(uint32_t, unsigned, "cont", 4u, 0), -5015, "4"},
                          {"Ctrl before initialising", GET(int32_t, int, "Ctrl", 4, 0), -5015, "4"},
                          {"IfrN of a name the GUI lacks",
                           GET(int32_t, int, "IfrN", 4, reinterpret_cast<long>(knob)), 0, "-1"},
                      });
    // From here until the next WithGUI the instance still holds the old address, so no accessor
    // may be called in between.
    gui->Dispose();
    gui.reset();

    WithGUI(true);
    static ZCPoint2D<short> inside(20, 20), outside(300, 300);
    // The point for "tupt" lies on the knob, so "false" means that the control there is no toolbar
    // control, not that the point was missed. A lead parameter index out of range has a result of
    // its own, -5016, apart from the -5015 for a missing GUI.
    RunRows(
        instance,
        {
            {"controls", GET(uint32_t, unsigned, "cont", 0u, 0), 0, "1"},
            {"selected controls", GET(uint32_t, unsigned, "selc", 9u, 0), 0, "0"},
            {"registered parameters", GET(uint32_t, unsigned, "rgpr", 9u, 0), 0, "1"},
            {"control by name", GET(int32_t, int, "IfrN", 4, reinterpret_cast<long>(knob)), 0, "0"},
            {"no control under a point", GET(int32_t, int, "upnt", 4, reinterpret_cast<long>(&outside)), 0,
             "-1"},
            {"no toolbar control", GET(bool, bool, "tupt", true, reinterpret_cast<long>(&inside)), 0,
             "false"},
            {"lead parameter", GET(size_t, unsigned long, "LPrm", 9ul, 0), 0, "0"},
            {"lead parameter, index out of range", GET(size_t, unsigned long, "LPrm", 9ul, 4), -5016, "9"},
            {"control state from real-world", GET(double, double, "csfr", 0.25, 0), 0, Text(250.0)},
            {"preset not modified", GET(bool, bool, "PrCh", true, 0), 0, "false"},
        });
    ControllerAutomationInfoVer9 record{};
    // Version and control index are filled in by the caller before the call; index 0 is the tree's
    // single control.
    record.fVersion = 9;
    record.fControlIndex = 0;
    EXPECT_EQ(0, GetPluginInfo_struct(instance, FourCC("caui"), &record, 0));
    EXPECT_EQ(0, SetPluginInfo_bool(instance, FourCC("stxt"), true, 0));
    EXPECT_EQ(0, SetPluginInfo_uint32_t(instance, FourCC("sctr"), 0, 0));
}

} // namespace
} // namespace tq_framework_test
