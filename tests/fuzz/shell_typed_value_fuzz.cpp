// The plug-in shell's editor reading a typed value: the first byte picks the control it is typed into
// (a slider, a logarithmic frequency, a toggle, an integer, an enumeration, an empty range), the rest
// is the text. A value it takes lies inside the control's range, and its text can be shown.
#include "peers/shell/ZCShellEditorPanel.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

ShellPlugInControl Control(uint8_t pick)
{
    ShellPlugInControl c;
    c.unit = "dB";
    c.minimum = -60.0f;
    c.maximum = 12.0f;
    switch (pick % 6)
    {
    case 1:
        c.unit = "Hz";
        c.minimum = 20.0f;
        c.maximum = 20000.0f;
        break;
    case 2:
        c.states = 2;
        c.minimum = 0.0f;
        c.maximum = 1.0f;
        break;
    case 3:
        c.states = 9;
        c.minimum = 1.0f;
        c.maximum = 9.0f;
        break;
    case 4:
        c.states = 3;
        c.minimum = 0.0f;
        c.maximum = 2.0f;
        c.labels = {"Soft", "Medium", "Hard"};
        break;
    case 5:
        c.minimum = 5.0f;
        c.maximum = 5.0f;
        break;
    default:
        break;
    }
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const ShellPlugInControl c = Control(data[0]);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    double value = 0.0;
    if (!ZCShellEditorPanel::Parse(c, text, value))
        return 0;
    if (std::isnan(value) || value < c.minimum || value > c.maximum)
        std::abort();
    const double position = ZCShellEditorPanel::Position(c, value);
    if (!(position >= 0.0 && position <= 1.0))
        std::abort();
    if (ZCShellEditorPanel::Text(c, value).empty())
        std::abort();
    return 0;
}
