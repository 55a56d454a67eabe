// The fixture of the tests that move an algorithm's state through presets, chunks and buffers: the
// test algorithm connected to the fake host with a small mixer's parameters, the framework's presets
// manager installed and the preset folders in a temporary home.
#pragma once

#include "tests/framework/model/AlgorithmTestSupport.h"
#include "tests/framework/model/presets/TQPresetFixtures.h"

#include "framework/model/algorithm/CPublicAlg.h"
#include "framework/model/presets/CPresetsManager.h"
#include "foundation/memory/ZCStMemObj.h"

#include <memory>
#include <string>

namespace tq_framework_test
{

class PresetAlgorithmTest : public ConnectedAlgorithmTest
{
protected:
    enum
    {
        kGain,  // -60..12 dB, 0.5 dB steps
        kMode,  // five positions
        kLevel, // display only
        kPan    // -1..1
    };
    static constexpr uint32_t kChunkID = 0x58507374; // 'XPst'

    void SetUp() override
    {
        ConnectedAlgorithmTest::SetUp();
        ASSERT_TRUE(m_Tmp.ok());
        m_Home = std::make_unique<tq_presets::TQPresetHomeFolders>(m_Tmp);
        CPresetsManager::InstallCreationFunctions();
    }
    void TearDown() override
    {
        for (auto* made : {&algorithm, &m_Other})
            if (*made)
                (*made)->Dispose();
        cALGORITHM::SetPresetsManagerFunctions(nullptr, nullptr);
        m_Home.reset();
        ConnectedAlgorithmTest::TearDown();
    }

    static std::vector<zxZefraV9_7::sCONTROL_PARAM> MixerParams()
    {
        return {LinearParam("Gain", -60, 12, 0.5, 145), ToggleParam("Mode", 5),
                LinearParam("Level", -144, 0, 0.1, 1001, zxZefraV9_7::sCONTROL_PARAM::kDisplayOnlyParam),
                LinearParam("Pan", -1, 1, 0.01, 201)};
    }
    // The algorithm (and, with a second call, the other one: algorithm then holds the newest).
    void ConnectMixer()
    {
        if (algorithm)
            m_Other = std::move(algorithm);
        Connect(MixerParams(), true);
        algorithm->SetAlgType(Code("EQ  "));
        algorithm->SetAlgName("Test Mixer");
        // The manager was made while the algorithm was set up, before it had its name.
        algorithm->GetPresetsManager()->InitializePresetFileTemplate(CPublicAlg(algorithm.get()));
    }
    // Sets a parameter's real-world value in a setup, with its state.
    void SetValue(TQTestAlgorithm& alg, int index, EPluginSetup setup, double value)
    {
        zxZefraV9_7::sCONTROL_PARAM& param = alg.GetParams()[size_t(index)];
        param.realWorld[setup] = value;
        param.state[setup] = param.RealWorldToState(value);
    }
    std::string Chunk(TQTestAlgorithm& alg)
    {
        zxZefraV9_7::Utils::ZCStMemObj out;
        EXPECT_EQ(alg.GetChunk(kChunkID, out, true), 0);
        return std::string(out.GetPtr() ? out.GetPtr() : "", out.GetPtrSize());
    }
    int SetChunk(TQTestAlgorithm& alg, const std::string& text)
    {
        zxZefraV9_7::Utils::ZCStConstMemObj chunk(text.data(), static_cast<unsigned long>(text.size()));
        return alg.SetChunk(kChunkID, chunk);
    }
    CPresetsManager& Manager(TQTestAlgorithm& alg) { return *alg.GetPresetsManager(); }

    tq_test::TQTempFolder m_Tmp{"tq_presets"};
    std::unique_ptr<tq_presets::TQPresetHomeFolders> m_Home;
    std::unique_ptr<TQTestAlgorithm> m_Other;
};

} // namespace tq_framework_test
