// ZCShellEditorPanel: the parameter editor the chainer draws below its slot row for the plug-in of
// one slot: one row per control with its name, a slider, toggle or menu by the control's kind, and
// its value with its unit; where each part lies, and how a place, a wheel step or a typed text
// becomes a control value.
#pragma once

#include "peers/shell/process/ShellPlugInControl.h"

#include <string>

class ZCShellEditorPanel
{
public:
    typedef ShellPlugInControl::Kind Kind;

    static constexpr short kTop = 96; // the slot row's height: the panel starts below it
    static constexpr short kHeaderHeight = 24;
    static constexpr short kRowHeight = 20;
    static constexpr short kMargin = 8;
    static constexpr short kNameLeft = 8;
    static constexpr short kWidgetLeft = 200;
    static constexpr short kWidgetRight = 480;
    static constexpr short kValueLeft = 488;
    static constexpr short kValueRight = 632;

    // The view's height with the panel of that many controls open.
    static short Height(int controls);
    // The row of a control: top and bottom.
    static short RowTop(int index) { return short(kTop + kHeaderHeight + index * kRowHeight); }
    // The control index under a point, or -1.
    static int RowAt(int y, int controls);
    enum class Part
    {
        None,
        Widget,
        Value
    };
    static Part PartAt(int x);

    // The kind a control is shown as: its own, or for Automatic one from its states and range.
    static Kind KindOf(const ShellPlugInControl& control);
    // The value inside the control's range, whole for stepped kinds.
    static double Clamp(const ShellPlugInControl& control, double value);
    // The slider's position (0 to 1) of a value, and the value at a position.
    static double Position(const ShellPlugInControl& control, double value);
    static double ValueAt(const ShellPlugInControl& control, double position);
    // The value at a point across the widget of its row.
    static double ValueAtX(const ShellPlugInControl& control, int x);
    // One wheel step up (positive steps) or down from a value.
    static double Step(const ShellPlugInControl& control, double value, int steps);
    // A typed text as a value, clamped; false when it is no number.
    static bool Parse(const ShellPlugInControl& control, const std::string& text, double& value);
    // The value as the panel shows it, with its unit or its label.
    static std::string Text(const ShellPlugInControl& control, double value);
};
