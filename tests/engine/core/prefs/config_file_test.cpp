// The managers initialiser's flag word and its one-time initialisation, and the flat configuration
// file the preferences, debug and mapping files are made of.
#include "engine/core/prefs/ZCXMLConfigFile.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "hosting/managers/ZCManagersInitializer.h"

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include "TQFileSizeLimit.h"

using namespace zxZefraV9_7;

TEST(ManagersInitializer, FlagNames)
{
    ZCFixedString<255> text;
    ZCManagersInitializer::InitFlagsToString(0x702, text);
    EXPECT_STREQ(text.c_str(), "eMacOS_Carbon_Runtime eInit_RM eInit_GMConfig eInit_PVM");
    text = "start";
    ZCManagersInitializer::InitFlagsToString(0x800 | 0x80, text);
    EXPECT_STREQ(text.c_str(), "start eVerticalFliped_Graphics");
    text.clear();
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
        RM::Dispose();
    }
    {
        ZCManagersInitializer managers(nullptr, ZCManagersInitializer::eInit_RM, "tests");
        EXPECT_NE(RM::GetResourceManagerObjectCurrent(), nullptr);
    }
    EXPECT_EQ(RM::GetResourceManagerObjectCurrent(), nullptr); // the destructor disposed of it
}

TEST(ConfigFile, KeysValuesAndWrites)
{
    tq_test::TQTempFolder folder("tq_config");
    const std::string path = folder / "settings.xml";
    ZCXMLConfigFile file{FM::ZCStPath(path.c_str())};
    EXPECT_EQ(file.Read(), -1002);
    std::string text = "kept";
    EXPECT_FALSE(file.GetConfigValue("Missing", text));
    EXPECT_EQ(text, "kept");

    ZCXMLConfigFile fresh{FM::ZCStPath(path.c_str())};
    fresh.SetRootName("Settings");
    EXPECT_FALSE(fresh.IsDirty());
    EXPECT_EQ(fresh.Write(), 0); // not dirty: nothing written
    EXPECT_FALSE(tq_test::FileExists(path));
    fresh.SetConfigValue("Beta", "2");
    fresh.SetConfigValue("Alpha", "1");
    EXPECT_TRUE(fresh.IsDirty());
    EXPECT_TRUE(fresh.GetConfigValue("Beta", text));
    EXPECT_EQ(text, "2");
    EXPECT_EQ(fresh.Write(), 0);
    EXPECT_FALSE(fresh.IsDirty());
    fresh.SetConfigValue("Beta", "2"); // the same text: still clean
    EXPECT_FALSE(fresh.IsDirty());

    ZCXMLConfigFile again{FM::ZCStPath(path.c_str())};
    ASSERT_EQ(again.Read(), 0);
    std::vector<ZCFixedString<31>> names;
    again.GetNameList(names);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_STREQ(names[0].c_str(), "Alpha");
    EXPECT_STREQ(again.GetRoot().GetSubElement(0)->GetName().c_str(), "Beta"); // document order kept
    again.SetConfigValue("Beta", "3");
    EXPECT_TRUE(again.IsDirty());
    const std::string before = tq_test::ReadFile(path);

    // A write that cannot finish keeps the old file whole.
    ZTErr err = 0;
    {
        TQFileSizeLimit limit(8);
        ASSERT_TRUE(limit.ok());
        err = again.Write();
    }
    EXPECT_NE(err, 0);
    EXPECT_EQ(tq_test::ReadFile(path), before);
    EXPECT_TRUE(again.IsDirty());

    // A damaged file reads as an error and no keys.
    tq_test::WriteFile(path, "<Settings><Alpha>1</Alp");
    ZCXMLConfigFile damaged{FM::ZCStPath(path.c_str())};
    EXPECT_NE(damaged.Read(), 0);
    EXPECT_FALSE(damaged.GetConfigValue("Alpha", text));
}
