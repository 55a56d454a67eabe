// TQUndo::UndoData: one payload of an undo command: the state before or after a change, as a
// target (rack index, snapshot number or 1000 for the whole session), a sub-target, an XML element
// and a block of bytes.
#pragma once

#include "foundation/memory/ZCStMemObj.h"
#include "foundation/xml/tree/CXMLElement.h"

namespace TQUndo
{

// The command ids of the engine's undo history.
enum enUndoCommandIDs
{
    eUndoAddRack = 1,
    eUndoDeleteRack = 2,
    eUndoBypassRack = 5,
    eUndoMuteRack = 6,
    eUndoRecallSafeRack = 8,
    eUndoMoveRack = 9,
    eUndoRenameRack = 10,
    eUndoRackChannels = 11,
    eUndoRackGroup = 12,
    eUndoRackMode = 13,
    eUndoActivateRack = 14,
    eUndoRackPreset = 15,
    // The kinds of chain edit a rack-preset command's redo data carries.
    eRackPresetInsert = 16,
    eRackPresetDelete = 17,
    eRackPresetMove = 18,
    eRackPresetLoad = 19,
    eRackPresetReplace = 20,
    eRackPresetEnable = 21,
    eUndoPlugAutomation = 22,
    eUndoHotPlugAutomation = 23,
    eUndoSnapshot = 24,
    eUndoHotSnapshot = 25,
    eUndoBatch = 26
};

// The target of commands that concern the whole session.
constexpr int kSessionTarget = 1000;

struct UndoData
{
    UndoData(int id, int target);
    UndoData(int id, int a, int target);
    UndoData(int id, const zxZefraV9_7::XML::CXMLElement& element, int target);
    UndoData(int id, const zxZefraV9_7::Utils::ZCStMemObj& memory, int target);
    UndoData(int id, const zxZefraV9_7::Utils::ZCStMemObj& memory, int a, int target);
    UndoData(const UndoData& other);
    UndoData& operator=(const UndoData& other);

    int target;
    int subTarget;
    int commandId;
    zxZefraV9_7::XML::CXMLElement element;
    zxZefraV9_7::Utils::ZCStMemObj memory;
};

} // namespace TQUndo
