// The rack commands of the undo history: adding and deleting a rack (the GUI creates or deletes it
// from the stored chain preset and rack information) and the generic rack-setting command, which
// hands the rack information before or after to the GUI with its notification reason.
#pragma once

#include "engine/core/undo/ZCUndoCmd.h"

namespace TQUndo
{

class ZCAddRackUndoCmd : public ZCUndoCmd
{
public:
    using ZCUndoCmd::ZCUndoCmd;
    bool Execute(bool redo) override;

protected:
    // Re-creates the rack from the undo data's chain preset and the redo data's rack information.
    bool CreateRackAgain();
    // Asks the GUI to delete the rack the redo data's rack information names.
    bool DeleteRackAgain();
};

class ZCDeleteRackUndoCmd : public ZCAddRackUndoCmd
{
public:
    using ZCAddRackUndoCmd::ZCAddRackUndoCmd;
    bool Execute(bool redo) override;
};

class ZCGenericRackUndoCmd : public ZCUndoCmd
{
public:
    ZCGenericRackUndoCmd(ZCTrelliqCore* engine, ZTUndoNotifyFunc notify, void* context, const UndoData& undo,
                         const UndoData& redo, const char* name, int reason);
    bool Execute(bool redo) override;
    int GetNotificationReason() const { return m_Reason; }

private:
    int m_Reason;
};

} // namespace TQUndo
