// Preset files at the sizes a show has: one preset of a full 64-channel automixer (about 2000
// real-world values in two setups) read from its file into a preset and written back (goals: under
// 2 ms each), and a 1000-preset file listed with headers only, as opening a load menu does (goal:
// under 100 ms). Floors: a plain expat parse of the same file with empty handlers, and the plain
// whole-file write of the same bytes.
#include "framework/model/presets/CPresetAPI.h"
#include "tests/framework/model/presets/TQPresetFacts.h"
#include "framework/model/presets/sPresetData.h"

#include "foundation/files/io/ZUWholeFile.h"

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace zxZefraV9_7;

namespace
{

CPresetInfo* MakePreset(const CPresetsFileInfo& file, const std::string& name, int valuesPerSetup, int seed)
{
    CPresetInfo* preset = new CPresetInfo(file);
    preset->m_Name = name;
    preset->m_GenericType = ZCFourCC::stored_from_iter("TAmx");
    preset->m_PluginName = "Automixer 64";
    preset->m_PluginVersion = "9.7.1";
    preset->m_ActiveSetup = "SETUP_A";
    preset->m_Group = (seed % 3 == 0) ? "Speech" : "Music";
    for (EPluginSetup setup : {eSetupA, eSetupB})
    {
        sPresetData* block = new sPresetData();
        block->m_Setup = setup;
        block->m_Kind = sPresetData::eRealWorld;
        block->m_NumParams = valuesPerSetup;
        for (int i = 0; i < valuesPerSetup; ++i)
        {
            block->m_RealWorld.push_back(-60.0 + 0.0371 * ((i * 7919 + seed * 104729 + setup) % 2000));
            block->m_Usage.push_back(sPresetData::eParamUsed);
        }
        preset->m_PresetData.push_back(block);
    }
    return preset;
}

// Moves the temporary folder into memory when it can; the prefix of the folder.
std::string InMemory(const char* prefix)
{
    if (::access("/dev/shm", W_OK | X_OK) == 0)
        ::setenv("TMPDIR", "/dev/shm", 1);
    return prefix;
}

// The benchmark files, in memory when the machine has /dev/shm (the goals are the code's, not the
// disk's flush).
struct Files
{
    Files() : folder(InMemory("tq_presets_bench"))
    {
        big = folder / "Automixer 64 Settings.xps";
        menu = folder / "Menu.xps";
        CPresetsFileInfo bigFile(FM::ZCStPath(big.c_str()));
        bigFile.m_Section = ePresetSectionUser;
        bigFile.m_Format = ePresetsFormatXML;
        CPresetInfoPtrVec one = {MakePreset(bigFile, "Full show", 1000, 1)};
        CPresetAPI::WritePresetsDataToFile(facts, one, bigFile.m_Path);
        bigPreset.reset(one[0]);
        CPresetsFileInfo menuFile(FM::ZCStPath(menu.c_str()));
        menuFile.m_Section = ePresetSectionUser;
        menuFile.m_Format = ePresetsFormatXML;
        CPresetInfoPtrVec many;
        for (int i = 0; i < 1000; ++i)
            many.push_back(MakePreset(menuFile, "Preset " + std::to_string(i), 64, i));
        CPresetAPI::WritePresetsDataToFile(facts, many, menuFile.m_Path);
        ClearPresetInfoPtrVec(many);
        bigText = tq_test::ReadFile(big);
        menuText = tq_test::ReadFile(menu);
    }
    CPresetsFileInfo Record(const std::string& path) const
    {
        CPresetsFileInfo file(FM::ZCStPath(path.c_str()));
        file.m_Section = ePresetSectionUser;
        file.m_Format = ePresetsFormatXML;
        return file;
    }

    ZSPresetAlgorithmFacts facts = tq_presets::TestFacts("Automixer 64");
    tq_test::TQTempFolder folder;
    std::string big, menu, bigText, menuText;
    std::unique_ptr<CPresetInfo> bigPreset;
};

Files& TheFiles()
{
    static Files files;
    return files;
}

void PlainExpat(benchmark::State& state, const std::string& path)
{
    for (auto _ : state)
    {
        // Reading the file is part of what the preset reader does too.
        const std::string text = tq_test::ReadFile(path);
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1);
        XML_ParserFree(parser);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(tq_test::ReadFile(path).size()));
}

void BM_ReadOnePresetFloor_PlainExpat(benchmark::State& state)
{
    PlainExpat(state, TheFiles().big);
}

void BM_ReadOnePreset(benchmark::State& state)
{
    Files& files = TheFiles();
    CPresetInfoPtrVec list;
    CPresetAPI::GetPresetList(files.facts, files.Record(files.big), list, files.facts.m_Type);
    for (auto _ : state)
    {
        CPresetInfo preset(*list[0]);
        preset.SetAllLoadFlags(true);
        CPresetAPI::ReadPresetInfo(files.facts, preset, CPresetInfo::kNoGenericType);
        benchmark::DoNotOptimize(preset.m_PresetData[0]->m_RealWorld.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(files.bigText.size()));
    ClearPresetInfoPtrVec(list);
}

void BM_WriteOnePresetFloor_PlainWholeFileWrite(benchmark::State& state)
{
    Files& files = TheFiles();
    const std::string path = files.folder / "plain.xps";
    FM::ZCStPath target(path.c_str());
    for (auto _ : state)
        FM::ReplaceFileContents(target.GetPathRef(), files.bigText.data(), files.bigText.size(), 0644);
}

void BM_WriteOnePreset(benchmark::State& state)
{
    Files& files = TheFiles();
    for (auto _ : state)
        CPresetAPI::WritePresetInfo_XML(files.facts, *files.bigPreset, files.bigPreset->m_Path);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(files.bigText.size()));
}

void BM_ListThousandPresetsFloor_PlainExpat(benchmark::State& state)
{
    PlainExpat(state, TheFiles().menu);
}

void BM_ListThousandPresetsHeadersOnly(benchmark::State& state)
{
    Files& files = TheFiles();
    for (auto _ : state)
    {
        CPresetInfoPtrVec list;
        CPresetAPI::GetPresetList(files.facts, files.Record(files.menu), list, files.facts.m_Type);
        if (list.size() != 1000)
            state.SkipWithError("the file did not list 1000 presets");
        ClearPresetInfoPtrVec(list);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(files.menuText.size()));
}

} // namespace

BENCHMARK(BM_ReadOnePresetFloor_PlainExpat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadOnePreset)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteOnePresetFloor_PlainWholeFileWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteOnePreset)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListThousandPresetsFloor_PlainExpat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListThousandPresetsHeadersOnly)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
