// The audio device's notices as they reach the main window: raised through the audio stand-in (or, for
// what the stand-in cannot make, by the interposer inside the engine's idle pass), they arrive on the
// GUI thread inside the frame's next TQCDoIdle, and the engine gets the handler's answer at once.
// Every notice the engine sends is recorded with its answer and whether an idle pass was running.
#include "app/dialogs/CPrefDlg.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/windows/CStatusBar.h"
#include "engineapi/TQTestApi.h"
#include "tests/app/support/TQWorkspaceTest.h"
#include "tests/support/TQDialogSeam.h"

#include <wx/button.h>
#include <wx/thread.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

using tq_app_test::PumpUntil;

namespace
{

// One notice the engine sent the window.
struct Notice
{
    int reason;
    unsigned answer;
    bool onMain;
    bool insideIdle; // sent while a TQCDoIdle call ran
};

std::mutex g_Mutex;
std::vector<Notice> g_Notices;
int g_IdleDepth = 0; // TQCDoIdle calls running, as the interposer's hooks see them (GUI thread)

unsigned RecordingCallback(void* engine, void* context, int reason, void* data)
{
    const unsigned answer = TrelliqCoreCallbackFunc(engine, context, reason, data);
    const bool onMain = wxThread::IsMain();
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Notices.push_back({reason, answer, onMain, onMain && g_IdleDepth > 0});
    return answer;
}

void IdleStarts(const char* function, long, void*)
{
    if (std::strcmp(function, "TQCDoIdle") == 0)
        ++g_IdleDepth;
}

void IdleEnds(const char* function, long, void*)
{
    if (std::strcmp(function, "TQCDoIdle") == 0)
        --g_IdleDepth;
}

class DeviceNoticeTest : public tq_app_test::TQWorkspaceTest
{
protected:
    static void SetUpTestSuite() { tq_app_test::TQTestFrame::UseCallback(&RecordingCallback); }
    static void TearDownTestSuite()
    {
        tq_app_test::TQWorkspaceTest::TearDownTestSuite();
        tq_app_test::TQTestFrame::UseCallback(nullptr);
    }
    void SetUp() override
    {
        tq_app_test::TQWorkspaceTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Seam = std::make_unique<TQDialogSeam>();
        g_IdleDepth = 0;
        TQInterposerSetHook(&IdleStarts, nullptr);
        TQInterposerSetEndHook(&IdleEnds, nullptr);
        Clear();
    }
    void TearDown() override
    {
        TQInterposerSetHook(nullptr, nullptr);
        TQInterposerSetEndHook(nullptr, nullptr);
        App().m_pPrefDlg = nullptr;
        m_Seam.reset();
        tq_app_test::TQWorkspaceTest::TearDown();
    }

    TrelliqFrm& Frame() const { return m_Frame->Frame(); }
    wxString Alert() const { return Frame().m_pStatusBar->GetAlertText(); }
    bool Dirty() const
    {
        bool dirty = false;
        EXPECT_EQ(TQCIsSessionDirty(Engine(), &dirty), 0);
        return dirty;
    }
    // Every idle pass recorded (the hooks see only the functions a rule names), and a clean start.
    static void Record(const std::string& rules)
    {
        ASSERT_EQ(TQInterposerSetScript(("TQCDoIdle * delay 0\n" + rules).c_str()), 0);
    }
    static void Clear()
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        g_Notices.clear();
    }
    // The first notice of the reason, once it came (reason -1 when none came).
    static Notice Await(int reason)
    {
        Notice found{-1, 0, false, false};
        PumpUntil(
            [&]
            {
                std::lock_guard<std::mutex> lock(g_Mutex);
                for (const Notice& n : g_Notices)
                    if (n.reason == reason)
                    {
                        found = n;
                        return true;
                    }
                return false;
            });
        return found;
    }
    // Raised on the current device as hardware raises it, delivered to the device layer.
    static void Raise(const char property[5])
    {
        const unsigned loopback = TQTestLoopbackDevice();
        ASSERT_NE(loopback, 0u);
        const unsigned code = (unsigned(property[0]) << 24) | (unsigned(property[1]) << 16) |
                              (unsigned(property[2]) << 8) | unsigned(property[3]);
        ASSERT_EQ(TQTestRaiseDeviceNotification(loopback, code, false), 0);
        TQTestFlushDeviceNotifications();
    }
    // The calls of the function that the record shows starting while a TQCDoIdle call ran.
    static int CallsInsideIdle(const std::string& function)
    {
        std::istringstream lines(tq_interposer::RecordText());
        std::string line;
        int depth = 0, inside = 0;
        while (std::getline(lines, line))
        {
            if (line.rfind("start TQCDoIdle ", 0) == 0)
                ++depth;
            else if (line.rfind("end TQCDoIdle ", 0) == 0)
                --depth;
            else if (depth > 0 && line.rfind("start " + function + " ", 0) == 0)
                ++inside;
        }
        return inside;
    }

    std::unique_ptr<TQDialogSeam> m_Seam;
};

TEST_F(DeviceNoticeTest, SampleRateNoticesAreShownInsideTheNextIdlePass)
{
    // The device's rate read again after its notice: the alert, and the session changed.
    Record("");
    TQCSetSessionDirty(Engine(), false);
    Frame().m_pStatusBar->SetStatusBarAlert("", true, *wxRED);
    Raise("nsrt");
    const Notice rate = Await(2);
    ASSERT_EQ(rate.reason, 2);
    EXPECT_TRUE(rate.onMain);
    EXPECT_TRUE(rate.insideIdle);
    EXPECT_EQ(rate.answer, 0u);
    EXPECT_EQ(Alert(), "Sample Rate has changed to 48000 Hz.");
    EXPECT_TRUE(Dirty());

    // A lost clock (a rate of 0, which the stand-in cannot report, raised inside the pass): the alert,
    // the session left clean.
    Clear();
    Record("TQCDoIdle 1 raise 2 0\n");
    TQCSetSessionDirty(Engine(), false);
    const Notice clock = Await(2);
    ASSERT_EQ(clock.reason, 2);
    EXPECT_TRUE(clock.insideIdle);
    EXPECT_EQ(Alert(), "Clock source is disconnected!");
    EXPECT_FALSE(Dirty());
    EXPECT_NE(tq_interposer::RecordText().find("raised 2 0"), std::string::npos)
        << tq_interposer::RecordText();

    // With the preferences dialog open only its audio page follows: its Apply button comes on, the
    // status bar and the session stay as they were.
    auto* dialog =
        new CPrefDlg(&Frame(), 1, "Preferences", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    ASSERT_FALSE(dialog->m_pApplyButton->IsEnabled());
    App().m_pPrefDlg = dialog;
    Frame().m_pStatusBar->SetStatusBarAlert("", true, *wxRED);
    TQCSetSessionDirty(Engine(), false);
    Clear();
    Record("");
    Raise("nsrt");
    const Notice open = Await(2);
    ASSERT_EQ(open.reason, 2);
    EXPECT_TRUE(open.insideIdle);
    EXPECT_TRUE(dialog->m_pApplyButton->IsEnabled());
    EXPECT_EQ(Alert(), "");
    EXPECT_FALSE(Dirty());
    EXPECT_TRUE(m_Seam->seen().empty());
    App().m_pPrefDlg = nullptr;
    dialog->Destroy();
}

TEST_F(DeviceNoticeTest, LostSyncIsAnsweredAtOnce)
{
    // The box comes up inside the pass and the engine is answered 3 when it is closed, not later.
    m_Seam->Answer("Zefra Trelliq", wxID_OK);
    Record("TQCDoIdle 1 raise 39 0\n");
    const Notice lost = Await(39);
    ASSERT_EQ(lost.reason, 39);
    EXPECT_TRUE(lost.insideIdle);
    EXPECT_EQ(lost.answer, 3u);
    EXPECT_NE(tq_interposer::RecordText().find("raised 39 3"), std::string::npos)
        << tq_interposer::RecordText();
    ASSERT_EQ(m_Seam->seen().size(), 1u);
    EXPECT_EQ(m_Seam->seen()[0].text, "Trelliq has lost sync with your audio device.\nAudio will turn off.");
    EXPECT_EQ(Alert(), "Trelliq has lost sync with your audio device.");
    EXPECT_FALSE(Frame().m_bIdleProcessingPrevented);
}

TEST_F(DeviceNoticeTest, ABufferSizeChangeOrAResetReconnectsAfterThePass)
{
    struct Case
    {
        const char* name;
        int reason;
        const char* rules;  // a raise inside the pass, or none
        const char* device; // a property the stand-in raises, or none
    };
    // The stand-in reports no buffer-size change of its own: that one is raised inside the pass.
    const Case cases[] = {{"buffer size", 3, "TQCDoIdle 1 raise 3 0\n", nullptr},
                          {"device reset", 4, "", "diff"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Clear();
        Frame().m_pStatusBar->SetStatusBarAlert("", true, *wxRED);
        Record(std::string(c.rules) + "TQCConnectAudio * delay 0\nTQCDisconnectAudio * delay 0\n");
        if (c.device != nullptr)
            Raise(c.device);
        const Notice notice = Await(c.reason);
        ASSERT_EQ(notice.reason, c.reason);
        EXPECT_TRUE(notice.insideIdle);
        EXPECT_EQ(notice.answer, 0u);
        ASSERT_TRUE(PumpUntil([] { return tq_interposer::Calls("TQCConnectAudio") == 1; }));
        EXPECT_EQ(tq_interposer::Calls("TQCDisconnectAudio"), 1);
        const std::string record = tq_interposer::RecordText();
        EXPECT_LT(record.find("start TQCDisconnectAudio 1"), record.find("start TQCConnectAudio 1"))
            << record;
        EXPECT_EQ(CallsInsideIdle("TQCConnectAudio"), 0) << record;
        EXPECT_EQ(CallsInsideIdle("TQCDisconnectAudio"), 0) << record;
        EXPECT_EQ(Alert(), "Audio On");
    }
}

} // namespace

TQ_MAIN_WITH_APP_ENVIRONMENT(tq_app_test::TQWorkspaceTest::Environment())
