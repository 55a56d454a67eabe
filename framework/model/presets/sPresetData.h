// sPresetData: the data of one setup block of a preset: parameter states or real-world values with
// their usage, control records, plug-in-specific blocks and the plug-in's own XML element.
#pragma once

#include "framework/model/types/EPluginSetup.h"
#include "framework/model/presets/sPresetControlData.h"

#include "foundation/base/ZCFixedString.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <cstdint>
#include <vector>

class sPluginSpecific;

typedef std::vector<sPluginSpecific*> sPluginSpecificPtrVec;

struct sPresetData
{
    enum EParamPresetUsage
    {
        eParamUsed = 0,
        eParamUnused = 1,
        eParamReset = 2
    };

    // The kinds of parameter data a block holds.
    enum EKind
    {
        eNoParams = -1,
        eStates = 0,
        eRealWorld = 1,
        eResetAll = 2
    };

    sPresetData();
    // Every field, with deep copies of the plug-in-specific blocks and the XML element.
    sPresetData(const sPresetData& other);
    sPresetData& operator=(const sPresetData& other);
    ~sPresetData();

    void ClearPluginSpecific();
    // Appends copies of the blocks.
    void CopyPluginSpecific(const sPluginSpecificPtrVec& blocks);

    // The same number of plug-in-specific blocks, setup and kind, equal plug-in XML elements, equal
    // real-world values over the shorter list, and each pair of plug-in-specific blocks the same
    // data. States, usage and controls are not compared.
    static bool IsSameData(const sPresetData& a, const sPresetData& b);

    zxZefraV9_7::ZCFixedString<127> m_SetupName;
    int32_t m_Kind;
    int64_t m_NumParams;
    std::vector<int32_t> m_States;
    std::vector<double> m_RealWorld;
    std::vector<EParamPresetUsage> m_Usage;
    std::vector<sPresetControlData> m_Controls;
    sPluginSpecificPtrVec m_PluginSpecific;
    zxZefraV9_7::XML::CXMLElement m_PluginXML;
    EPluginSetup m_Setup;
    bool m_Load;
};
