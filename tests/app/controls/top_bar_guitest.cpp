// The rack top bar in the main window's stand-in with the real engine (chainer stand-in, the loopback
// device and virtual devices of 8 and 3 inputs): the state buttons clicked with the pointer, the name
// field, the group drop-down and the group-name editor, the rack-view name button, rack switching,
// the wheel, and the side-chain input's menu, labels and listen button. Engine refusals come from the
// interposer, which also records the calls a test names.
#include "app/shell/TrelliqFrm.h"
#include "tests/app/support/TQWorkspaceTest.h"
#include "tests/support/TQXdotool.h"

#include "app/controls/CCustomButton.h"
#include "app/controls/CCustomScrollBar.h"
#include "app/controls/CInPlaceTextEdit.h"
#include "app/controls/CKillFocusInformer.h"
#include "app/controls/CTxtEditHelper.h"
#include "app/base/TQGuiUtilities.h"
#include "app/workspace/CRackWrapperCntBar.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "engineapi/TQTestApi.h"
#include "tests/support/TQDialogSeam.h"

#include <dlfcn.h>
#include <link.h>

#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

using tq_app_test::Pump;
using tq_app_test::PumpUntil;
using tq_interposer::Calls;
using tq_interposer::LoggedTexts;

void Xdo(const std::string& args)
{
    ASSERT_EQ(tq_test::XdotoolWords(args), 0) << args;
}

// A point of a window's client area under the pointer, then xdotool's mouse or key command.
void PointerAt(wxWindow* window, int x, int y, const std::string& then)
{
    const wxPoint at = window->GetScreenPosition() + wxPoint(x, y);
    Xdo("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + then);
}

wxColour PixelOf(wxWindow* window, int x, int y)
{
    const wxImage shot = tq_app_test::Shot(window);
    if (!shot.IsOk() || x >= shot.GetWidth() || y >= shot.GetHeight())
        return wxColour();
    return wxColour(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y));
}

wxColour PictureAt(const char* picture, const wxPoint& at)
{
    const wxImage image = wxXmlResource::Get()->LoadBitmap(picture).ConvertToImage();
    return wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y));
}

// The first point where two pictures of one size differ.
wxPoint Difference(const char* a, const char* b)
{
    const wxImage one = wxXmlResource::Get()->LoadBitmap(a).ConvertToImage();
    const wxImage two = wxXmlResource::Get()->LoadBitmap(b).ConvertToImage();
    for (int y = 0; y < one.GetHeight(); ++y)
        for (int x = 0; x < one.GetWidth(); ++x)
            if (one.GetRed(x, y) != two.GetRed(x, y) || one.GetGreen(x, y) != two.GetGreen(x, y) ||
                one.GetBlue(x, y) != two.GetBlue(x, y))
                return wxPoint(x, y);
    return wxPoint(-1, -1);
}

std::string Rgb(const wxImage& image, int x, int y)
{
    return std::to_string(image.GetRed(x, y)) + "," + std::to_string(image.GetGreen(x, y)) + "," +
           std::to_string(image.GetBlue(x, y));
}

std::string Rgb(const wxColour& c)
{
    return std::to_string(c.Red()) + "," + std::to_string(c.Green()) + "," + std::to_string(c.Blue());
}

bool Logged(const std::string& text)
{
    const std::vector<std::string> logged = LoggedTexts();
    return std::find(logged.begin(), logged.end(), "3 " + text) != logged.end();
}

std::vector<std::string> Labels(wxMenu* menu)
{
    std::vector<std::string> out;
    for (wxMenuItem* item : menu->GetMenuItems())
        out.push_back(item->GetItemLabelText().ToStdString());
    return out;
}

std::vector<int> Ids(wxMenu* menu)
{
    std::vector<int> out;
    for (wxMenuItem* item : menu->GetMenuItems())
        out.push_back(item->GetId());
    return out;
}

// Runs the check while a pop-up menu that the action opens is up, then closes it with Escape.
class WhileMenuOpen : public wxTimer
{
public:
    explicit WhileMenuOpen(std::function<void()> check) : m_Check(std::move(check)) { Start(300); }
    ~WhileMenuOpen() override { Stop(); }
    void Notify() override
    {
        if (m_nTries++ == 0)
            m_Check();
        tq_test::Xdotool({"key", "Escape"});
    }
    int m_nTries = 0;

private:
    std::function<void()> m_Check;
};

class TopBar : public tq_app_test::TQWorkspaceTest
{
protected:
    void TearDown() override
    {
        TQCSetOperationMode(Engine(), 0);
        App().m_nViewMode = TRELLIQVIEW_MODE_NORMAL;
        Xdo("mousemove 1200 700");
        TQWorkspaceTest::TearDown();
    }
    void AddRacks(int count, int mode)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(Container().AddRack(mode, nullptr), 0) << i;
        Pump(100);
    }
    CRackWrapperCntBar& Bar(int slot) const { return *Strip(slot)->GetTopBar(); }
    void* Rack(int slot) const { return Strip(slot)->GetRackHandle(); }
    ZCTQ_RACK_INFO Info(int slot) const
    {
        ZCTQ_RACK_INFO info;
        std::memset(&info, 0, sizeof info);
        EXPECT_EQ(TQCGetRackInfo(Rack(slot), &info), 0);
        return info;
    }
    bool State(int slot, ZCTQ_RACK_STATE which) const
    {
        bool out = false;
        TQCGetRackState(Rack(slot), which, &out);
        return out;
    }
    static void Choose(wxWindow* bar, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(bar);
        bar->GetEventHandler()->ProcessEvent(event);
    }
    static void DoubleClick(wxWindow* window)
    {
        wxMouseEvent event(wxEVT_LEFT_DCLICK);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }
    // Records the calls of the named functions and every log line from now on.
    static void Record(const std::vector<std::string>& functions, const std::string& rules = "")
    {
        std::string script = rules + "\nTQCLogString 100000 return 0\n";
        for (const std::string& f : functions)
            script += f + " * delay 0\n";
        ASSERT_EQ(TQInterposerSetScript(script.c_str()), 0);
    }
};

// Every state button clicked with the pointer: the engine's state and the picture follow each click;
// while the engine refuses, both stay as they were.
TEST_F(TopBar, StateButtonsClickedWithThePointer)
{
    AddRacks(3, 1);
    CRackWrapperCntBar& bar = Bar(1);
    bar.UpdateSideChain(0, true);
    ASSERT_TRUE(bar.GetListenButton()->IsEnabled());
    struct Row
    {
        const char* what;
        CCustomButton* button;
        std::function<bool()> engine;
        const char* function;
        const char *off, *on;
    };
    const Row rows[] = {
        {"on/off", bar.GetOnOffButton(), [&] { return State(1, ZCTQ_RACK_STATE_ACTIVE); }, "TQCSetRackActive",
         "RackTopBarOnOff-OffMac", "RackTopBarOnOff-OnMac"},
        {"bypass", bar.GetBypassButton(), [&] { return State(1, ZCTQ_RACK_STATE_BYPASSED); },
         "TQCSetRackBypass", "RackTopBarBypassOffMac", "RackTopBarBypassOnMac"},
        {"mute", bar.GetMuteButton(), [&] { return State(1, ZCTQ_RACK_STATE_MUTED); }, "TQCSetRackMute",
         "RackTopBarMuteOffMac", "RackTopBarMuteOnMac"},
        {"listen", bar.GetListenButton(), [&] { return Info(1).sideChainListen; }, "TQCSetSideChainListen",
         "RackTopBarListenOffMac", "RackTopBarListenOnMac"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const wxPoint differs = Difference(row.off, row.on);
        ASSERT_GE(differs.x, 0);
        auto shows = [&](bool on)
        {
            const wxColour expected = PictureAt(on ? row.on : row.off, differs);
            PumpUntil([&] { return PixelOf(row.button, differs.x, differs.y) == expected; }, 3000);
            return PixelOf(row.button, differs.x, differs.y) == expected;
        };
        const bool before = row.engine();
        EXPECT_EQ(row.button->GetToggleState(), before);
        // The pointer leaves the button between clicks, so no two make a double click.
        auto click = [&]
        {
            PointerAt(row.button, 5, 5, "click 1");
            Pump(100);
            PointerAt(&bar, 560, 14, "");
        };
        click();
        EXPECT_TRUE(PumpUntil([&] { return row.engine() != before; }));
        EXPECT_EQ(row.button->GetToggleState(), !before);
        EXPECT_TRUE(shows(!before));
        if (std::string(row.what) == "bypass")
            tq_app_test::Shot(&bar).SaveFile(::testing::TempDir() + "/top_bar_bypassed.png",
                                             wxBITMAP_TYPE_PNG);
        Pump(500);
        click();
        EXPECT_TRUE(PumpUntil([&] { return row.engine() == before; }));
        EXPECT_TRUE(shows(before));
        // Refused: the button flips on the click, and the bar puts the engine's state back.
        ASSERT_EQ(TQInterposerSetScript((std::string(row.function) + " * return 1\n").c_str()), 0);
        Pump(500);
        click();
        EXPECT_TRUE(PumpUntil([&] { return Calls(row.function) > 0; }));
        Pump(100);
        EXPECT_EQ(row.engine(), before);
        EXPECT_EQ(row.button->GetToggleState(), before);
        EXPECT_TRUE(shows(before));
        TQInterposerSetScript("");
        Pump(500);
    }
}

// Typed names: trimmed, blanks become "Untitled", at most 63 characters; Return commits through the
// loss of focus it causes, and only through it.
TEST_F(TopBar, NameFieldCommitsTrimmedNames)
{
    AddRacks(2, 1);
    CRackWrapperCntBar& bar = Bar(0);
    CKillFocusInformer* field = bar.GetNameField();
    struct Row
    {
        std::string typed, expected;
    };
    const Row rows[] = {
        {"  Kick  ", "Kick"},
        {"   ", "Untitled"},
        {std::string(70, 'k'), std::string(63, 'k')},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.typed);
        ASSERT_EQ(Strip(0)->RackName("Before", false), 0);
        // The engine's rename notice refreshes the field from the engine's name at a later idle
        // pass; wait for it (seen by its effect) before the field is cleared for typing.
        field->ChangeValue("-");
        ASSERT_TRUE(PumpUntil([&] { return field->GetValue() == "Before"; }));
        field->ChangeValue("");
        PointerAt(field, 20, 6, "click 1");
        ASSERT_TRUE(PumpUntil([&] { return field->HasFocus(); }));
        ASSERT_EQ(tq_test::Xdotool({"type", "--delay", "5", row.typed}), 0) << row.typed;
        Pump(100);
        EXPECT_LE(field->GetValue().length(), 63u);
        EXPECT_EQ(Info(0).name, std::string("Before"));
        Xdo("key Return");
        EXPECT_TRUE(PumpUntil([&] { return Info(0).name == row.expected; })) << Info(0).name;
        EXPECT_FALSE(field->HasFocus());
        EXPECT_EQ(field->GetValue(), wxString(row.expected));
        PointerAt(&bar, 560, 14, "");
    }
    // Names the engine would cut inside a character are cut before it, at a whole character.
    const wxString umlauts(wxUniChar(0xFC), 40);
    field->ChangeValue(umlauts);
    wxCommandEvent commit(wxEVT_CHILD_KILL_FOCUS, CRackWrapperCntBar::ID_NAME);
    bar.GetEventHandler()->ProcessEvent(commit);
    EXPECT_EQ(wxString::FromUTF8(Info(0).name), wxString(wxUniChar(0xFC), 31));
    EXPECT_EQ(field->GetValue(), wxString(wxUniChar(0xFC), 31));
    ASSERT_EQ(Strip(0)->RackName(std::string(63, 'k'), false), 0);
    // Return while the field has no focus: no focus leaves it, nothing is committed.
    field->ChangeValue("Snare");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, CRackWrapperCntBar::ID_NAME);
    enter.SetEventObject(field);
    bar.GetEventHandler()->ProcessEvent(enter);
    Pump(200);
    EXPECT_EQ(Info(0).name, std::string(63, 'k'));
    // A refused name leaves the field with the rack's.
    TQInterposerSetScript("TQCSetRackName * return 1\n");
    wxCommandEvent lost(wxEVT_CHILD_KILL_FOCUS, CRackWrapperCntBar::ID_NAME);
    bar.GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(Info(0).name, std::string(63, 'k'));
    EXPECT_EQ(field->GetValue(), wxString(63, 'k'));
}

// The drop-down's groups with the engine's names and colours; a choice puts the rack into the group
// and shows its name on its background; records that cannot be read give no entry or an empty label.
TEST_F(TopBar, GroupDropDown)
{
    AddRacks(2, 1);
    CRackWrapperCntBar& bar = Bar(0);
    ASSERT_EQ(TQCSetGroupName(Engine(), 4, "R&B"), 0);
    bar.CreateUpdateGroupDrpDnMenu();
    wxMenu* groups = bar.GetDropDownGroupMenu();
    ASSERT_NE(groups, nullptr);
    ASSERT_EQ(groups->GetMenuItemCount(), 17u);
    wxMenuItem* none = groups->FindItemByPosition(0);
    EXPECT_EQ(none->GetId(), 23);
    EXPECT_EQ(none->GetItemLabelText(), "None");
    EXPECT_FALSE(none->GetBitmap().IsOk());
    for (int g = 0; g < 16; ++g)
    {
        SCOPED_TRACE(g);
        ZCTQ_GROUP_INFO info;
        std::memset(&info, 0, sizeof info);
        ASSERT_EQ(TQCGetGroupInfo(Engine(), g, &info), 0);
        for (wxMenuItem* item :
             {groups->FindItemByPosition(size_t(g) + 1), bar.GetWorkspaceMenu()->FindItem(7015 + g)})
        {
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetItemLabelText(), wxString::FromUTF8(info.name));
            const wxImage swatch = item->GetBitmap().ConvertToImage();
            ASSERT_EQ(swatch.GetSize(), wxSize(20, 10));
            EXPECT_EQ(Rgb(swatch, 10, 5), Rgb(TQWxIntToColor(info.colour)));
            EXPECT_EQ(Rgb(swatch, 0, 0), "0,0,0");
            EXPECT_EQ(Rgb(swatch, 19, 9), "0,0,0");
        }
        EXPECT_EQ(groups->FindItemByPosition(size_t(g) + 1)->GetId(), 6999 + g);
    }
    // The drop-down itself: the groups and the dialog's entry.
    EXPECT_EQ(Labels(bar.GetGroupDropDownMenu()),
              (std::vector<std::string>{"Group", "Open Group Properties window..."}));

    // Chosen: the engine's group, the label and the group's background (block at the right end).
    CCustomButton* button = bar.GetGroupButton();
    struct Row
    {
        int id, group;
        const char* label;
        wxColour block;
    };
    const Row rows[] = {
        {6999 + 3, 3, "Group 04", wxColour(255, 104, 104)},
        {6999 + 4, 4, "R&B", wxColour(85, 255, 255)},
        {23, -1, "", wxColour(112, 112, 112)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.label);
        Choose(&bar, row.id);
        EXPECT_EQ(Info(0).group, row.group);
        EXPECT_EQ(button->GetLabel(), row.label);
        PumpUntil([&] { return PixelOf(button, 109, 9) == row.block; }, 3000);
        EXPECT_EQ(PixelOf(button, 109, 9), row.block);
    }
    // A group outside 0-15 shows no group's background.
    for (int group : {-2, 17})
    {
        bar.SetGroupInfo(3, "x");
        bar.SetGroupInfo(group, "Odd");
        PumpUntil([&] { return PixelOf(button, 109, 9) == wxColour(112, 112, 112); }, 3000);
        EXPECT_EQ(PixelOf(button, 109, 9), wxColour(112, 112, 112)) << group;
    }

    // Unreadable while open: that entry's label is empty, and logged.
    Record({}, "TQCGetGroupInfo 1 return 1");
    groups->UpdateUI(&bar);
    EXPECT_EQ(groups->FindItem(6999)->GetItemLabelText().Trim(), "");
    EXPECT_EQ(groups->FindItem(7000)->GetItemLabelText(), "Group 02");
    EXPECT_TRUE(Logged("TQCGetGroupInfo() failed, Failed to get group info"));
    // Unreadable while built: no entry.
    Record({}, "TQCGetGroupInfo 2 return 1");
    bar.CreateUpdateGroupDrpDnMenu();
    EXPECT_EQ(bar.GetDropDownGroupMenu()->GetMenuItemCount(), 16u);
    EXPECT_EQ(bar.GetDropDownGroupMenu()->FindItem(7000), nullptr);
    EXPECT_NE(bar.GetDropDownGroupMenu()->FindItem(6999), nullptr);
}

// The glyph press opens the drop-down: in Show mode "Group" is disabled, the dialog's entry not.
TEST_F(TopBar, GroupDropDownByMode)
{
    AddRacks(1, 1);
    CRackWrapperCntBar& bar = Bar(0);
    for (int mode : {0, 1})
    {
        SCOPED_TRACE(mode);
        ASSERT_EQ(TQCSetOperationMode(Engine(), mode), 0);
        bool groupEnabled = mode != 0, propertiesEnabled = false;
        WhileMenuOpen check(
            [&]
            {
                wxMenu* menu = bar.GetGroupDropDownMenu();
                groupEnabled = menu->FindItemByPosition(0)->IsEnabled();
                propertiesEnabled = menu->IsEnabled(25);
            });
        CCustomButton* button = bar.GetGroupButton();
        PointerAt(button, button->GetSize().GetWidth() - 5, 9, "click 1");
        EXPECT_TRUE(PumpUntil([&] { return check.m_nTries > 0; }));
        Pump(200);
        EXPECT_EQ(groupEnabled, mode == 0);
        EXPECT_TRUE(propertiesEnabled);
        EXPECT_FALSE(button->HasCapture());
        PointerAt(&bar, 560, 14, "");
        Pump(500);
    }
}

// A function of the chainer stand-in that the engine loaded.
void* ShellFunction(const char* name)
{
    std::string path;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out)
        {
            const std::string object = info->dlpi_name != nullptr ? info->dlpi_name : "";
            const std::string tail = "/Contents/MacOS/PluginShell";
            if (object.size() > tail.size() &&
                object.compare(object.size() - tail.size(), tail.size(), tail) == 0)
                *static_cast<std::string*>(out) = object;
            return 0;
        },
        &path);
    void* library = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    return library != nullptr ? dlsym(library, name) : nullptr;
}

// A rack whose plug-ins delay it more than a group's fixed latency keeps its group; a failed check
// changes nothing either.
TEST_F(TopBar, GroupTooShortForTheRackIsRefused)
{
    AddRacks(1, 1);
    typedef int (*Command)(int, const char*, char*, int);
    typedef int (*List)(char*, int);
    auto command = reinterpret_cast<Command>(ShellFunction("PluginShellTest_Command"));
    auto list = reinterpret_cast<List>(ShellFunction("PluginShellTest_ListInstances"));
    ASSERT_NE(command, nullptr);
    ASSERT_NE(list, nullptr);
    char text[8192];
    const int instance = list(text, int(sizeof text)) - 1;
    for (int slot = 0; slot < 4; ++slot)
    {
        char reply[512] = {0};
        ASSERT_EQ(
            command(instance, ("insert " + std::to_string(slot) + " TDLY").c_str(), reply, int(sizeof reply)),
            0)
            << reply;
    }
    ASSERT_TRUE(PumpUntil([&] { return Info(0).latency >= 256; })) << Info(0).latency;
    // Group 6 fixed at 10 samples (tenths of a sample).
    ASSERT_EQ(TQCSetGroupLatencyAlignment(Engine(), 5, 2, 0, 100), 0);
    bool exceeds = false;
    ASSERT_EQ(TQCIsRackLatencyExceedsGroupLatency(Engine(), 0, 5, &exceeds), 0);
    ASSERT_TRUE(exceeds);
    CRackWrapperCntBar& bar = Bar(0);
    Record({"TQCSetRackGroup"}, "TQCIsRackLatencyExceedsGroupLatency 2 return 1");
    // The main frame tells the user.
    TQDialogSeam seam;
    seam.Answer("", wxID_OK);
    Choose(&bar, 6999 + 5);
    EXPECT_EQ(Info(0).group, -1);
    EXPECT_EQ(bar.GetGroupButtonLabel(), "");
    ASSERT_EQ(seam.seen().size(), 1u);
    EXPECT_EQ(seam.seen()[0].text,
              "Cannot assign Rack to group \"Group 06\". Rack latency is higher than the group's latency.");
    // The check fails: logged, nothing changes.
    Choose(&bar, 6999 + 6);
    EXPECT_EQ(Info(0).group, -1);
    EXPECT_TRUE(Logged("TQCIsRackLatencyExceedsGroupLatency() failed, failed to verify rack latency against "
                       "group latency."));
    EXPECT_EQ(Calls("TQCSetRackGroup"), 0);
    // A group without a fixed latency takes the rack.
    Choose(&bar, 6999 + 6);
    EXPECT_EQ(Info(0).group, 6);
    EXPECT_EQ(bar.GetGroupButtonLabel(), "Group 07");
}

// A double click on the group button opens the editor only in Setup mode and for a rack in a group;
// its text renames the group in the engine, and a refusal leaves the label.
TEST_F(TopBar, GroupNameEditor)
{
    AddRacks(2, 1);
    CRackWrapperCntBar& bar = Bar(0);
    CTxtEditHelper* box = bar.GetGroupNameEditor()->GetEditBox();
    ASSERT_NE(box, nullptr);
    struct Row
    {
        const char* what;
        int mode, group;
        const char* refuse;
        bool opens;
        const char* text;
        const char* label;
    };
    const Row rows[] = {
        {"no group", 0, -1, "", false, "", ""},
        {"Show mode", 1, 2, "", false, "", "Group 03"},
        {"renamed", 0, 2, "", true, "  Drums  ", "Drums"},
        {"refused", 0, 2, "TQCSetGroupName * return 1", true, "Horns", "Drums"},
        // Fifteen bytes in the engine: seven two-byte letters.
        {"cut at a letter", 0, 2, "", true,
         "\xc3\x84\xc3\x84\xc3\x84\xc3\x84\xc3\x84\xc3\x84\xc3\x84\xc3\x84\xc3\x84",
         "\xc3\x84\xc3\x84\xc3\x84\xc3\x84\xc3\x84\xc3\x84\xc3\x84"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        Strip(0)->GroupIndex(row.group);
        Strip(1)->GroupIndex(row.group);
        ASSERT_EQ(TQCSetOperationMode(Engine(), row.mode), 0);
        ASSERT_EQ(TQInterposerSetScript(row.refuse), 0);
        DoubleClick(bar.GetGroupButton());
        EXPECT_EQ(box->IsShown(), row.opens);
        if (row.opens)
        {
            EXPECT_EQ(box->GetValue(), bar.GetGroupButtonLabel());
            box->ChangeValue(wxString::FromUTF8(row.text));
            bar.GetGroupNameEditor()->Commit();
            EXPECT_FALSE(box->IsShown());
        }
        // Every rack of the group shows the name.
        EXPECT_EQ(bar.GetGroupButtonLabel(), wxString::FromUTF8(row.label));
        EXPECT_EQ(Bar(1).GetGroupButtonLabel(), wxString::FromUTF8(row.label));
        if (row.group >= 0)
        {
            ZCTQ_GROUP_INFO info;
            std::memset(&info, 0, sizeof info);
            ASSERT_EQ(TQCGetGroupInfo(Engine(), row.group, &info), 0);
            EXPECT_EQ(std::string(info.name), *row.label != '\0' ? row.label : "Group 03");
        }
        TQInterposerSetScript("");
    }
    // With the pointer and the keys: a double click opens the box over the button, Return commits.
    ASSERT_EQ(TQCSetOperationMode(Engine(), 0), 0);
    PointerAt(bar.GetGroupButton(), 30, 9, "click --repeat 2 --delay 60 1");
    ASSERT_TRUE(PumpUntil([&] { return box->IsShown() && box->HasFocus(); }));
    EXPECT_EQ(box->GetPosition(), bar.GetGroupButton()->GetPosition());
    Xdo("type --delay 20 Horns");
    Xdo("key Return");
    EXPECT_TRUE(PumpUntil([&] { return bar.GetGroupButtonLabel() == "Horns"; }));
    EXPECT_EQ(Bar(1).GetGroupButtonLabel(), "Horns");
    ZCTQ_GROUP_INFO info;
    std::memset(&info, 0, sizeof info);
    ASSERT_EQ(TQCGetGroupInfo(Engine(), 2, &info), 0);
    EXPECT_EQ(std::string(info.name), "Horns");
    TQCSetGroupName(Engine(), 2, "Group 03");
}

// In rack view the name is a button: its menu lists the filled slots, another rack is shown through
// the container, its own rack does nothing.
TEST_F(TopBar, RackViewNameButton)
{
    // Two racks and the empty slot after them.
    AddRacks(2, 1);
    ASSERT_EQ(View().GetSlotCount(), 3);
    ASSERT_EQ(Strip(0)->RackName("Kick", false), 0);
    ASSERT_EQ(Strip(1)->RackName("Snare & Hat", false), 0);
    CRackWrapperCntBar& bar = Bar(0);
    bar.OnRackViewModeChange(TRELLIQVIEW_MODE_RACK);
    EXPECT_TRUE(bar.GetRackViewNameButton()->IsShown());
    EXPECT_FALSE(bar.GetNameField()->IsShown());
    EXPECT_EQ(bar.GetRackViewNameButton()->GetLabel(), "Kick");
    bar.CreateRackNameMenu();
    wxMenu* menu = bar.GetRackNamesMenu();
    EXPECT_EQ(Ids(menu), (std::vector<int>{6511, 6512}));
    EXPECT_EQ(Labels(menu), (std::vector<std::string>{"01 Kick", "02 Snare & Hat"}));
    ASSERT_EQ(Strip(1)->RackName("Tom", false), 0);
    menu->UpdateUI(&bar);
    EXPECT_EQ(menu->FindItem(6512)->GetItemLabelText(), "02 Tom");

    std::vector<int> shown;
    Strip(0)->Bind(wxEventTypeTag<wxCommandEvent>(wxEVT_TRELLIQ_ACTION),
                   [&](wxCommandEvent& e)
                   {
                       auto* payload = dynamic_cast<CTrelliqView::CEVT_OBJ*>(e.GetClientObject());
                       if (payload != nullptr && payload->m_nActionCode == TQACTION_SHOW_OTHER_RACK)
                           shown.push_back(payload->m_nValue);
                       else
                           e.Skip();
                   });
    Choose(&bar, 6511);
    EXPECT_TRUE(shown.empty());
    Choose(&bar, 6512);
    EXPECT_EQ(shown, (std::vector<int>{1}));
    EXPECT_FALSE(App().m_bSwitchingRack);
    bar.OnRackViewModeChange(TRELLIQVIEW_MODE_NORMAL);
    EXPECT_FALSE(bar.GetRackViewNameButton()->IsShown());
    EXPECT_TRUE(bar.GetNameField()->IsShown());
    EXPECT_EQ(bar.GetNameField()->GetValue(), "Kick");
}

TEST_F(TopBar, ShowRackWithoutTheFirstEnabledPlugin)
{
    AddRacks(2, 1);
    App().m_nPrevViewMode = TRELLIQVIEW_MODE_OVERVIEW;
    Record({}, "TQCGetFirstEnabledPluginIndex 1 return 1");
    EXPECT_EQ(Bar(0).ShowRack(1), 36);
    EXPECT_TRUE(Logged("Failed to get first enabled plug-in index..."));
    EXPECT_FALSE(App().m_bSwitchingRack);
    EXPECT_EQ(App().m_nPrevViewMode, TRELLIQVIEW_MODE_OVERVIEW);
    EXPECT_FALSE(m_Frame->Frame().IsFrozen());
}

// A wheel turn over the bar moves the normal view by one slot; in rack view, or with nothing to
// scroll, it is dropped.
TEST_F(TopBar, WheelOverTheBar)
{
    AddRacks(10, 1);
    CCustomScrollBar* scroll = m_Frame->Frame().m_pVScrollBar;
    ASSERT_NE(scroll, nullptr);
    auto wheel = [this](int mode)
    {
        App().m_nViewMode = mode;
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.m_wheelRotation = -120;
        event.m_wheelDelta = 120;
        event.m_linesPerAction = 3;
        event.SetEventObject(&Bar(0));
        Bar(0).GetEventHandler()->ProcessEvent(event);
        App().m_nViewMode = TRELLIQVIEW_MODE_NORMAL;
    };
    wheel(TRELLIQVIEW_MODE_NORMAL);
    EXPECT_EQ(scroll->GetPosition(), 1);
    wheel(TRELLIQVIEW_MODE_RACK);
    EXPECT_EQ(scroll->GetPosition(), 1);
}

// The side-chain input on virtual devices of 8 and 3 inputs.
class SideChain : public TopBar
{
protected:
    static void SetUpTestSuite()
    {
        TQTestAddDevices("name=Eight In; inputs=8; outputs=2; rates=48000-48000; frames=64-128; size=64\n"
                         "name=Three In; inputs=3; outputs=2; rates=48000-48000; frames=64-128; size=64\n");
        TQTestFlushDeviceNotifications();
    }
    int UseDevice(const char* name) const { return tq_app_test::UseAudioDevice(Engine(), name); }
    wxString Label(int slot) const { return Bar(slot).GetSideChainButton()->GetLabel(); }
};

TEST_F(SideChain, MenuEntries)
{
    AddRacks(1, 1);
    AddRacks(1, 2);
    const std::string none = "None";
    auto channel = [](int n) { return std::string(6, ' ') + (n < 10 ? " " : "") + std::to_string(n); };
    struct Row
    {
        const char* device;
        int slot;
        std::vector<std::string> labels;
    };
    std::vector<std::string> mono8{none}, stereo8{none};
    for (int i = 1; i <= 8; ++i)
    {
        mono8.push_back(channel(i));
        if (i % 2 == 1)
            stereo8.push_back(std::to_string(i) + "/" + std::to_string(i + 1));
        stereo8.push_back(channel(i));
    }
    const Row rows[] = {
        {"Eight In", 0, mono8},
        {"Eight In", 1, stereo8},
        {"Three In", 1, {none, "1/2", channel(1), channel(2), "3/4", channel(3)}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.device) + " " + std::to_string(row.slot));
        ASSERT_EQ(UseDevice(row.device), 0);
        for (int mode : {0, 1})
        {
            ASSERT_EQ(TQCSetOperationMode(Engine(), mode), 0);
            std::unique_ptr<wxMenu> menu(Bar(row.slot).CreateSideChainMenu());
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(Labels(menu.get()), row.labels);
            std::vector<int> ids(row.labels.size());
            for (size_t i = 0; i < ids.size(); ++i)
                ids[i] = int(6000 + i);
            EXPECT_EQ(Ids(menu.get()), ids);
            for (wxMenuItem* item : menu->GetMenuItems())
                EXPECT_EQ(item->IsEnabled(), mode == 0) << item->GetItemLabelText();
        }
        TQCSetOperationMode(Engine(), 0);
    }
    // A record that cannot be read: no menu, logged.
    const std::pair<const char*, const char*> failures[] = {
        {"TQCGetOperationMode 1 return 1", "Failed to get current Operation Mode"},
        {"TQCGetAudioDeviceInfo 1 return 1", "Failed to get audio device information"},
        {"TQCGetRackInfo 1 return 1", "TQCGetRackInfo failed."},
    };
    for (const auto& [rule, text] : failures)
    {
        SCOPED_TRACE(rule);
        Record({}, rule);
        std::unique_ptr<wxMenu> menu(Bar(0).CreateSideChainMenu());
        EXPECT_EQ(menu, nullptr);
        EXPECT_TRUE(Logged(text));
    }
}

TEST_F(SideChain, ChoicesReachTheEngine)
{
    AddRacks(1, 1);
    AddRacks(1, 2);
    ASSERT_EQ(UseDevice("Eight In"), 0);
    struct Row
    {
        int slot, id;
        const char* label;
        int channel;
        bool mono;
    };
    const Row rows[] = {
        {1, 6003, "In 2", 1, true},
        {1, 6004, "In 3/4", 2, false},
        {1, 6002, "In 1", 0, true},
        {0, 6005, "In 5", 4, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.label);
        CRackWrapperCntBar& bar = Bar(row.slot);
        Choose(&bar, row.id);
        EXPECT_EQ(bar.GetSideChainButton()->GetLabel(), row.label);
        const ZCTQ_RACK_INFO info = Info(row.slot);
        EXPECT_EQ(info.sideChainChannel, row.channel);
        EXPECT_EQ(info.sideChainMono, row.mono);
        EXPECT_TRUE(bar.GetListenButton()->IsEnabled());
    }
    // The engine's pair shown from the engine, nothing sent; -1 changes nothing.
    ASSERT_EQ(TQCSetRackSideChainChannels(Rack(1), 4, false), 0);
    Record({"TQCSetRackSideChainChannels"});
    Bar(1).UpdateSideChain(-2, true);
    EXPECT_EQ(Label(1), "In 5/6");
    Bar(1).UpdateSideChain(-1, true);
    EXPECT_EQ(Label(1), "In 5/6");
    EXPECT_EQ(Calls("TQCSetRackSideChainChannels"), 0);
    Bar(1).UpdateSideChainChannelDisplay(-1, true);
    EXPECT_EQ(Label(1), "None");
    Bar(1).UpdateSideChainChannelDisplay(4, true);
    EXPECT_EQ(Label(1), "In 5/6");

    // The pair 3/4 of a device with 3 inputs names a channel the device lacks: the engine takes it.
    ASSERT_EQ(UseDevice("Three In"), 0);
    Choose(&Bar(1), 6004);
    EXPECT_EQ(Info(1).sideChainChannel, 2);
    EXPECT_EQ(Label(1), "In 3/4");
    // Refused: the label and the listen button follow the input the rack keeps.
    ASSERT_EQ(TQCSetRackSideChainChannels(Rack(1), 0, true), 0);
    Bar(1).UpdateSideChain(-2, true);
    ASSERT_EQ(Label(1), "In 1");
    TQInterposerSetScript("TQCSetRackSideChainChannels * return 1\n");
    Choose(&Bar(1), 6004);
    EXPECT_EQ(Info(1).sideChainChannel, 0);
    EXPECT_EQ(Label(1), "In 1");
    TQInterposerSetScript("");
    ASSERT_EQ(TQCSetRackSideChainChannels(Rack(0), -1, true), 0);
    Bar(0).UpdateSideChainChannelDisplay(-1, true);
    Bar(0).GetListenButton()->Enable(false);
    TQInterposerSetScript("TQCSetRackSideChainChannels * return 1\n");
    Choose(&Bar(0), 6002);
    EXPECT_EQ(Label(0), "None");
    EXPECT_FALSE(Bar(0).GetListenButton()->IsEnabled());
    // An unreadable record changes nothing.
    Record({}, "TQCGetRackInfo 1 return 1");
    Bar(1).UpdateSideChain(1, true);
    EXPECT_EQ(Label(1), "In 1");
    EXPECT_TRUE(Logged("Failed to get Rack information."));
}

// "None" while listening: listening ends in the engine, then the listen button is disabled.
TEST_F(SideChain, NoneEndsListening)
{
    AddRacks(1, 2);
    ASSERT_EQ(UseDevice("Eight In"), 0);
    CRackWrapperCntBar& bar = Bar(0);
    Choose(&bar, 6001);
    ASSERT_EQ(Info(0).sideChainChannel, 0);
    TQWxSendCustomEvent(bar.GetListenButton(), wxEVT_CUSTOMBUTTON_CLICKED, CRackWrapperCntBar::ID_LISTEN,
                        nullptr);
    ASSERT_TRUE(Info(0).sideChainListen);
    ASSERT_TRUE(bar.GetListenButton()->GetToggleState());
    Record({"TQCSetSideChainListen", "TQCSetRackSideChainChannels"});
    Choose(&bar, 6000);
    const ZCTQ_RACK_INFO info = Info(0);
    EXPECT_EQ(info.sideChainChannel, -1);
    EXPECT_FALSE(info.sideChainListen);
    EXPECT_EQ(Label(0), "None");
    EXPECT_FALSE(bar.GetListenButton()->GetToggleState());
    EXPECT_FALSE(bar.GetListenButton()->IsEnabled());
    EXPECT_EQ(Calls("TQCSetSideChainListen"), 1);
}

// The drop-down pressed with the pointer opens the menu of the device's inputs; input 3 chosen with
// the keys reaches the engine and enables the listen button.
TEST_F(SideChain, DropDownChosenWithThePointerAndKeys)
{
    AddRacks(1, 1);
    ASSERT_EQ(UseDevice("Eight In"), 0);
    CRackWrapperCntBar& bar = Bar(0);
    ASSERT_FALSE(bar.GetListenButton()->IsEnabled());
    Record({"TQCGetAudioDeviceInfo"});
    // "None", 1, 2, 3.
    WhileMenuOpen choose([] { tq_test::XdotoolWords("key --delay 40 Down Down Down Down Return"); });
    PointerAt(bar.GetSideChainButton(), 20, 9, "click 1");
    EXPECT_TRUE(PumpUntil([&] { return choose.m_nTries > 0; }));
    EXPECT_TRUE(PumpUntil([&] { return Info(0).sideChainChannel == 2; }));
    EXPECT_EQ(Label(0), "In 3");
    EXPECT_TRUE(bar.GetListenButton()->IsEnabled());
    EXPECT_EQ(Calls("TQCGetAudioDeviceInfo"), 1);
    EXPECT_FALSE(bar.GetSideChainButton()->HasCapture());
}

} // namespace

TQ_MAIN_WITH_APP_ENVIRONMENT(tq_app_test::TQWorkspaceTest::Environment())
