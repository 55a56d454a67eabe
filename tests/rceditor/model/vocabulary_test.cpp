// The command vocabulary: the slot table, the kind tables and the system-exclusive names.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "rceditor/model/ZURCCommandVocabulary.h"

namespace
{

// Asks all three tables and adds up the answers. A name found in more than one gives -1, which
// equals no kind and so fails the comparison, where the chain below would hide it behind the first
// match.
ZECommandKind KindOf(const ZTCommandName& name)
{
    const int kinds = IsRelativeCommand(name) + IsToggleCommand(name) + IsContinuousCommand(name);
    if (kinds > 1)
        return static_cast<ZECommandKind>(-1);
    return IsRelativeCommand(name)     ? eCommandKindRelative
           : IsToggleCommand(name)     ? eCommandKindToggle
           : IsContinuousCommand(name) ? eCommandKindContinuous
                                       : eCommandKindNone;
}

} // namespace

// Each slot must stand at its own index, and its button id must follow the first id in the same
// order. Slot 5, for example, has kFirstCommandButtonId + 5.
TEST(CommandVocabulary, EverySlotNameIsInExactlyItsOwnKindTable)
{
    std::set<std::string> names;
    // Indexed by kind, so the four kinds must have the values 0 to 3. The totals 24, 10 and 12 add
    // up to the 46 slots, which leaves none without a kind.
    int perKind[4] = {0, 0, 0, 0};
    for (int i = 0; i < kCommandSlotCount; ++i)
    {
        const ZSCommandSlotDescription& s = kCommandSlots[i];
        EXPECT_EQ(s.slot, i);
        EXPECT_EQ(s.buttonId, kFirstCommandButtonId + i);
        EXPECT_EQ(KindOf(s.commandName), s.kind) << s.commandName;
        EXPECT_FALSE(IsSysExCommand(s.commandName)) << s.commandName;
        // The insertion fails for a name seen before, so no two slots may share one.
        EXPECT_TRUE(names.insert(s.commandName).second) << s.commandName;
        ++perKind[s.kind];
    }
    EXPECT_EQ(perKind[eCommandKindRelative], 24);
    EXPECT_EQ(perKind[eCommandKindContinuous], 10);
    EXPECT_EQ(perKind[eCommandKindToggle], 12);
}

// Names match exactly: another case, a blank at the end or a leading zero as in #01 makes a name
// unknown. Rack numbers run from 1 to 128, and the names with a rack number are continuous, Mute
// On/Off included.
TEST(CommandVocabulary, KindsOfNamesOutsideTheSlots)
{
    const struct
    {
        const char* name;
        ZECommandKind kind;
        bool sysEx;
    } cases[] = {
        {"Input Gain", eCommandKindContinuous, false},
        {"Rack On/Off", eCommandKindToggle, false},
        {"Recall Next Snapshot", eCommandKindRelative, false},
        {"Output Gain Rack #128", eCommandKindContinuous, true},
        {"Output Gain Rack #1", eCommandKindContinuous, true},
        {"Mute On/Off Rack #1", eCommandKindContinuous, true},
        {"Mute On/Off Rack #128", eCommandKindContinuous, true},
        {"Output Gain Rack #129", eCommandKindNone, false},
        {"Output Gain Rack #0", eCommandKindNone, false},
        {"Mute On/Off Rack #129", eCommandKindNone, false},
        {"Input Gain Rack #1", eCommandKindNone, false},
        {"Output Gain Rack #01", eCommandKindNone, false},
        {"rack on/off", eCommandKindNone, false},
        {"Rack On/Off ", eCommandKindNone, false},
        {"Store Snapshot", eCommandKindNone, false},
        {"", eCommandKindNone, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(KindOf(c.name), c.kind) << c.name;
        EXPECT_EQ(IsSysExCommand(c.name), c.sysEx) << c.name;
    }
}

TEST(CommandVocabulary, SystemExclusiveNames)
{
    // Held by reference, so the names that the next call fills in are visible here. The size is
    // checked only after that call.
    const std::vector<std::string>& list = SysExCommandList();
    IsSysExCommand("fills the list");
    ASSERT_EQ(list.size(), 256u);
    EXPECT_EQ(list.front(), "Output Gain Rack #1");
    EXPECT_EQ(list[1], "Mute On/Off Rack #1");
    // Each rack has two neighbouring names, the gain and then the mute, so rack n starts at 2 * (n
    // - 1): rack 128 is at 254 and 255.
    EXPECT_EQ(list[254], "Output Gain Rack #128");
    EXPECT_EQ(list.back(), "Mute On/Off Rack #128");
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), 256u);
}

TEST(CommandVocabulary, SlotTableLabels)
{
    ZSCommandSlot slots[kCommandSlotCount];
    // Fills the table that the lookups below search, so it has to run before them.
    InitializeCommandName(slots);
    const struct
    {
        const char* name;
        const char* label;
        int slot;
    } cases[] = {
        {"Discrete Control #3", "Discrete Plugin#3", 38},
        {"Previous Rack Navigation", "Up Rack", 0},
        {"Recall Hot Snapshot #8", "Hot Sanpshot#8", 22},
        {"Continuous Control #1", "Continuos Plugin#1", 28},
        {"Next Page Navigation", "Next Page", 45},
        {"Output Gain Rack #1", "", -1},
        {"discrete control #3", "", -1},
    };
    for (const auto& c : cases)
    {
        // 99 is neither a slot nor -1, so an unknown name passes only if the lookup itself sets
        // the slot to -1. A system-exclusive name counts as unknown here, because it has no slot.
        int slot = 99;
        EXPECT_EQ(GetDisplayCommandName(slots, c.name, slot), wxString(c.label)) << c.name;
        EXPECT_EQ(slot, c.slot) << c.name;
    }
}
