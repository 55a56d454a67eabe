// The engine's audio side: the shared audio buffer's layout and memory, the audio parameters and
// disconnecting.
#include "engine/core/core/ZCTrelliqCore.h"

#include "engine/shared/mixmatrix/AppRequirement.h"

using namespace zxZefraV9_7;

ZTErr ZCTrelliqCore::InitAudioBuffer()
{
    const MixMatrix::AppRequirement app(256, 256, 256, 2, 256);
    m_SystemRequirement = MixMatrix::SystemRequirement(app);
    ZTErr result = eNoErr;
    if (!m_MemoryManager.init() || !m_MemoryManager.set(m_SystemRequirement))
        result = -4004; // eMemObjNotInitialized
    if (!m_Layout.set(m_SystemRequirement))
        return -1;
    return result;
}

ZTErr ZCTrelliqCore::SetAudioParams(ZCTQ_AUDIO_PARAMS* params)
{
    if (params == nullptr)
        return -1;
    // Without a current device there is nothing to configure; the parameters are kept as given.
    if (params != &m_AudioParams)
        m_AudioParams = *params;
    return eNoErr;
}

ZTErr ZCTrelliqCore::DisconnectAudio()
{
    return eNoErr;
}
