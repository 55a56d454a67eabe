// Preset group trees.
#include "framework/model/presets/SPresetGroupDesc.h"

#include <algorithm>
#include <utility>

using namespace zxZefraV9_7;

// Holds presets in a tree whose nodes each own their CPresetInfo objects through raw pointers.
// Copying duplicates the presets, while TakeOver hands them on uncopied, which AddSubGroup uses to
// add a child. The two Fill methods flatten the tree into a list of the nodes' own pointers, so
// that list is valid only while the nodes live.
SPresetGroupDesc::SPresetGroupDesc() {}

SPresetGroupDesc::SPresetGroupDesc(const SPresetGroupDesc& other)
    : m_Path(other.m_Path), m_GroupName(other.m_GroupName), m_SubGroups(other.m_SubGroups)
{
    for (const CPresetInfo* preset : other.m_Presets)
        if (preset)
            m_Presets.push_back(new CPresetInfo(*preset));
}

SPresetGroupDesc& SPresetGroupDesc::operator=(const SPresetGroupDesc& other)
{
    // Without this check the clearing below would empty the very list the loop copies from.
    if (this == &other)
        return *this;
    m_Path = other.m_Path;
    m_GroupName = other.m_GroupName;
    m_SubGroups = other.m_SubGroups;
    ClearPresetInfoPtrVec(m_Presets);
    for (const CPresetInfo* preset : other.m_Presets)
        if (preset)
            m_Presets.push_back(new CPresetInfo(*preset));
    return *this;
}

SPresetGroupDesc::~SPresetGroupDesc()
{
    ClearPresetInfoPtrVec(m_Presets);
}

void SPresetGroupDesc::TakeOver(SPresetGroupDesc& other)
{
    if (this == &other)
        return;
    m_Path = other.m_Path;
    other.m_Path.Clear();
    m_GroupName = other.m_GroupName;
    m_SubGroups.clear();
    std::swap(m_SubGroups, other.m_SubGroups);
    ClearPresetInfoPtrVec(m_Presets);
    std::swap(m_Presets, other.m_Presets);
}

SPresetGroupDesc& SPresetGroupDesc::AddSubGroup(SPresetGroupDesc& other)
{
    m_SubGroups.emplace_back();
    m_SubGroups.back().TakeOver(other);
    // Valid until the next AddSubGroup: the type has no move constructor, so a growing vector
    // copies the nodes and frees the old presets.
    return m_SubGroups.back();
}

void SPresetGroupDesc::SetGroupName(const FM::ZCStPath& path)
{
    m_GroupName = path.GetBase();
}

void SPresetGroupDesc::FillAllDynamicPresetsVectorRecursive(CPresetInfoPtrVec& list, int64_t& counter) const
{
    // Sub-groups count only in a node without presets of its own.
    if (m_Presets.empty())
    {
        for (const SPresetGroupDesc& group : m_SubGroups)
            group.FillAllDynamicPresetsVectorRecursive(list, counter);
        return;
    }
    for (CPresetInfo* preset : m_Presets)
    {
        preset->m_Index = counter++;
        list.push_back(preset);
    }
}

void SPresetGroupDesc::FillAllDynamicPresetsVectorRecursiveAndSortByGroup(CPresetInfoPtrVec& list,
                                                                          int64_t& counter) const
{
    if (m_Presets.empty())
    {
        for (const SPresetGroupDesc& group : m_SubGroups)
            group.FillAllDynamicPresetsVectorRecursiveAndSortByGroup(list, counter);
        return;
    }
    // The counter is also a list position: entries before it are neither searched nor renumbered.
    const size_t start = counter < 0 ? 0 : std::min(static_cast<size_t>(counter), list.size());
    for (CPresetInfo* preset : m_Presets)
    {
        size_t at = list.size();
        bool passed = false;
        for (size_t i = start; i < list.size(); ++i)
        {
            if (list[i]->m_Group == preset->m_Group)
                passed = true;
            else if (passed)
            {
                // The first entry after the group's first run: with groups A, B listed, a new A
                // goes to place 1, giving A, A, B. A group not yet listed goes last.
                at = i;
                break;
            }
        }
        list.insert(list.begin() + static_cast<long>(at), preset);
    }
    for (size_t i = start; i < list.size(); ++i)
        list[i]->m_Index = static_cast<int64_t>(i);
    counter = static_cast<int64_t>(list.size());
}
