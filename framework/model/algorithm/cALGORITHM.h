// cALGORITHM: the base of every framework plug-in's algorithm: one per plug-in instance, it owns
// the instance's description, DSP facts, coefficient blocks, port tables and process-code
// descriptions, and reaches the host through its exec callback. Every public operation does the
// framework's part and calls, at a fixed point, an overridable hook named after it with Self.
#pragma once

#include "engineshared/utils/CXMLable.h"
#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZCFourCC.h"
#include "foundation/bundles/ZTNativeDLLRefType.h"
#include "foundation/resources/scope/ZCResContainerUser.h"
#include "foundation/threads/sync/ThreadMutex.h"
#include "framework/model/params/LinkGroupInfo.h"
#include "framework/model/params/ZUParamNameTables.h"
#include "framework/model/params/ZUParameterTable.h"
#include "framework/model/params/sCONTROL_PARAM.h"
#include "framework/model/types/EPluginSetup.h"
#include "framework/model/types/ETranslateTextRetType.h"
#include "framework/model/types/ZTAlgorithmTypes.h"
#include "framework/model/listeners/ZCAlgorithmBroadcaster.h"
#include "framework/model/meters/ZCMeterManager.h"
#include "framework/model/services/ZCPluginVecLibSetup.h"
#include "framework/model/algorithm/ZCShellAlgorithmListener.h"
#include "hosting/shared/components/ZefraComponentInfo.h"
#include "hosting/shared/process/CProcessCodeManager.h"
#include "hosting/shared/process/SDSPReqRes.h"
#include "pluginapi/ZCDelayInfo.h"
#include "pluginapi/ZPAPI_LocateInfo.h"
#include "pluginapi/ZSZefraTimeCodeType.h"
#include "process/api/ZPProcessAPI.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <utility>
#include <vector>

class CPresetInfo;
class CPresetsManager;
struct sPresetData;
struct ZSCPUIDRecord;
namespace zxZefraV9_7
{
class ZCDSPCodeImage;
}
struct ZSProcessMemoryRequest;
class CPublicAlg;
class ZCAlgorithmGUIInterface;
class ZCParamControllerInterface;
// The GUI toolkit's standard GUI and control base, named only by pointer here.
class CStandardGUI_X;
class cControl_X;
struct ZCDynamicFactoryPreset;

namespace zxZefraV9_7
{
class ZCNativeProcessFunc;
namespace Utils
{
class ZCStMemObj;
class ZCStConstMemObj;
} // namespace Utils
namespace XML
{
class CXMLElement;
} // namespace XML
namespace PVM
{
class ZCMenuItemInfo;
}
namespace zxMIDI
{
class ZefraMidiEvent;
}
} // namespace zxZefraV9_7

class cALGORITHM : public CXMLable,
                   public zxZefraV9_7::RM::ZCResContainerUser,
                   public ZCMeterManager::Listener
{
public:
    typedef ZPAPI_1::BUFFER_HEADER BUFFER_HEADER;

    // The algorithm description resource.
    static const char* const kAlgXMLResType; // "AlgXML"
    static constexpr short kAlgXMLResID = 1001;
    static const char* const kParamXMLResType; // "ParamXML", of the parameter-description id
    // The code resource id of every native instance.
    static constexpr short kNativeCodeResID = 1000;

    // Bits of the description's flag word.
    enum EAlgorithmFlags : uint32_t
    {
        eNeedProcessThreadSafe = 1u << 0,
        eIsTempoListener = 1u << 1,
        eIsMidiListener = 1u << 2,
        eIsMidiRealtime = 1u << 3,
        eIsMidiBroadcaster = 1u << 4,
        eIsTrackInfoListener = 1u << 5,
        eIsBeatInfoListener = 1u << 6,
        eUsesProcessFunctionInAlg = 1u << 7,
        eUsesVecLibSetup = 1u << 8,
        eCanProcessVarIO = 1u << 9,
        eIsStickyTouch = 1u << 10,
        eDoesntExportFactoryPresets = 1u << 11
    };

    // The standard GUI of an instance, made by the GUI toolkit; null when it cannot be made.
    typedef ZCAlgorithmGUIInterface* (*ZTGUIFactory)(cALGORITHM& algorithm,
                                                     zxZefraV9_7::ZTResContainerType& container,
                                                     long texturesMaster);
    // The presets manager of an algorithm and its deletion, installed by the presets code.
    typedef CPresetsManager* (*ZTPresetsManagerCreator)(const CPublicAlg& algorithm);
    typedef void (*ZTPresetsManagerDeleter)(CPresetsManager* manager);
    // The value "texturesMaster" holds until the host hands one over.
    static constexpr long kNoTexturesMaster = -1;

    cALGORITHM(const zxZefraV9_7::ZefraComponentInfo& info, zxZefraV9_7::ZTResContainerType& container);
    ~cALGORITHM() override;
    cALGORITHM(const cALGORITHM&) = delete;
    cALGORITHM& operator=(const cALGORITHM&) = delete;

    // The description: every child element "cALGORITHM" of the root, in order.
    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* root) override;
    // Writes nothing: the description is only read.
    void WriteToXML(zxZefraV9_7::XML::CXMLElement* element) const override;
    // Loads the "AlgXML" resource filtered by the component and reads it; the reader's result.
    int ReadAlgXML();
    void Read_cALGORITHM_Element_FromXML(const zxZefraV9_7::XML::CXMLElement* element);

    // Life cycle, in the order the entry points drive it.
    void SetTexturesMaster(long master) { m_TexturesMaster = master; }
    long GetTexturesMaster() const { return m_TexturesMaster; }
    int FinishCreate();
    void SetSampleRate(int rate) { m_SampleRate = rate; }
    int SetExecCallBack(ZTExecCallBack callback, long refCon);
    int SetAutoCallBack(ZTExecCallBack callback, long refCon);
    int InitProcessCode();
    int InitData();
    int InitAlg(bool send);
    int ResetAudioBuffers();
    void Dispose();

    // The GUI: made through the factory the GUI toolkit installs (null without one); stored by the
    // GUI-initialisation entry point; forgotten when that GUI goes away.
    virtual ZCAlgorithmGUIInterface* CreateGUI(zxZefraV9_7::ZTResContainerType& container);
    void SetGUI(ZCAlgorithmGUIInterface* gui) { m_GUI = gui; }
    ZCAlgorithmGUIInterface* GetGUI() const { return m_GUI; }
    // Clears the GUI pointer when it is that GUI; true when it was.
    bool ForgetGUI(const ZCAlgorithmGUIInterface* gui);
    static void SetGUIFactory(ZTGUIFactory factory);
    // A control of the plug-in's own class for the standard GUI, owned by the caller; null (here) when
    // the plug-in has none of that class.
    virtual cControl_X* CreateSpecificControls(CStandardGUI_X* gui,
                                               const zxZefraV9_7::ZCFixedStringBase& className);

    // Made on first use; throws the integer -4001 when it cannot be made.
    virtual CPresetsManager* GetPresetsManager();
    CPresetsManager* GetPresetsManagerIfExists() const { return m_PresetsManager; }
    static void SetPresetsManagerFunctions(ZTPresetsManagerCreator creator, ZTPresetsManagerDeleter deleter);

    virtual ZCAlgorithmBroadcaster& Broadcaster() { return m_Broadcaster; }
    ZCMeterManager& GetMeterManager() { return m_MeterManager; }
    const ZCMeterManager& GetMeterManager() const { return m_MeterManager; }
    ZCShellAlgorithmListener& ShellListener() { return m_ShellListener; }
    virtual void ReleaseTextures() {}
    virtual int SetSkin() { return 0; }

    // Identity and description.
    const zxZefraV9_7::ZefraComponentInfo& GetCD() const { return m_ComponentInfo; }
    zxZefraV9_7::ZCFourCC GetAlgType() const { return m_AlgType; }
    void SetAlgType(zxZefraV9_7::ZCFourCC type) { m_AlgType = type; }
    zxZefraV9_7::ZCFourCC GetAlgSubType() const { return m_ComponentInfo.m_ComponentSubType; }
    const zxZefraV9_7::ZCFixedString<63>& GetAlgName() const { return m_AlgName; }
    void SetAlgName(const char* name) { m_AlgName = name; }
    const zxZefraV9_7::ZCFixedString<63>& GetPluginName() const { return m_PluginName; }
    void SetPluginName(const char* name) { m_PluginName = name; }
    const zxZefraV9_7::ZCFixedString<3>& GetShortName() const { return m_ShortName; }
    // Length 3: the short name; 31: the name cut to 31 characters; else -1 and out untouched.
    int GetAlgNameOfLength(unsigned long length, zxZefraV9_7::ZCFixedStringBase& out) const;
    // The version text of the bundle at the component's path.
    int GetVersNumString(zxZefraV9_7::ZCFixedStringBase& out, bool shortVersion) const;
    const zxZefraV9_7::ZCFixedString<31>& GetDefaultSkin() const { return m_DefaultSkin; }
    virtual void SetDefaultSkin(const char* name) { m_DefaultSkin = name; }
    const std::vector<zxZefraV9_7::ZCFourCC>& GetPresetCompatibleTypes() const
    {
        return m_PresetCompatibleTypes;
    }
    const std::vector<zxZefraV9_7::ZCFourCC>& GetPresetCompatibleSubComps() const
    {
        return m_PresetCompatibleSubComps;
    }
    void AddPresetCompatibleType(zxZefraV9_7::ZCFourCC type) { m_PresetCompatibleTypes.push_back(type); }
    void AddPresetCompatibleSubComp(zxZefraV9_7::ZCFourCC type)
    {
        m_PresetCompatibleSubComps.push_back(type);
    }
    int GetSetupsNum() const { return kNumPluginSetups; }
    int GetActiveSetup() const { return m_ActiveSetup; }
    int GetPassiveSetup() const { return 1 - m_ActiveSetup; }
    // The setup itself, or the active one for -1.
    EPluginSetup GetAbsoluteSetup(EPluginSetup setup) const;
    // "SETUP_A", "SETUP_B", or "CURRENT_SETUP" for anything else; and back (case-sensitive, -1 for
    // any other text).
    static zxZefraV9_7::ZCFixedString<15> SetupToSetupString(int setup);
    static EPluginSetup SetupStringToSetup(const zxZefraV9_7::ZCFixedStringBase& text);
    // The name of a setup (the active one for -1). Setting it tells the listeners.
    const zxZefraV9_7::ZCFixedString<127>& GetSetupName(EPluginSetup setup) const;
    void SetSetupName(const char* name, EPluginSetup setup);
    void ClearSetupName(EPluginSetup setup);
    bool IsNative() const { return m_IsNative; }
    bool IsNetShell() const { return m_IsNetShell; }
    void GetPreScanString(zxZefraV9_7::ZCFixedStringBase& out) const { out = m_PreScanString; }
    bool GetHasPreScan() const { return m_HasPreScan; }
    bool HasStemSupport() const { return m_HasStemSupport; }
    int32_t GetInputStem() const { return m_InputStem; }
    int32_t GetOutputStem() const { return m_OutputStem; }
    int32_t GetSidechainStem() const { return m_SidechainStem; }
    uint32_t GetAlgFlags() const { return m_AlgFlags; }
    bool HasAlgFlag(uint32_t flag) const { return (m_AlgFlags & flag) != 0; }
    uint64_t GetUndoLevel() const { return m_UndoLevel; }
    int32_t GetUndoTypePreset() const { return m_UndoTypePreset; }
    short GetPresetResourceNumber() const { return m_PresetResID; }
    bool IsPresetFileInResource() const { return m_PresetFileInResource; }
    uint32_t GetOptimalRefreshRate() const { return m_OptimalRefreshRate; }
    short GetParamResID() const { return m_ParamResID; }
    bool IsCreated() const { return m_Created; }
    virtual unsigned long GetNumParams() const { return static_cast<unsigned long>(m_Params.size()); }

    // The parameter table, built by FinishCreate from the "ParamXML" resource; an index is a
    // parameter's identity everywhere.
    std::vector<zxZefraV9_7::sCONTROL_PARAM>& GetParams() { return m_Params; }
    const std::vector<zxZefraV9_7::sCONTROL_PARAM>& GetParams() const { return m_Params; }
    // Null for an index out of range.
    zxZefraV9_7::sCONTROL_PARAM* GetParam(unsigned long index);
    const zxZefraV9_7::ZTParamArrayMap& GetParamArrays() const { return m_ParamArrays; }
    const zxZefraV9_7::ZTDrawClassFactoryMap& GetDrawClassFactoryMap() const { return m_DrawClassFactories; }
    const zxZefraV9_7::ZTParamExtensionFactoryMap& GetParamExtensionFactoryMap() const
    {
        return m_ParamExtensionFactories;
    }

    // Building the table: the five name tables (framework entries, then the plug-in's hooks), then
    // the description read through them.
    int PrepareParameterVec();
    int PrepareDisplayFunctionsMap(zxZefraV9_7::ZTDisplayFunctionsMap& table);
    int PrepareScaleFunctionsMap(zxZefraV9_7::ZTScaleFunctionsMap& table);
    int PrepareMouseDeltaFunctionsMap(zxZefraV9_7::ZTMouseDeltaFunctionsMap& table);
    int PrepareDrawClassFactoryMap(zxZefraV9_7::ZTDrawClassFactoryMap& table);
    int PrepareParamExtensionFactoryMap(zxZefraV9_7::ZTParamExtensionFactoryMap& table);
    // 0, the resource read's code (no parameters), or -1 (a count mismatch, or a description that a
    // table entry could not serve).
    int BuildParameterList(const zxZefraV9_7::ZSParamNameTables& tables);
    int ReadParametersXML(const zxZefraV9_7::XML::CXMLElement& root,
                          const zxZefraV9_7::ZSParamNameTables& tables);

    // Parameter values. Every update answers the plug-in's coefficient buffers (null for none),
    // which the caller sends and frees. States are 0..1000; a state or value that is out of range
    // or not finite is refused (null, nothing changed). The parameter mutex is held while values
    // change and the plug-in computes coefficients.
    BUFFER_HEADER* UpdateParamState(unsigned long index, double state);
    BUFFER_HEADER* UpdateParamRealWorld(unsigned long index, double value);
    BUFFER_HEADER* UpdateParamRequestState(unsigned long index, double state);
    BUFFER_HEADER* UpdateParamRequestRealWorld(unsigned long index, double value);
    BUFFER_HEADER* UpdateParamFromText(unsigned long index, const zxZefraV9_7::ZCFixedStringBase& text,
                                       ETranslateTextRetType& result);
    // The whole algorithm's coefficients, under the parameter mutex.
    BUFFER_HEADER* UpdateAlg();
    // Moves the state without asking for coefficients; the drag ends at the next UpdateParamState.
    int DragParam(unsigned long index, double state);

    // The controls attached to a parameter, in list order.
    void NotifyParamValue(unsigned long index);
    virtual void Touch(unsigned long index);
    virtual void Release(unsigned long index);
    // For the active setup: touch, notify and release every parameter (three passes).
    int UpdateControlsFromParams(EPluginSetup setup);

    // The display: skips a parameter while the mutex is busy (its flag stays for the next pass).
    void UpdateDisplay(unsigned long index);
    virtual void DoIdle(short level);
    void RefreshAllParams();
    void SetParamToUpdateFlag(unsigned long index, int value);

    // Setups: the active one after the call.
    virtual int ToggleActiveSetup(EPluginSetup setup);
    bool ChangeActiveSetup(EPluginSetup setup);
    // The active setup onto the passive one.
    virtual void CopySetup();
    void ScaleAllParams(EPluginSetup setup);
    void UnscaleAllParams(EPluginSetup setup);

    // Conversions and texts.
    double StateToRealWorld(unsigned long index, double state) const;
    double RealWorldToState(unsigned long index, double value) const;
    virtual ETranslateTextRetType
    TranslateTextToState(unsigned long index, const zxZefraV9_7::ZCFixedStringBase& text, double& state);
    virtual bool TranslateTextToRealWorld(unsigned long index, const zxZefraV9_7::ZCFixedStringBase& text,
                                          double& value) const;
    virtual void TranslateParam(unsigned long index, double state, zxZefraV9_7::ZCFixedStringBase& out);
    double OffsetToNextDifferentState(unsigned long index, double direction);
    double OffsetToNextDifferentStateDiscrete(unsigned long index, double direction);
    double OffsetToNextDifferentStateContinuouse(unsigned long index, double direction);
    void GetParamValueString(unsigned long index, zxZefraV9_7::ZCFixedStringBase& out) const;
    void SetParamValueString(unsigned long index, const zxZefraV9_7::ZCFixedStringBase& text);
    void GetParamUnitsString(unsigned long index, zxZefraV9_7::ZCFixedStringBase& out) const;
    // Empty for an index out of range.
    void GetParamLabelString(unsigned long index, zxZefraV9_7::ZCFixedStringBase& out) const override;

    // Parameter accessors (the index must be valid unless said).
    // The first parameter of exactly that name; -1 for none or null.
    long GetParamIDFromName(const char* name) const;
    // The active setup's state and value; 0 for an index out of range.
    double GetParamState(unsigned long index) const;
    double GetParamRealWorld(unsigned long index) const;
    int32_t GetParamType(unsigned long index) const { return m_Params[index].scaleKind; }
    virtual int32_t GetParamNumStates(unsigned long index) const { return m_Params[index].numStates; }
    double GetStateStep(unsigned long index) const { return m_Params[index].stateStep; }
    double GetParamInitialState(unsigned long index) const { return m_Params[index].initialState; }
    double GetParamResetState(unsigned long index) const { return m_Params[index].resetState; }
    int32_t GetParamDisabledMode(unsigned long index) const
    {
        return m_Params[index].disabled[m_ActiveSetup];
    }
    zxZefraV9_7::TBitVector<unsigned int> GetParamFlags(unsigned long index) const
    {
        return m_Params[index].flags;
    }
    const zxZefraV9_7::ZCFixedString<127>& GetParamScaleType(unsigned long index) const
    {
        return m_Params[index].scaleName;
    }
    const zxZefraV9_7::ZCFixedString<127>& GetParamName(unsigned long index) const
    {
        return m_Params[index].name;
    }
    const std::vector<int32_t>& GetParamLinkGroups(unsigned long index) const
    {
        return m_Params[index].linkGroups;
    }
    zxZefraV9_7::ZCParamExtension* GetParamExtension(unsigned long index) const
    {
        return m_Params[index].extension;
    }
    void GetParamCurrentImageIndex(unsigned long index, int& image, int& subImage) const;
    ZCParamGraphDataInterface* GetParamGraphData(unsigned long index) const;
    size_t GetParamGraphSize(unsigned long index) const;
    void SetParamGraphData(unsigned long index, const ZCParamGraphDataInterface& graph, EPluginSetup setup);
    double UpdateMouseDeltaStep(unsigned long index, double delta) const;
    // For a valid index: checked and exclusive, the value the parameter's state (the item's user
    // data); then the plug-in's hook.
    void FillMenuItemInfo(unsigned long index, zxZefraV9_7::PVM::ZCMenuItemInfo& item);

    // Link groups, built once from the parameters' link-group lists.
    virtual void InitLinkGroups();
    virtual void AddLinkGroup(int group);
    const std::map<int, LinkGroupInfo>& GetLinkGroups() const { return m_LinkGroups; }
    std::map<int, LinkGroupInfo>& GetLinkGroupsRef() { return m_LinkGroups; }
    bool AreLinkGroupsBuilt() const { return m_LinkGroupsBuilt; }
    // --- Link-group activation, controller lists and sub-view registration (cALGORITHMLinkGroups.cpp).
    // Nothing without a GUI (the given one, else the instance's): the group's flag, then, when
    // active and absolute, the other members take the first one's value; the GUI rebinds the
    // members' controls.
    virtual void SetLinkGroupActivation(int group, bool active, bool b, ZCAlgorithmGUIInterface* gui);
    virtual int SetAllLinkGroupsActivation(bool active, bool b, ZCAlgorithmGUIInterface* gui);
    // The other members of the parameter's active groups take its real-world value, each once; their
    // coefficient buffers chained (null for none).
    virtual BUFFER_HEADER* UpdateGroupParamsForValueChange(unsigned long index);
    virtual void AddParamController(unsigned long index, long registration,
                                    ZCParamControllerInterface* control);
    // -1 when the pair is not listed (or the index is out of range).
    virtual int RemoveParamController(unsigned long index, long registration,
                                      ZCParamControllerInterface* control);
    virtual bool ControllerExists(unsigned long index, long registration,
                                  ZCParamControllerInterface* control);
    typedef std::map<zxZefraV9_7::ZCFixedString<127>, ZCParamControllerInterface*> ZTSeenArrayControls;
    // Binds a copy of a template control to the next free parameter of each array it names.
    virtual int RegisterParamFromBatchControl(unsigned long a, unsigned long b,
                                              const std::vector<unsigned long>& path,
                                              ZTSeenArrayControls& seen, ZCParamControllerInterface* control);
    virtual int RegisterSubViewControl(unsigned long index, const zxZefraV9_7::ZCFixedString<127>& arrayName,
                                       unsigned long a, unsigned long b,
                                       const std::vector<unsigned long>& path,
                                       ZCParamControllerInterface* control);
    virtual int GetCorrespondingParamID(ZCParamControllerInterface* control,
                                        const zxZefraV9_7::ZSParamArrayInfo& array, unsigned long& out);
    // --- end of link groups.
    // --- Plug-in information the framework does not answer itself (the library's accessors pass it
    // on): -25 for every selector here, -1 from every private hook; plug-ins override them.
    virtual int GetPluginInfo_bool(unsigned, bool&, long) { return -25; }
    virtual int GetPluginInfo_double(unsigned, double&, long) { return -25; }
    virtual int GetPluginInfo_float(unsigned, float&, long) { return -25; }
    virtual int GetPluginInfo_int32_t(unsigned, int&, long) { return -25; }
    virtual int GetPluginInfo_size_t(unsigned, unsigned long&, long) { return -25; }
    virtual int GetPluginInfo_struct(unsigned, void*, long) { return -25; }
    virtual int GetPluginInfo_uint32_t(unsigned, unsigned int&, long) { return -25; }
    virtual int GetPluginInfo_ZCFixedString(unsigned, zxZefraV9_7::ZCFixedStringBase&, long) { return -25; }
    virtual int GetPluginInfo_ZCStMemObj(unsigned, zxZefraV9_7::Utils::ZCStMemObj&, long) { return -25; }
    virtual int GetPluginInfo_bool_Private(bool&, long) { return -1; }
    virtual int GetPluginInfo_double_Private(double&, long) { return -1; }
    virtual int GetPluginInfo_float_Private(float&, long) { return -1; }
    virtual int GetPluginInfo_int32_t_Private(int&, long) { return -1; }
    virtual int GetPluginInfo_size_t_Private(unsigned long&, long) { return -1; }
    virtual int GetPluginInfo_struct_Private(void*, long) { return -1; }
    virtual int GetPluginInfo_uint32_t_Private(unsigned int&, long) { return -1; }
    virtual int GetPluginInfo_ZCFixedString_Private(zxZefraV9_7::ZCFixedStringBase&, long) { return -1; }
    virtual int GetPluginInfo_ZCStMemObj_Private(zxZefraV9_7::Utils::ZCStMemObj&, long) { return -1; }
    virtual int SetPluginInfo_bool(unsigned, bool, long) { return -25; }
    virtual int SetPluginInfo_c_str(unsigned, const char*, long) { return -25; }
    virtual int SetPluginInfo_double(unsigned, double, long) { return -25; }
    virtual int SetPluginInfo_int32_t(unsigned, int, long) { return -25; }
    virtual int SetPluginInfo_size_t(unsigned, unsigned long, long) { return -25; }
    virtual int SetPluginInfo_struct(unsigned, void*, long) { return -25; }
    virtual int SetPluginInfo_uint32_t(unsigned, unsigned int, long) { return -25; }
    virtual int SetPluginInfo_bool_Private(bool, long) { return -1; }
    virtual int SetPluginInfo_c_str_Private(const char*, long) { return -1; }
    virtual int SetPluginInfo_double_Private(double, long) { return -1; }
    virtual int SetPluginInfo_int32_t_Private(int, long) { return -1; }
    virtual int SetPluginInfo_size_t_Private(unsigned long, long) { return -1; }
    virtual int SetPluginInfo_struct_Private(void*, long) { return -1; }
    virtual int SetPluginInfo_uint32_t_Private(unsigned int, long) { return -1; }
    // --- end of plug-in information.

    // DSP facts.
    int GetSampleRate() const { return m_SampleRate; }
    int GetDSPWordSize() const { return m_DSPWordSize; }
    uint32_t GetHardwareType() const { return m_HardwareType; }
    ZTExecCallBack GetExecCallBack() const { return m_ExecCallBack; }
    long GetExecRefcon() const { return m_ExecRefCon; }
    ZTExecCallBack GetAutoCallBack() const { return m_AutoCallBack; }
    long GetAutoRefcon() const { return m_AutoRefCon; }
    const ZSDSPConverters& GetConverters() const { return m_Converters; }
    int32_t GetCodeOfs() const { return m_CodeOfs; }
    void SetCodeOfs(int32_t value) { m_CodeOfs = value; }
    int32_t GetIdleCodeOfs() const { return m_IdleCodeOfs; }
    void SetIdleCodeOfs(int32_t value) { m_IdleCodeOfs = value; }
    int32_t GetCoefsOfs() const { return m_CoefsOfs; }
    void SetCoefsOfs(int32_t value) { m_CoefsOfs = value; }
    int32_t GetStatesOfs() const { return m_StatesOfs; }
    void SetStatesOfs(int32_t value) { m_StatesOfs = value; }
    int32_t GetEnableHostInterruptPtr() const { return m_EnableHostInterrupt; }
    void SetEnableHostInterruptPtr(int32_t value) { m_EnableHostInterrupt = value; }
    int32_t GetDisableHostInterruptPtr() const { return m_DisableHostInterrupt; }
    void SetDisableHostInterruptPtr(int32_t value) { m_DisableHostInterrupt = value; }
    int32_t GetSideChainChannel() const { return m_SideChainChannel; }
    int32_t GetThroughDelay() const { return m_ThroughDelay; }
    int32_t GetTailLength() const { return m_TailLength; }
    float GetMaxOutInRatio() const { return m_MaxOutInRatio; }
    float GetMinOutInRatio() const { return m_MinOutInRatio; }
    int32_t GetCycleCount() const { return m_DSPReqRes.fCycleCount; }
    int32_t GetMaxSampleRate() const { return m_DSPReqRes.fMaxSampleRate; }
    int32_t GetCodeNum() const { return m_DSPReqRes.fInternalP; }
    int32_t GetIdleCodeNum() const { return m_DSPReqRes.fIdleInternalP; }
    int32_t GetIdleCodeResID() const { return m_DSPReqRes.fIdleCodeResID; }
    int32_t GetNumInputs() const { return m_DSPReqRes.fNumInputs; }
    void SetNumInputs(int32_t count) { m_DSPReqRes.fNumInputs = count; }
    int32_t GetNumOutputs() const { return m_DSPReqRes.fNumOutputs; }
    void SetNumOutputs(int32_t count) { m_DSPReqRes.fNumOutputs = count; }
    virtual int32_t GetNumSideChainInputs() const { return m_DSPReqRes.fNumSideChainInputs; }
    // Stores the count; the previous one.
    int32_t SetNumSideChainInputs(int32_t count);
    int32_t GetCodeSize() const { return m_DSPWordSize * m_DSPReqRes.fInternalP; }
    // 1000 for a native instance, else the process-code resource id of the DSP requirements.
    short GetCodeResID() const;
    int GetActualOutInSize(int size) const { return GetActualOutInSizeSelf(size); }
    bool IsMono() const;
    bool IsMono2Stereo() const;
    bool IsStereo() const;
    zxZefraV9_7::zxThread::ThreadMutexInited* GetProcessSemaphoreIDPtr() { return &m_ProcessMutex; }
    zxZefraV9_7::zxThread::ThreadMutex& GetParamMutex() { return m_ParamMutex; }
    void SetMemOperationEnums();
    int32_t GetMemOperationWrite() const { return m_MemOpWrite; }
    int32_t GetMemOperationRead() const { return m_MemOpRead; }
    int32_t GetMemOperationReadWrite() const { return m_MemOpReadWrite; }
    int32_t GetMemOperationFill() const { return m_MemOpFill; }
    bool VerifyFilterCoefs() const { return true; }
    void VerifyCompCoefs(int value) { m_VerifyCompCoefs = value; }
    void Dummy() {}
    void LoadPluginPreferences() {}
    bool IsProcessActive() const { return m_ProcessActive; }
    bool GetBypass() const { return m_Bypass; }
    double GetTempo() const { return m_Tempo; }

    const zxZefraV9_7::CProcessCodeManager& GetProcessCodeManager() const { return m_ProcessCodeManager; }
    // The descriptors themselves, for a plug-in that sets their memory sizes in
    // AdjustProcessCodeDescriptionsSelf.
    zxZefraV9_7::CProcessCodeManager& GetProcessCodeManagerRef() { return m_ProcessCodeManager; }
    const zxZefraV9_7::SDSPReqRes& GetDSPReqRes() const { return m_DSPReqRes; }
    zxZefraV9_7::SDSPReqRes& GetDSPReqResRef() { return m_DSPReqRes; }
    short GetProcessCodeResID() const { return m_ProcessCodeResID; }
    zxZefraV9_7::ZCNativeProcessFunc* GetNativeProcessFunc() const { return m_NativeProcessFunc; }
    const std::vector<char>& GetCoefsBlock(EPluginSetup setup) const;
    const std::vector<char>& GetBypassCoefsBlock(EPluginSetup setup) const;
    const std::vector<sIO_PORT>& GetInputPorts() const { return m_InputPorts; }
    const std::vector<sIO_PORT>& GetOutputPorts() const { return m_OutputPorts; }

    // Host-event forwarders.
    int ActivatePluginSpecificToolBar(const zxZefraV9_7::ZCFixedStringBase& name)
    {
        ActivatePluginSpecificToolBarSelf(name);
        return 0;
    }
    int DisplayMessage(const char* text) { return DisplayMessageSelf(text); }
    void SetTimeCodeData(sZefraTimeCodeType& data);
    void GetTimeCodeData(sZefraTimeCodeType& data) const { data = m_TimeCodeData; }
    void SetTempo(double tempo);
    void SetTrimModeRatio(double ratio) { SetTrimModeRatioSelf(ratio); }

    // Process code and processor selection.
    zxZefraV9_7::SProcessorSpec GetDefaultProcessorForComponent();
    // 0 when there is code for the processor (the requirements are refilled), else -1.
    int SetCurrentProcessor(const zxZefraV9_7::SProcessorSpec& spec);
    int GetDSPReqRes(zxZefraV9_7::SDSPReqRes* out);
    void AdjustProcessCodeDescriptions();
    static zxZefraV9_7::ZCFixedString<31> ObtainProcessCodeResourceType(int processor, int os);
    // The server build's size in bytes (an AVX build falls back to the generic multi-core one);
    // 0 when there is none.
    unsigned long GetNSProcessSize(int processor, int os);
    // Reads into destination the file GetNSProcessSize sized for the same processor and system: 0,
    // -1 (another system, no size reported, or a file whose size changed since) or -1002 (no build).
    int RetrieveNSProcessCode(int processor, int os, char* destination);
    zxZefraV9_7::ZCFixedString<63> GetNetShellProcessorName() const;
    zxZefraV9_7::ZCFixedString<63> GetProcessorTypeString();
    zxZefraV9_7::ZCFixedString<255> GetProcessCodeBinaryKey() const;
    int GetProcessCodeManagerXML(zxZefraV9_7::XML::CXMLElement& element) const;
    int GetProcessCodeManagerMemObj(zxZefraV9_7::Utils::ZCStMemObj& out) const;
    int GetPluginResource(const zxZefraV9_7::ZCFixedString<31>& type, short id,
                          zxZefraV9_7::Utils::ZCStMemObj& out);
    static int GetZefraLibHandle(zxZefraV9_7::ZTNativeDLLRefType*& out);
    bool IsCurrentProcessorChosen() const { return m_CurrentProcessorChosen; }
    int32_t GetCurrentProcessorType() const { return m_CurrentProcessorType; }
    int32_t GetCurrentOSType() const { return m_CurrentOSType; }

    // Native and DSP process code.
    static const char* const kGenericMacIntelString; // "GenericMacIntel"
    static const char* const kAvxMacIntelString;     // "AVXMacIntel"
    static const char* const kDSPProcessString;      // "zs56"
    // The native library chosen for this computer: the folder lookup's status; nothing is written
    // when no library file exists.
    int GetNativeProcessDetails(zxZefraV9_7::ZCFixedString<31>& type, zxZefraV9_7::ZCFixedStringBase& path,
                                zxZefraV9_7::ZCFixedStringBase& description);
    int GetNativeProcessResourceType(zxZefraV9_7::ZCFixedString<31>& type, char* description = nullptr);
    // -1002 with the outputs untouched when the bundle holds no native library file.
    int GetNativeProcessDLLPath(zxZefraV9_7::ZCFixedStringBase& path,
                                zxZefraV9_7::ZCFixedStringBase& description);
    int GetPathToNativeProcessDLL(zxZefraV9_7::FM::ZCStPath& out);
    int ReadAndDecryptNativeCode(zxZefraV9_7::Utils::ZCStMemObj& out, zxZefraV9_7::ZCFourCC code);
    int ExtractCodeNumFromDSP(const zxZefraV9_7::ZCFixedString<31>& type, short id, int& out);
    int FixCodeSizes();
    // Takes the placement and loads the relocated code: 0, or the error of a damaged image (DSP
    // memory then untouched).
    virtual int Locate(ZPAPI_1::LocateInfo* info, int* inputs, int* outputs);
    int RelocateDSPCode(sIO_PORT* inputs, sIO_PORT* outputs, const zxZefraV9_7::ZCFixedString<31>& type,
                        short id, int codeOffset);
    int ReallocateDSPIOs();
    zxZefraV9_7::ZCPluginVecLibSetup& GetVecLibSetup() { return m_VecLibSetup; }
    // The processor identification the native library is chosen by (null: this processor's).
    static void SetCPUIdentification(const ZSCPUIDRecord* record);

    // Presets: the values in and out as preset records (one setup block per setup), the host's
    // preset chunk and flat setup buffers.
    virtual int QueryPresetFilter(EQueryPresetFilter kind, zxZefraV9_7::ZCFixedStringBase& text,
                                  CPresetInfo* preset, int block);
    virtual int QueryPresetFilterSelf(EQueryPresetFilter, zxZefraV9_7::ZCFixedStringBase&, CPresetInfo*, int)
    {
        return 0;
    }
    virtual int GetPluginDynamicFactoryPresetsDirectories(std::vector<ZCDynamicFactoryPreset>&) { return -1; }
    virtual bool AllowLoadPresetToPlugin() { return true; }
    // Every setup block into its setup, the setup names, then the preset's active setup; 0, -5011 for
    // a preset without blocks, -7860 when a value had to be limited.
    virtual int LoadFromPreset(CPresetInfo* preset, bool notify);
    // The presets manager takes the preset as the active setup's current preset.
    virtual void UpdatePresetManager(CPresetInfo* preset);
    virtual int LoadFromPresetSelf(zxZefraV9_7::XML::CXMLElement*, EPluginSetup) { return 0; }
    virtual int LoadFromPresetSelf(CPresetInfo*, EPluginSetup) { return 0; }
    virtual bool LoadParamsForPreset(CPresetInfo*) { return true; }
    virtual bool NotifyPresetLoadedToHost() { return true; }
    virtual int SaveToPresetSelf(zxZefraV9_7::XML::CXMLElement*, EPluginSetup) { return 0; }
    virtual int SaveToPresetSelf(CPresetInfo*, EPluginSetup) { return 0; }
    // Clears the preset's blocks and fills it: one block per setup (bothSetups) or one of setup -1.
    int SaveToPreset(CPresetInfo* preset, bool withSetupNames, bool bothSetups, bool withPluginData);
    int SaveRealWorldToPreset(sPresetData& block, EPluginSetup setup);
    void SaveSetupName(sPresetData* block, EPluginSetup setup);
    // 0, or -7860 when a value failed validation (it is then limited to the parameter's range).
    int LoadRealWorldFromPreset(sPresetData* block, EPluginSetup setup, bool notify);
    int LoadStatesFromPreset(sPresetData* block, EPluginSetup setup);
    virtual void ClearMidiControlsAttachment(CPresetInfo* preset);
    virtual int LoadControlsFromPreset(CPresetInfo* preset, sPresetData* block, EPluginSetup setup);

    // Setup buffers: one integer state per parameter (-1 for a display-only one).
    int SaveToBuffer(char* out, EPluginSetup setup);
    // 'curS' the active setup, 'setB' setup B, anything else setup A.
    int SaveSetupToBuffer(char* out, zxZefraV9_7::ZCFourCC code);
    int LoadStatesFromBuffer(int* values, unsigned long count, EPluginSetup setup);
    int LoadSetupFromBuffer(int* values, zxZefraV9_7::ZCFourCC code, int count);

    // The host's chunk: one, 'XPst', the whole state as a preset chunk text.
    virtual unsigned long GetNumChunks() { return 1; }
    // -7971 for an index other than 0.
    virtual int GetIndexedChunkID(unsigned index, zxZefraV9_7::ZCFourCC& out);
    virtual int GetChunkSize(unsigned id, bool withPluginData, unsigned long& size);
    // -1 for another id, -5023 when the chunk came out empty.
    virtual int GetChunk(unsigned id, zxZefraV9_7::Utils::ZCStMemObj& out, bool withPluginData);
    virtual int SetChunk(unsigned id, const zxZefraV9_7::Utils::ZCStConstMemObj& chunk);
    // -1 when the presets manager cannot be had.
    int PreparePresetChunk(zxZefraV9_7::Utils::ZCStMemObj& out, bool withPluginData);
    int SetPresetChunk(const zxZefraV9_7::Utils::ZCStConstMemObj& chunk);

    // Buffer primitives: each makes one exec-callback call (a failed chaining frees both chains).
    BUFFER_HEADER* NewBuffer(int kind, int operation, int switchFlag, int offset, int count,
                             long externalRef);
    BUFFER_HEADER* ChainBufs(BUFFER_HEADER* first, BUFFER_HEADER* second);
    int SendBuffers(BUFFER_HEADER* chain, int selector);
    void FreeBuffers(BUFFER_HEADER*& chain);
    int SendAndFreeBuffers(BUFFER_HEADER*& chain, int selector, bool send);

    // Buffer builders: null while processing is inactive (and for a range outside the blocks).
    BUFFER_HEADER* PrepareCoefBuffer(int offset, int count, const char* source, bool flag);
    BUFFER_HEADER* PrepareCoefBufferWithBypass(int offset, int count, bool flag);
    BUFFER_HEADER* PrepareStatesBuffer(int operation, int offset, int count);
    BUFFER_HEADER* PrepareStatesReadBuffer(int offset, int count);
    BUFFER_HEADER* PrepareStatesWriteBuffer(int offset, int count);
    BUFFER_HEADER* PrepareStatesReadWriteBuffer(int offset, int count);
    BUFFER_HEADER* PrepareExtBuffer(ZPAPI_1::sEXT_BUFF* record, int operation, int offset, int count);
    BUFFER_HEADER* PrepareExtReadBuffer(ZPAPI_1::sEXT_BUFF* record, int offset, int count);
    BUFFER_HEADER* PrepareExtWriteBuffer(ZPAPI_1::sEXT_BUFF* record, int offset, int count);
    BUFFER_HEADER* PrepareExtReadWriteBuffer(ZPAPI_1::sEXT_BUFF* record, int offset, int count);

    // Single states, sent at once (selector 0) and freed; the SetSingle forms return the buffer.
    void InitOneState(int offset, int value);
    void InitOneState(int offset, float value);
    void InitStatesBuffer(int offset, const int* values, int count);
    void InitStatesBuffer(int offset, const double* values, int count);
    BUFFER_HEADER* SetSingleStateInt(int offset, int value);
    BUFFER_HEADER* SetSingleStateFloat(int offset, double value);

    // External memory.
    unsigned GetExternalBuffersNum() const
    {
        return static_cast<unsigned>(m_DSPReqRes.fExternalBuffers.size());
    }
    ZPAPI_1::sEXT_BUFF* GetExternalBuffer(unsigned index);
    int GetExtAccessCount() const;
    BUFFER_HEADER* InitOneExternal(int index);
    // A chain that clears the record's memory (X and/or Y fill buffers); the caller sends it.
    BUFFER_HEADER* InitOneExternalByPtr(ZPAPI_1::sEXT_BUFF* record);
    int GetProcessMemoryRequest(ZSProcessMemoryRequest* request);
    int GetExternalBuffersInfo(std::vector<ZPAPI_1::sEXT_BUFF*>& out);
    int SetExtBuffInfo(const std::vector<ZPAPI_1::sEXT_BUFF*>& records);

    // Coefficients and states as a whole.
    virtual BUFFER_HEADER* UpdateDSPCoefs(bool send);
    int GetDSPCoefs(char* destination) const;
    bool GetInitialStates(char* destination) { return GetInitialStatesSelf(destination); }
    // Word n of a setup's coefficient or bypass block (null beyond it); WithBypass ignores the
    // setup and gives the active setup's bypass block while bypassed.
    char* GetPointerToCoef(EPluginSetup setup, int n);
    char* GetPointerToBypassCoef(EPluginSetup setup, int n);
    char* GetPointerToCoefWithBypass(EPluginSetup setup, int n);

    // Ports (the caller keeps indices within the tables).
    int SetIOPortStatus(int kind, unsigned port, int status);
    int GetIOPortStatus(int kind, unsigned port, int* out) const;
    sIO_PORT* GetPointerToInputs(unsigned port) { return &m_InputPorts[port]; }
    sIO_PORT* GetPointerToOutputs(unsigned port) { return &m_OutputPorts[port]; }
    sIO_PORT* RefreshInputPORTInfo(const int* addresses);
    sIO_PORT* RefreshOutputPORTInfo(const int* addresses);

    // Processing conditions.
    // 0, or -5026 for a rate above the maximum (the rate unchanged).
    int ChangeSampleRate(int rate);
    int SetBypass(bool bypass);
    void SetMute(bool mute);
    void SetDelay(int delay);
    void GetDelayInfo(ZCDelayInfo& info) const;
    void SetProcessActive(bool active);
    bool GetProcessActive() const { return m_ProcessActive; }

    // Debug dumps: DSP memory read in stand-by and shown in an alert.
    void DumpDSP(int type);
    void DumpDSPToScreen(int type, int page, int pageSize);
    void DumpAllDSPExternalsToScreen(int which);
    void DumpAnExternalToScreen(int index, int first, int count, std::ostream& out);
    void DumpAnExternal(int, int, int) {}
    // Where the dumps show their text; the view manager's alert unless replaced.
    typedef void (*ZTAlertFunc)(const char* text);
    static void SetDumpAlertFunc(ZTAlertFunc function);

    // Meters.
    void InitializeMeterManager();
    void ReadMeters(ZCMeterManager::sMeter* run, unsigned count, bool allResetOnRead) override;
    void UpdateMeterDisplay(unsigned long paramIndex, zxZefraV9_7::ZCParamExtensionMeter* meter) override;
    // -1 for an index beyond the meters or a record without meter.
    int ResetPeak(unsigned meterIndex);
    void ResetAllPeak();
    void ResetAllClip();
    virtual double ReadVU(int offset, short reset, double resetValue);
    virtual int ReadVU(int offset, short reset, int resetValue);
    double ReleaseVU(double current, double target, double* lastTime, double riseBase, double fallBase);
    double GetMeterFloor() const { return m_MeterFloor; }

    // Messages, transport, pre-scan and MIDI.
    int ReceiveMessage(char* data, zxZefraV9_7::ZCFourCC code) { return ReceiveMessageSelf(data, code); }
    static void RegisterMessageListener(cALGORITHM* algorithm);
    static void UnregisterMessageListener(cALGORITHM* algorithm);
    static void SendMessageToInstances(zxZefraV9_7::ZCFourCC targetType, zxZefraV9_7::ZCFourCC code,
                                       char* data);
    int TransportChange(bool playing, bool recording, int first, int second)
    {
        return TransportChangeSelf(playing, recording, first, second);
    }
    void PreScanData(ZPAPI_1::ZefraSoundBuf* inputs, int count, int samples, char* coefs, char* states,
                     ZPAPI_1::ExternStruct* externs, ZPAPI_1::sNativeShellInfo* info)
    {
        PreScanSelf(inputs, count, samples, coefs, states, externs, info);
    }
    int MidiProcessInput(zxZefraV9_7::zxMIDI::ZefraMidiEvent& event);

    // The whole state of the exec callback, for the DSP code that sends buffers.
    int CallExecCallBack(int selector, void* a, void* b, void* c) const;
    // Sends a chain with selector 1 (stand-by) and frees it with selector 4; nothing for null.
    void SendStandByAndFree(BUFFER_HEADER* chain, bool send) const;

    // Hooks of the description, the component types and the process code.
    virtual int ReadAlgXMLSelf() { return 0; }
    virtual int GetMaxNumOfChannels() const { return 0; }
    virtual int SetSideChainNum(unsigned) { return 0; }
    virtual void DumpAllExternals() {}
    virtual void GetMidiPortName(zxZefraV9_7::ZCFixedStringBase&) {}
    virtual void UpdateSkin() {}

    // The random generator of the framework's ZURand, reseeded by every construction.
    static void ReseedRandom();

    // Whether a draw stroke over the first parameter's control also sets the second's (the GUI's
    // draw mode asks); no parameters match in the base.
    virtual bool DoParamsMatch(unsigned long, unsigned long, int) { return false; }

protected:
    // Hooks that plug-ins override.
    virtual int FinishCreateSelf() { return 0; }
    // A plug-in adds or replaces name-table entries here.
    virtual int PrepareMouseDeltaFunctionsMapSelf(zxZefraV9_7::ZTMouseDeltaFunctionsMap&) { return 0; }
    virtual int PrepareScaleFunctionsMapSelf(zxZefraV9_7::ZTScaleFunctionsMap&) { return 0; }
    virtual int PrepareDrawClassFactoryMapSelf(zxZefraV9_7::ZTDrawClassFactoryMap&) { return 0; }
    virtual int PrepareDisplayFunctionsMapSelf(zxZefraV9_7::ZTDisplayFunctionsMap&) { return 0; }
    virtual int PrepareParamExtensionFactoryMapSelf(zxZefraV9_7::ZTParamExtensionFactoryMap&) { return 0; }
    virtual int SetExecCallBackSelf(ZTExecCallBack, long) { return 0; }
    virtual int ChangeSampleRateSelf() { return 0; }
    virtual int InitDataSelf() { return 0; }
    virtual void InitProcessCodeSelf() {}
    virtual void AdjustProcessCodeDescriptionsSelf() {}
    virtual void DisposeSelf() {}
    virtual void ActivatePluginSpecificToolBarSelf(const zxZefraV9_7::ZCFixedStringBase&) {}
    virtual int ReceiveMessageSelf(char*, zxZefraV9_7::ZCFourCC) { return 0; }
    virtual int GetActualOutInSizeSelf(int) const { return 0; }
    virtual void PreScanSelf(ZPAPI_1::ZefraSoundBuf*, int, int, char*, char*, ZPAPI_1::ExternStruct*,
                             ZPAPI_1::sNativeShellInfo*)
    {
    }
    virtual void SetTimeCodeDataSelf(sZefraTimeCodeType&) {}
    virtual void SetTrimModeRatioSelf(double) {}
    virtual void SetTempoSelf() {}
    virtual int DisplayMessageSelf(const char*) { return 0; }
    virtual void SetBypassSelf() {}
    virtual void ReadMeterSelf(unsigned long, zxZefraV9_7::ZCParamExtensionMeter*, double&) {}
    virtual void FillMenuItemInfoSelf(unsigned long, zxZefraV9_7::PVM::ZCMenuItemInfo&) {}
    virtual BUFFER_HEADER* SetMuteSelf(bool) { return nullptr; }
    virtual void SetBypassCoefsSelf() {}
    virtual int MidiProcessInputSelf(zxZefraV9_7::zxMIDI::ZefraMidiEvent&, bool&) { return 0; }
    virtual int TransportChangeSelf(bool, bool, int, int) { return 0; }
    virtual void CopySetupSelf(int, int) {}
    virtual bool IsLinkAbsolute(int) { return true; }
    virtual int UpdateLinksFromParamsSelf(bool buffersProduced, ZCAlgorithmGUIInterface* gui);
    virtual BUFFER_HEADER* DragParamSelf(unsigned long, double) { return nullptr; }
    virtual int GetDelayInfoSelf(ZCDelayInfo&) const { return 0; }
    virtual BUFFER_HEADER* SetDelaySelf(int) { return nullptr; }
    virtual int GetDefaultProcessorForComponentSelf(zxZefraV9_7::SProcessorSpec&) { return 0; }
    virtual int SetProcessActiveSelf(bool) { return 0; }
    virtual int DefaultGUIFinishCreateSelf(ZCAlgorithmGUIInterface*) { return 0; }
    virtual int InitDefaultGUISelf(ZCAlgorithmGUIInterface*) { return 0; }
    virtual int DestroyDefaultGUISelf(ZCAlgorithmGUIInterface*) { return 0; }
    virtual int ValidateRealWorldSelf(unsigned long, double) { return -1; }
    // Limits the loaded real-world value to the parameter's range.
    virtual void LimitLoadedRealWorld(unsigned long index, EPluginSetup setup);

    // The five every plug-in implements.
    virtual BUFFER_HEADER* UpdateParamSelf(unsigned long index) = 0;
    virtual BUFFER_HEADER* UpdateAlgSelf() = 0;
    virtual BUFFER_HEADER* InitAlgSelf() = 0;
    virtual void UpdateDisplaySelf(unsigned long index) = 0;
    virtual bool GetInitialStatesSelf(char* buffer) = 0;

    // Members the later steps of the life cycle fill.
    void SetThroughDelay(int32_t value) { m_ThroughDelay = value; }
    void SetTailLength(int32_t value) { m_TailLength = value; }
    void SetInputStem(int32_t value) { m_InputStem = value; }
    void SetOutputStem(int32_t value) { m_OutputStem = value; }
    void SetSidechainStem(int32_t value) { m_SidechainStem = value; }
    void SetHasPreScan(bool value) { m_HasPreScan = value; }

private:
    // 0 or 1 for a setup; the active one for -1.
    int SetupIndex(EPluginSetup setup) const;
    // Copies count words from a block at word offset into the buffer; false beyond the block.
    bool CopyBlockWords(const std::vector<char>& block, int offset, int count, BUFFER_HEADER* buffer) const;
    // The server build's file for (processor, os); its size when it exists.
    zxZefraV9_7::FM::ZCStPath NSProcessPath(int processor, int os) const;
    int RetrieveNSProcessCodeWithin(int processor, int os, char* destination, long long limit);
    // Reads the image and checks it: 0 or the error.
    int ReadDSPImage(const zxZefraV9_7::ZCFixedString<31>& type, short id,
                     zxZefraV9_7::ZCDSPCodeImage& image);
    // Every control attached to the parameter, in list order.
    void TellControls(unsigned long index, void (ZCParamControllerInterface::*tell)(unsigned long));
    // Count fractions read from DSP words through the back-converter.
    void ReadWords(const int32_t* data, unsigned count, double* values) const;
    // After a state change: the value follows the state unless it already maps to it.
    void RescaleFromState(zxZefraV9_7::sCONTROL_PARAM& param, int setup);
    void ResetMembers();
    void DisposeVecLibSetup();
    // Finds, loads and binds the native process library, and gives it the vector-library setup.
    int LoadNativeProcessFunction();

    ZCAlgorithmBroadcaster m_Broadcaster;
    ZCShellAlgorithmListener m_ShellListener;
    zxZefraV9_7::ZCFixedString<127> m_SetupNames[kNumPluginSetups];
    int32_t m_CodeOfs;
    int32_t m_IdleCodeOfs;
    int32_t m_CoefsOfs;
    int32_t m_StatesOfs;
    int32_t m_EnableHostInterrupt;
    int32_t m_DisableHostInterrupt;
    int32_t m_InputStem;
    int32_t m_OutputStem;
    int32_t m_SidechainStem;
    int32_t m_DSPWordSize;
    ZTExecCallBack m_ExecCallBack;
    long m_ExecRefCon;
    ZTExecCallBack m_AutoCallBack;
    long m_AutoRefCon;
    int32_t m_SideChainChannel;
    bool m_ProcessActive;
    uint32_t m_HardwareType;
    int32_t m_SampleRate;
    int32_t m_ThroughDelay;
    int32_t m_TailLength;
    bool m_Bypass;
    short m_ParamResID;
    int32_t m_ActiveSetup;
    float m_MaxOutInRatio;
    float m_MinOutInRatio;
    bool m_HasStemSupport;
    bool m_HasPreScan;
    zxZefraV9_7::ZCFixedString<31> m_PreScanString;
    sZefraTimeCodeType m_TimeCodeData;
    std::map<int, LinkGroupInfo> m_LinkGroups;
    double m_MeterFloor;
    bool m_LinkGroupsBuilt;
    uint32_t m_AlgFlags;
    uint64_t m_UndoLevel;
    int32_t m_UndoTypePreset;
    zxZefraV9_7::ZCFixedString<63> m_AlgName;
    zxZefraV9_7::ZCFixedString<3> m_ShortName;
    zxZefraV9_7::ZCFixedString<63> m_PluginName;
    zxZefraV9_7::ZCFixedString<31> m_DefaultSkin;
    zxZefraV9_7::ZCNativeProcessFunc* m_NativeProcessFunc;
    zxZefraV9_7::ZCPluginVecLibSetup m_VecLibSetup;
    zxZefraV9_7::zxThread::ThreadMutexInited m_ProcessMutex;
    zxZefraV9_7::zxThread::ThreadMutex m_ParamMutex;
    int32_t m_MemOpBase;
    int32_t m_MemOpWrite;
    int32_t m_MemOpRead;
    int32_t m_MemOpReadWrite;
    int32_t m_MemOpFill;
    double m_Tempo;
    std::vector<sIO_PORT> m_InputPorts;
    std::vector<sIO_PORT> m_OutputPorts;
    std::vector<char> m_CoefsBlocks[kNumPluginSetups];
    std::vector<char> m_BypassCoefsBlocks[kNumPluginSetups];
    zxZefraV9_7::ZCFourCC m_AlgType;
    std::vector<zxZefraV9_7::ZCFourCC> m_PresetCompatibleTypes;
    std::vector<zxZefraV9_7::ZCFourCC> m_PresetCompatibleSubComps;
    std::vector<zxZefraV9_7::sCONTROL_PARAM> m_Params;
    zxZefraV9_7::ZTParamArrayMap m_ParamArrays;
    zxZefraV9_7::ZTDrawClassFactoryMap m_DrawClassFactories;
    zxZefraV9_7::ZTParamExtensionFactoryMap m_ParamExtensionFactories;
    zxZefraV9_7::CProcessCodeManager m_ProcessCodeManager;
    ZCMeterManager m_MeterManager;
    short m_ProcessCodeResID;
    bool m_ProcessCodeDescriptionsAdjusted;
    zxZefraV9_7::SDSPReqRes m_DSPReqRes;
    bool m_IsNative;
    bool m_IsNetShell;
    bool m_CurrentProcessorChosen;
    int32_t m_CurrentProcessorType;
    int32_t m_CurrentOSType;
    // The server-code sizes reported to the host, by (processor, system).
    std::map<std::pair<int, int>, unsigned long> m_NSReportedSizes;
    CPresetsManager* m_PresetsManager;
    short m_PresetResID;
    bool m_PresetFileInResource;
    ZSDSPConverters m_Converters;
    zxZefraV9_7::ZefraComponentInfo m_ComponentInfo;
    bool m_Created;
    ZCAlgorithmGUIInterface* m_GUI;
    uint32_t m_OptimalRefreshRate;
    long m_TexturesMaster;
    int32_t m_VerifyCompCoefs;
};
