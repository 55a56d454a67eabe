// Shared pieces of the preset tests: a temporary home with the XDG folders redirected into it, the
// facts of a test algorithm, and a preset with every kind of content.
#pragma once

#include "framework/model/presets/CPresetInfo.h"
#include "framework/model/presets/sPluginSpecific.h"
#include "framework/model/presets/sPresetData.h"

#include "tests/framework/model/presets/TQPresetFacts.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tq_presets
{

// HOME and the XDG folders point into a temporary folder while the object lives.
class TQPresetHomeFolders
{
public:
    explicit TQPresetHomeFolders(const tq_test::TQTempFolder& tmp) : m_Tmp(tmp)
    {
        const char* names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                               "XDG_DESKTOP_DIR"};
        const char* folders[] = {"home", "config", "cache", "data", "desktop"};
        for (int i = 0; i < 5; ++i)
        {
            const char* old = std::getenv(names[i]);
            m_Saved.emplace_back(names[i], old ? std::string(old) : std::string("\x01"));
            const std::string folder = m_Tmp / folders[i];
            tq_test::MakeFolders(folder);
            ::setenv(names[i], folder.c_str(), 1);
        }
    }
    ~TQPresetHomeFolders()
    {
        for (const auto& saved : m_Saved)
        {
            if (saved.second == "\x01")
                ::unsetenv(saved.first.c_str());
            else
                ::setenv(saved.first.c_str(), saved.second.c_str(), 1);
        }
    }
    TQPresetHomeFolders(const TQPresetHomeFolders&) = delete;
    TQPresetHomeFolders& operator=(const TQPresetHomeFolders&) = delete;

    std::string Settings() const { return m_Tmp / "data/Zefra/Plug-In Settings"; }
    std::string Desktop() const { return m_Tmp / "desktop"; }

private:
    const tq_test::TQTempFolder& m_Tmp;
    std::vector<std::pair<std::string, std::string>> m_Saved;
};

// The same for each test of a fixture.
class TQPresetHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Tmp.ok());
        m_Home = std::make_unique<TQPresetHomeFolders>(m_Tmp);
    }
    void TearDown() override { m_Home.reset(); }
    std::string Settings() const { return m_Tmp / "data/Zefra/Plug-In Settings"; }

    tq_test::TQTempFolder m_Tmp{"tq_presets"};
    std::unique_ptr<TQPresetHomeFolders> m_Home;
};

// A setup block with values, usage marks, a control and plug-in XML.
inline sPresetData* MakeBlock(EPluginSetup setup, int values, double base)
{
    sPresetData* block = new sPresetData();
    block->m_Setup = setup;
    block->m_Kind = sPresetData::eRealWorld;
    block->m_NumParams = values;
    for (int i = 0; i < values; ++i)
    {
        block->m_RealWorld.push_back(base + i * 0.25);
        block->m_Usage.push_back(sPresetData::eParamUsed);
    }
    return block;
}

} // namespace tq_presets
