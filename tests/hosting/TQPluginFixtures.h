// Plug-in bundles for the hosting tests: the fixtures the build makes, and bundles made in a
// temporary folder from the fixture executable with a description written by the test.
#pragma once

#include "tests/foundation/fixtures/TQDictionaryModule.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "foundation/bundles/ZCInnerProcessDictionaryClient.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/manager/ZUResourceManager.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace tq_hosting_test
{

// An "InfoXML" naming the library; the other keys valid unless the caller's extra text replaces them.
inline std::string
InfoXML(const std::string& libName, int level = 1,
        const std::string& company = "<string>Zefra</string><string>b</string><string>c</string>",
        const std::string& versions = "<APIVersion>9.7</APIVersion><InternalVersion>1</InternalVersion>")
{
    return "<?xml version=\"1.0\"?>\n<ZefraInfo><Versions>" + versions + "</Versions>" +
           "<DynamicPluginLibName>" + libName + "</DynamicPluginLibName>" +
           "<DynamicPluginLibRelativeLevel>" + std::to_string(level) + "</DynamicPluginLibRelativeLevel>" +
           "<CompanyInfo>" + company + "</CompanyInfo></ZefraInfo>\n";
}

// A bundle folder path/Name.bundle whose executable is the fixture plug-in's; with an "InfoXML"
// resource when the text is not empty.
inline std::string MakeBundle(const std::string& folder, const std::string& name, const std::string& infoXML)
{
    const std::string bundle = folder + "/" + name + ".bundle";
    tq_test::CopyFile(TQ_FIXTURE_PLUGIN_EXECUTABLE, bundle + "/Contents/MacOS/" + name, 0755);
    tq_test::WriteFile(bundle + "/Contents/Info.plist",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                       "    <key>CFBundleExecutable</key>\n    <string>" +
                           name + "</string>\n</dict>\n</plist>\n");
    tq_test::WriteFile(bundle + "/Contents/Resources/extensions.txt", "InfoXML .xml\nProcessXML .xml\n");
    if (!infoXML.empty())
        tq_test::WriteFile(bundle + "/Contents/Resources/InfoXML/1000.xml", infoXML);
    return bundle;
}

// How often the framework library at the path was initialised, and with what; 0 and -1 while the
// process has not loaded it.
inline int FrameworkCalls(const std::string& library)
{
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return 0;
    int calls = reinterpret_cast<int (*)()>(dlsym(handle, "tq_fixture_zefralib_calls"))();
    dlclose(handle);
    return calls;
}
inline int FrameworkArgument(const std::string& library)
{
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return -1;
    int argument = reinterpret_cast<int (*)()>(dlsym(handle, "tq_fixture_zefralib_argument"))();
    dlclose(handle);
    return argument;
}
inline bool IsLoadedInProcess(const std::string& library)
{
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr)
        dlclose(handle);
    return handle != nullptr;
}

// The resource manager up (Carbon runtime, so its runtime value is 1) and bundles loaded through
// the dictionary module installed in a temporary folder.
class PluginBundleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(zxZefraV9_7::RM::Init(zxZefraV9_7::RM::eInit_RM | zxZefraV9_7::RM::eMacOS_Carbon_Runtime,
                                        "hosting tests"),
                  0);
        zxZefraV9_7::Utils::ZCInnerProcessDictionaryClient::SetModuleFolder(
            zxZefraV9_7::FM::ZCStPath(TQDictionaryModuleFolder().c_str()));
    }
    void TearDown() override
    {
        zxZefraV9_7::Utils::ZCInnerProcessDictionaryClient::SetModuleFolder(zxZefraV9_7::FM::ZCStPath());
    }

    tq_test::TQTempFolder m_Folder{"tq_hosting"};
};

} // namespace tq_hosting_test
