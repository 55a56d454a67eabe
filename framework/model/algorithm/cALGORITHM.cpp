// cALGORITHM: construction, the description, the life cycle and the DSP facts of the algorithm base.
#include "framework/model/algorithm/cALGORITHM.h"

#include "foundation/base/ZTErr.h"
#include "foundation/bundles/ZUBundleUtils.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/model/algorithm/CPublicAlg.h"
#include "framework/model/algorithm/ZUComponentTypes.h"
#include "hosting/shared/process/ZCNativeProcessFunc.h"

#include <atomic>
#include <exception>
#include <cstdlib>
#include <ctime>

using namespace zxZefraV9_7;

const char* const cALGORITHM::kAlgXMLResType = "AlgXML";
const char* const cALGORITHM::kParamXMLResType = "ParamXML";

namespace
{

std::atomic<cALGORITHM::ZTGUIFactory> g_GUIFactory{nullptr};
std::atomic<cALGORITHM::ZTPresetsManagerCreator> g_PresetsManagerCreator{nullptr};
std::atomic<cALGORITHM::ZTPresetsManagerDeleter> g_PresetsManagerDeleter{nullptr};

// The exec-callback selectors the base sends.
enum ECallBackSelector
{
    kExecuteStandBy = 1,
    kDisposeBuffer = 4,
    kGetConvertFrac = 7,
    kGetConvertInt = 8,
    kGetUnConvertFrac = 9,
    kGetUnConvertInt = 10,
    kGetHardwareType = 11,
    kGetWordSize = 12,
    kGetConvertFix = 13,
    kGetUnConvertFix = 14,
    kGetConvertDFrac = 20,
    kGetUnConvertDFrac = 21
};

const ZCFourCC kUnknownFourCC(0x3F3F3F3F); // '????'

// A four-character code key: its text with an optional apostrophe; an empty text gives '????'.
ZCFourCC ReadFourCCKey(const XML::CXMLElement* element)
{
    const std::string& text = element->GetText();
    if (text.empty() || text == "'" || text == "''")
        return kUnknownFourCC;
    ZCFourCC code(0);
    XML::ReadFromXML_ZCFourCC(element, code);
    return code == 0 ? kUnknownFourCC : code;
}

// A presence flag's bit, 0 for any other key.
uint32_t FlagOfKey(const ZCFixedStringBase& name)
{
    static const char* const kFlagKeys[] = {
        "NeedProcessThreadSafe", "IsTempoListener",     "IsMidiListener",     "IsMidiRealtime",
        "IsMidiBroadcaster",     "IsTrackInfoListener", "IsBeatInfoListener", "UsesProcessFunctionInAlg",
        "UsesVecLibSetup",       "CanProcessVarIO",     "IsStickyTouch",      "DoesntExportFactoryPresets"};
    for (unsigned bit = 0; bit < sizeof(kFlagKeys) / sizeof(kFlagKeys[0]); ++bit)
        if (name == kFlagKeys[bit])
            return 1u << bit;
    return 0;
}

} // namespace

int cALGORITHM::SetupIndex(EPluginSetup setup) const
{
    const int which = setup == eActiveSetup ? m_ActiveSetup : setup;
    return which == eSetupB ? eSetupB : eSetupA;
}

cALGORITHM::cALGORITHM(const ZefraComponentInfo& info, ZTResContainerType& container)
    : CXMLable(), RM::ZCResContainerUser(container), m_NativeProcessFunc(nullptr), m_PresetsManager(nullptr),
      m_ComponentInfo(info), m_GUI(nullptr)
{
    m_ShellListener.FinishCreate(this);
    m_MeterManager.FinishCreate(this);
    ResetMembers();
    ReseedRandom();
    m_PresetResID = 1000;
    m_PresetFileInResource = true;
    m_PresetCompatibleSubComps.push_back(m_ComponentInfo.m_ComponentSubType);
    // Without a description every value keeps its default.
    ReadAlgXML();
    m_IsNative = DecideIsNativeFromComponentType(m_ComponentInfo.m_ComponentType);
    m_IsNetShell = DecideIsNetShellFromComponentType(m_ComponentInfo.m_ComponentType);
    m_MemOpBase = 0;
    SetMemOperationEnums();
    m_ActiveSetup = eSetupA;
    m_SampleRate = 44100;
}

cALGORITHM::~cALGORITHM()
{
    // Dispose deletes the presets manager and the process function; the broadcaster's list goes
    // with it, the listeners are not ours.
}

void cALGORITHM::ResetMembers()
{
    for (ZCFixedString<127>& name : m_SetupNames)
        name = "";
    m_CodeOfs = m_IdleCodeOfs = m_CoefsOfs = m_StatesOfs = 0;
    m_EnableHostInterrupt = m_DisableHostInterrupt = 0;
    m_InputStem = m_OutputStem = m_SidechainStem = 0;
    m_DSPWordSize = 0;
    m_ExecCallBack = nullptr;
    m_ExecRefCon = 0;
    m_AutoCallBack = nullptr;
    m_AutoRefCon = 0;
    m_SideChainChannel = 0;
    m_ProcessActive = false;
    m_HardwareType = 0;
    m_SampleRate = 44100;
    m_ThroughDelay = m_TailLength = 0;
    m_Bypass = false;
    m_ParamResID = 1000;
    m_ActiveSetup = eSetupA;
    m_MaxOutInRatio = m_MinOutInRatio = 1.0f;
    m_HasStemSupport = true;
    m_HasPreScan = false;
    m_PreScanString = "Pre-scan";
    m_TimeCodeData = sZefraTimeCodeType{};
    m_LinkGroups.clear();
    m_LinkGroupsBuilt = false;
    m_AlgFlags = 0;
    m_UndoLevel = 32;
    m_UndoTypePreset = 0;
    m_AlgName = "";
    m_ShortName = "";
    m_PluginName = "";
    m_DefaultSkin = "";
    m_MemOpBase = 0;
    m_Tempo = 120.0;
    m_AlgType = kUnknownFourCC;
    m_ProcessCodeResID = 1000;
    m_ProcessCodeDescriptionsAdjusted = false;
    m_CurrentProcessorChosen = false;
    m_CurrentProcessorType = 0;
    m_CurrentOSType = 0;
    m_Converters = ZSDSPConverters{};
    m_Created = false;
    m_OptimalRefreshRate = 24;
    m_TexturesMaster = kNoTexturesMaster;
    m_VerifyCompCoefs = 0;
    SetMemOperationEnums();
}

void cALGORITHM::ReseedRandom()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

// The parameter table.

sCONTROL_PARAM* cALGORITHM::GetParam(unsigned long index)
{
    return index < m_Params.size() ? &m_Params[index] : nullptr;
}

int cALGORITHM::PrepareParameterVec()
{
    ZSParamNameTables tables;
    PrepareDisplayFunctionsMap(tables.displayFunctions);
    PrepareScaleFunctionsMap(tables.scaleFunctions);
    PrepareDrawClassFactoryMap(m_DrawClassFactories);
    PrepareMouseDeltaFunctionsMap(tables.mouseDeltaFunctions);
    PrepareParamExtensionFactoryMap(m_ParamExtensionFactories);
    tables.drawClasses = m_DrawClassFactories;
    tables.extensionClasses = m_ParamExtensionFactories;
    return BuildParameterList(tables);
}

int cALGORITHM::PrepareDisplayFunctionsMap(ZTDisplayFunctionsMap& table)
{
    AddFrameworkDisplayFunctions(table);
    return PrepareDisplayFunctionsMapSelf(table);
}

int cALGORITHM::PrepareScaleFunctionsMap(ZTScaleFunctionsMap& table)
{
    return PrepareScaleFunctionsMapSelf(table);
}

int cALGORITHM::PrepareMouseDeltaFunctionsMap(ZTMouseDeltaFunctionsMap& table)
{
    return PrepareMouseDeltaFunctionsMapSelf(table);
}

int cALGORITHM::PrepareDrawClassFactoryMap(ZTDrawClassFactoryMap& table)
{
    // The graph-data classes come from the toolkit, which registered them with the model.
    AddToolkitDrawClassEntries(table);
    return PrepareDrawClassFactoryMapSelf(table);
}

int cALGORITHM::PrepareParamExtensionFactoryMap(ZTParamExtensionFactoryMap& table)
{
    AddFrameworkParamExtensions(table);
    AddToolkitParamExtensionEntries(table);
    return PrepareParamExtensionFactoryMapSelf(table);
}

int cALGORITHM::BuildParameterList(const ZSParamNameTables& tables)
{
    XML::CXMLElement tree;
    ZTErr err = GetAndFilterXMLResourceByComponentInfo(
        ResourceContainer(), ZCFixedString<31>(kParamXMLResType), m_ParamResID, m_ComponentInfo, tree);
    if (err != eNoErr)
        return err;
    const size_t before = m_Params.size();
    const ZTParamArrayMap arraysBefore = m_ParamArrays;
    try
    {
        return ReadParametersXML(tree, tables);
    }
    catch (const std::exception&)
    {
        // A display-function entry that cannot make its function (a factory proxy without factory):
        // the table is left as it was, not half-built.
        m_Params.resize(before);
        m_ParamArrays = arraysBefore;
        return -1;
    }
}

int cALGORITHM::ReadParametersXML(const XML::CXMLElement& root, const ZSParamNameTables& tables)
{
    // "All bits set" is the registry not handed over yet: the objects made get none.
    zxOGL::Draw::ZCNonSharedTexturesMaster* master =
        m_TexturesMaster == -1 ? nullptr
                               : reinterpret_cast<zxOGL::Draw::ZCNonSharedTexturesMaster*>(m_TexturesMaster);
    return zxZefraV9_7::ReadParametersXML(root, tables, ResourceContainer(), master, m_Params, m_ParamArrays);
}

// The description.

int cALGORITHM::ReadAlgXML()
{
    XML::CXMLElement tree;
    ZTErr err = GetAndFilterXMLResourceByComponentInfo(ResourceContainer(), ZCFixedString<31>(kAlgXMLResType),
                                                       kAlgXMLResID, m_ComponentInfo, tree);
    if (err == eNoErr)
        ReadFromXML(&tree);
    return err;
}

void cALGORITHM::ReadFromXML(const XML::CXMLElement* root)
{
    if (root == nullptr)
        return;
    for (const XML::CXMLElement* child : root->GetSubElements())
        if (child != nullptr && child->GetName() == "cALGORITHM")
            Read_cALGORITHM_Element_FromXML(child);
}

void cALGORITHM::WriteToXML(XML::CXMLElement*) const {}

void cALGORITHM::Read_cALGORITHM_Element_FromXML(const XML::CXMLElement* element)
{
    if (element == nullptr)
        return;
    for (const XML::CXMLElement* key : element->GetSubElements())
    {
        if (key == nullptr)
            continue;
        const ZCFixedString<31>& name = key->GetName();
        if (name == "AlgName")
            SetAlgName(key->GetText().c_str());
        else if (name == "AlgNameList")
        {
            for (const XML::CXMLElement* entry : key->GetSubElements())
            {
                if (entry == nullptr || entry->GetName() != "Name")
                    continue;
                int numChars = 31;
                entry->GetAttrib("NumChars", numChars);
                if (numChars == 3)
                    m_ShortName = entry->GetText();
            }
        }
        else if (name == "PluginName")
            SetPluginName(key->GetText().c_str());
        else if (name == "PresetCompatibleType")
            AddPresetCompatibleType(ReadFourCCKey(key));
        else if (name == "PresetCompatibleSubComp")
            AddPresetCompatibleSubComp(ReadFourCCKey(key));
        else if (name == "AlgType")
        {
            const ZCFourCC type = ReadFourCCKey(key);
            SetAlgType(type);
            AddPresetCompatibleType(type);
        }
        else if (name == "UndoLevel")
        {
            unsigned int level = 32;
            XML::ReadFromXML_Int(key, level);
            if (level != 32)
                m_UndoLevel = level;
        }
        else if (name == "UndoTypePreset")
            m_UndoTypePreset = 1;
        else if (name == "PresetXMLResID")
            XML::ReadFromXML_Int(key, m_PresetResID);
        else if (name == "OptimalRefreshRate")
        {
            unsigned int rate = 0;
            XML::ReadFromXML_Int(key, rate);
            if (rate != 0)
                m_OptimalRefreshRate = rate;
        }
        else if (name == "IsVirtualInstrument")
            m_ComponentInfo.m_Flags |= ZefraComponentInfo::kVirtualInstrumentFlag;
        else
            m_AlgFlags |= FlagOfKey(name);
    }
}

// The life cycle.

int cALGORITHM::FinishCreate()
{
    if (HasAlgFlag(eNeedProcessThreadSafe))
        m_ProcessMutex.init();
    // Without a description the algorithm carries on with no parameters.
    PrepareParameterVec();
    ScaleAllParams(eActiveSetup);
    InitializeMeterManager();
    if (!m_Broadcaster.HasListener(&m_ShellListener))
        m_Broadcaster.AddListener(&m_ShellListener);
    m_Created = true;
    return FinishCreateSelf();
}

int cALGORITHM::SetExecCallBack(ZTExecCallBack callback, long refCon)
{
    m_HardwareType = 0;
    m_DSPWordSize = 4;
    m_Converters = ZSDSPConverters::Defaults();
    m_ExecCallBack = callback;
    m_ExecRefCon = refCon;
    if (callback != nullptr)
    {
        CallExecCallBack(kGetHardwareType, nullptr, nullptr, &m_HardwareType);
        CallExecCallBack(kGetWordSize, nullptr, nullptr, &m_DSPWordSize);
        CallExecCallBack(kGetConvertFrac, nullptr, nullptr, &m_Converters.fFracToDSP);
        CallExecCallBack(kGetConvertInt, nullptr, nullptr, &m_Converters.fIntToDSP);
        CallExecCallBack(kGetConvertDFrac, nullptr, nullptr, &m_Converters.fDFracToDSP);
        CallExecCallBack(kGetUnConvertFrac, nullptr, nullptr, &m_Converters.fDSPToFrac);
        CallExecCallBack(kGetUnConvertInt, nullptr, nullptr, &m_Converters.fDSPToInt);
        CallExecCallBack(kGetUnConvertDFrac, nullptr, nullptr, &m_Converters.fDSPToDFrac);
        if (CallExecCallBack(kGetConvertFix, nullptr, nullptr, &m_Converters.fFixToDSP) != 0)
            m_Converters.fFixToDSP = m_Converters.fFracToDSP;
        if (CallExecCallBack(kGetUnConvertFix, nullptr, nullptr, &m_Converters.fDSPToFix) != 0)
            m_Converters.fDSPToFix = m_Converters.fDSPToFrac;
    }
    return SetExecCallBackSelf(callback, refCon);
}

int cALGORITHM::SetAutoCallBack(ZTExecCallBack callback, long refCon)
{
    m_AutoCallBack = callback;
    m_AutoRefCon = refCon;
    return 0;
}

int cALGORITHM::InitProcessCode()
{
    const ZTErr err = m_ProcessCodeManager.ReadProcCodeDescForComponent(m_ComponentInfo, ResourceContainer());
    if (err != eNoErr)
        return err;
    AdjustProcessCodeDescriptions();
    // Without code for the component's default processor the requirements stay as they are.
    SetCurrentProcessor(GetDefaultProcessorForComponent());
    m_ProcessCodeResID = m_IsNative ? kNativeCodeResID : static_cast<short>(m_DSPReqRes.fResID);
    FixCodeSizes();
    int result = 0;
    if (HasAlgFlag(eUsesProcessFunctionInAlg) && m_IsNative)
        result = LoadNativeProcessFunction();
    InitProcessCodeSelf();
    return result;
}

int cALGORITHM::LoadNativeProcessFunction()
{
    FM::ZCStPath path;
    const int status = GetPathToNativeProcessDLL(path);
    if (status != 0)
        return status;
    ZCFixedString<63> name(m_ComponentInfo.m_ProcCodeDesc.fProcessFunctionName);
    for (size_t i = 0; name.empty() && i < m_ProcessCodeManager.fDescriptions.size(); ++i)
        name = m_ProcessCodeManager.fDescriptions[i].fProcessFunctionName;
    DisposeVecLibSetup();
    delete m_NativeProcessFunc;
    m_NativeProcessFunc = new ZCNativeProcessFunc(path, name.c_str());
    const int result = m_NativeProcessFunc->GetLastErr();
    if (result == eNoErr && HasAlgFlag(eUsesVecLibSetup))
    {
        m_VecLibSetup.InitVecLibSetupPtrs(*m_NativeProcessFunc);
        m_VecLibSetup.PrepareNewVecLibSetup(GetMaxNumOfChannels());
    }
    return result;
}

int cALGORITHM::InitData()
{
    const size_t bytes = size_t(m_DSPWordSize > 0 ? m_DSPWordSize : 0) *
                         size_t(m_DSPReqRes.fInternalY > 0 ? m_DSPReqRes.fInternalY : 0);
    for (int setup = eSetupA; setup <= eSetupB; ++setup)
    {
        m_CoefsBlocks[setup].assign(bytes, 0);
        m_BypassCoefsBlocks[setup].assign(bytes, 0);
    }
    m_InputPorts.assign(size_t(m_DSPReqRes.fNumInputs > 0 ? m_DSPReqRes.fNumInputs : 0), sIO_PORT());
    m_OutputPorts.assign(size_t(m_DSPReqRes.fNumOutputs > 0 ? m_DSPReqRes.fNumOutputs : 0), sIO_PORT());
    const int result = InitDataSelf();
    m_MeterManager.OptimizeMeterOrder();
    CopySetup();
    return result;
}

int cALGORITHM::InitAlg(bool send)
{
    BUFFER_HEADER* buffers = InitAlgSelf();
    InitLinkGroups();
    UpdateLinksFromParamsSelf(buffers != nullptr, nullptr);
    SendStandByAndFree(buffers, send);
    return 0;
}

int cALGORITHM::ResetAudioBuffers()
{
    SendStandByAndFree(InitAlgSelf(), true);
    return 0;
}

int cALGORITHM::UpdateLinksFromParamsSelf(bool, ZCAlgorithmGUIInterface*)
{
    return 0;
}

void cALGORITHM::Dispose()
{
    DisposeSelf();
    if (m_PresetsManager != nullptr)
    {
        CPresetsManager* manager = m_PresetsManager;
        m_PresetsManager = nullptr;
        if (ZTPresetsManagerDeleter deleter = g_PresetsManagerDeleter.load())
            deleter(manager);
    }
    DisposeVecLibSetup();
    delete m_NativeProcessFunc;
    m_NativeProcessFunc = nullptr;
}

void cALGORITHM::DisposeVecLibSetup()
{
    // The setup goes while its library is still loaded.
    m_VecLibSetup.Dispose();
    m_VecLibSetup.Reset();
}

// The GUI and the presets manager.

ZCAlgorithmGUIInterface* cALGORITHM::CreateGUI(ZTResContainerType& container)
{
    ZTGUIFactory factory = g_GUIFactory.load();
    return factory != nullptr ? factory(*this, container, m_TexturesMaster) : nullptr;
}

bool cALGORITHM::ForgetGUI(const ZCAlgorithmGUIInterface* gui)
{
    if (gui == nullptr || m_GUI != gui)
        return false;
    m_GUI = nullptr;
    return true;
}

cControl_X* cALGORITHM::CreateSpecificControls(CStandardGUI_X*, const ZCFixedStringBase&)
{
    return nullptr;
}

void cALGORITHM::SetGUIFactory(ZTGUIFactory factory)
{
    g_GUIFactory.store(factory);
}

CPresetsManager* cALGORITHM::GetPresetsManager()
{
    if (m_PresetsManager == nullptr)
    {
        ZTPresetsManagerCreator creator = g_PresetsManagerCreator.load();
        if (creator != nullptr)
            m_PresetsManager = creator(CPublicAlg(this));
        if (m_PresetsManager == nullptr)
            throw int(eMemNewFailed);
    }
    return m_PresetsManager;
}

void cALGORITHM::SetPresetsManagerFunctions(ZTPresetsManagerCreator creator, ZTPresetsManagerDeleter deleter)
{
    g_PresetsManagerCreator.store(creator);
    g_PresetsManagerDeleter.store(deleter);
}

// Identity.

int cALGORITHM::GetAlgNameOfLength(unsigned long length, ZCFixedStringBase& out) const
{
    if (length == 3)
        out = m_ShortName;
    else if (length == 31)
        out = ZCFixedString<31>(m_AlgName);
    else
        return -1;
    return 0;
}

int cALGORITHM::GetVersNumString(ZCFixedStringBase& out, bool shortVersion) const
{
    return Utils::GetVersionString(m_ComponentInfo.m_PluginFilePath, out, shortVersion);
}

// DSP facts.

int32_t cALGORITHM::SetNumSideChainInputs(int32_t count)
{
    const int32_t previous = m_DSPReqRes.fNumSideChainInputs;
    m_DSPReqRes.fNumSideChainInputs = count;
    return previous;
}

short cALGORITHM::GetCodeResID() const
{
    return m_IsNative ? kNativeCodeResID : static_cast<short>(m_DSPReqRes.fResID);
}

bool cALGORITHM::IsMono() const
{
    return GetNumInputs() - GetNumSideChainInputs() == 1 && GetNumOutputs() == 1;
}

bool cALGORITHM::IsMono2Stereo() const
{
    return GetNumInputs() - GetNumSideChainInputs() == 1 && GetNumOutputs() == 2;
}

bool cALGORITHM::IsStereo() const
{
    return GetNumInputs() - GetNumSideChainInputs() == 2 && GetNumOutputs() == 2;
}

void cALGORITHM::SetMemOperationEnums()
{
    m_MemOpWrite = m_MemOpBase;
    m_MemOpRead = m_MemOpBase + 1;
    m_MemOpReadWrite = m_MemOpBase + 2;
    m_MemOpFill = m_MemOpBase + 4;
}

const std::vector<char>& cALGORITHM::GetCoefsBlock(EPluginSetup setup) const
{
    return m_CoefsBlocks[SetupIndex(setup)];
}

const std::vector<char>& cALGORITHM::GetBypassCoefsBlock(EPluginSetup setup) const
{
    return m_BypassCoefsBlocks[SetupIndex(setup)];
}

// Host events.

void cALGORITHM::SetTimeCodeData(sZefraTimeCodeType& data)
{
    m_TimeCodeData = data;
    SetTimeCodeDataSelf(m_TimeCodeData);
}

void cALGORITHM::SetTempo(double tempo)
{
    m_Tempo = tempo;
    SetTempoSelf();
}

// Presets.

int cALGORITHM::QueryPresetFilter(EQueryPresetFilter kind, ZCFixedStringBase& text, CPresetInfo* preset,
                                  int block)
{
    // A separator line of the menu is skipped.
    if (static_cast<int>(kind) == 6 && text == "Separator")
        return 4;
    return QueryPresetFilterSelf(kind, text, preset, block);
}

// The exec callback.

int cALGORITHM::CallExecCallBack(int selector, void* a, void* b, void* c) const
{
    return m_ExecCallBack != nullptr ? m_ExecCallBack(selector, m_ExecRefCon, a, b, c) : -1;
}

void cALGORITHM::SendStandByAndFree(BUFFER_HEADER* chain, bool send) const
{
    if (chain == nullptr)
        return;
    if (send)
        CallExecCallBack(kExecuteStandBy, chain, nullptr, nullptr);
    CallExecCallBack(kDisposeBuffer, chain, nullptr, nullptr);
}
