// The undo manager's flat interface.
#include "framework/model/undo/ZUUndoAPI.h"

#include "framework/model/undo/ZCUndoManager.h"
#include "framework/model/undo/ZUUndoCommandNames.h"

#include "foundation/base/ZTErr.h"

#include <new>

using zxZefraV9_7::ZCFixedString;

namespace zxUndo
{
namespace API
{

namespace
{
// Puts free functions over an undo manager that callers hold only as a pointer.
// CreateDefaultUndoManager makes the object and DisposeUndoManager deletes it; the functions in
// between test the handle for null and then forward to the manager, so the undo and redo stacks
// live there and nothing is stored here. With a null handle the status functions return
// kNullManager, while the queries that have no status answer false or 0. Name lookups by position
// also compare the position with the stack size before they ask the manager.
const int32_t kNullManager = zxZefraV9_7::eMemNullPointer;
const int32_t kOutOfRange = zxZefraV9_7::eMemAddressSpaceError;
// The largest value a uint16_t holds, which is the type SetUndoLevel casts to.
const uint64_t kMaxUndoLevel = 65535;
} // namespace

int32_t CreateDefaultUndoManager(ZTUndoManagerType& out)
{
    // The nothrow form gives a null pointer when memory runs out, so the failure reaches the
    // caller as a status and out is null.
    out = new (std::nothrow) ZCUndoManager();
    return out != nullptr ? 0 : zxZefraV9_7::eMemNewFailed;
}

int32_t DisposeUndoManager(ZTUndoManagerType& manager)
{
    if (manager == nullptr)
        return kNullManager;
    delete manager;
    // Clearing the caller's variable makes a second dispose through it return kNullManager instead
    // of deleting twice. Other copies of the handle are not cleared and must not be used
    // afterwards.
    manager = nullptr;
    return 0;
}

int32_t SetUndoLevel(ZTUndoManagerType manager, uint64_t level)
{
    if (manager == nullptr)
        return kNullManager;
    // The clamp has to come before the cast: 65536 cast directly would wrap to 0 and switch undo
    // off, and 70000 would become 4464.
    manager->setUndoLevel(static_cast<uint16_t>(level > kMaxUndoLevel ? kMaxUndoLevel : level));
    return 0;
}

int32_t GetUndoLevel(ZTUndoManagerType manager, uint64_t& level)
{
    if (manager == nullptr)
    {
        // The output is set on failure too, so a caller that ignores the status still reads a
        // defined level.
        level = 1;
        return kNullManager;
    }
    level = manager->getUndoLevel();
    return 0;
}

bool CanUndo(ZTUndoManagerType manager)
{
    return manager != nullptr && manager->CanUndo();
}

bool CanRedo(ZTUndoManagerType manager)
{
    return manager != nullptr && manager->CanRedo();
}

unsigned long GetUndoStackSize(ZTUndoManagerType manager)
{
    return manager != nullptr ? manager->GetUndoStackSize() : 0;
}

unsigned long GetRedoStackSize(ZTUndoManagerType manager)
{
    return manager != nullptr ? manager->GetRedoStackSize() : 0;
}

int32_t GetUndoCommandName(ZTUndoManagerType manager, unsigned long position, ZCFixedString<255>& out)
{
    if (manager == nullptr)
        return kNullManager;
    // Positions count from 0: a stack of 3 accepts 0 to 2, and an empty stack rejects every
    // position.
    if (position >= manager->GetUndoStackSize())
        return kOutOfRange;
    out = manager->GetUndoCommandName(position);
    return 0;
}

int32_t GetRedoCommandName(ZTUndoManagerType manager, unsigned long position, ZCFixedString<255>& out)
{
    if (manager == nullptr)
        return kNullManager;
    // Tested against the redo stack, whose size is separate from that of the undo stack.
    if (position >= manager->GetRedoStackSize())
        return kOutOfRange;
    out = manager->GetRedoCommandName(position);
    return 0;
}

int32_t GetLastUndoCommandName(ZTUndoManagerType manager, ZCFixedString<255>& out)
{
    if (manager == nullptr)
        return kNullManager;
    out = manager->GetLastUndoCommandName();
    return 0;
}

int32_t AddUndoEvent(ZTUndoManagerType manager, const ZCFixedString<63>& name)
{
    if (manager == nullptr)
        return kNullManager;
    manager->addEvent(name);
    return 0;
}

int32_t ClearUndoEvents(ZTUndoManagerType manager)
{
    if (manager == nullptr)
        return kNullManager;
    manager->clearEvents();
    return 0;
}

unsigned long GetNumEvents(ZTUndoManagerType manager)
{
    return manager != nullptr ? manager->getNumPendingEvents() : 0;
}

bool IsDirty(ZTUndoManagerType manager)
{
    return manager != nullptr && manager->IsDirty();
}

int32_t SetClean(ZTUndoManagerType manager)
{
    if (manager == nullptr)
        return kNullManager;
    manager->SetClean();
    return 0;
}

int32_t ExecuteUndo(ZTUndoManagerType manager)
{
    if (manager == nullptr)
        return kNullManager;
    // The result 0 says only that the handle was not null. Whether there is a step to undo has to
    // be asked with CanUndo first.
    manager->Undo();
    return 0;
}

int32_t ExecuteRedo(ZTUndoManagerType manager)
{
    if (manager == nullptr)
        return kNullManager;
    manager->Redo();
    return 0;
}

int32_t InsertCommand(ZTUndoManagerType manager, ZTUndoCommandType command, EInsertToStackType mode)
{
    if (manager == nullptr)
        return kNullManager;
    manager->InsertCommand(command, mode);
    return 0;
}

bool IsPresetCommand(ZTUndoManagerType manager)
{
    if (manager == nullptr)
        return false;
    const ZCFixedString<255> name = manager->GetLastUndoCommandName();
    // A search and not a comparison, because the preset's own name follows the prefix: "Load
    // Preset: Piano" matches at index 0. An index of 0 or more counts as found, so the text may
    // also stand further inside the name.
    return name.find(kUndoCommandName_LoadPreset.c_str()) >= 0 ||
           name.find(kUndoCommandName_InitialSettings.c_str()) >= 0;
}

} // namespace API
} // namespace zxUndo
