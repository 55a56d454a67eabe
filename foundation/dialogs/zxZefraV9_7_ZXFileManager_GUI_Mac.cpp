// zxZefraV9_7_ZXFileManager_GUI_Mac: file panels configured from dialog options.
#include "foundation/dialogs/zxZefraV9_7_ZXFileManager_GUI_Mac.h"

#include "platform/gtk/TQDesktop.h"
#include "foundation/dialogs/ZCDialogCreationOptions.h"
#include "foundation/dialogs/ZCDialogReply.h"

#include <sstream>

using namespace zxZefraV9_7;

zxZefraV9_7_ZXFileManager_GUI_Mac::zxZefraV9_7_ZXFileManager_GUI_Mac()
    : m_Dialog(nullptr), m_DialogResult(0), m_AttachTo(false), m_LastError(0)
{
}

bool zxZefraV9_7_ZXFileManager_GUI_Mac::initWithDialog(tqdesktop::TQFilePanel* dialog,
                                                       const FM::ZCDialogCreationOptions& options,
                                                       ZTErr& error)
{
    error = eNoErr;
    m_LastError = 0;
    if (dialog == nullptr)
    {
        error = m_LastError = eFMWrongParameters;
        return false;
    }
    const uint32_t flags = options.m_Flags;
    // Only the pointer is stored, so the panel must stay alive for as long as this controller may
    // run or describe it.
    m_Dialog = dialog;
    dialog->requestAttention = (flags & FM::kDialogRequestAttention) != 0;
    dialog->canCreateFolders = true;
    if (!options.m_Title.empty())
        dialog->title = options.m_Title.c_str();
    if (!options.m_Message.empty())
        dialog->message = options.m_Message.c_str();
    // The name is kept in the controller and reaches the panel only when it is run, so
    // setSuggestedFileName still has an effect after this call.
    if (!options.m_SuggestedFileName.empty())
        m_SuggestedFileName = options.m_SuggestedFileName.c_str();
    if (options.m_StartFolder.IsFolder())
        dialog->startFolder = options.m_StartFolder.c_str();
    // kDialogDetached wins: flags 0x10 turn attaching on, while 0x18 leave m_AttachTo as it was.
    if ((flags & FM::kDialogDetached) == 0 && (flags & FM::kDialogRelativeToMainWindow) != 0)
        m_AttachTo = true;
    // A save panel is done here. The two "may not choose" flags and the file types are not looked
    // at for it, so flags 0x3 fail only for an open panel.
    if (dialog->kind == tqdesktop::TQFilePanel::kSave)
        return true;

    dialog->canChooseFolders = (flags & FM::kDialogNoFolders) == 0;
    dialog->canChooseFiles = (flags & FM::kDialogNoFiles) == 0;
    // The list is rebuilt from the options, so extensions already in the panel do not survive;
    // types without an extension add nothing.
    dialog->allowedExtensions.clear();
    for (const ZCFileType& type : options.m_FileTypes)
        if (!type.GetExtension().empty())
            dialog->allowedExtensions.push_back(type.GetExtension().c_str());
    if (!dialog->canChooseFolders && !dialog->canChooseFiles)
    {
        // Forgetting the panel makes a later run return kNoDesktop instead of showing a panel in
        // which nothing can be chosen. The settings already written to the panel stay.
        m_Dialog = nullptr;
        error = m_LastError = eFMWrongParameters;
        return false;
    }
    return true;
}

int zxZefraV9_7_ZXFileManager_GUI_Mac::runModalSavingResultsTo(FM::ZCDialogReply& reply)
{
    // The result is stored as well as returned, so dialogResult() agrees with what the caller got.
    if (m_Dialog == nullptr)
        return m_DialogResult = tqdesktop::kNoDesktop;
    // Name and parent are copied at the last moment, which lets the setters change them between
    // initWithDialog and the run.
    m_Dialog->suggestedName = m_SuggestedFileName;
    m_Dialog->relativeToMainWindow = m_AttachTo;
    std::string chosen;
    m_DialogResult = tqdesktop::TQDesktop::Current().RunFilePanel(*m_Dialog, chosen);
    if (m_DialogResult == tqdesktop::kPanelConfirmed)
    {
        if (chosen.size() > FM::kMaxPathLength)
            chosen.resize(FM::kMaxPathLength);
        reply.m_ChosenPath = FM::ZCStPath(chosen.c_str());
        // A confirmed panel whose path is not valid leaves the flag false, although
        // kPanelConfirmed is still returned.
        reply.m_Chosen = reply.m_ChosenPath.IsValid();
    }
    return m_DialogResult;
}

std::string zxZefraV9_7_ZXFileManager_GUI_Mac::description() const
{
    std::ostringstream text;
    text << "<zxZefraV9_7_ZXFileManager_GUI_Mac dialog=" << static_cast<const void*>(m_Dialog);
    // Kind and folder are read from the panel itself, so they are left out when there is none, as
    // before initWithDialog or after it failed.
    if (m_Dialog != nullptr)
        text << " class=" << (m_Dialog->kind == tqdesktop::TQFilePanel::kSave ? "SavePanel" : "OpenPanel")
             << " folder=\"" << m_Dialog->startFolder << "\"";
    text << " suggested=\"" << m_SuggestedFileName << "\" attachTo=" << (m_AttachTo ? "main window" : "none")
         << " result=" << m_DialogResult << " error=" << m_LastError << ">";
    return text.str();
}
