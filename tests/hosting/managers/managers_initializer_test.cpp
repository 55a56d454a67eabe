// The managers initialiser's flag word and its one-time initialisation.
#include "foundation/resources/manager/ZUResourceManager.h"
#include "hosting/managers/ZCManagersInitializer.h"

#include <gtest/gtest.h>

using namespace zxZefraV9_7;

// Checks that flag names are appended to the text in a fixed order, separated by spaces, and that
// bits without a name add nothing.
TEST(ManagersInitializer, FlagNames)
{
    ZCFixedString<255> text;
    ZCManagersInitializer::InitFlagsToString(0x702, text);
    EXPECT_STREQ(text.c_str(), "eMacOS_Carbon_Runtime eInit_RM eInit_GMConfig eInit_PVM");
    text = "start";
    // Text already present is kept and a space joins the first name to it; 0x800 yields no name,
    // so only 0x80 shows.
    ZCManagersInitializer::InitFlagsToString(0x800 | 0x80, text);
    EXPECT_STREQ(text.c_str(), "start eVerticalFliped_Graphics");
    text.clear();
    // 0x1F02 is 0x702 plus 0x1000 and 0x800, and those two extra bits leave the result unchanged.
    ZCManagersInitializer::InitFlagsToString(0x1F02, text);
    EXPECT_STREQ(text.c_str(), "eMacOS_Carbon_Runtime eInit_RM eInit_GMConfig eInit_PVM");
}

TEST(ManagersInitializer, InitialisesOnceAndDisposes)
{
    {
        ZCManagersInitializer named("nothing");
        EXPECT_FALSE(named.IsInitialized());
        EXPECT_EQ(named.DisposeManagers(), 0); // nothing to dispose
        EXPECT_STREQ(named.GetOwnerName(), "nothing");
    }
    // The current resource manager outlives any one initialiser object, so one left over here
    // would let the checks below pass for the wrong reason.
    ASSERT_EQ(RM::GetResourceManagerObjectCurrent(), nullptr);
    {
        ZCManagersInitializer managers(nullptr, ZCManagersInitializer::eInit_RM | 0x2, "tests");
        EXPECT_TRUE(managers.IsInitialized());
        EXPECT_NE(RM::GetResourceManagerObjectCurrent(), nullptr);
        EXPECT_STREQ(RM::GetResourceManagerObjectCurrentOwnerName(), "tests");
        // A second call keeps the flags it is given and initialises nothing more.
        EXPECT_EQ(managers.InitializeManagers(nullptr, 0x2), 0);
        EXPECT_EQ(managers.GetFlags(), 0x2u);
        EXPECT_NE(RM::GetResourceManagerObjectCurrent(), nullptr);
        EXPECT_EQ(managers.DisposeManagers(), 0); // the flags of now: the resource manager stays
        EXPECT_FALSE(managers.IsInitialized());
        EXPECT_NE(RM::GetResourceManagerObjectCurrent(), nullptr);
        // The flags were replaced by 0x2, so DisposeManagers left the resource manager alive;
        // without this call it would leak into the next block.
        RM::Dispose();
    }
    {
        ZCManagersInitializer managers(nullptr, ZCManagersInitializer::eInit_RM, "tests");
        EXPECT_NE(RM::GetResourceManagerObjectCurrent(), nullptr);
    }
    EXPECT_EQ(RM::GetResourceManagerObjectCurrent(), nullptr); // the destructor disposed of it
}
