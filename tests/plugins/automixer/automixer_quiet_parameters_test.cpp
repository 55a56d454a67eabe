// The automixer parameters whose change writes no coefficient word and sends no host message (the
// view, the unused index 15, the meter scales, meters, overview copies and activity indicators), and
// rack-name entries whose name fills the whole field without an end.
#include "tests/plugins/automixer/TamselTestSupport.h"

#include "pluginapi/ZPPluginAPIConstants.h"

#include <string>

namespace tq_automixer_test
{
namespace
{

using A = cTamselMixer_ALG;

template <class Alg> class AutomixerQuietTest : public TamselAlgorithmTest<Alg>
{
};

typedef ::testing::Types<cTamselMixer_TMX4, cTamselMixer_TMX8> Variants;
TYPED_TEST_SUITE(AutomixerQuietTest, Variants);

TYPED_TEST(AutomixerQuietTest, ParametersWithoutWordsSendNothing)
{
    constexpr int N = TestFixture::N;
    std::vector<unsigned long> params = {A::kView, 15};
    for (int block = A::kBlockMeterScale; block <= A::kBlockActivity; ++block)
        for (int c : {0, N - 1})
            params.push_back(A::ChannelParam(block, c));
    for (unsigned long param : params)
    {
        SCOPED_TRACE(param);
        const std::vector<char> before = this->algorithm->GetCoefsBlock(eSetupA);
        this->ClearAll();
        // A state away from the current one, so that the value changes.
        const double state = this->algorithm->GetParams()[param].state[0] >= 500 ? 0 : 1000;
        EXPECT_EQ(this->algorithm->UpdateParamState(param, state), nullptr);
        EXPECT_EQ(this->algorithm->GetParams()[param].updateFlag, 3) << "the change reached the algorithm";
        EXPECT_TRUE(this->Requests(1).empty());
        EXPECT_TRUE(this->Messages().empty());
        EXPECT_EQ(this->algorithm->GetCoefsBlock(eSetupA), before);
        EXPECT_EQ(this->host.LiveHeaders(), 0u);
    }
}

TYPED_TEST(AutomixerQuietTest, RackEntryWithAnUnendedNameIsCut)
{
    TQTAMSEL::sTamselRackEntry entry;
    std::memset(entry.fName, 'x', sizeof entry.fName);
    entry.fChannel = 2;
    EXPECT_EQ(
        this->algorithm->SetPluginInfo_struct(TQTAMSEL::kSetPluginInfo_TamselSingleRack.GetCode(), &entry, 0),
        0);
    zxZefraV9_7::ZCFixedString<127> name;
    this->algorithm->GetParamValueString(A::ChannelParam(A::kBlockName, 2), name);
    EXPECT_EQ(std::string(name.c_str()), std::string(sizeof entry.fName - 1, 'x'));
    EXPECT_TRUE(this->algorithm->IsChannelConnected(2));
    // The name goes back to the host cut to 31 characters.
    this->ClearAll();
    this->Change(A::ChannelParam(A::kBlockName, 2), 1);
    ASSERT_EQ(this->Messages().size(), 1u);
    EXPECT_EQ(std::string(this->Messages()[0].Entry().fName), std::string(31, 'x'));
}

} // namespace
} // namespace tq_automixer_test
