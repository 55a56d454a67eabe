// The chainer's chunk through the proxy: empty and filled chains round-trip, a snapshot sets only
// its slots, a plug-in that is not installed comes back byte for byte, and damaged chunks change
// nothing.
#include "tests/peers/shell/TQShellFixture.h"

#include <cstring>
#include <thread>

using namespace zxZefraV9_7;
using namespace tq_shell_test;

// Held in a static so that registration happens before the tests start; googletest deletes the
// object itself.
static ::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new ShellEnvironment);

namespace
{

// The "slot" element of a setup's slot in a chunk text.
std::string SlotText(const std::string& chunk, const char* setup, int slot)
{
    // The setup is located first because the same slot index can occur under both setups. The
    // result runs from the opening tag up to, but without, the closing one, and is empty when the
    // setup or slot is not found. The quote after the number keeps slot 1 from matching slot 10.
    const size_t data = chunk.find(std::string("Setup=\"") + setup + "\"");
    if (data == std::string::npos)
        return std::string();
    const size_t begin = chunk.find("<slot index=\"" + std::to_string(slot) + "\"", data);
    const size_t end = chunk.find("</slot>", begin);
    return begin == std::string::npos || end == std::string::npos ? std::string()
                                                                  : chunk.substr(begin, end - begin);
}

// A slot element's text as it stands at another index.
std::string Reindexed(const std::string& slotText, int index)
{
    // Everything from the first '>' on is kept and the tag before it is rebuilt: a slot 6 element
    // with index 5 becomes <slot index="5"> with the same content. Empty text has no '>' and stays
    // empty, so a slot that was not found does not turn into a tag.
    const size_t end = slotText.find('>');
    return end == std::string::npos ? slotText
                                    : "<slot index=\"" + std::to_string(index) + "\"" + slotText.substr(end);
}

} // namespace

TEST(ShellChunk, AnEmptyChainRoundTrips)
{
    Chainer chainer;
    ASSERT_TRUE(chainer.loaded);
    const std::string chunk = chainer.Preset();
    EXPECT_NE(std::string::npos, chunk.find("<PresetChunkXMLTree>"));
    EXPECT_NE(std::string::npos, chunk.find("<PluginName>Chainer</PluginName>"));
    EXPECT_NE(std::string::npos, chunk.find("<ActiveSetup>SETUP_A</ActiveSetup>"));
    EXPECT_NE(std::string::npos, chunk.find("<rack_mute>false</rack_mute>"));
    EXPECT_NE(std::string::npos, chunk.find("<selected_slot>-1</selected_slot>"));
    // A filled slot carries a slot_data element, so its absence from the whole text shows that no
    // slot in either setup holds a plug-in.
    EXPECT_EQ(std::string::npos, chunk.find("slot_data"));
    EXPECT_EQ(0, chainer.SetPreset(chunk));
    EXPECT_EQ(chunk, chainer.Preset());
}

TEST(ShellChunk, ThreePlugInsInSetupAAndOneInBRoundTrip)
{
    Chainer source;
    ASSERT_TRUE(source.loaded);
    // The commands name the slot first: "param 0 0 250" sets control 0 of slot 0 to 250, which the
    // dump below shows as values=250. Together they give each slot a different state, so a field
    // lost or moved to a neighbour shows up.
    for (const char* command : {"insert 0 TGAN", "insert 1 TCMP", "insert 2 TGAN", "param 0 0 250",
                                "param 1 4 2", "bypass 1", "recallsafe 2", "hot 2 12"})
        ASSERT_EQ("ok", source.Run(command)) << command;
    ASSERT_EQ(0, source.proxy.SetActiveSetupType(uint32_t(Code("setB"))));
    // Setup B is empty, so the plug-in asked for at slot 5 closes up to slot 0. That is why the
    // next command addresses slot 0 and the dump is searched for "slot B 0".
    ASSERT_EQ("ok", source.Run("insert 5 TCMP"));
    ASSERT_EQ("ok", source.Run("sidechain 0"));
    ASSERT_EQ(0, source.proxy.SetMute(true));
    const std::string chunk = source.Preset();
    EXPECT_NE(std::string::npos, chunk.find("<ActiveSetup>SETUP_B</ActiveSetup>"));
    // The writer escapes the quotes around the id as &apos;. Tests that search or edit written
    // text must use this form, while hand-written chunks below use plain quotes, which mean the
    // same in XML.
    EXPECT_NE(std::string::npos, chunk.find("<plugin_id>&apos;TCMP&apos;</plugin_id>"));
    EXPECT_NE(std::string::npos, chunk.find("GenericType=\"DYNA\""));
    EXPECT_NE(std::string::npos, chunk.find("<![CDATA["));

    Chainer copy("TQCS");
    ASSERT_TRUE(copy.loaded);
    // Clearing the log drops what loading caused, so the trace below holds just the notifications
    // made during SetPreset. It is compared whole, so a second notification would fail it too.
    copy.host.log.clear();
    ASSERT_EQ(0, copy.SetPreset(chunk));
    EXPECT_EQ(chunk, copy.Preset());
    EXPECT_EQ("n18/4(-1,-1)", copy.host.Trace()) << "inside SetPreset only code 18/4";
    const std::string dump = copy.Dump();
    EXPECT_NE(std::string::npos,
              dump.find("slot A 0: TGAN \"Gain\" enabled bypass=0 disabled=0 sidechain=0 page=0 values=250"))
        << dump;
    EXPECT_NE(std::string::npos, dump.find("slot A 1: TCMP \"Compressor\" enabled bypass=1")) << dump;
    EXPECT_NE(std::string::npos, dump.find("recallsafe=1 hot=12")) << dump;
    EXPECT_NE(std::string::npos,
              dump.find("slot B 0: TCMP \"Compressor\" enabled bypass=0 disabled=0 sidechain=1"))
        << dump;
    EXPECT_NE(std::string::npos, dump.find("active B")) << dump;
    EXPECT_NE(std::string::npos, dump.find("mute rack=1")) << dump;

    // A slot plug-in's own chunk: the same envelope with its values and generic type.
    ASSERT_EQ(0, copy.proxy.SetActiveSetupType(uint32_t(Code("setA"))));
    Utils::ZCStMemObj child;
    ASSERT_EQ(0, copy.proxy.GetChildChunk(0, child, false, uint32_t(Code("XPst"))));
    // Built from pointer and size, so the text does not depend on a terminating null in the memory
    // object.
    const std::string gain(child.GetPtr(), child.GetPtrSize());
    EXPECT_NE(std::string::npos, gain.find("GenericType=\"GAIN\""));
    EXPECT_NE(std::string::npos, gain.find("<PluginName>Gain</PluginName>"));
    EXPECT_NE(std::string::npos, gain.find("name=\"Gain\">250"));
    EXPECT_NE(0, copy.proxy.GetChildChunk(3, child, false, uint32_t(Code("XPst"))))
        << "an empty slot has no chunk";
}

TEST(ShellChunk, ASnapshotSetsOnlyTheSlotsItLists)
{
    Chainer chainer;
    ASSERT_TRUE(chainer.loaded);
    // All eight slots are filled so that emptying one in the middle must move those after it and
    // leave the last slot free.
    for (int s = 0; s < 8; ++s)
        ASSERT_EQ("ok", chainer.Run("insert " + std::to_string(s) + " TGAN"));
    const std::string before = chainer.Preset();
    // Slot 2 becomes a compressor, slot 5 empty; the others stay, closed up in order.
    const std::string snapshot =
        "<PresetChunkXMLTree><Preset><PresetHeader><PluginName>Chainer</PluginName>"
        "<ActiveSetup>SETUP_A</ActiveSetup></PresetHeader><PresetData "
        "Setup=\"SETUP_A\"><PluginSpecificXMLData>"
        "<rack_mute>false</rack_mute><rack_bypass>false</rack_bypass><Snapshot/>"
        "<slot index=\"2\"><slot_data><plugin_preset/><plugin_current_setup>'setA'</plugin_current_setup>"
        "<plugin_name>Compressor</plugin_name><plugin_vendor>Trelliq Test</plugin_vendor>"
        "<plugin_id>'TCMP'</plugin_id><plugin_bypass>false</plugin_bypass><plugin_disabled>false</"
        "plugin_disabled>"
        "<plugin_side_chain>false</plugin_side_chain></slot_data><slot_recall_safe>false</slot_recall_safe>"
        "<slot_hot_plugin>-1</slot_hot_plugin></slot>"
        "<slot "
        "index=\"5\"><slot_recall_safe>true</slot_recall_safe><slot_hot_plugin>-1</slot_hot_plugin></slot>"
        "<slot index=\"9\"><slot_data><plugin_id>'TGAN'</plugin_id></slot_data></slot>"
        "</PluginSpecificXMLData></PresetData></Preset></PresetChunkXMLTree>";
    // The element for slot 9 lies outside the chain, yet the call still succeeds. Slot 5's element
    // has no slot_data, which is what empties it.
    ASSERT_EQ(0, chainer.SetPreset(snapshot));
    const std::string after = chainer.Preset();
    for (int s : {0, 1, 3, 4})
        EXPECT_EQ(SlotText(before, "SETUP_A", s), SlotText(after, "SETUP_A", s)) << "slot " << s;
    // With slot 5 removed, old slot 6 moves to 5 and old 7 to 6. Their text is compared whole
    // after changing the index, so the recall-safe flag the snapshot gave for slot 5 must not
    // stick to the plug-in that moves in.
    for (int s : {5, 6})
        EXPECT_EQ(Reindexed(SlotText(before, "SETUP_A", s + 1), s), SlotText(after, "SETUP_A", s))
            << "slot " << s;
    EXPECT_NE(std::string::npos, SlotText(after, "SETUP_A", 2).find("&apos;TCMP&apos;"));
    EXPECT_EQ(std::string::npos, SlotText(after, "SETUP_A", 7).find("slot_data"));
    EXPECT_EQ(std::string::npos, after.find("<slot index=\"9\"")) << "a slot outside 0 to 7 is ignored";
}

// A chunk with empty slots between its plug-ins (an older session's) is read as the chain without the
// gaps, in order, the selection with its plug-in: it writes back as the chain written gapless does.
TEST(ShellChunk, AChunkWithGapsIsReadClosedUpInOrder)
{
    Chainer source;
    ASSERT_TRUE(source.loaded);
    for (const char* command :
         {"insert 0 TGAN", "insert 1 TDLY", "insert 2 TCMP", "param 1 0 20", "select 2"})
        ASSERT_EQ("ok", source.Run(command)) << command;
    const std::string gapless = source.Preset();
    // The delay to slot 4 and the compressor to slot 6, by their elements' indexes.
    std::string gapped = gapless;
    // Two swaps, 1 with 4 and 2 with 6, each through a placeholder. Changing 1 straight to 4 would
    // leave two kinds of "4" that the next step could not tell apart. So the delay goes 1, X4, 4,
    // while an element that held 4 takes 1. The selection follows the compressor from 2 to 6.
    for (const auto& change :
         std::vector<std::pair<std::string, std::string>>{{"<slot index=\"1\"", "<slot index=\"X4\""},
                                                          {"<slot index=\"4\"", "<slot index=\"1\""},
                                                          {"<slot index=\"X4\"", "<slot index=\"4\""},
                                                          {"<slot index=\"2\"", "<slot index=\"X6\""},
                                                          {"<slot index=\"6\"", "<slot index=\"2\""},
                                                          {"<slot index=\"X6\"", "<slot index=\"6\""},
                                                          {"<selected_slot>2<", "<selected_slot>6<"}})
        for (size_t at = gapped.find(change.first); at != std::string::npos;
             at = gapped.find(change.first, at + 1))
            gapped.replace(at, change.first.size(), change.second);
    // Confirms that the rewriting really moved the compressor; otherwise the test could pass on a
    // chunk without gaps.
    ASSERT_NE(std::string::npos, SlotText(gapped, "SETUP_A", 6).find("&apos;TCMP&apos;"));

    Chainer reader;
    ASSERT_TRUE(reader.loaded);
    ASSERT_EQ(0, reader.SetPreset(gapped));
    // Comparing with the gapless text covers order, values and selection at once: the delay comes
    // back from 4 to 1, the compressor from 6 to 2, and the selected slot from 6 to 2.
    EXPECT_EQ(gapless, reader.Preset());
    const std::string dump = reader.Dump();
    EXPECT_NE(std::string::npos,
              dump.find("slot A 1: TDLY \"Delay\" enabled bypass=0 disabled=0 sidechain=0 page=0 "
                        "values=20"))
        << dump;
    EXPECT_NE(std::string::npos, dump.find("slot A 2: TCMP")) << dump;
    EXPECT_NE(std::string::npos, dump.find("slot A 3: empty")) << dump;
    EXPECT_NE(std::string::npos, dump.find("selected slot=2 ")) << dump;
}

TEST(ShellChunk, ThePlugInReadIntoItsSlotAgainStaysTheSameInstance)
{
    Chainer chainer;
    ASSERT_TRUE(chainer.loaded);
    for (const char* command : {"insert 0 TGAN", "insert 1 TDLY", "insert 2 TCMP", "param 0 0 250"})
        ASSERT_EQ("ok", chainer.Run(command)) << command;
    // The instance a slot's plug-in runs as (its process memory).
    const auto instance = [&](int slot) { return chainer.Run("instance " + std::to_string(slot)); };
    const std::string first[3] = {instance(0), instance(1), instance(2)};
    EXPECT_NE(first[0], first[1]);
    // The answer must begin with "ok ", which shows that these strings are real instance answers.
    // Two equal error texts would otherwise pass the comparisons below.
    EXPECT_EQ(0u, first[2].find("ok "));
    EXPECT_EQ(0u, instance(3).find("error"));

    // The chain as it was read back, once whole and once as a snapshot of its slots, over new values
    // in slot 0 and a gain in place of the delay in slot 1.
    const std::string whole = chainer.Preset();
    std::string snapshot = whole;
    // The marker goes in after every opening tag, so each setup in the chunk becomes a snapshot.
    // The search resumes one character past the last match, and since the insertion lies behind
    // the tag, no tag is handled twice.
    for (size_t at = snapshot.find("<PluginSpecificXMLData>"); at != std::string::npos;
         at = snapshot.find("<PluginSpecificXMLData>", at + 1))
        snapshot.insert(at + std::strlen("<PluginSpecificXMLData>"), "<Snapshot/>");
    for (const std::string& chunk : {whole, snapshot})
    {
        ASSERT_EQ("ok", chainer.Run("param 0 0 750"));
        ASSERT_EQ("ok", chainer.Run("replace 1 TGAN"));
        // Taken before SetPreset, because the chunk puts the delay back into slot 1 and the gain
        // can no longer be asked for afterwards.
        const std::string gain = instance(1);
        ASSERT_EQ(0, chainer.SetPreset(chunk));
        // The same plug-in type in the same slot keeps its instance and only takes new values:
        // slot 0 goes from 750 back to 250 without being created anew.
        EXPECT_EQ(instance(0), first[0]);
        EXPECT_EQ(instance(2), first[2]);
        EXPECT_NE(instance(1), gain) << "a delay in place of the gain is a new instance";
        const std::string after = chainer.Dump();
        EXPECT_NE(after.find("slot A 1: TDLY"), std::string::npos) << after;
        EXPECT_NE(
            after.find("slot A 0: TGAN \"Gain\" enabled bypass=0 disabled=0 sidechain=0 page=0 values=250"),
            std::string::npos)
            << after;
    }

    // Read again as it stands: every slot as it was, every plug-in the instance it was.
    const std::string dump = chainer.Dump();
    // Read afresh, since slot 1 has been refilled in each round above and its first instance no
    // longer applies.
    const std::string now[3] = {instance(0), instance(1), instance(2)};
    ASSERT_EQ(0, chainer.SetPreset(chainer.Preset()));
    // Only the dump up to "offsets" is compared; the part after it is left out of the check.
    EXPECT_EQ(dump.substr(0, dump.find("offsets")), chainer.Dump().substr(0, dump.find("offsets")));
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(instance(s), now[s]) << "slot " << s;
}

TEST(ShellChunk, APlugInThatIsNotInstalledComesBackByteForByte)
{
    Chainer chainer;
    ASSERT_TRUE(chainer.loaded);
    ASSERT_EQ("ok", chainer.Run("insert 0 TGAN"));
    ASSERT_EQ("ok", chainer.Run("insert 1 TGAN"));
    std::string chunk = chainer.Preset();
    // The same slot as another, unknown plug-in with data of its own.
    const std::string known = SlotText(chunk, "SETUP_A", 1);
    std::string unknown = known;
    // The changes cover the id, the displayed name and the plug-in's own nested data. Each must be
    // found: replace at npos throws std::out_of_range, so a changed chunk format fails the test
    // instead of leaving the text unaltered. The &amp; tests that escaping survives, as the dump
    // shows a plain & while the chunk returns &amp;.
    for (const auto& change : std::vector<std::pair<std::string, std::string>>{
             {"&apos;TGAN&apos;", "&apos;XUNK&apos;"},
             {"<plugin_name>Gain<", "<plugin_name>Unknown &amp; Co<"},
             {"name=\"Gain\"", "name=\"Secret\" extra=\"1\""}})
        unknown.replace(unknown.find(change.first), change.first.size(), change.second);
    // The slot's text includes its index, so the search finds slot 1 and not the identical gain in
    // slot 0.
    chunk.replace(chunk.find(known), known.size(), unknown);
    ASSERT_EQ(0, chainer.SetPreset(chunk));
    const std::string back = chainer.Preset();
    EXPECT_EQ(unknown, SlotText(back, "SETUP_A", 1));
    // Equality of the whole chunk shows that the unknown slot also leaves its neighbours, the
    // header and the order of elements alone.
    EXPECT_EQ(chunk, back);
    const std::string dump = chainer.Dump();
    EXPECT_NE(std::string::npos, dump.find("slot A 1: XUNK \"Unknown & Co\" not-installed not-enabled"))
        << dump;
    bool populated = false;
    EXPECT_EQ(0, chainer.proxy.IsSlotPopulated(1, populated));
    EXPECT_TRUE(populated);
    ZSChildInfo info;
    info.Reset();
    EXPECT_EQ(0, chainer.proxy.GetChildInfo(1, &info, ZSChildInfo::kSelectorFullInfo));
    EXPECT_TRUE(info.fPopulated);
    // The slot counts as populated, so the host still sees something there, but it is not enabled
    // because no plug-in runs in it.
    EXPECT_FALSE(info.fEnabled);
    EXPECT_EQ(std::string::npos, chainer.Dump().find("slot 1 XUNK")) << "never in the table";
}

TEST(ShellChunk, ADamagedChunkLeavesChainAndTableAsTheyWere)
{
    Chainer chainer;
    ASSERT_TRUE(chainer.loaded);
    ASSERT_EQ("ok", chainer.Run("insert 4 TCMP"));
    const std::string chunk = chainer.Preset();
    const std::string dump = chainer.Dump();
    // The codes tell three stages apart: -8701 for text that does not parse, including empty text
    // and a chunk cut in half with its root left open; -8702 for another root element; -8703 for
    // the right root without complete preset data inside, be it a missing Preset, a missing
    // PresetData or a PresetData with no content.
    const struct
    {
        std::string text;
        int code;
    } cases[] = {
        {"this is not XML", -8701},
        {"", -8701},
        {chunk.substr(0, chunk.size() / 2), -8701},
        {"<OtherRoot><Preset/></OtherRoot>", -8702},
        {"<PresetChunkXMLTree><Preset><PresetHeader/></Preset></PresetChunkXMLTree>", -8703},
        {"<PresetChunkXMLTree><Other/></PresetChunkXMLTree>", -8703},
        {"<PresetChunkXMLTree><Preset><PresetData Setup=\"SETUP_A\"/></Preset></PresetChunkXMLTree>", -8703},
    };
    // A text read again fails as it did the first time.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& c : cases)
        {
            // Cleared for each case, so the empty log afterwards shows that this failed read
            // notified the host of nothing.
            chainer.host.log.clear();
            EXPECT_EQ(c.code, chainer.SetPreset(c.text)) << c.text;
            EXPECT_TRUE(chainer.host.log.empty()) << c.text;
        }
    EXPECT_EQ(chunk, chainer.Preset());
    const std::string after = chainer.Dump();
    // Only the counts of the chunk calls differ.
    EXPECT_EQ(dump.substr(0, dump.find("getpreset")), after.substr(0, after.find("getpreset")));
    // The dump is compared in two pieces, up to "getpreset" and from the table on, which skips the
    // counters between them.
    EXPECT_EQ(dump.substr(dump.find("\ntable")), after.substr(after.find("\ntable")));
}

// A chunk's text read again gives its own chain, whatever was read in between and however a chain
// read from it was changed since.
TEST(ShellChunk, AChunkReadAgainGivesItsOwnChainAfterOtherChunksAndEdits)
{
    Chainer first;
    ASSERT_TRUE(first.loaded);
    for (const char* command : {"insert 0 TGAN", "param 0 0 250", "insert 1 TCMP"})
        ASSERT_EQ("ok", first.Run(command)) << command;
    const std::string original = first.Preset();
    for (const char* command : {"param 0 0 100", "bypass 1", "insert 2 TGAN"})
        ASSERT_EQ("ok", first.Run(command)) << command;
    const std::string changed = first.Preset();
    ASSERT_NE(original, changed);

    Chainer second;
    ASSERT_TRUE(second.loaded);
    // Each read follows one of the other text, so a result left over from the previous call would
    // show at once. Both texts also recur, which exercises reading a text seen earlier.
    for (const std::string* text : {&original, &changed, &original, &changed, &original})
    {
        ASSERT_EQ(0, second.SetPreset(*text));
        EXPECT_EQ(*text, second.Preset());
    }
    // Both read the same text; the edits of one leave the other's chain and the next read alone.
    ASSERT_EQ(0, first.SetPreset(original));
    // From here the two instances hold chains read from the same text. Data shared between them
    // would carry this edit into the second one's chunk, which is checked below.
    ASSERT_EQ("ok", first.Run("param 0 0 50"));
    ASSERT_EQ("ok", first.Run("insert 3 TCMP"));
    EXPECT_NE(original, first.Preset());
    EXPECT_EQ(original, second.Preset());
    ASSERT_EQ(0, first.SetPreset(original));
    EXPECT_EQ(original, first.Preset());
    // 250 is the value in the original text; 50 or 100 would mean that an edit had leaked into
    // what the text is read as.
    EXPECT_NE(std::string::npos, first.Dump().find("values=250")) << first.Dump();
}

TEST(ShellChunk, InstancesReadAndWriteChunksAtTheSameTime)
{
    std::vector<std::unique_ptr<Chainer>> chainers;
    for (int i = 0; i < 4; ++i)
    {
        chainers.push_back(std::make_unique<Chainer>());
        ASSERT_TRUE(chainers.back()->loaded);
        // Instance i gets i + 1 compressors, so the four chunks differ and an instance that picked
        // up another's data could not return its own text.
        for (int s = 0; s <= i; ++s)
            ASSERT_EQ("ok", chainers.back()->Run("insert " + std::to_string(s) + " TCMP"));
    }
    // Filled before any thread starts and only read afterwards, so the threads need no lock on it.
    std::vector<std::string> chunks;
    for (auto& c : chainers)
        chunks.push_back(c->Preset());
    std::vector<std::thread> threads;
    // Sized up front so that it never reallocates. Each thread writes just its own element, and
    // the main thread reads them after the joins.
    std::vector<int> failures(chainers.size(), 0);
    for (size_t i = 0; i < chainers.size(); ++i)
        threads.emplace_back(
            [&, i]
            {
                for (int round = 0; round < 50; ++round)
                {
                    Utils::ZCStMemObj child;
                    // The conditions stop at the first failure, so a round adds at most 1 and an
                    // instance at most 50. Slot i is the last filled slot of instance i, so a
                    // child chunk must exist there.
                    if (chainers[i]->SetPreset(chunks[i]) != 0 || chainers[i]->Preset() != chunks[i] ||
                        chainers[i]->proxy.GetChildChunk(unsigned(i), child, false, uint32_t(Code("XPst"))) !=
                            0)
                        ++failures[i];
                }
            });
    for (std::thread& t : threads)
        t.join();
    for (size_t i = 0; i < chainers.size(); ++i)
        EXPECT_EQ(0, failures[i]) << "instance " << i;
    // Taking from the back destroys the instances one by one in the reverse order of their
    // creation, which clearing the vector would not guarantee.
    while (!chainers.empty())
        chainers.pop_back();
}

// One plug-in chunk text given to plug-ins of different controls, in either order and again: each
// takes the values that fit its own controls, whichever read the text first.
TEST(ShellChunk, TheSameOwnChunkGivesEachPlugInTheValuesOfItsOwnControls)
{
    Chainer chainer;
    ASSERT_TRUE(chainer.loaded);
    // Control 0 is one both plug-ins have, while control 5 exists on the compressor but not on the
    // gain. That makes the second value the one that tells them apart.
    const std::string own = "<PresetChunkXMLTree><Preset><PresetHeader><ActiveSetup>SETUP_A</ActiveSetup>"
                            "</PresetHeader><PresetData Setup=\"SETUP_A\"><PluginSpecificXMLData>"
                            "<control index=\"0\">250</control><control index=\"5\">7</control>"
                            "</PluginSpecificXMLData></PresetData></Preset></PresetChunkXMLTree>";
    // The plug-in's chunk goes into CDATA unescaped, which works because its text contains no
    // "]]>". Name, vendor and flags are left out, and the chunk is still accepted.
    const auto slot = [&](int index, const char* id)
    {
        return "<slot index=\"" + std::to_string(index) + "\"><slot_data><plugin_preset><![CDATA[" + own +
               "]]></plugin_preset><plugin_id>'" + id + "'</plugin_id></slot_data></slot>";
    };
    const auto chain = [&](const char* first, const char* second)
    {
        return "<PresetChunkXMLTree><Preset><PresetHeader><ActiveSetup>SETUP_A</ActiveSetup></PresetHeader>"
               "<PresetData Setup=\"SETUP_A\"><PluginSpecificXMLData>" +
               slot(0, first) + slot(1, second) +
               "</PluginSpecificXMLData></PresetData></Preset></PresetChunkXMLTree>";
    };
    // The third entry repeats the first after the reverse order, so each plug-in type is once the
    // first and once the second to read the text, and then both read it again.
    const struct
    {
        const char* first;
        const char* second;
    } orders[] = {{"TGAN", "TCMP"}, {"TCMP", "TGAN"}, {"TGAN", "TCMP"}};
    for (const auto& order : orders)
    {
        ASSERT_EQ(0, chainer.SetPreset(chain(order.first, order.second)));
        const std::string after = chainer.Preset();
        for (int s = 0; s < 2; ++s)
        {
            const std::string text = SlotText(after, "SETUP_A", s);
            // The id expected in slot s under this order decides whether the value of control 5
            // must appear.
            const bool compressor = std::strcmp(s == 0 ? order.first : order.second, "TCMP") == 0;
            EXPECT_NE(std::string::npos, text.find("<control index=\"0\"")) << text;
            EXPECT_NE(std::string::npos, text.find(">250</control>")) << text;
            // Checked both ways: the compressor must write 7 back, and the gain must not. The
            // leading '>' makes 7 the whole value, so 17 would not match.
            EXPECT_EQ(compressor, text.find(">7</control>") != std::string::npos) << text;
        }
    }
}
