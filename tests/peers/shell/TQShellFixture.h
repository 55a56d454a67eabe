// The plug-in shell bundle as the tests load it: an application-data folder with two process-API
// installations holding the test plug-ins, chainer instances loaded through their proxy with a
// host callback that records every message, and the bundle's test control found with dlsym.
#pragma once

#include "tests/foundation/fixtures/TQDictionaryModule.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "foundation/bundles/ZCInnerProcessDictionaryClient.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "hosting/shared/components/ZefraComponentInfo.h"
#include "hosting/instances/ZCChainerInstanceProxy.h"
#include "pluginapi/ZPPluginAPIConstants.h"
#include "pluginapi/ZSChainerInfo.h"
#include "pluginapi/ZSChildInfo.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tq_shell_test
{

// Serves both for component types and, converted to uint32_t, for the chunk name of presets.
inline zxZefraV9_7::ZCFourCC Code(const char* text)
{
    return zxZefraV9_7::ZCFourCC::stored_from_iter(text);
}

// Installation.xml of a process-API installation.
inline std::string InstallationXML(const std::string& description, const std::string& version,
                                   const std::string& vendor = "Zefra")
{
    // The texts go in unescaped, so they must not hold characters such as < or & unless broken XML
    // is wanted.
    return "<?xml version=\"1.0\"?>\n<Installation><Description>" + description + "</Description><Version>" +
           version + "</Version><Vendor>" + vendor + "</Vendor></Installation>\n";
}

// A descriptor bundle of our own in a Plug-Ins folder.
inline void WriteDescriptor(const std::string& plugIns, const std::string& bundle, const std::string& xml)
{
    // The XML is written as given, without any check, which lets a test plant a damaged
    // descriptor. Bundle "NoCode" ends up in NoCode.bundle.
    tq_test::WriteFile(plugIns + "/" + bundle + ".bundle/Contents/Resources/ShellPlugIn.xml", xml);
}

// The process-wide folders: $XDG_DATA_HOME/Zefra/ZPAPI with installation "Main" (the chainer's own
// version; Gain, Compressor, a plug-in without its process code and a damaged descriptor) and
// "Extra" (Delay, and a Gain-like plug-in whose strip controls have no 4-character names); the local
// domain ($TQ_LOCAL_DATA_DIR/Zefra/ZPAPI) with "Local" (empty) and a second copy of the bundle's
// stock installation.
class ShellEnvironment : public ::testing::Environment
{
public:
    // Runs once before the first test. The variables are set and the folders filled before the
    // resource manager starts, so whatever reads them from then on finds the finished tree.
    void SetUp() override
    {
        ::setenv("XDG_DATA_HOME", m_Data.path().c_str(), 1);
        // No LV2 plug-ins but the ones a test puts there.
        ::setenv("LV2_PATH", (m_Data.path() + "/lv2").c_str(), 1);
        ::setenv("TQ_LOCAL_DATA_DIR", (m_Data.path() + "/local").c_str(), 1);
        m_Root = m_Data.path() + "/Zefra/ZPAPI";
        const std::string local = m_Data.path() + "/local/Zefra/ZPAPI";
        tq_test::WriteFile(local + "/Local/Installation.xml", InstallationXML("Local plug-ins", "9.5.0.0"));
        std::filesystem::create_directories(local + "/Local/Plug-Ins");
        // A recursive copy creates the target folder itself but not its parents, so the local
        // folder has to exist by now; the Plug-Ins folder made just above sees to that.
        std::filesystem::copy(std::string(TQ_SHELL_BUNDLE) + "/Contents/Resources/ZPAPI/Stock",
                              local + "/Stock", std::filesystem::copy_options::recursive);
        const std::string main = m_Root + "/Main";
        const std::string extra = m_Root + "/Extra";
        tq_test::WriteFile(main + "/Installation.xml", InstallationXML("Main plug-ins", "9.7.0.0"));
        tq_test::WriteFile(extra + "/Installation.xml",
                           InstallationXML("Extra plug-ins", "9.6.1.0", "Extra Vendor"));
        // Unreadable: skipped.
        tq_test::WriteFile(m_Root + "/Broken/Installation.xml", "<Installation><Version>");
        std::filesystem::create_directories(m_Root + "/Broken/Plug-Ins");
        const std::string plugins = TQ_SHELL_TEST_PLUGINS;
        const auto copy = std::filesystem::copy_options::recursive;
        // Made first because the bundle copies below create only their own last folder.
        std::filesystem::create_directories(main + "/Plug-Ins");
        std::filesystem::create_directories(extra + "/Plug-Ins");
        std::filesystem::copy(plugins + "/ShellGain.bundle", main + "/Plug-Ins/ShellGain.bundle", copy);
        std::filesystem::copy(plugins + "/ShellCompressor.bundle", main + "/Plug-Ins/ShellCompressor.bundle",
                              copy);
        std::filesystem::copy(plugins + "/ShellDelay.bundle", extra + "/Plug-Ins/ShellDelay.bundle", copy);
        // A well-formed descriptor whose process library path does not exist, so the description
        // can be read while its code cannot be loaded.
        WriteDescriptor(
            main + "/Plug-Ins", "NoCode",
            "<ShellPlugIn><ID>TNOC</ID><Name>No Code</Name><Vendor>Trelliq Test</Vendor>"
            "<GenericType>NONE</GenericType><Latency>0</Latency><SideChainInput>false</SideChainInput>"
            "<StateWords>0</StateWords><ProcessLibrary>/nonexistent/NoCode.so</ProcessLibrary>"
            "<ProcessFunction>Nothing</ProcessFunction><Controls/></ShellPlugIn>");
        // The root element is never closed, so this is not well-formed XML.
        WriteDescriptor(main + "/Plug-Ins", "Damaged", "<ShellPlugIn><ID>TBAD</ID>");
        // TQ_SHELL_TEST_DSP is joined to the text around it by the compiler, so it must be a
        // string literal. The control's Short4 is empty while Short3 and Short1 are filled.
        WriteDescriptor(
            extra + "/Plug-Ins", "ShortNames",
            "<ShellPlugIn><ID>TSHN</ID><Name>Short Names</Name><Vendor>Trelliq Test</Vendor>"
            "<GenericType>GAIN</GenericType><Latency>0</Latency><SideChainInput>false</SideChainInput>"
            "<StateWords>0</StateWords><ProcessLibrary>" TQ_SHELL_TEST_DSP "</ProcessLibrary>"
            "<ProcessFunction>ShellTestGainProc</ProcessFunction><Controls>"
            "<Control Name=\"Level\" Short4=\"\" Short3=\"Lvl\" Short1=\"L\" Unit=\"dB\" States=\"0\" "
            "Min=\"0\" Max=\"1000\" Default=\"500\"/></Controls></ShellPlugIn>");
        // A failure here leaves SetUp at once, so the dictionary folder is set only after a
        // successful start.
        ASSERT_EQ(0, zxZefraV9_7::RM::Init(zxZefraV9_7::RM::eInit_RM | zxZefraV9_7::RM::eMacOS_Carbon_Runtime,
                                           "plug-in shell tests"));
        zxZefraV9_7::Utils::ZCInnerProcessDictionaryClient::SetModuleFolder(
            zxZefraV9_7::FM::ZCStPath(TQDictionaryModuleFolder().c_str()));
    }
    static const std::string& Root() { return m_Root; }

private:
    tq_test::TQTempFolder m_Data{"tq_shell"};
    // Static so that tests can reach it without the environment object; it is empty until SetUp
    // has run.
    static inline std::string m_Root;
};

// One message the chainer sent through the host callback.
struct Sent
{
    // For messages 51 and 56, a is the code that says what the message is about; for others it is
    // just the first argument as a number.
    int message;
    long a;
    ZSChainerInfo record; // the record of 51 and 56 as it was after the host's answer
    std::string text;     // the memory object of 17 and 28, the text of 25
};

// The host side: records the messages and answers queries 3, 5 and 6 as set.
class Host
{
public:
    // The reference is the Host's own address, handed over when the instance is bound, so a Host
    // must stay where it is for as long as messages can arrive.
    static int Callback(int message, long reference, void* a, void* b, void* c)
    {
        return reinterpret_cast<Host*>(reference)->Receive(message, a, b, c);
    }

    int Receive(int message, void* a, void* b, void*)
    {
        Sent sent{message, long(reinterpret_cast<intptr_t>(a)), {}, {}};
        // Messages that carry no record keep this zeroed one, so reading their fields gives zeros.
        std::memset(&sent.record, 0, sizeof sent.record);
        const long code = sent.a;
        if ((message == 51 || message == 56) && b)
        {
            // What b points to depends on message and code: a memory object for 28, a C string for
            // 25, and a ZSChainerInfo for the rest. A new code with another payload needs its own
            // branch before the last one, or it would be read as a record.
            if (message == 51 && code == 28)
            {
                const auto* block = static_cast<const zxZefraV9_7::Utils::ZCStMemObj*>(b);
                sent.text.assign(block->GetPtr(), block->GetPtrSize());
            }
            else if (message == 51 && code == 25)
                sent.text = static_cast<const char*>(b);
            else
            {
                ZSChainerInfo& record = *static_cast<ZSChainerInfo*>(b);
                // The answers go into the caller's record, which is how the chainer receives them.
                // With mode set to 2, query 5 finds 2 in fKind.
                if (message == 56 && code == 5)
                    record.fKind = mode;
                if (message == 56 && code == 3)
                    record.fSecondValue = mayChange;
                if (message == 56 && code == 6)
                    record.fKind = propagate;
                // Copied after the answers are in, so the log shows them too. The copy's fMemObj
                // still points at the sender's object, which is why the bytes are taken into text
                // during the call.
                sent.record = record;
                if (message == 51 && code == 17 && record.fMemObj)
                    sent.text.assign(record.fMemObj->GetPtr(), record.fMemObj->GetPtrSize());
            }
        }
        log.push_back(sent);
        return 0;
    }

    // The messages as short text: "51:13(1,Insert Plug-In)" style entries joined by blanks.
    std::string Trace() const
    {
        std::string out;
        for (const Sent& s : log)
        {
            if (!out.empty())
                out += " ";
            out += Describe(s);
        }
        return out;
    }
    // The prefix n marks message 51 and q marks 56. Code 13 through 51 with first value 1 and text
    // "Insert Plug-In" reads n13(1,Insert Plug-In); without a text the comma is left out too.
    static std::string Describe(const Sent& s)
    {
        const ZSChainerInfo& r = s.record;
        // snprintf cuts an entry that does not fit and still ends it with a zero, so very long
        // names appear shortened in a trace.
        char text[160];
        switch (s.message)
        {
        case 51:
        case 56:
            switch (s.a)
            {
            case 13:
                std::snprintf(text, sizeof text, "%s%ld(%d%s%s)", s.message == 51 ? "n" : "q", s.a,
                              r.fFirstValue, r.fText[0] ? "," : "", r.fText);
                break;
            case 17:
                std::snprintf(text, sizeof text, "n17(%d,%s)", r.fSlot, r.fSecondText);
                break;
            case 18:
                std::snprintf(text, sizeof text, "n18/%d(%d,%d)", r.fSubCode, r.fSlot, r.fSecondSlot);
                break;
            case 25:
            case 28:
                std::snprintf(text, sizeof text, "n%ld", s.a);
                break;
            default:
                // Only the slot is shown, so the answer given to a query has to be read from the
                // logged record.
                std::snprintf(text, sizeof text, "%s%ld(%d)", s.message == 51 ? "n" : "q", s.a, r.fSlot);
            }
            return text;
        case 36:
            return "preset";
        // This 18 is the message number, not the code 18 handled under 51 above.
        case 18:
            return "release" + std::to_string(s.a);
        case 19:
            return "param";
        default:
            return "m" + std::to_string(s.message);
        }
    }
    // The last message of that code through 51, or null.
    const Sent* Last(long code) const
    {
        // Searches from the newest entry back. The pointer leads into the log and is valid only
        // until another message is recorded or the log is cleared.
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->message == 51 && it->a == code)
                return &*it;
        return nullptr;
    }

    // Answers query 5 through fKind. Like the two answers below, it is read at each query, so a
    // change takes effect from the next one.
    int mode = 0;
    // Answers query 3 through fSecondValue.
    int mayChange = 1;
    // Answers query 6 through fKind.
    int propagate = 0;
    std::vector<Sent> log;
};

// The bundle's test control.
struct TestControl
{
    // Opened once the bundle is loaded (never loads it itself).
    bool Open()
    {
        if (handle)
            return true;
        // RTLD_NOLOAD gives a handle only when the library is already in the process, so these
        // functions act on the very image the proxy loaded. Success still adds a reference, which
        // the destructor gives back.
        handle = dlopen(TQ_SHELL_BUNDLE "/Contents/MacOS/PluginShell", RTLD_NOW | RTLD_NOLOAD);
        if (!handle)
            return false;
        list = reinterpret_cast<int (*)(char*, int)>(dlsym(handle, "PluginShellTest_ListInstances"));
        command =
            reinterpret_cast<int (*)(int, const char*, char*, int)>(dlsym(handle, "PluginShellTest_Command"));
        dump = reinterpret_cast<int (*)(int, char*, int)>(dlsym(handle, "PluginShellTest_Dump"));
        return list && command && dump;
    }
    ~TestControl()
    {
        if (handle)
            dlclose(handle);
    }
    // Calling with no buffer asks for the number of instances alone; -1 means the control could
    // not be opened.
    int Count() { return Open() ? list(nullptr, 0) : -1; }
    std::string Run(int index, const std::string& line, int* result = nullptr)
    {
        // On this path the result variable is left untouched, so callers should go by the reply
        // text.
        if (!Open())
            return "error no test control";
        char reply[512];
        const int err = command(index, line.c_str(), reply, sizeof reply);
        if (result)
            *result = err;
        return reply;
    }
    std::string Dump(int index)
    {
        if (!Open())
            return std::string();
        // Asked twice: first for the length, then for the text. The length leaves out the ending
        // zero, so a dump of 10 characters uses a buffer of 11 and is cut back to 10. A negative
        // length gives an empty string.
        const int size = dump(index, nullptr, 0);
        if (size < 0)
            return std::string();
        std::string text(size_t(size) + 1, '\0');
        dump(index, &text[0], size + 1);
        text.resize(size_t(size));
        return text;
    }

    void* handle = nullptr;
    int (*list)(char*, int) = nullptr;
    int (*command)(int, const char*, char*, int) = nullptr;
    int (*dump)(int, char*, int) = nullptr;
};

inline zxZefraV9_7::ZefraComponentInfo ChainerComponent(const char* subtype)
{
    zxZefraV9_7::ZefraComponentInfo info;
    info.m_PluginFilePath = zxZefraV9_7::FM::ZCStPath(TQ_SHELL_BUNDLE);
    info.m_ComponentType = Code("raPI");
    info.m_ComponentSubType = Code(subtype);
    info.m_ShortName = "Chainer";
    return info;
}

// One chainer instance through its proxy, bound to a recording host; index is its place in the
// test control's list.
class Chainer
{
public:
    explicit Chainer(const char* subtype = "TQCS") : proxy(ChainerComponent(subtype))
    {
        // CreateAlg runs only if the library loaded, and both must return 0 for the instance to
        // count as loaded.
        loaded = proxy.LoadPluginDLL() == 0 && proxy.CreateAlg() == 0;
        if (!loaded)
            return;
        proxy.InitAlgToHardware(&Host::Callback, reinterpret_cast<long>(&host), 48000);
        // Takes the newest instance to be last in the list: with two already there the count is
        // now 3 and the index 2. It is worked out once and not updated later.
        index = control.Count() - 1;
    }
    ~Chainer()
    {
        // Runs before any member is destroyed, so the host can still take messages sent while the
        // instance is being disposed.
        if (loaded)
            proxy.DisposeAlg();
    }
    std::string Run(const std::string& line, int* result = nullptr)
    {
        return control.Run(index, line, result);
    }
    // Commands that must all succeed; false (with the failure reported) at the first that does not.
    bool RunAll(std::initializer_list<const char*> lines)
    {
        // Stops at the first reply other than "ok", so later commands never run on a state they
        // did not expect. The failure it adds does not end the test; the caller has to check the
        // returned value.
        for (const char* line : lines)
        {
            const std::string reply = Run(line);
            if (reply != "ok")
            {
                ADD_FAILURE() << line << ": " << reply;
                return false;
            }
        }
        return true;
    }
    std::string Dump() { return control.Dump(index); }
    std::string Preset()
    {
        zxZefraV9_7::Utils::ZCStMemObj chunk;
        EXPECT_EQ(0, proxy.GetChunk(uint32_t(Code("XPst")), chunk, false));
        // Built from pointer and size, so zero bytes inside the chunk are kept.
        return std::string(chunk.GetPtr(), chunk.GetPtrSize());
    }
    // Hands the return code back unchecked, unlike Preset, so a test can also pass text that
    // should be refused.
    int SetPreset(const std::string& text)
    {
        zxZefraV9_7::Utils::ZCStConstMemObj chunk(text.data(), static_cast<unsigned long>(text.size()));
        return proxy.SetChunk(uint32_t(Code("XPst")), chunk);
    }

    // Members are destroyed in reverse order: the control gives up its library reference first,
    // then the proxy goes, and the host it was bound to goes last. Keep host declared before
    // proxy.
    Host host;
    zxZefraV9_7::ZCChainerInstanceProxy proxy;
    TestControl control;
    bool loaded = false;
    // Stays -1 when loading failed; check loaded before running commands.
    int index = -1;
};

} // namespace tq_shell_test
