// Preset chunks from the host's session given to the automixer bundle: the bytes set as an 'XPst'
// chunk on one TMX8 instance through ZP_SetChunk, the bundle loaded from disk by the engine's loader.
// A chunk refused (other than for a value limited on the way in) changes nothing: the chunk made
// afterwards is the one made before. Every parameter state stays within 0..1000.
#include "tests/plugins/automixer/bundle/TQTamselLifecycle.h"
#include "tests/foundation/fixtures/TQDictionaryModule.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

using namespace tq_tamsel_test;
using namespace zxZefraV9_7;

struct Automixer
{
    Automixer() : bundle(TQ_TAMSEL_BUNDLE)
    {
        std::string failure;
        if (bundle.Status() != 0 || CreateConnected(bundle, instance, host, failure) != 0)
            std::abort();
        good = Chunk();
    }
    std::string Chunk()
    {
        Utils::ZCStMemObj chunk;
        if (bundle.Call(F::eZP_GetChunk, &instance, kPresetChunk, &chunk, true) != 0)
            std::abort();
        return std::string(static_cast<const char*>(chunk.GetPtr()), chunk.GetPtrSize());
    }
    int Set(const std::string& text)
    {
        const Utils::ZCStConstMemObj chunk(text.data(), text.size());
        return bundle.Call(F::eZP_SetChunk, &instance, kPresetChunk, &chunk);
    }

    TQTamselBundle bundle;
    tq_framework_test::TQFakeFrameworkHost host{512};
    PluginInstance instance;
    std::string good;
};

Automixer& Instance()
{
    static Automixer* automixer = []
    {
        PrepareHostProcess(TQDictionaryModuleFolder());
        return new Automixer();
    }();
    return *automixer;
}

constexpr int kLimitedOnTheWayIn = -7860;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Automixer& automixer = Instance();
    const std::string before = automixer.Chunk();
    const int answer = automixer.Set(std::string(reinterpret_cast<const char*>(data), size));
    if (answer != 0 && answer != kLimitedOnTheWayIn && automixer.Chunk() != before)
        std::abort();
    for (int i = 0; i < 977; ++i)
    {
        double state = -1;
        automixer.bundle.Call(F::eZP_GetParamState, &automixer.instance, i, &state);
        if (!(state >= 0 && state <= 1000))
            std::abort();
    }
    // The next input starts from the instance's own settings again.
    if (answer == 0 || answer == kLimitedOnTheWayIn)
        if (automixer.Set(automixer.good) != 0)
            std::abort();
    automixer.bundle.Call(F::eZP_DoIdle, &automixer.instance);
    return 0;
}
