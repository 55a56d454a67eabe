// The impulse-response open panel.
#include "framework/model/services/ZUImpulseResponseDialog.h"

#include "foundation/dialogs/ZCDialogCreationOptions.h"
#include "foundation/dialogs/ZCDialogReply.h"
#include "foundation/dialogs/ZUFileDialogs.h"

namespace zxZefraV9_7
{

// Asks the user for an impulse-response file and returns the chosen path. The options are filled
// first, the dialog runs with them, and its reply decides the result.
ZTErr CustomBrowseIRFile(const char* text, const FM::ZCStPath& startFolder, FM::ZCStPath& out)
{
    const ZCFourCC creator(0x78787878); // 'xxxx'
    FM::ZCDialogCreationOptions options;
    options.m_FileTypes.push_back(ZCFileType("Zefra IR files (*.zir)", "zir", ZCFourCC(0x2E7A6972), creator));
    options.m_FileTypes.push_back(
        ZCFileType("WAV audio files (*.wav)", "wav", ZCFourCC(0x2E776176), creator));
    // A null text becomes an empty one, so the title test below can read its first character.
    const char* message = text != nullptr ? text : "";
    options.m_Message = message;
    options.m_Title = *message != '\0' ? message : "Select Impulse Response";
    options.m_StartFolder = startFolder;
    // Files only, the user's attention asked for, not attached to the main window.
    options.m_Flags = (FM::kDialogNoFolders | FM::kDialogRequestAttention | FM::kDialogDetached) &
                      ~uint32_t(FM::kDialogRelativeToMainWindow);
    FM::ZCDialogReply reply;
    try
    {
        const ZTErr err = FM::SelectFileSystemObjectDialog(options, reply);
        if (err != eNoErr)
            return err;
    }
    catch (...)
    {
        // An exception from the dialog becomes an error code and does not reach the caller.
        return -1;
    }
    // Closing the panel without a choice has its own code, -2, which tells it apart from a
    // failure; out is written only on success.
    if (!reply.m_Chosen)
        return -2;
    out = reply.m_ChosenPath;
    return eNoErr;
}

} // namespace zxZefraV9_7
