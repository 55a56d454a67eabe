// ZCParamRegistrationData: a control's registration on a parameter: gestures, texts, image list, XML.
#include "framework/gui/controls/ZCParamRegistrationData.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/extensions/ZCParamExtensionImage.h"
#include "framework/gui/text/ZCStaticText.h"
#include "framework/model/interfaces/ZCParamGraphDataInterface.h"
#include "framework/model/params/sCONTROL_PARAM.h"

#include <cmath>
#include <cstdlib>
#include <string>

using zxZefraV9_7::sCONTROL_PARAM;
using zxZefraV9_7::ZCFixedString;
using zxZefraV9_7::ZCFixedStringBase;
using zxZefraV9_7::ZURect;
using zxZefraV9_7::XML::CXMLElement;

namespace
{

// The order in which the register types are written.
const ERegisterType kWriteOrder[] = {eRegNone,
                                     eRegFixedState,
                                     eRegMouseDown,
                                     eRegMouseUp,
                                     eRegMouseVertical,
                                     eRegMouseHorizontal,
                                     eRegMouseDrawVertical,
                                     eRegMouseDrawHorizontal,
                                     eRegMouseWheelVertical,
                                     eRegMouseWheelHorizontal,
                                     eRegRadioButton,
                                     eRegOptionReset,
                                     eRegReset,
                                     eRegOnOff,
                                     eRegSnap,
                                     eRegGraph,
                                     eRegPopUp,
                                     eRegPopUpRightButton,
                                     eRegVertices,
                                     eRegCyclic,
                                     eRegZoomX,
                                     eRegZoomY,
                                     eRegScrollX,
                                     eRegScrollY,
                                     eRegUser1,
                                     eRegUser2,
                                     eRegUser3,
                                     eRegUser4,
                                     eRegUser5,
                                     eRegUser6,
                                     eRegLoopStart,
                                     eRegLoopEnd,
                                     eRegDisplayOnly};

// Modifier names, in the order they are searched for and written.
const struct
{
    // The reader looks for these names as substrings of the attribute and stops at the first hit,
    // so the table order decides when a text holds several.
    const char* name;
    ZEModifier modifier;
} kModifierNames[] = {
    {"Alt", eModAlt}, {"Secondary", eModSecondary}, {"Shift", eModShift}, {"Primary", eModPrimary}};

// Leaves value untouched and returns false when the attribute is missing, does not start with a
// number, or is infinite or not a number. Text after the number is ignored, so "500 x" reads as
// 500.
bool ReadDouble(const CXMLElement* element, const char* name, double& value)
{
    std::string text;
    if (!element->GetAttrib(name, text))
        return false;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

} // namespace

// The other constructors delegate here, so they start from an object that owns nothing and has no
// parameter.
ZCParamRegistrationData::ZCParamRegistrationData()
    : m_LabelWin(nullptr), m_UnitsWin(nullptr), m_ValueWin(nullptr), m_SpecificData(nullptr)
{
    MemberDefaults();
}

ZCParamRegistrationData::ZCParamRegistrationData(cALGORITHM* algorithm, unsigned long index,
                                                 bool updateGraphics, const ZCRegisterInfo& info)
    : ZCParamRegistrationData()
{
    m_Algorithm = algorithm;
    m_RegisterInfo = info;
    // This comes last because it fetches the parameter's states through m_Algorithm, which must be
    // set by then.
    SetRegisteredParam(index, updateGraphics);
}

// Registers by array name only. The index stays kUnbound, so IsBound is false and the parameter
// calls give their empty results until SetRegisteredParam supplies an index.
ZCParamRegistrationData::ZCParamRegistrationData(cALGORITHM* algorithm, const ZCFixedString<127>& arrayName,
                                                 bool updateGraphics, const ZCRegisterInfo& info)
    : ZCParamRegistrationData()
{
    m_Algorithm = algorithm;
    m_RegisterInfo = info;
    m_UpdateGraphics = updateGraphics;
    m_ParamArrayName = arrayName;
    m_IsParamArray = true;
}

ZCParamRegistrationData::ZCParamRegistrationData(const ZCParamRegistrationData& other)
    : ZCParamRegistrationData()
{
    // CopyFrom overwrites the owned pointers without deleting them, which is right here because
    // the delegated constructor left them null.
    CopyFrom(other);
}

ZCParamRegistrationData& ZCParamRegistrationData::operator=(const ZCParamRegistrationData& other)
{
    // Without this test a self-assignment would delete the windows and the extension it is about
    // to copy.
    if (this != &other)
    {
        DeleteOwned();
        CopyFrom(other);
    }
    return *this;
}

ZCParamRegistrationData::~ZCParamRegistrationData()
{
    DeleteOwned();
}

// Nulls the owned pointers without deleting them, so it may run only on an object that owns
// nothing yet. The states start at -1, which lies outside the 0 to 1000 range that Clamp allows.
void ZCParamRegistrationData::MemberDefaults()
{
    m_Algorithm = nullptr;
    m_RequestedState = -1;
    m_InitialState = -1;
    m_ParamIndex = kUnbound;
    m_UpdateGraphics = false;
    m_FixedState = -1;
    m_BitmapWin = ZURect<short>();
    m_RegisterInfo.clear();
    m_ParamArrayName.clear();
    m_IsParamArray = false;
    m_LabelWin = m_UnitsWin = m_ValueWin = nullptr;
    m_SpecificData = nullptr;
    m_HasGraphWin = false;
}

// The text windows and the extension are copied deeply, since each registration deletes its own;
// the algorithm pointer is shared and never deleted here. Whatever this object owned must be
// released before the call, as operator= does.
void ZCParamRegistrationData::CopyFrom(const ZCParamRegistrationData& other)
{
    m_Algorithm = other.m_Algorithm;
    m_RequestedState = other.m_RequestedState;
    m_InitialState = other.m_InitialState;
    m_ParamIndex = other.m_ParamIndex;
    m_UpdateGraphics = other.m_UpdateGraphics;
    m_FixedState = other.m_FixedState;
    m_BitmapWin = other.m_BitmapWin;
    m_RegisterInfo = other.m_RegisterInfo;
    m_ParamArrayName = other.m_ParamArrayName;
    m_IsParamArray = other.m_IsParamArray;
    m_LabelWin = other.m_LabelWin ? new ZCStaticText(*other.m_LabelWin) : nullptr;
    m_UnitsWin = other.m_UnitsWin ? new ZCStaticText(*other.m_UnitsWin) : nullptr;
    m_ValueWin = other.m_ValueWin ? new ZCStaticText(*other.m_ValueWin) : nullptr;
    // Only the extension's base type is known here, so the object makes its own copy.
    m_SpecificData = other.m_SpecificData ? other.m_SpecificData->CreateCopy() : nullptr;
    m_HasGraphWin = other.m_HasGraphWin;
}

void ZCParamRegistrationData::DeleteOwned()
{
    delete m_LabelWin;
    delete m_UnitsWin;
    delete m_ValueWin;
    delete m_SpecificData;
    // Nulling the pointers makes a second call harmless and leaves the object ready for CopyFrom.
    m_LabelWin = m_UnitsWin = m_ValueWin = nullptr;
    m_SpecificData = nullptr;
}

// The gate in front of the calls into the algorithm. It is worked out on every call and not
// stored, so a change in the algorithm's parameter count takes effect at once. The null test has
// to come first.
bool ZCParamRegistrationData::IsBound() const
{
    return m_Algorithm != nullptr && m_ParamIndex != kUnbound && m_ParamIndex < m_Algorithm->GetNumParams();
}

// The index is stored even when it is out of range; the registration then counts as unbound, and
// the initial and requested states keep their earlier values.
void ZCParamRegistrationData::SetRegisteredParam(unsigned long index, bool updateGraphics)
{
    m_ParamIndex = index;
    m_UpdateGraphics = updateGraphics;
    if (IsBound())
    {
        m_InitialState = m_Algorithm->GetParamInitialState(index);
        m_RequestedState = m_Algorithm->GetParamState(index);
    }
}

// Drops only the array name and its flag; a parameter index set earlier stays in force.
void ZCParamRegistrationData::RemoveParamArrayRegData()
{
    m_ParamArrayName.clear();
    m_IsParamArray = false;
}

void ZCParamRegistrationData::SetRegisterFlag(ERegisterType type, bool on)
{
    // A type outside the enumeration is ignored, which keeps Bit from being asked for a position
    // that does not exist.
    if (type >= 0 && type < eNumRegisterTypes)
        m_RegisterInfo.m_Types.SetBits(ZCRegisterInfo::Bit(type), on);
}

bool ZCParamRegistrationData::GetRegisterFlag(ERegisterType type) const
{
    return type >= 0 && type < eNumRegisterTypes && m_RegisterInfo.m_Types.IsSet(ZCRegisterInfo::Bit(type));
}

void ZCParamRegistrationData::SetRegisterModifier(ZEModifier modifier, bool on)
{
    // The modifier indexes an array, so the range test prevents a write outside it; an invalid one
    // is ignored.
    if (modifier >= 0 && modifier < eNumModifiers)
        m_RegisterInfo.m_Modifiers[modifier] = on;
}

bool ZCParamRegistrationData::GetRegisterModifier(ZEModifier modifier) const
{
    return modifier >= 0 && modifier < eNumModifiers && m_RegisterInfo.m_Modifiers[modifier];
}

bool ZCParamRegistrationData::IsRegisteredToType(ERegisterType type, const bool* modifiers) const
{
    // Null modifiers mean that the modifier keys do not matter, and the type flag alone decides.
    return GetRegisterFlag(type) && (!modifiers || m_RegisterInfo.CompareParamModifiers(modifiers));
}

// States run from 0 to 1000: -5 becomes 0 and 1200 becomes 1000. A value that is not a number
// fails both comparisons and passes through unchanged.
double ZCParamRegistrationData::Clamp(double state)
{
    return state < 0 ? 0 : (state > 1000 ? 1000 : state);
}

// The common last step of the setters. A registration of the fixed-state type replaces whatever
// was requested: with a fixed state of 500, SetParamValue(250) still asks the algorithm for 500.
ZCParamRegistrationData::BUFFER_HEADER* ZCParamRegistrationData::UpdateParamValue()
{
    if (!IsBound())
        return nullptr;
    if (GetRegisterFlag(eRegFixedState))
        m_RequestedState = m_FixedState;
    return m_Algorithm->UpdateParamRequestState(m_ParamIndex, m_RequestedState);
}

ZCParamRegistrationData::BUFFER_HEADER*
ZCParamRegistrationData::SetParamValue(double state, ERegisterType type, const bool* modifiers)
{
    // eRegNone means a direct set and skips both the type and the modifier test; any other type
    // must be registered.
    if (!IsBound() || (type != eRegNone && !IsRegisteredToType(type, modifiers)))
        return nullptr;
    m_RequestedState = Clamp(state);
    return UpdateParamValue();
}

// Moves from the algorithm's present state, not from m_RequestedState, so changes made elsewhere
// are taken into account. Unlike SetParamValue it gives eRegNone no exemption from the
// registration test.
ZCParamRegistrationData::BUFFER_HEADER*
ZCParamRegistrationData::OffsetParamValue(double delta, ERegisterType type, const bool* modifiers)
{
    if (!IsBound() || !IsRegisteredToType(type, modifiers) || !std::isfinite(delta))
        return nullptr;
    double state = m_Algorithm->GetParamState(m_ParamIndex);
    const int32_t states = m_Algorithm->GetParamNumStates(m_ParamIndex);
    switch (type)
    {
    case eRegMouseVertical:
    case eRegMouseHorizontal:
    case eRegMouseDrawHorizontal:
    case eRegZoomX:
    case eRegZoomY:
    case eRegScrollX:
    case eRegScrollY:
        state += delta;
        // A discrete parameter's states are numbered from 0, so the last one is states - 1: with 4
        // states, state 2 and a delta of 5 the sum 7 is cut to 3.
        if (IsActiveControllerParameterDiscrete())
            state = state < 0 ? 0 : (state > states - 1 ? states - 1 : state);
        break;
    // A click cycles forward through the states: with 3 states, state 2 and a delta of 1 give 3 %
    // 3 = 0. The cast drops any fraction, as the remainder needs whole numbers.
    case eRegMouseDown:
    case eRegMouseUp:
        // A parameter without states has nowhere to cycle to.
        if (states > 0)
            state = static_cast<double>(static_cast<long long>(delta + state) % states);
        break;
    // Types without a case keep the present state, which is then requested again.
    default:
        break;
    }
    m_RequestedState = Clamp(state);
    // A parameter with the drag flag is only dragged here and yields no buffer; FinishDragParam
    // makes the regular request when the gesture ends. This path does not pass through
    // UpdateParamValue, so a fixed state has no effect on it.
    if (m_Algorithm->GetParamFlags(m_ParamIndex).IsSet(sCONTROL_PARAM::kDrag))
    {
        m_Algorithm->DragParam(m_ParamIndex, m_RequestedState);
        return nullptr;
    }
    return UpdateParamValue();
}

// The algorithm works out how far the next different state is, and that offset is added to the
// present state. The sum is not clamped here.
ZCParamRegistrationData::BUFFER_HEADER*
ZCParamRegistrationData::OffsetParamValueToNextDifferentValue(double delta, ERegisterType type,
                                                              const bool* modifiers)
{
    if (!IsBound() || (type != eRegNone && !IsRegisteredToType(type, modifiers)))
        return nullptr;
    m_RequestedState = m_Algorithm->GetParamState(m_ParamIndex) + OffsetToNextDifferentState(delta);
    return UpdateParamValue();
}

double ZCParamRegistrationData::OffsetToNextDifferentState(double delta) const
{
    return IsBound() ? m_Algorithm->OffsetToNextDifferentState(m_ParamIndex, delta) : 0;
}

// Ends what OffsetParamValue began: the state reached by dragging is now requested as a regular
// update. For parameters without the drag flag there is nothing left to do, since their offsets
// were requested at once.
ZCParamRegistrationData::BUFFER_HEADER* ZCParamRegistrationData::FinishDragParam()
{
    if (!IsBound() || !m_Algorithm->GetParamFlags(m_ParamIndex).IsSet(sCONTROL_PARAM::kDrag))
        return nullptr;
    return m_Algorithm->UpdateParamRequestState(m_ParamIndex, m_Algorithm->GetParamState(m_ParamIndex));
}

// Goes straight to the algorithm, so neither the register types nor a fixed state matter, and
// m_RequestedState keeps its old value.
ZCParamRegistrationData::BUFFER_HEADER* ZCParamRegistrationData::Reset()
{
    if (!IsBound())
        return nullptr;
    return m_Algorithm->UpdateParamRequestState(m_ParamIndex,
                                                Clamp(m_Algorithm->GetParamResetState(m_ParamIndex)));
}

// No register type is tested here or in Release, so the caller decides which gestures count.
void ZCParamRegistrationData::Touch() const
{
    if (IsBound())
        m_Algorithm->Touch(m_ParamIndex);
}

void ZCParamRegistrationData::Release() const
{
    if (IsBound())
        m_Algorithm->Release(m_ParamIndex);
}

// The algorithm's present state, which can differ from the state last requested. An unbound
// registration gives 0, the same as a parameter that stands at 0.
double ZCParamRegistrationData::GetValue() const
{
    return IsBound() ? m_Algorithm->GetParamState(m_ParamIndex) : 0;
}

int32_t ZCParamRegistrationData::GetNumStates() const
{
    return IsBound() ? m_Algorithm->GetParamNumStates(m_ParamIndex) : 0;
}

// The text is cleared when there is no parameter, so the caller's buffer does not keep an earlier
// value.
void ZCParamRegistrationData::TranslateValue(double state, ZCFixedStringBase& text) const
{
    if (IsBound())
        m_Algorithm->TranslateParam(m_ParamIndex, state, text);
    else
        text.clear();
}

double ZCParamRegistrationData::StateToRealWorld(double state) const
{
    return IsBound() ? m_Algorithm->StateToRealWorld(m_ParamIndex, state) : 0;
}

double ZCParamRegistrationData::RealWorldToState(double value) const
{
    return IsBound() ? m_Algorithm->RealWorldToState(m_ParamIndex, value) : 0;
}

// Either flag alone is enough to rule out saving, and an unbound registration is not savable.
bool ZCParamRegistrationData::IsParamSavable() const
{
    return IsBound() && !m_Algorithm->GetParamFlags(m_ParamIndex)
                             .IsAnySet(sCONTROL_PARAM::kDontSaveToPreset | sCONTROL_PARAM::kDisplayOnlyParam);
}

// Parameter type 0 counts as discrete. OffsetParamValue uses this to limit the state, and
// GetParamCurrentImage to derive an index from the value.
bool ZCParamRegistrationData::IsActiveControllerParameterDiscrete() const
{
    return IsBound() && m_Algorithm->GetParamType(m_ParamIndex) == 0;
}

double ZCParamRegistrationData::GetActiveControllerParameterStateStep() const
{
    return IsBound() ? m_Algorithm->GetStateStep(m_ParamIndex) : 0;
}

// Without a parameter the step becomes 0 and is not passed back unchanged, so mouse movement adds
// nothing.
double ZCParamRegistrationData::UpdateMouseDeltaStep(double step) const
{
    return IsBound() ? m_Algorithm->UpdateMouseDeltaStep(m_ParamIndex, step) : 0;
}

void ZCParamRegistrationData::SetRefresh() const
{
    if (IsBound())
        m_Algorithm->SetParamToUpdateFlag(m_ParamIndex, 3);
}

void ZCParamRegistrationData::GetRegisteredParamName(ZCFixedStringBase& name) const
{
    if (IsBound())
        name = m_Algorithm->GetParamName(m_ParamIndex).c_str();
    else
        name.clear();
}

// Takes ownership of the window and deletes the one it replaces. Setting the same pointer again
// must not delete it, hence the test; null just removes the window. SetUnitsWin, SetValueWin and
// SetSpecificData follow the same rule.
void ZCParamRegistrationData::SetLabelWin(ZCStaticText* window)
{
    if (window != m_LabelWin)
        delete m_LabelWin;
    m_LabelWin = window;
}

void ZCParamRegistrationData::SetUnitsWin(ZCStaticText* window)
{
    if (window != m_UnitsWin)
        delete m_UnitsWin;
    m_UnitsWin = window;
}

void ZCParamRegistrationData::SetValueWin(ZCStaticText* window)
{
    if (window != m_ValueWin)
        delete m_ValueWin;
    m_ValueWin = window;
}

// Shared by the three text updates, which differ only in the window and the algorithm's text
// method. With no window or no parameter it returns early, so a window keeps the text it has.
void ZCParamRegistrationData::UpdateText(ZCStaticText* window,
                                         void (cALGORITHM::*text)(unsigned long, ZCFixedStringBase&)
                                             const) const
{
    if (!window || !IsBound())
        return;
    ZCFixedString<127> shown;
    (m_Algorithm->*text)(m_ParamIndex, shown);
    window->SetText(shown.c_str());
}

void ZCParamRegistrationData::UpdateLabel()
{
    UpdateText(m_LabelWin, &cALGORITHM::GetParamLabelString);
}

void ZCParamRegistrationData::UpdateUnits()
{
    UpdateText(m_UnitsWin, &cALGORITHM::GetParamUnitsString);
}

void ZCParamRegistrationData::UpdateValue()
{
    UpdateText(m_ValueWin, &cALGORITHM::GetParamValueString);
}

void ZCParamRegistrationData::SetSpecificData(zxZefraV9_7::ZCParamExtension* data)
{
    if (data != m_SpecificData)
        delete m_SpecificData;
    m_SpecificData = data;
}

zxZefraV9_7::CZXImageDisplayer* ZCParamRegistrationData::GetParamCurrentImage() const
{
    // The cast gives null both when there is no extension and when it is of another kind, so one
    // test covers the two cases.
    const auto* images = dynamic_cast<const zxZefraV9_7::ZCParamExtensionImage*>(m_SpecificData);
    if (!images || !IsBound())
        return nullptr;
    int index = -1, subIndex = -1;
    m_Algorithm->GetParamCurrentImageIndex(m_ParamIndex, index, subIndex);
    // When the algorithm names no image, a discrete parameter's real value serves as the index:
    // 2.7 gives image 2, and 0 or less gives image 0.
    if (index == -1 && IsActiveControllerParameterDiscrete())
    {
        const double value = m_Algorithm->GetParamRealWorld(m_ParamIndex);
        // The upper bound keeps the cast within int, since converting a larger double is
        // undefined; a value that is not a number fails the comparison and gives 0.
        index = value > 0 && value < 2147483647.0 ? static_cast<int>(value) : 0;
    }
    // A negative index would turn into a huge unsigned one below. This also ends the search for a
    // parameter that is not discrete and has no image index.
    if (index < 0)
        return nullptr;
    return images->GetImagePtr(static_cast<uint64_t>(index),
                               subIndex < 0 ? 0 : static_cast<uint64_t>(subIndex));
}

ZCParamGraphDataInterface* ZCParamRegistrationData::GetGraphDataFromParam() const
{
    // m_HasGraphWin is set when ReadFromXML finds a graph window for the parameter, so graph data
    // is not handed out merely because the parameter has some.
    return m_HasGraphWin && IsBound() ? m_Algorithm->GetParamGraphData(m_ParamIndex) : nullptr;
}

// Takes over the looks of another registration and leaves the algorithm, parameter, types,
// modifiers and states alone. Windows or images the other one lacks stay as they are, while the
// bitmap rectangle is always replaced.
void ZCParamRegistrationData::UpdateDataForSkinChange(const ZCParamRegistrationData& other)
{
    m_BitmapWin = other.m_BitmapWin;
    if (other.m_LabelWin)
    {
        SetLabelWin(new ZCStaticText(*other.m_LabelWin));
        // The copied window carries the other registration's text, so it is filled again from this
        // registration's parameter.
        UpdateLabel();
    }
    if (other.m_UnitsWin)
    {
        // Kept apart from SetUnitsWin: a skin change does not touch the fixed state.
        delete m_UnitsWin;
        m_UnitsWin = new ZCStaticText(*other.m_UnitsWin);
        UpdateUnits();
    }
    if (other.m_ValueWin)
    {
        SetValueWin(new ZCStaticText(*other.m_ValueWin));
        UpdateValue();
    }
    if (other.m_SpecificData)
        SetSpecificData(other.m_SpecificData->CreateCopy());
}

// Adds to what is already there: type flags and modifiers are only switched on, never off. The
// parameter should be bound beforehand, because the texts are fetched while reading and a graph
// window is skipped without one.
void ZCParamRegistrationData::ReadFromXML(const CXMLElement* element,
                                          zxZefraV9_7::ZTResContainerType& container,
                                          const ZURect<short>& controlRect,
                                          zxOGL::Draw::ZCNonSharedTexturesMaster* master)
{
    if (!element)
        return;
    for (const CXMLElement* child : element->GetSubElements())
    {
        const ZCFixedString<31>& name = child->GetName();
        if (name == "RegisterType")
        {
            const int type = ZCRegisterInfo::TypeFromName(child->GetText().c_str());
            // An unknown name sets no flag, though the element's modifiers are still read.
            if (type >= 0)
                SetRegisterFlag(static_cast<ERegisterType>(type), true);
            // If the State attribute is missing or unreadable, the fixed state keeps its earlier
            // value.
            if (type == eRegFixedState)
                ReadDouble(child, "State", m_FixedState);
            std::string modifiers;
            if (child->GetAttrib("Modifiers", modifiers))
                for (const auto& entry : kModifierNames)
                    if (modifiers.find(entry.name) != std::string::npos)
                    {
                        // Modifiers belong to the whole registration and not to the one type whose
                        // element names them.
                        m_RegisterInfo.m_Modifiers[entry.modifier] = true;
                        break;
                    }
        }
        else if (name == "TextWin")
        {
            ZCFixedString<31> type;
            child->GetAttrib("Type", type);
            ZCStaticText* window = new ZCStaticText(container, master);
            // Set before reading, so that a window without a rectangle of its own covers the
            // control. WriteToXML relies on this when it leaves such a rectangle out.
            window->SetDrawableRect(controlRect);
            window->ReadFromXML(child);
            if (type == "Value")
            {
                // The registration owns the window from here on; a window of an unknown type is
                // deleted at the end of the chain.
                SetValueWin(window);
                UpdateValue();
            }
            else if (type == "Units")
            {
                // The units window keeps the fixed state a "FixedState" type gave.
                SetUnitsWin(window);
                UpdateUnits();
            }
            else if (type == "Label")
            {
                ZURect<short> rect = window->GetDrawableRect();
                // A label without a rectangle of its own would cover the control, so it moves up
                // by one height: a control from 100 to 120 gets its label from 80 to 100. The
                // height must be taken before either edge changes.
                if (rect == controlRect)
                {
                    const short height = static_cast<short>(rect.bottom - rect.top);
                    rect.bottom = rect.top;
                    rect.top = static_cast<short>(rect.top - height);
                    window->SetDrawableRect(rect);
                }
                SetLabelWin(window);
                UpdateLabel();
            }
            else
                delete window;
        }
        else if (name == "ParamDependantGraphWin")
        {
            // The graph settings are read into the algorithm's own graph data; the registration
            // keeps only the flag that it has a graph window.
            if (IsBound())
                if (ZCParamGraphDataInterface* graph = m_Algorithm->GetParamGraphData(m_ParamIndex))
                {
                    graph->ReadFromXML(child);
                    m_HasGraphWin = true;
                }
        }
        else if (name == "BitmapWin")
            ReadFromXML_BitmapWin(child, controlRect, container, master);
    }
}

void ZCParamRegistrationData::ReadFromXML_BitmapWin(const CXMLElement* element,
                                                    const ZURect<short>& controlRect,
                                                    zxZefraV9_7::ZTResContainerType& container,
                                                    zxOGL::Draw::ZCNonSharedTexturesMaster* master)
{
    ZCFixedString<31> type;
    if (!element || !element->GetAttrib("Type", type) || type != "AlgBitmap")
        return;
    // The control's rectangle is the default and must be set before the loop, where a PositionRect
    // may replace it.
    m_BitmapWin = controlRect;
    for (const CXMLElement* child : element->GetSubElements())
    {
        if (child->GetName() == "ImageList")
        {
            auto* images = new zxZefraV9_7::ZCParamExtensionImage(container, master);
            images->ReadFromXML(child);
            // Passes ownership on, so if there are several image lists the last one stays.
            SetSpecificData(images);
        }
        else if (child->GetName() == "PositionRect")
            zxZefraV9_7::XML::ReadFromXML_ZURect(child, m_BitmapWin);
    }
}

// Builds child elements in the order types, text windows, bitmap. An unbound registration is
// written with an empty name.
void ZCParamRegistrationData::WriteToXML(CXMLElement* element, const ZURect<short>& controlRect) const
{
    if (!element)
        return;
    ZCFixedString<127> paramName;
    GetRegisteredParamName(paramName);
    element->SetAttrib("Name", paramName.c_str());
    element->SetAttrib("UpdateGraphics", m_UpdateGraphics ? "true" : "false");
    std::vector<CXMLElement*> types;
    // Going through the fixed table makes the output order independent of the order in which the
    // flags were set.
    for (ERegisterType type : kWriteOrder)
        if (GetRegisterFlag(type))
        {
            CXMLElement* child = new CXMLElement("RegisterType", ZCRegisterInfo::TypeName(type));
            // Written under the name the reader takes.
            if (type == eRegFixedState)
                child->AddAttrib("State", std::to_string(m_FixedState));
            element->push_back(child);
            // The parent element holds the child; this list only remembers it, so that the
            // modifiers can be added further down.
            types.push_back(child);
        }
    std::string modifiers;
    // Alt and Shift together give "Alt, Shift"; the separator goes in only once there is text in
    // front of it.
    for (const auto& entry : kModifierNames)
        if (m_RegisterInfo.m_Modifiers[entry.modifier])
            modifiers += (modifiers.empty() ? "" : ", ") + std::string(entry.name);
    if (!modifiers.empty())
        for (CXMLElement* child : types)
            child->SetAttrib("Modifiers", modifiers);
    const struct
    {
        const ZCStaticText* window;
        const char* type;
    } windows[] = {{m_LabelWin, "Label"}, {m_UnitsWin, "Units"}, {m_ValueWin, "Value"}};
    for (const auto& entry : windows)
    {
        if (!entry.window)
            continue;
        CXMLElement* child = new CXMLElement("TextWin");
        entry.window->WriteToXML(child);
        child->SetAttrib("Type", entry.type);
        // A rectangle equal to the control's is the reader's default and is left out. A label the
        // reader moved above the control differs from it, so its rectangle is written.
        if (entry.window->GetDrawableRect() == controlRect)
        {
            auto& subs = child->GetSubElements();
            for (auto it = subs.begin(); it != subs.end(); ++it)
                if ((*it)->GetName() == "PositionRect")
                {
                    // The list holds plain pointers, so the element is deleted before its entry
                    // goes. The erase invalidates the iterator, and the loop must end right after
                    // it.
                    delete *it;
                    subs.erase(it);
                    break;
                }
        }
        element->push_back(child);
    }
    WriteToXML_BitmapWin(element);
}

// Writes nothing unless the extension is an image list; the "AlgBitmap" type is the one
// ReadFromXML_BitmapWin accepts.
void ZCParamRegistrationData::WriteToXML_BitmapWin(CXMLElement* element) const
{
    const auto* images = dynamic_cast<const zxZefraV9_7::ZCParamExtensionImage*>(m_SpecificData);
    if (!element || !images)
        return;
    CXMLElement* bitmap = new CXMLElement("BitmapWin");
    bitmap->AddAttrib("Type", "AlgBitmap");
    CXMLElement* list = new CXMLElement("ImageList");
    images->WriteToXML(list);
    bitmap->push_back(list);
    element->push_back(bitmap);
}
