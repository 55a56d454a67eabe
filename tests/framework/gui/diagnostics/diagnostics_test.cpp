// Diagnostics sub-folders found one or two levels above a location, in a temporary tree.
#include "framework/gui/diagnostics/ZUDiagnosticsFolders.h"

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

using namespace zxZefraV9_7;

// root/a/b is the base; Diagnostics may sit in root/a (one up) or root (two up).
class DiagnosticsFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty root would make Base() the absolute path "/a/b", so the fatal check comes
        // before any folder is made. A fatal failure in SetUp also keeps the test body from
        // running.
        ASSERT_FALSE(m_Root.path().empty());
        ASSERT_TRUE(tq_test::MakeFolders(Base()));
    }
    std::string Base() const { return m_Root.path() + "/a/b"; }
    std::string OneUp() const { return m_Root.path() + "/a/Diagnostics"; }
    std::string TwoUp() const { return m_Root.path() + "/Diagnostics"; }
    // Compares what the two paths resolve to on disk, not their text, so a result spelled
    // differently still matches. The call throws if neither path exists, which also fails the
    // test.
    static bool Same(const FM::ZCStPath& path, const std::string& folder)
    {
        return std::filesystem::equivalent(std::filesystem::path(path.c_str()),
                                           std::filesystem::path(folder));
    }

    tq_test::TQTempFolder m_Root;
};

TEST_F(DiagnosticsFolders, FindsTheSubFolderTwoLevelsUp)
{
    // Nothing creates root/a/Diagnostics here, so the search has to go on past the first level to
    // succeed.
    ASSERT_TRUE(tq_test::MakeFolders(TwoUp() + "/dump_xmls"));
    FM::ZCStPath result;
    EXPECT_TRUE(ObtainSpecificDiagnosticsFolder(FM::ZCStPath(Base().c_str()), "dump_xmls", result));
    EXPECT_TRUE(Same(result, TwoUp() + "/dump_xmls")) << result.c_str();
    EXPECT_TRUE(IsExistSpecificDiagnosticsFolder(FM::ZCStPath(Base().c_str()), "dump_xmls"));
}

TEST_F(DiagnosticsFolders, PrefersTheOneLevelUp)
{
    // With the sub-folder present at both levels, only the search order decides which path comes
    // back.
    ASSERT_TRUE(tq_test::MakeFolders(TwoUp() + "/dump_xmls"));
    ASSERT_TRUE(tq_test::MakeFolders(OneUp() + "/dump_xmls"));
    FM::ZCStPath result;
    EXPECT_TRUE(ObtainSpecificDiagnosticsFolder(FM::ZCStPath(Base().c_str()), "dump_xmls", result));
    EXPECT_TRUE(Same(result, OneUp() + "/dump_xmls")) << result.c_str();
}

TEST_F(DiagnosticsFolders, MissingSubFoldersFilesAndBadBasesAreNotFound)
{
    // Each level fails for its own reason: the nearer Diagnostics has no dump_xmls, and the
    // farther one has a plain file of that name.
    ASSERT_TRUE(tq_test::MakeFolders(OneUp()));
    ASSERT_TRUE(tq_test::WriteFile(TwoUp() + "/dump_xmls", "a file, not a folder"));
    const FM::ZCStPath base(Base().c_str());
    // A recognisable starting value shows that a failed search leaves the output alone; the same
    // variable goes through the later failing calls too.
    FM::ZCStPath result("/untouched");
    EXPECT_FALSE(ObtainSpecificDiagnosticsFolder(base, "dump_xmls", result));
    EXPECT_STREQ("/untouched", result.c_str());
    EXPECT_FALSE(IsExistSpecificDiagnosticsFolder(base, "dump_xmls"));
    // A null name has to give a plain "not found".
    EXPECT_FALSE(IsExistSpecificDiagnosticsFolder(base, nullptr));
    // A base that does not exist, and an empty one.
    EXPECT_FALSE(ObtainSpecificDiagnosticsFolder(FM::ZCStPath((m_Root.path() + "/none/x/y").c_str()),
                                                 "dump_xmls", result));
    EXPECT_FALSE(ObtainSpecificDiagnosticsFolder(FM::ZCStPath(), "dump_xmls", result));
    EXPECT_STREQ("/untouched", result.c_str());
}

} // namespace
