// sPresetControlData: one control's MIDI attachment as a preset keeps it, and its "Control" element.
#pragma once

#include "foundation/base/ZCFixedString.h"

#include <cstdint>

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
} // namespace XML

} // namespace zxZefraV9_7

struct sPresetControlData
{
    sPresetControlData() : m_MIDIChannel(0), m_MIDIEventType(0), m_MIDIControlID(0) {}

    // Fills a "Control" element: attribute "Name", then "MIDIChannel", "MIDIControlID" and
    // "MIDIEventType" (the event type's name). Returns the element.
    zxZefraV9_7::XML::CXMLElement* WriteToXML(zxZefraV9_7::XML::CXMLElement* element) const;
    // The three children in any order; others are ignored.
    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* element);

    bool operator==(const sPresetControlData& other) const;

    zxZefraV9_7::ZCFixedString<63> m_ControlName;
    int32_t m_MIDIChannel;
    int32_t m_MIDIEventType;
    int32_t m_MIDIControlID;
};
