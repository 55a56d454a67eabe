// Without a display the OpenGL configuration makes no master context: Init reports -3500 and every
// later context operation fails with its platform part's code, crashing nothing.
#include "foundation/files/paths/ZCStPath.h"
#include "hosting/gui/ZCPluginGraphica.h"
#include "hosting/gui/ZUOGLConfig.h"

#include <gtest/gtest.h>

using namespace zxZefraV9_7;
namespace Config = zxOGL::Config;

TEST(OpenGLWithoutDisplay, NoMasterContextAndEveryContextOperationFails)
{
    struct Case
    {
        uint64_t flags;
        int createError;
    } cases[] = {{0x1F02, -3514}, {0x4, -3502}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(-3500, Config::Init(c.flags));
        ASSERT_NE(nullptr, Config::GetMaster());
        EXPECT_EQ(nullptr, Config::GetMasterContext());
        EXPECT_EQ(0.0, Config::GetOGLVersion());
        ZCOGLContext* context = nullptr;
        EXPECT_EQ(c.createError, Config::CreateContext(context, true));
        EXPECT_EQ(nullptr, context);
        EXPECT_EQ(nullptr, Config::GetCurrentContext());
        EXPECT_EQ(0, Config::SetCurrentContext(nullptr));
        // A GUI host without a view or context draws nothing and fails to make its context.
        ZCPluginGraphica host;
        EXPECT_EQ(-4003, host.Init(nullptr, true));
        EXPECT_EQ(c.createError, host.CreateContext());
        EXPECT_EQ(c.createError, host.AttachContextToView());
        EXPECT_FALSE(host.IsContextCreated());
        EXPECT_EQ(0, Config::Dispose());
    }
    ZCOGLContext* none = nullptr;
    EXPECT_EQ(-3500, Config::CreateContext(none, true));
}

TEST(ContextSharing, SharedUnlessTheFlagFileExists)
{
    // The flag file lies in the local domain's maker folder, which tests do not write.
    FM::ZCStPath flag(eLocalDomain, eZefraAppDataFolder);
    ASSERT_EQ(0, flag.Append("no_context_sharing.txt"));
    EXPECT_EQ(flag.IsFile(), ZCPluginGraphica::ShouldAvoidContextSharing());
}
