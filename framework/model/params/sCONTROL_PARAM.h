// sCONTROL_PARAM: one parameter of a plug-in algorithm: its texts, scale, flags, per-setup state and
// real-world value, defaults, display function, optional extension and graph data, and the GUI
// controls attached to it. The algorithm keeps a vector of these; the index is the identity.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/types/TBitVector.h"
#include "framework/model/display/ZTDisplayFunction.h"
#include "framework/model/extensions/ZCParamExtension.h"
#include "framework/model/types/EPluginSetup.h"
#include "framework/model/scales/sSCALE_INFO.h"

#include <cstdint>
#include <utility>
#include <vector>

class ZCParamControllerInterface;
class ZCParamGraphDataInterface;

namespace zxZefraV9_7
{

// A mouse step to a parameter step.
typedef double (*ZTMouseDeltaFunc)(double);
// Clamps to -10..10, then x times its absolute value.
double DefaultMouseDelta(double delta);

struct sCONTROL_PARAM
{
    // Flag bits.
    enum
    {
        kNoDisplay = 0x2,
        kDisplayOnlyParam = 0x4,
        kDrag = 0x8,
        kAlwaysUpdate = 0x10,
        kDontSaveToPreset = 0x20,
        kDontReadFromPreset = 0x40,
        kPositiveTextEntryToNegative = 0x80,
        kDisplayTheSame = 0x100,
        kConstantDisabled = 0x200
    };
    // Scale kinds; every test for a discrete parameter compares with kDiscrete.
    enum
    {
        kNoKind = -1,
        kDiscrete = 0,
        kContinuous = 1
    };

    typedef std::pair<ZCParamControllerInterface*, int64_t> Controller;

    sCONTROL_PARAM();
    sCONTROL_PARAM(const sCONTROL_PARAM& other);
    sCONTROL_PARAM& operator=(const sCONTROL_PARAM& other);
    ~sCONTROL_PARAM();

    // Every field to its default (graph data, extension and its data deleted).
    void ResetMembers();

    // Texts (cut at 127 characters).
    void SetLabelString(const ZCFixedStringBase& text) { label = text; }
    void SetUnitsString(const ZCFixedStringBase& text) { units = text; }
    void SetValueString(const ZCFixedStringBase& text) { valueString = text; }
    void SetValueString(const char* text) { valueString = text; }
    void GetLabelString(ZCFixedStringBase& text) const { text = label; }
    void GetUnitsString(ZCFixedStringBase& text) const { text = units; }

    // Scales: the kind named sets the coefficients, lists, functions, states and step (user
    // functions serve only kinds the framework does not know; either may be null).
    void SetScale(double min, double max, double resolution, int32_t numStates, double var,
                  const ZCFixedStringBase& kind, ZTScaleFunc scale, ZTScaleFunc inverse,
                  const std::vector<double>& states, const std::vector<double>& realWorld);
    void GetScale(double& min, double& max, double& resolution, int32_t& numStates, double& var,
                  ZCFixedStringBase& kind, ZTScaleFunc& scale, ZTScaleFunc& inverse,
                  std::vector<double>& states, std::vector<double>& realWorld) const;
    // The shortcut setters leave the number of states, the step and the name as they are (but the
    // toggle, which sets the number of states).
    void SetScaleLin(double min, double max, double resolution);
    void GetScaleLin(double& min, double& max, double& resolution) const;
    void SetScaleLog(double min, double max, double resolution);
    void GetScaleLog(double& min, double& max, double& resolution) const;
    void SetScaleToggle(int32_t positions);
    void GetScaleToggle(int32_t& positions) const { positions = numStates; }
    void SetScaleGeneric(double a, double b, double c, double resolution);
    void GetScaleGeneric(double& a, double& b, double& c, double& resolution) const;

    // Values; without a scale function every conversion gives 0.
    double RealWorldToState(double value) const;
    // The state clamped to 0..1000 and taken through the scale.
    double StateToRealWorld(double state) const;
    // Within the real-world values of the first and last state, 1e-6 either way; NaN never is.
    bool ValidateRealWorld(double value) const;
    // Snaps the value onto the scale (inverse, clamp, scale).
    void LimitRealWorld(double& value) const;
    double QuantizeState(double state) const;
    bool IsDiscrete() const { return scaleKind == kDiscrete; }
    // Types: "double" (fraction), "state", "RealWorld" (rounded state), "RealWorldExact"; an unknown
    // type keeps the initial state, and makes the reset state the initial state.
    void SetScaleDefaults(double resetValue, const ZCFixedStringBase& resetType, double initialValue,
                          const ZCFixedStringBase& initialType);
    void SetRealWorldResetValue(double value);

    void SetFlags(TBitVector<unsigned int> bits) { flags = bits; }
    // An empty callable stores DisplayNothing.
    void SetDisplayFunc(const ZTDisplayFunction& function);
    // Null stores DefaultMouseDelta.
    void SetMouseDeltaFunc(ZTMouseDeltaFunc function);

    // Forced to disabled for a ConstantDisabled parameter; the attached controls are told.
    void UpdateDisabledMode(bool isDisabled, EPluginSetup setup);

    void AddController(int64_t registrationIndex, ZCParamControllerInterface* control);
    int RemoveController(int64_t registrationIndex, ZCParamControllerInterface* control);
    bool ControllerExists(int64_t registrationIndex, ZCParamControllerInterface* control) const;
    void UpdateControllers();

    // The record owns what it is given.
    void SetParamExtension(ZCParamExtension* newExtension);
    ZCParamExtension* GetParamExtension() const { return extension; }
    void SetParamExtensionData(EPluginSetup setup, ZCParamExtension::Data* data);
    ZCParamExtension::Data* GetParamExtensionData(EPluginSetup setup) const;
    // Keeps a copy.
    void SetGraphDataObject(EPluginSetup setup, const ZCParamGraphDataInterface& graph);
    void SetGraphDataObject(const ZCParamGraphDataInterface& graph);
    ZCParamGraphDataInterface* GetGraphDataObject(EPluginSetup setup) const;
    void ClearGraphDataObject(EPluginSetup setup);
    void ClearGraphDataObject();
    void SwapGraphDataObject(EPluginSetup a, EPluginSetup b);
    void* GetGraph(EPluginSetup setup) const;
    size_t GetGraphSize(EPluginSetup setup) const;
    size_t GetGraphSizeInBytes(EPluginSetup setup) const;
    void ResizeGraph(unsigned size);

    // State, real-world value, disabled, graph data and extension data of one setup onto the other.
    void CopySetup(EPluginSetup from, EPluginSetup to);

    // -1 for a PositiveTextEntryToNegative parameter that is discrete or has a positive end.
    int SanityTests() const;

    const std::vector<ZCFixedString<127>>& GetDisplayStrings() const { return displayStrings; }

    int32_t disabled[2];
    ZCFixedString<127> name;
    double state[2];
    double realWorld[2];
    double initialState;
    double initialRealWorld;
    double resetState;
    double resetRealWorld;
    int32_t scaleKind;
    TBitVector<unsigned int> flags;
    sSCALE_INFO scaleInfo;
    ZCFixedString<127> label;
    ZCFixedString<127> units;
    ZCFixedString<127> valueString;
    int32_t updateFlag;
    int32_t currentImageIndex;
    int32_t currentImageSubIndex;
    ZCParamGraphDataInterface* graphData[2];
    ZCFixedString<127> scaleName;
    ZTScaleFunc scaleFunc;
    ZTScaleFunc inverseScaleFunc;
    int32_t numStates;
    double stateStep;
    ZTDisplayFunction displayFunc;
    ZCFixedString<127> displayFuncName;
    std::vector<ZCFixedString<127>> displayStrings;
    ZTMouseDeltaFunc mouseDeltaFunc;
    double dragStartState;
    double dragStartRealWorld;
    int64_t subViewBinding[2];
    std::vector<int64_t> subViewPath;
    ZCParamExtension* extension;
    ZCParamExtension::Data* extensionData[2];
    std::vector<int32_t> linkGroups;
    std::vector<Controller> controllers;

private:
    void CopyFrom(const sCONTROL_PARAM& other);
    void DeleteOwned();
    double Scale(double value) const;
    double Inverse(double value) const;
    bool TypedValueToState(double value, const ZCFixedStringBase& type, double& stateOut) const;
    void SetStateStep();
    void SetContinuousScale(double a, double b, double resolution, ZTScaleFunc scale, ZTScaleFunc extended,
                            ZTScaleFunc inverse);
};

} // namespace zxZefraV9_7
