// The facts of the algorithm the preset tests, benchmarks and fuzz harness play: type 'TAmx',
// sub-type 'am64', 'TAm3' among its compatible types.
#pragma once

#include "framework/model/presets/ZSPresetAlgorithmFacts.h"

namespace tq_presets
{

const uint32_t kTestType = 0x54416D78;
const uint32_t kTestSubType = 0x616D3634;
const uint32_t kCompatibleType = 0x54416D33;
const uint32_t kOtherType = 0x4F746872; // 'Othr'

inline ZSPresetAlgorithmFacts TestFacts(const char* name = "Test Mixer")
{
    ZSPresetAlgorithmFacts facts;
    facts.m_Type = kTestType;
    facts.m_SubType = kTestSubType;
    facts.m_Name = name;
    facts.m_CompatibleTypes.push_back(kCompatibleType);
    return facts;
}

} // namespace tq_presets
