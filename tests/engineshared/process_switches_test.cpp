// The process switches: one no-nap activity however often it is asked for, and showing or hiding the
// application succeeding without a display.
#include "engineshared/process/ZUProcessSwitches.h"

#include <Cocoa/Cocoa.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

TEST(ProcessSwitches, NoSiestaKeepsOneActivity)
{
    NSProcessInfo* info = NSProcessInfo::processInfo();
    const unsigned before = info->activityCount();
    NoSiesta();
    EXPECT_EQ(info->activityCount(), before + 1);
    NoSiesta();
    EXPECT_EQ(info->activityCount(), before + 1);
}

TEST(ProcessSwitches, ShowApplicationFindsTheOwnProcess)
{
    unsetenv("DISPLAY");
    EXPECT_TRUE(ShowApplication(false));
    EXPECT_TRUE(ShowApplication(true));
}
