// ZCPluginVecLibSetup: the vector-library setup a native process library makes for the algorithm:
// the library's "GetVecLibSetupPtr" and "DisposeVecLibSetupPtr" and the setup made with them.
#pragma once

namespace zxZefraV9_7
{

class ZCNativeProcessFunc;

class ZCPluginVecLibSetup
{
public:
    typedef void* (*ZTGetFunc)(int count);
    typedef void (*ZTDisposeFunc)(void** setup);

    ZCPluginVecLibSetup() = default;
    explicit ZCPluginVecLibSetup(ZCNativeProcessFunc& library);
    ZCPluginVecLibSetup(ZCNativeProcessFunc& library, int count);
    // Releases nothing: the algorithm disposes the setup while its library is loaded.
    ~ZCPluginVecLibSetup() = default;

    // Looks the two functions up (a missing one stays null).
    void InitVecLibSetupPtrs(ZCNativeProcessFunc& library);
    // Disposes a setup made before, then makes one for the count.
    void PrepareNewVecLibSetup(int count);
    void* GetVecLibSetupPtr() const { return m_Setup; }
    // Disposes the setup once.
    void Dispose();
    // Forgets the functions and the setup (their library is about to go).
    void Reset();

private:
    ZTGetFunc m_Get = nullptr;
    ZTDisposeFunc m_Dispose = nullptr;
    void* m_Setup = nullptr;
};

} // namespace zxZefraV9_7
