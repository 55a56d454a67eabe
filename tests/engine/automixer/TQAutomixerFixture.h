// The automixer tests' fixture: the rack tests' engine (chainer stand-in, its test plug-ins, the
// stepped virtual device) on an application bundle whose scan also finds the automixer test bundle
// ('TMX8'), the test bundle's control (notifications, control values, a dump of what the host set in
// it), idle passes, and the automixer rack 501 as the session holds it.
#pragma once

#include "tests/engine/audio/TQRackAudioFixture.h"

#include "engine/core/automixer/ZCTamselPlugin.h"
#include "session/records/ZSTQChainer.h"

#include <dlfcn.h>

#include <map>
#include <sstream>
#include <string>

namespace tq_automixer_test
{

class AutomixerTest : public tq_rack_audio_test::RackAudioTest
{
protected:
    typedef int (*CommandFn)(const char*, char*, int);
    typedef int (*DumpFn)(char*, int);

    void TearDown() override
    {
        m_GUI.script = nullptr;
        RackAudioTest::TearDown();
    }

    void* Bundle(const char* name) const
    {
        void* library = ::dlopen((std::string(TQ_AUTOMIXER_BUNDLE) + "/Contents/MacOS/TamselAutomixerTest").c_str(),
                                 RTLD_NOW | RTLD_NOLOAD);
        return library != nullptr ? ::dlsym(library, name) : nullptr;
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

    // A command of the test bundle's control, on its last instance.
    void Command(const std::string& line) const
    {
        auto command = reinterpret_cast<CommandFn>(Bundle("TamselTest_Command"));
        ASSERT_NE(command, nullptr);
        char reply[256] = {0};
        EXPECT_EQ(command(line.c_str(), reply, int(sizeof reply)), 0) << line << ": " << reply;
    }

    // The test bundle's dump as key and value.
    std::map<std::string, std::string> Dump() const
    {
        std::map<std::string, std::string> values;
        auto dump = reinterpret_cast<DumpFn>(Bundle("TamselTest_Dump"));
        if (dump == nullptr)
            return values;
        std::string text(16384, '\0');
        dump(&text[0], int(text.size()));
        std::istringstream in(text.c_str());
        for (std::string line; std::getline(in, line);)
        {
            const size_t at = line.find('=');
            if (at != std::string::npos)
                values[line.substr(0, at)] = line.substr(at + 1);
        }
        return values;
    }
    int Value(const std::string& key) const
    {
        const auto values = Dump();
        const auto it = values.find(key);
        return it == values.end() ? -9999 : std::atoi(it->second.c_str());
    }
    std::string Text(const std::string& key) const
    {
        const auto values = Dump();
        const auto it = values.find(key);
        return it == values.end() ? std::string("<none>") : it->second;
    }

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
