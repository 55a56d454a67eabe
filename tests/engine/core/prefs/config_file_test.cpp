// The flat configuration file the preferences, debug and mapping files are made of.
#include "engine/core/prefs/ZCXMLConfigFile.h"

#include "tests/engine/core/TQFileSizeLimit.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

using namespace zxZefraV9_7;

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
