// ConfirmPane in the test's process, without a display: its factory and reference-counted interface
// through the plug-in calls, its exports, and the entry point's answers when no window can show.
#include "tests/installer/TQConfirmPane.h"
#include "tests/support/TQElfSymbols.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace
{

using tq_confirm_pane::PlugIn;

// Never a window here, whatever display the test was started on.
class NoDisplay : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
    }
};
const auto* const g_NoDisplay = ::testing::AddGlobalTestEnvironment(new NoDisplay);

TEST(ConfirmPaneFactory, MakesInstancesOfTheInstallerTypeOnly)
{
    PlugIn pane;
    ASSERT_TRUE(pane.ok());
    // Found through the information file: one factory for the type, MyFactory by name.
    ASSERT_NE(nullptr, pane.factory());

    auto* fresh =
        static_cast<IUnknownVTbl**>(CFPlugInInstanceCreate(nullptr, pane.factory(), kXCodPlugInTypeID));
    ASSERT_NE(nullptr, fresh);
    EXPECT_EQ(2u, (*fresh)->AddRef(fresh)); // made with a count of 1
    EXPECT_EQ(1u, (*fresh)->Release(fresh));
    EXPECT_EQ(0u, (*fresh)->Release(fresh)); // freed with its last reference

    CFUUIDRef otherType =
        CFUUIDGetConstantUUIDWithBytes(nullptr, 0x5C, 0xD9, 0x48, 0x4B, 0x4A, 0x86, 0x4C, 0xA2, 0xA7, 0x9A,
                                       0x15, 0x25, 0xA3, 0xB5, 0xF6, 0xE9);
    EXPECT_EQ(nullptr, CFPlugInInstanceCreate(nullptr, pane.factory(), otherType));
    EXPECT_EQ(nullptr, CFPlugInInstanceCreate(nullptr, pane.factory(), kXCodInterfaceID));
    EXPECT_EQ(nullptr, CFPlugInInstanceCreate(nullptr, pane.factory(), nullptr));
}

TEST(ConfirmPaneFactory, AnswersItsTwoInterfacesWithItselfAndCounts)
{
    PlugIn pane;
    ASSERT_TRUE(pane.ok());
    auto* instance =
        static_cast<IUnknownVTbl**>(CFPlugInInstanceCreate(nullptr, pane.factory(), kXCodPlugInTypeID));
    ASSERT_NE(nullptr, instance);
    struct Case
    {
        CFUUIDRef iid;
        HRESULT result;
    };
    const Case cases[] = {
        {kXCodInterfaceID, S_OK},
        {IUnknownUUID, S_OK},
        {kXCodPlugInTypeID, E_NOINTERFACE},
        {CFUUIDGetConstantUUIDWithBytes(nullptr, 0x00, 0xD5, 0xFB, 0xFE, 0x3D, 0x3D, 0x40, 0xE2, 0x9D, 0xCB,
                                        0x92, 0xED, 0x69, 0x58, 0x34, 0xF9),
         E_NOINTERFACE},
        {CFUUIDGetConstantUUIDWithBytes(nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
         E_NOINTERFACE},
    };
    ULONG count = 1;
    for (const Case& c : cases)
    {
        LPVOID out = reinterpret_cast<LPVOID>(0x1);
        EXPECT_EQ(c.result, (*instance)->QueryInterface(instance, CFUUIDGetUUIDBytes(c.iid), &out));
        if (c.result == S_OK)
        {
            EXPECT_EQ(static_cast<void*>(instance), out);
            ++count;
        }
        else
            EXPECT_EQ(nullptr, out);
        EXPECT_EQ(count + 1, (*instance)->AddRef(instance));
        EXPECT_EQ(count, (*instance)->Release(instance));
    }
    EXPECT_EQ(static_cast<HRESULT>(0x80000004), E_NOINTERFACE);
    // The interface is the instance: the same table, with the entry point after the counting.
    auto** xcod = reinterpret_cast<XCodInterface**>(instance);
    EXPECT_EQ(nullptr, (*xcod)->_reserved);
    EXPECT_NE(nullptr, (*xcod)->XCodMain);
    while (count > 0)
        EXPECT_EQ(--count, (*instance)->Release(instance));
}

TEST(ConfirmPaneFactory, ExportsItsFactoryAlone)
{
    const auto info =
        tq_test::ReadElfDynamicInfo(std::string(tq_confirm_pane::kBundle) + "/Contents/MacOS/ConfirmPane");
    ASSERT_TRUE(info.valid);
    std::set<std::string> ours;
    for (const std::string& name : info.defined)
        if (name.rfind("_", 0) != 0 || name.rfind("_Z", 0) == 0)
            ours.insert(name);
    EXPECT_EQ(std::set<std::string>{"MyFactory"}, ours);
}

TEST(ConfirmPaneEntry, AnswersWithoutAWindowWhenNoneCanShow)
{
    PlugIn pane;
    ASSERT_TRUE(pane.ok());
    const std::string title = tq_confirm_pane::TableText(pane.plugIn(), "installerErrorTitle");
    const std::string compatibility = tq_confirm_pane::TableText(pane.plugIn(), "pluginCompatibilityMessage");
    const std::string internal = tq_confirm_pane::TableText(pane.plugIn(), "internalErrorMessage");
    ASSERT_FALSE(compatibility.empty());
    ASSERT_FALSE(internal.empty());
    struct Case
    {
        int version, selector;
        UInt32 flags, expected;
        std::string message; // on standard error, since no alert can show; empty: nothing at all
    };
    const Case cases[] = {
        {1000, 6, 0x10, 0x10, ""},       // nothing asked
        {1000, 6, 0x11, 0x11, ""},       //
        {1000, 0, 0x10, 0x11, internal}, // the window cannot come up
        {1000, 3, 0xFFFFFFF0, 0xFFFFFFF1, internal},
        {999, 0, 0x10, 0x11, compatibility}, // another interface, selector 6 or not
        {1001, 6, 0x10, 0x11, compatibility},
        {0, 0, 0x1, 0x1, compatibility},
    };
    for (const Case& c : cases)
    {
        ::testing::internal::CaptureStderr();
        const UInt32 flags = pane.Run(c.version, c.selector, c.flags);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.expected, flags) << c.version << " " << c.selector;
        if (c.message.empty())
            EXPECT_EQ("", said);
        else
            EXPECT_NE(std::string::npos, said.find(title + ": " + c.message)) << said;
    }
}

} // namespace
