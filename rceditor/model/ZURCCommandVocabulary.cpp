// The command slots and the kind tables.
#include "rceditor/model/ZURCCommandVocabulary.h"

#include <string.h>

const ZSCommandSlotDescription kCommandSlots[kCommandSlotCount] = {
    {0, 6999, "Previous Rack Navigation", "Up Rack", eCommandKindRelative, "upRack", 138, 109},
    {1, 7000, "Previous Plug-in Navigation", "Prev Plug-in", eCommandKindRelative, "prevPlug", 50, 143},
    {2, 7001, "Open/Close Plug-in GUI", "Edit", eCommandKindToggle, "editPlug", 139, 143},
    {3, 7002, "Next Plug-in Navigation", "Next Plug-in", eCommandKindRelative, "nextPlug", 228, 143},
    {4, 7003, "Next Rack Navigation", "Down Rack", eCommandKindRelative, "downRack", 139, 177},
    {5, 7004, "Recall Hot Plug-in #1", "Hot Plugin#1", eCommandKindRelative, "hotPlug1", 350, 135},
    {6, 7005, "Recall Hot Plug-in #2", "Hot Plugin#2", eCommandKindRelative, "hotPlug2", 439, 135},
    {7, 7006, "Recall Hot Plug-in #3", "Hot Plugin#3", eCommandKindRelative, "hotPlug3", 528, 135},
    {8, 7007, "Recall Hot Plug-in #4", "Hot Plugin#4", eCommandKindRelative, "hotPlug4", 617, 135},
    {9, 7008, "Recall Hot Plug-in #5", "Hot Plugin#5", eCommandKindRelative, "hotPlug5", 350, 160},
    {10, 7009, "Recall Hot Plug-in #6", "Hot Plugin#6", eCommandKindRelative, "hotPlug6", 439, 160},
    {11, 7010, "Recall Hot Plug-in #7", "Hot Plugin#7", eCommandKindRelative, "hotPlug7", 528, 160},
    {12, 7011, "Recall Hot Plug-in #8", "Hot Plugin#8", eCommandKindRelative, "hotPlug8", 617, 160},
    {13, 7012, "Recall Previous Snapshot", "Previous Snapshot", eCommandKindRelative, "prevSnapshot", 138,
     263},
    {14, 7013, "Recall Next Snapshot", "Next Snapshot", eCommandKindRelative, "nextSnapshot", 138, 297},
    {15, 7014, "Recall Hot Snapshot #1", "Hot Sanpshot#1", eCommandKindRelative, "hotSnapshot1", 350, 273},
    {16, 7015, "Recall Hot Snapshot #2", "Hot Sanpshot#2", eCommandKindRelative, "hotSnapshot2", 439, 273},
    {17, 7016, "Recall Hot Snapshot #3", "Hot Sanpshot#3", eCommandKindRelative, "hotSnapshot3", 528, 273},
    {18, 7017, "Recall Hot Snapshot #4", "Hot Sanpshot#4", eCommandKindRelative, "hotSnapshot4", 617, 273},
    {19, 7018, "Recall Hot Snapshot #5", "Hot Sanpshot#5", eCommandKindRelative, "hotSnapshot5", 350, 298},
    {20, 7019, "Recall Hot Snapshot #6", "Hot Sanpshot#6", eCommandKindRelative, "hotSnapshot6", 439, 298},
    {21, 7020, "Recall Hot Snapshot #7", "Hot Sanpshot#7", eCommandKindRelative, "hotSnapshot7", 528, 298},
    {22, 7021, "Recall Hot Snapshot #8", "Hot Sanpshot#8", eCommandKindRelative, "hotSnapshot8", 617, 298},
    {23, 7022, "Input Gain", "Input Gain", eCommandKindContinuous, "rackInGain", 21, 393},
    {24, 7023, "Rack On/Off", "On / Off", eCommandKindToggle, "rackOn", 67, 403},
    {25, 7024, "Bypass On/Off", "In / Out", eCommandKindToggle, "rackBypass", 67, 428},
    {26, 7025, "Rack Mute On/Off", "Mute", eCommandKindToggle, "rackMute", 67, 453},
    {27, 7026, "Output Gain", "Output Gain", eCommandKindContinuous, "rackOutGain", 149, 393},
    {28, 7027, "Continuous Control #1", "Continuos Plugin#1", eCommandKindContinuous, "continuousPlug1", 229,
     392},
    {29, 7028, "Continuous Control #2", "Continuos Plugin#2", eCommandKindContinuous, "continuousPlug2", 293,
     392},
    {30, 7029, "Continuous Control #3", "Continuos Plugin#3", eCommandKindContinuous, "continuousPlug3", 357,
     392},
    {31, 7030, "Continuous Control #4", "Continuos Plugin#4", eCommandKindContinuous, "continuousPlug4", 421,
     392},
    {32, 7031, "Continuous Control #5", "Continuos Plugin#5", eCommandKindContinuous, "continuousPlug5", 485,
     392},
    {33, 7032, "Continuous Control #6", "Continuos Plugin#6", eCommandKindContinuous, "continuousPlug6", 549,
     392},
    {34, 7033, "Continuous Control #7", "Continuos Plugin#7", eCommandKindContinuous, "continuousPlug7", 613,
     392},
    {35, 7034, "Continuous Control #8", "Continuos Plugin#8", eCommandKindContinuous, "continuousPlug8", 677,
     392},
    {36, 7035, "Discrete Control #1", "Discrete Plugin#1", eCommandKindToggle, "discretePlug1", 225, 453},
    {37, 7036, "Discrete Control #2", "Discrete Plugin#2", eCommandKindToggle, "discretePlug2", 289, 453},
    {38, 7037, "Discrete Control #3", "Discrete Plugin#3", eCommandKindToggle, "discretePlug3", 353, 453},
    {39, 7038, "Discrete Control #4", "Discrete Plugin#4", eCommandKindToggle, "discretePlug4", 417, 453},
    {40, 7039, "Discrete Control #5", "Discrete Plugin#5", eCommandKindToggle, "discretePlug5", 481, 453},
    {41, 7040, "Discrete Control #6", "Discrete Plugin#6", eCommandKindToggle, "discretePlug6", 545, 453},
    {42, 7041, "Discrete Control #7", "Discrete Plugin#7", eCommandKindToggle, "discretePlug7", 609, 453},
    {43, 7042, "Discrete Control #8", "Discrete Plugin#8", eCommandKindToggle, "discretePlug8", 673, 453},
    {44, 7043, "Previous Page Navigation", "Prev Page", eCommandKindRelative, "prevPage", 386, 485},
    {45, 7044, "Next Page Navigation", "Next Page", eCommandKindRelative, "nextPage", 475, 485},
};

namespace
{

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
    const size_t capacity = ZTCommandName().capacity();
    size_t length = text.size();
    if (length > capacity)
    {
        length = capacity;
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    return ZTCommandName(text.substr(0, length));
}

void InitializeCommandName(ZSCommandSlot (&slots)[kCommandSlotCount])
{
    for (int i = 0; i < kCommandSlotCount; ++i)
    {
        slots[i].label = wxString::FromUTF8(kCommandSlots[i].label);
        slots[i].commandName = wxString::FromUTF8(kCommandSlots[i].commandName);
    }
}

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
    slot = -1;
    return wxString();
}

bool IsRelativeCommand(const ZTCommandName& name)
{
    return IsOfKind(name, eCommandKindRelative);
}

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
    if (list.empty())
        InitializeSysExCommandList();
    for (const std::string& entry : list)
        if (entry == name.c_str())
            return true;
    return false;
}

std::vector<std::string>& SysExCommandList()
{
    static std::vector<std::string> list;
    return list;
}

void InitializeSysExCommandList()
{
    std::vector<std::string>& list = SysExCommandList();
    for (unsigned long long n = 1; n <= 128; ++n)
    {
        for (const char* prefix : {"Output Gain Rack #", "Mute On/Off Rack #"})
        {
            zxZefraV9_7::ZCFixedString<31> name;
            name += std::string(prefix, 0, 18);
            name << n;
            list.push_back(name.c_str());
        }
    }
}
