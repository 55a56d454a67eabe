// ZCInnerProcessDictionaryClient: loads the dictionary module and forwards to its five functions.
#include "foundation/bundles/ZCInnerProcessDictionaryClient.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/files/system/ZESystemFolders.h"
#include "foundation/bundles/ZUDynamicLibrary.h"
#include "foundation/base/ZUErrorConversion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace zxZefraV9_7
{
namespace Utils
{

// Finds, checks and loads the dictionary module, then passes requests for keyed items on to the
// functions looked up in it. The constructor does the whole setup and leaves its outcome in
// m_State; the request methods test that state before they call into the module, so a client
// without a module answers with an error code. The folder override and the set of messages already
// written are shared between clients, each behind its own mutex. A successful GetDictionaryItem
// needs a matching DisposeDictionaryItem with the same key, because the destructor gives no use
// back.
const char* const kDefaultFolder = "Modules";
const char* const kDLLFileName = "InnerProcessDictionary.so";

namespace
{

std::mutex& FolderMutex()
{
    // A function-local static is built on first use, so the mutex is ready even when static
    // initialisation elsewhere sets the folder.
    static std::mutex mutex;
    return mutex;
}

// Read and written only while FolderMutex is held; an empty text means that no folder was set in
// code.
std::string& FolderOverride()
{
    static std::string folder;
    return folder;
}

// Only the running user (or the system's administrator) may be able to change code that this
// process is about to run.
bool SafeOwnerAndMode(const struct stat& st)
{
    if (st.st_uid != geteuid() && st.st_uid != 0)
        return false;
    // Mode 0755 has neither write bit and passes; 0775 keeps the group's bit 020 and fails.
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool SafeFolder(const std::string& folder)
{
    // stat follows links, so a link to a folder is judged by its target; RefusalOfFolder uses
    // lstat and is stricter.
    struct stat st;
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && SafeOwnerAndMode(st);
}

std::string FolderOf(const std::string& file)
{
    // "/a/m.so" gives "/a", "/m.so" gives "/" and a bare "m.so" gives ".", the current folder.
    size_t slash = file.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

// Checks the module file and the folder holding it, both as named and after resolving links; out is
// the resolved file, the one that is then loaded.
ZTErr CheckModule(const std::string& file, std::string& out)
{
    // The named folder counts too: whoever can write there can point the name at another file,
    // whatever the resolved folder allows.
    if (!SafeFolder(FolderOf(file)))
        return eFMPermissionErr;
    char real[PATH_MAX];
    if (realpath(file.c_str(), real) == nullptr)
        return ConvertErrorPOSIX(errno);
    struct stat st;
    // The order matters: st holds nothing until stat has succeeded, and the two tests after it
    // read st.
    if (!SafeFolder(FolderOf(real)) || stat(real, &st) != 0 || !S_ISREG(st.st_mode) || !SafeOwnerAndMode(st))
        return eFMPermissionErr;
    out = real;
    return eNoErr;
}

// Says once per process and text why no module is loaded: every bundle load makes a client.
void ReportOnce(const std::string& text)
{
    static std::mutex mutex;
    static std::set<std::string> said;
    std::lock_guard<std::mutex> lock(mutex);
    // insert reports true only for a text not yet in the set. The texts contain the path
    // concerned, so a different path is still reported.
    if (said.insert(text).second)
        std::fprintf(stderr, "%s\n", text.c_str());
}

// Why the folder that TQ_DICTIONARY_MODULE_FOLDER names cannot hold the module, or empty when it can:
// an absolute path of a folder itself (no symbolic link), owned by this user or the administrator, that
// its group and others cannot change.
std::string RefusalOfFolder(const std::string& folder)
{
    if (folder.empty() || folder[0] != '/')
        return "is not an absolute path";
    struct stat st;
    // lstat describes the entry itself; with stat the symbolic link test below could not succeed.
    if (lstat(folder.c_str(), &st) != 0)
        return std::string("cannot be read (") + std::strerror(errno) + ")";
    if (S_ISLNK(st.st_mode))
        return "is a symbolic link";
    if (!S_ISDIR(st.st_mode))
        return "is not a folder";
    // These last two tests match SafeOwnerAndMode but are kept apart so that each has its own
    // wording; a change to one place belongs in both.
    if (st.st_uid != geteuid() && st.st_uid != 0)
        return "belongs to another user";
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return "can be changed by its group or by others";
    return std::string();
}

} // namespace

const char* const kModuleFolderVariable = "TQ_DICTIONARY_MODULE_FOLDER";

void ZCInnerProcessDictionaryClient::SetModuleFolder(const FM::ZCStPath& folder)
{
    std::lock_guard<std::mutex> lock(FolderMutex());
    // An invalid path clears the override, which brings back the environment variable and then the
    // default folder.
    FolderOverride() = folder.IsValid() ? folder.GetNativePathString().c_str() : "";
}

// Runs in stages and returns at the first that fails, with m_State telling which. The function
// pointers are filled only in the last stage, so after an early return they are still null.
ZCInnerProcessDictionaryClient::ZCInnerProcessDictionaryClient(LoadFunc load, UnloadFunc unload,
                                                               long userValue)
    : m_State(eSomeThingNotInitailzed), m_UserValue(userValue), m_Module(nullptr), m_UseCount(0),
      m_GetDictionaryItem(nullptr), m_GetDictionaryItemInfo(nullptr), m_ReleaseDictionaryItemRefCon(nullptr),
      m_Load(load), m_Unload(unload), m_GetDictionaryNumItems(nullptr),
      m_GetDictionaryItemNameFromIndex(nullptr)
{
    std::string folderText;
    {
        // The text is copied so that the lock is gone before files are examined and the module's
        // own start-up code runs.
        std::lock_guard<std::mutex> lock(FolderMutex());
        folderText = FolderOverride();
    }
    // A folder set in code comes first, then the one the environment names, then the local domain's.
    const char* named = folderText.empty() ? std::getenv(kModuleFolderVariable) : nullptr;
    // A variable that is set but empty counts as not set.
    const bool fromEnvironment = named != nullptr && *named != '\0';
    if (fromEnvironment)
    {
        folderText = named;
        const std::string refusal = RefusalOfFolder(folderText);
        if (!refusal.empty())
        {
            // The path is recorded even on refusal, so GetModulePath can still name the file that
            // was turned down.
            m_ModulePath = (folderText + "/" + kDLLFileName).c_str();
            m_State = eFMPermissionErr;
            ReportOnce(std::string("The folder \"") + folderText + "\" that " + kModuleFolderVariable +
                       " names for the library dictionary module " + kDLLFileName + " " + refusal +
                       ": it is not used, and no plug-in loads.");
            // A refused folder ends the search; there is no fall back to the default folder.
            return;
        }
    }
    FM::ZCStPath folder = folderText.empty() ? FM::ZCStPath(eLocalDomain, eZefraAppDataFolder)
                                             : FM::ZCStPath(folderText.c_str());
    // Only the default location has the sub-folder. A folder "/opt/x" from code or the environment
    // gives "/opt/x/InnerProcessDictionary.so" directly.
    if (folderText.empty())
        folder.Append(kDefaultFolder);
    FM::ZCStPath module(folder, kDLLFileName);
    if (!module.IsValid())
        return;
    m_ModulePath = module.GetNativePathString();
    // m_State keeps its initial value here, which the request methods turn into
    // eFuncPoinerNotFound through NotAvailable.
    if (!module.IsFile())
    {
        ReportOnce(std::string("The plug-in library dictionary module ") + m_ModulePath.c_str() +
                   " is missing: no plug-in loads (install it with cmake --install, or name its folder in " +
                   kModuleFolderVariable + ").");
        return;
    }

    std::string checked;
    m_State = CheckModule(m_ModulePath.c_str(), checked);
    if (m_State != eNoErr)
    {
        ReportOnce(std::string("The plug-in library dictionary module ") + m_ModulePath.c_str() +
                   " is refused: it or its folder can be changed by another user; no plug-in loads.");
        return;
    }
    // Loads the resolved path from CheckModule and not m_ModulePath, so a link changed in the
    // meantime does not redirect the load.
    m_State = LoadDLL(FM::ZCStPath(checked.c_str()), m_Module);
    if (m_State != eNoErr)
        return;
    ZTErr a = GetSymbol(m_Module, "GetDictionaryItem", m_GetDictionaryItem);
    ZTErr b = GetSymbol(m_Module, "GetDictionaryItemInfo", m_GetDictionaryItemInfo);
    ZTErr c = GetSymbol(m_Module, "ReleaseDictionaryItemRefCon", m_ReleaseDictionaryItemRefCon);
    // These two serve only the report, so their results are ignored and ReportDictionaryItems
    // tests the pointers itself.
    GetSymbol(m_Module, "GetDictionaryNumItems", m_GetDictionaryNumItems);
    GetSymbol(m_Module, "GetDictionaryItemNameFromIndex", m_GetDictionaryItemNameFromIndex);
    if (a != eNoErr || b != eNoErr || c != eNoErr)
        m_State = eFuncPoinerNotFound;
}

ZCInnerProcessDictionaryClient::~ZCInnerProcessDictionaryClient() = default;

ZTErr ZCInnerProcessDictionaryClient::NotAvailable() const
{
    // A refused module is reported as such, so that the cause is not mistaken for a missing module.
    return m_State == eFMPermissionErr ? eFMPermissionErr : eFuncPoinerNotFound;
}

ZTErr ZCInnerProcessDictionaryClient::GetDictionaryItem(const char* key, void*& outValue)
{
    outValue = nullptr;
    // The pointer alone is not enough: this function may have been found while another required
    // one was missing, and then m_State bars all requests.
    if (m_GetDictionaryItem == nullptr || m_State != eNoErr)
        return NotAvailable();
    ZTErr err = m_GetDictionaryItem(key, m_Load, m_UserValue, &outValue);
    // Counts the successful gets of this client only; the number of users across clients comes
    // from GetDictionaryItemInfo.
    if (err == eNoErr)
        ++m_UseCount;
    return err;
}

// The key must be the text given to GetDictionaryItem; ZCBundle rebuilds it from its stored path
// for this reason.
ZTErr ZCInnerProcessDictionaryClient::DisposeDictionaryItem(const char* key)
{
    if (m_ReleaseDictionaryItemRefCon == nullptr || m_State != eNoErr)
        return NotAvailable();
    ZTErr err = m_ReleaseDictionaryItemRefCon(key, m_UserValue, m_Unload);
    --m_UseCount;
    return err;
}

ZTErr ZCInnerProcessDictionaryClient::GetDictionaryItemInfo(const char* key, long& outRefCon,
                                                            unsigned long& outNumUsers)
{
    outRefCon = 0;
    outNumUsers = 0;
    if (m_GetDictionaryItemInfo == nullptr || m_State != eNoErr)
        return NotAvailable();
    // The module also hands out the item's value, which this method drops.
    void* value = nullptr;
    return m_GetDictionaryItemInfo(key, &value, &outRefCon, &outNumUsers);
}

ZTErr ZCInnerProcessDictionaryClient::ReportDictionaryItems(const FM::ZCStPath& reportFile, const char* title)
{
    // A path can be invalid through IsValidSelf alone, with eNoErr as its last error; the fallback
    // keeps that from reading as success.
    if (!reportFile.IsValid())
        return reportFile.GetLastErr() != eNoErr ? reportFile.GetLastErr() : eFMIllegalPathRef;
    // O_APPEND keeps earlier reports in the file, and the process's umask can narrow the 0644.
    int fd = open(reportFile.GetNativePathString().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return ConvertErrorPOSIX(errno);
    FILE* out = fdopen(fd, "a");
    if (out == nullptr)
    {
        // No stream has taken over the descriptor, so it is closed by hand; after a successful
        // fdopen, fclose does that.
        close(fd);
        return ConvertErrorPOSIX(errno);
    }
    std::fputs("---", out);
    if (title != nullptr && *title != '\0')
        std::fprintf(out, " !%s", title);
    std::fputs("\n", out);
    ZTErr result = eNoErr;
    // State eNoErr also proves that m_GetDictionaryItemInfo was found, which is why the loop calls
    // it without a test.
    if (m_State == eNoErr && m_GetDictionaryNumItems != nullptr &&
        m_GetDictionaryItemNameFromIndex != nullptr)
    {
        long count = m_GetDictionaryNumItems();
        for (long i = 0; i < count; ++i)
        {
            char name[1024];
            result = m_GetDictionaryItemNameFromIndex(i, sizeof name, name);
            if (result != eNoErr)
            {
                std::fprintf(out, "failed in index %ld\n", i);
                // Leaves only the loop, so the stream is still closed below and the error is
                // returned.
                break;
            }
            std::fprintf(out, "%s: \n", name);
            void* value = nullptr;
            long refCon = 0;
            unsigned long users = 0;
            result = m_GetDictionaryItemInfo(name, &value, &refCon, &users);
            if (result != eNoErr)
            {
                std::fprintf(out, "    error-getting-info: %d\n", result);
                break;
            }
            std::fprintf(out, "    value: %lu\n    refcon: %ld\n    num-users: %lu\n",
                         static_cast<unsigned long>(reinterpret_cast<uintptr_t>(value)), refCon, users);
        }
    }
    else
    {
        std::fputs("InnerProcessDictionary does not implement GetDictionaryNumItems() or "
                   "GetDictionaryItemNameFromIndex()\n",
                   out);
        result = eFuncPoinerNotFound;
    }
    std::fputs("\n", out);
    // fclose writes out buffered text, so a full disk may show up only here; an earlier error
    // takes precedence.
    if (std::fclose(out) != 0 && result == eNoErr)
        result = eFMWriteFailed;
    return result;
}

} // namespace Utils
} // namespace zxZefraV9_7
