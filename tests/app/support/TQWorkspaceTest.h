// The fixtures of the application's GUI tests over the test frame: a fresh test frame for every test
// on the engine that the program's environment started; for the rack workspace's tests, the windows
// and engine counts they read.
#pragma once

#include "app/shell/TrelliqFrm.h"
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

// Makes the named device (a virtual one, or "Loopback") the engine's, at 48 kHz and the given buffer
// size; the engine's result.
inline int UseAudioDevice(void* engine, const char* name, int frames = 64)
{
    ZCTQ_AUDIO_PARAMS params;
    std::memset(&params, 0, sizeof params);
    std::strncpy(params.DeviceName, name, sizeof params.DeviceName - 1);
    params.SamplingRate = 48000;
    params.BufferSize = frames;
    params.RecoveryType = 1;
    return TQCSetAudioParams(engine, &params);
}

// The fixture of the GUI tests over the test frame: a fresh test frame (Setup mode, the interposer on
// the suite's script, empty unless the suite gives one) for every test on the engine that the
// program's environment started, stopped after the suite. A suite's own SetUp calls this one first
// and returns on its fatal failure; its own TearDown ends with this one.
class TQFrameTest : public ::testing::Test
{
public:
    // The program's environment; TQ_MAIN_WITH_APP_ENVIRONMENT(TQFrameTest::Environment()) sets it.
    static AppEnvironment*& Environment() { return ProgramEnvironment(); }

protected:
    static void TearDownTestSuite()
    {
        if (Environment()->ok())
            TQTestFrame::StopEngine(Environment()->App());
    }
    void SetUp() override
    {
        ASSERT_TRUE(Environment()->ok());
        TQInterposerSetScript(Script());
        m_Frame = std::make_unique<TQTestFrame>(Environment()->App());
        ASSERT_TRUE(m_Frame->ok());
        TQCSetOperationMode(Engine(), 0);
    }
    void TearDown() override
    {
        TQInterposerSetScript("");
        m_Frame.reset();
        Pump(20);
    }

    // The interposer's script from before the frame is made until the test ends.
    virtual const char* Script() const { return ""; }
    void* Engine() const { return Environment()->App().m_pCore; }
    TrelliqApp& App() const { return Environment()->App(); }

    std::unique_ptr<TQTestFrame> m_Frame;
};

// The rack workspace's tests: the frame shown, and the windows and engine counts the tests read.
class TQWorkspaceTest : public TQFrameTest
{
protected:
    void SetUp() override
    {
        TQFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(PumpUntil([this] { return m_Frame->Frame().IsShownOnScreen(); }));
    }

    CTrelliqContainer& Container() const { return m_Frame->Container(); }
    CTrelliqView& View() const { return *Container().m_pTrelliqView; }
    CRackWrapper* Strip(int slot) const { return View().GetRackWrapper(slot); }
    int EngineRackCount() const
    {
        int count = -1;
        TQCGetRackCount(Engine(), &count);
        return count;
    }
};

} // namespace tq_app_test
