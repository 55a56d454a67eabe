// The automixer in a saved and loaded session: its deferred preset written by the save, and on the
// load its stored window state offered to the GUI (reason 91), which makes the automixer and has
// the stored recall-safe, audio and meter settings and preset applied (answer 0) or not (non-zero).
#include "tests/engine/core/automixer/TQAutomixerBundleControl.h"
#include "tests/engine/core/core/TQSessionFixture.h"

namespace
{

class AutomixerSessionTest : public tq_session_test::SessionTest,
                             public tq_automixer_test::AutomixerBundleControl
{
protected:
    int CreateAutomixer()
    {
        void* handle = nullptr;
        int width = 0, height = 0;
        return TQCCreateTamselPlugin(m_Engine, &m_FakeView, &handle, 0, 0, &width, &height);
    }
};

TEST_F(AutomixerSessionTest, ASavedAutomixerComesBackThroughReason91)
{
    TQ_NEEDS_BUNDLE_CONTROL();
    ASSERT_NE(CreateRack(2), nullptr);
    ASSERT_EQ(CreateAutomixer(), 0);
    ZCTQ_TAMSEL_WINDOW_STATE_INFO state;
    std::memset(&state, 0, sizeof state);
    state.enabled = true;
    state.OpenOrClose = true;
    state.LeftPosition = 120;
    ASSERT_EQ(TQCUpdateTamselWindowStateInfoToDB(m_Engine, &state), 0);
    BundleCommand("notify 5 1");
    BundleCommand("notify 3");
    BundleCommand("notify 7 2");
    // The last edit is not yet written: the save flushes it.
    BundleCommand("set 3 321");
    BundleCommand("notify 14");
    const std::string file = m_Folder / "show.tqdb";
    ASSERT_EQ(Save(file), 0);

    struct Case
    {
        unsigned answer;
        const char* meters;
        const char* recallSafe;
        const char* onMain;
        const char* level;
    };
    for (const Case& c : {Case{0, "2", "1", "0", "321"}, Case{1, "0", "0", "1", "500"}})
    {
        ASSERT_EQ(TQCDeleteTamselPlugin(m_Engine), 0);
        ASSERT_EQ(Clear(), 0);
        int offers = 0;
        ZCTQ_TAMSEL_WINDOW_STATE_INFO offered;
        std::memset(&offered, 0, sizeof offered);
        extra = [&](int reason, void* data, unsigned& answer)
        {
            if (reason != 91)
                return false;
            ++offers;
            offered = *static_cast<const ZCTQ_TAMSEL_WINDOW_STATE_INFO*>(data);
            EXPECT_EQ(CreateAutomixer(), 0);
            answer = c.answer;
            return true;
        };
        ASSERT_EQ(Load(file), 0);
        extra = nullptr;
        EXPECT_EQ(offers, 1);
        EXPECT_TRUE(offered.OpenOrClose);
        EXPECT_EQ(offered.LeftPosition, 120);
        ASSERT_NE(m_Core->TamselPlugin(), nullptr);
        EXPECT_EQ(Text("control0"), c.meters);
        EXPECT_EQ(Text("control1"), c.recallSafe);
        EXPECT_EQ(Text("control2"), c.onMain);
        EXPECT_EQ(Text("control3"), c.level);
        EXPECT_EQ(Racks().size(), 1u);
    }
}

TEST_F(AutomixerSessionTest, ASessionWithoutTheAutomixerLoadsWithoutReason91)
{
    ASSERT_NE(CreateRack(1), nullptr);
    const std::string file = m_Folder / "plain.tqdb";
    ASSERT_EQ(Save(file), 0);
    ASSERT_EQ(Clear(), 0);
    int offers = 0;
    extra = [&](int reason, void*, unsigned&) { return reason == 91 && ++offers > 0 && false; };
    ASSERT_EQ(Load(file), 0);
    extra = nullptr;
    EXPECT_EQ(offers, 0);
    EXPECT_EQ(m_Core->TamselPlugin(), nullptr);
}

} // namespace
