// ZCPluginInstanceProxy: entry-point calls with the life-cycle flags and the GUI-thread rule.
#include "hosting/instances/ZCPluginInstanceProxy.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/scope/ZCStRes.h"
#include "foundation/resources/scope/ZCStResContainer.h"
#include "foundation/text/ZUAlphanumeric.h"
#include "foundation/threads/ZUThread.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "hosting/shared/process/CProcessCodeManager.h"
#include "hosting/shared/process/SDSPReqRes.h"
#include "hosting/shared/process/ZCNativeProcessFunc.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <cstring>

namespace zxZefraV9_7
{
// Turns the host's calls on a plug-in instance into calls through the function table of m_Loader,
// with m_Instance as first argument. The usual order is LoadPluginDLL, CreateAlg, CreateGUI, then
// DisposeGUI, DisposeAlg and UnloadPluginDLL, with m_Flags holding the stage reached. Loading,
// unloading and calls made through Record store their result in m_LastErr, while calls made
// through Pass only return it. That difference matters because the queries built on HasFlag answer
// false while m_LastErr is not eNoErr, whereas the guards here test m_Flags directly. CreateGUI
// also fixes the thread on which the guarded GUI calls are accepted.
typedef ZCZefraAPIFuncPtrs F;

// Taking the addresses of m_OwnLoader and m_OwnInstance is allowed although both are constructed
// after the pointers; they must not be used through them until the constructor body.
ZCPluginInstanceProxy::ZCPluginInstanceProxy()
    : m_Loader(&m_OwnLoader), m_Instance(&m_OwnInstance), m_Flags(0)
{
}

ZCPluginInstanceProxy::ZCPluginInstanceProxy(const ZefraComponentInfo& info)
    : m_Info(info), m_Loader(&m_OwnLoader), m_Instance(&m_OwnInstance), m_Flags(0)
{
}

// Works on the caller's record itself, so the record must outlive this proxy and every later write
// through m_Instance shows in it. m_Info is a separate copy.
ZCPluginInstanceProxy::ZCPluginInstanceProxy(PluginInstance& instance)
    : m_Info(instance.fComponentInfo), m_Loader(instance.fHostLoader ? instance.fHostLoader : &m_OwnLoader),
      m_Instance(&instance), m_Flags(kLibraryLoaded)
{
}

ZCPluginInstanceProxy::ZCPluginInstanceProxy(ZCPluginLoader& loader)
    : m_Loader(&loader), m_Instance(&m_OwnInstance), m_Flags(kLibraryLoaded)
{
    // With this constructor the library flag is set without LoadPluginDLL, which otherwise fills
    // in the bundle reference, so it is taken from the loader here.
    m_OwnInstance.fBundleRef = loader.GetNativeDLLRef();
}

// No entry point is called on destruction. An owner that created a GUI or an algorithm ends them
// with DisposeGUI and DisposeAlg beforehand.
ZCPluginInstanceProxy::~ZCPluginInstanceProxy() = default;

// The component information is held twice: m_Info answers the proxy's own getters and the instance
// record is what entry points receive. Both must change together.
ZTErr ZCPluginInstanceProxy::SetComponentInfo(const ZefraComponentInfo& info)
{
    m_Info = info;
    m_Instance->fComponentInfo = info;
    return eNoErr;
}

ZTErr ZCPluginInstanceProxy::SetUseSharedContexts(bool shared)
{
    m_Instance->fSharedTextures = shared;
    return eNoErr;
}

bool ZCPluginInstanceProxy::IsNetShell() const
{
    return m_Info.m_ComponentType == kNetShellCompType4CC;
}

ZTErr ZCPluginInstanceProxy::LoadPluginDLL()
{
    // On failure the flags and the instance record stay as they were. On success the recorded
    // result is eNoErr, which also clears an earlier error that was making the flag queries answer
    // false.
    const ZTErr err = RecordErr(m_Loader->LoadPlugin(m_Info.m_PluginFilePath));
    if (err != eNoErr)
        return err;
    m_Instance->fComponentInfo = m_Info;
    m_Instance->fBundleRef = m_Loader->GetNativeDLLRef();
    m_Flags |= kLibraryLoaded;
    return m_LastErr;
}

// Only the library flag is tested, not the algorithm or GUI flags. DisposeGUI and DisposeAlg call
// into the library, so they belong before this.
ZTErr ZCPluginInstanceProxy::UnloadPluginDLL()
{
    // A shared loader serves other instances too.
    if (!(m_Flags & kLibraryLoaded) || m_Loader != &m_OwnLoader)
        return m_LastErr;
    // The flag goes only when the loader reports success; after a failed unload the library still
    // counts as loaded and the call can be repeated.
    if (RecordErr(m_Loader->UnloadPlugin()) == eNoErr)
        m_Flags &= uint8_t(~kLibraryLoaded);
    return m_LastErr;
}

// Asks the plug-in for the path of its process library and then for the function name, and lets
// the function object load from the two. Each step stops the sequence on its first error.
ZTErr ZCPluginInstanceProxy::InitNativeProcessFunc(ZCNativeProcessFunc& function)
{
    ZTErr err = eNoErr;
    try
    {
        ZCFixedString<1023> path;
        err = GetPluginInfo(kGetPluginInfoType_PathToProcessDLL, path, 0);
        if (err != eNoErr)
            return err;
        FM::ZCStPath libraryPath(path.c_str());
        err = libraryPath.GetLastErr();
        if (err != eNoErr)
            return err;
        ZCFixedString<63> name;
        err = GetPluginInfo(kGetPluginInfoType_ProcessFunctionName, name, 0);
        if (err != eNoErr)
            return err;
        // The outcome of loading is read from the function object afterwards, so its last error is
        // the result of the whole method.
        function.LoadProcessFunc(libraryPath, name.c_str());
        return function.GetLastErr();
    }
    catch (...)
    {
        // An exception can arrive while err is still eNoErr, for instance after the path query
        // succeeded. It is then reported as -1, so a throw is never mistaken for success.
        return err != eNoErr ? err : -1;
    }
}

ZTErr ZCPluginInstanceProxy::GetReqRes(SDSPReqRes& record)
{
    // The query's result is dropped, so a plug-in without this entry point leaves the record
    // untouched. Callers should preset it to values they can accept as an answer.
    GetPluginInfo(kGetPluginInfoType_DSPReqRes, static_cast<void*>(&record), 0);
    return eNoErr;
}

ZTErr ZCPluginInstanceProxy::GetProcessCodeManagerXML(CProcessCodeManager& manager)
{
    ZTErr err = eNoErr;
    try
    {
        Utils::ZCStMemObj text;
        err = GetPluginInfo(kGetPluginInfoType_ProcessCodeManagerXML, text, 0);
        if (err != eNoErr)
            return err;
        // The root is declared before the builder that is given it, so it is destroyed after the
        // builder and is still there when the manager reads it.
        XML::CXMLElement root;
        XML::CXMLTreeBuilder builder(root);
        err = builder.BuildFromZCStMemObj(text);
        if (err == eNoErr)
            manager.ReadFromXML(&root);
        return err;
    }
    catch (...)
    {
        return err;
    }
}

// Tests the flag directly instead of through IsPluginDLLLoaded, so an error recorded by some
// earlier call does not block access to resources.
ZTErr ZCPluginInstanceProxy::GetResourceFromPlugin(ZCFourCC type, short id, Utils::ZCStMemObj& block)
{
    if (!(m_Flags & kLibraryLoaded))
        return ePluginNotLoaded;
    RM::ZCStResContainer container(m_Loader->GetNativeDLLRef());
    // An object can be invalid and yet hold eNoErr. The fallback code keeps that case from being
    // returned as success with the block unfilled; the resource check below follows the same rule.
    if (!container.IsValid())
        return container.GetLastErr() != eNoErr ? container.GetLastErr() : eRMInvalidResRef;
    RM::ZCStRes resource(container.GetResContainerRef(), RM::ZTResTypeText(type.GetString().c_str()), id);
    if (!resource.IsValid())
        return resource.GetLastErr() != eNoErr ? resource.GetLastErr() : eRMInvalidResRef;
    return resource.CopyResourceToZCStMemObj(block);
}

// Changes the subtype in m_Info first and then copies the whole of m_Info to the instance record,
// so any component information written only to the record is replaced.
ZTErr ZCPluginInstanceProxy::OffsetSubComponentTypeAlphanumerically(int count)
{
    m_Info.m_ComponentSubType = OffsetOSTypeAlphanumerically(m_Info.m_ComponentSubType, count);
    m_Instance->fComponentInfo = m_Info;
    return eNoErr;
}

ZTErr ZCPluginInstanceProxy::CreateAlg()
{
    // A refused call returns the last recorded error, which may be eNoErr. A zero result therefore
    // does not prove that an algorithm was created by this call.
    if (!(m_Flags & kLibraryLoaded) || (m_Flags & kAlgCreated))
        return m_LastErr;
    // The entry point receives nothing but the instance record, so the current component
    // information has to be in it before the call.
    m_Instance->fComponentInfo = m_Info;
    if (Record(F::eZP_CreateInstance) == eNoErr)
        m_Flags |= kAlgCreated;
    return m_LastErr;
}

ZTErr ZCPluginInstanceProxy::DisposeAlg()
{
    if (!(m_Flags & kAlgCreated))
        return m_LastErr;
    Record(F::eZP_DeleteInstance);
    // Both flags are cleared whatever the plug-in answered, so a failing delete is not tried
    // twice. Without kInitComplete, MetersReadFromDSP stays idle until InitComplete is called
    // again.
    m_Flags &= uint8_t(~(kAlgCreated | kInitComplete));
    return m_LastErr;
}

// Compares the current thread with the one stored by CreateGUI; an empty reference counts as the
// wrong thread. A refusal is recorded even from const callers, and so turns the HasFlag queries
// false until a later recorded call succeeds.
bool ZCPluginInstanceProxy::OnGUIThread() const
{
    if (!m_GUIThread.IsEmpty() && m_GUIThread == zxThread::GetCurrentThreadRef())
        return true;
    RecordErr(eGMWrongThread);
    return false;
}

ZTErr ZCPluginInstanceProxy::DisposeGUI()
{
    // The thread is tested before the flag, so a call from another thread gets eGMWrongThread even
    // when there is no GUI to dispose of.
    if (!OnGUIThread())
        return eGMWrongThread;
    if (!(m_Flags & kGUICreated))
        return m_LastErr;
    Record(F::eZP_DisposeGUI);
    // Cleared even if the plug-in reported an error. m_GUIThread is kept, so the guarded calls are
    // still accepted on that thread until CreateGUI stores another.
    m_Flags &= uint8_t(~kGUICreated);
    return m_LastErr;
}

ZTErr ZCPluginInstanceProxy::DisposeGUICallback(long)
{
    return DisposeGUI();
}

ZTErr ZCPluginInstanceProxy::CreateGUI()
{
    if (!(m_Flags & kAlgCreated) || (m_Flags & kGUICreated))
        return m_LastErr;
    // Stored before the entry point runs, so thread checks made during creation already pass. It
    // also stays set when creation fails.
    m_GUIThread = zxThread::GetCurrentThreadRef();
    if (Record(F::eZP_CreateGUI) == eNoErr)
        m_Flags |= kGUICreated;
    else
        m_Flags &= uint8_t(~kGUICreated);
    return m_LastErr;
}

// Unlike DoIdle, this needs a created GUI, reports a wrong thread to the caller and records the
// plug-in's result.
ZTErr ZCPluginInstanceProxy::ForceDoIdle()
{
    if (!OnGUIThread())
        return eGMWrongThread;
    if (!(m_Flags & kGUICreated))
        return m_LastErr;
    return Record(F::eZP_ForceDoIdle);
}

ZTErr ZCPluginInstanceProxy::InitComplete()
{
    // Purely the host's own mark: the plug-in is not told. It opens the way for MetersReadFromDSP.
    m_Flags |= kInitComplete;
    return eNoErr;
}

// Tests only the thread, not the GUI flag. As CreateGUI is what stores the thread, it has to be
// called first.
ZTErr ZCPluginInstanceProxy::InitGUI(bool first) const
{
    if (!OnGUIThread())
        return eGMWrongThread;
    return Record(F::eZP_InitGUI, first);
}

// Neither the GUI flag nor the thread is tested here, whereas DeactivateWindow makes no call
// unless a GUI exists.
ZTErr ZCPluginInstanceProxy::ActivateWindow(ZSPluginView* view) const
{
    return Record(F::eZP_ActivateWindow, view);
}

ZTErr ZCPluginInstanceProxy::DeactivateWindow() const
{
    if (!(m_Flags & kGUICreated))
        return m_LastErr;
    return Record(F::eZP_DeactivateWindow);
}

// Accepts the rectangle and reports success without calling the plug-in.
ZTErr ZCPluginInstanceProxy::InitHatch(const ZURect<short>&)
{
    return eNoErr;
}

// Like the other plain forwards below, this tests no flag and no thread. A missing entry point is
// returned to the caller but not recorded, so an optional operation cannot turn the state queries
// false.
ZTErr ZCPluginInstanceProxy::SetSkin() const
{
    return Pass(F::eZP_SetSkin);
}
ZTErr ZCPluginInstanceProxy::DoSetRefresh() const
{
    return Pass(F::eZP_DoSetRefresh);
}
ZTErr ZCPluginInstanceProxy::CanExecuteImmediately(bool& can) const
{
    // Pass takes its arguments by value and builds the function type from them, so the address is
    // passed explicitly; passing the reference would hand the plug-in a copy. Preset the variable,
    // as a missing entry point leaves it unchanged.
    return Pass(F::eZP_CanExecuteImmediately, &can);
}
ZTErr ZCPluginInstanceProxy::SetRefresh(const ZURect<short>& rect) const
{
    return Pass(F::eZP_SetRefresh, &rect);
}
ZTErr ZCPluginInstanceProxy::GetViewRect(ZURect<short>* rect) const
{
    return Pass(F::eZP_GetViewRect, rect);
}
ZTErr ZCPluginInstanceProxy::InitAlg() const
{
    return Pass(F::eZP_InitAlg);
}

ZTErr ZCPluginInstanceProxy::InitAlgToHardware(int (*callBack)(int, long, void*, void*, void*), long refCon,
                                               int sampleRate)
{
    return Pass(F::eZP_InitAlgToHardware, callBack, refCon, sampleRate);
}

ZTErr ZCPluginInstanceProxy::ChangeSampleRate(int rate) const
{
    return Pass(F::eZP_ChangeSampleRate, rate);
}
ZTErr ZCPluginInstanceProxy::SetProcessActive(bool active) const
{
    return Pass(F::eZP_SetProcessActive, active);
}
ZTErr ZCPluginInstanceProxy::SetBypass(bool bypass) const
{
    return Pass(F::eZP_SetBypass, bypass);
}
ZTErr ZCPluginInstanceProxy::SetMute(bool mute) const
{
    return Pass(F::eZP_SetMute, mute);
}
ZTErr ZCPluginInstanceProxy::UpdateAlg() const
{
    return Pass(F::eZP_UpdateAlg);
}

ZTErr ZCPluginInstanceProxy::UpdatePar(unsigned int index, int value, ZPAPI_1::BUFFER_HEADER** chain) const
{
    return Pass(F::eZP_UpdatePar, index, value, chain);
}

ZTErr ZCPluginInstanceProxy::ResetAudioBuffers() const
{
    return Pass(F::eZP_ResetAudioBuffers);
}

// Suited to being called at any stage: off the GUI thread or before CreateAlg it returns eNoErr
// without reaching the plug-in. The wrong-thread case is still recorded by OnGUIThread.
ZTErr ZCPluginInstanceProxy::DoIdle() const
{
    if (!OnGUIThread())
        return eNoErr;
    if (!(m_Flags & kAlgCreated))
        return eNoErr;
    return Pass(F::eZP_DoIdle);
}

ZTErr ZCPluginInstanceProxy::DoMouseDown(PVM::ZCEventData* event) const
{
    return Pass(F::eZP_DoMouseDown, event);
}
ZTErr ZCPluginInstanceProxy::DoMouseMove(PVM::ZCEventData* event) const
{
    return Pass(F::eZP_DoMouseMove, event);
}
ZTErr ZCPluginInstanceProxy::DoMouseUp(PVM::ZCEventData* event) const
{
    return Pass(F::eZP_DoMouseUp, event);
}
ZTErr ZCPluginInstanceProxy::DoMouseWheel(PVM::ZCEventData* event) const
{
    return Pass(F::eZP_DoMouseWheel, event);
}

// The handled variable is written only by the plug-in, so the caller should set it to false first;
// the same holds for DoKeyUp and DoTouch.
ZTErr ZCPluginInstanceProxy::DoKeyDown(PVM::ZCEventData* event, bool& handled) const
{
    return Pass(F::eZP_DoKeyDown, event, &handled);
}

ZTErr ZCPluginInstanceProxy::DoKeyUp(PVM::ZCEventData* event, bool& handled) const
{
    return Pass(F::eZP_DoKeyUp, event, &handled);
}

ZTErr ZCPluginInstanceProxy::DoTouch(ZPAPI_1::ZCTouchEventData* event, bool& handled) const
{
    return Pass(F::eZP_DoTouch, event, &handled);
}

ZTErr ZCPluginInstanceProxy::GetActiveSetupType(unsigned int& type) const
{
    return Pass(F::eZP_GetActiveSetupType, &type);
}

ZTErr ZCPluginInstanceProxy::GetChunk(unsigned int type, Utils::ZCStMemObj& chunk, bool flag) const
{
    return Pass(F::eZP_GetChunk, type, &chunk, flag);
}

// The argument order differs from GetChunk, where the type comes first. Pass derives the call
// signature from this order, so swapping arguments here would change the function type without a
// compiler error.
ZTErr ZCPluginInstanceProxy::GetChunkSize(unsigned long& size, bool flag, unsigned int type) const
{
    return Pass(F::eZP_GetChunkSize, &size, flag, type);
}

ZTErr ZCPluginInstanceProxy::SetChunk(unsigned int type, const Utils::ZCStConstMemObj& chunk) const
{
    return Pass(F::eZP_SetChunk, type, &chunk);
}

ZTErr ZCPluginInstanceProxy::GetNumChunks(int& count) const
{
    return Pass(F::eZP_GetNumChunks, &count);
}

ZTErr ZCPluginInstanceProxy::LoadFromBuffer(char* buffer, unsigned int size, int type) const
{
    return Pass(F::eZP_LoadFromBuffer, buffer, size, type);
}

ZTErr ZCPluginInstanceProxy::SaveToBuffer(char* buffer, unsigned int size) const
{
    return Pass(F::eZP_SaveToBuffer, buffer, size);
}

ZTErr ZCPluginInstanceProxy::SetActiveSetupType(unsigned int type) const
{
    return Pass(F::eZP_SetActiveSetupType, type);
}

ZTErr ZCPluginInstanceProxy::GetControlNameOfLength(int index, int length, char** name) const
{
    return Pass(F::eZP_GetControlNameOfLength, index, length, name);
}

ZTErr ZCPluginInstanceProxy::GetParamState(int index, double* state) const
{
    return Pass(F::eZP_GetParamState, index, state);
}

ZTErr ZCPluginInstanceProxy::GetIOPortStatus(int port, int channel, int* status) const
{
    return Pass(F::eZP_GetIOPortStatus, port, channel, status);
}

ZTErr ZCPluginInstanceProxy::SetIOPortStatus(int port, int channel, int status) const
{
    return Pass(F::eZP_SetIOPortStatus, port, channel, status);
}

ZTErr ZCPluginInstanceProxy::TransportChange(bool playing, bool recording, int position, int tempo) const
{
    return Pass(F::eZP_TransportChange, playing, recording, position, tempo);
}

ZTErr ZCPluginInstanceProxy::MetersGetInfo(unsigned int index, ZefraMeterInfo& info) const
{
    return Pass(F::eZP_MetersGetInfo, index, &info);
}

ZTErr ZCPluginInstanceProxy::MetersGetValue(unsigned int index, double* value, int* clip) const
{
    return Pass(F::eZP_MetersGetValue, index, value, clip);
}

ZTErr ZCPluginInstanceProxy::MetersResetClip(unsigned int index) const
{
    return Pass(F::eZP_MetersResetClip, index);
}

ZTErr ZCPluginInstanceProxy::MetersReadFromDSP() const
{
    // IsInitComplete is also false while an error is recorded. For example, if ActivateWindow
    // finds no entry point, -2003 is recorded and this returns eNoErr without reading meters until
    // a recorded call succeeds.
    if (!IsInitComplete())
        return eNoErr;
    return Pass(F::eZP_MetersReadFromDSP);
}

// The selector's type chooses the overload, and with it the entry point for that value type; only
// its code crosses to the plug-in. The meaning of the extra argument depends on the selector.
ZTErr ZCPluginInstanceProxy::GetPluginInfo(ZTGetPluginInfo_selector<bool> s, bool& v, long x) const
{
    return Pass(F::eZP_GetPluginInfo_bool, s.GetCode(), &v, x);
}
ZTErr ZCPluginInstanceProxy::GetPluginInfo(ZTGetPluginInfo_selector<double> s, double& v, long x) const
{
    return Pass(F::eZP_GetPluginInfo_double, s.GetCode(), &v, x);
}
ZTErr ZCPluginInstanceProxy::GetPluginInfo(ZTGetPluginInfo_selector<float> s, float& v, long x) const
{
    return Pass(F::eZP_GetPluginInfo_float, s.GetCode(), &v, x);
}
ZTErr ZCPluginInstanceProxy::GetPluginInfo(ZTGetPluginInfo_selector<int> s, int& v, long x) const
{
    return Pass(F::eZP_GetPluginInfo_int32_t, s.GetCode(), &v, x);
}
ZTErr ZCPluginInstanceProxy::GetPluginInfo(ZCGetPluginInfo_size_t_selector s, unsigned long& v, long x) const
{
    return Pass(F::eZP_GetPluginInfo_size_t, s.GetCode(), &v, x);
}
// The value is already a pointer and goes on as it is, not by address. The compiler cannot check
// which record it points to, so the caller must match the record to the selector.
ZTErr ZCPluginInstanceProxy::GetPluginInfo(ZTGetPluginInfo_selector<void*> s, void* v, long x) const
{
    return Pass(F::eZP_GetPluginInfo_struct, s.GetCode(), v, x);
}
ZTErr ZCPluginInstanceProxy::GetPluginInfo(ZTGetPluginInfo_selector<unsigned int> s, unsigned int& v,
                                           long x) const
{
    return Pass(F::eZP_GetPluginInfo_uint32_t, s.GetCode(), &v, x);
}
ZTErr ZCPluginInstanceProxy::GetPluginInfo(ZTGetPluginInfo_selector<ZCFixedStringBase> s,
                                           ZCFixedStringBase& v, long x) const
{
    return Pass(F::eZP_GetPluginInfo_ZCFixedString, s.GetCode(), &v, x);
}
ZTErr ZCPluginInstanceProxy::GetPluginInfo(ZTGetPluginInfo_selector<Utils::ZCStMemObj> s,
                                           Utils::ZCStMemObj& v, long x) const
{
    return Pass(F::eZP_GetPluginInfo_ZCStMemObj, s.GetCode(), &v, x);
}
// Setters pass scalar values directly, where the getters pass an address.
ZTErr ZCPluginInstanceProxy::SetPluginInfo(ZTSetPluginInfo_selector<bool> s, bool v, long x)
{
    return Pass(F::eZP_SetPluginInfo_bool, s.GetCode(), v, x);
}
ZTErr ZCPluginInstanceProxy::SetPluginInfo(ZTSetPluginInfo_selector<const char*> s, const char* v, long x)
{
    return Pass(F::eZP_SetPluginInfo_c_str, s.GetCode(), v, x);
}
ZTErr ZCPluginInstanceProxy::SetPluginInfo(ZTSetPluginInfo_selector<double> s, double v, long x)
{
    return Pass(F::eZP_SetPluginInfo_double, s.GetCode(), v, x);
}
ZTErr ZCPluginInstanceProxy::SetPluginInfo(ZTSetPluginInfo_selector<int> s, int v, long x)
{
    return Pass(F::eZP_SetPluginInfo_int32_t, s.GetCode(), v, x);
}
ZTErr ZCPluginInstanceProxy::SetPluginInfo(ZCSetPluginInfo_size_t_selector s, unsigned long v, long x)
{
    return Pass(F::eZP_SetPluginInfo_size_t, s.GetCode(), v, x);
}
ZTErr ZCPluginInstanceProxy::SetPluginInfo(ZTSetPluginInfo_selector<void*> s, void* v, long x)
{
    return Pass(F::eZP_SetPluginInfo_struct, s.GetCode(), v, x);
}
ZTErr ZCPluginInstanceProxy::SetPluginInfo(ZTSetPluginInfo_selector<unsigned int> s, unsigned int v, long x)
{
    return Pass(F::eZP_SetPluginInfo_uint32_t, s.GetCode(), v, x);
}
// The older form names a value by two selector codes and uses one untyped entry point instead of
// one for each value type.
ZTErr ZCPluginInstanceProxy::GetPluginInfo(ZCGetPluginInfo_deprecated_selector s,
                                           ZCGetPluginInfo_deprecated_selector t, long* v) const
{
    return Pass(F::eZP_GetPluginInfo, s.GetCode(), t.GetCode(), v);
}
ZTErr ZCPluginInstanceProxy::SetPluginInfo(ZCGetPluginInfo_deprecated_selector s,
                                           ZCGetPluginInfo_deprecated_selector t, int size, char* v) const
{
    return Pass(F::eZP_SetPluginInfo, s.GetCode(), t.GetCode(), size, v);
}

ZTErr ZCPluginInstanceProxy::ProcessFunctionLock(bool lock) const
{
    return Pass(F::eZP_ProcessFunctionLock, lock);
}

// Needs the thread stored by CreateGUI but not the GUI flag, so it is still accepted on that
// thread after DisposeGUI.
ZTErr ZCPluginInstanceProxy::ReleaseTextures() const
{
    if (!OnGUIThread())
        return eGMWrongThread;
    return Record(F::eZP_ReleaseTextures);
}

ZTErr ZCPluginInstanceProxy::LocateDSP(char* name, int* a, int* b) const
{
    return Pass(F::eZP_LocateDSP, name, a, b);
}

ZTErr ZCPluginInstanceProxy::PreScan(ZPAPI_1::ZefraSoundBuf* inputs, int numInputs, int numSamples,
                                     char* coefficients, char* states, ZPAPI_1::ExternStruct* externs,
                                     ZPAPI_1::sNativeShellInfo* info) const
{
    return Pass(F::eZP_PreScan, inputs, numInputs, numSamples, coefficients, states, externs, info);
}

ZTErr ZCPluginInstanceProxy::RetrieveNSProcessCode(ProcessorType processor, EOSType system, char* code) const
{
    return Pass(F::eZP_RetrieveNSProcessCode, processor, system, code);
}

ZTErr ZCPluginInstanceProxy::GetNSProcessSize(ProcessorType processor, EOSType system,
                                              unsigned long* size) const
{
    return Pass(F::eZP_GetNSProcessSize, processor, system, size);
}

ZTErr ZCPluginInstanceProxy::ProcessMidi(zxMIDI::ZefraMidiEvent& event) const
{
    return Pass(F::eZP_ProcessMidi, &event);
}

ZTErr ZCPluginInstanceProxy::ReceiveMessage(char* message, unsigned int size) const
{
    return Pass(F::eZP_ReceiveMessage, message, size);
}

ZTErr ZCPluginInstanceProxy::SetAutomationRefCons(int control, long reference1, long reference2) const
{
    return Pass(F::eZP_SetAutomationRefCons, control, reference1, reference2);
}

ZTErr ZCPluginInstanceProxy::SetControlHighlightInfo(int control, bool highlighted, bool second) const
{
    return Pass(F::eZP_SetControlHighlightInfo, control, highlighted, second);
}

ZTErr ZCPluginInstanceProxy::SetControllerValue(int control, double value) const
{
    return Pass(F::eZP_SetControllerValue, control, value);
}

ZTErr ZCPluginInstanceProxy::SetControllerValue(const ZCFixedStringBase& name, double value) const
{
    // The preset doubles as the not-found mark: a missing entry point or an unknown name that
    // leaves it alone ends in eIllegalChunkIndex. The name travels as an address inside the extra
    // argument, so long must be wide enough for a pointer.
    int index = -1;
    // The look-up's own result is not used: only a found index counts.
    GetPluginInfo(kGetPluginInfoType_GetControlIndexByName, index, reinterpret_cast<long>(name.c_str()));
    if (index == -1)
        return eIllegalChunkIndex;
    return SetControllerValue(index, value);
}

ZTErr ZCPluginInstanceProxy::SetControllerValueFromText(int control, const ZCFixedStringBase& text,
                                                        int& handled) const
{
    char buffer[255];
    std::strncpy(buffer, text.c_str(), sizeof buffer - 1);
    // strncpy writes no terminator when the source fills the count. A text of 300 characters puts
    // 254 into indexes 0 to 253, and this line ends it at index 254.
    buffer[sizeof buffer - 1] = 0;
    bool flag = false;
    // The cast settles the function type as well as the argument: without it Pass would deduce
    // char* and call the entry point through a different signature.
    const ZTErr err =
        Pass(F::eZP_SetControllerValueFromText, control, static_cast<const char*>(buffer), &flag);
    // With no entry point the caller's value stays as it was. Any other result, errors included,
    // overwrites it with 0 or 1.
    if (err != eFuncPoinerNotFound)
        handled = flag ? 1 : 0;
    return err;
}

ZTErr ZCPluginInstanceProxy::TranslateController(int control, double value, ZCFixedStringBase& text) const
{
    char buffer[255] = {0};
    // The size is converted to int because Pass would otherwise deduce size_t and build another
    // function type.
    const ZTErr err =
        Pass(F::eZP_TranslateController, control, value, static_cast<char*>(buffer), int(sizeof buffer));
    // The plug-in is offered all 255 bytes and may fill them without a terminator, so the last
    // byte is forced to zero before the buffer is read as a string.
    buffer[sizeof buffer - 1] = 0;
    // Any other error still assigns the text, which is empty if the plug-in wrote nothing, so
    // check the result before using it.
    if (err != eFuncPoinerNotFound)
        text = buffer;
    return err;
}

// Appends to the list without clearing it, so a caller wanting only this plug-in's controls passes
// an empty one. A count of 0 returns eNoErr and adds nothing.
ZTErr ZCPluginInstanceProxy::GetAutomatableControlsList(std::vector<ControllerAutomationInfoVer9>& list) const
{
    if (!(m_Flags & kLibraryLoaded))
        return -1;
    unsigned int count = 0;
    ZTErr err = GetPluginInfo(kGetPluginInfoType_GetNumControls, count, 0);
    if (err != eNoErr)
        return err;
    for (unsigned int i = 0; i < count; ++i)
    {
        ControllerAutomationInfoVer9 info;
        // The control index travels inside the record, since the extra argument is 0. A fresh
        // record each round keeps one control's answers out of the next.
        info.PresetForQuery(int32_t(i));
        err = GetPluginInfo(kGetPluginInfoType_ControlAutomationInfo, static_cast<void*>(&info), 0);
        // Entries already added stay in the list. With 5 controls and a failure at index 3, the
        // automatable ones among 0 to 2 remain and the error is returned.
        if (err != eNoErr)
            break;
        if (info.fAutomatable)
            list.push_back(info);
    }
    return err;
}

// The result is recorded, so a plug-in without this entry point leaves -2003 as the last error and
// the flag queries answer false until a recorded call succeeds.
ZTErr ZCPluginInstanceProxy::CopySetup() const
{
    return Record(F::eZP_CopySetup);
}

// The caller owns the node and lends its address for the call. As with the two draw queries below,
// the result is only returned, not recorded.
ZTErr ZCPluginInstanceProxy::GetDrawInstructions(zxOGL::Utils::ZCDrawNode& root)
{
    return Pass(F::eZP_GetDrawInstructions, &root);
}

ZTErr ZCPluginInstanceProxy::GetControlDrawInstructions(unsigned long control, zxOGL::Utils::ZCDrawNode& node)
{
    return Pass(F::eZP_GetControlDrawInstructions, control, &node);
}

ZTErr ZCPluginInstanceProxy::GetGraphDrawInstructions(unsigned long control, zxOGL::Utils::ZCDrawNode& node)
{
    return Pass(F::eZP_GetGraphDrawInstructions, control, &node);
}

} // namespace zxZefraV9_7
