// The modal open and save panels: set up from dialog options, they return the chosen path in a reply.
#pragma once

#include "foundation/base/ZTErr.h"

namespace zxZefraV9_7
{
namespace FM
{

class ZCDialogCreationOptions;
struct ZCDialogReply;

// Run a save panel or an open panel modally on the calling thread. 0 whatever the user chose (the
// reply tells whether a path was chosen; a cancelled panel leaves it as it was); -1 without a desktop;
// eFMWrongParameters for an open panel that may choose neither files nor folders (nothing is shown).
ZTErr SaveAsDialog(const ZCDialogCreationOptions& options, ZCDialogReply& reply);
ZTErr SelectFileSystemObjectDialog(const ZCDialogCreationOptions& options, ZCDialogReply& reply);
// The same run once inside an operation on the calling thread, waited for by looking at it every 10 ms.
ZTErr SelectFileSystemObjectDialogThreaded(const ZCDialogCreationOptions& options, ZCDialogReply& reply);

} // namespace FM
} // namespace zxZefraV9_7
