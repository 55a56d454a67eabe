// zxZefraV9_7_ZXFileManager_GUI_Mac: the controller that configures a file panel from the dialog
// options, runs it modally and fills the reply.
#pragma once

#include "foundation/base/ZTErr.h"

#include <string>

namespace tqdesktop
{
struct TQFilePanel;
}

namespace zxZefraV9_7
{
namespace FM
{
class ZCDialogCreationOptions;
struct ZCDialogReply;
} // namespace FM
} // namespace zxZefraV9_7

class zxZefraV9_7_ZXFileManager_GUI_Mac
{
public:
    zxZefraV9_7_ZXFileManager_GUI_Mac();

    // Keeps the panel (not owned) and configures it from the options. False, with error
    // eFMWrongParameters, without a panel or for an open panel that may choose neither files nor
    // folders.
    bool initWithDialog(tqdesktop::TQFilePanel* dialog,
                        const zxZefraV9_7::FM::ZCDialogCreationOptions& options, zxZefraV9_7::ZTErr& error);
    // Runs the panel on the current desktop and keeps its result. When the user confirmed, the
    // reply's path becomes the chosen one (normalised) and its flag is set when that path is valid;
    // otherwise the reply is left as it was. The panel's result (kPanelConfirmed, kPanelCancelled,
    // kNoDesktop).
    int runModalSavingResultsTo(zxZefraV9_7::FM::ZCDialogReply& reply);
    // One line for debugging: the panel, its kind, start folder, suggested name, parent, result, error.
    std::string description() const;

    tqdesktop::TQFilePanel* dialog() const { return m_Dialog; }
    void setDialog(tqdesktop::TQFilePanel* dialog) { m_Dialog = dialog; }
    int dialogResult() const { return m_DialogResult; }
    void setDialogResult(int result) { m_DialogResult = result; }
    const std::string& suggestedFileName() const { return m_SuggestedFileName; }
    void setSuggestedFileName(const std::string& name) { m_SuggestedFileName = name; }
    // Whether the panel runs over the application's main window.
    bool attachTo() const { return m_AttachTo; }
    void setAttachTo(bool attach) { m_AttachTo = attach; }
    int lastError() const { return m_LastError; }

private:
    tqdesktop::TQFilePanel* m_Dialog;
    int m_DialogResult;
    std::string m_SuggestedFileName;
    bool m_AttachTo;
    int m_LastError;
};
