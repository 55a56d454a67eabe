// The start-up scan of a folder of 200 plug-in bundles with two components each (it delays every
// start of the engine; goal under 2 s), beside its floor: a bare walk of the same tree with the
// foundation's folder iterator and a plain parse of each bundle's two XML resources.
#include "tests/hosting/TQScanBundles.h"
#include "tests/support/TQTempFolder.h"

#include "hosting/scanning/OnlyBundles.h"
#include "hosting/scanning/ZCPluginScannerWithScanView.h"
#include "hosting/scanning/ZCZefraPluginFolderScanner.h"

#include "foundation/files/folders/ZCStFolderIterator.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <sstream>
#include <string>

using namespace zxZefraV9_7;

namespace
{

const int kBundles = 200;

// The tree is built once, on the first call, and both benchmarks share it. Each calls this before
// its timed loop, so neither the resource manager's start nor the writing of the bundles enters
// the figures.
const std::string& PluginFolder()
{
    // Static like the string below, because the returned path lies inside this folder and must
    // stay usable for as long as the benchmarks run.
    static tq_test::TQTempFolder temp("tq_scan_bench");
    static const std::string folder = []
    {
        RM::Init(RM::eInit_RM | RM::eMacOS_Carbon_Runtime, "scan benchmark");
        const std::string plugins = temp.path() + "/Plugins";
        for (int i = 0; i < kBundles; ++i)
        {
            tq_scan_test::BundleSpec spec;
            // The first name repeats every ten bundles while the second is unique: i = 13 gives
            // TQA3 with A13 and TQB3 with B13. Two entries for each of 200 bundles make the 400
            // components the scan is checked against.
            spec.subComponents = {{"TQA" + std::to_string(i % 10), "A" + std::to_string(i), {"raPI"}, true},
                                  {"TQB" + std::to_string(i % 10), "B" + std::to_string(i), {"raPI"}, true}};
            tq_scan_test::MakeScanBundle(plugins, "Plugin" + std::to_string(i), spec);
        }
        return plugins;
    }();
    return folder;
}

void BM_StartupScan(benchmark::State& state)
{
    const std::string& folder = PluginFolder();
    size_t components = 0;
    for (auto _ : state)
    {
        // Scanner, driver and list are made afresh in each pass, so no pass can reuse results held
        // in the objects of an earlier one.
        ZCZefraPluginFolderScanner scanner;
        ZCPluginScannerWithScanView driver(nullptr, scanner);
        driver.SetPluginScanFilter(tq_scan_test::DefaultFilter());
        ZCScanViewSpec spec;
        spec.m_Folders.emplace_back();
        spec.m_Folders.back() = folder;
        driver.SetScanViewSpec(spec);
        ZCZefraComponentInfoList list;
        // The scanner prints its folder line: keep it out of the figures.
        std::streambuf* old = std::cout.rdbuf();
        std::ostringstream sink;
        std::cout.rdbuf(sink.rdbuf());
        driver.ScanForComponents(list);
        // The old buffer has to go back before sink is destroyed at the end of the pass, or
        // std::cout would keep a pointer to a dead buffer.
        std::cout.rdbuf(old);
        components = list.GetNumComponents();
    }
    // Checks the count left by the last pass, so that a scan which finds too little is reported as
    // an error and not as a fast time.
    if (components != 2 * kBundles)
        state.SkipWithError("the scan did not find every component");
    state.counters["components"] = static_cast<double>(components);
}
BENCHMARK(BM_StartupScan)->Unit(benchmark::kMillisecond);

void BM_FloorWalkAndParse(benchmark::State& state)
{
    const std::string& folder = PluginFolder();
    for (auto _ : state)
    {
        std::vector<FM::ZCStPath> paths;
        FM::ZCStFolderIterator::GetFilePathVectorFromFolder(FM::ZCStPath(folder.c_str()),
                                                            OnlyBundles::Shared(), paths, 0);
        for (const FM::ZCStPath& bundle : paths)
        {
            for (const char* resource :
                 {"/Contents/Resources/InfoXML/1000.xml", "/Contents/Resources/ProcessXML/1001.xml"})
            {
                // Each file gets its own tree, declared before the builder that refers to it and
                // so destroyed after it. With 200 bundles this makes 400 parses a pass.
                XML::CXMLElement root;
                XML::CXMLTreeBuilder builder(root);
                benchmark::DoNotOptimize(
                    builder.BuildFromFile(FM::ZCStPath((std::string(bundle.c_str()) + resource).c_str())));
            }
        }
        benchmark::DoNotOptimize(paths.size());
    }
}
BENCHMARK(BM_FloorWalkAndParse)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
