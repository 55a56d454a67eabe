// The real file panels and cursors on GTK, each test on an Xvfb display of its own: the test drives
// the panel the library shows, and the chosen path must come back in the reply.
#include "platform/gtk/TQGtkDesktop.h"
#include "foundation/dialogs/ZCDialogCreationOptions.h"
#include "foundation/dialogs/ZCDialogReply.h"
#include "foundation/system/desktop/ZUCursors.h"
#include "foundation/dialogs/ZUFileDialogs.h"
#include "foundation/resources/manager/ZUResourceManager.h"

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"
#include "tests/support/TQPrivateDisplay.h"

#include <gtk/gtk.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

using namespace zxZefraV9_7;
using namespace zxZefraV9_7::FM;

namespace
{

// What the test does with the panel once it is on screen.
struct Driver
{
    // The mode picks both the action Poll takes on its first tick and the chooser property it
    // waits for afterwards.
    enum Mode
    {
        kSaveAs,     // types a folder and a name, then saves
        kSelectFile, // selects an existing file, then opens
        kSelectFolder,
        kCancel
    };
    Mode mode = kCancel;
    std::string folder;
    std::string name;
    // The full path the chooser must report before Poll accepts the panel. The tests that confirm
    // a panel compare the reply with the same path.
    std::string expected;
    // What was seen.
    bool shown = false;
    // Set when Poll gave up waiting. It separates a panel that never reached the expected path
    // from one that returned a wrong result.
    bool timedOut = false;
    std::string title;
    GtkFileChooserAction action = GTK_FILE_CHOOSER_ACTION_OPEN;
    int filters = 0;
    bool messageShown = false;
    std::string message;
    bool modal = false;
    GtkWidget* dialog = nullptr;
    int polls = 0;
    bool started = false;
};

// Walks the widget tree from the given widget down and sets messageShown when a label's text
// equals the wanted message exactly. It has the signature of a GtkCallback, so it can hand itself
// to gtk_container_foreach for the children.
void FindLabel(GtkWidget* widget, gpointer data)
{
    Driver* driver = static_cast<Driver*>(data);
    if (GTK_IS_LABEL(widget) && driver->message == gtk_label_get_text(GTK_LABEL(widget)))
        driver->messageShown = true;
    else if (GTK_IS_CONTAINER(widget))
        gtk_container_foreach(GTK_CONTAINER(widget), &FindLabel, data);
}

// Takes over a string that GTK allocated for the caller, copies it and frees it. A null, which the
// chooser returns while nothing is selected, becomes an empty string.
std::string Text(gchar* owned)
{
    std::string text = owned ? owned : "";
    g_free(owned);
    return text;
}

// Runs from a timer inside the dialog's own main loop, because the dialog call does not return to
// the test until the panel is answered. The first tick acts on the chooser, and later ones wait
// until it reports the expected path and then accept.
gboolean Poll(gpointer data)
{
    Driver* d = static_cast<Driver*>(data);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(d->dialog);
    // With a tick every 20 ms, 400 polls are about eight seconds. The cancel response then ends
    // the dialog, so a panel that never gets there fails its test and does not hang it.
    if (++d->polls > 400)
    {
        d->timedOut = true;
        gtk_dialog_response(GTK_DIALOG(d->dialog), GTK_RESPONSE_CANCEL);
        return G_SOURCE_REMOVE;
    }
    // The chooser loads folders asynchronously, so the action and the check of its result must
    // fall in different ticks. The flag also keeps the action from being repeated and restarting
    // the load.
    if (!d->started)
    {
        d->started = true;
        switch (d->mode)
        {
        case Driver::kSaveAs:
            gtk_file_chooser_set_current_folder(chooser, d->folder.c_str());
            gtk_file_chooser_set_current_name(chooser, d->name.c_str());
            break;
        case Driver::kSelectFile:
            gtk_file_chooser_select_filename(chooser, d->expected.c_str());
            break;
        case Driver::kSelectFolder:
            gtk_file_chooser_set_current_folder(chooser, d->expected.c_str());
            break;
        case Driver::kCancel:
            // Nothing has to load for a cancel, so the panel is answered at once and the timer
            // ends.
            gtk_dialog_response(GTK_DIALOG(d->dialog), GTK_RESPONSE_CANCEL);
            return G_SOURCE_REMOVE;
        }
        return G_SOURCE_CONTINUE;
    }
    // In folder mode the first tick moved the chooser into the folder and selected nothing, so the
    // current folder is the value to compare.
    const std::string now = d->mode == Driver::kSelectFolder
                                ? Text(gtk_file_chooser_get_current_folder(chooser))
                                : Text(gtk_file_chooser_get_filename(chooser));
    if (now != d->expected)
        return G_SOURCE_CONTINUE; // the panel is still loading the folder
    // The dialog may be gone once it is answered, so the timer must end here and not touch the
    // widget again.
    gtk_dialog_response(GTK_DIALOG(d->dialog), GTK_RESPONSE_ACCEPT);
    return G_SOURCE_REMOVE;
}

// Called by the desktop with the panel it shows. It notes the panel's properties while the dialog
// still exists, as the tests can look at them only after it has closed, and then starts the timer
// that answers it.
void Shown(void* dialog, void* context)
{
    Driver* d = static_cast<Driver*>(context);
    d->shown = true;
    d->dialog = GTK_WIDGET(dialog);
    d->title = gtk_window_get_title(GTK_WINDOW(dialog));
    d->modal = gtk_window_get_modal(GTK_WINDOW(dialog));
    d->action = gtk_file_chooser_get_action(GTK_FILE_CHOOSER(dialog));
    GSList* filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(dialog));
    d->filters = static_cast<int>(g_slist_length(filters));
    // Only the list cells belong to the caller; the filters stay with the chooser.
    g_slist_free(filters);
    // Skipped without a message, since an empty text would match any empty label.
    if (!d->message.empty())
        FindLabel(gtk_dialog_get_content_area(GTK_DIALOG(dialog)), d);
    g_timeout_add(20, &Poll, d);
}

// GoogleTest builds a new fixture for each test, so display, folder and driver start afresh. The
// display is declared first and is therefore destroyed last.
class Panels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so no test tries to open a
        // panel without a display.
        ASSERT_TRUE(m_Display.ok()) << "Xvfb could not be started";
        ASSERT_TRUE(m_Folder.ok());
        ASSERT_TRUE(tqdesktop::TQGtkDesktop::Instance().IsAvailable());
        tqdesktop::TQGtkDesktop::SetPanelShownHook(&Shown, &m_Driver);
    }
    // The hook keeps the address of this fixture's driver, which ends with the test, so it must be
    // taken out before that.
    void TearDown() override { tqdesktop::TQGtkDesktop::SetPanelShownHook(nullptr, nullptr); }

    TQPrivateDisplay m_Display;
    tq_test::TQTempFolder m_Folder;
    Driver m_Driver;
};

TEST_F(Panels, SavePanelReturnsTheTypedPath)
{
    m_Driver.mode = Driver::kSaveAs;
    m_Driver.folder = m_Folder.path();
    m_Driver.name = "New Show.tqdb";
    m_Driver.expected = m_Folder / "New Show.tqdb";
    m_Driver.message = "Where should the show be saved?";
    ZCDialogCreationOptions options;
    options.m_Title = "Save the show";
    options.m_Message = m_Driver.message.c_str();
    // Differs from the name the driver types, so a reply that merely echoed the suggestion would
    // fail the test.
    options.m_SuggestedFileName = "Untitled.tqdb";
    ZCDialogReply reply;
    EXPECT_EQ(eNoErr, SaveAsDialog(options, reply));
    EXPECT_TRUE(m_Driver.shown);
    EXPECT_FALSE(m_Driver.timedOut);
    EXPECT_EQ("Save the show", m_Driver.title);
    EXPECT_EQ(GTK_FILE_CHOOSER_ACTION_SAVE, m_Driver.action);
    EXPECT_TRUE(m_Driver.messageShown);
    EXPECT_TRUE(m_Driver.modal);
    ASSERT_TRUE(reply.m_Chosen);
    EXPECT_EQ(m_Folder / "New Show.tqdb", reply.m_ChosenPath.c_str());
}

TEST_F(Panels, OpenPanelReturnsTheSelectedFile)
{
    // The file must be there before the panel opens, because the driver selects an existing entry.
    tq_test::WriteFile(m_Folder / "Live.tqdb", "session");
    m_Driver.mode = Driver::kSelectFile;
    m_Driver.expected = m_Folder / "Live.tqdb";
    ZCDialogCreationOptions options;
    options.m_Flags = kDialogNoFolders;
    options.m_FileTypes.emplace_back("Sessions", "tqdb");
    options.m_StartFolder = ZCStPath(m_Folder.path().c_str());
    ZCDialogReply reply;
    EXPECT_EQ(eNoErr, SelectFileSystemObjectDialog(options, reply));
    EXPECT_FALSE(m_Driver.timedOut);
    EXPECT_EQ(GTK_FILE_CHOOSER_ACTION_OPEN, m_Driver.action);
    EXPECT_EQ(1, m_Driver.filters);
    ASSERT_TRUE(reply.m_Chosen);
    EXPECT_EQ(m_Folder / "Live.tqdb", reply.m_ChosenPath.c_str());
}

TEST_F(Panels, FolderChooserReturnsTheFolder)
{
    ::mkdir((m_Folder / "Plug-ins").c_str(), 0755);
    m_Driver.mode = Driver::kSelectFolder;
    m_Driver.expected = m_Folder / "Plug-ins";
    ZCDialogCreationOptions options;
    options.m_Flags = kDialogNoFiles;
    // The panel starts in the parent, so the expected folder can come only from the driver's move.
    options.m_StartFolder = ZCStPath(m_Folder.path().c_str());
    ZCDialogReply reply;
    EXPECT_EQ(eNoErr, SelectFileSystemObjectDialogThreaded(options, reply));
    EXPECT_FALSE(m_Driver.timedOut);
    EXPECT_EQ(GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, m_Driver.action);
    ASSERT_TRUE(reply.m_Chosen);
    EXPECT_EQ(m_Folder / "Plug-ins", reply.m_ChosenPath.c_str());
}

TEST_F(Panels, CancelledPanelLeavesTheReply)
{
    m_Driver.mode = Driver::kCancel;
    ZCDialogCreationOptions options;
    ZCDialogReply reply;
    // The reply gets a path beforehand, so that the checks can tell an untouched reply from one
    // that was cleared.
    reply.m_ChosenPath = ZCStPath(m_Folder.path().c_str());
    EXPECT_EQ(eNoErr, SelectFileSystemObjectDialog(options, reply));
    EXPECT_TRUE(m_Driver.shown);
    EXPECT_FALSE(reply.m_Chosen);
    EXPECT_EQ(m_Folder.path(), reply.m_ChosenPath.c_str());

    // Refused before anything is shown.
    Driver unused;
    // Puts the driver back to its initial state, with shown false. The hook stays valid because
    // the object keeps its address.
    m_Driver = unused;
    options.m_Flags = kDialogNoFiles | kDialogNoFolders;
    EXPECT_EQ(eFMWrongParameters, SelectFileSystemObjectDialog(options, reply));
    EXPECT_FALSE(m_Driver.shown);
}

TEST_F(Panels, PointerCursorsAndScreens)
{
    std::vector<ZURect<short>> screens;
    Utils::GetAllScreensRectsInPixels(screens);
    ASSERT_EQ(1u, screens.size());
    EXPECT_EQ(ZURect<short>(0, 0, 1024, 1280), screens[0]);

    EXPECT_EQ(eNoErr, Utils::InitCursor());
    // The pointer is moved and then read back through the library, so both directions must agree
    // on the coordinates.
    EXPECT_EQ(eNoErr, Utils::MoveCursor(ZCPoint2D<int>(321, 654)));
    ZCPoint2D<int> position;
    EXPECT_EQ(eNoErr, Utils::GetCursorPos(position));
    EXPECT_EQ(ZCPoint2D<int>(321, 654), position);

    // A cursor made from a 'Crsr' image of a bundle, shown over a window.
    const std::string bundle = m_Folder / "Cursors.bundle";
    const std::string crsr = bundle + "/Contents/Resources/Crsr";
    ASSERT_EQ(0, g_mkdir_with_parents(crsr.c_str(), 0755));
    // The image is stored as Crsr/128.png and this list pairs Crsr with .png. Cursor 128 is
    // therefore found below, while 129 has no file and gives null.
    tq_test::WriteFile(bundle + "/Contents/Resources/extensions.txt", "Crsr .png\n");
    GdkPixbuf* image = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 16, 16);
    gdk_pixbuf_fill(image, 0xff0000ff);
    ASSERT_TRUE(gdk_pixbuf_save(image, (crsr + "/128.png").c_str(), "png", nullptr, nullptr));
    g_object_unref(image);
    ASSERT_EQ(eNoErr, RM::Init(RM::eInit_RM, "gui test"));
    ZTResContainerType container = nullptr;
    ASSERT_EQ(eNoErr, RM::OpenResContainer(ZCStPath(bundle.c_str()), ePermRead, container));

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_show(window);
    // Handles the pending events, so the window is on screen before its cursor is set and queried.
    while (gtk_events_pending())
        gtk_main_iteration();
    Utils::ZCCursorClass* cursor = Utils::NewCursor(container, 128, ZCPoint2D<int>(8, 8));
    ASSERT_NE(nullptr, cursor);
    EXPECT_EQ(eNoErr, Utils::SetCursor(cursor));
    EXPECT_EQ(cursor, Utils::GetCurrentCursor());
    // The library's cursor handle is the GdkCursor itself, so the two pointers can be compared
    // directly.
    EXPECT_EQ(static_cast<void*>(cursor),
              static_cast<void*>(gdk_window_get_cursor(gtk_widget_get_window(window))));
    Utils::HideCursor();
    // While hidden, the window carries some other cursor; showing must bring back the very one
    // that was set.
    EXPECT_NE(static_cast<void*>(cursor),
              static_cast<void*>(gdk_window_get_cursor(gtk_widget_get_window(window))));
    Utils::ShowCursor();
    EXPECT_EQ(static_cast<void*>(cursor),
              static_cast<void*>(gdk_window_get_cursor(gtk_widget_get_window(window))));
    // The cursor is taken out of use before it is disposed of, and the container is closed before
    // the resource manager that opened it.
    EXPECT_EQ(eNoErr, Utils::ResetCursor());
    EXPECT_NE(cursor, Utils::GetCurrentCursor());
    EXPECT_EQ(eNoErr, Utils::DisposeCursor(cursor));
    EXPECT_EQ(nullptr, Utils::NewCursor(container, 129, ZCPoint2D<int>(0, 0)));
    gtk_widget_destroy(window);
    RM::CloseResContainer(container);
    RM::Dispose();
}

} // namespace
