// Meter with clip light.
#include "framework/model/extensions/ZCParamExtensionMeterWithClip.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/tree/ZUXMLSubElements.h"
#include "foundation/xml/values/ZUXMLValues.h"

#include <ios>

namespace zxZefraV9_7
{

// Adds a latching over-level flag to the base meter. Every SetValue goes through the base first
// and then through CheckForClipping, which sets m_Clipped once and leaves it set until ResetClip.
// The level starts at 1.0 and travels in XML as ClipLevel inside a Clip element.
ZCParamExtensionMeterWithClip::ZCParamExtensionMeterWithClip(ZTResContainerType& container,
                                                             zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : ZCParamExtensionMeter(container, master), m_Clipped(0), m_ClipLevel(1.0)
{
    m_HasClipLight = true;
}

ZCParamExtension* ZCParamExtensionMeterWithClip::CreateCopy() const
{
    return new ZCParamExtensionMeterWithClip(*this);
}

void ZCParamExtensionMeterWithClip::SetValue(double value)
{
    ZCParamExtensionMeter::SetValue(value);
    // Tests what the base call left in m_StateValue, not the argument, so the base call has to
    // come first.
    CheckForClipping(m_StateValue);
}

void ZCParamExtensionMeterWithClip::CheckForClipping(double value)
{
    // While the flag is set, further overs do not mark the meter for refresh again.
    if (m_Clipped == 0 && IsValueOverClipLevel(value))
    {
        m_Clipped = 1;
        m_Refresh = 1;
    }
}

void ZCParamExtensionMeterWithClip::ResetClip()
{
    m_Clipped = 0;
    // With a level of 1.0 this is 0.999, which no longer passes the >= test, so the next SetValue
    // decides afresh.
    const double under = m_ClipLevel * 0.999;
    if (m_DisplayInControlSurface)
        for (double& held : m_HeldValue)
            if (held >= m_ClipLevel)
                held = under;
    if (m_StateValue >= m_ClipLevel)
        m_StateValue = under;
    m_Refresh = 1;
}

void ZCParamExtensionMeterWithClip::WriteClipToXML(XML::CXMLElement* element) const
{
    XML::CXMLElement* clip = new XML::CXMLElement("Clip");
    clip->push_back(new XML::CXMLElement("ClipLevel", m_ClipLevel, std::fixed));
    element->push_back(clip);
}

void ZCParamExtensionMeterWithClip::ReadClipFromXML(const XML::CXMLElement* element)
{
    // If either element is absent, m_ClipLevel keeps its present value.
    if (const XML::CXMLElement* clip = XML::SubElement(element, "Clip"))
        if (const XML::CXMLElement* level = XML::SubElement(clip, "ClipLevel"))
            XML::ReadFromXML_Float(level, m_ClipLevel);
}

} // namespace zxZefraV9_7
