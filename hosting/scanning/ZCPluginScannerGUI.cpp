/*
 * Gathers the texts and window choice for a folder dialog, then runs it on request. GetPrefs and
 * the setters only store values; GetPathToPluginFolderFromUser turns them into dialog options and
 * passes these to m_Chooser, so everything has to be set before that call. The chooser's reply
 * becomes either a path or an error code.
 */
#include "hosting/scanning/ZCPluginScannerGUI.h"

#include "foundation/dialogs/ZCDialogCreationOptions.h"
#include "foundation/dialogs/ZCDialogReply.h"
#include "foundation/dialogs/ZUFileDialogs.h"
#include "foundation/xml/tree/ZUXMLSubElements.h"

namespace zxZefraV9_7
{

namespace
{

// Asks for a temporary parent window; the panels here have no such option and ignore it.
const uint32_t kDialogTemporaryParentWindow = 0x20;

// A missing element leaves text unchanged, so an earlier title or message survives preferences
// that do not mention it.
template <typename Text> void ReadText(const XML::CXMLElement* prefs, const char* name, Text& text)
{
    if (const XML::CXMLElement* element = XML::SubElement(prefs, name))
        text = element->GetText();
}

} // namespace

ZCPluginScannerGUI::ZCPluginScannerGUI()
    : m_ParentWindow(nullptr), m_HasParentWindow(false), m_AttachToFrontWindow(false),
      m_CreateTempParentWindow(false), m_Chooser(&FM::SelectFileSystemObjectDialog)
{
}

ZCPluginScannerGUI::~ZCPluginScannerGUI() = default;

ZTErr ZCPluginScannerGUI::GetPrefs(const XML::CXMLElement* prefs)
{
    ReadText(prefs, "FolderSelectionDialogTitle", m_Title);
    ReadText(prefs, "FolderSelectionDialogMessage", m_Message);
    ReadText(prefs, "PreferencesDialogTitle", m_PrefsTitle);
    return eNoErr;
}

ZTErr ZCPluginScannerGUI::GetPathToPluginFolderFromUser(FM::ZCStPath& out) const
{
    FM::ZCDialogCreationOptions options;
    options.m_Title = m_Title;
    options.m_Message = m_Message;
    options.m_Flags = FM::kDialogNoFiles | FM::kDialogRequestAttention;
    // One window mode is applied at most: the front window beats the temporary parent, which beats
    // an explicit parent window.
    if (m_AttachToFrontWindow)
        options.m_Flags |= FM::kDialogRelativeToMainWindow;
    else if (m_CreateTempParentWindow)
        options.m_Flags |= kDialogTemporaryParentWindow;
    else if (m_HasParentWindow)
    {
        options.m_Flags |= FM::kDialogDetached;
        options.m_ParentWindow = m_ParentWindow;
    }
    FM::ZCDialogReply reply;
    const ZTErr err = m_Chooser(options, reply);
    if (err != eNoErr)
        return err;
    // A chooser may succeed without a choice. That becomes eUserCanceled, and out keeps its old
    // value.
    if (!reply.m_Chosen)
        return eUserCanceled;
    out = reply.m_ChosenPath;
    return eNoErr;
}

} // namespace zxZefraV9_7
