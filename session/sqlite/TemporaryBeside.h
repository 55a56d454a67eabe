// TemporaryBeside: a new file made beside a target and renamed over it once written whole, held
// locked while its writer lives, so that what a killed writer left can be told apart and removed.
#pragma once

#include <string>

namespace tq_session
{

class TemporaryBeside
{
public:
    // Creates ".<target name>.new-XXXXXX" in the target's folder (same file system, so the rename is
    // atomic), mode 0600, and locks it until this object goes; see ok() and error().
    explicit TemporaryBeside(const std::string& target);
    ~TemporaryBeside();
    TemporaryBeside(const TemporaryBeside&) = delete;
    TemporaryBeside& operator=(const TemporaryBeside&) = delete;

    bool ok() const { return m_fd >= 0; }
    // errno of the failed creation, 0 when it was made.
    int error() const { return m_error; }
    const std::string& path() const { return m_path; }
    int fd() const { return m_fd; }
    // Closes the file and so ends the lock; the file itself stays.
    void release();

    // Removes the temporaries of target, and their SQLite side files, that no living writer holds: a
    // locked one is left. Errors are ignored (what cannot be removed now is tried the next time).
    static void remove_stale(const std::string& target);

private:
    std::string m_path;
    int m_fd = -1;
    int m_error = 0;
};

} // namespace tq_session
