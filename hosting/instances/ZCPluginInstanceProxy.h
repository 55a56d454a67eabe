// ZCPluginInstanceProxy: the host's handle on one instance of a loaded plug-in. Every plug-in
// operation is one call through the bound entry-point table with the instance record first; the
// proxy adds the life-cycle flags, the recorded last error and the GUI-thread rule.
//
// Entry-point forms: int ZP_Name(PluginInstance*, args...) with the operation's arguments in order,
// out values and records by pointer, selectors as their 32-bit code, bools as one byte. An entry
// point the bundle lacks answers eFuncPoinerNotFound (-2003) and leaves out values as preset.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZTErr.h"
#include "foundation/base/ZURect.h"
#include "foundation/base/ZUValidatable.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/threads/ZCThreadRef.h"
#include "hosting/loader/ZCPluginLoader.h"
#include "pluginapi/ControllerAutomationInfoVer9.h"
#include "hosting/shared/components/PluginInstance.h"
#include "pluginapi/EOSType.h"
#include "pluginapi/ProcessorType.h"
#include "pluginapi/ZCTouchEventData.h"
#include "pluginapi/ZTPluginInfoSelectors.h"
#include "pluginapi/ZefraMeterInfo.h"
#include "process/api/ZPProcessAPI.h"

#include <cstdint>
#include <vector>

// Handed on to the plug-in unread: the view manager's view handle, the plug-in framework's draw
// nodes, the view manager's GUI event and the MIDI event.
struct ZSPluginView;
namespace zxOGL
{
namespace Utils
{
class ZCDrawNode;
}
} // namespace zxOGL

namespace zxZefraV9_7
{
namespace PVM
{
class ZCEventData;
}
namespace zxMIDI
{
class ZefraMidiEvent;
}

class ZCNativeProcessFunc;
class CProcessCodeManager;
struct SDSPReqRes;

class ZCPluginInstanceProxy : public ZUValidatable
{
public:
    enum EStateFlag : uint8_t
    {
        kLibraryLoaded = 1,
        kAlgCreated = 2,
        kGUICreated = 4,
        kInitComplete = 8
    };

    ZCPluginInstanceProxy();
    explicit ZCPluginInstanceProxy(const ZefraComponentInfo& info);
    // Served by the loader named in the record; the record is the caller's.
    explicit ZCPluginInstanceProxy(PluginInstance& instance);
    // Served by a shared loader, whose library counts as loaded and is never unloaded by this proxy.
    explicit ZCPluginInstanceProxy(ZCPluginLoader& loader);
    ~ZCPluginInstanceProxy() override;
    ZCPluginInstanceProxy(const ZCPluginInstanceProxy&) = delete;
    ZCPluginInstanceProxy& operator=(const ZCPluginInstanceProxy&) = delete;

    bool IsValidSelf() const override { return true; }
    virtual ZTErr SetComponentInfo(const ZefraComponentInfo& info);
    virtual ZTErr SetUseSharedContexts(bool shared);
    virtual const ZefraComponentInfo& GetZefraComponentInfo() const { return m_Info; }
    virtual ZCFourCC ComponentType() const { return m_Info.m_ComponentType; }
    virtual ZCFourCC SubComponentType() const { return m_Info.m_ComponentSubType; }
    virtual const ZCFixedStringBase& GetShortName() const { return m_Info.m_ShortName; }
    virtual const ZCFixedStringBase& GetVendorName() const { return m_Info.m_VendorName; }
    virtual const ZCFixedStringBase& GetCategoryName() const { return m_Info.m_CategoryName; }
    virtual bool IsPluginDLLLoaded() const { return HasFlag(kLibraryLoaded); }
    virtual bool IsAlgCreated() const { return HasFlag(kAlgCreated); }
    virtual bool IsGUICreated() const { return HasFlag(kGUICreated); }
    virtual bool IsGUICreated2() const { return (m_Flags & kGUICreated) != 0; }
    virtual bool IsNetShell() const;
    virtual bool IsInitComplete() const { return HasFlag(kInitComplete); }
    virtual ZCPluginLoader& GetLoader() { return *m_Loader; }

    virtual ZTErr LoadPluginDLL();
    virtual ZTErr UnloadPluginDLL();
    virtual ZTErr InitNativeProcessFunc(ZCNativeProcessFunc& function);
    // Asks the plug-in to fill the record ('reqR'); always 0.
    virtual ZTErr GetReqRes(SDSPReqRes& record);
    // The plug-in's process-code descriptions ('pcmX') parsed into the manager: the request's failure,
    // else the parse result (the manager reads the tree only when it parsed).
    virtual ZTErr GetProcessCodeManagerXML(CProcessCodeManager& manager);
    // Resource (type as text, id) of the plug-in bundle copied into the block; -8013 before the
    // library is loaded. Nothing is recorded.
    virtual ZTErr GetResourceFromPlugin(ZCFourCC type, short id, Utils::ZCStMemObj& block);
    virtual ZTErr OffsetSubComponentTypeAlphanumerically(int count);

    virtual ZTErr CreateAlg();
    virtual ZTErr DisposeAlg();
    virtual ZTErr DisposeGUI();
    virtual ZTErr CreateGUI();
    virtual ZTErr ForceDoIdle();
    virtual ZTErr InitComplete();
    virtual ZTErr InitGUI(bool first) const;
    virtual ZTErr ActivateWindow(ZSPluginView* view) const;
    virtual ZTErr DeactivateWindow() const;
    virtual ZTErr InitHatch(const ZURect<short>& rect);
    virtual ZTErr SetSkin() const;
    virtual ZTErr DoSetRefresh() const;
    virtual ZTErr CanExecuteImmediately(bool& can) const;
    virtual ZTErr SetRefresh(const ZURect<short>& rect) const;
    virtual ZTErr GetViewRect(ZURect<short>* rect) const;
    virtual ZTErr InitAlg() const;
    virtual ZTErr InitAlgToHardware(int (*callBack)(int, long, void*, void*, void*), long refCon,
                                    int sampleRate);
    virtual ZTErr ChangeSampleRate(int sampleRate) const;
    virtual ZTErr SetProcessActive(bool active) const;
    virtual ZTErr SetBypass(bool bypass) const;
    virtual ZTErr SetMute(bool mute) const;
    virtual ZTErr UpdateAlg() const;
    virtual ZTErr UpdatePar(unsigned int index, int value, ZPAPI_1::BUFFER_HEADER** chain) const;
    virtual ZTErr ResetAudioBuffers() const;
    virtual ZTErr DoIdle() const;
    virtual ZTErr DoMouseDown(PVM::ZCEventData* event) const;
    virtual ZTErr DoMouseMove(PVM::ZCEventData* event) const;
    virtual ZTErr DoMouseUp(PVM::ZCEventData* event) const;
    virtual ZTErr DoMouseWheel(PVM::ZCEventData* event) const;
    virtual ZTErr DoKeyDown(PVM::ZCEventData* event, bool& handled) const;
    virtual ZTErr DoKeyUp(PVM::ZCEventData* event, bool& handled) const;
    virtual ZTErr DoTouch(ZPAPI_1::ZCTouchEventData* event, bool& handled) const;
    virtual ZTErr GetActiveSetupType(unsigned int& type) const;
    virtual ZTErr GetChunk(unsigned int type, Utils::ZCStMemObj& chunk, bool flag) const;
    virtual ZTErr GetChunkSize(unsigned long& size, bool flag, unsigned int type) const;
    virtual ZTErr SetChunk(unsigned int type, const Utils::ZCStConstMemObj& chunk) const;
    virtual ZTErr GetNumChunks(int& count) const;
    virtual ZTErr LoadFromBuffer(char* buffer, unsigned int size, int type) const;
    virtual ZTErr SaveToBuffer(char* buffer, unsigned int size) const;
    virtual ZTErr SetActiveSetupType(unsigned int type) const;
    virtual ZTErr GetControlNameOfLength(int index, int length, char** name) const;
    virtual ZTErr GetParamState(int index, double* state) const;
    virtual ZTErr GetIOPortStatus(int port, int channel, int* status) const;
    virtual ZTErr SetIOPortStatus(int port, int channel, int status) const;
    virtual ZTErr TransportChange(bool playing, bool recording, int position, int tempo) const;
    virtual ZTErr MetersGetInfo(unsigned int index, ZefraMeterInfo& info) const;
    virtual ZTErr MetersGetValue(unsigned int index, double* value, int* clip) const;
    virtual ZTErr MetersResetClip(unsigned int index) const;
    virtual ZTErr MetersReadFromDSP() const;

    virtual ZTErr GetPluginInfo(ZTGetPluginInfo_selector<bool> selector, bool& value, long extra) const;
    virtual ZTErr GetPluginInfo(ZTGetPluginInfo_selector<double> selector, double& value, long extra) const;
    virtual ZTErr GetPluginInfo(ZTGetPluginInfo_selector<float> selector, float& value, long extra) const;
    virtual ZTErr GetPluginInfo(ZTGetPluginInfo_selector<int> selector, int& value, long extra) const;
    virtual ZTErr GetPluginInfo(ZCGetPluginInfo_size_t_selector selector, unsigned long& value,
                                long extra) const;
    virtual ZTErr GetPluginInfo(ZTGetPluginInfo_selector<void*> selector, void* value, long extra) const;
    virtual ZTErr GetPluginInfo(ZTGetPluginInfo_selector<unsigned int> selector, unsigned int& value,
                                long extra) const;
    virtual ZTErr GetPluginInfo(ZTGetPluginInfo_selector<ZCFixedStringBase> selector,
                                ZCFixedStringBase& value, long extra) const;
    virtual ZTErr GetPluginInfo(ZTGetPluginInfo_selector<Utils::ZCStMemObj> selector,
                                Utils::ZCStMemObj& value, long extra) const;
    virtual ZTErr SetPluginInfo(ZTSetPluginInfo_selector<bool> selector, bool value, long extra);
    virtual ZTErr SetPluginInfo(ZTSetPluginInfo_selector<const char*> selector, const char* value,
                                long extra);
    virtual ZTErr SetPluginInfo(ZTSetPluginInfo_selector<double> selector, double value, long extra);
    virtual ZTErr SetPluginInfo(ZTSetPluginInfo_selector<int> selector, int value, long extra);
    virtual ZTErr SetPluginInfo(ZCSetPluginInfo_size_t_selector selector, unsigned long value, long extra);
    virtual ZTErr SetPluginInfo(ZTSetPluginInfo_selector<void*> selector, void* value, long extra);
    virtual ZTErr SetPluginInfo(ZTSetPluginInfo_selector<unsigned int> selector, unsigned int value,
                                long extra);
    virtual ZTErr GetPluginInfo(ZCGetPluginInfo_deprecated_selector selector,
                                ZCGetPluginInfo_deprecated_selector sub, long* value) const;
    virtual ZTErr SetPluginInfo(ZCGetPluginInfo_deprecated_selector selector,
                                ZCGetPluginInfo_deprecated_selector sub, int size, char* value) const;

    virtual ZTErr ProcessFunctionLock(bool lock) const;
    virtual ZTErr ReleaseTextures() const;
    virtual ZTErr LocateDSP(char* name, int* a, int* b) const;
    virtual ZTErr PreScan(ZPAPI_1::ZefraSoundBuf* inputs, int numInputs, int numSamples, char* coefficients,
                          char* states, ZPAPI_1::ExternStruct* externs,
                          ZPAPI_1::sNativeShellInfo* info) const;
    virtual ZTErr RetrieveNSProcessCode(ProcessorType processor, EOSType system, char* code) const;
    virtual ZTErr GetNSProcessSize(ProcessorType processor, EOSType system, unsigned long* size) const;
    virtual ZTErr ProcessMidi(zxMIDI::ZefraMidiEvent& event) const;
    virtual ZTErr ReceiveMessage(char* message, unsigned int size) const;
    virtual ZTErr SetAutomationRefCons(int control, long reference1, long reference2) const;
    virtual ZTErr SetControlHighlightInfo(int control, bool highlighted, bool second) const;
    virtual ZTErr SetControllerValue(int control, double value) const;
    // -7971 (unknown control) when the plug-in gives no index for the name.
    virtual ZTErr SetControllerValue(const ZCFixedStringBase& name, double value) const;
    // At most 254 characters reach the plug-in; handled is 1 when the plug-in took the text.
    virtual ZTErr SetControllerValueFromText(int control, const ZCFixedStringBase& text, int& handled) const;
    virtual ZTErr TranslateController(int control, double value, ZCFixedStringBase& text) const;
    // -1 when the library is not loaded.
    virtual ZTErr GetAutomatableControlsList(std::vector<ControllerAutomationInfoVer9>& list) const;
    virtual ZTErr CopySetup() const;
    virtual PluginInstance& GetPluginInstance() { return *m_Instance; }
    virtual ZTErr GetDrawInstructions(zxOGL::Utils::ZCDrawNode& root);
    virtual ZTErr GetControlDrawInstructions(unsigned long control, zxOGL::Utils::ZCDrawNode& node);
    virtual ZTErr GetGraphDrawInstructions(unsigned long control, zxOGL::Utils::ZCDrawNode& node);

    ZTErr DisposeGUICallback(long unused);
    uint8_t GetStateFlags() const { return m_Flags; }

protected:
    // One call through an entry point: eFuncPoinerNotFound for an empty slot.
    template <typename... A> ZTErr Pass(ZCZefraAPIFuncPtrs::EEntry entry, A... args) const
    {
        typedef int (*Form)(PluginInstance*, A...);
        Form function = m_Loader->GetFuncPtrs().GetSlotAs<Form>(entry);
        if (!function)
            return eFuncPoinerNotFound;
        return function(m_Instance, args...);
    }
    // The same, stored as the last error.
    template <typename... A> ZTErr Record(ZCZefraAPIFuncPtrs::EEntry entry, A... args) const
    {
        return RecordErr(Pass(entry, args...));
    }
    ZTErr RecordErr(ZTErr err) const
    {
        const_cast<ZCPluginInstanceProxy*>(this)->SetLastErr(err);
        return err;
    }

private:
    bool HasFlag(uint8_t flag) const { return (m_Flags & flag) != 0 && IsValidSelf() && m_LastErr == eNoErr; }
    // False (with -3519 recorded) off the GUI thread.
    bool OnGUIThread() const;

    ZefraComponentInfo m_Info;
    ZCPluginLoader* m_Loader;
    PluginInstance* m_Instance;
    uint8_t m_Flags;
    zxThread::ZCThreadRef m_GUIThread;
    PluginInstance m_OwnInstance;
    ZCPluginLoader m_OwnLoader;
};

} // namespace zxZefraV9_7
