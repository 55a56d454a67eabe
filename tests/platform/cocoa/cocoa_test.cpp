// The Cocoa stand-in: an AppKit version that has activities, and activities kept until ended.
#include <Cocoa/Cocoa.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

TEST(CocoaStandIn, AppKitHasActivities)
{
    // NSAppKitVersionNumber is a double, and flooring it drops the minor part, so the whole-number
    // part itself has to be above 1187; 1187.5 would fail.
    EXPECT_GT(std::floor(NSAppKitVersionNumber), 1187.0);
}

TEST(CocoaStandIn, ActivitiesLiveUntilEnded)
{
    // Activities are counted on one shared object, which the next check pins down, so counts are
    // compared with the number read beforehand and not with zero.
    NSProcessInfo* info = NSProcessInfo::processInfo();
    ASSERT_EQ(info, NSProcessInfo::processInfo());
    const unsigned before = info->activityCount();
    NSActivity* a = info->beginActivityWithOptions(0xFF00FFFFFFULL, "Need to not take a Nap.");
    // A null reason is accepted and reads back as an empty string.
    NSActivity* b = info->beginActivityWithOptions(0, nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(info->activityCount(), before + 2);
    EXPECT_EQ(a->options(), 0xFF00FFFFFFULL);
    EXPECT_STREQ(a->reason(), "Need to not take a Nap.");
    EXPECT_STREQ(b->reason(), "");
    info->endActivity(a);
    EXPECT_EQ(info->activityCount(), before + 1);
    info->endActivity(nullptr); // not one of ours: nothing happens
    EXPECT_EQ(info->activityCount(), before + 1);
    info->endActivity(b);
    EXPECT_EQ(info->activityCount(), before);
}
