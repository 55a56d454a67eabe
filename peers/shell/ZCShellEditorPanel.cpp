// ZCShellEditorPanel: a logarithmic slider spreads its range by ratio, so it needs a range above 0;
// a control without one falls back to a straight slider.
#include "peers/shell/ZCShellEditorPanel.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{

// The kinds whose values are whole numbers: Clamp rounds them and Step moves them by units.
bool Stepped(ZCShellEditorPanel::Kind kind)
{
    return kind == ZCShellEditorPanel::Kind::Toggle || kind == ZCShellEditorPanel::Kind::Integer ||
           kind == ZCShellEditorPanel::Kind::Enumeration;
}

// Position and ValueAt divide by the minimum and take the logarithm of the ratio, which needs a
// minimum above 0 and a maximum above it.
bool LogarithmicRange(const ShellPlugInControl& c)
{
    return c.minimum > 0.0f && c.maximum > c.minimum;
}

} // namespace

// Three controls give 96 + 24 + 3 * 20 + 8 = 188.
short ZCShellEditorPanel::Height(int controls)
{
    return short(kTop + kHeaderHeight + controls * kRowHeight + kMargin);
}

int ZCShellEditorPanel::RowAt(int y, int controls)
{
    const int top = kTop + kHeaderHeight;
    // Checked before dividing, since integer division rounds towards 0: y = 110 would give (110 -
    // 120) / 20 = 0 and hit the first row. y = 165 gives row 2.
    if (y < top)
        return -1;
    const int row = (y - top) / kRowHeight;
    return row < controls ? row : -1;
}

ZCShellEditorPanel::Part ZCShellEditorPanel::PartAt(int x)
{
    if (x >= kWidgetLeft && x < kWidgetRight)
        return Part::Widget;
    if (x >= kValueLeft && x < kValueRight)
        return Part::Value;
    return Part::None;
}

ZCShellEditorPanel::Kind ZCShellEditorPanel::KindOf(const ShellPlugInControl& c)
{
    // Comes before the control's own kind is accepted, so an explicit logarithmic kind is also
    // held to a usable range.
    if (c.kind == Kind::Logarithmic && !LogarithmicRange(c))
        return Kind::Slider;
    if (c.kind != Kind::Automatic)
        return c.kind;
    if (c.states == 2)
        return Kind::Toggle;
    if (c.states > 2)
        return c.labels.empty() ? Kind::Integer : Kind::Enumeration;
    if (c.unit == "Hz" && LogarithmicRange(c))
        return Kind::Logarithmic;
    return Kind::Slider;
}

double ZCShellEditorPanel::Clamp(const ShellPlugInControl& c, double value)
{
    // Sorted, so a control with its limits reversed still clamps between them.
    const double low = std::fmin(c.minimum, c.maximum), high = std::fmax(c.minimum, c.maximum);
    // NaN fails both comparisons below and would pass through unchanged, so the default takes its
    // place.
    if (std::isnan(value))
        value = c.defaultValue;
    value = value < low ? low : value > high ? high : value;
    return Stepped(KindOf(c)) ? std::round(value) : value;
}

double ZCShellEditorPanel::Position(const ShellPlugInControl& c, double value)
{
    value = Clamp(c, value);
    // An empty range would divide by zero below.
    if (c.maximum <= c.minimum)
        return 0.0;
    // Equal ratios take equal travel: from 20 to 20000, the value 200 lies at log(10) / log(1000),
    // a third of the way.
    if (KindOf(c) == Kind::Logarithmic)
        return std::log(value / c.minimum) / std::log(double(c.maximum) / c.minimum);
    return (value - c.minimum) / (double(c.maximum) - c.minimum);
}

// The reverse of Position: from 20 to 20000, position 0.5 gives 20 * sqrt(1000), about 632, where
// a straight slider would give 10010.
double ZCShellEditorPanel::ValueAt(const ShellPlugInControl& c, double position)
{
    position = position < 0.0 ? 0.0 : position > 1.0 ? 1.0 : position;
    if (KindOf(c) == Kind::Logarithmic)
        return Clamp(c, c.minimum * std::pow(double(c.maximum) / c.minimum, position));
    return Clamp(c, c.minimum + position * (double(c.maximum) - c.minimum));
}

double ZCShellEditorPanel::ValueAtX(const ShellPlugInControl& c, int x)
{
    // The widget is 280 wide, so x = 340 gives 140 / 280 = 0.5; places beyond its ends are held to
    // 0 or 1 by ValueAt.
    return ValueAt(c, double(x - kWidgetLeft) / double(kWidgetRight - kWidgetLeft));
}

double ZCShellEditorPanel::Step(const ShellPlugInControl& c, double value, int steps)
{
    if (Stepped(KindOf(c)))
        return Clamp(c, std::round(value) + steps);
    // A hundredth of the travel, so a logarithmic control changes by a fixed ratio: from 20 to
    // 20000, about 7 percent a step.
    return ValueAt(c, Position(c, value) + steps / 100.0);
}

// On false, value keeps what the caller had.
bool ZCShellEditorPanel::Parse(const ShellPlugInControl& c, const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const double typed = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || std::isnan(typed))
        return false;
    // For a control in Hz, "440", "440Hz" and "440 Hz" are accepted, while "440 kHz" is refused.
    for (; *end == ' '; ++end)
    {
    }
    // The control's own unit may follow the number.
    if (*end != 0 && c.unit != end)
        return false;
    value = Clamp(c, typed);
    return true;
}

std::string ZCShellEditorPanel::Text(const ShellPlugInControl& c, double value)
{
    char text[64];
    switch (KindOf(c))
    {
    case Kind::Toggle:
        return value > (c.minimum + c.maximum) / 2.0 ? "On" : "Off";
    case Kind::Enumeration:
    {
        // Labels count from the minimum: with minimum 1, the value 3 shows the label at index 2. A
        // value without a label shows as a bare number.
        const long at = std::lround(value - c.minimum);
        if (at >= 0 && size_t(at) < c.labels.size())
            return c.labels[size_t(at)];
        std::snprintf(text, sizeof text, "%ld", std::lround(value));
        return text;
    }
    case Kind::Integer:
        std::snprintf(text, sizeof text, "%ld", std::lround(value));
        break;
    default:
        // Decimals are dropped from 100 up: 440.2 shows as 440, and 12.346 as 12.35.
        std::snprintf(text, sizeof text, std::fabs(value) >= 100.0 ? "%.0f" : "%.2f", value);
        break;
    }
    std::string out = text;
    if (!c.unit.empty())
        out += " " + c.unit;
    return out;
}
