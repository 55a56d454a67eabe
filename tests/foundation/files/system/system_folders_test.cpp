// The folder table with HOME, the XDG variables and TMPDIR redirected into a temporary folder, the
// install-folder indicators, and cache paths.
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "foundation/files/system/ZCStCachePath.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/files/io/ZUOpenFile.h"
#include "foundation/files/paths/ZUPathRef.h"
#include "foundation/files/system/ZUSystemFolders.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

using namespace zxZefraV9_7;
using namespace zxZefraV9_7::FM;

namespace
{

// These tests run the folder lookups against a throw-away tree, so that results depend on the
// fixture and not on the user's real settings. SetUp points the environment variables into that
// tree, the tests ask for folders by domain and kind, and TearDown puts the environment back. Most
// lookups go through the Folder helper, which turns a path or an error code into one comparable
// string. Because some lookups create folders as a side effect, the order of calls inside a test
// often matters.
const char* const kVariables[] = {"HOME",          "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                  "XDG_DATA_HOME", "XDG_DESKTOP_DIR", "TMPDIR"};

// Points every variable the table reads into one temporary folder and restores them afterwards.
class SystemFolders : public ::testing::Test
{
protected:
    // Old values are collected before the first setenv, so TearDown can put back what the process
    // started with. The assertions are fatal because later steps need both the temporary folder
    // and the home folder.
    void SetUp() override
    {
        ASSERT_TRUE(m_Tmp.ok());
        for (const char* name : kVariables)
        {
            // The value is copied into a std::string at once, since a later setenv or unsetenv may
            // invalidate the pointer that getenv returned.
            const char* value = std::getenv(name);
            if (value)
                m_Saved[name] = value;
        }
        m_Home = m_Tmp / "home";
        // Only the home folder is made here. The config, cache, data, desktop and tmp folders stay
        // missing, so a test can tell which of them a lookup creates.
        ASSERT_EQ(0, ::mkdir(m_Home.c_str(), 0755));
        ::setenv("HOME", m_Home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_Tmp / "config").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (m_Tmp / "cache").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_Tmp / "data").c_str(), 1);
        ::setenv("XDG_DESKTOP_DIR", (m_Tmp / "desktop").c_str(), 1);
        ::setenv("TMPDIR", (m_Tmp / "tmp").c_str(), 1);
    }
    // A name absent from m_Saved was not set before the test, so it is removed again; setting it
    // to an empty text would leave a different environment behind.
    void TearDown() override
    {
        for (const char* name : kVariables)
        {
            auto it = m_Saved.find(name);
            if (it == m_Saved.end())
                ::unsetenv(name);
            else
                ::setenv(name, it->second.c_str(), 1);
        }
    }

    // The text of the folder, or "error <code>".
    static std::string Folder(int domain, int kind)
    {
        // Takes plain integers so that callers can loop over domains. The path is read only after
        // eNoErr, and its text is copied into the string before the reference is disposed, so the
        // result does not depend on the reference.
        ZTPathType* ref = nullptr;
        ZTErr err = CreateSystemFolderPathRef(static_cast<ZEFoldersDomain>(domain),
                                              static_cast<ZESystemFolders>(kind), ref);
        std::string text = err == eNoErr ? GetPathAsString(ref) : "error " + std::to_string(err);
        DisposePathRef(ref);
        return text;
    }

    // Destroyed with the fixture object, which happens after TearDown has restored the variables.
    tq_test::TQTempFolder m_Tmp;
    std::string m_Home;
    // Holds just the variables that were set, so a missing key means "was unset".
    std::map<std::string, std::string> m_Saved;
};

} // namespace

TEST_F(SystemFolders, UserDomainTable)
{
    // Several rows share a parent folder. The first row that names it sees it made, and later rows
    // find it already there; "config", for example, first appears with ePreferencesFolder.
    struct
    {
        ZESystemFolders kind;
        std::string expected;
        std::string created; // the folder the lookup makes, "" when it makes none
    } const cases[] = {
        {ePreferencesFolder, m_Tmp / "config", m_Tmp / "config"},
        {eZefraPreferencesFolder, m_Tmp / "config/Zefra Preferences", m_Tmp / "config"},
        {eZefraPreferencesFolder2, m_Tmp / "config/Zefra Audio", m_Tmp / "config"},
        {eTemporaryFolder, m_Tmp / "tmp", m_Tmp / "tmp"},
        {eCacheFolder, m_Tmp / "cache", m_Tmp / "cache"},
        {eZefraCacheFolder, m_Tmp / "cache/Zefra", m_Tmp / "cache"},
        {eAppDataFolder, m_Tmp / "data", m_Tmp / "data"},
        {eZefraAppDataFolder, m_Tmp / "data/Zefra", m_Tmp / "data"},
        {eLibrariesFolder, m_Home + "/lib", ""},
        {eRootFolder, "/", ""},
        {eSystemFolder, "/usr", ""},
    };
    for (const auto& c : cases)
    {
        // The lookup has to run before the check below, because it is what creates the folder. For
        // eZefraCacheFolder the text must be "cache/Zefra" while the folder checked is just
        // "cache".
        EXPECT_EQ(c.expected, Folder(eUserDomain, c.kind)) << ZESystemFoldersName(c.kind);
        if (!c.created.empty())
        {
            EXPECT_TRUE(ZCStPath(c.created.c_str()).IsFolder()) << ZESystemFoldersName(c.kind);
        }
    }
    // The maker's sub-folders are appended, never made.
    EXPECT_FALSE(tq_test::FileExists(m_Tmp / "cache/Zefra"));
    // The lookup above returned this path with success, so a successful result does not mean that
    // the folder exists.
    EXPECT_FALSE(tq_test::FileExists(m_Tmp / "config/Zefra Preferences"));
    // The per-user folders are made private, as XDG asks.
    EXPECT_EQ(0700u, tq_test::FileMode(m_Tmp / "cache"));
}

TEST_F(SystemFolders, FoldersThatAreNotMadeMustExist)
{
    // SetUp names the desktop folder without making it, so the same lookup fails here and succeeds
    // once mkdir has run.
    EXPECT_EQ("error " + std::to_string(eFMFileNotFound), Folder(eUserDomain, eDesktopFolder));
    ASSERT_EQ(0, ::mkdir((m_Tmp / "desktop").c_str(), 0755));
    EXPECT_EQ(m_Tmp / "desktop", Folder(eUserDomain, eDesktopFolder));

    // The scan-view folder lives in the preferences folder, which this kind does not make.
    EXPECT_EQ("error " + std::to_string(eFMFileNotFound), Folder(eUserDomain, eZefraScanViewFolder));
    EXPECT_FALSE(tq_test::FileExists(m_Tmp / "config"));
    // Called for its side effect, so the result is dropped: it makes "config". The next lookup
    // then succeeds although "Zefra ScanView" itself is still missing, which shows that the
    // parent's existence is what counts.
    Folder(eUserDomain, ePreferencesFolder);
    EXPECT_EQ(m_Tmp / "config/Zefra ScanView", Folder(eUserDomain, eZefraScanViewFolder));

    // Nothing in this test makes a trash folder, so the lookup reports it as not found.
    EXPECT_EQ("error " + std::to_string(eFMFileNotFound), Folder(eUserDomain, eTrashFolder));
}

TEST_F(SystemFolders, DefaultsUnderHomeAndInvalidValues)
{
    ::unsetenv("XDG_CACHE_HOME");
    ::setenv("XDG_CONFIG_HOME", "relative/config", 1); // not absolute: ignored
    ::unsetenv("TMPDIR");
    // With the variable unset, the cache folder falls back to ".cache" under HOME, and the "Zefra"
    // sub-folder is appended as usual.
    EXPECT_EQ(m_Home + "/.cache/Zefra", Folder(eUserDomain, eZefraCacheFolder));
    // A relative value is treated like a missing one, giving ".config" under HOME and not a path
    // below the current folder.
    EXPECT_EQ(m_Home + "/.config", Folder(eUserDomain, ePreferencesFolder));
    EXPECT_EQ("/tmp", Folder(eUserDomain, eTemporaryFolder));
}

TEST_F(SystemFolders, OtherDomainsAndFixedFolders)
{
    // The same kind gives "lib" under HOME in the user domain, but a fixed path in these two
    // domains.
    EXPECT_EQ("/usr/lib", Folder(eSystemDomain, eLibrariesFolder));
    EXPECT_EQ("/usr/local/lib", Folder(eLocalDomain, eLibrariesFolder));
    char cwd[PATH_MAX];
    ASSERT_NE(nullptr, ::getcwd(cwd, sizeof cwd));
    // 0, 1 and 2 are the valid domains; the current folder is the same in each of them.
    for (int domain = 0; domain < 3; ++domain)
        EXPECT_EQ(cwd, Folder(domain, eCurrentFolder));
    EXPECT_EQ("/usr/share/Zefra", Folder(eSystemDomain, eZefraAppDataFolder));
    EXPECT_EQ("/", Folder(eLocalDomain, eRootFolder));
}

TEST_F(SystemFolders, RangeErrorsAndNames)
{
    // A non-null junk value shows that a failed call sets the output to null. It must never be
    // dereferenced or disposed.
    ZTPathType* ref = reinterpret_cast<ZTPathType*>(1);
    EXPECT_EQ(eFMNoSuchDomain, CreateSystemFolderPathRef(static_cast<ZEFoldersDomain>(3), eCacheFolder, ref));
    EXPECT_EQ(nullptr, ref);
    EXPECT_EQ(eFMNoSuchDomain,
              CreateSystemFolderPathRef(static_cast<ZEFoldersDomain>(-1), eCacheFolder, ref));
    EXPECT_EQ(eFMNoSuchSystemFolder,
              CreateSystemFolderPathRef(eUserDomain, static_cast<ZESystemFolders>(18), ref));
    EXPECT_EQ(eFMNoSuchSystemFolder,
              CreateSystemFolderPathRef(eUserDomain, static_cast<ZESystemFolders>(-1), ref));

    // An out-of-range value gives a readable text and not null, so the name functions can be used
    // directly in failure messages.
    EXPECT_STREQ("Unknown System Folder", ZESystemFoldersName(static_cast<ZESystemFolders>(18)));
    EXPECT_STREQ("eZefraPreferencesFolder2", ZESystemFoldersName(eZefraPreferencesFolder2));
    EXPECT_STREQ("eUserDomain", ZEFoldersDomainName(eUserDomain));
    EXPECT_STREQ("Unknown Folder Domain", ZEFoldersDomainName(static_cast<ZEFoldersDomain>(7)));

    // A constructor has no return code, so the outcome of the lookup is kept in the object and
    // read through GetLastErr.
    ZCStPath byKind(eUserDomain, eCacheFolder);
    EXPECT_EQ(eNoErr, byKind.GetLastErr());
    EXPECT_STREQ((m_Tmp / "cache").c_str(), byKind.c_str());
    ZCStPath bad(static_cast<ZEFoldersDomain>(3), eCacheFolder);
    EXPECT_EQ(eFMNoSuchDomain, bad.GetLastErr());
    EXPECT_FALSE(bad.IsExist());
}

TEST_F(SystemFolders, InstallFolderIndicators)
{
    // Indicator names are matched with their case, and null is simply not a valid name.
    EXPECT_TRUE(IsValidIndicator("MainPluginFolder"));
    EXPECT_FALSE(IsValidIndicator("mainpluginfolder"));
    EXPECT_FALSE(IsValidIndicator(nullptr));

    // Starting from a known text shows that both failures leave the output alone. An unknown name
    // gives -7, while a known name whose target is missing gives eFMFileNotFound.
    ZCStPath out("/unchanged");
    EXPECT_EQ(-7, GetPathFromIndicator("NoSuchIndicator", out));
    EXPECT_EQ(eFMFileNotFound, GetPathFromIndicator("MainPluginFolder", out));
    EXPECT_STREQ("/unchanged", out.c_str());

    const std::string prefs = m_Tmp / "config/Zefra Preferences";
    // The failed look-up above has made the preferences folder itself.
    ASSERT_TRUE(ZCStPath((m_Tmp / "config").c_str()).IsFolder());
    // mkdir does not create parents, so "config" must exist before this step.
    ASSERT_EQ(0, ::mkdir(prefs.c_str(), 0755));
    ASSERT_EQ(0, ::mkdir((m_Tmp / "plugins").c_str(), 0755));
    // The link's target is expected as the result, not the path of the link itself.
    ASSERT_EQ(0, ::symlink((m_Tmp / "plugins").c_str(), (prefs + "/Zefra Plugins").c_str()));
    ASSERT_EQ(eNoErr, GetPathFromIndicator("MainPluginFolder", out));
    EXPECT_STREQ((m_Tmp / "plugins").c_str(), out.c_str());

    // A relative link counts from the preferences folder; a plain file stands for itself.
    ASSERT_EQ(0, ::symlink("../../plugins", (prefs + "/Zefra Trelliq Modules").c_str()));
    // Two steps up from "config/Zefra Preferences" is the temporary folder, so the link leads to
    // "plugins" there, and the result has no ".." left in it.
    ASSERT_EQ(eNoErr, GetPathFromIndicator("TrelliqModulesFolder", out));
    EXPECT_STREQ((m_Tmp / "plugins").c_str(), out.c_str());
    tq_test::WriteFile(prefs + "/Zefra", "");
    ASSERT_EQ(eNoErr, GetPathFromIndicator("MainInstallationFolder", out));
    EXPECT_STREQ((prefs + "/Zefra").c_str(), out.c_str());
}

TEST_F(SystemFolders, CachePathsMirrorTheFileSystem)
{
    // Nothing in the test creates this file: the cache path is the absolute path appended to the
    // cache folder, so "/a/b.txt" becomes "cache/Zefra/a/b.txt".
    ZCStPath file("/a/b.txt");
    ZTPathType* cache = nullptr;
    ASSERT_EQ(eNoErr, CreatePathRefToCacheFile(file.GetPathRef(), cache));
    EXPECT_STREQ((m_Tmp / "cache/Zefra/a/b.txt").c_str(), GetPathAsString(cache));
    DisposePathRef(cache);
    EXPECT_EQ(eFMIllegalPathRef, CreatePathRefToCacheFile(nullptr, cache));

    // In place: the given reference is replaced.
    ZTPathType* ref = file.CreatePathRefCopy();
    // Source and output are the same variable, so the source must be read before the output is
    // overwritten. A copy of the reference is used so that the one held by "file" stays untouched.
    ASSERT_EQ(eNoErr, CreatePathRefToCacheFile(ref, ref));
    EXPECT_STREQ((m_Tmp / "cache/Zefra/a/b.txt").c_str(), GetPathAsString(ref));
    DisposePathRef(ref);

    ZCStCachePath cached(ZCStPath("/Applications/X.app/Contents/Resources/R/1.xml"));
    EXPECT_EQ(eNoErr, cached.GetLastErr());
    EXPECT_STREQ((m_Tmp / "cache/Zefra/Applications/X.app/Contents/Resources/R/1.xml").c_str(),
                 cached.c_str());
    // Converting again would nest the cache path inside itself, as
    // "cache/Zefra/.../cache/Zefra/Applications/...", so copying has to keep the text as it is.
    ZCStCachePath copy(cached); // no second conversion
    EXPECT_STREQ(cached.c_str(), copy.c_str());
    // Braces are needed: with parentheses this line would declare a function. An empty path
    // converts to an empty cache path.
    ZCStCachePath none{ZCStPath()};
    EXPECT_EQ(nullptr, none.GetPathRef());
}

TEST_F(SystemFolders, TemporaryFilesGoToTheUsersTemporaryFolder)
{
    ZTOpenFileType fd = GetInvalidOpenFileRef();
    ZTPathType* path = nullptr;
    ASSERT_EQ(eNoErr, CreateTempFile(fd, path));
    // rfind with position 0 can match only at the start, so this is a "begins with" test. SetUp
    // never made the "tmp" folder, so it came into being during the call.
    EXPECT_EQ(0, std::string(GetPathAsString(path)).rfind(m_Tmp / "tmp/.ZS", 0));
    EXPECT_EQ(eNoErr, CloseFile(fd));
    DisposePathRef(path);
}
