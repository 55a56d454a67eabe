// ZCLogger: a human-readable, dated text log, one line per call, written by any thread. Every run of
// the same day appends to the same file, after its own opening banner.
#pragma once

#include "foundation/threads/sync/ThreadMutex.h"
#include "foundation/base/ZCFixedString.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/base/ZTErr.h"

namespace zxZefraV9_7
{
namespace FM
{
class ZCStFileCreate;
}

class ZCLogger
{
public:
    // Levels and the words written for them; any other level writes no word.
    enum
    {
        kLevelInfo = 1,
        kLevelWarning = 2,
        kLevelError = 3
    };

    // An empty location means the user's desktop, an empty file name a dated name made from the
    // prefix ("DebugTrelliq_" when that is empty too). Nothing is opened yet.
    ZCLogger(const FM::ZCStPath& location = FM::ZCStPath(), const FM::ZCStPath& fileName = FM::ZCStPath(),
             const char* prefix = "");
    ~ZCLogger();
    ZCLogger(const ZCLogger&) = delete;
    ZCLogger& operator=(const ZCLogger&) = delete;

    // Take effect at the next OpenLogFile.
    void SetLogFileNamePrefix(const char* prefix);
    void SetLogFileName(const FM::ZCStPath& fileName);
    void SetLogFileLocation(const FM::ZCStPath& location);

    // The path the next opening uses: the folder joined with the name and ".txt". Always 0.
    ZTErr GetLogFile(FM::ZCStPath& out) const;

    // Opens (creating, never truncating) the log for appending and writes the opening banner. When a
    // file is open already: 0 when it is usable, else its error. A log another process or logger holds
    // gives eFMBusyErr once the file layer's bounded wait for the lock has passed.
    ZTErr OpenLogFile();
    // One line "time, level word, message, source file name, line" (at most 1023 characters, the line
    // feed included). The write's result; -1 when no usable file is open.
    ZTErr LogString(int level, const char* message, const char* sourceFile, int line);
    // Writes the closing banner to a usable file and closes it. Always 0.
    ZTErr CloseLogFile();

    bool IsOpen() const { return m_File != nullptr; }

    static const char* const kDefaultPrefix; // "DebugTrelliq_"
    static const char* const kOpeningBanner; // "\n****...  Logging Started ****...\n"
    static const char* const kClosingBanner; // "****... Logging Stopped *****...\n"

private:
    zxThread::ThreadMutex m_Mutex;
    FM::ZCStFileCreate* m_File;
    FM::ZCStPath m_Location;
    FM::ZCStPath m_FileName;
    ZCFixedString<31> m_Prefix;
};

} // namespace zxZefraV9_7
