// The parameter record.
#include "framework/model/params/sCONTROL_PARAM.h"

#include "framework/model/params/DisplayRealWorldString.h"
#include "framework/model/display/ZUDisplayFunctions.h"
#include "framework/model/interfaces/ZCParamControllerInterface.h"
#include "framework/model/interfaces/ZCParamGraphDataInterface.h"
#include "framework/model/scales/ZUScales.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zxZefraV9_7
{

namespace
{

// Implements the parameter record: its life cycle, its scale, its values for setups A and B, and
// the objects it owns. SetScale chooses a pair of scale functions and their coefficients, and the
// conversions then go through Scale and Inverse, with continuous states running from 0 to 1000.
// SetScaleDefaults uses that scale to fill the initial, reset and current values, so the scale has
// to be set first. Graph data, extension and extension data are owned and deep-copied, while
// attached controllers are only pointed to. IsSetup guards the indexing of the two-element arrays,
// so other setup values are ignored or give null.
bool IsSetup(EPluginSetup setup)
{
    return setup == eSetupA || setup == eSetupB;
}

// NaN passes through unchanged, because both comparisons are false for it; callers that can meet
// NaN have to test for it themselves.
double Clamp1000(double state)
{
    return std::min(std::max(state, 0.0), 1000.0);
}

} // namespace

// Multiplying by the absolute value squares the step but keeps its sign: 3 gives 9, -3 gives -9,
// and 50 is cut to 10 and gives 100.
double DefaultMouseDelta(double delta)
{
    const double x = std::min(std::max(delta, -10.0), 10.0);
    return x * std::fabs(x);
}

// The owned pointers must be null before the body runs, since ResetMembers starts by deleting
// them.
sCONTROL_PARAM::sCONTROL_PARAM()
    : graphData{nullptr, nullptr}, extension(nullptr), extensionData{nullptr, nullptr}
{
    ResetMembers();
}

sCONTROL_PARAM::sCONTROL_PARAM(const sCONTROL_PARAM& other)
    : graphData{nullptr, nullptr}, extension(nullptr), extensionData{nullptr, nullptr}
{
    CopyFrom(other);
}

sCONTROL_PARAM& sCONTROL_PARAM::operator=(const sCONTROL_PARAM& other)
{
    // Without this test a self-assignment would delete the very objects it is about to clone.
    if (this != &other)
    {
        DeleteOwned();
        CopyFrom(other);
    }
    return *this;
}

sCONTROL_PARAM::~sCONTROL_PARAM()
{
    DeleteOwned();
}

// Sets each pointer to null after deleting it, so it can run repeatedly, as it does when a record
// is reset and later destroyed. The controllers are left alone because the record does not own
// them.
void sCONTROL_PARAM::DeleteOwned()
{
    for (int s = 0; s < 2; ++s)
    {
        delete graphData[s];
        graphData[s] = nullptr;
        delete extensionData[s];
        extensionData[s] = nullptr;
    }
    delete extension;
    extension = nullptr;
}

void sCONTROL_PARAM::ResetMembers()
{
    DeleteOwned();
    for (int s = 0; s < 2; ++s)
    {
        disabled[s] = 0;
        state[s] = 0;
        realWorld[s] = 0;
        subViewBinding[s] = -1;
    }
    name.clear();
    initialState = initialRealWorld = resetState = resetRealWorld = 0;
    scaleKind = kNoKind;
    flags = 0;
    scaleInfo = sSCALE_INFO();
    label.clear();
    units.clear();
    valueString.clear();
    updateFlag = 0;
    currentImageIndex = -1;
    currentImageSubIndex = -1;
    scaleName.clear();
    scaleFunc = nullptr;
    inverseScaleFunc = nullptr;
    // These two defaults agree with SetStateStep: 1001 states give 1000 / 1000 = 1.
    numStates = 1001;
    stateStep = 1.0;
    displayFunc = DisplayNothing;
    displayFuncName.clear();
    displayStrings.clear();
    mouseDeltaFunc = DefaultMouseDelta;
    // -1 lies outside the state range of 0 to 1000, so it cannot be mistaken for a real starting
    // state.
    dragStartState = -1;
    dragStartRealWorld = 0;
    subViewPath.clear();
    linkGroups.clear();
    controllers.clear();
}

// Overwrites the owned pointers without deleting them, so the caller must have cleared them first:
// the copy constructor by its initialisers, the assignment by DeleteOwned. A field added to the
// record must be added here too, or copies made when the vector grows will lose it.
void sCONTROL_PARAM::CopyFrom(const sCONTROL_PARAM& other)
{
    for (int s = 0; s < 2; ++s)
    {
        disabled[s] = other.disabled[s];
        state[s] = other.state[s];
        realWorld[s] = other.realWorld[s];
        subViewBinding[s] = other.subViewBinding[s];
        graphData[s] = other.graphData[s] ? other.graphData[s]->Clone() : nullptr;
        extensionData[s] = other.extensionData[s] ? other.extensionData[s]->CreateCopy() : nullptr;
    }
    name = other.name;
    initialState = other.initialState;
    initialRealWorld = other.initialRealWorld;
    resetState = other.resetState;
    resetRealWorld = other.resetRealWorld;
    scaleKind = other.scaleKind;
    flags = other.flags;
    scaleInfo = other.scaleInfo;
    label = other.label;
    units = other.units;
    valueString = other.valueString;
    updateFlag = other.updateFlag;
    currentImageIndex = other.currentImageIndex;
    currentImageSubIndex = other.currentImageSubIndex;
    scaleName = other.scaleName;
    scaleFunc = other.scaleFunc;
    inverseScaleFunc = other.inverseScaleFunc;
    numStates = other.numStates;
    stateStep = other.stateStep;
    displayFunc = other.displayFunc;
    // A display-strings function shows the strings of the record it is bound to: the copy shows its
    // own, so that it stays valid when the original goes (a parameter vector that grows copies its
    // records and frees the old ones).
    if (const DisplayRealWorldString* strings = displayFunc.target<DisplayRealWorldString>())
        if (strings->IsBoundTo(&other))
            displayFunc = DisplayRealWorldString(this);
    displayFuncName = other.displayFuncName;
    displayStrings = other.displayStrings;
    mouseDeltaFunc = other.mouseDeltaFunc;
    // A drag in progress belongs to the original record, so the copy starts with none.
    dragStartState = -1;
    dragStartRealWorld = 0;
    subViewPath = other.subViewPath;
    // Runs after the loop above has cloned the extension data, because the new extension has to be
    // pointed at the copy's data for setup A rather than the original's. A null extension needs no
    // branch, as the pointer is already null.
    if (other.extension != nullptr)
    {
        extension = other.extension->CreateCopy();
        extension->SetDataPtr(extensionData[eSetupA]);
    }
    linkGroups = other.linkGroups;
    controllers = other.controllers;
}

// The cast is needed because scale functions take a non-const pointer; one that wrote through it
// would change the record inside a const method.
double sCONTROL_PARAM::Scale(double value) const
{
    return scaleFunc ? scaleFunc(value, const_cast<sSCALE_INFO*>(&scaleInfo)) : 0;
}

double sCONTROL_PARAM::Inverse(double value) const
{
    return inverseScaleFunc ? inverseScaleFunc(value, const_cast<sSCALE_INFO*>(&scaleInfo)) : 0;
}

// The step is the distance between neighbouring states on the 0 to 1000 range: 5 states give 1000
// / 4 = 250. Fewer than two states would divide by zero or turn negative, so they get the whole
// range. Discrete parameters count their positions directly and step by 1.
void sCONTROL_PARAM::SetStateStep()
{
    if (scaleKind == kDiscrete)
        stateStep = 1;
    else
        stateStep = numStates >= 2 ? 1000.0 / (numStates - 1) : 1000.0;
}

void sCONTROL_PARAM::SetScale(double min, double max, double resolution, int32_t states, double var,
                              const ZCFixedStringBase& kind, ZTScaleFunc userScale, ZTScaleFunc userInverse,
                              const std::vector<double>& stateList, const std::vector<double>& realWorldList)
{
    // Stored first because the toggle kinds below replace it with their own count.
    numStates = states;
    if (kind == "linear")
    {
        SetScaleLin(min, max, resolution);
        scaleInfo.StateVec.clear();
        scaleInfo.RealWorldVec.clear();
    }
    else if (kind == "logarithmic")
    {
        SetScaleLog(min, max, resolution);
        scaleInfo.StateVec.clear();
        scaleInfo.RealWorldVec.clear();
    }
    else if (kind == "toggle")
    {
        // The positions come from the resolution: truncated, as a 16-bit number; at least one.
        long long truncated = std::fabs(resolution) < 1e15 ? static_cast<long long>(resolution) : 0;
        // The size test above keeps NaN and huge values out of the integer cast, giving 0 instead.
        // For example 3.7 gives 3 positions, while 40000 wraps to -25536 as a 16-bit number and
        // ends as 1.
        int32_t positions = static_cast<int16_t>(truncated);
        SetScaleToggle(positions < 1 ? 1 : positions);
        scaleInfo.StateVec.clear();
        scaleInfo.RealWorldVec.clear();
    }
    else if (kind == "linearRanges")
    {
        scaleInfo.resolution = resolution;
        scaleInfo.inverseResolution = 1.0 / resolution;
        scaleInfo.StateVec = stateList;
        scaleInfo.RealWorldVec = realWorldList;
        scaleFunc = LinearRangesScale;
        inverseScaleFunc = InverseLinearRangesScale;
    }
    else if (kind == "toggleRanges" || kind == "toggleMap")
    {
        // Both kinds take their number of states from the real-world list, whatever count the
        // caller passed. Only the map also keeps the state list.
        const bool map = kind == "toggleMap";
        scaleKind = kDiscrete;
        scaleInfo.RealWorldVec = realWorldList;
        if (map)
            scaleInfo.StateVec = stateList;
        else
            scaleInfo.StateVec.clear();
        scaleInfo.A = static_cast<double>(realWorldList.size());
        scaleInfo.B = scaleInfo.C = 0;
        scaleInfo.resolution = scaleInfo.inverseResolution = 1;
        scaleFunc = map ? ToggleMapScale : ToggleRangesScale;
        inverseScaleFunc = map ? InverseToggleMapScale : InverseToggleRangesScale;
        numStates = static_cast<int32_t>(realWorldList.size());
    }
    else
    {
        scaleInfo.A = min;
        scaleInfo.B = max;
        scaleInfo.C = var;
        scaleInfo.resolution = resolution;
        scaleInfo.inverseResolution = 1.0 / resolution;
        scaleInfo.StateVec.clear();
        scaleInfo.RealWorldVec.clear();
        // A kind not known here uses the caller's functions, with the dummy pair standing in for a
        // null one, so both pointers are set after each branch.
        scaleFunc = userScale ? userScale : DummyScale;
        inverseScaleFunc = userInverse ? userInverse : InverseDummyScale;
    }
    // Has to come last, since it reads the scale kind and the number of states that the branches
    // may have changed.
    SetStateStep();
    scaleName = kind;
}

// Writes only the outputs that the stored kind uses and leaves the others untouched, so callers
// should initialise them. For "linear", for instance, var, the lists and the functions are not
// written.
void sCONTROL_PARAM::GetScale(double& min, double& max, double& resolution, int32_t& states, double& var,
                              ZCFixedStringBase& kind, ZTScaleFunc& userScale, ZTScaleFunc& userInverse,
                              std::vector<double>& stateList, std::vector<double>& realWorldList) const
{
    kind = scaleName;
    states = numStates;
    if (scaleName == "linear")
        GetScaleLin(min, max, resolution);
    else if (scaleName == "logarithmic")
        GetScaleLog(min, max, resolution);
    else if (scaleName == "toggle" || scaleName == "toggleRanges" || scaleName == "toggleMap")
    {
        // A toggle with 4 positions reports 0, 3 and resolution 4; passing that resolution back to
        // SetScale gives 4 positions again.
        min = 0;
        max = numStates - 1;
        resolution = numStates;
        if (scaleName != "toggle")
            realWorldList = scaleInfo.RealWorldVec;
        if (scaleName == "toggleMap")
            stateList = scaleInfo.StateVec;
    }
    else if (scaleName == "linearRanges")
    {
        stateList = scaleInfo.StateVec;
        realWorldList = scaleInfo.RealWorldVec;
        resolution = scaleInfo.resolution;
    }
    else
    {
        min = scaleInfo.A;
        max = scaleInfo.B;
        var = scaleInfo.C;
        resolution = scaleInfo.resolution;
        stateList = scaleInfo.StateVec;
        realWorldList = scaleInfo.RealWorldVec;
        userScale = scaleFunc;
        userInverse = inverseScaleFunc;
    }
}

void sCONTROL_PARAM::SetContinuousScale(double a, double b, double resolution, ZTScaleFunc scale,
                                        ZTScaleFunc extended, ZTScaleFunc inverse)
{
    scaleKind = kContinuous;
    scaleInfo.A = a;
    scaleInfo.B = b;
    scaleInfo.C = 0;
    scaleInfo.resolution = resolution;
    scaleInfo.inverseResolution = 1.0 / resolution;
    // A resolution above 1 selects the extended variant of the scale; the inverse is the same
    // function in both cases.
    scaleFunc = resolution > 1 ? extended : scale;
    inverseScaleFunc = inverse;
}

void sCONTROL_PARAM::SetScaleLin(double min, double max, double resolution)
{
    // B is the real-world change for one state: -20 to 20 gives 40 * 0.001 = 0.04, and GetScaleLin
    // recovers the maximum as -20 + 0.04 / 0.001 = 20.
    SetContinuousScale(min, (max - min) * 0.001, resolution, LinearScale, ExtendedResLinearScale,
                       InverseLinearScale);
}

void sCONTROL_PARAM::GetScaleLin(double& min, double& max, double& resolution) const
{
    min = scaleInfo.A;
    max = scaleInfo.A + scaleInfo.B / 0.001;
    resolution = scaleInfo.resolution;
}

void sCONTROL_PARAM::SetScaleLog(double min, double max, double resolution)
{
    // B is the factor for one state: 20 to 20000 gives the 1000th root of 1000, about 1.0069, and
    // GetScaleLog raises it to 1000 to get the maximum back. Both ends must be non-zero and of the
    // same sign for the ratio and its root to make sense.
    SetContinuousScale(min, std::pow(max / min, 0.001), resolution, LogScale, ExtendedResLogScale,
                       InverseLogScale);
}

void sCONTROL_PARAM::GetScaleLog(double& min, double& max, double& resolution) const
{
    min = scaleInfo.A;
    max = scaleInfo.A * std::pow(scaleInfo.B, 1000);
    resolution = scaleInfo.resolution;
}

void sCONTROL_PARAM::SetScaleToggle(int32_t positions)
{
    scaleKind = kDiscrete;
    scaleInfo.A = positions;
    scaleInfo.B = scaleInfo.C = 0;
    scaleInfo.resolution = scaleInfo.inverseResolution = 1;
    scaleFunc = ToggleScale;
    inverseScaleFunc = InverseToggleScale;
    numStates = positions;
}

// Leaves the scale kind and the lists as they were, unlike the continuous and toggle setters,
// which at least set the kind.
void sCONTROL_PARAM::SetScaleGeneric(double a, double b, double c, double resolution)
{
    scaleInfo.A = a;
    scaleInfo.B = b;
    scaleInfo.C = c;
    scaleInfo.resolution = resolution;
    scaleInfo.inverseResolution = 1.0 / resolution;
    scaleFunc = DummyScale;
    inverseScaleFunc = InverseDummyScale;
}

void sCONTROL_PARAM::GetScaleGeneric(double& a, double& b, double& c, double& resolution) const
{
    a = scaleInfo.A;
    b = scaleInfo.B;
    c = scaleInfo.C;
    resolution = scaleInfo.resolution;
}

// The result is not clamped here, whereas StateToRealWorld clamps its input before scaling.
double sCONTROL_PARAM::RealWorldToState(double value) const
{
    return Inverse(value);
}

double sCONTROL_PARAM::StateToRealWorld(double value) const
{
    return Scale(Clamp1000(value));
}

bool sCONTROL_PARAM::ValidateRealWorld(double value) const
{
    const double first = Scale(0);
    // A discrete scale ends at its last position, so 4 states are tested from 0 to 3. Sorting the
    // two ends afterwards lets a scale that falls from first to last state work as well.
    const double last = Scale(scaleKind == kDiscrete ? numStates - 1 : 1000);
    const double lo = std::min(first, last);
    const double hi = std::max(first, last);
    return value >= lo - 1e-6 && value <= hi + 1e-6;
}

void sCONTROL_PARAM::LimitRealWorld(double& value) const
{
    if (scaleFunc == nullptr || inverseScaleFunc == nullptr)
    {
        value = 0;
        return;
    }
    value = Scale(Clamp1000(Inverse(value)));
}

double sCONTROL_PARAM::QuantizeState(double value) const
{
    // Rounds to the nearest multiple of the step, halves upwards: with 11 states the step is 100,
    // so 249 gives 200 and 250 gives 300.
    return std::floor(value / stateStep + 0.5) * stateStep;
}

// An unknown type returns false and leaves stateOut alone, which SetScaleDefaults relies on. A
// "double" of 0.25 gives state 250, and values outside 0 to 1 are cut to the ends. The real-world
// types are not clamped here; that is left to the caller.
bool sCONTROL_PARAM::TypedValueToState(double value, const ZCFixedStringBase& type, double& stateOut) const
{
    if (type == "double")
        stateOut = value < 0 ? 0 : (value > 1 ? 1000 : value * 1000);
    else if (type == "state")
        stateOut = value < 0 ? 0 : std::min(value, 1000.0);
    else if (type == "RealWorld")
        stateOut = inverseScaleFunc ? std::round(Inverse(value)) : 0;
    else if (type == "RealWorldExact")
        stateOut = inverseScaleFunc ? Inverse(value) : 0;
    else
        return false;
    return true;
}

void sCONTROL_PARAM::SetScaleDefaults(double resetValue, const ZCFixedStringBase& resetType,
                                      double initialValue, const ZCFixedStringBase& initialType)
{
    auto settle = [this](double& stateValue, double& realWorldValue, bool exact)
    {
        // NaN from a scale that cannot take the value is no state: 0.
        stateValue = stateValue == stateValue ? Clamp1000(stateValue) : 0;
        // Going to the real world and back makes the stored pair agree, since the scale may not
        // reach the requested value exactly. The state is then rounded to a whole number unless
        // the exact type was asked for.
        realWorldValue = Scale(stateValue);
        stateValue = exact ? Inverse(realWorldValue) : std::round(Inverse(realWorldValue));
    };
    TypedValueToState(initialValue, initialType, initialState);
    settle(initialState, initialRealWorld, initialType == "RealWorldExact");

    // The initial state must already be settled here, because an unknown reset type falls back to
    // it.
    if (!TypedValueToState(resetValue, resetType, resetState))
        resetState = initialState;
    settle(resetState, resetRealWorld, resetType == "RealWorldExact");

    for (int s = 0; s < 2; ++s)
    {
        state[s] = initialState;
        realWorld[s] = initialRealWorld;
    }
}

void sCONTROL_PARAM::SetRealWorldResetValue(double value)
{
    // The value is stored as given, without the clamping and rounding that SetScaleDefaults
    // applies.
    resetRealWorld = value;
    resetState = Inverse(value);
}

void sCONTROL_PARAM::SetDisplayFunc(const ZTDisplayFunction& function)
{
    if (function)
        displayFunc = function;
    else
        displayFunc = DisplayNothing;
}

void sCONTROL_PARAM::SetMouseDeltaFunc(ZTMouseDeltaFunc function)
{
    mouseDeltaFunc = function ? function : DefaultMouseDelta;
}

void sCONTROL_PARAM::UpdateDisabledMode(bool isDisabled, EPluginSetup setup)
{
    if (flags.IsSet(kConstantDisabled))
        isDisabled = true;
    // A setup other than A or B changes neither entry, yet the controllers below are still told.
    if (IsSetup(setup))
        disabled[setup] = isDisabled ? 1 : 0;
    // A controller must not add or remove registrations on this record during the call, as that
    // would invalidate the loop's iterators. The same holds for UpdateControllers.
    for (const Controller& controller : controllers)
        if (controller.first != nullptr)
            controller.first->UpdateDisabledMode(static_cast<unsigned long>(controller.second));
}

void sCONTROL_PARAM::AddController(int64_t registrationIndex, ZCParamControllerInterface* control)
{
    // A registration is the pair of control and index, so one control can be attached several
    // times under different indices but only once under each.
    if (!ControllerExists(registrationIndex, control))
        controllers.push_back(Controller(control, registrationIndex));
}

int sCONTROL_PARAM::RemoveController(int64_t registrationIndex, ZCParamControllerInterface* control)
{
    auto it = std::find(controllers.begin(), controllers.end(), Controller(control, registrationIndex));
    if (it == controllers.end())
        return -1;
    controllers.erase(it);
    return 0;
}

bool sCONTROL_PARAM::ControllerExists(int64_t registrationIndex, ZCParamControllerInterface* control) const
{
    return std::find(controllers.begin(), controllers.end(), Controller(control, registrationIndex)) !=
           controllers.end();
}

void sCONTROL_PARAM::UpdateControllers()
{
    for (const Controller& controller : controllers)
        if (controller.first != nullptr)
            controller.first->UpdatePointer(static_cast<unsigned long>(controller.second));
}

void sCONTROL_PARAM::SetParamExtension(ZCParamExtension* newExtension)
{
    // Handing in the extension already held must not delete it. Null is allowed and removes the
    // current one.
    if (newExtension != extension)
        delete extension;
    extension = newExtension;
}

void sCONTROL_PARAM::SetParamExtensionData(EPluginSetup setup, ZCParamExtension::Data* data)
{
    // For any other setup the data is not taken over, so it still belongs to the caller.
    if (!IsSetup(setup))
        return;
    if (extensionData[setup] != data)
        delete extensionData[setup];
    extensionData[setup] = data;
}

ZCParamExtension::Data* sCONTROL_PARAM::GetParamExtensionData(EPluginSetup setup) const
{
    return IsSetup(setup) ? extensionData[setup] : nullptr;
}

void sCONTROL_PARAM::SetGraphDataObject(EPluginSetup setup, const ZCParamGraphDataInterface& graph)
{
    if (!IsSetup(setup))
        return;
    // Cloned before the old object is deleted, so the argument may be the very object this setup
    // holds.
    ZCParamGraphDataInterface* copy = graph.Clone();
    delete graphData[setup];
    graphData[setup] = copy;
}

void sCONTROL_PARAM::SetGraphDataObject(const ZCParamGraphDataInterface& graph)
{
    SetGraphDataObject(eSetupA, graph);
    SetGraphDataObject(eSetupB, graph);
}

ZCParamGraphDataInterface* sCONTROL_PARAM::GetGraphDataObject(EPluginSetup setup) const
{
    return IsSetup(setup) ? graphData[setup] : nullptr;
}

void sCONTROL_PARAM::ClearGraphDataObject(EPluginSetup setup)
{
    if (!IsSetup(setup))
        return;
    delete graphData[setup];
    graphData[setup] = nullptr;
}

void sCONTROL_PARAM::ClearGraphDataObject()
{
    ClearGraphDataObject(eSetupA);
    ClearGraphDataObject(eSetupB);
}

void sCONTROL_PARAM::SwapGraphDataObject(EPluginSetup a, EPluginSetup b)
{
    // Only the pointers change places, so nothing is copied and either side may be null.
    if (a != b && IsSetup(a) && IsSetup(b))
        std::swap(graphData[a], graphData[b]);
}

void* sCONTROL_PARAM::GetGraph(EPluginSetup setup) const
{
    ZCParamGraphDataInterface* graph = GetGraphDataObject(setup);
    return graph ? graph->GetGraphData() : nullptr;
}

size_t sCONTROL_PARAM::GetGraphSize(EPluginSetup setup) const
{
    ZCParamGraphDataInterface* graph = GetGraphDataObject(setup);
    return graph ? graph->GetGraphSize() : 0;
}

size_t sCONTROL_PARAM::GetGraphSizeInBytes(EPluginSetup setup) const
{
    ZCParamGraphDataInterface* graph = GetGraphDataObject(setup);
    return graph ? graph->GetGraphSizeInBytes() : 0;
}

void sCONTROL_PARAM::ResizeGraph(unsigned size)
{
    for (ZCParamGraphDataInterface* graph : graphData)
        if (graph != nullptr)
            graph->ResizeGraph(size);
}

// Makes the target equal to the source for the per-setup values, including their absence: where
// the source has no graph or extension data, the target's is deleted. The sub-view binding is not
// copied.
void sCONTROL_PARAM::CopySetup(EPluginSetup from, EPluginSetup to)
{
    if (!IsSetup(from) || !IsSetup(to) || from == to)
        return;
    state[to] = state[from];
    realWorld[to] = realWorld[from];
    disabled[to] = disabled[from];
    if (graphData[from] != nullptr)
        SetGraphDataObject(to, *graphData[from]);
    else
        ClearGraphDataObject(to);
    ZCParamExtension::Data* source = extensionData[from];
    if (source == nullptr)
        SetParamExtensionData(to, nullptr);
    else if (extensionData[to] != nullptr)
        source->CopyContent(extensionData[to]);
    else
        extensionData[to] = source->CreateCopy();
}

int sCONTROL_PARAM::SanityTests() const
{
    if (!flags.IsSet(kPositiveTextEntryToNegative))
        return 0;
    // Only the two ends are tested: a range of -60 to 0 passes, and -60 to 6 fails because of its
    // upper end.
    if (scaleKind == kDiscrete || Scale(0) > 0 || Scale(1000) > 0)
        return -1;
    return 0;
}

} // namespace zxZefraV9_7
