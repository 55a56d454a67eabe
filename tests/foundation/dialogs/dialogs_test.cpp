// The file panels' entry points on a recording desktop: how the options set up the panel, the
// refusals, and what reaches the reply.
#include "foundation/dialogs/ZCDialogCreationOptions.h"
#include "foundation/dialogs/ZCDialogReply.h"
#include "foundation/dialogs/ZUFileDialogs.h"
#include "foundation/dialogs/zxZefraV9_7_ZXFileManager_GUI_Mac.h"

#include "tests/foundation/dialogs/TQFakeDesktop.h"

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

using namespace zxZefraV9_7;
using namespace zxZefraV9_7::FM;

namespace
{

TEST(FileDialogs, DefaultOptionsAreEmpty)
{
    ZCDialogCreationOptions options;
    // The list of file types starts empty, so a caller who wants any file has nothing to set.
    EXPECT_TRUE(options.m_FileTypes.empty());
    EXPECT_EQ(0u, options.m_Flags);
    EXPECT_TRUE(options.m_SuggestedFileName.empty() && options.m_Message.empty() && options.m_Title.empty());
    EXPECT_EQ(nullptr, options.m_StartFolder.GetPathRef());
    EXPECT_EQ(nullptr, options.m_ParentWindow);
}

TEST(FileDialogs, OptionsSetUpTheOpenPanel)
{
    tq_test::TQTempFolder folder;
    // The fake has to exist before the dialog call, as its constructor installs it. Its answer
    // stays at cancelled, so this test looks only at what the panel was asked to show.
    TQFakeDesktop desktop;
    ZCDialogCreationOptions options;
    options.m_FileTypes.emplace_back("Sessions", "tqdb", 0x54516462u, 0x54516170u);
    options.m_FileTypes.emplace_back("XML sessions", "tqxs");
    options.m_Flags = kDialogNoFolders | kDialogRequestAttention | kDialogRelativeToMainWindow;
    options.m_Title = "Open a session";
    options.m_Message = "Choose the show to load";
    options.m_SuggestedFileName = "Show.tqdb";
    options.m_StartFolder = ZCStPath(folder.path().c_str());
    ZCDialogReply reply;
    // A cancelled panel is no error. Callers tell it from a choice by m_Chosen.
    EXPECT_EQ(eNoErr, SelectFileSystemObjectDialog(options, reply));
    // Stops the test when no panel was recorded, since the next line reads the first one.
    ASSERT_EQ(1u, desktop.panels.size());
    const tqdesktop::TQFilePanel& panel = desktop.panels[0];
    EXPECT_EQ(tqdesktop::TQFilePanel::kOpen, panel.kind);
    EXPECT_TRUE(panel.canChooseFiles);
    EXPECT_FALSE(panel.canChooseFolders);
    // Only the extensions reach the panel, in the order in which the types were added.
    EXPECT_EQ((std::vector<std::string>{"tqdb", "tqxs"}), panel.allowedExtensions);
    EXPECT_EQ("Open a session", panel.title);
    EXPECT_EQ("Choose the show to load", panel.message);
    EXPECT_EQ("Show.tqdb", panel.suggestedName);
    EXPECT_EQ(folder.path(), panel.startFolder);
    EXPECT_TRUE(panel.requestAttention);
    EXPECT_TRUE(panel.relativeToMainWindow);
    EXPECT_TRUE(panel.canCreateFolders);
    // Cancelled: the reply is untouched.
    EXPECT_FALSE(reply.m_Chosen);
    EXPECT_EQ(nullptr, reply.m_ChosenPath.GetPathRef());
}

// One options object goes through the folder chooser and then the save panel, while the fake keeps
// both recorded panels in call order.
TEST(FileDialogs, FlagsOfTheFolderChooserAndTheSavePanel)
{
    TQFakeDesktop desktop;
    ZCDialogCreationOptions options;
    options.m_Flags = kDialogNoFiles | kDialogDetached | kDialogRelativeToMainWindow;
    options.m_StartFolder = ZCStPath("/no/such/folder/anywhere");
    // The type is there to be dropped: with files excluded, no extension may reach the panel.
    options.m_FileTypes.emplace_back("Ignored for folders", "");
    ZCDialogReply reply;
    // The threaded entry point reaches the same desktop and has recorded its panel by the time it
    // returns, so the checks can follow directly.
    EXPECT_EQ(eNoErr, SelectFileSystemObjectDialogThreaded(options, reply));
    ASSERT_EQ(1u, desktop.panels.size());
    EXPECT_FALSE(desktop.panels[0].canChooseFiles);
    EXPECT_TRUE(desktop.panels[0].canChooseFolders);
    EXPECT_TRUE(desktop.panels[0].allowedExtensions.empty());
    EXPECT_FALSE(desktop.panels[0].relativeToMainWindow); // detached wins
    EXPECT_EQ("", desktop.panels[0].startFolder);         // a missing start folder: the default one

    // With this pair of flags the two select functions refuse to run, as the next test shows, yet
    // SaveAsDialog goes ahead.
    options.m_Flags = kDialogNoFiles | kDialogNoFolders; // a save panel does not care
    options.m_SuggestedFileName = "Untitled.tqdb";
    EXPECT_EQ(eNoErr, SaveAsDialog(options, reply));
    ASSERT_EQ(2u, desktop.panels.size());
    EXPECT_EQ(tqdesktop::TQFilePanel::kSave, desktop.panels[1].kind);
    EXPECT_EQ("Untitled.tqdb", desktop.panels[1].suggestedName);
}

// Two kinds of refusal, each with its own error: flags that leave nothing to choose, and a desktop
// that is not available. In both cases no panel may be recorded and the reply must stay unchosen.
TEST(FileDialogs, RefusalsShowNothing)
{
    TQFakeDesktop desktop;
    ZCDialogCreationOptions options;
    options.m_Flags = kDialogNoFiles | kDialogNoFolders;
    ZCDialogReply reply;
    EXPECT_EQ(eFMWrongParameters, SelectFileSystemObjectDialog(options, reply));
    EXPECT_EQ(eFMWrongParameters, SelectFileSystemObjectDialogThreaded(options, reply));
    EXPECT_TRUE(desktop.panels.empty());

    desktop.available = false;
    // The flags are cleared so that the missing desktop is the only reason left to refuse.
    options.m_Flags = 0;
    EXPECT_EQ(eGenericErr, SelectFileSystemObjectDialog(options, reply));
    EXPECT_EQ(eGenericErr, SaveAsDialog(options, reply));
    EXPECT_TRUE(desktop.panels.empty());
    EXPECT_FALSE(reply.m_Chosen);

    // The controller needs a panel: a null one makes initWithDialog return false and put the
    // reason into the error argument.
    zxZefraV9_7_ZXFileManager_GUI_Mac controller;
    ZTErr error = eNoErr;
    EXPECT_FALSE(controller.initWithDialog(nullptr, options, error));
    EXPECT_EQ(eFMWrongParameters, error);
}

// The path is tidied as text, as none of these folders is created. The double slash becomes one,
// "./" goes, "x/.." cancels out and the closing slash is dropped, which leaves "/sub/Chosen.tqdb"
// below the temporary folder.
TEST(FileDialogs, ConfirmedPathIsNormalisedIntoTheReply)
{
    tq_test::TQTempFolder folder;
    TQFakeDesktop desktop;
    desktop.panelResult = tqdesktop::kPanelConfirmed;
    desktop.chosen = folder.path() + "//sub/./x/../Chosen.tqdb/";
    ZCDialogCreationOptions options;
    ZCDialogReply reply;
    EXPECT_EQ(eNoErr, SaveAsDialog(options, reply));
    EXPECT_TRUE(reply.m_Chosen);
    EXPECT_EQ(folder.path() + "/sub/Chosen.tqdb", reply.m_ChosenPath.c_str());

    // A confirmed panel with a path that is not usable gives no chosen flag.
    desktop.chosen = "relative/path";
    // A new reply, because the first one already has m_Chosen set. The call still returns eNoErr
    // for the relative path, so a caller must look at m_Chosen and not at the error alone before
    // using the path.
    ZCDialogReply bad;
    EXPECT_EQ(eNoErr, SelectFileSystemObjectDialog(options, bad));
    EXPECT_FALSE(bad.m_Chosen);
}

TEST(FileDialogs, ControllerDescription)
{
    TQFakeDesktop desktop;
    tqdesktop::TQFilePanel panel;
    ZCDialogCreationOptions options;
    options.m_SuggestedFileName = "Name.txt";
    zxZefraV9_7_ZXFileManager_GUI_Mac controller;
    ZTErr error = eNoErr;
    // The controller is set up with a panel first and run afterwards; the description is taken
    // last, when there is a result to show.
    ASSERT_TRUE(controller.initWithDialog(&panel, options, error));
    ZCDialogReply reply;
    EXPECT_EQ(tqdesktop::kPanelCancelled, controller.runModalSavingResultsTo(reply));
    std::string text = controller.description();
    // The panel was left as constructed, and such a panel is described as an open panel.
    EXPECT_NE(std::string::npos, text.find("OpenPanel"));
    EXPECT_NE(std::string::npos, text.find("Name.txt"));
    EXPECT_NE(std::string::npos, text.find("result=0"));
}

} // namespace
