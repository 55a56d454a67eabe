// LV2 plug-ins through the shell bundle, its slot menu and its chunk: the test LV2 path holds
// Debian's swh amp; the menu lists it under its LV2 class, an inserted LV2 plug-in writes its URI
// into its own chunk, a session's slot is found by that URI
// before its id, and a slot naming an LV2 plug-in that is not installed keeps its data unchanged.
#include "tests/peers/shell/TQShellFixture.h"

#include <cstdlib>
#include <filesystem>

using namespace zxZefraV9_7;
using namespace tq_shell_test;

namespace
{

constexpr const char* kAmp = "http://plugin.org.uk/swh-plugins/amp";

// After the shell's own: the amp's bundle in the LV2 path the shell environment names.
class LV2Environment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        const std::string path = std::getenv("LV2_PATH");
        std::filesystem::create_directories(path);
        std::filesystem::create_directory_symlink("/usr/lib/lv2/amp-swh.lv2", path + "/amp-swh.lv2");
    }
};

// The id the shell pinned for a URI, from its table in the user's data folder.
std::string PinnedId(const std::string& uri)
{
    const std::string table = tq_test::ReadFile(std::string(std::getenv("XDG_DATA_HOME")) + "/Zefra/LV2/ids");
    const size_t at = table.find("\t" + uri + "\n");
    return at == std::string::npos || at < 4 ? std::string() : table.substr(at - 4, 4);
}

void Replace(std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

} // namespace

static ::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new ShellEnvironment);
static ::testing::Environment* const gLV2 = ::testing::AddGlobalTestEnvironment(new LV2Environment);

TEST(ShellLV2, TheChunkNamesThePlugInByUriAndIsReadByUriFirst)
{
    Chainer chainer;
    ASSERT_TRUE(chainer.loaded);
    const std::string id = PinnedId(kAmp);
    ASSERT_EQ(id.size(), 4u);
    ASSERT_TRUE(chainer.RunAll({"insert 0 TGAN", "insert 1 TGAN"}));
    ASSERT_EQ("ok", chainer.Run("insert 2 " + id));
    const std::string chunk = chainer.Preset();
    EXPECT_NE(chunk.find(std::string("uri=\"") + kAmp + "\""), std::string::npos) << chunk;
    EXPECT_NE(chainer.Dump().find("slot A 2: " + id), std::string::npos) << chainer.Dump();

    // Another machine pinned another id for it (here: the test gain's): the URI finds it.
    std::string moved = chunk;
    ASSERT_NO_FATAL_FAILURE(Replace(moved, "&apos;" + id + "&apos;", "&apos;TGAN&apos;"));
    ASSERT_EQ(0, chainer.SetPreset(moved));
    EXPECT_NE(chainer.Dump().find("slot A 2: " + id), std::string::npos) << chainer.Dump();
    EXPECT_EQ(chainer.Preset(), chunk);

    // Not installed here: the slot keeps its data and gives it back as it came.
    std::string missing = chunk;
    ASSERT_NO_FATAL_FAILURE(Replace(missing, kAmp, "http://example.org/not-installed"));
    ASSERT_EQ(0, chainer.SetPreset(missing));
    EXPECT_EQ(chainer.Preset(), missing);
    EXPECT_NE(chainer.Dump().find("not-installed not-enabled"), std::string::npos) << chainer.Dump();
}

TEST(ShellLV2, TheSlotMenuListsLV2PlugInsByTheirClassAndInsertsThem)
{
    Chainer chainer;
    ASSERT_TRUE(chainer.loaded);
    const std::string tree = chainer.Run("menu-tree 5");
    EXPECT_NE(tree.find("\n    Simple amplifier \xE2\x80\x94 Steve Harris\n"), std::string::npos) << tree;
    // Under its LV2 class (swh's amp is an amplifier: the Utility group), where the choice finds it.
    ASSERT_EQ("ok",
              chainer.Run("menu-choose 5 Insert > Utility > Simple amplifier \xE2\x80\x94 Steve Harris"));
    EXPECT_NE(chainer.Dump().find("slot A 0: " + PinnedId(kAmp)), std::string::npos)
        << "after the chain's last plug-in\n"
        << chainer.Dump();
}
