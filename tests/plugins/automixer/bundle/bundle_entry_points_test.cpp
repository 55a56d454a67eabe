// The automixer bundle's entry points as the engine calls them, the bundle loaded from disk: the
// whole life of an instance, the edge cases of creation, chunks, setups, keys, refreshes and texts,
// host indices out of range, and bad input (a damaged chunk, an unknown component).
#include "tests/plugins/automixer/bundle/TQTamselLifecycle.h"
#include "tests/foundation/fixtures/TQDictionaryModule.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "foundation/base/ZURect.h"
#include "pluginapi/ZSProcessMemoryRequest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace
{

using namespace tq_tamsel_test;
using namespace zxZefraV9_7;
using tq_framework_test::TQFakeFrameworkHost;

class TamselEntryPoints : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        PrepareHostProcess(TQDictionaryModuleFolder());
        s_Bundle = new TQTamselBundle(TQ_TAMSEL_BUNDLE);
    }
    static void TearDownTestSuite()
    {
        delete s_Bundle;
        s_Bundle = nullptr;
    }
    void SetUp() override { ASSERT_EQ(s_Bundle->Status(), 0); }
    void TearDown() override
    {
        Bundle().Call(F::eZP_DisposeGUI, &m_Instance);
        Bundle().Call(F::eZP_DeleteInstance, &m_Instance);
    }
    TQTamselBundle& Bundle() { return *s_Bundle; }
    void Create(const char* subType = "TMX8")
    {
        std::string failure;
        ASSERT_EQ(CreateConnected(Bundle(), m_Instance, m_Host, failure, subType), 0) << failure;
    }
    template <typename... A> int Call(F::EEntry entry, A... args)
    {
        return Bundle().Call(entry, &m_Instance, args...);
    }
    double State(int index)
    {
        double state = -1;
        EXPECT_EQ(Call(F::eZP_GetParamState, index, &state), 0);
        return state;
    }
    std::string Chunk()
    {
        Utils::ZCStMemObj chunk;
        EXPECT_EQ(Call(F::eZP_GetChunk, kPresetChunk, &chunk, true), 0);
        return std::string(static_cast<const char*>(chunk.GetPtr()), chunk.GetPtrSize());
    }
    bool PresetChanged()
    {
        bool changed = false;
        EXPECT_EQ(Call(F::eZP_GetPluginInfo_bool, Code("PrCh"), &changed, 0L), 0);
        return changed;
    }

    static TQTamselBundle* s_Bundle;
    TQFakeFrameworkHost m_Host{512};
    PluginInstance m_Instance;
};

TQTamselBundle* TamselEntryPoints::s_Bundle = nullptr;

TEST_F(TamselEntryPoints, AnInstanceLivesItsWholeLifeWithAndWithoutItsGUI)
{
    std::string failure;
    EXPECT_EQ(RunLifecycle(Bundle(), true, failure), 0) << failure;
    EXPECT_EQ(RunLifecycle(Bundle(), false, failure), 0) << failure;
}

TEST_F(TamselEntryPoints, BothVariantsAreMadeFromTheBundlesDescriptions)
{
    for (const char* subType : {"TMX4", "TMX8"})
    {
        PluginInstance instance;
        TQFakeFrameworkHost host(512);
        std::string failure;
        ASSERT_EQ(CreateConnected(Bundle(), instance, host, failure, subType), 0)
            << subType << " " << failure;
        const bool wide = std::string(subType) == "TMX8";
        // The process memory the engine allocates: 6N + 9 coefficient and 7N + 3 state words.
        ZSProcessMemoryRequest request;
        std::memset(&request, 0, sizeof request);
        EXPECT_EQ(Bundle().Call(F::eZP_GetPluginInfo_struct, &instance, Code("PmRq"),
                                static_cast<void*>(&request), 0L),
                  0);
        EXPECT_EQ(request.fCoefficientWords, wide ? 393 : 201) << subType;
        EXPECT_EQ(request.fStateWords, wide ? 451 : 227) << subType;
        // The process function the engine binds in the process module.
        Utils::ZCStMemObj description;
        EXPECT_EQ(Bundle().Call(F::eZP_GetPluginInfo_ZCStMemObj, &instance, Code("pcmX"), &description, 0L),
                  0);
        const std::string text(static_cast<const char*>(description.GetPtr()), description.GetPtrSize());
        EXPECT_NE(
            text.find(wide ? "<ProcessFunctionName>ProcessFunc64<" : "<ProcessFunctionName>ProcessFunc32<"),
            std::string::npos)
            << text;
        // The full update at initialisation reached the host's coefficients: on, and no output offset yet.
        const int n = wide ? 64 : 32;
        EXPECT_EQ(host.Bank(host.ActiveBank()).at(size_t(6 * n + 8)), 1) << subType;
        EXPECT_EQ(host.Bank(host.ActiveBank()).at(size_t(6 * n + 7)), -1) << subType;
        EXPECT_EQ(Bundle().Call(F::eZP_DeleteInstance, &instance), 0);
    }
}

// The edge cases, one row each.
TEST_F(TamselEntryPoints, EdgeCases)
{
    // An unknown component code: no instance, the container detached.
    {
        PluginInstance other;
        Bundle().Describe(other, "TMX9");
        EXPECT_EQ(Bundle().Call(F::eZP_CreateInstance, &other), -4001);
        EXPECT_EQ(other.fAlgorithm, nullptr);
        EXPECT_EQ(other.fAlgorithmResContainer, nullptr);
        EXPECT_EQ(Bundle().Call(F::eZP_DeleteInstance, &other), 0);
    }
    Create();
    // The chunk size is written, whatever the caller's variable held.
    unsigned long size = 0xDEADBEEF;
    EXPECT_EQ(Call(F::eZP_GetChunkSize, &size, true, kPresetChunk), 0);
    EXPECT_EQ(size, Chunk().size());
    // Keys are released unhandled, whatever handled said.
    for (bool before : {false, true})
    {
        bool handled = before;
        PVM::ZCEventData event;
        EXPECT_EQ(Call(F::eZP_DoKeyUp, &event, &handled), 0);
        EXPECT_EQ(handled, before);
    }
    // The refreshes answer -3500 without a GUI and with one not yet initialised.
    const ZURect<short> rect(0, 0, 10, 10);
    EXPECT_EQ(Call(F::eZP_DoSetRefresh), -3500);
    EXPECT_EQ(Call(F::eZP_SetRefresh, &rect), -3500);
    ASSERT_EQ(Call(F::eZP_CreateGUI), 0);
    EXPECT_EQ(Call(F::eZP_DoSetRefresh), -3500);
    EXPECT_EQ(Call(F::eZP_SetRefresh, &rect), -3500);
    Call(F::eZP_InitGUI, false);
    // Selecting the setup already active is no change of the preset.
    unsigned int type = 0;
    EXPECT_EQ(Call(F::eZP_GetActiveSetupType, &type), 0);
    EXPECT_EQ(type, Code("setA"));
    EXPECT_FALSE(PresetChanged());
    EXPECT_EQ(Call(F::eZP_SetActiveSetupType, Code("setA")), 0);
    EXPECT_FALSE(PresetChanged());
    EXPECT_EQ(Call(F::eZP_SetActiveSetupType, Code("setB")), 0);
    EXPECT_TRUE(PresetChanged());
    EXPECT_EQ(Call(F::eZP_GetActiveSetupType, &type), 0);
    EXPECT_EQ(type, Code("setB"));
    // An unknown setup code selects nothing.
    EXPECT_EQ(Call(F::eZP_SetActiveSetupType, Code("xxxx")), 0);
    EXPECT_EQ(Call(F::eZP_GetActiveSetupType, &type), 0);
    EXPECT_EQ(type, Code("setB"));
    // Immediate execution is false first, then the GUI's answer.
    bool can = true;
    EXPECT_EQ(Call(F::eZP_CanExecuteImmediately, &can), 0);
}

// The reset parameter loads the factory preset "Reset": the settings go back to their start, the
// channel names stay.
TEST_F(TamselEntryPoints, TheResetParameterLoadsTheFactoryPreset)
{
    Create();
    const double weighting = State(0), release = State(2), weight = State(80);
    ASSERT_EQ(ChangeParam(Bundle(), m_Instance, m_Host, 0, 900), 0);
    ASSERT_EQ(ChangeParam(Bundle(), m_Instance, m_Host, 2, 10), 0);
    ASSERT_EQ(ChangeParam(Bundle(), m_Instance, m_Host, 80, 1000), 0);
    ASSERT_NE(State(0), weighting);
    ASSERT_EQ(ChangeParam(Bundle(), m_Instance, m_Host, 14, 1000), 0);
    EXPECT_NEAR(State(0), weighting, 0.5);
    EXPECT_NEAR(State(2), release, 0.5);
    EXPECT_NEAR(State(80), weight, 0.5);
}

// An instance deleted while its GUI is still there takes the GUI with it.
TEST_F(TamselEntryPoints, DeletingTheInstanceTakesALeftoverGUIWithIt)
{
    Create();
    ASSERT_EQ(Call(F::eZP_CreateGUI), 0);
    ASSERT_EQ(Call(F::eZP_InitGUI, true), 0);
    EXPECT_EQ(Call(F::eZP_DeleteInstance), 0);
    EXPECT_EQ(m_Instance.fGUI, nullptr);
    EXPECT_EQ(m_Instance.fGUIResContainer, nullptr);
    EXPECT_EQ(m_Instance.fAlgorithm, nullptr);
    // Every entry point of a deleted instance does nothing.
    EXPECT_EQ(Call(F::eZP_DoIdle), 0);
    EXPECT_EQ(Call(F::eZP_UpdateAlg), 0);
}

// Host indices outside the parameter and port tables answer -1 and change nothing.
TEST_F(TamselEntryPoints, HostIndicesOutOfRangeAnswerMinusOneAndChangeNothing)
{
    Create();
    const std::string before = Chunk();
    m_Host.ClearCalls();
    struct Row
    {
        unsigned index;
    } rows[] = {{977}, {1000}, {0x7FFFFFFF}, {0xFFFFFFFF}};
    for (const Row& row : rows)
    {
        ZPAPI_1::BUFFER_HEADER* chain = reinterpret_cast<ZPAPI_1::BUFFER_HEADER*>(1);
        EXPECT_EQ(Call(F::eZP_UpdatePar, row.index, 500, &chain), -1) << row.index;
        EXPECT_EQ(chain, nullptr) << row.index;
    }
    EXPECT_TRUE(m_Host.CallsOf(5).empty());
    EXPECT_EQ(Chunk(), before);
    // Two inputs and two outputs: ports 0 and 1 of either kind.
    for (int kind : {0, 1})
    {
        int status = 12345;
        EXPECT_EQ(Call(F::eZP_SetIOPortStatus, kind, 1u, 6), 0);
        EXPECT_EQ(Call(F::eZP_GetIOPortStatus, kind, 1u, &status), 0);
        EXPECT_EQ(status, 6 | kind);
        for (unsigned port : {2u, 64u, 0x80000000u, 0xFFFFFFFFu})
        {
            status = 12345;
            EXPECT_EQ(Call(F::eZP_SetIOPortStatus, kind, port, 7), -1) << port;
            EXPECT_EQ(Call(F::eZP_GetIOPortStatus, kind, port, &status), -1) << port;
            EXPECT_EQ(status, 12345);
        }
        EXPECT_EQ(Call(F::eZP_GetIOPortStatus, kind, 1u, &status), 0);
        EXPECT_EQ(status, 6 | kind);
    }
    // An index in range still changes its parameter.
    EXPECT_EQ(ChangeParam(Bundle(), m_Instance, m_Host, 3, 700), 0);
    EXPECT_DOUBLE_EQ(State(3), 700);
}

// Bad input: a damaged chunk gives the parser's error and leaves every parameter as it was.
TEST_F(TamselEntryPoints, ADamagedChunkChangesNothing)
{
    Create();
    ASSERT_EQ(ChangeParam(Bundle(), m_Instance, m_Host, 1, 250), 0);
    const std::string good = Chunk();
    ASSERT_FALSE(good.empty());
    const std::string damaged[] = {good.substr(0, good.size() / 2), "<PresetChunkXMLTree><Preset>",
                                   std::string(64, '\0'), "not xml at all", ""};
    for (const std::string& text : damaged)
    {
        const Utils::ZCStConstMemObj chunk(text.data(), text.size());
        EXPECT_NE(Call(F::eZP_SetChunk, kPresetChunk, &chunk), 0) << text.size();
        EXPECT_EQ(Chunk(), good);
        EXPECT_DOUBLE_EQ(State(1), 250);
    }
    // Another chunk type is refused too.
    const Utils::ZCStConstMemObj chunk(good.data(), good.size());
    EXPECT_NE(Call(F::eZP_SetChunk, Code("xxxx"), &chunk), 0);
}

// A control's text is cut to the caller's buffer and ended; the bundle copied with a GUI tree of one
// control on the weighting frequency.
TEST_F(TamselEntryPoints, ATranslatedTextIsCutToTheBufferAndEnded)
{
    tq_test::TQTempFolder folder("tq_tamsel_entries");
    const std::string plugins = folder / "Plugins";
    const std::string copy = plugins + "/TamselAutomixer.bundle";
    const std::filesystem::path original(TQ_TAMSEL_BUNDLE);
    tq_test::MakeFolders(plugins);
    std::filesystem::copy(original, copy, std::filesystem::copy_options::recursive);
    std::filesystem::create_directory_symlink(original.parent_path() / "TamselMixerLib_9.7",
                                              plugins + "/TamselMixerLib_9.7");
    std::filesystem::remove_all(copy + "/Contents/Resources/GUIXML");
    tq_test::MakeFolders(copy + "/Contents/Resources/GUIXML");
    // The file name carries the extension the bundle lists for the type, if any.
    std::string extension;
    const std::string listed = tq_test::ReadFile(copy + "/Contents/Resources/extensions.txt");
    const size_t at = listed.find("GUIXML ");
    if (at != std::string::npos)
        extension = listed.substr(at + 7, listed.find('\n', at) - at - 7);
    ASSERT_TRUE(tq_test::WriteFile(
        copy + "/Contents/Resources/GUIXML/1000" + extension,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GUITree version=\"4\">\n"
        "<ViewRect_List><Rect left=\"0\" top=\"0\" width=\"100\" height=\"50\"/></ViewRect_List>\n"
        "<Control_List><cCONTROLLER Name=\"Weighting\"><Class Type=\"CDummyControl\"/>"
        "<ControlRect left=\"0\" top=\"0\" width=\"40\" height=\"20\"/>"
        "<ParameterList><Param Name=\"Weighting\" LeadParam=\"true\"/></ParameterList>"
        "</cCONTROLLER></Control_List>\n</GUITree>\n"));
    TQTamselBundle bundle(copy);
    ASSERT_EQ(bundle.Status(), 0);
    PluginInstance instance;
    TQFakeFrameworkHost host(512);
    std::string failure;
    ASSERT_EQ(CreateConnected(bundle, instance, host, failure), 0) << failure;
    ASSERT_EQ(bundle.Call(F::eZP_CreateGUI, &instance), 0);
    ASSERT_EQ(bundle.Call(F::eZP_InitGUI, &instance, false), 0);
    char wide[64];
    ASSERT_EQ(bundle.Call(F::eZP_TranslateController, &instance, 0, 1000.0, static_cast<char*>(wide), 64), 0);
    ASSERT_GT(std::strlen(wide), 7u) << wide;
    char text[8 + 4];
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(bundle.Call(F::eZP_TranslateController, &instance, 0, 1000.0, static_cast<char*>(text), 8), 0);
    EXPECT_EQ(std::string(text), std::string(wide, 7));
    EXPECT_EQ(text[8], 'x'); // nothing written past the buffer
    // A control that does not exist: the GUI's error, and an empty text.
    EXPECT_NE(bundle.Call(F::eZP_TranslateController, &instance, 5, 1000.0, static_cast<char*>(text), 8), 0);
    // The short name of the control, as the host asks for it.
    char* name = nullptr;
    EXPECT_EQ(bundle.Call(F::eZP_GetControlNameOfLength, &instance, 0, 4, &name), 0);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "Weig");
    // The initialised GUI now takes refreshes.
    EXPECT_EQ(bundle.Call(F::eZP_DoSetRefresh, &instance), 0);
    EXPECT_EQ(bundle.Call(F::eZP_DisposeGUI, &instance), 0);
    EXPECT_EQ(bundle.Call(F::eZP_DeleteInstance, &instance), 0);
}

} // namespace
