// Preset chunks and setup buffers from the host's session: the bytes loaded as an 'XPst' chunk into an
// algorithm with a small mixer's parameters and the framework's presets manager (which reads the
// chunk), then as a setup buffer, and the chunk made again. Every state must stay within 0..1000 and
// every real-world value finite and in its parameter's range, and the chunk made must read back.
#include "tests/framework/model/fixtures/TQTestAlgorithm.h"
#include "tests/framework/support/TQFakeFrameworkHost.h"

#include "foundation/memory/ZCStConstMemObj.h"
#include "foundation/memory/ZCStMemObj.h"
#include "framework/model/algorithm/CPublicAlg.h"
#include "framework/model/params/sCONTROL_PARAM.h"
#include "framework/model/presets/CPresetsManager.h"

#include "TQFuzzScratch.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace zxZefraV9_7;

namespace
{

sCONTROL_PARAM Linear(const char* name, double min, double max, double resolution, int states)
{
    sCONTROL_PARAM param;
    param.name = name;
    param.SetScale(min, max, resolution, states, 0, ZCFixedString<127>("linear"), nullptr, nullptr, {}, {});
    for (int s = 0; s < 2; ++s)
    {
        param.state[s] = 0;
        param.realWorld[s] = param.StateToRealWorld(0);
    }
    return param;
}

void Check(const cALGORITHM& algorithm)
{
    for (const sCONTROL_PARAM& param : algorithm.GetParams())
        for (int s = 0; s < 2; ++s)
        {
            double value = param.realWorld[s];
            param.LimitRealWorld(value);
            if (!(param.state[s] >= 0 && param.state[s] <= 1000) || !std::isfinite(param.realWorld[s]) ||
                value != param.realWorld[s])
                std::abort();
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = TQFuzzScratch::Get().path();
    static const bool once = []
    {
        for (const char* name :
             {"HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DESKTOP_DIR"})
            ::setenv(name, folder.c_str(), 1);
        // Without a manager the algorithm refuses every chunk before reading it.
        CPresetsManager::InstallCreationFunctions();
        return true;
    }();
    (void)once;
    ZefraComponentInfo info;
    ZTResContainerType container = nullptr;
    tq_framework_test::TQTestAlgorithm algorithm(info, container);
    for (const sCONTROL_PARAM& param : {Linear("Gain", -60, 12, 0.5, 145), Linear("Pan", -1, 1, 0.01, 201),
                                        Linear("Level", -144, 0, 0.1, 1001)})
        algorithm.GetParams().push_back(param);
    algorithm.SetAlgType(ZCFourCC(0x45512020)); // 'EQ  '
    algorithm.SetAlgName("Test Mixer");
    algorithm.FinishCreate();
    tq_framework_test::TQFakeFrameworkHost host(64);
    host.SetUpMemory(16, 16);
    algorithm.SetExecCallBack(&tq_framework_test::TQFakeFrameworkHost::CallBack, host.RefCon());
    algorithm.InitData();
    if (algorithm.GetPresetsManager() == nullptr)
        std::abort();
    algorithm.GetPresetsManager()->InitializePresetFileTemplate(CPublicAlg(&algorithm));

    const Utils::ZCStConstMemObj chunk(data, static_cast<unsigned long>(size));
    algorithm.SetChunk(0x58507374, chunk);
    Check(algorithm);
    std::vector<int> buffer(algorithm.GetNumParams(), 0);
    std::memcpy(buffer.data(), data, std::min(size, buffer.size() * sizeof(int)));
    algorithm.LoadSetupFromBuffer(buffer.data(), ZCFourCC(0x73657442), static_cast<int>(buffer.size()));
    Check(algorithm);
    Utils::ZCStMemObj out;
    if (algorithm.GetChunk(0x58507374, out, true) != 0 || out.Empty())
        std::abort();
    // What the algorithm writes it reads again, to the same chunk.
    if (algorithm.SetChunk(0x58507374, Utils::ZCStConstMemObj(out.GetPtr(), out.GetPtrSize())) != 0)
        std::abort();
    Check(algorithm);
    Utils::ZCStMemObj again;
    if (algorithm.GetChunk(0x58507374, again, true) != 0 || again.GetPtrSize() != out.GetPtrSize() ||
        std::memcmp(again.GetPtr(), out.GetPtr(), out.GetPtrSize()) != 0)
        std::abort();
    algorithm.Dispose();
    return 0;
}
