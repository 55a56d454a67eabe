// Control values to and from 14-bit MIDI data. Continuous controls pass 0 steps and values 0 to 1000;
// stepped controls pass their number of steps and a step index.
#pragma once

// data = the 14-bit MIDI value (0 to 16383) of the control value. Returns 0.
int ConvertControlValueToMidiData(int steps, int value, int& data);
// value = the control value of the 14-bit MIDI data. Returns 0.
int ConvertMidiDataToControlValue(int steps, int data, double& value);
