// Builds the automixer's coefficient and state blocks word by word at their byte offsets
// (byte = 4 * word), for N channels and three groups, independently of the module's own headers.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

// Turns channel and group numbers into word indices, so a caller never works out an offset. Both
// blocks are mostly runs of N words, one per quantity, with the few shared values after the last
// run; every position therefore depends on the channel count fixed at construction. Setters write
// the object's own words, while the named getters read a state vector passed in.
class TQAutomixerBlocks
{
public:
    explicit TQAutomixerBlocks(int numChannels);

    int Channels() const { return fN; }

    // Coefficient block, 6N + 9 words.
    void SetSumGain(int c, float v) { SetC(c, v); }
    // Weights are three rows of N words after the sum gains. With N = 8, group 1 and channel 3
    // give word 8 + 8 + 3 = 19, byte 76.
    void SetWeight(int g, int c, float v) { SetC(fN + g * fN + c, v); }
    void SetBypassTarget(int c, float v) { SetC(4 * fN + c, v); }
    void SetMuteTarget(int c, float v) { SetC(5 * fN + c, v); }
    void SetFilter(float a, float m, float d);
    void SetLeak(float v) { SetC(6 * fN + 3, v); }
    void SetAttack(float v) { SetC(6 * fN + 4, v); }
    void SetRelease(float v) { SetC(6 * fN + 5, v); }
    void SetGlide(float v) { SetC(6 * fN + 6, v); }
    // Stored as an integer, not as float bits; the on word is likewise compared as an integer.
    void SetFirstBuffer(int32_t v) { fCoefficients[size_t(6 * fN + 7)] = uint32_t(v); }
    void SetOn(int32_t v) { fCoefficients[size_t(6 * fN + 8)] = uint32_t(v); }

    // State block, 7N + 3 words.
    void SetFilterMemory(int c, float v) { SetS(c, v); }
    void SetEnvelope(int c, float v) { SetS(fN + c, v); }
    void SetAppliedGain(int c, float v) { SetS(2 * fN + c, v); }
    void SetBypassGlide(int c, float v) { SetS(3 * fN + c, v); }
    void SetMuteGlide(int c, float v) { SetS(4 * fN + c, v); }
    void SetInputPeak(int c, float v) { SetS(5 * fN + c, v); }
    void SetOutputPeak(int c, float v) { SetS(6 * fN + c, v); }
    void SetGroupLevel(int g, float v) { SetS(7 * fN + g, v); }

    // The vector passed in must have the layout of a block for the same N.
    float AppliedGain(const std::vector<uint32_t>& states, int c) const { return Get(states, 2 * fN + c); }
    float InputPeak(const std::vector<uint32_t>& states, int c) const { return Get(states, 5 * fN + c); }
    float OutputPeak(const std::vector<uint32_t>& states, int c) const { return Get(states, 6 * fN + c); }
    float GroupLevel(const std::vector<uint32_t>& states, int g) const { return Get(states, 7 * fN + g); }

    // Resizing through this reference would break the offsets.
    std::vector<uint32_t>& Coefficients() { return fCoefficients; }
    std::vector<uint32_t>& States() { return fStates; }
    const std::vector<uint32_t>& Coefficients() const { return fCoefficients; }
    const std::vector<uint32_t>& States() const { return fStates; }

private:
    void SetC(int word, float v);
    void SetS(int word, float v);
    static float Get(const std::vector<uint32_t>& words, int word);

    int fN;
    std::vector<uint32_t> fCoefficients;
    std::vector<uint32_t> fStates;
};
