// ZCDialogCreationOptions: how an open or save panel is set up: allowed file types, flags, the
// suggested name, message, title and start folder.
#pragma once

#include "foundation/files/objects/ZCFileType.h"
#include "foundation/base/ZCFixedString.h"
#include "foundation/files/paths/ZCStPath.h"

#include <cstdint>
#include <vector>

namespace zxZefraV9_7
{
namespace FM
{

// Flag bits of the options.
enum : uint32_t
{
    kDialogNoFolders = 0x1,            // folders may not be chosen
    kDialogNoFiles = 0x2,              // files may not be chosen
    kDialogRequestAttention = 0x4,     // ask for the user's attention before the panel is shown
    kDialogDetached = 0x8,             // do not attach the panel to the application's main window
    kDialogRelativeToMainWindow = 0x10 // run it over the main window (ignored with kDialogDetached)
};

class ZCDialogCreationOptions
{
public:
    // Everything empty, flags 0, no parent window.
    ZCDialogCreationOptions();
    ~ZCDialogCreationOptions();

    // Only the extensions are used: the file types an open panel allows.
    std::vector<ZCFileType> m_FileTypes;
    uint32_t m_Flags;
    ZCFixedString<255> m_SuggestedFileName;
    ZCFixedString<127> m_Message;
    ZCFixedString<63> m_Title;
    ZCStPath m_StartFolder;
    // Set by callers together with kDialogDetached; the panels do not read it.
    void* m_ParentWindow;
};

} // namespace FM
} // namespace zxZefraV9_7
