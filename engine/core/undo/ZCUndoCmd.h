// TQUndo::ZCUndoCmd: an undo command of the engine: the notification function and context of the GUI,
// the engine, and the payloads before (undo data) and after (redo data) the change. Most commands
// hand a payload to the GUI, which repeats the change through the ordinary API.
#pragma once

#include "engine/core/undo/Command.h"
#include "engine/core/undo/UndoData.h"

class ZCTrelliqCore;

namespace TQUndo
{

// The GUI's notification function: (sender, context, reason, data).
typedef unsigned (*ZTUndoNotifyFunc)(void* sender, void* context, int reason, void* data);

class ZCUndoCmd : public Command
{
public:
    ZCUndoCmd(ZCTrelliqCore* engine, ZTUndoNotifyFunc notify, void* context, const UndoData& undo,
              const UndoData& redo, const char* name);
    ~ZCUndoCmd() override;

    // The command of the undo data's id, or null for an id without a class (nothing to free then).
    static ZCUndoCmd* CreateCommand(ZCTrelliqCore* engine, ZTUndoNotifyFunc notify, void* context,
                                    const UndoData& undo, const UndoData& redo, const char* name);
    // The name a command of that id takes, the given one for ids named by their creator.
    static const char* NameForId(int id, const char* given);

    const UndoData& GetUndoData() const { return m_UndoData; }
    const UndoData& GetRedoData() const { return m_RedoData; }

protected:
    // The notification function with no sender.
    unsigned DoCallback(int reason, void* data);
    // With confirm first set, whether the engine lets the rack content change (action 7, no rack).
    bool Confirmed(int action = 7);

    ZTUndoNotifyFunc m_Notify;
    void* m_Context;
    ZCTrelliqCore* m_Engine;
    UndoData m_UndoData;
    UndoData m_RedoData;
};

} // namespace TQUndo
