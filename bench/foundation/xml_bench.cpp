// Speed of the XML tree builder: parsing and writing back a generated 5 MB document, and parsing a
// 25 KB rack preset (presets are parsed while snapshots are recalled). Each parse runs beside a
// plain expat parse of the same bytes with empty handlers, the rate to compare with.
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/parse/ZUXMLWriter.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <string>

using namespace zxZefraV9_7;
using namespace zxZefraV9_7::XML;

namespace
{

// A large document of the kinds of content the system writes: nested groups, elements with a few
// attributes, numeric and escaped texts, vectors, and CDATA sections.
std::string MakeLargeDocument(size_t targetBytes)
{
    // The root sits on the stack while its children are made with new and handed over through
    // push_back; nothing here deletes them.
    CXMLElement root("Session");
    root.AddAttrib("Version", "1.2");
    int n = 0;
    std::string text;
    while (true)
    {
        CXMLElement* rack = new CXMLElement("Rack");
        rack->AddAttrib("ID", n);
        // The quotes and the ampersand must be escaped in an attribute, so the document exercises
        // that path too. Rack 0 is named Rack "0" & friends.
        rack->AddAttrib("Name", "Rack \"" + std::to_string(n) + "\" & friends");
        for (int p = 0; p < 8; ++p)
        {
            // The values run on from rack to rack: parameter 3 of rack 2 gets 0.001 * (2 * 8 + 3)
            // = 0.019.
            CXMLElement* param = new CXMLElement("Param", 0.001 * (n * 8 + p));
            param->AddAttrib("index", p);
            param->AddAttrib("unit", "dB");
            rack->push_back(param);
        }
        rack->push_back(new CXMLElement("Vector", "1 2 3 4 5 6 7 8 9 10\n11 12 13 14 15 16"));
        rack->push_back(new CXMLElement("Note", "Levels < 0 dB & > -60 dB"));
        CXMLElement* script = new CXMLElement("Script", "if (a < b) { x = \"y\"; }");
        script->SetCDATA(true);
        rack->push_back(script);
        root.push_back(rack);
        // Measuring the size means writing out the whole tree, so it is done only after every 256
        // racks. The result can therefore exceed targetBytes by up to one batch, and the return
        // below is the only way out of the loop.
        if (++n % 256 == 0)
        {
            text.clear();
            // The text is cleared first so that an earlier, shorter attempt does not stay in
            // front. These options must give the same bytes as WriteToString, because
            // BM_Large_WriteBack compares the two.
            AppendXMLToString(text, root, false, true, 0);
            if (text.size() >= targetBytes)
                return text;
        }
    }
}

// A rack preset of about 25 KB: two setups of eight slots, each with its plug-in's preset as text.
std::string MakeRackPreset()
{
    CXMLElement root("PresetChunkXMLTree");
    CXMLElement* preset = new CXMLElement("Preset");
    CXMLElement* header = new CXMLElement("PresetHeader");
    header->push_back(new CXMLElement("PluginName", "TrelliqChainer"));
    header->push_back(new CXMLElement("ActiveSetup", "SETUP_A"));
    preset->push_back(header);
    for (const char* setup : {"SETUP_A", "SETUP_B"})
    {
        CXMLElement* data = new CXMLElement("PresetData");
        data->AddAttrib("Setup", setup);
        CXMLElement* specific = new CXMLElement("PluginSpecificXMLData");
        specific->push_back(new CXMLElement("rack_bypass", false));
        specific->push_back(new CXMLElement("rack_mute", false));
        specific->push_back(new CXMLElement("selected_slot", 0));
        for (int slot = 0; slot < 8; ++slot)
        {
            CXMLElement* s = new CXMLElement("slot");
            s->AddAttrib("index", slot);
            CXMLElement* slotData = new CXMLElement("slot_data");
            // The plug-in's preset is markup kept as the text of one element, so its angle
            // brackets are escaped when the rack preset is written and decoded again on parsing.
            // Parameter 3 reads <P i="3">0.375000</P> before escaping, and 20 such entries go into
            // each of the 16 slots.
            std::string pluginPreset = "<Preset><Params>";
            for (int p = 0; p < 20; ++p)
                pluginPreset += "<P i=\"" + std::to_string(p) + "\">" + std::to_string(0.125 * p) + "</P>";
            pluginPreset += "</Params></Preset>";
            slotData->push_back(new CXMLElement("plugin_preset", pluginPreset));
            slotData->push_back(new CXMLElement("plugin_name", "Equaliser " + std::to_string(slot)));
            slotData->push_back(new CXMLElement("plugin_id", "'eq" + std::to_string(slot) + "x'"));
            slotData->push_back(new CXMLElement("plugin_vendor", "Tamsel"));
            slotData->push_back(new CXMLElement("plugin_bypass", false));
            slotData->push_back(new CXMLElement("plugin_disabled", false));
            slotData->push_back(new CXMLElement("plugin_side_chain", false));
            s->push_back(slotData);
            specific->push_back(s);
        }
        data->push_back(specific);
        preset->push_back(data);
    }
    root.push_back(preset);
    std::string text;
    AppendXMLToString(text, root, false, true, 0);
    return text;
}

// Built on the first call and kept, so every large benchmark works on the same bytes. Callers
// fetch it before their timing loop, which keeps the generation out of the figures. The target is
// 5 * 2^20 = 5242880 bytes.
const std::string& LargeDocument()
{
    static const std::string text = MakeLargeDocument(5u << 20);
    return text;
}

const std::string& RackPreset()
{
    static const std::string text = MakeRackPreset();
    return text;
}

// With these handlers set, expat still makes its callbacks for elements and text, so the floor
// includes that cost but no tree building.
void XMLCALL NoStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL NoEnd(void*, const XML_Char*) {}
void XMLCALL NoText(void*, const XML_Char*, int) {}

// The parser is created and freed inside the timed loop because TreeBuilder also starts from a
// fresh builder on each pass.
void PlainExpat(benchmark::State& state, const std::string& text)
{
    for (auto _ : state)
    {
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetElementHandler(parser, NoStart, NoEnd);
        XML_SetCharacterDataHandler(parser, NoText);
        // The final 1 marks this as the last buffer, so expat also reports a document that ends
        // too early. The length is an int, which limits the text to INT_MAX bytes.
        XML_Status status = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1);
        XML_ParserFree(parser);
        if (status != XML_STATUS_OK)
            state.SkipWithError("expat refused the document");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Root and builder live for one pass, so the time includes destroying the whole tree. The builder
// is declared second and thus goes first, while the root it refers to still exists.
void TreeBuilder(benchmark::State& state, const std::string& text)
{
    for (auto _ : state)
    {
        CXMLElement root;
        CXMLTreeBuilder builder(root);
        if (builder.BuildFromSingleBuffer(text.data(), text.size()) != eNoErr)
            state.SkipWithError("the builder refused the document");
        benchmark::DoNotOptimize(root.GetSubElementCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Large_PlainExpat(benchmark::State& state)
{
    PlainExpat(state, LargeDocument());
}

void BM_Large_Parse(benchmark::State& state)
{
    TreeBuilder(state, LargeDocument());
}

// The same parse with the tree's deletion left out of the timing, to show how the time divides.
void BM_Large_ParseWithoutDelete(benchmark::State& state)
{
    const std::string& text = LargeDocument();
    for (auto _ : state)
    {
        // On the heap, so that the deletion can be placed between PauseTiming and ResumeTiming.
        // The inner block ends the builder's life before that, inside the timing and before its
        // root is deleted.
        CXMLElement* root = new CXMLElement;
        {
            CXMLTreeBuilder builder(*root);
            if (builder.BuildFromSingleBuffer(text.data(), text.size()) != eNoErr)
                state.SkipWithError("the builder refused the document");
        }
        state.PauseTiming();
        delete root;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The document is parsed once before the loop, so only the writing is timed.
void BM_Large_WriteBack(benchmark::State& state)
{
    const std::string& text = LargeDocument();
    CXMLElement root;
    CXMLTreeBuilder builder(root);
    if (builder.BuildFromSingleBuffer(text.data(), text.size()) != eNoErr)
        state.SkipWithError("the builder refused the document");
    // Reused across passes. WriteToString has to replace the old content, since appended text
    // would fail the comparison after the loop.
    std::string written;
    for (auto _ : state)
    {
        builder.WriteToString(written);
        benchmark::DoNotOptimize(written.data());
    }
    // Checked once, outside the timing, on the text of the last pass.
    if (written != text)
        state.SkipWithError("the document did not come back byte for byte");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * written.size()));
}

void BM_RackPreset_PlainExpat(benchmark::State& state)
{
    PlainExpat(state, RackPreset());
}

void BM_RackPreset_Parse(benchmark::State& state)
{
    // Reports the real size of the generated preset, which is only roughly fixed by its content.
    state.counters["bytes"] = static_cast<double>(RackPreset().size());
    TreeBuilder(state, RackPreset());
}

} // namespace

// Each expat floor is registered ahead of the parse it is compared with, so the two stand together
// in the output.
BENCHMARK(BM_Large_PlainExpat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Large_Parse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Large_ParseWithoutDelete)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Large_WriteBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RackPreset_PlainExpat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RackPreset_Parse)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
