// Parameter descriptions read into the parameter table: names and arrays, flags, typed defaults,
// scale lists, display strings, inheritance, extension and draw objects by name, the plug-in's own
// table entries, writing a description back and what that loses.
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/model/display/ZUDisplayFunctions.h"
#include "framework/model/extensions/ZCParamExtensionMenu.h"
#include "framework/model/extensions/ZCParamExtensionMeterWithClip.h"
#include "framework/model/params/ZUParameterTable.h"
#include "framework/model/params/sCONTROL_PARAMXML.h"
#include "tests/framework/model/ParamTestSupport.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace zxZefraV9_7;

namespace
{

double Fine(double x)
{
    return x * 0.1;
}

void PluginFloat2(double, double value, ZCFixedStringBase& text)
{
    DisplayFloatWithDecimals(value, 2, text);
    text += " (plug-in)";
}

ZCParamGraphDataInterface* MakePointGraph(ZTResContainerType&, zxOGL::Draw::ZCNonSharedTexturesMaster*)
{
    return new tq_test::PointGraph;
}

class ParamDescription : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddFrameworkDisplayFunctions(m_Tables.displayFunctions);
        AddFrameworkParamExtensions(m_Tables.extensionClasses);
        // What a plug-in's own hooks add.
        m_Tables.displayFunctions[ZCFixedString<127>("DisplayFloat2")] = DisplayFunctionProxy(PluginFloat2);
        m_Tables.mouseDeltaFunctions[ZCFixedString<127>("Fine")] = Fine;
        m_Tables.drawClasses[ZCFixedString<127>("GraphData_dPoint")] = MakePointGraph;
        m_Root = tq_test::ParseXML(tq_test::ReadFile(TQ_TEST_PLUGIN_RESOURCES "/ParamXML/1000.xml"));
        ASSERT_TRUE(m_Root);
        ASSERT_EQ(ReadParametersXML(*m_Root, m_Tables, m_Container, nullptr, m_Params, m_Arrays), 0);
        for (size_t i = 0; i < m_Params.size(); ++i)
            m_Index[m_Params[i].name.c_str()] = i;
    }

    const sCONTROL_PARAM& P(const char* name)
    {
        auto found = m_Index.find(name);
        EXPECT_NE(found, m_Index.end()) << name;
        return found == m_Index.end() ? m_Params.front() : m_Params[found->second];
    }

    std::string Text(const sCONTROL_PARAM& p, double state)
    {
        ZCFixedString<127> text("before");
        p.displayFunc(state, p.StateToRealWorld(state), text);
        return text.c_str();
    }

    ZSParamNameTables m_Tables;
    ZTResContainerType m_Container = nullptr;
    std::unique_ptr<XML::CXMLElement> m_Root;
    std::vector<sCONTROL_PARAM> m_Params;
    ZTParamArrayMap m_Arrays;
    std::map<std::string, size_t> m_Index;
};

TEST_F(ParamDescription, NamesArraysAndOrder)
{
    const char* names[] = {"Gain",   "Unknown Name", "Band_0",  "Band_1",  "Band_2", "Single", "Negative",
                           "Mode",   "Shape",        "Unequal", "Steps",   "Curve",  "Child",  "KeepsFlags",
                           "Orphan", "OtherMachine", "Level",   "Nothing", "Graph",  "Same",   "Swing",
                           "Choice", "Points",       "Out",     "Empty"};
    ASSERT_EQ(m_Params.size(), sizeof names / sizeof names[0]);
    for (size_t i = 0; i < m_Params.size(); ++i)
        EXPECT_EQ(m_Params[i].name, names[i]) << i;

    ASSERT_EQ(m_Arrays.size(), 1u);
    const ZSParamArrayInfo& band = m_Arrays.begin()->second;
    EXPECT_EQ(band.name, "Band");
    EXPECT_EQ(band.firstIndex, 2u);
    EXPECT_EQ(band.nextFreeElement, 0u);
    EXPECT_EQ(band.size, 3u);
    ZSParamArrayInfo blank;
    EXPECT_EQ(blank.firstIndex, ~uint64_t(0));
    EXPECT_EQ(blank.nextFreeElement, ~uint64_t(0));
    EXPECT_EQ(blank.size, 0u);
    ZSParamArrayInfo copy;
    copy.CopyStruct(band);
    EXPECT_EQ(copy.name, "Band");
    EXPECT_EQ(copy.size, 3u);
}

TEST_F(ParamDescription, FlagsAndDefaults)
{
    const sCONTROL_PARAM& gain = P("Gain");
    EXPECT_EQ(gain.flags.Get(), unsigned(sCONTROL_PARAM::kDrag | sCONTROL_PARAM::kNoDisplay));
    EXPECT_EQ(gain.numStates, 145);
    EXPECT_DOUBLE_EQ(gain.stateStep, 1000.0 / 144);
    EXPECT_NEAR(gain.initialState, 833, 1e-9);     // 0 dB on -60..12
    EXPECT_EQ(gain.resetState, gain.initialState); // a ResetValue without Type is ignored
    EXPECT_EQ(gain.label, "Gain");
    EXPECT_EQ(gain.units, "dB");
    EXPECT_EQ(gain.linkGroups, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(gain.mouseDeltaFunc, &Fine);
    EXPECT_EQ(P("Unknown Name").mouseDeltaFunc, &DefaultMouseDelta);

    const sCONTROL_PARAM& single = P("Single");
    EXPECT_NEAR(single.initialState, 250, 1e-9);
    EXPECT_NEAR(single.resetState, 800, 1e-9);
    EXPECT_NEAR(single.resetRealWorld, 0.8, 1e-12);

    EXPECT_NEAR(P("Curve").initialState, 750, 1e-9);
    EXPECT_NEAR(P("Curve").initialRealWorld, 55, 1e-9);

    const sCONTROL_PARAM& level = P("Level");
    EXPECT_EQ(level.flags.Get(),
              unsigned(sCONTROL_PARAM::kDisplayOnlyParam | sCONTROL_PARAM::kPositiveTextEntryToNegative |
                       sCONTROL_PARAM::kDontReadFromPreset));
    EXPECT_EQ(level.SanityTests(), 0);
    EXPECT_EQ(P("Same").flags.Get(), unsigned(sCONTROL_PARAM::kDisplayTheSame));
}

TEST_F(ParamDescription, InheritanceJoinsListsAndResetsFlags)
{
    const sCONTROL_PARAM& child = P("Child");
    EXPECT_EQ(child.flags.Get(), unsigned(sCONTROL_PARAM::kDrag));
    EXPECT_EQ(child.linkGroups, (std::vector<int32_t>{5, 7, 2}));
    EXPECT_EQ(child.label, "Base");
    EXPECT_EQ(Text(child, 333), "3.3");
    EXPECT_EQ(child.disabled[0], 0);

    const sCONTROL_PARAM& kept = P("KeepsFlags");
    EXPECT_EQ(kept.flags.Get(),
              unsigned(sCONTROL_PARAM::kDontSaveToPreset | sCONTROL_PARAM::kConstantDisabled));
    EXPECT_EQ(kept.disabled[0], 1);
    EXPECT_EQ(kept.disabled[1], 1);
    EXPECT_EQ(kept.label, "Kept");

    const sCONTROL_PARAM& orphan = P("Orphan");
    EXPECT_EQ(orphan.label, "alone");
    EXPECT_EQ(orphan.scaleName, "None");
    EXPECT_TRUE(orphan.linkGroups.empty());
}

TEST_F(ParamDescription, ScaleListsAndDisplayStrings)
{
    const sCONTROL_PARAM& mode = P("Mode");
    EXPECT_EQ(mode.scaleInfo.RealWorldVec, (std::vector<double>{0.5, 1, 2, 4}));
    EXPECT_TRUE(mode.scaleInfo.StateVec.empty());
    EXPECT_EQ(mode.numStates, 4);
    EXPECT_EQ(Text(mode, 3), "4.00:1");

    const sCONTROL_PARAM& shape = P("Shape");
    EXPECT_EQ(shape.scaleInfo.RealWorldVec, (std::vector<double>{0, 1, 3, 4}));
    EXPECT_EQ(shape.scaleInfo.StateVec, (std::vector<double>{0, 1, 2, 3}));
    ASSERT_EQ(shape.displayStrings.size(), 5u);
    EXPECT_EQ(shape.displayStrings[2], "");
    EXPECT_EQ(shape.displayStrings[3], "");
    EXPECT_EQ(Text(shape, 3), "Noise"); // state 3 maps to real-world 4
    EXPECT_EQ(Text(shape, 2), "");      // real-world 3 has no string
    EXPECT_EQ(Text(shape, 1), "Square");

    EXPECT_TRUE(P("Unequal").scaleInfo.RealWorldVec.empty());
    EXPECT_TRUE(P("Unequal").scaleInfo.StateVec.empty());
    EXPECT_EQ(P("Steps").scaleInfo.StateVec, (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(Text(P("Steps"), 2), "30");
    EXPECT_EQ(P("Empty").numStates, 0);
    EXPECT_EQ(Text(P("Empty"), 5), "0");
}

TEST_F(ParamDescription, DisplayFunctionsByName)
{
    EXPECT_EQ(Text(P("Band_1"), 500), "632.00 (plug-in)"); // the plug-in's DisplayFloat2
    EXPECT_EQ(Text(P("Gain"), 500), "-24.0 dB");
    EXPECT_EQ(Text(P("Unknown Name"), 1), "On");
    EXPECT_EQ(Text(P("Nothing"), 1), ""); // unknown name: DisplayNothing
    EXPECT_EQ(Text(P("Same"), 1), "before");
    EXPECT_EQ(P("Same").displayFuncName, "DisplayTheSame");
}

TEST_F(ParamDescription, ExtensionAndDrawObjects)
{
    const sCONTROL_PARAM& level = P("Level");
    auto* meter = dynamic_cast<ZCParamExtensionMeterWithClip*>(level.extension);
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->GetMeterType(), 1);
    EXPECT_EQ(meter->GetClipLevel(), -0.1);
    EXPECT_EQ(meter->GetDataPtr(), nullptr);
    EXPECT_EQ(level.GetGraphDataObject(eSetupA), nullptr); // unknown draw class

    const sCONTROL_PARAM& nothing = P("Nothing");
    EXPECT_EQ(nothing.extension, nullptr);
    EXPECT_EQ(nothing.GetGraphDataObject(eSetupA), nullptr);

    const sCONTROL_PARAM& graph = P("Graph");
    auto* points = dynamic_cast<tq_test::PointGraph*>(graph.GetGraphDataObject(eSetupA));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->reads, 1);
    EXPECT_TRUE(points->finished);
    EXPECT_NE(graph.GetGraphDataObject(eSetupB), graph.GetGraphDataObject(eSetupA));

    const sCONTROL_PARAM& choice = P("Choice");
    auto* menu = dynamic_cast<ZCParamExtensionMenu*>(choice.extension);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(choice.GetParamExtensionData(eSetupA), nullptr);
    ASSERT_NE(choice.GetParamExtensionData(eSetupB), nullptr);
    EXPECT_EQ(menu->GetDataPtr(), choice.GetParamExtensionData(eSetupA));
    EXPECT_NE(P("Points").extension, nullptr);
    EXPECT_NE(P("Swing").extension, nullptr);
}

TEST_F(ParamDescription, CountMismatchAndBadInput)
{
    // Records that were there before the read make the count differ.
    std::vector<sCONTROL_PARAM> params(1);
    ZTParamArrayMap arrays;
    EXPECT_EQ(ReadParametersXML(*m_Root, m_Tables, m_Container, nullptr, params, arrays), -1);
    EXPECT_EQ(params.size(), m_Params.size() + 1);

    struct Case
    {
        const char* xml;
        size_t count;
    } cases[] = {
        {"<R/>", 0},
        {"<R><NotAParameter Name=\"x\"/></R>", 0},
        {"<R><Parameter ParamArraySize=\"2000000000\"/></R>", size_t(kMaxParamArraySize)},
        {"<R><Parameter><Scale><Resolution>0</Resolution><ScaleType>linear</ScaleType><NumberOfStates>-5</"
         "NumberOfStates>"
         "</Scale><InitialValue Type=\"RealWorld\">nan</InitialValue></Parameter></R>",
         1},
        {"<R><Parameter><DisplayStrings><RealWorld String=\"far\" Value=\"2000000000\"/><RealWorld "
         "String=\"a\" Value=\"0\"/>"
         "</DisplayStrings>"
         "<Scale><OmitFromMap>999</OmitFromMap><ScaleType "
         "Type=\"toggleMap\"><RealWorld>999</RealWorld></ScaleType>"
         "</Scale></Parameter></R>",
         1},
        {"<R><Parameter Parent=\"Self\" Name=\"Self\"><LinkGroups>x 3</LinkGroups></Parameter></R>", 1},
    };
    for (const Case& c : cases)
    {
        auto root = tq_test::ParseXML(c.xml);
        ASSERT_TRUE(root) << c.xml;
        std::vector<sCONTROL_PARAM> out;
        ZTParamArrayMap outArrays;
        EXPECT_EQ(ReadParametersXML(*root, m_Tables, m_Container, nullptr, out, outArrays), 0) << c.xml;
        EXPECT_EQ(out.size(), c.count) << c.xml;
        for (const sCONTROL_PARAM& p : out)
        {
            ZCFixedString<127> text;
            p.displayFunc(0, p.StateToRealWorld(500), text);
            EXPECT_FALSE(p.stateStep != p.stateStep) << c.xml;
        }
    }
}

TEST_F(ParamDescription, WriteToXMLRoundTripAndLosses)
{
    sCONTROL_PARAMXML writer(m_Container, nullptr, m_Tables);
    for (const char* name : {"Gain", "Shape", "Curve", "Level", "Child", "Single"})
    {
        const sCONTROL_PARAM& original = P(name);
        writer.ReadDataFromMembers(original);
        XML::CXMLElement element("Parameter");
        writer.WriteToXML(&element);
        XML::CXMLElement root("ParamXML");
        root.push_back(new XML::CXMLElement(element));

        std::vector<sCONTROL_PARAM> back;
        ZTParamArrayMap arrays;
        ASSERT_EQ(ReadParametersXML(root, m_Tables, m_Container, nullptr, back, arrays), 0);
        ASSERT_EQ(back.size(), 1u);
        const sCONTROL_PARAM& again = back[0];
        EXPECT_EQ(again.name, original.name) << name;
        EXPECT_EQ(again.scaleName, original.scaleName) << name;
        EXPECT_EQ(again.flags.Get(), original.flags.Get()) << name;
        EXPECT_EQ(again.label, original.label) << name;
        EXPECT_EQ(again.displayFuncName, original.displayFuncName) << name;
        EXPECT_EQ(again.mouseDeltaFunc, original.mouseDeltaFunc) << name;
        for (double state : {0.0, 333.0, 1000.0})
            EXPECT_NEAR(again.StateToRealWorld(state), original.StateToRealWorld(state), 1e-9) << name;
        EXPECT_EQ(again.extension != nullptr, original.extension != nullptr) << name;
        // What the written form does not carry.
        EXPECT_TRUE(again.linkGroups.empty()) << name;
        EXPECT_TRUE(again.displayStrings.empty()) << name;
        if (original.scaleName == "linear")
        {
            EXPECT_EQ(again.numStates, 1001) << name;
        }
    }
    // Defaults travel as real-world values; a zero one, or an initial value equal to the reset
    // value, is not written.
    writer.ReadDataFromMembers(P("Single"));
    XML::CXMLElement single("Parameter");
    writer.WriteToXML(&single);
    XML::CXMLElement singleRoot("ParamXML");
    singleRoot.push_back(new XML::CXMLElement(single));
    std::vector<sCONTROL_PARAM> back;
    ZTParamArrayMap arrays;
    ASSERT_EQ(ReadParametersXML(singleRoot, m_Tables, m_Container, nullptr, back, arrays), 0);
    EXPECT_NEAR(back[0].initialState, 250, 1e-9);
    EXPECT_NEAR(back[0].resetState, 800, 1e-9);

    // The written element itself.
    writer.ReadDataFromMembers(P("Gain"));
    XML::CXMLElement element("Parameter");
    writer.WriteToXML(&element);
    const std::string text = tq_test::WriteXML(element);
    EXPECT_NE(text.find("<Flags><NoDisplay/><Drag/></Flags>"), std::string::npos) << text;
    EXPECT_NE(text.find("<ScaleType>linear</ScaleType>"), std::string::npos) << text;
    EXPECT_NE(text.find("<MouseDeltaFunction>Fine</MouseDeltaFunction>"), std::string::npos) << text;
    EXPECT_EQ(text.find("Var"), std::string::npos) << text;
    writer.ReadDataFromMembers(P("Curve"));
    XML::CXMLElement curve("Parameter");
    writer.WriteToXML(&curve);
    EXPECT_NE(tq_test::WriteXML(curve).find("<ScaleType Type=\"linearRanges\"><State>"), std::string::npos);
}

} // namespace
