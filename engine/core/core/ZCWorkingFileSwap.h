// ZCWorkingFileSwap: another session's file put in the working file's place so that the recovery
// file names the session the working file holds at every moment, a kill at any point included.
//
// The recovery file holds the session's path and, after a NUL that readers of the path never pass,
// the name of a file in the working folder that is about to take the working file's place. It names
// the new session (with that pending file) before the working file is replaced; a start that finds a
// pending file no living process holds finishes the placement, and so the pair agrees again. A
// database save writes the same way: over its rename the recovery file keeps the session it named,
// with the save's temporary (a whole path) pending, and a start that finds that temporary gone names
// the saved file instead.
#pragma once

#include "foundation/base/ZTErr.h"

#include <string>

class ZCWorkingFileSwap
{
public:
    ZCWorkingFileSwap(const std::string& working, const std::string& recovery);
    // Closes what it holds; a backup that was neither put back nor discarded stays for the next start,
    // which removes it.
    ~ZCWorkingFileSwap();
    ZCWorkingFileSwap(const ZCWorkingFileSwap&) = delete;
    ZCWorkingFileSwap& operator=(const ZCWorkingFileSwap&) = delete;

    // staged: a whole session file in the working file's folder, closed. The recovery file names
    // session (staged pending), the working file and its side files go aside as the backup, staged
    // takes the working file's place and the recovery file names session alone. A failure before the
    // placement leaves the working file, the recovery file and staged as they were.
    zxZefraV9_7::ZTErr Place(const std::string& staged, const std::string& session);
    // The backup back in the working file's place, the recovery file naming what it named before.
    zxZefraV9_7::ZTErr PutBack();
    // The backup and its side files removed.
    void Discard();
    // True when the placement's last write left the recovery file naming session alone, written
    // whole and synced, and the file still holds just that: writing it again would change nothing.
    bool NamesAlone(const std::string& session) const;

    // At start: a placement a killed process left half done is finished, a save killed over its
    // rename named by the recovery file as it ended, and the backups and temporaries no living process
    // holds are removed from the working and the recovery folders (and beside that save's target).
    static void FinishInterrupted(const std::string& working, const std::string& recovery);

    // What a start reads from the recovery file's bytes, before it touches a file: the session named,
    // and what the pending name asks to be finished.
    struct Interrupted
    {
        std::string session;
        // A save's temporary was pending: that temporary (a whole path) and the file it was made to
        // replace, beside it.
        std::string saveTemporary;
        std::string saveTarget;
        // A placement's file of the working folder was pending: its path there.
        std::string placement;
        // A pending name was found: the recovery file is written again naming the session alone.
        bool rewrite = false;
    };
    static Interrupted ParseInterrupted(const std::string& bytes, const std::string& working);

    // True when the recovery file can be written (existing and writable, or its folder writable).
    static bool RecoveryIsWritable(const std::string& recovery);
    // The recovery file's session path (what comes before its first NUL) and its pending name.
    static std::string ReadRecovery(const std::string& recovery, std::string* pending = nullptr);
    // The same of the file's bytes.
    static std::string SplitRecovery(const std::string& bytes, std::string* pending = nullptr);
    // The recovery file replaced whole by session and, when not empty, the pending name after a NUL.
    static zxZefraV9_7::ZTErr WriteRecovery(const std::string& recovery, const std::string& session,
                                            const std::string& pending);

private:
    // At most the first 4 KB of the recovery file; empty when it is missing or no regular file.
    static std::string ReadRecoveryBytes(const std::string& recovery);
    std::string BackupPath() const { return m_Working + ".previous"; }
    void RestoreRecovery();

    std::string m_Working;
    std::string m_Recovery;
    bool m_Journal = false; // the recovery file is written along
    bool m_HadRecovery = false;
    std::string m_Previous; // what the recovery file named before the placement
    int m_BackupLock = -1;  // the backup's descriptor, held locked while it is ours
    bool m_HaveBackup = false;
    std::string m_Named; // the session the placement's last recovery write named alone
};
