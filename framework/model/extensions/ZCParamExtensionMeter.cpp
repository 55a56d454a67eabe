// Meter extension: values, hold, peak, ballistics and its XML.
#include "framework/model/extensions/ZCParamExtensionMeter.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/tree/ZUXMLSubElements.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/dsp/filters/ZUFilterPrimitives.h"
#include "framework/model/extensions/ZUMeterTicks.h"
#include "pluginapi/ZefraMeterInfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ios>

namespace zxZefraV9_7
{

namespace
{

// Carries meter values from the process to two readers, the GUI and the control surface.
// SetValueFromProcess filters and scales a value, SetValue spreads it to the state, the peak and
// the held values, and GetValue hands out what was held since that reader's last call, smoothed
// for the GUI. Subclasses change the direction of the meter by overriding Hold and IsLegalValue.
// Configuration comes from ReadFromXML, after which FinishCreate must put the running values at
// the origin.
const char* const kMeterTypeNames[] = {"Input",        "Output",   "CompLim_Gain",
                                       "ExpGate_Gain", "Analysis", "Other"};
// The position in these tables is the number stored in the members, both when reading and when
// writing, so reordering the names would change the meaning of stored values.
const char* const kOrientationNames[] = {"BottomLeft", "TopRight", "Center"};

template <size_t N>
void ReadNamed(const XML::CXMLElement* element, const char* const (&names)[N], int32_t& out)
{
    if (element == nullptr)
        return;
    // Text that matches no name leaves the current value in place.
    for (size_t i = 0; i < N; ++i)
        if (element->GetText() == names[i])
        {
            out = static_cast<int32_t>(i);
            return;
        }
}

void ReadNumber(const XML::CXMLElement* parent, const char* name, double& out)
{
    if (const XML::CXMLElement* element = XML::SubElement(parent, name))
        XML::ReadFromXML_Float(element, out);
}

XML::CXMLElement* Fixed(const char* name, double value)
{
    return new XML::CXMLElement(name, value, std::fixed);
}

const char* NameOf(const char* const* names, size_t count, int32_t index)
{
    // A number outside the table is written as the last name: meter type 9 becomes "Other".
    return index >= 0 && static_cast<size_t>(index) < count ? names[index] : names[count - 1];
}

} // namespace

ZCParamExtensionMeter::ZCParamExtensionMeter(ZTResContainerType& container,
                                             zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : ZCParamExtension(container, master), m_MeterType(kOther), m_Orientation(kBottomLeft),
      m_DisplayInControlSurface(false), m_OrderInControlSurface(0), m_HasClipLight(false),
      m_StateValue(0), m_HeldValue{0, 0}, m_ResetOnRead(false), m_NativeReadResetValue(-1.0),
      m_DSPReadResetValue(0), m_Refresh(1), m_DSPOffset(0xFFFFFFFFu), m_Peak(0), m_Multiplier(1.0),
      m_RangeMin(0), m_RangeMax(1.0), m_RangeOrigin(0), m_SmoothValue(0), m_LastSmoothTime(0),
      m_AttackCoef(0), m_ReleaseCoef(0.95), m_MirroredBallistics(false)
{
}

ZCParamExtension* ZCParamExtensionMeter::CreateCopy() const
{
    return new ZCParamExtensionMeter(*this);
}

void ZCParamExtensionMeter::GetMeterInfo(ZefraMeterInfo& info) const
{
    // The extension holds no index of its own, so -1 is reported.
    info.fIndex = -1;
    info.fMeterType = m_MeterType;
    info.fOrientation = m_Orientation;
    info.fHasClip = m_HasClipLight ? 1 : 0;
    info.fDisplayInControlSurface = m_DisplayInControlSurface ? 1 : 0;
    info.fOrderInControlSurface = static_cast<int32_t>(m_OrderInControlSurface);
}

void ZCParamExtensionMeter::SetValue(double value)
{
    // The flag is only raised here; an unchanged value must not lower it, because a fade may still
    // be running. ClearRefresh lowers it.
    if (value != m_StateValue)
        m_Refresh = 1;
    m_StateValue = value;
    SetPeakValue(value);
    Hold(m_HeldValue[kMeterCallerGUI], value);
    // When the meter is not shown on the control surface, nothing reaches that slot.
    if (m_DisplayInControlSurface)
        Hold(m_HeldValue[kMeterCallerControlSurface], value);
}

void ZCParamExtensionMeter::Hold(double& held, double value) const
{
    held = std::max(held, value);
}

double ZCParamExtensionMeter::GetValue(EMeterCallerRef caller)
{
    const int index = caller == kMeterCallerControlSurface ? 1 : 0;
    // Each reader has its own slot, so one reading does not take a short peak away from the other.
    // If 0.2, 0.9 and 0.3 arrive between two reads of a basic meter, the read returns 0.9 and the
    // hold restarts at 0.3.
    double value = m_HeldValue[index];
    m_HeldValue[index] = m_StateValue;
    // The control surface gets the raw value; smoothing it as well would advance the single
    // smoothing state that belongs to the GUI.
    if (index == 1)
        return value;
    // Smooth applies its first coefficient to rising values. Swapping them makes the attack
    // coefficient govern the fall of a meter whose activity points downwards.
    if (m_MirroredBallistics)
        Smooth(value, m_ReleaseCoef, m_AttackCoef);
    else
        Smooth(value, m_AttackCoef, m_ReleaseCoef);
    return value;
}

void ZCParamExtensionMeter::SetValueFromProcess(double value)
{
    // The check comes before the multiplier, so the range limits are in unscaled units. A rejected
    // value leaves state, holds and peak as they were.
    if (IsLegalValue(value))
        SetValue(value * m_Multiplier);
}

void ZCParamExtensionMeter::SetPeakValue(double value)
{
    Hold(m_Peak, value);
}

bool ZCParamExtensionMeter::IsLegalValue(double value) const
{
    return !(value < m_RangeMin);
}

void ZCParamExtensionMeter::Smooth(double& value, double attackCoef, double releaseCoef)
{
    // Snapping within 1e-4 ends a fade that would otherwise only approach its target, and lets the
    // exact comparison in ClearRefresh succeed.
    if (std::fabs(value - m_SmoothValue) <= 1e-4)
    {
        m_SmoothValue = value;
        return;
    }
    const double now = ZUMeterTicksNow();
    const double coef = value > m_SmoothValue ? attackCoef : releaseCoef;
    const double dt = now - m_LastSmoothTime;
    m_LastSmoothTime = now;
    // The remaining distance shrinks by the coefficient once per tick: from 1.0 towards 0 with
    // 0.95 and 2 ticks, the factor is 0.9025 and so is the result. A coefficient of 0 jumps
    // straight to the target. Two reads within the same tick count as half a tick, since a power
    // of 0 would give 1 and no movement.
    const double factor = std::max(std::pow(coef, dt == 0 ? 0.5 : dt), 0.0);
    value = (m_SmoothValue - value) * factor + value;
    m_SmoothValue = value;
}

void ZCParamExtensionMeter::ResetPeak()
{
    // The peak returns to the origin rather than to the current value; the next SetValue moves it
    // again.
    m_Peak = m_RangeOrigin;
    m_Refresh = 1;
}

void ZCParamExtensionMeter::ClearRefresh()
{
    // Equality means that the GUI has been given the latest value and its fade has ended; until
    // then the flag stays up so that drawing goes on.
    if (m_SmoothValue == m_HeldValue[kMeterCallerGUI])
        m_Refresh = 0;
}

void ZCParamExtensionMeter::FinishCreate()
{
    // Belongs after ReadFromXML, which may change the origin. A held value left on the wrong side
    // would win over real values: a hold by minimum starting at 0 ignores 0.8.
    m_HeldValue[0] = m_HeldValue[1] = m_RangeOrigin;
    m_SmoothValue = m_RangeOrigin;
    m_StateValue = m_RangeOrigin;
    m_Peak = m_RangeOrigin;
}

void ZCParamExtensionMeter::SetAttackTimeMiliSec(double milliseconds)
{
    // Only the coefficient is kept, so the milliseconds cannot be read back from the meter.
    m_AttackCoef = msToDspCoef(milliseconds, 60);
}

void ZCParamExtensionMeter::SetReleaseTimeMiliSec(double milliseconds)
{
    m_ReleaseCoef = msToDspCoef(milliseconds, 60);
}

void ZCParamExtensionMeter::ReadFromXML(const XML::CXMLElement* element)
{
    if (element == nullptr)
        return;
    if (const XML::CXMLElement* description = XML::SubElement(element, "Description"))
    {
        ReadNamed(XML::SubElement(description, "Orientation"), kOrientationNames, m_Orientation);
        ReadNamed(XML::SubElement(description, "MeterType"), kMeterTypeNames, m_MeterType);
        if (const XML::CXMLElement* cs = XML::SubElement(description, "DisplayInControlSurface"))
        {
            // The element's presence alone turns the option on; its absence does not turn it off.
            m_DisplayInControlSurface = true;
            if (const XML::CXMLElement* order = XML::SubElement(cs, "OrderInControlSurface"))
                XML::ReadFromXML_Int(order, m_OrderInControlSurface);
        }
    }
    if (const XML::CXMLElement* dsp = XML::SubElement(element, "Dsp"))
    {
        for (const XML::CXMLElement* child : dsp->GetSubElements())
        {
            // Several elements may share this name, told apart by Type, so the loop visits all
            // children; one without a Type is skipped.
            if (child == nullptr || child->GetName() != "ReadResetVal")
                continue;
            ZCFixedString<31> type;
            if (!child->GetAttrib("Type", type))
                continue;
            m_ResetOnRead = true;
            if (type == "Native")
                XML::ReadFromXML_Float(child, m_NativeReadResetValue);
            else if (type == "DSP")
                XML::ReadFromXML_Float(child, m_DSPReadResetValue);
        }
        if (const XML::CXMLElement* offset = XML::SubElement(dsp, "StateOffset"))
            XML::ReadFromXML_Int(offset, m_DSPOffset);
        ReadNumber(dsp, "Multiplier", m_Multiplier);
    }
    if (const XML::CXMLElement* range = XML::SubElement(element, "Range"))
    {
        ReadNumber(range, "Min", m_RangeMin);
        ReadNumber(range, "Max", m_RangeMax);
        ReadNumber(range, "Origin", m_RangeOrigin);
    }
    if (const XML::CXMLElement* smoothing = XML::SubElement(element, "Smoothing"))
    {
        // Coefficients are read first, so a time in milliseconds wins when both are given.
        ReadNumber(smoothing, "AttackTimeCoeff", m_AttackCoef);
        ReadNumber(smoothing, "ReleaseTimeCoeff", m_ReleaseCoef);
        double ms = 0;
        if (const XML::CXMLElement* attack = XML::SubElement(smoothing, "AttackTimeMilisec"))
        {
            XML::ReadFromXML_Float(attack, ms);
            SetAttackTimeMiliSec(ms);
        }
        if (const XML::CXMLElement* release = XML::SubElement(smoothing, "ReleaseTimeMilisec"))
        {
            // Cleared so that the attack time cannot carry over into the release if the read
            // leaves the variable unset.
            ms = 0;
            XML::ReadFromXML_Float(release, ms);
            SetReleaseTimeMiliSec(ms);
        }
    }
    ReadClipFromXML(element);
}

void ZCParamExtensionMeter::WriteToXML(XML::CXMLElement* element) const
{
    if (element == nullptr)
        return;
    element->SetAttrib("Type", TypeName());

    XML::CXMLElement* description = new XML::CXMLElement("Description");
    description->push_back(new XML::CXMLElement("Orientation", NameOf(kOrientationNames, 3, m_Orientation)));
    description->push_back(new XML::CXMLElement("MeterType", NameOf(kMeterTypeNames, 6, m_MeterType)));
    // Written only when on, because the reader takes the mere presence of the element as true.
    if (m_DisplayInControlSurface)
    {
        XML::CXMLElement* cs = new XML::CXMLElement("DisplayInControlSurface");
        cs->push_back(new XML::CXMLElement("OrderInControlSurface",
                                           static_cast<unsigned int>(m_OrderInControlSurface)));
        description->push_back(cs);
    }
    element->push_back(description);

    XML::CXMLElement* smoothing = new XML::CXMLElement("Smoothing");
    // Attack and release are written as coefficients even if they were set as times, and
    // ReadFromXML takes them back without a conversion.
    smoothing->push_back(Fixed("AttackTimeCoeff", m_AttackCoef));
    smoothing->push_back(Fixed("ReleaseTimeCoeff", m_ReleaseCoef));
    element->push_back(smoothing);

    XML::CXMLElement* range = new XML::CXMLElement("Range");
    range->push_back(Fixed("Min", m_RangeMin));
    range->push_back(Fixed("Max", m_RangeMax));
    range->push_back(Fixed("Origin", m_RangeOrigin));
    element->push_back(range);

    XML::CXMLElement* dsp = new XML::CXMLElement("Dsp");
    // Both reset values use the same element name, so the Type attribute is needed for ReadFromXML
    // to assign them.
    XML::CXMLElement* native = Fixed("ReadResetVal", m_NativeReadResetValue);
    native->AddAttrib("Type", "Native");
    dsp->push_back(native);
    XML::CXMLElement* dspReset = Fixed("ReadResetVal", m_DSPReadResetValue);
    dspReset->AddAttrib("Type", "DSP");
    dsp->push_back(dspReset);
    dsp->push_back(new XML::CXMLElement("StateOffset", static_cast<unsigned int>(m_DSPOffset)));
    dsp->push_back(Fixed("Multiplier", m_Multiplier));
    element->push_back(dsp);

    WriteClipToXML(element);
}

} // namespace zxZefraV9_7
