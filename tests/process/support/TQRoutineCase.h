// A case of a chainer table routine run on its own: buffers with their contents and strides,
// coefficient and state words, delay lines in extern element 0, and the contents expected after
// each call. Cases run natively and on the i386 builds, and must give the expected bits in each.
#pragma once

#include "tests/process/support/TQRackScript.h"

#include <string>
#include <utility>
#include <vector>

struct TQRoutineBuffer
{
    std::vector<float> data;
    int stride = 1;
};

struct TQRoutineStep
{
    std::vector<std::pair<int, std::vector<float>>> writes; // buffer contents rewritten before the call
    int32_t numSamples = 0;
    std::vector<std::pair<int, std::vector<float>>> expectedBuffers; // whole contents after the call
    std::vector<uint32_t> expectedStates;                            // empty: not checked
    std::vector<float> expectedLines;                                // empty: not checked
};

struct TQRoutineCase
{
    std::string title;
    std::string routine;
    std::vector<TQRoutineBuffer> buffers; // record i of the routine's buffer array
    std::vector<uint32_t> coefficients;
    std::vector<uint32_t> states;
    std::vector<float> lines;
    std::vector<TQRoutineStep> steps;
};

// Word helpers for coefficient and state blocks.
inline uint32_t TQInt(int32_t v)
{
    return uint32_t(v);
}
inline uint32_t TQFloat(float f)
{
    return TQFloatBits(f);
}

// Appends the case to a script under names prefixed with tag; the expected dump goes to expected,
// one description per word to labels.
void TQAddRoutineCase(TQRackScript& script, const std::string& tag, const TQRoutineCase& c,
                      std::vector<uint32_t>& expected, std::vector<std::string>& labels);
