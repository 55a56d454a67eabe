// Latency groups: unit conversions, the group table's alignment settings in the session, and the
// checks of the group functions.
#include "tests/engine/core/snapshots/TQSnapshotFixture.h"

using namespace tq_engine_test;

// Each row is worked as value = tenths / 10, turned into a time or length and then into samples
// rounded to a whole number: 10 tenths of unit 2 is 1.0 m, and 1.0 / 343 * 44100 = 128.57, so 129.
// The second half checks the float version, which takes whole units instead of tenths.
TEST(LatencyConversion, UnitsConvertAsTheGroupsUseThem)
{
    struct Case
    {
        int unit;
        int tenths;
        int rate;
        float speed;
        int samples;
    };
    const Case cases[] = {
        {1, 100, 48000, 343, 480}, // 10 ms
        {2, 10, 44100, 343, 129},  // 1 m: 128.57
        {3, 10, 48000, 343, 43},   // 1 ft: 42.65
        {0, 640, 48000, 343, 64},  // samples pass through
        {2, 10, 0, 0, 129},        // rate 0 counts as 44.1 kHz, speed 0 as 343 m/s
        {1, -15, 1000, 343, -2},   // halves away from zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertToSamples(c.unit, c.tenths, c.rate, c.speed), c.samples)
            << c.unit << " " << c.tenths;
    float out = 5;
    EXPECT_EQ(ZCTrelliqCore::ConvertLatencyToRequestedUnit(0, 480, 1, 48000, 343, &out), 0);
    EXPECT_FLOAT_EQ(out, 10.0f);
    EXPECT_EQ(ZCTrelliqCore::ConvertLatencyToRequestedUnit(1, 10, 2, 48000, 343, &out), 0);
    EXPECT_FLOAT_EQ(out, 3.43f);
    EXPECT_EQ(ZCTrelliqCore::ConvertLatencyToRequestedUnit(2, 0.3048f, 3, 48000, 343, &out), 0);
    EXPECT_FLOAT_EQ(out, 1.0f);
    // Samples come back rounded even through the float version: 0.3048 / 343 * 48000 = 42.65, so
    // 43.0 is expected.
    EXPECT_EQ(ZCTrelliqCore::ConvertLatencyToRequestedUnit(3, 1, 0, 48000, 343, &out), 0);
    EXPECT_FLOAT_EQ(out, 43.0f);
    // Unit 4 is refused, and the out value is overwritten with 0 instead of keeping the 43 of the
    // call before.
    EXPECT_EQ(ZCTrelliqCore::ConvertLatencyToRequestedUnit(1, 10, 4, 48000, 343, &out), -1);
    EXPECT_EQ(out, 0.0f);
}

TEST_F(SnapshotTest, GroupSettingsReachTheSessionOnlyWhenChanged)
{
    ZCTQ_GROUP_INFO info;
    EXPECT_EQ(TQCGetGroupInfo(m_Engine, 16, &info), 1);
    // Clearing the flag first ties the check after the next call to that call alone.
    ASSERT_EQ(Core().SetSessionDirty(false), 0);
    ASSERT_EQ(TQCSetGroupLatencyAlignment(m_Engine, 3, 2, 1, 100), 0);
    EXPECT_TRUE(Core().IsSessionDirty());
    tq_session::VecGroupInfo rows;
    ASSERT_TRUE(Session().i_get_groups(rows).ok());
    bool found = false;
    for (const tq_session::GroupInfo& row : rows)
        if (row.m_number == 3)
        {
            found = true;
            EXPECT_EQ(row.m_latency_type, 2);
            EXPECT_EQ(row.m_latency_value_unit, 1);
            EXPECT_EQ(row.m_latency_value_x10, 100);
        }
    EXPECT_TRUE(found);
    ASSERT_EQ(Core().SetSessionDirty(false), 0);
    // The same four values again must leave the flag off, so the setter has to compare with the
    // settings it holds before it marks the session.
    ASSERT_EQ(TQCSetGroupLatencyAlignment(m_Engine, 3, 2, 1, 100), 0);
    EXPECT_FALSE(Core().IsSessionDirty());
    // Number -1 addresses the group named "All", so the accepted range here runs from -1 to 15.
    // Its alignment can be set, but further down its name cannot.
    ASSERT_EQ(TQCSetGroupLatencyAlignment(m_Engine, -1, 1, 0, 0), 0);
    ASSERT_EQ(TQCGetGroupInfo(m_Engine, -1, &info), 0);
    EXPECT_EQ(info.latencyType, 1);
    EXPECT_STREQ(info.name, "All");
    EXPECT_EQ(TQCSetGroupLatencyAlignment(m_Engine, 16, 1, 0, 0), 1);
    EXPECT_EQ(TQCSetGroupLatencyAlignment(m_Engine, -2, 1, 0, 0), 1);

    ASSERT_EQ(TQCSetGroupName(m_Engine, 2, "Drums and more than fifteen"), 0);
    ASSERT_EQ(TQCGetGroupInfo(m_Engine, 2, &info), 0);
    // The name is cut to 15 characters, which here leaves the space after "more" at the end.
    EXPECT_STREQ(info.name, "Drums and more ");
    EXPECT_EQ(TQCSetGroupName(m_Engine, -1, "All of it"), 1);
    EXPECT_EQ(TQCSetGroupName(m_Engine, 16, "x"), 1);

    float speed = 0;
    ASSERT_EQ(TQCSetSpeedOfSound(m_Engine, 340.5f), 0);
    ASSERT_EQ(TQCGetSpeedOfSound(m_Engine, &speed), 0);
    EXPECT_FLOAT_EQ(speed, 340.5f);
    tq_session::InfoData stored;
    ASSERT_TRUE(Session().i_get_info(stored).ok());
    EXPECT_NEAR(stored.m_speed_of_sound, 340.5, 1e-6);
}

TEST_F(SnapshotTest, GroupQueriesCheckTheirArguments)
{
    int latency = -5;
    EXPECT_EQ(TQCGetGroupMaxPluginLatency(m_Engine, 17, &latency), 1);
    // Unlike the info and alignment calls, this query accepts 16 and refuses only from 17. With no
    // plug-ins loaded the maximum is 0, and the -5 set above shows that the value is written.
    ASSERT_EQ(TQCGetGroupMaxPluginLatency(m_Engine, 16, &latency), 0);
    EXPECT_EQ(latency, 0);
    // Starting from true proves that the refused call below still writes false.
    bool exceeds = true;
    EXPECT_EQ(TQCIsRackLatencyExceedsGroupLatency(m_Engine, 64, 1, &exceeds), 1);
    EXPECT_FALSE(exceeds);
    EXPECT_EQ(TQCIsRackLatencyExceedsGroupLatency(m_Engine, 0, 1, &exceeds), 1) << "no rack 0";
    float out = 7;
    EXPECT_EQ(TQCConvertLatencyToRequestedUnit(m_Engine, 1, 10, 0, 48000, 343, &out), 0);
    EXPECT_FLOAT_EQ(out, 480.0f);
    // The core function's -1 for an unknown unit arrives here as 1, with the out value again set
    // to 0.
    EXPECT_EQ(TQCConvertLatencyToRequestedUnit(m_Engine, 1, 10, 4, 48000, 343, &out), 1);
    EXPECT_EQ(out, 0.0f);
}
