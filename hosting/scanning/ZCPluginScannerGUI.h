// ZCPluginScannerGUI: the texts and window options of the folder chooser that the interactive scan
// shows when no plug-ins were found; the chooser itself can be replaced (tests, headless runs).
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZTErr.h"
#include "foundation/files/paths/ZCStPath.h"

#include <functional>

namespace zxZefraV9_7
{

namespace FM
{
class ZCDialogCreationOptions;
struct ZCDialogReply;
} // namespace FM
namespace XML
{
class CXMLElement;
}

class ZCPluginScannerGUI
{
public:
    typedef std::function<ZTErr(const FM::ZCDialogCreationOptions&, FM::ZCDialogReply&)> ZTChooser;

    // The platform's folder chooser.
    ZCPluginScannerGUI();
    virtual ~ZCPluginScannerGUI();

    // The texts of "FolderSelectionDialogTitle", "FolderSelectionDialogMessage" and
    // "PreferencesDialogTitle" among the element's children, each only when present. Returns 0.
    ZTErr GetPrefs(const XML::CXMLElement* prefs);
    const ZCFixedString<63>& GetPreferencesDialogTitle() const { return m_PrefsTitle; }
    const ZCFixedString<63>& GetTitle() const { return m_Title; }
    const ZCFixedString<127>& GetMessage() const { return m_Message; }
    void AttachToFrontWindow() { m_AttachToFrontWindow = true; }
    void CreateTempParentWindow() { m_CreateTempParentWindow = true; }
    void SetParentWindow(void* window)
    {
        m_ParentWindow = window;
        m_HasParentWindow = window != nullptr;
    }
    void SetChooser(ZTChooser chooser) { m_Chooser = std::move(chooser); }

    // The chooser's code when it fails, eUserCanceled when nothing was chosen, else 0 with the folder.
    ZTErr GetPathToPluginFolderFromUser(FM::ZCStPath& out) const;

private:
    ZCFixedString<63> m_Title;
    ZCFixedString<127> m_Message;
    ZCFixedString<63> m_PrefsTitle;
    void* m_ParentWindow;
    bool m_HasParentWindow;
    bool m_AttachToFrontWindow;
    bool m_CreateTempParentWindow;
    ZTChooser m_Chooser;
};

} // namespace zxZefraV9_7
