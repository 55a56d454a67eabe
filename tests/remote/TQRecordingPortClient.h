// A MIDI port manager client that records what it is told: notifications, short events with their
// ports, and System Exclusive messages.
#pragma once

#include <chrono>
#include <thread>
#include <vector>

#include "remote/midi/ZCTQMIDIInPortManagerClient.h"

class TQRecordingPortClient : public ZCTQMIDIInPortManagerClient
{
public:
    void MIDIPortManagerNotification(int reason, void* pointer) override
    {
        reasons.push_back(reason);
        pointers.push_back(pointer);
    }
    void MIDIDataReceivedNotification(ZCTQMIDIInPort* port,
                                      zxZefraV9_7::zxMIDI::ZefraMidiEvent event) override
    {
        events.push_back(event);
        ports.push_back(port);
        if (delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    }
    void SysExMIDIDataReceivedNotification(ZCTQMIDIInPort*,
                                           zxZefraV9_7::zxMIDI::ZefraMidiEvent* event) override
    {
        sysEx.push_back(std::vector<unsigned char>(event->GetEventData(),
                                                   event->GetEventData() + event->GetEventDataLength()));
    }
    std::vector<int> reasons;
    std::vector<void*> pointers;
    std::vector<zxZefraV9_7::zxMIDI::ZefraMidiEvent> events;
    std::vector<ZCTQMIDIInPort*> ports;
    std::vector<std::vector<unsigned char>> sysEx;
    int delayMs = 0; // how long each delivery takes, for the idle budget
};
