// The parameter table that FinishCreate builds from the test plug-in's "ParamXML": the component
// filter, the plug-in's own table entries, a second build, and descriptions that are missing or do
// not parse (the read's code, no parameters, FinishCreate carries on).
#include "tests/framework/model/TQModelTestSupport.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "foundation/base/ZTErr.h"
#include "framework/model/extensions/ZCParamExtensionMeterWithClip.h"

#include <filesystem>

namespace tq_framework_test
{
namespace
{

using namespace zxZefraV9_7;

class ParamTable : public ModelTest
{
protected:
    const sCONTROL_PARAM* Find(const cALGORITHM& algorithm, const char* name)
    {
        for (const sCONTROL_PARAM& p : algorithm.GetParams())
            if (p.name == name)
                return &p;
        return nullptr;
    }

    std::string Text(const sCONTROL_PARAM& p, double state)
    {
        ZCFixedString<127> text;
        p.displayFunc(state, p.StateToRealWorld(state), text);
        return text.c_str();
    }
};

TEST_F(ParamTable, FinishCreateBuildsTheTableThroughTheComponentFilter)
{
    Open();
    auto algorithm = MakeAlgorithm();
    EXPECT_EQ(algorithm->GetNumParams(), 0u);
    ASSERT_EQ(algorithm->FinishCreate(), 0);
    EXPECT_EQ(algorithm->GetNumParams(), 24u);
    EXPECT_EQ(Find(*algorithm, "OtherMachine"), nullptr); // its "OS" names another system
    ASSERT_NE(Find(*algorithm, "Band_2"), nullptr);
    EXPECT_EQ(Text(*Find(*algorithm, "Band_1"), 500), "632.00 (plug-in)");
    EXPECT_EQ(Find(*algorithm, "Gain")->mouseDeltaFunc(10), 1.0);
    ASSERT_EQ(algorithm->GetParamArrays().size(), 1u);
    EXPECT_EQ(algorithm->GetParamArrays().begin()->second.firstIndex, 2u);
    // The extension table is kept with the algorithm; the draw classes wait for the toolkit.
    EXPECT_EQ(algorithm->GetParamExtensionFactoryMap().size(), 7u);
    EXPECT_TRUE(algorithm->GetDrawClassFactoryMap().empty());
    EXPECT_EQ(Find(*algorithm, "Graph")->GetGraphDataObject(eSetupA), nullptr);
    EXPECT_NE(dynamic_cast<ZCParamExtensionMeterWithClip*>(Find(*algorithm, "Level")->extension), nullptr);
    EXPECT_EQ(algorithm->GetParam(24), nullptr);
    EXPECT_EQ(algorithm->GetParam(0)->name, "Gain");

    // A second build finds the records of the first: the count no longer matches.
    EXPECT_EQ(algorithm->PrepareParameterVec(), -1);
    EXPECT_EQ(algorithm->GetNumParams(), 48u);
}

// A plug-in whose display-function entry is a factory proxy without a factory.
class EmptyFactoryAlgorithm : public TQTestAlgorithm
{
public:
    using TQTestAlgorithm::TQTestAlgorithm;

protected:
    int PrepareDisplayFunctionsMapSelf(ZTDisplayFunctionsMap& table) override
    {
        table[ZCFixedString<127>("DisplayFloat1")] =
            DisplayFunctionProxy::FromFactory(ZTDisplayFunctionFactory());
        return 0;
    }
};

TEST_F(ParamTable, AFactoryThatCannotMakeItsFunctionLeavesNoHalfTable)
{
    Open();
    EmptyFactoryAlgorithm algorithm(TestComponent(), m_Container);
    EXPECT_EQ(algorithm.FinishCreate(), 0);
    EXPECT_TRUE(algorithm.IsCreated());
    EXPECT_EQ(algorithm.GetNumParams(), 0u);
    EXPECT_TRUE(algorithm.GetParamArrays().empty());
    EXPECT_EQ(algorithm.PrepareParameterVec(), -1);
    EXPECT_EQ(algorithm.GetNumParams(), 0u);
}

TEST_F(ParamTable, MissingOrDamagedDescriptionLeavesNoParameters)
{
    struct Case
    {
        const char* what;
        const char* contents; // null: no resource
    } cases[] = {
        {"missing", nullptr},
        {"unparsable", "<ParamXML><Parameter Name=\"Gain\"><Scale></ParamXML>"},
        {"empty", ""},
    };
    for (const Case& c : cases)
    {
        tq_test::TQTempFolder folder;
        ASSERT_TRUE(folder.ok());
        const std::string bundle = folder / "TQTestPlugin.bundle";
        std::filesystem::copy(TQ_TEST_PLUGIN_BUNDLE, bundle, std::filesystem::copy_options::recursive);
        const std::string resource = bundle + "/Contents/Resources/ParamXML/1000.xml";
        if (c.contents == nullptr)
            std::filesystem::remove(resource);
        else
            ASSERT_TRUE(tq_test::WriteFile(resource, c.contents));

        Open(bundle);
        auto algorithm = MakeAlgorithm(TestComponent(kNativeCompType4CC, bundle));
        EXPECT_EQ(algorithm->FinishCreate(), 0) << c.what;
        EXPECT_TRUE(algorithm->IsCreated()) << c.what;
        EXPECT_EQ(algorithm->GetNumParams(), 0u) << c.what;
        EXPECT_TRUE(algorithm->GetParamArrays().empty()) << c.what;
        const int code = algorithm->PrepareParameterVec();
        EXPECT_LT(code, 0) << c.what;
        EXPECT_NE(code, -1) << c.what; // the read's own code
        EXPECT_EQ(algorithm->GetNumParams(), 0u) << c.what;
        algorithm.reset();
        zxZefraV9_7::RM::CloseResContainer(m_Container);
        m_Container = nullptr;
    }
}

} // namespace
} // namespace tq_framework_test
