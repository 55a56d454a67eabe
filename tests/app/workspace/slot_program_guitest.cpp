// The real Trelliq program filled as a new user fills a rack, through its window alone (xdotool's
// mouse and keys on the test's own display): a stereo rack from the add-rack dialog, the stock EQ
// from the slot's pop-up menu, its bell typed in the rack's editor and stored in snapshots, the
// slot's moves, bypass, delete and undo, Show mode's refusals, and the session saved, the program
// quit, started again and the session opened. A 1 kHz sine plays into the loopback device and its
// output is read back through the device's sample files; the pictures stay in the test's folder.
#include "tests/app/support/TQProgramRunTest.h"
#include "tests/support/TQCommandLines.h"
#include "tests/support/TQScreenPixels.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

using tq_test::Eventually;

// The loopback's input: a 1 kHz sine at 48 kHz, 0.25 peak on both channels, 100 whole periods.
constexpr double kPeak = 0.25;
constexpr size_t kLoopFrames = 4800;

// Where the program's window puts things, in its own pixels: the menu bar's titles, and the first
// rack's chain (its slots 80 pixels apart, the editor's rows 20 pixels tall below a 24-pixel title,
// each row's value column from 500).
constexpr int kMenuBarY = 12;
constexpr int kFileMenuX = 18;
constexpr int kAudioMenuX = 154;
constexpr int kSnapshotsMenuX = 222;
constexpr int kChainX = 40;
constexpr int kChainY = 85;
int SlotX(int slot)
{
    return kChainX + slot * 80 + 40;
}
constexpr int kSlotY = kChainY + 48;
constexpr int kValueX = kChainX + 500;
int RowY(int row)
{
    return kChainY + 96 + 24 + row * 20 + 10;
}
// The stock EQ's rows: bell 2's frequency and gain.
constexpr int kBell2Freq = 9;
constexpr int kBell2Gain = 10;

class SlotProgram : public tq_app_test::TQProgramRunTest
{
protected:
    // A user's preferences naming the device a first start takes here (the loopback), so that no
    // first-start dialog comes up; the last session is not reloaded.
    SlotProgram()
        : TQProgramRunTest("tq_slot_program", "<Preferences>\n    <DeviceName>Loopback</DeviceName>\n"
                                              "    <SamplingRate>48000</SamplingRate>\n"
                                              "    <BufferSize>256</BufferSize>\n"
                                              "    <VerboseLog>1</VerboseLog>\n"
                                              "    <LoadLastSession>0</LoadLastSession>\n</Preferences>\n")
    {
    }
    void SetUp() override
    {
        TQProgramRunTest::SetUp();
        if (HasFatalFailure())
            return;
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        std::vector<float> sine(kLoopFrames * 2);
        for (size_t k = 0; k < kLoopFrames; ++k)
            sine[2 * k] = sine[2 * k + 1] = float(kPeak * std::sin(2.0 * M_PI * double(k) / 48.0));
        m_InputRms = 0;
        for (size_t k = 0; k < kLoopFrames; ++k)
            m_InputRms += double(sine[2 * k]) * sine[2 * k];
        m_InputRms = std::sqrt(m_InputRms / double(kLoopFrames));
        tq_test::WriteFile(m_Folder / "sine.raw", std::string(reinterpret_cast<const char*>(sine.data()),
                                                              sine.size() * sizeof(float)));
        // The engine's session calls are recorded.
        WriteScript("TQCCreateRack 100000 return 0\nTQCSaveSession 100000 return 0\n"
                    "TQCLoadSession 100000 return 0\nTQCSetOperationMode 100000 return 0\n");
    }

    // Starts the program with the loopback's sample files and no JACK server looked for.
    pid_t StartWithSound(const std::string& name)
    {
        m_Record = name;
        m_Child = StartProgram(name, m_Script, {},
                               {"TQ_LOOPBACK_INPUT=" + (m_Folder / "sine.raw"),
                                "TQ_LOOPBACK_OUTPUT=" + (m_Folder / "output.raw"), "TQ_NO_JACK=1"});
        return m_Child;
    }
    std::string Output() const { return tq_test::ReadFile(m_Folder / (m_Record + ".out")); }

    std::string Title() const
    {
        const std::vector<std::string> name = WindowName(m_Window);
        return name.empty() ? std::string() : name[0];
    }
    bool TitleHas(const std::string& part) const
    {
        return Eventually([&] { return Title().find(part) != std::string::npos; }, 60);
    }
    // The shown windows of the program titled exactly so.
    std::vector<std::string> Shown(const std::string& title) const
    {
        return tq_test::XdotoolLines({"search", "--all", "--onlyvisible", "--pid", std::to_string(m_Child),
                                      "--name", "^" + title + "$"});
    }
    std::string Await(const std::string& title) const
    {
        std::vector<std::string> found;
        Eventually([&] { return !(found = Shown(title)).empty(); }, 60);
        return found.empty() ? std::string() : found[0];
    }
    // The window's position on the screen.
    static wxPoint Position(const std::string& window)
    {
        for (const std::string& line : WindowGeometry(window))
            if (line.find("Position:") != std::string::npos)
            {
                int x = 0, y = 0;
                if (std::sscanf(line.c_str(), " Position: %d,%d", &x, &y) == 2)
                    return wxPoint(x, y);
            }
        return wxPoint(-1, -1);
    }
    static wxSize Size(const std::string& window)
    {
        for (const std::string& line : WindowGeometry(window))
            if (line.find("Geometry:") != std::string::npos)
            {
                int w = 0, h = 0;
                if (std::sscanf(line.c_str(), " Geometry: %dx%d", &w, &h) == 2)
                    return wxSize(w, h);
            }
        return wxSize(0, 0);
    }

    // The pointer to a point of the window, then xdotool's mouse command there.
    static void Mouse(const std::string& window, int x, int y, const std::string& what)
    {
        ASSERT_EQ(tq_test::XdotoolWords("mousemove --window " + window + " " + std::to_string(x) + " " +
                                        std::to_string(y) + " " + what),
                  0);
    }
    // Keys into the window once it has the focus, one every 250 ms (the main window takes one key
    // per idle pass).
    static void Type(const std::string& window, const std::string& keys)
    {
        ASSERT_EQ(tq_test::XdotoolWords("windowfocus --sync " + window +
                                        " key --clearmodifiers --delay 250 " + keys),
                  0);
    }

    // The pop-up menus of the program shown now (GTK's menus are windows of the program's name).
    std::vector<std::string> Menus() const { return Shown("Trelliq"); }
    // A click that opens a pop-up menu (a right-click on a slot, a click on a menu title); the
    // menu's window once it is up, empty when none came. `hold`: the button is only pressed.
    std::string OpenMenu(int x, int y, int button, bool hold = false)
    {
        Mouse(m_Window, x, y, (hold ? "mousedown " : "click ") + std::to_string(button));
        std::vector<std::string> menus;
        Eventually([&] { return !(menus = Menus()).empty(); }, 60);
        return menus.empty() ? std::string() : menus.back();
    }
    // The keys that walk the open menu to an item and choose it; true once every menu is gone.
    bool Choose(const std::string& menu, const std::string& keys)
    {
        if (menu.empty())
            return false;
        // The pop-up holds the keyboard: the keys go to whatever has the focus.
        EXPECT_EQ(tq_test::XdotoolWords("key --delay 150 " + keys), 0);
        return Eventually([&] { return Menus().empty(); }, 60);
    }
    // The button that opens the menu is held until the keys have chosen: GTK closes a menu at a
    // release later than its timeout after the press that opened it, as on a machine that stalls
    // between the two.
    bool HeldChoose(int x, int y, int button, const std::string& keys)
    {
        const bool chosen = Choose(OpenMenu(x, y, button, true), keys);
        EXPECT_EQ(tq_test::XdotoolWords("mouseup " + std::to_string(button)), 0);
        return chosen;
    }
    bool SlotMenu(int slot, const std::string& keys) { return HeldChoose(SlotX(slot), kSlotY, 3, keys); }
    bool MenuBar(int x, const std::string& keys) { return HeldChoose(x, kMenuBarY, 1, keys); }

    // Presses Return in the dialog (again while it stays, as a panel's entry may take the first).
    bool Confirm(const std::string& title)
    {
        const std::string dialog = Await(title);
        if (dialog.empty())
            return false;
        return Eventually(
            [&]
            {
                tq_test::XdotoolWords("windowfocus --sync " + dialog + " key Return");
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                return Shown(title).empty();
            },
            60);
    }

    // Stores the live state in snapshot `number` (1 to 11) through the Store As dialog.
    void StoreAs(int number, bool fromKey)
    {
        if (fromKey)
            Type(m_Window, "ctrl+shift+s");
        else
            ASSERT_TRUE(MenuBar(kSnapshotsMenuX, "Down Down Return"));
        const std::string dialog = Await("Store Snapshot As");
        ASSERT_FALSE(dialog.empty());
        Mouse(dialog, 40, 20 + (number - 1) * 24, "click 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_TRUE(Confirm("Store Snapshot As"));
        char title[16];
        std::snprintf(title, sizeof title, " - %04d ", number);
        ASSERT_TRUE(TitleHas(title)) << Title();
    }
    // Recalls the previous or the next snapshot from the Snapshots menu.
    void Recall(bool next, int expected)
    {
        ASSERT_TRUE(MenuBar(kSnapshotsMenuX, next ? "Down Down Down Down Return" : "Down Down Down Return"));
        char title[16];
        std::snprintf(title, sizeof title, " - %04d ", expected);
        ASSERT_TRUE(TitleHas(title)) << Title();
    }

    // Types a value into the editor's row: a click on its value, the keys, Return.
    void TypeValue(int row, const std::string& keys)
    {
        Mouse(m_Window, kValueX, RowY(row), "click 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Type(m_Window, keys + " Return");
    }

    // The gain at 1 kHz, in dB, of the loopback's latest output on each channel; -999 without one.
    std::vector<double> Gains() const
    {
        const std::string bytes = tq_test::ReadFile(m_Folder / "output.raw");
        std::vector<float> out(bytes.size() / sizeof(float));
        if (!out.empty())
            std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
        std::vector<double> gains;
        for (size_t channel = 0; channel < 2; ++channel)
        {
            double sum = 0;
            size_t frames = 0;
            for (size_t k = channel; k < out.size(); k += 2, ++frames)
                sum += double(out[k]) * out[k];
            const double rms = frames != 0 ? std::sqrt(sum / double(frames)) : 0.0;
            gains.push_back(rms > 0 ? 20.0 * std::log10(rms / m_InputRms) : -999.0);
        }
        return gains;
    }
    // Both channels come out at that gain within 0.05 dB, on two reads of the output in a row.
    bool Sounds(double gain)
    {
        int inARow = 0;
        return Eventually(
            [&]
            {
                const std::vector<double> g = Gains();
                inARow = std::fabs(g[0] - gain) < 0.05 && std::fabs(g[1] - gain) < 0.05 ? inARow + 1 : 0;
                if (inARow < 2)
                    std::this_thread::sleep_for(std::chrono::milliseconds(150));
                return inARow >= 2;
            },
            60);
    }
    std::string GainText() const
    {
        const std::vector<double> g = Gains();
        return std::to_string(g[0]) + " / " + std::to_string(g[1]) + " dB";
    }

    // The main window as the display shows it, kept under the name in the test's folder.
    wxImage Picture(const std::string& name) const
    {
        const wxPoint at = Position(m_Window);
        wxImage image = tq_gui_test::ScreenPixels(at.x, at.y, 1024, 666);
        image.SaveFile(::testing::TempDir() + "/slot_program_" + name + ".png", wxBITMAP_TYPE_PNG);
        return image;
    }
    // The pixels of a slot's box that stand out from its fill (its name at the top, its bypass mark
    // at the bottom): none in an empty slot.
    static int Marks(const wxImage& image, int slot, bool bottom)
    {
        const int left = kChainX + slot * 80 + 4, top = kChainY + 8 + (bottom ? 52 : 0);
        const int fill = kChainX + slot * 80 + 60, fillY = kChainY + 40;
        int count = 0;
        for (int y = top; y < top + 20; ++y)
            for (int x = left; x < left + 52; ++x)
                count += std::abs(image.GetRed(x, y) - image.GetRed(fill, fillY)) +
                             std::abs(image.GetGreen(x, y) - image.GetGreen(fill, fillY)) +
                             std::abs(image.GetBlue(x, y) - image.GetBlue(fill, fillY)) >
                         150;
        return count;
    }
    // Which slots show a name, "-" for an empty one and "B" for a bypassed one: "--E-----".
    std::string Slots(const std::string& picture) const
    {
        const wxImage image = Picture(picture);
        std::string slots;
        for (int slot = 0; slot < 8; ++slot)
            slots += Marks(image, slot, false) == 0 ? '-' : Marks(image, slot, true) == 0 ? 'E' : 'B';
        return slots;
    }
    bool SlotsAre(const std::string& expected, const std::string& picture) const
    {
        return Eventually([&] { return Slots(picture) == expected; }, 30);
    }

    // A double-click on the slot opens its editor: true once the panel's title row below the slots
    // shows its text.
    bool OpenEditor(int slot) const
    {
        Mouse(m_Window, SlotX(slot), kSlotY, "click --repeat 2 --delay 40 1");
        return Eventually(
            [&]
            {
                const wxImage image = Picture("editor");
                int lit = 0;
                for (int y = kChainY + 96; y < kChainY + 120; ++y)
                    for (int x = kChainX + 4; x < kChainX + 300; ++x)
                        lit += image.GetRed(x, y) > 150 && image.GetGreen(x, y) > 150 &&
                               image.GetBlue(x, y) > 150;
                return lit > 0;
            },
            60);
    }
    // The operation mode switched by its key, once the engine has taken it.
    void SwitchMode(const std::string& key)
    {
        const size_t before = Count(Record(), "end TQCSetOperationMode");
        Type(m_Window, key);
        ASSERT_TRUE(Eventually([&] { return Count(Record(), "end TQCSetOperationMode") > before; }, 60))
            << Record();
    }
    static size_t Count(const std::string& text, const std::string& part)
    {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    // Quits from the File menu's last item; true once the program has ended.
    bool Quit()
    {
        if (!MenuBar(kFileMenuX, "Up Return"))
            return false;
        const bool ended = Eventually([&] { return !tq_test::StillRunning(m_Child); });
        if (ended)
        {
            tq_test::WaitForExit(m_Child);
            m_Child = -1;
        }
        return ended;
    }

    // Quits from the File menu with changes made: the question whether to save them is answered with
    // its default, Yes; true once the program has ended.
    bool QuitSaving()
    {
        // Held while the keys choose, as in HeldChoose.
        Mouse(m_Window, kFileMenuX, kMenuBarY, "mousedown 1");
        Eventually([&] { return !Menus().empty(); }, 60);
        EXPECT_EQ(tq_test::XdotoolWords("key --delay 150 Up Return"), 0);
        EXPECT_EQ(tq_test::XdotoolWords("mouseup 1"), 0);
        const bool ended = Eventually(
            [&]
            {
                for (const std::string& box : Shown("Zefra Trelliq"))
                    tq_test::XdotoolWords("windowfocus --sync " + box + " key Return");
                return !tq_test::StillRunning(m_Child);
            },
            120);
        if (ended)
        {
            tq_test::WaitForExit(m_Child);
            m_Child = -1;
        }
        return ended;
    }

    std::string m_Window;
    double m_InputRms = 1.0;
};

TEST_F(SlotProgram, AStockEQFilledEditedStoredMovedAndSavedThroughTheWindow)
{
    ASSERT_GT(StartWithSound("first"), 0);
    m_Window = MainWindow();
    ASSERT_FALSE(m_Window.empty()) << Output();
    ASSERT_EQ(Title(), "Zefra Trelliq - Untitled");

    // A stereo rack from the add-rack dialog (its type one down from mono), routed by the Audio
    // menu's first item, which asks first: the sine comes through as it went in.
    Type(m_Window, "ctrl+r");
    const std::string add = Await("Add Rack");
    ASSERT_FALSE(add.empty()) << Output();
    Type(add, "Tab Down Return");
    ASSERT_TRUE(Eventually([&] { return Record().find("end TQCCreateRack 1 0") != std::string::npos; }))
        << Record();
    ASSERT_TRUE(MenuBar(kAudioMenuX, "Down Return"));
    ASSERT_TRUE(Confirm("Zefra Trelliq"));
    EXPECT_TRUE(Sounds(0.0)) << GainText();
    EXPECT_TRUE(SlotsAre("--------", "empty_rack"));

    // Right-click on slot 1, Insert > EQ > "EQ — Zefra": the slot shows the name; the EQ is flat.
    ASSERT_TRUE(SlotMenu(0, "Down Right Down Down Right Return"));
    EXPECT_TRUE(SlotsAre("E-------", "slot_row_eq")) << "no name in slot 1";
    EXPECT_TRUE(Sounds(0.0)) << GainText();

    // Its editor from a double-click: bell 2 at 1 kHz and +6 dB typed into their values.
    ASSERT_TRUE(OpenEditor(0));
    TypeValue(kBell2Freq, "1 0 0 0");
    TypeValue(kBell2Gain, "6");
    EXPECT_TRUE(Sounds(6.0)) << GainText();
    Picture("eq_editor");
    StoreAs(1, true);
    if (HasFatalFailure())
        return;

    // Lowered to 0 dB (the keys reach the editor after the store's dialog) and stored as snapshot 2.
    TypeValue(kBell2Gain, "0");
    EXPECT_TRUE(Sounds(0.0)) << GainText();
    StoreAs(2, false);
    if (HasFatalFailure())
        return;

    // Each recall brings its gain back; the editor stays up in rack view.
    Recall(false, 1);
    EXPECT_TRUE(Sounds(6.0)) << GainText();
    Picture("recalled_1");
    Recall(true, 2);
    EXPECT_TRUE(Sounds(0.0)) << GainText();
    Recall(false, 1);
    EXPECT_TRUE(Sounds(6.0)) << GainText();
    if (HasFatalFailure())
        return;

    // Show mode: the menus' Insert and Delete are greyed; clicks on them do nothing, and recall
    // still works.
    SwitchMode("ctrl+alt+s");
    {
        const std::string menu = OpenMenu(SlotX(0), kSlotY, 3);
        ASSERT_FALSE(menu.empty());
        Picture("show_mode_full_slot_menu");
        // Delete is the menu's last item.
        Mouse(menu, Size(menu).GetWidth() / 2, Size(menu).GetHeight() - 16, "click 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_FALSE(Menus().empty()) << "a click on the greyed Delete closed the menu";
        ASSERT_TRUE(Choose(menu, "Escape"));
    }
    EXPECT_TRUE(SlotsAre("E-------", "show_mode_delete_refused"));
    {
        const std::string menu = OpenMenu(SlotX(1), kSlotY, 3);
        ASSERT_FALSE(menu.empty());
        Picture("show_mode_empty_slot_menu");
        // Insert is its first.
        Mouse(menu, Size(menu).GetWidth() / 2, 16, "click 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_TRUE(Choose(menu, "Escape"));
    }
    EXPECT_TRUE(SlotsAre("E-------", "show_mode_insert_refused"));
    EXPECT_TRUE(Sounds(6.0)) << GainText();
    Recall(true, 2);
    EXPECT_TRUE(Sounds(0.0)) << GainText();
    Recall(false, 1);
    EXPECT_TRUE(Sounds(6.0)) << GainText();
    SwitchMode("ctrl+alt+t");
    if (HasFatalFailure())
        return;

    // Two stock gains at 0 dB after it, each from a right-click on the next empty slot, Insert >
    // Utility > "Gain — Zefra": the chain sounds as the EQ alone.
    ASSERT_TRUE(SlotMenu(1, "Down Right Down Down Down Right Return"));
    EXPECT_TRUE(SlotsAre("EE------", "gain_in_slot_2"));
    ASSERT_TRUE(SlotMenu(2, "Down Right Down Down Down Right Return"));
    EXPECT_TRUE(SlotsAre("EEE-----", "gain_in_slot_3"));
    EXPECT_TRUE(Sounds(6.0)) << GainText();

    // Move to > Slot 3 (slot 1 itself greyed, so the sub-menu opens on slot 2): the EQ goes last, the
    // gains move up, and the chain sounds as before.
    ASSERT_TRUE(SlotMenu(0, "Down Down Down Down Down Right Down Return"));
    EXPECT_TRUE(SlotsAre("EEE-----", "moved"));
    EXPECT_TRUE(Sounds(6.0)) << GainText();
    // Bypass of slot 3: the mark, and the sine as it went in, so the EQ is the one in slot 3.
    ASSERT_TRUE(SlotMenu(2, "Down Down Down Return"));
    EXPECT_TRUE(SlotsAre("EEB-----", "bypassed")) << "the EQ not in slot 3";
    EXPECT_TRUE(Sounds(0.0)) << GainText();
    // Delete, the menu's last item: the slot is empty.
    ASSERT_TRUE(SlotMenu(2, "Up Return"));
    EXPECT_TRUE(SlotsAre("EE------", "deleted"));
    EXPECT_TRUE(Sounds(0.0)) << GainText();
    // Undo from the Edit menu's key: the bypassed EQ is back; Bypass again and its bell sounds.
    Type(m_Window, "ctrl+z");
    EXPECT_TRUE(SlotsAre("EEB-----", "undone"));
    ASSERT_TRUE(SlotMenu(2, "Down Down Down Return"));
    EXPECT_TRUE(SlotsAre("EEE-----", "bypass_off"));
    EXPECT_TRUE(Sounds(6.0)) << GainText();

    // Save (the changed snapshot offered to be stored first, the box's default taken): the panel
    // takes the file's path; the title names the session.
    const std::string session = m_Folder / "home/Show.tqdb";
    Type(m_Window, "ctrl+s");
    std::vector<std::string> panels;
    Eventually(
        [&]
        {
            for (const std::string& box : Shown("Zefra Trelliq"))
                tq_test::XdotoolWords("windowfocus --sync " + box + " key Return");
            return !(panels = Shown("Save a session name:")).empty();
        },
        60);
    ASSERT_FALSE(panels.empty());
    const std::string panel = panels[0];
    ASSERT_EQ(tq_test::XdotoolWords("windowfocus --sync " + panel + " type --delay 30 " + session), 0);
    ASSERT_TRUE(Confirm("Save a session name:"));
    ASSERT_TRUE(TitleHas("Zefra Trelliq - Show")) << Title();
    ASSERT_TRUE(Eventually([&] { return Record().find("end TQCSaveSession") != std::string::npos; }))
        << Record();
    ASSERT_TRUE(Quit()) << Output();

    // Started again, the session opened from the Open panel: the EQ in slot 3 with its bell.
    std::remove((m_Folder / "output.raw").c_str());
    ASSERT_GT(StartWithSound("second"), 0);
    m_Window = MainWindow();
    ASSERT_FALSE(m_Window.empty()) << Output();
    ASSERT_TRUE(TitleHas("Zefra Trelliq - Untitled")) << Title();
    Type(m_Window, "ctrl+o");
    const std::string open = Await("Choose a Trelliq Session file to open");
    ASSERT_FALSE(open.empty());
    ASSERT_EQ(tq_test::XdotoolWords("windowfocus --sync " + open + " type --delay 30 " + session), 0);
    ASSERT_TRUE(Confirm("Choose a Trelliq Session file to open"));
    ASSERT_TRUE(TitleHas("Zefra Trelliq - Show")) << Title();
    EXPECT_TRUE(Sounds(6.0)) << GainText();
    ASSERT_TRUE(SlotsAre("EEE-----", "reopened"));
    // The EQ is the plug-in in slot 3: bypassed, the sine comes out as it went in.
    ASSERT_TRUE(SlotMenu(2, "Down Down Down Return"));
    EXPECT_TRUE(SlotsAre("EEB-----", "reopened_bypassed")) << "the EQ not in slot 3";
    EXPECT_TRUE(Sounds(0.0)) << GainText();
    ASSERT_TRUE(SlotMenu(2, "Down Down Down Return"));
    EXPECT_TRUE(Sounds(6.0)) << GainText();
    EXPECT_TRUE(OpenEditor(2));
    Picture("reopened_editor");
    ASSERT_TRUE(QuitSaving()) << Output();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TQPrivateDisplay display;
    tq_app_test::TQProgramRunTest::ProgramDisplay() = &display;
    return RUN_ALL_TESTS();
}
