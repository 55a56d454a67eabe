// A representative rack for the chainer: 20 table entries using every kind of routine (copy, gain,
// pan, sum, mix, delay, smoothing, wrapper, meters) over a shared array of 32 buffers, laid out in
// a job script. Used to compare the builds bit for bit and to measure the cost of a block.
#pragma once

#include "tests/process/support/TQRackScript.h"

class TQRepresentativeRack
{
public:
    static constexpr int kBuffers = 32;
    static constexpr int kEntries = 20;

    // Lays out the rack for blocks of up to maxSamples samples. Objects: "arr" (the buffer array),
    // "coef" (the chainer's coefficients), "ext" (its extern elements), "sh" (shell information).
    static void LayOut(TQRackScript& script, int maxSamples);
    // Writes block number 'block' of the deterministic input signals (buffers 0 to 7 and the
    // interleaved pair behind records 28 and 29).
    static void WriteInputs(TQRackScript& script, int maxSamples, int block);
    // Dumps every buffer, every routine state block and the delay lines.
    static void DumpAll(TQRackScript& script, int maxSamples);
    // The whole job: lay out, then for each block write inputs, run MixerChainerProc, dump all.
    static TQRackScript Job(int blockSize, int numBlocks);
};
