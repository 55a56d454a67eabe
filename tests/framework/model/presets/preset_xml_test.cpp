// The preset element: a golden text byte for byte (file and chunk, written beside a thread that runs
// under a comma-decimal locale), read back equal, and the reader's edge cases as one table.
#include "tests/framework/model/presets/TQPresetFixtures.h"

#include "framework/model/presets/CPresetAPI.h"
#include "framework/model/presets/ZUPresetXML.h"

#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <thread>

using namespace zxZefraV9_7;
using namespace tq_presets;

namespace
{

// 25 values, the 4th unused and the 8th reset.
CPresetInfo* GoldenPreset()
{
    CPresetInfo* preset = new CPresetInfo();
    preset->m_Name = "Golden";
    preset->m_Group = "Live";
    preset->m_PluginName = "Test Mixer";
    preset->m_PluginVersion = "9.7.1";
    preset->m_InfoString = "Front of house";
    preset->m_ActiveSetup = "SETUP_B";
    preset->m_MessageToShell = "hello shell";

    sPresetData* a = MakeBlock(eSetupA, 25, -2.5);
    a->m_SetupName = "Speech";
    a->m_RealWorld[1] = 0.1;
    a->m_RealWorld[2] = 1e-7;
    a->m_Usage[3] = sPresetData::eParamUnused;
    a->m_RealWorld[3] = 0;
    a->m_Usage[7] = sPresetData::eParamReset;
    a->m_RealWorld[7] = 0;
    sPresetControlData control;
    control.m_ControlName = "Gain";
    control.m_MIDIChannel = 1;
    control.m_MIDIControlID = 7;
    control.m_MIDIEventType = 4;
    a->m_Controls.push_back(control);
    XML::CXMLElement* curve = new XML::CXMLElement("Curve", "1 2 3");
    curve->SetAttrib("Points", "3");
    a->m_PluginXML.push_back(curve);
    const char notes[] = "hello";
    a->m_PluginSpecific.push_back(
        new sPluginSpecific(notes, std::strlen(notes), "Notes", 1, ePluginSpecific_BufferString));
    const int32_t table[] = {1, -2, 3};
    sPluginSpecific* numbers =
        new sPluginSpecific(table, sizeof(table), "Table", 2, ePluginSpecific_BufferLong);
    numbers->AddDescriptor("Unit", "dB");
    numbers->SetFlags(sPluginSpecific::kLoadWithParams);
    a->m_PluginSpecific.push_back(numbers);
    preset->m_PresetData.push_back(a);

    sPresetData* b = new sPresetData();
    b->m_Setup = eSetupB;
    b->m_Kind = sPresetData::eStates;
    b->m_States = {0, 1, 2};
    b->m_NumParams = 3;
    preset->m_PresetData.push_back(b);

    preset->m_PresetData.push_back(MakeBlock(eActiveSetup, 2, 0.5));
    return preset;
}

const char kGoldenFile[] =
    "<PresetXMLTree version=\"2\">\n"
    "    <Preset Name=\"Golden\">\n"
    "        <PresetHeader>\n"
    "            <Group>Live</Group>\n"
    "            <PluginName>Test Mixer</PluginName>\n"
    "            <PluginVersion>9.7.1</PluginVersion>\n"
    "            <InfoString>Front of house</InfoString>\n"
    "            <ActiveSetup>SETUP_B</ActiveSetup>\n"
    "            <ReadOnly>false</ReadOnly>\n"
    "        </PresetHeader>\n"
    "        <MessageToShell>hello shell</MessageToShell>\n"
    "        <PresetData Setup=\"SETUP_A\" SetupName=\"Speech\">\n"
    "            <Parameters Type=\"RealWorld\">-2.5 0.10000000000000000555 9.9999999999999995475e-08 * -1.5 "
    "-1.25 -1 R -0.5 -0.25\n"
    "0 0.25 0.5 0.75 1 1.25 1.5 1.75 2\n"
    "2.25 2.5 2.75 3 3.25 3.5 </Parameters>\n"
    "            <Controls>\n"
    "                <Control Name=\"Gain\">\n"
    "                    <MIDIChannel>1</MIDIChannel>\n"
    "                    <MIDIControlID>7</MIDIControlID>\n"
    "                    <MIDIEventType>Control Change</MIDIEventType>\n"
    "                </Control>\n"
    "            </Controls>\n"
    "            <PluginSpecificXMLData>\n"
    "                <Curve Points=\"3\">1 2 3</Curve>\n"
    "            </PluginSpecificXMLData>\n"
    "            <PluginSpecific TagName=\"Notes\" MenuItemString=\"Notes\" TagID=\"1\" "
    "DataType=\"BufferString\">\n"
    "                <Data>hello</Data>\n"
    "            </PluginSpecific>\n"
    "            <PluginSpecific TagName=\"Table\" MenuItemString=\"Table\" TagID=\"2\" "
    "DataType=\"BufferLong\">\n"
    "                <Flags>\n"
    "                    <load_with_params/>\n"
    "                </Flags>\n"
    "                <Descriptors>\n"
    "                    <Descriptor Name=\"Unit\">dB</Descriptor>\n"
    "                </Descriptors>\n"
    "                <Data>1 -2 3 </Data>\n"
    "            </PluginSpecific>\n"
    "        </PresetData>\n"
    "        <PresetData Setup=\"SETUP_B\">\n"
    "            <Parameters Type=\"States\">0 1 2 </Parameters>\n"
    "        </PresetData>\n"
    "        <PresetData Setup=\"CURRENT\">\n"
    "            <Parameters Type=\"RealWorld\">0.5 0.75 </Parameters>\n"
    "        </PresetData>\n"
    "    </Preset>\n"
    "</PresetXMLTree>\n";

// Formats numbers under a comma-decimal locale until told to stop, and counts the commas it saw.
class CommaLocaleThread
{
public:
    CommaLocaleThread() : m_Stop(false), m_Commas(0)
    {
        m_Locale = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", nullptr);
        if (m_Locale)
            m_Thread = std::thread(
                [this]
                {
                    uselocale(m_Locale);
                    char text[32];
                    while (!m_Stop)
                    {
                        std::snprintf(text, sizeof(text), "%.2f", 0.5);
                        if (text[1] == ',')
                            ++m_Commas;
                    }
                    uselocale(LC_GLOBAL_LOCALE);
                });
    }
    ~CommaLocaleThread()
    {
        m_Stop = true;
        if (m_Thread.joinable())
            m_Thread.join();
        if (m_Locale)
            freelocale(m_Locale);
    }
    bool Running() const { return m_Locale != nullptr; }
    long Commas() const { return m_Commas; }

private:
    locale_t m_Locale;
    std::atomic<bool> m_Stop;
    std::atomic<long> m_Commas;
    std::thread m_Thread;
};

std::string FileText(const CPresetInfo& preset)
{
    XML::CXMLElement root("PresetXMLTree");
    root.SetAttrib("version", "2");
    CPresetAPI::AppendPresetElement(preset, root);
    XML::CXMLTreeBuilder builder(root);
    std::string text;
    builder.WriteToString(text);
    return text;
}

XML::CXMLElement Parse(const std::string& text)
{
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    EXPECT_EQ(builder.BuildFromSingleBuffer(text.data(), text.size()), eNoErr);
    return root;
}

} // namespace

TEST(PresetXML, GoldenTextForFileAndChunkWhileAnotherThreadUsesCommaDecimals)
{
    std::unique_ptr<CPresetInfo> preset(GoldenPreset());
    CommaLocaleThread other;
    if (!other.Running())
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    for (int i = 0; i < 2000 && other.Commas() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(other.Commas(), 0) << "the other thread never formatted under its locale";
    // The process's own locale writes commas too: only the writer's thread-local "C" gives points.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    std::string file, chunk;
    for (int i = 0; i < 50; ++i)
    {
        file = FileText(*preset);
        if (file != kGoldenFile)
            break;
    }
    ASSERT_EQ(CPresetAPI::WritePresetInfo_XML(*preset, chunk), eNoErr);
    std::setlocale(LC_NUMERIC, previous.c_str());
    ASSERT_EQ(file, kGoldenFile) << file;
    std::string expectedChunk = kGoldenFile;
    expectedChunk.replace(0, std::strlen("<PresetXMLTree"), "<PresetChunkXMLTree");
    expectedChunk.replace(expectedChunk.rfind("</PresetXMLTree>"), std::strlen("</PresetXMLTree>"),
                          "</PresetChunkXMLTree>");
    EXPECT_EQ(chunk, expectedChunk);
    std::setlocale(LC_NUMERIC, previous.c_str());

    // Read back: headers make the blocks, the data fill them.
    XML::CXMLElement root = Parse(file);
    ASSERT_EQ(root.GetSubElementCount(), 1u);
    CPresetInfo back;
    ReadHeadersFromXML_CPresetInfo(root.GetSubElement(0), back);
    back.SetAllLoadFlags(true);
    ReadDataFromXML_CPresetInfo(root.GetSubElement(0), back);
    EXPECT_TRUE(CPresetInfo::IsSamePreset(*preset, back, true));
    ASSERT_EQ(back.m_PresetData.size(), 3u);
    const sPresetData& a = *back.m_PresetData[0];
    EXPECT_EQ(a.m_Usage[3], sPresetData::eParamUnused);
    EXPECT_EQ(a.m_Usage[7], sPresetData::eParamReset);
    EXPECT_EQ(a.m_RealWorld[1], 0.1);
    EXPECT_EQ(a.m_RealWorld[2], 1e-7);
    ASSERT_EQ(a.m_Controls.size(), 1u);
    EXPECT_TRUE(a.m_Controls[0] == preset->m_PresetData[0]->m_Controls[0]);
    EXPECT_EQ(back.m_PresetData[1]->m_States, preset->m_PresetData[1]->m_States);
    EXPECT_EQ(back.m_ActiveSetup, "SETUP_B");
    EXPECT_EQ(back.m_MessageToShell, "hello shell");
    EXPECT_EQ(back.m_GenericType, CPresetInfo::kNoGenericType);
    EXPECT_EQ(FileText(back), kGoldenFile);
}

TEST(PresetXML, GenericTypeIsWrittenOnlyWhenGiven)
{
    CPresetInfo preset;
    preset.m_Name = "T";
    EXPECT_EQ(FileText(preset).find("GenericType"), std::string::npos);
    preset.m_GenericType = kTestType;
    EXPECT_NE(FileText(preset).find("<Preset Name=\"T\" GenericType=\"TAmx\">"), std::string::npos);
}

// Each case: the "Preset" element's children, then what the first (or a given) block holds.
struct ReaderCase
{
    const char* what;
    const char* xml;
    int blocks;
    int kind;
    const char* values; // real-world values read, blank-separated, or states
    const char* usage;
};

class PresetXMLReader : public ::testing::TestWithParam<ReaderCase>
{
};

TEST_P(PresetXMLReader, ReadsAsTheFormatSays)
{
    const ReaderCase& c = GetParam();
    XML::CXMLElement root = Parse(std::string("<Preset Name=\"R\">") + c.xml + "</Preset>");
    CPresetInfo preset;
    ReadHeadersFromXML_CPresetInfo(&root, preset);
    preset.SetAllLoadFlags(true);
    ReadDataFromXML_CPresetInfo(&root, preset);
    ASSERT_EQ(static_cast<int>(preset.m_PresetData.size()), c.blocks) << c.what;
    for (const sPresetData* block : preset.m_PresetData)
    {
        EXPECT_EQ(block->m_Kind, c.kind) << c.what;
        std::string values, usage;
        if (block->m_Kind == sPresetData::eStates)
            for (int32_t v : block->m_States)
                values += std::to_string(v) + " ";
        else
            for (double v : block->m_RealWorld)
            {
                char text[32];
                std::snprintf(text, sizeof(text), "%g ", v);
                values += text;
            }
        for (int u : block->m_Usage)
            usage += std::to_string(u);
        EXPECT_EQ(values, c.values) << c.what;
        EXPECT_EQ(usage, c.usage) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, PresetXMLReader,
    ::testing::Values(
        ReaderCase{"unused and reset read back as 0 with their usage",
                   "<PresetData><Parameters Type=\"RealWorld\">1.5 * R 2</Parameters></PresetData>", 1, 1,
                   "1.5 0 0 2 ", "0120"},
        ReaderCase{"a decimal comma reads as a point, other tokens keep their commas",
                   "<PresetData><Parameters Type=\"RealWorld\">0,5;-0,5\t1e1,0</Parameters></PresetData>", 1,
                   1, "0.5 -0 10 ", "000"},
        ReaderCase{"no Type means states", "<PresetData><Parameters>3 * 4</Parameters></PresetData>", 1, 0,
                   "3 0 4 ", "010"},
        ReaderCase{"the type is compared in lower case",
                   "<PresetData><Parameters Type=\"REALWORLD\">7</Parameters></PresetData>", 1, 1, "7 ", "0"},
        ReaderCase{"real-world values win after states",
                   "<PresetData><Parameters Type=\"States\">1 2</Parameters>"
                   "<Parameters Type=\"RealWorld\">0.5 0.25</Parameters></PresetData>",
                   1, 1, "0.5 0.25 ", "00"},
        ReaderCase{"real-world values win before states",
                   "<PresetData><Parameters Type=\"RealWorld\">0.5 0.25</Parameters>"
                   "<Parameters Type=\"States\">1 2</Parameters></PresetData>",
                   1, 1, "0.5 0.25 ", "00"},
        ReaderCase{"a block without Setup feeds every block",
                   "<PresetData Setup=\"SETUP_A\"/><PresetData Setup=\"SETUP_B\"/>"
                   "<PresetData><Parameters Type=\"RealWorld\">9</Parameters></PresetData>",
                   3, 1, "9 ", "0"},
        ReaderCase{"reset loads every parameter's reset value",
                   "<PresetData><Parameters Type=\"Reset\">1 2</Parameters></PresetData>", 1, 2, "", ""},
        ReaderCase{"unknown types and elements are ignored",
                   "<Junk/><PresetData><Parameters Type=\"Odd\">1</Parameters><More/></PresetData>", 1, -1,
                   "", ""}));

TEST(PresetXML, HeaderTextsAndReadOnly)
{
    struct
    {
        const char* text;
        bool readOnly;
    } cases[] = {{"false", false}, {"no", false}, {"true", true}, {"yes", true}, {"", true}, {"maybe", true}};
    for (const auto& c : cases)
    {
        XML::CXMLElement root =
            Parse(std::string("<Preset Name=\"H\" GenericType=\"TAmx,Othr\"><PresetHeader>"
                              "<Unknown/><ReadOnly>") +
                  c.text + "</ReadOnly><Group>" + std::string(200, 'g') +
                  "</Group></PresetHeader><MessageToShell>m</MessageToShell></Preset>");
        CPresetInfo preset;
        ReadHeadersFromXML_CPresetInfo(&root, preset);
        EXPECT_EQ(preset.IsReadOnly(), c.readOnly) << c.text;
        EXPECT_EQ(preset.m_Group.length(), 127u);
        EXPECT_EQ(preset.m_GenericType, kTestType);
        EXPECT_EQ(preset.m_MessageToShell, "m");
    }
}

TEST(PresetXML, SetupTexts)
{
    XML::CXMLElement element("PresetData");
    EPluginSetup setup = eSetupA;
    EXPECT_FALSE(GetSetupAttrib(&element, "Setup", setup));
    EXPECT_EQ(setup, eActiveSetup);
    SetSetupAttrib(&element, "Setup", static_cast<EPluginSetup>(5));
    EXPECT_FALSE(element.AttribExists("Setup"));
    element.SetAttrib("Setup", "setup_a");
    EXPECT_TRUE(GetSetupAttrib(&element, "Setup", setup));
    EXPECT_EQ(setup, eActiveSetup);
    XML::CXMLElement text("S", "");
    ReadFromXML_EPluginSetup(&text, setup);
    EXPECT_EQ(setup, eSetupA);
    text.SetText("CURRENT");
    ReadFromXML_EPluginSetup(&text, setup);
    EXPECT_EQ(setup, eActiveSetup);
    WriteToXML_EPluginSetup(eSetupB, &text);
    EXPECT_EQ(text.GetText(), "SETUP_B");
}
