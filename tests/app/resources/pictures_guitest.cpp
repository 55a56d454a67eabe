// The compiled-in pictures: every name of the table loads by name as its kind, at its size; names
// that share a picture give the same pixels; the memory files and the catalogue are registered once.
#include "tests/app/TQAppBench.h"

#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/icon.h>
#include <wx/log.h>

#include <cstring>
#include <wx/xrc/xmlres.h>

#include <fstream>
#include <map>
#include <sstream>

namespace
{

// Handed to the main macro at the end of the file. Tests that cannot do without the application's
// resources assert env->ok() before they load anything.
tq_app_test::AppEnvironment* env = nullptr;

// One row of pictures.txt. An empty shared means the picture has a memory file of its own;
// otherwise it names the picture whose pixels this row uses.
struct Picture
{
    std::string name, kind, shared;
    int width = 0, height = 0;
};

// Splits each row at blanks into name, kind, size and look, then optional extras. The look is read
// only to step over it. A file that cannot be opened gives an empty table, which the count in the
// first test catches.
std::vector<Picture> Table()
{
    std::ifstream in(tq_test::SourcePath("app/resources/pictures.txt"));
    std::vector<Picture> pictures;
    for (std::string line; std::getline(in, line);)
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        Picture p;
        std::string size, look;
        fields >> p.name >> p.kind >> size >> look;
        // The words and panels a picture shows are drawn into it, not a name of another picture.
        for (std::string extra; fields >> extra;)
            if (extra.rfind("words", 0) != 0 && extra.rfind("panel:", 0) != 0 && p.shared.empty())
                p.shared = extra;
        // "925x120" gives 925 and 120; a size not written that way leaves the zeros of a new
        // Picture in place.
        std::sscanf(size.c_str(), "%dx%d", &p.width, &p.height);
        pictures.push_back(p);
    }
    return pictures;
}

// Compares the three colour bytes of each pixel; an alpha channel is not looked at. The sizes must
// be compared first, because memcmp takes its length from the first picture alone: 17 by 18 pixels
// make 918 bytes.
bool SamePixels(const wxBitmap& a, const wxBitmap& b)
{
    const wxImage x = a.ConvertToImage(), y = b.ConvertToImage();
    return x.GetSize() == y.GetSize() &&
           std::memcmp(x.GetData(), y.GetData(), size_t(x.GetWidth()) * x.GetHeight() * 3) == 0;
}

TEST(Pictures, EveryNameLoadsAsItsKindAtItsSize)
{
    ASSERT_TRUE(env->ok());
    const std::vector<Picture> table = Table();
    // Fixed on purpose, as are the two counts at the end: 424 bitmaps and 5 icons make the 429
    // rows. A picture added to the table needs these numbers raised with it, and an empty or cut
    // table cannot pass unnoticed.
    ASSERT_EQ(table.size(), 429u);
    int bitmaps = 0, icons = 0;
    for (const Picture& p : table)
    {
        if (p.kind == "icon")
        {
            // An icon is only loaded; its size in the table is not compared.
            const wxIcon icon = wxXmlResource::Get()->LoadIcon(p.name);
            EXPECT_TRUE(icon.IsOk()) << p.name;
            ++icons;
            continue;
        }
        const wxBitmap bitmap = wxXmlResource::Get()->LoadBitmap(p.name);
        // Stops the test here, since the size of a bitmap that did not load says nothing.
        ASSERT_TRUE(bitmap.IsOk()) << p.name;
        EXPECT_EQ(bitmap.GetSize(), wxSize(p.width, p.height)) << p.name;
        ++bitmaps;
    }
    // The total alone would not show a row that changed its kind; these two counts do.
    EXPECT_EQ(bitmaps, 424);
    EXPECT_EQ(icons, 5);
}

// These sizes are written out here rather than read from pictures.txt. A wrong size entered there
// and followed by the picture would pass the test above, but fails this one.
TEST(Pictures, TheLaidOutSizes)
{
    const struct
    {
        const char* name;
        int width, height;
    } rows[] = {{"SplashScreen", 600, 320},
                {"About", 290, 290},
                {"EmptySlot", 925, 120},
                {"RackTopBarBackground", 925, 28},
                {"RackTopBarBackgroundSafe", 925, 27},
                {"InputElement", 40, 120},
                {"LeftRail", 40, 51},
                {"StatusBarBackground", 36, 31},
                {"TrelliqLogo", 116, 31},
                {"ZefraLogo", 31, 31},
                {"CPUGaugeBackground", 36, 18},
                {"RackTopBarGroupNumber0", 126, 18},
                {"RackTopBarGroupNumber16", 126, 18},
                {"RackTopBarTextBox", 153, 18},
                {"RackTopBarOnOff-OffMac", 22, 21},
                {"RackTopBarListenOnMac", 22, 21},
                {"RackTopBarBypassOnPressedMac", 54, 21},
                {"RackTopBarMuteOffMac", 54, 21},
                {"RackTopBarSideChainLabelMac", 64, 18},
                {"RackTopBarSideChainDropDown", 77, 18},
                {"OverviewBackground", 136, 54},
                {"OverviewRackBackgroundGroup1", 128, 15},
                {"SnapPaneTitle", 234, 29},
                {"SnapButtonPaneBackground", 234, 78},
                {"Hot1", 16, 16},
                {"GroupPropBackground", 605, 535},
                {"GroupColor1", 52, 18},
                {"HotPlugWinBackgroundHorz", 657, 117},
                {"HotPlugWinBackgroundVert", 119, 511},
                {"TamselWindowTopBar", 1000, 25},
                {"EscapeFullScreen", 110, 40},
                {"pageScrollUp", 17, 18},
                {"lineScrollUp", 17, 16}};
    for (const auto& row : rows)
        EXPECT_EQ(wxXmlResource::Get()->LoadBitmap(row.name).GetSize(), wxSize(row.width, row.height))
            << row.name;
}

TEST(Pictures, GroupLabelsInTheirGroupsColours)
{
    // The labels are 126 by 18 pixels, so x runs to 125 and y to 17, and row 9 lies at half
    // height. One label stands for no group colour shift at all unless frame and block agree, so
    // both are compared with the same colour.
    const struct
    {
        const char* name;
        wxColour colour;
    } rows[] = {{"RackTopBarGroupNumber0", wxColour(112, 112, 112)},
                {"RackTopBarGroupNumber4", wxColour(255, 104, 104)},
                {"RackTopBarGroupNumber16", wxColour(221, 178, 218)}};
    for (const auto& row : rows)
    {
        const wxImage image = wxXmlResource::Get()->LoadBitmap(row.name).ConvertToImage();
        ASSERT_TRUE(image.IsOk()) << row.name;
        const auto at = [&image](int x, int y)
        { return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)); };
        EXPECT_EQ(at(0, 9), row.colour) << row.name; // the frame
        EXPECT_EQ(at(60, 0), row.colour) << row.name;
        EXPECT_EQ(at(60, 9), wxColour(36, 35, 35)) << row.name; // the interior
        // Columns 105 and 107 lie on either side of the edge between the interior and the block; a
        // block drawn two pixels off to either side fails one of them.
        EXPECT_EQ(at(105, 9), wxColour(36, 35, 35)) << row.name;
        EXPECT_EQ(at(107, 9), row.colour) << row.name; // the block behind the arrow
        EXPECT_EQ(at(124, 9), row.colour) << row.name;
    }
}

TEST(Pictures, SharedPicturesAndCaseSensitiveNames)
{
    // Stays in force to the end of the test, because the lookups at the bottom are meant to fail.
    wxLogNull quiet; // the registry reports the names it lacks
    const auto load = [](const char* name) { return wxXmlResource::Get()->LoadBitmap(name); };
    // In these three pairs both names must load the same pixels, although each is looked up by
    // itself.
    EXPECT_TRUE(SamePixels(load("OverviewInputOff"), load("OverviewInputNoneRecallSafe")));
    EXPECT_TRUE(SamePixels(load("RackTopBarGroupArrow"), load("TQConnectionWndDownArrow")));
    EXPECT_TRUE(SamePixels(load("ConnectionWndCloseBtnDown"), load("SysInventoryClosePushed")));
    // The two names differ only by their prefix but stand for different pictures, so neither may
    // be served for the other.
    EXPECT_FALSE(SamePixels(load("pageScrollUp"), load("TQpageScrollUp")));
    EXPECT_FALSE(SamePixels(load("OverviewInputOn"), load("OverviewInputOff")));
    // The looks tell pressed and unpressed apart.
    EXPECT_FALSE(SamePixels(load("ShowOn"), load("ShowOnPressed")));
    // The same letters as pageScrollUp in another case must find nothing.
    EXPECT_FALSE(load("pagescrollup").IsOk());
    // These two series have no number 0, unlike RackTopBarGroupNumber0, which exists.
    EXPECT_FALSE(load("OverviewRackBackgroundGroup0").IsOk());
    EXPECT_FALSE(load("GroupColor0").IsOk());
}

// Counts the pixels with all three channels at 255. More than ten are wanted, so a few stray white
// pixels do not pass for a word; blended edge pixels of the letters do not count.
TEST(Pictures, PicturesWithWordsShowThemInWhite)
{
    ASSERT_TRUE(env->ok());
    for (const char* name :
         {"ConfigOn", "ShowOn", "RemoteLabel", "CPULabel", "SnapStoreAsOff", "SnapNotesTitle", "GroupSaveUp",
          "GroupCancelDown", "GroupApplyDisabled", "GroupPropBackground"})
    {
        const wxImage image = wxXmlResource::Get()->LoadBitmap(name).ConvertToImage();
        ASSERT_TRUE(image.IsOk()) << name;
        int white = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                white +=
                    image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
        EXPECT_GT(white, 10) << name;
    }
    // The same words on pictures of two looks still tell the looks apart.
    EXPECT_FALSE(SamePixels(wxXmlResource::Get()->LoadBitmap("ConfigOn"),
                            wxXmlResource::Get()->LoadBitmap("ConfigOnPressed")));
}

// Builds the list of expected memory files from the table, opens each one, then holds the list
// against the text of the compiled resource source, and at last runs the initialisation again.
TEST(Pictures, FilesRegisteredOnceAndASecondInitAddsNoHandler)
{
    const std::vector<Picture> table = Table();
    std::map<std::string, std::string> files; // memory-file name -> MIME type
    // A row that shares a picture has no file of its own and is left out; a picture named X of its
    // own gives a name ending in Images_X.png, or .ico for an icon.
    for (const Picture& p : table)
        if (p.shared.empty())
            files["XRC_resource/Trelliq_wxresource.h$Images_" + p.name +
                  (p.kind == "icon" ? ".ico" : ".png")] = p.kind == "icon" ? "" : "image/png";
    files["XRC_resource/Trelliq_wxresource.h$._GUI_Resources_wxTrelliq.xrc"] = "text/xml";
    // 418 pictures and the catalogue. Of the 429 rows, 11 therefore add no file.
    EXPECT_EQ(files.size(), 419u);
    wxFileSystem fs;
    for (const auto& file : files)
    {
        // OpenFile hands over a new object that the caller must delete, hence the unique_ptr.
        std::unique_ptr<wxFSFile> opened(fs.OpenFile("memory:" + file.first));
        ASSERT_TRUE(opened) << file.first;
        // An empty type is guessed from the name when the file is opened: the registration shows it.
        if (!file.second.empty())
        {
            EXPECT_EQ(opened->GetMimeType(), wxString(file.second)) << file.first;
        }
    }
    // The source text shows what an opened file cannot: the type exactly as registered, an empty
    // one included.
    const std::string compiled = tq_test::ReadFile(TQ_COMPILED_PICTURES);
    size_t registrations = 0;
    for (const auto& file : files)
    {
        const std::string line = "XRC_ADD_FILE(wxT(\"" + file.first + "\"), ";
        const size_t at = compiled.find(line);
        ASSERT_NE(at, std::string::npos) << file.first;
        // The search for the type ends with the line, so the type of a later registration cannot
        // satisfy it.
        const size_t end = compiled.find('\n', at);
        EXPECT_NE(compiled.substr(at, end - at).find("wxT(\"" + file.second + "\"));"), std::string::npos)
            << file.first;
        ++registrations;
    }
    size_t lines = 0;
    for (size_t at = compiled.find("    XRC_ADD_FILE("); at != std::string::npos;
         at = compiled.find("    XRC_ADD_FILE(", at + 1))
        ++lines;
    // Each expected file was found at least once; with equal totals there is neither a repeated
    // registration nor one that the table does not know.
    EXPECT_EQ(lines, registrations);
    {
        // The braces limit the silence to the second initialisation; the checks after it log as
        // usual.
        wxLogNull quiet; // the memory files exist already
        InitXmlResource();
    }
    // Still one memory handler: a second one would serve the names twice, and nothing is left of
    // the probe file.
    std::unique_ptr<wxFSFile> dummy(fs.OpenFile("memory:XRC_resource/dummy_file"));
    EXPECT_FALSE(dummy);
    // The pictures must still load after the second initialisation.
    EXPECT_TRUE(wxXmlResource::Get()->LoadBitmap("SplashScreen").IsOk());
}

} // namespace

TQ_MAIN_WITH_APP_ENVIRONMENT(env)
