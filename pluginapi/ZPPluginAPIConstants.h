// The shared constants of the plug-in process API: component types, process-code signatures, memory
// spaces, the typed plug-in-information selectors and preset chunk types, one definition each.
#pragma once

#include "foundation/base/ZCFourCC.h"
#include "foundation/types/ZCPoint2D.h"
#include "pluginapi/ZTPluginInfoSelectors.h"
#include "process/api/ZPProcessAPI.h"

// Component types and process-code signatures.
// the empty code
inline constexpr zxZefraV9_7::ZCFourCC kZeroFourCC{0};
// matches any component type
inline constexpr zxZefraV9_7::ZCFourCC kAnyCompType4CC{ZPAPI_1::MakeFourCC('*', '*', '*', '*')};
// TDM (DSP-card) plug-in component
inline constexpr zxZefraV9_7::ZCFourCC kTDMCompType4CC{ZPAPI_1::MakeFourCC('p', 'D', 'P', 'I')};
// native plug-in component, processed on the host computer
inline constexpr zxZefraV9_7::ZCFourCC kNativeCompType4CC{ZPAPI_1::MakeFourCC('r', 'a', 'P', 'I')};
// native offline plug-in component
inline constexpr zxZefraV9_7::ZCFourCC kNativeOfflineCompType4CC{ZPAPI_1::MakeFourCC('o', 'f', 'P', 'I')};
// network-shell component: processing runs on a networked DSP server
inline constexpr zxZefraV9_7::ZCFourCC kNetShellCompType4CC{ZPAPI_1::MakeFourCC('n', 's', 'P', 'I')};
// TI plug-in component
inline constexpr zxZefraV9_7::ZCFourCC kTICompType4CC{ZPAPI_1::MakeFourCC('t', 'i', 'P', 'I')};
// signature type of native process code
inline constexpr zxZefraV9_7::ZCFourCC kNativeSignatureType4CC{ZPAPI_1::MakeFourCC('s', 'i', 'g', 'N')};
// signature type of DSP process code
inline constexpr zxZefraV9_7::ZCFourCC kDSPSignatureType4CC{ZPAPI_1::MakeFourCC('s', 'i', 'g', 'D')};
// Vexnet component of the TI kind
inline constexpr zxZefraV9_7::ZCFourCC kTIVXCompType4CC{ZPAPI_1::MakeFourCC('v', 'x', 'T', 'I')};
// Vexnet component of the TDM kind
inline constexpr zxZefraV9_7::ZCFourCC kTDMVXCompType4CC{ZPAPI_1::MakeFourCC('v', 'x', 'D', 'S')};
// Vexnet component of the native kind
inline constexpr zxZefraV9_7::ZCFourCC kNativeVXCompType4CC{ZPAPI_1::MakeFourCC('v', 'x', 'N', 'T')};

// Memory spaces of process-memory requests (the process API defines them).
using ZPAPI_1::E_SPACE_4CC; // 'EMEM': E memory, one word per element
using ZPAPI_1::L_SPACE_4CC; // 'LMEM': L memory: every element of a request in this space takes two 32-bit
                            // words
using ZPAPI_1::X_SPACE_4CC; // 'XMEM': X memory, one word per element
using ZPAPI_1::Y_SPACE_4CC; // 'YMEM': Y memory, one word per element

// Queries answered with a bool (ZP_GetPluginInfo_bool).
// whether the plug-in is bypassed (read by zxZefraV9_7::CZefraPluginCore::GetIsBypass)
inline constexpr ZTGetPluginInfo_selector<bool> kGetPluginInfoType_IsBypassOn{
    ZPAPI_1::MakeFourCC('b', 'y', 'p', 's')};
// whether the current preset was modified
inline constexpr ZTGetPluginInfo_selector<bool> kGetPluginInfoType_PresetChanged{
    ZPAPI_1::MakeFourCC('P', 'r', 'C', 'h')};
// whether processing is active
inline constexpr ZTGetPluginInfo_selector<bool> kGetPluginInfoType_IsProcessActive{
    ZPAPI_1::MakeFourCC('p', 'a', 'c', 't')};
// whether the plug-in has a pre-scan step
inline constexpr ZTGetPluginInfo_selector<bool> kGetPluginInfoType_HasPreScan{
    ZPAPI_1::MakeFourCC('h', 'p', 's', 'c')};
// whether the plug-in wants the tempo
inline constexpr ZTGetPluginInfo_selector<bool> kGetPluginInfoType_IsTempoListener{
    ZPAPI_1::MakeFourCC('i', 's', 't', 'l')};
// whether the plug-in sends MIDI (read by GetIsMIDIBroadcaster of the plug-in core)
inline constexpr ZTGetPluginInfo_selector<bool> kGetPluginInfoType_IsMidiBroadcaster{
    ZPAPI_1::MakeFourCC('i', 's', 'm', 'b')};
// whether the plug-in receives MIDI (read by GetIsMIDIListener)
inline constexpr ZTGetPluginInfo_selector<bool> kGetPluginInfoType_IsMidiListener{
    ZPAPI_1::MakeFourCC('i', 's', 'm', 'l')};
// whether the plug-in needs real-time MIDI (read by GetIsMidiRealtime)
inline constexpr ZTGetPluginInfo_selector<bool> kGetPluginInfoType_IsMidiRealtime{
    ZPAPI_1::MakeFourCC('i', 's', 'm', 'r')};
// whether control touches stay latched
inline constexpr ZTGetPluginInfo_selector<bool> kGetPluginInfoType_IsStickyTouch{
    ZPAPI_1::MakeFourCC('i', 'S', 't', 'T')};
// whether the plug-in wants track information
inline constexpr ZTGetPluginInfo_selector<bool> kGetPluginInfoType_IsTrackInfoListener{
    ZPAPI_1::MakeFourCC('i', 's', 't', 'i')};
// whether the plug-in wants beat information
inline constexpr ZTGetPluginInfo_selector<bool> kGetPluginInfoType_IsBeatInfoListener{
    ZPAPI_1::MakeFourCC('i', 's', 'b', 'e')};
// whether the plug-in can process variable input and output sizes
inline constexpr ZTGetPluginInfo_selector<bool> kGetPluginInfoType_CanProcessVarIO{
    ZPAPI_1::MakeFourCC('P', 'V', 'i', 'o')};
// whether the plug-in withholds its factory presets from export
inline constexpr ZTGetPluginInfo_selector<bool> kGetPluginInfoType_DoesntExportFactoryPresets{
    ZPAPI_1::MakeFourCC('d', 'e', 'F', 'P')};
// whether the plug-in supports stem (channel-layout) changes
inline constexpr ZTGetPluginInfo_selector<bool> kGetPluginInfoType_HasStemSupport{
    ZPAPI_1::MakeFourCC('h', 's', 's', 'p')};
// whether a toolbar control lies under the point that the further argument points to
inline constexpr ZTGetPluginInfo_selector<bool> kGetPluginInfoType_IsToolbarControlUnderPoint{
    ZPAPI_1::MakeFourCC('t', 'u', 'p', 't')};
// private query of the plug-in
inline constexpr ZTGetPluginInfo_selector<bool> kGetPluginInfoType_bool_Private{
    ZPAPI_1::MakeFourCC('p', 'r', 'v', 't')};

// Queries answered with a double (ZP_GetPluginInfo_double).
// a parameter's current real-world value
inline constexpr ZTGetPluginInfo_selector<double> kGetPluginInfoType_ParamRealWorldValue{
    ZPAPI_1::MakeFourCC('p', 'r', 'w', 'v')};
// a parameter's number of states
inline constexpr ZTGetPluginInfo_selector<double> kGetPluginInfoType_ParamNumStates{
    ZPAPI_1::MakeFourCC('p', 'n', 's', 't')};
// the state of a parameter for a real-world value
inline constexpr ZTGetPluginInfo_selector<double> kGetPluginInfoType_ParameterStateFromRealWorldValue{
    ZPAPI_1::MakeFourCC('p', 's', 'f', 'r')};
// the real-world value of a parameter for a state
inline constexpr ZTGetPluginInfo_selector<double> kGetPluginInfoType_ParameterRealWorldValueFromState{
    ZPAPI_1::MakeFourCC('p', 'r', 'f', 's')};
// a meter's reset value
inline constexpr ZTGetPluginInfo_selector<double> kGetPluginInfoType_MeterResetValue{
    ZPAPI_1::MakeFourCC('M', 'R', 's', 't')};
// the state of a control for a real-world value
inline constexpr ZTGetPluginInfo_selector<double> kGetPluginInfoType_ControlStateFromRealWorldValue{
    ZPAPI_1::MakeFourCC('c', 's', 'f', 'r')};
// private query of the plug-in
inline constexpr ZTGetPluginInfo_selector<double> kGetPluginInfoType_double_Private{
    ZPAPI_1::MakeFourCC('p', 'r', 'v', 't')};

// Queries answered with a float (ZP_GetPluginInfo_float).
// the largest ratio of output size to input size
inline constexpr ZTGetPluginInfo_selector<float> kGetPluginInfoType_MaxOutInRatio{
    ZPAPI_1::MakeFourCC('x', 'o', 'i', 'r')};
// the smallest ratio of output size to input size
inline constexpr ZTGetPluginInfo_selector<float> kGetPluginInfoType_MinOutInRatio{
    ZPAPI_1::MakeFourCC('m', 'o', 'i', 'r')};
// private query of the plug-in
inline constexpr ZTGetPluginInfo_selector<float> kGetPluginInfoType_float_Private{
    ZPAPI_1::MakeFourCC('p', 'r', 'v', 't')};

// Queries answered with a signed 32-bit integer (ZP_GetPluginInfo_int32_t).
// the control under a point
inline constexpr ZTGetPluginInfo_selector<int> kGetPluginInfoType_ControlUnderPoint{
    ZPAPI_1::MakeFourCC('u', 'p', 'n', 't')};
// the index of the control with a given name (read by zxZefraV9_7::ZCPluginInstanceProxy::SetControllerValue
// and GetControlIndexByName of the plug-in core)
inline constexpr ZTGetPluginInfo_selector<int> kGetPluginInfoType_GetControlIndexByName{
    ZPAPI_1::MakeFourCC('I', 'f', 'r', 'N')};
// the output size that belongs to an input size
inline constexpr ZTGetPluginInfo_selector<int> kGetPluginInfoType_ActualOutInSize{
    ZPAPI_1::MakeFourCC('a', 'o', 'i', 's')};
// the length of the plug-in's tail
inline constexpr ZTGetPluginInfo_selector<int> kGetPluginInfoType_Tail{
    ZPAPI_1::MakeFourCC('t', 'a', 'i', 'l')};
// the processing delay (read by GetLatency of the plug-in core)
inline constexpr ZTGetPluginInfo_selector<int> kGetPluginInfoType_Delay{
    ZPAPI_1::MakeFourCC('d', 'l', 'a', 'y')};
// the input stem (channel layout)
inline constexpr ZTGetPluginInfo_selector<int> kGetPluginInfoType_InputStem{
    ZPAPI_1::MakeFourCC('i', 's', 't', 'm')};
// the output stem
inline constexpr ZTGetPluginInfo_selector<int> kGetPluginInfoType_OutputStem{
    ZPAPI_1::MakeFourCC('o', 's', 't', 'm')};
// the side-chain stem
inline constexpr ZTGetPluginInfo_selector<int> kGetPluginInfoType_SidechainStem{
    ZPAPI_1::MakeFourCC('s', 's', 't', 'm')};
// the offset of the coefficient block
inline constexpr ZTGetPluginInfo_selector<int> kGetPluginInfoType_CoefsOfs{
    ZPAPI_1::MakeFourCC('c', 'O', 'f', 's')};
// the offset of the state block
inline constexpr ZTGetPluginInfo_selector<int> kGetPluginInfoType_StatesOfs{
    ZPAPI_1::MakeFourCC('s', 'O', 'f', 's')};
// the highest sample rate that the plug-in supports (read by GetMaxSampleRate)
inline constexpr ZTGetPluginInfo_selector<int> kGetPluginInfoType_MaxSampleRate{
    ZPAPI_1::MakeFourCC('m', 'a', 'x', 'r')};
// the selected control (read by GetSelectedControl of the plug-in automation part)
inline constexpr ZTGetPluginInfo_selector<int> kGetPluginInfoType_TheSelectedControl{
    ZPAPI_1::MakeFourCC('C', 't', 'r', 'l')};
// the number of coefficients
inline constexpr ZTGetPluginInfo_selector<int> kGetPluginInfoType_GetNumCoefs{
    ZPAPI_1::MakeFourCC('g', 'n', 'c', 'f')};
// the number of side-chain inputs (read by GetSideChainChannels)
inline constexpr ZTGetPluginInfo_selector<int> kGetPluginInfoType_NumSideChainInputs{
    ZPAPI_1::MakeFourCC('n', 's', 'c', 'i')};
// the number of inputs (read by GetInputChannels)
inline constexpr ZTGetPluginInfo_selector<int> kGetPluginInfoType_GetNumInputs{
    ZPAPI_1::MakeFourCC('i', 'n', 'p', 'u')};
// the number of outputs (read by GetOutputChannels)
inline constexpr ZTGetPluginInfo_selector<int> kGetPluginInfoType_GetNumOutputs{
    ZPAPI_1::MakeFourCC('o', 'u', 't', 'p')};
// the largest number of channels (read by GetMaxNumOfChannels)
inline constexpr ZTGetPluginInfo_selector<int> kGetPluginInfoType_GetMaxNumOfChannels{
    ZPAPI_1::MakeFourCC('m', 'n', 'c', 'h')};
// the LED state of a control taken from its mapping
inline constexpr ZTGetPluginInfo_selector<int> kGetPluginInfoType_ControlLedStateFromMap{
    ZPAPI_1::MakeFourCC('C', 'L', 'f', 'M')};
// private query of the plug-in
inline constexpr ZTGetPluginInfo_selector<int> kGetPluginInfoType_int32_t_Private{
    ZPAPI_1::MakeFourCC('p', 'r', 'v', 't')};

// Queries answered with a size (ZP_GetPluginInfo_size_t).
// the parameter id of the name passed in the further argument (read by GetParamIDFromName of the plug-in
// core)
inline constexpr ZCGetPluginInfo_size_t_selector kGetPluginInfoType_GetParamIDFromName{
    ZPAPI_1::MakeFourCC('p', 'i', 'f', 'n')};
// the number of factory presets
inline constexpr ZCGetPluginInfo_size_t_selector kGetPluginInfoType_FactoryPresetsCount{
    ZPAPI_1::MakeFourCC('F', 'c', 'P', 'C')};
// the size of the control automation-information record
inline constexpr ZCGetPluginInfo_size_t_selector kGetPluginInfoType_ControlAutomationInfoSize{
    ZPAPI_1::MakeFourCC('c', 'a', 'i', 's')};
// the lead parameter of a control
inline constexpr ZCGetPluginInfo_size_t_selector kGetPluginInfoType_LeadParam_ParamID{
    ZPAPI_1::MakeFourCC('L', 'P', 'r', 'm')};
// private query of the plug-in
inline constexpr ZCGetPluginInfo_size_t_selector kGetPluginInfoType_size_t_Private{
    ZPAPI_1::MakeFourCC('p', 'r', 'v', 't')};

// Queries answered with an unsigned 32-bit integer (ZP_GetPluginInfo_uint32_t).
// the meter index that belongs to a meter parameter
inline constexpr ZTGetPluginInfo_selector<unsigned int> kGetPluginInfoType_MeterIndexFromMeterParameter{
    ZPAPI_1::MakeFourCC('b', 'y', 'p', 's')};
// the number of meters (read by CZefraPluginMeters::MetersGetNumber)
inline constexpr ZTGetPluginInfo_selector<unsigned int> kGetPluginInfoType_GetNumMeters{
    ZPAPI_1::MakeFourCC('M', 'e', 't', 'r')};
// the GUI refresh rate per second that the plug-in prefers (read by ZCPluginGraphica::SetNumUpdatesPerSecond)
inline constexpr ZTGetPluginInfo_selector<unsigned int> kGetPluginInfoType_OptimalRefreshRate{
    ZPAPI_1::MakeFourCC('O', 'r', 'r', 't')};
// the number of controls
inline constexpr ZTGetPluginInfo_selector<unsigned int> kGetPluginInfoType_GetNumControls{
    ZPAPI_1::MakeFourCC('c', 'o', 'n', 't')};
// the number of selected controls
inline constexpr ZTGetPluginInfo_selector<unsigned int> kGetPluginInfoType_GetNumSelectedControls{
    ZPAPI_1::MakeFourCC('s', 'e', 'l', 'c')};
// the number of registered parameters
inline constexpr ZTGetPluginInfo_selector<unsigned int> kGetPluginInfoType_RegisteredParams{
    ZPAPI_1::MakeFourCC('r', 'g', 'p', 'r')};
// private query of the plug-in
inline constexpr ZTGetPluginInfo_selector<unsigned int> kGetPluginInfoType_uint32_t_Private{
    ZPAPI_1::MakeFourCC('p', 'r', 'v', 't')};

// Queries that fill a record (ZP_GetPluginInfo_struct).
// a meter's description
inline constexpr ZTGetPluginInfo_selector<void*> kGetPluginInfoType_MeterInfo{
    ZPAPI_1::MakeFourCC('M', 'I', 'n', 'f')};
// the automation description of a control (read by
// zxZefraV9_7::ZCPluginInstanceProxy::GetAutomatableControlsList and GetControlAutomationInfo of the
// automation part)
inline constexpr ZTGetPluginInfo_selector<void*> kGetPluginInfoType_ControlAutomationInfo{
    ZPAPI_1::MakeFourCC('c', 'a', 'u', 'i')};
// the delay description (read by GetDelayInfo of the plug-in core)
inline constexpr ZTGetPluginInfo_selector<void*> kGetPluginInfoType_DelayInfo{
    ZPAPI_1::MakeFourCC('d', 'e', 'l', 'i')};
// the DSP resource requirements (read by zxZefraV9_7::ZCPluginInstanceProxy::GetReqRes)
inline constexpr ZTGetPluginInfo_selector<void*> kGetPluginInfoType_DSPReqRes{
    ZPAPI_1::MakeFourCC('r', 'e', 'q', 'R')};
// the plug-in's process-memory requests (read by
// zxZefraV9_7::ZCProcessMemoryNative::GetProcessMemoryRequestsFromPlugin)
inline constexpr ZTGetPluginInfo_selector<void*> kGetPluginInfoType_processMemoryRequests{
    ZPAPI_1::MakeFourCC('P', 'm', 'R', 'q')};
// the graph data of a parameter
inline constexpr ZTGetPluginInfo_selector<void*> kGetPluginInfoType_ParamGraphData{
    ZPAPI_1::MakeFourCC('g', 'r', 'd', 'a')};
// private query of the plug-in
inline constexpr ZTGetPluginInfo_selector<void*> kGetPluginInfoType_struct_Private{
    ZPAPI_1::MakeFourCC('p', 'r', 'v', 't')};

// Queries answered with a fixed-capacity string (ZP_GetPluginInfo_ZCFixedString).
// the pre-scan text
inline constexpr ZTGetPluginInfo_selector<zxZefraV9_7::ZCFixedStringBase> kGetPluginInfoType_PreScanString{
    ZPAPI_1::MakeFourCC('s', 'p', 's', 'c')};
// the name of the plug-in's MIDI port
inline constexpr ZTGetPluginInfo_selector<zxZefraV9_7::ZCFixedStringBase> kGetPluginInfoType_MidiPortName{
    ZPAPI_1::MakeFourCC('s', 'm', 'p', 'n')};
// the algorithm's name
inline constexpr ZTGetPluginInfo_selector<zxZefraV9_7::ZCFixedStringBase> kGetPluginInfoType_AlgName{
    ZPAPI_1::MakeFourCC('s', 'A', 'l', 'N')};
// the algorithm's name shortened to a given length
inline constexpr ZTGetPluginInfo_selector<zxZefraV9_7::ZCFixedStringBase> kGetPluginInfoType_AlgNameOfLength{
    ZPAPI_1::MakeFourCC('s', 'A', 'l', 'L')};
// the name of the native process function (read by zxZefraV9_7::ZCPluginInstanceProxy::InitNativeProcessFunc)
inline constexpr ZTGetPluginInfo_selector<zxZefraV9_7::ZCFixedStringBase>
    kGetPluginInfoType_ProcessFunctionName{ZPAPI_1::MakeFourCC('s', 'P', 'F', 'N')};
// the path of the native process library (read by the same operation)
inline constexpr ZTGetPluginInfo_selector<zxZefraV9_7::ZCFixedStringBase> kGetPluginInfoType_PathToProcessDLL{
    ZPAPI_1::MakeFourCC('s', 'P', 'T', 'P')};
// the algorithm type as text
inline constexpr ZTGetPluginInfo_selector<zxZefraV9_7::ZCFixedStringBase> kGetPluginInfoType_AlgType{
    ZPAPI_1::MakeFourCC('a', 'l', 'g', 'T')};
// the type code of a chunk, as text
inline constexpr ZTGetPluginInfo_selector<zxZefraV9_7::ZCFixedStringBase> kGetPluginInfoType_chunkOSType{
    ZPAPI_1::MakeFourCC('c', 'o', 's', 't')};
// the name of a factory preset by index
inline constexpr ZTGetPluginInfo_selector<zxZefraV9_7::ZCFixedStringBase>
    kGetPluginInfoType_FactoryPresetName{ZPAPI_1::MakeFourCC('F', 'c', 'P', 'N')};
// the path of the plug-in's icon file
inline constexpr ZTGetPluginInfo_selector<zxZefraV9_7::ZCFixedStringBase> kGetPluginInfoType_PathToIconFile{
    ZPAPI_1::MakeFourCC('i', 'c', 'n', 'f')};
// private query of the plug-in
inline constexpr ZTGetPluginInfo_selector<zxZefraV9_7::ZCFixedStringBase>
    kGetPluginInfoType_ZCFixedString_Private{ZPAPI_1::MakeFourCC('p', 'r', 'v', 't')};

// Queries answered with a memory block (ZP_GetPluginInfo_ZCStMemObj).
// the process-code manager description as XML (read by
// zxZefraV9_7::ZCPluginInstanceProxy::GetProcessCodeManagerXML)
inline constexpr ZTGetPluginInfo_selector<zxZefraV9_7::Utils::ZCStMemObj>
    kGetPluginInfoType_ProcessCodeManagerXML{ZPAPI_1::MakeFourCC('p', 'c', 'm', 'X')};
// the DAE flags resource
inline constexpr ZTGetPluginInfo_selector<zxZefraV9_7::Utils::ZCStMemObj> kGetPluginInfoType_GetDAEFlags{
    ZPAPI_1::MakeFourCC('d', 'a', 'e', 'f')};
// the plug-in's categories
inline constexpr ZTGetPluginInfo_selector<zxZefraV9_7::Utils::ZCStMemObj>
    kGetPluginInfoType_GetPlugInCategory{ZPAPI_1::MakeFourCC('p', 'c', 'a', 't')};
// the algorithm description resource
inline constexpr ZTGetPluginInfo_selector<zxZefraV9_7::Utils::ZCStMemObj> kGetPluginInfoType_GetAlgResource{
    ZPAPI_1::MakeFourCC('A', 'l', 'g', 'R')};
// the control-mapping (GUI) resource
inline constexpr ZTGetPluginInfo_selector<zxZefraV9_7::Utils::ZCStMemObj>
    kGetPluginInfoType_GetControlMappingResource{ZPAPI_1::MakeFourCC('X', 'P', 'G', 'T')};
// private query of the plug-in
inline constexpr ZTGetPluginInfo_selector<zxZefraV9_7::Utils::ZCStMemObj>
    kGetPluginInfoType_ZCStMemObj_Private{ZPAPI_1::MakeFourCC('p', 'r', 'v', 't')};

// Setters of a bool (ZP_SetPluginInfo_bool).
// the GUI's direct-text mode on or off
inline constexpr ZTSetPluginInfo_selector<bool> kSetPluginInfoType_DirectText{
    ZPAPI_1::MakeFourCC('s', 't', 'x', 't')};
// GUI editor mode: move controllers
inline constexpr ZTSetPluginInfo_selector<bool> kSetPluginInfoType_GUIEditorModeMoveController{
    ZPAPI_1::MakeFourCC('g', 'e', 'm', 'c')};
// GUI editor mode: resize controls
inline constexpr ZTSetPluginInfo_selector<bool> kSetPluginInfoType_GUIEditorModeResize{
    ZPAPI_1::MakeFourCC('g', 'e', 'r', 'c')};
// leave the GUI editor mode
inline constexpr ZTSetPluginInfo_selector<bool> kSetPluginInfoType_GUIEditorModeExit{
    ZPAPI_1::MakeFourCC('g', 'u', 'e', 'd')};
// send the GUI to its home state
inline constexpr ZTSetPluginInfo_selector<bool> kSetPluginInfoType_GoHome{
    ZPAPI_1::MakeFourCC('g', 'h', 'o', 'm')};
// private setting of the plug-in
inline constexpr ZTSetPluginInfo_selector<bool> kSetPluginInfoType_bool_Private{
    ZPAPI_1::MakeFourCC('p', 'r', 'v', 't')};
// the host runs on a system with little memory; the engine's rack sends it after each load of its chainer,
// true when the engine runs on a Harlen console
inline constexpr ZTSetPluginInfo_selector<bool> kSetPluginInfoType_LowMemorySystem{
    ZPAPI_1::MakeFourCC('l', 'm', 'e', 'm')};

// Setters of a NUL-terminated text (ZP_SetPluginInfo_c_str).
// load the factory preset of the given name
inline constexpr ZTSetPluginInfo_selector<char const*> kSetPluginInfoType_LoadFactoryPresetByName{
    ZPAPI_1::MakeFourCC('l', 'f', 'p', 's')};
// read the factory presets from the given file
inline constexpr ZTSetPluginInfo_selector<char const*> kSetPluginInfoType_ReadFactoryPresetsFromFile{
    ZPAPI_1::MakeFourCC('r', 'f', 'c', 'p')};
// the default GUI skin
inline constexpr ZTSetPluginInfo_selector<char const*> kSetPluginInfoType_SetDefaultSkin{
    ZPAPI_1::MakeFourCC('d', 's', 'k', 'n')};
// private setting of the plug-in
inline constexpr ZTSetPluginInfo_selector<char const*> kSetPluginInfoType_c_str_Private{
    ZPAPI_1::MakeFourCC('p', 'r', 'v', 't')};

// Setters of a double (ZP_SetPluginInfo_double).
// the trim-mode ratio
inline constexpr ZTSetPluginInfo_selector<double> kSetPluginInfo_TrimModeRatio{
    ZPAPI_1::MakeFourCC('r', 'a', 'b', 'a')};
// the tempo
inline constexpr ZTSetPluginInfo_selector<double> kSetPluginInfo_Tempo{
    ZPAPI_1::MakeFourCC('t', 'e', 'm', 'p')};
// private setting of the plug-in
inline constexpr ZTSetPluginInfo_selector<double> kSetPluginInfoType_double_Private{
    ZPAPI_1::MakeFourCC('p', 'r', 'v', 't')};

// Setters of a signed 32-bit integer (ZP_SetPluginInfo_int32_t).
// the offset of the state block
inline constexpr ZTSetPluginInfo_selector<int> kSetPluginInfoType_SetStatesOffset{
    ZPAPI_1::MakeFourCC('s', 'o', 'f', 's')};
// the offset of the coefficient block
inline constexpr ZTSetPluginInfo_selector<int> kSetPluginInfoType_SetCoefsOffset{
    ZPAPI_1::MakeFourCC('c', 'o', 'f', 's')};
// the host's enable-interrupt pointer
inline constexpr ZTSetPluginInfo_selector<int> kSetPluginInfoType_EnableHostInterruptPtr{
    ZPAPI_1::MakeFourCC('e', 'h', 'i', 'p')};
// the host's disable-interrupt pointer
inline constexpr ZTSetPluginInfo_selector<int> kSetPluginInfoType_DisableHostInterruptPtr{
    ZPAPI_1::MakeFourCC('d', 'h', 'i', 'p')};
// the processing delay (sent by SetDelay of the plug-in core)
inline constexpr ZTSetPluginInfo_selector<int> kSetPluginInfoType_Delay{
    ZPAPI_1::MakeFourCC('s', 'd', 'l', 'y')};
// private setting of the plug-in
inline constexpr ZTSetPluginInfo_selector<int> kSetPluginInfoType_int32_t_Private{
    ZPAPI_1::MakeFourCC('p', 'r', 'v', 't')};

// Setters of a size (ZP_SetPluginInfo_size_t).
// load the factory preset of the given index
inline constexpr ZCSetPluginInfo_size_t_selector kSetPluginInfoType_LoadFactoryPresetByIndex{
    ZPAPI_1::MakeFourCC('l', 'f', 'p', 'i')};
// private setting of the plug-in
inline constexpr ZCSetPluginInfo_size_t_selector kSetPluginInfoType_size_t_Private{
    ZPAPI_1::MakeFourCC('p', 'r', 'v', 't')};

// Setters of a record (ZP_SetPluginInfo_struct).
// the processor that runs the process code
inline constexpr ZTSetPluginInfo_selector<void*> kSetPluginInfo_ProcessorSpec{
    ZPAPI_1::MakeFourCC('p', 'r', 's', 's')};
// the current time-code data
inline constexpr ZTSetPluginInfo_selector<void*> kSetPluginInfo_TimeCodeData{
    ZPAPI_1::MakeFourCC('t', 'c', 'd', 'a')};
// the external buffers allocated for the plug-in (sent by
// zxZefraV9_7::ZCProcessMemoryNative::AllocateProcessMemoryForPlugin)
inline constexpr ZTSetPluginInfo_selector<void*> kSetPluginInfoType_ExternalBuffers{
    ZPAPI_1::MakeFourCC('e', 'x', 'b', 'f')};
// private setting of the plug-in
inline constexpr ZTSetPluginInfo_selector<void*> kSetPluginInfoType_struct_Private{
    ZPAPI_1::MakeFourCC('p', 'r', 'v', 't')};

// Setters of an unsigned 32-bit integer (ZP_SetPluginInfo_uint32_t).
// the side-chain number
inline constexpr ZTSetPluginInfo_selector<unsigned int> kSetPluginInfoType_SideChainNum{
    ZPAPI_1::MakeFourCC('s', 'i', 'd', 'e')};
// select a control in the GUI (sent by SetSelectedControl of the automation part)
inline constexpr ZTSetPluginInfo_selector<unsigned int> kSetPluginInfoType_SelectControl{
    ZPAPI_1::MakeFourCC('s', 'c', 't', 'r')};
// private setting of the plug-in
inline constexpr ZTSetPluginInfo_selector<unsigned int> kSetPluginInfoType_uint32_t_Private{
    ZPAPI_1::MakeFourCC('p', 'r', 'v', 't')};

// Selectors of the old two-selector getter and setter (ZP_GetPluginInfo, ZP_SetPluginInfo).
// set the inputs
inline constexpr ZCGetPluginInfo_deprecated_selector kSetPluginInfoType_SetInputs{
    ZPAPI_1::MakeFourCC('s', 'i', 'n', 'p')};
// set the outputs
inline constexpr ZCGetPluginInfo_deprecated_selector kSetPluginInfoType_SetOutputs{
    ZPAPI_1::MakeFourCC('s', 'o', 'u', 't')};
// setter: turn the plug-in GUI's embedded graphic manager on (text pointer not null) or off
inline constexpr ZCGetPluginInfo_deprecated_selector kSetPluginInfo_EmbededGraphicManager{
    ZPAPI_1::MakeFourCC('e', 'g', 'r', 'm')};
// load a factory preset
inline constexpr ZCGetPluginInfo_deprecated_selector kSetPluginInfoType_LoadFactoryPreset{
    ZPAPI_1::MakeFourCC('l', 'f', 'c', 'p')};
// the external buffers
inline constexpr ZCGetPluginInfo_deprecated_selector kGetPluginInfoType_ExternalBuffers{
    ZPAPI_1::MakeFourCC('e', 'b', 'u', 'f')};
// a fill pointer
inline constexpr ZCGetPluginInfo_deprecated_selector kGetPluginInfoType_FillPointer{
    ZPAPI_1::MakeFourCC('f', 'i', 'l', 'l')};
// a number
inline constexpr ZCGetPluginInfo_deprecated_selector kGetPluginInfoType_GetNumber{
    ZPAPI_1::MakeFourCC('n', 'u', 'm', 'b')};
// the side-chain channel
inline constexpr ZCGetPluginInfo_deprecated_selector kGetPluginInfoType_SideChainChannel{
    ZPAPI_1::MakeFourCC('s', 'c', 'c', 'n')};
// the abstracts
inline constexpr ZCGetPluginInfo_deprecated_selector kGetPluginInfoType_Abstracts{
    ZPAPI_1::MakeFourCC('a', 'b', 's', 't')};
// the coefficients
inline constexpr ZCGetPluginInfo_deprecated_selector kGetPluginInfoType_Coefitiants{
    ZPAPI_1::MakeFourCC('c', 'o', 'e', 'f')};
// the states; second selector of 'size'
inline constexpr ZCGetPluginInfo_deprecated_selector kGetPluginInfoType_States{
    ZPAPI_1::MakeFourCC('s', 't', 'a', 't')};
// a size; 'size' with the second selector 'stat' asks for the size of the state block
inline constexpr ZCGetPluginInfo_deprecated_selector kGetPluginInfoType_GetSize{
    ZPAPI_1::MakeFourCC('s', 'i', 'z', 'e')};
// the component sub-type
inline constexpr ZCGetPluginInfo_deprecated_selector kGetPluginInfoType_ComponentSubType{
    ZPAPI_1::MakeFourCC('C', 'm', 'S', 'T')};
// the network-shell process code
inline constexpr ZCGetPluginInfo_deprecated_selector kGetPluginInfoType_NSProcessCode{
    ZPAPI_1::MakeFourCC('N', 'S', 'P', 'C')};

// Chunk types of a plug-in's preset chunk.
// the preset chunk
inline constexpr zxZefraV9_7::ZCFourCC eXPSChunkType4CC{ZPAPI_1::MakeFourCC('X', 'P', 's', 't')};
// the current setup
inline constexpr zxZefraV9_7::ZCFourCC eCurrentSetupChunkType4CC{ZPAPI_1::MakeFourCC('c', 'u', 'r', 'S')};
// the plug-in chunk path
inline constexpr zxZefraV9_7::ZCFourCC ePluginChunkPathType4CC{ZPAPI_1::MakeFourCC('p', 'r', 'e', 'f')};
// setup A
inline constexpr zxZefraV9_7::ZCFourCC eSetupAChunkType4CC{ZPAPI_1::MakeFourCC('s', 'e', 't', 'A')};
// setup B
inline constexpr zxZefraV9_7::ZCFourCC eSetupBChunkType4CC{ZPAPI_1::MakeFourCC('s', 'e', 't', 'B')};
// the chunk of type 'GTCE'
inline constexpr zxZefraV9_7::ZCFourCC eGTCEChunkType4CC{ZPAPI_1::MakeFourCC('G', 'T', 'C', 'E')};

namespace zxZefraV9_7
{
namespace PVM
{
// The mouse point that stands for no valid position.
inline constexpr ZCPoint2D<short> kIllegalMousePoint{32767, 32767};
} // namespace PVM
} // namespace zxZefraV9_7

// The automixer host's selectors: what the engine sets in the automixer plug-in through its
// set-plug-in-info entry. The automixer declares the same codes; they cross unchanged.
namespace TQTAMSEL
{
// its output offset in the shared audio matrix
inline constexpr ZTSetPluginInfo_selector<int> kSetPluginInfo_OutputOffset{
    ZPAPI_1::MakeFourCC('t', 'o', 'u', 'o')};
// the state of its window (0 full, 1 minimised bar)
inline constexpr ZTSetPluginInfo_selector<int> kSetPluginInfo_WindowSize{
    ZPAPI_1::MakeFourCC('t', 'w', 's', 'c')};
// the names of all racks: 64 sTamselRackEntry records, one per automixer channel
inline constexpr ZTSetPluginInfo_selector<void*> kSetPluginInfo_TamselAllRacks{
    ZPAPI_1::MakeFourCC('t', 'a', 'l', 'r')};
// the name of one rack: one sTamselRackEntry
inline constexpr ZTSetPluginInfo_selector<void*> kSetPluginInfo_TamselSingleRack{
    ZPAPI_1::MakeFourCC('t', 's', 'i', 'r')};
// whether the host's audio is on (the number 1, not a four-character code)
inline constexpr ZTSetPluginInfo_selector<bool> kSetPluginInfo_HostAudioOn{1};
static_assert(kSetPluginInfo_OutputOffset.GetCode() == 0x746F756F &&
                  kSetPluginInfo_WindowSize.GetCode() == 0x74777363 &&
                  kSetPluginInfo_TamselAllRacks.GetCode() == 0x74616C72 &&
                  kSetPluginInfo_TamselSingleRack.GetCode() == 0x74736972 &&
                  kSetPluginInfo_HostAudioOn.GetCode() == 1,
              "the automixer reads these codes");
} // namespace TQTAMSEL
