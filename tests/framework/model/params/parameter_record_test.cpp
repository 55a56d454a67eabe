// The parameter record: defaults from reset and initial types, validation, limits and quantising,
// disabled modes, attached controls, graph data and extension data per setup, copies.
#include "framework/model/display/ZUDisplayFunctions.h"
#include "framework/model/extensions/ZCParamExtensionMenu.h"
#include "framework/model/params/sCONTROL_PARAM.h"
#include "tests/framework/model/ParamTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zxZefraV9_7;

namespace
{

// Checks that the parameter record keeps state, real-world value and reset value in step, and that
// graphs, extension data and controller links survive copying. Tests of values first give the
// record a scale, through Linear or SetScaleToggle, because conversions, limits and defaults go
// through it. Values that depend on the setup sit in slots indexed by eSetupA and eSetupB, and
// CopySetup carries one slot over to the other.
const std::vector<double> kNone;

// States run from 0 to 1000 over min to max whatever their number: 1001 gives steps of 1, 11 gives
// steps of 100.
sCONTROL_PARAM Linear(double min, double max, double resolution, int32_t states = 1001)
{
    sCONTROL_PARAM p;
    p.SetScale(min, max, resolution, states, 0, ZCFixedString<127>("linear"), nullptr, nullptr, kNone, kNone);
    return p;
}

TEST(ParameterRecord, ConstructionDefaults)
{
    sCONTROL_PARAM p;
    EXPECT_EQ(p.scaleKind, -1);
    EXPECT_EQ(p.numStates, 1001);
    EXPECT_EQ(p.stateStep, 1.0);
    EXPECT_EQ(p.currentImageIndex, -1);
    EXPECT_EQ(p.currentImageSubIndex, -1);
    EXPECT_EQ(p.dragStartState, -1);
    EXPECT_EQ(p.subViewBinding[0], -1);
    EXPECT_EQ(p.mouseDeltaFunc, &DefaultMouseDelta);
    EXPECT_EQ(p.scaleFunc, nullptr);
    // Without a scale every conversion gives 0.
    EXPECT_EQ(p.RealWorldToState(5), 0);
    double v = 7;
    p.LimitRealWorld(v);
    EXPECT_EQ(v, 0);
    // Both defaults are non-zero, yet without a scale there is nothing to convert them with, so
    // state and reset value stay 0.
    p.SetScaleDefaults(0.5, ZCFixedString<127>("double"), 3, ZCFixedString<127>("RealWorld"));
    EXPECT_EQ(p.initialState, 0);
    EXPECT_EQ(p.resetRealWorld, 0);
    ZCFixedString<127> text("x");
    p.displayFunc(0, 1, text);
    EXPECT_TRUE(text.empty()); // DisplayNothing
}

TEST(ParameterRecord, DefaultsFromTypes)
{
    struct Case
    {
        const char* what;
        double resolution;
        double resetValue;
        // Says how resetValue is read: as a fraction of the range for double, or as a real-world
        // value. When it is empty, the reset follows the initial value instead.
        const char* resetType;
        double initialValue;
        const char* initialType;
        // On this 0 to 10 range a state is the value times 100. Fractions are held to 0 to 1
        // first: 1.5 gives state 1000 and 10, 0.25 gives 250 and 2.5.
        double initialState, initialRealWorld, resetState, resetRealWorld;
    } cases[] = {
        {"empty reset type takes the initial", 0.1, 0, "", 250, "state", 250, 2.5, 250, 2.5},
        {"double above 1", 0.1, 0, "", 1.5, "double", 1000, 10, 1000, 10},
        {"double below 0", 0.1, 0, "", -0.2, "double", 0, 0, 0, 0},
        {"state above 1000", 0.1, 0, "", 1400, "state", 1000, 10, 1000, 10},
        {"real world rounds", 0.1, 0, "", 3.3, "RealWorld", 330, 3.3, 330, 3.3},
        {"real world snaps to resolution", 1, 0, "", 3.3, "RealWorld", 300, 3, 300, 3},
        {"real world exact", 0.01, 0, "", 3.333, "RealWorldExact", 333, 3.33, 333, 3.33},
        {"reset by fraction", 0.1, 0.25, "double", 100, "state", 100, 1, 250, 2.5},
        {"unknown initial type keeps 0", 0.1, 0, "", 400, "percent", 0, 0, 0, 0},
        {"reset real world", 0.1, 7.5, "RealWorld", 0, "state", 0, 0, 750, 7.5},
    };
    for (const Case& c : cases)
    {
        sCONTROL_PARAM p = Linear(0, 10, c.resolution);
        p.SetScaleDefaults(c.resetValue, ZCFixedString<127>(c.resetType), c.initialValue,
                           ZCFixedString<127>(c.initialType));
        EXPECT_NEAR(p.initialState, c.initialState, 1e-6) << c.what;
        EXPECT_NEAR(p.initialRealWorld, c.initialRealWorld, 1e-9) << c.what;
        EXPECT_NEAR(p.resetState, c.resetState, 1e-6) << c.what;
        EXPECT_NEAR(p.resetRealWorld, c.resetRealWorld, 1e-9) << c.what;
        for (int s = 0; s < 2; ++s)
        {
            EXPECT_EQ(p.state[s], p.initialState) << c.what;
            EXPECT_EQ(p.realWorld[s], p.initialRealWorld) << c.what;
        }
    }
}

TEST(ParameterRecord, ValidateLimitQuantize)
{
    sCONTROL_PARAM p = Linear(-20, 20, 0.01);
    const struct
    {
        // Values around the ends of -20 to 20 show the tolerance: an overshoot of 0.0000009
        // passes, one of 0.00001 does not. NaN fails every ordered comparison, so a check that
        // merely looked for values outside the range would let it through.
        double value;
        bool valid;
    } values[] = {{-20.0000005, true},
                  {20.0000009, true},
                  {20.00001, false},
                  {-20.00001, false},
                  {0, true},
                  {std::numeric_limits<double>::quiet_NaN(), false},
                  {std::numeric_limits<double>::infinity(), false}};
    for (const auto& v : values)
        EXPECT_EQ(p.ValidateRealWorld(v.value), v.valid) << v.value;

    double v = 35;
    p.LimitRealWorld(v);
    EXPECT_NEAR(v, 20, 1e-9);
    v = 3.14159;
    p.LimitRealWorld(v);
    EXPECT_NEAR(v, 3.14, 1e-9);

    // Eleven states leave a grid of 100 on the 0 to 1000 axis, so the halfway point 350 decides
    // between 300 and 400.
    sCONTROL_PARAM eleven = Linear(0, 10, 1, 11);
    EXPECT_DOUBLE_EQ(eleven.QuantizeState(349), 300);
    EXPECT_DOUBLE_EQ(eleven.QuantizeState(351), 400);

    // A discrete scale's range ends at its last state.
    sCONTROL_PARAM toggle;
    // Four positions are states 0 to 3, one apart, so 3 is the last valid value and 2.6 rounds up
    // to it.
    toggle.SetScaleToggle(4);
    EXPECT_TRUE(toggle.ValidateRealWorld(3));
    EXPECT_FALSE(toggle.ValidateRealWorld(3.5));
    EXPECT_EQ(toggle.QuantizeState(2.6), 3);
    // A descending scale validates in either order.
    sCONTROL_PARAM down = Linear(12, -60, 0.5);
    EXPECT_TRUE(down.ValidateRealWorld(-60));
    EXPECT_TRUE(down.ValidateRealWorld(12));
}

TEST(ParameterRecord, DisabledModesAndControllers)
{
    sCONTROL_PARAM p;
    tq_test::RecordingController a, b;
    // An attachment is the pair of index and controller: adding a under index 0 twice counts once,
    // while a under index 2 is a separate entry.
    p.AddController(0, &a);
    p.AddController(0, &a);
    p.AddController(2, &a);
    p.AddController(1, &b);
    EXPECT_EQ(p.controllers.size(), 3u);
    EXPECT_TRUE(p.ControllerExists(2, &a));
    EXPECT_FALSE(p.ControllerExists(1, &a));

    p.UpdateControllers();
    EXPECT_EQ(a.pointerUpdates, (std::vector<int64_t>{0, 2}));
    EXPECT_EQ(b.pointerUpdates, (std::vector<int64_t>{1}));

    p.UpdateDisabledMode(true, eSetupB);
    EXPECT_EQ(p.disabled[eSetupB], 1);
    EXPECT_EQ(p.disabled[eSetupA], 0);
    EXPECT_EQ(a.disabledUpdates, (std::vector<int64_t>{0, 2}));

    // The constant flag outranks the request: asking to enable setup A still leaves it disabled.
    p.flags.SetBits(sCONTROL_PARAM::kConstantDisabled);
    p.UpdateDisabledMode(false, eSetupA);
    EXPECT_EQ(p.disabled[eSetupA], 1);

    // Removal needs the same pair. The controller a is attached under 0 and 2, so index 1 reports
    // -1 and the list stays as it was.
    EXPECT_EQ(p.RemoveController(1, &a), -1);
    EXPECT_EQ(p.controllers.size(), 3u);
    EXPECT_EQ(p.RemoveController(0, &a), 0);
    EXPECT_FALSE(p.ControllerExists(0, &a));
}

TEST(ParameterRecord, MouseDeltaAndDisplayFallbacks)
{
    // The default delta squares the movement, keeps its sign and caps the size at 100: -3 gives
    // -9, while -12 would give -144 but stops at -100.
    const struct
    {
        double in, out;
    } steps[] = {{3, 9}, {-3, -9}, {-12, -100}, {12, 100}, {0.5, 0.25}, {0, 0}};
    for (const auto& s : steps)
        EXPECT_EQ(DefaultMouseDelta(s.in), s.out) << s.in;

    sCONTROL_PARAM p;
    p.SetMouseDeltaFunc([](double x) { return x * 3; });
    EXPECT_EQ(p.mouseDeltaFunc(2), 6);
    p.SetMouseDeltaFunc(nullptr);
    EXPECT_EQ(p.mouseDeltaFunc, &DefaultMouseDelta);

    p.SetDisplayFunc(DisplayFloat1);
    ZCFixedString<127> text;
    p.displayFunc(0, 2.25, text);
    EXPECT_EQ(text, "2.2");
    p.SetDisplayFunc(ZTDisplayFunction());
    p.displayFunc(0, 2.25, text);
    EXPECT_TRUE(text.empty());

    p.SetValueString("a value text that is longer than nothing");
    EXPECT_EQ(p.valueString, "a value text that is longer than nothing");
}

TEST(ParameterRecord, GraphDataPerSetup)
{
    // Taken outside the inner block, so that the comparison at the end runs after the record, its
    // copy and the local graph are destroyed.
    const int before = tq_test::PointGraph::live;
    {
        sCONTROL_PARAM p;
        EXPECT_EQ(p.GetGraph(eSetupA), nullptr);
        EXPECT_EQ(p.GetGraphSize(eSetupA), 0u);
        tq_test::PointGraph graph;
        graph.ResizeGraph(10);
        // The record clones the graph for both setups, so the local one keeps its 10 points when
        // the record is resized.
        p.SetGraphDataObject(graph);
        EXPECT_EQ(p.GetGraphSize(eSetupA), 10u);
        EXPECT_EQ(p.GetGraphSizeInBytes(eSetupB), 160u);
        p.ResizeGraph(4);
        EXPECT_EQ(p.GetGraphSize(eSetupB), 4u);
        // A point is two doubles, 16 bytes, so four points hold eight doubles and index 7 is the
        // last valid one.
        EXPECT_EQ(static_cast<double*>(p.GetGraph(eSetupA))[7], 0);

        // Clearing B and swapping leaves A without a graph. CopySetup then carries that absence
        // over by dropping B's graph.
        p.ClearGraphDataObject(eSetupB);
        p.SwapGraphDataObject(eSetupA, eSetupB);
        EXPECT_EQ(p.GetGraphDataObject(eSetupA), nullptr);
        EXPECT_NE(p.GetGraphDataObject(eSetupB), nullptr);
        p.CopySetup(eSetupA, eSetupB);
        EXPECT_EQ(p.GetGraphDataObject(eSetupB), nullptr);
        p.SetGraphDataObject(eSetupA, graph);
        sCONTROL_PARAM copy(p);
        EXPECT_NE(copy.GetGraphDataObject(eSetupA), p.GetGraphDataObject(eSetupA));
        // Freeing the target's graphs before cloning the source's would lose them here, since both
        // are the same object.
        copy = copy; // self-assignment keeps everything
        EXPECT_EQ(copy.GetGraphSize(eSetupA), 10u);
    }
    EXPECT_EQ(tq_test::PointGraph::live, before);
}

TEST(ParameterRecord, CopySetupAndExtensionData)
{
    ZTResContainerType container = nullptr;
    sCONTROL_PARAM p;
    ZCParamExtensionMenu menu(container, nullptr);
    p.SetParamExtensionData(eSetupA, menu.CreateData());
    p.SetParamExtension(menu.CreateCopy());
    // The extension works on the data block it points at, so SetCurrentState below writes into
    // setup A's data.
    p.extension->SetDataPtr(p.GetParamExtensionData(eSetupA));
    static_cast<ZCParamExtensionMenu*>(p.extension)->SetCurrentState(7);
    p.state[eSetupA] = 420;
    p.realWorld[eSetupA] = 4.2;
    p.disabled[eSetupA] = 1;

    // No target data: a copy is made.
    p.CopySetup(eSetupA, eSetupB);
    EXPECT_EQ(p.state[eSetupB], 420);
    EXPECT_EQ(p.realWorld[eSetupB], 4.2);
    EXPECT_EQ(p.disabled[eSetupB], 1);
    ASSERT_NE(p.GetParamExtensionData(eSetupB), nullptr);
    EXPECT_NE(p.GetParamExtensionData(eSetupB), p.GetParamExtensionData(eSetupA));
    EXPECT_EQ(static_cast<ZCParamExtensionMenu::Data*>(p.GetParamExtensionData(eSetupB))->currentState, 7);

    // Existing target data: the content is copied into it.
    ZCParamExtension::Data* target = p.GetParamExtensionData(eSetupB);
    static_cast<ZCParamExtensionMenu*>(p.extension)->SetCurrentState(9);
    p.CopySetup(eSetupA, eSetupB);
    EXPECT_EQ(p.GetParamExtensionData(eSetupB), target);
    EXPECT_EQ(static_cast<ZCParamExtensionMenu::Data*>(target)->currentState, 9);

    // A copy of the record points its own extension at its own data of setup A.
    sCONTROL_PARAM copy(p);
    ASSERT_NE(copy.extension, nullptr);
    EXPECT_NE(copy.extension, p.extension);
    // Were the copy's extension still tied to p's block, it would dangle once p lets go of that
    // data.
    EXPECT_EQ(copy.extension->GetDataPtr(), copy.GetParamExtensionData(eSetupA));
    EXPECT_EQ(static_cast<ZCParamExtensionMenu*>(copy.extension)->GetCurrentState(), 9);

    // No source data: the target's goes.
    p.SetParamExtensionData(eSetupA, nullptr);
    p.CopySetup(eSetupA, eSetupB);
    EXPECT_EQ(p.GetParamExtensionData(eSetupB), nullptr);
}

TEST(ParameterRecord, CopiesKeepStringsGroupsAndControllers)
{
    sCONTROL_PARAM p = Linear(0, 10, 0.1);
    tq_test::RecordingController c;
    p.displayStrings = {"Low", "High"};
    p.linkGroups = {3, 1};
    p.AddController(4, &c);
    p.dragStartState = 500;
    p.name = "Gain";
    sCONTROL_PARAM copy;
    copy = p;
    EXPECT_EQ(copy.displayStrings, p.displayStrings);
    EXPECT_EQ(copy.linkGroups, p.linkGroups);
    EXPECT_EQ(copy.controllers, p.controllers);
    EXPECT_EQ(copy.name, "Gain");
    // A drag belongs to the record it began on, so the copy starts with none, -1, rather than 500.
    EXPECT_EQ(copy.dragStartState, -1);
    // The function works from the info passed in, so the copy needs its own filled scaleInfo to
    // give the same result.
    EXPECT_EQ(copy.scaleFunc(333, &copy.scaleInfo), p.scaleFunc(333, &p.scaleInfo));
}

TEST(ParameterRecord, SanityTests)
{
    // The flag fits a scale without positive values: -60 to 0 passes, while -60 to 12 and a toggle
    // of 0 to 1 fail with -1. Without the flag, 0 to 10 passes.
    sCONTROL_PARAM negative = Linear(-60, 0, 1);
    negative.flags.SetBits(sCONTROL_PARAM::kPositiveTextEntryToNegative);
    EXPECT_EQ(negative.SanityTests(), 0);
    sCONTROL_PARAM positive = Linear(-60, 12, 1);
    positive.flags.SetBits(sCONTROL_PARAM::kPositiveTextEntryToNegative);
    EXPECT_EQ(positive.SanityTests(), -1);
    sCONTROL_PARAM toggle;
    toggle.SetScaleToggle(2);
    toggle.flags.SetBits(sCONTROL_PARAM::kPositiveTextEntryToNegative);
    EXPECT_EQ(toggle.SanityTests(), -1);
    EXPECT_EQ(Linear(0, 10, 1).SanityTests(), 0);
}

TEST(ParameterRecord, ResetValueFromRealWorld)
{
    sCONTROL_PARAM p = Linear(0, 10, 0.1);
    p.SetRealWorldResetValue(2.5);
    EXPECT_NEAR(p.resetState, 250, 1e-9);
    EXPECT_EQ(p.resetRealWorld, 2.5);
}

} // namespace
