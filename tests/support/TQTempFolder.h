// A unique temporary folder for one test or benchmark, removed with everything in it when it goes
// (write bits restored first, so folders a test locked are removed too). Made under $TMPDIR when
// that is an absolute path, else under /tmp.
#pragma once

#include <string>
#include <vector>

namespace tq_test
{

class TQTempFolder
{
public:
    // The folder's name starts with the prefix, so a folder left by a crashed run says who made it.
    explicit TQTempFolder(const std::string& prefix = "tq_test");
    TQTempFolder(const TQTempFolder&) = delete;
    TQTempFolder& operator=(const TQTempFolder&) = delete;
    ~TQTempFolder();

    // False when no folder could be made (path() is then empty).
    bool ok() const { return !m_Path.empty(); }
    const std::string& path() const { return m_Path; }
    // The folder joined with a relative name.
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }
    // The names directly in the folder, sorted.
    std::vector<std::string> entries() const;

private:
    std::string m_Path;
};

} // namespace tq_test
