// ZCPluginVecLibSetup: the library's two functions.
#include "framework/model/services/ZCPluginVecLibSetup.h"

#include "hosting/shared/process/ZCNativeProcessFunc.h"

namespace zxZefraV9_7
{

// Manages one setup object created and destroyed by functions looked up by name in a native
// library. The lookup must precede PrepareNewVecLibSetup, and Dispose must run before Reset, which
// drops the pointers without releasing anything.
ZCPluginVecLibSetup::ZCPluginVecLibSetup(ZCNativeProcessFunc& library)
{
    InitVecLibSetupPtrs(library);
}

ZCPluginVecLibSetup::ZCPluginVecLibSetup(ZCNativeProcessFunc& library, int count)
{
    InitVecLibSetupPtrs(library);
    PrepareNewVecLibSetup(count);
}

void ZCPluginVecLibSetup::InitVecLibSetupPtrs(ZCNativeProcessFunc& library)
{
    m_Get = reinterpret_cast<ZTGetFunc>(library.GetAFuncIfExists("GetVecLibSetupPtr"));
    m_Dispose = reinterpret_cast<ZTDisposeFunc>(library.GetAFuncIfExists("DisposeVecLibSetupPtr"));
}

void ZCPluginVecLibSetup::PrepareNewVecLibSetup(int count)
{
    Dispose();
    // Without the library's function no setup is made and GetVecLibSetupPtr gives null.
    if (m_Get != nullptr)
        m_Setup = m_Get(count);
}

void ZCPluginVecLibSetup::Dispose()
{
    if (m_Setup != nullptr && m_Dispose != nullptr)
    {
        m_Dispose(&m_Setup);
        // Clearing the pointer here makes a second Dispose do nothing.
        m_Setup = nullptr;
    }
}

void ZCPluginVecLibSetup::Reset()
{
    m_Get = nullptr;
    m_Dispose = nullptr;
    m_Setup = nullptr;
}

} // namespace zxZefraV9_7
