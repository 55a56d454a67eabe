// The broadcaster and its listeners, the shell listener's reports to the host, and the public
// handle on an algorithm.
#include "tests/framework/model/TQModelTestSupport.h"
#include "tests/framework/support/TQFakeFrameworkHost.h"

#include "framework/model/algorithm/CPublicAlg.h"
#include "framework/model/interfaces/ZCAlgorithmGUIInterface.h"
#include "framework/model/listeners/ZCAlgorithmBroadcaster.h"
#include "framework/model/listeners/ZCAlgorithmListener.h"
#include "framework/model/presets/CPresetInfo.h"
#include "framework/model/presets/sPresetData.h"

#include <string>
#include <vector>

namespace tq_framework_test
{
namespace
{

using namespace zxZefraV9_7;

// A stand-in for a preset: the listeners only pass it on.
const CPresetInfo& SomePreset()
{
    // Only the address is passed on and the bytes are never read as a preset. Static storage keeps
    // the returned reference valid.
    static char storage[16];
    return *reinterpret_cast<const CPresetInfo*>(storage);
}

// Writes every event it gets, with its name, into a shared log.
class RecordingListener : public ZCAlgorithmListener
{
public:
    // The log is held by reference and shared between listeners, which makes the order across
    // listeners visible. It has to outlive them.
    RecordingListener(const char* name, std::vector<std::string>& log) : m_Name(name), m_Log(log) {}
    void PresetLoaded(const CPresetInfo&) override { Note("loaded"); }
    void PresetModified(EPluginSetup setup) override { Note("modified", setup); }
    void ActiveSetupChanged(EPluginSetup setup) override { Note("active", setup); }
    // Logged under its own name, so the test would notice if the broadcaster called this variant
    // and not the one that carries the title.
    void SetupTitleChanged(EPluginSetup setup) override { Note("title-only", setup); }
    void SetupTitleChangedWithString(EPluginSetup setup, const ZCFixedStringBase& title) override
    {
        // The temporary string lives until the end of the statement, so the pointer stays valid
        // while Note runs.
        Note((std::string("title ") + title.c_str()).c_str(), setup);
    }

private:
    // The default of -9 marks events that carry no setup, so it cannot be mixed up with eSetupA,
    // which logs as 0.
    void Note(const char* what, int setup = -9)
    {
        m_Log.push_back(m_Name + ":" + what + ":" + std::to_string(setup));
    }

    std::string m_Name;
    std::vector<std::string>& m_Log;
};

TEST(Broadcaster, EveryListenerGetsEveryEventInOrderAndARemovedOneNone)
{
    std::vector<std::string> log;
    RecordingListener first("a", log), second("b", log);
    ZCAlgorithmBroadcaster broadcaster;
    broadcaster.ActiveSetupChanged(eSetupB); // nobody listens yet
    EXPECT_TRUE(log.empty());

    broadcaster.AddListener(&first);
    broadcaster.AddListener(&second);
    broadcaster.PresetLoaded(SomePreset());
    broadcaster.PresetModified(eSetupA);
    broadcaster.ActiveSetupChanged(eSetupB);
    broadcaster.SetupTitleChanged(eSetupB, ZCFixedString<15>("Vocals"));
    // Each event reaches the listeners in the order they were added before the next event starts.
    EXPECT_EQ(log,
              (std::vector<std::string>{"a:loaded:-9", "b:loaded:-9", "a:modified:0", "b:modified:0",
                                        "a:active:1", "b:active:1", "a:title Vocals:1", "b:title Vocals:1"}));

    log.clear();
    // The answer tells whether the listener was registered, so a second removal gives false and
    // does no harm.
    EXPECT_TRUE(broadcaster.RemoveListener(&first));
    EXPECT_FALSE(broadcaster.RemoveListener(&first));
    broadcaster.PresetModified(eSetupB);
    EXPECT_EQ(log, (std::vector<std::string>{"b:modified:1"}));
}

// Removes a listener while it is told.
class RemovingListener : public ZCAlgorithmListener
{
public:
    // Changes the broadcaster's list from inside a callback, while the broadcaster is still going
    // through it.
    RemovingListener(ZCAlgorithmBroadcaster& broadcaster, ZCAlgorithmListener* victim)
        : m_Broadcaster(broadcaster), m_Victim(victim)
    {
    }
    void PresetModified(EPluginSetup) override { m_Broadcaster.RemoveListener(m_Victim); }

private:
    ZCAlgorithmBroadcaster& m_Broadcaster;
    ZCAlgorithmListener* m_Victim;
};

TEST(Broadcaster, AListenerRemovedDuringABroadcastIsNotToldAnyMore)
{
    std::vector<std::string> log;
    RecordingListener later("later", log);
    ZCAlgorithmBroadcaster broadcaster;
    RemovingListener remover(broadcaster, &later);
    // The remover has to be added first. It is then told before its victim, and the empty log
    // proves that the broadcaster notices the removal within the same broadcast.
    broadcaster.AddListener(&remover);
    broadcaster.AddListener(&later);
    broadcaster.PresetModified(eSetupA);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(broadcaster.HasListener(&later));
}

class ShellListenerTest : public ModelTest
{
};

// Five events are broadcast but four calls are expected, because a changed setup title is not
// reported to the host.
TEST_F(ShellListenerTest, ReportsPresetAndSetupEventsWithSelector36)
{
    auto algorithm = MakeAlgorithm();
    TQFakeFrameworkHost host;
    ASSERT_EQ(algorithm->FinishCreate(), 0);
    algorithm->SetExecCallBack(&TQFakeFrameworkHost::CallBack, host.RefCon());
    // Drops whatever was recorded up to here, so the first recorded call belongs to the first
    // event.
    host.ClearCalls();

    algorithm->Broadcaster().PresetLoaded(SomePreset());
    algorithm->Broadcaster().PresetModified(eSetupB);
    algorithm->Broadcaster().ActiveSetupChanged(eSetupB);
    algorithm->Broadcaster().SetupTitleChanged(eSetupA, ZCFixedString<15>("ignored"));
    ZCShellAlgorithmListener::SetFactoryIndexReader([](const CPresetInfo&) { return 3; });
    algorithm->Broadcaster().PresetLoaded(SomePreset());
    // The reader is set for the whole class and not for one listener, so it is taken out again for
    // the tests that follow.
    ZCShellAlgorithmListener::SetFactoryIndexReader(nullptr);

    // The first number is the factory index, or -1 when no reader is installed or the event is not
    // a load. The second is the kind of event: 0 loaded, 1 modified, 2 active setup changed. It is
    // not the setup, since both middle events were sent with eSetupB.
    const std::vector<std::pair<long, long>> expected = {{-1, 0}, {-1, 1}, {-1, 2}, {3, 0}};
    const auto calls = host.Calls();
    // Stops the test on a mismatch, because the loop indexes both lists with the same counter.
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < calls.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].selector, 36);
        EXPECT_EQ(calls[i].refCon, host.RefCon());
        // The host call has only pointer arguments, so small numbers travel inside them. The first
        // is narrowed to int before the comparison, so only its low part counts.
        EXPECT_EQ(int(reinterpret_cast<long>(calls[i].first)), expected[i].first);
        EXPECT_EQ(reinterpret_cast<long>(calls[i].second), expected[i].second);
        EXPECT_EQ(calls[i].third, nullptr);
    }
}

TEST_F(ShellListenerTest, TheHostsAnswerIsKept)
{
    auto algorithm = MakeAlgorithm();
    TQFakeFrameworkHost host;
    algorithm->FinishCreate();
    algorithm->SetExecCallBack(&TQFakeFrameworkHost::CallBack, host.RefCon());
    // The broadcast itself returns nothing, so the shell listener's stored answer is where a
    // refusal by the host can be seen.
    host.FailSelector(36, -9);
    algorithm->Broadcaster().PresetModified(eSetupA);
    EXPECT_EQ(algorithm->ShellListener().GetLastAnswer(), -9);
    EXPECT_EQ(algorithm->ShellListener().GetAlgorithm(), algorithm.get());
}

// A GUI that records what the model asks of it.
class RecordingGUI : public ZCAlgorithmGUIInterface
{
public:
    bool DrawsImages() const override { return true; }
    int MidiProcessControlChange(zxMIDI::ZefraMidiEvent&, bool& consumed) override
    {
        consumed = false;
        return 0;
    }
    int SaveControlsToPreset(CPresetInfo*) override { return 0; }
    void ClearMidiControlsAttachment(CPresetInfo*) override {}
    int LoadControlsFromPreset(CPresetInfo*, sPresetData*, EPluginSetup) override { return 0; }
    void RefreshWholeView() override { ++m_Refreshes; }
    void* GetPluginView() const override { return m_View; }

    void* m_View = nullptr;
    int m_Refreshes = 0;
};

// An algorithm whose preset load answers a chosen code and counts the presets manager's updates.
class PresetAlgorithm : public TQTestAlgorithm
{
public:
    using TQTestAlgorithm::TQTestAlgorithm;
    // Replaces the real loading step, so the result of LoadFromPreset depends only on the checks
    // around it and on the chosen code.
    int LoadFromPresetSelf(CPresetInfo*, EPluginSetup) override { return m_LoadAnswer; }
    void UpdatePresetManager(CPresetInfo*) override { ++m_ManagerUpdates; }

    int m_LoadAnswer = 0;
    int m_ManagerUpdates = 0;
};

class PublicAlgTest : public ModelTest
{
};

TEST_F(PublicAlgTest, ForwardsToTheAlgorithm)
{
    Open();
    auto algorithm = MakeAlgorithm();
    const CPublicAlg handle(algorithm.get());
    // Copying a handle does not copy the algorithm; both handles point to the same one.
    const CPublicAlg copy = handle;
    EXPECT_EQ(copy.GetAlgorithm(), algorithm.get());
    EXPECT_EQ(copy.GetPresetResourceNumber(), 1200);
    EXPECT_TRUE(copy.AllowLoadPresetToPlugin());
    EXPECT_TRUE(copy.IsPresetFileInResource());
    EXPECT_EQ(copy.GetAlgType(), Code("EQ  "));
    EXPECT_EQ(copy.GetAlgSubType(), Code("TQTA"));
    EXPECT_STREQ(copy.GetAlgName().c_str(), "Trelliq Test Algorithm of Forty Characters");
    EXPECT_EQ(copy.GetResourcesBase(), 1000);
    EXPECT_EQ(copy.GetActiveSetup(), eSetupA);
    // The table is built by FinishCreate, which this test does not call.
    EXPECT_EQ(copy.GetNumParams(), 0u);
    EXPECT_EQ(&copy.ResourceContainer(), &m_Container);
    EXPECT_EQ(&copy.GetPlugInCD(), &algorithm->GetCD());
    EXPECT_EQ(copy.UpdateAlg(), nullptr);
    // Works on a const handle because the constness covers the handle and not the algorithm behind
    // it.
    copy.SetSetupName("Verse");
    EXPECT_STREQ(copy.GetSetupName().c_str(), "Verse");
    EXPECT_STREQ(copy.GetVersNumString().c_str(), "1.2.3");
    ZCFixedString<31> separator("Separator");
    EXPECT_EQ(copy.QueryPresetFilter(static_cast<EQueryPresetFilter>(6), separator, nullptr, 0), 4);
    EXPECT_EQ(copy.QueryPresetFilter(static_cast<EQueryPresetFilter>(5), separator, nullptr, 0), 0);
}

TEST_F(PublicAlgTest, AFailedLoadLeavesThePresetsManagerAlone)
{
    PresetAlgorithm algorithm(TestComponent(), m_Container);
    const CPublicAlg handle(&algorithm);
    CPresetInfo empty;
    // A preset without data and a null preset are refused with different codes, and neither
    // reaches the presets manager.
    EXPECT_EQ(handle.LoadFromPreset(&empty, true, false), -5011);
    EXPECT_EQ(handle.LoadFromPreset(nullptr, true, false), -4003);
    EXPECT_EQ(algorithm.m_ManagerUpdates, 0);
    CPresetInfo preset;
    preset.m_PresetData.push_back(new sPresetData());
    // The second argument decides whether a successful load is passed on to the presets manager:
    // with false the counter stays at 0, with true it goes to 1.
    EXPECT_EQ(handle.LoadFromPreset(&preset, false, false), 0);
    EXPECT_EQ(algorithm.m_ManagerUpdates, 0);
    EXPECT_EQ(handle.LoadFromPreset(&preset, true, false), 0);
    EXPECT_EQ(algorithm.m_ManagerUpdates, 1);
}

// Only the addresses of these two variables matter; they serve as distinct view pointers.
int g_ViewToken = 0;
int g_NativeViewToken = 0;

TEST_F(PublicAlgTest, ViewsNeedTheGUIAndTheViewManager)
{
    auto algorithm = MakeAlgorithm();
    const CPublicAlg handle(algorithm.get());
    EXPECT_EQ(handle.GetPluginView(), nullptr);
    // The inner catch checks the code and throws it again, because EXPECT_THROW can only check the
    // type.
    EXPECT_THROW(
        {
            try
            {
                handle.GetNativePluginView();
            }
            catch (int code)
            {
                EXPECT_EQ(code, -13010);
                throw;
            }
        },
        int);

    RecordingGUI gui;
    gui.m_View = &g_ViewToken;
    algorithm->SetGUI(&gui);
    EXPECT_EQ(handle.GetPluginView(), &g_ViewToken);
    EXPECT_THROW(handle.GetNativePluginView(), int); // no view manager yet
    // The resolver reports success with 0 and failure with another code, and hands the native view
    // back through its reference argument.
    CPublicAlg::SetNativeViewResolver(
        [](void* view, void*& native)
        {
            native = view == &g_ViewToken ? &g_NativeViewToken : nullptr;
            return native != nullptr ? 0 : -1;
        });
    EXPECT_EQ(handle.GetNativePluginView(), &g_NativeViewToken);
    CPublicAlg::SetNativeViewResolver(nullptr);

    RecordingGUI other;
    // ForgetGUI takes the GUI away only if it is the one currently set. A different GUI gets false
    // and leaves the set one in place.
    EXPECT_FALSE(algorithm->ForgetGUI(&other));
    EXPECT_EQ(algorithm->GetGUI(), &gui);
    EXPECT_TRUE(algorithm->ForgetGUI(&gui));
    EXPECT_EQ(handle.GetPluginView(), nullptr);
}

TEST_F(PublicAlgTest, CreateGUIGoesThroughTheInstalledFactory)
{
    auto algorithm = MakeAlgorithm();
    algorithm->SetTexturesMaster(42);
    EXPECT_EQ(algorithm->CreateGUI(m_Container), nullptr); // no toolkit
    // Both are static so that the lambda can use them without capturing, which lets it convert to
    // a plain function pointer.
    static RecordingGUI made;
    static long seenMaster = 0;
    cALGORITHM::SetGUIFactory(
        [](cALGORITHM&, ZTResContainerType&, long master) -> ZCAlgorithmGUIInterface*
        {
            seenMaster = master;
            return &made;
        });
    EXPECT_EQ(algorithm->CreateGUI(m_Container), &made);
    // The value set on the algorithm earlier must reach the factory unchanged.
    EXPECT_EQ(seenMaster, 42);
    cALGORITHM::SetGUIFactory(nullptr);
}

} // namespace
} // namespace tq_framework_test
