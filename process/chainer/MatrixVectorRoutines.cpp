// The exported four-sample vector routines. Builds that carry two processor variants pick one on
// every call from a processor feature word that is filled on first use.
#include "process/chainer/ChainerExports.h"

// The kernel header has no include guard, so each inclusion stamps out a full set of bodies in the
// namespace named here; this set uses the build's default instruction set.
#define TQ_VECTOR_NAMESPACE TQGenericVectors
#include "process/chainer/MatrixVectorKernels.h"
#undef TQ_VECTOR_NAMESPACE

#ifdef TQ_CHAINER_DISPATCH
#include "process/chainer/MatrixVectorSSE41.h"

#include <atomic>

namespace
{

// 0 not yet known, 1 generic, 2 SSE4.1.
std::atomic<int> gProcessorFeatures{0};

bool UseSSE41()
{
    // Relaxed order suffices because the word publishes no other data: threads racing on first use
    // detect and store the same value.
    int features = gProcessorFeatures.load(std::memory_order_relaxed);
    if (features == 0)
    {
        __builtin_cpu_init();
        // A processor without SSE4.1 stores 1, not 0, so detection is not repeated on later calls.
        features = __builtin_cpu_supports("sse4.1") ? 2 : 1;
        gProcessorFeatures.store(features, std::memory_order_relaxed);
    }
    return features == 2;
}

} // namespace

// The do/while wrapper makes the if/else one statement that takes a semicolon.
#define TQ_VECTOR_CALL(kernel, ...)                                                                          \
    do                                                                                                       \
    {                                                                                                        \
        if (UseSSE41())                                                                                      \
            TQSSE41Vectors::kernel(__VA_ARGS__);                                                             \
        else                                                                                                 \
            TQGenericVectors::kernel(__VA_ARGS__);                                                           \
    } while (0)
#else
#define TQ_VECTOR_CALL(kernel, ...) TQGenericVectors::kernel(__VA_ARGS__)
#endif

TQ_CHAINER_ENTRY(MatrixGainV)
{
    // Table rows index inputs for destinations too; 5 samples write 8.
    TQ_VECTOR_CALL(GainV, inputs, numSamples, coefficients);
}

TQ_CHAINER_ENTRY(MatrixPanV)
{
    TQ_VECTOR_CALL(PanV, inputs, numSamples, coefficients);
}

TQ_CHAINER_ENTRY(MatrixSummerV)
{
    TQ_VECTOR_CALL(SummerV, inputs, numSamples, coefficients);
}

TQ_CHAINER_ENTRY(MatrixMixerV)
{
    TQ_VECTOR_CALL(MixerV, inputs, numSamples, coefficients);
}

TQ_CHAINER_ENTRY(MatrixSmoothGainV)
{
    // Gain advances once per group, so 5 samples take two steps.
    TQ_VECTOR_CALL(SmoothGainV, inputs, numSamples, coefficients, states);
}

TQ_CHAINER_ENTRY(MatrixMuxWithSmoothedGainV)
{
    // The mix is constant over the block: 0.25 gives a * 0.25 + b * 0.75.
    TQ_VECTOR_CALL(MuxWithSmoothedGainV, inputs, numSamples, coefficients);
}

// The meter has one build everywhere.
TQ_CHAINER_ENTRY(MatrixVUsV)
{
    // Called directly because TQSSE41Vectors declares no VUsV; stored peaks only rise here.
    TQGenericVectors::VUsV(inputs, numSamples, coefficients, states);
}
