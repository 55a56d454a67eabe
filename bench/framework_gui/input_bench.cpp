// One drag step on a slider-like control in a 64-control standard GUI, against the hosting library's
// process memory and host callback: DoMouseMove -> the mouse delta and its resolution -> the control's
// registration -> UpdateParamState -> one coefficient buffer executed and freed. Goal: under 20 us a
// step (a 1 kHz pointer stream under 2 % of a core). Floor: a bare UpdateParamState of the same
// parameter with its buffer sent and freed, in the same run.
#include <benchmark/benchmark.h>

#include "bench/framework_model/BenchAlgorithm.h"
#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/model/algorithm/cALGORITHM.h"
#include "hosting/callback/CPluginInterface.h"
#include "hosting/callback/ZCCallBackCommon.h"
#include "hosting/callback/ZCCallBackNativeProxy.h"
#include "hosting/memory/ZCProcessMemoryNative.h"
#include "hosting/views/events/ZCEventData.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <cstring>
#include <memory>

using namespace zxZefraV9_7;

namespace
{

constexpr int kControls = 64;
constexpr int kSteps = 10000;

class Slider : public cControl_X
{
public:
    using cControl_X::cControl_X;
    cControl_X* Clone() const override { return new Slider(*this); }
};

class BenchGUI : public CStandardGUI_X
{
public:
    using CStandardGUI_X::CStandardGUI_X;
    int InitDefaultGUISelf(XML::CXMLElement&) override { return 0; }
};

struct Rig
{
    Rig()
    {
        ZefraComponentInfo info;
        info.m_ComponentType = kNativeCompType4CC;
        algorithm = std::make_unique<BenchAlgorithm>(info, container);
        for (int i = 0; i < kControls; ++i)
        {
            sCONTROL_PARAM param;
            param.SetScale(-60, 12, 0.01, 1001, 0, ZCFixedString<127>("linear"), nullptr, nullptr, {}, {});
            algorithm->GetParams().push_back(param);
        }
        algorithm->FinishCreate();
        callback = std::make_unique<ZCCallBackNativeProxy>(memory, &listener);
        ConnectToProcessMemory(*algorithm, memory, *callback, kControls, 16);
        for (int i = 0; i < kControls; ++i)
        {
            ZPAPI_1::BUFFER_HEADER* chain = algorithm->UpdateParamState(i, 500);
            algorithm->SendAndFreeBuffers(chain, 0, true);
        }
        gui = std::make_unique<BenchGUI>(container, nullptr);
        gui->InitDefaultGUI(algorithm.get());
        const ZURect<short> view(0, 0, 400, 64 * 20);
        gui->SetViewRect(&view);
        // 64 sliders in a row, each 20 pixels wide, on parameter i.
        for (int i = 0; i < kControls; ++i)
        {
            Slider* slider = new Slider(gui.get());
            slider->SetDrawableRect(
                ZURect<short>(0, static_cast<short>(20 * i), 400, static_cast<short>(20 * i + 20)));
            ZCParamRegistrationData registration(algorithm.get(), static_cast<unsigned long>(i), true,
                                                 ZCRegisterInfo());
            registration.SetRegisterFlag(eRegMouseVertical, true);
            slider->Register(registration, algorithm->GetExecCallBack());
            slider->SetMinMax(0, 3);
            gui->AddNewControl(slider, true);
            slider->FinishCreate();
        }
    }
    ~Rig()
    {
        gui->Dispose();
        gui.reset();
    }

    ZTResContainerType container = nullptr;
    ZCProcessMemoryNative memory;
    CPluginInterface::CListener listener;
    std::unique_ptr<ZCCallBackNativeProxy> callback;
    std::unique_ptr<BenchAlgorithm> algorithm;
    std::unique_ptr<BenchGUI> gui;
};

Rig& TheRig()
{
    static Rig rig;
    return rig;
}

PVM::ZCEventData Mouse(short h, short v)
{
    PVM::ZCEventData event;
    event.mouseLocation = ZCPoint2D<short>(h, v);
    event.SetMouseButtonPressed(ZPAPI_1_Enums::eMouseButtonLeft, true);
    event.SetMouseClickCount(ZPAPI_1_Enums::eClickSingle);
    return event;
}

void BM_DragStepIn64ControlGUI(benchmark::State& state)
{
    Rig& rig = TheRig();
    // Hold the slider in the middle of the row (the cursor left visible, so every move is measured
    // from the one before); then one pixel up and one down, over and over.
    PVM::ZCEventData down = Mouse(20 * 32 + 10, 200);
    down.SetMouseButtonPressed(ZPAPI_1_Enums::eMouseButtonLeft, false);
    rig.gui->DoMouseDown(&down);
    PVM::ZCEventData up = Mouse(20 * 32 + 10, 199);
    PVM::ZCEventData back = Mouse(20 * 32 + 10, 200);
    long steps = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kSteps; i += 2)
        {
            rig.gui->DoMouseMove(&up);
            rig.gui->DoMouseMove(&back);
        }
        steps += kSteps;
    }
    PVM::ZCEventData release = Mouse(20 * 32 + 10, 200);
    rig.gui->DoMouseUp(&release);
    state.counters["s_per_step"] =
        benchmark::Counter(double(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["param_state"] = rig.algorithm->GetParamState(32);
}
BENCHMARK(BM_DragStepIn64ControlGUI)->Unit(benchmark::kMillisecond);

// The floor: the same parameter moved by UpdateParamState, its buffer sent and freed.
void BM_Floor_BareUpdateParamState(benchmark::State& state)
{
    Rig& rig = TheRig();
    long changes = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kSteps; ++i)
        {
            ZPAPI_1::BUFFER_HEADER* chain = rig.algorithm->UpdateParamState(32, (i & 1) ? 501 : 500);
            rig.algorithm->SendAndFreeBuffers(chain, 0, true);
        }
        changes += kSteps;
    }
    state.counters["s_per_change"] =
        benchmark::Counter(double(changes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Floor_BareUpdateParamState)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
