// ZCLogger: the dated log file.
#include "foundation/log/ZCLogger.h"

#include "foundation/files/scoped/ZCStFileCreate.h"
#include "foundation/system/desktop/ZUDesktopFolder.h"
#include "foundation/threads/sync/ZCStMutexLock.h"

#include <cstring>
#include <ctime>

namespace zxZefraV9_7
{

namespace
{

// The current local time in the given strftime format.
void AppendLocalTime(ZCFixedStringBase& out, const char* format)
{
    // localtime_r fills the struct on this stack, so threads share no buffer; if the conversion
    // fails, text is still empty and nothing is appended.
    std::time_t now = std::time(nullptr);
    struct tm local;
    char text[64] = "";
    if (::localtime_r(&now, &local) != nullptr)
        std::strftime(text, sizeof text, format, &local);
    out += text;
}

const char* LevelWord(int level)
{
    switch (level)
    {
    case ZCLogger::kLevelInfo:
        return "INFO";
    case ZCLogger::kLevelWarning:
        return "WARNING";
    case ZCLogger::kLevelError:
        return "ERROR";
    default:
        return "";
    }
}

// The file name of a source path: what follows its last slash.
const char* LastComponent(const char* path)
{
    if (path == nullptr)
        return nullptr;
    // The result points into the caller's string: "src/Main.cpp" gives "Main.cpp", a name without
    // a slash comes back whole, and a path ending in a slash gives an empty string.
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

} // namespace

const char* const ZCLogger::kDefaultPrefix = "DebugTrelliq_";
// The leading line feed sets a new run apart from what an earlier run left in the same file.
const char* const ZCLogger::kOpeningBanner =
    "\n****************************************************************  Logging Started "
    "****************************************************************\n";
const char* const ZCLogger::kClosingBanner =
    "**************************************************************** Logging Stopped "
    "*****************************************************************\n";

ZCLogger::ZCLogger(const FM::ZCStPath& location, const FM::ZCStPath& fileName, const char* prefix)
    : m_File(nullptr), m_Location(location), m_FileName(fileName), m_Prefix(prefix)
{
}

ZCLogger::~ZCLogger()
{
    CloseLogFile();
}

void ZCLogger::SetLogFileNamePrefix(const char* prefix)
{
    // Null counts as empty, which makes GetLogFile fall back to kDefaultPrefix.
    m_Prefix = prefix != nullptr ? prefix : "";
}

void ZCLogger::SetLogFileName(const FM::ZCStPath& fileName)
{
    m_FileName = fileName;
}

void ZCLogger::SetLogFileLocation(const FM::ZCStPath& location)
{
    m_Location = location;
}

ZTErr ZCLogger::GetLogFile(FM::ZCStPath& out) const
{
    // Prefix, date and extension share these 31 characters. The default takes 13 + 10 + 4 = 27 of
    // them.
    ZCFixedString<31> name;
    if (m_FileName.GetPathRef() == nullptr)
    {
        name += m_Prefix.empty() ? kDefaultPrefix : m_Prefix.c_str();
        AppendLocalTime(name, "%Y.%m.%d");
    }
    else
    {
        // The path's text (absolute, so "/mylog" for a plain name) is joined below as a relative part.
        name += m_FileName.GetNativePathString();
    }
    name += ".txt";

    FM::ZCStPath folder;
    if (m_Location.GetPathRef() != nullptr)
        folder = m_Location;
    else
        Utils::GetOrCreateDesktopFolder(folder);
    out = FM::ZCStPath(folder, name.c_str());
    return eNoErr;
}

ZTErr ZCLogger::OpenLogFile()
{
    // A failed opening also leaves its object in m_File, so calling again only reports that state.
    // CloseLogFile must come first for a new attempt, or for changed name settings to count. The
    // name is built only here, so a log left open past midnight stays in the file of the day it
    // was opened.
    if (m_File != nullptr)
        return m_File->IsValidSelf() ? eNoErr : m_File->GetLastErr();
    FM::ZCStPath path;
    GetLogFile(path);
    m_File = new FM::ZCStFileCreate(path, eCreateOrOpen, ePermWrite, 0644);
    if (m_File->IsValidSelf())
    {
        zxThread::ZCStMutexLock lock(m_Mutex);
        m_File->WriteFromString(kOpeningBanner);
    }
    ZTErr err = m_File->GetLastErr();
    // An unusable file must not be reported as success: when it gives no error of its own, the
    // path's error is used, then eFMOpenFailed.
    if (err == eNoErr && !m_File->IsValidSelf())
        err = path.GetLastErr() != eNoErr ? path.GetLastErr() : eFMOpenFailed;
    return err;
}

ZTErr ZCLogger::LogString(int level, const char* message, const char* sourceFile, int line)
{
    // Held from the check to the end of the write, because CloseLogFile deletes the file under the
    // same mutex.
    zxThread::ZCStMutexLock lock(m_Mutex);
    if (m_File == nullptr || !m_File->IsValidSelf())
        return -1;
    ZCFixedString<1023> text;
    AppendLocalTime(text, "%Y/%m/%d %H:%M:%S");
    // Each separator is written even when its field is empty, so the fields keep their positions:
    // "time, ERROR, disk full, Main.cpp, 42", or "time, , disk full, , 42" with an unknown level
    // and no source file.
    text << ", " << LevelWord(level);
    text << ", " << (message != nullptr ? message : "");
    text << ", " << (sourceFile != nullptr ? LastComponent(sourceFile) : "");
    text << ", " << line;
    text << "\n";
    return m_File->WriteFromString(text);
}

ZTErr ZCLogger::CloseLogFile()
{
    if (m_File == nullptr)
        return eNoErr;
    zxThread::ZCStMutexLock lock(m_Mutex);
    // A file that failed to open gets no banner but is still deleted.
    if (m_File->IsValidSelf())
        m_File->WriteFromString(kClosingBanner);
    delete m_File;
    // Null makes later LogString calls return -1 and lets OpenLogFile start afresh.
    m_File = nullptr;
    return eNoErr;
}

} // namespace zxZefraV9_7
