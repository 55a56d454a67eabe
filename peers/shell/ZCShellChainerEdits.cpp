// ZCShellChainer's edits of the chain as the user makes them, each asked of the host first and told
// to it after, with the chain before the edit for its undo.
#include "peers/shell/ZCShellChainer.h"

#include "peers/shell/ZCShellRackChunk.h"
#include "peers/shell/ZCShellRegistry.h"

#include "foundation/memory/ZCStMemObj.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace zxZefraV9_7;

namespace
{

// What an edit is, to the host's content query (query 3).
enum EAction
{
    kActionInsert = 1,
    kActionRemove = 2,
    kActionMove = 3,
    kActionEnable = 5,
    kActionReplace = 6
};

// Sub-codes of code 18.
enum ESubCode
{
    kSubAdded = 1,
    kSubDeleted = 2,
    kSubMoved = 3,
    kSubEnabled = 5,
    kSubReplaced = 6,
    kSubSideChain = 8
};

// The host said no (Show mode, or the content may not change now).
constexpr int kRefused = -8710;
constexpr int kNoSuchPlugIn = -8711;
constexpr int kSlotEmpty = -8713;
constexpr int kRackFull = -8714;

} // namespace

// 13 (1, name) before the edit; after it 18 with the sub-code, 17 with the chain before, 13 (0).
struct ZCShellChainer::EditBracket
{
    EditBracket(ZCShellChainer& chainer, const char* name) : m_Chainer(chainer), m_Name(name)
    {
        ZCShellRackChunk::Write(chainer, m_Before);
        ZSChainerInfo record = chainer.Record();
        record.fFirstValue = 1;
        std::snprintf(record.fText, sizeof record.fText, "%s", name);
        chainer.Raise(13, record);
    }
    void Done(int subCode, int slot, int secondSlot = -1)
    {
        m_Chainer.Refill();
        ZSChainerInfo changed = m_Chainer.Record(slot, secondSlot);
        changed.fSubCode = subCode;
        m_Chainer.Raise(18, changed);
        ZSChainerInfo edited = m_Chainer.Record(slot, secondSlot);
        std::snprintf(edited.fSecondText, sizeof edited.fSecondText, "%s", m_Name);
        edited.fMemObj = &m_Before;
        m_Chainer.Raise(17, edited);
        ZSChainerInfo end = m_Chainer.Record();
        m_Chainer.Raise(13, end);
    }

    ZCShellChainer& m_Chainer;
    const char* m_Name;
    Utils::ZCStMemObj m_Before;
};

bool ZCShellChainer::MayChange(int action, int slot)
{
    ZSChainerInfo mode = Record(slot);
    Ask(5, mode);
    if (mode.fKind == 1)
        return false;
    ZSChainerInfo content = Record(slot);
    content.fFirstValue = action;
    content.fSecondValue = 1;
    Ask(3, content);
    return content.fSecondValue != 0;
}

void ZCShellChainer::FillSlot(ZSShellSlot& slot, const ShellPlugInCatalogue::Entry& plugIn)
{
    const bool recallSafe = slot.recallSafe;
    const int hot = slot.hotPlugin;
    slot.Clear();
    slot.populated = true;
    slot.id = plugIn->id;
    slot.name = plugIn->name;
    slot.vendor = plugIn->vendor;
    slot.plugIn = plugIn;
    slot.values = plugIn->DefaultValues();
    slot.recallSafe = recallSafe;
    slot.hotPlugin = hot;
    slot.childKey = m_NextChildKey++;
}

int ZCShellChainer::PlugInCount() const
{
    int count = 0;
    while (count < kSlots && Slot(count).populated)
        ++count;
    return count;
}

int ZCShellChainer::InsertPosition(int slot) const
{
    return std::min(slot, PlugInCount());
}

// The selection and the editor stay with their plug-in when the chain shifts around it; the host
// hears of a selection that moved as of one the user made.
void ZCShellChainer::FollowPositions(const std::function<int(int)>& newPosition)
{
    const int selected = m_SelectedSlot;
    if (ValidSlot(m_SelectedSlot))
        m_SelectedSlot = newPosition(m_SelectedSlot);
    if (ValidSlot(m_ShownSlot))
        m_ShownSlot = newPosition(m_ShownSlot);
    if (m_SelectedSlot != selected)
    {
        m_SelectedControl = -1;
        ZSChainerInfo record = Record(m_SelectedSlot);
        Raise(4, record);
        ZSChainerInfo controls = Record(m_SelectedSlot);
        Raise(12, controls);
    }
}

// A new plug-in into the chain. The chain has no gaps: an insert goes before the plug-in at that
// position, or after the last one, and the ones from there move up; a replace takes a full slot.
int ZCShellChainer::PlaceNew(int slot, const std::string& id, bool replace)
{
    if (!ValidSlot(slot))
        return -50;
    ShellPlugInCatalogue::Entry plugIn = ZCShellRegistry::Get().Find(id);
    if (!plugIn)
        return kNoSuchPlugIn;
    if (replace && !Slot(slot).populated)
        return kSlotEmpty;
    const int count = PlugInCount();
    if (!replace && count == kSlots)
        return kRackFull;
    const int position = replace ? slot : std::min(slot, count);
    if (!MayChange(replace ? kActionReplace : kActionInsert, position))
        return kRefused;
    {
        EditBracket bracket(*this, replace ? "Replace Plug-In" : "Insert Plug-In");
        if (!replace)
        {
            for (int s = count; s > position; --s)
                Edit(s) = Slot(s - 1);
            Edit(position).Clear();
            // A selected empty slot that was asked for is where the plug-in lands.
            FollowPositions([slot, position, count](int s)
                            { return s >= position && s < count ? s + 1
                                     : s == slot                ? position
                                                                : s; });
        }
        FillSlot(Edit(position), plugIn);
        bracket.Done(replace ? kSubReplaced : kSubAdded, position);
    }
    ZSChainerInfo controls = Record(position);
    Raise(12, controls);
    PresetChanged();
    return 0;
}

int ZCShellChainer::Insert(int slot, const std::string& id)
{
    return PlaceNew(slot, id, false);
}

int ZCShellChainer::Delete(int slot)
{
    if (!ValidSlot(slot))
        return -50;
    if (!Slot(slot).populated)
        return kSlotEmpty;
    if (!MayChange(kActionRemove, slot))
        return kRefused;
    {
        EditBracket bracket(*this, "Delete Plug-In");
        // The marks are the plug-in's: they leave with it, and the ones after move down with theirs.
        for (int s = slot; s + 1 < kSlots; ++s)
            Edit(s) = Slot(s + 1);
        Edit(kSlots - 1).Clear();
        FollowPositions([slot](int s) { return s == slot ? -1 : s > slot ? s - 1 : s; });
        bracket.Done(kSubDeleted, slot);
    }
    PresetChanged();
    return 0;
}

// The plug-in goes to position to, the ones between move by one toward from. The host takes a move's
// target as the place to insert at in the chain before the move, so a move to a later position is
// told as one to the place after it.
int ZCShellChainer::Move(int from, int to)
{
    const int count = PlugInCount();
    if (!ValidSlot(from) || to < 0 || to >= count || from == to)
        return -50;
    if (!Slot(from).populated)
        return kSlotEmpty;
    if (!MayChange(kActionMove, from))
        return kRefused;
    {
        EditBracket bracket(*this, "Move Plug-In");
        ZSShellSlot moving = Slot(from);
        const int step = to > from ? 1 : -1;
        for (int s = from; s != to; s += step)
            Edit(s) = Slot(s + step);
        Edit(to) = moving;
        FollowPositions(
            [from, to](int s)
            {
                if (s == from)
                    return to;
                if (from < to && s > from && s <= to)
                    return s - 1;
                if (from > to && s >= to && s < from)
                    return s + 1;
                return s;
            });
        bracket.Done(kSubMoved, from, to > from ? to + 1 : to);
    }
    PresetChanged();
    return 0;
}

int ZCShellChainer::Replace(int slot, const std::string& id)
{
    return PlaceNew(slot, id, true);
}

int ZCShellChainer::ToggleEnable(int slot)
{
    if (!ValidSlot(slot))
        return -50;
    if (!Slot(slot).populated)
        return kSlotEmpty;
    if (!MayChange(kActionEnable, slot))
        return kRefused;
    {
        EditBracket bracket(*this, "Enable/Disable Plug-In");
        Edit(slot).disabled = !Slot(slot).disabled;
        bracket.Done(kSubEnabled, slot);
    }
    PresetChanged();
    return 0;
}

int ZCShellChainer::SetChildBypass(int slot, bool bypass)
{
    if (!ValidSlot(slot))
        return -50;
    if (!Slot(slot).populated)
        return kSlotEmpty;
    Edit(slot).bypass = bypass;
    Refill();
    ZSChainerInfo record = Record(slot);
    record.fFirstValue = bypass ? 1 : 0;
    Raise(3, record);
    PresetChanged();
    return 0;
}

int ZCShellChainer::ToggleBypass(int slot)
{
    if (!ValidSlot(slot))
        return -50;
    return SetChildBypass(slot, !Slot(slot).bypass);
}

int ZCShellChainer::EnableChildSideChain(int slot, bool enable)
{
    if (!ValidSlot(slot))
        return -50;
    if (!Slot(slot).populated)
        return kSlotEmpty;
    Edit(slot).sideChain = enable;
    Refill();
    ZSChainerInfo record = Record(slot);
    record.fSubCode = kSubSideChain;
    record.fFirstValue = enable ? 1 : 0;
    Raise(18, record);
    PresetChanged();
    return 0;
}

int ZCShellChainer::ToggleSideChain(int slot)
{
    if (!ValidSlot(slot))
        return -50;
    return EnableChildSideChain(slot, !Slot(slot).sideChain);
}

int ZCShellChainer::SetChildRecallSafe(int slot, bool safe)
{
    if (!ValidSlot(slot))
        return -50;
    Edit(slot).recallSafe = safe;
    ZSChainerInfo record = Record(slot);
    record.fFirstValue = safe ? 1 : 0;
    record.fSecondValue = 1000;
    Raise(2, record);
    PresetChanged();
    return 0;
}

int ZCShellChainer::ToggleRecallSafe(int slot)
{
    if (!ValidSlot(slot))
        return -50;
    return SetChildRecallSafe(slot, !Slot(slot).recallSafe);
}

int ZCShellChainer::SetHot(int slot, int number)
{
    if (!ValidSlot(slot))
        return -50;
    if (number < 0)
        return RemoveChildHotPlugin(slot);
    const int old = Slot(slot).hotPlugin;
    Edit(slot).hotPlugin = number;
    ZSChainerInfo change = Record(slot);
    change.fSecondValue = 2000 + old;
    change.SetOverlaidInt(2000 + number);
    change.SetOverlaidDouble(double(slot));
    Raise(14, change);
    ZSChainerInfo selected = Record(slot);
    selected.fFirstValue = number;
    selected.fSecondValue = 1;
    Raise(1, selected);
    PresetChanged();
    return 0;
}

int ZCShellChainer::SetChildHotPlugin(int slot, int number)
{
    return SetHot(slot, number);
}

int ZCShellChainer::RemoveChildHotPlugin(int slot)
{
    if (!ValidSlot(slot))
        return -50;
    const int old = Slot(slot).hotPlugin;
    Edit(slot).hotPlugin = -1;
    if (old >= 1 && old <= 8)
    {
        // The host keeps the mask of assigned numbers: asked for it (24), the chainer hands back the
        // mask without this slot's number (23).
        ZSChainerInfo mask = Record(slot);
        mask.fKind = 0;
        Raise(24, mask);
        ZSChainerInfo record = Record(slot);
        record.fKind = mask.fKind & ~(1 << (old - 1));
        Raise(23, record);
    }
    PresetChanged();
    return 0;
}

int ZCShellChainer::SelectSlot(int slot, bool clicked)
{
    if (slot < -1 || slot >= kSlots)
        return -50;
    // A click selects the rack first (the host may deselect every plug-in then), and the slot after.
    if (clicked)
    {
        ZSChainerInfo click = Record(slot);
        Raise(15, click);
    }
    m_SelectedSlot = slot;
    m_SelectedControl = -1;
    ZSChainerInfo record = Record(slot);
    Raise(4, record);
    ZSChainerInfo controls = Record(slot);
    Raise(12, controls);
    PresetChanged();
    return 0;
}

int ZCShellChainer::SelectChildControl(int slot, int control)
{
    if (!ValidSlot(slot))
        return -50;
    if (slot != m_SelectedSlot)
        SelectSlot(slot, false);
    m_SelectedControl = control;
    return 0;
}

int ZCShellChainer::ChangeParam(int slot, int index, double value)
{
    if (!ValidSlot(slot))
        return -50;
    ZSShellSlot& s = Edit(slot);
    if (!s.populated || !s.plugIn || index < 0 || size_t(index) >= s.values.size())
        return -50;
    s.values[size_t(index)] = float(value);
    ControlChanged(slot, index);
    // A control of the strip's page is released, so the rack refreshes that strip entry.
    const int onPage = index - s.page * kStripControls;
    if (slot == m_SelectedSlot && onPage >= 0 && onPage < kStripControls)
        Message(18, reinterpret_cast<void*>(static_cast<intptr_t>(kFirstStripControl + onPage)), nullptr,
                nullptr);
    Message(19, nullptr, nullptr, nullptr);
    ZSChainerInfo changed = Record(slot);
    Raise(29, changed);
    ZSChainerInfo propagate = Record(slot);
    Ask(6, propagate);
    if (propagate.fKind == 1)
    {
        ZSChainerInfo record = Record(slot);
        Raise(5, record);
    }
    PresetChanged();
    return 0;
}

int ZCShellChainer::Copy(int slot)
{
    if (!ValidSlot(slot))
        return -50;
    if (!Slot(slot).populated)
        return kSlotEmpty;
    m_Clipboard = ZCShellRackChunk::WriteSlot(Slot(slot), slot);
    ZSChainerInfo record = Record(slot);
    Raise(22, record);
    return 0;
}

int ZCShellChainer::Paste(int slot, int kind)
{
    if (!ValidSlot(slot) || kind < 0 || kind > 2)
        return -50;
    // An insert (and a paste onto an empty slot, which the host makes an insert) goes where an insert
    // of a new plug-in would.
    const bool inserts = kind == 0 || !Slot(slot).populated;
    if (inserts && PlugInCount() == kSlots)
        return kRackFull;
    const int position = inserts ? InsertPosition(slot) : slot;
    ZSChainerInfo clipboard = Record(position);
    Ask(1, clipboard);
    if (!MayChange(kActionInsert, position))
        return kRefused;
    // The host pastes from its own clipboard, through the slot's child chunk.
    ZSChainerInfo record = Record(position);
    record.fFirstValue = kind;
    Raise(21, record);
    PresetChanged();
    return 0;
}
