// Preset texts stored once per Shabal-256 digest, on real session files: sharing, the digest's full
// 32 bytes (zero bytes included) through store, lookup and read-back, and the automixer's table.
#include "tests/session/RackTestSupport.h"

#include "session/sqlite/SqlStatements.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tq_session;
using namespace tq_session_test;

namespace
{

class PresetsTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    }
    void TearDown() override { EXPECT_EQ(m_store.i_commit_batch().code, eDB_Success); }

    // A text whose digest has a zero byte at `at` (any position when at < 0).
    std::string text_with_zero_in_digest(int at, int from = 0)
    {
        for (int i = from; i < 100000; ++i)
        {
            const std::string text = "<Preset gain=\"" + std::to_string(i) + "\"/>";
            const std::string hash = m_store.hash_preset(text);
            if (at >= 0 ? hash[at] == '\0' : hash.find('\0') != std::string::npos)
                return text;
        }
        throw std::runtime_error("no text found");
    }

    // The stored digest as the store's SQL layer reads it back.
    std::string stored_hash(int id)
    {
        std::string hash;
        sql_select_one_from_one(m_store.db_handle(), "SELECT hash FROM plugin_preset WHERE id = :id", id,
                                hash);
        return hash;
    }
};

TEST_F(PresetsTest, EqualTextsShareOneRowAndAnyDifferenceMakesAnother)
{
    const int a = m_store.insert_plugin_preset("<Preset a=\"1\"/>");
    EXPECT_EQ(m_store.insert_plugin_preset("<Preset a=\"1\"/>"), a);
    const int spaced = m_store.insert_plugin_preset("<Preset  a=\"1\"/>");
    EXPECT_NE(spaced, a);
    const int empty = m_store.insert_plugin_preset("");
    EXPECT_EQ(m_store.insert_plugin_preset(""), empty);
    EXPECT_EQ(value("SELECT count(*) FROM plugin_preset"), "3");
    EXPECT_EQ(value("SELECT preset FROM plugin_preset WHERE id = " + std::to_string(spaced)),
              "<Preset  a=\"1\"/>");
    EXPECT_EQ(value("SELECT ref_count FROM plugin_preset WHERE id = " + std::to_string(a)), "0");
    // The empty text is stored under the digest of the empty message.
    EXPECT_EQ(stored_hash(empty), m_store.hash_preset(""));
}

TEST_F(PresetsTest, DigestWithZeroBytesKeepsAllThirtyTwoBytes)
{
    // A leading zero byte is the worst case: cut at the first zero, every such digest would be empty.
    const std::string first = text_with_zero_in_digest(0);
    const std::string second = text_with_zero_in_digest(0, std::stoi(first.substr(14)) + 1);
    const std::string inner = text_with_zero_in_digest(-1, std::stoi(second.substr(14)) + 1);

    for (const std::string& text : {first, second, inner})
    {
        const std::string hash = m_store.hash_preset(text);
        ASSERT_EQ(hash.size(), 32u);
        const int id = m_store.insert_plugin_preset(text);
        EXPECT_EQ(stored_hash(id), hash) << text;
        EXPECT_EQ(
            value("SELECT length(CAST(hash AS BLOB)) FROM plugin_preset WHERE id = " + std::to_string(id)),
            "32");
        int found = -1;
        EXPECT_TRUE(m_store.find_plugin_preset_by_hash(hash, found));
        EXPECT_EQ(found, id);
        EXPECT_EQ(m_store.insert_plugin_preset(text), id);
    }
    // Two digests that both begin with a zero byte are two presets, each recalled as itself.
    const int a = m_store.insert_plugin_preset(first);
    const int b = m_store.insert_plugin_preset(second);
    EXPECT_NE(a, b);
    EXPECT_EQ(value("SELECT preset FROM plugin_preset WHERE id = " + std::to_string(b)), second);
    EXPECT_EQ(value("SELECT count(*) FROM plugin_preset"), "3");
}

TEST_F(PresetsTest, CallerDigestIsTrustedAndMustBeThirtyTwoBytes)
{
    const std::string digest(32, '\x07');
    const int id = m_store.insert_plugin_preset("<Preset x=\"1\"/>", digest);
    EXPECT_EQ(m_store.insert_plugin_preset("<Preset other=\"2\"/>", digest), id);
    EXPECT_EQ(value("SELECT preset FROM plugin_preset"), "<Preset x=\"1\"/>");

    int found = -1;
    EXPECT_FALSE(m_store.find_plugin_preset_by_hash(std::string(32, '\x08'), found));
    EXPECT_EQ(found, -1);
    EXPECT_ANY_THROW(m_store.insert_plugin_preset("<Preset/>", std::string(31, '\x07')));
    EXPECT_ANY_THROW(m_store.find_plugin_preset_by_hash(std::string("\0\1", 2), found));
    EXPECT_EQ(value("SELECT count(*) FROM plugin_preset"), "1");
}

TEST_F(PresetsTest, AutomixerTableHasItsOwnRowsAndCounterFromZero)
{
    m_store.insert_plugin_preset("<A/>");
    const std::string digest = m_store.hash_preset("<T/>");
    EXPECT_EQ(m_store.insert_tamsel_plugin_preset("<T/>", digest), 0);
    EXPECT_EQ(m_store.insert_tamsel_plugin_preset("<T/>", digest), 0);
    EXPECT_EQ(m_store.insert_tamsel_plugin_preset("<U/>", m_store.hash_preset("<U/>")), 1);
    int found = -1;
    EXPECT_TRUE(m_store.find_tamsel_plugin_preset_by_hash(digest, found));
    EXPECT_EQ(found, 0);
    EXPECT_FALSE(m_store.find_plugin_preset_by_hash(digest, found));
    EXPECT_EQ(value("SELECT count(*) FROM tamsel_plugin_preset"), "2");
}

TEST_F(PresetsTest, RacksWithEqualPresetsShareTheirRows)
{
    ZSTQChainer a = rack(0, "A", 2);
    ZSTQChainer b = rack(1, "B", 2);
    b.m_preset = a.m_preset;
    for (int s = 0; s < 2; ++s)
        b.m_plugs[s].m_preset = a.m_plugs[s].m_preset;
    add_rack(a);
    add_rack(b);
    EXPECT_EQ(value("SELECT count(*) FROM plugin_preset"), "3");
    EXPECT_EQ(value("SELECT count(DISTINCT preset_id) FROM snapshot_plugin"), "3");
}

TEST(PresetCounter, ContinuesAfterTheLargestStoredIdWhenReopened)
{
    tq_test::TQTempFolder folder;
    const std::string file = folder / "p.tqdb";
    SqliteTQSession store;
    ASSERT_EQ(store.i_create_new_db_using_schema_cmd(file.c_str(), SessionSchemas::create_script()).code,
              eDB_Success);
    store.insert_plugin_preset("<A/>");
    store.insert_plugin_preset("<B/>");
    store.insert_tamsel_plugin_preset("<T/>", store.hash_preset("<T/>"));
    ASSERT_EQ(store.i_open(file.c_str(), SessionSchemas::upgrade_scripts()).code, eDB_Success);
    EXPECT_EQ(store.insert_plugin_preset("<C/>"), 2);
    EXPECT_EQ(store.insert_plugin_preset("<A/>"), 0);
    // The automixer table is emptied before it is filled, so its counter starts again at 0.
    EXPECT_EQ(store.next_id("tamsel_plugin_preset"), 0);
}

} // namespace
