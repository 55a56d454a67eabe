// ZCMIDIEvent: the MIDI event that triggers a command of the mapping: its message type, number,
// data-2 rule, channel and RPN/NRPN parameter number, checked, compared, shown and kept as XML.
#pragma once

#include <stdint.h>

#include <wx/string.h>

#include "foundation/base/ZCFixedString.h"

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}
} // namespace zxZefraV9_7

class ZCMIDIEvent
{
public:
    // Validation codes, thrown by the checking constructors and setters.
    enum
    {
        kBadMessageType = 1,
        kBadNumber = 2, // the number or the big number is negative
        kBadParam = 3,  // below -2
        kBadChannel = 4,
        kNoElement = 5
    };

    // An empty message type, every number 0.
    ZCMIDIEvent();
    // Sets the fields (the type cut at 63 characters) and validates them; throws the code of the
    // first check that fails.
    ZCMIDIEvent(const char* messageType, uint8_t number, int16_t param, int32_t channel, int16_t bigNumber);
    // Reads the "MIDI" element, then validates; throws kNoElement for a null element.
    explicit ZCMIDIEvent(const zxZefraV9_7::XML::CXMLElement* element);

    void SetMIDIEvent(const char* messageType, uint8_t number, int16_t param, int32_t channel,
                      int16_t bigNumber);
    // 0, or the first problem: the type, the number, param, the channel (as unsigned, 16 or more),
    // the big number.
    int ValidateMIDIEvent() const;
    // Nothing when equal to the stored param; throws kBadParam below -2.
    void SetData2W(int16_t param);
    // An empty type, number, param and big number 0, channel -1.
    void Clear();

    const char* GetMIDIEventName() const { return m_MessageType.c_str(); }
    int64_t GetNumber() const { return m_Number; }
    int16_t GetParam() const { return m_Param; }
    int32_t GetChannel() const { return m_Channel; }
    int16_t GetBigNumber() const { return m_BigNumber; }

    bool IsControlChange() const;
    bool IsProgramChange() const;
    bool IsNoteOn() const;
    bool IsNoteOff() const;
    bool IsSystemExclusive() const;
    bool IsRPN() const;
    bool IsNRPN() const;

    // Type, number, channel and big number equal, and param too when withParam is set.
    bool Compare(const ZCMIDIEvent& other, bool withParam) const;
    bool operator==(const ZCMIDIEvent& other) const;

    // The short text of the command buttons: "CC 0/7", "PB 3/12", "Note 0/D3", "RP 1/5", "NR 1/1000";
    // empty for System Exclusive.
    wxString GetMIDIEventString() const;

    // A new "MIDI" element, owned by the caller.
    zxZefraV9_7::XML::CXMLElement* GetMIDIEventInXMLElment() const;
    // Takes the fields from a "MIDI" element without validating them; false for a null element. A
    // value too wide for its field is kept as one that fails its check.
    bool SetMIDIEventFromXMLElement(const zxZefraV9_7::XML::CXMLElement* element);

private:
    bool TypeIs(const char* name) const;

    zxZefraV9_7::ZCFixedString<63> m_MessageType;
    int64_t m_Number;
    int16_t m_Param;
    int32_t m_Channel;
    int16_t m_BigNumber;
};
