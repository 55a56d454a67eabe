// The automixer tests' fixture: the rack tests' engine (chainer stand-in, its test plug-ins, the
// stepped virtual device) on an application bundle whose scan also finds the automixer test bundle
// ('TMX8'), the test bundle's control (notifications, control values, a dump of what the host set in
// it), idle passes, and the automixer rack 501 as the session holds it.
#pragma once

#include "tests/engine/core/audio/TQRackAudioFixture.h"
#include "tests/engine/core/automixer/TQAutomixerBundleControl.h"

#include "engine/core/automixer/ZCTamselPlugin.h"
#include "session/records/ZSTQChainer.h"

#include <string>

namespace tq_automixer_test
{

class AutomixerTest : public tq_rack_audio_test::RackAudioTest, public AutomixerBundleControl
{
protected:
    void TearDown() override
    {
        m_GUI.script = nullptr;
        RackAudioTest::TearDown();
    }

    // The automixer through the API; its handle in m_Tamsel.
    int CreateAutomixer(int* width = nullptr, int* height = nullptr)
    {
        int w = 0, h = 0;
        const int result = TQCCreateTamselPlugin(m_Engine, &m_FakeView, &m_Tamsel, 10, 20, &w, &h);
        if (width != nullptr)
            *width = w;
        if (height != nullptr)
            *height = h;
        return result;
    }

    ZCTamselPlugin* Host() const { return m_Core->TamselPlugin(); }

    void Idle(int passes)
    {
        for (int i = 0; i < passes; ++i)
            ASSERT_EQ(TQCDoIdle(m_Engine, nullptr, false), 0);
    }

    // Rack 501 as the session holds it (number -1 when there is none).
    tq_session::ZSTQChainer StoredAutomixer() const
    {
        tq_session::ZSTQChainer record;
        EXPECT_TRUE(m_Core->Session()->i_get_tamsel_rack(record, -1).ok());
        return record;
    }

    void* m_Tamsel = nullptr;
};

} // namespace tq_automixer_test
