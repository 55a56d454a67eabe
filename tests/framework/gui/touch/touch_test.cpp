// Double touches told from single ones, with the time injected.
#include "framework/gui/touch/ZCTouchEventCorrelationAnalyzer.h"

#include "pluginapi/ZCTouchEventData.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

using zxZefraV9_7::ZCTouchEventCorrelationAnalyzer;

// A clock the test moves by hand (microseconds), starting well away from 0.
struct FakeClock
{
    int64_t now = 1700000000000000LL;
    static int64_t Read(void* context) { return static_cast<FakeClock*>(context)->now; }
    void AdvanceMs(int64_t ms) { now += ms * 1000; }
};

ZPAPI_1::ZCTouchEventData Touch(int16_t x, int16_t y, int32_t flags)
{
    ZPAPI_1::ZCTouchEventData event;
    std::memset(&event, 0, sizeof event);
    event.fNumTouches = 1;
    event.fTouches[0].fH = x;
    event.fTouches[0].fV = y;
    event.fTouches[0].fFlags = flags;
    return event;
}

const int32_t kUp = ZPAPI_1_Enums::eTouchUp;
const int32_t kDown = ZPAPI_1_Enums::eTouchDown;

// Two up events at the given places and time apart: whether the second is a double touch. The
// analyzer is made long before, so the construction time plays no part.
bool SecondTapIsDouble(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int64_t ms)
{
    FakeClock clock;
    ZCTouchEventCorrelationAnalyzer analyzer(&FakeClock::Read, &clock);
    clock.AdvanceMs(10000);
    ZPAPI_1::ZCTouchEventData first = Touch(x1, y1, kUp);
    analyzer.SubmitEvent(&first);
    clock.AdvanceMs(ms);
    ZPAPI_1::ZCTouchEventData second = Touch(x2, y2, kUp);
    analyzer.SubmitEvent(&second);
    return analyzer.IsCurrentTouchIsDoubleTouchEvent();
}

TEST(TouchAnalyzer, TellsDoubleTouchesByTimeAndDistance)
{
    struct Case
    {
        int16_t x1, y1, x2, y2;
        int64_t ms;
        bool isDouble;
    };
    const Case cases[] = {
        {100, 100, 110, 120, 300, true},                                    // near and quick
        {100, 100, 130, 100, 300, false},                                   // 30 points apart
        {100, 100, 110, 120, 600, false},                                   // too slow
        {100, 100, 129, 129, 300, true},                                    // exactly 29 in both directions
        {100, 100, 71, 71, 300, true},    {100, 100, 100, 130, 300, false}, // 30 vertically
        {100, 100, 100, 100, 500, true},                                    // exactly 500 ms
        {100, 100, 100, 100, 501, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.isDouble, SecondTapIsDouble(c.x1, c.y1, c.x2, c.y2, c.ms))
            << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2 << " after " << c.ms << " ms";
}

TEST(TouchAnalyzer, ADownEventIsNeverADoubleTouch)
{
    FakeClock clock;
    ZCTouchEventCorrelationAnalyzer analyzer(&FakeClock::Read, &clock);
    ZPAPI_1::ZCTouchEventData up = Touch(50, 50, kUp);
    ZPAPI_1::ZCTouchEventData down = Touch(50, 50, kDown);
    analyzer.SubmitEvent(&up);
    clock.AdvanceMs(10);
    analyzer.SubmitEvent(&down);
    EXPECT_FALSE(analyzer.IsCurrentTouchIsDoubleTouchEvent());
}

TEST(TouchAnalyzer, AFirstTapSoonAfterConstructionNearTheOriginCounts)
{
    // Last up starts at (0, 0) with the construction time.
    FakeClock clock;
    ZCTouchEventCorrelationAnalyzer analyzer(&FakeClock::Read, &clock);
    clock.AdvanceMs(400);
    ZPAPI_1::ZCTouchEventData up = Touch(5, 5, kUp);
    analyzer.SubmitEvent(&up);
    EXPECT_TRUE(analyzer.IsCurrentTouchIsDoubleTouchEvent());
}

TEST(TouchAnalyzer, TheSameEventSubmittedTwiceBecomesTheLastUp)
{
    FakeClock clock;
    ZCTouchEventCorrelationAnalyzer analyzer(&FakeClock::Read, &clock);
    clock.AdvanceMs(10000);
    ZPAPI_1::ZCTouchEventData first = Touch(200, 200, kUp);
    analyzer.SubmitEvent(&first); // while handling the touch
    analyzer.SubmitEvent(&first); // after the event
    EXPECT_EQ(200, analyzer.GetLastUp().x);
    clock.AdvanceMs(100);
    ZPAPI_1::ZCTouchEventData second = Touch(200, 200, kUp);
    analyzer.SubmitEvent(&second);
    EXPECT_TRUE(analyzer.IsCurrentTouchIsDoubleTouchEvent());
    // Only the first touch of an event is read, whatever its count says.
    ZPAPI_1::ZCTouchEventData many = Touch(7, 8, kDown | 16);
    many.fNumTouches = 0;
    many.fTouches[1].fH = 999;
    analyzer.SubmitEvent(&many);
    EXPECT_EQ(7, analyzer.GetCurrent().x);
    EXPECT_TRUE(analyzer.GetCurrent().down);
    EXPECT_TRUE(analyzer.GetCurrent().flag16);
    analyzer.SubmitEvent(nullptr); // nothing recorded
    EXPECT_EQ(7, analyzer.GetCurrent().x);
}

TEST(TouchAnalyzer, IsFlagOnTestsAnyOfTheBits)
{
    ZPAPI_1::ZCTouchEventData up = Touch(0, 0, kUp);
    EXPECT_TRUE(ZCTouchEventCorrelationAnalyzer::IsFlagOn(&up, static_cast<ZPAPI_1_Enums::ZETouchFlags>(6)));
    EXPECT_FALSE(ZCTouchEventCorrelationAnalyzer::IsFlagOn(&up, static_cast<ZPAPI_1_Enums::ZETouchFlags>(3)));
    EXPECT_FALSE(ZCTouchEventCorrelationAnalyzer::IsFlagOn(nullptr, ZPAPI_1_Enums::eTouchUp));
}

TEST(TouchAnalyzer, ReadsTheTimeOfDayWithoutAClock)
{
    ZCTouchEventCorrelationAnalyzer analyzer;
    zxZefraV9_7::UMicroseconds now;
    now.ReadTime();
    EXPECT_LE(analyzer.GetCurrent().time.GetValue(), now.GetValue());
    EXPECT_GT(analyzer.GetCurrent().time.GetValue(), now.GetValue() - 60 * 1000000LL);
}

} // namespace
