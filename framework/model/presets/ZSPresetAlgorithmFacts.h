// ZSPresetAlgorithmFacts: what the preset file operations need to know of the running algorithm:
// its type and sub-type for the compatibility test, its name for the file names, where its factory
// presets are kept.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZCFourCC.h"
#include "foundation/files/paths/ZCStPath.h"

#include <vector>

class CPublicAlg;

struct ZSPresetAlgorithmFacts
{
    ZSPresetAlgorithmFacts() : m_PresetFileInResource(false) {}
    // The algorithm's values, read through its handle.
    explicit ZSPresetAlgorithmFacts(const CPublicAlg& algorithm);

    zxZefraV9_7::ZCFourCC m_Type;
    zxZefraV9_7::ZCFourCC m_SubType;
    zxZefraV9_7::ZCFixedString<255> m_Name;
    std::vector<zxZefraV9_7::ZCFourCC> m_CompatibleTypes;
    bool m_PresetFileInResource;
    // The plug-in's component (its bundle), which holds its factory presets when they are kept in
    // its resources.
    zxZefraV9_7::FM::ZCStPath m_ComponentPath;
};
