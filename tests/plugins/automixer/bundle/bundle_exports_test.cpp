// The automixer bundle as built on disk: the engine's loader binds exactly the automixer's 84 entry
// points of its table, the executable defines no other ZP_ name, it finds ZefraLib through the
// RUNPATH into the framework folder beside it, and the bundle holds its description files.
#include "tests/plugins/automixer/bundle/TQTamselBundle.h"
#include "tests/foundation/fixtures/TQDictionaryModule.h"
#include "tests/support/TQElfSymbols.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <set>
#include <string>

namespace
{

using namespace tq_tamsel_test;

const std::string kExecutable = std::string(TQ_TAMSEL_BUNDLE) + "/Contents/MacOS/TamselAutomixer";

std::set<std::string> AutomixerEntries()
{
    std::set<std::string> names;
    for (size_t i = 0; i < F::kNumEntries; ++i)
        if (i < F::eZP_UpdatePar + 1u && IsAutomixerEntry(F::GetEntryName(i) + 3))
            names.insert(F::GetEntryName(i));
    return names;
}

TEST(TamselAutomixerBundle, TheEnginesLoaderBindsExactlyTheEightyFourEntryPoints)
{
    PrepareHostProcess(TQDictionaryModuleFolder());
    TQTamselBundle bundle(TQ_TAMSEL_BUNDLE);
    ASSERT_EQ(bundle.Status(), 0);
    const std::set<std::string> wanted = AutomixerEntries();
    ASSERT_EQ(wanted.size(), 84u);
    size_t bound = 0;
    for (size_t i = 0; i < F::kNumEntries; ++i)
    {
        const std::string name = F::GetEntryName(i);
        const bool expected = wanted.count(name) != 0;
        EXPECT_EQ(bundle.Table().GetSlot(i) != nullptr, expected) << name;
        bound += bundle.Table().GetSlot(i) != nullptr;
    }
    EXPECT_EQ(bound, 84u);
}

TEST(TamselAutomixerBundle, DefinesNoOtherPluginNameAndFindsZefraLibBesideIt)
{
    const tq_test::ElfDynamicInfo info = tq_test::ReadElfDynamicInfo(kExecutable);
    ASSERT_TRUE(info.valid);
    std::set<std::string> exported;
    for (const std::string& name : info.defined)
        if (name.compare(0, 3, "ZP_") == 0)
            exported.insert(name);
    EXPECT_EQ(exported, AutomixerEntries());
    EXPECT_EQ(info.runpath, "$ORIGIN/../../../TamselMixerLib_9.7");
    // The resource manager and the algorithm base are ZefraLib's: the bundle holds no copy of its own.
    for (const char* name : {"AttachResContainer", "10cALGORITHM12FinishCreate"})
    {
        bool taken = false, own = false;
        for (const std::string& symbol : info.undefined)
            taken = taken || symbol.find(name) != std::string::npos;
        for (const std::string& symbol : info.defined)
            own = own || symbol.find(name) != std::string::npos;
        EXPECT_TRUE(taken) << name;
        EXPECT_FALSE(own) << name;
    }
    // dlsym agrees with the file.
    void* handle = dlopen(kExecutable.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    for (const std::string& name : AutomixerEntries())
        EXPECT_NE(dlsym(handle, name.c_str()), nullptr) << name;
    EXPECT_EQ(dlsym(handle, "ZP_SetWindow"), nullptr);
    dlclose(handle);
}

TEST(TamselAutomixerBundle, HoldsItsInfoPlistAndDescriptions)
{
    struct stat s;
    for (const char* file :
         {"Info.plist", "Resources/AlgXML/1001.xml", "Resources/ParamXML/1000.xml",
          "Resources/ProcessXML/1000.xml", "Resources/ProcessXML/1001.xml", "Resources/Presets/1000.xml",
          "Resources/DAEFlags/1000.xml", "Resources/InfoXML/1000.xml"})
        EXPECT_EQ(stat((std::string(TQ_TAMSEL_BUNDLE) + "/Contents/" + file).c_str(), &s), 0) << file;
    EXPECT_NE(
        tq_test::ReadFile(std::string(TQ_TAMSEL_BUNDLE) + "/Contents/Info.plist").find("TamselAutomixer"),
        std::string::npos);
}

} // namespace
