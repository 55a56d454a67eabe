// The plug-in information accessors.
#include "framework/gui/info/ZUPluginInfoAccessors.h"

#include "foundation/base/ZCFixedString.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/info/ZUPluginInfoGUI.h"
#include "framework/model/algorithm/CPublicAlg.h"
#include "framework/model/algorithm/cALGORITHM.h"
#include "framework/model/extensions/ZCParamExtensionMeter.h"
#include "framework/model/presets/CPresetsManager.h"
#include "framework/model/services/PlugInCategory_type.h"
#include "hosting/shared/process/SProcessorSpec.h"
#include "pluginapi/ZCDelayInfo.h"
#include "pluginapi/ZSProcessMemoryRequest.h"
#include "pluginapi/ZSZefraTimeCodeType.h"
#include "pluginapi/ZefraMeterInfo.h"
#include "process/api/ZPProcessAPI.h"

#include <cstring>
#include <string>
#include <vector>

using namespace zxZefraV9_7;

namespace
{

// Reads and sets a plug-in instance's properties, chosen by a four-character selector, with one
// function for each value type. A typical call takes the algorithm from the instance, fails with
// -4003 if there is none, and switches on the selector; selectors that concern controls also need
// the GUI and fail with -5015 without it. The result is an error code, 0 for success, and the
// answer itself goes out through the value argument. Selectors not listed pass to the algorithm's
// method of the same name, so these switches come first and the algorithm sees only what they
// leave. The two deprecated functions have no such fallback.
constexpr unsigned FourCC(const char (&c)[5])
{
    // The first character lands in the top byte: "byps" gives 0x62797073. The uint8_t casts keep a
    // character with its high bit set from spreading its sign over the other bytes. Being
    // constexpr, the result can serve as a case label, and two selectors with the same value in
    // one switch would not compile.
    return (unsigned(uint8_t(c[0])) << 24) | (unsigned(uint8_t(c[1])) << 16) |
           (unsigned(uint8_t(c[2])) << 8) | unsigned(uint8_t(c[3]));
}

// Goes to the algorithm's _Private methods, which receive the value and arg but no selector.
constexpr unsigned kPrivate = FourCC("prvt");
// Returned when the instance has no algorithm, and by some selectors when a required value pointer
// is null.
constexpr int kNullPointer = -4003;
// Returned when there is no GUI, and also when a selector that needs an initialised one finds it
// is not ready yet.
constexpr int kNoGUI = -5015;
// For a parameter or meter index outside the algorithm's range.
constexpr int kOutOfRange = -1;
// The deprecated setter's answer to selectors it does not know.
constexpr int kNotAnswered = -5004;

// An unchecked cast that keeps null as null, so callers must test the result before use.
cALGORITHM* AlgorithmOf(PluginInstance& instance)
{
    return static_cast<cALGORITHM*>(instance.fAlgorithm);
}

// Gives the GUI whether initialised or not; selectors that depend on its being initialised go
// through InitialisedGUI() instead.
CStandardGUI_X* GUIOf(PluginInstance& instance)
{
    return static_cast<CStandardGUI_X*>(instance.fGUI);
}

// The GUI for the selectors that need it initialised; null when it is not.
CStandardGUI_X* InitialisedGUI(PluginInstance& instance)
{
    CStandardGUI_X* gui = GUIOf(instance);
    return gui != nullptr && gui->IsInitialised() ? gui : nullptr;
}

// The sign is tested before the cast to unsigned. With 5 parameters, 0 to 4 pass while -1 and 5
// fail.
bool ValidParam(const cALGORITHM& algorithm, long index)
{
    return index >= 0 && static_cast<unsigned long>(index) < algorithm.GetNumParams();
}

// Writes the answer and gives the success code in one expression. T is deduced from both
// arguments, so they must have exactly the same type; that is why callers cast their values to the
// type of the output.
template <class T> int Store(T& out, const T& value)
{
    out = value;
    return 0;
}

// Goes through the code's text form, since the output is a string and not a number.
void StoreFourCC(ZCFixedStringBase& out, ZCFourCC code)
{
    out = code.GetString().c_str();
}

// The categories of the "DAEFlags" document that apply to the instance's sub-type.
int ReadPluginCategories(PluginInstance& instance, cALGORITHM& algorithm, Utils::ZCStMemObj& out)
{
    Utils::ZCStMemObj resource;
    const int err = algorithm.GetPluginResource(ZCFixedString<31>("DAEFlags"), 1000, resource);
    // On a failure here or in the parsing below, the output object is left untouched.
    if (err != 0)
        return err;
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    if (builder.BuildFromZCStMemObj(resource) != 0)
        return -1;
    // The sub-type as text, to be searched for in each child's "SubComp" attribute.
    const std::string subType = instance.fComponentInfo.m_ComponentSubType.GetString().c_str();
    std::vector<XML::CXMLElement*>& children = root.GetSubElements();
    // The index moves on only when a child is kept: after an erase the next child has slid into
    // the same place, and stepping on would skip it.
    for (size_t i = 0; i < children.size();)
    {
        std::string components;
        // A child without "SubComp" applies to every sub-type and stays. Otherwise the sub-type
        // must occur somewhere in the attribute's text: for "abcd", a child listing "abcd efgh"
        // stays and one listing only "efgh" goes.
        if (children[i]->GetAttrib("SubComp", components) && components.find(subType) == std::string::npos)
        {
            // The vector holds plain pointers, so erasing alone would leak the child.
            delete children[i];
            children.erase(children.begin() + static_cast<long>(i));
        }
        else
            ++i;
    }
    std::vector<PlugInCategory_type> categories;
    // Runs after the filtering, so it sees just the children that apply to this sub-type.
    PlugInCategory_type::ReadCategoriesFromXML(&root, categories);
    // No category left counts as a failure, so a caller that gets 0 has at least one.
    if (categories.empty())
        return -1;
    // Converted to 32-bit integers to give the output a fixed element size. The length passed on
    // is in bytes: 3 categories make 12.
    std::vector<int32_t> values(categories.begin(), categories.end());
    return out.Assign(values.data(), static_cast<unsigned long>(values.size() * sizeof(int32_t)));
}

} // namespace

// Most answers come from the algorithm alone and work without a GUI; only the two selectors that
// share a block need one.
int GetPluginInfo_bool(PluginInstance& instance, unsigned selector, bool& value, long arg)
{
    cALGORITHM* algorithm = AlgorithmOf(instance);
    if (algorithm == nullptr)
        return kNullPointer;
    // Shortens the cases that each report a single algorithm flag.
    const auto flag = [&](uint32_t bit) { return Store(value, algorithm->HasAlgFlag(bit)); };
    switch (selector)
    {
    case FourCC("byps"):
        return Store(value, algorithm->GetBypass());
    case FourCC("pact"):
        return Store(value, algorithm->GetProcessActive());
    case FourCC("hpsc"):
        return Store(value, algorithm->GetHasPreScan());
    case FourCC("hssp"):
        return Store(value, algorithm->HasStemSupport());
    case FourCC("istl"):
        return flag(cALGORITHM::eIsTempoListener);
    case FourCC("isml"):
        return flag(cALGORITHM::eIsMidiListener);
    case FourCC("ismr"):
        return flag(cALGORITHM::eIsMidiRealtime);
    case FourCC("ismb"):
        return flag(cALGORITHM::eIsMidiBroadcaster);
    case FourCC("isti"):
        return flag(cALGORITHM::eIsTrackInfoListener);
    case FourCC("isbe"):
        return flag(cALGORITHM::eIsBeatInfoListener);
    case FourCC("PVio"):
        return flag(cALGORITHM::eCanProcessVarIO);
    case FourCC("iStT"):
        return flag(cALGORITHM::eIsStickyTouch);
    case FourCC("deFP"):
        return flag(cALGORITHM::eDoesntExportFactoryPresets);
    case FourCC("PrCh"):
    case FourCC("tupt"):
    {
        // The GUI need not be initialised for these two.
        CStandardGUI_X* gui = GUIOf(instance);
        if (gui == nullptr)
            return kNoGUI;
        return selector == FourCC("PrCh") ? ZUPluginInfoGUI::PresetChanged(*gui, value)
                                          : ZUPluginInfoGUI::ToolbarControlUnderPoint(*gui, arg, value);
    }
    case kPrivate:
        return algorithm->GetPluginInfo_bool_Private(value, arg);
    default:
        return algorithm->GetPluginInfo_bool(selector, value, arg);
    }
}

// Several algorithm getters are cast to int here, both to fit the output and to give Store() two
// arguments of one type.
int GetPluginInfo_int32_t(PluginInstance& instance, unsigned selector, int& value, long arg)
{
    cALGORITHM* algorithm = AlgorithmOf(instance);
    if (algorithm == nullptr)
        return kNullPointer;
    switch (selector)
    {
    case FourCC("inpu"):
        return Store(value, static_cast<int>(algorithm->GetNumInputs()));
    case FourCC("outp"):
        return Store(value, static_cast<int>(algorithm->GetNumOutputs()));
    case FourCC("istm"):
        return Store(value, static_cast<int>(algorithm->GetInputStem()));
    case FourCC("ostm"):
        return Store(value, static_cast<int>(algorithm->GetOutputStem()));
    case FourCC("sstm"):
        return Store(value, static_cast<int>(algorithm->GetSidechainStem()));
    case FourCC("maxr"):
        return Store(value, static_cast<int>(algorithm->GetMaxSampleRate()));
    case FourCC("dlay"):
        return Store(value, static_cast<int>(algorithm->GetThroughDelay()));
    case FourCC("tail"):
        return Store(value, static_cast<int>(algorithm->GetTailLength()));
    case FourCC("cOfs"):
        return Store(value, static_cast<int>(algorithm->GetCoefsOfs()));
    case FourCC("sOfs"):
        return Store(value, static_cast<int>(algorithm->GetStatesOfs()));
    // Here arg is an input size, narrowed to int before the call.
    case FourCC("aois"):
        return Store(value, algorithm->GetActualOutInSize(static_cast<int>(arg)));
    // Reads fInternalY of the DSP requirements; GetPluginInfo_deprecated() uses fInternalX of the
    // same structure.
    case FourCC("gncf"):
        return Store(value, static_cast<int>(algorithm->GetDSPReqRes().fInternalY));
    case FourCC("mnch"):
        return Store(value, algorithm->GetMaxNumOfChannels());
    case FourCC("nsci"):
        return Store(value, static_cast<int>(algorithm->GetNumSideChainInputs()));
    // The selected control is asked for only once the GUI is initialised, unlike the three
    // selectors below.
    case FourCC("Ctrl"):
    {
        CStandardGUI_X* gui = InitialisedGUI(instance);
        return gui != nullptr ? ZUPluginInfoGUI::SelectedControl(*gui, value) : kNoGUI;
    }
    case FourCC("CLfM"):
    case FourCC("IfrN"):
    case FourCC("upnt"):
    {
        CStandardGUI_X* gui = GUIOf(instance);
        if (gui == nullptr)
            return kNoGUI;
        if (selector == FourCC("CLfM"))
            return ZUPluginInfoGUI::ControlLedStateFromMap(*gui, arg, value);
        // Here arg carries the address of a control name, not a number. A zero arg stores -1 and
        // still returns 0, so the caller must look at the value as well as the result.
        if (selector == FourCC("IfrN"))
            return Store(value,
                         arg != 0 ? gui->GetControlIndexByName(reinterpret_cast<const char*>(arg)) : -1);
        return ZUPluginInfoGUI::ControlUnderPoint(*gui, arg, value);
    }
    case kPrivate:
        return algorithm->GetPluginInfo_int32_t_Private(value, arg);
    default:
        return algorithm->GetPluginInfo_int32_t(selector, value, arg);
    }
}

// Meter counts, the refresh rate and control counts; the last need an initialised GUI.
int GetPluginInfo_uint32_t(PluginInstance& instance, unsigned selector, unsigned int& value, long arg)
{
    cALGORITHM* algorithm = AlgorithmOf(instance);
    if (algorithm == nullptr)
        return kNullPointer;
    switch (selector)
    {
    case FourCC("Metr"):
        return Store(value, algorithm->GetMeterManager().GetNumMeters());
    case FourCC("Orrt"):
        return Store(value, static_cast<unsigned>(algorithm->GetOptimalRefreshRate()));
    // The same code asks for the bypass state in GetPluginInfo_bool(). Here it turns the meter ID
    // in arg into a meter index, so a selector has a meaning only together with its function.
    case FourCC("byps"):
        return Store(value, static_cast<unsigned>(
                                algorithm->GetMeterManager().GetMeterIndex(static_cast<uint64_t>(arg))));
    case FourCC("cont"):
    case FourCC("selc"):
    case FourCC("rgpr"):
    {
        CStandardGUI_X* gui = InitialisedGUI(instance);
        if (gui == nullptr)
            return kNoGUI;
        if (selector == FourCC("cont"))
            return Store(value, static_cast<unsigned>(gui->GetNumControllers()));
        if (selector == FourCC("selc"))
            return Store(value, static_cast<unsigned>(gui->GetNumSelectedControllers()));
        // Here arg is the control's index.
        return Store(
            value, static_cast<unsigned>(gui->GetNumRegisteredParamsForControl(static_cast<unsigned>(arg))));
    }
    case kPrivate:
        return algorithm->GetPluginInfo_uint32_t_Private(value, arg);
    default:
        return algorithm->GetPluginInfo_uint32_t(selector, value, arg);
    }
}

int GetPluginInfo_size_t(PluginInstance& instance, unsigned selector, unsigned long& value, long arg)
{
    cALGORITHM* algorithm = AlgorithmOf(instance);
    if (algorithm == nullptr)
        return kNullPointer;
    switch (selector)
    {
    case FourCC("FcPC"):
    {
        // Uses the presets manager that is already there if possible, and otherwise asks for one
        // through the call that may throw.
        CPresetsManager* manager = algorithm->GetPresetsManagerIfExists();
        if (manager == nullptr)
        {
            try
            {
                manager = algorithm->GetPresetsManager();
            }
            catch (int err)
            {
                return err;
            }
        }
        return Store(value, manager->GetNumFactoryPresets());
    }
    // Here arg goes to the GUI helper, which writes the value itself and returns the error code.
    case FourCC("LPrm"):
    {
        CStandardGUI_X* gui = GUIOf(instance);
        return gui != nullptr ? ZUPluginInfoGUI::ControlLeadParamID(*gui, arg, value) : kNoGUI;
    }
    // A fixed answer; the ul suffix gives it the output's type, which Store() requires.
    case FourCC("cais"):
        return Store(value, 176ul);
    // Here arg is the address of a parameter name. A zero arg skips the lookup and stores -1 cast
    // to unsigned, the largest unsigned long, with result 0.
    case FourCC("pifn"):
        return Store(value,
                     static_cast<unsigned long>(
                         arg != 0 ? algorithm->GetParamIDFromName(reinterpret_cast<const char*>(arg)) : -1));
    case kPrivate:
        return algorithm->GetPluginInfo_size_t_Private(value, arg);
    default:
        return algorithm->GetPluginInfo_size_t(selector, value, arg);
    }
}

// The fallback is given 0, so arg reaches the algorithm only through "prvt".
int GetPluginInfo_float(PluginInstance& instance, unsigned selector, float& value, long arg)
{
    cALGORITHM* algorithm = AlgorithmOf(instance);
    if (algorithm == nullptr)
        return kNullPointer;
    switch (selector)
    {
    case FourCC("xoir"):
        return Store(value, algorithm->GetMaxOutInRatio());
    case FourCC("moir"):
        return Store(value, algorithm->GetMinOutInRatio());
    case kPrivate:
        return algorithm->GetPluginInfo_float_Private(value, arg);
    default:
        return algorithm->GetPluginInfo_float(selector, value, 0);
    }
}

int GetPluginInfo_double(PluginInstance& instance, unsigned selector, double& value, long arg)
{
    cALGORITHM* algorithm = AlgorithmOf(instance);
    if (algorithm == nullptr)
        return kNullPointer;
    switch (selector)
    {
    // A fixed answer that depends on neither the algorithm nor arg.
    case FourCC("pnst"):
        return Store(value, 1000.0);
    case FourCC("prwv"):
    case FourCC("psfr"):
    case FourCC("prfs"):
    {
        // One range check covers all three conversions, so the index below is known to be good.
        if (!ValidParam(*algorithm, arg))
            return kOutOfRange;
        const unsigned long index = static_cast<unsigned long>(arg);
        if (selector == FourCC("prwv"))
            return Store(value, algorithm->GetParamRealWorld(index));
        // The value works both ways in this and the next conversion: the caller puts the number to
        // convert in it, and the result replaces it. The call is evaluated before Store() writes,
        // so the input is still intact when it is read.
        if (selector == FourCC("psfr"))
            return Store(value, algorithm->RealWorldToState(index, value));
        return Store(value, algorithm->StateToRealWorld(index, value));
    }
    case FourCC("csfr"):
    {
        CStandardGUI_X* gui = GUIOf(instance);
        return gui != nullptr ? ZUPluginInfoGUI::ControlStateFromRealWorldValue(*gui, arg, value) : kNoGUI;
    }
    case FourCC("MRst"):
    {
        // The upper limit is the meter count, so with 2 meters only 0 and 1 go on to the lookup.
        if (arg < 0 || static_cast<unsigned long>(arg) >= algorithm->GetMeterManager().GetNumMeters())
            return kOutOfRange;
        ZCParamExtensionMeter* meter =
            algorithm->GetMeterManager().GetExtensionMeter(static_cast<unsigned>(arg));
        // An index within the count may still have no meter extension; it gets the same error.
        if (meter == nullptr)
            return kOutOfRange;
        // Goes through long long on the way to double, so the answer is a whole number.
        return Store(value, static_cast<double>(
                                static_cast<long long>(meter->GetReadResetValue(algorithm->IsNative()))));
    }
    case kPrivate:
        return algorithm->GetPluginInfo_double_Private(value, arg);
    default:
        return algorithm->GetPluginInfo_double(selector, value, arg);
    }
}

// The selector alone decides what value points to, and the casts check nothing: the caller must
// pass the structure that belongs to the selector.
int GetPluginInfo_struct(PluginInstance& instance, unsigned selector, void* value, long arg)
{
    cALGORITHM* algorithm = AlgorithmOf(instance);
    if (algorithm == nullptr)
        return kNullPointer;
    switch (selector)
    {
    // A null value or a negative arg writes nothing, and the result is still 0.
    case FourCC("MInf"):
        if (value != nullptr && arg >= 0)
            algorithm->GetMeterManager().GetMeterInfo(static_cast<unsigned>(arg),
                                                      *static_cast<ZefraMeterInfo*>(value));
        return 0;
    case FourCC("PmRq"):
        return value != nullptr
                   ? algorithm->GetProcessMemoryRequest(static_cast<ZSProcessMemoryRequest*>(value))
                   : kNullPointer;
    case FourCC("caui"):
    {
        CStandardGUI_X* gui = InitialisedGUI(instance);
        return gui != nullptr ? ZUPluginInfoGUI::ControlAutomationInfo(*gui, value) : kNoGUI;
    }
    case FourCC("deli"):
        if (value == nullptr)
            return kNullPointer;
        algorithm->GetDelayInfo(*static_cast<ZCDelayInfo*>(value));
        return 0;
    case FourCC("grda"):
    {
        if (!ValidParam(*algorithm, arg))
            return kOutOfRange;
        // Here value is the address of a pointer, which receives the graph data's address. With a
        // null value the call only checks the index.
        if (value != nullptr)
            *static_cast<void**>(value) = algorithm->GetParamGraphData(static_cast<unsigned long>(arg));
        return 0;
    }
    // The algorithm fills the caller's structure; other functions here read single fields through
    // the overload without arguments.
    case FourCC("reqR"):
        return value != nullptr ? algorithm->GetDSPReqRes(static_cast<SDSPReqRes*>(value)) : kNullPointer;
    case kPrivate:
        return algorithm->GetPluginInfo_struct_Private(value, arg);
    default:
        return algorithm->GetPluginInfo_struct(selector, value, arg);
    }
}

// Answers are written into the caller's fixed string, whose capacity belongs to the caller's
// object.
int GetPluginInfo_ZCFixedString(PluginInstance& instance, unsigned selector, ZCFixedStringBase& value,
                                long arg)
{
    cALGORITHM* algorithm = AlgorithmOf(instance);
    if (algorithm == nullptr)
        return kNullPointer;
    switch (selector)
    {
    case FourCC("sAlN"):
        value = algorithm->GetAlgName().c_str();
        return 0;
    // Here arg is the wanted name length.
    case FourCC("sAlL"):
        algorithm->GetAlgNameOfLength(static_cast<unsigned long>(arg), value);
        return 0;
    case FourCC("algT"):
        StoreFourCC(value, algorithm->GetAlgType());
        return 0;
    case FourCC("cost"):
    {
        // A starting value that is not seen by the caller if the lookup fails, as the error
        // returns before anything is stored.
        ZCFourCC code(FourCC("????"));
        const int err = algorithm->GetIndexedChunkID(static_cast<unsigned>(arg), code);
        if (err != 0)
            return err;
        StoreFourCC(value, code);
        return 0;
    }
    case FourCC("FcPN"):
    {
        // Getting the presets manager may throw an int, as in GetPluginInfo_size_t().
        try
        {
            return algorithm->GetPresetsManager()->GetFactoryPresetName(static_cast<unsigned long>(arg),
                                                                        value);
        }
        catch (int err)
        {
            return err;
        }
    }
    // Taken from the instance's component description, not from the algorithm.
    case FourCC("sPFN"):
        value = instance.fComponentInfo.m_ProcCodeDesc.fProcessFunctionName.c_str();
        return 0;
    case FourCC("sPTP"):
    {
        // The path is built in a local object and copied out as text only on success.
        FM::ZCStPath path;
        const int err = algorithm->GetPathToNativeProcessDLL(path);
        if (err != 0)
            return err;
        value = path.c_str();
        return 0;
    }
    case FourCC("spsc"):
        algorithm->GetPreScanString(value);
        return 0;
    case FourCC("smpn"):
        algorithm->GetMidiPortName(value);
        return 0;
    case FourCC("pcbk"):
        value = algorithm->GetProcessCodeBinaryKey().c_str();
        return 0;
    case FourCC("icnf"):
    {
        CStandardGUI_X* gui = GUIOf(instance);
        return gui != nullptr ? ZUPluginInfoGUI::PathToIconFile(*gui, value) : kNoGUI;
    }
    case kPrivate:
        return algorithm->GetPluginInfo_ZCFixedString_Private(value, arg);
    default:
        return algorithm->GetPluginInfo_ZCFixedString(selector, value, arg);
    }
}

// Four of the selectors hand over resources or data as they are; "pcat" parses one first.
int GetPluginInfo_ZCStMemObj(PluginInstance& instance, unsigned selector, Utils::ZCStMemObj& value, long arg)
{
    cALGORITHM* algorithm = AlgorithmOf(instance);
    if (algorithm == nullptr)
        return kNullPointer;
    switch (selector)
    {
    case FourCC("AlgR"):
        return algorithm->GetPluginResource(ZCFixedString<31>("AlgXML"), 1001, value);
    case FourCC("daef"):
        return algorithm->GetPluginResource(ZCFixedString<31>("DAEFlags"), 1000, value);
    // Each page table has its own resource ID, counted from 1000: arg 2 reads 1002. The sum is cut
    // to 16 bits and then taken as signed, so IDs above 32767 become negative.
    case FourCC("XPGT"):
        return algorithm->GetPluginResource(ZCFixedString<31>("PageTable"),
                                            static_cast<short>(static_cast<uint16_t>(1000 + arg)), value);
    // Reads the same resource as "daef" but answers with the category numbers that apply to this
    // sub-type, not the document.
    case FourCC("pcat"):
        return ReadPluginCategories(instance, *algorithm, value);
    case FourCC("pcmX"):
        return algorithm->GetProcessCodeManagerMemObj(value);
    case kPrivate:
        return algorithm->GetPluginInfo_ZCStMemObj_Private(value, arg);
    default:
        return algorithm->GetPluginInfo_ZCStMemObj(selector, value, arg);
    }
}

// The setters follow the getters' pattern, with the value passed in instead of out.
int SetPluginInfo_bool(PluginInstance& instance, unsigned selector, bool value, long arg)
{
    cALGORITHM* algorithm = AlgorithmOf(instance);
    if (algorithm == nullptr)
        return kNullPointer;
    switch (selector)
    {
    case FourCC("stxt"):
    {
        CStandardGUI_X* gui = GUIOf(instance);
        return gui != nullptr ? ZUPluginInfoGUI::SetDirectText(*gui, value) : kNoGUI;
    }
    case kPrivate:
        return algorithm->SetPluginInfo_bool_Private(value, arg);
    // The fallback passes 0 in place of arg; of the setters here, only SetPluginInfo_c_str()
    // forwards arg to it.
    default:
        return algorithm->SetPluginInfo_bool(selector, value, 0);
    }
}

int SetPluginInfo_int32_t(PluginInstance& instance, unsigned selector, int value, long arg)
{
    cALGORITHM* algorithm = AlgorithmOf(instance);
    if (algorithm == nullptr)
        return kNullPointer;
    switch (selector)
    {
    // Selectors are case-sensitive: "cofs" and "sofs" set the offsets that GetPluginInfo_int32_t()
    // reads as "cOfs" and "sOfs".
    case FourCC("cofs"):
        algorithm->SetCoefsOfs(value);
        return 0;
    case FourCC("sofs"):
        algorithm->SetStatesOfs(value);
        return 0;
    case FourCC("ehip"):
        algorithm->SetEnableHostInterruptPtr(value);
        return 0;
    case FourCC("dhip"):
        algorithm->SetDisableHostInterruptPtr(value);
        return 0;
    case FourCC("sdly"):
        algorithm->SetDelay(value);
        return 0;
    case kPrivate:
        return algorithm->SetPluginInfo_int32_t_Private(value, arg);
    default:
        return algorithm->SetPluginInfo_int32_t(selector, value, 0);
    }
}

int SetPluginInfo_uint32_t(PluginInstance& instance, unsigned selector, unsigned int value, long arg)
{
    cALGORITHM* algorithm = AlgorithmOf(instance);
    if (algorithm == nullptr)
        return kNullPointer;
    switch (selector)
    {
    // Returns the algorithm's own result, so setting the side chain can fail.
    case FourCC("side"):
        return algorithm->SetSideChainNum(value);
    case FourCC("sctr"):
    {
        // Selecting needs only that a GUI exists, while asking for the selected control needs an
        // initialised one.
        CStandardGUI_X* gui = GUIOf(instance);
        return gui != nullptr ? ZUPluginInfoGUI::SelectControl(*gui, value) : kNoGUI;
    }
    case kPrivate:
        return algorithm->SetPluginInfo_uint32_t_Private(value, arg);
    default:
        return algorithm->SetPluginInfo_uint32_t(selector, value, 0);
    }
}

int SetPluginInfo_size_t(PluginInstance& instance, unsigned selector, unsigned long value, long arg)
{
    cALGORITHM* algorithm = AlgorithmOf(instance);
    if (algorithm == nullptr)
        return kNullPointer;
    switch (selector)
    {
    case FourCC("lfpi"):
    {
        try
        {
            // The presets manager works on the algorithm through this handle, which then also
            // yields the buffers.
            const CPublicAlg handle(algorithm);
            const int err = algorithm->GetPresetsManager()->LoadFactoryPresetToPluginByIndex(handle, value);
            // Buffers are built and sent only after a successful load; on an error the code goes
            // straight back to the caller.
            if (err == 0)
            {
                cALGORITHM::BUFFER_HEADER* buffers = handle.UpdateAlg();
                algorithm->SendAndFreeBuffers(buffers, 0, true);
            }
            return err;
        }
        catch (int err)
        {
            return err;
        }
    }
    case kPrivate:
        return algorithm->SetPluginInfo_size_t_Private(value, arg);
    default:
        return algorithm->SetPluginInfo_size_t(selector, value, 0);
    }
}

// The two listed selectors ignore arg and report success whatever the value.
int SetPluginInfo_double(PluginInstance& instance, unsigned selector, double value, long arg)
{
    cALGORITHM* algorithm = AlgorithmOf(instance);
    if (algorithm == nullptr)
        return kNullPointer;
    switch (selector)
    {
    case FourCC("temp"):
        algorithm->SetTempo(value);
        return 0;
    case FourCC("raba"):
        algorithm->SetTrimModeRatio(value);
        return 0;
    case kPrivate:
        return algorithm->SetPluginInfo_double_Private(value, arg);
    default:
        return algorithm->SetPluginInfo_double(selector, value, 0);
    }
}

int SetPluginInfo_c_str(PluginInstance& instance, unsigned selector, const char* value, long arg)
{
    cALGORITHM* algorithm = AlgorithmOf(instance);
    if (algorithm == nullptr)
        return kNullPointer;
    switch (selector)
    {
    case FourCC("dskn"):
        // A null name is replaced, so the algorithm is handed a valid pointer.
        algorithm->SetDefaultSkin(value != nullptr ? value : "");
        return 0;
    case FourCC("lfps"):
    case FourCC("rfcp"):
    {
        // Both preset selectors need a name or a path, so null is refused before the presets
        // manager is touched.
        if (value == nullptr)
            return kNullPointer;
        try
        {
            const CPublicAlg handle(algorithm);
            CPresetsManager* manager = algorithm->GetPresetsManager();
            // Reading from a file returns at once, without the update and send that follow a load
            // by name. Here arg is the address of a bool, or zero for false; zero is tested first
            // so that it is not dereferenced.
            if (selector == FourCC("rfcp"))
                return manager->ReadFactoryPresetFromFile(handle, value,
                                                          arg != 0 && *reinterpret_cast<const bool*>(arg));
            const int err = manager->LoadFactoryPresetToPluginByName(handle, ZCFixedString<255>(value));
            // As with loading by index, the algorithm is updated and its buffers sent only if the
            // load succeeded.
            if (err == 0)
            {
                cALGORITHM::BUFFER_HEADER* buffers = handle.UpdateAlg();
                algorithm->SendAndFreeBuffers(buffers, 0, true);
            }
            return err;
        }
        catch (int err)
        {
            return err;
        }
    }
    case kPrivate:
        return algorithm->SetPluginInfo_c_str_Private(value, arg);
    default:
        return algorithm->SetPluginInfo_c_str(selector, value, arg);
    }
}

// As in GetPluginInfo_struct(), the selector fixes the type behind value. The three listed
// selectors refuse null, since each turns the pointer into a reference; the private and fallback
// routes pass it on unchecked.
int SetPluginInfo_struct(PluginInstance& instance, unsigned selector, void* value, long arg)
{
    cALGORITHM* algorithm = AlgorithmOf(instance);
    if (algorithm == nullptr)
        return kNullPointer;
    switch (selector)
    {
    case FourCC("exbf"):
        if (value == nullptr)
            return kNullPointer;
        return algorithm->SetExtBuffInfo(*static_cast<const std::vector<ZPAPI_1::sEXT_BUFF*>*>(value));
    case FourCC("prss"):
        if (value == nullptr)
            return kNullPointer;
        return algorithm->SetCurrentProcessor(*static_cast<const SProcessorSpec*>(value));
    case FourCC("tcda"):
        if (value == nullptr)
            return kNullPointer;
        algorithm->SetTimeCodeData(*static_cast<sZefraTimeCodeType*>(value));
        return 0;
    case kPrivate:
        return algorithm->SetPluginInfo_struct_Private(value, arg);
    default:
        return algorithm->SetPluginInfo_struct(selector, value, 0);
    }
}

// Answers one pair of codes only, "size" with "stat", and needs somewhere to write; anything else
// gives -1 and leaves the output alone.
int GetPluginInfo_deprecated(PluginInstance& instance, unsigned selector, unsigned second, long* out)
{
    cALGORITHM* algorithm = AlgorithmOf(instance);
    if (algorithm == nullptr)
        return kNullPointer;
    if (selector != FourCC("size") || second != FourCC("stat") || out == nullptr)
        return -1;
    // Multiplied as unsigned, so a product too large for 32 bits wraps instead of being undefined.
    // It is then taken as a signed 32-bit number and widened to long: a word size of 4 and a count
    // of 256 give 1024.
    const int32_t product = static_cast<int32_t>(static_cast<uint32_t>(algorithm->GetDSPWordSize()) *
                                                 static_cast<uint32_t>(algorithm->GetDSPReqRes().fInternalX));
    *out = product;
    return 0;
}

// Accepts "egrm" without doing anything and refuses the rest. It uses neither the instance nor the
// other arguments, so it works without an algorithm.
int SetPluginInfo_deprecated(PluginInstance&, unsigned selector, unsigned, long, char*)
{
    return selector == FourCC("egrm") ? 0 : kNotAnswered;
}
