// The form of a plug-in's coefficient design: its control values and the rack's sample rate into the
// words of its coefficient bank. Called on the control side only, never beside the audio thread.
#pragma once

#include <stdint.h>

// Writes numWords words of the bank from numValues control values (in the descriptor's order) at
// the sample rate; answers 0, or non-zero when it cannot (the slot then keeps its last bank).
typedef int32_t (*ZTShellDesignFunc)(const float* values, int32_t numValues, int32_t sampleRate,
                                     uint32_t* bank, int32_t numWords);
