// The editor's compiled-in pictures: every catalogue name loads with its size, the program icon as an
// icon, the files registered in catalogue order with the catalogue last, a second registration adds
// no second memory handler; and the about box.
#include "tests/rceditor/dialog/TQEditorBench.h"

#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/icon.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "rceditor/resources/ZCAboutTQRC.h"
#include "tests/support/TQDialogSeam.h"

using namespace tq_editor_test;

namespace
{

// Checks the pictures compiled into the editor against a list written out by hand, and drives the
// about box with real mouse and key input. Catalogue supplies names, files and sizes; one test
// loads them through wxXmlResource, another turns the same list into the expected registrations
// and compares these with the generated source text. FileSystemPeek counts the memory handlers
// around a second InitXmlResource. The tests share this pointer and call ok() through it first, so
// it must be set before they run.
tq_editor_test::EditorEnvironment* gEnv = nullptr;

// One expected picture. A width of 0 marks the icon: it is loaded with LoadIcon, its size is not
// compared, and its file ends in .ico instead of .png.
struct Picture
{
    std::string name;
    std::string file; // without "Images_" and ".png"
    int width, height;
};

// The pictures in catalogue order, each Focus or Pressed partner after its name.
std::vector<Picture> Catalogue()
{
    // The order of the calls below is part of the expectation, because the registration test
    // compares position by position. Moving a line breaks that test even though the pictures still
    // load.
    std::vector<Picture> p;
    auto one = [&](const std::string& n, const std::string& f, int w, int h) { p.push_back({n, f, w, h}); };
    // Adds two entries of the same size: upRack from btn_up_rack, then upRackFocus from
    // btn_up_rack_2. With pressed set, Close from close is followed by ClosePressed from
    // close_down.
    auto pair = [&](const std::string& n, const std::string& f, int w, int h, bool pressed = false)
    {
        one(n, f, w, h);
        one(n + (pressed ? "Pressed" : "Focus"), f + (pressed ? "_down" : "_2"), w, h);
    };
    // Pads file numbers to two digits: hotPlug3 comes from hot_plug_03, while discretePlug3
    // further down takes the bare number, button3.
    auto two = [](int i) { return (i < 10 ? "0" : "") + std::to_string(i); };
    one("TQRCBackground", "remote_window_bg", 754, 576);
    one("TQRCLogo", "remote_header", 254, 15);
    one("MidiDisplayBG", "midi_display_bg", 153, 18);
    pair("Minimize", "minimize", 17, 16, true);
    pair("Close", "close", 17, 16, true);
    one("MIDIPortBackground", "port_bg", 125, 18);
    pair("MIDIPortArrow", "port_arrow", 18, 18, true);
    pair("upRack", "btn_up_rack", 84, 29);
    pair("downRack", "btn_down_rack", 84, 29);
    pair("prevPlug", "btn_prev_plug", 84, 29);
    pair("nextPlug", "btn_next_plug", 84, 29);
    pair("editPlug", "btn_edit", 84, 29);
    for (int i = 1; i <= 8; ++i)
        pair("hotPlug" + std::to_string(i), "hot_plug_" + two(i), 84, 20);
    pair("prevSnapshot", "btn_prev_snapshot", 84, 29);
    pair("nextSnapshot", "btn_next_snapshot", 84, 29);
    for (int i = 1; i <= 8; ++i)
        pair("hotSnapshot" + std::to_string(i), "btn_hot_snap" + two(i), 84, 20);
    pair("rackInGain", "input_gain", 39, 90);
    pair("rackOutGain", "output_gain", 39, 90);
    pair("rackOn", "On", 74, 20);
    pair("rackBypass", "in", 74, 20);
    pair("rackMute", "Mute", 74, 20);
    for (int i = 1; i <= 8; ++i)
        pair("discretePlug" + std::to_string(i), "button" + std::to_string(i), 46, 22);
    for (int i = 1; i <= 8; ++i)
        pair("continuousPlug" + std::to_string(i), "knob" + std::to_string(i), 38, 38);
    pair("prevPage", "prev_page", 84, 22);
    pair("nextPage", "next_page", 84, 22);
    one("allEventBgLeft", "all_value_bg_left", 4, 9);
    one("allEventBgCenter", "value_bg_center", 40, 9);
    one("allEventBgRight", "all_value_bg_right", 4, 9);
    one("editEventBgLeft", "edit_value_bg_left", 4, 9);
    one("editEventBgRight", "edit_value_bg_right", 4, 9);
    one("roundEventBgLeft", "round_value_bg_left", 4, 9);
    one("roundEventBgRight", "round_value_bg_right", 4, 9);
    // Entered with one() because the file is focus_value_bg_left, not the all_value_bg_left_2 that
    // pair() would build.
    one("allEventBgLeftFocus", "focus_value_bg_left", 4, 9);
    one("allEventBgRightFocus", "focus_value_bg_right", 4, 9);
    one("filePathBackground", "file_path_bg", 233, 18);
    pair("exit", "btn_exit", 73, 18);
    pair("new", "btn_new", 73, 18);
    pair("open", "btn_open", 73, 18);
    pair("save", "btn_save", 73, 18);
    pair("saveAs", "btn_save_as", 73, 18);
    one("aboutTQRCEditor", "About", 290, 290);
    one("ZEFRALogo", "tqrc", 0, 0); // the icon
    one("Enable14BitMidi_1", "enable14bit_midi_1", 13, 14);
    one("Enable14BitMidi_2", "enable14bit_midi_2", 13, 14);
    return p;
}

// Derived from wxFileSystem to reach its protected static handler list. The list belongs to the
// process and not to one wxFileSystem object, so counting needs no instance.
struct FileSystemPeek : wxFileSystem
{
    static int MemoryHandlers()
    {
        int count = 0;
        for (wxList::compatibility_iterator node = m_Handlers.GetFirst(); node; node = node->GetNext())
            if (dynamic_cast<wxMemoryFSHandlerBase*>(static_cast<wxFileSystemHandler*>(node->GetData())) !=
                nullptr)
                ++count;
        return count;
    }
};

TEST(Pictures, EveryNameLoadsWithItsSize)
{
    ASSERT_TRUE(gEnv->ok());
    const std::vector<Picture> catalogue = Catalogue();
    ASSERT_EQ(126u, catalogue.size());
    for (const Picture& p : catalogue)
    {
        SCOPED_TRACE(p.name);
        if (p.width == 0)
        {
            const wxIcon icon = wxXmlResource::Get()->LoadIcon(p.name);
            EXPECT_TRUE(icon.IsOk());
            continue;
        }
        const wxBitmap bitmap = wxXmlResource::Get()->LoadBitmap(p.name);
        ASSERT_TRUE(bitmap.IsOk());
        EXPECT_EQ(wxSize(p.width, p.height), wxSize(bitmap.GetWidth(), bitmap.GetHeight()));
    }
    // Focus and pressed looks are drawn apart from their normal ones.
    const wxImage normal = wxXmlResource::Get()->LoadBitmap("upRack").ConvertToImage();
    const wxImage focus = wxXmlResource::Get()->LoadBitmap("upRackFocus").ConvertToImage();
    // 84 x 29 pixels at 3 bytes of RGB are 7308 bytes. The loop above has checked both sizes, so
    // the comparison stays within both buffers.
    EXPECT_NE(0, memcmp(normal.GetData(), focus.GetData(), size_t(84 * 29 * 3)));
}

TEST(Pictures, FilesRegisteredInCatalogueOrderAndOnce)
{
    ASSERT_TRUE(gEnv->ok());
    std::ifstream source(TQ_RCEDITOR_COMPILED_PICTURES);
    std::stringstream text;
    text << source.rdbuf();
    // An unreadable source leaves this empty, so no file is found and the comparison below fails.
    // The string must outlive the regex iterator, which points into it.
    const std::string compiled = text.str();
    // Each file with its MIME type, in the order of registration.
    std::vector<std::string> files;
    // Group 1 is the file name after resource$, group 2 the MIME type, which may be empty. The two
    // identifiers between them are matched but not kept.
    const std::regex added("XRC_ADD_FILE\\(wxT\\(\"XRC_resource/resource\\$([^\"]+)\"\\), [a-z_0-9]+, "
                           "[a-z_0-9]+, wxT\\(\"([^\"]*)\"\\)");
    for (std::sregex_iterator it(compiled.begin(), compiled.end(), added), end; it != end; ++it)
        files.push_back((*it)[1].str() + " " + (*it)[2].str());
    std::vector<std::string> expected;
    // The icon has an empty MIME type, so its line ends in the separating space. With the
    // catalogue added below, 127 lines are expected.
    for (const Picture& p : Catalogue())
        expected.push_back("Images_" + p.file + (p.width == 0 ? ".ico " : ".png image/png"));
    expected.push_back("._Resources_TQRCEditor.xrc text/xml");
    EXPECT_EQ(expected, files);

    wxFileSystem fs;
    std::unique_ptr<wxFSFile> catalogueFile(
        fs.OpenFile("memory:XRC_resource/resource$._Resources_TQRCEditor.xrc"));
    ASSERT_NE(nullptr, catalogueFile);

    const int handlers = FileSystemPeek::MemoryHandlers();
    EXPECT_EQ(1, handlers);
    {
        wxLogNull quiet; // the second load of the catalogue says the files are there already
        InitXmlResource();
    }
    EXPECT_EQ(handlers, FileSystemPeek::MemoryHandlers());
    std::unique_ptr<wxFSFile> probe(fs.OpenFile("memory:XRC_resource/dummy_file"));
    EXPECT_EQ(nullptr, probe);
}

TEST(Pictures, ACatalogueNameThatLoadsNothingGivesAnInvalidBitmap)
{
    ASSERT_TRUE(gEnv->ok());
    wxLogNull quiet;
    EXPECT_FALSE(wxXmlResource::Get()->LoadBitmap("noSuchPicture").IsOk());
}

TEST(AboutBox, ClickOrEscapeEndsIt)
{
    ASSERT_TRUE(gEnv->ok());
    for (const char* how : {"click", "escape"})
    {
        SCOPED_TRACE(how);
        ZCAboutTQRC about(nullptr, 1, wxEmptyString);
        EXPECT_EQ("About Trelliq Remote Control Editor", about.GetTitle());
        wxStaticText* version = dynamic_cast<wxStaticText*>(about.FindWindow("pVersion"));
        ASSERT_NE(nullptr, version);
        EXPECT_EQ("Version: 1.0.0.0", version->GetLabel());
        EXPECT_EQ(1003, version->GetId());
        const std::string action = how;
        // CallAfter just queues the lambda; it runs once ShowModal has its event loop going, when
        // the box can take input. Capturing about by reference works because the box outlives that
        // loop.
        about.CallAfter(
            [&about, action]()
            {
                Pump(200);
                XDo("mousemove " + ScreenPoint(&about, 20, 330));
                Pump(100);
                if (action == "click")
                    XDo("click 1");
                else
                {
                    // The anchors keep the search to windows with exactly this title, and %1 is
                    // the first one found. --sync waits for the focus, since the key goes to the
                    // focused window.
                    XDo({"search", "--name", "^About Trelliq Remote Control Editor$", "windowfocus", "--sync",
                         "%1"});
                    Pump(100);
                    XDo("key Escape");
                }
            });
        EXPECT_EQ(5100, about.ShowModal());
    }
}

} // namespace

TQ_EDITOR_GUITEST_MAIN(gEnv)
