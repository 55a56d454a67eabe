// A test fixture holding both engine mapping readers (the MIDI and keyboard front ends, on PortMidi's
// loopback table) with a recording client, and applying a mapping file's settings to both.
#pragma once

#include <gtest/gtest.h>

#include <string.h>

#include <memory>
#include <string>

#include "platform/portmidi/TQPortMidiLoopback.h"
#include "remote/keyboard/ZCKeyboardRemoteControlInterface.h"
#include "remote/midicontrol/ZCMIDIRemoteControlInterface.h"
#include "tests/remote/TQRecordingRemoteClient.h"
#include "tests/remote/TQRemoteTestSettings.h"

namespace tq_test
{

class TQMappingReaders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TQPortMidiLoopback::Install();
        midi.reset(new ZCMIDIRemoteControlInterface(&client));
        keyboard.reset(new ZCKeyboardRemoteControlInterface(&client));
    }
    void TearDown() override
    {
        midi.reset();
        keyboard.reset();
        TQPortMidiLoopback::Uninstall();
    }
    // Applies the settings to both readers, each with a fresh zeroed problem record.
    void Apply(const std::string& path, int recallChannel = -1)
    {
        memset(&midiProblems, 0, sizeof midiProblems);
        memset(&keyProblems, 0, sizeof keyProblems);
        ZCTQ_REMOTECONTROL_PREFERENCES s = RemoteSettings(path, recallChannel);
        midiResult = midi->SetRemoteControlParams(&s, &midiProblems);
        keyResult = keyboard->SetRemoteControlParams(&s, &keyProblems);
    }

    TQRecordingRemoteClient client;
    std::unique_ptr<ZCMIDIRemoteControlInterface> midi;
    std::unique_ptr<ZCKeyboardRemoteControlInterface> keyboard;
    ZCTQ_RC_FAILED_PARAMS midiProblems;
    ZCTQ_RC_FAILED_PARAMS keyProblems;
    int midiResult = 0;
    int keyResult = 0;
};

} // namespace tq_test
