// SPresetGroupDesc: a node of the tree of presets found in a folder tree: the presets of one preset
// file, or the sub-groups of one folder. The tree gives the order of the dynamic factory presets.
#pragma once

#include "framework/model/presets/CPresetInfo.h"

#include "foundation/base/ZCFixedString.h"
#include "foundation/files/paths/ZCStPath.h"

#include <vector>

struct SPresetGroupDesc
{
    SPresetGroupDesc();
    // Path, name and sub-groups copied; presets copied deeply.
    SPresetGroupDesc(const SPresetGroupDesc& other);
    SPresetGroupDesc& operator=(const SPresetGroupDesc& other);
    ~SPresetGroupDesc();

    // Takes the other's path (clearing it) and name, exchanges the sub-groups and the presets (its
    // own are dropped).
    void TakeOver(SPresetGroupDesc& other);
    // A new sub-group that takes the other over.
    SPresetGroupDesc& AddSubGroup(SPresetGroupDesc& other);
    // The path's base name without extension.
    void SetGroupName(const zxZefraV9_7::FM::ZCStPath& path);

    // Appends the tree's presets (not owned by the list) numbered from the counter: in folder order,
    // or each file's presets joined to the first run of their group.
    void FillAllDynamicPresetsVectorRecursive(CPresetInfoPtrVec& list, int64_t& counter) const;
    void FillAllDynamicPresetsVectorRecursiveAndSortByGroup(CPresetInfoPtrVec& list, int64_t& counter) const;

    zxZefraV9_7::FM::ZCStPath m_Path;
    zxZefraV9_7::ZCFixedString<255> m_GroupName;
    std::vector<SPresetGroupDesc> m_SubGroups;
    CPresetInfoPtrVec m_Presets;
};
