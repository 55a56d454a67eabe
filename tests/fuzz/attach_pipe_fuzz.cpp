// Bytes from the attach pipe's writer, as the editor meets them: four-byte records through the
// pipe-fed port's record entry into the port manager's queue, and the same bytes through its stream
// parser to a loopback output. Only records that start with a status byte are delivered, every
// delivered event carries that record's bytes, and System Exclusive writes end with 0xF7.
#include "platform/portmidi/TQPortMidiLoopback.h"
#include "remote/midi/ZCTQAGMIDIInPort.h"
#include "remote/midi/ZCTQMIDIInPortManager.h"
#include "remote/midi/ZCTQMIDIInPortManagerClient.h"
#include "remote/midi/ZCTQMIDIOutPort.h"

#include <string.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{

class Collector : public ZCTQMIDIInPortManagerClient
{
public:
    void MIDIDataReceivedNotification(ZCTQMIDIInPort*, zxZefraV9_7::zxMIDI::ZefraMidiEvent event) override
    {
        events.push_back(event);
    }
    std::vector<zxZefraV9_7::zxMIDI::ZefraMidiEvent> events;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TQPortMidiLoopback::Install();
    const int out = TQPortMidiLoopback::AddOutput("Thru");
    Collector collector;
    ZCTQMIDIInPortManager* manager =
        new ZCTQMIDIInPortManager(&collector, ZCTQMIDIInPortManager::eNotifyQueued, false, 0);
    for (ZCTQMIDIOutPort* port : manager->OutPorts())
        port->SetActive(true);
    ZCTQAGMIDIInPort* port = manager->CreateVirtualPort("Trelliq");
    port->SetActive(true);

    std::vector<const uint8_t*> statusRecords;
    for (size_t at = 0; at + 4 <= size; at += 4)
    {
        port->ProcessMIDIData(data + at);
        if (data[at] & 0x80)
            statusRecords.push_back(data + at);
    }
    manager->DoIdle(0);
    if (collector.events.size() != statusRecords.size())
        abort();
    for (size_t i = 0; i < statusRecords.size(); ++i)
        if (memcmp(collector.events[i].m_message, statusRecords[i], 4) != 0 ||
            collector.events[i].m_channel != (statusRecords[i][0] & 0x0F))
            abort();
    if (!TQPortMidiLoopback::TakeWritten(out).empty())
        abort(); // records are not forwarded

    collector.events.clear();
    manager->ProcessAGMIDIEvent("Trelliq", data, static_cast<int>(size));
    manager->DoIdle(0);
    for (const auto& event : collector.events)
        if (!(event.m_message[0] & 0x80))
            abort();
    for (const std::vector<unsigned char>& sysEx : TQPortMidiLoopback::TakeWrittenSysEx(out))
        if (sysEx.empty() || sysEx.back() != 0xF7)
            abort();
    manager->Release();
    TQPortMidiLoopback::Uninstall();
    return 0;
}
