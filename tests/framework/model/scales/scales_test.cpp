// Scales: every kind converts states to real-world values and back; degenerate descriptions (empty or
// unequal lists, toggles without positions, continuous kinds with fewer than two states) convert to
// 0 or the shorter list and never read outside a list.
#include "framework/model/params/sCONTROL_PARAM.h"
#include "framework/model/scales/ZUScales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace zxZefraV9_7;

namespace
{

// The fields stand in the order of the SetScale arguments, without the two function pointers that
// Make supplies. Table rows fill them by position, so moving a field silently shifts the numbers
// in the rows below.
struct ScaleSpec
{
    const char* kind;
    double min, max, resolution;
    int32_t states;
    double var;
    // Held by value, so a row may take a shared list such as kRanges or write its own in braces.
    std::vector<double> stateList, realWorldList;
};

// Passes null for both user functions, so a kind name that SetScale does not know ends up with the
// identity pair DummyScale and InverseDummyScale.
sCONTROL_PARAM Make(const ScaleSpec& s)
{
    sCONTROL_PARAM p;
    p.SetScale(s.min, s.max, s.resolution, s.states, s.var, ZCFixedString<127>(s.kind), nullptr, nullptr,
               s.stateList, s.realWorldList);
    return p;
}

struct Conversion
{
    const char* what;
    ScaleSpec scale;
    bool toRealWorld; // state -> value, else value -> state
    double input;
    double expected;
    // EXPECT_NEAR accepts a difference equal to the tolerance, so 0 demands the exact value. Rows
    // whose result carries rounding error, such as logarithms, allow a small margin.
    double tolerance;
};

// Holds no state: each row builds its own record, so rows cannot influence one another.
class ScaleConversions : public ::testing::TestWithParam<Conversion>
{
};

TEST_P(ScaleConversions, Convert)
{
    const Conversion& c = GetParam();
    sCONTROL_PARAM p = Make(c.scale);
    sSCALE_INFO* info = &p.scaleInfo;
    // The conversion functions are plain pointers that get their coefficients through info, so
    // info must point into the same record the pointer came from.
    const double got = c.toRealWorld ? p.scaleFunc(c.input, info) : p.inverseScaleFunc(c.input, info);
    EXPECT_NEAR(got, c.expected, c.tolerance) << c.what;
    EXPECT_FALSE(std::isnan(got)) << c.what;
}

const std::vector<double> kNone;

INSTANTIATE_TEST_SUITE_P(
    Linear, ScaleConversions,
    ::testing::Values(
        Conversion{"0..10 r0.1 s333", {"linear", 0, 10, 0.1, 1001, 0, kNone, kNone}, true, 333, 3.3, 1e-12},
        Conversion{"0..10 inverse 3.3", {"linear", 0, 10, 0.1, 1001, 0, kNone, kNone}, false, 3.3, 330, 1e-9},
        Conversion{
            "-60..12 r0.5 s500", {"linear", -60, 12, 0.5, 1001, 0, kNone, kNone}, true, 500, -24, 1e-12},
        Conversion{
            "0..1000 r5 extended", {"linear", 0, 1000, 5, 1001, 0, kNone, kNone}, true, 333, 335, 1e-12},
        Conversion{"resolution 0 does not round",
                   {"linear", 0, 10, 0, 1001, 0, kNone, kNone},
                   true,
                   333,
                   3.33,
                   1e-12},
        Conversion{"flat range inverse", {"linear", 5, 5, 1, 1001, 0, kNone, kNone}, false, 5, 0, 0}));

// The halfway state is the geometric mean: 20 * sqrt(1000) = 632.46, rounded to 632 by resolution
// 1 and to 630 by resolution 10. Backwards, 1000 gives 1000 * ln(50) / ln(1000) = 566.32. Zero has
// no logarithm, so its inverse is expected to be state 0.
INSTANTIATE_TEST_SUITE_P(
    Logarithmic, ScaleConversions,
    ::testing::Values(
        Conversion{
            "20..20000 r1", {"logarithmic", 20, 20000, 1, 1001, 0, kNone, kNone}, true, 500, 632, 1e-9},
        Conversion{
            "20..20000 r10", {"logarithmic", 20, 20000, 10, 1001, 0, kNone, kNone}, true, 500, 630, 1e-9},
        Conversion{
            "inverse 1000", {"logarithmic", 20, 20000, 1, 1001, 0, kNone, kNone}, false, 1000, 566.32, 0.01},
        Conversion{"inverse of 0", {"logarithmic", 20, 20000, 1, 1001, 0, kNone, kNone}, false, 0, 0, 0}));

// For a toggle the resolution argument carries the number of positions, here 2. A count of 0.5 is
// raised to one position, which leaves 0 as the sole result whatever the state.
INSTANTIATE_TEST_SUITE_P(
    Toggle, ScaleConversions,
    ::testing::Values(
        Conversion{"two positions, state 3", {"toggle", 0, 1, 2, 0, 0, kNone, kNone}, true, 3, 1, 0},
        Conversion{"resolution 0.5: one position", {"toggle", 0, 1, 0.5, 0, 0, kNone, kNone}, true, 3, 0, 0},
        Conversion{"inverse is identity", {"toggle", 0, 1, 2, 0, 0, kNone, kNone}, false, 1, 1, 0}));

const std::vector<double> kRanges = {0.5, 1, 2, 4};
// The state is an index into the value list and wraps: 5 mod 4 = 1, whose value is 1. The inverse
// picks the nearest entry and a tie goes up, so 0.75, midway between 0.5 and 1, gives index 1, and
// 3, midway between 2 and 4, gives index 3. Values outside the list take the end index.
INSTANTIATE_TEST_SUITE_P(
    ToggleRanges, ScaleConversions,
    ::testing::Values(
        Conversion{"state 2", {"toggleRanges", 0, 0, 1, 0, 0, kNone, kRanges}, true, 2, 2, 0},
        Conversion{"state 5 wraps", {"toggleRanges", 0, 0, 1, 0, 0, kNone, kRanges}, true, 5, 1, 0},
        Conversion{"inverse 0.2", {"toggleRanges", 0, 0, 1, 0, 0, kNone, kRanges}, false, 0.2, 0, 0},
        Conversion{"inverse 0.75 tie up", {"toggleRanges", 0, 0, 1, 0, 0, kNone, kRanges}, false, 0.75, 1, 0},
        Conversion{"inverse 1.5", {"toggleRanges", 0, 0, 1, 0, 0, kNone, kRanges}, false, 1.5, 2, 0},
        Conversion{"inverse 3", {"toggleRanges", 0, 0, 1, 0, 0, kNone, kRanges}, false, 3, 3, 0},
        Conversion{"inverse 5", {"toggleRanges", 0, 0, 1, 0, 0, kNone, kRanges}, false, 5, 3, 0},
        Conversion{"empty list", {"toggleRanges", 0, 0, 1, 0, 0, kNone, kNone}, true, 7, 0, 0},
        Conversion{"empty list inverse", {"toggleRanges", 0, 0, 1, 0, 0, kNone, kNone}, false, 7, 0, 0}));

// The two lists are read as pairs and the inverse needs an exact match: 3 is found at state 2,
// while 2 is no mapped value and gives 0. With four states but two values just the first two pairs
// count, so state 3 finds nothing.
INSTANTIATE_TEST_SUITE_P(
    ToggleMap, ScaleConversions,
    ::testing::Values(
        Conversion{"state 2", {"toggleMap", 0, 0, 1, 0, 0, {0, 1, 2}, {0, 1, 3}}, true, 2, 3, 0},
        Conversion{"value 2 not mapped", {"toggleMap", 0, 0, 1, 0, 0, {0, 1, 2}, {0, 1, 3}}, false, 2, 0, 0},
        Conversion{"value 3", {"toggleMap", 0, 0, 1, 0, 0, {0, 1, 2}, {0, 1, 3}}, false, 3, 2, 0},
        Conversion{
            "unequal lists: shorter", {"toggleMap", 0, 0, 1, 0, 0, {0, 1, 2, 3}, {5, 6}}, true, 3, 0, 0}));

const std::vector<double> kRangeStates = {0, 500, 1000};
const std::vector<double> kRangeValues = {0, 10, 100};
// Neighbouring points are joined by straight lines: state 750 lies halfway between 500 and 1000,
// so the value is 10 + (100 - 10) / 2 = 55. Input beyond the end points is clamped. Values may
// fall as states rise: from 100 down to 0, the value 25 is at state 750. With unequal lists the
// surplus points are ignored, so state 750 clamps to the second point, 10.
INSTANTIATE_TEST_SUITE_P(
    LinearRanges, ScaleConversions,
    ::testing::Values(
        Conversion{"state 750",
                   {"linearRanges", 0, 0, 1, 1001, 0, kRangeStates, kRangeValues},
                   true,
                   750,
                   55,
                   1e-12},
        Conversion{"state 2000 clamps",
                   {"linearRanges", 0, 0, 1, 1001, 0, kRangeStates, kRangeValues},
                   true,
                   2000,
                   100,
                   0},
        Conversion{
            "value 55", {"linearRanges", 0, 0, 1, 1001, 0, kRangeStates, kRangeValues}, false, 55, 750, 0},
        Conversion{
            "value -1", {"linearRanges", 0, 0, 1, 1001, 0, kRangeStates, kRangeValues}, false, -1, 0, 0},
        Conversion{
            "value 200", {"linearRanges", 0, 0, 1, 1001, 0, kRangeStates, kRangeValues}, false, 200, 1000, 0},
        Conversion{
            "descending values", {"linearRanges", 0, 0, 1, 1001, 0, {0, 1000}, {100, 0}}, false, 25, 750, 0},
        Conversion{"empty lists", {"linearRanges", 0, 0, 1, 1001, 0, kNone, kNone}, true, 500, 0, 0},
        Conversion{"empty lists inverse", {"linearRanges", 0, 0, 1, 1001, 0, kNone, kNone}, false, 5, 0, 0},
        Conversion{
            "unequal lists", {"linearRanges", 0, 0, 1, 1001, 0, {0, 500, 1000}, {0, 10}}, true, 750, 10, 0},
        Conversion{"unequal lists inverse",
                   {"linearRanges", 0, 0, 1, 1001, 0, {0, 1000}, {0, 10, 20}},
                   false,
                   5,
                   500,
                   0},
        Conversion{
            "states out of order", {"linearRanges", 0, 0, 1, 1001, 0, {800, 0}, {0, 10}}, true, 900, 0, 0}));

// The limits 1 and 2 and the var 3 must have no effect here: 437.5 lies far outside them and comes
// back unchanged.
INSTANTIATE_TEST_SUITE_P(
    UserKinds, ScaleConversions,
    ::testing::Values(
        Conversion{
            "unknown kind is identity", {"whatever", 1, 2, 1, 1001, 3, kNone, kNone}, true, 437.5, 437.5, 0},
        Conversion{"None inverse identity", {"None", 1, 2, 1, 1001, 3, kNone, kNone}, false, 12, 12, 0}));

// A continuous kind spreads its states over 0..1000, so the step is 1000 / (states - 1): 101
// states give 10 and 6 states give 200. Discrete kinds step by 1 and work out their own count,
// which is why their rows pass 0 states.
TEST(Scales, KindsStatesAndSteps)
{
    struct Case
    {
        ScaleSpec scale;
        // The expected scaleKind: 0 for the toggle kinds, 1 for linear and logarithmic, -1 where
        // SetScale does not set it.
        int32_t kind, states;
        double step;
    } cases[] = {
        {{"linear", 0, 10, 0.1, 101, 0, kNone, kNone}, 1, 101, 10},
        {{"logarithmic", 20, 20000, 1, 1001, 0, kNone, kNone}, 1, 1001, 1},
        {{"toggle", 0, 0, 3.9, 0, 0, kNone, kNone}, 0, 3, 1},
        {{"toggle", 0, 0, 0.5, 0, 0, kNone, kNone}, 0, 1, 1},
        {{"toggle", 0, 0, -4, 0, 0, kNone, kNone}, 0, 1, 1},
        {{"toggleRanges", 0, 0, 7, 0, 0, kNone, kRanges}, 0, 4, 1},
        {{"toggleMap", 0, 0, 7, 0, 0, {0, 1, 2}, {0, 1, 3}}, 0, 3, 1},
        // A continuous kind with fewer than two states steps by 1000.
        {{"linear", 0, 10, 1, 1, 0, kNone, kNone}, 1, 1, 1000},
        {{"linear", 0, 10, 1, 0, 0, kNone, kNone}, 1, 0, 1000},
        // linearRanges and user kinds leave the kind of a new record (-1, continuous).
        {{"linearRanges", 0, 0, 1, 11, 0, kRangeStates, kRangeValues}, -1, 11, 100},
        {{"mine", 0, 0, 1, 6, 0, kNone, kNone}, -1, 6, 200},
    };
    for (const Case& c : cases)
    {
        sCONTROL_PARAM p = Make(c.scale);
        EXPECT_EQ(p.scaleKind, c.kind) << c.scale.kind;
        EXPECT_EQ(p.numStates, c.states) << c.scale.kind;
        EXPECT_DOUBLE_EQ(p.stateStep, c.step) << c.scale.kind;
        EXPECT_EQ(p.scaleName, c.scale.kind);
        // The rows with one or no state are the critical ones, since a plain 1000 / (states - 1)
        // would divide by zero for one state. The quantized value itself is not compared.
        const double q = p.QuantizeState(333.3);
        EXPECT_FALSE(std::isnan(q)) << c.scale.kind;
    }
}

// The position count moves to A and the resolution becomes 1, so quantizing a discrete value goes
// by whole positions.
TEST(Scales, DiscreteKindsStoreResolutionOne)
{
    sCONTROL_PARAM p = Make({"toggle", 0, 0, 5, 0, 0, kNone, kNone});
    EXPECT_EQ(p.scaleInfo.resolution, 1);
    EXPECT_EQ(p.scaleInfo.inverseResolution, 1);
    EXPECT_EQ(p.scaleInfo.A, 5);
}

TEST(Scales, GetScaleGivesBackByKind)
{
    // The value -7 is no expected result, so an output that the first call leaves unset is
    // noticed. Later calls reuse the same variables.
    double min = -7, max = -7, res = -7, var = -7;
    int32_t states = -7;
    ZCFixedString<127> kind;
    ZTScaleFunc f = nullptr, inv = nullptr;
    std::vector<double> sl, rl;

    sCONTROL_PARAM lin = Make({"linear", -60, 12, 0.5, 145, 0, kNone, kNone});
    lin.GetScale(min, max, res, states, var, kind, f, inv, sl, rl);
    EXPECT_EQ(kind, "linear");
    EXPECT_DOUBLE_EQ(min, -60);
    EXPECT_NEAR(max, 12, 1e-9);
    EXPECT_EQ(res, 0.5);
    EXPECT_EQ(states, 145);

    sCONTROL_PARAM log = Make({"logarithmic", 20, 20000, 1, 1001, 0, kNone, kNone});
    log.GetScale(min, max, res, states, var, kind, f, inv, sl, rl);
    EXPECT_NEAR(max, 20000, 1e-6);

    // A toggle reports its range as positions: four of them are numbered 0 to 3, and the count
    // comes back as the resolution.
    sCONTROL_PARAM toggle = Make({"toggle", 0, 0, 4, 0, 0, kNone, kNone});
    toggle.GetScale(min, max, res, states, var, kind, f, inv, sl, rl);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 3);
    EXPECT_EQ(res, 4);

    sCONTROL_PARAM user = Make({"mine", 1, 2, 0.25, 1001, 3, kNone, kNone});
    user.GetScale(min, max, res, states, var, kind, f, inv, sl, rl);
    EXPECT_EQ(min, 1);
    EXPECT_EQ(max, 2);
    EXPECT_EQ(var, 3);
    EXPECT_EQ(res, 0.25);
    // The null functions passed by Make come back as the identity pair, so a caller never receives
    // a null pointer for a kind it invented.
    EXPECT_EQ(f, &DummyScale);
    EXPECT_EQ(inv, &InverseDummyScale);
    double a, b, c, r;
    user.GetScaleGeneric(a, b, c, r);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);

    sCONTROL_PARAM map = Make({"toggleMap", 0, 0, 1, 0, 0, {0, 1, 2}, {0, 1, 3}});
    map.GetScale(min, max, res, states, var, kind, f, inv, sl, rl);
    EXPECT_EQ(sl, (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(rl, (std::vector<double>{0, 1, 3}));
    // The maximum is the last position, three entries minus one, and not the largest mapped value,
    // which is 3.
    EXPECT_EQ(max, 2);
}

// Twice and Half undo each other and ignore the scale info, so a result of 6 for 3 can come from
// no built-in kind.
double Twice(double v, sSCALE_INFO*)
{
    return v * 2;
}
double Half(double v, sSCALE_INFO*)
{
    return v / 2;
}

TEST(Scales, UserScaleFunctionsServeUnknownKindsOnly)
{
    sCONTROL_PARAM p;
    p.SetScale(0, 0, 1, 1001, 0, ZCFixedString<127>("twice"), Twice, Half, kNone, kNone);
    EXPECT_EQ(p.scaleFunc(3, &p.scaleInfo), 6);
    EXPECT_EQ(p.inverseScaleFunc(6, &p.scaleInfo), 3);
    // The same record is set again with the user functions still supplied: a built-in name must
    // win over them and replace the pair stored before.
    p.SetScale(0, 10, 1, 1001, 0, ZCFixedString<127>("linear"), Twice, Half, kNone, kNone);
    EXPECT_EQ(p.scaleFunc, &LinearScale);
}

TEST(Scales, ShortcutSettersKeepStatesStepAndName)
{
    sCONTROL_PARAM p = Make({"linear", 0, 10, 1, 11, 0, kNone, kNone});
    // The shortcut changes the range and resolution alone. The 11 states from Make stay, and with
    // them the step of 1000 / 10 = 100.
    p.SetScaleLin(-20, 20, 0.5);
    EXPECT_EQ(p.numStates, 11);
    EXPECT_DOUBLE_EQ(p.stateStep, 100);
    EXPECT_EQ(p.scaleName, "linear");
    double min, max, res;
    p.GetScaleLin(min, max, res);
    EXPECT_EQ(min, -20);
    EXPECT_NEAR(max, 20, 1e-12);
    p.SetScaleLog(20, 20000, 10);
    // The coarser resolution of 10 selects the extended function, so the shortcut has to choose
    // the function again and not just store new coefficients.
    EXPECT_EQ(p.scaleFunc, &ExtendedResLogScale);
    EXPECT_EQ(p.numStates, 11);
    p.SetScaleToggle(3);
    EXPECT_EQ(p.numStates, 3);
    EXPECT_EQ(p.scaleKind, 0);
    EXPECT_DOUBLE_EQ(p.stateStep, 100); // the step is not changed by the shortcut
}

} // namespace
