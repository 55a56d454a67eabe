// The value converters a plug-in gets from the host callback (messages 7-10, 13, 14, 20, 21): each
// writes its output and returns the byte size of the DSP-side value.
#pragma once

namespace zxZefraV9_7
{

unsigned int Double_to_DSP(double value, void* dsp);
unsigned int DSP_to_Double(void* dsp, double* value);
unsigned int Long_to_DSP(int value, void* dsp);
unsigned int DSP_to_Long(void* dsp, int* value);
// Signed 1.31 fixed point, saturated; NaN gives the most negative value.
unsigned int Double_to_DSPFix(double value, void* dsp);
unsigned int DSPFix_to_Double(void* dsp, double* value);
unsigned int Double_to_DNative(double value, char* first, char* second);
unsigned int DNative_to_Double(char* first, char* second, double* value);

} // namespace zxZefraV9_7
