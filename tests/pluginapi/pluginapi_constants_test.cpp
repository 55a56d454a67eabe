// The plug-in API constants against the published table of names, characters and values; the typed
// selectors' distinct types; the engine <-> chainer records' preset states and overlays.
#include "pluginapi/ControllerAutomationInfoVer9.h"
#include "pluginapi/ZPPluginAPIConstants.h"
#include "pluginapi/ZSChainerInfo.h"
#include "pluginapi/ZSChainerMeterEntry.h"
#include "pluginapi/ZSChildInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <type_traits>

namespace
{

// Checks the plug-in API's four-character codes, the types of the selectors that carry them, and
// three plain records. One table pairs each constant with its expected characters and number, and
// two tests walk it, one for the spelling of every code and one for names and codes that repeat.
// Some codes are shared by several selectors, so compile-time checks then show that the selector's
// type, not its code, picks the overload. The record tests fill or zero a record, call its preset
// or setter methods and compare the fields, some at their raw byte positions.
struct ConstantRow
{
    const char* name;
    uint32_t value; // as the header defines it
    // Four characters, the first one in the highest byte of hex, or the empty string for the zero
    // code, which has no spelling to check.
    const char* chars;
    uint32_t hex;
};

// The order of rows does not matter to the tests, but the set does: a new row needs a name not yet
// used, and another 'prvt' or 'byps' code changes the repeat counts checked below. Upper and lower
// case are distinct, as in 'sOfs' (0x734F6673) and 'sofs' (0x736F6673).
const ConstantRow kConstants[] = {
    {"kZeroFourCC", kZeroFourCC, "", 0x00000000},
    {"kAnyCompType4CC", kAnyCompType4CC, "****", 0x2A2A2A2A},
    {"kTDMCompType4CC", kTDMCompType4CC, "pDPI", 0x70445049},
    {"kNativeCompType4CC", kNativeCompType4CC, "raPI", 0x72615049},
    {"kNativeOfflineCompType4CC", kNativeOfflineCompType4CC, "ofPI", 0x6F665049},
    {"kNetShellCompType4CC", kNetShellCompType4CC, "nsPI", 0x6E735049},
    {"kTICompType4CC", kTICompType4CC, "tiPI", 0x74695049},
    {"kNativeSignatureType4CC", kNativeSignatureType4CC, "sigN", 0x7369674E},
    {"kDSPSignatureType4CC", kDSPSignatureType4CC, "sigD", 0x73696744},
    {"kTIVXCompType4CC", kTIVXCompType4CC, "vxTI", 0x76785449},
    {"kTDMVXCompType4CC", kTDMVXCompType4CC, "vxDS", 0x76784453},
    {"kNativeVXCompType4CC", kNativeVXCompType4CC, "vxNT", 0x76784E54},
    {"L_SPACE_4CC", L_SPACE_4CC, "LMEM", 0x4C4D454D},
    {"Y_SPACE_4CC", Y_SPACE_4CC, "YMEM", 0x594D454D},
    {"X_SPACE_4CC", X_SPACE_4CC, "XMEM", 0x584D454D},
    {"E_SPACE_4CC", E_SPACE_4CC, "EMEM", 0x454D454D},
    {"kGetPluginInfoType_IsBypassOn", kGetPluginInfoType_IsBypassOn, "byps", 0x62797073},
    {"kGetPluginInfoType_PresetChanged", kGetPluginInfoType_PresetChanged, "PrCh", 0x50724368},
    {"kGetPluginInfoType_IsProcessActive", kGetPluginInfoType_IsProcessActive, "pact", 0x70616374},
    {"kGetPluginInfoType_HasPreScan", kGetPluginInfoType_HasPreScan, "hpsc", 0x68707363},
    {"kGetPluginInfoType_IsTempoListener", kGetPluginInfoType_IsTempoListener, "istl", 0x6973746C},
    {"kGetPluginInfoType_IsMidiBroadcaster", kGetPluginInfoType_IsMidiBroadcaster, "ismb", 0x69736D62},
    {"kGetPluginInfoType_IsMidiListener", kGetPluginInfoType_IsMidiListener, "isml", 0x69736D6C},
    {"kGetPluginInfoType_IsMidiRealtime", kGetPluginInfoType_IsMidiRealtime, "ismr", 0x69736D72},
    {"kGetPluginInfoType_IsStickyTouch", kGetPluginInfoType_IsStickyTouch, "iStT", 0x69537454},
    {"kGetPluginInfoType_IsTrackInfoListener", kGetPluginInfoType_IsTrackInfoListener, "isti", 0x69737469},
    {"kGetPluginInfoType_IsBeatInfoListener", kGetPluginInfoType_IsBeatInfoListener, "isbe", 0x69736265},
    {"kGetPluginInfoType_CanProcessVarIO", kGetPluginInfoType_CanProcessVarIO, "PVio", 0x5056696F},
    {"kGetPluginInfoType_DoesntExportFactoryPresets", kGetPluginInfoType_DoesntExportFactoryPresets, "deFP",
     0x64654650},
    {"kGetPluginInfoType_HasStemSupport", kGetPluginInfoType_HasStemSupport, "hssp", 0x68737370},
    {"kGetPluginInfoType_IsToolbarControlUnderPoint", kGetPluginInfoType_IsToolbarControlUnderPoint, "tupt",
     0x74757074},
    {"kGetPluginInfoType_bool_Private", kGetPluginInfoType_bool_Private, "prvt", 0x70727674},
    {"kGetPluginInfoType_ParamRealWorldValue", kGetPluginInfoType_ParamRealWorldValue, "prwv", 0x70727776},
    {"kGetPluginInfoType_ParamNumStates", kGetPluginInfoType_ParamNumStates, "pnst", 0x706E7374},
    {"kGetPluginInfoType_ParameterStateFromRealWorldValue",
     kGetPluginInfoType_ParameterStateFromRealWorldValue, "psfr", 0x70736672},
    {"kGetPluginInfoType_ParameterRealWorldValueFromState",
     kGetPluginInfoType_ParameterRealWorldValueFromState, "prfs", 0x70726673},
    {"kGetPluginInfoType_MeterResetValue", kGetPluginInfoType_MeterResetValue, "MRst", 0x4D527374},
    {"kGetPluginInfoType_ControlStateFromRealWorldValue", kGetPluginInfoType_ControlStateFromRealWorldValue,
     "csfr", 0x63736672},
    {"kGetPluginInfoType_double_Private", kGetPluginInfoType_double_Private, "prvt", 0x70727674},
    {"kGetPluginInfoType_MaxOutInRatio", kGetPluginInfoType_MaxOutInRatio, "xoir", 0x786F6972},
    {"kGetPluginInfoType_MinOutInRatio", kGetPluginInfoType_MinOutInRatio, "moir", 0x6D6F6972},
    {"kGetPluginInfoType_float_Private", kGetPluginInfoType_float_Private, "prvt", 0x70727674},
    {"kGetPluginInfoType_ControlUnderPoint", kGetPluginInfoType_ControlUnderPoint, "upnt", 0x75706E74},
    {"kGetPluginInfoType_GetControlIndexByName", kGetPluginInfoType_GetControlIndexByName, "IfrN",
     0x4966724E},
    {"kGetPluginInfoType_ActualOutInSize", kGetPluginInfoType_ActualOutInSize, "aois", 0x616F6973},
    {"kGetPluginInfoType_Tail", kGetPluginInfoType_Tail, "tail", 0x7461696C},
    {"kGetPluginInfoType_Delay", kGetPluginInfoType_Delay, "dlay", 0x646C6179},
    {"kGetPluginInfoType_InputStem", kGetPluginInfoType_InputStem, "istm", 0x6973746D},
    {"kGetPluginInfoType_OutputStem", kGetPluginInfoType_OutputStem, "ostm", 0x6F73746D},
    {"kGetPluginInfoType_SidechainStem", kGetPluginInfoType_SidechainStem, "sstm", 0x7373746D},
    {"kGetPluginInfoType_CoefsOfs", kGetPluginInfoType_CoefsOfs, "cOfs", 0x634F6673},
    {"kGetPluginInfoType_StatesOfs", kGetPluginInfoType_StatesOfs, "sOfs", 0x734F6673},
    {"kGetPluginInfoType_MaxSampleRate", kGetPluginInfoType_MaxSampleRate, "maxr", 0x6D617872},
    {"kGetPluginInfoType_TheSelectedControl", kGetPluginInfoType_TheSelectedControl, "Ctrl", 0x4374726C},
    {"kGetPluginInfoType_GetNumCoefs", kGetPluginInfoType_GetNumCoefs, "gncf", 0x676E6366},
    {"kGetPluginInfoType_NumSideChainInputs", kGetPluginInfoType_NumSideChainInputs, "nsci", 0x6E736369},
    {"kGetPluginInfoType_GetNumInputs", kGetPluginInfoType_GetNumInputs, "inpu", 0x696E7075},
    {"kGetPluginInfoType_GetNumOutputs", kGetPluginInfoType_GetNumOutputs, "outp", 0x6F757470},
    {"kGetPluginInfoType_GetMaxNumOfChannels", kGetPluginInfoType_GetMaxNumOfChannels, "mnch", 0x6D6E6368},
    {"kGetPluginInfoType_ControlLedStateFromMap", kGetPluginInfoType_ControlLedStateFromMap, "CLfM",
     0x434C664D},
    {"kGetPluginInfoType_int32_t_Private", kGetPluginInfoType_int32_t_Private, "prvt", 0x70727674},
    {"kGetPluginInfoType_GetParamIDFromName", kGetPluginInfoType_GetParamIDFromName, "pifn", 0x7069666E},
    {"kGetPluginInfoType_FactoryPresetsCount", kGetPluginInfoType_FactoryPresetsCount, "FcPC", 0x46635043},
    {"kGetPluginInfoType_ControlAutomationInfoSize", kGetPluginInfoType_ControlAutomationInfoSize, "cais",
     0x63616973},
    {"kGetPluginInfoType_LeadParam_ParamID", kGetPluginInfoType_LeadParam_ParamID, "LPrm", 0x4C50726D},
    {"kGetPluginInfoType_size_t_Private", kGetPluginInfoType_size_t_Private, "prvt", 0x70727674},
    {"kGetPluginInfoType_MeterIndexFromMeterParameter", kGetPluginInfoType_MeterIndexFromMeterParameter,
     "byps", 0x62797073},
    {"kGetPluginInfoType_GetNumMeters", kGetPluginInfoType_GetNumMeters, "Metr", 0x4D657472},
    {"kGetPluginInfoType_OptimalRefreshRate", kGetPluginInfoType_OptimalRefreshRate, "Orrt", 0x4F727274},
    {"kGetPluginInfoType_GetNumControls", kGetPluginInfoType_GetNumControls, "cont", 0x636F6E74},
    {"kGetPluginInfoType_GetNumSelectedControls", kGetPluginInfoType_GetNumSelectedControls, "selc",
     0x73656C63},
    {"kGetPluginInfoType_RegisteredParams", kGetPluginInfoType_RegisteredParams, "rgpr", 0x72677072},
    {"kGetPluginInfoType_uint32_t_Private", kGetPluginInfoType_uint32_t_Private, "prvt", 0x70727674},
    {"kGetPluginInfoType_MeterInfo", kGetPluginInfoType_MeterInfo, "MInf", 0x4D496E66},
    {"kGetPluginInfoType_ControlAutomationInfo", kGetPluginInfoType_ControlAutomationInfo, "caui",
     0x63617569},
    {"kGetPluginInfoType_DelayInfo", kGetPluginInfoType_DelayInfo, "deli", 0x64656C69},
    {"kGetPluginInfoType_DSPReqRes", kGetPluginInfoType_DSPReqRes, "reqR", 0x72657152},
    {"kGetPluginInfoType_processMemoryRequests", kGetPluginInfoType_processMemoryRequests, "PmRq",
     0x506D5271},
    {"kGetPluginInfoType_ParamGraphData", kGetPluginInfoType_ParamGraphData, "grda", 0x67726461},
    {"kGetPluginInfoType_struct_Private", kGetPluginInfoType_struct_Private, "prvt", 0x70727674},
    {"kGetPluginInfoType_PreScanString", kGetPluginInfoType_PreScanString, "spsc", 0x73707363},
    {"kGetPluginInfoType_MidiPortName", kGetPluginInfoType_MidiPortName, "smpn", 0x736D706E},
    {"kGetPluginInfoType_AlgName", kGetPluginInfoType_AlgName, "sAlN", 0x73416C4E},
    {"kGetPluginInfoType_AlgNameOfLength", kGetPluginInfoType_AlgNameOfLength, "sAlL", 0x73416C4C},
    {"kGetPluginInfoType_ProcessFunctionName", kGetPluginInfoType_ProcessFunctionName, "sPFN", 0x7350464E},
    {"kGetPluginInfoType_PathToProcessDLL", kGetPluginInfoType_PathToProcessDLL, "sPTP", 0x73505450},
    {"kGetPluginInfoType_AlgType", kGetPluginInfoType_AlgType, "algT", 0x616C6754},
    {"kGetPluginInfoType_chunkOSType", kGetPluginInfoType_chunkOSType, "cost", 0x636F7374},
    {"kGetPluginInfoType_FactoryPresetName", kGetPluginInfoType_FactoryPresetName, "FcPN", 0x4663504E},
    {"kGetPluginInfoType_PathToIconFile", kGetPluginInfoType_PathToIconFile, "icnf", 0x69636E66},
    {"kGetPluginInfoType_ZCFixedString_Private", kGetPluginInfoType_ZCFixedString_Private, "prvt",
     0x70727674},
    {"kGetPluginInfoType_ProcessCodeManagerXML", kGetPluginInfoType_ProcessCodeManagerXML, "pcmX",
     0x70636D58},
    {"kGetPluginInfoType_GetDAEFlags", kGetPluginInfoType_GetDAEFlags, "daef", 0x64616566},
    {"kGetPluginInfoType_GetPlugInCategory", kGetPluginInfoType_GetPlugInCategory, "pcat", 0x70636174},
    {"kGetPluginInfoType_GetAlgResource", kGetPluginInfoType_GetAlgResource, "AlgR", 0x416C6752},
    {"kGetPluginInfoType_GetControlMappingResource", kGetPluginInfoType_GetControlMappingResource, "XPGT",
     0x58504754},
    {"kGetPluginInfoType_ZCStMemObj_Private", kGetPluginInfoType_ZCStMemObj_Private, "prvt", 0x70727674},
    {"kSetPluginInfoType_DirectText", kSetPluginInfoType_DirectText, "stxt", 0x73747874},
    {"kSetPluginInfoType_GUIEditorModeMoveController", kSetPluginInfoType_GUIEditorModeMoveController, "gemc",
     0x67656D63},
    {"kSetPluginInfoType_GUIEditorModeResize", kSetPluginInfoType_GUIEditorModeResize, "gerc", 0x67657263},
    {"kSetPluginInfoType_GUIEditorModeExit", kSetPluginInfoType_GUIEditorModeExit, "gued", 0x67756564},
    {"kSetPluginInfoType_GoHome", kSetPluginInfoType_GoHome, "ghom", 0x67686F6D},
    {"kSetPluginInfoType_bool_Private", kSetPluginInfoType_bool_Private, "prvt", 0x70727674},
    {"kSetPluginInfoType_LowMemorySystem", kSetPluginInfoType_LowMemorySystem, "lmem", 0x6C6D656D},
    {"kSetPluginInfoType_LoadFactoryPresetByName", kSetPluginInfoType_LoadFactoryPresetByName, "lfps",
     0x6C667073},
    {"kSetPluginInfoType_ReadFactoryPresetsFromFile", kSetPluginInfoType_ReadFactoryPresetsFromFile, "rfcp",
     0x72666370},
    {"kSetPluginInfoType_SetDefaultSkin", kSetPluginInfoType_SetDefaultSkin, "dskn", 0x64736B6E},
    {"kSetPluginInfoType_c_str_Private", kSetPluginInfoType_c_str_Private, "prvt", 0x70727674},
    {"kSetPluginInfo_TrimModeRatio", kSetPluginInfo_TrimModeRatio, "raba", 0x72616261},
    {"kSetPluginInfo_Tempo", kSetPluginInfo_Tempo, "temp", 0x74656D70},
    {"kSetPluginInfoType_double_Private", kSetPluginInfoType_double_Private, "prvt", 0x70727674},
    {"kSetPluginInfoType_SetStatesOffset", kSetPluginInfoType_SetStatesOffset, "sofs", 0x736F6673},
    {"kSetPluginInfoType_SetCoefsOffset", kSetPluginInfoType_SetCoefsOffset, "cofs", 0x636F6673},
    {"kSetPluginInfoType_EnableHostInterruptPtr", kSetPluginInfoType_EnableHostInterruptPtr, "ehip",
     0x65686970},
    {"kSetPluginInfoType_DisableHostInterruptPtr", kSetPluginInfoType_DisableHostInterruptPtr, "dhip",
     0x64686970},
    {"kSetPluginInfoType_Delay", kSetPluginInfoType_Delay, "sdly", 0x73646C79},
    {"kSetPluginInfoType_int32_t_Private", kSetPluginInfoType_int32_t_Private, "prvt", 0x70727674},
    {"kSetPluginInfoType_LoadFactoryPresetByIndex", kSetPluginInfoType_LoadFactoryPresetByIndex, "lfpi",
     0x6C667069},
    {"kSetPluginInfoType_size_t_Private", kSetPluginInfoType_size_t_Private, "prvt", 0x70727674},
    {"kSetPluginInfo_ProcessorSpec", kSetPluginInfo_ProcessorSpec, "prss", 0x70727373},
    {"kSetPluginInfo_TimeCodeData", kSetPluginInfo_TimeCodeData, "tcda", 0x74636461},
    {"kSetPluginInfoType_ExternalBuffers", kSetPluginInfoType_ExternalBuffers, "exbf", 0x65786266},
    {"kSetPluginInfoType_struct_Private", kSetPluginInfoType_struct_Private, "prvt", 0x70727674},
    {"kSetPluginInfoType_SideChainNum", kSetPluginInfoType_SideChainNum, "side", 0x73696465},
    {"kSetPluginInfoType_SelectControl", kSetPluginInfoType_SelectControl, "sctr", 0x73637472},
    {"kSetPluginInfoType_uint32_t_Private", kSetPluginInfoType_uint32_t_Private, "prvt", 0x70727674},
    {"kSetPluginInfoType_SetInputs", kSetPluginInfoType_SetInputs, "sinp", 0x73696E70},
    {"kSetPluginInfoType_SetOutputs", kSetPluginInfoType_SetOutputs, "sout", 0x736F7574},
    {"kSetPluginInfo_EmbededGraphicManager", kSetPluginInfo_EmbededGraphicManager, "egrm", 0x6567726D},
    {"kSetPluginInfoType_LoadFactoryPreset", kSetPluginInfoType_LoadFactoryPreset, "lfcp", 0x6C666370},
    {"kGetPluginInfoType_ExternalBuffers", kGetPluginInfoType_ExternalBuffers, "ebuf", 0x65627566},
    {"kGetPluginInfoType_FillPointer", kGetPluginInfoType_FillPointer, "fill", 0x66696C6C},
    {"kGetPluginInfoType_GetNumber", kGetPluginInfoType_GetNumber, "numb", 0x6E756D62},
    {"kGetPluginInfoType_SideChainChannel", kGetPluginInfoType_SideChainChannel, "sccn", 0x7363636E},
    {"kGetPluginInfoType_Abstracts", kGetPluginInfoType_Abstracts, "abst", 0x61627374},
    {"kGetPluginInfoType_Coefitiants", kGetPluginInfoType_Coefitiants, "coef", 0x636F6566},
    {"kGetPluginInfoType_States", kGetPluginInfoType_States, "stat", 0x73746174},
    {"kGetPluginInfoType_GetSize", kGetPluginInfoType_GetSize, "size", 0x73697A65},
    {"kGetPluginInfoType_ComponentSubType", kGetPluginInfoType_ComponentSubType, "CmST", 0x436D5354},
    {"kGetPluginInfoType_NSProcessCode", kGetPluginInfoType_NSProcessCode, "NSPC", 0x4E535043},
    {"eXPSChunkType4CC", eXPSChunkType4CC, "XPst", 0x58507374},
    {"eCurrentSetupChunkType4CC", eCurrentSetupChunkType4CC, "curS", 0x63757253},
    {"ePluginChunkPathType4CC", ePluginChunkPathType4CC, "pref", 0x70726566},
    {"eSetupAChunkType4CC", eSetupAChunkType4CC, "setA", 0x73657441},
    {"eSetupBChunkType4CC", eSetupBChunkType4CC, "setB", 0x73657442},
    {"eGTCEChunkType4CC", eGTCEChunkType4CC, "GTCE", 0x47544345},
};

// Each row is checked in three ways: the header's value against the number, the number against its
// characters packed by MakeFourCC, and the value turned back into text by ZCFourCC. For "byps" the
// bytes 62 79 70 73 have to give 0x62797073, and the same value has to read "byps" again.
TEST(PluginApiConstants, EveryCodeMatchesItsCharactersAndValue)
{
    for (const ConstantRow& row : kConstants)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.value, row.hex);
        // The zero code has no four characters to pack, so its number is checked here and the row
        // is done; falling through would fail on the length.
        if (std::strlen(row.chars) == 0)
        {
            EXPECT_EQ(row.hex, 0u);
            continue;
        }
        // Fatal, unlike the other checks, because the next line reads chars[0] to chars[3]; a
        // shorter string would be read past its end. The rows after a bad one are then not tried.
        ASSERT_EQ(std::strlen(row.chars), 4u);
        EXPECT_EQ(ZPAPI_1::MakeFourCC(row.chars[0], row.chars[1], row.chars[2], row.chars[3]), row.hex);
        EXPECT_EQ(std::string(zxZefraV9_7::ZCFourCC(row.value).GetString().c_str()), row.chars);
    }
}

// Names are collected in a set and codes in a multiset, which keeps repeats: a second equal name
// is an error at once, while codes are counted after all rows are in.
TEST(PluginApiConstants, NamesAreUniqueAndOnlyPrivateAndBypassCodesRepeat)
{
    std::set<std::string> names;
    std::multiset<uint32_t> codes;
    for (const ConstantRow& row : kConstants)
    {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        codes.insert(row.value);
    }
    // Nine get selectors and seven set selectors carry this code, one for each answer or argument
    // type: 9 + 7 = 16.
    EXPECT_EQ(codes.count(ZPAPI_1::MakeFourCC('p', 'r', 'v', 't')), 16u);
    // The bypass flag and the meter index query share this code; their types keep them apart, as
    // the compile-time checks below show.
    EXPECT_EQ(codes.count(ZPAPI_1::MakeFourCC('b', 'y', 'p', 's')), 2u);
    // A repeated code is visited once per copy. For the two shared codes the count is compared
    // with itself, since their exact counts are already checked above; every other code has to
    // occur once.
    for (uint32_t code : codes)
    {
        const bool shared = code == ZPAPI_1::MakeFourCC('p', 'r', 'v', 't') ||
                            code == ZPAPI_1::MakeFourCC('b', 'y', 'p', 's');
        EXPECT_EQ(codes.count(code), shared ? codes.count(code) : 1u)
            << zxZefraV9_7::ZCFourCC(code).GetString().c_str();
    }
}

// Compares pairs that look or sound alike, so that neither code can take the other's place, and
// pins the coordinates of the illegal mouse point.
TEST(PluginApiConstants, EdgeValues)
{
    // The code for any type has a value of its own: '*' is 0x2A, four times over, and not zero.
    EXPECT_NE(uint32_t(kAnyCompType4CC), uint32_t(kZeroFourCC));
    EXPECT_EQ(uint32_t(kAnyCompType4CC), 0x2A2A2A2Au);
    // Reading a delay uses 'dlay' (0x646C6179), setting one uses 'sdly' (0x73646C79).
    EXPECT_NE(uint32_t(kGetPluginInfoType_Delay), uint32_t(kSetPluginInfoType_Delay));
    // 'cOfs' and 'cofs' differ only in the case of the O: 0x4F against 0x6F in the second byte.
    EXPECT_NE(uint32_t(kGetPluginInfoType_CoefsOfs), uint32_t(kSetPluginInfoType_SetCoefsOffset));
    EXPECT_EQ(zxZefraV9_7::PVM::kIllegalMousePoint.h, 32767);
    EXPECT_EQ(zxZefraV9_7::PVM::kIllegalMousePoint.v, 32767);
}

// The host proxy's overload set in miniature: the selector's type alone picks the entry point.
enum class Entry
{
    // One value for each overload of Route below, so the result names the overload the compiler
    // chose.
    Bool,
    Double,
    Float,
    Int,
    SizeT,
    UInt,
    Struct,
    String,
    MemObj
};
// The parameter has no name since only its type counts. All overloads are constexpr, which lets
// the static_asserts below call them while compiling; a wrong choice is a build error, not a
// failed test.
constexpr Entry Route(ZTGetPluginInfo_selector<bool>)
{
    return Entry::Bool;
}
constexpr Entry Route(ZTGetPluginInfo_selector<double>)
{
    return Entry::Double;
}
constexpr Entry Route(ZTGetPluginInfo_selector<float>)
{
    return Entry::Float;
}
// int and unsigned int are different types, so a signed and an unsigned query with the same code
// reach different overloads.
constexpr Entry Route(ZTGetPluginInfo_selector<int>)
{
    return Entry::Int;
}
// Sizes come with a selector type under its own name. It has to differ from the unsigned int
// selector, or the two overloads would be one function defined twice.
constexpr Entry Route(ZCGetPluginInfo_size_t_selector)
{
    return Entry::SizeT;
}
constexpr Entry Route(ZTGetPluginInfo_selector<unsigned int>)
{
    return Entry::UInt;
}
// Every selector built on void* lands here, so the type alone does not tell which struct is meant;
// the code has to.
constexpr Entry Route(ZTGetPluginInfo_selector<void*>)
{
    return Entry::Struct;
}
constexpr Entry Route(ZTGetPluginInfo_selector<zxZefraV9_7::ZCFixedStringBase>)
{
    return Entry::String;
}
constexpr Entry Route(ZTGetPluginInfo_selector<zxZefraV9_7::Utils::ZCStMemObj>)
{
    return Entry::MemObj;
}

// Together with the next assertion: the same number 0x62797073 goes to Bool or to UInt depending
// on the constant used, so code that keeps only the number loses which query was meant.
static_assert(Route(kGetPluginInfoType_IsBypassOn) == Entry::Bool, "'byps' as a flag");
static_assert(Route(kGetPluginInfoType_MeterIndexFromMeterParameter) == Entry::UInt,
              "'byps' as a meter index");
// The private codes are all 'prvt', so these four queries can be told apart by type alone.
static_assert(Route(kGetPluginInfoType_double_Private) == Entry::Double, "private double query");
static_assert(Route(kGetPluginInfoType_bool_Private) == Entry::Bool, "private bool query");
static_assert(Route(kGetPluginInfoType_size_t_Private) == Entry::SizeT, "private size query");
static_assert(Route(kGetPluginInfoType_ZCStMemObj_Private) == Entry::MemObj, "private memory query");

// The end of the recursion: the general template is used for an empty list, which counts as
// distinct.
template <typename... T> struct AllDistinct : std::true_type
{
};
// Compares the first type with each later one, then repeats with the first removed, so each pair
// is compared once; sixteen types make 15 + 14 + ... + 1 = 120 pairs. For A, B, A the first round
// finds the second A and the result is false. With one type left the fold runs over nothing, which
// is true for &&.
template <typename H, typename... T>
struct AllDistinct<H, T...> : std::bool_constant<(!std::is_same_v<H, T> && ...) && AllDistinct<T...>::value>
{
};
// Different types are what lets two constants with one code sit in one overload set.
static_assert(!std::is_same_v<decltype(kGetPluginInfoType_IsBypassOn),
                              decltype(kGetPluginInfoType_MeterIndexFromMeterParameter)>,
              "the two 'byps' selectors have distinct types");
// The constants' declared types may carry const, which is_same treats as a difference; removing it
// stops two constants of the same selector type from passing as distinct. A new private selector
// belongs in this list as well as in the table.
static_assert(AllDistinct<std::remove_cv_t<decltype(kGetPluginInfoType_bool_Private)>,
                          std::remove_cv_t<decltype(kGetPluginInfoType_double_Private)>,
                          std::remove_cv_t<decltype(kGetPluginInfoType_float_Private)>,
                          std::remove_cv_t<decltype(kGetPluginInfoType_int32_t_Private)>,
                          std::remove_cv_t<decltype(kGetPluginInfoType_size_t_Private)>,
                          std::remove_cv_t<decltype(kGetPluginInfoType_uint32_t_Private)>,
                          std::remove_cv_t<decltype(kGetPluginInfoType_struct_Private)>,
                          std::remove_cv_t<decltype(kGetPluginInfoType_ZCFixedString_Private)>,
                          std::remove_cv_t<decltype(kGetPluginInfoType_ZCStMemObj_Private)>,
                          std::remove_cv_t<decltype(kSetPluginInfoType_bool_Private)>,
                          std::remove_cv_t<decltype(kSetPluginInfoType_c_str_Private)>,
                          std::remove_cv_t<decltype(kSetPluginInfoType_double_Private)>,
                          std::remove_cv_t<decltype(kSetPluginInfoType_int32_t_Private)>,
                          std::remove_cv_t<decltype(kSetPluginInfoType_size_t_Private)>,
                          std::remove_cv_t<decltype(kSetPluginInfoType_struct_Private)>,
                          std::remove_cv_t<decltype(kSetPluginInfoType_uint32_t_Private)>>::value,
              "the sixteen 'prvt' selectors have sixteen types");
// A code does not turn into a selector by itself: the type must be spelled out.
static_assert(!std::is_convertible_v<uint32_t, ZTGetPluginInfo_selector<bool>>, "explicit selectors");
// If a flag selector could turn into an unsigned one, the 'byps' flag query could be passed where
// the 'byps' meter index is expected.
static_assert(!std::is_convertible_v<ZTGetPluginInfo_selector<bool>, ZTGetPluginInfo_selector<unsigned int>>,
              "no conversion between selector types");

// The setters write into bytes that belong to the text fields. Both values are written before
// either is read, so an overlap between them would spoil the first, and reading the raw bytes
// afterwards pins where each one lies in the record.
TEST(PluginApiRecords, ChainerInfoOverlaysReadBackThroughTheTexts)
{
    ZSChainerInfo info{};
    info.SetOverlaidInt(-12345);
    info.SetOverlaidDouble(731.25);
    EXPECT_EQ(info.GetOverlaidInt(), -12345);
    EXPECT_EQ(info.GetOverlaidDouble(), 731.25);
    int32_t atText;
    // The integer begins at the first byte of fText. memcpy reads it without needing alignment or
    // an int object there.
    std::memcpy(&atText, info.fText, sizeof atText);
    EXPECT_EQ(atText, -12345);
    double inSecondText;
    // The double lies at byte 140 of the record and fSecondText begins at byte 92, so it starts
    // 140 - 92 = 48 bytes into the text. A text of 48 characters or more would therefore touch the
    // value.
    std::memcpy(&inSecondText, info.fSecondText + (140 - 92), sizeof inSecondText);
    EXPECT_EQ(inSecondText, 731.25);
    // Neither setter may spill into the pointer, which is still null from the initialiser.
    EXPECT_EQ(info.fMemObj, nullptr);
}

TEST(PluginApiRecords, ChildInfoResetGivesTheQueryDefaults)
{
    ZSChildInfo info;
    // Every byte gets a value that is neither zero nor a default, so a field Reset forgets is
    // noticed: an int would read 0x5A5A5A5A, or 1515870810, instead of -1 or 0.
    std::memset(&info, 0x5A, sizeof info);
    info.Reset();
    EXPECT_EQ(info.fSlot, -1);
    EXPECT_EQ(info.fHotPluginNumber, -1);
    EXPECT_EQ(info.fActivePage, -1);
    EXPECT_FALSE(info.fPopulated || info.fEnabled || info.fDisplayed || info.fFourthState ||
                 info.fRecallSafe);
    EXPECT_EQ(info.fPluginCode, 0x3F3F3F3Fu);
    EXPECT_EQ(info.fName[0], '\0');
    EXPECT_EQ(info.fGuiValue, 0);
    // The word covers fRecallSafe and the space after it, so Reset has to clear that neighbour
    // too: 0x5A left there would make the word nonzero.
    EXPECT_EQ(info.GetRecallSafeWord(), 0);
    info.fRecallSafe = true;
    EXPECT_EQ(info.GetRecallSafeWord(), 1); // little-endian: the flag is the low byte
}

TEST(PluginApiRecords, AutomationInfoPresetForQuery)
{
    ControllerAutomationInfoVer9 info;
    // As above, the fill makes any checked field that PresetForQuery leaves out show up.
    std::memset(&info, 0x5A, sizeof info);
    // 7 is the control asked about and comes back in fControlIndex; fParamIndex is a separate
    // field and is preset to 0. The version 9 is set by the method itself, as the caller does not
    // pass it.
    info.PresetForQuery(7);
    EXPECT_EQ(info.fVersion, 9);
    EXPECT_EQ(info.fControlIndex, 7);
    EXPECT_EQ(info.fNumberOfStates, 0);
    EXPECT_FALSE(info.fAutomatable);
    // The one flag preset to true, unlike fAutomatable and fStickyTouch, so clearing the whole
    // record would not be enough.
    EXPECT_TRUE(info.fFlag);
    EXPECT_FALSE(info.fStickyTouch);
    EXPECT_EQ(info.fInitialState, -1.0);
    EXPECT_EQ(info.fCurrentState, -1.0);
    EXPECT_EQ(info.fName[0], '\0');
    EXPECT_EQ(info.fParamIndex, 0);
}

} // namespace
