// One setup block of a preset.
#include "framework/model/presets/sPresetData.h"

#include "framework/model/presets/sPluginSpecific.h"
#include "framework/model/presets/ZUPluginSpecificTypes.h"

#include <algorithm>

using namespace zxZefraV9_7;

sPresetData::sPresetData()
    : m_Kind(eNoParams), m_NumParams(0), m_PluginXML("PluginSpecificXMLData"), m_Setup(eActiveSetup),
      m_Load(false)
{
}

sPresetData::sPresetData(const sPresetData& other)
    : m_SetupName(other.m_SetupName), m_Kind(other.m_Kind), m_NumParams(other.m_NumParams),
      m_States(other.m_States), m_RealWorld(other.m_RealWorld), m_Usage(other.m_Usage),
      m_Controls(other.m_Controls), m_PluginXML(other.m_PluginXML), m_Setup(other.m_Setup),
      m_Load(other.m_Load)
{
    // The block pointers are left out of the initializer list because the destructor deletes them;
    // sharing them would delete each block twice.
    CopyPluginSpecific(other.m_PluginSpecific);
}

sPresetData& sPresetData::operator=(const sPresetData& other)
{
    // Without this check, self-assignment would delete the blocks that are about to be copied.
    if (this == &other)
        return *this;
    m_SetupName = other.m_SetupName;
    m_Kind = other.m_Kind;
    m_NumParams = other.m_NumParams;
    m_States = other.m_States;
    m_RealWorld = other.m_RealWorld;
    m_Usage = other.m_Usage;
    m_Controls = other.m_Controls;
    m_PluginXML = other.m_PluginXML;
    m_Setup = other.m_Setup;
    m_Load = other.m_Load;
    // The old blocks go first, since CopyPluginSpecific only appends.
    ClearPluginSpecific();
    CopyPluginSpecific(other.m_PluginSpecific);
    return *this;
}

sPresetData::~sPresetData()
{
    ClearPluginSpecific();
}

void sPresetData::ClearPluginSpecific()
{
    for (sPluginSpecific* block : m_PluginSpecific)
        delete block;
    // Drops the deleted pointers, so a later clear or the destructor finds nothing to delete
    // again.
    m_PluginSpecific.clear();
}

void sPresetData::CopyPluginSpecific(const sPluginSpecificPtrVec& blocks)
{
    // Null entries are skipped, so a list of three with one null yields two copies. The list must
    // not be this object's own, because appending could invalidate the iteration.
    for (const sPluginSpecific* block : blocks)
        if (block)
            m_PluginSpecific.push_back(new sPluginSpecific(*block));
}

bool sPresetData::IsSameData(const sPresetData& a, const sPresetData& b)
{
    // Equal block counts are settled here, which lets the last loop index both lists by the same
    // i.
    if (a.m_PluginSpecific.size() != b.m_PluginSpecific.size() || a.m_Setup != b.m_Setup ||
        a.m_Kind != b.m_Kind || !CompareXMLTrees(&a.m_PluginXML, &b.m_PluginXML))
        return false;
    // With three values against five, only the first three are compared, and an empty list matches
    // any other.
    const size_t values = std::min(a.m_RealWorld.size(), b.m_RealWorld.size());
    for (size_t i = 0; i < values; ++i)
        if (a.m_RealWorld[i] != b.m_RealWorld[i])
            return false;
    for (size_t i = 0; i < a.m_PluginSpecific.size(); ++i)
    {
        const sPluginSpecific* x = a.m_PluginSpecific[i];
        const sPluginSpecific* y = b.m_PluginSpecific[i];
        // If either pointer is null, the pair matches only when both are; the blocks are
        // dereferenced only when both exist.
        if (!x || !y ? x != y : !sPluginSpecific::IsSameData(*x, *y))
            return false;
    }
    return true;
}
