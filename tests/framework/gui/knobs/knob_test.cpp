// The rotation knob on film strips written as a bundle's pictures, under Xvfb: the frame chosen for
// the parameter (continuous, discrete, real-world mapping, sub-sequences by graph data), direct clicks
// on the scale marks with their snapping and angle ranges, the frame cache and the textures it lets
// go (read in the OpenGL context), the element written back, the knob meter's clicks, and knobs
// without frames.
#include "tests/framework/gui/knobs/TQKnobTestSupport.h"

#include "foundation/xml/parse/ZUXMLWriter.h"
#include "framework/gui/graphs/ZCGraphData.h"
#include "framework/gui/images/CZXImage.h"

#include <GL/glew.h>

#include <cmath>
#include <optional>

namespace tq_knob_test
{
namespace
{

// Frame i of a strip is the picture with ID 5000 + i, so a strip is described by its first ID and
// its number of frames.
const short kFirstFrame = 5000;
const short kMask = 4000;
// Three sub-sequences of 32 frames, the longest strip these tests show.
const int kMaxFrames = 96;

// The colour of frame i of the strip.
uint8_t Red(int i)
{
    // Two steps of red per frame keep neighbours apart and still fit a byte: frame 95 has red 190.
    // DrawnFrame halves the value to get the number back.
    return static_cast<uint8_t>(i * 2);
}

// The order must be that of the parameters given to Connect, because these values are used as
// indexes into the algorithm's list.
enum
{
    kGain,
    kMode,
    kColor,
    kOffset
};

class KnobTest : public GUITest
{
protected:
    // GTEST_SKIP in the base leaves just the base's SetUp, so the skip has to be asked for here
    // before anything is built. All the pictures are added before Connect, which opens the bundle.
    void SetUp() override
    {
        GUITest::SetUp();
        if (IsSkipped())
            return;
        for (int i = 0; i < kMaxFrames; ++i)
            bundle.Add(static_cast<short>(kFirstFrame + i), tq_draw::SolidRGBA(40, 40, Red(i), 200, 50));
        // Opaque but for a square of 8 x 8 round the knob's middle.
        bundle.Add(kMask, tq_draw::PatternRGBA(40, 40,
                                               [](int x, int y) -> uint8_t
                                               { return x >= 16 && x < 24 && y >= 16 && y < 24 ? 0 : 255; }));
        // Gain, Color and Offset each have 1000 steps, so a state is thousandths of the range:
        // Gain 336 is 33.6 and Offset 750 is 25. Mode has the five states 0 to 4.
        Connect({tq_framework_test::LinearParam("Gain", 0, 100, 0.1),
                 tq_framework_test::ToggleParam("Mode", 5),
                 tq_framework_test::LinearParam("Color", 0, 1, 0.001),
                 tq_framework_test::LinearParam("Offset", -50, 50, 0.1)});
        // The point's h is what the knob takes as the sub-sequence, here 2; a later test changes
        // it to 1 and the knob follows.
        ZCGraphData<ZCPoint2D<short>> graph(bundle.Open(), nullptr);
        graph.Data() = {ZCPoint2D<short>(2, 7)};
        algorithm->GetParams()[kColor].SetGraphDataObject(graph);
    }

    // The extra text goes inside the Image tag, so it has to be attributes with a leading space;
    // child elements of the class are appended after the call.
    static std::string Strip(int frames, const std::string& more = "")
    {
        return "<Image ResID=\"" + std::to_string(kFirstFrame) + "\" SequenceSteps=\"" +
               std::to_string(frames) + "\"" + more + "/>";
    }
    static std::string Mask()
    {
        return "<ImageList><Image Type=\"ScaleMarksMask\" ResID=\"" + std::to_string(kMask) +
               "\"/></ImageList>";
    }
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    // A null knob is therefore returned, and a caller that cannot be sure of its knob checks
    // again.
    CRotationKnob* Knob(const std::string& classChildren, const std::string& params,
                        const char* type = "RotationKnob")
    {
        cControl_X* control = Read(Controller(type, classChildren, params, 10, 10, 40, 40, Mask()));
        auto* knob = dynamic_cast<CRotationKnob*>(control);
        EXPECT_NE(knob, nullptr);
        return knob;
    }
    // The frame drawn at the knob's corner, by its red channel; -1 for anything else.
    int DrawnFrame(CRotationKnob& knob)
    {
        // A new GL frame for each reading, so what an earlier knob drew cannot be taken for this
        // one's picture.
        tq_gl::BeginFrame(120, 80, 0, 0, 1);
        knob.DrawSelf();
        const tq_gl::Pixels pixels = tq_gl::ReadPixels();
        const uint8_t* p = pixels.at(12, 12);
        // Green 200 and blue 50 mark every strip picture; without them the red channel says
        // nothing about a frame.
        if (p[1] != 200 || p[2] != 50)
            return -1;
        // This is the number of the picture counted from ID 5000, which differs from the knob's
        // own frame index when its strip starts at a later ID.
        return p[0] / 2;
    }
};

TEST_F(KnobTest, EdgeCases)
{
    // Stands for "not checked" in the angle columns, where 0 is a value to be expected.
    const double kNaN = std::nan("");
    struct Row
    {
        const char* what;
        std::string classChildren;
        std::string params;
        // Set after the knob exists, so each one reaches it as a parameter update.
        std::vector<std::pair<int, double>> states; // set in order
        // The expected states measure the angle clockwise from straight below: left is 250, above
        // 500, right 750, and exactly below counts as the end, 1000. The point (20, 24) is 10 left
        // and 6 up, so 90 + 31 = 121 degrees, and 121 / 360 gives state 336. The point (28, 45) is
        // less than 8 degrees from the bottom and so falls outside a range that starts at 45.
        std::optional<ZCPoint2D<short>> click;      // the knob is at (10, 10), 40 x 40, centre (30, 30)
        // Compared with both the knob's current frame and the picture it draws.
        long frame;                                 // -1: not checked
        // Also used for clicks that must do nothing: the row sets 100 first and expects 100
        // afterwards.
        std::pair<int, double> after;               // a state after it all; parameter -1: not checked
        double minAngle, maxAngle;                  // NaN: not checked
        std::optional<ZCPoint2D<short>> centre;
    };
    const double kTwoPi = 2 * M_PI;
    const std::string gain = Param("Gain", {"MouseVertical", "MouseDown"}, true);
    // Halves round up in the first row: 0.5 x 63 is 31.5 and gives 32. State 5000 / 31 is chosen
    // so that a sub-sequence of 32 lands on frame 5. Offset 750 on 11 frames would round from 7.5
    // to 8, so the expected 7 shows the other mapping. The mask's hole covers 26 to 33 in view
    // coordinates, which takes in (31, 29) but none of the other clicks. For the predefined marks,
    // 33.6 is 13.6 from 20 and 16.4 from 50.
    const Row rows[] = {
        {"64 frames, continuous lead at 500: frame round(0.5 x 63)",
         Strip(64),
         gain,
         {{kGain, 500}},
         {},
         32,
         {-1, 0},
         kNaN,
         kNaN,
         {}},
        {"at 1000: the last frame", Strip(64), gain, {{kGain, 1000}}, {}, 63, {-1, 0}, kNaN, kNaN, {}},
        {"at 0: the first frame",
         Strip(64),
         gain,
         {{kGain, 1000}, {kGain, 0}},
         {},
         0,
         {-1, 0},
         kNaN,
         kNaN,
         {}},
        {"a discrete lead of 5 states at 3 with 5 frames",
         Strip(5),
         Param("Mode", {"MouseDown"}, true),
         {{kMode, 3}},
         {},
         3,
         {-1, 0},
         kNaN,
         kNaN,
         {}},
        {"… with 3 frames: capped at the last",
         Strip(3),
         Param("Mode", {"MouseDown"}, true),
         {{kMode, 3}},
         {},
         2,
         {-1, 0},
         kNaN,
         kNaN,
         {}},
        {"graph value 2, S = 32, frame 5, 96 frames: 2 x 32 + 5",
         Strip(96, " SubSequenceSteps=\"32\""),
         Param("Color", {"Graph"}, true),
         {{kColor, 5000.0 / 31}},
         {},
         69,
         {-1, 0},
         kNaN,
         kNaN,
         {}},
        {"… 64 frames: 69 is past the strip, frame 5 stays",
         Strip(64, " SubSequenceSteps=\"32\""),
         Param("Color", {"Graph"}, true),
         {{kColor, 5000.0 / 31}},
         {},
         5,
         {-1, 0},
         kNaN,
         kNaN,
         {}},
        {"a lead that is not a graph picks among the first S frames",
         Strip(96, " SubSequenceSteps=\"32\""),
         gain,
         {{kGain, 1000}},
         {},
         31,
         {-1, 0},
         kNaN,
         kNaN,
         {}},
        {"discrete step on a continuous lead: the real-world mapping of a drag registration",
         Strip(11) + "<DiscreteStep/>",
         Param("Offset", {"MouseVertical"}, true),
         {{kOffset, 750}},
         {},
         7,
         {-1, 0},
         kNaN,
         kNaN,
         {}},
        {"a click straight above the centre: 500",
         Strip(64),
         gain,
         {},
         ZCPoint2D<short>(30, 15),
         32,
         {kGain, 500},
         0,
         kTwoPi,
         {}},
        {"a click exactly below the centre: 1000",
         Strip(64),
         gain,
         {},
         ZCPoint2D<short>(30, 45),
         63,
         {kGain, 1000},
         kNaN,
         kNaN,
         {}},
        {"a click right of the centre: three quarters",
         Strip(64),
         gain,
         {},
         ZCPoint2D<short>(45, 30),
         -1,
         {kGain, 750},
         kNaN,
         kNaN,
         {}},
        {"counter-clockwise: the same click measured the other way round",
         Strip(64) + "<AngleRange direction=\"CCW\"/>",
         gain,
         {},
         ZCPoint2D<short>(45, 30),
         -1,
         {kGain, 250},
         kNaN,
         kNaN,
         {}},
        {"counter-clockwise with a range: mapped as a clockwise knob",
         Strip(64) + "<AngleRange minAngle=\"90\" maxAngle=\"270\" direction=\"CCW\"/>",
         gain,
         {},
         ZCPoint2D<short>(30, 15),
         -1,
         {kGain, 500},
         M_PI / 2,
         1.5 * M_PI,
         {}},
        {"a click off a 45 … 315 degree range does nothing",
         Strip(64) + "<AngleRange minAngle=\"45\" maxAngle=\"315\"/>",
         gain,
         {{kGain, 100}},
         ZCPoint2D<short>(28, 45),
         -1,
         {kGain, 100},
         M_PI / 4,
         1.75 * M_PI,
         {}},
        {"a click on the mask's transparent middle does not jump",
         Strip(64),
         gain,
         {{kGain, 100}},
         ZCPoint2D<short>(31, 29),
         -1,
         {kGain, 100},
         kNaN,
         kNaN,
         {}},
        {"a discrete parameter: the range is its states",
         Strip(5),
         Param("Mode", {"MouseDown"}, true),
         {},
         ZCPoint2D<short>(30, 15),
         2,
         {kMode, 2},
         kNaN,
         kNaN,
         {}},
        {"states steps of 100 snap 336 to 300",
         Strip(64) + "<ScaleMarksScaling scaleType=\"statesSteps\">100</ScaleMarksScaling>",
         gain,
         {},
         ZCPoint2D<short>(20, 24),
         -1,
         {kGain, 300},
         kNaN,
         kNaN,
         {}},
        {"real-world steps of 10 snap 33.6 to 30",
         Strip(64) + "<ScaleMarksScaling scaleType=\"realWorldSteps\">10</ScaleMarksScaling>",
         gain,
         {},
         ZCPoint2D<short>(20, 24),
         -1,
         {kGain, 300},
         kNaN,
         kNaN,
         {}},
        {"predefined marks snap 33.6 to the closest, 20",
         Strip(64) + "<ScaleMarksScaling scaleType=\"predefined\">0, 20;50\t100</ScaleMarksScaling>",
         gain,
         {},
         ZCPoint2D<short>(20, 24),
         -1,
         {kGain, 200},
         kNaN,
         kNaN,
         {}},
        {"a step of 0 snaps nothing",
         Strip(64) + "<ScaleMarksScaling scaleType=\"statesSteps\">0</ScaleMarksScaling>",
         gain,
         {},
         ZCPoint2D<short>(30, 15),
         -1,
         {kGain, 500},
         kNaN,
         kNaN,
         {}},
        {"minAngle 400 keeps the minimum 0",
         Strip(64) + "<AngleRange minAngle=\"400\"/>",
         gain,
         {},
         {},
         -1,
         {-1, 0},
         0,
         kTwoPi,
         {}},
        {"maxAngle equal to minAngle keeps 2 pi",
         Strip(64) + "<AngleRange minAngle=\"90\" maxAngle=\"90\"/>",
         gain,
         {},
         {},
         -1,
         {-1, 0},
         M_PI / 2,
         kTwoPi,
         {}},
        {"a given centre is relative to the corner",
         Strip(64) + "<KnobCenter h=\"5\" v=\"7\"/>",
         gain,
         {},
         {},
         -1,
         {-1, 0},
         kNaN,
         kNaN,
         ZCPoint2D<short>(15, 17)},
        {"KnobCenter 0, 0 counts as not given",
         Strip(64) + "<KnobCenter h=\"0\" v=\"0\"/>",
         gain,
         {},
         {},
         -1,
         {-1, 0},
         kNaN,
         kNaN,
         ZCPoint2D<short>(30, 30)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The rows share one algorithm, so the last row's states have to be cleared before the
        // next knob is read.
        for (int p = kGain; p <= kOffset; ++p)
            SetState(algorithm->GetParams()[p].name.c_str(), 0);
        CRotationKnob* knob = Knob(row.classChildren, row.params);
        ASSERT_NE(knob, nullptr);
        for (const auto& [param, state] : row.states)
            SetState(algorithm->GetParams()[param].name.c_str(), state);
        if (row.click)
            Click(row.click->h, row.click->v);
        if (row.frame >= 0)
        {
            EXPECT_EQ(static_cast<uint64_t>(row.frame), knob->GetCurrentFrame());
            EXPECT_EQ(row.frame, DrawnFrame(*knob)) << "the frame drawn";
        }
        // Allows for the rounding on the way from angle to state, far below one step.
        if (row.after.first >= 0)
        {
            EXPECT_NEAR(row.after.second, algorithm->GetParamState(row.after.first), 1e-6);
        }
        if (!std::isnan(row.minAngle))
        {
            EXPECT_DOUBLE_EQ(row.minAngle, knob->GetMinAngle());
        }
        if (!std::isnan(row.maxAngle))
        {
            EXPECT_DOUBLE_EQ(row.maxAngle, knob->GetMaxAngle());
        }
        if (row.centre)
        {
            EXPECT_EQ(*row.centre, knob->GetKnobCenter());
        }
        // The knobs of all rows have the same rectangle; a knob left behind would lie under the
        // next row's click.
        gui->DeleteControl(knob, true);
    }
}

TEST_F(KnobTest, EveryUpdateResetsTheSubSequenceUnlessAGraphSetsIt)
{
    // Color is the lead and carries the graph; Gain is registered too but is not the lead, so its
    // update reaches the knob without choosing a frame.
    CRotationKnob* knob = Knob(Strip(96, " SubSequenceSteps=\"32\""),
                               Param("Color", {"Graph"}, true) + Param("Gain", {"MouseVertical"}));
    SetState("Color", 5000.0 / 31);
    EXPECT_EQ(2, knob->GetCurrentSubSequence());
    EXPECT_EQ(69u, knob->GetCurrentFrame());
    // Afterwards sub-sequence 0 and frame 69 stand side by side: the two agree again when the lead
    // is updated.
    SetState("Gain", 700);
    EXPECT_EQ(0, knob->GetCurrentSubSequence()) << "another registration's update";
    EXPECT_EQ(69u, knob->GetCurrentFrame()) << "it is not the lead and the flag is clear: the frame stays";
}

TEST_F(KnobTest, ClosestScaleMarks)
{
    // No parameter is registered, since finding a mark needs nothing but the list of marks.
    CRotationKnob* knob =
        Knob(Strip(8) + "<ScaleMarksScaling scaleType=\"predefined\">10 30 40 100</ScaleMarksScaling>", "");
    // 35 lies halfway between 30 and 40 and goes to the lower mark. Values beyond the list, 150
    // and -5, go to its last and first marks.
    const std::pair<double, double> cases[] = {{35, 30}, {100, 100}, {150, 100},
                                               {-5, 10}, {31, 30},   {39, 40}};
    for (const auto& [value, mark] : cases)
        EXPECT_EQ(mark, knob->FindClosestScaleMarksValue(value)) << value;
}

TEST_F(KnobTest, CacheKeepsTheLastPushedFramesOldestFirst)
{
    // The cache is tested without a knob. It deals in plain pointers, so the images are owned by
    // the vector next to it.
    CZXImageCache cache;
    std::vector<std::unique_ptr<CZXImage>> frames;
    for (int i = 0; i < 5; ++i)
        frames.push_back(
            std::make_unique<CZXImage>(bundle.Open(), nullptr, static_cast<short>(kFirstFrame + i)));
    EXPECT_EQ(nullptr, cache.Push(frames[1].get())) << "capacity 0 holds nothing";
    EXPECT_EQ(0u, cache.Size());
    cache.SetCapacity(3);
    std::vector<CZXImage*> evicted;
    // With three places the content runs 1; 1 2; 1 2 3. Pushing 2 again moves it to the newest
    // place, 1 3 2, and repeating that changes nothing. Pushing 4 then drops 1 and leaves 3 2 4.
    for (int i : {1, 2, 3, 2, 2, 4})
        evicted.push_back(cache.Push(frames[size_t(i)].get()));
    EXPECT_EQ((std::vector<CZXImage*>{nullptr, nullptr, nullptr, nullptr, nullptr, frames[1].get()}), evicted)
        << "frame 1 falls out at the push of 4; pushing the newest again changes nothing";
    EXPECT_EQ((std::deque<CZXImage*>{frames[3].get(), frames[2].get(), frames[4].get()}), cache.Entries());
}

TEST_F(KnobTest, TheEvictedFramesTextureIsDeleted)
{
    CRotationKnob* knob = Knob(Strip(64, " SequenceCache=\"3\""), Param("Gain", {"MouseVertical"}, true));
    // Drawing is what gives the frame a texture, so the frame has to be drawn before its textures
    // can be looked at.
    ASSERT_EQ(0, DrawnFrame(*knob));
    CZXImage* first = knob->GetFrame(0);
    ASSERT_FALSE(first->Textures().empty()) << "the registry's client holds the frame's texture";
    // A copy of the names, because the image's own list is empty once the frame has been pushed
    // out.
    const std::vector<uint32_t> textures = first->Textures();
    for (uint32_t texture : textures)
        EXPECT_TRUE(glIsTexture(texture));
    // State frame x 1000 / 63 gives exactly that frame on a strip of 64. Frames 0, 1 and 2 now
    // fill the cache.
    for (int frame = 1; frame <= 2; ++frame)
    {
        SetState("Gain", frame * 1000.0 / 63);
        ASSERT_EQ(frame, DrawnFrame(*knob));
    }
    for (uint32_t texture : textures)
        EXPECT_TRUE(glIsTexture(texture)) << "three frames fit";
    // The update alone pushes the first frame out. The names are checked before the next draw,
    // because OpenGL may give a deleted name to a new texture.
    SetState("Gain", 3 * 1000.0 / 63);
    EXPECT_TRUE(first->Textures().empty());
    for (uint32_t texture : textures)
        EXPECT_FALSE(glIsTexture(texture)) << "the fourth frame pushed the first out";
    EXPECT_EQ(3, DrawnFrame(*knob));
    EXPECT_EQ(3u, knob->CountFramesWithTextures());
    // Frame 0 was let go, not destroyed: the image object stays in the strip and takes a texture
    // again.
    SetState("Gain", 0);
    EXPECT_EQ(0, DrawnFrame(*knob)) << "a released frame loads again when it is shown";
}

TEST_F(KnobTest, TurnedThroughAllItsFramesAtMostThreeKeepTextures)
{
    CRotationKnob* knob = Knob(Strip(64, " SequenceCache=\"3\""), Param("Gain", {"MouseVertical"}, true));
    // Both knobs follow Gain through the same frames, so the difference in textures comes from the
    // SequenceCache attribute alone.
    CRotationKnob* plain = Knob(Strip(64), Param("Gain", {"MouseVertical"}, true));
    std::vector<uint32_t> released;
    for (int frame = 0; frame < 64; ++frame)
    {
        SetState("Gain", frame * 1000.0 / 63);
        ASSERT_EQ(frame, DrawnFrame(*knob));
        ASSERT_EQ(frame, DrawnFrame(*plain));
        // At frame f the cache holds f - 2 to f, so f - 3 is the one that has just been pushed
        // out; at frame 3 that is frame 0.
        if (frame >= 3)
        {
            EXPECT_TRUE(knob->GetFrame(static_cast<uint64_t>(frame - 3))->Textures().empty()) << frame;
        }
        ASSERT_LE(knob->CountFramesWithTextures(), 3u) << frame;
    }
    // The loop checks the upper limit; this checks that the cache is really full and not letting
    // go too early.
    EXPECT_EQ(3u, knob->CountFramesWithTextures());
    EXPECT_EQ(3u, knob->CountLiveTextures()) << "one tile each";
    EXPECT_EQ(64u, plain->CountFramesWithTextures()) << "without a cache every frame keeps its texture";
}

TEST_F(KnobTest, ReleaseInactiveSeriesDropsTheOtherSubSequence)
{
    // No SequenceCache is given, so the capacity follows from the sub-sequence length.
    CRotationKnob* knob = Knob(Strip(96, " SubSequenceSteps=\"32\"") + "<ReleaseInactiveSeries/>",
                               Param("Color", {"Graph"}, true));
    EXPECT_TRUE(knob->IsReleaseInactiveSeries());
    EXPECT_EQ(32u, knob->GetCache().GetCapacity()) << "the capacity is one sub-sequence";
    // With the graph at 2 these are frames 64 to 68 of the strip.
    for (int frame = 0; frame < 5; ++frame)
    {
        SetState("Color", frame * 1000.0 / 31);
        DrawnFrame(*knob);
    }
    EXPECT_GT(knob->CountFramesWithTextures(), 0u);
    EXPECT_EQ(2, knob->GetCurrentSubSequence());
    EXPECT_EQ(68u, knob->GetCurrentFrame());
    // Another colour: the frames of the old sub-sequence let their textures go.
    auto* graph = dynamic_cast<ZCGraphData<ZCPoint2D<short>>*>(algorithm->GetParamGraphData(kColor));
    ASSERT_NE(graph, nullptr);
    // The graph data is changed in place; the knob notices at the next update of the parameter,
    // not here.
    graph->Data()[0].h = 1;
    // State 1000 is the last of 32 frames, in sub-sequence 1: 32 + 31 = 63.
    SetState("Color", 1000.0);
    EXPECT_EQ(1, knob->GetCurrentSubSequence());
    EXPECT_EQ(63u, knob->GetCurrentFrame());
    // Checked before drawing: the old frames are out, and the new one has neither a texture nor a
    // place in the cache yet.
    EXPECT_EQ(0u, knob->CountFramesWithTextures());
    EXPECT_EQ(0u, knob->GetCache().Size());
    EXPECT_EQ(63, DrawnFrame(*knob));
}

TEST_F(KnobTest, WrittenBackAndReadAgain)
{
    // The strip gives a cache size and also asks to release inactive series. The two do not go
    // together: the given cache wins and the other setting is dropped, as the text written below
    // shows.
    const std::string children =
        Strip(96, " SequenceCache=\"4\" SubSequenceSteps=\"32\"") +
        "<DiscreteStep/><AngleRange minAngle=\"30\" maxAngle=\"330\" direction=\"CCW\"/>"
        "<KnobCenter h=\"12\" v=\"14\"/><ReleaseInactiveSeries/>"
        "<ScaleMarksScaling scaleType=\"predefined\">0 12.5;50</ScaleMarksScaling>";
    CRotationKnob* knob = Knob(children, Param("Gain", {"MouseVertical"}, true));
    XML::CXMLElement element("Class");
    knob->WriteToXMLSelf(&element, algorithm.get());
    std::string text;
    XML::AppendXMLToString(text, element, false, false, 0);
    // Looking for parts rather than comparing the whole text leaves the order of attributes and
    // the layout free.
    for (const char* part : {"SequenceSteps=\"96\"", "SequenceCache=\"4\"", "SubSequenceSteps=\"32\"",
                             "<DiscreteStep", "minAngle=\"30\"", "maxAngle=\"330\"", "direction=\"CCW\"",
                             "h=\"12\"", "v=\"14\"", "scaleType=\"predefined\"", "12.5"})
        EXPECT_NE(std::string::npos, text.find(part)) << part << " in " << text;
    EXPECT_EQ(std::string::npos, text.find("ReleaseInactiveSeries")) << "cleared: a cache was given";

    // Cuts out what lies between the end of the opening tag and the last closing "Class" tag,
    // because Knob wraps its argument in a class element of its own.
    CRotationKnob* again = Knob(text.substr(text.find('>') + 1, text.rfind("</Class>") - text.find('>') - 1),
                                Param("Gain", {"MouseVertical"}, true));
    EXPECT_EQ(96u, again->GetNumFrames());
    EXPECT_EQ(32u, again->GetSubSequenceSteps());
    EXPECT_EQ(4u, again->GetCache().GetCapacity());
    EXPECT_TRUE(again->IsCounterClockwise());
    EXPECT_EQ(knob->GetKnobCenter(), again->GetKnobCenter());
    EXPECT_EQ((std::vector<double>{0, 12.5, 50}), again->GetScaleMarks());
    EXPECT_EQ(kFirstFrame + 95, again->GetFrame(95)->GetResID()) << "consecutive IDs";

    CRotationKnob* plain = Knob(Strip(8), Param("Gain", {"MouseVertical"}, true));
    XML::CXMLElement minimal("Class");
    plain->WriteToXMLSelf(&minimal, algorithm.get());
    // An ASSERT, since the next line takes element 0.
    ASSERT_EQ(1u, minimal.GetSubElementCount())
        << "only the strip: the range, centre and scaling are defaults";
    EXPECT_EQ("Image", std::string(minimal.GetSubElement(0)->GetName().c_str()));
}

TEST_F(KnobTest, ASkinReadsTheStripAgainAndTheCacheForgetsTheOldFrames)
{
    CRotationKnob* knob = Knob(Strip(64, " SequenceCache=\"3\"") + "<KnobCenter h=\"5\" v=\"5\"/>",
                               Param("Gain", {"MouseVertical"}, true));
    // Four frames through a cache of three, so it is full and has already pushed one out when the
    // skin arrives.
    for (int frame = 0; frame < 4; ++frame)
    {
        SetState("Gain", frame * 1000.0 / 63);
        DrawnFrame(*knob);
    }
    ASSERT_EQ(3u, knob->GetCache().Size());
    // The skin names no cache and no centre. The cache keeps its capacity of 3, while the centre
    // goes from (15, 15) back to the middle of the rectangle.
    const auto skin =
        tq_framework_test::ParseXML("<cCONTROLLER><Class Type=\"RotationKnob\"><Image ResID=\"5010\" "
                                    "SequenceSteps=\"8\"/></Class></cCONTROLLER>");
    knob->UpdateFromXML(skin.get(), algorithm.get(), &TQFakeFrameworkHost::CallBack);
    EXPECT_EQ(8u, knob->GetNumFrames());
    // The cache holds plain pointers, so entries kept past the replacement of the strip would
    // point to frames that are no longer the knob's.
    EXPECT_EQ(0u, knob->GetCache().Size()) << "its entries were the old frames";
    EXPECT_EQ(3u, knob->GetCache().GetCapacity());
    EXPECT_EQ(ZCPoint2D<short>(30, 30), knob->GetKnobCenter()) << "the centre is read again";
    EXPECT_EQ(5017, knob->GetFrame(7)->GetResID());
    // The last of 8 frames is picture 5017, and DrawnFrame counts from 5000, hence 17 and not 7.
    SetState("Gain", 1000);
    EXPECT_EQ(17, DrawnFrame(*knob));
    for (int frame = 0; frame < 8; ++frame)
    {
        SetState("Gain", frame * 1000.0 / 7);
        EXPECT_EQ(10 + frame, DrawnFrame(*knob));
    }
    EXPECT_EQ(3u, knob->CountFramesWithTextures());
}

TEST_F(KnobTest, ADragTurnsTheKnobThroughTheControlBase)
{
    // Registered for MouseVertical alone, unlike the knobs of the click rows, which have MouseDown
    // as well.
    CRotationKnob* knob = Knob(Strip(64), Param("Gain", {"MouseVertical"}, true));
    SetState("Gain", 200);
    const uint64_t before = knob->GetCurrentFrame();
    PVM::ZCEventData down = Mouse(30, 40);
    gui->DoMouseDown(&down);
    // Ten moves of two pixels, 20 in all. The vertical coordinate grows downwards, so falling
    // values drag up.
    for (short v = 38; v >= 20; v -= 2)
    {
        PVM::ZCEventData move = Mouse(30, v);
        gui->DoMouseMove(&move);
    }
    PVM::ZCEventData up = Mouse(30, 20);
    up.SetMouseButtonPressed(ZPAPI_1_Enums::eMouseButtonLeft, false);
    gui->DoMouseUp(&up);
    Idle();
    // The test fixes the direction and not the amount, so the drag's sensitivity may change
    // without breaking it.
    EXPECT_GT(State("Gain"), 200) << "dragged upwards";
    EXPECT_GT(knob->GetCurrentFrame(), before);
    EXPECT_EQ(static_cast<int>(knob->GetCurrentFrame()), DrawnFrame(*knob));
}

TEST_F(KnobTest, ACloneHasItsOwnFramesAndAnEmptyCache)
{
    CRotationKnob* knob = Knob(Strip(16, " SequenceCache=\"2\""), Param("Gain", {"MouseVertical"}, true));
    SetState("Gain", 1000);
    DrawnFrame(*knob);
    // The caller owns the clone; it is not among the GUI's controls and is destroyed at the end of
    // the test, before TearDown disposes of the GUI.
    std::unique_ptr<cControl_X> copy(knob->Clone());
    auto* clone = dynamic_cast<CRotationKnob*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(16u, clone->GetNumFrames());
    // Separate image objects with the same picture IDs: the clone's textures come and go without
    // touching the original's.
    EXPECT_NE(knob->GetFrame(3), clone->GetFrame(3));
    EXPECT_EQ(knob->GetFrame(3)->GetResID(), clone->GetFrame(3)->GetResID());
    EXPECT_EQ(2u, clone->GetCache().GetCapacity());
    // Copied entries would point to the original's frames, so the clone takes over the capacity
    // but none of the content.
    EXPECT_EQ(0u, clone->GetCache().Size());
    EXPECT_EQ(15, DrawnFrame(*clone));
}

TEST_F(KnobTest, AKnobMeterStepsOnlyItsMouseDownRegistrations)
{
    // Mode has as many states as the strip has frames, so state and frame number agree. Gain is
    // there to show that a click leaves it alone.
    CRotationKnob* meter = Knob(
        Strip(5), Param("Mode", {"MouseDown"}, true) + Param("Gain", {"MouseVertical"}), "RotationKnobMeter");
    ASSERT_NE(dynamic_cast<CRotationKnobMeter*>(meter), nullptr);
    SetState("Gain", 400);
    Click(30, 45); // on the marks, below the centre: a knob would jump to the end
    EXPECT_EQ(1, State("Mode")) << "one step";
    EXPECT_EQ(400, State("Gain")) << "not a MouseDown registration";
    EXPECT_EQ(1u, meter->GetCurrentFrame());
    // Five clicks in all on five states: 1, 2, 3, 4 and back to 0.
    for (int i = 0; i < 4; ++i)
        Click(30, 45);
    EXPECT_EQ(0, State("Mode")) << "cycles past the last state";

    // The limits start at values the call would have to change if it set up a drag.
    ZURect<double> limits(50000, 50000, -50000, -50000);
    PVM::ZCEventData event = Mouse(30, 45);
    bool hide = false;
    // Called directly, past the GUI, to see the limits. The buffers it returns then have to be
    // executed and freed here.
    cALGORITHM::BUFFER_HEADER* chain = meter->MouseDownSelf(&event, &limits, hide);
    gui->ExecuteAndDisposeBuffer(&chain);
    EXPECT_EQ(50000, limits.top) << "no drag extents";
}

TEST_F(KnobTest, KnobsWithoutFramesDrawNothing)
{
    // In order: no image, no step count, zero, a negative count, no picture ID, an ID the bundle
    // lacks, and a count too large for 32 bits together with a negative cache size. None of them
    // may keep the knob from being made.
    const std::string cases[] = {
        "",
        "<Image ResID=\"5000\"/>",
        Strip(0),
        "<Image ResID=\"5000\" SequenceSteps=\"-4\"/>",
        "<Image SequenceSteps=\"8\"/>",
        "<Image ResID=\"7777\" SequenceSteps=\"4\"/>",
        "<Image ResID=\"5000\" SequenceSteps=\"99999999999\" SequenceCache=\"-1\"/>"};
    for (const std::string& children : cases)
    {
        SCOPED_TRACE(children);
        CRotationKnob* knob = Knob(children, Param("Gain", {"MouseVertical", "MouseDown"}, true));
        ASSERT_NE(knob, nullptr);
        // This is the class's own limit, not the 96 of the same name in this test.
        EXPECT_LE(knob->GetNumFrames(), CRotationKnob::kMaxFrames);
        // An update and a click each look for a frame to show, so both are tried on a knob that
        // may have none.
        SetState("Gain", 700);
        Click(30, 15);
        tq_gl::BeginFrame(120, 80, 0, 0, 1);
        knob->DrawSelf();
        const tq_gl::Pixels pixels = tq_gl::ReadPixels();
        const uint8_t* p = pixels.at(20, 20);
        // Just the colours that mark strip pictures are ruled out, so the background may have any
        // other colour.
        EXPECT_FALSE(p[1] == 200 && p[2] == 50) << "no frame drawn";
        gui->DeleteControl(knob, true);
    }
}

} // namespace
} // namespace tq_knob_test
