// The remote-control mapping file on arbitrary bytes, read by both readers as the settings apply it
// (with snapshot recall on, so generated entries meet the file's). The problem records must stay
// within their 64 entries with every name ended, a result of 0 must come with no problem, and every
// key the keyboard table answers must be one of 33 to 126.
#include "platform/portmidi/TQPortMidiLoopback.h"
#include "remote/keyboard/ZCKeyboardRemoteControlInterface.h"
#include "remote/mapping/ZCRemoteControlMappingFile.h"
#include "remote/midicontrol/ZCMIDIRemoteControlInterface.h"
#include "tests/fuzz/TQFuzzRemoteClient.h"
#include "tests/fuzz/TQFuzzScratch.h"

#include <string.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{

void CheckRecord(const ZCTQ_RC_FAILED_PARAMS& record, int result)
{
    if (record.count < 0 || record.count > 64)
        std::abort();
    if (result == 0 && record.count != 0)
        std::abort();
    for (int i = 0; i < record.count; ++i)
    {
        const ZCTQ_RC_FAILED_PARAM& e = record.entries[i];
        if (memchr(e.name, 0, sizeof e.name) == nullptr ||
            memchr(e.secondName, 0, sizeof e.secondName) == nullptr)
            std::abort();
        if (e.code < 18 || e.code > 33)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TQFuzzRemoteClient client;
    static std::unique_ptr<ZCMIDIRemoteControlInterface> midi;
    static std::unique_ptr<ZCKeyboardRemoteControlInterface> keyboard;
    if (!midi)
    {
        TQPortMidiLoopback::Install();
        midi.reset(new ZCMIDIRemoteControlInterface(&client));
        keyboard.reset(new ZCKeyboardRemoteControlInterface(&client));
    }
    const std::string path = TQFuzzScratch::Get() / "input.tqrc";
    TQFuzzScratch::Write(path, data, size);

    ZCTQ_REMOTECONTROL_PREFERENCES settings;
    memset(&settings, 0, sizeof settings);
    settings.MidiChannelForSnapshotRecall = 3;
    for (int k = 0; k < 7; ++k)
        settings.MidiCtrlMsgForSnapshotGroupNo[k] = k == 0 ? 20 : -1;
    strncpy(settings.RemoteControlConfigFile, path.c_str(), sizeof settings.RemoteControlConfigFile - 1);

    ZCTQ_RC_FAILED_PARAMS midiProblems;
    ZCTQ_RC_FAILED_PARAMS keyProblems;
    memset(&midiProblems, 0, sizeof midiProblems);
    memset(&keyProblems, 0, sizeof keyProblems);
    CheckRecord(midiProblems, midi->SetRemoteControlParams(&settings, &midiProblems));
    CheckRecord(keyProblems, keyboard->SetRemoteControlParams(&settings, &keyProblems));

    ZCTQ_KEYEVENT key;
    memset(&key, 0, sizeof key);
    ZCTQ_REMOTECONTROL_COMMAND command;
    for (int code = 0; code < 256; ++code)
    {
        key.keyCode = code;
        const bool mapped = keyboard->ParseKeyboardEventIntoCommand(key, command) == 0;
        if (mapped && (code < 33 || code > 126 || (command.commandCode & 0x80000000u) == 0))
            std::abort();
    }
    return 0;
}
