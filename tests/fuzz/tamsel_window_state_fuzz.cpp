// libFuzzer harness: the automixer window state's text from a session file read into the window
// record. Nothing crashes; what reads writes again, and that text reads back to the same record.
#include "engine/core/automixer/ZUTamselWindowState.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    ZCTQ_TAMSEL_WINDOW_STATE_INFO info;
    std::memset(&info, 0, sizeof info);
    if (!ReadTamselWindowStates(text, info))
        return 0;
    std::string written;
    if (!WriteTamselWindowStates(info, written))
        std::abort();
    ZCTQ_TAMSEL_WINDOW_STATE_INFO again;
    std::memset(&again, 0, sizeof again);
    if (!ReadTamselWindowStates(written, again) || again.OpenOrClose != info.OpenOrClose ||
        again.Minimized != info.Minimized || again.TopPosition != info.TopPosition ||
        again.LeftPosition != info.LeftPosition)
        std::abort();
    return 0;
}
