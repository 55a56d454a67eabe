// The command slots, their names from the command table, and the kind tables.
#include "rceditor/model/ZURCCommandVocabulary.h"

#include <string.h>

#include "engineapi/TQCTypes.h"
#include "remote/mapping/ZURemoteCommandTable.h"

namespace
{

// The slots as the window lays them out, each with the command it gives; the command names come
// from the command table.
constexpr ZSCommandSlotDescription kLayout[kCommandSlotCount] = {
    {0, 6999, TQRC_PREVIOUS_RACK, 0, nullptr, "Up Rack", eCommandKindRelative, "upRack", 138, 109},
    {1, 7000, TQRC_PREVIOUS_PLUGIN, 0, nullptr, "Prev Plug-in", eCommandKindRelative, "prevPlug", 50, 143},
    {2, 7001, TQRC_OPEN_CLOSE_PLUGIN_GUI, 0, nullptr, "Edit", eCommandKindToggle, "editPlug", 139, 143},
    {3, 7002, TQRC_NEXT_PLUGIN, 0, nullptr, "Next Plug-in", eCommandKindRelative, "nextPlug", 228, 143},
    {4, 7003, TQRC_NEXT_RACK, 0, nullptr, "Down Rack", eCommandKindRelative, "downRack", 139, 177},
    {5, 7004, TQRC_RECALL_HOT_PLUGIN, 1, nullptr, "Hot Plugin#1", eCommandKindRelative, "hotPlug1", 350, 135},
    {6, 7005, TQRC_RECALL_HOT_PLUGIN, 2, nullptr, "Hot Plugin#2", eCommandKindRelative, "hotPlug2", 439, 135},
    {7, 7006, TQRC_RECALL_HOT_PLUGIN, 3, nullptr, "Hot Plugin#3", eCommandKindRelative, "hotPlug3", 528, 135},
    {8, 7007, TQRC_RECALL_HOT_PLUGIN, 4, nullptr, "Hot Plugin#4", eCommandKindRelative, "hotPlug4", 617, 135},
    {9, 7008, TQRC_RECALL_HOT_PLUGIN, 5, nullptr, "Hot Plugin#5", eCommandKindRelative, "hotPlug5", 350, 160},
    {10, 7009, TQRC_RECALL_HOT_PLUGIN, 6, nullptr, "Hot Plugin#6", eCommandKindRelative, "hotPlug6", 439,
     160},
    {11, 7010, TQRC_RECALL_HOT_PLUGIN, 7, nullptr, "Hot Plugin#7", eCommandKindRelative, "hotPlug7", 528,
     160},
    {12, 7011, TQRC_RECALL_HOT_PLUGIN, 8, nullptr, "Hot Plugin#8", eCommandKindRelative, "hotPlug8", 617,
     160},
    {13, 7012, TQRC_RECALL_PREVIOUS_SNAPSHOT, 0, nullptr, "Previous Snapshot", eCommandKindRelative,
     "prevSnapshot", 138, 263},
    {14, 7013, TQRC_RECALL_NEXT_SNAPSHOT, 0, nullptr, "Next Snapshot", eCommandKindRelative, "nextSnapshot",
     138, 297},
    {15, 7014, TQRC_RECALL_HOT_SNAPSHOT, 1, nullptr, "Hot Sanpshot#1", eCommandKindRelative, "hotSnapshot1",
     350, 273},
    {16, 7015, TQRC_RECALL_HOT_SNAPSHOT, 2, nullptr, "Hot Sanpshot#2", eCommandKindRelative, "hotSnapshot2",
     439, 273},
    {17, 7016, TQRC_RECALL_HOT_SNAPSHOT, 3, nullptr, "Hot Sanpshot#3", eCommandKindRelative, "hotSnapshot3",
     528, 273},
    {18, 7017, TQRC_RECALL_HOT_SNAPSHOT, 4, nullptr, "Hot Sanpshot#4", eCommandKindRelative, "hotSnapshot4",
     617, 273},
    {19, 7018, TQRC_RECALL_HOT_SNAPSHOT, 5, nullptr, "Hot Sanpshot#5", eCommandKindRelative, "hotSnapshot5",
     350, 298},
    {20, 7019, TQRC_RECALL_HOT_SNAPSHOT, 6, nullptr, "Hot Sanpshot#6", eCommandKindRelative, "hotSnapshot6",
     439, 298},
    {21, 7020, TQRC_RECALL_HOT_SNAPSHOT, 7, nullptr, "Hot Sanpshot#7", eCommandKindRelative, "hotSnapshot7",
     528, 298},
    {22, 7021, TQRC_RECALL_HOT_SNAPSHOT, 8, nullptr, "Hot Sanpshot#8", eCommandKindRelative, "hotSnapshot8",
     617, 298},
    {23, 7022, TQRC_INPUT_GAIN, 0, nullptr, "Input Gain", eCommandKindContinuous, "rackInGain", 21, 393},
    {24, 7023, TQRC_RACK_ON_OFF, 0, nullptr, "On / Off", eCommandKindToggle, "rackOn", 67, 403},
    {25, 7024, TQRC_BYPASS_ON_OFF, 0, nullptr, "In / Out", eCommandKindToggle, "rackBypass", 67, 428},
    {26, 7025, TQRC_RACK_MUTE_ON_OFF, 0, nullptr, "Mute", eCommandKindToggle, "rackMute", 67, 453},
    {27, 7026, TQRC_OUTPUT_GAIN, 0, nullptr, "Output Gain", eCommandKindContinuous, "rackOutGain", 149, 393},
    {28, 7027, TQRC_CONTINUOUS_CONTROL, 1, nullptr, "Continuos Plugin#1", eCommandKindContinuous,
     "continuousPlug1", 229, 392},
    {29, 7028, TQRC_CONTINUOUS_CONTROL, 2, nullptr, "Continuos Plugin#2", eCommandKindContinuous,
     "continuousPlug2", 293, 392},
    {30, 7029, TQRC_CONTINUOUS_CONTROL, 3, nullptr, "Continuos Plugin#3", eCommandKindContinuous,
     "continuousPlug3", 357, 392},
    {31, 7030, TQRC_CONTINUOUS_CONTROL, 4, nullptr, "Continuos Plugin#4", eCommandKindContinuous,
     "continuousPlug4", 421, 392},
    {32, 7031, TQRC_CONTINUOUS_CONTROL, 5, nullptr, "Continuos Plugin#5", eCommandKindContinuous,
     "continuousPlug5", 485, 392},
    {33, 7032, TQRC_CONTINUOUS_CONTROL, 6, nullptr, "Continuos Plugin#6", eCommandKindContinuous,
     "continuousPlug6", 549, 392},
    {34, 7033, TQRC_CONTINUOUS_CONTROL, 7, nullptr, "Continuos Plugin#7", eCommandKindContinuous,
     "continuousPlug7", 613, 392},
    {35, 7034, TQRC_CONTINUOUS_CONTROL, 8, nullptr, "Continuos Plugin#8", eCommandKindContinuous,
     "continuousPlug8", 677, 392},
    {36, 7035, TQRC_DISCRETE_CONTROL, 1, nullptr, "Discrete Plugin#1", eCommandKindToggle, "discretePlug1",
     225, 453},
    {37, 7036, TQRC_DISCRETE_CONTROL, 2, nullptr, "Discrete Plugin#2", eCommandKindToggle, "discretePlug2",
     289, 453},
    {38, 7037, TQRC_DISCRETE_CONTROL, 3, nullptr, "Discrete Plugin#3", eCommandKindToggle, "discretePlug3",
     353, 453},
    {39, 7038, TQRC_DISCRETE_CONTROL, 4, nullptr, "Discrete Plugin#4", eCommandKindToggle, "discretePlug4",
     417, 453},
    {40, 7039, TQRC_DISCRETE_CONTROL, 5, nullptr, "Discrete Plugin#5", eCommandKindToggle, "discretePlug5",
     481, 453},
    {41, 7040, TQRC_DISCRETE_CONTROL, 6, nullptr, "Discrete Plugin#6", eCommandKindToggle, "discretePlug6",
     545, 453},
    {42, 7041, TQRC_DISCRETE_CONTROL, 7, nullptr, "Discrete Plugin#7", eCommandKindToggle, "discretePlug7",
     609, 453},
    {43, 7042, TQRC_DISCRETE_CONTROL, 8, nullptr, "Discrete Plugin#8", eCommandKindToggle, "discretePlug8",
     673, 453},
    {44, 7043, TQRC_PREVIOUS_PAGE, 0, nullptr, "Prev Page", eCommandKindRelative, "prevPage", 386, 485},
    {45, 7044, TQRC_NEXT_PAGE, 0, nullptr, "Next Page", eCommandKindRelative, "nextPage", 475, 485},
};

// A name held by value in a fixed buffer, so that it can be composed at compile time and still be
// pointed to at run time. A name may take at most 63 characters, because the last byte must stay
// 0.
struct SlotName
{
    char text[64];
};

// The row's text and, for a numbered name, n in decimal. A code without a row stops the build.
constexpr SlotName ComposeName(uint32_t code, int number)
{
    // The braces zero the whole buffer; that supplies the terminating NUL, which no later line
    // writes.
    SlotName name{};
    size_t length = 0;
    for (const char* c = FindRemoteCommandRow(code)->text; *c != 0; ++c)
        name.text[length++] = *c;
    // The tens digit is written only from 10 upwards: 3 gives "3", 12 would give "1" and then "2",
    // and 0 adds nothing because the next test fails too. Two digits are the limit, so a number in
    // the layout must stay below 100.
    if (number >= 10)
        name.text[length++] = static_cast<char>('0' + number / 10);
    if (number > 0)
        name.text[length++] = static_cast<char>('0' + number % 10);
    return name;
}

// Builds one name for each layout row at the same index. DescribeSlots relies on that pairing, so
// neither array may be reordered alone.
constexpr std::array<SlotName, kCommandSlotCount> ComposeSlotNames()
{
    std::array<SlotName, kCommandSlotCount> names{};
    for (int i = 0; i < kCommandSlotCount; ++i)
        names[i] = ComposeName(kLayout[i].code, kLayout[i].number);
    return names;
}

// Needs static storage: the commandName pointers in kCommandSlots point into these buffers for the
// life of the process.
constexpr std::array<SlotName, kCommandSlotCount> kSlotNames = ComposeSlotNames();

// Copies the layout rows and replaces their null commandName with the composed text, so readers of
// the finished table never meet the null.
constexpr std::array<ZSCommandSlotDescription, kCommandSlotCount> DescribeSlots()
{
    std::array<ZSCommandSlotDescription, kCommandSlotCount> slots{};
    for (int i = 0; i < kCommandSlotCount; ++i)
    {
        slots[i] = kLayout[i];
        slots[i].commandName = kSlotNames[i].text;
    }
    return slots;
}

} // namespace

// Built from constant data by a constexpr function, so it is ready before dynamic initialisation
// starts, and static objects in other files can read it. It is defined outside the unnamed
// namespace because the header declares it extern.
const std::array<ZSCommandSlotDescription, kCommandSlotCount> kCommandSlots = DescribeSlots();

namespace
{

// Scans the slots and compares text only in rows of the wanted kind. A name that belongs to a slot
// of another kind therefore gives false, just like an unknown one.
bool IsOfKind(const ZTCommandName& name, ZECommandKind kind)
{
    for (const ZSCommandSlotDescription& s : kCommandSlots)
        if (s.kind == kind && strcmp(name.c_str(), s.commandName) == 0)
            return true;
    return false;
}

} // namespace

ZTCommandName CommandNameOf(const std::string& text)
{
    // The limit is asked of the type itself, so the cut follows if ZTCommandName is given another
    // size.
    const size_t capacity = ZTCommandName().capacity();
    size_t length = text.size();
    if (length > capacity)
    {
        length = capacity;
        // Looks at the first byte to be dropped. If it is a UTF-8 continuation byte (binary
        // 10xxxxxx), the cut lies inside a character and moves back to that character's lead byte.
        // With a two-byte character at offsets 62 and 63, length goes from 63 to 62 and the whole
        // character is dropped. The index is valid because length is below text.size() here. A run
        // of nothing but continuation bytes ends at 0 and gives an empty name.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    return ZTCommandName(text.substr(0, length));
}

// Copies by index, so position i in the window's array stays the same slot as row i of
// kCommandSlots. The texts are converted from UTF-8 into wxString copies that the window owns.
void InitializeCommandName(ZSCommandSlot (&slots)[kCommandSlotCount])
{
    for (int i = 0; i < kCommandSlotCount; ++i)
    {
        slots[i].label = wxString::FromUTF8(kCommandSlots[i].label);
        slots[i].commandName = wxString::FromUTF8(kCommandSlots[i].commandName);
    }
}

// Searches the caller's array, not kCommandSlots, so InitializeCommandName must have filled it
// first; otherwise the names are empty and an empty name would match slot 0.
wxString GetDisplayCommandName(const ZSCommandSlot (&slots)[kCommandSlotCount], const wxString& name,
                               int& slot)
{
    for (int i = 0; i < kCommandSlotCount; ++i)
    {
        if (slots[i].commandName == name)
        {
            slot = i;
            return slots[i].label;
        }
    }
    // slot is written on both paths, so the caller need not set it beforehand; it must check for
    // -1 before using it as an index.
    slot = -1;
    return wxString();
}

bool IsRelativeCommand(const ZTCommandName& name)
{
    return IsOfKind(name, eCommandKindRelative);
}

// The slot table is asked first, so the system-exclusive list is searched, and if need be built,
// only for names that are not continuous slots.
bool IsContinuousCommand(const ZTCommandName& name)
{
    return IsOfKind(name, eCommandKindContinuous) || IsSysExCommand(name);
}

bool IsToggleCommand(const ZTCommandName& name)
{
    return IsOfKind(name, eCommandKindToggle);
}

bool IsSysExCommand(const ZTCommandName& name)
{
    std::vector<std::string>& list = SysExCommandList();
    // Fills the list on first use. The test for empty matters because the filling function appends
    // and would otherwise add the names again on every query.
    if (list.empty())
        InitializeSysExCommandList();
    for (const std::string& entry : list)
        if (entry == name.c_str())
            return true;
    return false;
}

// The list is created on the first call, so it exists even when asked for during static
// initialisation. Callers get a reference to the one shared list, and whatever they change is seen
// by IsSysExCommand.
std::vector<std::string>& SysExCommandList()
{
    static std::vector<std::string> list;
    return list;
}

// Appends without clearing, so a second call on a filled list would enter every name twice. The
// number is the outer loop: all names ending in 1 come first, then those ending in 2. With the two
// names the header lists, that makes 2 x 128 = 256 entries.
void InitializeSysExCommandList()
{
    std::vector<std::string>& list = SysExCommandList();
    for (unsigned long long n = 1; n <= 128; ++n)
    {
        for (const ZSRemoteCommandRow& row : kRemoteCommandRows)
        {
            // Only the command table rows marked for the system-exclusive editor give names here.
            if (row.editor != TQC_EDITOR_SYSEX)
                continue;
            zxZefraV9_7::ZCFixedString<31> name;
            // The row's text becomes a std::string first, so 0 and 18 are a start and a length.
            // Eighteen characters reach just past the "#" of "Output Gain Rack #" and "Mute On/Off
            // Rack #". With up to three digits the name has at most 21 characters, which fits the
            // 31 available.
            name += std::string(row.text, 0, 18);
            name << n;
            list.push_back(name.c_str());
        }
    }
}
