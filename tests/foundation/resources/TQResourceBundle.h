// Resource bundles for the resource tests: a bundle folder in a temporary folder with resource files,
// per-type zip archives (written with libzip) and an extension table.
#pragma once

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <zip.h>

#include <sys/time.h>

#include <map>
#include <stdexcept>
#include <string>

class TQResourceBundle
{
public:
    explicit TQResourceBundle(const tq_test::TQTempFolder& folder, const std::string& name = "Res.bundle")
        : m_Path(folder / name)
    {
        tq_test::MakeFolders(Resources());
    }
    const std::string& Path() const { return m_Path; }
    std::string Resources() const { return m_Path + "/Contents/Resources"; }
    std::string File(const std::string& relative) const { return Resources() + "/" + relative; }

    void Write(const std::string& relative, const std::string& text) const
    {
        tq_test::WriteFile(File(relative), text);
    }
    void Extensions(const std::string& table) const { Write("extensions.txt", table); }

    // An archive in Resources holding the entries (a name ending in '/' is a folder entry).
    void Zip(const std::string& relative, const std::map<std::string, std::string>& entries) const
    {
        int error = 0;
        zip_t* archive = zip_open(File(relative).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (archive == nullptr)
            throw std::runtime_error("zip_open failed");
        for (const auto& entry : entries)
        {
            if (!entry.first.empty() && entry.first.back() == '/')
            {
                zip_dir_add(archive, entry.first.c_str(), ZIP_FL_ENC_UTF_8);
                continue;
            }
            zip_source_t* source = zip_source_buffer(archive, entry.second.data(), entry.second.size(), 0);
            if (source == nullptr || zip_file_add(archive, entry.first.c_str(), source, ZIP_FL_OVERWRITE) < 0)
                throw std::runtime_error("zip_file_add failed");
        }
        if (zip_close(archive) != 0)
            throw std::runtime_error("zip_close failed");
    }

    // Sets a file's modification time to now plus the offset in seconds.
    static void SetTime(const std::string& path, long offsetSeconds)
    {
        struct timeval now;
        gettimeofday(&now, nullptr);
        struct timeval times[2] = {{now.tv_sec + offsetSeconds, 0}, {now.tv_sec + offsetSeconds, 0}};
        utimes(path.c_str(), times);
    }

private:
    std::string m_Path;
};
