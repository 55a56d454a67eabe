// The rack preset readers: a chainer preset ("Channel" around a chunk) taken apart into a rack
// record, and the rack's bypass and mute flags read out of a stored rack preset.
#include "tests/session/RackTestSupport.h"

#include "session/xml/chunks/ChainerMuteBypassPresetParser.h"
#include "session/xml/chunks/ChainerPresetParser.h"
#include "session/xml/xml_parser_errors.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

using namespace tq_session;
using namespace tq_session_test;

namespace
{

// Two occupied slots (one without an index attribute), an empty slot, setup B, pretty-printed.
const char k_chainer_preset[] = R"(<Channel>
  <PresetChunkXMLTree version="2">
    <Preset>
      <PresetHeader>
        <PluginName>Trelliq Chainer</PluginName>
        <Version>3</Version>
      </PresetHeader>
      <PresetData Setup="SETUP_B">
        <PluginSpecificXMLData>
          <rack_bypass>yes</rack_bypass>
          <slot index="0">
            <slot_data>
              <plugin_name>Equaliser</plugin_name>
              <plugin_id>ZqEQ</plugin_id>
              <plugin_vendor>Tamsel &amp; Co</plugin_vendor>
              <plugin_preset>
                 &lt;EQ gain="3"/&gt;
              </plugin_preset>
              <plugin_bypass>true</plugin_bypass>
              <plugin_disabled>0</plugin_disabled>
              <plugin_side_chain>1</plugin_side_chain>
            </slot_data>
            <slot_recall_safe>ok</slot_recall_safe>
            <slot_hot_plugin>3</slot_hot_plugin>
          </slot>
          <slot index="1">
            <slot_data>
              <plugin_name>Nothing</plugin_name>
              <plugin_id></plugin_id>
              <plugin_vendor>Left over</plugin_vendor>
            </slot_data>
          </slot>
          <slot>
            <slot_data>
              <plugin_name>Gate</plugin_name>
              <plugin_id>ZqGT</plugin_id>
              <plugin_preset><![CDATA[<Gate/>]]></plugin_preset>
            </slot_data>
            <slot_hot_plugin></slot_hot_plugin>
          </slot>
          <rack_mute>1</rack_mute>
        </PluginSpecificXMLData>
      </PresetData>
    </Preset>
  </PresetChunkXMLTree>
</Channel>
)";

class ChainerPresetTest : public StoreTest
{
protected:
    // Goes through the store rather than the parser class, so a failed parse comes back as an
    // error code and message instead of an exception.
    ZSDBError parse(ZSChainer& record, const std::string& text)
    {
        return m_store.i_parse_chainer_preset(record, text.c_str());
    }
};

TEST_F(ChainerPresetTest, ChunkBecomesARackRecordWithItsPlugIns)
{
    // The record starts out used: the name must survive the parse, while the stale plug-in in slot
    // 5 must be gone afterwards, which shows that the plug-in list is replaced and not appended
    // to.
    ZSTQChainer record;
    record.m_name = "kept";
    record.m_plugs.push_back(plug(5, "stale"));
    ASSERT_EQ(parse(record, k_chainer_preset).code, eDB_Success);

    EXPECT_EQ(record.m_name, "kept");
    EXPECT_EQ(record.m_plug_name, "Trelliq Chainer");
    // The preset has three slot elements. The middle one has a name and a vendor but an empty
    // plugin_id, and it is the id that decides whether a slot is occupied, so two remain.
    ASSERT_EQ(record.m_plugs.size(), 2u);

    const ZSPlug& eq = record.m_plugs[0];
    EXPECT_EQ(eq.m_slot, 0);
    EXPECT_EQ(eq.m_plugin_name, "Equaliser");
    EXPECT_EQ(eq.m_plugin_id, "ZqEQ");
    EXPECT_EQ(eq.m_vendor_name, "Tamsel & Co");
    // In the document this text is escaped and sits between line breaks and indentation; the
    // record gets it unescaped and trimmed.
    EXPECT_EQ(eq.m_preset, "<EQ gain=\"3\"/>");
    EXPECT_TRUE(eq.m_bypass);
    // The slot has no mute element of its own, and the rack_mute of 1 further down belongs to the
    // rack, so it must not show up here.
    EXPECT_FALSE(eq.m_mute);
    EXPECT_FALSE(eq.m_disabled);
    EXPECT_TRUE(eq.m_side_chain);
    // Flags are spelled in several ways in the preset: "true" for bypass, "1" for the side chain
    // and "ok" here all read as true, "0" for disabled as false.
    EXPECT_TRUE(eq.m_recall_safe);
    EXPECT_EQ(eq.m_hot_plugin, 3);
    // The setup is an attribute of PresetData, above the slots, so both plug-ins get the same one.
    EXPECT_EQ(eq.m_setup_type, eSetupType_B);

    // No index, no vendor (the empty slot's vendor does not carry over), an empty hot number.
    const ZSPlug& gate = record.m_plugs[1];
    // -1 marks a slot without an index attribute; the caller has to give it a real number before
    // the rack is stored.
    EXPECT_EQ(gate.m_slot, -1);
    EXPECT_EQ(gate.m_vendor_name, "");
    EXPECT_EQ(gate.m_preset, "<Gate/>");
    // An empty slot_hot_plugin element reads as 0, unlike a missing one, which leaves -1.
    EXPECT_EQ(gate.m_hot_plugin, 0);
    EXPECT_FALSE(gate.m_recall_safe);
    EXPECT_EQ(gate.m_setup_type, eSetupType_B);

    // The rack's own part stays, the slots and the layout between container elements do not.
    EXPECT_EQ(
        record.m_preset,
        "<PresetChunkXMLTree version=\"2\"><Preset><PresetHeader><PluginName>Trelliq Chainer</PluginName>"
        "<Version>3</Version></PresetHeader><PresetData Setup=\"SETUP_B\"><PluginSpecificXMLData>"
        "<rack_bypass>yes</rack_bypass><rack_mute>1</rack_mute></PluginSpecificXMLData></PresetData>"
        "</Preset></PresetChunkXMLTree>");

    // The rack preset that remains still carries the rack's flags.
    bool bypass = false;
    bool mute = false;
    // The remaining preset begins at PresetChunkXMLTree, without the Channel around it, and the
    // flag reader accepts that root. Both flags start false here, so true can only come from the
    // text ("yes" and "1").
    ASSERT_EQ(m_store.i_parse_chainer_preset_for_mute_and_bypass(record.m_preset.c_str(), bypass, mute).code,
              eDB_Success);
    EXPECT_TRUE(bypass);
    EXPECT_TRUE(mute);
}

TEST_F(ChainerPresetTest, SetupDependsOnTheSetupAttribute)
{
    // Setup A needs either no attribute or exactly "SETUP_A". The comparison is case-sensitive, so
    // "setup_a" gives B, and an attribute that is present but empty gives B as well.
    const struct
    {
        const char* attribute;
        ZESetupTypes setup;
    } cases[] = {{"", eSetupType_A},
                 {" Setup=\"SETUP_A\"", eSetupType_A},
                 {" Setup=\"setup_a\"", eSetupType_B},
                 {" Setup=\"\"", eSetupType_B}};
    for (const auto& c : cases)
    {
        // A plugin_id alone is enough to make the slot count as occupied; name, vendor and preset
        // are left out on purpose to keep the cases small.
        const std::string text =
            std::string("<Channel><PresetChunkXMLTree><Preset><PresetData") + c.attribute +
            "><PluginSpecificXMLData><slot index=\"2\"><slot_data><plugin_id>ZqA1</plugin_id>"
            "</slot_data></slot></PluginSpecificXMLData></PresetData></Preset>"
            "</PresetChunkXMLTree></Channel>";
        ZSTQChainer record;
        ASSERT_EQ(parse(record, text).code, eDB_Success) << c.attribute;
        ASSERT_EQ(record.m_plugs.size(), 1u);
        EXPECT_EQ(record.m_plugs[0].m_setup_type, c.setup) << c.attribute;
        EXPECT_EQ(record.m_plugs[0].m_slot, 2);
        EXPECT_EQ(record.m_plugs[0].m_hot_plugin, -1);
    }
}

TEST_F(ChainerPresetTest, OtherRootReadsNothing)
{
    // Old values in all three members show which of them a parse touches when the root is not
    // Channel: both strings are cleared, the plug-in list stays as it was, and the call still
    // succeeds.
    ZSTQChainer record;
    record.m_preset = "old";
    record.m_plug_name = "old";
    record.m_plugs.push_back(plug(0, "kept"));
    ASSERT_EQ(parse(record, rack_chunk(true, true)).code, eDB_Success);
    EXPECT_EQ(record.m_plugs.size(), 1u);
    EXPECT_EQ(record.m_preset, "");
    EXPECT_EQ(record.m_plug_name, "");
}

TEST_F(ChainerPresetTest, BadNumbersAndMalformedTextAreErrors)
{
    const std::string bad_index = "<Channel><PresetChunkXMLTree><Preset><PresetData><PluginSpecificXMLData>"
                                  "<slot index=\"first\"/></PluginSpecificXMLData></PresetData></Preset>"
                                  "</PresetChunkXMLTree></Channel>";
    ZSTQChainer record;
    // The parser is called directly here because the store would turn the exception into a code
    // and hide the cause nested in it.
    try
    {
        ChainerPresetParser::parse(m_store, record, bad_index.c_str());
        // Without this line a parse that accepts the bad index would pass the test silently.
        ADD_FAILURE() << "no error";
    }
    catch (const xml_parser_aborted& e)
    {
        const boost::exception_ptr* nested = boost::get_error_info<errinfo_xml_nested_error>(e);
        // get_error_info returns null when the exception carries no nested error, so this has to
        // stop the test before the pointer is dereferenced below.
        ASSERT_NE(nested, nullptr);
        // Rethrowing the nested error restores its own type, which shows that the text "first"
        // failed in the number conversion and not in the XML parser.
        EXPECT_THROW(boost::rethrow_exception(*nested), boost::bad_lexical_cast);
    }

    ZSDBError r = parse(record, bad_index);
    EXPECT_EQ(r.code, eDB_Failed);
    EXPECT_NE(r.msg().find("tq_session_parse_chainer_preset_error"), std::string::npos) << r.msg();

    // "3x" must be refused as a whole, not read as 3 with the rest ignored.
    const std::string bad_hot =
        "<Channel><PresetChunkXMLTree><Preset><PresetData><PluginSpecificXMLData>"
        "<slot index=\"0\"><slot_hot_plugin>3x</slot_hot_plugin></slot>"
        "</PluginSpecificXMLData></PresetData></Preset></PresetChunkXMLTree></Channel>";
    EXPECT_EQ(parse(record, bad_hot).code, eDB_Failed);
    EXPECT_EQ(parse(record, "").code, eDB_Failed);
    EXPECT_EQ(parse(record, "<Channel>").code, eDB_Failed);

    // Inside a batch the failure is reported as such and the batch goes on.
    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    // The same unclosed element gives three codes, depending on the state of the store: eDB_Failed
    // with a database open, eDB_FailedInBatch here, and eDB_NoDatabaseOpen after closing.
    EXPECT_EQ(parse(record, "<Channel>").code, eDB_FailedInBatch);
    // A failed parse does not mark the batch as failed, which is why the commit below succeeds.
    EXPECT_FALSE(m_store.batch_failed());
    EXPECT_EQ(m_store.i_commit_batch().code, eDB_Success);

    // No database at all: the parse still works, and a failure reports code 1.
    ASSERT_EQ(m_store.i_close().code, eDB_Success);
    EXPECT_EQ(parse(record, k_chainer_preset).code, eDB_Success);
    EXPECT_EQ(parse(record, "<Channel>").code, eDB_NoDatabaseOpen);
}

TEST_F(ChainerPresetTest, ParsedRackIsStoredAndListedAgain)
{
    ZSTQChainer record;
    ASSERT_EQ(parse(record, k_chainer_preset).code, eDB_Success);
    record.m_plugs[1].m_slot = 1; // the engine numbers the slots before it stores the rack
    record.m_plugs[0].m_setup_type = eSetupType_A;
    record.m_plugs[1].m_setup_type = eSetupType_A;
    record.m_number = 0;
    record.m_name = "From preset";
    // The new access id is written back into the record itself, so that the listed rack can be
    // compared with it at the end.
    add_rack(record, &record.m_rack_access_id);

    const VecZSTQChainer list = racks();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].m_preset, record.m_preset);
    // The test sets neither rack flag by hand; the preset text carries them as "yes" and "1".
    EXPECT_TRUE(list[0].m_bypass);
    EXPECT_TRUE(list[0].m_mute);
    ASSERT_EQ(list[0].m_plugs.size(), 2u);
    EXPECT_EQ(list[0].m_plugs[0].m_vendor_name, "Tamsel & Co");
    EXPECT_EQ(list[0].m_plugs[1].m_preset, "<Gate/>");
    EXPECT_EQ(list[0].m_rack_access_id, record.m_rack_access_id);
}

struct FlagsCase
{
    const char* text;
    bool bypass;
    bool mute;
};

// Used twice, once per row with a separate parse and once as a list for a single reader, so a new
// row has to hold in both. The second and third rows differ only in their root element, and " TRUE
// " shows that surrounding spaces and case do not matter.
const FlagsCase k_flags[] = {
    {"<PresetChunkXMLTree><Preset><PresetData><PluginSpecificXMLData/></PresetData></Preset></"
     "PresetChunkXMLTree>",
     false, false},
    {"<PresetChunkXMLTree><Preset><PresetData><PluginSpecificXMLData><rack_mute>1</rack_mute>"
     "<rack_bypass>false</rack_bypass></PluginSpecificXMLData></PresetData></Preset></PresetChunkXMLTree>",
     false, true},
    {"<PresetXMLTree><Preset><PresetData><PluginSpecificXMLData><rack_mute>1</rack_mute>"
     "<rack_bypass>false</rack_bypass></PluginSpecificXMLData></PresetData></Preset></PresetXMLTree>",
     false, true},
    {"<PresetChunkXMLTree><Preset><PresetData><PluginSpecificXMLData><rack_bypass> TRUE </rack_bypass>"
     "</PluginSpecificXMLData></PresetData></Preset></PresetChunkXMLTree>",
     true, false},
    // The last occurrence wins; an empty element is false.
    {"<PresetChunkXMLTree><Preset><PresetData><PluginSpecificXMLData><rack_bypass>1</rack_bypass>"
     "<rack_bypass>0</rack_bypass><rack_mute>yes</rack_mute><rack_mute></rack_mute></PluginSpecificXMLData>"
     "</PresetData></Preset></PresetChunkXMLTree>",
     false, false},
    // Elsewhere in the tree the same names mean nothing.
    {"<PresetChunkXMLTree><rack_bypass>1</rack_bypass><rack_mute>1</rack_mute></PresetChunkXMLTree>", false,
     false},
};

class RackFlagsTest : public ::testing::TestWithParam<FlagsCase>
{
};

TEST_P(RackFlagsTest, AreReadFromEitherRoot)
{
    const FlagsCase& c = GetParam();
    // Each flag starts as the opposite of what is expected, so a parse that leaves it untouched
    // fails. The first row, with no flag elements, therefore starts with true and true and must
    // end with false and false.
    bool bypass = !c.bypass;
    bool mute = !c.mute;
    ChainerMuteBypassPresetParser::parse(c.text, bypass, mute);
    EXPECT_EQ(bypass, c.bypass) << c.text;
    EXPECT_EQ(mute, c.mute) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Cases, RackFlagsTest, ::testing::ValuesIn(k_flags));

// A reader kept for a whole rack list gives each preset its own flags, whatever came before it
// (forwards, backwards, and after a preset it could not read).
TEST(RackFlags, OneReaderServesAListOfPresets)
{
    bool bypass = true;
    bool mute = true;
    // The reader is bound to these two variables: read() takes only the text and leaves its result
    // in them, so they must outlive the reader.
    ChainerMuteBypassPresetParser reader(bypass, mute);
    std::vector<FlagsCase> list(std::begin(k_flags), std::end(k_flags));
    list.insert(list.end(), list.rbegin(), list.rend());
    for (const FlagsCase& c : list)
    {
        // The text breaks off inside rack_mute, after a complete rack_bypass of 1. The reader is
        // thus stopped deep in the tree with a flag already seen, and the next read must start
        // afresh: anything left over would show in the rows that expect false.
        EXPECT_THROW(reader.read("<PresetChunkXMLTree><Preset><PresetData><PluginSpecificXMLData>"
                                 "<rack_bypass>1</rack_bypass><rack_mute>1"),
                     boost::exception);
        reader.read(c.text);
        EXPECT_EQ(bypass, c.bypass) << c.text;
        EXPECT_EQ(mute, c.mute) << c.text;
    }
}

TEST(RackFlags, FailuresAreReportedAndFlagsStartFalse)
{
    // No database is ever opened in this store, so the broken text below is reported as
    // eDB_NoDatabaseOpen.
    SqliteTQSession store;
    bool bypass = true;
    bool mute = true;
    ZSDBError r = store.i_parse_chainer_preset_for_mute_and_bypass("<PresetChunkXMLTree>", bypass, mute);
    EXPECT_EQ(r.code, eDB_NoDatabaseOpen);
    // Both flags went in as true; a failed parse still resets them, so a caller does not keep old
    // values.
    EXPECT_FALSE(bypass);
    EXPECT_FALSE(mute);
    // This text is well-formed, but "2x" is not a valid flag value, and that is an error rather
    // than false.
    r = store.i_parse_chainer_preset_for_mute_and_bypass(
        "<PresetXMLTree><Preset><PresetData><PluginSpecificXMLData><rack_mute>2x</rack_mute>"
        "</PluginSpecificXMLData></PresetData></Preset></PresetXMLTree>",
        bypass, mute);
    EXPECT_NE(r.code, eDB_Success);
    EXPECT_NE(r.msg().find("tq_session_parse_chainer_preset_for_mute_and_bypass_error"), std::string::npos);
}

} // namespace
