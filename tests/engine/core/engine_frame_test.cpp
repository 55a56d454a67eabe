// The API frame: the result table, the handle checks of every function, the functions that need no
// handle, the frame's process-wide state and the names the TrelliqCore library exports.
#include "TQEngineFixture.h"

#include "engine/core/api/ZUResultTable.h"
#include "engine/core/core/ZCTrelliqCore.h"

#include "tests/support/TQTestFiles.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

using namespace tq_engine_test;

// The table turns an internal engine result, the first number of a pair, into the code an API
// function returns, the second. Zero stays zero. The inputs -3, -1 and 7 share the result 1, so a
// positive value is not taken as success.
TEST(EngineFrame, ResultTable)
{
    const std::pair<int, int> rows[] = {{0, 0},      {-15501, 55}, {-12001, 14}, {-4005, 16},
                                        {-1002, 54}, {-15, 17},    {-8, 13},     {-7, 52},
                                        {-2, 15},    {-3, 1},      {-1, 1},      {7, 1}};
    for (const auto& row : rows)
        EXPECT_EQ(MapEngineResult(row.first), row.second) << row.first;
}

// These globals belong to the process, not to an engine, and the path keeps its value after a
// release. The test therefore holds only in a process where no engine has been started yet, and
// would fail if it ran after one of the EngineTest cases.
TEST(EngineFrame, RecoveryPathBeforeTheFirstEngineIsEmpty)
{
    EXPECT_FALSE(g_recoveryFilePath.IsValid());
    EXPECT_EQ(g_recoveryFilePath.GetLastErr(), -1012);
    EXPECT_STREQ(g_recoveryFilePath.c_str(), "");
    EXPECT_EQ(g_ChainerRefreshRate, -1);
}

// With no engine in the process, a null or zero-filled handle is answered with 0. While an engine
// runs, the same function answers such handles with 3, as EveryFunctionChecksItsHandle expects.
TEST(EngineFrame, LogStringWithoutAnEngineWritesNothing)
{
    EXPECT_EQ(TQCLogString(nullptr, 1, "text", "file.cpp", 1), 0);
    int fake[64] = {0};
    EXPECT_EQ(TQCLogString(fake, 3, "text", "file.cpp", 1), 0);
}

namespace
{

// The header's text without its comments.
std::string WithoutComments(const std::string& text)
{
    std::string out;
    for (size_t at = 0; at < text.size();)
    {
        if (text.compare(at, 2, "/*") == 0)
        {
            const size_t end = text.find("*/", at + 2);
            at = end == std::string::npos ? text.size() : end + 2;
        }
        else if (text.compare(at, 2, "//") == 0)
            at = text.find('\n', at);
        else
            out += text[at++];
    }
    return out;
}

// The functions the API header declares TQC_EXPORT, by name: those of its extern "C" block, and those
// after its end, which keep their C++ linkage.
struct Declared
{
    // Filled from the header by DeclaredFunctions and from the library's symbols by the export
    // test. As these are sets, order and repeated declarations make no difference when the two are
    // compared.
    std::set<std::string> c, cxx;
};

// Works on plain text without a preprocessor: it first finds where the extern "C" block closes,
// then takes the function name after each marker and sorts it by its position relative to that
// end.
Declared DeclaredFunctions(const std::string& header)
{
    const std::string text = WithoutComments(tq_test::ReadFile(header));
    // Both the opening and the closing of the extern "C" block sit behind the same #ifdef, which
    // is 18 characters long. Only the one whose next visible character is a closing brace counts,
    // and the last such one wins. If there is none, the value stays npos and every name lands in
    // the C set.
    size_t endOfC = std::string::npos;
    for (size_t at = 0; (at = text.find("#ifdef __cplusplus", at)) != std::string::npos; ++at)
    {
        const size_t next = text.find_first_not_of(" \t\r\n", at + 18);
        if (next != std::string::npos && text[next] == '}')
            endOfC = next;
    }
    Declared declared;
    const std::string marker = "TQC_EXPORT";
    for (size_t at = 0; (at = text.find(marker, at)) != std::string::npos; at += marker.size())
    {
        // The name is the word before the declaration's first parenthesis.
        size_t end = text.find('(', at);
        // For a declaration such as "TQC_EXPORT int TQCName (void*)", end moves back over the
        // blank to just after "TQCName", and begin then walks back over letters, digits and
        // underscores to the T.
        while (end > at && std::isspace(static_cast<unsigned char>(text[end - 1])))
            --end;
        size_t begin = end;
        while (begin > at &&
               (std::isalnum(static_cast<unsigned char>(text[begin - 1])) || text[begin - 1] == '_'))
            --begin;
        const std::string name = text.substr(begin, end - begin);
        // The prefix check drops words picked up where the marker does not start a function
        // declaration.
        if (name.rfind("TQC", 0) == 0)
            (at < endOfC ? declared.c : declared.cxx).insert(name);
    }
    return declared;
}

} // namespace

// TrelliqCore exports what the API header declares and nothing else: its C functions by their names,
// the one it declares after its extern "C" block by its parameter-encoded name, as the GUI imports it.
TEST(EngineFrame, TrelliqCoreExportsExactlyTheTQCFunctions)
{
    const Declared declared = DeclaredFunctions(TQ_API_HEADER);
    // Stops here if the header gave too few names, so that a bad path shows up as such and not as
    // a long difference between two sets.
    ASSERT_GT(declared.c.size(), 100u) << "the header was not read: " << TQ_API_HEADER;
    EXPECT_EQ(declared.cxx, std::set<std::string>{"TQCIsRunningOnHarlenConsole"});

    // Lists the dynamic symbols the library itself defines, leaving out those it imports. The
    // quotes keep a path with spaces together as one shell argument.
    const std::string command = std::string("nm -D --defined-only '") + TQ_TRELLIQCORE + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    Declared exported;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr)
    {
        // Each width is one less than its buffer, leaving room for the terminating zero. Lines
        // without an address, a kind and a name are skipped.
        char address[64], kind[8], name[512];
        if (std::sscanf(line, "%63s %7s %511s", address, kind, name) != 3)
            continue;
        // Names with C++ linkage start with "_Z" here. Anything else is recorded as it stands,
        // without a check for the TQC prefix, so a stray export makes the comparison fail.
        if (std::strncmp(name, "_Z", 2) != 0)
        {
            exported.c.insert(name);
            continue;
        }
        int status = 0;
        // The returned text is allocated with malloc and must be freed by the caller. On failure
        // it is null, which free accepts, and the encoded name is kept instead.
        char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
        const std::string text = status == 0 ? readable : name;
        std::free(readable);
        // Cuts off the parameter list, so "TQCName(bool*)" becomes "TQCName" and matches the bare
        // names taken from the header.
        exported.cxx.insert(text.substr(0, text.find('(')));
    }
    // The exit status tells a failed nm from a library that exports nothing.
    EXPECT_EQ(::pclose(pipe), 0);
    EXPECT_EQ(exported.c, declared.c);
    EXPECT_EQ(exported.cxx, declared.cxx);
}

TEST_F(EngineTest, EveryFunctionChecksItsHandle)
{
    ASSERT_EQ(Start(MakeApp()), 0);
    // Readable zero-filled memory, so a handle check can look for its tag here and find that it
    // does not match.
    alignas(16) static char wrong[4096] = {0};
    // Real arguments go with the bad handles because a null argument gives 3 as well, and the
    // result would not show which check refused the call.
    ZCTQ_APPLICATION_PREFERENCES prefs;
    ZCTQ_ZPAPI_INFO zpapis[10];
    ZCTQ_GROUP_INFO group;
    ZCTQ_REMOTECONTROL_PREFERENCES rc;
    ZCTQ_RC_FAILED_PARAMS problems;
    ZCTQ_REMOTECONTROL_PORTS_INFO ports;
    const ZCTQ_REMOTECONTROL_PROTOCOL midi = ZCTQ_REMOTECONTROL_PROTOCOL_MIDI;
    ZCTQ_KEYEVENT key = {};
    char text[512];
    bool flag = false;
    int value = 0;
    for (void* handle : {static_cast<void*>(nullptr), static_cast<void*>(wrong)})
    {
        SCOPED_TRACE(handle == nullptr ? "null" : "wrong tag");
        EXPECT_EQ(TQCDoIdle(handle, nullptr, false), 3);
        EXPECT_EQ(TQCLogString(handle, 1, "t", "f", 1), 3);
        EXPECT_EQ(TQCRunTimers(handle, &value), 3);
        EXPECT_EQ(TQCGetApplicationPrefs(handle, &prefs), 3);
        EXPECT_EQ(TQCSetApplicationPrefs(handle, &prefs, false), 3);
        EXPECT_EQ(TQCSetOperationMode(handle, 1), 3);
        EXPECT_EQ(TQCGetOperationMode(handle, &value), 3);
        EXPECT_EQ(TQCSetPhysicalMemoryThreshold(handle, 5), 3);
        EXPECT_EQ(TQCGetZPAPIInfos(handle, zpapis, &value), 3);
        EXPECT_EQ(TQCSetZPAPIInfos(handle, zpapis, 0), 3);
        EXPECT_EQ(TQCCreateNewSession(handle, false, false), 3);
        EXPECT_EQ(TQCGetUntitledSessionFilePath(handle, text, sizeof text), 3);
        EXPECT_EQ(TQCGetRecoveryFile(handle, text, sizeof text), 3);
        EXPECT_EQ(TQCIsSessionDirty(handle, &flag), 3);
        EXPECT_EQ(TQCSetSessionDirty(handle, true), 3);
        EXPECT_EQ(TQCBeginBatchDBOperation(handle), 3);
        EXPECT_EQ(TQCCommitBatchDBOperation(handle), 3);
        EXPECT_EQ(TQCSetSnapshotDirty(handle, true, true), 3);
        EXPECT_EQ(TQCGetGroupInfo(handle, 0, &group), 3);
        EXPECT_EQ(TQCSetAndValidateRemoteControlParams(handle, &rc, &problems, &problems), 3);
        EXPECT_EQ(TQCGetRemoteControlPortsInfo(handle, &midi, &ports), 3);
        EXPECT_EQ(TQCRemoteCommandAborted(handle, 1), 3);
        EXPECT_EQ(TQCHandleRackKeyEvent(handle, key), 3);
    }
    // Null required arguments.
    EXPECT_EQ(TQCGetApplicationPrefs(m_Engine, nullptr), 3);
    EXPECT_EQ(TQCSetApplicationPrefs(m_Engine, nullptr, true), 3);
    EXPECT_EQ(TQCGetZPAPIInfos(m_Engine, nullptr, &value), 3);
    EXPECT_EQ(TQCSetZPAPIInfos(m_Engine, nullptr, 1), 3);
    EXPECT_EQ(TQCIsSessionDirty(m_Engine, nullptr), 3);
    EXPECT_EQ(TQCSetAndValidateRemoteControlParams(m_Engine, nullptr, &problems, &problems), 3);
    EXPECT_EQ(TQCSetAndValidateRemoteControlParams(m_Engine, &rc, nullptr, &problems), 3);
    // No session dirtied by the checks above.
    EXPECT_EQ(m_GUI.Count(8), 0u);
    EXPECT_EQ(Stop(), 0);
    // Unlike TQCLogString, a release still answers 3 for a bad handle once no engine is running.
    EXPECT_EQ(TQCRelease(nullptr), 3);
    EXPECT_EQ(TQCRelease(wrong), 3);
}

TEST_F(EngineTest, EngineWideStateAndQueries)
{
    ASSERT_EQ(Start(MakeApp()), 0);
    auto* engine = static_cast<ZCTrelliqCore*>(m_Engine);
    // Operation mode: 0 after start, any value stored, -1 for a null pointer.
    int mode = -1;
    EXPECT_EQ(TQCGetOperationMode(m_Engine, &mode), 0);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(TQCSetOperationMode(m_Engine, 2), 0);
    EXPECT_EQ(TQCGetOperationMode(m_Engine, &mode), 0);
    EXPECT_EQ(mode, 2);
    // A missing output pointer gives 1 here, not the 3 that TQCGetApplicationPrefs and
    // TQCIsSessionDirty return.
    EXPECT_EQ(TQCGetOperationMode(m_Engine, nullptr), 1);
    // Memory threshold and rack allocation indexes.
    EXPECT_EQ(TQCSetPhysicalMemoryThreshold(m_Engine, 512), 0);
    EXPECT_EQ(engine->GetPhysicalMemoryThreshold(), 512);
    // The -1 is not stored: the getter then reports 128, not the 512 set before.
    EXPECT_EQ(TQCSetPhysicalMemoryThreshold(m_Engine, -1), 0);
    EXPECT_EQ(engine->GetPhysicalMemoryThreshold(), 128);
    // Indexes are handed out downwards, so these numbers need an engine that has allocated none
    // before.
    EXPECT_EQ(engine->AllocateRackAllocationIndex(), 63);
    EXPECT_EQ(engine->AllocateRackAllocationIndex(), 62);
    // Groups: 0 to 15 and "All" as -1.
    ZCTQ_GROUP_INFO group;
    EXPECT_EQ(TQCGetGroupInfo(m_Engine, -1, &group), 0);
    EXPECT_STREQ(group.name, "All");
    EXPECT_EQ(group.colour, 0xFDFCDA);
    EXPECT_EQ(TQCGetGroupInfo(m_Engine, 15, &group), 0);
    EXPECT_STREQ(group.name, "Group 16");
    EXPECT_EQ(TQCGetGroupInfo(m_Engine, 16, &group), 1);
    // Dirty flags: the first change raises 8, the second none; a dirty snapshot raises 9.
    m_GUI.calls.clear();
    EXPECT_EQ(TQCSetSessionDirty(m_Engine, true), 0);
    EXPECT_EQ(TQCSetSessionDirty(m_Engine, true), 0);
    EXPECT_EQ(m_GUI.Count(8), 1u);
    bool dirty = false;
    EXPECT_EQ(TQCIsSessionDirty(m_Engine, &dirty), 0);
    EXPECT_TRUE(dirty);
    EXPECT_EQ(TQCSetSessionDirty(m_Engine, false), 0);
    EXPECT_EQ(TQCSetSnapshotDirty(m_Engine, true, true), 0);
    EXPECT_EQ(m_GUI.Count(9), 1u);
    // One 8 came from the first change above. The other comes from the two calls since, clearing
    // the flag and marking the snapshot; the total does not tell which.
    EXPECT_EQ(m_GUI.Count(8), 2u);
    for (const Call& call : m_GUI.calls)
        EXPECT_EQ(call.sender, m_Engine);
    // Paths.
    char text[512];
    EXPECT_EQ(TQCGetUntitledSessionFilePath(m_Engine, text, sizeof text), 0);
    EXPECT_EQ(std::string(text), WorkingFile());
    // The size includes the terminating zero, so 8 leaves seven characters. A shortened path still
    // returns 0, and the caller gets no sign of the cut.
    EXPECT_EQ(TQCGetUntitledSessionFilePath(m_Engine, text, 8), 0);
    EXPECT_EQ(std::string(text), WorkingFile().substr(0, 7));
    EXPECT_EQ(TQCGetRecoveryFile(m_Engine, text, 5), 0);
    EXPECT_EQ(std::string(text), WorkingFile().substr(0, 4));
    EXPECT_EQ(TQCCreateNewSession(m_Engine, true, false), 0); // opens the existing working file
    EXPECT_EQ(Stop(), 0);
    // The recovery path keeps its value after the release.
    EXPECT_EQ(std::string(g_recoveryFilePath.c_str()), Config("TrelliqRecoveryFile_native"));
    EXPECT_EQ(TQCLogString(nullptr, 1, "x", "y", 1), 0);
}

TEST_F(EngineTest, NoHandleFunctions)
{
    char text[512] = "untouched";
    EXPECT_EQ(TQCGetPathOfZefraAppData(text), 0);
    EXPECT_EQ(std::string(text), m_Folder / "data/Zefra");
    // On fresh user folders neither the cache nor the preferences folder exists.
    EXPECT_EQ(TQCZefraCacheExists(), 1);
    // Reset because the call above filled the buffer; a failing call must leave it alone.
    std::strcpy(text, "untouched");
    EXPECT_EQ(TQCGetPathOfZefraPreference(text), 1);
    EXPECT_STREQ(text, "untouched");
    // Made on request, with its ancestors; a file in its place cannot be made into one.
    std::filesystem::remove_all(m_Folder / "config");
    tq_test::WriteFile(m_Folder / "config", "");
    EXPECT_EQ(TQCMakePathOfZefraPreference(text), 1);
    EXPECT_STREQ(text, "untouched");
    // The blocking file has to go first, or the next call would fail in the same way.
    std::filesystem::remove(m_Folder / "config");
    EXPECT_EQ(TQCMakePathOfZefraPreference(text), 0);
    EXPECT_EQ(std::string(text), m_Folder / "config/Zefra Preferences");
    EXPECT_TRUE(std::filesystem::is_directory(m_Folder / "config/Zefra Preferences"));
    EXPECT_EQ(TQCMakePathOfZefraPreference(text), 0);
    tq_test::MakeFolders(m_Folder / "cache/Zefra");
    // 0 means the folder exists and 1 that it does not, the reverse of a boolean.
    EXPECT_EQ(TQCZefraCacheExists(), 0);
    EXPECT_EQ(TQCGetPathOfZefraPreference(text), 0);
    EXPECT_EQ(std::string(text), m_Folder / "config/Zefra Preferences");
    // Starts as true so that the false below must have been written by the call.
    bool harlen = true;
    EXPECT_EQ(TQCIsRunningOnHarlenConsole(&harlen), 0);
    EXPECT_FALSE(harlen);
    const std::string app = MakeApp();
    EXPECT_EQ(TQCGetApplicationVersion(app.c_str(), text), 0);
    EXPECT_STREQ(text, "0.1.0.0 native");
    int type = 0;
    // Even with the error result 54 a type is written: 1, where the variable held 0. Once the
    // preferences file below supplies a value, the result is 0 and the type is the one in the
    // file.
    EXPECT_EQ(TQCGetRecoveryType(&type), 54);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(TQCGetRecoveryType(nullptr), 1);
    tq_test::WriteFile(Config("Trelliq.preferences"),
                       "<Preferences><RecoveryType>0</RecoveryType></Preferences>");
    EXPECT_EQ(TQCGetRecoveryType(&type), 0);
    EXPECT_EQ(type, 0);
}

// The 14 shows that the event got past the handle check, which would have answered 3.
TEST_F(EngineTest, KeyEventsOfTheEngineHandleGoToKeyboardRemoteControl)
{
    ASSERT_EQ(Start(MakeApp()), 0);
    ZCTQ_KEYEVENT key = {};
    key.keyCode = 12;
    key.keyDown = true;
    EXPECT_EQ(TQCHandleRackKeyEvent(m_Engine, key), 14); // no key is mapped
    EXPECT_EQ(Stop(), 0);
}
