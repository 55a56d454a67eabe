// The user's LV2 plug-ins in the real Trelliq program, tried as a new user tries them through its
// window alone (xdotool's pointer and keys, the program on a JACK dummy server): x42's stereo EQ put
// into a rack from the slot menu, edited in its own window and in the rack's panel, each following the
// other; two snapshots of it recalled while a plain JACK client plays a sine through the rack and
// meters what comes back; the session saved and opened again by a new start. A test plug-in that
// ends the program as it is first made is skipped by the next start and listed greyed. x42's limiter
// put into a rack of a latency group shows its latency in the rack's menu and in the group's row of
// the group dialog: what the menu and the dialog read from the engine is taken from the interposer's
// record of the calls' out values.
//
// The program's main window is moved to the display's corner, so the points below are its own: its
// menu bar's titles, the rack's slots and routing buttons, and the rows of the rack's panel.
#include "tests/app/support/TQProgramRunTest.h"
#include "tests/support/TQCommandLines.h"
#include "tests/support/TQJackLevelClient.h"
#include "tests/support/TQJackServer.h"
#include "tests/support/TQJackXrunClient.h"
#include "tests/support/TQScreenPixels.h"

#include <wx/image.h>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

using tq_test::Eventually;

constexpr const char* kEQWindow = "x42-eq - Parametric Equalizer Stereo (slot 1)";

// Points of the main window at the display's corner: the menu bar's titles, the first slot of the
// first rack, its input and output buttons, and the panel's rows (the value column at x 540).
constexpr int kFileMenuX = 19, kAudioMenuX = 154, kSnapshotsMenuX = 228, kMenuY = 12;
constexpr int kSlotX = 80, kSlotY = 133;
// A rack's top bar (from 0): the arrow of its group button, and a point of its own background; where
// a double click adds the second rack.
constexpr int kGroupArrowX = 555, kTopBarX = 620, kSecondRackAddY = 238;
inline int TopBarY(int rack)
{
    return 71 + 123 * rack;
}
constexpr int kInputX = 20, kOutputX = 985, kRoutingY = 123;
inline int PanelRowY(int row)
{
    return 214 + 20 * row;
}
// Where the EQ's own window is moved: below the panel's first twenty rows.
constexpr int kEQWindowX = 480, kEQWindowY = 640;

// The plug-in presets of a session file's snapshots, a line for each snapshot's slot: the snapshot's
// number (-1: the live state), the slot (-1: the rack) and its preset row, one row for each text.
// Two snapshots that hold the same sound hold the same rows.
std::string SnapshotPresets(const std::string& file)
{
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(
                db,
                "SELECT s.number, p.slot, sp.preset_id FROM snapshot_plugin sp JOIN snapshot s "
                "ON s.id = sp.snapshot_id JOIN plug p ON p.id = sp.plug_id ORDER BY s.number, p.slot",
                -1, &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW)
                out += "snapshot " + std::to_string(sqlite3_column_int(statement, 0)) + " slot " +
                       std::to_string(sqlite3_column_int(statement, 1)) + ": preset " +
                       std::to_string(sqlite3_column_int(statement, 2)) + "\n";
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return out.empty() ? "no snapshot presets read\n" : out;
}

// Rules that never apply: the engine calls they name are recorded; and those of the latencies the
// rack's menu and the group dialog read.
constexpr const char* kRecorded = "TQCCreateRack 100000 return 0\nTQCRecallSnapshot 100000 return 0\n";
constexpr const char* kLatencyCalls = "TQCSetRackGroup 100000 return 0\n"
                                      "TQCGetRackInfo 100000 return 0\n"
                                      "TQCSetGroupLatencyAlignment 100000 return 0\n"
                                      "TQCGetGroupMaxPluginLatency 100000 return 0\n"
                                      "TQCConvertLatencyToRequestedUnit 100000 return 0\n";

void Pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// A call of the record: the arguments of its start line and the values of its out line.
struct RecordedCall
{
    std::string arguments, outs;
};
// The calls of the function whose out lines come after that point of the record, in order.
std::vector<RecordedCall> CallsAfter(const std::string& record, size_t from, const std::string& function)
{
    std::vector<RecordedCall> calls;
    std::vector<std::pair<std::string, std::string>> started; // call number, arguments
    std::istringstream in(record.substr(std::min(from, record.size())));
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream words(line);
        std::string kind, name, number;
        words >> kind >> name >> number;
        if (name != function)
            continue;
        std::string rest;
        std::getline(words, rest);
        if (kind == "start")
            started.emplace_back(number, rest);
        else if (kind == "out")
            for (const auto& [n, arguments] : started)
                if (n == number)
                    calls.push_back({arguments, rest});
    }
    return calls;
}
// The number after " <field> " in a recorded record ({... latency 64 ...}); -1 when it has none.
int FieldOf(const std::string& values, const std::string& field)
{
    const size_t at = values.find(" " + field + " ");
    return at == std::string::npos ? -1 : std::atoi(values.c_str() + at + field.size() + 2);
}
// The words of a recorded line.
std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

class LV2Program : public tq_app_test::TQProgramRunTest
{
protected:
    // The JACK system device is the preferences' own; the last session is not reloaded.
    LV2Program()
        : TQProgramRunTest(
              "tq_lv2_program",
              "<Preferences>\n    <VerboseLog>1</VerboseLog>\n    <LoadLastSession>0</LoadLastSession>\n"
              "    <DeviceName>JACK system</DeviceName>\n</Preferences>\n")
    {
    }

    void SetUp() override
    {
        TQProgramRunTest::SetUp();
        if (HasFatalFailure())
            return;
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        // Debian's x42 EQ and limiter, and the test plug-in that aborts while it is first made.
        const std::string lv2 = m_Folder / "lv2";
        tq_test::MakeFolders(lv2);
        for (const char* bundle : {"fil4.lv2", "dpl.lv2"})
            std::filesystem::create_directory_symlink(std::string("/usr/lib/lv2/") + bundle,
                                                      lv2 + "/" + bundle);
        const std::string prefixes = "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
                                     "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
                                     "@prefix doap: <http://usefulinc.com/ns/doap#> .\n";
        tq_test::WriteFile(lv2 + "/abort.lv2/manifest.ttl",
                           prefixes + "<urn:trelliq:test:abort> a lv2:Plugin ; lv2:binary <file://" +
                               TQ_LV2_TEST_PLUGINS + "> ; rdfs:seeAlso <plugin.ttl> .\n");
        tq_test::WriteFile(
            lv2 + "/abort.lv2/plugin.ttl",
            prefixes + "<urn:trelliq:test:abort> a lv2:Plugin, lv2:UtilityPlugin ; doap:name \"Abort\" ;\n"
                       " lv2:port [ a lv2:AudioPort, lv2:InputPort ; lv2:index 0 ; lv2:symbol \"in\" ; "
                       "lv2:name \"In\" ] ,\n"
                       "  [ a lv2:AudioPort, lv2:OutputPort ; lv2:index 1 ; lv2:symbol \"out\" ; "
                       "lv2:name \"Out\" ] .\n");
        // Rules that never apply: the engine calls they name are recorded.
        WriteScript(kRecorded);
    }

    // Starts the program (on the JACK server when one runs) and moves its main window to the
    // display's corner; its id, empty when it did not come up.
    std::string StartShown(const std::string& name, const std::vector<std::string>& arguments = {})
    {
        m_Record = name;
        std::vector<std::string> extra = {"TQ_NO_JACK="};
        if (m_Server)
            extra.push_back("JACK_DEFAULT_SERVER=" + m_Server->Name());
        m_Child = StartProgram(name, m_Script, arguments, extra);
        if (m_Child <= 0)
            return std::string();
        std::string window;
        Eventually(
            [&]
            {
                for (const std::string& id : ShownWindowsOf(m_Child))
                    for (const std::string& title : WindowName(id))
                        if (title.rfind("Zefra Trelliq - ", 0) == 0)
                            window = id;
                return !window.empty() || !tq_test::StillRunning(m_Child);
            });
        if (window.empty())
            return window;
        tq_test::Xdotool({"windowmove", window, "0", "0"});
        Eventually([&] { return Geometry(window).find("Position: 0,0") != std::string::npos; }, 20);
        // The workspace lays itself out once its window has moved.
        Pause(1000);
        m_Main = window;
        return window;
    }

    static std::string Geometry(const std::string& window)
    {
        std::string text;
        for (const std::string& line : WindowGeometry(window))
            text += line + "\n";
        return text;
    }
    std::string Title() const
    {
        const std::vector<std::string> name = WindowName(m_Main);
        return name.empty() ? std::string() : name[0];
    }

    // The program's shown window of that title, once it is up; empty when none came. The display is
    // the test's own, and a plug-in's own window need not name the process that made it.
    std::string WindowTitled(const std::string& title, int seconds = 60) const
    {
        std::string found;
        Eventually(
            [&]
            {
                for (const std::string& id :
                     tq_test::XdotoolLines({"search", "--onlyvisible", "--name", "."}))
                    if (WindowName(id) == std::vector<std::string>{title})
                        found = id;
                return !found.empty() || !tq_test::StillRunning(m_Child);
            },
            seconds);
        return found;
    }

    // The button a menu walk still holds, let go before the next mouse command.
    static std::string& Held()
    {
        static std::string button;
        return button;
    }
    // The pointer at a point of the display, then the mouse command ("click 3").
    static void Mouse(int x, int y, const std::string& what)
    {
        if (!Held().empty())
        {
            EXPECT_EQ(tq_test::XdotoolWords("mouseup " + Held()), 0);
            Held().clear();
        }
        ASSERT_EQ(tq_test::XdotoolWords("mousemove " + std::to_string(x) + " " + std::to_string(y) +
                                        (what.empty() ? std::string() : " " + what)),
                  0);
    }
    // A click that opens a pop-up or a menu, then the keys that walk it once it holds the pointer
    // (GTK's menus skip disabled items and separators: Down selects the first item, Right opens a
    // sub-menu on its first); none: the pop-up stays open. With keys the button is held until the
    // menu has gone (at the latest, the next mouse command lets it go): GTK closes a menu at a
    // release later than its timeout after the press that opened it, as on a machine that stalls
    // between the two.
    void MenuWalk(int x, int y, int button, const std::string& keys)
    {
        const size_t before = ShownWindowsOf(m_Child).size();
        const std::string b = std::to_string(button);
        Mouse(x, y, (keys.empty() ? "click " : "mousedown ") + b);
        if (!keys.empty())
            Held() = b;
        // The pop-up is a window of its own; its grab is taken as it maps.
        Eventually([&] { return ShownWindowsOf(m_Child).size() > before; }, 10);
        Pause(400);
        if (keys.empty())
            return;
        EXPECT_EQ(tq_test::XdotoolWords("key --delay 150 " + keys), 0);
        Pause(500);
        if (ShownWindowsOf(m_Child).size() <= before)
            Mouse(x, y, "");
    }

    // A picture of the display, kept in the test's folder; and a part of it to compare.
    static void Picture(const std::string& file)
    {
        tq_gui_test::ScreenPixels(0, 0, 1280, 1024)
            .SaveFile(::testing::TempDir() + "/" + file, wxBITMAP_TYPE_PNG);
    }
    static wxImage Pixels(int x, int y, int width, int height)
    {
        return tq_gui_test::ScreenPixels(x, y, width, height);
    }
    static bool Same(const wxImage& a, const wxImage& b)
    {
        return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
               std::equal(a.GetData(), a.GetData() + size_t(a.GetWidth()) * a.GetHeight() * 3, b.GetData());
    }

    // The display point of the window's corner.
    static wxPoint Corner(const std::string& window)
    {
        const std::string at = Geometry(window);
        const size_t p = at.find("Position: ");
        if (p == std::string::npos)
            return wxPoint(-1, -1);
        return wxPoint(std::atoi(at.c_str() + p + 10), std::atoi(at.c_str() + at.find(',', p) + 1));
    }

    // A stereo rack through the add-rack dialog a double-click on the empty workspace at that height
    // opens: its mode chosen from the combo's list, then OK; the first one's input and output on the
    // device's channels 1/2.
    void AddStereoRack(int number = 1, int y = 100)
    {
        Mouse(500, y, "click --repeat 2 --delay 40 1");
        const std::string dialog = WindowTitled("Add Rack");
        ASSERT_FALSE(dialog.empty()) << Record();
        const wxPoint at = Corner(dialog);
        // The combo's button opens its list on "Mono"; the next item is "Stereo".
        MenuWalk(at.x + 390, at.y + 25, 1, "Down Return");
        Mouse(at.x + 280, at.y + 59, "click 1");
        const std::string created = "end TQCCreateRack " + std::to_string(number) + " 0";
        ASSERT_TRUE(Eventually([&] { return Record().find(created) != std::string::npos; })) << Record();
        Pause(1000);
        if (number != 1)
            return;
        // Input and output: Switch Rack, None, then the pair 1/2.
        MenuWalk(kInputX, kRoutingY, 1, "Down Down Down Return");
        MenuWalk(kOutputX, kRoutingY, 1, "Down Down Down Return");
    }

    // The group dialog from the Audio menu's "Latency Group Properties..."; its window, empty when it
    // did not come.
    std::string OpenGroupDialog()
    {
        MenuWalk(kAudioMenuX, kMenuY, 1, "Down Down Down Down Down Return");
        return WindowTitled("Group Properties");
    }

    // Stores the current state as the snapshot in that row of the Store As dialog (from 0); true
    // once the window's title names it.
    bool StoreSnapshotAs(int row)
    {
        MenuWalk(kSnapshotsMenuX, kMenuY, 1, "Down Down Return");
        const std::string dialog = WindowTitled("Store Snapshot As");
        if (dialog.empty())
            return false;
        const wxPoint at = Corner(dialog);
        Mouse(at.x + 55, at.y + 17 + 24 * row, "click 1");
        Pause(300);
        Mouse(at.x + 230, at.y + 348, "click 1");
        char number[16];
        std::snprintf(number, sizeof number, "%04d", row + 1);
        return Eventually(
            [&] { return Title().find(std::string(" - ") + number + " ") != std::string::npos; }, 30);
    }
    // Recalls the previous or the next snapshot from the Snapshots menu.
    void Recall(bool next)
    {
        MenuWalk(kSnapshotsMenuX, kMenuY, 1, next ? "Down Down Down Down Return" : "Down Down Down Return");
    }

    // The level through the rack once it has stayed in the range for a few reads (the recall and
    // the metered blocks take their time); the last level read when it never came.
    double LevelOnceIn(double low, double high, int seconds = 30) const
    {
        double level = -200;
        int inRange = 0;
        Eventually(
            [&]
            {
                level = m_Level->Level();
                inRange = level >= low && level <= high ? inRange + 1 : 0;
                return inRange >= 5;
            },
            seconds);
        return level;
    }

    // A JACK server, and the plain clients that play and meter through the program and count xruns.
    bool StartJack()
    {
        m_Server = std::make_unique<tq_test::TQJackServer>("tq_app_state");
        return m_Server->StartOnFreeName();
    }
    bool ConnectClients()
    {
        m_Level = std::make_unique<tq_test::TQJackLevelClient>();
        m_Xruns = std::make_unique<tq_test::TQJackXrunClient>();
        return m_Level->Open() && m_Xruns->Open() &&
               m_Level->Connect("Trelliq:system_in_1", "Trelliq:system_in_2", "Trelliq:system_out_1");
    }
    void CloseClients()
    {
        m_Level.reset();
        m_Xruns.reset();
    }

    void TearDown() override
    {
        CloseClients();
        TQProgramRunTest::TearDown();
        m_Server.reset();
    }

    std::unique_ptr<tq_test::TQJackServer> m_Server;
    std::unique_ptr<tq_test::TQJackLevelClient> m_Level;
    std::unique_ptr<tq_test::TQJackXrunClient> m_Xruns;
    std::string m_Main;
};

TEST_F(LV2Program, TheStereoEQFromTheSlotMenuEditedInBothWindowsRecalledWhileStreamingAndOpenedAgain)
{
    ASSERT_TRUE(tq_test::TQJackServer::Installed()) << "jackd is not installed (tools/deps installs jackd2)";
    ASSERT_TRUE(StartJack()) << "jackd -d dummy could not be started";
    ASSERT_FALSE(StartShown("first").empty()) << tq_test::ReadFile(m_Folder / "first.out");
    ASSERT_NO_FATAL_FAILURE(AddStereoRack());
    ASSERT_TRUE(ConnectClients());
    // Through the empty rack the sine comes back as it went.
    const double flat = LevelOnceIn(-1.0, 1.0);
    ASSERT_NEAR(flat, 0.0, 1.0) << "no sound through the rack";

    // The slot menu lists the installed LV2 plug-ins by their class beside the stock set: under
    // Insert, the EQ group holds the stock EQ and x42's mono and stereo EQs.
    MenuWalk(kSlotX, kSlotY, 3, "Down Right Down Down Right");
    Picture("lv2_slot_menu_eq.png");
    ASSERT_EQ(tq_test::XdotoolWords("key --delay 150 Down Down Return"), 0);
    Pause(1000);
    // Its own window from the slot menu (Edit..., then Open plug-in window), moved below the panel.
    MenuWalk(kSlotX, kSlotY, 3, "Down Down Return");
    const std::string eq = WindowTitled(kEQWindow);
    if (eq.empty())
        Picture("lv2_eq_window_missing.png");
    ASSERT_FALSE(eq.empty()) << "the EQ's own window did not open";
    tq_test::Xdotool({"windowmove", eq, std::to_string(kEQWindowX), std::to_string(kEQWindowY)});
    // The rack's panel: a double-click on the slot.
    Mouse(kSlotX, kSlotY, "click --repeat 2 --delay 40 1");
    Pause(1500);
    EXPECT_NEAR(m_Level->Level(), flat, 0.5) << "the EQ's defaults are flat";
    Picture("lv2_eq_opened.png");

    // Its own window: the wheel over band 2's gain knob (397 Hz) raises it; the 400 Hz sine comes
    // back louder and the panel's "Gain 2" row follows.
    const wxImage gain2Row = Pixels(500, PanelRowY(19) - 10, 140, 20);
    Mouse(kEQWindowX + 366, kEQWindowY + 295, "click --repeat 8 --delay 60 4");
    const double boosted = LevelOnceIn(flat + 5.0, flat + 12.0);
    EXPECT_GT(boosted, flat + 5.0) << "the band raised in the EQ's window did not sound";
    EXPECT_TRUE(Eventually([&] { return !Same(Pixels(500, PanelRowY(19) - 10, 140, 20), gain2Row); }, 20))
        << "the panel did not follow the EQ's window";
    Picture("lv2_eq_band_in_its_window.png");
    ASSERT_TRUE(StoreSnapshotAs(0)) << Title();
    m_Server->Watch(); // a step of a run longer than the server's watchdog

    // The panel: the high-pass band switched on (its toggle, the third row) and its frequency slider
    // (the fourth row) dragged from its handle at 20 Hz to the top of its range cut the sine; the
    // EQ's window follows.
    const wxImage eqWindow = Pixels(kEQWindowX, kEQWindowY, 800, 384);
    Mouse(248, PanelRowY(2), "click 1");
    Pause(500);
    Mouse(310, PanelRowY(3), "mousedown 1");
    for (int x = 340; x <= 540; x += 40)
    {
        Pause(150);
        Mouse(x, PanelRowY(3), "");
    }
    Pause(150);
    ASSERT_EQ(tq_test::XdotoolWords("mouseup 1"), 0);
    const double cut = LevelOnceIn(-200, boosted - 6.0);
    EXPECT_LT(cut, boosted - 6.0) << "the high-pass band set in the panel did not sound";
    EXPECT_TRUE(Eventually([&] { return !Same(Pixels(kEQWindowX, kEQWindowY, 800, 384), eqWindow); }, 20))
        << "the EQ's window did not follow the panel";
    Picture("lv2_eq_band_in_the_panel.png");
    ASSERT_TRUE(StoreSnapshotAs(1)) << Title();

    // Recalls while the server streams: rounds of a plain pass (the same menu opened and closed)
    // and of a pass of four recalls, each pass as long as the other. Each recall brings its sound
    // back. On this loaded machine xruns come in bursts, in either kind of pass; a recall that drops
    // out makes one each time, in every round: so in at least one round the recall pass has fewer
    // xruns over its plain pass than the recalls it made.
    const int rounds = 4, recalls = 4;
    int fewestExtra = 1 << 30, plainXruns = 0, recallXruns = 0;
    bool secondWrong = false;
    const auto pass = [&](const std::function<void()>& work)
    {
        const int before = m_Xruns->xruns;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(16);
        work();
        std::this_thread::sleep_until(end);
        return m_Xruns->xruns - before;
    };
    for (int round = 0; round < rounds; ++round)
    {
        m_Server->Watch();
        const int plain = pass(
            [&]
            {
                for (int r = 0; r < recalls; ++r)
                    MenuWalk(kSnapshotsMenuX, kMenuY, 1, "Down Escape");
            });
        const int recalled = pass(
            [&]
            {
                for (int r = 0; r < recalls; r += 2)
                {
                    // The title names the snapshot the recall made current: a recall that did not
                    // happen and a snapshot that holds the wrong sound read apart in it.
                    Recall(false);
                    EXPECT_NEAR(LevelOnceIn(boosted - 1.0, boosted + 1.0, 3), boosted, 1.0)
                        << "snapshot 1, round " << round << ", " << Title();
                    Recall(true);
                    const double level = LevelOnceIn(cut - 1.0, cut + 1.0, 3);
                    if (std::fabs(level - cut) > 1.0)
                    {
                        secondWrong = true;
                        Picture("lv2_recall_" + std::to_string(round) + ".png");
                    }
                    EXPECT_NEAR(level, cut, 1.0) << "snapshot 2, round " << round << ", " << Title();
                }
            });
        std::printf("round %d: %d xruns in the plain pass, %d in the pass with recalls\n", round, plain,
                    recalled);
        fewestExtra = std::min(fewestExtra, recalled - plain);
        plainXruns += plain;
        recallXruns += recalled;
    }
    EXPECT_LT(fewestExtra, recalls) << plainXruns << " xruns in the plain passes, " << recallXruns
                                    << " in the passes with recalls";
    m_Server->Watch();
    // Saved from the File menu's Save Session into the save panel, then the program quits from it.
    const std::string show = m_Folder / "Show.tqdb";
    MenuWalk(kFileMenuX, kMenuY, 1, "Down Down Down Down Down Return");
    const std::string panel = WindowTitled("Save a session name:");
    ASSERT_FALSE(panel.empty());
    // The panel reads its folder before it takes a name.
    Pause(1500);
    ASSERT_EQ(tq_test::Xdotool({"windowfocus", "--sync", panel, "type", "--delay", "30", show}), 0);
    // Return, again while the name's completion pop-up takes it.
    bool saved = false;
    for (int tries = 0; tries < 10 && !saved; ++tries)
    {
        Pause(500);
        Keys(panel, "Return");
        saved = Eventually([&] { return Title().rfind("Zefra Trelliq - Show", 0) == 0; }, 5);
    }
    Picture("lv2_saved.png");
    ASSERT_TRUE(saved) << Title();
    EXPECT_TRUE(tq_test::FileExists(show));
    // When snapshot 2 sounded wrong, the saved rows tell a store that kept snapshot 1's state
    // (the same preset in both) from a recall that did not bring it.
    if (secondWrong)
        std::printf("%s", SnapshotPresets(show).c_str());
    MenuWalk(kFileMenuX, kMenuY, 1, "Down Down Down Down Down Down Down Down Down Return");
    EXPECT_TRUE(Eventually([&] { return !tq_test::StillRunning(m_Child); }, 120))
        << "the program did not quit";
    EXPECT_EQ(tq_test::WaitForExit(m_Child), 0);
    m_Child = -1;

    // A new start on the session: the EQ is back in its slot with its state (the sound of snapshot
    // 2, then snapshot 1's when it is recalled) and its own window opens again.
    CloseClients();
    m_Server->Watch();
    ASSERT_FALSE(StartShown("second", {show}).empty()) << tq_test::ReadFile(m_Folder / "second.out");
    ASSERT_TRUE(Eventually([&] { return Title().rfind("Zefra Trelliq - Show", 0) == 0; }, 60)) << Title();
    ASSERT_TRUE(ConnectClients());
    EXPECT_NEAR(LevelOnceIn(cut - 1.0, cut + 1.0), cut, 1.0) << "the EQ's state did not come back";
    Recall(false);
    EXPECT_NEAR(LevelOnceIn(boosted - 1.0, boosted + 1.0), boosted, 1.0) << "snapshot 1 did not come back";
    MenuWalk(kSlotX, kSlotY, 3, "Down Down Return");
    EXPECT_FALSE(WindowTitled(kEQWindow).empty()) << "the EQ's own window did not open after the new start";
    Picture("lv2_eq_after_a_new_start.png");
    Kill();
}

TEST_F(LV2Program, APlugInThatEndsTheProgramAsItIsFirstMadeIsListedGreyedAtTheNextStart)
{
    // The preferences' device, as in the walk above.
    ASSERT_TRUE(tq_test::TQJackServer::Installed()) << "jackd is not installed (tools/deps installs jackd2)";
    ASSERT_TRUE(StartJack()) << "jackd -d dummy could not be started";
    ASSERT_FALSE(StartShown("first").empty()) << tq_test::ReadFile(m_Folder / "first.out");
    ASSERT_NO_FATAL_FAILURE(AddStereoRack());
    // Insert, Utility (the fourth group), then the test plug-in, after the stock gain.
    MenuWalk(kSlotX, kSlotY, 3, "Down Right Down Down Down Right Down");
    Picture("lv2_abort_in_the_menu.png");
    ASSERT_EQ(tq_test::XdotoolWords("key Return"), 0);
    ASSERT_TRUE(Eventually([&] { return !tq_test::StillRunning(m_Child); }, 60))
        << "the plug-in did not abort";
    tq_test::WaitForExit(m_Child);
    m_Child = -1;

    // The next start skips it: the program comes up, recovers, and the slot menu shows the plug-in
    // greyed with the reason.
    ASSERT_FALSE(StartShown("second").empty()) << tq_test::ReadFile(m_Folder / "second.out");
    const std::string failed = tq_test::ReadFile(m_Folder / "data/Zefra/LV2/lv2-failed");
    EXPECT_NE(failed.find("urn:trelliq:test:abort"), std::string::npos) << failed;
    Pause(1000);
    for (const std::string& id : ShownWindowsOf(m_Child))
        if (id != m_Main)
            tq_test::Xdotool({"windowfocus", "--sync", id, "key", "Return"});
    Pause(1000);
    MenuWalk(kSlotX + 80, kSlotY, 3, "Down Right Down Down Down Right Down");
    Picture("lv2_abort_greyed.png");
    ASSERT_EQ(tq_test::XdotoolWords("key Escape Escape Escape"), 0);
    EXPECT_TRUE(tq_test::StillRunning(m_Child));
    Kill();
}

// x42's limiter reports 64 samples at the server's 48,000 Hz. Two racks of Group 01, which aligns to
// its largest plug-in latency (set in the group dialog opened from the Audio menu): the limiter put
// into the first from the slot menu, each rack's menu shows its 64 samples as the rack's latency, and
// the dialog lists them in Group 01's row, at the session's rate.
TEST_F(LV2Program, TheLimiterInARackOfAGroupShowsInTheRacksLatenciesAndInTheGroupsRow)
{
    ASSERT_TRUE(tq_test::TQJackServer::Installed()) << "jackd is not installed (tools/deps installs jackd2)";
    ASSERT_TRUE(StartJack()) << "jackd -d dummy could not be started";
    WriteScript(std::string(kRecorded) + kLatencyCalls);
    ASSERT_FALSE(StartShown("first").empty()) << tq_test::ReadFile(m_Folder / "first.out");
    ASSERT_NO_FATAL_FAILURE(AddStereoRack());
    ASSERT_NO_FATAL_FAILURE(AddStereoRack(2, kSecondRackAddY));
    Picture("lv2_two_racks.png");
    // Each top bar's group button: Group, then Group 01 after None.
    for (int rack = 0; rack < 2; ++rack)
    {
        MenuWalk(kGroupArrowX, TopBarY(rack), 1, "Down Right Down Return");
        const std::string set = "end TQCSetRackGroup " + std::to_string(rack + 1) + " 0";
        ASSERT_TRUE(Eventually([&] { return Record().find(set) != std::string::npos; })) << Record();
    }
    // Group 01 aligns to its largest plug-in latency: Auto from its row's type button, then Save.
    const std::string dialog = OpenGroupDialog();
    ASSERT_FALSE(dialog.empty()) << "the group dialog did not open";
    const wxPoint corner = Corner(dialog);
    MenuWalk(corner.x + 314, corner.y + 74, 1, "Down Down Return");
    Picture("lv2_group_auto.png");
    Mouse(corner.x + 391, corner.y + 505, "click 1");
    // Align All first, then each group.
    ASSERT_TRUE(
        Eventually([&] { return Record().find("end TQCSetGroupLatencyAlignment 17 ") != std::string::npos; }))
        << Record();
    EXPECT_NE(Record().find("start TQCSetGroupLatencyAlignment 2 - 0 1 0 0"), std::string::npos) << Record();
    ASSERT_TRUE(Eventually([&] { return WindowName(dialog).empty(); }, 20));

    // The latency a rack's menu shows (a right click on its top bar): the rack record it read.
    const auto menuLatency = [&](int rack)
    {
        const size_t from = Record().size();
        MenuWalk(kTopBarX, TopBarY(rack), 3, "");
        int latency = -1;
        for (const RecordedCall& call : CallsAfter(Record(), from, "TQCGetRackInfo"))
            if (FieldOf(call.outs, "index") == rack)
                latency = FieldOf(call.outs, "latency");
        EXPECT_EQ(tq_test::XdotoolWords("key Escape"), 0);
        Pause(300);
        return latency;
    };
    EXPECT_EQ(menuLatency(1), 0) << "the empty racks have a latency";

    // Insert, Dynamics (the first group): after the stock compressor, gate and limiter, x42's mono
    // and stereo limiters.
    MenuWalk(kSlotX, kSlotY, 3, "Down Right Right");
    Picture("lv2_slot_menu_dynamics.png");
    ASSERT_EQ(tq_test::XdotoolWords("key --delay 150 Down Down Down Down Return"), 0);
    for (int rack : {0, 1})
    {
        int latency = -1;
        EXPECT_TRUE(Eventually(
            [&]
            {
                latency = menuLatency(rack);
                return latency == 64;
            },
            60))
            << "rack " << rack + 1 << "'s menu shows " << latency << " samples";
    }
    MenuWalk(kTopBarX, TopBarY(1), 3, "");
    Picture("lv2_aligned_rack_menu.png");
    ASSERT_EQ(tq_test::XdotoolWords("key Escape"), 0);

    // Opened again, the dialog reads Group 01's largest plug-in latency and shows it in the row's
    // unit (samples) at the device's rate.
    const size_t from = Record().size();
    const std::string again = OpenGroupDialog();
    ASSERT_FALSE(again.empty()) << "the group dialog did not open again";
    // Align All first, then each group, each latency converted to its row's unit.
    std::vector<RecordedCall> largest, converted;
    ASSERT_TRUE(Eventually(
        [&]
        {
            const std::string record = Record();
            largest = CallsAfter(record, from, "TQCGetGroupMaxPluginLatency");
            converted = CallsAfter(record, from, "TQCConvertLatencyToRequestedUnit");
            return largest.size() >= 17 && converted.size() >= 17;
        },
        30))
        << Record().substr(from);
    Picture("lv2_group_dialog.png");
    EXPECT_EQ(Words(largest[1].arguments), (std::vector<std::string>{"-", "0", "-"}));
    EXPECT_EQ(Words(largest[1].outs), std::vector<std::string>{"64"});
    // Its 64 samples to the row's samples (engine, from unit, value, to unit, rate, speed of sound).
    const std::vector<std::string> conversion = Words(converted[1].arguments);
    ASSERT_EQ(conversion.size(), 7u) << converted[1].arguments;
    EXPECT_EQ(conversion[1], "0");
    EXPECT_EQ(std::atof(conversion[2].c_str()), 64.0) << converted[1].arguments;
    EXPECT_EQ(conversion[3], "0") << "Group 01's row is not in samples";
    EXPECT_EQ(conversion[4], "48000") << "not at the session's rate";
    EXPECT_EQ(std::atof(converted[1].outs.c_str()), 64.0) << converted[1].outs;
    EXPECT_TRUE(Keys(again, "Escape"));
    EXPECT_TRUE(Eventually([&] { return WindowName(again).empty() || !tq_test::StillRunning(m_Child); }, 20));
    EXPECT_TRUE(tq_test::StillRunning(m_Child));
    Kill();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TQPrivateDisplay display;
    tq_app_test::TQProgramRunTest::ProgramDisplay() = &display;
    return RUN_ALL_TESTS();
}
