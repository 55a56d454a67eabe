// The host's preset chunk and the flat setup buffers of an algorithm: round trips between two
// instances, out-of-range and damaged input, and the setup-buffer rules.
#include "tests/framework/model/presets/TQPresetAlgorithmTest.h"

#include "framework/model/presets/CPresetInfo.h"
#include "framework/model/presets/sPresetData.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace tq_framework_test
{
namespace
{

using zxZefraV9_7::ZCFourCC;

// Each test gets its instance from ConnectMixer(). A second call puts a new instance in
// `algorithm` and leaves the former one reachable through m_Other, which is how two instances are
// compared.
class PresetChunkTest : public PresetAlgorithmTest
{
protected:
    // The first instance: distinct values in both setups, both named, B active, a note per setup.
    TQTestAlgorithm& MakeSource()
    {
        // Must come before the reference is taken, because `algorithm` stands for another instance
        // after each call.
        ConnectMixer();
        TQTestAlgorithm& alg = *algorithm;
        SetValue(alg, kGain, eSetupA, -6.5);
        SetValue(alg, kMode, eSetupA, 3);
        SetValue(alg, kPan, eSetupA, -0.25);
        SetValue(alg, kGain, eSetupB, 4);
        SetValue(alg, kMode, eSetupB, 1);
        SetValue(alg, kPan, eSetupB, 0.5);
        alg.SetSetupName("Verse", eSetupA);
        alg.SetSetupName("Chorus", eSetupB);
        alg.SetPluginNote(eSetupA, "quiet");
        alg.SetPluginNote(eSetupB, "loud");
        // With B active, the active gain is 4 and the active name is "Chorus". A load that forgets
        // the active setup would show -6.5 or "Verse" instead.
        alg.ToggleActiveSetup(eSetupB);
        return alg;
    }

    // Counts the calls the host recorded under 0 since the last ClearCalls(), so a test has to
    // clear the calls just before the step it measures.
    int CoefficientSends() const { return int(host.CallsOf(0).size()); }
};

TEST_F(PresetChunkTest, RoundTripBetweenInstances)
{
    TQTestAlgorithm& source = MakeSource();
    const std::string chunk = Chunk(source);
    ASSERT_FALSE(chunk.empty());
    // The chunk is plain text whose size does not include a terminating zero.
    EXPECT_NE(chunk.back(), '\0');

    // From here on the source is the m_Other of the comparisons below, and `algorithm` is a fresh
    // instance with A active.
    ConnectMixer();
    TQTestAlgorithm& target = *algorithm;
    RecordingListener listener;
    target.Broadcaster().AddListener(&listener);
    // Drops whatever connecting sent, so that the count below belongs to SetChunk alone.
    host.ClearCalls();
    EXPECT_EQ(SetChunk(target, chunk), 0);
    // Six values and a change of active setup still reach the host as one send, not one per
    // parameter or per setup.
    EXPECT_EQ(CoefficientSends(), 1);
    EXPECT_EQ(target.GetActiveSetup(), eSetupB);
    for (EPluginSetup setup : {eSetupA, eSetupB})
        for (int index : {kGain, kMode, kPan})
        {
            // Compared with what the source holds now rather than with literals, so this also
            // covers any rounding SetValue applied. The text form must keep enough digits for both
            // the real-world value and the state.
            EXPECT_DOUBLE_EQ(target.GetParams()[size_t(index)].realWorld[setup],
                             m_Other->GetParams()[size_t(index)].realWorld[setup])
                << setup << " " << index;
            EXPECT_DOUBLE_EQ(target.GetParams()[size_t(index)].state[setup],
                             m_Other->GetParams()[size_t(index)].state[setup]);
        }
    EXPECT_EQ(target.GetSetupName(eSetupA), zxZefraV9_7::ZCFixedString<127>("Verse"));
    EXPECT_EQ(target.GetSetupName(eSetupB), zxZefraV9_7::ZCFixedString<127>("Chorus"));
    EXPECT_EQ(target.GetPluginNote(eSetupA), "quiet");
    EXPECT_EQ(target.GetPluginNote(eSetupB), "loud");
    // The host got the gain of B, 4, so the active setup was restored before the single send went
    // out.
    EXPECT_DOUBLE_EQ(ActiveCoef(kGain), 4);
    EXPECT_NE(std::find(listener.events.begin(), listener.events.end(), "loaded"), listener.events.end());
    // The listener lives on this test's stack and has to leave the broadcaster before it goes out
    // of scope.
    target.Broadcaster().RemoveListener(&listener);

    // Equal states give equal bytes, from either instance.
    EXPECT_EQ(Chunk(target), chunk);
    EXPECT_EQ(Chunk(*m_Other), chunk);
}

TEST_F(PresetChunkTest, ChunkCarriesWhatTheEngineReads)
{
    const std::string chunk = Chunk(MakeSource());
    auto root = ParseXML(chunk);
    ASSERT_TRUE(root->IsValidSelf());
    EXPECT_EQ(root->GetName(), zxZefraV9_7::ZCFixedString<31>("PresetChunkXMLTree"));
    const zxZefraV9_7::XML::CXMLElement* preset = root->GetSubElements().front();
    ASSERT_EQ(preset->GetName(), zxZefraV9_7::ZCFixedString<31>("Preset"));
    zxZefraV9_7::ZCFixedString<127> name, type;
    EXPECT_TRUE(preset->GetAttrib("Name", name));
    // The preset takes its name from the active setup. B is active in the source, hence "Chorus"
    // and not "Verse".
    EXPECT_EQ(name, zxZefraV9_7::ZCFixedString<127>("Chorus"));
    EXPECT_TRUE(preset->GetAttrib("GenericType", type));
    int blocks = 0, pluginData = 0;
    bool pluginName = false;
    for (const zxZefraV9_7::XML::CXMLElement* child : preset->GetSubElements())
    {
        // PluginName is looked for among the children of the header, not among those of the preset
        // itself.
        if (child->GetName() == "PresetHeader")
            for (const zxZefraV9_7::XML::CXMLElement* header : child->GetSubElements())
                pluginName = pluginName || header->GetName() == "PluginName";
        if (child->GetName() != "PresetData")
            continue;
        // One PresetData block is expected per setup, whichever is active. The plug-in's own data
        // is counted over both blocks and must also come to two.
        ++blocks;
        for (const zxZefraV9_7::XML::CXMLElement* part : child->GetSubElements())
            if (part->GetName() == "PluginSpecificXMLData")
                ++pluginData;
    }
    EXPECT_TRUE(pluginName);
    EXPECT_EQ(blocks, 2);
    EXPECT_EQ(pluginData, 2);
    EXPECT_NE(chunk.find("<ActiveSetup>SETUP_B</ActiveSetup>"), std::string::npos);
    EXPECT_NE(chunk.find("SetupName=\"Verse\""), std::string::npos);
}

TEST_F(PresetChunkTest, ForeignDamagedAndOtherRootChunks)
{
    const std::string chunk = Chunk(MakeSource());
    ConnectMixer();
    TQTestAlgorithm& target = *algorithm;
    // The value of the untouched instance. The failed loads below are compared with it exactly,
    // since they must not write at all.
    const double gainBefore = target.GetParams()[kGain].realWorld[eSetupA];

    // A preset of another type loads nothing.
    std::string foreign = chunk;
    const size_t at = foreign.find("GenericType=\"");
    ASSERT_NE(at, std::string::npos);
    // The searched text is 13 characters long, so at + 13 is the first character of the type. Four
    // characters replace four, which leaves the rest of the chunk as it was.
    foreign.replace(at + 13, 4, "Rvb ");
    EXPECT_EQ(SetChunk(target, foreign), -5011);
    EXPECT_EQ(target.GetParams()[kGain].realWorld[eSetupA], gainBefore);
    EXPECT_EQ(target.GetActiveSetup(), eSetupA);

    // A damaged text: the parser's error, nothing changed.
    const int damaged = SetChunk(target, chunk.substr(0, chunk.size() / 2));
    // Half of the text leaves elements open, so parsing fails. That code must differ from -5011,
    // which stands for input holding no preset this algorithm can load.
    EXPECT_NE(damaged, 0);
    EXPECT_NE(damaged, -5011);
    EXPECT_EQ(target.GetParams()[kGain].realWorld[eSetupA], gainBefore);
    // Empty text counts as input without a preset and not as a parse error, so it gives the same
    // code as the childless tree on the next line.
    EXPECT_EQ(SetChunk(target, ""), -5011);
    EXPECT_EQ(SetChunk(target, "<PresetChunkXMLTree version=\"2\"/>"), -5011);

    // Another root name is still read.
    std::string renamed = chunk;
    // Renames the opening and the closing tag, which keeps the text well formed. The search can
    // resume at p because the new name does not contain the old one, so the loop ends.
    for (size_t p = renamed.find("PresetChunkXMLTree"); p != std::string::npos;
         p = renamed.find("PresetChunkXMLTree", p))
        renamed.replace(p, 18, "SomeOtherTree");
    // The same instance that refused the chunks above now loads this one, so a failed load does
    // not block a later one.
    EXPECT_EQ(SetChunk(target, renamed), 0);
    EXPECT_DOUBLE_EQ(target.GetParams()[kGain].realWorld[eSetupA], -6.5);
    EXPECT_EQ(target.GetActiveSetup(), eSetupB);

    // Other ids and indexes.
    zxZefraV9_7::Utils::ZCStMemObj out;
    // An id other than kChunkID is refused with -1 both when reading and when writing.
    EXPECT_EQ(target.GetChunk(0x41424344, out, true), -1);
    zxZefraV9_7::Utils::ZCStConstMemObj bytes(chunk.data(), static_cast<unsigned long>(chunk.size()));
    EXPECT_EQ(target.SetChunk(0x41424344, bytes), -1);
    ZCFourCC id;
    EXPECT_EQ(target.GetIndexedChunkID(0, id), 0);
    EXPECT_EQ(uint32_t(id), kChunkID);
    // There is a single chunk, so index 1 is already past the end and gives an error code instead
    // of an id.
    EXPECT_EQ(target.GetIndexedChunkID(1, id), -7971);
    EXPECT_EQ(target.GetNumChunks(), 1u);
    unsigned long size = 0;
    EXPECT_EQ(target.GetChunkSize(kChunkID, true, size), 0);
    // The size announced to the host has to equal the bytes really delivered for the same state.
    EXPECT_EQ(size, Chunk(target).size());
}

TEST_F(PresetChunkTest, CurrentSetupChunkHoldsTheActiveSetupOnly)
{
    TQTestAlgorithm& source = MakeSource();
    zxZefraV9_7::Utils::ZCStMemObj out;
    ASSERT_EQ(CPresetsManager::GetCurrentSetupPresetChunk(CPublicAlg(&source), out, true), 0);
    const std::string text(out.GetPtr(), out.GetPtrSize());
    // The single block is marked as the current setup instead of by letter, which is what lets it
    // be loaded into either setup later.
    EXPECT_NE(text.find("Setup=\"CURRENT\""), std::string::npos);
    EXPECT_EQ(text.find("SETUP_A"), std::string::npos);
    EXPECT_NE(text.find("<ReadOnly>false</ReadOnly>"), std::string::npos);
    EXPECT_NE(text.find("Name=\"\""), std::string::npos);

    // Loaded into another instance, it sets that instance's active setup.
    ConnectMixer();
    TQTestAlgorithm& target = *algorithm;
    zxZefraV9_7::Utils::ZCStConstMemObj chunk(text.data(), static_cast<unsigned long>(text.size()));
    EXPECT_EQ(CPresetsManager::SetPresetChunk(CPublicAlg(&target), chunk), 0);
    // The values came from B, but the target stays on A and receives them there: gain 4 and the
    // name "Chorus" land in A's slot.
    EXPECT_EQ(target.GetActiveSetup(), eSetupA);
    EXPECT_DOUBLE_EQ(target.GetParams()[kGain].realWorld[eSetupA], 4);
    EXPECT_EQ(target.GetSetupName(eSetupA), zxZefraV9_7::ZCFixedString<127>("Chorus"));
}

TEST_F(PresetChunkTest, OutOfRangeValuesAreLimitedBeforeTheyReachTheDSP)
{
    ConnectMixer();
    TQTestAlgorithm& alg = *algorithm;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CPresetInfo preset;
    sPresetData* block = new sPresetData();
    block->m_Setup = eSetupA;
    block->m_Kind = sPresetData::eRealWorld;
    block->m_NumParams = 4;
    // One value per parameter in index order: gain far above its range, a valid mode, 0 for
    // kLevel, and a pan that is not a number.
    block->m_RealWorld = {1e9, 3, 0, nan};
    block->m_Usage.assign(4, sPresetData::eParamUsed);
    preset.m_PresetData.push_back(block);
    preset.SetAllLoadFlags(true);
    // A nonzero code does not mean the load was dropped. The values are still taken over, limited,
    // as the checks below show.
    EXPECT_EQ(alg.LoadFromPreset(&preset, true), -7860);
    EXPECT_DOUBLE_EQ(alg.GetParams()[kGain].realWorld[eSetupA], 12);
    EXPECT_DOUBLE_EQ(alg.GetParams()[kGain].state[eSetupA], 1000);
    EXPECT_DOUBLE_EQ(alg.GetParams()[kMode].realWorld[eSetupA], 3);
    EXPECT_TRUE(std::isfinite(alg.GetParams()[kPan].realWorld[eSetupA]));
    // A NaN lies neither above nor below a limit, so it cannot be clamped to one. The parameter
    // goes to its reset value instead.
    EXPECT_DOUBLE_EQ(alg.GetParams()[kPan].realWorld[eSetupA], alg.GetParams()[kPan].resetRealWorld);
    alg.UpdateDSPCoefs(true);
    EXPECT_DOUBLE_EQ(ActiveCoef(kGain), 12);

    // The same through a chunk: limited, and every word the host receives in range.
    std::string chunk = Chunk(alg);
    const size_t at = chunk.find("Type=\"RealWorld\">");
    ASSERT_NE(at, std::string::npos);
    // The marker is 17 characters long, so the replaced piece runs from the first number to the
    // next blank. That number is the gain of setup A, and -1e300 must end up at the lower limit,
    // -60.
    chunk.replace(at + 17, chunk.find(' ', at + 17) - (at + 17), "-1e300");
    host.ClearCalls();
    EXPECT_EQ(SetChunk(alg, chunk), -7860);
    EXPECT_DOUBLE_EQ(alg.GetParams()[kGain].realWorld[eSetupA], -60);
    EXPECT_EQ(CoefficientSends(), 1);
    for (int index : {kGain, kMode, kPan})
    {
        const double word = ActiveCoef(index);
        EXPECT_TRUE(std::isfinite(word));
        // The gain's range, -60 to 12, serves as a common bound for all three words.
        EXPECT_GE(word, -60);
        EXPECT_LE(word, 12);
    }

    // States from a block: above 1000 clamped, negative left, discrete ones quantised.
    CPresetInfo states;
    sPresetData* stateBlock = new sPresetData();
    stateBlock->m_Setup = eSetupB;
    stateBlock->m_Kind = sPresetData::eStates;
    stateBlock->m_NumParams = 4;
    stateBlock->m_States = {5000, -1, 0, 100};
    stateBlock->m_Usage.assign(4, sPresetData::eParamUsed);
    states.m_PresetData.push_back(stateBlock);
    states.SetAllLoadFlags(true);
    // Set beforehand so that the -1 in the block can be seen to leave the state at 2, neither
    // resetting it nor storing -1.
    alg.GetParams()[kMode].state[eSetupB] = 2;
    // Clamping a state from 5000 to 1000 is not reported, unlike the limited real-world values
    // above, which gave -7860.
    EXPECT_EQ(alg.LoadFromPreset(&states, false), 0);
    EXPECT_DOUBLE_EQ(alg.GetParams()[kGain].state[eSetupB], 1000);
    // The real-world value is worked out again from the clamped state: state 1000 is the top of
    // the range, 12.
    EXPECT_DOUBLE_EQ(alg.GetParams()[kGain].realWorld[eSetupB], 12);
    EXPECT_DOUBLE_EQ(alg.GetParams()[kMode].state[eSetupB], 2);
    EXPECT_DOUBLE_EQ(alg.GetParams()[kPan].state[eSetupB], 100);
}

TEST_F(PresetChunkTest, SetupBufferRules)
{
    ConnectMixer();
    TQTestAlgorithm& alg = *algorithm;
    const ZCFourCC curS(0x63757253), setA(0x73657441), setB(0x73657442), other(0x41424344);
    // Saving cuts off the fraction: 12.9 is stored as 12, where rounding would give 13.
    alg.GetParams()[kGain].state[eSetupA] = 12.9;
    alg.GetParams()[kMode].state[eSetupA] = 1000;
    alg.GetParams()[kPan].state[eSetupA] = 3;
    alg.GetParams()[kGain].state[eSetupB] = 500;
    int32_t out[4] = {};
    // An unknown code falls back to setup A, and curS means the active setup, which is A here.
    // Only setB reads the 500.
    struct SaveCase
    {
        ZCFourCC code;
        int32_t gain;
    } saves[] = {{setA, 12}, {other, 12}, {setB, 500}, {curS, 12}};
    for (const SaveCase& row : saves)
    {
        ASSERT_EQ(alg.SaveSetupToBuffer(reinterpret_cast<char*>(out), row.code), 0);
        EXPECT_EQ(out[kGain], row.gain) << uint32_t(row.code);
    }
    ASSERT_EQ(alg.SaveToBuffer(reinterpret_cast<char*>(out), eSetupA), 0);
    EXPECT_EQ(out[kMode], 1000);
    // kLevel is written as -1. On loading, a negative entry leaves a state alone, as the first
    // load case shows for the gain.
    EXPECT_EQ(out[kLevel], -1);
    EXPECT_EQ(out[kPan], 3);

    struct LoadCase
    {
        const char* what;
        ZCFourCC code;
        std::vector<int> values;
        EPluginSetup setup;
        std::vector<double> states; // per parameter after the load (-2 the reset state, -3 not checked)
        // One send when the active setup is loaded through curS or its own code. None for the
        // inactive setup, and none for an unknown code even though that writes into the active A.
        int sends;
    } loads[] = {
        // Two of four values: negative entries keep their states, the rest reset.
        {"count 2 into the active setup", curS, {-1, 4}, eSetupA, {12.9, 4, -2, -2}, 1},
        {"B while A is active", setB, {200, 2, 0, 150}, eSetupB, {200, 2, -2, 150}, 0},
        {"an unknown code loads A", other, {300, 1, 0, 40}, eSetupA, {300, 1, -2, 40}, 0},
        {"states above 1000 are clamped", setA, {5000, 9, 0, 1001}, eSetupA, {1000, -3, -2, 1000}, 1},
    };
    // The rows share one instance, so their order matters: the first relies on the 12.9 set above,
    // and the last leaves A's gain at state 1000 for the final check.
    for (const LoadCase& row : loads)
    {
        host.ClearCalls();
        // The row is const, so the call is given a writable copy.
        std::vector<int> values = row.values;
        EXPECT_EQ(alg.LoadSetupFromBuffer(values.data(), row.code, int(values.size())), 0) << row.what;
        for (size_t i = 0; i < row.states.size(); ++i)
        {
            const auto& param = alg.GetParams()[i];
            // The markers are negative and so cannot be confused with a real state, which lies
            // between 0 and 1000.
            const double expected = row.states[i] == -2 ? param.resetState : row.states[i];
            if (i != kLevel && row.states[i] != -3)
            {
                EXPECT_DOUBLE_EQ(param.state[row.setup], expected) << row.what << " " << i;
            }
        }
        EXPECT_EQ(CoefficientSends(), row.sends) << row.what;
    }
    // Real-world values follow the states.
    EXPECT_DOUBLE_EQ(alg.GetParams()[kGain].realWorld[eSetupA], 12);
}

TEST_F(PresetChunkTest, PresetLoadRulesAndSeparators)
{
    ConnectMixer();
    TQTestAlgorithm& alg = *algorithm;
    CPresetInfo empty;
    // The same code as for a chunk without a fitting preset.
    EXPECT_EQ(alg.LoadFromPreset(&empty, false), -5011);
    CPresetInfo saved;
    alg.SetSetupName("Intro", eSetupA);
    ASSERT_EQ(alg.SaveToPreset(&saved, false, true, true), 0);
    ASSERT_EQ(saved.m_PresetData.size(), 2u);
    // kLevel is left out of presets by its usage mark, the counterpart of the -1 in the flat
    // buffer.
    EXPECT_EQ(saved.m_PresetData[0]->m_Usage[kLevel], sPresetData::eParamUnused);
    // The active setup travels as text. It is changed by hand, so the switch to B can only come
    // from the preset.
    saved.m_ActiveSetup = "SETUP_B";
    saved.SetAllLoadFlags(true);
    EXPECT_EQ(alg.LoadFromPreset(&saved, true), 0);
    EXPECT_EQ(alg.GetActiveSetup(), eSetupB);
    zxZefraV9_7::ZCFixedString<127> text("Separator");
    EXPECT_EQ(alg.QueryPresetFilter(EQueryPresetFilter(6), text, nullptr, 0), 4);
}

} // namespace
} // namespace tq_framework_test
