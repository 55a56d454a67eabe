// The facts of a running algorithm, read through its handle.
#include "framework/model/presets/ZSPresetAlgorithmFacts.h"

#include "framework/model/algorithm/CPublicAlg.h"
#include "framework/model/algorithm/cALGORITHM.h"

#include "foundation/resources/manager/ZUResourceManager.h"
#include "hosting/shared/components/ZefraComponentInfo.h"

using namespace zxZefraV9_7;

ZSPresetAlgorithmFacts::ZSPresetAlgorithmFacts(const CPublicAlg& algorithm)
    : m_Type(algorithm.GetAlgType()), m_SubType(algorithm.GetAlgSubType()), m_Name(algorithm.GetAlgName()),
      m_PresetFileInResource(algorithm.IsPresetFileInResource())
{
    if (const cALGORITHM* alg = algorithm.GetAlgorithm())
        m_CompatibleTypes = alg->GetPresetCompatibleTypes();
    // The component the plug-in was loaded from, else the file of its resource container.
    const FM::ZCStPath& component = algorithm.GetPlugInCD().m_PluginFilePath;
    if (component.IsValidSelf() && component.GetLastErr() == eNoErr)
        m_ComponentPath = component;
    else if (algorithm.ResourceContainer())
        RM::GetContainerPath(algorithm.ResourceContainer(), m_ComponentPath);
}
