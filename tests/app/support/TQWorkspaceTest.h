// The fixture of the rack workspace's GUI tests: a fresh test frame (Setup mode, the interposer's
// script empty) for every test on the engine that the program's environment started, and the
// windows and engine counts the tests read.
#pragma once

#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "tests/app/TQAppBench.h"
#include "tests/app/interposer/TQInterposer.h"
#include "tests/app/support/TQTestFrame.h"

#include <cstring>
#include <memory>

namespace tq_app_test
{

// Makes the named device (a virtual one, or "Loopback") the engine's, at 48 kHz and 64 frames; the
// engine's result.
inline int UseAudioDevice(void* engine, const char* name)
{
    ZCTQ_AUDIO_PARAMS params;
    std::memset(&params, 0, sizeof params);
    std::strncpy(params.DeviceName, name, sizeof params.DeviceName - 1);
    params.SamplingRate = 48000;
    params.BufferSize = 64;
    params.RecoveryType = 1;
    return TQCSetAudioParams(engine, &params);
}

class TQWorkspaceTest : public ::testing::Test
{
public:
    // The program's environment; TQ_MAIN_WITH_APP_ENVIRONMENT(TQWorkspaceTest::Environment()) sets it.
    static AppEnvironment*& Environment()
    {
        static AppEnvironment* environment = nullptr;
        return environment;
    }

protected:
    static void TearDownTestSuite()
    {
        if (Environment()->ok())
            TQTestFrame::StopEngine(Environment()->App());
    }
    void SetUp() override
    {
        ASSERT_TRUE(Environment()->ok());
        TQInterposerSetScript("");
        m_Frame = std::make_unique<TQTestFrame>(Environment()->App());
        ASSERT_TRUE(m_Frame->ok());
        TQCSetOperationMode(Engine(), 0);
        ASSERT_TRUE(PumpUntil([this] { return m_Frame->Frame().IsShownOnScreen(); }));
    }
    void TearDown() override
    {
        TQInterposerSetScript("");
        m_Frame.reset();
        Pump(20);
    }

    void* Engine() const { return Environment()->App().m_pCore; }
    TrelliqApp& App() const { return Environment()->App(); }
    CTrelliqContainer& Container() const { return m_Frame->Container(); }
    CTrelliqView& View() const { return *Container().m_pTrelliqView; }
    CRackWrapper* Strip(int slot) const { return View().GetRackWrapper(slot); }
    int EngineRackCount() const
    {
        int count = -1;
        TQCGetRackCount(Engine(), &count);
        return count;
    }

    std::unique_ptr<TQTestFrame> m_Frame;
};

} // namespace tq_app_test
