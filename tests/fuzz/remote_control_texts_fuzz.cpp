// The GUI's texts for the engine's remote-control problem records, which carry what a mapping file
// said: any bytes as the MIDI and keyboard records (counts of any value, names without their end)
// give one text per entry the record holds, at most 64, read within each name's 64 bytes.
#include "app/texts/TQGuiTexts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZCTQ_RC_FAILED_PARAMS midi, keyboard;
    std::memset(&midi, 0, sizeof midi);
    std::memset(&keyboard, 0, sizeof keyboard);
    std::memcpy(&midi, data, size < sizeof midi ? size : sizeof midi);
    if (size > sizeof midi)
        std::memcpy(&keyboard, data + sizeof midi,
                    size - sizeof midi < sizeof keyboard ? size - sizeof midi : sizeof keyboard);
    const wxString text = GetRemoteControlErrorString(midi);
    const int entries = midi.count < 0 ? 0 : (midi.count > 64 ? 64 : midi.count);
    // Every entry's text ends with a line feed but the unknown code's, which ends with a full stop.
    if (size_t(text.Freq('\n')) > size_t(entries) * 2 + 1)
        std::abort();
    GetRemoteControlErrorStringEx(midi, keyboard);
    for (int group = -2; group < 9; ++group)
        GetSnapshotGroupRangeString(group);
    TQMapKeyCode(int(size) - 1000);
    return 0;
}
